// The pricing rules of a sales line on a copy of the template company: special prices with and
// without reference, in a currency, family rates, agent prices and discount tiers, the sales extract,
// the last price, size prices, prices typed with VAT, and the prices a sale teaches the masters.
#include <gtest/gtest.h>

#include <QDialog>

#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/sales/ReglasLineasVentas.h"
#include "ClienteServidor/Facturacion/sales/ReglasPreciosVentas.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "tests/support/FilasPrueba.h"
#include "tests/support/ModulosPrueba.h"

namespace {

using pruebas::FilasTexto;
using ventas::ReglasLineasVentas;
using ventas::ReglasPreciosVentas;
using ventas::TArticuloLinea;
using ventas::TCabeceraLinea;
using ventas::TCabeceraPrecios;
using ventas::TClienteLinea;
using ventas::TLineaVentas;

// Builds a line with only the article and, if given, the price set. Every other field keeps the
// default of TLineaVentas, and the tests rely on that when they expect untouched fields such as
// PrecioDivisa to stay 0.
TLineaVentas Linea(const QString& articulo, double precio = 0) {
    TLineaVentas l;
    l.Articulo = articulo;
    l.Precio = precio;
    return l;
}

// Fixture on a company copy with three articles and one special price. Its helpers add special
// prices, replace configuration items and read the special-price table back as text.
class EmpresaPreciosVentas : public pruebas::ConModulosEmpresa {
protected:
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        // AZ01 belongs to family CER and has tariffs 11, 12 and 0 with article discount 1. The
        // expected prices below are traced from these numbers.
        empresa.ejecuta(
            "insert into Articulos (CodigoArticulos, Denominacion, Familia, Iva, Tarifa1, Tarifa2, Tarifa3, Dto1) "
            "values ('AZ01', 'Azulejo blanco', 'CER', '21', 11, 12, 0, 1)");
        // The family's rates live on the article whose code is the family's.
        empresa.ejecuta(
            "insert into Articulos (CodigoArticulos, Denominacion, Tarifa1, Tarifa2) values ('CER', 'Ceramica', 21, "
            "22)");
        // The family NADA has no article row of its own, so a family lookup for SUELTO finds no
        // rates.
        empresa.ejecuta(
            "insert into Articulos (CodigoArticulos, Denominacion, Familia) values ('SUELTO', 'Suelto', 'NADA')");
        // Row 1 is the customer-7 price with no reference or vehicle: 9.75 with discount 12.5 and
        // carriage 0.4. Every search without reference in the first test falls back to it.
        EspecialCon(1, 7, "AZ01", 0, 0, 9.75, 12.5, 0.4);
        // With the customer-discount switch on, a special price that is found also brings its
        // discount to the line.
        op().DescuentoClienteLV = "Si";
        // The rules are built after the options are set. Later tests change op() and expect the
        // new values to take effect, so the options are read when each rule runs.
        precios = std::make_unique<ReglasPreciosVentas>(modulos->DMFactu(), op());
    }
    OpcionesVentas& op() { return modulos->OpVentas(); }
    // Formats one special-price row into an insert; the doubles go through QString::arg, so 9.75
    // is written as 9.75 and 0 as 0.
    void EspecialCon(int codigo, int cliente, const char* articulo, int referencia, int vehiculo, double precio,
                     double descuento, double porte) {
        empresa.ejecuta(QString("insert into PreciosEspeciales (CodigoPrecio, Cliente, Articulo, Referencia, Vehiculo, "
                                "Precio, Descuento, Porte) values (%1, %2, '%3', %4, %5, %6, %7, %8)")
                            .arg(codigo)
                            .arg(cliente)
                            .arg(articulo)
                            .arg(referencia)
                            .arg(vehiculo)
                            .arg(precio)
                            .arg(descuento)
                            .arg(porte));
    }
    // Replaces a configuration item whatever the case of its code, under user SYSDBA. It then
    // empties the configuration cache of DMFactu so the next read sees the new value rather than
    // one read before.
    void Item(const QString& item, const QString& valor) {
        empresa.ejecuta(QString("delete from Configuracion where Upper( CodigoItem ) = Upper( '%1' )").arg(item));
        empresa.ejecuta(
            QString("insert into Configuracion( Usuario, CodigoItem, ValorItem ) values( 'SYSDBA', '%1', '%2' )")
                .arg(item, valor));
        modulos->DMFactu().VaciaCacheConfiguracion();
    }
    // Rows come back ordered by customer and reference with point decimals, so two readings can be
    // compared as plain text lists.
    FilasTexto Especiales() {
        return pruebas::TextosConPunto(empresa.db(),
                                       "select Cliente, Articulo, Referencia, Precio, Descuento from PreciosEspeciales "
                                       "order by Cliente, Referencia");
    }

