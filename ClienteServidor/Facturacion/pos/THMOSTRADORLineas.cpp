// The counter screen's keypad lines, cash payments, special lines, split payment, complements,
// additives, kits and invitations. The rules are the negocio services'; here the screen's current
// line and value are handed to them and the lines shown again.
#include <QApplication>
#include <QLineEdit>
#include <QSettings>
#include <QTableWidget>
#include <QVBoxLayout>

#include "ClienteServidor/Facturacion/datamodules/modulos/LineasFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesModulos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/negocio/mostrador/Complementos.h"
#include "ClienteServidor/Facturacion/negocio/mostrador/Escandallos.h"
#include "ClienteServidor/Facturacion/negocio/mostrador/Invitaciones.h"
#include "ClienteServidor/Facturacion/pos/PaginaAditivosTactil.h"
#include "ClienteServidor/Facturacion/pos/PaginaComplementosTactil.h"
#include "ClienteServidor/Facturacion/pos/RegistroPos.h"
#include "ClienteServidor/Facturacion/pos/THMOSTRADOR.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "IBObjetos/core/Carpetas.h"
#include "IBObjetos/core/Reloj.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/db/IniFile.h"

namespace {

// True only when the text, with surrounding spaces trimmed, is exactly "Si"; "si", "SI" or an
// empty value count as no.
bool Si(const QString& v) { return v.trimmed() == QLatin1String("Si"); }

// Every database call in this file goes through this one attachment of the data module.
fb::Attachment& Db() { return DMFactu().DataFactu; }

// Copies the five VAT rates of TAp into one static array on each call and returns that array, so a
// reference kept from an earlier call sees the rates of the latest call.
const double (&Tipos())[5] {
    static double t[5];
    const TRegistroAp& ap = TAp();
    const double v[5] = {ap.Iva1, ap.Iva2, ap.Iva3, ap.Iva4, ap.Iva5};
    for (int i = 0; i < 5; ++i) t[i] = v[i];
    return t;
}

// Number of decimals for prices, from the sales-line settings. It is passed with the VAT rates
// wherever a keyed price is converted.
int DecimalesPrecio() { return LineasFactu::AjustesLineaVentas().DecimalesPrecio; }

// The hour from which night rules apply: "Dalmuro.Ini", section System; 0 none.
int HoraNocturnaIni() {
    // The ini file is read again on every call, so a changed value is used at the next invitation;
    // a missing key gives 0.
    QSettings ini(core::Carpetas::compartidos() + QStringLiteral("Dalmuro.Ini"), fb::IniFile::format());
    return ini.value(QStringLiteral("System/HoraNocturna"), 0).toInt();
}

void Aviso(const QString& texto) { core::mensaje(core::TipoMensaje::Aviso, texto); }

}  // namespace

// Takes the row from the touch callback when one is set, else from the ticket grid. Any row
// outside Lineas gives -1, so callers may index Lineas once they have checked f >= 0; with three
// lines, row 3 gives -1.
int THMOSTRADOR::FilaLineaActual() const {
    const int f = FilaActualTactil ? FilaActualTactil() : BTickets->currentRow();
    return f >= 0 && f < int(Lineas.size()) ? f : -1;
}

// ---- Keypad.

