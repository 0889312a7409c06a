// Order line pricing on a company copy: the article laid on a new or edited line (tariff of the
// customer, VAT by date and customer type), tariff, special and agent prices, cascade discounts,
// the price typed with VAT, a component's tariff price and the special price a tariff-9 line leaves.
#include <gtest/gtest.h>

#include <memory>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/orders/ReglasPreciosPedidos.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "tests/support/ModulosPrueba.h"

using pedidos::ReglasPreciosPedidos;
using pedidos::TArticuloPedido;
using pedidos::TCabeceraPedidoLinea;
using pedidos::TCargaArticulo;
using pedidos::TLineaPedidoVentas;

namespace {

// Company fixture with two articles. AZ01 can be found by barcode, has VAT 21, tariffs 11/12/30,
// Dto3 5, a canon of 0.5 and box factors. TUBO has VAT 10 and tariff 2 = 3 with Dto2 2. Customer
// 77 is the code that Cabecera uses.
class EmpresaPreciosPedidos : public pruebas::ConModulosEmpresa {
protected:
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        empresa.ejecuta(
            "insert into Articulos( CodigoArticulos, Denominacion, Barras1, Iva, NombreUnidades, MetrosCaja, PiezasCaja,"
            " Tarifa1, Tarifa2, Tarifa3, Dto3, Producto, Canon ) values( 'AZ01', 'Azulejo blanco', '8400000000017',"
            " '21', 'Mts.', 1.44, 25, 11, 12, 30, 5, 'No', 0.5 )");
        empresa.ejecuta("insert into Articulos( CodigoArticulos, Denominacion, Iva, Tarifa2, Dto2, Producto )"
                        " values( 'TUBO', 'Tubo', '10', 3, 2, 'Si' )");
        // With this option on, the tests expect the discount column that matches the chosen tariff
        // to fill the line's discount, for example Dto3 = 5 for tariff 3.
        op().DescuentoArticuloLV = "Si";
        // Class n maps to rate tipos.Iva[n−1]: class "1" is 10, "2" is 21, "3" is 4. The VAT class
        // checks below follow this table.
        tipos.Iva[0] = 10;
        tipos.Iva[1] = 21;
        tipos.Iva[2] = 4;
        // The rules object is created only after the options and the rate table above are set.
        precios = std::make_unique<ReglasPreciosPedidos>(DMFactu(), op(), tipos);
    }
    OpcionesVentas& op() { return modulos->OpVentas(); }
    // Replaces one configuration item for SYSDBA. It deletes any row with the same code, ignoring
    // case, inserts the new value, then empties DMFactu's configuration cache so the next read
    // sees the value just written.
    void Item(const QString& item, const QString& valor) {
        empresa.ejecuta(QString("delete from Configuracion where Upper( CodigoItem ) = Upper( '%1' )").arg(item));
        empresa.ejecuta(
            QString("insert into Configuracion( Usuario, CodigoItem, ValorItem ) values( 'SYSDBA', '%1', '%2' )")
                .arg(item, valor));
        DMFactu().VaciaCacheConfiguracion();
    }
    // Reads the article with the current period and zero for the two trailing arguments. A missing
    // article is recorded as a non-fatal failure and a default article is returned, so the test
    // keeps running.
    TArticuloPedido Articulo(const QString& codigo) {
        const std::optional<TArticuloPedido> a = precios->LeeArticulo(codigo, TAp().Periodo, 0, 0);
        EXPECT_TRUE(a.has_value()) << codigo.toStdString();
        return a.value_or(TArticuloPedido{});
    }
    // Customer 77 matches the special-price and cascade rows inserted by later tests. The date
    // defaults to 15/03/26, and an empty VAT type means no special customer class.
    TCabeceraPedidoLinea Cabecera(const char* fecha = "15/03/26", const char* tipoIva = "") {
        TCabeceraPedidoLinea c;
        c.Codigo = 77;
        c.FechaPedido = QString::fromLatin1(fecha);
        c.TipoIvaCuenta = QString::fromLatin1(tipoIva);
        return c;
    }

    ventas::TTiposIva tipos;
    std::unique_ptr<ReglasPreciosPedidos> precios;
};

