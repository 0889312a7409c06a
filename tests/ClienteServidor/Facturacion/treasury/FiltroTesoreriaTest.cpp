// The treasury filter: each option against the lines and parameters it adds, typed texts that
// never reach the statement's text, dates and balances that are refused, and on a company copy
// the bills each choice selects.
#include <gtest/gtest.h>

#include "ClienteServidor/Facturacion/negocio/tesoreria/FiltroTesoreria.h"
#include "IBObjetos/db/Error.h"
#include "tests/ClienteServidor/Facturacion/treasury/FiltroTesoreriaPrueba.h"
#include "tests/support/ModulosPrueba.h"

namespace {

namespace F = FiltroTesoreria;

// Every filter value, all at once, so that each option's line shows.
TFiltroTesoreria Todo() {
    TFiltroTesoreria f;
    f.FechaD = "01/03/26";
    f.FechaH = "31/03/26";
    f.CodigoD = "430000000";
    f.CodigoH = "449999999";
    f.FacturaD = "F00001";
    f.FacturaH = "F00009";
    f.ImporteD = 10;
    f.ImporteH = 20;
    f.Observaciones = "OBS";
    f.VencimientoD = "01/04/26";
    f.VencimientoH = "30/04/26";
    f.RemesaD = 3;
    f.RemesaH = 4;
    f.TesoreriaD = "520000000";
    f.TesoreriaH = "572999999";
    f.FechaRemesaD = "02/03/26";
    f.FechaRemesaH = "03/03/26";
    f.FechaCobroPagoD = "04/03/26";
    f.FechaCobroPagoH = "05/03/26";
    // FormaPago and ReferenciaCliente can be left empty (reset() below) and add no line then. Here
    // they are given values so that their lines appear.
    f.FormaPago = 2;
    f.MedioPago = "Pagaré";
    f.ReferenciaCliente = 8;
    // The bank balance does not go into the list statement. It binds only as InSaldo in the Saldo
    // statement, checked below.
    f.SaldoBanco = 1000.5;
    return f;
}

// Joins the statement's lines so a failing expectation prints the whole text, and so a fragment
// can be searched for across lines.
QString Texto(const SentenciaSQL& s) { return s.Lineas.join('\n'); }

TEST(FiltroTesoreria, CadaOpcionSuLineaYSuParametro) {
    // Each case pairs an exact line, leading spaces included, with the parameter it binds. Lines
    // are matched whole with contains() on the list of lines, so a change of spacing in the filter
    // fails here.
    const TSeleccionTesoreria r = F::Monta(Todo(), "2026");
    struct Caso {
        const char* linea;
        const char* parametro;
        fb::Value valor;
    } const casos[] = {
        {"   and Cast(FechaFra as Date) >= :InFechaFraD", "InFechaFraD", fb::Value(QDateTime(QDate(2026, 3, 1), QTime(0, 0)))},
        {"   and Cast(FechaFra as date) <= :InFechaFraH", "InFechaFraH", fb::Value(QDateTime(QDate(2026, 3, 31), QTime(0, 0)))},
        {"   and TrimM(CodigoCuenta) >= :InCodigoD", "InCodigoD", fb::Value(QString("430000000"))},
        {"   and TrimM(CodigoCuenta) <= :InCodigoH", "InCodigoH", fb::Value(QString("449999999"))},
        {"   and TrimM(Tesoreria) >= :InTesoreriaD", "InTesoreriaD", fb::Value(QString("520000000"))},
        {"   and TrimM(Factura) <= :InFacturaH", "InFacturaH", fb::Value(QString("F00009"))},
        {"   and Cast(Vencimiento as Date) <= :InVencimientoH", "InVencimientoH", fb::Value(QDateTime(QDate(2026, 4, 30), QTime(0, 0)))},
        {"   and Cast(FechaCP as Date) <= :InFechaCPH", "InFechaCPH", fb::Value(QDateTime(QDate(2026, 3, 5), QTime(0, 0)))},
        {"           z(Pago) <= :InImporteH", "InImporteH", fb::Value(20.0)},
        {"   and NumeroRemesa >= :InRemesaD", "InRemesaD", fb::Value(qint64(3))},
        {"   and Cast(FechaRemesa as Date) >= :InFechaRemesaD", "InFechaRemesaD", fb::Value(QDateTime(QDate(2026, 3, 2), QTime(0, 0)))},
        {"and TrimM(Observaciones) containing :InObservaciones", "InObservaciones", fb::Value(QString("OBS"))},
        {"and FormaPago = :InFormaPago", "InFormaPago", fb::Value(qint64(2))},
        {"and TrimM(MedioPago) = :InMedioPago", "InMedioPago", fb::Value(QString("Pagaré"))},
        {"   and Z(ReferenciaCliente) =  :InReferenciaCliente", "InReferenciaCliente", fb::Value(qint64(8))},
        {"/*starter at*/ and Vencimiento >= :InInicio ", "InInicio", fb::Value(QDateTime(QDate(1900, 1, 1), QTime(0, 0)))},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.linea);
        EXPECT_TRUE(r.Lista.Lineas.contains(QString::fromUtf8(c.linea))) << Texto(r.Lista).toStdString();
        EXPECT_EQ(r.Lista.ValorParametro(c.parametro).asString(), c.valor.asString());
    }
    EXPECT_EQ(r.Lista.Lineas.last(), "order By Vencimiento, Tercero");
    EXPECT_EQ(r.OrdenListado, 1);
    // The payments sum takes the balance, the treasury range and the due date from.
    EXPECT_EQ(r.Saldo.Lineas, (QStringList{"select Sum( Pago ) + Cast( :InSaldo as Double Precision ) as Pago from Tesoreria",
                                           " where Primario is not null", "   and TrimM(Tesoreria) >= :InTesoreriaD",
                                           "   and TrimM(Tesoreria) <= :InTesoreriaH",
                                           "   and Cast(Vencimiento as Date) >= :InVencimientoD"}));
    // The balance reaches the sum only as a double parameter added to Sum( Pago ), never as typed
    // text.
    EXPECT_EQ(r.Saldo.ValorParametro("InSaldo").asDouble(), 1000.5);
}

