// The sales line rules on a copy of the template company: an article read by code or bar code into
// a line, tariff prices and discounts, special prices, VAT rate and class with the 2012 rule, unit
// conversions and the refusal of an unknown article.
#include <gtest/gtest.h>

#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/sales/ReglasLineasVentas.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/Transaction.h"
#include "tests/support/FilasPrueba.h"
#include "tests/support/ModulosPrueba.h"

namespace {

using ventas::ReglasLineasVentas;
using ventas::TArticuloLinea;
using ventas::TCabeceraLinea;
using ventas::TClienteLinea;
using ventas::TLineaVentas;
using ventas::TTiposIva;

// Company rates by position: the class tests expect Iva[0] = 10 to give class "1", Iva[1] = 21
// class "2" and Iva[2] = 4 class "3", while the older 8 and 18 still map to "1" and "2".
TTiposIva Tipos() {
    TTiposIva t;
    t.Iva[0] = 10;
    t.Iva[1] = 21;
    t.Iva[2] = 4;
    return t;
}

// A header that carries only the date, since the date alone decides which VAT rate applies to the
// line.
TCabeceraLinea Cabecera(const QDate& fecha) {
    TCabeceraLinea c;
    c.Fecha = fecha;
    return c;
}

class EmpresaLineasVentasTest : public pruebas::ConModulosEmpresa {
protected:
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        // AZ01's tariff n is worth 10 + n and its discount is n, so tariff 4 gives 14 and 4. The
        // cases below rely on that pattern. Both bar code columns are filled so that either one
        // finds the article.
        empresa.ejecuta(
            "insert into Articulos (CodigoArticulos, Denominacion, DenIngles, Barras, Barras2, Iva, Ventas, "
            "NombreUnidades, MetrosCaja, PiezasCaja, CajasPalet, Peso, "
            "Tarifa1, Tarifa2, Tarifa3, Tarifa4, Tarifa5, Tarifa6, Tarifa7, Tarifa8, Tarifa9, "
            "Dto1, Dto2, Dto3, Dto4, Dto5, Dto6, Dto7, Dto8, Dto9) "
            "values ('AZ01', 'Azulejo blanco 20x20', 'White tile', '8412345000017', 'B2-AZ01', '21', '700000001', "
            "'Mts.', 1.44, 25, 40, 18.5, "
            "11, 12, 13, 14, 15, 16, 17, 18, 19, 1, 2, 3, 4, 5, 6, 7, 8, 9)");
        // PAN has no sales account and only Tarifa1, so the counterpart falls back to the
        // configured default, and its 10% rate follows the 2012 rule.
        empresa.ejecuta(
            "insert into Articulos (CodigoArticulos, Denominacion, Iva, Tarifa1) "
            "values ('PAN', 'Pan de molde', '10', 2.5)");
        // Stock and last purchase price of the working period.
        {
            // The period is bound as a parameter so the row matches TAp().Periodo, which
            // LeeArticulo receives later. Units 40 and the last purchase price 7.3 (tariff 10)
            // come from this update, which only changes a row that already exists.
            fb::Transaction t(&empresa.db());
            t.start();
            fb::Statement s(&empresa.db(), &t);
            s.setSql("update Stocks set Periodo = :InPeriodo, PrecioUltimaC = 7.3, UnidadesA = 40 "
                     "where CodigoStocks = 'AZ01'");
            s.param("InPeriodo").setString(TAp().Periodo);
            s.execQuery();
            t.commit();
        }
        // The special price is tied to customer 7 and AZ01. Tariff 9 reads it, and any other
        // customer code finds no row.
        empresa.ejecuta(
            "insert into PreciosEspeciales (CodigoPrecio, Cliente, Articulo, Referencia, Precio, Descuento) "
            "values (1, 7, 'AZ01', 0, 9.75, 12.5)");
        // The option and the VAT rates are set before the rules are used. Every test that reads
        // prices or classes depends on them.
        OpVentas().TarifaLV = QStringLiteral("Si");
        reglas = std::make_unique<ReglasLineasVentas>(modulos->DMFactu(), OpVentas());
        reglas->PonTipos(Tipos());
    }
    OpcionesVentas& OpVentas() { return modulos->OpVentas(); }

    std::unique_ptr<ReglasLineasVentas> reglas;
};

