// Purchase orders from a sales order: one per supplier (a line's own supplier before its
// article's), priced at cost, all units or those still to order, what the sales lines keep of it,
// the numbers handed back, the conditions refused, a failure half-way leaving nothing; and the
// "Genera" of the serving window's supplier-order page.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMPedidos.h"
#include "ClienteServidor/Facturacion/negocio/comun/ErroresNegocio.h"
#include "ClienteServidor/Facturacion/negocio/pedidos/PedidosProveedorVenta.h"
#include "ClienteServidor/Facturacion/orders/THALBARANARPEDIDOS.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/ui/TIBEditGet.h"
#include "IBObjetos/ui/TIBPaginaControlGet.h"
#include "IBObjetos/ui/TIBXComboGet.h"
#include "tests/support/CapturasPrueba.h"
#include "tests/support/ModulosPrueba.h"

namespace {

// The sales order's Documento is written into SQL with arg(kPedido, 0, 'f', 0), so it prints as
// 900001 and not in exponent form.
constexpr double kPedido = 900001;

// Three suppliers; a sales order whose lines go to supplier 1 by their articles (one of them at a
// VAT rate that is none of the company's), to 2, to 3 by the line's own supplier though its
// article names 2, and one line whose article has no supplier.
class EmpresaPedidosProveedor : public pruebas::ConModulosEmpresa {
protected:
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        TRegistroAp& ap = TAp();
        // VAT classes 1 to 5 map to 21, 10, 4, 5 and 2. The sales lines' class '1' at 21 and '2'
        // at 10 agree with these.
        ap.Iva1 = 21;
        ap.Iva2 = 10;
        ap.Iva3 = 4;
        ap.Iva4 = 5;
        ap.Iva5 = 2;
        // These options decide the purchase lines and headers. With linear discount on and cascade
        // off, AZ01's article discount of 10 lands in Descuento. With payment form on and agency
        // off, the header takes supplier 1's FormaPago 2 but leaves AgenciaTTe null, shown as -1.
        OpCompras().DescuentoLinealLC = QStringLiteral("Si");
        OpCompras().DescuentoCascadaLC = QStringLiteral("No");
        OpCompras().FormaPagoCC = QStringLiteral("Si");
        OpCompras().AgenciaTTeCC = QStringLiteral("No");
        // Supplier 1's 3 and 1.5 come back on its purchase header as TantoGeneral 3.00 and
        // TantoProntoPago 1.50.
        empresa.ejecuta("insert into Cuentas( CodigoCuentas, Codigo, TipoCuenta, Denominacion, DtoComercial,"
                        " DtoProntoPago, FormaPago, AgenciaTTe ) values( '400000001', 1, 'PRO',"
                        " 'Ceramicas Levante SA', 3, 1.5, 2, 4 )");
        // The customer's name is 37 characters; the purchase header's ClienteOrigen keeps its
        // first 30, "Distribuciones del Norte y Lev".
        empresa.ejecuta("insert into Cuentas( CodigoCuentas, Codigo, TipoCuenta, Denominacion )"
                        " values( '430000001', 1, 'CLI', 'Distribuciones del Norte y Levante SL' )");
        empresa.ejecuta("insert into Cuentas( CodigoCuentas, Codigo, TipoCuenta, Denominacion )"
                        " values( '400000002', 2, 'PRO', 'Tuberias del Sur SL' )");
        empresa.ejecuta("insert into Cuentas( CodigoCuentas, Codigo, TipoCuenta, Denominacion )"
                        " values( '400000003', 3, 'PRO', 'Griferias Norte SL' )");
        // The supplier is spliced in unquoted, so "null" gives an article with no supplier; the
        // article's VAT rate is written quoted, as '21' or '7'.
        const auto articulo = [&](const char* codigo, const char* proveedor, double coste, double dto,
                                  const char* iva) {
            empresa.ejecuta(QString("insert into Articulos( CodigoArticulos, Denominacion, Proveedor1, PrecioCoste,"
                                    " DtoCoste, Iva ) values( '%1', 'Articulo %1', %2, %3, %4, '%5' )")
                                .arg(QLatin1String(codigo), QLatin1String(proveedor))
                                .arg(coste)
                                .arg(dto)
                                .arg(QLatin1String(iva)));
        };
        // AZ01 costs 6.5 less 10 %, so 10 units give 65 − 6.50 = 58.50 and 4 units give 23.40.
        articulo("AZ01", "1", 6.5, 10, "21");
        articulo("AZ02", "1", 4, 0, "21");
        articulo("RARO", "1", 3, 0, "7");
        articulo("TUBO", "2", 2.5, 0, "10");
        articulo("GRIFO", "2", 30, 0, "21");
        articulo("SINPROV", "null", 1, 0, "21");
        // Pedido A00001, SuPedido SU-77, Almacen 1, Portes 12 and Representante 5 reappear on each
        // purchase header as PedidoVentas, PedidoOrigen, Almacen, Portes and Representante.
        empresa.ejecuta(QString("insert into CabPedidosVentas( Documento, Pedido, SuPedido, Cliente, Codigo,"
                                " Denominacion, Almacen, Portes, Representante ) values( %1, 'A00001', 'SU-77',"
                                " '430000001', 1, 'Distribuciones del Norte y Levante SL', 1, 12, 5 )")
                            .arg(kPedido, 0, 'f', 0));
        // APedir is what is still to order and PedidasProveedor what is already ordered, spliced
        // raw so "null" stays null. Proveedor 0 leaves the article's supplier in force. The
        // Denominacion is 60 letters, Cajas is 2 and VariosA is 'VA', so the copies onto purchase
        // lines can be checked.
        const auto linea = [&](int primario, const char* articulo, double unidades, double aPedir,
                               const char* pedidas, int proveedor, double iva, const char* tipoIva) {
            empresa.ejecuta(QString("insert into LinPedidosVentas( Primario, Documento, Articulo, Denominacion, Texto,"
                                    " Unidades, TotalUnidades, APedir, PedidasProveedor, Proveedor, Iva, TipoIva,"
                                    " Cajas, VariosA ) values( %1, %2, '%3', 'Venta de %3 con un nombre largo de"
                                    " sesenta letras', 'Texto %3', %4, %4, %5, %6, %7, %8, '%9', 2, 'VA' )")
                                .arg(primario)
                                .arg(kPedido, 0, 'f', 0)
                                .arg(QLatin1String(articulo))
                                .arg(unidades)
                                .arg(aPedir)
                                .arg(QLatin1String(pedidas))
                                .arg(proveedor)
                                .arg(iva)
                                .arg(QLatin1String(tipoIva)));
        };
        linea(1, "AZ01", 10, 4, "6", 0, 21, "1");
        linea(2, "AZ02", 5, 0, "5", 0, 21, "1");
        linea(3, "TUBO", 8, 8, "null", 0, 10, "2");
        linea(4, "GRIFO", 2, 2, "null", 3, 21, "1");
        linea(5, "SINPROV", 3, 3, "null", 0, 21, "1");
        linea(6, "RARO", 1, 1, "null", 0, 0, "3");
    }

