// Production rows on a copy of the company template, written through plain SQL as a second
// station would: the stock counters they move (material consumed, article produced) keep the stock
// identity and agree with the recount of the period; the cost price of labour rows; the work-part
// and order deletions; and the planning and listing procedures of production orders.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ContabilidadPrueba.h"
#include "IBObjetos/core/TIBAplicacion.h"
#include "IBObjetos/core/TIBDataGet.h"

namespace {

using pruebas::EmpresaContable;
using Filas = std::vector<QStringList>;

// A company item of the company row, made or changed.
void Item(EmpresaContable& e, const QString& item, const QString& valor) {
    e.ejecuta(QStringLiteral("delete from Configuracion where upper( CodigoItem ) = upper( '%1' )").arg(item));
    e.ejecuta(QStringLiteral("insert into Configuracion( Usuario, CodigoItem, ValorItem ) values( 'SYSDBA', '%1', '%2' )")
                  .arg(item, valor));
}

// An article with stock rows of 2025 and 2026 and warehouse rows 1 and 2 in both years; `iniciales`
// units at the start of 2026 in warehouse 1; last purchase price `precio` in both years.
void Articulo(EmpresaContable& e, const QString& codigo, double iniciales = 0, double precio = 0,
              const QString& tipoPro = QString()) {
    e.ejecuta(QStringLiteral("insert into Articulos( CodigoArticulos, Denominacion, Stock, Periodo, TipoPro )"
                             " values( '%1', 'Nombre %1', 'Si', '2026', '%2' )")
                  .arg(codigo, tipoPro));
    e.ejecuta(QStringLiteral("delete from MultiAlmacen where Articulo = '%1'").arg(codigo));
    e.ejecuta(QStringLiteral("update or insert into Stocks( CodigoStocks, Periodo, UnidadesI ) values( '%1', '2025', 0 )"
                             " matching( CodigoStocks, Periodo )")
                  .arg(codigo));
    for (const char* periodo : {"2025", "2026"})
        for (int almacen : {1, 2})
            e.ejecuta(QStringLiteral("insert into MultiAlmacen( Articulo, Almacen, Periodo ) values( '%1', %2, '%3' )")
                          .arg(codigo)
                          .arg(almacen)
                          .arg(QLatin1String(periodo)));
    e.ejecuta(QStringLiteral("update Stocks set PrecioUltimaC = %2, PendientesServir = 0 where CodigoStocks = '%1'")
                  .arg(codigo)
                  .arg(precio));
    if (iniciales != 0)
        e.ejecuta(QStringLiteral("update MultiAlmacen set Iniciales = %2 where Articulo = '%1' and Almacen = 1"
                                 " and Periodo = '2026'")
                      .arg(codigo)
                      .arg(iniciales));
}

// A production row: `in` units of material M1 into `ex` units of article A1.
void Produccion(EmpresaContable& e, int primario, double in, double ex, const QString& fecha, int almacen = 1,
                const QString& pedido = QString(), const QString& extra = QString(), const QString& valores = QString()) {
    e.ejecuta(QStringLiteral("insert into Produccion( Primario, Material, Articulo, InUnidades, ExUnidades, FechaPro,"
                             " Almacen, PedidoOrigen%1 ) values( %2, 'M1', 'A1', %3, %4, '%5', %6, '%7'%8 )")
                  .arg(extra.isEmpty() ? QString() : QStringLiteral(", ") + extra)
                  .arg(primario)
                  .arg(in)
                  .arg(ex)
                  .arg(fecha)
                  .arg(almacen)
                  .arg(pedido)
                  .arg(valores.isEmpty() ? QString() : QStringLiteral(", ") + valores));
}

// The stock row of an article in a year: "UnidadesA|AProducto|DeProducto|PrecioA".
std::string Stock(EmpresaContable& e, const char* articulo, const char* periodo = "2026") {
    const Filas f = e.filas(QStringLiteral("select Z( UnidadesA ), Z( AProducto ), Z( DeProducto ), Z( PrecioA ) from Stocks"
                                           " where CodigoStocks = '%1' and Periodo = '%2'")
                                .arg(QLatin1String(articulo), QLatin1String(periodo)));
    return f.empty() ? "sin fila" : f[0].join(QLatin1Char('|')).toStdString();
}

// The warehouse rows of an article in a year: "Almacen:Actuales/AProducto/DeProducto" each.
std::string Almacenes(EmpresaContable& e, const char* articulo, const char* periodo = "2026") {
    QStringList r;
    for (const QStringList& f : e.filas(QStringLiteral("select Almacen, Z( Actuales ), Z( AProducto ), Z( DeProducto )"
                                                       " from MultiAlmacen where Articulo = '%1' and Periodo = '%2'"
                                                       " order by Almacen")
                                            .arg(QLatin1String(articulo), QLatin1String(periodo))))
        r << f[0] + ":" + f[1] + "/" + f[2] + "/" + f[3];
    return r.join(QLatin1Char(' ')).toStdString();
}

// The stock identity on the article's row and the warehouses adding up to it.
void CumpleIdentidad(EmpresaContable& e, const char* articulo, const char* periodo, const char* paso) {
    SCOPED_TRACE(std::string(paso) + " " + articulo + " " + periodo);
    const QString donde = QStringLiteral("where CodigoStocks = '%1' and Periodo = '%2'")
                              .arg(QLatin1String(articulo), QLatin1String(periodo));
    EXPECT_DOUBLE_EQ(e.num("select Z( UnidadesI ) + Z( UnidadesC ) - Z( UnidadesV ) + Z( Reguladas ) - Z( AProducto )"
                           " + Z( DeProducto ) from Stocks " + donde),
                     e.num("select UnidadesA from Stocks " + donde));
    EXPECT_DOUBLE_EQ(e.num(QStringLiteral("select sum( Actuales ) from MultiAlmacen where Articulo = '%1' and Periodo = '%2'")
                               .arg(QLatin1String(articulo), QLatin1String(periodo))),
                     e.num("select UnidadesA from Stocks " + donde));
}

void CumpleIdentidadTodo(EmpresaContable& e, const char* paso) {
    for (const char* a : {"M1", "A1"})
        for (const char* p : {"2025", "2026"}) CumpleIdentidad(e, a, p, paso);
}

double PendientesServir(EmpresaContable& e, const char* articulo) {
    return e.num(QStringLiteral("select PendientesServir from Stocks where CodigoStocks = '%1' and Periodo = '2026'")
                     .arg(QLatin1String(articulo)));
}

}  // namespace