TEST_F(EmpresaLineasVentasTest, ArticuloPorCodigoOBarrasLlenaLaLinea) {
    const TCabeceraLinea cab = Cabecera(QDate(2026, 3, 2));
    // The code, the first bar code and the second bar code must each resolve to the same article
    // row.
    for (const QString& codigo : QStringList{"AZ01", "8412345000017", "B2-AZ01"}) {
        SCOPED_TRACE(codigo.toStdString());
        TLineaVentas l;
        ASSERT_TRUE(reglas->ValidaArticulo(l, codigo, TClienteLinea{}, cab, true));
        EXPECT_EQ(l.Articulo, "AZ01");  // a bar code becomes the code
        EXPECT_EQ(l.Denominacion, "Azulejo blanco 20x20");
        EXPECT_EQ(l.Visible, "Si");
        EXPECT_EQ(l.Contrapartida, "700000001");
        EXPECT_EQ(l.Factor, "Mts.");
        EXPECT_EQ(l.Iva, 21);
        // The class is "2" because 21 sits at Iva[1] in the company rates.
        EXPECT_EQ(l.TipoIva, "2");
        EXPECT_DOUBLE_EQ(l.UltimaCompra, 7.3);
    }
    // An English customer reads the English name; the user's sales account wins over the article's.
    TLineaVentas l;
    TClienteLinea ingles;
    ingles.Idioma = 1;
    TCabeceraLinea conCuenta = cab;
    conCuenta.CtaVentasUsuario = "700000009";
    // Idioma 1 selects DenIngles. A non-empty CtaVentasUsuario on the header replaces the
    // article's Ventas account.
    ASSERT_TRUE(reglas->ValidaArticulo(l, "AZ01", ingles, conCuenta, true));
    EXPECT_EQ(l.Denominacion, "White tile");
    EXPECT_EQ(l.Contrapartida, "700000009");
    EXPECT_TRUE(mensajes->mensajes.empty());
}

TEST_F(EmpresaLineasVentasTest, ArticuloDesconocidoSeRechazaConElMensajeDelSistema) {
    // The typed text is a value, never part of the statement.
    for (const QString& codigo : QStringList{"NOEXISTE", "X' or '1'='1"}) {
        TLineaVentas l;
        mensajes->limpia();
        // The queued No answers the offer to add the article, so the call returns false and leaves
        // the line's article empty.
        mensajes->respuestas = {core::Respuesta::No};
        EXPECT_FALSE(reglas->ValidaArticulo(l, codigo, TClienteLinea{}, TCabeceraLinea{}, true));
        EXPECT_EQ(mensajes->textos(), QStringList{"Articulo No Existe, Desea Ud. darlo de Alta ..."});
        EXPECT_TRUE(l.Articulo.isEmpty());
    }
    // Saying yes with an offer that adds it takes the new article.
    TLineaVentas l;
    mensajes->respuestas = {core::Respuesta::Si};
    // The callback inserts the row and returns true. With a Si answer, ValidaArticulo then reads
    // the new article into the line.
    auto alta = [this](const QString& codigo) {
        pruebas::InsertaFila(empresa.db(), "Articulos",
                             {{"CodigoArticulos", codigo}, {"Denominacion", "Nuevo"}, {"Iva", "21"}});
        return true;
    };
    EXPECT_TRUE(reglas->ValidaArticulo(l, "NUEVO", TClienteLinea{}, TCabeceraLinea{}, true, alta));
    EXPECT_EQ(l.Denominacion, "Nuevo");
    // Yes without a way to add it stays refused.
    mensajes->respuestas = {core::Respuesta::Si};
    // A Si answer with no callback supplied still returns false.
    EXPECT_FALSE(reglas->ValidaArticulo(l, "OTRO", TClienteLinea{}, TCabeceraLinea{}, true));
}