QString THMOSTRADOR::BNuevoClick(const QString& Valor, bool Pagos) {
    // Payments mode: a new payment is written when none is selected, when the selected one has no
    // observation yet, or when the user confirms; otherwise the keyed text becomes the selected
    // payment's observation. An empty return clears the keypad; on error Valor is returned so the
    // text is kept.
    if (Pagos) {
        try {
            const bool nueva = PagoActual < 0 || PagosCaja[size_t(PagoActual)].Observaciones.isEmpty() ||
                               core::mensaje(core::TipoMensaje::Confirmacion, LineasTactil::kAnadirLinea,
                                             core::Botones::OkCancel) == core::Respuesta::Ok;
            if (nueva) {
                // NuevoPago returns the key of the new payment. After the reload the loop selects
                // the row with that key; if none has it, the last row chosen by CargaPagosCaja
                // stays selected.
                const double p =
                    LineasTactil::NuevoPago(Db(), Valor,
                                            TicketAbierto::FechaHoraTicket(core::Reloj::ahora(), TAp().Periodo),
                                            QString(TAp().Caja), Identidad.Caja);
                CargaPagosCaja();
                for (int i = 0; i < int(PagosCaja.size()); ++i)
                    if (PagosCaja[size_t(i)].Primario == p) PagoActual = i;
                BPagos->setCurrentCell(PagoActual, 0);
            } else {
                LineasTactil::CambiaObservaciones(Db(), PagosCaja[size_t(PagoActual)].Primario, Valor);
                RecargaPagosEnActual();
            }
        } catch (const std::exception& e) {
            Error(QStringLiteral("Error al Grabar Pago ..."), e);
            return Valor;
        }
        return QString();
    }
    // Sales mode: a new line for the "$" article, built by LineaVarios on the open ticket.
    TLineaTicket l;
    if (!LineaVarios(l)) return Valor;
    l.Articulo = QStringLiteral("$");
    // When prices are keyed with VAT included, the line's price is taken back to its net value,
    // using the price decimals and the five rates, before it is written.
    if (Si(OpVentas().IvaIncluidoLV)) LineaTicket::PrecioSinIva(l, l.Precio, DecimalesPrecio(), Tipos());
    // If the line could not be written, Valor is returned and the keyed text stays on the keypad.
    if (!GuardaLinea(l)) return Valor;
    // A text already keyed becomes the description of the new line.
    return Valor.trimmed().isEmpty() ? QString() : BTextoClick(Valor);
}

// Ignored in payments mode, on an empty value, with no current line, on a line without an article,
// or on a marker line. The return is always empty, so the keypad clears even when GuardaLinea
// fails.
QString THMOSTRADOR::BUnidadesClick(const QString& Valor, bool Pagos) {
    const int f = FilaLineaActual();
    if (Pagos || Valor.trimmed().isEmpty() || f < 0 || Lineas[size_t(f)].Articulo.isEmpty() ||
        Lineas[size_t(f)].Marcador())
        return QString();
    // The line is copied, changed and handed to GuardaLinea; Lineas is not changed here.
    TLineaTicket l = Lineas[size_t(f)];
    LineasTactil::PonUnidades(l, LineasTactil::Numero(Valor));
    GuardaLinea(l);
    return QString();
}

QString THMOSTRADOR::BPrecioClick(const QString& Valor, bool Pagos) {
    if (Pagos) {
        // An amount is accepted only for a payment that already has an observation; otherwise the
        // user is told to key the observation first.
        if (PagoActual >= 0 && !PagosCaja[size_t(PagoActual)].Observaciones.isEmpty()) {
            try {
                LineasTactil::PonImportePago(Db(), PagosCaja[size_t(PagoActual)].Primario, LineasTactil::Numero(Valor));
                RecargaPagosEnActual();
            } catch (const std::exception& e) {
                Error(QStringLiteral("Error al Grabar Pago ..."), e);
                return Valor;
            }
        } else {
            Aviso(LineasTactil::kObservacionPrimero);
        }
        return QString();
    }
    const int f = FilaLineaActual();
    // Needs a written line (key not 0) that is not a marker; any other case clears the keypad and
    // changes nothing.
    if (Valor.trimmed().isEmpty() || f < 0 || Lineas[size_t(f)].Primario == 0 || Lineas[size_t(f)].Marcador())
        return QString();
    TLineaTicket l = Lineas[size_t(f)];
    // PonPrecio receives the VAT-included flag, decimals and rates, so the keyed price is
    // converted the same way as in BNuevoClick.
    LineasTactil::PonPrecio(l, LineasTactil::Numero(Valor), Si(OpVentas().IvaIncluidoLV), DecimalesPrecio(), Tipos());
    GuardaLinea(l);
    return QString();
}

QString THMOSTRADOR::BTextoClick(const QString& Valor) {
    const int f = FilaLineaActual();
    // Returns Valor when there is no suitable line or the save fails, so the typed text is not
    // lost. BNuevoClick relies on this to put a typed text on the line it has just added.
    if (f < 0 || Lineas[size_t(f)].Primario == 0 || Lineas[size_t(f)].Marcador()) return Valor;
    TLineaTicket l = Lineas[size_t(f)];
    // The description is cut to its first 50 characters.
    l.Denominacion = Valor.left(50);
    return GuardaLinea(l) ? QString() : Valor;
}