TEST(EmpresaProduccion, UnaProduccionMueveElStockDelAnoDeSuFechaYBorrarlaLoDeshace) {
    EmpresaContable e;
    Articulo(e, "M1", 20, 2);
    Articulo(e, "A1", 0, 5);
    EXPECT_EQ(Stock(e, "M1"), "20|0|0|40");

    // 10 units of M1 make 8 of A1 in warehouse 1.
    Produccion(e, 1, 10, 8, "2026-03-10");
    EXPECT_EQ(Stock(e, "M1"), "10|10|0|20");
    EXPECT_EQ(Stock(e, "A1"), "8|0|8|40");
    EXPECT_EQ(Almacenes(e, "M1"), "1:10/10/0 2:0/0/0");
    EXPECT_EQ(Almacenes(e, "A1"), "1:8/0/8 2:0/0/0");
    CumpleIdentidadTodo(e, "alta");

    // The recounts of the period arrive at the same counters.
    e.ejecuta("execute procedure prStocksArticulos( '2026' )");
    for (const char* a : {"M1", "A1"})
        e.ejecuta(QStringLiteral("execute procedure prStocksMultiAlmacen1Articulo( '2026', '%1' )").arg(QLatin1String(a)));
    EXPECT_EQ(Stock(e, "M1"), "10|10|0|20");
    EXPECT_EQ(Stock(e, "A1"), "8|0|8|40");
    EXPECT_EQ(Almacenes(e, "M1"), "1:10/10/0 2:0/0/0");
    EXPECT_EQ(Almacenes(e, "A1"), "1:8/0/8 2:0/0/0");

    // Another warehouse and other units: the old effect is taken back, the new one applied.
    e.ejecuta("update Produccion set Almacen = 2, InUnidades = 4, ExUnidades = 3 where Primario = 1");
    EXPECT_EQ(Stock(e, "M1"), "16|4|0|32");
    EXPECT_EQ(Almacenes(e, "M1"), "1:20/0/0 2:-4/4/0");
    EXPECT_EQ(Almacenes(e, "A1"), "1:0/0/0 2:3/0/3");
    CumpleIdentidadTodo(e, "cambio de almacén");

    // Moving the date from March 2026 to December 2025 moves the effect to the other year's rows.
    e.ejecuta("update Produccion set FechaPro = '2025-12-20' where Primario = 1");
    EXPECT_EQ(Stock(e, "M1"), "20|0|0|40");
    EXPECT_EQ(Stock(e, "A1"), "0|0|0|0");
    EXPECT_EQ(Stock(e, "M1", "2025"), "-4|4|0|-8");
    EXPECT_EQ(Stock(e, "A1", "2025"), "3|0|3|15");
    CumpleIdentidadTodo(e, "cambio de año");

    // Empty units count as nothing and do not empty the counters.
    e.ejecuta("update Produccion set ExUnidades = null where Primario = 1");
    EXPECT_EQ(Stock(e, "A1", "2025"), "0|0|0|0");
    CumpleIdentidadTodo(e, "unidades vacías");

    // Deleting the row restores the counters of both years.
    e.ejecuta("delete from Produccion");
    EXPECT_EQ(Stock(e, "M1"), "20|0|0|40");
    EXPECT_EQ(Stock(e, "M1", "2025"), "0|0|0|0");
    EXPECT_EQ(Stock(e, "A1", "2025"), "0|0|0|0");
    EXPECT_EQ(Almacenes(e, "M1"), "1:20/0/0 2:0/0/0");
    CumpleIdentidadTodo(e, "baja");
}

