// The inventory listing on a company copy: run numbers that two connections never share, each
// run's rows deleted whatever the listing did, the units filter and its totals, the grouping's
// forced order, and the printed PDF's title and total against plain SQL.
#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <stdexcept>

#include "ClienteServidor/Facturacion/negocio/stock/InventarioStock.h"
#include "IBObjetos/print/IBQReportGet.h"
#include "IBObjetos/print/TRolePDF.h"
#include "tests/support/BaseDatosPrueba.h"
#include "tests/support/HerramientasPdf.h"
#include "tests/ClienteServidor/Facturacion/negocio/stock/StockPrueba.h"

namespace {

using namespace InventarioStock;

// Three articles over two families. The trailing comments show units times the third argument: 5
// at 2 is 10,00, and -2 at 4 is -8,00. IN02 has no units.
class EmpresaInventarioStock : public pruebas::ConStockEmpresa {
protected:
    void SetUp() override {
        ConStockEmpresa::SetUp();
        empresa.ejecuta("insert into TarifasFamilia( CodigoTarifa, Familia, Denominacion ) values( 9101, 'FA', 'Familia A' )");
        empresa.ejecuta("insert into TarifasFamilia( CodigoTarifa, Familia, Denominacion ) values( 9102, 'FB', 'Familia B' )");
        Articulo("IN01", "FA");
        Articulo("IN02", "FA");
        Articulo("IN03", "FB");
        Stock("IN01", 5, 2);    // 10,00
        Stock("IN02", 0, 3);
        Stock("IN03", -2, 4);   // -8,00
    }

    // The article range covers every code starting with "IN". The family and reference upper
    // bounds are twenty 'z', which act as no bound.
    TFiltroInventario Filtro() const {
        TFiltroInventario f;
        f.ArticuloD = "IN";
        f.ArticuloH = "INzzzzzzzzzzzzzzzzz";
        f.FamiliaH = f.ReferenciaH = QString(20, QLatin1Char('z'));
        f.Periodo = periodo;
        return f;
    }

    // The run printed as a text file; its lines.
    QStringList Imprime(const TFiltroInventario& f, TEjecucionInventario* r = nullptr) {
        IBQReportGet l;
        l.TipoImpresora = tiMatricial;
        l.TipoSalidaImpresora = tsFichero;
        l.NombreFichero = carpeta.filePath("inventario.txt");
        // Runs the whole listing into the text file. The result is copied out only when a pointer
        // is given.
        const TEjecucionInventario e = Ejecuta(l, empresa.db(), f, "Empresa de Prueba", tpDecimal2, {});
        if (r) *r = e;
        QFile fichero(l.NombreFichero);
        EXPECT_TRUE(fichero.open(QIODevice::ReadOnly));
        return QString::fromLatin1(fichero.readAll()).split(QRegularExpression("[\r\n]+"));
    }
    // Matches the code followed by a space, so "FA" does not match a row starting "FAB". Returns
    // an empty string when no line matches.
    static QString Fila(const QStringList& lineas, const QString& inicio) {
        for (const QString& l : lineas)
            if (l.simplified().startsWith(inicio + ' ')) return l.simplified();
        return {};
    }
    // Counts rows of every run, so 0 means nothing at all was left behind.
    int FilasTabla() { return int(empresa.numero("select count(*) from Inventario")); }