TEST_F(EmpresaLineasVentasTest, PrecioYDescuentoPorTarifa) {
    struct Caso {
        int tarifa;
        bool dtoArticulo, dtoCliente;
        double precio, descuento;
    };
    // Case {8, true, true}: the article discount 8 is replaced by the customer's 5. Tariff 9 takes
    // customer 7's special 9.75 and 12.5 even with the customer discount on. Tariff 10 takes the
    // period's last purchase price.
    const Caso casos[] = {
        {1, false, false, 11, 0}, {4, true, false, 14, 4}, {8, true, false, 18, 8},
        {8, true, true, 18, 5},   // the customer's discount comes after the article's
        {9, true, true, 9.75, 12.5},  // special price of customer 7, discount kept
        {10, false, false, 7.3, 0},   // last purchase price of the period
    };
    const std::optional<TArticuloLinea> a = reglas->LeeArticulo("AZ01", TAp().Periodo, 0);
    ASSERT_TRUE(a);
    EXPECT_DOUBLE_EQ(a->Actuales, 40);
    TClienteLinea c;
    c.Codigo = 7;
    c.DtoComercial = 5;
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.tarifa);
        OpVentas().DescuentoArticuloLV = k.dtoArticulo ? "Si" : "No";
        OpVentas().DescuentoClienteLV = k.dtoCliente ? "Si" : "No";
        TLineaVentas l;
        l.Articulo = "AZ01";
        // The options are changed after the rules were built, and each case expects the new values
        // to apply.
        ASSERT_TRUE(reglas->CargaPrecioTarifa(l, k.tarifa, *a, c, TCabeceraLinea{}));
        EXPECT_DOUBLE_EQ(l.Precio, k.precio);
        EXPECT_DOUBLE_EQ(l.Descuento, k.descuento);
    }
    // Another customer has no special price: the line keeps what it had.
    c.Codigo = 8;
    TLineaVentas l;
    l.Articulo = "AZ01";
    l.Precio = 3;
    // Customer 8 has no special price, so tariff 9 still succeeds but leaves the line's price of 3
    // untouched.
    EXPECT_TRUE(reglas->CargaPrecioTarifa(l, 9, *a, c, TCabeceraLinea{}));
    EXPECT_DOUBLE_EQ(l.Precio, 3);
    EXPECT_TRUE(mensajes->mensajes.empty());
}

TEST_F(EmpresaLineasVentasTest, TarifaDelClienteEnUnaLineaNueva) {
    OpVentas().DescuentoArticuloLV = "Si";
    TClienteLinea c;
    c.Tarifa = 3;
    TLineaVentas l;
    // Customer tariff 3 gives 13 and, with the article discount on, 3.
    ASSERT_TRUE(reglas->ValidaArticulo(l, "AZ01", c, Cabecera(QDate(2026, 1, 5)), true));
    EXPECT_EQ(l.Tarifa, "3");
    EXPECT_DOUBLE_EQ(l.Precio, 13);
    EXPECT_DOUBLE_EQ(l.Descuento, 3);
    // An agent-price customer leaves "R" for the tariff column.
    c.LetraTarifa = "r";
    TLineaVentas r;
    ASSERT_TRUE(reglas->ValidaArticulo(r, "AZ01", c, Cabecera(QDate(2026, 1, 5)), true));
    EXPECT_EQ(r.Tarifa, "R");
}