namespace {

// The production switch as the parameters form stores it, through the parameter store.
void OpcionProduccion(EmpresaContable& e, const QString& item, const QString& valor) {
    TIBDataGet tabla(&e.empresa.db());
    tabla.Loaded();
    TIBAplicacion::DeclaraConfiguracion(tabla);
    TIBAplicacion ap(tabla);
    ap.Usuario = QStringLiteral("SYSDBA");
    ap.CodigoItem = item;
    ap.ValorItem = valor;
    ap.GrabaValor();
    ap.CierraConfiguracion();
}

}  // namespace

TEST(EmpresaProduccion, SoloMoldesCeramicosConPedidoBajaLoPendienteDeServir) {
    struct Caso {
        const char* item;
        const char* moldes;
        const char* pedido;
        double material, articulo;
    };
    for (const Caso& c : {Caso{"MoldesCeramicosPR", "Si", "000001", -10, -8},
                          Caso{"MoldesCeramicosPR", "No", "000001", 0, 0}, Caso{"MoldesCeramicosPR", "Si", "", 0, 0},
                          Caso{"MoldesCeramicos", "Si", "000001", 0, 0}}) {
        SCOPED_TRACE(std::string(c.item) + "=" + c.moldes + " pedido '" + c.pedido + "'");
        EmpresaContable e;
        OpcionProduccion(e, QString::fromLatin1(c.item), QString::fromLatin1(c.moldes));
        Articulo(e, "M1", 20);
        Articulo(e, "A1");
        Produccion(e, 1, 10, 8, "2026-03-10", 1, c.pedido);
        EXPECT_DOUBLE_EQ(PendientesServir(e, "M1"), c.material);
        EXPECT_DOUBLE_EQ(PendientesServir(e, "A1"), c.articulo);
        // Not per period: the other year's row of the article moves alike.
        EXPECT_DOUBLE_EQ(e.num("select PendientesServir from Stocks where CodigoStocks = 'M1' and Periodo = '2025'"),
                         c.material);
        EXPECT_DOUBLE_EQ(e.num("select Z( PendientesServir ) from MultiAlmacen where Articulo = 'M1' and Almacen = 1"
                               " and Periodo = '2026'"),
                         c.material);
        e.ejecuta("delete from Produccion");
        EXPECT_DOUBLE_EQ(PendientesServir(e, "M1"), 0);
        EXPECT_DOUBLE_EQ(PendientesServir(e, "A1"), 0);
    }
}

