// A purchase order served into goods receipts on a company copy: the units marked on the serve
// page (checked against what is pending, all or nothing), the partial receipt of the marks, one
// line received into that receipt and taken off the order, and the rest received whole; plain SQL
// on the receipt lines, the order's pending units and mark, and Stocks.PendientesRecibir. Then the
// header totals per VAT class that printing stores, and the order printed to PDF with the shipped
// design.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMPedidos.h"
#include "ClienteServidor/Facturacion/negocio/compras/ImpresionPedidosCompras.h"
#include "ClienteServidor/Facturacion/negocio/compras/RecepcionPedidosCompra.h"
#include "ClienteServidor/Facturacion/negocio/compras/ServirPedidosCompras.h"
#include "IBObjetos/core/FuncionesFicheros.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/Error.h"
#include "tests/support/CapturasPrueba.h"
#include "tests/support/FilasPrueba.h"
#include "tests/support/HerramientasPdf.h"
#include "tests/support/ImpresionPrueba.h"
#include "tests/support/ModulosPrueba.h"

namespace {

// Fixed keys for the order and its two lines, so the tests can address them directly.
constexpr double kPedido = 800001;
constexpr double kLinea1 = 800101, kLinea2 = 800102;

// Sets VAT classes 1 and 2 to 21 and 10. It creates supplier 7 and articles A1 and A2, and order
// C00001 with two class-1 lines at 21%. A1 has 10 units at 5, an amount of 50, and A2 has 6 units
// at 2, an amount of 12.
class EmpresaServirPedidosCompras : public pruebas::ConModulosEmpresa {
protected:
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        TAp().Iva1 = 21;
        TAp().Iva2 = 10;
        const QString p = TAp().Periodo;
        empresa.ejecuta(
            "insert into Cuentas( CodigoCuentas, Codigo, TipoCuenta, Denominacion, Nif, Direccion,"
            " Poblacion ) values( '400000007', 7, 'PRO', 'Ceramicas Levante SA', 'B46000007',"
            " 'Calle del Puerto 4', 'Castellon' )");
        // Article codes and names sort the other way round, so that both orders of the page show.
        Articulo("A1", "Zocalo Gris");
        Articulo("A2", "Azulejo Blanco");
        empresa.ejecuta(QString("insert into CabPedidosCompras( Documento, Pedido, Proveedor, Codigo, Denominacion,"
                                " Almacen, FechaPedido ) values( %1, 'C00001', '400000007', 7, 'Ceramicas Levante SA',"
                                " 1, '%2-03-02' )")
                            .arg(kPedido, 0, 'f', 0)
                            .arg(p));
        Linea(kLinea1, "A1", "Zocalo Gris", 10, 5, 21, "1");
        Linea(kLinea2, "A2", "Azulejo Blanco", 6, 2, 21, "1");
    }
    void TearDown() override {
        // The print test replaces the print setup through ImpresionPrueba, so it is reset here
        // before the base teardown.
        EntornoImpresion::reinicia();
        ConModulosEmpresa::TearDown();
    }