QString THMOSTRADOR::BMultiplicaClick(const QString& Valor, bool Pagos) {
    // Payments mode or an empty value leaves the text on the keypad. Otherwise PonVarios fills a
    // new "$" line from the keyed number, with the same price conversion as the other keys.
    if (Pagos || Valor.trimmed().isEmpty()) return Valor;
    TLineaTicket l;
    if (!LineaVarios(l)) return Valor;
    LineasTactil::PonVarios(l, LineasTactil::Numero(Valor), Si(OpVentas().IvaIncluidoLV), DecimalesPrecio(), Tipos());
    return GuardaLinea(l) ? QString() : Valor;
}

// Opens a ticket first when none is open (document 0), then fills l with a fresh "$" line of one
// unit. Returns false when the ticket or the article could not be loaded; the error has already
// been shown.
bool THMOSTRADOR::LineaVarios(TLineaTicket& l) {
    try {
        if (Identidad.DocumentoActual == 0) PreparaTicket();
    } catch (const std::exception& e) {
        Error(QStringLiteral("Error al Cargar Ticket ..."), e);
        return false;
    }
    l = TLineaTicket();
    l.Articulo = QStringLiteral("$");
    l.Unidades = 1;
    // The "$" article need not exist; a read that failed was shown and writes nothing.
    return CargaArticuloLinea(l, true) != CargaArticulo::Fallo;
}

void THMOSTRADOR::RecargaPagosEnActual() {
    // CargaPagosCaja moves the selection to the last payment. The index from before the reload is
    // put back so the user stays on the payment just edited.
    const int actual = PagoActual;
    CargaPagosCaja();
    PagoActual = actual;
    BPagos->setCurrentCell(PagoActual, 0);
}

void THMOSTRADOR::CargaPagosCaja() {
    // Reads the payments for the ticket date and time of the current period and this cash
    // register, selects the last one (or -1 when there are none) and repaints the grid.
    PagosCaja = LineasTactil::Pagos(Db(), TicketAbierto::FechaHoraTicket(core::Reloj::ahora(), TAp().Periodo),
                                    QString(TAp().Caja));
    PagoActual = PagosCaja.empty() ? -1 : int(PagosCaja.size()) - 1;
    PintaPagosCaja();
}

// ---- Special lines.

namespace {

TDestinoLinea Destino(const TIdentidadTicket& id) {
    // The destination of a written line: document as a double, table, cash register and account.
    return {double(id.DocumentoActual), id.MesaActual, id.Caja, id.CuentaActual};
}

}  // namespace

void THMOSTRADOR::LineaCambioFormaPago(double Importe, int Unidades) {
    // The line is written straight to the database, so lines and totals are read again to show it.
    LineasTactil::LineaCambioFormaPago(Db(), Destino(Identidad), Importe, Unidades, TTasasIva::DelPrograma());
    CargaLineasTicket();
    CalculaTotalesTicket();
}

void THMOSTRADOR::LineaDescuentoTicket(double& DescuentoBusqueda) {
    // A discount of zero or less does nothing. Totals are worked out first so the discount line is
    // based on the current total.
    if (DescuentoBusqueda <= 0) return;
    CalculaTotalesTicket();
    // The touch total is the VAT-inclusive one.
    LineasTactil::LineaDescuentoTicket(Db(), Destino(Identidad), OpVentas().ArticuloDescuentoLV,
                                       Si(OpVentas().IvaIncluidoLV) ? Totales.TotalIvaIncluido : Totales.Total,
                                       DescuentoBusqueda, TTasasIva::DelPrograma());
    CargaLineasTicket();
    CalculaTotalesTicket();
}

void THMOSTRADOR::AbreTicketDesdoblado(double Importe) {
    try {
        // PreparaTicket runs before the split by amount. Any failure in the four steps is shown,
        // and the steps after it are skipped.
        PreparaTicket();
        DesdobleTicket::AbreTicketDesdoblado(Db(), Destino(Identidad), Importe, TTasasIva::DelPrograma());
        CargaLineasTicket();
        CalculaTotalesTicket();
    } catch (const std::exception& e) {
        Error(QStringLiteral("Error al Cargar Ticket ..."), e);
    }
}