// Labour rows (material of the operation type) cost the worker's hourly price: normal, or the
// super-extra price on Saturdays, Sundays and the company's holidays ("Fest_" items valued
// "dd/mm name", as the labour calendar keeps them). Other rows cost the material's last price.
TEST(EmpresaProduccion, ElCosteDeLaManoDeObraSigueElCalendario) {
    EmpresaContable e;
    Item(e, "TipoArticuloOperacionFA", "OPE ");
    // A user's own row of the item must not stop the company row from being read.
    e.ejecuta("insert into Configuracion( Usuario, CodigoItem, ValorItem ) values( '3', 'TipoArticuloOperacionFA', 'X' )");
    e.ejecuta("delete from Configuracion where CodigoItem starting with 'Fest_'");
    e.ejecuta("insert into Configuracion( Usuario, CodigoItem, ValorItem ) values( 'SYSDBA', 'Fest_0', '08/12 Inmaculada' )");
    e.ejecuta("insert into Cuentas( CodigoCuentas, Denominacion, Hora, SuperExtra, Periodo )"
              " values( '465000007', 'Operario 7', 10, 25, '2026' )");
    Articulo(e, "M1", 0, 3, "ope");  // the labour operation
    Articulo(e, "A1", 0, 0);
    Articulo(e, "M2", 0, 4, "MAT");  // a plain material

    struct Caso {
        int primario;
        const char* fecha;
        const char* material;
        int operario;
        double coste;
    };
    const Caso casos[] = {
        {1, "2026-12-09", "M1", 7, 10},  // Wednesday
        {2, "2026-12-12", "M1", 7, 25},  // Saturday
        {3, "2026-12-13", "M1", 7, 25},  // Sunday
        {4, "2026-12-08", "M1", 7, 25},  // Tuesday, a holiday of any year
        {5, "2026-12-09", "M1", 99, 3},  // no such worker: the last price stays
        {6, "2026-12-12", "M2", 7, 4},   // not labour
    };
    for (const Caso& c : casos)
        e.ejecuta(QStringLiteral("insert into Produccion( Primario, Material, Articulo, InUnidades, ExUnidades, FechaPro,"
                                 " Almacen, Operario ) values( %1, '%2', 'A1', 2, 1, '%3', 1, %4 )")
                      .arg(c.primario)
                      .arg(QLatin1String(c.material), QLatin1String(c.fecha))
                      .arg(c.operario));
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.primario);
        EXPECT_DOUBLE_EQ(e.num(QStringLiteral("select PrecioCoste from Produccion where Primario = %1").arg(c.primario)),
                         c.coste);
    }
    // Writing the cost fires the update triggers again; the stock does not move twice.
    EXPECT_EQ(Stock(e, "M1"), "-10|10|0|-30");
    EXPECT_EQ(Stock(e, "A1"), "6|0|6|0");
    CumpleIdentidad(e, "M1", "2026", "coste");

    // A new rate and a recomputation of a range.
    e.ejecuta("update Cuentas set Hora = 12 where CodigoCuentas = '465000007'");
    e.ejecuta("execute procedure prCosteToProduccion( 1, 6 )");
    EXPECT_DOUBLE_EQ(e.num("select PrecioCoste from Produccion where Primario = 1"), 12);
    EXPECT_DOUBLE_EQ(e.num("select PrecioCoste from Produccion where Primario = 2"), 25);

    // Without the operation type nothing is costed.
    Item(e, "TipoArticuloOperacionFA", "");
    e.ejecuta("update Cuentas set Hora = 14 where CodigoCuentas = '465000007'");
    e.ejecuta("execute procedure prCosteToProduccion( 1, 6 )");
    EXPECT_DOUBLE_EQ(e.num("select PrecioCoste from Produccion where Primario = 1"), 12);
}