    std::unique_ptr<ReglasPreciosVentas> precios;
};

TEST_F(EmpresaPreciosVentas, PrecioEspecialConReferenciaVehiculoYDivisa) {
    // Row 2 binds customer 7 to reference 5 and vehicle 3 at price 8, discount 4 and carriage 0.2.
    // Only the first search, which uses the document's reference, can answer with it.
    EspecialCon(2, 7, "AZ01", 5, 3, 8, 4, 0.2);
    // Customer 11 has a single row, so the currency cases below can only find 9.75.
    EspecialCon(4, 11, "AZ01", 0, 0, 9.75, 12.5, 0.4);  // a customer with one row
    struct Caso {
        const char* nombre;
        qint32 cliente;
        const char* referenciaCV;
        const char* vehiculoCV;
        const char* cambioCV;
        qint32 referencia, vehiculo;
        double cambio;
        bool hallado;
        double precio, divisa, porte, descuento;
    };
    // Traced: customer 7 with reference 5 (and vehicle 3 when vehicles count) finds row 2, giving
    // 8, carriage 0.2 and discount 4. Vehicle 4 or reference 6 miss it and fall back to row 1:
    // 9.75, discount 12.5, no carriage. For customer 11 with currencies on and rate 1.2, the 9.75
    // goes to PrecioDivisa instead of Precio and carriage stays 0. A rate of 1, or currencies off,
    // put it in Precio with carriage 0.4.
    const Caso casos[] = {
        // Without references every row of customer and article serves; the first one returned wins.
        {"con la referencia del documento", 7, "Si", "No", "No", 5, 0, 1, true, 8, 0, 0.2, 4},
        {"con referencia y vehiculo", 7, "Si", "Si", "No", 5, 3, 1, true, 8, 0, 0.2, 4},
        // The second try, without reference, touches neither carriage nor currency price.
        {"otro vehiculo: la segunda busqueda", 7, "Si", "Si", "No", 5, 4, 1, true, 9.75, 0, 0, 12.5},
        {"referencia sin precio: la segunda busqueda", 7, "Si", "No", "No", 6, 0, 1, true, 9.75, 0, 0, 12.5},
        {"documento en divisa", 11, "No", "No", "Si", 0, 0, 1.2, true, 0, 9.75, 0, 12.5},
        {"divisa con cambio 1", 11, "No", "No", "Si", 0, 0, 1, true, 9.75, 0, 0.4, 12.5},
        {"sin divisas", 11, "No", "No", "No", 0, 0, 1.2, true, 9.75, 0, 0.4, 12.5},
        {"cliente sin precio especial", 12, "No", "No", "No", 0, 0, 1, false, 0, 0, 0, 0},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        op().ReferenciaClienteCV = k.referenciaCV;
        op().VehiculoCV = k.vehiculoCV;
        op().CambioCV = k.cambioCV;
        // The fourth header field, left 0 here, is the one the agent lookup matches later in this
        // document.
        TCabeceraPrecios c{k.cliente, k.referencia, k.vehiculo, 0, k.cambio};
        // A new line each case, so nothing found in one case leaks into the next.
        TLineaVentas l = Linea("AZ01");
        EXPECT_EQ(precios->BuscaPrecioEspecial(l, c), k.hallado);
        EXPECT_DOUBLE_EQ(l.Precio, k.precio);
        EXPECT_DOUBLE_EQ(l.PrecioDivisa, k.divisa);
        EXPECT_DOUBLE_EQ(l.PrecioPorte, k.porte);
        EXPECT_DOUBLE_EQ(l.Descuento, k.descuento);
    }
    // Without a discount switch the discount stays; nothing found leaves the line as it was, and a
    // hostile article code is only a value.
    op().ReferenciaClienteCV = "Si";
    op().DescuentoClienteLV = "No";
    // Reference 9 has no row, so the second search finds row 1. With the discount switch off, the
    // line's discount 3 is kept although the row carries 12.5.
    TLineaVentas l = Linea("AZ01");
    l.Descuento = 3;
    EXPECT_TRUE(precios->BuscaPrecioEspecial(l, TCabeceraPrecios{7, 9, 0, 0, 1}));
    EXPECT_DOUBLE_EQ(l.Descuento, 3);
    // Both codes miss: PAN has no row, and the second code is compared as a literal article code,
    // so it matches none of the AZ01 rows. The price 2.5 stays.
    for (const QString& articulo : {QString("PAN"), QString("AZ01' or '1'='1")}) {
        TLineaVentas otra = Linea(articulo, 2.5);
        EXPECT_FALSE(precios->BuscaPrecioEspecial(otra, TCabeceraPrecios{7, 5, 3, 0, 1}));
        EXPECT_DOUBLE_EQ(otra.Precio, 2.5);
    }
    // None of these lookups shows a message, whether it finds a price or not.
    EXPECT_TRUE(mensajes->mensajes.empty());
}

