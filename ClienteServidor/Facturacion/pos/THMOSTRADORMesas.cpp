// The counter screen's table map and kitchen charge: the map page built on table stations and
// wired to the open ticket, and the two-step charge of a table in kitchen mode.
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QSettings>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <algorithm>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesModulos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/negocio/mostrador/CobroMesaCocina.h"
#include "ClienteServidor/Facturacion/negocio/mostrador/ComensalesMesa.h"
#include "ClienteServidor/Facturacion/negocio/mostrador/ReaperturaTicket.h"
#include "ClienteServidor/Facturacion/negocio/comun/ServicioModulos.h"
#include "ClienteServidor/Facturacion/negocio/mostrador/TicketAbierto.h"
#include "ClienteServidor/Facturacion/pos/CierreMostrador.h"
#include "ClienteServidor/Facturacion/pos/MapaMesas.h"
#include "ClienteServidor/Facturacion/pos/THFINTICKETS.h"
#include "ClienteServidor/Facturacion/pos/RegistroPos.h"
#include "ClienteServidor/Facturacion/pos/THMOSTRADOR.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "IBObjetos/core/Carpetas.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/core/Reloj.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/ui/EntornoUI.h"
#include "IBObjetos/ui/THCALCULADORA.h"

void THMOSTRADOR::CargaMesas() {
    // The map is built once; a non-null TabMesas means it already exists, even if its first load
    // failed. The night hour is read here and kept for the tariff button.
    if (TabMesas) return;
    const QSettings ini(core::Carpetas::compartidos() + QStringLiteral("/Dalmuro.Ini"), QSettings::IniFormat);
    HoraNocturna = ini.value(QStringLiteral("System/HoraNocturna"), 0).toInt();
    TabMesas = new MapaMesas(DMFactu().DataFactu,
                             TOpcionesMapa::De(OpVentas().NumeroSalasCV, OpVentas().NumeroMesasCV,
                                               Configuracion.Opciones.ComensalesTPV, Identidad.Caja),
                             PTickets);
    PTickets->addWidget(TabMesas);
    // A configured tariff of 0 or less becomes tariff 1.
    TabMesas->TarifaActiva = Configuracion.Opciones.TarifaActiva > 0 ? Configuracion.Opciones.TarifaActiva : 1;
    TabMesas->SPCambiarTarifa->setText(QString::number(TabMesas->TarifaActiva));
    // The tariff change is judged at the hour of the ticket's current date and time against the
    // night hour, and the map's resulting tariff is kept in the screen's settings.
    connect(TabMesas->SPCambiarTarifa, &QToolButton::clicked, this, [this] {
        const int hora = TicketAbierto::FechaHoraTicket(core::Reloj::ahora(), TAp().Periodo).time().hour();
        TabMesas->SPCambiarTarifaClick(hora, HoraNocturna);
        Configuracion.Opciones.TarifaActiva = TabMesas->TarifaActiva;
    });
    // Opening a table makes it the current one, reloads its lines and totals and shows the ticket
    // page (index 0 of PTickets).
    TabMesas->AbreMesa = [this](int mesa, const QString&) {
        Identidad.MesaActual = mesa;
        CargaLineasTicket();
        CalculaTotalesTicket();
        PTickets->setCurrentIndex(0);
    };
    TabMesas->DevuelveMensaje = [this](const QString& Etiqueta) { DevuelveMensajePDA(Etiqueta); };
    // Returns no value when the registered window is not a THFINTICKETS or is not accepted,
    // because r is set only in the accepted handler.
    TabMesas->PideComensales = [this](int d) -> std::optional<double> {
        // The end-of-ticket window's numeric page, showing the diners the table has.
        std::optional<double> r;
        RegistroFormularios::instancia().EjecutaModal(QLatin1String(CierreMostrador::kFinTickets), this,
                                                      [&](QDialog& f) {
                                                          auto* c = dynamic_cast<THFINTICKETS*>(&f);
                                                          if (!c) return;
                                                          c->ModoNumerico(QStringLiteral("Número Comensales"));
                                                          c->ENumerico->setText(QString::number(d));
                                                          c->ENumerico->selectAll();
                                                          connect(c, &QDialog::accepted, c, [&r, c] {
                                                              r = FuncionesTexto::TextoToReal(c->NumeroTecleado());
                                                          });
                                                      });
        return r;
    };
    // The name is the text left in EntornoUI's keyboard, cut to 255 characters. A value is
    // returned however the calculator was closed.
    TabMesas->PideNombre = [this](const QString&) -> std::optional<QString> {
        THCALCULADORA c(this);
        c.MuestraTeclado();
        c.EtiquetaCampo->setText(QStringLiteral("Nombre Mesa"));
        c.exec();
        return EntornoUI::instancia().TextoTeclado.left(255);
    };
    // True when a picture file was chosen; the path itself is not returned.
    TabMesas->PideDibujo = [this] {
        return !QFileDialog::getOpenFileName(this, QStringLiteral("Cambiar Dibujo"), QString(),
                                             QStringLiteral("JPEG Image File (*.jpg);;JPEG Image File (*.jpeg);;"
                                                            "BitMap Imagen ( *.bmp ) (*.bmp)"))
                    .isEmpty();
    };
    try {
        TabMesas->CargaMesas();
    } catch (const std::exception& e) {
        Error(QStringLiteral("Error al Cargar Mesas ..."), e);
    }
}