TEST(EmpresaProduccion, BorrarUnParteBorraSusProduccionesYBorrarUnaOrdenSusLineas) {
    EmpresaContable e;
    Articulo(e, "M1", 20);
    Articulo(e, "A1");
    e.ejecuta("insert into PartesPro( Primario, Parte, FechaPro ) values( 5, '000005', '2026-03-10' )");
    Produccion(e, 1, 10, 8, "2026-03-10", 1, QString(), "OperacionPartePro", "5");
    Produccion(e, 2, 1, 1, "2026-03-10", 1, QString(), "OperacionPartePro", "6");
    EXPECT_EQ(Stock(e, "M1"), "9|11|0|0");
    e.ejecuta("delete from PartesPro where Primario = 5");
    EXPECT_EQ(e.filas("select Primario from Produccion"), (Filas{{"2"}}));
    EXPECT_EQ(Stock(e, "M1"), "19|1|0|0");
    EXPECT_EQ(Stock(e, "A1"), "1|0|1|0");
    CumpleIdentidadTodo(e, "parte borrado");

    e.ejecuta("insert into CabOrdenPro( Documento, Orden ) values( 1, '000001' )");
    e.ejecuta("insert into CabOrdenPro( Documento, Orden ) values( 2, '000002' )");
    for (int i : {1, 2, 3})
        e.ejecuta(QStringLiteral("insert into LinOrdenPro( Primario, Documento ) values( %1, %2 )").arg(i).arg(i == 3 ? 2 : 1));
    e.ejecuta("delete from CabOrdenPro where Documento = 1");
    EXPECT_EQ(e.filas("select Primario, Documento from LinOrdenPro"), (Filas{{"3", "2"}}));
}

// A sales order 000001 (production order 000009) for 12 units of material M1 and 4 of M2, production
// order 000009 with two lines on production line 3, and 5 units of M1 already used for it.
class EmpresaProduccionPlan : public ::testing::Test {
protected:
    EmpresaContable e;
    void SetUp() override {
        Articulo(e, "M1", 20, 2, "MAT");
        Articulo(e, "M2", 0, 1, "MAT");
        Articulo(e, "A1", 0, 0, "PRO");
        Articulo(e, "OP", 0, 0, "OPE");
        Articulo(e, "PR", 0, 0, "OPE");  // preparation
        e.ejecuta("update Stocks set PendientesRecibir = 3 where CodigoStocks = 'M1'");
        e.ejecuta("insert into LineasPro( CodigoLinea, Denominacion ) values( 3, 'Prensa' )");
        e.ejecuta("insert into CabPedidosVentas( Documento, Pedido, Orden, SuPedido, ISeleccion, PedidoPro )"
                  " values( 1, '000001', '000009', 'SU-123456789012', 4, 'P1' )");
        e.ejecuta("insert into LinPedidosVentas( Primario, Documento, Articulo, Producto, Partida, Denominacion, Unidades,"
                  " TotalUnidades, Pedidas ) values( 1, 1, 'M1', 'A1', '', 'Material uno', 12, 12, 12 )");
        e.ejecuta("insert into LinPedidosVentas( Primario, Documento, Articulo, Producto, Partida, Denominacion, Unidades,"
                  " TotalUnidades, Pedidas ) values( 2, 1, 'M2', null, 'X', 'Material dos', 4, 4, 4 )");
        e.ejecuta("insert into CabOrdenPro( Documento, Orden, PedidoOrigen, Grupo, Seleccion, Cerrada, FechaEntrega )"
                  " values( 1, '000009', 'P1', 'G1', 4, 'No', '2026-04-01' )");
        const char* lineas[] = {
            "1, 1, 'A1', 'M1', 'Material uno', 3, 1, 6, 'T', 'No'",
            "2, 1, 'A1', 'M1', 'Material uno', 3, 1, 4, 'T', 'No'",
            "3, 1, 'A1', 'OP', 'Cortar', 3, 1, 2, 'T', 'No'",
            "4, 1, 'A1', 'PR', 'Preparar', 3, 1, 1, 'T', 'No'",
            "5, 1, 'A1', 'PR', 'Preparar', 3, 1, 1, 'T', 'Si'",
        };
        for (const char* l : lineas)
            e.ejecuta(QStringLiteral("insert into LinOrdenPro( Primario, Documento, Producto, Material, Denominacion,"
                                     " Linea, Maquina, Unidades, Tipo, Acabada ) values( %1 )")
                          .arg(QLatin1String(l)));
        e.ejecuta("insert into Produccion( Primario, Material, Articulo, InUnidades, ExUnidades, FechaPro, Almacen,"
                  " PedidoOrigen, OrdenProduccion, Linea ) values( 1, 'M1', 'A1', 5, 5, '2026-03-10', 1, 'P1', '000009', 3 )");
    }
};

