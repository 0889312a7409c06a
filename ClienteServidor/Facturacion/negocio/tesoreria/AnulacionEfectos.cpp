/*
 * Deletes the treasury bills of one invoice or purchase entry inside the caller's transaction and
 * commits nothing itself. Collections and payments share one helper that differs only in the
 * amount column and the issued or received side.
 */
#include "ClienteServidor/Facturacion/negocio/tesoreria/AnulacionEfectos.h"

#include <QStringList>

#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/Transaction.h"

namespace {

// Importe is spliced into the SQL as a column name, so it must be one of the two fixed names the
// entry points pass. Invoice, side and year are bound, the year as an integer compared with the
// year of FechaFra.
void Borra(fb::Transaction& t, const QString& Importe, const QString& Lado, const QString& Factura,
           const QString& Periodo) {
    fb::Statement s(t.database(), &t);
    s.setSql(QStringList{QStringLiteral("delete from Tesoreria"), QStringLiteral("where Factura = :InFactura"),
                         QStringLiteral("  and z(%1) <> 0").arg(Importe),
                         QStringLiteral("  and EmitidoRecibido = :InEmitidoRecibido"),
                         QStringLiteral("  and Extract( Year from FechaFra ) = :InPeriodo")});
    s.param(QStringLiteral("InFactura")).setString(Factura);
    s.param(QStringLiteral("InEmitidoRecibido")).setString(Lado);
    s.param(QStringLiteral("InPeriodo")).setInteger(FuncionesTexto::TextoToEntero(Periodo));
    s.execQuery();
    s.close();
}

}  // namespace

namespace AnulacionEfectos {

void Cobros(fb::Transaction& t, const QString& Factura, const QString& Periodo) {
    Borra(t, QStringLiteral("Cobro"), QStringLiteral("Emitido"), Factura, Periodo);
}

void Pagos(fb::Transaction& t, const QString& Entrada, const QString& Periodo) {
    Borra(t, QStringLiteral("Pago"), QStringLiteral("Recibido"), Entrada, Periodo);
}

}  // namespace AnulacionEfectos