TEST_F(EmpresaPreciosVentas, TarifaDeFamiliaSustituyeElPrecioDeTarifa) {
    // The family-rate switch makes the tariff price come from the article named as the family,
    // CER, rather than from AZ01 itself.
    op().TarifaFamiliaLV = "Si";
    op().DescuentoClienteLV = "No";
    // A special price for customer 7 on the family code CER, at 6.5 with discount 50. Tariff 9 is
    // expected to take it over the AZ01 row at 9.75.
    empresa.ejecuta(
        "insert into PreciosEspeciales (CodigoPrecio, Cliente, Articulo, Precio, Descuento) "
        "values (5, 7, 'CER', 6.5, 50)");
    ReglasLineasVentas lineas(modulos->DMFactu(), op());
    TClienteLinea cliente;
    cliente.Codigo = 7;
    struct Caso {
        const char* articulo;
        int tarifa;
        double precio, descuento;
    };
    const Caso casos[] = {
        {"AZ01", 2, 22, 0},                       // Tarifa2 of CER, not the article's 12
        {"AZ01", 1, 21, 0},   {"AZ01", 3, 0, 0},  // the family's own 0 wins as well
        {"AZ01", 9, 6.5, 0},                      // the family's special price; its discount is not taken
        {"AZ01", 10, 7.3, 0},                     // no family rate: the last purchase price stays
        {"SUELTO", 2, 4, 0},                      // a family with no rates: the tariff price stays
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(std::string(k.articulo) + " " + std::to_string(k.tarifa));
        std::optional<TArticuloLinea> a = lineas.LeeArticulo(k.articulo, TAp().Periodo, 0);
        ASSERT_TRUE(a);
        // Tarifas is zero-based, so index 1 is tariff 2. Only SUELTO gets 4 there, to show that a
        // family without rates leaves the article's own tariff price.
        a->Tarifas[1] = k.articulo == QString("SUELTO") ? 4 : a->Tarifas[1];
        // A last purchase price gives tariff 10 a value to fall back to when the family has none.
        a->PrecioUltimaC = 7.3;
        TLineaVentas l = Linea(k.articulo);
        // CargaPrecioTarifa is expected to return true in every case, even when the family has
        // nothing. The discount stays 0 because the discount switch is off.
        ASSERT_TRUE(lineas.CargaPrecioTarifa(l, k.tarifa, *a, cliente, TCabeceraLinea{}));
        EXPECT_DOUBLE_EQ(l.Precio, k.precio);
        EXPECT_DOUBLE_EQ(l.Descuento, k.descuento);
    }
    // The last lookup was for SUELTO's family, and the shared search field of DMFactu is left
    // holding NADA, so the family lookup goes through that field.
    EXPECT_EQ(QString(modulos->DMFactu().CodigoBusqueda), "NADA");
    EXPECT_TRUE(mensajes->mensajes.empty());
}

