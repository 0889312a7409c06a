// Purchase-order lines through their service on a company database: order and quote lines saved,
// edited and deleted with what the database keeps pending to receive; a line inserted between
// two; the piece number of an article kept by pieces; the article a typed code stands for and
// what it brings to a line; the VAT classes of the company's rates.
#include <gtest/gtest.h>

#include <functional>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/negocio/compras/LineasPedidosCompras.h"
#include "IBObjetos/db/Error.h"
#include "tests/support/ModulosPrueba.h"

namespace {

// Fixture on a company database: SetUp seeds four articles and two purchase headers, and the
// helpers read back through plain SQL what the service under test wrote.
class EmpresaLineasPedidosCompras : public pruebas::ConModulosEmpresa {
protected:
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        // The period comes from the module record, so the rows inserted here match the period that
        // the service and PendientesRecibir query.
        periodo = modulos->Ap().Periodo;
        // A1 and A2 are plain articles, P1 becomes the one kept by pieces, and T$1 has a last
        // purchase price yet is expected below to bring price 0.
        for (const char* a : {"A1", "A2", "P1", "T$1"})
            empresa.ejecuta(QString("insert into Articulos( CodigoArticulos, Denominacion, Stock, Iva, Periodo )"
                                    " values( '%1', 'Artículo %1', 'Si', 21, '%2' )")
                                .arg(a, periodo));
        empresa.ejecuta("update Articulos set StockPiezas = 'Si' where CodigoArticulos = 'P1'");
        // Only A1 and T$1 get a last purchase price, so the cases can tell whether the line price
        // comes from it (A1, 7.5) or from the cost price (A2, 6).
        empresa.ejecuta("update Stocks set PrecioUltimaC = 7.5 where CodigoStocks in ( 'A1', 'T$1' )");
        // The header with an order code gives order lines; the one with only a quote code gives
        // quote lines, whose units stay out of what is pending to receive.
        pedido = Cabecera(900001, "A00001", "");
        presupuesto = Cabecera(900002, "", "P00001");
    }

    // Empty codes go in as SQL null, and the document number is written with no decimals, so
    // 900001 stays an integer literal in the statement.
    double Cabecera(double documento, const char* pedido, const char* presupuesto) {
        empresa.ejecuta(QString("insert into CabPedidosCompras( Documento, Pedido, Presupuesto, Codigo, Denominacion )"
                                " values( %1, %2, %3, 7, 'Proveedor' )")
                            .arg(documento, 0, 'f', 0)
                            .arg(*pedido ? QString("'%1'").arg(pedido) : QString("null"))
                            .arg(*presupuesto ? QString("'%1'").arg(presupuesto) : QString("null")));
        return documento;
    }

    // A new line with VAT 21 in class "2"; Primario keeps its default so GrabaLinea inserts it and
    // fills the key in.
    static TLineaPedidoCompras Linea(double documento, const char* articulo, double unidades, double precio) {
        TLineaPedidoCompras l;
        l.Documento = documento;
        l.Articulo = articulo;
        l.Denominacion = QString("Línea %1").arg(articulo);
        l.Unidades = unidades;
        l.Precio = precio;
        l.Iva = 21;
        l.TipoIva = "2";
        return l;
    }

    // Pending units of one article in the fixture period, read straight from Stocks so the test
    // checks what the database keeps, not what the service reports.
    double PendientesRecibir(const char* articulo) {
        return empresa.numero(QString("select Z( PendientesRecibir ) from Stocks where CodigoStocks = '%1'"
                                      " and Periodo = '%2'")
                                  .arg(QString::fromLatin1(articulo), periodo));
    }
    // The columns argument is any SQL expression; the tests join several with '|' so a whole row
    // compares as one string, such as "5|5|0|2250|473|2".
    QString Fila(double primario, const char* columnas) {
        return empresa.texto(QString("select %1 from LinPedidosCompras where Primario = %2")
                                 .arg(QString::fromLatin1(columnas))
                                 .arg(primario, 0, 'f', 0));
    }
    // One query per position ("first 1 skip k" ordered by Primario) lists the articles in line
    // order; with 4 lines, k runs 0 to 3.
    QStringList Articulos(double documento) {
        QStringList r;
        const int n = static_cast<int>(
            empresa.numero(QString("select count(*) from LinPedidosCompras where Documento = %1").arg(documento, 0, 'f', 0)));
        for (int k = 0; k < n; ++k)
            r << empresa.texto(QString("select first 1 skip %1 Articulo from LinPedidosCompras"
                                       " where Documento = %2 order by Primario")
                                   .arg(k)
                                   .arg(documento, 0, 'f', 0));
        return r;
    }