// ---- Split payment.

bool THMOSTRADOR::PreparaTicketResta() {
    try {
        // Toggles split mode. Leaving it needs DesdobleTicket::PuedeSalir; if that refuses, a
        // warning is shown, the mode stays on and false is returned.
        if (ModoResta) {
            if (!DesdobleTicket::PuedeSalir(Db(), Identidad)) {
                Aviso(DesdobleTicket::kAcabeTicket);
                return false;
            }
            ModoResta = false;
            // When the screen has a page-change callback, it is called instead of moving the units
            // here.
            if (CambiaPaginasResta)
                CambiaPaginasResta(false);
            else
                RecuperaUnidadesResta();
        } else {
            ModoResta = true;
            if (CambiaPaginasResta)
                CambiaPaginasResta(true);
            else
                PasaUnidadesAResta();
        }
        return true;
    } catch (const std::exception& e) {
        Error(QStringLiteral("Error al Cargar Ticket ..."), e);
        return false;
    }
}

namespace {

// Keys of the written, non-marker lines of one table, taken from the lines shown on screen.
std::vector<double> LineasMesa(const std::vector<TLineaTicket>& Lineas, int Mesa) {
    std::vector<double> r;
    for (const TLineaTicket& l : Lineas)
        if (l.Mesa == Mesa && l.Primario != 0 && !l.Marcador()) r.push_back(l.Primario);
    return r;
}

}  // namespace

void THMOSTRADOR::PasaUnidadesAResta() {
    try {
        // Only the lines loaded in Lineas for the current table are moved.
        DesdobleTicket::PasaUnidadesAResta(Db(), LineasMesa(Lineas, Identidad.MesaActual));
        CargaLineasTicket();
        CalculaTotalesTicket();
    } catch (const std::exception& e) {
        // The table stays as it was: nothing of the move is written.
        Error(QStringLiteral("Error al Apartar Unidades ..."), e);
    }
}

void THMOSTRADOR::RecuperaUnidadesResta() {
    try {
        // Every line of the table, also those written to zero by a part already paid.
        std::vector<double> claves;
        for (const TLineaResta& l : DesdobleTicket::Lineas(Db(), Identidad))
            if (l.Mesa == Identidad.MesaActual) claves.push_back(l.Primario);
        // The keys come from the database read above, not from Lineas.
        DesdobleTicket::RecuperaUnidadesResta(Db(), claves);
        CargaLineasTicket();
        CalculaTotalesTicket();
    } catch (const std::exception& e) {
        Error(QStringLiteral("Error al Recuperar Unidades ..."), e);
    }
}

bool THMOSTRADOR::PasaUnidadResta(const QString& Articulo) {
    // The three summary fields are emptied first, so the previous charge's figures are not left
    // beside a changed split.
    for (QLineEdit* e : {MEntregaResumen, MCambioResumen, MTotalResumen}) e->clear();
    try {
        const std::vector<TLineaResta> antes = DesdobleTicket::Lineas(Db(), Identidad);
        // Moves one unit of Articulo and returns the key of the line that received it, or 0 when
        // nothing moved. In that case the answer comes from the list read before the move.
        const double movida = DesdobleTicket::PasaUnidadResta(Db(), antes, Articulo, Identidad.MesaActual);
        if (movida == 0) return DesdobleTicket::QuedanUnidades(antes, Articulo);
        CargaLineasTicket();
        CalculaTotalesTicket();
        // The cursor goes to the line that took the unit. The return says whether units of the
        // article remain, read again after the move.
        for (int f = 0; f < int(Lineas.size()); ++f)
            if (Lineas[size_t(f)].Primario == movida) BTickets->setCurrentCell(f, 0);
        return DesdobleTicket::QuedanUnidades(DesdobleTicket::Lineas(Db(), Identidad), Articulo);
    } catch (const std::exception& e) {
        Error(QStringLiteral("Error al Grabar Linea Ticket ..."), e);
        // On error true is returned, the same answer as when units remain.
        return true;
    }
}