TEST_F(EmpresaProduccionPlan, AprovisionamientoEstadoYCargaDeLinea) {
    // M1: 15 actual (20 - 5), 12 pending to serve (the order lines), 3 pending to receive, none used
    // for sales order 000001; M2: 4 to serve and nothing else. By the production order the 5 units
    // already used for it count.
    EXPECT_EQ(e.filas("select Articulo, Denominacion, Actuales, PendientesServir, PendientesRecibir, EnPedido,"
                      " Dispuestas, APedir from prAprovisionamientoProduccion( '000001', '', '2026' ) order by 1"),
              (Filas{{"M1", "Nombre M1", "15", "12", "3", "12", "0", "-6"}, {"M2", "Nombre M2", "0", "4", "0", "4", "0", "4"}}));
    EXPECT_EQ(e.filas("select Articulo, Dispuestas, APedir from prAprovisionamientoProduccion( '', '000009', '2026' )"
                      " order by 1"),
              (Filas{{"M1", "5", "-11"}, {"M2", "0", "4"}}));

    EXPECT_EQ(e.filas("select CodigoLinea, Denominacion, Previstas, Reales, Acabada from prEstadoPedido( 'P1' )"),
              (Filas{{"3", "Prensa", "14", "0", "Si"}, {"3", "Prensa", "0", "5", ""}}));
    EXPECT_EQ(e.filas("select CodigoLinea, Previstas, Reales from prEstadoOrden( '000009' )"),
              (Filas{{"3", "14", "0"}, {"3", "0", "5"}}));

    // Line 3, operations of type OPE: planned 2 of OP and 2 of PR, nothing done of them.
    EXPECT_EQ(e.filas("select ExMaterial, ExPrevisto, ExRealizado, ExTiempo, ExPedidoOrigen, ExOrden"
                      " from prTiempoLinea( 3, 'OPE' ) order by 1"),
              (Filas{{"OP", "2", "5", "-3", "P1", "000009"}, {"PR", "2", "5", "-3", "P1", "000009"}}));
    EXPECT_TRUE(e.filas("select * from prTiempoLinea( 0, 'OPE' )").empty());
    EXPECT_EQ(e.filas("select ExMaterial, ExPrevisto from prTiempoLinea( -2, '' ) order by 1"),
              (Filas{{"M1", "10"}, {"OP", "2"}, {"PR", "2"}}));

    // Lines of the document by material type, with the units produced for the order and line.
    EXPECT_EQ(e.filas("select Origen, Material, Linea, Unidades, UnidadesReales, Acabada"
                      " from prLinOrdenPro( 1, ' mat ' )"),
              (Filas{{"P1", "M1", "3", "10", "5", "No"}}));
}

