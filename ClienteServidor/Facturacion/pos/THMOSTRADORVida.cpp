// The counter screen's reopening of a written ticket, its protected line deletion, the handheld
// replies and the wiring of the ticket list to the open ticket.
#include <QComboBox>
#include <QMenu>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <exception>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesModulos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/negocio/mostrador/BorradoTicket.h"
#include "ClienteServidor/Facturacion/negocio/mostrador/LineasTactil.h"
#include "ClienteServidor/Facturacion/negocio/mostrador/ReaperturaTicket.h"
#include "ClienteServidor/Facturacion/negocio/mostrador/ValesAnticipos.h"
#include "ClienteServidor/Facturacion/pos/RegistroPos.h"
#include "ClienteServidor/Facturacion/pos/THFINTICKETS.h"
#include "ClienteServidor/Facturacion/pos/THMOSTRADOR.h"
#include "ClienteServidor/Facturacion/pos/THTABLATICKETS.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "IBObjetos/core/Reloj.h"
#include "IBObjetos/core/ServicioMensajes.h"

namespace {

// Option fields count as on only when their text is exactly "Si", with no trimming or case
// folding, so "si" or " Si" read as off.
bool Si(const QString& v) { return v == QLatin1String("Si"); }
void Aviso(const QString& texto) { core::mensaje(core::TipoMensaje::Aviso, texto); }

// Tells a line that stands for a written document from an article line by a case-insensitive
// search of its description for TICKET, FACTURA or ALBARAN; for example "Ticket 0120" and "factura
// 7" both match.
bool NombraDocumento(const QString& denominacion) {
    const QString d = denominacion.toUpper();
    return d.contains(QLatin1String("TICKET")) || d.contains(QLatin1String("FACTURA")) ||
           d.contains(QLatin1String("ALBARAN"));
}

}  // namespace