TEST_F(EmpresaPreciosVentas, TarifasUnoADiezConLosDescuentosDeArticuloYCliente) {
    ReglasLineasVentas lineas(modulos->DMFactu(), op());
    std::optional<TArticuloLinea> a = lineas.LeeArticulo("AZ01", TAp().Periodo, 0);
    ASSERT_TRUE(a);
    // Tariff t from 1 to 8 gets price 9 + t and article discount t; for example, tariff 3 gives 12
    // with discount 3.
    for (int i = 0; i < 8; ++i) {
        a->Tarifas[i] = 10 + i;
        a->Dtos[i] = i + 1;
    }
    a->PrecioUltimaC = 7.3;
    TClienteLinea cliente;
    cliente.Codigo = 7;
    // A commercial discount of 15 on the customer, expected to override the article discount when
    // both switches are on.
    cliente.DtoComercial = 15;
    for (int t = 1; t <= 10; ++t)
        for (int switches = 0; switches < 4; ++switches) {
            // Bit 0 of switches turns the article discount on and bit 1 the customer discount, so
            // the four values cover every pair.
            const bool dtoArticulo = switches & 1, dtoCliente = switches & 2;
            SCOPED_TRACE(
                QString("tarifa %1 articulo %2 cliente %3").arg(t).arg(dtoArticulo).arg(dtoCliente).toStdString());
            op().DescuentoArticuloLV = dtoArticulo ? "Si" : "No";
            op().DescuentoClienteLV = dtoCliente ? "Si" : "No";
            TLineaVentas l = Linea("AZ01");
            // 99 marks a discount that no rule wrote.
            l.Descuento = 99;
            // The tariff is passed with a leading space and is expected back in l.Tarifa as the
            // bare number.
            ASSERT_TRUE(lineas.PrecioPorTarifa(l, QString(" %1").arg(t), *a, cliente, TCabeceraLinea{}, true));
            EXPECT_EQ(l.Tarifa, QString::number(t));
            // Tariffs 9 and 10 don't use the arrays: 9 is customer 7's special price 9.75, and 10
            // is the last purchase price 7.3.
            const double precio = t <= 8 ? 10 + t - 1 : t == 9 ? 9.75 : 7.3;
            double descuento = 99;
            // The customer discount wins over the article one for every tariff but 9, including
            // 10. Tariff 9 takes the special row's 12.5 when either switch is on. Traced for
            // tariff 3 with both switches on: price 12, discount 15.
            if (t <= 8 && dtoArticulo) descuento = t;
            if (t != 9 && dtoCliente) descuento = 15;
            if (t == 9 && (dtoArticulo || dtoCliente)) descuento = 12.5;
            EXPECT_DOUBLE_EQ(l.Precio, precio);
            EXPECT_DOUBLE_EQ(l.Descuento, descuento);
        }
    EXPECT_TRUE(mensajes->mensajes.empty());
    // A tariff that is no number is refused with the system's box.
    TLineaVentas l = Linea("AZ01", 3);
    // A tariff that isn't a number returns false, shows one box and leaves the price at 3.
    EXPECT_FALSE(lineas.PrecioPorTarifa(l, "X", *a, cliente, TCabeceraLinea{}, true));
    EXPECT_EQ(mensajes->textos(), QStringList{" Error Cargando Precio Tarifas ..."});
    EXPECT_DOUBLE_EQ(l.Precio, 3);
}

TEST_F(EmpresaPreciosVentas, PrecioDeRepresentanteEnMinusculaYTramosDeDescuento) {
    // An agent-4 price for AZ01 with no customer: 5.25 with discount 30, and UnidadesA 10 and
    // UnidadesB 100 on the row. A line with 6 units is expected to get the price and one with 12
    // is not.
    empresa.ejecuta(
        "insert into PreciosEspeciales (CodigoPrecio, Articulo, Representante, UnidadesA, UnidadesB, Precio,"
        " Descuento) values (10, 'AZ01', 4, 10, 100, 5.25, 30)");
    // Discount tiers for customer 7. They land in DtoCascada of a new line, with index 0 holding
    // Cascada1.
    empresa.ejecuta(
        "insert into TramosDescuentos (Primario, Cliente, Cascada1, Cascada2, Cascada3, Cascada4, Cascada5)"
        " values (1, 7, 5, 2.5, 1, 0, 0.5)");
    // The cascade switch is read from the configuration table, not from op(), hence Item and its
    // cache reset.
    Item("DescuentoCascadaLV", "Si");
    ReglasLineasVentas lineas(modulos->DMFactu(), op());
    const std::optional<TArticuloLinea> a = lineas.LeeArticulo("AZ01", TAp().Periodo, 0);
    ASSERT_TRUE(a);
    TClienteLinea cliente;
    cliente.Codigo = 7;
    TCabeceraLinea cab;
    // The header's agent 4 is what matches the row.
    cab.Representante = 4;
    struct Caso {
        const char* nombre;
        double unidadesA;
        bool nueva;
        double precio, cascada1;
    };
    // Traced: 6 units on a new line take 5.25 and tiers 5, 2.5, 1, 0, 0.5. An edited line takes
    // the price but no tiers. 12 units keep the line's 3 yet still get the tiers.
    const Caso casos[] = {
        {"dentro del tramo, linea nueva", 6, true, 5.25, 5},
        {"linea editada: sin tramos", 6, false, 5.25, 0},
        {"por encima del tramo: conserva el precio", 12, true, 3, 5},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        TLineaVentas l = Linea("AZ01", 3);
        l.UnidadesA = k.unidadesA;
        l.UnidadesB = 1;
        // The tariff letter is passed in lower case and stored in upper case.
        ASSERT_TRUE(lineas.PrecioPorTarifa(l, "r", *a, cliente, cab, k.nueva));
        EXPECT_EQ(l.Tarifa, "R");
        EXPECT_DOUBLE_EQ(l.Precio, k.precio);
        EXPECT_DOUBLE_EQ(l.Descuento, 0);  // the agent's discount is not taken
        EXPECT_DOUBLE_EQ(l.DtoCascada[0], k.cascada1);
        if (k.cascada1 != 0) {
            EXPECT_DOUBLE_EQ(l.DtoCascada[1], 2.5);
            EXPECT_DOUBLE_EQ(l.DtoCascada[4], 0.5);
        }
    }
    // Cascade discounts off: a new line keeps its discounts.
    Item("DescuentoCascadaLV", "No");
    TLineaVentas l = Linea("AZ01");
    l.UnidadesA = 1;
    // Calls the agent search directly with customer 7, agent 4 and rate 1. With cascades off it
    // sets the price and leaves DtoCascada at 0.
    precios->BuscaPrecioRepresentante(l, TCabeceraPrecios{7, 0, 0, 4, 1}, true);
    EXPECT_DOUBLE_EQ(l.Precio, 5.25);
    EXPECT_DOUBLE_EQ(l.DtoCascada[0], 0);
    EXPECT_TRUE(mensajes->mensajes.empty());
}

