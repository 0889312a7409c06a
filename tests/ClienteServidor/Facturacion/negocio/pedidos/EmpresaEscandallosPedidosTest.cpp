// The order services behind the order screen's tools: the texts written back into the bills of
// materials, the bill-of-materials listing of an order and the computed fields of its print, on a
// company copy and checked with plain SQL and the printed text.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "ClienteServidor/Facturacion/negocio/pedidos/CamposCalculadosPedidos.h"
#include "ClienteServidor/Facturacion/negocio/pedidos/EscandallosPedidos.h"
#include "ClienteServidor/Facturacion/negocio/pedidos/ReparacionPedidos.h"
#include "IBObjetos/print/IBQReportGet.h"
#include "IBObjetos/print/TRolePDF.h"
#include "tests/support/HerramientasPdf.h"
#include "tests/support/ModulosPrueba.h"

namespace {

// Fixture with customer 430000001 and seven articles, each with Iva '21' and Tarifa1 10; the
// helpers add orders and lines built only from test-made values.
class EmpresaEscandallosPedidos : public pruebas::ConModulosEmpresa {
protected:
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        empresa.ejecuta("insert into Cuentas( CodigoCuentas, Codigo, TipoCuenta, Denominacion )"
                        " values( '430000001', 1, 'CLI', 'Cliente Uno' )");
        // Every code the tests use as a line's article, a product or a task, including "$" and
        // "AB".
        for (const char* a : {"X1", "X2", "X3", "AB", "$", "P0", "P1"})
            empresa.ejecuta(QStringLiteral("insert into Articulos( CodigoArticulos, Denominacion, Iva, Tarifa1 )"
                                           " values( '%1', 'Articulo %1', '21', 10 )")
                                .arg(QLatin1String(a)));
    }
    // Test-made values only, never outside text.
    void InsertaCabecera(int documento, std::initializer_list<std::pair<const char*, QString>> numeros, int cliente) {
        QString columnas = "Documento, Cliente, Codigo, Denominacion, Fecha", valores;
        // The account is '43' followed by the customer code padded to seven digits: customer 1
        // gives '430000001', the row SetUp inserted. Every header is dated '0503'.
        valores = QStringLiteral("%1, '43%2', %3, 'Cliente %3', '0503'").arg(documento).arg(cliente, 7, 10, QLatin1Char('0')).arg(cliente);
        // Each pair adds one column and its quoted value, e.g. {"Pedido", "A00001"} adds ",
        // Pedido" and ", 'A00001'".
        for (const auto& [columna, numero] : numeros) {
            columnas += QStringLiteral(", ") + QLatin1String(columna);
            valores += QStringLiteral(", '%1'").arg(numero);
        }
        empresa.ejecuta(QStringLiteral("insert into CabPedidosVentas( %1 ) values( %2 )").arg(columnas, valores));
    }
    void InsertaLinea(int documento, int primario, const QString& articulo, double unidades, double precio) {
        // Unidades and TotalUnidades take the same number and Importe is units times price, e.g. 3
        // units at 1 give 3; every line is visible.
        empresa.ejecuta(QStringLiteral("insert into LinPedidosVentas( Primario, Documento, Articulo, Denominacion,"
                                       " Unidades, TotalUnidades, Precio, Importe, Visible ) values( %1, %2, '%3',"
                                       " 'Articulo %3', %4, %4, %5, %6, 'Si' )")
                            .arg(primario)
                            .arg(documento)
                            .arg(articulo)
                            .arg(unidades)
                            .arg(precio)
                            .arg(unidades * precio));
    }
    QString Texto(const QString& sql) { return empresa.texto(sql); }
};