    // Creates a Stocks row only if the code has none in any period.
    void Articulo(const QString& codigo, const QString& nombre) {
        empresa.ejecuta(QString("insert into Articulos( CodigoArticulos, Denominacion, Stock, Periodo ) values( "
                                "'%1', '%2', 'Si', '%3' )")
                            .arg(codigo, nombre, TAp().Periodo));
        if (empresa.numero(QString("select count(*) from Stocks where CodigoStocks = '%1'").arg(codigo)) == 0)
            empresa.ejecuta(
                QString("insert into Stocks( CodigoStocks, Periodo ) values( '%1', '%2' )").arg(codigo, TAp().Periodo));
    }
    // Works out the amount, VAT and total from units, price and rate. With 10 units at 5 and 21%,
    // that gives 50, 10.5 and 60.5. Servidas starts at 0 and Piezas equals the units.
    void Linea(double primario, const QString& articulo, const QString& nombre, double unidades, double precio,
               double iva, const QString& tipo, double documento = kPedido) {
        const double importe = unidades * precio;
        empresa.ejecuta(QString("insert into LinPedidosCompras( Primario, Documento, Articulo, Denominacion, Factor,"
                                " Unidades, Pedidas, TotalUnidades, Servidas, Piezas, Precio, Importe, Iva, CuotaIva,"
                                " Total, TipoIva, Texto ) values( %1, %2, '%3', '%4', 'Pzs.', %5, %5, %5, 0, %5, %6,"
                                " %7, %8, %9, %10, '%11', 'Texto de %3' )")
                            .arg(primario, 0, 'f', 0)
                            .arg(documento, 0, 'f', 0)
                            .arg(articulo, nombre)
                            .arg(unidades)
                            .arg(precio)
                            .arg(importe)
                            .arg(iva)
                            .arg(importe * iva / 100)
                            .arg(importe * (1 + iva / 100))
                            .arg(tipo));
    }
    // Each row "a|b|c", rows apart by a blank, figures with a decimal point.
    QString Lista(const QString& sql) {
        QStringList l;
        for (const std::string& f : pruebas::TextosConPunto(empresa.db(), sql)) l << QString::fromStdString(f);
        return l.join(' ');
    }
    // Order lines: units|to serve|total units|pieces|amount.
    QString LineasPedido() {
        return Lista(
            "select Unidades, Servidas, TotalUnidades, Piezas, Importe from LinPedidosCompras"
            " order by Primario");
    }
    // Receipt lines: article:units:order line.
    QString LineasAlbaran(const QString& albaran) {
        // Firebird's list() joins the receipt's lines in key order. A line with no order line
        // shows 0 in place of null.
        return empresa.texto(QString("select list( Articulo || ':' || cast( Unidades as integer ) || ':' ||"
                                     " cast( coalesce( LineaPedido, 0 ) as integer ), ' ' ) from ( select L.* from"
                                     " LinCompras L join CabCompras C on C.Documento = L.Documento where C.Albaran ="
                                     " '%1' order by L.Primario )")
                                 .arg(albaran));
    }
    QString PendientesRecibir() {
        return Lista(
            "select CodigoStocks, PendientesRecibir from Stocks where CodigoStocks in ( 'A1', 'A2' )"
            " order by CodigoStocks");
    }
    // Reads the order header's mark, with null read as 0. It becomes 1 once the whole order has
    // been received.
    double Pendiente() {
        return empresa.numero(QString("select coalesce( Pendiente, 0 ) from CabPedidosCompras where Documento = %1")
                                  .arg(kPedido, 0, 'f', 0));
    }
    // The receipt conditions: the type (Parcial or Completo) and the receipt date "15/03".
    static TCondicionesRecepcion Condiciones(const char* tipo) {
        TCondicionesRecepcion c;
        c.Tipo = QString::fromLatin1(tipo);
        c.FechaAlbaran = QStringLiteral("15/03");
        return c;
    }
};

