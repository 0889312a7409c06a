/*
 * Builds the treasury statements: customer collections, supplier payments, and annual balances
 * over four periods. Each Consulta function binds the code range through Rango plus its own side's
 * parameters. Each Prepara function opens the listing on that statement, adds its columns in
 * order, and finishes with Cabecera. The annual statement uses Anos twice, once for the bound
 * periods and once for the column titles, so both follow the same order.
 */
#include "ClienteServidor/Facturacion/negocio/tesoreria/ExtractosTesoreria.h"

#include "ClienteServidor/Facturacion/negocio/tesoreria/ConsultaListadoTesoreria.h"
#include "IBObjetos/core/FuncionesFechas.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/Value.h"
#include "IBObjetos/print/IBQReportGet.h"

namespace {

// Every statement here names its range :InCodigoD and :InCodigoH, and both ends are bound as
// 64-bit integers.
void Rango(SentenciaSQL& s, qint32 D, qint32 H) {
    s.Parametro(QStringLiteral("InCodigoD"), fb::Value(qint64(D)));
    s.Parametro(QStringLiteral("InCodigoH"), fb::Value(qint64(H)));
}

using ConsultaListadoTesoreria::Abre;
using ConsultaListadoTesoreria::Columna;

// Each Prepara function calls this last, after its columns are in place.
void Cabecera(IBQReportGet& l, const TDatosExtracto& d, const QString& titulo) {
    l.Empresa = d.Empresa;
    l.Periodo = d.Periodo;
    l.TituloListado = titulo;
    l.Pagina = 1;          // each statement numbers its pages from 1
    l.SubTotal = nullptr;  // only the closing totals
}

}  // namespace