TEST_F(EmpresaEscandallosPedidos, RecuperaTextosSoloEnLosEscandallosDeSusProductos) {
    InsertaCabecera(1, {{"Pedido", QStringLiteral("A00001")}}, 1);
    const struct {
        int primario;
        const char* articulo;
        const char* texto;
    } lineas[] = {{1, "X1", "Primero"}, {2, "$", "Nota"}, {3, "AB", "Saltado"}, {4, "X2", "Segundo"}, {5, "X3", "Tercero"}};
    // All five lines get a text and product P1.
    for (const auto& l : lineas) {
        InsertaLinea(1, l.primario, QLatin1String(l.articulo), 1, 1);
        empresa.ejecuta(QStringLiteral("update LinPedidosVentas set Texto = '%1', Producto = 'P1' where Primario = %2")
                            .arg(QLatin1String(l.texto))
                            .arg(l.primario));
    }
    // P0 sorts before P1 and is no product of the order: pairing over the whole table would write it.
    empresa.ejecuta("insert into Escandallos( Primario, Producto, Articulo, Denominacion ) values( 1, 'P0', 'X3', 'Ajeno' )");
    // Only rows 2 and 3 belong to P1, so of the texts taken, Primero and Segundo find a row and
    // Tercero does not.
    empresa.ejecuta("insert into Escandallos( Primario, Producto, Articulo, Denominacion ) values( 2, 'P1', 'X1', 'Viejo 1' )");
    empresa.ejecuta("insert into Escandallos( Primario, Producto, Articulo, Denominacion ) values( 3, 'P1', 'X2', 'Viejo 2' )");
    // The "$" and "A" lines are skipped; the third text has no row left.
    EXPECT_EQ(EscandallosPedidos(*modulos).RecuperaTextos(1), 2);
    // Denominacion of every row in Primario order, trimmed and joined by '|': P0's row keeps
    // 'Ajeno'.
    EXPECT_EQ(Texto("select list( trim( Denominacion ), '|' ) from ( select * from Escandallos order by Primario )"),
              "Ajeno|Primero|Segundo");
    // An order without products writes nothing.
    InsertaCabecera(2, {{"Pedido", QStringLiteral("A00002")}}, 1);
    // This line has no product, so there is no bill of materials to write into.
    InsertaLinea(2, 9, QStringLiteral("X1"), 1, 1);
    EXPECT_EQ(EscandallosPedidos(*modulos).RecuperaTextos(2), 0);
}

TEST_F(EmpresaEscandallosPedidos, ListadoEscandalloDelPresupuestoDeOrigenConObservaciones) {
    // P1 points at format F7, whose denomination 'Molde Grande' the listing shows.
    empresa.ejecuta("update Articulos set FormatoPro = 'F7' where CodigoArticulos = 'P1'");
    empresa.ejecuta("insert into FormatosPro( Primario, CodigoFormato, Cliente, Denominacion ) values( 1, 'F7', 1, "
                    "'Molde Grande' )");
    InsertaCabecera(1, {{"Presupuesto", QStringLiteral("P00001")}}, 1);
    InsertaCabecera(2, {{"Pedido", QStringLiteral("A00002")}}, 1);
    // Order 2 comes from quote 1; the listing reads the quote's lines and technical sheet.
    empresa.ejecuta("update CabPedidosVentas set DocumentoOrigen = 1 where Documento = 2");
    InsertaLinea(1, 1, QStringLiteral("X1"), 3, 1);
    InsertaLinea(2, 2, QStringLiteral("X2"), 9, 1);
    // Both documents' lines carry product P1: the quote's with 3 units and the order's with 9.
    empresa.ejecuta("update LinPedidosVentas set Producto = 'P1'");
    // The sheet of document 1, the quote, is printed; the sheet of document 5 below is not.
    empresa.ejecuta("insert into Tecnicas( Primario, Documento, OtroDoc, Nombre, Descripcion ) values( 1, 1, 0, "
                    "'TObservaciones1', 'Pintar en azul' )");
    empresa.ejecuta("insert into Tecnicas( Primario, Documento, OtroDoc, Nombre, Descripcion ) values( 2, 5, 0, "
                    "'TObservaciones1', 'De otro' )");
    QTemporaryDir carpeta;
    IBQReportGet l;
    EscandallosPedidos::TPedido p;
    p.Documento = 2;
    p.DocumentoOrigen = 1;
    p.Pedido = "A00002";
    EscandallosPedidos::PreparaListado(l, empresa.db(), p, "Empresa de Prueba");
    // Sent to a PDF in the temporary folder, which is removed with it when the test ends.
    l.TipoImpresora = tiWindows;
    l.TipoSalidaImpresora = tsPDF;
    l.Pdf().FileName = carpeta.filePath("escandallo.pdf");
    l.Pdf().AutoLaunch = false;
    l.Imprime();
    // The print runs before this check, so even without pdftotext the listing is built and
    // written; only the text checks are skipped.
    if (!pruebas::Hay("pdftotext")) GTEST_SKIP() << "sin pdftotext";
    const QString texto = pruebas::PdfATexto(carpeta.filePath("escandallo.pdf"));
    // Quantities print with a comma and two decimals, so the quote's 3 units appear as '3,00'.
    for (const char* esperado : {"LISTADO ESCANDALLO EN ORIGEN", "Pedido N", "A00002", "Molde Grande", "Presup.",
                                 "Denominacion", "P00001", "Articulo P1", "3,00", "Pintar en azul"})
        EXPECT_TRUE(texto.contains(QString::fromLatin1(esperado))) << esperado << "\n" << texto.toStdString();
    // The quote's line is listed, not the order's; another document's sheet is not.
    EXPECT_FALSE(texto.contains("9,00")) << texto.toStdString();
    EXPECT_FALSE(texto.contains("De otro"));
}