TEST_F(EmpresaServirPedidosCompras, ParteMarcadaLineaALineaYElRestoCompleto) {
    // Before anything is served, the stock's pending units already equal the ordered 10 and 6.
    EXPECT_EQ(PendientesRecibir(), "A1|10 A2|6");

    // The serve page's lines in its three orders.
    const auto articulos = [](const std::vector<TLineaServirCompras>& l) {
        QStringList a;
        for (const TLineaServirCompras& x : l) a << x.Articulo;
        return a.join(' ');
    };
    // The default order and the order by article both sort by code. By name, "Azulejo" comes
    // before "Zocalo", so A2 comes first.
    EXPECT_EQ(articulos(ServirPedidosCompras(*modulos).Lineas(kPedido)), "A1 A2");
    EXPECT_EQ(articulos(ServirPedidosCompras(*modulos).Lineas(kPedido, OrdenServirCompras::Denominacion)), "A2 A1");
    EXPECT_EQ(articulos(ServirPedidosCompras(*modulos).Lineas(kPedido, OrdenServirCompras::Articulo)), "A1 A2");
    const std::vector<TLineaServirCompras> l = ServirPedidosCompras(*modulos).Lineas(kPedido);
    EXPECT_EQ(l[0].Unidades, 10);
    EXPECT_EQ(l[0].Pedidas, 10);

    // More than pending, or below zero, on any line: nothing is marked.
    const QString antes = LineasPedido();
    // Each set has one bad pair: 7 against 6 pending, −1, or a line key that is not on the order.
    // Although the first pair is valid, LineasPedido must come out unchanged, so the marks are
    // written all or not at all.
    for (const std::vector<std::pair<double, double>>& malas :
         {std::vector<std::pair<double, double>>{{kLinea1, 4}, {kLinea2, 7}},
          std::vector<std::pair<double, double>>{{kLinea1, 4}, {kLinea2, -1}},
          std::vector<std::pair<double, double>>{{kLinea1, 4}, {900000, 1}}}) {
        EXPECT_THROW(ServirPedidosCompras(*modulos).GrabaServidas(kPedido, malas), fb::Error);
        EXPECT_EQ(LineasPedido(), antes);
    }
    // Checks the text of the refusal. If the call did not throw, nothing would be checked here.
    try {
        ServirPedidosCompras(*modulos).GrabaServidas(kPedido, {{kLinea2, 7}});
    } catch (const fb::Error& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), ServirPedidosCompras::kMayorQuePendientes);
    }
    // Exactly what is pending passes.
    EXPECT_TRUE(ServirPedidosCompras::CompruebaServidas(6, 6).isEmpty());

    // Four of the first line marked and received partly.
    ServirPedidosCompras(*modulos).GrabaServidas(kPedido, {{kLinea1, 4}, {kLinea2, 0}});
    EXPECT_EQ(LineasPedido(), "10|4|10|10|50 6|0|6|6|12");
    const TResultadoRecepcion parcial = RecepcionPedidosCompra::GeneraAlbaranCompra(kPedido, Condiciones("Parcial"));
    EXPECT_EQ(LineasAlbaran(parcial.Albaran), "A1:4:800101");
    EXPECT_EQ(LineasPedido(), "6|0|6|10|30 6|0|6|6|12");
    EXPECT_EQ(PendientesRecibir(), "A1|6 A2|6");
    EXPECT_EQ(Pendiente(), 0);

    // Two pieces of the second line into that receipt, taken off the order and its amounts
    // worked out again.
    TLineaRecepcion lr;
    lr.Albaran = parcial.Albaran;
    lr.Articulo = "A2";
    lr.Denominacion = "Azulejo Blanco";
    lr.Factor = "Pzs.";
    lr.Piezas = 2;
    lr.Precio = 2;
    lr.Ubicacion = "P-1";
    // The line is added by hand to the partial receipt, so it has no order line and shows :0.
    const TResultadoLinea rl = RecepcionPedidosCompra::GeneraLineaCompra(lr);
    // Takes the received units, metres and pieces off order line A2. 6 becomes 4, the amount
    // becomes 8, the VAT 1.68 and the total 9.68, and A2's pending stock drops to 4.
    ServirPedidosCompras(*modulos).DescuentaLinea(kLinea2, rl.UnidadesServidas, rl.MetrosServidos, rl.PiezasServidas);
    EXPECT_EQ(LineasAlbaran(parcial.Albaran), "A1:4:800101 A2:2:0");
    EXPECT_EQ(LineasPedido(), "6|0|6|10|30 4|0|4|4|8");
    EXPECT_EQ(Lista(
                  QString("select CuotaIva, Total from LinPedidosCompras where Primario = %1").arg(kLinea2, 0, 'f', 0)),
              "1.68|9.68");
    EXPECT_EQ(PendientesRecibir(), "A1|6 A2|4");
    EXPECT_EQ(Pendiente(), 0);  // the mark is the whole-order serve's

    // The rest received whole: the order is served and nothing is pending to receive.
    const TResultadoRecepcion completo = RecepcionPedidosCompra::GeneraAlbaranCompra(kPedido, Condiciones("Completo"));
    // The complete receipt takes every remaining unit, linked to its order line. Both lines reach
    // 0, nothing is left pending in stock, and the mark is set to 1.
    EXPECT_EQ(LineasAlbaran(completo.Albaran), "A1:6:800101 A2:4:800102");
    EXPECT_EQ(Lista("select Unidades from LinPedidosCompras order by Primario"), "0 0");
    EXPECT_EQ(PendientesRecibir(), "A1|0 A2|0");
    EXPECT_EQ(Pendiente(), 1);
}