// Each Orden name maps to one order line and one OrdenListado value. "Tesoreria" and "Factura"
// share the value 3 but order by different columns. "Representante" and "Referencia Representante"
// share the line but differ in value, 6 and 7.
TEST(FiltroTesoreria, OrdenesListasYEstados) {
    struct Caso {
        const char* orden;
        const char* linea;
        qint32 valor;
    } const ordenes[] = {{"Sin Orden", "order By Primario", 0},     {"Vencimiento", "order By Vencimiento, Tercero", 1},
                         {"Códigos", "order By CodigoCuenta", 2},    {"Tesoreria", "order By Tesoreria", 3},
                         {"Factura", "order By Factura", 3},         {"FormaPago", "order By FormaPago", 4},
                         {"Referencia Cliente", "order By ReferenciaCliente", 5},
                         {"Representante", "order By Representante", 6},
                         {"Referencia Representante", "order By Representante", 7}};
    for (const Caso& c : ordenes) {
        TFiltroTesoreria f;
        f.Orden = QString::fromUtf8(c.orden);
        const TSeleccionTesoreria r = F::Monta(f, "2026");
        EXPECT_EQ(r.Lista.Lineas.last(), c.linea) << c.orden;
        EXPECT_EQ(r.OrdenListado, c.valor) << c.orden;
    }
    TFiltroTesoreria f;
    // An Orden outside the table makes Monta throw fb::Error rather than emit an order line. Here
    // the name carries a statement after it.
    f.Orden = "Importe; drop table Tesoreria";
    EXPECT_THROW(F::Monta(f, "2026"), fb::Error);

    // Each case sets fields through a captureless lambda and lists the lines that must appear.
    // TipoListado is 1 for collections only, 2 for payments only and 0 for the rest.
    struct Lista {
        void (*pon)(TFiltroTesoreria&);
        QStringList lineas;
        qint32 tipo;
    } const listas[] = {
        {[](TFiltroTesoreria& x) { x.CobrosPagos = "Cobro"; }, {"   and z(Pago) = 0 "}, 1},
        {[](TFiltroTesoreria& x) { x.CobrosPagos = "Pago"; }, {"   and z(Cobro) = 0 "}, 2},
        {[](TFiltroTesoreria& x) { x.Estado = "ImPagado"; }, {"   and TrimM(Impagado) = 'Si'", "   and z(Cobro) <> Z(Cobrado)"}, 0},
        {[](TFiltroTesoreria& x) { x.Contabilizado = "Si"; }, {"   and TrimM(Contabilizado) = 'Si'"}, 0},
        {[](TFiltroTesoreria& x) { x.EmiteRecibe = "No"; }, {" and TrimM(RecibeDocumento) <> 'Si'"}, 0},
        {[](TFiltroTesoreria& x) { x.DocEmitido = "No"; }, {" and TrimM(RecibidoDocumento) <> 'Si'"}, 0},
        {[](TFiltroTesoreria& x) {
             x.DocEmitido = "No";
             x.PagareAdelantado = "ADELANTO";
         },
         {" and ( TrimM(RecibidoDocumento) <> 'Si' or TrimM( Observaciones ) = :InPagareAdelantado )"}, 0},
        // Only received documents: the two document lists are ignored.
        {[](TFiltroTesoreria& x) {
             x.EmiteRecibe = "No";
             x.DocEmitido = "Si";
             x.SoloDocumentosRecibidos = true;
         },
         {" and (    ( TrimM(RecibeDocumento) = 'Si' and TrimM(RecibidoDocumento) = 'Si' )",
          "       or ( TrimM(RecibeDocumento) = 'No' ) )"}, 0},
    };
    for (const Lista& l : listas) {
        TFiltroTesoreria x;
        l.pon(x);
        const TSeleccionTesoreria r = F::Monta(x, "2026");
        for (const QString& linea : l.lineas) EXPECT_TRUE(r.Lista.Lineas.contains(linea)) << Texto(r.Lista).toStdString();
        EXPECT_EQ(r.TipoListado, l.tipo);
        // With SoloDocumentosRecibidos the EmiteRecibe "No" line must be absent, even though that
        // case sets EmiteRecibe to "No".
        if (x.SoloDocumentosRecibidos) {
            EXPECT_FALSE(Texto(r.Lista).contains("TrimM(RecibeDocumento) <> 'Si'"));
        }
    }
}

