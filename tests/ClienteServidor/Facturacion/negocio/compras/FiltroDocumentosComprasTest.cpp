// The purchase documents filter: the statement it builds (ranges with their defaults, marks, the
// order, typed text only as parameters) and, on a company copy, the documents it finds.
#include "ClienteServidor/Facturacion/negocio/compras/FiltroDocumentosCompras.h"

#include <gtest/gtest.h>

#include <functional>

#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "IBObjetos/db/Error.h"
#include "tests/support/ModulosPrueba.h"

namespace {

using namespace FiltroDocumentosCompras;

// Joins the statement's lines with newlines so that contains can search the whole statement as one
// text.
QString Texto(const SentenciaSQL& s) { return s.Lineas.join('\n'); }

// Each case sets some filter fields, builds the entries statement for period 2026, and checks the
// texts the statement must contain, the texts it must not contain, and the parameter values,
// compared through asString.
TEST(FiltroDocumentosCompras, SentenciaEntradas) {
    struct Caso {
        const char* que;
        std::function<void(TFiltroEntradasCompras&)> pon;
        QStringList contiene, falta;
        std::vector<std::pair<const char*, fb::Value>> parametros;
    };
    // A range given on one side gets a default on the other (Entrada up to "Z99999", Albaran from
    // "000001"), while dates and amounts add only the side that was given.
    const Caso casos[] = {
        {"vacío: solo proveedor desde 0 y el periodo",
         [](TFiltroEntradasCompras&) {},
         {"C.Codigo >= :InCodigoD", "C.Periodo = :InPeriodo", "Order By C.Periodo, C.Entrada"},
         {"C.Entrada >=", "C.Albaran", "C.Codigo <=", "T.Totales >=", "TrimM"},
         {{"InCodigoD", fb::Value(qint64(0))}, {"InPeriodo", fb::Value("2026")}}},
        {"una entrada desde: el hasta por defecto",
         [](TFiltroEntradasCompras& f) { f.EntradaD = "E00003"; },
         {" and C.Entrada >= :InEntradaD", "C.Entrada <= :InEntradaH"},
         {"C.Albaran"},
         {{"InEntradaD", fb::Value("E00003")}, {"InEntradaH", fb::Value("Z99999")}}},
        {"un albarán hasta: el desde por defecto",
         [](TFiltroEntradasCompras& f) { f.AlbaranH = " A00002 "; },
         {"C.Albaran >= :InAlbaranD", "C.Albaran <= :InAlbaranH"},
         {"C.Entrada >"},
         {{"InAlbaranD", fb::Value("000001")}, {"InAlbaranH", fb::Value("A00002")}}},
        {"texto tecleado con comillas: solo como parámetro",
         [](TFiltroEntradasCompras& f) {
             // The quotes and the delete must appear only in the parameter values; the statement
             // holds just the placeholders, and the bounds that were not given stay out.
             f.SuFacturaD = "x' or '1'='1";
             f.SuAlbaranH = "a'; delete from CabCompras --";
         },
         {"C.SuFactura >= :InSuFacturaD", "C.SuAlbaran <= :InSuAlbaranH"},
         {"'1'='1", "delete", "C.SuFactura <=", "C.SuAlbaran >="},
         {{"InSuFacturaD", fb::Value("x' or '1'='1")}, {"InSuAlbaranH", fb::Value("a'; delete from CabCompras --")}}},
        {"proveedores: hasta dado, y uno demasiado grande",
         [](TFiltroEntradasCompras& f) {
             f.CodigoD = "2";
             // A code above the int range is clamped, so 99999999999 becomes 2147483647.
             f.CodigoH = "99999999999";
         },
         {"C.Codigo >= :InCodigoD", "C.Codigo <= :InCodigoH"},
         {},
         {{"InCodigoD", fb::Value(qint64(2))}, {"InCodigoH", fb::Value(qint64(2147483647))}}},
        {"fechas del periodo, meses 13 a 18 del año siguiente",
         [](TFiltroEntradasCompras& f) {
             // Dates are dd/mm within the period, and months above 12 run into the next year:
             // "15/14" is month 14 = 12 + 2, so 15 February 2027. The FechaEntrada bounds are
             // compared with the FechaFra column.
             f.FechaEntradaD = "01/03";
             f.FechaAlbaranH = "15/14";
         },
         {"C.FechaFra >= :InFechaEntradaD", "C.FechaAlb <= :InFechaAlbaranH"},
         {"C.FechaFra <=", "C.FechaAlb >="},
         {{"InFechaEntradaD", fb::Value(QDate(2026, 3, 1))}, {"InFechaAlbaranH", fb::Value(QDate(2027, 2, 15))}}},
        {"importe hasta 0 no limita",
         [](TFiltroEntradasCompras& f) { f.ImporteD = 100; },
         {"T.Totales >= :InImporteD"},
         {"T.Totales <="},
         {{"InImporteD", fb::Value(100.0)}}},
        {"marcas",
         [](TFiltroEntradasCompras& f) {
             // "No" becomes <> 'Si' and "Si" becomes = 'Si'; Listadas checks both ListadaFactura
             // and ListadoAlbaran, and Pagadas checks T.Cobrada; an Orden given by name replaces
             // the default order by period.
             f.Listadas = "No";
             f.Cerradas = "Si";
             f.Pagadas = "No";
             f.Contabilizadas = "Si";
             f.Orden = "Fecha Albarán";
         },
         {"TrimM( T.ListadaFactura ) <> 'Si' and TrimM( T.ListadoAlbaran ) <> 'Si'",
          "TrimM( T.DocumentoCerrado ) = 'Si'", "TrimM( T.Cobrada ) <> 'Si'", "TrimM( T.Contabilizada ) = 'Si'",
          "Order By FechaAlb"},
         {"Order By C.Periodo"},
         {}},
    };
    for (const Caso& c : casos) {
        TFiltroEntradasCompras f;
        c.pon(f);
        const SentenciaSQL s = Entradas(f, "2026");
        const QString t = Texto(s);
        for (const QString& x : c.contiene) EXPECT_TRUE(t.contains(x)) << c.que << ": " << x.toStdString();
        for (const QString& x : c.falta) EXPECT_FALSE(t.contains(x)) << c.que << ": " << x.toStdString();
        for (const auto& [n, v] : c.parametros)
            EXPECT_EQ(s.ValorParametro(n).asString(), v.asString()) << c.que << ": " << n;
    }
}

// The orders statement has no period condition, and a date typed with its year, "31/12/25",
// becomes 31 December 2025.
TEST(FiltroDocumentosCompras, SentenciaPedidos) {
    TFiltroPedidosCompras f;
    f.ImporteD = 100;
    f.Orden = "Fecha";
    f.Estado = "Servidos";
    f.FechaEntregaH = "31/12/25";
    const SentenciaSQL s = Pedidos(f, "2026");
    const QString t = Texto(s);
    EXPECT_TRUE(t.contains("C.Total >= :InImporteD"));
    EXPECT_FALSE(t.contains("C.Total <="));
    EXPECT_TRUE(t.contains("Order By FechaPedido"));
    // The text must match exactly, since the test checks for this precise string.
    EXPECT_TRUE(t.contains("z(Pendiente) = 1"));
    EXPECT_FALSE(t.contains("Periodo"));
    EXPECT_EQ(s.ValorParametro("InFechaEntregaH").asString(), fb::Value(QDate(2025, 12, 31)).asString());
}

// Each bad date must throw fb::Error with this message: an impossible day, numbers out of range, a
// non-digit and too many digits. ADD_FAILURE is reached only when Entradas returns instead of
// throwing.
TEST(FiltroDocumentosCompras, FechaQueNoEsFecha) {
    for (const char* mala : {"31/02", "99/99", "1a/03", "3103250"}) {
        TFiltroEntradasCompras f;
        f.FechaEntradaH = mala;
        try {
            Entradas(f, "2026");
            ADD_FAILURE() << mala;
        } catch (const fb::Error& e) {
            EXPECT_EQ(e.message(), "Fecha No Correcta ...") << mala;
        }
    }
}

// Fixture with four documents in the period and document 9 in the previous period, which no search
// may return.
class EmpresaFiltroDocumentosComprasTest : public pruebas::ConModulosEmpresa {
protected:
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        periodo = TAp().Periodo;
        //      doc  albarán   entrada   prov fecha    importe  su factura
        Documento(1, "A00001", "", 1, "01-10", 100, "");
        Documento(2, "A00002", "E00001", 1, "02-10", 250, "F-1");
        Documento(3, "A00003", "E00002", 2, "03-10", 40, "O'Brien");
        Documento(4, "A00004", "", 3, "04-10", 900, "");
        // Document 1 has only its delivery note listed; document 2 has its invoice listed and is
        // marked as collected.
        empresa.ejecuta("update TotCompras set ListadoAlbaran = 'Si' where Documento = 1");
        empresa.ejecuta("update TotCompras set ListadaFactura = 'Si', Cobrada = 'Si' where Documento = 2");
        // Document 9 belongs to the period minus one, for example 2025 when the period is 2026.
        empresa.ejecuta(QString("insert into CabCompras (Documento, Periodo, Albaran, Codigo) values (9, '%1', "
                                "'A00009', 1)")
                            .arg(QString::number(periodo.toInt() - 1)));
    }
    // The day is mm-dd, so both dates become period-mm-dd (for example "01-10" gives the 10th of
    // January). An empty entry goes in as null, and quotes in the supplier invoice are doubled so
    // the literal stays valid.
    void Documento(int doc, const QString& albaran, const QString& entrada, int prov, const QString& dia,
                   double importe, const QString& suFactura) {
        empresa.ejecuta(QString("insert into CabCompras (Documento, Periodo, Albaran, Entrada, FechaAlb, FechaFra, "
                                "Codigo, SuFactura) values (%1, '%2', '%3', %4, '%2-%5', '%2-%5', %6, '%7')")
                            .arg(doc)
                            .arg(periodo, albaran, entrada.isEmpty() ? "null" : "'" + entrada + "'", dia)
                            .arg(prov)
                            .arg(QString(suFactura).replace("'", "''")));
        // One line per document, with 1 unit at the given amount and no VAT, so a document's
        // amount equals its importe argument.
        empresa.ejecuta(QString("insert into LinCompras (Primario, Documento, Periodo, Unidades, TotalUnidades, "
                                "Precio, Importe, Iva, TipoIva) values (%1, %1, '%2', 1, 1, %3, %3, 0, '0')")
                            .arg(doc)
                            .arg(periodo)
                            .arg(importe));
    }
    // Builds the filter, turns it into the entries statement for the fixture's period, and returns
    // the document numbers found, in the statement's order.
    std::vector<double> Busca(const std::function<void(TFiltroEntradasCompras&)>& pon) {
        TFiltroEntradasCompras f;
        pon(f);
        return Documentos(*modulos, Entradas(f, periodo));
    }
    QString periodo;
};