// AbrePedido places DMPedidos' header and line datasets on the given order and line. It returns
// false for an order key that does not exist.
TEST_F(EmpresaServirPedidosCompras, AbrePedidoDejaElModuloEnElPedidoYLaLinea) {
    ASSERT_TRUE(ServirPedidosCompras(*modulos).AbrePedido(kPedido, kLinea2));
    EXPECT_EQ(DMPedidos().FCabPedidosCompras.findField("Pedido")->asString().trimmed(), "C00001");
    EXPECT_EQ(DMPedidos().FLinPedidosCompras.findField("Articulo")->asString().trimmed(), "A2");
    EXPECT_FALSE(ServirPedidosCompras(*modulos).AbrePedido(900000));
    // A line of the order taken off with an unknown key fails and says so.
    EXPECT_THROW(ServirPedidosCompras(*modulos).DescuentaLinea(900000, 1, 0, 1), fb::Error);
}

// One case of header totals: the lines to write and the expected header values, joined by '|'.
struct CasoTotales {
    const char* nombre;
    // VAT class, amount, VAT amount of each line.
    std::vector<std::tuple<const char*, double, double>> lineas;
    const char* totales;  // TotalImporte TotalIva Base1 Iva1 Base2 Iva2 BaseExenta Total
};

class EmpresaTotalesPedidosCompras : public EmpresaServirPedidosCompras,
                                     public ::testing::WithParamInterface<CasoTotales> {};

// The fixture's lines are replaced by the case's lines. Each new line has 1 unit and a key
// counting up from 800201.
TEST_P(EmpresaTotalesPedidosCompras, EscritosEnLaCabecera) {
    empresa.ejecuta("delete from LinPedidosCompras");
    double primario = 800201;
    for (const auto& [clase, importe, cuota] : GetParam().lineas)
        empresa.ejecuta(QString("insert into LinPedidosCompras( Primario, Documento, Articulo, Unidades,"
                                " TotalUnidades, Importe, CuotaIva, Total, TipoIva ) values( %1, %2, 'A1', 1, 1,"
                                " %3, %4, %5, '%6' )")
                            .arg(primario++, 0, 'f', 0)
                            .arg(kPedido, 0, 'f', 0)
                            .arg(importe)
                            .arg(cuota)
                            .arg(importe + cuota)
                            .arg(QLatin1String(clase)));
    // RecalculaTotales returns the totals and also writes them to the order header, which the next
    // query reads.
    const TTotalesPedidoCompras t = ImpresionPedidosCompras(*modulos).RecalculaTotales(kPedido);
    const QString guardado =
        Lista(QString("select TotalImporte, TotalIva, Base1, Iva1, Base2, Iva2, BaseExenta, Total from"
                      " CabPedidosCompras where Documento = %1")
                  .arg(kPedido, 0, 'f', 0));
    EXPECT_EQ(guardado, QString::fromLatin1(GetParam().totales));
    // Field 7 (from 0) of the stored string is Total.
    EXPECT_DOUBLE_EQ(t.Total, guardado.section('|', 7).toDouble());
    // Each line has one unit, so the total units equal the number of lines.
    EXPECT_EQ(t.TotalUnidades, double(GetParam().lineas.size()));
}

// In the second case, TotalImporte is 200 + 30 + 100 + 10 = 340 and TotalIva is 20 + 4 = 24, so
// Total is 364. Only class 2 fills its base and VAT, and class 0 fills BaseExenta.
INSTANTIATE_TEST_SUITE_P(
    Clases, EmpresaTotalesPedidosCompras,
    ::testing::Values(
        CasoTotales{"Clase1", {{"1", 100, 21}, {"1", 50.55, 10.62}}, "150.55|31.62|150.55|31.62|0|0|0|182.17"},
        // A class 3 line and a class 1 line without VAT count in the total with what they carry.
        CasoTotales{"TodasLasClases",
                    {{"2", 200, 20}, {"0", 30, 0}, {"3", 100, 4}, {"1", 10, 0}},
                    "340|24|0|0|200|20|30|364"},
        CasoTotales{"SinLineas", {}, "0|0|0|0|0|0|0|0"}),
    [](const ::testing::TestParamInfo<CasoTotales>& i) { return std::string(i.param.nombre); });