// The extract window as the registry would give it: it checks what it was handed and picks a line.
class ExtractoPrueba : public QDialog {
public:
    // Registered under the extract's name, it records in visto what the caller set on DMFactu and
    // the window title. It then either rejects, or accepts with price 10 and discount 3 left in
    // DMFactu for the caller to read.
    ExtractoPrueba(TDMFactu& factu, bool elige) : factu_(factu), elige_(elige) {}
    int exec() override {
        // The search article, customer and title are read inside exec, so they show what the
        // caller set before opening the window.
        visto = QString(factu_.ArticuloBusqueda) + "|" + QString::number(factu_.ClienteBusqueda) + "|" + windowTitle();
        if (!elige_) return QDialog::Rejected;
        factu_.PrecioElegido = 10;
        factu_.DescuentoElegido = 3;
        return QDialog::Accepted;
    }
    // Static, so the test can read it without holding the window; each exec overwrites it.
    static inline QString visto;

private:
    TDMFactu& factu_;
    bool elige_;
};

TEST_F(EmpresaPreciosVentas, PrecioDelExtractoDeVentas) {
    TDMFactu& factu = modulos->DMFactu();
    struct Caso {
        const char* ivaIncluido;
        bool elige;
        double precio, descuento;
    };
    // Traced: accepting with VAT-exclusive prices gives 10 and 3. With VAT-inclusive prices, the
    // chosen 10 is raised by the line's 21 %: 10 × 1.21 = 12.1. Cancelling returns false and keeps
    // 4 and 1.
    const Caso casos[] = {{"No", true, 10, 3}, {"Si", true, 12.1, 3}, {"No", false, 4, 1}};
    for (const Caso& k : casos) {
        SCOPED_TRACE(std::string(k.ivaIncluido) + (k.elige ? " elige" : " cancela"));
        // The registration is held for this iteration only, so each case gets a window with its
        // own choice.
        RegistroFormularios::Temporal extracto("THEXTRACTODOCUMENTO",
                                               [&](QWidget*) { return new ExtractoPrueba(factu, k.elige); });
        op().IvaIncluidoLV = k.ivaIncluido;
        TLineaVentas l = Linea("AZ01", 4);
        l.Descuento = 1;
        l.Iva = 21;
        EXPECT_EQ(precios->BuscaPrecioExtracto(l, 7, nullptr), k.elige);
        EXPECT_EQ(ExtractoPrueba::visto, "AZ01|7|Extracto Ventas Cliente y Articulo");
        // EXPECT_NEAR because 10 × 1.21 is not exact in binary.
        EXPECT_NEAR(l.Precio, k.precio, 1e-9);
        EXPECT_DOUBLE_EQ(l.Descuento, k.descuento);
    }
    // Through the tariff column, "H" keeps the letter.
    ReglasLineasVentas lineas(factu, op());
    RegistroFormularios::Temporal extracto("THEXTRACTODOCUMENTO",
                                           [&](QWidget*) { return new ExtractoPrueba(factu, true); });
    op().IvaIncluidoLV = "No";
    TLineaVentas l = Linea("AZ01");
    TClienteLinea cliente;
    cliente.Codigo = 7;
    // An empty article is enough here, since the price comes from the window.
    ASSERT_TRUE(lineas.PrecioPorTarifa(l, "H", TArticuloLinea{}, cliente, TCabeceraLinea{}, true));
    EXPECT_EQ(l.Tarifa, "H");
    EXPECT_DOUBLE_EQ(l.Precio, 10);
    EXPECT_TRUE(mensajes->mensajes.empty());
}