std::vector<TArticuloResta> THMOSTRADOR::ArticulosResta() {
    try {
        return DesdobleTicket::ArticulosResta(Db(), Identidad);
    } catch (const std::exception& e) {
        Error(QStringLiteral("Error al Cargar Articulos ..."), e);
        // On error the message is shown and an empty list is returned.
        return {};
    }
}

// ---- Complements, additives, kits, invitations.

void THMOSTRADOR::CreaPaginasLineas(QWidget* TabComplementos, QWidget* TabAditivos) {
    // Places a page in the tab's layout, or in a new zero-margin vertical layout. Without a tab
    // the page is made a hidden child of this screen, to be shown later through
    // MuestraPaginaTactil.
    auto coloca = [this](QWidget* tab, PaginaBotonesArticulos* pagina) {
        if (tab) {
            auto* capa = tab->layout() ? tab->layout() : new QVBoxLayout(tab);
            capa->setContentsMargins(0, 0, 0, 0);
            capa->addWidget(pagina);
        } else {
            pagina->setParent(this);
            pagina->hide();
        }
    };
    ComplementosTactil = new PaginaComplementosTactil(TabComplementos);
    coloca(TabComplementos, ComplementosTactil);
    ComplementosTactil->AlPulsar = [this](int, const TArticuloPagina& a) { AplicaComplemento(a.Codigo); };
    AditivosTactil = new PaginaAditivosTactil(TabAditivos);
    coloca(TabAditivos, AditivosTactil);
    AditivosTactil->AlPulsar = [this](int, const TArticuloPagina& a) { AplicaAditivo(a.Codigo, a.Denominacion); };
}

void THMOSTRADOR::CargaComplementos() {
    // Needs a current line. The pages are created without tabs the first time, and the complement
    // page is built from the group of the current line's article.
    const int f = FilaLineaActual();
    if (f < 0) return;
    if (!ComplementosTactil) CreaPaginasLineas(nullptr, nullptr);
    try {
        ComplementosTactil->MontaPaginaComplementos(Complementos::Grupo(Db(), Lineas[size_t(f)].Articulo));
    } catch (const std::exception& e) {
        Error(QStringLiteral("Error al Cargar Complementos ..."), e);
        return;
    }
    // The page is shown only when the screen has a callback for it.
    if (MuestraPaginaTactil) MuestraPaginaTactil(ComplementosTactil);
}

void THMOSTRADOR::AplicaComplemento(const QString& Articulo, bool ConAviso) {
    const int f = FilaLineaActual();
    // Needs a written current line. Its key is kept before the write, and the wait cursor is
    // restored on both the success and the error path. The shown lines are not read again here.
    if (f < 0 || Lineas[size_t(f)].Primario == 0) return;
    const double primario = Lineas[size_t(f)].Primario;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        // With five complements filled the line stays as it is; the touch is answered all the same.
        Complementos::AplicaComplemento(Db(), primario, Complementos::Denominacion(Db(), Articulo));
        QApplication::restoreOverrideCursor();
    } catch (const std::exception& e) {
        QApplication::restoreOverrideCursor();
        Error(QStringLiteral("Error al Grabar Linea Ticket ..."), e);
        return;
    }
    // With ConAviso false there is no message and no return to the previous page.
    if (!ConAviso) return;
    Aviso(Complementos::kAplicado);
    if (VuelvePaginaTactil) VuelvePaginaTactil(PaginaAnteriorComplementos);
}

void THMOSTRADOR::MontaPaginaAditivos() {
    // The pages are created on first use when the screen did not create them with tabs.
    if (!AditivosTactil) CreaPaginasLineas(nullptr, nullptr);
    try {
        AditivosTactil->MontaPaginaAditivos();
    } catch (const std::exception& e) {
        Error(QStringLiteral("Error al Cargar Aditivos ..."), e);
    }
}