TEST_F(EmpresaEscandallosPedidos, CamposCalculadosDeLaImpresion) {
    InsertaCabecera(1, {{"Pedido", QStringLiteral("A00001")}}, 1);
    // Document 1 has an order number; document 2 has only a model number and is passed with empty
    // numbers.
    InsertaCabecera(2, {{"Modelo", QStringLiteral("M00001")}}, 1);
    for (int d : {1, 2}) {
        // Primario d * 10 + k keeps the keys unique over both documents: 11 to 13 and 21 to 23.
        InsertaLinea(d, d * 10 + 1, QStringLiteral("X1"), 4, 1);
        InsertaLinea(d, d * 10 + 2, QStringLiteral("X2"), 6, 1);
        InsertaLinea(d, d * 10 + 3, QStringLiteral("X3"), 5, 1);
    }
    // In each document, X1 has 4 units, 2 square metres and 1 box. X2 has 6 units, 3 square metres
    // and 2 boxes. X3 has 5 units and 7 pieces, under factor 'Pzs.'.
    empresa.ejecuta("update LinPedidosVentas set Factor = 'Mts.', MetrosCuadrados = 2, Cajas = 1 where Articulo = 'X1'");
    empresa.ejecuta("update LinPedidosVentas set Factor = 'Mts.', MetrosCuadrados = 3, Cajas = 2 where Articulo = 'X2'");
    empresa.ejecuta("update LinPedidosVentas set Factor = 'Pzs.', Piezas = 7 where Articulo = 'X3'");
    CamposCalculadosPedidos c(*modulos);
    TNumerosPedido pedido;
    pedido.Pedido = "A00001";
    const struct {
        const char* campo;
        double documento;
        TNumerosPedido numeros;
        bool dado;
        const char* valor;
    } casos[] = {
        {"SumaCajas", 1, pedido, true, "3"},
        // With an order number: the order units of the lines of that factor.
        {"SumaMetrosCuadrados", 1, pedido, true, "10"},
        {"SumaPiezas", 1, pedido, true, "5"},
        {"SumaKilos", 1, pedido, true, ""},
        // A model has no stage: the square metres stay the column's sum, kilos are not given.
        {"SumaMetrosCuadrados", 2, {}, true, "5"},
        {"SumaKilos", 2, {}, false, "sin tocar"},
        {"Desconocido", 1, pedido, false, "sin tocar"},
    };
    // SumaCajas is 1 + 2 = 3. With an order number, SumaMetrosCuadrados is the 4 + 6 units of the
    // 'Mts.' lines and SumaPiezas the 5 units of the 'Pzs.' line, not its 7 pieces. For the model,
    // square metres are the column's 2 + 3 = 5. Kilos, with no such line, come back empty.
    for (const auto& k : casos) {
        SCOPED_TRACE(k.campo);
        // v starts with a marker so that a field Valor does not give is seen left untouched.
        QVariant v = QStringLiteral("sin tocar");
        EXPECT_EQ(c.Valor(QString::fromLatin1(k.campo), k.documento, k.numeros, v), k.dado);
        // Doubles go through QString::number so that 10.0 reads "10"; any other value goes through
        // toString.
        const QString texto = v.typeId() == QMetaType::Double ? QString::number(v.toDouble()) : v.toString();
        EXPECT_EQ(texto, QString::fromLatin1(k.valor));
    }
}