TEST_F(EmpresaProduccionPlan, ListadosDeOrdenesYSeleccion) {
    // Materials: the two M1 lines in one group, the operations left out.
    EXPECT_EQ(e.filas("select Primario, Material, Unidades, Orden from prListaOrdenProduccion( '000009', 'Ma', 'MAT', 'OPE', 'PR' )"),
              (Filas{{"1", "M1", "10", ""}}));
    EXPECT_EQ(e.filas("select Material, Unidades, Orden from prListaGrupoProduccion( 'G1', 'Ma', 'MAT', 'OPE', 'PR' )"),
              (Filas{{"M1", "10", "000009"}}));
    // Operations: the preparation lines summed first, then the other lines one by one.
    EXPECT_EQ(e.filas("select Primario, C_Barras, Material, Unidades, Acabada, Orden, GrupoCabecera, PedidoOrigen"
                      " from prListaOrdenSeleccionadas( 4, 'Op', 'MAT', 'OPE', 'PR' )"),
              (Filas{{"", "", "PR", "2", "Si", "000009", "G1", ""}, {"3", "3", "OP", "2", "No", "000009", "G1", "P1"}}));
    // Preparation of line 3: open orders of sales orders not sent to production, unfinished lines.
    EXPECT_EQ(e.filas("select Material, Unidades, Orden from prListaPreparacionProduccion( 3, 'Op', 'MAT', 'OPE', 'PR' )"),
              (Filas{{"PR", "1", "000009"}, {"OP", "2", "000009"}}));
    e.ejecuta("update CabPedidosVentas set FechaDeProduccion = '2026-03-01'");
    EXPECT_TRUE(e.filas("select * from prListaPreparacionProduccion( 3, 'Op', 'MAT', 'OPE', 'PR' )").empty());

    // The selected sales order's lines, once per code that is an article; an empty product takes the
    // previous row's.
    EXPECT_EQ(e.filas("select ExMaterial, ExProducto, ExPartida, ExSuPedido, ExTipoArticulo from PrOrdenProduccion( '4' )"),
              (Filas{{"M1", "A1", "", "SU-123456789012", ""}, {"A1", "A1", "", "SU-123456789012", ""},
                     {"M2", "A1", "X", "SU-123456789012", ""}}));
    // Shortfall of the selected orders' materials against their stock: M2 lacks 4.
    EXPECT_EQ(e.filas("select ExArticulo, ExFaltas, ExUltimoPrecio, ExImporte"
                      " from PrAprovProduccionConSeleccion( 4, '2026', 'MAT' ) order by 1"),
              (Filas{{"M1", "0", "0", "0"}, {"M2", "-4", "1", "-4"}}));
}

TEST(EmpresaProduccion, ClavesYFormatos) {
    EmpresaContable e;
    for (const char* p : {"PrNuevoProduccion", "PrNuevoEnvasado", "PrNuevoCabOrdenPro", "PrNuevoLinOrdenPro",
                          "PrNuevoPartesPro", "PrNuevoFormatoPro", "PrNuevoCabTerceros", "PrNuevoLinTerceros",
                          "PrNuevoFideliza", "PrNuevoIncidencia", "PrNuevoCaducidad", "PrNuevoInformacion"}) {
        SCOPED_TRACE(p);
        const double a = e.num(QStringLiteral("execute procedure %1").arg(QLatin1String(p)));
        EXPECT_DOUBLE_EQ(e.num(QStringLiteral("execute procedure %1").arg(QLatin1String(p))), a + 1);
    }
    // Formats without a key get one per customer and format code.
    e.ejecuta("insert into FormatosPro( Cliente, CodigoFormato, Primario ) values( 1, 'F1', 0 )");
    e.ejecuta("insert into FormatosPro( Cliente, CodigoFormato, Primario ) values( 1, 'F1', null )");
    e.ejecuta("insert into FormatosPro( Cliente, CodigoFormato, Primario ) values( 2, 'F1', null )");
    e.ejecuta("insert into FormatosPro( Cliente, CodigoFormato, Primario ) values( 3, 'F3', 77 )");
    e.ejecuta("execute procedure prPonPrimarioFormatos");
    const Filas f = e.filas("select Cliente, Primario from FormatosPro order by Cliente");
    ASSERT_EQ(f.size(), 4u);
    EXPECT_EQ(f[0][1], f[1][1]);
    EXPECT_NE(f[1][1], f[2][1]);
    EXPECT_NE(f[0][1], QStringLiteral("0"));
    EXPECT_EQ(f[3][1], QStringLiteral("77"));
}
