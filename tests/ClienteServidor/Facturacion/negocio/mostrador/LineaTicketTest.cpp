// A counter line priced from its article: the look-up by code and by each bar code (the typed
// text bound, so a quote in it finds nothing and breaks nothing), and the price rule as a table of
// till, table and company settings; the VAT class, the net price of a VAT-inclusive one, the
// special price of a size and the weight in the scale's answer.
#include "ClienteServidor/Facturacion/negocio/mostrador/LineaTicket.h"

#include <gtest/gtest.h>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "tests/support/ModulosPrueba.h"

namespace {

// A found article whose tariffs run 10, 20 … 90 and discounts 1 … 9, so tariff n prices at 10n.
// Its description is longer than 40 characters, and its VAT rate 21 is class 1 under Reglas.
TArticuloTicket Articulo() {
    TArticuloTicket a;
    a.Encontrado = true;
    a.Codigo = "CERV";
    a.Denominacion = "Caña de cerveza de barril con una denominación de más de cuarenta";
    for (int i = 0; i < 9; ++i) {
        a.Tarifa[i] = 10 * (i + 1);
        a.Dto[i] = i + 1;
    }
    a.Iva = 21;
    a.PrecioTarifaActiva = 7.77;
    a.Canon = 0.5;
    a.Estadistica = "3";
    return a;
}

// Tariff 2 is active and the classes 1 to 5 carry the rates 21, 10, 4, 0 and 5.
TReglasPrecio Reglas() {
    TReglasPrecio r;
    r.TarifaActiva = 2;
    r.Periodo = "2026";
    r.FechaTicket = QDate(2026, 3, 5);  // a Thursday
    const double tipos[5] = {21, 10, 4, 0, 5};
    for (int n = 0; n < 5; ++n) r.Iva[n] = tipos[n];
    return r;
}

TEST(LineaTicket, ReglaDePrecio) {
    struct Caso {
        const char* nombre;
        std::function<void(TLineaTicket&, TArticuloTicket&, TReglasPrecio&)> prepara;
        QString tarifa;
        double precio, descuento, promocion;
    };
    // Each case changes only what it names. With tariff 2, the price 20 is Tarifa[1] and the
    // discount 2 is Dto[1]. The 15 % promotion on tariff 1 gives 10 × 0.85 = 8.5. The table name's
    // middle part gives tariff 3, so 30. Table 105 takes the button's tariff 6, so 60.
    const Caso casos[] = {
        {"tarifa de la caja", [](auto&, auto&, auto&) {}, "2", 20, 0, 0},
        {"tarifa tecleada", [](auto& l, auto&, auto&) { l.Tarifa = "5"; }, "5", 50, 0, 0},
        {"tarifa 9 no se aplica: precio a mano",
         [](auto& l, auto&, auto& r) {
             r.TarifaActiva = 9;
             l.Precio = 3.3;
         },
         "", 3.3, 0, 0},
        {"descuento de la tarifa", [](auto&, auto&, auto& r) { r.DescuentoTPV = true; }, "2", 20, 2, 0},
        {"promocion del 15 %",
         [](auto&, auto& a, auto& r) {
             r.TarifaActiva = 1;
             a.Promocion = "Si";
             a.PrecioPromocion = 15;
         },
         "1", 8.5, 0, 15},
        {"discoteca con la columna de tarifa", [](auto&, auto&, auto& r) { r.Disco = true; }, "", 7.77, 0, 0},
        {"discoteca sin la columna de tarifa",
         [](auto& l, auto&, auto& r) {
             r.Disco = true;
             r.TarifaVisible = false;
             l.Precio = 1;
         },
         "0", 1, 0, 0},
        {"mesa con tarifa en su nombre",
         [](auto&, auto&, auto& r) {
             r.ModoMesas = true;
             r.MesaActual = 4;
             r.NombreMesa = "TERRAZA_3_A";
         },
         "3", 30, 0, 0},
        {"mesa sin tarifa en su nombre",
         [](auto&, auto&, auto& r) {
             r.ModoMesas = true;
             r.MesaActual = 4;
             r.NombreMesa = "SALON";
         },
         "2", 20, 0, 0},
        {"televenta: la tarifa del boton",
         [](auto&, auto&, auto& r) {
             r.MesaActual = 105;
             r.TarifaBoton = "6";
         },
         "6", 60, 0, 0},
        {"prensa en domingo",
         [](auto&, auto& a, auto& r) {
             a.Familia = "PRENSA";
             r.FamiliaPrensa = "PRENSA";
             r.TarifaActiva = 1;
             // The 8th is the Sunday after the Thursday 5th: the label stays tariff 1, but the
             // price is tariff 2's 20.
             r.FechaTicket = QDate(2026, 3, 8);
         },
         "1", 20, 0, 0},
        {"prensa entre semana",
         [](auto&, auto& a, auto& r) {
             a.Familia = "PRENSA";
             r.FamiliaPrensa = "PRENSA";
             r.TarifaActiva = 1;
         },
         "1", 10, 0, 0},
        {"sin familia de prensa un domingo nada cambia",
         [](auto&, auto&, auto& r) {
             r.TarifaActiva = 1;
             r.FechaTicket = QDate(2026, 3, 8);
         },
         "1", 10, 0, 0},
        {"menu en su pagina tactil",
         [](auto&, auto& a, auto& r) {
             a.Obs4 = "menu del dia";
             r.Tactil = true;
             r.PaginaActiva = "Menus";
         },
         "2", 0, 0, 0},
    };
    // Every case starts from a fresh line of one unit, the article and the rules. The code, the
    // description cut to 40 characters and class "1" must come out the same whatever the price
    // rule chose.
    for (const Caso& c : casos) {
        TLineaTicket l;
        l.Unidades = 1;
        TArticuloTicket a = Articulo();
        TReglasPrecio r = Reglas();
        c.prepara(l, a, r);
        LineaTicket::AplicaArticulo(l, a, r);
        EXPECT_EQ(l.Tarifa, c.tarifa) << c.nombre;
        EXPECT_DOUBLE_EQ(l.Precio, c.precio) << c.nombre;
        EXPECT_DOUBLE_EQ(l.Descuento, c.descuento) << c.nombre;
        EXPECT_DOUBLE_EQ(l.Promocion, c.promocion) << c.nombre;
        EXPECT_EQ(l.Articulo, "CERV") << c.nombre;
        EXPECT_EQ(l.Denominacion.size(), 40) << c.nombre;
        EXPECT_EQ(l.TipoIva, "1") << c.nombre;
    }
}

TEST(LineaTicket, IvaCanonYOrdenDelPlato) {
    TLineaTicket l;
    TArticuloTicket a = Articulo();
    TReglasPrecio r = Reglas();
    r.Canon = true;
    r.Tactil = true;
    // Period 2010 in its first part with class 1 at 16: the line takes 16, not the article's 18.
    r.Periodo = "2010";
    r.TramoPeriodo = 1;
    a.Iva = 18;
    r.Iva[0] = 16;
    LineaTicket::AplicaArticulo(l, a, r);
    EXPECT_EQ(l.Iva, 16);  // the first semester of 2010 still sold at the old rate
    EXPECT_EQ(l.TipoIva, "1");
    EXPECT_EQ(l.Canon, 0.5);
    // The expected dish order is the same 3 the article carries in Estadistica.
    EXPECT_EQ(l.OrdenPlato, 3);
    // A "$" article keeps the typed description.
    TLineaTicket libre;
    libre.Denominacion = "Texto libre";
    a.Codigo = "$";
    // A "$" code leaves the typed description as it was.
    LineaTicket::AplicaArticulo(libre, a, Reglas());
    EXPECT_EQ(libre.Denominacion, "Texto libre");
}

TEST(LineaTicket, ClaseDeIva) {
    // The rate 21 sits in both class 1 and class 4.
    const double tipos[5] = {21, 10, 4, 21, 0};
    EXPECT_EQ(LineaTicket::TipoIva(21, tipos, ""), "4");  // the higher class of a shared rate
    EXPECT_EQ(LineaTicket::TipoIva(10, tipos, ""), "2");
    EXPECT_EQ(LineaTicket::TipoIva(0, tipos, ""), "5");
    // A rate found in no class returns the class passed in.
    EXPECT_EQ(LineaTicket::TipoIva(7, tipos, "3"), "3");  // no class: unchanged
}

TEST(LineaTicket, PesoEnLaRespuestaDeLaBascula) {
    struct Caso {
        QString respuesta;
        int decimales;
        double peso;
    };
    const Caso casos[] = {
        {"980012500", 3, 1.25}, {"98 012340XX", 3, 1.234}, {"980012340", 2, 1.23}, {"", 3, 0}, {"98 ERROR!", 3, 0},
    };
    // An empty answer or one without digits weighs 0. Two decimals read 1.23 where three read
    // 1.234 from the same digits.
    for (const Caso& c : casos) EXPECT_DOUBLE_EQ(LineaTicket::PesoRespuesta(c.respuesta, c.decimales), c.peso) << qUtf8Printable(c.respuesta);
}

class EmpresaLineaTicket : public pruebas::ConModulosEmpresa {
protected:
    // The company's billing connection, which every database test here reads from.
    fb::Attachment& db() { return modulos->DMFactu().DataFactu; }
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        // CERV has three bar codes. CAMISA has bar code "25" and a 10 % promotion, used by the
        // special-price and weighed-article checks.
        empresa.ejecuta("insert into Articulos (CodigoArticulos, Denominacion, Barras, Barras1, Barras2, Tarifa1, Iva) "
                        "values ('CERV', 'Cerveza', '8410001', '8410002', '8410003', 2.5, 21)");
        empresa.ejecuta("insert into Articulos (CodigoArticulos, Denominacion, Barras, Tarifa1, Iva, Promocion, "
                        "PrecioPromocion) values ('CAMISA', 'Camisa', '25', 30, 21, 'Si', 10)");
    }
};