    QString periodo;
    double pedido = 0, presupuesto = 0;
};

TEST_F(EmpresaLineasPedidosCompras, LineasDePedidoYDePresupuestoYLoPendienteDeRecibir) {
    LineasPedidosCompras s(*modulos);
    TLineaPedidoCompras l = Linea(pedido, "A1", 5, 10);
    l.Descuento = 10;
    l.DtoCascada[0] = 50;
    // GrabaLinea writes back the new key and the amount: 5 × 10 = 50, less 10% gives 45, less the
    // 50% cascade gives 22.5, and VAT 21% gives 4.725, stored as 473 hundredths.
    s.GrabaLinea(l);
    ASSERT_GT(l.Primario, 0);
    // Stored computed: the ordered units the first ones, the amount after both discounts.
    EXPECT_EQ(Fila(l.Primario, "cast( TotalUnidades as integer ) || '|' || cast( Pedidas as integer ) || '|' ||"
                               " cast( Z( UnidadesPresupuesto ) as integer ) || '|' || cast( Importe * 100 as integer )"
                               " || '|' || cast( CuotaIva * 100 as integer ) || '|' || TipoIva"),
              "5|5|0|2250|473|2");
    EXPECT_DOUBLE_EQ(l.Importe, 22.5);
    EXPECT_DOUBLE_EQ(PendientesRecibir("A1"), 5);

    // A quote's line keeps its quantity apart: nothing pending to receive.
    TLineaPedidoCompras q = Linea(presupuesto, "A1", 3, 10);
    // 3 × 10 = 30 with no discounts; the units land in UnidadesPresupuesto while TotalUnidades
    // stays empty, so A1 still has only 5 pending.
    s.GrabaLinea(q);
    EXPECT_EQ(Fila(q.Primario, "cast( Z( TotalUnidades ) as integer ) || '|' || cast( UnidadesPresupuesto as integer )"
                               " || '|' || cast( Importe as integer )"),
              "0|3|30");
    EXPECT_DOUBLE_EQ(PendientesRecibir("A1"), 5);

    // An edited order line moves the pending units; another article takes them along.
    l.Unidades = 8;
    // Saving again with the same Primario updates the line: the pending units become 8, replacing
    // the 5 rather than adding to them.
    s.GrabaLinea(l);
    EXPECT_DOUBLE_EQ(PendientesRecibir("A1"), 8);
    l.Articulo = "A2";
    // Changing the article moves all 8 pending units from A1 to A2 in one save.
    s.GrabaLinea(l);
    EXPECT_DOUBLE_EQ(PendientesRecibir("A1"), 0);
    EXPECT_DOUBLE_EQ(PendientesRecibir("A2"), 8);

    // Lee reads only the lines of the given document, so the quote line in the other header is not
    // counted.
    const auto leidas = s.Lee(pedido);
    ASSERT_EQ(leidas.size(), 1u);
    EXPECT_EQ(leidas[0].Articulo, "A2");
    EXPECT_DOUBLE_EQ(leidas[0].Unidades, 8);
    EXPECT_DOUBLE_EQ(leidas[0].DtoCascada[0], 50);
    EXPECT_EQ(s.LeeLinea(q.Primario)->Articulo, "A1");

    // Deleting takes the line's units out of pending, and LeeLinea then answers with an empty
    // optional rather than a default line.
    s.BorraLinea(l.Primario);
    EXPECT_DOUBLE_EQ(PendientesRecibir("A2"), 0);
    EXPECT_TRUE(s.Lee(pedido).empty());
    EXPECT_FALSE(s.LeeLinea(l.Primario).has_value());
}