    // The order date is typed without a year and the delivery date with a two-digit one. The
    // header then holds Fecha 1503, FechaEntrega 200326 and FechaPedido 15/3 of the current
    // period.
    static TCondicionesPedidoProveedor Condiciones(bool parcial = false) {
        TCondicionesPedidoProveedor c;
        c.Serie = QStringLiteral("B");
        c.FechaPedido = QStringLiteral("15/03");
        c.FechaEntrega = QStringLiteral("20/03/26");
        c.Atencion = QStringLiteral("Sr. Gil");
        c.Parcial = parcial;
        return c;
    }

    double Numero(const QString& sql) { return empresa.numero(sql); }
    QString Texto(const QString& sql) { return empresa.texto(sql); }
    // The purchase lines: order, article, units, price, discounts, VAT class and rate, amount.
    QString LineasCompra() {
        // All purchase lines are joined into one string in Primario order. The numeric(9,2) casts
        // print with a dot, as in 6.50, and a null VAT class shows as '-'.
        return Texto("select list( Pedido || ':' || trim( Articulo ) || ':' || cast( Unidades as integer ) || ':' ||"
                     " cast( Precio as numeric( 9, 2 ) ) || ':' || cast( Descuento as integer ) || ':' ||"
                     " cast( DtoCascada1 as integer ) || ':' || coalesce( TipoIva, '-' ) || ':' ||"
                     " cast( Iva as integer ) || ':' || cast( Importe as numeric( 9, 2 ) ), ' ' )"
                     " from ( select C.Pedido, L.* from LinPedidosCompras L"
                     " join CabPedidosCompras C on C.Documento = L.Documento order by L.Primario )");
    }
    // Units still to order and ordered from suppliers of each sales line.
    QString LineasVenta() {
        return Texto("select list( cast( Primario as integer ) || '=' ||"
                     " coalesce( cast( APedir as integer ), '-' ) || '/' ||"
                     " coalesce( cast( PedidasProveedor as integer ), '-' ), ' ' )"
                     " from ( select * from LinPedidosVentas order by Primario )");
    }
};

