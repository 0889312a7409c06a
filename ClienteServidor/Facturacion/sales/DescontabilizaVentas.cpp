/*
 * Runs the un-posting command for a sales invoice. The checks come in a fixed order: a blank
 * invoice number, then the user's right over closed sales, then bills in circulation, then the
 * user's confirmation. Only after all of them does DescontabilizacionVentas un-post the invoice on
 * DMFactu's database. Each way out returns one Descontabilizacion value, and each refusal or
 * failure except the blank number is shown in a message box first.
 */
#include "ClienteServidor/Facturacion/sales/DescontabilizaVentas.h"

#include <QStringList>
#include <exception>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/negocio/tesoreria/AnulacionEfectos.h"
#include "ClienteServidor/Facturacion/negocio/ventas/DescontabilizacionVentas.h"
#include "ClienteServidor/Facturacion/sales/BloqueoVentas.h"
#include "ClienteServidor/Facturacion/sales/RegistroVentas.h"
#include "IBObjetos/core/ServicioMensajes.h"

namespace ventas {

namespace {

// Both circulation refusals use this text, so the early check and the one inside the transaction
// read the same to the user.
const QString kEnCirculacion = QStringLiteral("Imposible Descontabilizar Factura, cobros en circulación ...");

}  // namespace

bool CobrosEnCirculacion(const QString& Factura, const QString& Periodo) {
    return DescontabilizacionVentas(DMFactu().DataFactu).CobrosEnCirculacion(Factura, Periodo);
}

Descontabilizacion DescontabilizaFactura(const QString& Factura, double Documento, const QString& Periodo) {
    // A blank or whitespace-only number returns SinFactura without any message.
    if (Factura.trimmed().isEmpty()) return Descontabilizacion::SinFactura;
    if (!DerechoModificarCerrada()) {
        core::mensaje(core::TipoMensaje::Aviso, QStringLiteral("Usuario No Autorizado ..."));
        return Descontabilizacion::SinDerecho;
    }
    try {
        // Checked before the question so the user is not asked about an invoice that would be
        // refused; a read error returns Fallida.
        if (CobrosEnCirculacion(Factura, Periodo)) {
            core::mensaje(core::TipoMensaje::Aviso, kEnCirculacion);
            return Descontabilizacion::EnCirculacion;
        }
    } catch (const std::exception& e) {
        qCWarning(lcVentas) << "Cobros de la factura" << Factura << "sin leer:" << e.what();
        core::mensaje(core::TipoMensaje::Error, QString::fromUtf8(e.what()));
        return Descontabilizacion::Fallida;
    }
    // The '\r' splits the question onto two lines, the second ending with the invoice number.
    const QString pregunta = QStringLiteral("Esta Ud. Seguro de Descontabilizar Factura, Borrar Asiento Contable") +
                             QLatin1Char('\r') + QStringLiteral("y Anular Tesoreria de la Factura: ") + Factura;
    if (core::mensaje(core::TipoMensaje::Confirmacion, pregunta, core::Botones::OkCancel) != core::Respuesta::Ok)
        return Descontabilizacion::Cancelada;

    // The application's issued-invoice and credit-note concepts tell which journal lines go, and
    // AnulacionEfectos::Cobros selects the collection bills.
    const TRegistroAp& ap = TAp();
    try {
        // Asked again under the same transaction: a collection recorded meanwhile still refuses.
        if (!DescontabilizacionVentas(DMFactu().DataFactu)
                 .Descontabiliza(Factura, Documento, Periodo, {ap.FacturaEmitida, ap.AbonoEmitido},
                                 AnulacionEfectos::Cobros)) {
            core::mensaje(core::TipoMensaje::Aviso, kEnCirculacion);
            return Descontabilizacion::EnCirculacion;
        }
    } catch (const std::exception& e) {
        qCWarning(lcVentas) << "Factura" << Factura << "sin descontabilizar:" << e.what();
        core::mensaje(core::TipoMensaje::Error, QString::fromUtf8(e.what()));
        return Descontabilizacion::Fallida;
    }
    // Hecha only when Descontabiliza returned true without throwing.
    return Descontabilizacion::Hecha;
}

}  // namespace ventas