TEST_F(EmpresaLineasPedidosCompras, LineaSinCabeceraOImporteImposibleNoSeGraba) {
    LineasPedidosCompras s(*modulos);
    TLineaPedidoCompras l = Linea(123456789, "A1", 1, 1);
    // A document number with no header is refused by the database with fb::Error.
    EXPECT_THROW(s.GrabaLinea(l), fb::Error);
    TLineaPedidoCompras enorme = Linea(pedido, "A1", 1e15, 1e15);
    // 1e15 × 1e15 gives an amount no column can hold; only some exception is expected, not a
    // specific type.
    EXPECT_ANY_THROW(s.GrabaLinea(enorme));
    // Neither failed save leaves a row behind or changes what is pending.
    EXPECT_EQ(empresa.numero("select count(*) from LinPedidosCompras"), 0);
    EXPECT_DOUBLE_EQ(PendientesRecibir("A1"), 0);
}

TEST_F(EmpresaLineasPedidosCompras, LineaInsertadaEntreDosYNumeroDePieza) {
    LineasPedidosCompras s(*modulos);
    TLineaPedidoCompras a = Linea(pedido, "A1", 1, 1), b = Linea(pedido, "A2", 2, 1), c = Linea(pedido, "A1", 3, 1);
    s.GrabaLinea(a);
    s.GrabaLinea(b);
    s.GrabaLinea(c);
    TLineaPedidoCompras p = Linea(pedido, "P1", 4, 1);
    // Passing b's key inserts p before b: p takes b's Primario and b and c move one place down.
    s.GrabaLinea(p, b.Primario);
    // The new line takes the place of the one it goes before; the others move on, units and all.
    EXPECT_DOUBLE_EQ(p.Primario, b.Primario);
    EXPECT_EQ(Articulos(pedido), (QStringList{"A1", "P1", "A2", "A1"}));
    // A1 pending is 1 + 3 = 4: the lines that moved keep their units, and nothing is counted
    // twice.
    EXPECT_DOUBLE_EQ(PendientesRecibir("A1"), 4);
    EXPECT_DOUBLE_EQ(PendientesRecibir("A2"), 2);
    EXPECT_DOUBLE_EQ(PendientesRecibir("P1"), 4);
    // Only the article kept by pieces draws a piece number.
    EXPECT_GT(p.PiezaNumero, 0);
    EXPECT_EQ(Fila(p.Primario, "PiezaNumero"), QString::number(p.PiezaNumero));
    EXPECT_EQ(empresa.numero("select count(*) from LinPedidosCompras where PiezaNumero is not null"), 1);
}

