// The price history of articles and the stock held by collaborators on a small company, printed
// to PDF: which lines a code and date range selects, and the collaborators' two blocks.
#include "ClienteServidor/Facturacion/negocio/stock/StockColaboradores.h"
#include "ClienteServidor/Facturacion/negocio/stock/TablasPreciosArticulos.h"
#include "tests/ClienteServidor/Facturacion/stock/ListadosStockPrueba.h"

namespace {

class EmpresaPreciosColaboradores : public pruebas::ListadosStock {
protected:
    QString Precios(bool compras, const char* codigoD, const char* codigoH, const char* fechaD, const char* fechaH) {
        TablasPreciosArticulos::TFiltro f;
        f.Compras = compras;
        f.ArticuloH = QStringLiteral("zzzzzzzzzzzzzzzzzz");
        f.CodigoD = QString::fromLatin1(codigoD);
        f.CodigoH = QString::fromLatin1(codigoH);
        f.FechaD = QString::fromLatin1(fechaD);
        f.FechaH = QString::fromLatin1(fechaH);
        f.Periodo = periodo;
        IBQReportGet l;
        TablasPreciosArticulos::Prepara(l, empresa.db(), f, QStringLiteral("Empresa de Prueba"));
        return Pdf(l, QStringLiteral("precios"));
    }
};

// "Ventas" with codes 100 to 100: only customer 100's lines; codes compare as numbers, so a range
// of 1 to 20 leaves customer 100 out; the article's code and name print once per run of lines.
TEST_F(EmpresaPreciosColaboradores, VentasPorCodigoDeCliente) {
    Articulo("A1");
    Articulo("A2");
    CabVenta(1, 100, "03-01");
    LinVenta(1, 1, "A1", 2, QString(), 5);
    LinVenta(2, 1, "A2", 1, QString(), 7);
    CabVenta(2, 100, "03-02");
    LinVenta(3, 2, "A1", 4, QString(), 6);
    CabVenta(3, 5, "03-03");
    LinVenta(4, 3, "A1", 9, QString(), 8);

    const QString cien = Precios(false, "100", "100", "", "");
    EXPECT_TRUE(cien.contains("LISTADO TABLAS DE PRECIOS VENTAS")) << cien.toStdString();
    EXPECT_EQ(Lineas(cien, "Cliente 100").size(), 3) << cien.toStdString();
    EXPECT_TRUE(Lineas(cien, "Cliente 5").isEmpty());
    EXPECT_EQ(Lineas(cien, "Nombre A1").size(), 1);  // once for its two lines
    const QString pocos = Precios(false, "1", "20", "", "");
    EXPECT_EQ(Lineas(pocos, "Cliente 5").size(), 1) << pocos.toStdString();
    EXPECT_TRUE(Lineas(pocos, "Cliente 100").isEmpty());
}

// A purchase delivered on 10 June and invoiced on 2 July belongs to July, not to June.
TEST_F(EmpresaPreciosColaboradores, ComprasPorFechaDeFactura) {
    Articulo("A1");
    CabCompra(1, 7, "06-10", "07-02");
    LinCompra(1, 1, "A1", 3, QString(), 4);
    const QString julio = Precios(true, "1", "999999", "01/07", "31/07");
    EXPECT_TRUE(julio.contains("LISTADO TABLAS DE PRECIOS COMPRAS"));
    EXPECT_EQ(Lineas(julio, "Proveedor 7").size(), 1) << julio.toStdString();
    EXPECT_TRUE(Lineas(Precios(true, "1", "999999", "01/06", "30/06"), "Proveedor 7").isEmpty());
}

// What collaborator 5 took on a delivery note and was given by production: two rows, -3 and 3,
// each closed by a subtotal of its own; headers without a collaborator are not listed.
TEST_F(EmpresaPreciosColaboradores, StockDeColaboradoresEnDosBloques) {
    empresa.ejecuta("insert into Representantes( CodigoRepresentantes, Denominacion ) values( 5, 'Agente Cinco' )");
    Articulo("A1", "F1", 0, "B2A1");
    CabVenta(1, 100, "03-01", nullptr, 5);
    LinVenta(1, 1, "A1", 3);
    CabVenta(2, 100, "03-01");  // no collaborator
    LinVenta(2, 2, "A1", 8);
    empresa.ejecuta(QStringLiteral("insert into Produccion( Primario, Periodo, Articulo, Denominacion, FechaPro, "
                                   "Colaborador, UnidadesColaborador ) values( 1, '%1', 'A1', 'Nombre A1', %2, 5, 3 )")
                        .arg(periodo, F("03-05")));
    EXPECT_EQ(StockColaboradores::Colaboradores(empresa.db()),
              (std::vector<std::pair<qint32, QString>>{{5, QStringLiteral("Agente Cinco")}}));

    StockColaboradores::TFiltro f;
    f.ArticuloH = QStringLiteral("zzzzzzzzzzzzzzzzzzzz");
    f.FamiliaH = QStringLiteral("zzzzzzzzzzzzzzzzzz");
    f.Barras2H = QStringLiteral("zzzzzzzzzzzzzzzzzzzz");
    f.FechaD = "01/01/" + periodo.right(2);
    f.FechaH = QStringLiteral("31/12");
    f.Periodo = periodo;
    IBQReportGet l;
    StockColaboradores::Prepara(l, empresa.db(), f, QStringLiteral("Empresa de Prueba"));
    const QString texto = Pdf(l, QStringLiteral("colaboradores"));
    EXPECT_TRUE(texto.contains("LISTADO STOCKS COLABORADORES"));
    const QStringList filas = Lineas(texto, "B2A1");
    ASSERT_EQ(filas.size(), 2) << texto.toStdString();
    EXPECT_TRUE(filas[0].endsWith("-3,00")) << filas[0].toStdString();
    EXPECT_TRUE(filas[1].endsWith("3,00")) << filas[1].toStdString();
    EXPECT_FALSE(texto.contains("-8,00"));
}

}  // namespace