TEST_F(EmpresaLineasVentasTest, IvaDeLaLineaPorFechaYCliente) {
    struct Caso {
        const char* articulo;
        QDate fecha;
        const char* tipoCuenta;
        bool referenciaReducida;
        std::optional<double> iva;
        const char* clase;
    };
    // Before 2012-09-01, 21 becomes 18 and 10 becomes 8, with the class unchanged. "Rd" or a
    // reduced header gives 10, class "1". "Ex" leaves no rate and class "0".
    const Caso casos[] = {
        {"AZ01", QDate(2012, 8, 31), "", false, 18, "2"},
        {"AZ01", QDate(2012, 9, 1), "", false, 21, "2"},
        {"PAN", QDate(2012, 8, 31), "", false, 8, "1"},
        {"PAN", QDate(2013, 1, 1), "", false, 10, "1"},
        {"AZ01", QDate(2026, 1, 1), "Rd", false, 10, "1"},
        {"AZ01", QDate(2026, 1, 1), "Ex", false, std::nullopt, "0"},
        {"AZ01", QDate(2026, 1, 1), "", true, 10, "1"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(std::string(k.articulo) + " " + k.fecha.toString().toStdString() + " " + k.tipoCuenta);
        TClienteLinea c;
        c.TipoIvaCuenta = k.tipoCuenta;
        TCabeceraLinea cab;
        cab.Fecha = k.fecha;
        cab.IvaReducido = k.referenciaReducida;
        TLineaVentas l;
        ASSERT_TRUE(reglas->ValidaArticulo(l, k.articulo, c, cab, true));
        EXPECT_EQ(l.Iva, k.iva);
        EXPECT_EQ(l.TipoIva, k.clase);
    }
}

TEST_F(EmpresaLineasVentasTest, VehiculoYOperarioDeLaLinea) {
    // The vehicle is found by plate. The operator is found by Codigo 12 on an OPE account.
    empresa.ejecuta("insert into Vehiculo (CodigoFlota, Matricula) values (1, '1234-BCD')");
    empresa.ejecuta(
        "insert into Cuentas (CodigoCuentas, Codigo, TipoCuenta, Denominacion) "
        "values ('465000012', 12, 'OPE', 'Operario doce')");
    TLineaVentas l;
    EXPECT_TRUE(reglas->ValidaVehiculoLinea(l, "1234-BCD"));
    EXPECT_EQ(l.Vehiculo, "1234-BCD");
    EXPECT_TRUE(reglas->ValidaOperario(l, 12));
    EXPECT_EQ(l.Operario, 12);
    EXPECT_TRUE(mensajes->mensajes.empty());

    TLineaVentas mala;
    EXPECT_FALSE(reglas->ValidaVehiculoLinea(mala, "9999-ZZZ"));
    EXPECT_FALSE(reglas->ValidaVehiculoLinea(mala, "X' or '1'='1"));
    // 13 has no account, 0 is not a valid code, and 465000012 is the account number rather than
    // the code. Each failure adds one message.
    for (qint32 operario : {13, 0, 465000012})
        EXPECT_FALSE(reglas->ValidaOperario(mala, operario)) << operario;
    EXPECT_EQ(mensajes->textos(), (QStringList{"Matrícula No Valida ...", "Matrícula No Valida ...",
                                               "Operario No Valido ..", "Operario No Valido ..",
                                               "Operario No Valido .."}));
    // Failed validations leave the vehicle empty and the operator at 0.
    EXPECT_TRUE(mala.Vehiculo.isEmpty());
    EXPECT_EQ(mala.Operario, 0);
}

TEST_F(EmpresaLineasVentasTest, ContrapartidaAntesDeGrabar) {
    // Sets the configured default for SYSDBA, replacing any template row with the same user and
    // item.
    empresa.ejecuta("update or insert into Configuracion (Usuario, CodigoItem, ValorItem) "
                    "values ('SYSDBA', 'VENTASDEFECTO', '700000000') matching (Usuario, CodigoItem)");
    TLineaVentas l;
    l.Articulo = "AZ01";
    // The order is: the user's account first, then the line's own counterpart, then the article's
    // Ventas, then the configured default, which PAN falls to.
    EXPECT_EQ(reglas->ContrapartidaLinea(l, TCabeceraLinea{}), "700000001");
    l.Contrapartida = "700000005";
    EXPECT_EQ(reglas->ContrapartidaLinea(l, TCabeceraLinea{}), "700000005");
    TLineaVentas sinCuenta;
    sinCuenta.Articulo = "PAN";
    EXPECT_EQ(reglas->ContrapartidaLinea(sinCuenta, TCabeceraLinea{}), "700000000");
    TCabeceraLinea usuario;
    usuario.CtaVentasUsuario = "700000009";
    EXPECT_EQ(reglas->ContrapartidaLinea(l, usuario), "700000009");
}

TEST(ReglasLineasVentas, ClaseYValidezDelIva) {
    const TTiposIva t = Tipos();
    struct Caso {
        double iva;
        const char* clase;
        bool definido;
    };
    const Caso casos[] = {{8, "1", true}, {18, "2", true}, {10, "1", true}, {21, "2", true},
                          {4, "3", true}, {0, "0", true},  {7, "x", false}};
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.iva);
        // An unknown rate such as 7 returns the supplied default "x". A rate of 0 counts as
        // defined and gets class "0".
        EXPECT_EQ(ReglasLineasVentas::ClaseIva(k.iva, t, "x"), k.clase);
        EXPECT_EQ(ReglasLineasVentas::IvaDefinido(k.iva, t), k.definido);
    }
    // A company rate equal to an old one wins, being matched later.
    TTiposIva viejos = t;
    // 8 now matches both the old class "1" and company position 2. The later match, "3", is
    // returned.
    viejos.Iva[2] = 8;
    EXPECT_EQ(ReglasLineasVentas::ClaseIva(8, viejos, ""), "3");
    // A null date leaves the rate as given.
    EXPECT_EQ(ReglasLineasVentas::IvaEnFecha(21, QDate()), 21);
}