TEST_F(EmpresaPreciosVentas, ExtractoSinFormularioLoDiceYNoTocaLaLinea) {
    // If an extract form is already registered, a window would open instead of the message, so the
    // test is skipped.
    if (RegistroFormularios::instancia().Existe("THEXTRACTODOCUMENTO")) GTEST_SKIP() << "el extracto ya existe";
    TLineaVentas l = Linea("AZ01", 4);
    EXPECT_FALSE(precios->BuscaPrecioExtracto(l, 7, nullptr));
    EXPECT_EQ(mensajes->textos(), QStringList{RegistroFormularios::TextoNoDisponible("THEXTRACTODOCUMENTO")});
    EXPECT_DOUBLE_EQ(l.Precio, 4);
}

TEST_F(EmpresaPreciosVentas, UltimoPrecioDelClienteEnUnaLineaNueva) {
    empresa.ejecuta("insert into CabVentas( Documento, Periodo, Codigo ) values( 1, '2026', 7 )");
    empresa.ejecuta("insert into CabVentas( Documento, Periodo, Codigo ) values( 2, '2026', 8 )");
    empresa.ejecuta("insert into Articulos (CodigoArticulos, Denominacion) values ('$', 'Texto')");
    // Customer 7 has keys 1, 3 and 2, in that insert order, with prices 9, 11 and 10. The highest
    // key, 3, decides, not the last row written. Key 4 belongs to customer 8 and key 5 is the text
    // article.
    const char* lineas[] = {"1, 1, 'AZ01', 9, 10.89", "3, 1, 'AZ01', 11, 13.31", "2, 1, 'AZ01', 10, 12.1",
                            "4, 2, 'AZ01', 99, 99", "5, 1, '$', 1, 1"};
    for (const char* v : lineas)
        empresa.ejecuta(QString("insert into LinVentas( Primario, Documento, Articulo, Precio, PrecioConIva, Periodo ) "
                                "values( %1, '2026' )")
                            .arg(v));
    struct Caso {
        const char* articulo;
        const char* ivaIncluido;
        qint32 cliente;
        bool nueva;
        double precio;
    };
    const Caso casos[] = {
        {"AZ01", "No", 7, true, 11},     // the highest line key of the customer
        {"AZ01", "Si", 7, true, 13.31},  // prices typed with VAT take the VAT-inclusive one
        {"AZ01", "No", 7, false, 2},     // an edited line keeps its price
        {"AZ01", "No", 9, true, 2},      // never sold to the customer: kept
        {"$", "No", 7, true, 2},         // a text line
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(std::string(k.articulo) + " " + k.ivaIncluido + " " + std::to_string(k.cliente));
        op().IvaIncluidoLV = k.ivaIncluido;
        TLineaVentas l = Linea(k.articulo, 2);
        // BuscaUltimoPrecio returns nothing; its result is only seen in the line's price, which
        // stays 2 when kept.
        precios->BuscaUltimoPrecio(l, k.cliente, k.nueva);
        EXPECT_DOUBLE_EQ(l.Precio, k.precio);
    }
    // The article load of a new line takes it when the tariff column is hidden, unless prices come
    // from the customer reference.
    op().IvaIncluidoLV = "No";
    ReglasLineasVentas reglas(modulos->DMFactu(), op());
    TClienteLinea cliente;
    cliente.Codigo = 7;
    for (const char* tarifaLV : {"Si", "No"})
        for (const char* referenciaLV : {"Si", "No"}) {
            SCOPED_TRACE(std::string(tarifaLV) + "/" + referenciaLV);
            op().TarifaLV = tarifaLV;
            op().PrecioReferenciaLV = referenciaLV;
            TLineaVentas l;
            ASSERT_TRUE(reglas.ValidaArticulo(l, "AZ01", cliente, TCabeceraLinea{}, true));
            // Only with the tariff column hidden and no reference prices does ValidaArticulo take
            // the last price 11; otherwise the fresh line's price stays 0.
            const bool toma = QString(tarifaLV) == "No" && QString(referenciaLV) == "No";
            EXPECT_DOUBLE_EQ(l.Precio, toma ? 11 : 0);
        }
    EXPECT_TRUE(mensajes->mensajes.empty());
}

