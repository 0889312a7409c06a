// The document extract on a company copy: the modes by caption, a customer's lines of two periods
// newest first, the purchase lines of an article, the movement kinds of one warehouse or all, the
// units formats, and the printed running position against the units total.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QTemporaryDir>

#include "ClienteServidor/Facturacion/negocio/ventas/ExtractoDocumento.h"
#include "IBObjetos/core/FuncionesFechas.h"
#include "IBObjetos/print/IBQReportGet.h"
#include "IBObjetos/print/TRolePDF.h"
#include "tests/support/HerramientasPdf.h"
#include "tests/ClienteServidor/Facturacion/negocio/stock/StockPrueba.h"

namespace {

using namespace ExtractoDocumento;

TEST(ExtractoDocumento, ModosFormatosYPosiciones) {
    EXPECT_EQ(ModoDeTitulo("Extracto Ventas Cliente y Articulo"), Modo::VentasClienteArticulo);
    EXPECT_EQ(ModoDeTitulo("Extracto Anticipo Cliente"), Modo::AnticipoCliente);
    EXPECT_EQ(ModoDeTitulo("Extracto Compras Proveedor"), Modo::ComprasProveedor);
    EXPECT_EQ(ModoDeTitulo("Otra cosa"), Modo::Ninguno);
    const std::pair<TTipoPicture, const char*> formatos[] = {
        {tpDecimal, "##,###,##0"},   {tpDecimal1, "#####,##0.0"}, {tpDecimal2, "####,##0.00"},
        {tpDecimal3, "###,##0.000"}, {tpDecimal4, "#####0.0000"}, {tpDecimal5, ""}, {tpDecimal6, ""}};
    // tpDecimal5 and tpDecimal6 get no format: they map to the empty text.
    for (const auto& [p, f] : formatos) EXPECT_EQ(FormatoUnidades(p), f) << int(p);
    // The tpDecimal4 picture has no group mark, so 1234.5 prints as "1234,5000", with a comma
    // before the decimals.
    EXPECT_EQ(Formatea(1234.5, FormatoUnidades(tpDecimal4)), "1234,5000");
    // With false as the third argument, a zero prints as empty text.
    EXPECT_EQ(Formatea(0, "###,##0.00", false), "");
    // Running sum: 5, then 5 - 2 = 3, then 3 + 3 = 6.
    EXPECT_EQ(Posiciones({5, -2, 3}), (std::vector<double>{5, 3, 6}));
    // For a sales-by-article extract the customer range becomes 0..9999999, whatever range is
    // passed in, and the article range starts at A1.
    const TFiltroExtracto f = Filtro(Modo::VentasArticulo, 0, 9, "A1", "2026");
    EXPECT_EQ(f.TerceroD, 0);
    EXPECT_EQ(f.TerceroH, 9999999);
    EXPECT_EQ(f.ArticuloD, "A1");
    // For a sales-by-customer extract the article range ends at "zzzzzzzzz".
    EXPECT_EQ(Filtro(Modo::VentasCliente, 0, 9, "A1", "2026").ArticuloH, "zzzzzzzzz");
}

class EmpresaExtractoDocumento : public pruebas::ConStockEmpresa {
protected:
    void SetUp() override {
        ConStockEmpresa::SetUp();
        // The period before the current one; sales from two periods back must fall outside the
        // extract.
        anterior = FuncionesFechas::AnoAnterior(periodo);
        Almacen(1, "Central");
        Almacen(2, "Tienda");
        Articulo("EX01");
        Articulo("EX02");
    }
    // One header with one line per sale: delivery note "B000" followed by the document (11 gives
    // "B00011"), dated 1 February of the given period, 1 unit, discount 5, with the line's
    // Primario equal to the document.
    void Venta(int doc, const QString& per, int cliente, const char* articulo, double precio) {
        empresa.ejecuta(QString("insert into CabVentas( Documento, Periodo, Albaran, Codigo, FechaAlb, Denominacion ) "
                                "values( %1, '%2', 'B000%1', %3, '%2-02-01', 'Cliente %3' )")
                            .arg(doc)
                            .arg(per)
                            .arg(cliente));
        empresa.ejecuta(QString("insert into LinVentas( Primario, Documento, Periodo, Articulo, Unidades, TotalUnidades, "
                                "Precio, Descuento ) values( %1, %1, '%2', '%3', 1, 1, %4, 5 )")
                            .arg(doc)
                            .arg(per, QLatin1String(articulo))
                            .arg(precio));
    }
    QTemporaryDir carpeta;
    QString anterior;
};

TEST_F(EmpresaExtractoDocumento, VentasDeUnClienteDeDosPeriodosRecientesPrimero) {
    Venta(11, anterior, 4, "EX01", 1.5);
    Venta(12, periodo, 4, "EX02", 2.5);
    Venta(13, periodo, 5, "EX01", 9);
    Venta(14, FuncionesFechas::AnoAnterior(anterior), 4, "EX01", 7);  // too old
    // Customers 0..4 leave out customer 5's document 13; document 12 (current period) comes before
    // document 11 (previous period).
    const auto filas = Lee(empresa.db(), ConsultaVentas(Filtro(Modo::VentasCliente, 0, 4, "", periodo), true));
    ASSERT_EQ(filas.size(), 2u);
    EXPECT_EQ(filas[0].T("ARTICULO"), "EX02");
    EXPECT_EQ(filas[1].T("ARTICULO"), "EX01");
    EXPECT_DOUBLE_EQ(filas[1].N("PRECIO"), 1.5);
    EXPECT_DOUBLE_EQ(filas[1].N("DESCUENTO"), 5);
    // EX01 in the two periods: documents 11 and 13; document 14 is too old.
    EXPECT_EQ(Lee(empresa.db(), ConsultaVentas(Filtro(Modo::VentasArticulo, 0, 0, "EX01", periodo), false)).size(), 2u);
}

TEST_F(EmpresaExtractoDocumento, MovimientosPorTipoYAlmacen) {
    const QString ini = periodo + "-01-05";
    // Regularization of 5 units of EX01 in warehouse 1 on 5 January, then a transfer of 2 units
    // from warehouse 1 to warehouse 2 on 6 January.
    empresa.ejecuta(QString("insert into RegulaStocks( Primario, Documento, Articulo, Almacen, Movimiento, Periodo, Fecha ) "
                            "values( Gen_ID( GeRegulaStocks, 1 ), '000001', 'EX01', 1, 5, '%1', '%2' )")
                        .arg(periodo, ini));
    empresa.ejecuta(QString("insert into Traspases( Primario, Traspase, Articulo, Origen, Destino, Unidades, Fecha, "
                            "Periodo ) values( Gen_ID( GeTraspases, 1 ), '000001', 'EX01', 1, 2, 2, '%1-01-06', '%1' )")
                        .arg(periodo));
    // Each movement as its type text followed by its units, joined with spaces in the order the
    // query returns them.
    auto tipos = [&](qint32 almacen, int numero, TipoMovimiento t) {
        QStringList v;
        for (const auto& f : Lee(empresa.db(), ConsultaMovimientos("EX01", periodo, almacen, numero, t)))
            v << f.T("EXTIPO") + QString::number(f.N("EXUNIDADES"));
        return v.join(' ');
    };
    EXPECT_EQ(tipos(0, 2, TipoMovimiento::Todos), "R5") << "all warehouses: no transfers";
    // For the origin warehouse the transfer counts as 2 units out.
    EXPECT_EQ(tipos(1, 2, TipoMovimiento::Todos), "R5 T-2");
    EXPECT_EQ(tipos(2, 2, TipoMovimiento::Traspases), "T2");
    EXPECT_EQ(tipos(1, 0, TipoMovimiento::Todos), "R5") << "one warehouse: the choice is ignored";
    EXPECT_EQ(tipos(1, 2, TipoMovimiento::Ventas), "");

    // The printed checks are skipped when the pdftotext tool is not available.
    if (!pruebas::Hay("pdftotext")) return;
    IBQReportGet l;
    PreparaListado(l, empresa.db(), ConsultaMovimientos("EX01", periodo, 1, 2, TipoMovimiento::Todos), "EX01",
                   "Articulo EX01", "Central", periodo, "Empresa de Prueba");
    l.TipoSalidaImpresora = tsPDF;
    l.Pdf().FileName = carpeta.filePath("extracto.pdf");
    l.Imprime();
    const QString t = pruebas::PdfATexto(l.Pdf().FileName);
    EXPECT_TRUE(t.contains("EXTRACTO ARTICULO"));
    EXPECT_TRUE(t.contains("Central"));
    // The position after the last movement is the units total.
    EXPECT_TRUE(t.contains(QRegularExpression("-2,00\\s+3,00"))) << t.toStdString();
    EXPECT_EQ(t.count(QRegularExpression("\\b3,00\\b")), 2) << "last position and total: " << t.toStdString();
}

}  // namespace