TEST_F(EmpresaFiltroDocumentosComprasTest, Encuentra) {
    using V = std::vector<double>;
    struct Caso {
        const char* que;
        std::function<void(TFiltroEntradasCompras&)> pon;
        V esperados;
    };
    // Worked results: entries from E00001 find only 2 and 3, because 1 and 4 have a null entry;
    // supplier 2 with no upper bound finds 3 and 4; amounts from 100 to 300 include both ends (100
    // and 250); unlisted finds 3 and 4, because 1 and 2 each have one listed mark; the delivery
    // note dates from 10/02 to 10/03 find 2 and 3.
    const Caso casos[] = {
        {"todo el periodo", [](TFiltroEntradasCompras& f) { f.Orden = "Albarán"; }, V{1, 2, 3, 4}},
        {"entradas desde la primera", [](TFiltroEntradasCompras& f) { f.EntradaD = "E00001"; }, V{2, 3}},
        {"proveedor 1",
         [](TFiltroEntradasCompras& f) {
             f.CodigoD = "1";
             f.CodigoH = "1";
             f.Orden = "Albarán";
         },
         V{1, 2}},
        {"proveedor desde 2 sin hasta",
         [](TFiltroEntradasCompras& f) {
             f.CodigoD = "2";
             f.Orden = "Código";
         },
         V{3, 4}},
        {"importes",
         [](TFiltroEntradasCompras& f) {
             f.ImporteD = 100;
             f.ImporteH = 300;
             f.Orden = "Albarán";
         },
         V{1, 2}},
        {"no listados",
         [](TFiltroEntradasCompras& f) {
             f.Listadas = "No";
             f.Orden = "Albarán";
         },
         V{3, 4}},
        {"listados",
         [](TFiltroEntradasCompras& f) {
             f.Listadas = "Si";
             f.Orden = "Albarán";
         },
         V{1, 2}},
        {"pagados", [](TFiltroEntradasCompras& f) { f.Pagadas = "Si"; }, V{2}},
        {"fechas de albarán",
         [](TFiltroEntradasCompras& f) {
             f.FechaAlbaranD = "10/02";
             f.FechaAlbaranH = "10/03";
             f.Orden = "Fecha Albarán";
         },
         V{2, 3}},
        {"su factura con comilla",
         [](TFiltroEntradasCompras& f) {
             f.SuFacturaD = "O'Brien";
             f.SuFacturaH = "O'Brien";
         },
         V{3}},
        {"inyección no encuentra nada",
         [](TFiltroEntradasCompras& f) {
             f.SuFacturaD = "' or ''='";
             f.SuFacturaH = "' or ''='";
         },
         V{}},
    };
    for (const Caso& c : casos) EXPECT_EQ(Busca(c.pon), c.esperados) << c.que;
    // All five headers are still there, so none of the searches wrote to the copy.
    EXPECT_EQ(empresa.numero("select count(*) from CabCompras"), 5);
}

}  // namespace