TEST_F(EmpresaPreciosPedidos, ArticuloPorBarrasConTarifaDelClienteYPrecioDeEsaTarifa) {
    // The barcode 8400000000017 resolves to the article code AZ01.
    const TArticuloPedido a = Articulo("8400000000017");
    EXPECT_EQ(a.Codigo, "AZ01");
    EXPECT_FALSE(precios->LeeArticulo("NOEXISTE", TAp().Periodo, 0, 0).has_value());

    TLineaPedidoVentas l;
    TCargaArticulo c;
    // On a new line the last tariff used (3) becomes the line's tariff and stays unchanged in the
    // load state.
    c.UltimaTarifa = 3;
    precios->AplicaArticulo(l, a, Cabecera(), c);
    EXPECT_EQ(l.Articulo, "AZ01");
    EXPECT_EQ(l.Denominacion.trimmed(), "Azulejo blanco");
    EXPECT_EQ(l.Factor, "Mts.");
    EXPECT_EQ(l.Tarifa, "3");
    EXPECT_EQ(c.UltimaTarifa, 3);
    // VAT 21 sits at tipos.Iva[1], which gives class "2".
    EXPECT_DOUBLE_EQ(*l.Iva, 21);
    EXPECT_EQ(l.TipoIva, "2");
    EXPECT_DOUBLE_EQ(l.Canon, 0.5);
    EXPECT_DOUBLE_EQ(c.Factores.MetrosCaja, 1.44);
    EXPECT_EQ(c.TipoProductoLinea, 1);

    // Tariff 3 takes Tarifa3 = 30 and Dto3 = 5 from AZ01.
    precios->PonPrecioTarifa(l, 3, a, Cabecera(), true);
    EXPECT_DOUBLE_EQ(l.Precio, 30);
    EXPECT_DOUBLE_EQ(l.Descuento, 5);
    // A number outside 1 to 9 leaves price and discount.
    precios->PonPrecioTarifa(l, 12, a, Cabecera(), true);
    EXPECT_DOUBLE_EQ(l.Precio, 30);
    // A text line is never priced.
    TLineaPedidoVentas texto;
    texto.Articulo = QStringLiteral("$");
    precios->PonPrecioTarifa(texto, 2, a, Cabecera(), true);
    EXPECT_DOUBLE_EQ(texto.Precio, 0);

    // An edited line whose article did not change keeps its tariff and VAT.
    TLineaPedidoVentas editada = l;
    editada.Tarifa = QStringLiteral("1");
    editada.Iva = 4;
    TCargaArticulo e;
    // Nueva = false is how a line that is being edited is marked.
    e.Nueva = false;
    e.UltimaTarifa = 3;
    precios->AplicaArticulo(editada, a, Cabecera(), e);
    EXPECT_EQ(editada.Tarifa, "1");
    EXPECT_DOUBLE_EQ(*editada.Iva, 4);
}

// Before 01/09/12 the articles coded 21 and 10 take 18 and 8. From that date they take 21. The
// customer type "Rd" lowers AZ01 to 10 (class "1"). "Ex" leaves no VAT and an empty class.
TEST_F(EmpresaPreciosPedidos, IvaSegunFechaYTipoDelCliente) {
    const TArticuloPedido az = Articulo("AZ01");
    const TArticuloPedido tubo = Articulo("TUBO");
    struct Caso {
        const char* nombre;
        const TArticuloPedido* a;
        const char* fecha;
        const char* tipoIva;
        bool conIva;
        double iva;
        const char* clase;
    } casos[] = {{"21 antes del cambio", &az, "31/08/12", "", true, 18, "2"},
                 {"10 antes del cambio", &tubo, "31/08/12", "", true, 8, "1"},
                 {"21 desde el cambio", &az, "01/09/12", "", true, 21, "2"},
                 {"reducido", &az, "15/03/26", "Rd", true, 10, "1"},
                 {"exento", &az, "15/03/26", "Ex", false, 0, ""}};
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        TLineaPedidoVentas l;
        TCargaArticulo c;
        precios->AplicaArticulo(l, *k.a, Cabecera(k.fecha, k.tipoIva), c);
        EXPECT_EQ(l.Iva.has_value(), k.conIva);
        if (k.conIva) {
            EXPECT_DOUBLE_EQ(*l.Iva, k.iva);
        }
        EXPECT_EQ(l.TipoIva, QString::fromLatin1(k.clase));
    }
}