TEST_F(EmpresaPedidosProveedor, CompletoUnPedidoPorProveedorAPrecioDeCoste) {
    const TResultadoPedidosProveedor r = PedidosProveedorVenta::DelPrograma().Genera(kPedido, Condiciones());
    // Suppliers in code order, consecutive numbers of the series; the line of supplier 3 went to
    // its own supplier though its article names 2.
    EXPECT_EQ(r.Pedidos, (QStringList{"B00001", "B00002", "B00003"}));
    // One header per supplier, numbered in supplier-code order, each carrying the Codigo of its
    // supplier.
    EXPECT_EQ(Texto("select list( Pedido || ':' || Codigo, ' ' ) from ( select * from CabPedidosCompras"
                    " order by Pedido )"),
              "B00001:1 B00002:2 B00003:3");
    // All the units, at cost with the article's discount on the line; a sales line without VAT
    // takes the article's rate, none of the company's, and keeps its class.
    EXPECT_EQ(LineasCompra(),
              "B00001:AZ01:10:6.50:10:0:1:21:58.50 B00001:AZ02:5:4.00:0:0:1:21:20.00 B00001:RARO:1:3.00:0:0:3:7:3.00"
              " B00002:TUBO:8:2.50:0:0:2:10:20.00 B00003:GRIFO:2:30.00:0:0:1:21:60.00");
    // Only what was still to order counts as ordered; the line without supplier is untouched.
    EXPECT_EQ(LineasVenta(), "1=0/10 2=0/5 3=0/8 4=0/2 5=3/- 6=0/1");
    // The AZ01 purchase line orders all 10 units. It keeps Cajas, VariosA and Texto from the sales
    // line, and its Denominacion is cut to 40 letters, ending in "ses".
    EXPECT_EQ(Texto("select cast( Pedidas as integer ) || '|' || cast( Cajas as integer ) || '|' || VariosA || '|' ||"
                    " Texto || '|' || Denominacion from LinPedidosCompras where Articulo = 'AZ01'"),
              "10|2|VA|Texto AZ01|Venta de AZ01 con un nombre largo de ses");

    // The header: the supplier's data and the sales order's.
    EXPECT_EQ(Texto("select Proveedor || '|' || Denominacion || '|' || Fecha || '|' || FechaEntrega || '|' ||"
                    " extract( day from FechaPedido ) || '/' || extract( month from FechaPedido ) || '/' ||"
                    " extract( year from FechaPedido ) || '|' || extract( day from FechaEntregaPedido ) || '|' ||"
                    " AtencionDe || '|' || cast( TantoGeneral as numeric( 9, 2 ) ) || '|' ||"
                    " cast( TantoProntoPago as numeric( 9, 2 ) ) || '|' || Almacen || '|' || ClienteOrigen || '|' ||"
                    " PedidoVentas || '|' || PedidoOrigen || '|' || cast( Portes as numeric( 9, 2 ) ) || '|' ||"
                    " Representante || '|' || coalesce( FormaPago, -1 ) || '|' || coalesce( AgenciaTTe, -1 )"
                    " from CabPedidosCompras where Pedido = 'B00001'"),
              QString("400000001|Ceramicas Levante SA|1503|200326|15/3/%1|20|Sr. Gil|3.00|1.50|1|"
                      "Distribuciones del Norte y Lev|A00001|SU-77|12.00|5|2|-1")
                  .arg(TAp().Periodo));
}

