// The lot listings on a small company: sales lines whose lot production knows, purchase and sales
// lines with a lot in one date order, the yield per article, a bar's takings per part of the day,
// units per expiry date and materials per lot produced, each printed to PDF and read back.
#include "ClienteServidor/Facturacion/negocio/stock/ListadosLotes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/DataSet.h"
#include "tests/ClienteServidor/Facturacion/stock/ListadosStockPrueba.h"
#include "tests/support/FilasPrueba.h"

namespace {

using ListadosLotes::TFiltroControl;

class EmpresaListadosLotes : public pruebas::ListadosStock {
protected:
    void SetUp() override {
        ListadosStock::SetUp();
        for (const char* a : {"P1", "P2", "M1", "M2"}) Articulo(QString::fromLatin1(a));
    }

    void Produce(int primario, const QString& articulo, const QString& lote, const char* fecha, int proveedor,
                 const QString& material = QString(), const QString& loteMaterial = QString(), double hechas = 0,
                 double gastadas = 0) {
        empresa.ejecuta(QStringLiteral("insert into Produccion( Primario, Periodo, Articulo, Lote, FechaPro, Proveedor, "
                                       "Material, LoteProduccion, ExUnidades, InUnidades, Denominacion ) values( %1, "
                                       "'%2', '%3', '%4', %5, %6, %7, %8, %9, %10, 'Produccion' )")
                            .arg(primario)
                            .arg(periodo, articulo, lote, F(fecha))
                            .arg(proveedor)
                            .arg(Q(material), Q(loteMaterial))
                            .arg(hechas)
                            .arg(gastadas));
    }

    // The whole period on both sides, every customer and article.
    TFiltroControl Todo() const {
        TFiltroControl f;
        f.ArticuloD = QString();
        f.ArticuloH = QStringLiteral("ZZZZZZZZZZZZZZZZ");
        f.ClienteD = QStringLiteral("1");
        f.ClienteH = QStringLiteral("9999999999");
        f.FechaVentasD = QStringLiteral("01/01/") + periodo.right(2);
        f.FechaVentasH = QStringLiteral("31/12/") + periodo.right(2);
        f.FechaComprasD = f.FechaVentasD;
        f.FechaComprasH = f.FechaVentasH;
        f.Orden = QStringLiteral("Articulo");
        return f;
    }