// Tariff 9 takes the price and discount from the PreciosEspeciales row for customer 77 and AZ01:
// 9.75 and 12.5.
TEST_F(EmpresaPreciosPedidos, PrecioEspecialDelClienteYSinFilaConservaElPrecio) {
    empresa.ejecuta("insert into PreciosEspeciales( CodigoPrecio, Cliente, Articulo, Precio, Descuento )"
                    " values( 1, 77, 'AZ01', 9.75, 12.5 )");
    const TArticuloPedido a = Articulo("AZ01");
    TLineaPedidoVentas l;
    l.Articulo = QStringLiteral("AZ01");
    precios->PonPrecioTarifa(l, 9, a, Cabecera(), true);
    EXPECT_DOUBLE_EQ(l.Precio, 9.75);
    EXPECT_DOUBLE_EQ(l.Descuento, 12.5);

    // In a foreign currency the special price is the currency price.
    TLineaPedidoVentas d;
    d.Articulo = QStringLiteral("AZ01");
    TCabeceraPedidoLinea divisa = Cabecera();
    // Any exchange rate other than 1 sends the special price into PrecioDivisa and leaves Precio
    // at 0.
    divisa.Cambio = 1.25;
    EXPECT_TRUE(precios->BuscaPrecioEspecial(d, divisa));
    EXPECT_DOUBLE_EQ(d.PrecioDivisa, 9.75);
    EXPECT_DOUBLE_EQ(d.Precio, 0);

    TLineaPedidoVentas otro;
    otro.Articulo = QStringLiteral("TUBO");
    otro.Precio = 3;
    // TUBO has no row for customer 77, so the search fails and the typed price of 3 stays.
    EXPECT_FALSE(precios->BuscaPrecioEspecial(otro, Cabecera()));
    EXPECT_DOUBLE_EQ(otro.Precio, 3);
    // A quote in the article is a value like any other.
    otro.Articulo = QStringLiteral("AZ01' or '1'='1");
    EXPECT_FALSE(precios->BuscaPrecioEspecial(otro, Cabecera()));
    EXPECT_DOUBLE_EQ(otro.Precio, 3);
}

// Agent 4 has bands at 100, 10 and 5 units, priced 8, 9 and 10; agent 5's row must not count. The
// cases show which band wins: the smallest band that is at least the line's units. For 6 units the
// 10-unit band applies and gives 9. For 50 units only the 100-unit band applies and gives 8. For
// 500 units no band applies and the price stays at 2.
TEST_F(EmpresaPreciosPedidos, PrecioDelRepresentanteElTramoMasAjustadoYCascada) {
    for (const char* fila : {"( 10, 'AZ01', 4, 100, 100, 8 )", "( 11, 'AZ01', 4, 10, 10, 9 )",
                             "( 12, 'AZ01', 4, 5, 5, 10 )", "( 13, 'AZ01', 5, 10, 10, 1 )"})
        empresa.ejecuta(QString("insert into PreciosEspeciales( CodigoPrecio, Articulo, Representante, UnidadesA,"
                                " UnidadesB, Precio ) values %1")
                            .arg(QLatin1String(fila)));
    // Cascade discounts 5, 2.5, 1, 0 and 0.5 for customer 77. A new line gets them in
    // DtoCascada[0..4]. An edited line keeps 0 in the first slot.
    empresa.ejecuta("insert into TramosDescuentos( Primario, Cliente, Cascada1, Cascada2, Cascada3, Cascada4,"
                    " Cascada5 ) values( 1, 77, 5, 2.5, 1, 0, 0.5 )");
    // This switches the cascade lookup on, and it also empties the configuration cache.
    Item("DescuentoCascadaLV", "Si");
    TCabeceraPedidoLinea cab = Cabecera();
    cab.Representante = 4;
    struct Caso {
        const char* nombre;
        double unidades;
        bool nueva;
        double precio, cascada1;
    } casos[] = {{"el tramo de 10 antes que el de 100", 6, true, 9, 5},
                 {"solo el de 100 alcanza", 50, true, 8, 5},
                 {"ninguno alcanza: el precio queda", 500, true, 2, 5},
                 {"linea editada: sin cascada", 6, false, 9, 0}};
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        TLineaPedidoVentas l;
        l.Articulo = QStringLiteral("AZ01");
        l.Precio = 2;
        l.UnidadesA = k.unidades;
        l.UnidadesB = k.unidades;
        precios->BuscaPrecioRepresentante(l, cab, k.nueva);
        EXPECT_DOUBLE_EQ(l.Precio, k.precio);
        EXPECT_DOUBLE_EQ(l.DtoCascada[0], k.cascada1);
        if (k.nueva) {
            EXPECT_DOUBLE_EQ(l.DtoCascada[4], 0.5);
        }
    }
    // The letter "R" of the customer's tariff on a new line.
    TLineaPedidoVentas l;
    TCargaArticulo c;
    c.UltimaTarifa = 2;
    c.TarifaLetraCliente = QStringLiteral("R");
    precios->AplicaArticulo(l, Articulo("AZ01"), cab, c);
    EXPECT_EQ(l.Tarifa, "R");
}