TEST_F(EmpresaPedidosProveedor, ParcialSoloLoPendienteYUnaSegundaVezNada) {
    // A partial run orders only APedir. AZ01 orders 4 at 6.50 less 10 %, which is 23.40, and AZ02,
    // with 0 left, gets no line at all.
    const TResultadoPedidosProveedor r = PedidosProveedorVenta::DelPrograma().Genera(kPedido, Condiciones(true));
    EXPECT_EQ(r.Pedidos, (QStringList{"B00001", "B00002", "B00003"}));
    // AZ02 has nothing left to order; the others order exactly what was left.
    EXPECT_EQ(LineasCompra(),
              "B00001:AZ01:4:6.50:10:0:1:21:23.40 B00001:RARO:1:3.00:0:0:3:7:3.00 B00002:TUBO:8:2.50:0:0:2:10:20.00"
              " B00003:GRIFO:2:30.00:0:0:1:21:60.00");
    EXPECT_EQ(LineasVenta(), "1=0/10 2=0/5 3=0/8 4=0/2 5=3/- 6=0/1");

    // After the partial run nothing is left to order, so a second run returns no numbers and
    // writes no header.
    const TResultadoPedidosProveedor otra = PedidosProveedorVenta::DelPrograma().Genera(kPedido, Condiciones(true));
    EXPECT_TRUE(otra.Pedidos.isEmpty());
    EXPECT_EQ(Numero("select count(*) from CabPedidosCompras"), 3);
}

TEST_F(EmpresaPedidosProveedor, DescuentoDeCosteSegunLasOpcionesDeCompras) {
    struct Caso {
        const char* lineal;
        const char* cascada;
        const char* esperado;  // Descuento:DtoCascada1 of the AZ01 line
    };
    // With linear on, the 10 goes to Descuento whatever the cascade option says. With only cascade
    // on, it goes to DtoCascada1. With both off, neither field gets it.
    const Caso casos[] = {{"Si", "Si", "10:0"}, {"No", "Si", "0:10"}, {"No", "No", "0:0"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.lineal) + "/" + c.cascada);
        // Earlier orders are cleared per case so the AZ01 query returns a single row.
        empresa.ejecuta("delete from LinPedidosCompras");
        empresa.ejecuta("delete from CabPedidosCompras");
        OpCompras().DescuentoLinealLC = QLatin1String(c.lineal);
        OpCompras().DescuentoCascadaLC = QLatin1String(c.cascada);
        ASSERT_NO_THROW(PedidosProveedorVenta::DelPrograma().Genera(kPedido, Condiciones()));
        EXPECT_EQ(Texto("select cast( Descuento as integer ) || ':' || cast( DtoCascada1 as integer )"
                        " from LinPedidosCompras where Articulo = 'AZ01'"),
                  c.esperado);
    }
}

TEST_F(EmpresaPedidosProveedor, NumeraTrasElUltimoDeLaSerie) {
    // Keys far above those the generator hands out, so only the numbers can clash.
    empresa.ejecuta("insert into CabPedidosCompras( Documento, Pedido, Codigo ) values( 800001, 'B00007', 1 )");
    empresa.ejecuta("insert into CabPedidosCompras( Documento, Pedido, Codigo ) values( 800002, 'C00040', 1 )");
    const TResultadoPedidosProveedor r = PedidosProveedorVenta::DelPrograma().Genera(kPedido, Condiciones());
    EXPECT_EQ(r.Pedidos, (QStringList{"B00008", "B00009", "B00010"}));
}