    // Removed with its files when the fixture is destroyed.
    QTemporaryDir carpeta;
};

TEST_F(EmpresaInventarioStock, DosEjecucionesALaVezNoCompartenFilas) {
    fb::Attachment otra;
    otra.setDatabaseName(empresa.ruta());
    pruebas::credencialesPrueba(otra);
    otra.connect();
    const TFiltroInventario f = Filtro();
    // Each connection takes its own run number, and the two must differ.
    const qint32 a = NuevaEjecucion(empresa.db()), b = NuevaEjecucion(otra);
    EXPECT_NE(a, b);
    LlenaInventario(empresa.db(), f, a);
    LlenaInventario(otra, f, b);
    // Each run holds a row for all three articles, separate from the other run's rows.
    EXPECT_EQ(FilasInventario(empresa.db(), a), 3);
    EXPECT_EQ(FilasInventario(otra, b), 3);
    BorraInventario(otra, b);
    EXPECT_EQ(FilasInventario(empresa.db(), a), 3) << "the other run's rows stay";
    BorraInventario(empresa.db(), a);
    EXPECT_EQ(FilasTabla(), 0);
    otra.disconnect();
}

TEST_F(EmpresaInventarioStock, FiltroDeUnidadesYSusTotales) {
    struct Caso {
        FiltroUnidades unidades;
        QStringList listados, ocultos;
        const char* total;
    };
    // The totals are sums of units: 5+0-2 = 3,00 for all, 5,00 for IN01 alone and -2,00 for IN03
    // alone.
    const Caso casos[] = {
        {FiltroUnidades::Todos, {"IN01", "IN02", "IN03"}, {}, "3,00"},
        {FiltroUnidades::SoloConStock, {"IN01"}, {"IN02", "IN03"}, "5,00"},
        {FiltroUnidades::SoloNegativos, {"IN03"}, {"IN01", "IN02"}, "-2,00"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(int(c.unidades));
        TFiltroInventario f = Filtro();
        f.Unidades = c.unidades;
        // Only current units are printed, so the total line is a sum of units.
        f.Columnas = ColumnasListado::SoloActuales;
        const QStringList texto = Imprime(f);
        for (const QString& a : c.listados) EXPECT_FALSE(Fila(texto, a).isEmpty()) << a.toStdString();
        for (const QString& a : c.ocultos) EXPECT_TRUE(Fila(texto, a).isEmpty()) << a.toStdString();
        EXPECT_TRUE(texto.join('\n').contains("INVENTARIO PERMANENTE"));
        // The total line carries the sum of the printed rows only.
        bool total = false;
        // The total line is any line not starting with an article code that ends in the expected
        // sum.
        for (const QString& l : texto)
            if (!l.simplified().startsWith("IN") && l.simplified().endsWith(QLatin1String(c.total))) total = true;
        EXPECT_TRUE(total) << texto.join('\n').toStdString();
        // Checked after each case, so each run deletes its own rows.
        EXPECT_EQ(FilasTabla(), 0) << "the run's rows are deleted";
    }
}

TEST_F(EmpresaInventarioStock, AgruparPorFamiliaFuerzaElOrdenYNombraLaFamilia) {
    TFiltroInventario f = Filtro();
    f.Agrupar = Agrupacion::PorFamilia;
    f.Columnas = ColumnasListado::ActualesImporte;
    TEjecucionInventario r;
    const QStringList texto = Imprime(f, &r);
    // Grouping by family replaces the chosen order with the family order.
    EXPECT_EQ(r.OrdenFinal, Orden::Familia);
    // FA sums IN01 and IN02: 5+0 units worth 10,00. FB is IN03 alone.
    EXPECT_EQ(Fila(texto, "FA"), "FA Familia A 5,00 10,00") << texto.join('\n').toStdString();
    EXPECT_EQ(Fila(texto, "FB"), "FB Familia B -2,00 -8,00");

    f.Tipo = TipoListado::EntreFechas;
    f.Agrupar = Agrupacion::PorProveedor;
    // Between dates, grouping by provider gives the description order.
    EXPECT_EQ(OrdenTrasAgrupar(f), Orden::Denominacion);
}

TEST_F(EmpresaInventarioStock, ConsultaConUbicacionYAzulejosComoParametros) {
    TFiltroInventario f = Filtro();
    f.Ordenar = Orden::Ubicacion;
    f.Azulejo = true;
    // The format holds a quote and a comment marker; it must reach the query only through
    // :InFormato.
    f.Formato = "30x30' or 1=1 --";
    const SentenciaSQL s = Consulta(f, 77);
    const QString sql = s.Lineas.join('\n');
    EXPECT_TRUE(sql.contains("TrimM( Ubicacion ) <> ''"));
    EXPECT_TRUE(sql.contains("Denominacion containing :InFormato"));
    EXPECT_FALSE(sql.contains("30x30")) << "a typed choice never enters the text";
    EXPECT_TRUE(sql.endsWith(" order by Ubicacion"));
    // The second argument to Consulta becomes the InUsuario parameter.
    EXPECT_EQ(s.ValorParametro("InUsuario").asInt64(), 77);
    // The query runs as built.
    IBQReportGet l;
    l.TipoImpresora = tiMatricial;
    l.TipoSalidaImpresora = tsFichero;
    l.NombreFichero = carpeta.filePath("azulejo.txt");
    EXPECT_NO_THROW(Ejecuta(l, empresa.db(), f, "Empresa", tpDecimal2, {}));
}

// The heading's ranges: the "zzz..." an empty "to" field takes is no bound and prints empty, a
// range open at both ends prints as everything; bounds typed print as typed, cut to 14.
TEST_F(EmpresaInventarioStock, LaCabeceraMuestraLosRangosAbiertos) {
    // Eighteen 'z' is the filler of an empty "to" field. Fourteen, even upper-cased, still counts
    // as no bound.
    const QString z18(18, QLatin1Char('z')), z14(14, QLatin1Char('z'));
    const struct {
        const char* desde;
        QString hasta;
        QStringList articulos;
    } casos[] = {
        {"", z18, {"Articulos: ", "Todos", ""}},
        {"IN01", z14.toUpper(), {"Articulos: ", "IN01", ""}},
        {"IN01", "IN03", {"Articulos: ", "IN01", "IN03"}},
        {"A", "ZAPATO-AZUL-GRANDE", {"Articulos: ", "A", "ZAPATO-AZUL-GR"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.desde);
        TFiltroInventario f = Filtro();
        f.ArticuloD = c.desde;
        f.ArticuloH = c.hasta;
        // Under the filter's default type only the article range is returned. Between dates adds
        // the family and reference ranges.
        f.FamiliaD.clear();
        EXPECT_EQ(CondicionesA(empresa.db(), f), c.articulos);
    }
    TFiltroInventario f = Filtro();
    f.Tipo = TipoListado::EntreFechas;
    f.ArticuloD.clear();
    f.ArticuloH = z18;
    f.FamiliaD = "FA";
    // The family range prints FA with an empty end because FamiliaH is all 'z'. References print
    // "Todas".
    EXPECT_EQ(CondicionesA(empresa.db(), f), (QStringList{"Articulos: ", "Todos", "", "Familias: ", "FA", "",
                                                          "Referencias: ", "Todas", ""}));
}

TEST_F(EmpresaInventarioStock, FechasMalasNoEscribenNada) {
    TFiltroInventario f = Filtro();
    f.Tipo = TipoListado::EntreFechas;
    // "3102" is refused as a date. The listing throws before any row is written to Inventario.
    f.FechaD = "3102";
    IBQReportGet l;
    EXPECT_THROW(Ejecuta(l, empresa.db(), f, "Empresa", tpDecimal2, {}), std::runtime_error);
    EXPECT_EQ(FilasTabla(), 0);
    // An empty "from" means 1 January of the period's year and an empty "to" means 31 December.
    // "15/03" is 15 March of that year.
    EXPECT_EQ(FechaDesde("", periodo), QDate(periodo.toInt(), 1, 1));
    EXPECT_EQ(FechaHasta("", periodo), QDate(periodo.toInt(), 12, 31));
    EXPECT_EQ(FechaHasta("15/03", periodo), QDate(periodo.toInt(), 3, 15));
}

TEST_F(EmpresaInventarioStock, EntreFechasAlPdfConTituloYTotal) {
    // The PDF's text is read with pdftotext, so the test is skipped where that tool is missing.
    if (!pruebas::Hay("pdftotext")) GTEST_SKIP() << "sin poppler-utils";
    TFiltroInventario f = Filtro();
    f.Tipo = TipoListado::EntreFechas;
    f.Columnas = ColumnasListado::ActualesImporte;
    f.ProveedorD = 0;
    // Initial stock only: what the dated inventory recomputes from.
    Stock("IN01", 0, 2, 7);
    Stock("IN03", 0, 4, 1);
    IBQReportGet l;
    // Output goes to a PDF in the temporary folder instead of a text file.
    l.TipoSalidaImpresora = tsPDF;
    l.Pdf().FileName = carpeta.filePath("inventario.pdf");
    Ejecuta(l, empresa.db(), f, "Empresa de Prueba", tpDecimal2, {});
    const QString texto = pruebas::PdfATexto(l.Pdf().FileName);
    EXPECT_TRUE(texto.contains("INVENTARIO ENTRE FECHAS")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("Empresa de Prueba"));
    // 7 at 2 and 1 at 4: 8 units worth 18,00.
    EXPECT_TRUE(texto.contains(QRegularExpression("8,00\\s+18,00"))) << texto.toStdString();
    // The rows of the PDF run are deleted as well.
    EXPECT_EQ(FilasTabla(), 0);
}

}  // namespace