void THMOSTRADOR::AplicaAditivo(const QString& Articulo, const QString& Nombre) {
    try {
        // Opens a ticket when none is open, then writes the additive line to the current
        // destination. Lines are reloaded, but totals are not worked out here.
        if (Identidad.DocumentoActual == 0) PreparaTicket();
        Complementos::AplicaAditivo(Db(), Destino(Identidad), Articulo, Nombre);
        CargaLineasTicket();
    } catch (const std::exception& e) {
        Error(QStringLiteral("Error al Grabar Linea Ticket ..."), e);
        return;
    }
    if (VuelvePaginaTactil) VuelvePaginaTactil(PaginaAnteriorAditivos);
    // After returning to the remembered page, it is reset to 0.
    PaginaAnteriorAditivos = 0;
}

bool THMOSTRADOR::DesarrollaEscandallo(const QString& Producto) {
    const int f = FilaLineaActual();
    // Needs a written current line. The price settings (VAT-included flag, decimals, five rates)
    // are copied into the parameters that Desarrolla receives.
    if (f < 0 || Lineas[size_t(f)].Primario == 0) return false;
    Escandallos::TPrecioComponentes p;
    p.IvaIncluido = Si(OpVentas().IvaIncluidoLV);
    p.Decimales = DecimalesPrecio();
    for (int i = 0; i < 5; ++i) p.Iva[i] = Tipos()[i];
    bool hecho = false;
    try {
        Escandallos::Desarrolla(Db(), Identidad, Lineas[size_t(f)], Producto, p);
        hecho = true;
    } catch (const std::exception& e) {
        Error(Escandallos::kErrorDesarrollo, e);
    }
    // Lines and totals are reloaded even when the development failed, so the screen shows whatever
    // was written. The return says only whether Desarrolla finished.
    try {
        CargaLineasTicket();
    } catch (const std::exception& e) {
        Error(QStringLiteral("Error al Cargar Ticket ..."), e);
    }
    CalculaTotalesTicket();
    return hecho;
}

void THMOSTRADOR::PreguntaEscandallo(const QString& Articulo) {
    bool producto = false;
    try {
        producto = Escandallos::EsProducto(Db(), Articulo);
    } catch (const std::exception& e) {
        Error(Escandallos::kErrorDesarrollo, e);
        return;
    }
    // The question is asked only for an article that is a product; a failed check shows the error
    // and asks nothing.
    if (producto && core::mensaje(core::TipoMensaje::Confirmacion, Escandallos::kConfirmaDesarrollo,
                                  core::Botones::OkCancel) == core::Respuesta::Ok)
        DesarrollaEscandallo(Articulo);
}

void THMOSTRADOR::SPInvitacionClick() {
    const int f = FilaLineaActual();
    if (f < 0) return;
    // The key is read before anything is written; it is used afterwards to find the line again.
    const double primario = Lineas[size_t(f)].Primario;
    // A hairdresser's extras (dye, discount, operator) are typed on the end-of-ticket window's own
    // page; without that window the line is left as it is and the registry says so.
    if (Si(QString(TAp().Peluqueria))) {
        ExtrasPeluqueria(f);
        return;
    }
    // The invitation is judged at the ticket's date and time for the period, with the night hour
    // read from the ini file.
    const QDateTime momento = TicketAbierto::FechaHoraTicket(core::Reloj::ahora(), TAp().Periodo);
    TInvitacion r = TInvitacion::Nada;
    try {
        r = Invitaciones::Invita(Db(), Identidad, primario, momento, HoraNocturnaIni(), Reglas());
    } catch (const std::exception& e) {
        Error(QStringLiteral("Error al Grabar Linea Ticket ..."), e);
        return;
    }
    // A refusal is reported. Only Invitada and PrecioCero change the ticket, so only they reload
    // it.
    if (r == TInvitacion::NoPermitida) Aviso(Invitaciones::kNoPermitida);
    if (r != TInvitacion::Invitada && r != TInvitacion::PrecioCero) return;
    try {
        CargaLineasTicket();
    } catch (const std::exception& e) {
        Error(QStringLiteral("Error al Cargar Ticket ..."), e);
    }
    CalculaTotalesTicket();
    // The cursor goes back to the line the invitation was taken from.
    for (int i = 0; i < int(Lineas.size()); ++i)
        if (Lineas[size_t(i)].Primario == primario) BTickets->setCurrentCell(i, 0);
}