// Reopens a written ticket into the open work document. It refuses if the current line is a
// reopened marker, or, when called from the ticket list, if that line names a document. In table
// mode it also refuses while the open document has lines and the current line is not a ticket
// line. It then refuses a closed header and asks for confirmation before writing. It returns true
// only when the reopening reports a non-zero document.
bool THMOSTRADOR::RecuperaTicket(const QString& Ticket, bool DesdeLista) {
    const int fila = FilaLineaActual();
    // A row outside the lines, including no row at all, gives an empty description, so neither
    // check below can refuse on it.
    const QString actual = fila >= 0 && fila < int(Lineas.size()) ? Lineas[fila].Denominacion : QString();
    // A reopened ticket is charged or cleared before another is reopened.
    if (actual.contains(TicketAbierto::kMarcaRecuperado) || (DesdeLista && NombraDocumento(actual))) {
        Aviso(ReaperturaTicket::kAcabeTicket);
        return false;
    }
    const TRegistroAp& ap = TAp();
    fb::Attachment& db = DMFactu().DataFactu;
    // Every refusal from the closed-ticket check onwards, and every error, goes through this
    // reload. The grid and totals then show the database as it is, and the focus goes to the touch
    // grid when the screen is touch and that grid exists, otherwise to the keyboard grid.
    auto recarga = [this] {
        CargaLineasTicket();
        CalculaTotalesTicket();
        (Identidad.PantallaTactil && BTicketsTactil ? BTicketsTactil : BTickets)->setFocus();
    };
    try {
        // CuentaLineas reads the database, so this refusal depends on lines already written to the
        // open document, not on those on screen.
        if (Identidad.ModoMesas && Identidad.MesaActual != 0 &&
            TicketAbierto::CuentaLineas(db, Identidad, Identidad.DocumentoActual) > 0 &&
            !actual.toUpper().contains(QLatin1String("TICKET"))) {
            Aviso(ReaperturaTicket::kAcabeDocumento);
            return false;
        }
        if (ReaperturaTicket::LeeCabecera(db, Ticket, ap.Periodo).Cerrado()) {
            Aviso(ReaperturaTicket::kCerrado);
            recarga();
            return false;
        }
        if (core::mensaje(core::TipoMensaje::Confirmacion,
                          QStringLiteral("Esta Ud. Seguro de Recuperar el Ticket ") + Ticket.trimmed(),
                          core::Botones::OkCancel) != core::Respuesta::Ok) {
            recarga();
            return false;
        }
        // A work document is allocated only when none is open; otherwise the reopened lines join
        // the document already in progress.
        if (Identidad.DocumentoActual == 0) Identidad.DocumentoActual = TicketAbierto::NuevoDocumento(db);
        TDestinoReapertura d;
        d.DocumentoActual = double(Identidad.DocumentoActual);
        d.Mesa = Identidad.MesaActual;
        d.Caja = Identidad.Caja;
        // Cuenta is passed only in scale mode and is 0 in every other mode.
        d.Cuenta = Identidad.ModoBascula ? Identidad.CuentaActual : 0;
        d.Textil = Si(OpModulos().TextilTX);
        d.PantallaTactil = Identidad.PantallaTactil;
        d.Peluqueria = Si(QString(ap.Peluqueria));
        d.ArticuloAbono = QString(OpVentas().ArticuloAbonoLV);
        d.ArticuloDescuento = QString(OpVentas().ArticuloDescuentoLV);
        const TResultadoReapertura r = ReaperturaTicket::Reabre(db, Ticket, ap.Periodo, d);
        if (r.Cerrado) {
            // Invoiced by another till since it was read: nothing was written.
            Aviso(ReaperturaTicket::kCerrado);
            recarga();
            return false;
        }
        // The ticket number is kept trimmed both on this screen and in the data module, so later
        // searches on either side use the same text.
        FechaTicketRecuperado = r.FechaTicketRecuperado;
        TicketBusqueda = Ticket.trimmed();
        DMFactu().TicketBusqueda = TicketBusqueda;
        DocumentoRecuperado = 0;  // the lines carry it; the charge takes it from them
        if (Identidad.PantallaTactil && TabTactil)
            PTickets->setCurrentWidget(TabTactil);
        else
            PTickets->setCurrentIndex(0);
        recarga();
        return r.Documento != 0;
    } catch (const std::exception& e) {
        // Any exception from the reads, the confirmation or the reopening ends here. The error is
        // shown, the screen is reloaded and false is returned; nothing already written is undone
        // at this level.
        Error(ReaperturaTicket::kErrorBuscar, e);
        recarga();
        return false;
    }
}