TEST_F(EmpresaPedidosProveedor, CondicionesRechazadasNoHacenNada) {
    struct Caso {
        const char* serie;
        const char* fecha;
        const char* entrega;
        const char* mensaje;
    };
    // The refusals are: an empty series; a blank order date; 31/02, a day that does not exist; day
    // 32 in the delivery date; and a delivery date without its year.
    const Caso casos[] = {
        {"", "15/03", "20/03/26", "Error en Serie PEDIDO ..."},
        {"B", "  /  ", "20/03/26", "Revise Condiciones de Validación ..."},
        {"B", "31/02", "20/03/26", "Revise Condiciones de Validación ..."},
        {"B", "15/03", "32/03/26", "Revise Condiciones de Validación ..."},
        {"B", "15/03", "20/03", "Revise Condiciones de Validación ..."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.serie) + " " + c.fecha + " " + c.entrega);
        TCondicionesPedidoProveedor cond = Condiciones();
        cond.Serie = QString::fromUtf8(c.serie);
        cond.FechaPedido = QString::fromUtf8(c.fecha);
        cond.FechaEntrega = QString::fromUtf8(c.entrega);
        // Any exception other than negocio::Rechazo escapes the loop and fails the test.
        try {
            PedidosProveedorVenta::DelPrograma().Genera(kPedido, cond);
            ADD_FAILURE() << "generado";
        } catch (const negocio::Rechazo& e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(c.mensaje));
        }
    }
    // No refused case left a header behind.
    EXPECT_EQ(Numero("select count(*) from CabPedidosCompras"), 0);

    // No delivery date is no error: the orders carry none.
    TCondicionesPedidoProveedor sinEntrega = Condiciones();
    // A blank delivery mask is accepted, and all three headers then have a null
    // FechaEntregaPedido.
    sinEntrega.FechaEntrega = QStringLiteral("  /  /  ");
    ASSERT_NO_THROW(PedidosProveedorVenta::DelPrograma().Genera(kPedido, sinEntrega));
    EXPECT_EQ(Numero("select count(*) from CabPedidosCompras where FechaEntregaPedido is null"), 3);
}

TEST_F(EmpresaPedidosProveedor, UnFalloAMitadNoDejaNada) {
    // The second supplier's line is refused by the database, after the first order was written.
    empresa.ejecuta("alter table LinPedidosCompras add constraint ChkPruebaTubo check( Articulo <> 'TUBO' )");
    const QString antes = LineasVenta();
    // The count of NumerosCuentas is taken so the test can show the failed run handed out no order
    // numbers.
    const double numeros = Numero("select count(*) from NumerosCuentas");
    try {
        PedidosProveedorVenta::DelPrograma().Genera(kPedido, Condiciones());
        ADD_FAILURE() << "generado";
    } catch (const negocio::FalloRun& e) {
        EXPECT_EQ(e.message(), "Error Generando Pedido Compras");
        // The database's reason is kept for the log.
        EXPECT_TRUE(e.Motivo().contains("CHKPRUEBATUBO", Qt::CaseInsensitive)) << e.Motivo().toStdString();
    }
    // Headers, lines, numbers and the sales lines' APedir/PedidasProveedor all end as they were
    // before the run.
    EXPECT_EQ(Numero("select count(*) from CabPedidosCompras"), 0);
    EXPECT_EQ(Numero("select count(*) from LinPedidosCompras"), 0);
    EXPECT_EQ(Numero("select count(*) from NumerosCuentas"), numeros);
    EXPECT_EQ(LineasVenta(), antes);
}

// ---------------------------------------------------------------------------------------------
// The supplier-order page of the serving window

class EmpresaPedidosProveedorVentana : public EmpresaPedidosProveedor {
protected:
    void SetUp() override {
        EmpresaPedidosProveedor::SetUp();
        // The window's sales-order header set is reopened on the fixture's order alone.
        fb::DataSet& c = DMPedidos().FCabPedidosVentas;
        c.close();
        c.selectSql = {QStringLiteral("select * from CabPedidosVentas where Documento = 900001")};
        c.open();
    }
};