void THMOSTRADOR::PintaEstadoMesas() {
    // Does nothing until the map has been built; RefrescaMesa below follows the same rule.
    if (TabMesas) TabMesas->PintaEstadoMesas();
}

void THMOSTRADOR::RefrescaMesa(int n) {
    if (TabMesas) TabMesas->RefrescaMesa(n);
}

bool THMOSTRADOR::MesaOcupada(int n) { return MesasTactil::MesaOcupada(DMFactu().DataFactu, Identidad.Caja, n); }

bool THMOSTRADOR::HayTicketsAbiertos() { return TicketAbierto::HayTicketsAbiertos(DMFactu().DataFactu); }

void THMOSTRADOR::SPMesasClick() {
    try {
        // A bar ticket (table 0) with lines must be finished before the map opens.
        if (Identidad.MesaActual == 0 && CuentaLineasTicket(Identidad.DocumentoActual) > 0) {
            core::mensaje(core::TipoMensaje::Aviso, QStringLiteral("Acabe Ticket Barra ..."));
            return;
        }
    } catch (const std::exception& e) {
        Error(QStringLiteral("Error al Abrir Mesas ..."), e);
        return;
    }
    CargaMesas();
    PTickets->setCurrentWidget(TabMesas);
    // Opens on the first room page and repaints every table's state.
    TabMesas->PMesas->setCurrentIndex(0);
    TabMesas->PintaEstadoMesas();
}

bool THMOSTRADOR::RecuperaCuentaCocina(int Fila) {
    // Returns false for a row outside Lineas. The bill row is copied so its key and description
    // remain available after RecuperaTicket reopens the ticket whose number is in the description.
    if (Fila < 0 || Fila >= int(Lineas.size())) return false;
    const TLineaTicket cuenta = Lineas[size_t(Fila)];
    RecuperaTicket(CobroMesaCocina::NumeroDeLinea(cuenta.Denominacion));
    const auto linea = std::find_if(Lineas.begin(), Lineas.end(),
                                    [&](const TLineaTicket& l) { return l.Primario == cuenta.Primario; });
    // A bill line that can no longer be found gives false.
    if (linea == Lineas.end()) return false;
    // Nothing came back (refused or cancelled): the bill stays and the touch ends.
    if (linea + 1 == Lineas.end()) return true;
    try {
        // Lines came back after the bill line, so the bill line is deleted. False means it was
        // removed; true means it stays (nothing came back, or the delete failed).
        TicketAbierto::BorraLinea(DMFactu().DataFactu, *linea);
        CargaLineasTicket();
        CalculaTotalesTicket();
    } catch (const std::exception& e) {
        Error(QStringLiteral("Error al Borrar Linea ..."), e);
        return true;
    }
    return false;
}

void THMOSTRADOR::SPImprimirTicketClick() {
    try {
        // A reopened ticket emptied down to its marker: the written ticket is paid in full again.
        const int f = FilaLineaActual();
        // Only when the sole line is the current row and carries the recovered-ticket mark.
        if (Lineas.size() == 1 && f == 0 && Lineas[0].Denominacion.contains(TicketAbierto::kMarcaRecuperado)) {
            ReaperturaTicket::DejaCobrado(DMFactu().DataFactu, Lineas[0].Primario, TicketBusqueda, TAp().Periodo,
                                          OpVentas().IvaIncluidoLV == QLatin1String("Si"));
            CargaLineasTicket();
            CalculaTotalesTicket();
            if (BTicketsTactil) BTicketsTactil->setFocus();
            return;
        }
        CalculaTotalesTicket();
        // A ticket without lines closes the screen instead of charging.
        if (CuentaLineasTicket(Identidad.DocumentoActual) == 0) {
            close();
            return;
        }
        // The split page is the one showing when PaginaResta is set and PPaginas is on that index.
        const bool resta = PaginaResta > 0 && PPaginas && PPaginas->currentIndex() == PaginaResta;
        // Charged directly when kitchen mode is off, at the bar (table 0) or on the split page;
        // otherwise the two-step table charge is used. Either way a new ticket is then prepared
        // and the table map repainted.
        if (Configuracion.Opciones.CocinaTPV != QLatin1String("Si") || Identidad.MesaActual == 0 || resta) {
            // The part paid of a split table leaves the table without diners.
            if (CobraTicket() && resta) {
                ::ComensalesMesa::BorraMesa(DMFactu().DataFactu, Identidad.MesaActual);
                RefrescaMesa(Identidad.MesaActual);
            }
        } else {
            CobraTicketMesa();
        }
        PreparaTicket();
        if (ETotalTactil) ETotalTactil->clear();
        PintaEstadoMesas();
    } catch (const std::exception& e) {
        Error(QStringLiteral("Error al Cobrar Ticket ..."), e);
    }
}