TEST_F(EmpresaLineasVentasTest, IvaNoDefinidoAvisa) {
    EXPECT_TRUE(reglas->ValidaIva(21));
    EXPECT_TRUE(mensajes->mensajes.empty());
    // Only an undefined rate warns, with exactly one message.
    EXPECT_FALSE(reglas->ValidaIva(7));
    EXPECT_EQ(mensajes->textos(), QStringList{"Iva NO Definido ..."});
}

TEST(ReglasLineasVentas, ConversionDeUnidades) {
    TArticuloLinea a;
    a.MetrosCaja = 1.44;
    a.PiezasCaja = 25;
    a.CajasPalet = 40;
    a.Peso = 18.5;

    TLineaVentas m;
    m.Factor = "Mts.";
    m.Unidades = 10;
    // With 10 m² and 1.44 m² per box: 10 / 1.44 = 6.944, rounded to 6.94 boxes. Pieces are 6.94 ×
    // 25 = 173.5, pallets are 6.94 / 40 = 0.1735 → 0.17, and weight is 6.94 × 18.5 = 128.39.
    ReglasLineasVentas::ConvierteUnidades(m, a);
    EXPECT_DOUBLE_EQ(m.MetrosCuadrados, 10);
    EXPECT_DOUBLE_EQ(m.TotalUnidades, 10);
    EXPECT_DOUBLE_EQ(m.Cajas, 6.94);
    EXPECT_DOUBLE_EQ(m.Piezas, 173.5);  // from the rounded boxes
    EXPECT_DOUBLE_EQ(m.Palets, 0.17);
    EXPECT_DOUBLE_EQ(m.Peso, 128.39);

    TLineaVentas p;
    p.Factor = "Pzs.";
    p.Unidades = 60;
    // 60 pieces / 25 = 2.4 boxes. 2.4 / 40 = 0.06 pallets, 2.4 × 18.5 = 44.4 kg, and square metres
    // stay 0.
    ReglasLineasVentas::ConvierteUnidades(p, a);
    EXPECT_DOUBLE_EQ(p.Piezas, 60);
    EXPECT_DOUBLE_EQ(p.Cajas, 2.4);
    EXPECT_DOUBLE_EQ(p.Palets, 0.06);
    EXPECT_DOUBLE_EQ(p.Peso, 44.4);
    EXPECT_DOUBLE_EQ(p.MetrosCuadrados, 0);

    // Zero measures leave those columns; another factor leaves the whole line.
    TLineaVentas z;
    z.Factor = "Mts.";
    z.Unidades = 3;
    z.Cajas = 9;
    // With all measures zero, Cajas keeps its 9 while MetrosCuadrados still takes the 3 units.
    ReglasLineasVentas::ConvierteUnidades(z, TArticuloLinea{});
    EXPECT_DOUBLE_EQ(z.Cajas, 9);
    EXPECT_DOUBLE_EQ(z.MetrosCuadrados, 3);
    TLineaVentas u;
    u.Factor = "Uds.";
    u.Unidades = 3;
    // Factor "Uds." is not converted, so even TotalUnidades stays 0.
    ReglasLineasVentas::ConvierteUnidades(u, a);
    EXPECT_DOUBLE_EQ(u.TotalUnidades, 0);
}

TEST(ReglasLineasVentas, ImporteDeLaLinea) {
    TLineaVentas l;
    l.Unidades = 3;
    l.Precio = 12.5;
    l.Descuento = 10;
    l.Iva = 21;
    // 3 × 12.5 = 37.5, less 10% = 33.75. The 21% rate is not added to Importe.
    ReglasLineasVentas::CalculaImporte(l, TDMFactu::TAjustesLinea{});
    EXPECT_DOUBLE_EQ(l.TotalUnidades, 3);
    EXPECT_DOUBLE_EQ(l.Importe, 33.75);
}

}  // namespace