    QString Produccion(const TFiltroControl& f) {
        IBQReportGet l;
        ListadosLotes::PreparaProduccion(l, empresa.db(), f, QStringLiteral("Empresa de Prueba"), periodo);
        return Pdf(l, QStringLiteral("produccion"));
    }
    // The rows the listing's query gives, before any line filter, as "a|b|...".
    static QStringList Filas(IBQReportGet& l, const QStringList& campos) {
        QStringList r;
        TIBDataGet& d = *l.Consulta;
        d.open();
        for (d.first(); !d.eof(); d.next()) {
            QStringList v;
            for (const QString& c : campos) v << d.findField(c)->asString().trimmed();
            r << v.join(QLatin1Char('|'));
        }
        d.close();
        return r;
    }
};

// Only the lots production knows are printed, within the purchase dates and, when given, the
// supplier and material-lot ranges; an invoiced line shows its invoice date, and each row the date
// its lot was produced.
TEST_F(EmpresaListadosLotes, ProduccionSoloLotesProducidos) {
    Produce(1, "P1", "L1", "02-10", 5, "M1", "ML1", 10, 4);
    Produce(2, "P2", "L2", "02-11", 9, "M2", "ML2", 8, 2);
    CabVenta(1, 100, "03-01", "03-05");
    LinVenta(1, 1, "P1", 2, "L1");
    LinVenta(2, 1, "P2", 3, "L2");
    LinVenta(3, 1, "P2", 4, "L3");  // never produced
    LinVenta(4, 1, "P2", 5);        // no lot

    const QString todo = Produccion(Todo());
    EXPECT_TRUE(todo.contains("CONTROL LOTES")) << todo.toStdString();
    const QString fra = "05/03/" + periodo.right(2);
    ASSERT_EQ(Lineas(todo, "Nombre P").size(), 2) << todo.toStdString();
    EXPECT_TRUE(Lineas(todo, "Nombre P1").value(0).contains(fra + " 100 Cliente 100 P1 Nombre P1 2,00 L1 10/02/" +
                                                            periodo.right(2)))
        << todo.toStdString();
    EXPECT_TRUE(Lineas(todo, "L3").isEmpty());

    TFiltroControl f = Todo();
    f.ProveedorD = QStringLiteral("1");
    f.ProveedorH = QStringLiteral("5");
    EXPECT_EQ(Lineas(Produccion(f), "Nombre P").size(), 1);
    f = Todo();
    f.LoteProveedorD = QStringLiteral("ML2");
    f.LoteProveedorH = QStringLiteral("ML2");
    const QStringList ml2 = Lineas(Produccion(f), "Nombre P");
    ASSERT_EQ(ml2.size(), 1);
    EXPECT_TRUE(ml2.value(0).contains("L2"));
    // Produced outside the purchase dates: not printed.
    f = Todo();
    f.FechaComprasH = "10/02/" + periodo.right(2);
    EXPECT_EQ(Lineas(Produccion(f), "Nombre P").size(), 1);
}

// An invoiced document counts by its invoice date only: invoiced on 3 March, delivered on 25
// February, it is out of a range ending on 28 February; a range of lots restricts the lines.
TEST_F(EmpresaListadosLotes, FechaDeFacturaYRangoDeLotes) {
    CabVenta(1, 100, "02-25", "03-03");
    CabVenta(2, 100, "02-20");
    LinVenta(1, 1, "P1", 1, "L1");
    LinVenta(2, 2, "P1", 1, "L2");
    LinVenta(3, 2, "P1", 1, "L9");
    TFiltroControl f = Todo();
    f.FechaVentasH = "28/02/" + periodo.right(2);
    IBQReportGet a;
    ListadosLotes::PreparaProduccion(a, empresa.db(), f, QString(), periodo);
    EXPECT_EQ(Filas(a, {"ALBARAN", "LOTE"}), QStringList({"A2|L2", "A2|L9"}));
    f.LoteD = QStringLiteral("L1");
    f.LoteH = QStringLiteral("L5");
    IBQReportGet b;
    ListadosLotes::PreparaProduccion(b, empresa.db(), f, QString(), periodo);
    EXPECT_EQ(Filas(b, {"ALBARAN", "LOTE"}), QStringList({"A2|L2"}));
}

// Purchases and sales in one date order, told apart by "T"; an empty sales "to" lot reaches every
// lot from the "from" one, an empty "Lote Material" "to" field gives no purchase rows. The supplier
// bounds go in as whole numbers: blank fields would be 0 to 0 and keep every purchase out.
TEST_F(EmpresaListadosLotes, ComprasYVentasEnUnOrden) {
    CabCompra(1, 7, "01-15");
    LinCompra(1, 1, "M1", 10, "ML1");
    CabCompra(2, 7, "01-05", "02-20", "E00001");  // an entry: by its invoice date
    LinCompra(2, 2, "M2", 6, "ML2");
    CabVenta(1, 100, "02-01");
    LinVenta(1, 1, "P1", 3, "L1");
    LinVenta(2, 1, "P1", 1, "A0");  // before the "from" lot

    TFiltroControl f = Todo();
    f.Orden = QStringLiteral("Fecha");
    f.LoteD = QStringLiteral("L");
    f.LoteProveedorD = QString();
    f.LoteProveedorH = QStringLiteral("ZZZZ");
    IBQReportGet blanco;
    ListadosLotes::PreparaComprasVentas(blanco, empresa.db(), f, QString(), periodo);
    EXPECT_EQ(Filas(blanco, {"EXTIPO", "EXLOTE"}), QStringList({"V|L1"}));
    f.ProveedorD = QStringLiteral("1");
    f.ProveedorH = QStringLiteral("999999");
    IBQReportGet l;
    ListadosLotes::PreparaComprasVentas(l, empresa.db(), f, QStringLiteral("Empresa de Prueba"), periodo);
    EXPECT_EQ(Filas(l, {"EXTIPO", "EXLOTE", "EXFACTURA"}), QStringList({"C|ML1|", "V|L1|", "C|ML2|E00001"}));

    f.LoteProveedorH = QString();
    IBQReportGet sinCompras;
    ListadosLotes::PreparaComprasVentas(sinCompras, empresa.db(), f, QString(), periodo);
    const QString texto = Pdf(sinCompras, QStringLiteral("compras"));
    EXPECT_TRUE(texto.contains("CONTROL LOTES"));
    EXPECT_EQ(Lineas(texto, "Nombre P1").size(), 1) << texto.toStdString();
    EXPECT_TRUE(Lineas(texto, "Nombre M").isEmpty()) << texto.toStdString();
    EXPECT_TRUE(Lineas(texto, "Nombre P1").value(0).startsWith("V ")) << texto.toStdString();
}

// The yield by profit: the largest difference first, an article without cost at 0 % (the listing
// prints zero amounts blank), totals equal to the sums of the procedure; the run stores the last
// purchase price on the sales lines.
TEST_F(EmpresaListadosLotes, RendimientoPorBeneficio) {
    CabCompra(1, 7, "01-10");
    LinCompra(1, 1, "P1", 10, QString(), 2);  // cost 2 a unit
    CabVenta(1, 100, "02-01");
    LinVenta(1, 1, "P1", 5, QString(), 3);   // 15 sold, cost 10, difference 5
    LinVenta(2, 1, "P2", 2, QString(), 20);  // 40 sold, no purchase: cost 0
    ListadosLotes::TFiltroRendimiento f;
    f.ArticuloH = QStringLiteral("ZZZZZZZZZZZZZZZZZ");
    f.FamiliaH = QStringLiteral("ZZZZZZZZZZZZZZZZZZ");
    f.ClienteD = QStringLiteral("1");
    f.ClienteH = QStringLiteral("999999");
    f.Orden = QStringLiteral("Beneficio");
    f.Periodo = periodo;
    {
        // The procedure writes the sales lines: this listing's transaction ends before the next.
        IBQReportGet filasRendimiento;
        ListadosLotes::PreparaRendimiento(filasRendimiento, empresa.db(), f, QString());
        EXPECT_EQ(Filas(filasRendimiento, {"EXARTICULO", "EXCOSTE", "EXDIFERENCIA", "EXPORCENTAJE"}),
                  QStringList({"P2|0|40|0", "P1|10|5|50"}));
    }
    IBQReportGet l;
    ListadosLotes::PreparaRendimiento(l, empresa.db(), f, QStringLiteral("Empresa de Prueba"));
    const QString texto = Pdf(l, QStringLiteral("rendimiento"));
    EXPECT_TRUE(texto.contains("RENDIMIENTO"));
    const QStringList filas = Lineas(texto, "Nombre P");
    ASSERT_EQ(filas.size(), 2) << texto.toStdString();
    EXPECT_EQ(filas[0], "F1 P2 Nombre P2 2,00 40,00 40,00") << filas[0].toStdString();
    EXPECT_TRUE(filas[1].startsWith("F1 P1 Nombre P1 5,00 15,00 10,00 5,00 50,00")) << filas[1].toStdString();
    // Totals of the sales, cost and profit.
    EXPECT_TRUE(texto.contains(QRegularExpression("55,00\\s+10,00\\s+45,00"))) << texto.toStdString();
    EXPECT_EQ(empresa.numero("select UltimaCompra from LinVentas where Primario = 1"), 2);
}

// The takings of two days: a subtotal per day over its parts of the day.
TEST_F(EmpresaListadosLotes, VentasHorasConSubtotalPorDia) {
    const auto factura = [&](int doc, const char* dia, const char* hora, double total) {
        CabVenta(doc, 100, dia, dia, 0, QString::fromLatin1(hora));
        empresa.ejecuta(QStringLiteral("update or insert into TotVentas( Documento, Totales ) values( %1, %2 ) "
                                       "matching( Documento )")
                            .arg(doc)
                            .arg(total));
    };
    factura(1, "03-01", "11:30", 10);
    factura(2, "03-01", "14:00", 20);
    factura(3, "03-01", "21:00", 30);
    factura(4, "03-02", "10:00", 5);
    IBQReportGet l;
    ListadosLotes::PreparaVentasHoras(l, empresa.db(), QStringLiteral("01/03"), QStringLiteral("02/03"), periodo,
                                      QStringLiteral("Empresa de Prueba"));
    const QString texto = Pdf(l, QStringLiteral("horas"));
    EXPECT_TRUE(texto.contains("VENTAS HORAS"));
    EXPECT_EQ(Lineas(texto, "Almuerzo").size(), 2) << texto.toStdString();
    EXPECT_EQ(Lineas(texto, "Comida").size(), 1);
    EXPECT_EQ(Lineas(texto, "Cena").size(), 1);
    // One subtotal per day and the grand total.
    EXPECT_TRUE(texto.contains(QRegularExpression("60,00"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QRegularExpression("65,00"))) << texto.toStdString();
}

// Expiry dates by date: one subtotal per expiry date across articles; what is left per row.
TEST_F(EmpresaListadosLotes, CaducidadPorFechas) {
    const auto caduca = [&](int primario, const char* articulo, const char* fecha, double compras, double ventas) {
        empresa.ejecuta(QStringLiteral("insert into Caducidad( Primario, CodigoArticulos, FechaCaducidad, Compras, "
                                       "Ventas ) values( %1, '%2', %3, %4, %5 )")
                            .arg(primario)
                            .arg(QLatin1String(articulo), F(fecha))
                            .arg(compras)
                            .arg(ventas));
    };
    caduca(1, "P1", "06-30", 10, 4);
    caduca(2, "P2", "06-30", 5, 5);
    caduca(3, "P1", "07-31", 8, 1);
    ListadosLotes::TFiltroCaducidad f;
    f.ArticuloH = QStringLiteral("ZZZZZZZZZZZZZZZZZ");
    f.FechaD = "01/01/" + periodo.right(2);
    f.FechaH = "31/12/" + periodo.right(2);
    f.FamiliaH = QStringLiteral("ZZZZZZZZZZZZZZZZZZ");
    f.Orden = QStringLiteral("Fechas");
    IBQReportGet l;
    ListadosLotes::PreparaCaducidad(l, empresa.db(), f, QStringLiteral("Empresa de Prueba"), periodo);
    EXPECT_EQ(Filas(l, {"CODIGOARTICULOS", "RESULTADO"}), QStringList({"P1|6", "P2|0", "P1|7"}));
    IBQReportGet p;
    ListadosLotes::PreparaCaducidad(p, empresa.db(), f, QStringLiteral("Empresa de Prueba"), periodo);
    const QString texto = Pdf(p, QStringLiteral("caducidad"));
    EXPECT_TRUE(texto.contains("CONTROL FECHAS CADUCIDAD"));
    // The first date's subtotal: 15 bought, 9 sold.
    EXPECT_TRUE(texto.contains(QRegularExpression("15,00\\s+9,00"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QRegularExpression("23,00\\s+10,00"))) << texto.toStdString();
}

// The lot summary: the product once per group, one line per material consumed, no closing rows.
TEST_F(EmpresaListadosLotes, ResumenSinFilasDeCierre) {
    Produce(1, "P1", "L1", "02-10", 5, "M1", "ML1", 10, 4);
    Produce(2, "P1", "L1", "02-10", 5, "M2", "ML2", 0, 3);
    ListadosLotes::TFiltroResumen f;
    f.ProductoH = QStringLiteral("ZZZZZZZZZZZZZZZZ");
    f.LoteH = QStringLiteral("ZZZZZZZZZZZZZZZZ");
    f.MaterialH = QStringLiteral("ZZZZZZZZZZZZZZZZ");
    f.FechaD = "01/01/" + periodo.right(2);
    f.FechaH = "31/12/" + periodo.right(2);
    IBQReportGet a;
    ListadosLotes::PreparaResumen(a, empresa.db(), f, QString(), periodo);
    EXPECT_EQ(Filas(a, {"EXARTICULO", "EXMATERIAL", "EXPRODUCIDAS", "EXGASTADAS"}),
              QStringList({"P1|M1|10|4", "P1|M2|0|3"}));
    IBQReportGet l;
    ListadosLotes::PreparaResumen(l, empresa.db(), f, QStringLiteral("Empresa de Prueba"), periodo);
    const QString texto = Pdf(l, QStringLiteral("resumen"));
    EXPECT_TRUE(texto.contains("RESUMEN LOTES"));
    EXPECT_EQ(Lineas(texto, "Nombre P1").size(), 1) << texto.toStdString();
    // "Nombre Material" is also the heading of a column.
    EXPECT_EQ(Lineas(texto, "Nombre M1").size(), 1) << texto.toStdString();
    EXPECT_EQ(Lineas(texto, "Nombre M2").size(), 1) << texto.toStdString();
}

// A date the server cannot take fails the listing instead of printing it empty.
TEST_F(EmpresaListadosLotes, FechaImposibleFallaElListado) {
    TFiltroControl f = Todo();
    f.FechaVentasD = QStringLiteral("31/02/26");
    IBQReportGet l;
    EXPECT_ANY_THROW({
        ListadosLotes::PreparaProduccion(l, empresa.db(), f, QString(), periodo);
        l.Consulta->open();
    });
}

}  // namespace