namespace ExtractosTesoreria {

SentenciaSQL ConsultaCobros(qint32 CodigoD, qint32 CodigoH) {
    SentenciaSQL s;
    // Diferencia is the customer's insured amount minus the procedure's risk, with each passed
    // through z. For example, 5000 insured against 3200 of risk gives 1800. Customers with no
    // pending, in-collection or collected amount are left out.
    s << QStringLiteral("select PR.*, VC.Riesgo as Asegurado, Z(VC.Riesgo) - Z(PR.Riesgo) as Diferencia")
      << QStringLiteral(
             "  from PRTesoreriaExtractoVentas( :InCodigoD, :InCodigoH, :InEmitidoRecibido ) PR, VCLientes VC")
      << QStringLiteral("where (    z(PR.Pendiente) <> 0") << QStringLiteral("        or z(PR.TotalCobro) <> 0")
      << QStringLiteral("        or z(PR.TotalCobrado) <> 0 )") << QStringLiteral("  and VC.Codigo = PR.Codigo");
    Rango(s, CodigoD, CodigoH);
    // "Emitido" asks the procedure for the sales side; the purchase statement passes "Recibido".
    s.Parametro(QStringLiteral("InEmitidoRecibido"), fb::Value(QStringLiteral("Emitido")));
    return s;
}

SentenciaSQL ConsultaPagos(qint32 CodigoD, qint32 CodigoH) {
    SentenciaSQL s;
    // Unlike sales, every row the procedure returns is kept, with no filter on zero amounts.
    s << QStringLiteral("select * from PRTesoreriaExtractoCompras( :InCodigoD, :InCodigoH, :InEmitidoRecibido )");
    Rango(s, CodigoD, CodigoH);
    s.Parametro(QStringLiteral("InEmitidoRecibido"), fb::Value(QStringLiteral("Recibido")));
    return s;
}

// Returns four period strings, newest first: the first four characters of Periodo, then three
// steps back through AnoAnterior, each cut to four characters.
QStringList Anos(const QString& Periodo) {
    QStringList a{Periodo.left(4)};
    for (int i = 1; i < 4; ++i) a << FuncionesFechas::AnoAnterior(a.last()).left(4);
    return a;
}

SentenciaSQL ConsultaAnual(bool Cobro, const TDatosExtracto& d) {
    SentenciaSQL s;
    s << QStringLiteral("select ExCodigo, ExCodigoCuentas, ExDenominacion, ")
      << QStringLiteral("       sum( ExPeriodo0 ) as ExPeriodo0,")
      << QStringLiteral("       sum( ExPeriodo1 ) as ExPeriodo1,")
      << QStringLiteral("       sum( ExPeriodo2 ) as ExPeriodo2,")
      << QStringLiteral("       sum( ExPeriodo3 ) as ExPeriodo3,")
      << QStringLiteral("       sum( ExSaldoContable ) as ExSaldoContable")
      << QStringLiteral("  from PrExtractoAnual( :InCodigoD, :InCodigoH,")
      << QStringLiteral("                               :InPeriodo0, :InPeriodo1,")
      << QStringLiteral("                               :InPeriodo2, :InPeriodo3,")
      << QStringLiteral("                               :InTipo, :InConceptoA, :InConceptoB )")
      << QStringLiteral(" where z(ExPeriodo0) <> 0 ") << QStringLiteral("    or z(ExPeriodo1) <> 0 ")
      << QStringLiteral("    or z(ExPeriodo2) <> 0 ") << QStringLiteral("    or z(ExPeriodo3) <> 0 ")
      << QStringLiteral("    or z(ExSaldoContable) <> 0 ")
      << QStringLiteral(" group by ExCodigo, ExCodigoCuentas, ExDenominacion");
    Rango(s, d.CodigoD, d.CodigoH);
    const QStringList anos = Anos(d.Periodo);
    // Index i of the list is bound to InPeriodo%1 with the same i. PreparaAnual titles column i
    // with that same entry, so each column reads its own period.
    for (int i = 0; i < 4; ++i) s.Parametro(QStringLiteral("InPeriodo%1").arg(i), fb::Value(anos.at(i)));
    // The type is "C" for collections and "P" for payments. The two concepts are the invoice and
    // credit-note concepts of that side.
    s.Parametro(QStringLiteral("InTipo"), fb::Value(QString(Cobro ? QStringLiteral("C") : QStringLiteral("P"))));
    s.Parametro(QStringLiteral("InConceptoA"), fb::Value(qint64(Cobro ? d.FacturaEmitida : d.FacturaRecibida)));
    s.Parametro(QStringLiteral("InConceptoB"), fb::Value(qint64(Cobro ? d.AbonoEmitido : d.AbonoRecibido)));
    return s;
}

void PreparaCobros(IBQReportGet& l, fb::Attachment& Db, const TDatosExtracto& d) {
    Abre(l, Db, ConsultaCobros(d.CodigoD, d.CodigoH));
    Columna(l, "Codigo", "Cód.", tpEntero, 5, false);
    Columna(l, "Denominacion", "Denominación", tpSinPicture, 25, false);
    Columna(l, "Periodo", "Periodo", tpSinPicture, 4, false);
    Columna(l, "SaldoContable", "Saldo Contable", tpEuros, 11, true);
    Columna(l, "Totalcobro", "En Cobros", tpEuros, 11, false);
    Columna(l, "Totalcobrado", "Cobrado", tpEuros, 11, true);
    Columna(l, "Pendiente", "Pendiente", tpEuros, 11, true);
    Columna(l, "Asegurado", "Asegurado", tpEuros, 10, false);
    Columna(l, "Riesgo", "Riesgo", tpEuros, 11, true);
    Columna(l, "Diferencia", "Diferencia", tpEuros, 10, true);
    // The procedure's DocRecibidos holds the documents received and DocPendientes those still
    // awaited: each under the title that says so.
    Columna(l, "Docrecibidos", "Recibidos", tpEuros, 11, true);
    Columna(l, "Docpendientes", "Pendientes", tpEuros, 11, true);
    // Periodo and the collected amount are added and then hidden. They stay in the query but are
    // kept off the page; the hidden ones are named as their titles read.
    l.OcultaColumna(QStringLiteral("Periodo"));
    l.OcultaColumna(QStringLiteral("Cobrado"));
    Cabecera(l, d, QStringLiteral("EXTRACTOS TESORERIA VENTAS"));
}

void PreparaPagos(IBQReportGet& l, fb::Attachment& Db, const TDatosExtracto& d) {
    Abre(l, Db, ConsultaPagos(d.CodigoD, d.CodigoH));
    Columna(l, "Codigo", "Codigo", tpEntero, 9, false);
    Columna(l, "Denominacion", "Denominación", tpSinPicture, 25, false);
    Columna(l, "SaldoContable", "Saldo Contable", tpEuros, 12, true);
    Columna(l, "Totalpago", "TotalPago", tpEuros, 12, false);
    Columna(l, "Totalpagado", "TotalPagado", tpEuros, 12, true);
    Columna(l, "Pendiente", "Pendiente", tpEuros, 12, true);
    Columna(l, "Riesgo", "Riesgo", tpEuros, 12, true);
    // A payable's settling document is one the firm issues: "Emitidos" are those already given.
    Columna(l, "Docrecibidos", "Emitidos", tpEuros, 12, true);
    // The awaited documents of a payable show under "Recibidos".
    Columna(l, "Docpendientes", "Recibidos", tpEuros, 12, false);
    Cabecera(l, d, QStringLiteral("EXTRACTOS TESORERIA COMPRAS"));
}

void PreparaAnual(IBQReportGet& l, fb::Attachment& Db, bool Cobro, const TDatosExtracto& d) {
    Abre(l, Db, ConsultaAnual(Cobro, d));
    // The annual statement calls AnadeColumna directly rather than through Columna, with the same
    // fixed flags on every column.
    l.AnadeColumna(QStringLiteral("Excodigo"), QStringLiteral("Código"), tpEntero, 10, false, false, true);
    l.AnadeColumna(QStringLiteral("Excodigocuentas"), QStringLiteral("Código Cuenta"), tpSinPicture, 10, false, false,
                   true);
    l.AnadeColumna(QStringLiteral("Exdenominacion"), QStringLiteral("Denominación"), tpSinPicture, 40, false, false,
                   true);
    const QStringList anos = Anos(d.Periodo);
    // Each year column's title is the period string it was bound with, and each is an amount
    // column with the same flags as Saldo Contable.
    for (int i = 0; i < 4; ++i)
        l.AnadeColumna(QStringLiteral("Experiodo%1").arg(i), anos.at(i), tpEuros, 10, false, true, true);
    l.AnadeColumna(QStringLiteral("Exsaldocontable"), QStringLiteral("Saldo Contable"), tpEuros, 10, false, true, true);
    Cabecera(l, d, QStringLiteral("EXTRACTOS SALDOS ANUALES"));
}

}  // namespace ExtractosTesoreria
