/*
 * Produces the Firebird procedure text that recomputes one document line, and reads one company
 * option before the scripts run. LineasCalculaLinea builds the procedure from a fixed head, then
 * generated unit and discount steps, then a fixed tail, and returns it line by line.
 * RecuperaPedido makes one read of the configuration item for user SYSDBA inside a transaction
 * guard. It logs and rethrows any database error instead of returning false.
 */
#include "ClienteServidor/Facturacion/schema/ScriptsDocumentos.h"

#include <QString>

#include "ClienteServidor/Facturacion/schema/RegistroEsquema.h"
#include "IBObjetos/db/Attachment.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/Transaction.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace esquema {

// %1 takes documento, which names the procedure and the Lin table, and %2 takes sufijo, which ends
// the item codes: documento "Ventas" with sufijo "V" gives PrCalculaLineaVentas, LinVentas and
// OPERACIONCANTIDADLV. Both strings are read as Latin-1.
QStringList LineasCalculaLinea(const char* documento, const char* sufijo) {
    // Both placeholders are filled in one arg call, so a "%2" inside documento is not substituted
    // a second time.
    QString t = QStringLiteral(R"(create or alter procedure PrCalculaLinea%1( InPrimario double precision )
as
declare variable OpCantidad varchar( 2048 );
declare variable OpUnidadesA varchar( 2048 );
declare variable OpUnidadesB varchar( 2048 );
declare variable OpUnidadesC varchar( 2048 );
declare variable NUnidades double precision;
declare variable NCantidad double precision;
declare variable NUnidadesA double precision;
declare variable NUnidadesB double precision;
declare variable NUnidadesC double precision;
declare variable D1 double precision;
declare variable D2 double precision;
declare variable D3 double precision;
declare variable D4 double precision;
declare variable D5 double precision;
declare variable NDescuento double precision;
declare variable NPrecio double precision;
declare variable NIva double precision;
declare variable NTotalUnidades double precision;
declare variable NImporte double precision;
declare variable NCuota double precision;
begin
  OpCantidad = null;
  OpUnidadesA = null;
  OpUnidadesB = null;
  OpUnidadesC = null;
  select first 1 ValorItem from Configuracion where CodigoItem = 'OPERACIONCANTIDADL%2' and upper( Usuario ) = 'SYSDBA' into :OpCantidad;
  select first 1 ValorItem from Configuracion where CodigoItem = 'OPERACIONUNIDADESAL%2' and upper( Usuario ) = 'SYSDBA' into :OpUnidadesA;
  select first 1 ValorItem from Configuracion where CodigoItem = 'OPERACIONUNIDADESBL%2' and upper( Usuario ) = 'SYSDBA' into :OpUnidadesB;
  select first 1 ValorItem from Configuracion where CodigoItem = 'OPERACIONUNIDADESCL%2' and upper( Usuario ) = 'SYSDBA' into :OpUnidadesC;
  select Unidades, Cantidad, UnidadesA, UnidadesB, UnidadesC, DtoCascada1, DtoCascada2, DtoCascada3,
         DtoCascada4, DtoCascada5, Descuento, Precio, Iva
    from Lin%1 where Primario = :InPrimario
    into :NUnidades, :NCantidad, :NUnidadesA, :NUnidadesB, :NUnidadesC, :D1, :D2, :D3, :D4, :D5,
         :NDescuento, :NPrecio, :NIva;
  NTotalUnidades = Z( NUnidades );
)")
                    .arg(QLatin1String(documento), QLatin1String(sufijo));
    const char* const pares[][2] = {{"NCantidad", "OpCantidad"},
                                    {"NUnidadesA", "OpUnidadesA"},
                                    {"NUnidadesB", "OpUnidadesB"},
                                    {"NUnidadesC", "OpUnidadesC"}};
    // Every "*" step is emitted before any "+" step, and a zero column is skipped. With Unidades
    // 2, Cantidad 3 under "*" and UnidadesA 4 under "+", the total is 2 × 3 + 4 = 10. An item with
    // any other value, or a missing item, leaves its column out.
    for (const char* op : {"*", "+"})
        for (const auto& p : pares)
            t += QStringLiteral(
                     "  if ( Z( %1 ) <> 0 and trim( coalesce( %2, '' ) ) = '%3' ) then\n"
                     "    NTotalUnidades = NTotalUnidades %3 %1;\n")
                     .arg(QLatin1String(p[0]), QLatin1String(p[1]), QLatin1String(op));
    t += QStringLiteral("  NImporte = NTotalUnidades * Z( NPrecio );\n");
    // Discounts cascade: each applies to the amount already reduced and is rounded to cents. An
    // amount of 100 with Descuento 10 and D1 5 becomes 90, then 85.5.
    for (const char* d : {"NDescuento", "D1", "D2", "D3", "D4", "D5"})
        t += QStringLiteral("  NImporte = NImporte - Round( NImporte * Z( %1 ) / 100, 2 );\n").arg(QLatin1String(d));
    // VAT is taken on the discounted amount: 85.5 at 10 gives 8.55 and a total of 94.05.
    t += QStringLiteral(R"(  NCuota = Round( NImporte * Z( NIva ) / 100, 2 );
  update Lin%1 set TotalUnidades = :NTotalUnidades, Importe = :NImporte, CuotaIva = :NCuota,
                 Total = :NImporte + :NCuota
   where Primario = :InPrimario;
end ^)")
             .arg(QLatin1String(documento));
    // The text ends with "end ^" and no newline, so the list has no empty last entry.
    return t.split(QLatin1Char('\n'));
}

// True only when the first matching row reads exactly "Si" after trimming, so "si" or no row at
// all gives false. The item code matches in any letter case.
bool RecuperaPedido(fb::Attachment& db) {
    try {
        fb::TransactionGuard t(db);  // a read: rolled back on the way out
        // The statement is declared after the guard, so it is destroyed first, before the guard
        // ends the transaction it uses.
        fb::Statement s(&db, &t.transaction());
        s.setSql(
            QStringLiteral("select first 1 ValorItem from Configuracion"
                           " where upper( CodigoItem ) = 'RECUPERAPEDIDO' and upper( Usuario ) = 'SYSDBA'"));
        s.execQuery();
        return !s.eof() && s.row().at(0).asString().trimmed() == QLatin1String("Si");
    } catch (const fb::Error& e) {
        // Unread is not "not set": triggers written without the order recovery would change how lines
        // behave, so the recompilation stops at this step and says so.
        qCWarning(lcEsquema) << "Opción RecuperaPedido sin leer:" << e.message();
        // The caller receives the same fb::Error after it has been logged.
        throw;
    }
}

}  // namespace esquema