// Amounts count only when both ends leave their defaults.
TEST(FiltroTesoreria, ImportesSoloConLosDosExtremosCambiados) {
    // The four pairs are both defaults, only the from changed, only the to changed, and both
    // changed. Only the last adds the amount range, so a half-typed range filters nothing.
    for (const auto& [d, h, hay] : {std::tuple{-99999999.99, 99999999.99, false}, {10.0, 99999999.99, false},
                                    {-99999999.99, 10.0, false}, {10.0, 20.0, true}}) {
        TFiltroTesoreria f;
        f.ImporteD = d;
        f.ImporteH = h;
        EXPECT_EQ(Texto(F::Monta(f, "2026").Lista).contains("z(Cobro) >="), hay) << d << " " << h;
    }
}

// These texts are shaped as quotes, comments, a statement separator, a parameter name, a
// concatenation, a wildcard, the start-at marker and an order clause. Each must end up only as a
// parameter value.
const char* const kInyecciones[] = {"' or 1=1 --",
                                    "x'; delete from Tesoreria; --",
                                    "\" ) or ( 1 = 1",
                                    "/*starter at*/ and 1=1",
                                    ":InSaldo",
                                    "ZZ' || '",
                                    "%' or Primario > '0",
                                    "order By Primario"};

TFiltroTesoreria Textos(const QString& t) {
    TFiltroTesoreria f = Todo();
    f.CodigoD = f.CodigoH = f.FacturaD = f.FacturaH = f.Observaciones = f.TesoreriaD = f.TesoreriaH = t;
    f.MedioPago = f.PagareAdelantado = t;
    f.DocEmitido = "No";
    return f;
}

