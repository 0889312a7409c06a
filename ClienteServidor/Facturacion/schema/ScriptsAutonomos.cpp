// The self-employed income and expense books: the key procedure of Autonomos and the four
// summaries that give one month's amount for the summary listing of those books.
#include "ClienteServidor/Facturacion/schema/ScriptsClaves.h"
#include "ClienteServidor/Facturacion/schema/THSCRIPTSFACTURACION.h"
#include "IBObjetos/db/Script.h"

namespace {

// One summary. libro: the book's range column and its parameters' stem (Orden, Factura);
// codigo: the supplier or customer column; porCodigo: one supplier or customer over a range of
// expense codes, instead of one expense code over a range of suppliers or customers.
QStringList Resumen(const char* nombre, const char* libro, const char* codigo, bool porCodigo) {
    const QString l = QLatin1String(libro), c = QLatin1String(codigo);
    const QString condicionCodigo =
        porCodigo ? QStringLiteral("     and A.%1 = :InCodigoD and A.%1 = :InCodigoH").arg(c)
                  : QStringLiteral("     and A.%1 between :InCodigoD and :InCodigoH").arg(c);
    const QString condicionGasto = porCodigo ? QStringLiteral("     and A.Gasto between :InGastoD and :InGastoH")
                                             : QStringLiteral("     and A.Gasto = :InGastoD and A.Gasto = :InGastoH");
    // Dates are compared as days: in dialect 1 a date carries a time of day.
    return {QStringLiteral("create or alter procedure %1(").arg(QLatin1String(nombre)),
            QStringLiteral("  In%1D varchar( 6 ), In%1H varchar( 6 ),").arg(l),
            "  InCodigoD integer, InCodigoH integer,",
            "  InFechaD date, InFechaH date,",
            "  InGastoD integer, InGastoH integer,",
            "  InMes integer,",
            "  InPeriodo varchar( 4 ) )",
            "returns( Importe double precision )",
            "as",
            "begin",
            "  Importe = null;",
            "  select sum( A.Importe ) from Autonomos A",
            QStringLiteral("   where A.%1 between :In%1D and :In%1H").arg(l),
            condicionCodigo,
            "     and ExtractDate( A.FechaAutonomos ) between ExtractDate( :InFechaD ) and ExtractDate( :InFechaH )",
            "     and extract( month from A.FechaAutonomos ) = :InMes",
            condicionGasto,
            "    into :Importe;",
            "  suspend;",
            "end ^",
            ""};
}

}  // namespace

void THSCRIPTSFACTURACION::ScriptAutonomos(fb::Attachment&, const QString&, fb::Script& script) {
    esquema::CorreLineas(script,
                         esquema::LineasClave("PrNuevoAutonomos", "GeAutonomos") +
                             Resumen("prResumenAutonomosGastosGastos", "Orden", "CodigoProveedor", false) +
                             Resumen("prResumenAutonomosGastosVentas", "Factura", "CodigoCliente", false) +
                             Resumen("prResumenAutonomosCodigosGastos", "Orden", "CodigoProveedor", true) +
                             Resumen("prResumenAutonomosCodigosVentas", "Factura", "CodigoCliente", true));
}