TEST_F(EmpresaEscandallosPedidos, InicioDeOrdenDeReparacion) {
    // Before the set-up below, no article is in family 'Fichar' and no order has a vehicle.
    ReparacionPedidos r(*modulos);
    // No clock-in article and no earlier order: nothing, and four empty observations.
    EXPECT_TRUE(r.LineasFichaje().empty());
    EXPECT_EQ(r.ObservacionesVehiculo(4, 1), (QStringList{"", "", "", ""}));
    // An empty list of products gives no lines, not even a '$' one.
    EXPECT_TRUE(r.LineasTareas({}).empty());

    // X2 and X1 become clock-in articles; their bills list tasks P1 and P0.
    empresa.ejecuta("update Articulos set Familia = 'Fichar' where CodigoArticulos in ( 'X2', 'X1' )");
    empresa.ejecuta("insert into Escandallos( Primario, Producto, Articulo, Denominacion, Visible )"
                    " values( 1, 'X2', 'P1', 'Pintar', 'Si' )");
    empresa.ejecuta("insert into Escandallos( Primario, Producto, Articulo, Denominacion, Visible )"
                    " values( 2, 'X1', 'P1', 'Revisar', 'No' )");
    empresa.ejecuta("insert into Escandallos( Primario, Producto, Articulo, Denominacion, Visible )"
                    " values( 3, 'X1', 'P0', 'Desmontar', 'Si' )");
    for (int d : {1, 2, 3}) InsertaCabecera(d, {{"Orden", QStringLiteral("R0000%1").arg(d)}}, 1);
    // All three orders belong to vehicle 4 with Obs1 'Vieja'; only order 2 is changed further.
    empresa.ejecuta("update CabPedidosVentas set Vehiculo = 4, Obs1 = 'Vieja'");
    empresa.ejecuta("update CabPedidosVentas set Obs1 = 'Ultima', Obs4 = 'Cuatro' where Documento = 2");
    // Each line is shown as article:text:visible, joined by '|'.
    const auto texto = [](const std::vector<ReparacionPedidos::TLinea>& l) {
        QStringList t;
        for (const auto& x : l) t << x.Articulo + ":" + x.Texto + ":" + x.Visible;
        return t.join('|');
    };
    // Clock-in lines come back X1 before X2, with the article's denomination as text and Visible
    // empty.
    EXPECT_EQ(texto(r.LineasFichaje()), "X1:Articulo X1:|X2:Articulo X2:");
    // The latest order of the vehicle other than the one being started.
    EXPECT_EQ(r.ObservacionesVehiculo(4, 3), (QStringList{"Ultima", "", "", "Cuatro"}));
    // With order 2 left out, the orders that remain both carry 'Vieja'.
    EXPECT_EQ(r.ObservacionesVehiculo(4, 2).value(0), "Vieja");
    // Each product's tasks are followed by a '$' line with Visible 'Si'. For X1, P0 comes before
    // P1 though P0's row has the higher Primario, and Revisar keeps its 'No'.
    EXPECT_EQ(texto(r.LineasTareas({"X1", "X2"})), "P0:Desmontar:Si|P1:Revisar:No|$::Si|P1:Pintar:Si|$::Si");
}

}  // namespace