TEST_F(EmpresaPedidosProveedorVentana, GeneraConLoTecleadoYDevuelveLosNumeros) {
    THALBARANARPEDIDOS w;
    w.PAlbaranarPedidos->setCurrentWidget(w.TPedidoToPedido);
    w.EPedidoPedidoToPedido->setText("A00001");
    w.show();
    // Active, so leaving a field formats it as for a user.
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    // The list is seeded so the emptiness checked after the refused run shows it was cleared.
    DMFactu().PedidosComprasGenerados = QStringList{"viejo"};

    // No series: told, the focus on it, nothing made, still open.
    w.EFechaPedidoToPedido->setFocus();
    // "1503" typed into the active window is formatted to "15/03" when the field is left.
    QTest::keyClicks(w.EFechaPedidoToPedido, "1503");
    QTest::mouseClick(w.BProcesaPedidoToPedido, Qt::LeftButton);
    EXPECT_EQ(mensajes->textos(), QStringList{"Error en Serie PEDIDO ..."});
    EXPECT_EQ(w.focusWidget(), w.ESeriePedidoToPedido);
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(DMFactu().PedidosComprasGenerados.isEmpty());
    EXPECT_EQ(w.EFechaPedidoToPedido->text(), "15/03");

    // A wrong delivery date typed is refused by the field itself on leaving it.
    mensajes->limpia();
    QTest::keyClicks(w.ESeriePedidoToPedido, "B");
    w.EFechaEntregaPedidoToPedido->setFocus();
    // Day 32 is refused by the field when focus moves on, and the field is emptied.
    QTest::keyClicks(w.EFechaEntregaPedidoToPedido, "320326");
    w.EAtencionPedidoToPedido->setFocus();
    EXPECT_EQ(mensajes->textos(), QStringList{"Formato Fecha no Correcto ...,"});
    EXPECT_TRUE(w.EFechaEntregaPedidoToPedido->text().trimmed().isEmpty());

    // One that got there all the same: told, the focus on it, nothing made.
    mensajes->limpia();
    // setText skips the field's own check, so the date reaches the button, whose validation
    // refuses it.
    w.EFechaEntregaPedidoToPedido->setText("320326");
    QTest::mouseClick(w.BProcesaPedidoToPedido, Qt::LeftButton);
    EXPECT_EQ(mensajes->textos(), QStringList{"Revise Condiciones de Validación ..."});
    EXPECT_EQ(w.focusWidget(), w.EFechaEntregaPedidoToPedido);
    EXPECT_EQ(Numero("select count(*) from CabPedidosCompras"), 0);

    mensajes->limpia();
    w.EFechaEntregaPedidoToPedido->clear();
    QTest::keyClicks(w.EFechaEntregaPedidoToPedido, "200326");
    w.EAtencionPedidoToPedido->setFocus();
    QTest::keyClicks(w.EAtencionPedidoToPedido, "Sr. Gil");
    // "Parcial" orders only what is left: AZ01 gets 4 units, not 10.
    w.CUnidadesPedidoToPedido->setCurrentIndex(w.CUnidadesPedidoToPedido->findText("Parcial"));
    EXPECT_EQ(w.EFechaPedidoToPedido->text(), "15/03");
    EXPECT_EQ(w.EFechaEntregaPedidoToPedido->text(), "20/03/26");
    pruebas::Captura(w, QStringLiteral("THALBARANARPEDIDOS_pedidocompra"));
    QTest::mouseClick(w.BProcesaPedidoToPedido, Qt::LeftButton);
    EXPECT_EQ(mensajes->textos(), QStringList{"Pedido(s) Compras Generado(s) Satisfactoriamente ..."});
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_EQ(DMFactu().PedidosComprasGenerados, (QStringList{"B00001", "B00002", "B00003"}));
    EXPECT_EQ(Texto("select AtencionDe || ' ' || FechaEntrega from CabPedidosCompras where Pedido = 'B00002'"),
              "Sr. Gil 200326");
    EXPECT_EQ(Numero("select Unidades from LinPedidosCompras where Articulo = 'AZ01'"), 4);
}

TEST_F(EmpresaPedidosProveedorVentana, UnFalloSeMuestraYLaVentanaSigue) {
    empresa.ejecuta("alter table LinPedidosCompras add constraint ChkPruebaTubo check( Articulo <> 'TUBO' )");
    THALBARANARPEDIDOS w;
    w.PAlbaranarPedidos->setCurrentWidget(w.TPedidoToPedido);
    w.show();
    w.ESeriePedidoToPedido->setText("B");
    w.EFechaPedidoToPedido->setText("1503");
    // The click handler is called directly, so the run fails on the TUBO check. The message is
    // shown, the window stays open and unaccepted, the list stays empty and no header remains.
    w.BProcesaPedidoToPedidoClick();
    EXPECT_EQ(mensajes->textos(), QStringList{"Error Generando Pedido Compras"});
    EXPECT_TRUE(w.isVisible());
    EXPECT_NE(w.result(), QDialog::Accepted);
    EXPECT_TRUE(DMFactu().PedidosComprasGenerados.isEmpty());
    EXPECT_EQ(Numero("select count(*) from CabPedidosCompras"), 0);
}

}  // namespace