// The free line "$" adds 1 × 3, so the amounts total 50 + 12 + 3 = 65. The VAT is 13.65 and the
// total 78.65. The pieces add up to 10 + 6 + 1 = 17, and with 2 boxes on each of the three lines
// the boxes come to 6.
TEST_F(EmpresaServirPedidosCompras, PedidoImpresoEnPdfConSuDiseno) {
    // A free-text line prints its text where the name goes and no code.
    Articulo("$", "Libre");
    Linea(800103, "$", "Varios", 1, 3, 21, "1");
    const TTotalesPedidoCompras t = ImpresionPedidosCompras(*modulos).RecalculaTotales(kPedido);
    EXPECT_EQ(t.TotalImporte, 65);
    EXPECT_DOUBLE_EQ(t.Total, 78.65);
    empresa.ejecuta(QString("update LinPedidosCompras set Cajas = 2 where Documento = %1").arg(kPedido, 0, 'f', 0));
    const TPiePedidoCompras pie = ImpresionPedidosCompras(*modulos).Pie(kPedido);
    EXPECT_EQ(pie.SumaPiezas, 17);
    EXPECT_EQ(pie.SumaMetros, 0);
    EXPECT_EQ(pie.SumaCajas, 6);

    // The test print setup's dialog is answered by ticking the PDF box and accepting.
    pruebas::ImpresionPrueba("PedidoCompras", [](TSETUPIMPRESORA& d) {
        d.KPdf->setChecked(true);
        return int(QDialog::Accepted);
    });
    // Any old file is removed first, so finding the PDF afterwards shows that this run wrote it.
    const QString pdf = FuncionesFicheros::MisDocumentos() + "/PedidoCompras.pdf";
    QFile::remove(pdf);
    ImpresionPedidosCompras impresion(*modulos);
    TDocumentoImpresionPedidoCompras d;
    d.Documento = kPedido;
    d.Pedido = "C00001";
    ASSERT_TRUE(impresion.Prepara(d));
    impresion.RDocumento.SeleccionaSalida();
    impresion.RDocumento.Imprime();
    ASSERT_TRUE(QFile::exists(pdf));

    // A quote without design format 3 prints nothing.
    d.Pedido.clear();
    d.Presupuesto = "P00001";
    d.FormatoFactura = 3;
    EXPECT_FALSE(impresion.Prepara(d));

    // The PDF has already been checked to exist, so only the text and image checks depend on
    // pdftotext.
    if (!pruebas::Hay("pdftotext")) GTEST_SKIP() << "sin pdftotext";
    const QString texto = pruebas::PdfATexto(pdf, true);
    std::printf("%s\n", qPrintable(texto));
    // The amounts are looked for with a decimal comma, as the design prints them.
    for (const QString& que : {QString("PEDIDO COMPRAS"), QString("C00001"), QString("Ceramicas Levante SA"),
                               QString("B46000007"), QString("Zocalo Gris"), QString("Azulejo Blanco"),
                               QString("Texto de $"), QString("65,00"), QString("13,65"), QString("78,65")})
        EXPECT_TRUE(texto.contains(que)) << "falta " << que.toStdString();
    // The free line prints its text, "Texto de $", and never its name "Varios".
    EXPECT_FALSE(texto.contains("Varios"));
    QTemporaryDir carpeta;
    // The order must fit on one page. The page image is copied to the captures folder.
    const QStringList paginas = pruebas::PdfAPng(pdf, carpeta.path(), 80);
    ASSERT_EQ(paginas.size(), 1);
    QDir().mkpath(pruebas::CarpetaCapturas());
    const QString captura = QDir(pruebas::CarpetaCapturas()).filePath("PedidoComprasPdf.png");
    QFile::remove(captura);
    EXPECT_TRUE(QFile::copy(paginas.first(), captura));
}

}  // namespace