// Deletes with the protection the options ask for. On the payments page it deletes the selected
// payment. On a touch screen without a deletion key it removes a line or one unit. With a key set
// it writes a one-unit counter-line and removes nothing. Afterwards it reloads the ticket and
// reselects the affected line.
void THMOSTRADOR::BorraLineaProtegida(int fila) {
    // On the payments page the key deletes the selected payment, not a ticket line.
    if (PRejillas->currentWidget() == TabPagos) {
        // A payment index outside the loaded payments, such as -1 when none is selected, does
        // nothing.
        if (PagoActual < 0 || PagoActual >= int(PagosCaja.size())) return;
        try {
            LineasTactil::BorraPago(DMFactu().DataFactu, PagosCaja[size_t(PagoActual)].Primario);
            CargaPagosCaja();
        } catch (const std::exception& e) {
            Error(QStringLiteral("Error al Borrar Pago ..."), e);
        }
        return;
    }
    if (fila < 0 || fila >= int(Lineas.size())) return;
    const TLineaTicket linea = Lineas[fila];
    // Marker lines and lines without a database key (Primario 0) are never touched.
    if (linea.Marcador() || linea.Primario == 0) return;
    // A non-empty deletion key takes precedence over the touch-screen path, even on a touch
    // screen.
    const bool hayClave = !QString(OpVentas().ClaveBorraTicketCV).isEmpty();
    const TRegistroAp& ap = TAp();
    fb::Attachment& db = DMFactu().DataFactu;
    // Holds the key of the line to reselect after the reload; the counter-line path replaces it
    // with the key of the new line.
    double recordado = linea.Primario;
    try {
        if (!hayClave && Identidad.PantallaTactil) {
            if (NombraDocumento(linea.Denominacion)) {
                // A table's written document goes only once it is charged.
                if (qint64(linea.TotalIvaIncluido) != 0) {
                    Aviso(QStringLiteral("Imposible BORRAR, COBRE el Documento ..."));
                    return;
                }
                BorradoTicket::BorraLinea(db, linea, true, ap.CodigoUsuario, ap.CajaUsuario, core::Reloj::ahora());
            } else if (linea.Unidades < 2 || linea.Unidades != qint64(linea.Unidades)) {
                // A single or fractional quantity goes whole.
                if (!linea.Articulo.trimmed().isEmpty())
                    BorradoTicket::BorraLinea(db, linea, true, ap.CodigoUsuario, ap.CajaUsuario, core::Reloj::ahora());
            } else {
                // Two or more whole units lose one unit. For example, 3 units become a copy with
                // 2, whose amounts CalculaLinea recomputes before it is written back.
                TLineaTicket menos = linea;
                menos.Unidades = linea.Unidades - 1;
                LineaTicket::CalculaLinea(menos);
                BorradoTicket::QuitaUnidad(db, menos, ap.CodigoUsuario, ap.CajaUsuario, core::Reloj::ahora());
            }
        } else if (hayClave) {
            // Under a key nothing is removed: a counter-line cancels one unit.
            TLineaTicket contra;
            contra.Articulo = linea.Articulo;
            // The counter-line carries one unit of the opposite sign: -1 against a positive
            // quantity, 1 against a negative one, and 0 when the quantity is 0.
            contra.Unidades = linea.Unidades > 0 ? -1 : (linea.Unidades < 0 ? 1 : 0);
            contra.Recuperado = linea.Recuperado;
            // The article's data is loaded into the counter-line; if loading does not succeed,
            // nothing is written.
            if (CargaArticuloLinea(contra, true) != CargaArticulo::Cargado) return;
            // Recuperado is set again after loading, so the counter-line keeps the original line's
            // value whatever the load wrote into it.
            contra.Recuperado = linea.Recuperado;
            // The zero-price warning does not stop the write. It is skipped for the "$" article
            // and when the kitchen option is on.
            if (contra.Precio == 0 && contra.Articulo != QLatin1String("$") && !Si(Configuracion.Opciones.CocinaTPV))
                Aviso(QStringLiteral("El Precio del Articulo es Aparentemente ERRONEO, Repasa los DATOS ..."));
            TicketAbierto::GrabaLinea(db, Identidad, contra);
            recordado = contra.Primario;
        } else {
            return;  // neither touch nor key: no line is deleted here
        }
        CargaLineasTicket();
        CalculaTotalesTicket();
    } catch (const std::exception& e) {
        Error(QStringLiteral("Error al Borrar Linea ..."), e);
        return;
    }
    // The search does not stop at the first match, so the last line with the remembered key is
    // selected. When that line is a marker, the row after it is selected if there is one.
    for (int f = 0; f < int(Lineas.size()); ++f)
        if (Lineas[f].Primario == recordado) {
            const int destino = Lineas[f].Marcador() && f + 1 < int(Lineas.size()) ? f + 1 : f;
            BTickets->setCurrentCell(destino, 0);
        }
    BTickets->setFocus();
}

// Without pending handheld messages this returns false. Otherwise it returns what Responde
// returns, or false after showing the error when Responde throws.
bool THMOSTRADOR::DevuelveMensajePDA(const QString& EtiquetaMesa) {
    if (!MensajesPDA) return false;
    try {
        return ::MensajesPDA::Responde(DMFactu().DataFactu, *MensajesPDA, EtiquetaMesa, TAp().CodigoUsuario);
    } catch (const std::exception& e) {
        Error(QStringLiteral("Error al Enviar Mensaje ..."), e);
        return false;
    }
}