// Whatever is typed, the statements' texts are those of plain values: the text only travels
// as a parameter.
TEST(FiltroTesoreria, LoTecleadoNuncaCambiaLaSentencia) {
    // "A" is the baseline plain value. Each corpus text must leave the list and sum statements
    // line for line as the baseline, and the six text parameters must carry it unchanged.
    const TSeleccionTesoreria base = F::Monta(Textos("A"), "2026");
    for (const char* i : kInyecciones) {
        SCOPED_TRACE(i);
        const TSeleccionTesoreria r = F::Monta(Textos(QString::fromUtf8(i)), "2026");
        EXPECT_EQ(r.Lista.Lineas, base.Lista.Lineas);
        EXPECT_EQ(r.Saldo.Lineas, base.Saldo.Lineas);
        for (const char* p : {"InCodigoD", "InFacturaH", "InObservaciones", "InTesoreriaD", "InMedioPago",
                              "InPagareAdelantado"})
            EXPECT_EQ(r.Lista.ValorParametro(p).asString(), QString::fromUtf8(i)) << p;
    }
    // A typed date that is no date is refused, never taken for another day.
    for (const char* fecha : {"31/02/26", "' or 1=1", "99/99/99"}) {
        // The three cases are an impossible day, text, and out-of-range numbers. Each throws
        // fb::Error instead of giving a date.
        TFiltroTesoreria f;
        f.VencimientoD = fecha;
        EXPECT_THROW(F::Monta(f, "2026"), fb::Error) << fecha;
    }
}

// LeeSaldo takes a comma or a lone point as the decimal mark ("1234.5"), and points as thousands
// separators ("1.234,56", "1.000.000"). Empty text, letters, two commas, spaces and SQL-shaped
// text give no value.
TEST(FiltroTesoreria, SaldoBancarioSoloSiEsUnNumero) {
    const struct {
        const char* texto;
        std::optional<double> valor;
    } casos[] = {{"1234,56", 1234.56}, {"1.234,56", 1234.56}, {"1234.5", 1234.5}, {"-20", -20.0},
                 {"1.000.000", 1000000.0}, {"", std::nullopt}, {"abc", std::nullopt}, {"12,3,4", std::nullopt},
                 {"0) as Pago from Tesoreria --", std::nullopt}, {"1 000", std::nullopt}};
    for (const auto& c : casos) EXPECT_EQ(F::LeeSaldo(c.texto), c.valor) << c.texto;
}

// Loads the BillsFiltro bills. Elige runs the list statement Monta builds for year "2026" and
// returns the Primario keys in the order the statement gives them.
class EmpresaFiltroTesoreria : public pruebas::ConModulosEmpresa {
protected:
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        pruebas::BillsFiltro(empresa);
    }
    QStringList Elige(const TFiltroTesoreria& f) { return pruebas::Claves(F::Monta(f, "2026").Lista); }
};

