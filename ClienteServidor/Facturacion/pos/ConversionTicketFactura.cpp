/*
 * Turns a written ticket into an invoice after the user confirms, then asks for the cash customer
 * and prints. The invoice number is returned once the conversion has run, even if the customer
 * step is cancelled and nothing is printed. An empty string means the user did not confirm,
 * Convierte refused, or an error was caught.
 */
#include "ClienteServidor/Facturacion/pos/ConversionTicketFactura.h"

#include "ClienteServidor/Facturacion/negocio/mostrador/ImpresionTicket.h"

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/pos/RegistroPos.h"
#include "ClienteServidor/Facturacion/sales/THCONTADO.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/db/Error.h"

namespace {

// The cash-customer window on the new invoice; it writes the typed name itself.
bool ClienteContado(QWidget* Padre, double Documento, const QString& Factura, QString& Denominacion) {
    // The window is set to type "N", document type 0 and the new invoice number. Denominacion is
    // cleared and this path never fills it, so the touch-screen naming below only happens with a
    // PideCliente that sets it.
    THCONTADO d(Padre);
    d.DatosContado.Documento = Documento;
    d.DatosContado.Tipo = QStringLiteral("N");
    d.TipoDocumento = 0;
    d.Actuales.Factura = Factura;
    Denominacion.clear();
    return d.exec() == QDialog::Accepted;
}

}  // namespace

QString ConvierteTicketFactura(QWidget* Padre, const TConversionTicketFactura& c) {
    // The period is read once and used for the conversion, the naming and the printing.
    const QString periodo = TAp().Periodo;
    if (core::mensaje(core::TipoMensaje::Confirmacion, TicketAFactura::Pregunta(c.Datos.Ticket.trimmed()),
                      core::Botones::OkCancel) != core::Respuesta::Ok)
        return QString();
    try {
        const TFacturaDeTicket r = TicketAFactura::Convierte(c.Datos, periodo);
        // A warning from Convierte means no invoice: it is shown and an empty string returned.
        if (!r.Aviso.isEmpty()) {
            core::mensaje(core::TipoMensaje::Aviso, r.Aviso);
            return QString();
        }
        QString denominacion;
        const bool ok = c.PideCliente ? c.PideCliente(r.DocumentoFactura, r.Factura, denominacion)
                                      : ClienteContado(Padre, r.DocumentoFactura, r.Factura, denominacion);
        if (ok) {
            // The name is stored only on a touch screen and only when it is non-empty after
            // trimming.
            if (c.PantallaTactil && !denominacion.trimmed().isEmpty())
                TicketAFactura::PonDenominacion(DMFactu().DataFactu, r.Factura, periodo, denominacion.trimmed());
            // A given ImprimeFactura replaces the default printing. The default marks the invoice
            // as listed only when the print reports Impreso.
            if (c.ImprimeFactura)
                c.ImprimeFactura(r.Factura);
            else if (ImpresionTicket().ImprimeFacturaTicket(r.Factura, periodo).Impreso)
                ImpresionTicket::MarcaFacturaListada(r.Factura, periodo);
        }
        return r.Factura;
    } catch (const FuncionesTexto::ErrorSerieAgotada& e) {
        core::mensaje(core::TipoMensaje::Error, QString::fromUtf8(e.what()));
    } catch (const fb::Error& e) {
        qCWarning(lcPos, "Ticket %s sin facturar: %s", qUtf8Printable(c.Datos.Ticket), qUtf8Printable(e.message()));
        core::mensaje(core::TipoMensaje::Error, QStringLiteral("Error al Buscar Ticket ... ") + e.message());
    }
    return QString();
}
