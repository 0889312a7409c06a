// The below-minimum and replenishment run: which articles are ordered and how many, one order per
// supplier numbered consecutively in the series, articles without a supplier in an order of their
// own, the conditions refused, and a failure half-way leaving no header without its lines.
#include <gtest/gtest.h>

#include <QDate>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/negocio/compras/PedidosBajoMinimos.h"
#include "tests/support/ModulosPrueba.h"

namespace {

// An article, its limit, minimum and stock counters, as the table of cases gives them.
struct ArticuloCaso {
    const char* codigo;
    const char* proveedor;  // "null": none
    double limite, minimos, actuales, recibir, servir;
    const char* iva;
    double aPedir;  // 0: not selected
};

// Supplier 1 has no payment method; supplier 2 has one and a contact; 9 has no account at all.
const ArticuloCaso kArticulos[] = {
    {"A10", "1", 10, 5, 3, 5, 1, "21", 3},       // 10 - (3 + 5 - 1): pending orders count
    {"IGUAL", "1", 10, 2, 8, 3, 1, "21", 0},     // real stock equals the limit
    {"LIM0", "1", 0, 5, 0, 0, 0, "21", 0},       // no limit: never
    {"MIN0", "1", 10, 0, 0, 0, 0, "21", 0},      // no minimum: never
    {"NEG", "2", 8, 1, -2, 0, 0, "7", 10},       // a rate none of the company's
    {"OTRO", "2", 4, 1, 1, 0, 0, "10", 3},       //
    {"SINPROV", "null", 5, 1, 0, 0, 0, "21", 5}, // an order of its own under code 0
    {"SOBRA", "2", 4, 1, 9, 0, 0, "21", 0},      // above its limit
};

class EmpresaPedidosBajoMinimos : public pruebas::ConModulosEmpresa {
protected:
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        TRegistroAp& ap = TAp();
        ap.Iva1 = 21;
        ap.Iva2 = 10;
        ap.Iva3 = 4;
        ap.Iva4 = 5;
        ap.Iva5 = 2;
        ap.NumeroAlmacenes = 0;
        empresa.ejecuta("insert into Cuentas( CodigoCuentas, Codigo, TipoCuenta, Denominacion )"
                        " values( '400000001', 1, 'PRO', 'Ceramicas Levante SA' )");
        empresa.ejecuta("insert into Cuentas( CodigoCuentas, Codigo, TipoCuenta, Denominacion, Contacto, FormaPago )"
                         " values( '400000002', 2, 'PRO', 'Tuberias del Sur SL', 'Ana Gil', 3 )");
        for (const ArticuloCaso& a : kArticulos)
            Articulo(a.codigo, a.proveedor, a.limite, a.minimos, a.actuales, a.recibir, a.servir, a.iva);
    }

    void Articulo(const QString& codigo, const QString& proveedor, double limite, double minimos, double actuales,
                  double recibir, double servir, const QString& iva) {
        empresa.ejecuta(QStringLiteral("insert into Articulos( CodigoArticulos, Denominacion, Familia, Referencia,"
                                       " Proveedor1, Limite, Minimos, Iva, Periodo ) values( '%1', 'Articulo %1',"
                                       " 'FAM', 'REF', %2, %3, %4, '%5', '%6' )")
                            .arg(codigo, proveedor)
                            .arg(limite)
                            .arg(minimos)
                            .arg(iva, TAp().Periodo));
        empresa.ejecuta(QStringLiteral("update Stocks set UnidadesA = %1, PendientesRecibir = %2,"
                                       " PendientesServir = %3, PrecioUltimaC = 2.5"
                                       " where CodigoStocks = '%4' and Periodo = '%5'")
                            .arg(actuales)
                            .arg(recibir)
                            .arg(servir)
                            .arg(codigo, TAp().Periodo));
    }

    static TCondicionesBajoMinimos Condiciones() {
        TCondicionesBajoMinimos c;
        c.Serie = QStringLiteral("B");
        c.FechaPedido = QStringLiteral("15/03");
        c.CompletaRangos();
        return c;
    }

    TResultadoBajoMinimos Genera(const TCondicionesBajoMinimos& c = Condiciones()) {
        return PedidosBajoMinimos::Genera(DMFactu().DataFactu, c, TContextoBajoMinimos::DelPrograma());
    }

    QString Texto(const QString& sql) { return empresa.texto(sql); }
    double Numero(const QString& sql) { return empresa.numero(sql); }