// The default keeps 7 (01/04), 3 (02/04), 2 (03/04), 6 (04/04), 1 (05/04) and 5 (20/04). Bill 4 is
// left out because it was collected on 10/04. Payables 5 and 7 drop out for "Cobro".
TEST_F(EmpresaFiltroTesoreria, LasFacturasQueEligeCadaOpcion) {
    struct Caso {
        const char* que;
        void (*pon)(TFiltroTesoreria&);
        QStringList claves;
    } const casos[] = {
        // Pending and not posted, by due date.
        {"por defecto", [](TFiltroTesoreria&) {}, {"7", "3", "2", "6", "1", "5"}},
        {"cobros", [](TFiltroTesoreria& f) { f.CobrosPagos = "Cobro"; }, {"3", "2", "6", "1"}},
        {"pagos por código", [](TFiltroTesoreria& f) {
             f.CobrosPagos = "Pago";
             f.Orden = "Factura";
         }, {"5", "7"}},
        {"documento recibido o sin documento", [](TFiltroTesoreria& f) {
             f.CobrosPagos = "Cobro";
             f.SoloDocumentosRecibidos = true;
         }, {"3", "6", "1"}},
        {"documento no recibido", [](TFiltroTesoreria& f) {
             f.CobrosPagos = "Cobro";
             f.DocEmitido = "No";
         }, {"3", "2"}},
        {"no recibido, con los pagarés adelantados", [](TFiltroTesoreria& f) {
             f.CobrosPagos = "Cobro";
             f.DocEmitido = "No";
             f.PagareAdelantado = "ADELANTO";
         }, {"3", "2", "6"}},
        // A collection date from alone keeps the pending bills; with its to, only the collected.
        {"cobrado desde", [](TFiltroTesoreria& f) {
             f.Estado = f.Contabilizado = "Todos";
             f.FechaCobroPagoD = "05/04/26";
         }, {"4", "7", "3", "2", "6", "1", "5"}},
        {"cobrado desde después", [](TFiltroTesoreria& f) {
             f.Estado = f.Contabilizado = "Todos";
             f.FechaCobroPagoD = "15/04/26";
         }, {"7", "3", "2", "6", "1", "5"}},
        {"cobrado entre", [](TFiltroTesoreria& f) {
             f.Estado = f.Contabilizado = "Todos";
             f.FechaCobroPagoD = "05/04/26";
             f.FechaCobroPagoH = "30/04/26";
         }, {"4"}},
        {"cobrados sin contabilizar", [](TFiltroTesoreria& f) { f.Estado = "CobradoPagado"; }, {"4"}},
        {"cobrados y contabilizados", [](TFiltroTesoreria& f) {
             f.Estado = "CobradoPagado";
             f.Contabilizado = "Si";
         }, {}},
        {"importes", [](TFiltroTesoreria& f) {
             f.ImporteD = 150;
             f.ImporteH = 350;
         }, {"3", "2"}},
        {"vencimientos", [](TFiltroTesoreria& f) {
             f.VencimientoD = "03/04/26";
             f.VencimientoH = "05/04/26";
         }, {"2", "6", "1"}},
        {"observaciones", [](TFiltroTesoreria& f) { f.Observaciones = "DELANT"; }, {"6"}},
        {"tesorería", [](TFiltroTesoreria& f) {
             f.Estado = f.Contabilizado = "Todos";
             f.TesoreriaD = "520000000";
             f.TesoreriaH = "572999999";
         }, {"4"}},
    };
    for (const Caso& c : casos) {
        TFiltroTesoreria f;
        c.pon(f);
        EXPECT_EQ(Elige(f), c.claves) << c.que;
    }
}

// Typed into every field, the corpus runs as values: no bill matches and none is touched.
TEST_F(EmpresaFiltroTesoreria, LasInyeccionesNoEligenNiTocanNada) {
    // Counts the rows and sums Cobro before the corpus runs, so any change a run makes to the
    // table shows in the comparison at the end.
    const pruebas::FilasTexto antes = pruebas::Textos(empresa.db(), "select count(*), sum(Cobro) from Tesoreria");
    for (const char* i : kInyecciones) {
        TFiltroTesoreria f = Textos(QString::fromUtf8(i));
        // Clears the dates, optional fields and remittances so that only the text filters can
        // exclude bills.
        f.FechaD = f.FechaH = f.VencimientoD = f.VencimientoH = f.FechaRemesaD = f.FechaRemesaH = {};
        f.FechaCobroPagoD = f.FechaCobroPagoH = {};
        f.FormaPago.reset();
        f.ReferenciaCliente.reset();
        f.RemesaD = f.RemesaH = 0;
        // With the from back at its default, the amount range adds no line even though ImporteH is
        // still 20.
        f.ImporteD = -99999999.99;
        // No key is expected, since each text is compared only as a plain value and no bill has
        // such a code or invoice.
        EXPECT_EQ(Elige(f), QStringList()) << i;
    }
    EXPECT_EQ(pruebas::Textos(empresa.db(), "select count(*), sum(Cobro) from Tesoreria"), antes);
}

}  // namespace
