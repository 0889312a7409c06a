/*
 * Turns user answers into stored values and writes single header changes on the current sales
 * document. The two free functions shape a repair order and a delivery-note date; each write hands
 * EscribeCabecera the header dataset and a lambda that receives an attachment and the document
 * number and calls EdicionCabeceraVentas.
 */
#include "ClienteServidor/Facturacion/sales/CorreccionesVentas.h"

#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/negocio/ventas/EdicionCabeceraVentas.h"
#include "ClienteServidor/Facturacion/sales/ExtrasVentasTramo.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/db/DataSet.h"
#include "IBObjetos/db/Error.h"

namespace ventas {

QString NormalizaOrdenOrigen(const QString& Respuesta) {
    const QString t = Respuesta.trimmed();
    // " A12 " is trimmed to "A12" and gives "A" plus the last five of "0000012", that is "A00012";
    // an empty answer gives "00000".
    return t.left(1) + FuncionesTexto::Derecha(QStringLiteral("00000") + t.mid(1, 5), 5);
}

QDate FechaAlbaranPeriodo(const QString& DiaMes, const QString& Periodo) {
    // "25/12" becomes "2512": day 25, month 12, year from the period's first four characters; any
    // other length gives an invalid date.
    const QString d = QString(DiaMes).remove(QLatin1Char('/')).trimmed();
    if (d.size() != 4) return {};
    return QDate(FuncionesTexto::TextoToEntero(Periodo.left(4)), FuncionesTexto::TextoToEntero(d.mid(2, 2)),
                 FuncionesTexto::TextoToEntero(d.left(2)));
}

CorreccionesVentas::CorreccionesVentas(TDMFactu& factu) : f_(factu) {}

int CorreccionesVentas::FacturaOrigen(const TFacturaOrigen& Datos) {
    return CorreccionesDocumentoVentas::FacturaOrigen(f_, Datos);
}

void CorreccionesVentas::AplicaOrdenOrigen(const QString& Orden) {
    fb::DataSet& cab = f_.FCabVentas;
    EscribeCabecera(cab, [&](fb::Attachment& db, double documento) {
        // The invoice number is read from the header when the write runs.
        EdicionCabeceraVentas::AplicaOrdenOrigen(db, documento, Orden,
                                                 cab.fieldByName(QStringLiteral("Factura")).asString().trimmed());
    });
}

void CorreccionesVentas::CambiaNombre(const QString& Denominacion) {
    EscribeCabecera(f_.FCabVentas, [&](fb::Attachment& db, double documento) {
        EdicionCabeceraVentas::CambiaDenominacion(db, documento, Denominacion);
    });
}

void CorreccionesVentas::CambiaFechaAlbaran(const QDate& Fecha) {
    // Checked before anything is written; "3102" from FechaAlbaranPeriodo gives an invalid date
    // and ends here.
    if (!Fecha.isValid()) throw fb::Error(QStringLiteral("Fecha Incorrecta ..."));
    EscribeCabecera(f_.FCabVentas, [&](fb::Attachment& db, double documento) {
        EdicionCabeceraVentas::CambiaFechaAlbaran(db, documento, Fecha);
    });
}

}  // namespace ventas