TEST_F(EmpresaPreciosVentas, PrecioPorTalla) {
    // XL has 4.5. S has a row at 0, which acts like no row, so S and M (which has no row) keep the
    // line's 3.
    empresa.ejecuta(
        "insert into PreciosEspeciales (CodigoPrecio, Articulo, Talla, Precio) values (20, 'AZ01', 'XL', 4.5)");
    empresa.ejecuta(
        "insert into PreciosEspeciales (CodigoPrecio, Articulo, Talla, Precio) values (21, 'AZ01', 'S', 0)");
    for (const auto& [talla, precio] : std::vector<std::pair<QString, double>>{{"XL", 4.5}, {"S", 3}, {"M", 3}}) {
        SCOPED_TRACE(talla.toStdString());
        TLineaVentas l = Linea("AZ01", 3);
        l.Talla = talla;
        precios->BuscaPrecioTalla(l);
        EXPECT_DOUBLE_EQ(l.Precio, precio);
    }
}

TEST_F(EmpresaPreciosVentas, PrecioConIvaAPrecioNetoConLosDecimalesDeLaMascara) {
    struct Mascara {
        const char* mascara;
        int decimales;
    };
    // The expected counts pin DecimalesPrecio for masks with and without a decimal point, and with
    // more than one point.
    for (const Mascara& m : {Mascara{"###,##0.000", 3}, Mascara{"#,##0.00", 2}, Mascara{"0.0000", 4}, Mascara{"###", 3},
                             Mascara{"#,###,##0", 2}, Mascara{"0.1234567", 2}, Mascara{"1.2.3", 3}})
        EXPECT_EQ(ReglasPreciosVentas::DecimalesPrecio(m.mascara), m.decimales) << m.mascara;

    // With three decimals, 12.10 / 1.21 = 10.000, and 12.50 / 1.21 = 10.3305… rounds to 10.331.
    Item("MascaraPrecioLV", "###,##0.000");
    TLineaVentas l = Linea("AZ01", 12.10);
    l.Iva = 21;
    l.Unidades = 2;
    // CalculaPrecioSinIva keeps the typed price in PrecioIvaIncluido and works the amount out
    // again: 2 units × 10 = 20.
    ASSERT_TRUE(precios->CalculaPrecioSinIva(l));
    EXPECT_DOUBLE_EQ(l.PrecioIvaIncluido, 12.10);
    EXPECT_DOUBLE_EQ(l.Precio, 10.000);
    EXPECT_DOUBLE_EQ(l.Importe, 20);  // the line is worked out again
    l = Linea("AZ01", 12.50);
    l.Iva = 21;
    ASSERT_TRUE(precios->CalculaPrecioSinIva(l));
    EXPECT_DOUBLE_EQ(l.Precio, 10.331);
    // A company without a mask rounds as its price columns show (two decimals), not to whole units.
    empresa.ejecuta("delete from Configuracion where Upper( CodigoItem ) = 'MASCARAPRECIOLV'");
    modulos->DMFactu().VaciaCacheConfiguracion();
    l = Linea("AZ01", 12.50);
    l.Iva = 21;
    ASSERT_TRUE(precios->CalculaPrecioSinIva(l));
    // Without a mask, 12.50 / 1.21 rounds to two decimals: 10.33.
    EXPECT_DOUBLE_EQ(l.Precio, 10.33);
    EXPECT_TRUE(mensajes->mensajes.empty());
    // A rate that leaves nothing to divide by is the system's error, and the line is left alone.
    l = Linea("AZ01", 12.10);
    // A rate of −100 makes 1 + Iva/100 zero. The call returns false, shows the error and leaves
    // Precio and PrecioIvaIncluido as they were.
    l.Iva = -100;
    EXPECT_FALSE(precios->CalculaPrecioSinIva(l));
    EXPECT_EQ(mensajes->textos(), QStringList{"Error Calculando Precio Iva Incluido ..."});
    EXPECT_DOUBLE_EQ(l.Precio, 12.10);
    EXPECT_DOUBLE_EQ(l.PrecioIvaIncluido, 0);
}