TEST_F(EmpresaLineasPedidosCompras, ArticuloPorCodigoBarrasOReferencia) {
    empresa.ejecuta("update Articulos set Barras = '8410001', Barras1 = '8410002', Barras2 = '8410003',"
                    " Referencia = 'REF-A2' where CodigoArticulos = 'A2'");
    // ResuelveCodigoArticulo accepts the code, the first bar code or the reference, and trims
    // surrounding spaces; the second bar code resolves to nothing.
    LineasPedidosCompras s(*modulos);
    const std::pair<const char*, const char*> resueltos[] = {
        {"A2", "A2"}, {"8410001", "A2"}, {"REF-A2", "A2"}, {" A1 ", "A1"}, {"8410002", ""}, {"NO", ""},
        // Typed text goes in as a value, quotes and all.
        {"A2' or '1' = '1", ""}, {"", ""}};
    for (const auto& [tecleado, codigo] : resueltos) {
        SCOPED_TRACE(tecleado);
        EXPECT_EQ(s.ResuelveCodigoArticulo(tecleado), codigo);
    }
    // The article data take the secondary bar codes too.
    for (const char* codigo : {"A2", "8410001", "8410002", "8410003"}) {
        SCOPED_TRACE(codigo);
        // Unlike the resolver, CargaArticulo also finds the article by Barras1 and Barras2.
        const auto a = s.CargaArticulo(codigo, periodo, 0);
        ASSERT_TRUE(a.has_value());
        EXPECT_EQ(a->CodigoArticulos, "A2");
    }
    EXPECT_FALSE(s.CargaArticulo("NO", periodo, 0).has_value());
    EXPECT_FALSE(s.CargaArticulo("A2' or '1' = '1", periodo, 0).has_value());

    // Several warehouses: the code alone, in the header's warehouse, with its own stock.
    empresa.ejecuta(QString("update or insert into MultiAlmacen( Articulo, Almacen, Periodo, Minimos )"
                            " values( 'A2', 1, '%1', 3 ) matching( Articulo, Almacen, Periodo )")
                        .arg(periodo));
    empresa.ejecuta("update MultiAlmacen set Actuales = 9 where Articulo = 'A2' and Almacen = 1");
    // With more than one warehouse the lookup takes only the plain code and reads units and
    // minimums from the MultiAlmacen row of the requested warehouse.
    modulos->Ap().NumeroAlmacenes = 2;
    const auto a = s.CargaArticulo("A2", periodo, 1);
    ASSERT_TRUE(a.has_value());
    EXPECT_DOUBLE_EQ(a->UnidadesA, 9);
    EXPECT_DOUBLE_EQ(a->Minimos, 3);
    EXPECT_FALSE(s.CargaArticulo("8410001", periodo, 1).has_value());
    // Warehouse 2 has no MultiAlmacen row for A2, so the article is not found there.
    EXPECT_FALSE(s.CargaArticulo("A2", periodo, 2).has_value());
    ASSERT_TRUE(s.Pendientes("A2", 1).has_value());
    EXPECT_DOUBLE_EQ(s.Pendientes("A2", 1)->Minimos, 3);
}