    // Order, article, units, VAT class and rate, price, amount of every line.
    QString Lineas() {
        return Texto("select list( Pedido || ':' || trim( Articulo ) || ':' || cast( Unidades as integer ) || '/' ||"
                     " cast( Pedidas as integer ) || '/' || cast( TotalUnidades as integer ) || ':' ||"
                     " coalesce( TipoIva, '-' ) || ':' || cast( Iva as integer ) || ':' ||"
                     " cast( Precio as numeric( 9, 2 ) ) || ':' || cast( Importe as numeric( 9, 2 ) ), ' ' )"
                     " from ( select C.Pedido, L.* from LinPedidosCompras L"
                     " join CabPedidosCompras C on C.Documento = L.Documento order by C.Pedido, L.Articulo )");
    }
    double HuerfanasYVacias() {
        return Numero("select count(*) from CabPedidosCompras C where not exists( select 1 from LinPedidosCompras L"
                      " where L.Documento = C.Documento )") +
               Numero("select count(*) from LinPedidosCompras L where not exists( select 1 from CabPedidosCompras C"
                      " where C.Documento = L.Documento )");
    }
};

TEST_F(EmpresaPedidosBajoMinimos, LasLineasSonLoQueFaltaHastaElLimite) {
    const TResultadoBajoMinimos r = Genera();
    ASSERT_TRUE(r.Error.isEmpty()) << r.Error.toStdString();
    EXPECT_EQ(r.PedidosCreados, 3);
    EXPECT_EQ(r.Pedidos, (QStringList{"B00001", "B00002", "B00003"}));
    int lineas = 0;
    for (const ArticuloCaso& a : kArticulos) {
        SCOPED_TRACE(a.codigo);
        const double unidades =
            Numero(QStringLiteral("select coalesce( sum( TotalUnidades ), 0 ) from LinPedidosCompras"
                                  " where Articulo = '%1'")
                       .arg(QLatin1String(a.codigo)));
        EXPECT_EQ(unidades, a.aPedir);
        lineas += a.aPedir > 0;
    }
    EXPECT_EQ(r.Lineas, lineas);
    // The supplier's order in code order, the VAT class of the company rate equal to the article's
    // (none for 7), the last purchase price of the period.
    EXPECT_EQ(Lineas(),
              "B00001:SINPROV:5/5/5:1:21:2.50:12.50 B00002:A10:3/3/3:1:21:2.50:7.50"
              " B00003:NEG:10/10/10:-:7:2.50:25.00 B00003:OTRO:3/3/3:2:10:2.50:7.50");
    // Supplier data, dates of the period, warehouse 0 with one warehouse; a supplier without a
    // payment method pays by 1.
    EXPECT_EQ(Texto("select list( Pedido || ':' || Codigo || ':' || coalesce( trim( Proveedor ), '' ) || ':' ||"
                    " coalesce( trim( Denominacion ), '' ) || ':' || coalesce( trim( AtencionDe ), '' ) || ':' ||"
                    " Fecha || ':' || FechaEntrega || ':' || Almacen || ':' || FormaPago, ' | ' )"
                    " from ( select * from CabPedidosCompras order by Pedido )"),
              "B00001:0::::1503:150326:0:1 | B00002:1:400000001:Ceramicas Levante SA::1503:150326:0:1 | "
              "B00003:2:400000002:Tuberias del Sur SL:Ana Gil:1503:150326:0:3");
    EXPECT_EQ(Numero("select count(*) from CabPedidosCompras where FechaPedido = '2026-03-15'"
                     " and FechaEntregaPedido = '2026-03-15'"),
              3);
    EXPECT_EQ(HuerfanasYVacias(), 0);

    // What was ordered is now pending to receive: a second run orders nothing again, and a newly
    // short article goes on with the series.
    const TResultadoBajoMinimos otra = Genera();
    EXPECT_TRUE(otra.Error.isEmpty());
    EXPECT_EQ(otra.PedidosCreados, 0);
    Articulo("NUEVO", "2", 6, 1, 2, 0, 0, "21");
    EXPECT_EQ(Genera().Pedidos, QStringList{"B00004"});
}