TEST_F(EmpresaPreciosVentas, PrecioConIvaDeVueltaParaEditar) {
    struct Caso {
        const char* ivaIncluido;
        const char* tarifa;
        double incluido, conIva, precio;
    };
    // Traced: with VAT-inclusive prices and no tariff, the edit shows PrecioIvaIncluido 12.1. With
    // tariff "0" and PrecioIvaIncluido 0, it shows PrecioConIva 12.2. With tariff "3", or with
    // VAT-inclusive prices off, the net price 10 stays.
    const Caso casos[] = {
        {"Si", "", 12.1, 12.2, 12.1},
        {"Si", "0", 0, 12.2, 12.2},
        {"Si", "3", 12.1, 12.2, 10},
        {"No", "", 12.1, 12.2, 10},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(std::string(k.ivaIncluido) + " tarifa '" + k.tarifa + "'");
        op().IvaIncluidoLV = k.ivaIncluido;
        TLineaVentas l = Linea("AZ01", 10);
        l.Tarifa = k.tarifa;
        l.PrecioIvaIncluido = k.incluido;
        l.PrecioConIva = k.conIva;
        precios->PrecioParaEditar(l);
        EXPECT_DOUBLE_EQ(l.Precio, k.precio);
    }
}

TEST_F(EmpresaPreciosVentas, PrecioDeTarifaAprendidoSoloCuandoEstabaVacio) {
    // Reads Tarifa1 alongside Tarifa3 to show that tariff 1 is never overwritten.
    auto tarifa3 = [this] {
        return pruebas::TextosConPunto(empresa.db(),
                                       "select Tarifa3, Tarifa1 from Articulos where CodigoArticulos = 'AZ01'");
    };
    TLineaVentas l = Linea("AZ01", 12.50);
    l.Tarifa = "3";
    // Tarifa3 of AZ01 starts at 0 from the fixture, so the first sale at tariff 3 writes 12.5. The
    // second, at 13, finds it filled and writes nothing.
    precios->GrabaPrecioTarifa(l);
    EXPECT_EQ(tarifa3(), FilasTexto{"12.5|11"});
    l.Precio = 13;
    precios->GrabaPrecioTarifa(l);
    EXPECT_EQ(tarifa3(), FilasTexto{"12.5|11"});
    // Tariff 1 already has a price; 9, 10, letters, a text line and a price of 0 teach nothing.
    empresa.ejecuta("update Articulos set Tarifa3 = 0 where CodigoArticulos = 'AZ01'");
    for (const char* t : {"1", "9", "10", "0", "R", "", "3"}) {
        // The last entry sends tariff 3 on the text article '$', which is expected to teach
        // nothing either.
        TLineaVentas otra = Linea(QString(t) == "3" ? "$" : "AZ01", 13);
        otra.Tarifa = t;
        precios->GrabaPrecioTarifa(otra);
    }
    // A price of 0 on tariff 3 leaves Tarifa3 at 0 even though it is empty.
    l.Precio = 0;
    precios->GrabaPrecioTarifa(l);
    EXPECT_EQ(tarifa3(), FilasTexto{"0|11"});
}

TEST_F(EmpresaPreciosVentas, PrecioEspecialAprendidoAlGrabarUnaLineaDeTarifa9) {
    // Customer 7 now has rows at references 0 and 5, and customer 8 one row at 6.
    EspecialCon(2, 7, "AZ01", 5, 0, 8, 4, 0);
    EspecialCon(3, 8, "AZ01", 0, 0, 6, 0, 0);
    const FilasTexto antes = Especiales();
    TLineaVentas l = Linea("AZ01", 0);
    l.Tarifa = "9";
    l.Descuento = 2;
    // A tariff-9 line with price 0 writes nothing.
    precios->GrabaPrecioEspecial(l, 7);
    EXPECT_EQ(Especiales(), antes);
    // Every row of the customer and article, whatever its reference; other customers untouched.
    l.Precio = 7;
    precios->GrabaPrecioEspecial(l, 7);
    EXPECT_EQ(Especiales(), (FilasTexto{"7|AZ01|0|7|2", "7|AZ01|5|7|2", "8|AZ01|0|6|0"}));
    // A customer without one gets a new row with a key of the generator.
    empresa.ejecuta("set generator GePreciosEspeciales to 100");
    // The article code with a quote and a comment marker is expected to be stored exactly as
    // written.
    TLineaVentas nueva = Linea("PAN' --", 2.5);
    nueva.Descuento = 1;
    precios->GrabaPrecioEspecial(nueva, 9);
    EXPECT_EQ(pruebas::TextosConPunto(empresa.db(),
                                      "select CodigoPrecio, Articulo, Precio, Descuento from PreciosEspeciales "
                                      "where Cliente = 9"),
              FilasTexto{"101|PAN' --|2.5|1"});
}

}  // namespace