// Gives the ticket list callbacks that act on this screen's open ticket, then starts the command
// named by the title the list was opened with.
void THMOSTRADOR::ConectaTablaTickets(THTABLATICKETS& Lista, const QString& Titulo) {
    Lista.FacturaTicket = [this](const QString& ticket) { ConvierteTicketFactura(ticket); };
    // From the list, reopening passes true, so a current line that names a document also blocks
    // it.
    Lista.RecuperaTicket = [this](const QString& ticket) { return RecuperaTicket(ticket, true); };
    Lista.FormaPagoInvitacion = Configuracion.FormaPagoInvitacion;
    // The first argument is ignored. No customer chosen returns false; otherwise the chosen code
    // is handed back as decimal text.
    Lista.EligeCliente = [this](const QString&, QString& cliente) {
        qint32 codigo = 0;
        if (!THFINTICKETS::EligeClienteRegistrado(this, codigo)) return false;
        cliente = QString::number(codigo);
        return true;
    };
    // Allocates a work document on first need, as the reopening does, and takes the destination
    // from the screen's state at the moment of each call.
    auto destino = [this] {
        if (Identidad.DocumentoActual == 0)
            Identidad.DocumentoActual = TicketAbierto::NuevoDocumento(DMFactu().DataFactu);
        return TTicketDestino::De(Identidad);
    };
    // The program's voucher settings, with scale mode taken from this screen.
    auto ajustes = [this] {
        TAjustesVales a = TAjustesVales::DelPrograma();
        a.Bascula = Identidad.ModoBascula;
        return a;
    };
    // The voucher and advance entries: their lines join the open ticket, which is then shown.
    auto trae = [this](const std::function<QString()>& trabajo) {
        try {
            const QString aviso = trabajo();
            if (!aviso.isEmpty()) Aviso(aviso);
        } catch (const std::exception& e) {
            Error(ValesAnticipos::kErrorBuscar, e);
        }
        CargaLineasTicket();
        CalculaTotalesTicket();
    };
    // The outer lambdas copy destino, ajustes and trae so they stay valid after this function
    // returns. The inner by-reference capture only lives while trae runs it. The amount argument
    // is ignored.
    Lista.AplicaVale = [=, this](const QString& ticket, double) {
        trae([&] {
            return ValesAnticipos::AplicaVale(DMFactu().DataFactu, ticket, TAp().Periodo, destino(), ajustes()).Aviso;
        });
    };
    Lista.RecuperaEntrega = [=, this](const QString& ticket, double) {
        trae([&] {
            const TAjustesVales a = ajustes();
            // Without a configured on-account article, the warning is returned before the database
            // is touched.
            if (a.ArticuloACuenta.isEmpty()) return ValesAnticipos::kArticuloACuenta;
            return ValesAnticipos::RecuperaEntregaACuenta(DMFactu().DataFactu, ticket, TAp().Periodo, destino(), a)
                .Aviso;
        });
    };
    Lista.NuevoVale = [=, this](double totales) {
        trae([&] { return ValesAnticipos::NuevoVale(DMFactu().DataFactu, totales, destino(), ajustes()); });
    };
    Lista.CompensaVale = [=, this](const QString& ticket) {
        trae([&] {
            // A voucher is compensated only against an open ticket that has lines loaded on
            // screen.
            if (Lineas.empty()) return ValesAnticipos::kTicketNoValido;
            return ValesAnticipos::CompensaVale(DMFactu().DataFactu, ticket, TAp().Periodo, destino(), ajustes());
        });
    };
    // The commands that opened the list run once it shows.
    if (Titulo == QLatin1String("Buscar Ticket"))
        QTimer::singleShot(0, &Lista, &THTABLATICKETS::BuscarTicket);
    else if (Titulo == QLatin1String("Renumera Ticket"))
        QTimer::singleShot(0, &Lista, &THTABLATICKETS::RenumeraTicket);
    else if (Titulo == QLatin1String("Recuperar"))
        Lista.COpcionTicket->setCurrentText(QStringLiteral("Recuperar"));
}