// A supplier with many short articles: every one once, in one order, each line with a key of its
// own.
TEST_F(EmpresaPedidosBajoMinimos, MuchasLineasDeUnProveedor) {
    for (int i = 1; i <= 95; ++i)
        Articulo(QStringLiteral("M%1").arg(i, 3, 10, QLatin1Char('0')), QStringLiteral("1"), 10, 1, 10 - i % 7 - 1, 0,
                 0, QStringLiteral("21"));
    TCondicionesBajoMinimos c = Condiciones();
    c.ArticuloD = QStringLiteral("M");
    c.ArticuloH = QStringLiteral("MZ");
    const TResultadoBajoMinimos r = Genera(c);
    ASSERT_TRUE(r.Error.isEmpty()) << r.Error.toStdString();
    EXPECT_EQ(r.Pedidos, QStringList{"B00001"});
    EXPECT_EQ(r.Lineas, 95);
    EXPECT_EQ(Numero("select count( distinct Primario ) from LinPedidosCompras"), 95);
    EXPECT_EQ(Numero("select count( distinct Articulo ) from LinPedidosCompras"), 95);
    // 10 - ( 10 - i % 7 - 1 ) for each.
    double esperado = 0;
    for (int i = 1; i <= 95; ++i) esperado += i % 7 + 1;
    EXPECT_EQ(Numero("select sum( TotalUnidades ) from LinPedidosCompras"), esperado);
    EXPECT_EQ(HuerfanasYVacias(), 0);
}

TEST_F(EmpresaPedidosBajoMinimos, LosRangosSonParametros) {
    TCondicionesBajoMinimos c = Condiciones();
    c.CodigoD = 2;
    const TContextoBajoMinimos x = TContextoBajoMinimos::DelPrograma();
    std::vector<TFilaBajoMinimos> f = PedidosBajoMinimos::Filas(DMFactu().DataFactu, c, x);
    ASSERT_EQ(f.size(), 2u);
    EXPECT_EQ(f[0].Articulo, "NEG");
    EXPECT_EQ(f[1].Articulo, "OTRO");
    // A bound with a quote is a value, not a piece of the statement.
    c = Condiciones();
    c.ArticuloD = QStringLiteral("A' or ''='");
    c.ArticuloH = QStringLiteral("B");
    f = PedidosBajoMinimos::Filas(DMFactu().DataFactu, c, x);
    ASSERT_EQ(f.size(), 1u);
    EXPECT_EQ(f[0].Articulo, "A10");
    c = Condiciones();
    c.FamiliaD = QStringLiteral("FAN");
    EXPECT_TRUE(PedidosBajoMinimos::Filas(DMFactu().DataFactu, c, x).empty());
}

TEST_F(EmpresaPedidosBajoMinimos, UnFalloAMitadNoDejaCabecerasSinLineas) {
    // The second line of supplier 2's order is refused, after its header and first line.
    empresa.ejecuta("alter table LinPedidosCompras add constraint ChkPruebaOtro check( Articulo <> 'OTRO' )");
    const double numeros = Numero("select count(*) from NumerosCuentas");
    const double recibir = Numero("select PendientesRecibir from Stocks where CodigoStocks = 'NEG'");
    const TResultadoBajoMinimos r = Genera();
    EXPECT_FALSE(r.Error.isEmpty());
    // The orders before it stay, whole; the failed one left nothing, not even its number.
    EXPECT_EQ(r.PedidosCreados, 2);
    EXPECT_EQ(Texto("select list( Pedido, ' ' ) from ( select Pedido from CabPedidosCompras order by Pedido )"),
              "B00001 B00002");
    EXPECT_EQ(HuerfanasYVacias(), 0);
    EXPECT_EQ(Numero("select count(*) from NumerosCuentas"), numeros + 2);
    EXPECT_EQ(Numero("select PendientesRecibir from Stocks where CodigoStocks = 'NEG'"), recibir);
    // Mended, the next run numbers on from the orders that stayed.
    empresa.ejecuta("alter table LinPedidosCompras drop constraint ChkPruebaOtro");
    EXPECT_EQ(Genera().Pedidos, QStringList{"B00003"});
}

