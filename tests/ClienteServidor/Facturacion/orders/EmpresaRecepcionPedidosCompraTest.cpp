// Receiving a purchase order without the window: what each kind writes into the receipt and back
// into the order, the transfer to the second warehouse, the receipt's date, one line into an
// existing receipt, and failures half-way that leave the database as it was.
#include <gtest/gtest.h>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/negocio/compras/RecepcionPedidosCompra.h"
#include "tests/ClienteServidor/Facturacion/negocio/FalloRunPrueba.h"
#include "tests/ClienteServidor/Facturacion/orders/RecepcionCompraPrueba.h"

namespace {

using pruebas::Falla;
using Fallo = pruebas::TFalloRun;

// Helpers that flatten the company copy's tables into single strings, so each expectation compares
// one text against a literal; `kPedido`, `Texto`, `Numero`, `Foto` and `RechazaLineaDe` come from
// the base.
class EmpresaRecepcionCompra : public pruebas::ConPedidoCompra {
protected:
    // The date "15/03", the supplier's note "PROV-88" and payment form 3 come back in the receipt
    // header as 1503, PROV-88 and 3, which the header expectation of the parameterised case
    // checks.
    TCondicionesRecepcion Condiciones(const char* tipo) {
        TCondicionesRecepcion c;
        c.Tipo = QString::fromLatin1(tipo);
        c.FechaAlbaran = QStringLiteral("15/03");
        c.SuAlbaran = QStringLiteral("PROV-88");
        c.FormaPago = 3;
        return c;
    }
    // Finds the receipt's internal Documento from its visible number, limited to the working
    // period, so a receipt with the same number in another year is never picked up. It returns
    // empty text when there is no match, which later expectations guard against before using the
    // result in further queries.
    QString Recepcion(const QString& albaran) {
        return Texto(QString("select Documento from CabCompras where Albaran = '%1' and Periodo = '%2'")
                         .arg(albaran, TAp().Periodo));
    }
    // Receipt lines: article:units:total units:amount:order line.
    QString Lineas(const QString& documento) {
        // The inner select orders by Primario so that the list follows the order of the lines. The
        // casts drop decimals, so an amount of 90.00 reads as 90.
        return Texto("select list( Articulo || ':' || cast( Unidades as integer ) || ':' ||"
                     " cast( TotalUnidades as integer ) || ':' || cast( Importe as integer ) || ':' ||"
                     " cast( LineaPedido as integer ), ' ' ) from ( select * from LinCompras where Documento = " +
                     documento + " order by Primario )");
    }
    // Order lines: units/received/total units/pieces/metres.
    QString LineasPedido() {
        // Lists every order line in the table, not only those of `kPedido`. Comparing the list
        // before and after a call therefore also catches writes to other orders.
        return Texto("select list( cast( Unidades as integer ) || '/' || cast( Servidas as integer ) || '/' ||"
                     " cast( TotalUnidades as integer ) || '/' || cast( Piezas as integer ) || '/' ||"
                     " cast( MetrosCuadrados as integer ), ' ' ) from ( select * from LinPedidosCompras order by"
                     " Primario )");
    }
    // Each entry reads number:article:origin>destination:units:date. One transfer number shared by
    // several entries means they were written as a single transfer.
    QString Traspases() {
        return Texto("select list( Traspase || ':' || Articulo || ':' || Origen || '>' || Destino || ':' ||"
                     " cast( Unidades as integer ) || ':' || FechaTraspase, ' ' ) from ( select * from Traspases"
                     " order by Primario )");
    }
};

// `pendiente` is the order header's Pendiente flag after the receipt, with null read as 0.
struct CasoTipo {
    const char* tipo;
    const char* lineas;  // receipt lines
    const char* pedido;  // order lines afterwards
    int pendiente;
};

class EmpresaRecepcionCompraTipo : public EmpresaRecepcionCompra, public ::testing::WithParamInterface<CasoTipo> {};

TEST_P(EmpresaRecepcionCompraTipo, EscribeRecepcionYPedido) {
    const CasoTipo& c = GetParam();
    // Setting `EntradaBusqueda` to a value beforehand lets the end of the test prove that the
    // receipt clears it.
    OpCompras().FormaPagoCC = QStringLiteral("Si");
    DMFactu().EntradaBusqueda = QStringLiteral("E00009");
    // With no series given, the first receipt of the period gets the number 000001.
    const TResultadoRecepcion r = RecepcionPedidosCompra::GeneraAlbaranCompra(kPedido, Condiciones(c.tipo));
    EXPECT_EQ(r.Albaran, "000001");
    EXPECT_FALSE(r.SoloCabecera);
    EXPECT_TRUE(r.Traspase.isEmpty());
    const QString doc = Recepcion(r.Albaran);
    ASSERT_FALSE(doc.isEmpty());
    EXPECT_EQ(Lineas(doc), QString::fromLatin1(c.lineas));
    // Worked from the starting order lines, which the "No Servir" case leaves untouched
    // (10/4/10/40/10, 5/0/5/5/0, 8/8/8/0/0). "Parcial" receives each line's Servidas: AZ01 takes 4
    // of 10 and leaves 6, CJ03 takes 8 of 8 and leaves 0, and AZ02 with 0 gets no receipt line.
    // "Completo" receives everything: AZ01 10 units for 90, which is 9 each, so the 4 units in
    // "Parcial" come to 36.
    EXPECT_EQ(LineasPedido(), QString::fromLatin1(c.pedido));
    // Only "Completo" sets the flag to 1 here, when nothing is left to receive. "Parcial" leaves
    // it at 0 because units are still outstanding.
    EXPECT_EQ(Numero("select coalesce( Pendiente, 0 ) from CabPedidosCompras"), c.pendiente);
    // The header from the order, the supplier's account and the serving page.
    EXPECT_EQ(Texto("select Proveedor || ' ' || Codigo || ' ' || FechaDocumento || ' ' || Mes || ' ' || SuAlbaran ||"
                    " ' ' || NuestroPedido || ' ' || RecEquivalencia || ' ' || cast( TantoGeneral as integer ) || ' ' ||"
                    " cast( TantoProntoPago as integer ) || ' ' || cast( Portes as integer ) || ' ' || Almacen || ' ' ||"
                    " FormaPago || ' ' || Periodo from CabCompras where Documento = " + doc)
                  .toStdString(),
              QString("400000001 1 1503 3 PROV-88 C00001 1 3 2 15 1 3 %1").arg(TAp().Periodo).toStdString());
    // The receipt screen opens on the receipt made.
    EXPECT_EQ(QString(DMFactu().AlbaranBusqueda), "000001");
    // Once the search number points at 000001, the typed entry is emptied so that the receipt
    // screen opens on the new receipt.
    EXPECT_TRUE(QString(DMFactu().EntradaBusqueda).isEmpty());
}

// Cases are named by index because names such as "No Servir" contain a space, which a test name
// cannot hold.
INSTANTIATE_TEST_SUITE_P(
    Tipos, EmpresaRecepcionCompraTipo,
    ::testing::Values(
        CasoTipo{"Completo", "AZ01:10:10:90:700101 AZ02:5:5:15:700102 CJ03:8:8:16:700103", "0/0/0/40/10 0/0/0/5/0 0/0/0/0/0",
                 1},
        // Only the lines marked received; the order keeps its pieces and metres.
        CasoTipo{"Parcial", "AZ01:4:4:36:700101 CJ03:8:8:16:700103", "6/0/6/40/10 5/0/5/5/0 0/0/0/0/0", 0},
        CasoTipo{"No Servir", "", "10/4/10/40/10 5/0/5/5/0 8/8/8/0/0", 0}),
    [](const ::testing::TestParamInfo<CasoTipo>& i) { return std::to_string(i.index); });

// With Servidas equal to Unidades on every line, "Parcial" takes everything: each order line falls
// to 0/0/0 while keeping its pieces and metres, and Pendiente becomes 1, exactly as with
// "Completo".
TEST_F(EmpresaRecepcionCompra, ParcialDeTodoLoQuedaDejaElPedidoPendiente) {
    empresa.ejecuta("update LinPedidosCompras set Servidas = Unidades");
    const TResultadoRecepcion r = RecepcionPedidosCompra::GeneraAlbaranCompra(kPedido, Condiciones("Parcial"));
    EXPECT_EQ(LineasPedido(), "0/0/0/40/10 0/0/0/5/0 0/0/0/0/0");
    EXPECT_EQ(Numero("select Pendiente from CabPedidosCompras"), 1);
}

// Without an order number, the receipt lines are still copied from the order lines with their
// LineaPedido keys. However, the order lines keep their units and no header, neither this one nor
// the inserted one, gets Pendiente = 1.
TEST_F(EmpresaRecepcionCompra, CompletoSinNumeroDePedidoNoTocaElDocumento) {
    empresa.ejecuta("update CabPedidosCompras set Pedido = null");
    // Another document without a number must not be marked either.
    empresa.ejecuta("insert into CabPedidosCompras( Documento, Proveedor ) values( 700002, '400000001' )");
    const QString antes = LineasPedido();
    const TResultadoRecepcion r = RecepcionPedidosCompra::GeneraAlbaranCompra(kPedido, Condiciones("Completo"));
    EXPECT_EQ(Lineas(Recepcion(r.Albaran)), "AZ01:10:10:90:700101 AZ02:5:5:15:700102 CJ03:8:8:16:700103");
    EXPECT_EQ(LineasPedido(), antes);
    EXPECT_EQ(Numero("select count(*) from CabPedidosCompras where Pendiente = 1"), 0);
}

// "Por Ubicaciones" uses up the number 000001 but writes only the header. The order is left as it
// was, and the search number stays empty, so the receipt screen is not pointed at it.
TEST_F(EmpresaRecepcionCompra, PorUbicacionesSoloLaCabecera) {
    const QString pedido = LineasPedido();
    const TResultadoRecepcion r = RecepcionPedidosCompra::GeneraAlbaranCompra(kPedido, Condiciones("Por Ubicaciones"));
    EXPECT_TRUE(r.SoloCabecera);
    EXPECT_EQ(r.Albaran, "000001");
    EXPECT_EQ(Numero("select count(*) from LinCompras where Documento = " + Recepcion(r.Albaran)), 0);
    EXPECT_EQ(LineasPedido(), pedido);
    EXPECT_TRUE(QString(DMFactu().AlbaranBusqueda).isEmpty());
}

// The series B continues from the highest B number in the working period: B00007 gives B00008. The
// B00050 from 1999 is ignored.
TEST_F(EmpresaRecepcionCompra, SerieYFechaDelPeriodo) {
    TCondicionesRecepcion c = Condiciones("No Servir");
    c.Serie = QStringLiteral("B");
    c.FechaAlbaran = QStringLiteral("1503");  // as typed, without the slash
    empresa.ejecuta(QString("insert into CabCompras( Documento, Albaran, Periodo ) values( 600002, 'B00007', '%1' )")
                        .arg(TAp().Periodo));
    // The same series of another period does not count.
    empresa.ejecuta("insert into CabCompras( Documento, Albaran, Periodo ) values( 600003, 'B00050', '1999' )");
    // The typed "1503" is accepted without the slash and read as 15 March, in the year of the
    // working period, both for FechaAlb and for SuFecha.
    const TResultadoRecepcion r = RecepcionPedidosCompra::GeneraAlbaranCompra(kPedido, c);
    EXPECT_EQ(r.Albaran, "B00008");
    // The year is the working period's.
    EXPECT_EQ(Texto("select extract( day from FechaAlb ) || '/' || extract( month from FechaAlb ) || '/' ||"
                    " extract( year from FechaAlb ) || ' ' || extract( year from SuFecha ) from CabCompras"
                    " where Albaran = 'B00008'"),
              QString("15/3/%1 %1").arg(TAp().Periodo));
}

TEST_F(EmpresaRecepcionCompra, FechaNoValidaSeRechazaSinEscribir) {
    const QString antes = Foto();
    // "31/02" is not a real day, "" is empty, and "15/3" has a one-digit month. All three are
    // refused, while "15/03" and "1503" elsewhere are accepted.
    for (const char* fecha : {"31/02", "", "15/3"}) {
        TCondicionesRecepcion c = Condiciones("Completo");
        c.FechaAlbaran = QString::fromLatin1(fecha);
        // `Falla` captures what the call throws into a `Fallo`. `Rechazo` true marks a refusal of
        // the input, as opposed to a database failure, which leaves it false.
        const Fallo f = Falla([&] { RecepcionPedidosCompra::GeneraAlbaranCompra(kPedido, c); });
        EXPECT_TRUE(f.Rechazo) << fecha;
        EXPECT_EQ(f.Mensaje, QString::fromUtf8("Revise Condiciones de Validación ...")) << fecha;
        // The snapshot is compared after every attempt, so a partial write from one bad date
        // cannot hide behind the next one.
        EXPECT_EQ(Foto(), antes) << fecha;
    }
}

// An order gone since the window was opened is refused like a bad condition: nothing written.
TEST_F(EmpresaRecepcionCompra, PedidoAusenteSeRechazaSinEscribir) {
    const QString antes = Foto();
    // 777777 stands for an order that does not exist, as opposed to a bad condition.
    const Fallo f = Falla([&] { RecepcionPedidosCompra::GeneraAlbaranCompra(777777, Condiciones("Completo")); });
    EXPECT_TRUE(f.Rechazo);
    EXPECT_EQ(f.Mensaje, "Pedido No Existe ...");
    EXPECT_EQ(Foto(), antes);
    // The search number is not set, so the receipt screen is not sent to a receipt that was never
    // written.
    EXPECT_TRUE(QString(DMFactu().AlbaranBusqueda).isEmpty());
}

// With `DiscoCV` on, the received lines are also moved from warehouse 1 to warehouse 2. All three
// entries share the transfer number 000001. The moved units 2, 1 and 4 are not the received 10, 5
// and 8; the decimals case shows that they follow the order line's UnidadesB.
TEST_F(EmpresaRecepcionCompra, DiscoTraspasaLoRecibidoConUnSoloNumero) {
    OpVentas().DiscoCV = QStringLiteral("Si");
    const TResultadoRecepcion r = RecepcionPedidosCompra::GeneraAlbaranCompra(kPedido, Condiciones("Completo"));
    EXPECT_EQ(r.Traspase, "000001");
    EXPECT_EQ(Traspases(), "000001:AZ01:1>2:2:1503 000001:AZ02:1>2:1:1503 000001:CJ03:1>2:4:1503");
    // Each entry carries the description "Articulo <code>", and both its Fecha and its Periodo are
    // those of the working period.
    EXPECT_EQ(Texto("select list( distinct Denominacion || ' ' || extract( year from Fecha ) || ' ' || Periodo )"
                    " from Traspases where Articulo = 'AZ01'"),
              QString("Articulo AZ01 %1 %1").arg(TAp().Periodo));
}

// Second units with decimals move as they are (2.5, not 25).
TEST_F(EmpresaRecepcionCompra, DiscoTraspasaUnidadesConDecimales) {
    OpVentas().DiscoCV = QStringLiteral("Si");
    empresa.ejecuta("update LinPedidosCompras set UnidadesB = 2.5 where Primario = 700101");
    const TResultadoRecepcion r = RecepcionPedidosCompra::GeneraAlbaranCompra(kPedido, Condiciones("Completo"));
    EXPECT_DOUBLE_EQ(Numero("select Unidades from Traspases where Articulo = 'AZ01'"), 2.5);
}

TEST_F(EmpresaRecepcionCompra, DiscoSoloMueveLasLineasRecibidas) {
    OpVentas().DiscoCV = QStringLiteral("Si");
    const TResultadoRecepcion parcial = RecepcionPedidosCompra::GeneraAlbaranCompra(kPedido, Condiciones("Parcial"));
    // "Parcial" moves only AZ01 and CJ03, the lines that got receipt lines. AZ02, which had
    // nothing marked, is not moved.
    EXPECT_EQ(Traspases(), "000001:AZ01:1>2:2:1503 000001:CJ03:1>2:4:1503");
    // Nothing received, nothing moved.
    const TResultadoRecepcion nada = RecepcionPedidosCompra::GeneraAlbaranCompra(kPedido, Condiciones("Parcial"));
    // After the first "Parcial", the order lines' Servidas are 0, so the second call receives
    // nothing and hands back no transfer number.
    EXPECT_TRUE(nada.Traspase.isEmpty());
    EXPECT_EQ(Numero("select count(*) from Traspases"), 2);
}

TEST_F(EmpresaRecepcionCompra, FalloEnLaTerceraLineaDejaTodoComoEstaba) {
    OpVentas().DiscoCV = QStringLiteral("Si");
    // The CJ03 line is the third of the three. By then the first two receipt lines have been
    // written, so this checks that they are undone as well.
    RechazaLineaDe("CJ03");
    // The snapshot is taken after `RechazaLineaDe`, so whatever that call creates is part of the
    // baseline and only the receipt's own effects are compared.
    const QString antes = Foto();
    const Fallo f = Falla([&] { RecepcionPedidosCompra::GeneraAlbaranCompra(kPedido, Condiciones("Completo")); });
    // A failure raised by the database is not a refusal. `Mensaje` is what the user sees, and
    // `Motivo` keeps the database's own text.
    EXPECT_FALSE(f.Rechazo);
    EXPECT_TRUE(f.Mensaje.contains("Fallo de prueba al recibir")) << f.Mensaje.toStdString();
    // The database's own reason goes with it for the log.
    EXPECT_TRUE(f.Motivo.contains("Fallo de prueba al recibir")) << f.Motivo.toStdString();
    EXPECT_EQ(Foto(), antes);
    EXPECT_TRUE(QString(DMFactu().AlbaranBusqueda).isEmpty());
}

TEST_F(EmpresaRecepcionCompra, FalloAlTraspasarDejaTodoComoEstaba) {
    OpVentas().DiscoCV = QStringLiteral("Si");
    // A Firebird exception and a before-insert trigger make the second transfer entry (AZ02) fail.
    // At that point the receipt and its lines are already written, and the snapshot must still
    // match.
    empresa.ejecuta("create exception EPruebaTraspase 'Fallo de prueba al traspasar'");
    empresa.ejecuta("create trigger TPruebaTraspase for Traspases before insert as begin"
                    " if (new.Articulo = 'AZ02') then exception EPruebaTraspase; end");
    const QString antes = Foto();
    const Fallo f = Falla([&] { RecepcionPedidosCompra::GeneraAlbaranCompra(kPedido, Condiciones("Completo")); });
    EXPECT_TRUE(f.Mensaje.contains("Fallo de prueba al traspasar")) << f.Mensaje.toStdString();
    EXPECT_EQ(Foto(), antes);
}

// ---- One order line into an existing receipt.

struct CasoLinea {
    // `factor` selects how the pieces and metres turn into units. `linea` and `unidadesServidas`
    // are the expected receipt line and the units handed back.
    const char* factor;
    double piezas, metros;
    const char* linea;  // units (or "-"):total units:amount
    double unidadesServidas;
};

// Builds one AZ02 line for receipt R00001, which the queries find as document 600001. Price 10
// less 50% makes 5 per unit.
class EmpresaRecepcionLinea : public EmpresaRecepcionCompra, public ::testing::WithParamInterface<CasoLinea> {
protected:
    TLineaRecepcion Linea(const char* factor, double piezas, double metros) {
        TLineaRecepcion l;
        l.Albaran = QStringLiteral("R00001");
        l.Articulo = QStringLiteral("AZ02");
        l.Denominacion = QStringLiteral("Azulejo suelto");
        l.Factor = QString::fromLatin1(factor);
        l.Ubicacion = QStringLiteral("A-12");
        l.Piezas = piezas;
        l.Metros = metros;
        l.Precio = 10;
        l.Descuento = 50;
        return l;
    }
};

// Worked cases: "Pzs." with 4 pieces gives 4 units and 4 × 5 = 20. "Mts." with 2 metres gives 2
// units and 10. "Cjs." leaves Unidades null, with 0 total, 0 amount and 0 handed back. The pieces
// and metres are handed back as given in every case.
TEST_P(EmpresaRecepcionLinea, UnidadesSegunElFactor) {
    const CasoLinea& c = GetParam();
    const TResultadoLinea r = RecepcionPedidosCompra::GeneraLineaCompra(Linea(c.factor, c.piezas, c.metros));
    EXPECT_EQ(Texto("select coalesce( cast( Unidades as integer ), '-' ) || ':' || cast( TotalUnidades as integer ) ||"
                    " ':' || cast( Importe as integer ) from LinCompras where Documento = 600001"),
              QString::fromLatin1(c.linea));
    // Always VAT class 2 at the company's second rate, whatever the article's.
    EXPECT_EQ(Texto("select TipoIva || ' ' || Ubicacion || ' ' || Articulo || ' ' || Periodo from LinCompras"),
              QString("2 A-12 AZ02 %1").arg(TAp().Periodo));
    // The VAT percentage is the company's `Iva2`, matching the fixed class 2.
    EXPECT_DOUBLE_EQ(Numero("select Iva from LinCompras"), TAp().Iva2);
    EXPECT_DOUBLE_EQ(r.UnidadesServidas, c.unidadesServidas);
    EXPECT_DOUBLE_EQ(r.PiezasServidas, c.piezas);
    EXPECT_DOUBLE_EQ(r.MetrosServidos, c.metros);
}

INSTANTIATE_TEST_SUITE_P(Factores, EmpresaRecepcionLinea,
                         ::testing::Values(CasoLinea{"Pzs.", 4, 2, "4:4:20", 4}, CasoLinea{"Mts.", 4, 2, "2:2:10", 2},
                                           CasoLinea{"Cjs.", 4, 2, "-:0:0", 0}),
                         [](const ::testing::TestParamInfo<CasoLinea>& i) { return std::to_string(i.index); });

// 4 pieces with "Pzs." hand back 4 units, so an order line of 10 units is left with 6.
TEST_F(EmpresaRecepcionLinea, CuatroDeDiezPiezasDejanSeis) {
    const TResultadoLinea r = RecepcionPedidosCompra::GeneraLineaCompra(Linea("Pzs.", 4, 0));
    // The purchase-order screen takes what was handed back from its line of 10 units.
    EXPECT_DOUBLE_EQ(10 - r.UnidadesServidas, 6);
}

// Cases: a location of only spaces, which counts as blank; a receipt number that does not exist;
// R00002, which exists only in 1999; and an empty number. The snapshot is checked after each one.
TEST_F(EmpresaRecepcionLinea, SinUbicacionORecepcionDesconocidaNoEscribe) {
    // The same number in another period is not the receipt of this one.
    empresa.ejecuta("insert into CabCompras( Documento, Albaran, Periodo ) values( 600004, 'R00002', '1999' )");
    const QString antes = Foto();
    struct {
        const char* albaran;
        const char* ubicacion;
        const char* error;
    } casos[] = {{"R00001", "  ", "Introduzca Ubicación ..."},
                 {"R00099", "A-12", "Documento no Valido ..."},
                 {"R00002", "A-12", "Documento no Valido ..."},
                 {"", "A-12", "Documento no Valido ..."}};
    for (const auto& c : casos) {
        TLineaRecepcion l = Linea("Pzs.", 4, 0);
        l.Albaran = QString::fromLatin1(c.albaran);
        l.Ubicacion = QString::fromLatin1(c.ubicacion);
        const Fallo f = Falla([&] { RecepcionPedidosCompra::GeneraLineaCompra(l); });
        EXPECT_TRUE(f.Rechazo) << c.albaran;
        EXPECT_EQ(f.Mensaje, QString::fromUtf8(c.error)) << c.albaran;
        EXPECT_EQ(Foto(), antes) << c.albaran;
    }
}

TEST_F(EmpresaRecepcionLinea, FalloAlEscribirLaLineaNoDevuelveNada) {
    RechazaLineaDe("AZ02");
    const QString antes = Foto();
    const Fallo f = Falla([&] { RecepcionPedidosCompra::GeneraLineaCompra(Linea("Pzs.", 4, 0)); });
    // The article's line write fails in the database. This is a failure rather than a refusal, and
    // nothing is left behind.
    EXPECT_FALSE(f.Rechazo);
    EXPECT_TRUE(f.Mensaje.contains("Fallo de prueba al recibir")) << f.Mensaje.toStdString();
    EXPECT_EQ(Foto(), antes);
}

}  // namespace