TEST_F(EmpresaLineaTicket, ElArticuloSeEncuentraPorCodigoYPorCadaCodigoDeBarras) {
    // The code is found in lower case too.
    for (const char* texto : {"CERV", "cerv", "8410001", "8410002", "8410003"}) {
        const TArticuloTicket a = LineaTicket::BuscaArticulo(db(), texto, "2026", 0, 0);
        EXPECT_TRUE(a.Encontrado) << texto;
        EXPECT_EQ(a.Codigo, "CERV") << texto;
        EXPECT_DOUBLE_EQ(a.Tarifa[0], 2.5);
    }
    // The quoted texts find nothing. The unchanged count of two rows shows they did not alter the
    // table.
    for (const char* texto : {"NOEXISTE", "' or '1'='1", "CERV' --", ""})
        EXPECT_FALSE(LineaTicket::BuscaArticulo(db(), texto, "2026", 0, 0).Encontrado) << texto;
    // With warehouses the stock columns come from the warehouse's row.
    EXPECT_TRUE(LineaTicket::BuscaArticulo(db(), "8410002", "2026", 2, 1).Encontrado);
    EXPECT_EQ(empresa.numero("select count(*) from Articulos"), 2);
}

TEST_F(EmpresaLineaTicket, PrecioEspecialDeLaTallaYArticuloPesado) {
    empresa.ejecuta("insert into PreciosEspeciales (CodigoPrecio, Articulo, Talla, Precio) values (1, 'CAMISA', 'XL', 40)");
    TLineaTicket l;
    l.Articulo = "CAMISA";
    // The size's trailing space does not stop the match with 'XL'.
    l.Talla = "XL ";
    l.Precio = 30;
    LineaTicket::PrecioEspecialTalla(db(), l);
    // 40 × 0.9 = 36, and the promotion percentage is copied onto the line.
    EXPECT_DOUBLE_EQ(l.Precio, 36);  // 40 less its 10 % promotion
    EXPECT_DOUBLE_EQ(l.Promocion, 10);
    l.Talla = "S";
    l.Precio = 30;
    LineaTicket::PrecioEspecialTalla(db(), l);
    EXPECT_DOUBLE_EQ(l.Precio, 30);  // no special price for that size

    EXPECT_TRUE(LineaTicket::ArticuloPesado(db(), "CAMISA"));  // bar code 25
    EXPECT_FALSE(LineaTicket::ArticuloPesado(db(), "CERV"));
}

TEST_F(EmpresaLineaTicket, ImportesYPrecioSinIva) {
    const double tipos[5] = {21, 10, 4, 0, 0};
    TLineaTicket l;
    l.Unidades = 3;
    l.Iva = 21;
    l.TipoIva = "1";
    // 10 VAT-inclusive at 21 % with two decimals: 10 / 1.21 = 8.264, so 8.26. The amount is 3 ×
    // 8.26 = 24.78, the VAT 24.78 × 0.21 = 5.2038, so 5.2, and the total 29.98.
    LineaTicket::PrecioSinIva(l, 10, 2, tipos);
    EXPECT_DOUBLE_EQ(l.Precio, 8.26);
    EXPECT_DOUBLE_EQ(l.PrecioIvaIncluido, 10);
    EXPECT_DOUBLE_EQ(l.Importe, 24.78);
    EXPECT_DOUBLE_EQ(l.CuotaIva, 5.2);
    EXPECT_DOUBLE_EQ(l.Total, 29.98);
}

}  // namespace