TEST_F(EmpresaPedidosBajoMinimos, CondicionesRechazadasYAlmacen) {
    struct Caso {
        const char *serie, *fecha;
        bool reposicion, fechasVentas, vale;
    };
    const Caso casos[] = {
        {"B", "15/03", false, false, true},  {"", "15/03", false, false, false},
        {"B", "", false, false, false},      {"B", "31/02", false, false, false},
        {"B", "1503", false, false, true},   {"B", "15/03", true, false, false},
        {"B", "15/03", true, true, true},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(std::string(k.serie) + "|" + k.fecha);
        TCondicionesBajoMinimos c = Condiciones();
        c.Serie = QString::fromLatin1(k.serie);
        c.FechaPedido = QString::fromLatin1(k.fecha);
        if (k.reposicion) c.Regla = TReglaBajoMinimos::Reposicion;
        if (k.fechasVentas) c.VentasD = c.VentasH = QDate(2026, 3, 1);
        EXPECT_EQ(PedidosBajoMinimos::Valida(c, QStringLiteral("2026")).isEmpty(), k.vale);
    }
    // A refused run reads and writes nothing.
    TCondicionesBajoMinimos c = Condiciones();
    c.Serie.clear();
    EXPECT_EQ(Genera(c).Error, "Revise datos ...");
    EXPECT_EQ(Numero("select count(*) from CabPedidosCompras"), 0);

    // With several warehouses the orders go to the user's.
    TAp().NumeroAlmacenes = 2;
    TAp().AlmacenUsuario = QStringLiteral("3");
    EXPECT_EQ(TContextoBajoMinimos::DelPrograma().Almacen, 3);
    ASSERT_EQ(Genera().PedidosCreados, 3);
    EXPECT_EQ(Numero("select count(*) from CabPedidosCompras where Almacen = 3"), 3);
}

TEST_F(EmpresaPedidosBajoMinimos, ReposicionPideLoVendidoConSuUltimaCompra) {
    for (const char* a : {"R1", "R2"})
        empresa.ejecuta(QStringLiteral("insert into Articulos( CodigoArticulos, Denominacion, Familia, Reposicion,"
                                       " Proveedor1, Periodo ) values( '%1', 'Articulo %1', 'F', 'Si', 2, '2026' )")
                            .arg(QLatin1String(a)));
    const auto venta = [&](int documento, const char* fecha) {
        empresa.ejecuta(QStringLiteral("insert into CabVentas( Documento, Periodo, Factura, FechaFra, Codigo )"
                                       " values( %1, '2026', '%2', '%3', 1 )")
                            .arg(documento)
                            .arg(QString::number(documento).rightJustified(6, '0'), QLatin1String(fecha)));
    };
    const auto linea = [&](int primario, int documento, const char* articulo, const char* nombre, double unidades) {
        empresa.ejecuta(QStringLiteral("insert into LinVentas( Primario, Documento, Periodo, Articulo, Denominacion,"
                                       " TipoIva, Iva, Unidades, TotalUnidades, Importe ) values( %1, %2, '2026',"
                                       " '%3', '%4', '1', 21, %5, %5, 1 )")
                            .arg(primario)
                            .arg(documento)
                            .arg(QLatin1String(articulo), QLatin1String(nombre))
                            .arg(unidades));
    };
    venta(1, "2026-03-05");
    venta(2, "2026-06-01");  // outside the range
    linea(1, 1, "R1", "Nombre", 4);
    linea(2, 1, "R1", "Otro nombre", 1);
    linea(3, 1, "R2", "Nombre", 2);
    linea(4, 2, "R2", "Nombre", 50);
    empresa.ejecuta("insert into CabCompras( Documento, Periodo, FechaFra, Codigo ) values( 1, '2026', '2026-02-01', 2 )");
    empresa.ejecuta("insert into LinCompras( Primario, Documento, Periodo, Articulo, TipoIva, Iva, Unidades,"
                    " TotalUnidades, Precio, Descuento, Importe ) values( 1, 1, '2026', 'R1', '1', 21, 1, 1, 10, 20, 8 )");

    TCondicionesBajoMinimos c = Condiciones();
    c.Regla = TReglaBajoMinimos::Reposicion;
    c.VentasD = QDate(2026, 3, 1);
    c.VentasH = QDate(2026, 3, 31);
    c.ArticuloD = QStringLiteral("R");
    const TResultadoBajoMinimos r = Genera(c);
    ASSERT_TRUE(r.Error.isEmpty()) << r.Error.toStdString();
    // One order for supplier 2; the article sold under two names has two lines; the one never
    // bought is at price 0; the amount takes the purchase discount off.
    EXPECT_EQ(r.Pedidos, QStringList{"B00001"});
    EXPECT_EQ(Texto("select list( trim( Articulo ) || ':' || trim( Denominacion ) || ':' ||"
                    " cast( TotalUnidades as integer ) || ':' || cast( Precio as numeric( 9, 2 ) ) || ':' ||"
                    " cast( Descuento as integer ) || ':' || cast( Importe as numeric( 9, 2 ) ), ' ' )"
                    " from ( select * from LinPedidosCompras order by Articulo, Denominacion )"),
              "R1:Nombre:4:10.00:20:32.00 R1:Otro nombre:1:10.00:20:8.00 R2:Nombre:2:0.00:0:0.00");
    EXPECT_EQ(Numero("select Codigo from CabPedidosCompras"), 2);
}

}  // namespace