TEST_F(EmpresaLineasPedidosCompras, LoQueElArticuloTraeALaLinea) {
    TRegistroAp& ap = modulos->Ap();
    // Company rates 10, 21, 4, 0, 0 for classes 1 to 5; the cases below expect a reduced-rate
    // supplier to get class 1 at 10.
    ap.Iva1 = 10;
    ap.Iva2 = 21;
    ap.Iva3 = 4;
    ap.Iva4 = 0;
    ap.Iva5 = 0;
    empresa.ejecuta("update Articulos set PrecioCoste = 6, DtoCoste = 15, NombreUnidades = 'M2', Tarifa3 = 9.5"
                    " where CodigoArticulos = 'A2'");
    LineasPedidosCompras s(*modulos);
    const auto a1 = s.CargaArticulo("A1", periodo, 0), a2 = s.CargaArticulo("A2", periodo, 0),
               dolar = s.CargaArticulo("T$1", periodo, 0);
    ASSERT_TRUE(a1 && a2 && dolar);
    // Tarifa3 in the table is read into index 2 of Tarifa.
    EXPECT_DOUBLE_EQ(a2->Tarifa[2], 9.5);

    struct Caso {
        const char* nombre;
        const TArticuloPedidoCompras* articulo;
        const char* lineal;
        const char* cascada;
        const char* tipoCuenta;
        double precio, descuento, cascada1, iva;
        const char* tipoIva;
        const char* factor;
    };
    const Caso casos[] = {
        {"último precio de compra", &*a1, "No", "No", "", 7.5, 0, 0, 21, "2", ""},
        {"precio de coste con su descuento", &*a2, "Si", "No", "", 6, 15, 0, 21, "2", "M2"},
        {"descuento de coste en cascada", &*a2, "No", "Si", "", 6, 0, 15, 21, "2", "M2"},
        {"artículo temporal", &*dolar, "No", "No", "", 0, 0, 0, 21, "2", ""},
        {"proveedor de tipo reducido", &*a1, "No", "No", "Rd", 7.5, 0, 0, 10, "1", ""},
        {"proveedor exento", &*a1, "No", "No", "Ex", 7.5, 0, 0, 0, "", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // The two purchase options decide where the cost discount of 15 goes: the lineal option
        // puts it in Descuento, the cascade option in the first cascade slot, and with neither the
        // line gets no discount.
        modulos->OpCompras().DescuentoLinealLC = QString(c.lineal);
        modulos->OpCompras().DescuentoCascadaLC = QString(c.cascada);
        TLineaPedidoCompras l;
        TContextoLineaPedidoCompras x;
        // "Rd" turns VAT into the class 1 rate, and "Ex" gives VAT 0 with an empty class; an empty
        // value keeps the article's 21.
        x.TipoIvaCuenta = c.tipoCuenta;
        s.AplicaArticulo(l, *c.articulo, x);
        EXPECT_EQ(l.Articulo, c.articulo->CodigoArticulos);
        EXPECT_DOUBLE_EQ(l.Precio, c.precio);
        EXPECT_DOUBLE_EQ(l.Descuento, c.descuento);
        EXPECT_DOUBLE_EQ(l.DtoCascada[0], c.cascada1);
        EXPECT_DOUBLE_EQ(l.Iva, c.iva);
        EXPECT_EQ(l.TipoIva, c.tipoIva);
        EXPECT_EQ(l.Factor, c.factor);
    }

    // A line edited keeps what was typed unless its article changed.
    TLineaPedidoCompras l;
    l.Precio = 3;
    TContextoLineaPedidoCompras editando;
    editando.Insertando = false;
    editando.ArticuloAnterior = "A2";
    // While editing, the same article as before leaves the typed price of 3 alone; a different
    // previous article (A1) reloads A2's cost price of 6.
    s.AplicaArticulo(l, *a2, editando);
    EXPECT_DOUBLE_EQ(l.Precio, 3);
    editando.ArticuloAnterior = "A1";
    s.AplicaArticulo(l, *a2, editando);
    EXPECT_DOUBLE_EQ(l.Precio, 6);
}

TEST_F(EmpresaLineasPedidosCompras, ClasesDeIvaDeLosTiposDeLaEmpresa) {
    TRegistroAp& ap = modulos->Ap();
    ap.Iva1 = 10;
    ap.Iva2 = 21;
    ap.Iva3 = 4;
    ap.Iva4 = 5;
    // 21 is both Iva2 and Iva5; ValidaIva answers class "5", the later one.
    ap.Iva5 = 21;  // a later equal rate wins
    LineasPedidosCompras s(*modulos);
    const std::tuple<double, const char*, bool, const char*> casos[] = {
        {10, "", true, "1"}, {21, "", true, "5"}, {4, "2", true, "3"}, {5, "", true, "4"},
        {0, "3", true, "3"},  // 0 is taken as it is; the save empties its class
        {16, "2", false, ""},
    };
    for (const auto& [iva, anterior, valido, tipo] : casos) {
        SCOPED_TRACE(iva);
        const std::optional<QString> r = s.ValidaIva(iva, anterior);
        ASSERT_EQ(r.has_value(), valido);
        if (valido) {
            EXPECT_EQ(*r, tipo);
        }
    }
    EXPECT_EQ(s.AsignaTipoIva(16, "2"), "2");

    TLineaPedidoCompras l = Linea(pedido, "A1", 1, 1);
    l.Iva = 0;
    l.TipoIva = "3";
    // VAT 0 with class "3" is saved with a null class, which the coalesce shows as '-'.
    s.GrabaLinea(l);
    EXPECT_EQ(Fila(l.Primario, "coalesce( TipoIva, '-' )"), "-");
}

}  // namespace