void THMOSTRADOR::EligeCamarero() {
    // The waiter chosen is left in the data module's value list ("CAMARERO") for the writing.
    RegistroFormularios::instancia().EjecutaModal(QLatin1String(CierreMostrador::kFinTickets), this, [](QDialog& f) {
        // ModoCamareros is looked up by name on the window; when it is missing only a warning is
        // logged.
        if (!QMetaObject::invokeMethod(&f, "ModoCamareros", Qt::DirectConnection))
            qCWarning(lcPos) << "THFINTICKETS sin ModoCamareros: camarero sin elegir";
        f.resize(350, f.height());
    });
}

void THMOSTRADOR::CobraTicketMesa() {
    // Nothing is done when the end-of-ticket window cannot be used for "Cobrar Mesa".
    if (!RegistroFormularios::instancia().Disponible(QLatin1String(CierreMostrador::kFinTickets),
                                                     QStringLiteral("Cobrar Mesa")))
        return;
    try {
        ModulosDatos& m = negocio::ModulosDelPrograma();
        CobroMesaCocina cobro(m.DMFactu().DataFactu, TPuestoTicket::DelPrograma(m), TAjustesPagos::DelPrograma());
        const CierreTicket::VentanaFin ventana = CierreMostrador::VentanaRegistrada(this);
        cobro.PonVentanaDocumento(ventana);
        cobro.PonVentanaPago(ventana);
        if (DMFactu().SacaItemCache(QStringLiteral("CONTROLCAMARERO")).trimmed() == QLatin1String("Si"))
            cobro.PonCamareros([this] { EligeCamarero(); });
        cobro.PonImpresion([imprime = CierreMostrador::ImpresionDelPrograma()](quint8 tipo, const QString& numero) {
            TTicketGrabado g;
            g.TipoUltimoDocumento = tipo;
            g.TicketActual = numero;
            // Type 0 also fills the invoice search number and type 1 the delivery-note one; other
            // types carry only the ticket number.
            if (tipo == 0) g.FacturaBusqueda = numero;
            if (tipo == 1) g.AlbaranBusqueda = numero;
            imprime(g);
        });
        TSituacionMesaCocina s;
        s.Ticket.DocumentoActual = double(Identidad.DocumentoActual);
        s.Ticket.Mesa = Identidad.MesaActual;
        s.Ticket.FechaHoraTicket = core::Reloj::ahora();
        s.DocumentoRecuperado = DocumentoRecuperado;
        // The account goes with the charge only in scale mode; otherwise it is 0.
        s.Cuenta = Identidad.ModoBascula ? Identidad.CuentaActual : 0;
        s.FormaPagoEfectivo = Configuracion.FormaPagoEfectivo;
        s.IvaIncluidoLV = OpVentas().IvaIncluidoLV == QLatin1String("Si");
        TCobroTicket c;
        c.VendedorTicket = Configuracion.VendedorTicket;
        const TResultadoMesaCocina r = cobro.CobraTicketMesa(s, c);
        // Any step taken ends the recovered document, so it is not reused on the next charge.
        if (r.Hecho != TResultadoMesaCocina::Paso::Ninguno) DocumentoRecuperado = 0;
        if (r.Hecho == TResultadoMesaCocina::Paso::Cobro) {
            // A summary is shown only after a full charge, with the charged amount passed as both
            // the total and the amount charged.
            MuestraResumenCobro(PagosMixtosTicket::MuestraResumenCobro(c.EntregaCobro, c.DevueltaCobro, r.ImporteCobrado,
                                                                       r.ImporteCobrado, true));
            RefrescaMesa(Identidad.MesaActual);
        }
    } catch (const std::exception& e) {
        Error(QStringLiteral("Error al Cobrar Mesa ..."), e);
    }
    // The ticket is reloaded whether the charge succeeded or failed.
    try {
        CargaLineasTicket();
        CalculaTotalesTicket();
    } catch (const std::exception& e) {
        Error(QStringLiteral("Error al Cargar Ticket ..."), e);
    }
}