TEST_F(EmpresaPreciosPedidos, PrecioConIvaIncluidoSegunLaClase) {
    struct Caso {
        const char* clase;
        double tecleado, neto;
    } casos[] = {{"2", 121, 100}, {"1", 110, 100}, {"", 50, 50}, {"3", 10, 9.62}};
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.clase);
        TLineaPedidoVentas l;
        l.TipoIva = QString::fromLatin1(k.clase);
        l.Precio = k.tecleado;
        EXPECT_TRUE(precios->CalculaPrecioSinIva(l));
        EXPECT_DOUBLE_EQ(l.Precio, k.neto);
        EXPECT_DOUBLE_EQ(l.PrecioIvaIncluido, k.tecleado);
    }
    // The price mask's decimals.
    Item("MascaraPrecioLV", "#,##0.000");
    TLineaPedidoVentas l;
    l.TipoIva = QStringLiteral("3");
    l.Precio = 10;
    precios->CalculaPrecioSinIva(l);
    EXPECT_DOUBLE_EQ(l.Precio, 9.615);

    // Editing a line without tariff shows the gross price again.
    op().IvaIncluidoLV = "Si";
    precios->PrecioParaEditar(l);
    EXPECT_DOUBLE_EQ(l.Precio, 10);
    TLineaPedidoVentas conTarifa;
    conTarifa.Tarifa = QStringLiteral("2");
    conTarifa.Precio = 7;
    conTarifa.PrecioIvaIncluido = 8;
    precios->PrecioParaEditar(conTarifa);
    EXPECT_DOUBLE_EQ(conTarifa.Precio, 7);
    // None of these price steps may raise a message.
    EXPECT_TRUE(mensajes->textos().isEmpty());
}

TEST_F(EmpresaPreciosPedidos, ComponenteDivisaYPrecioEspecialGuardadoUnaVez) {
    TLineaPedidoVentas c;
    // Tariff 2 of TUBO gives price 3, discount 2, VAT 10 in class "1", and the line's tariff
    // becomes "2". Tariff 9 fails for a component, and so does an unknown article.
    EXPECT_TRUE(precios->PonPrecioTarifaComponente(c, "TUBO", 2));
    EXPECT_DOUBLE_EQ(c.Precio, 3);
    EXPECT_DOUBLE_EQ(c.Descuento, 2);
    EXPECT_DOUBLE_EQ(*c.Iva, 10);
    EXPECT_EQ(c.TipoIva, "1");
    EXPECT_EQ(c.Tarifa, "2");
    TLineaPedidoVentas sin;
    EXPECT_FALSE(precios->PonPrecioTarifaComponente(sin, "TUBO", 9));
    EXPECT_FALSE(precios->PonPrecioTarifaComponente(sin, "NOEXISTE", 1));

    TLineaPedidoVentas d;
    d.PrecioDivisa = 10;
    d.Precio = 3;
    // At a rate of 1 the price is left alone. At 1.25 the currency price is divided: 10 / 1.25 =
    // 8.
    ReglasPreciosPedidos::CalculaPrecioDivisa(d, 1);
    EXPECT_DOUBLE_EQ(d.Precio, 3);
    ReglasPreciosPedidos::CalculaPrecioDivisa(d, 1.25);
    EXPECT_DOUBLE_EQ(d.Precio, 8);

    TLineaPedidoVentas l;
    l.Articulo = QStringLiteral("AZ01");
    l.Precio = 14;
    l.Descuento = 3;
    // The second save, with the price changed to 99, adds no row and keeps the stored 14. One row
    // per customer and article results.
    precios->GuardaPrecioEspecial(l, 77);
    l.Precio = 99;
    precios->GuardaPrecioEspecial(l, 77);
    EXPECT_EQ(empresa.numero("select count(*) from PreciosEspeciales where Cliente = 77 and Articulo = 'AZ01'"), 1);
    EXPECT_DOUBLE_EQ(empresa.numero("select Precio from PreciosEspeciales where Cliente = 77"), 14);
}

}  // namespace
