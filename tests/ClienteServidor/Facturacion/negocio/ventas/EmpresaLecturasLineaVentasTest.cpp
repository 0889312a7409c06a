// The reads a sales line makes while it is typed, on a company copy: the checks of plate, operator
// account, sales account and customer reference, the invoice gathered from several headers, the
// special price by reference and vehicle and the family's price. Each answers "absent" only
// without a row; a read that fails throws.
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "ClienteServidor/Facturacion/negocio/ventas/ComprobacionesVentas.h"
#include "ClienteServidor/Facturacion/negocio/ventas/PreciosLineaVentas.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/FallosPrueba.h"
#include "tests/support/EmpresaPrueba.h"

namespace {

// Every test starts from the rows SetUp inserts into `empresa`. Those rows are a vehicle, an
// operator account, three articles and the family's article, two references of customer 7, five
// special prices and four sales headers.
class EmpresaLecturasLineaVentas : public ::testing::Test {
protected:
    void SetUp() override {
        auto& e = empresa;
        e.ejecuta("insert into Vehiculo( CodigoFlota, Matricula ) values( 1, '1234-BCD' )");
        e.ejecuta("insert into Cuentas( CodigoCuentas, Codigo, Denominacion ) values( '465000007', 7, 'Operario' )");
        e.ejecuta("insert into Articulos( CodigoArticulos, Denominacion, Familia, Ventas )"
                  " values( 'AZ01', 'Azulejo', 'CER', '700000001' )");
        e.ejecuta("insert into Articulos( CodigoArticulos, Denominacion ) values( 'SIN', 'Sin cuenta' )");
        // The family's rates live on the article whose code is the family's.
        e.ejecuta("insert into Articulos( CodigoArticulos, Denominacion, Tarifa1, Tarifa3 ) values( 'CER', 'Ceramica', 21, 23 )");
        // The trailing blanks in Denominacion and Obs1 let the test check two things: the
        // reference's name comes back trimmed, while the observations keep their blanks.
        e.ejecuta("insert into ReferenciasClientes( CodigoReferenciasClientes, Cliente, Denominacion, Precio, IvaReducido,"
                  " VerObservaciones, Obs1, Obs2 ) values( 5, 7, 'Obra cinco  ', 3.5, 'Si', 'Si', 'Uno ', 'Dos' )");
        // Reference 6 has no IvaReducido. IvaReducidoReferencia(6) must answer an empty text,
        // which is different from the nullopt given for a reference that does not exist.
        e.ejecuta("insert into ReferenciasClientes( CodigoReferenciasClientes, Cliente ) values( 6, 7 )");
        // Customer 7's special prices of AZ01: without reference, by reference, by reference and vehicle.
        Especial(1, 7, "AZ01", 0, 0, 10, 1, 0.1);
        Especial(2, 7, "AZ01", 5, 0, 11, 2, 0.2);
        Especial(3, 7, "AZ01", 5, 9, 12, 3, 0.3);
        // This row is the family's special price, so tariff 9 for customer 7 answers 19.
        Especial(4, 7, "CER", 0, 0, 19, 0, 0);
        // Customer 9 has only this row, with no reference. That lets the tests check that an
        // unmatched vehicle is ignored when no reference is given.
        Especial(5, 9, "AZ01", 0, 0, 14, 4, 0.4);
        // Headers 1 and 2 share F0001 in 2026 and header 3 has it in 2025, so the invoice counts
        // are 2 for F0001 and 1 for F0002.
        Cabecera(1, "2026", "F0001");
        Cabecera(2, "2026", "F0001");
        Cabecera(3, "2025", "F0001");
        Cabecera(4, "2026", "F0002");
    }
    // %1 appears twice, so document 1 becomes delivery note B0001. The date is built from the
    // period, so period 2026 gives 2026-02-01.
    void Cabecera(int documento, const char* periodo, const char* factura) {
        empresa.ejecuta(QString("insert into CabVentas( Documento, Periodo, Albaran, Factura, Codigo, FechaAlb, Denominacion )"
                                " values( %1, '%2', 'B000%1', '%3', 7, '%2-02-01', 'Cliente 7' )")
                            .arg(documento)
                            .arg(QLatin1String(periodo), QLatin1String(factura)));
    }
    // A referencia or vehiculo of 0 stores a price with no reference or no vehicle. The cases
    // below look up such a row with reference 0.
    void Especial(int codigo, int cliente, const char* articulo, int referencia, int vehiculo, double precio,
                  double descuento, double porte) {
        empresa.ejecuta(QString("insert into PreciosEspeciales( CodigoPrecio, Cliente, Articulo, Referencia, Vehiculo,"
                                 " Precio, Descuento, Porte ) values( %1, %2, '%3', %4, %5, %6, %7, %8 )")
                             .arg(codigo)
                             .arg(cliente)
                             .arg(QLatin1String(articulo))
                             .arg(referencia)
                             .arg(vehiculo)
                             .arg(precio)
                             .arg(descuento)
                             .arg(porte));
    }

    pruebas::EmpresaPrueba empresa;
};

TEST_F(EmpresaLecturasLineaVentas, ComprobacionesHalladasYAusentes) {
    ComprobacionesVentas c(empresa.db());
    struct Caso {
        const char* que;
        std::function<QString()> lee;
        QString espera;
    };
    // An absent row, or a stored null account, answers an empty text rather than throwing.
    const Caso casos[] = {
        {"matricula", [&] { return c.Matricula("1234-BCD"); }, "1234-BCD"},
        {"matricula ausente", [&] { return c.Matricula("0000-XXX"); }, ""},
        {"cuenta", [&] { return c.Cuenta("465000007"); }, "465000007"},
        {"cuenta ausente", [&] { return c.Cuenta("465000008"); }, ""},
        {"cuenta de ventas", [&] { return c.CuentaVentasArticulo("AZ01"); }, "700000001"},
        {"articulo sin cuenta", [&] { return c.CuentaVentasArticulo("SIN"); }, ""},
        {"articulo ausente", [&] { return c.CuentaVentasArticulo("NADA"); }, ""},
    };
    for (const Caso& k : casos) EXPECT_EQ(k.lee(), k.espera) << k.que;

    const std::optional<TReferenciaCliente> r = c.ReferenciaCliente(5);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->Denominacion, "Obra cinco");
    EXPECT_DOUBLE_EQ(r->Precio, 3.5);
    EXPECT_EQ(r->IvaReducido, "Si");
    EXPECT_EQ(r->VerObservaciones, "Si");
    EXPECT_EQ(r->Obs1 + '\n' + r->Obs2, "Uno \nDos");
    EXPECT_EQ(c.IvaReducidoReferencia(5), QString("Si"));
    // A reference without a reduced-VAT mark is there all the same: not the same as none.
    EXPECT_EQ(c.IvaReducidoReferencia(6), QString());
    // Reference 8 is absent, so both reads answer with no value.
    EXPECT_FALSE(c.ReferenciaCliente(8));
    EXPECT_FALSE(c.IvaReducidoReferencia(8));

    // Only the period's headers of the invoice count.
    EXPECT_EQ(c.CabecerasFactura(" F0001 ", "2026"), 2);
    EXPECT_EQ(c.CabecerasFactura("F0002", "2026"), 1);
    // With no header for the invoice, the count is 0.
    EXPECT_EQ(c.CabecerasFactura("F0009", "2026"), 0);
}

// Each read runs with a failure armed on statements containing its fragment. It must throw
// fb::Error, not answer absent or empty.
TEST_F(EmpresaLecturasLineaVentas, UnaLecturaQueFallaNoEsUnaAusencia) {
    ComprobacionesVentas c(empresa.db());
    PreciosLineaVentas p(empresa.db());
    const std::pair<const char*, std::function<void()>> casos[] = {
        {"from Vehiculo", [&] { c.Matricula("1234-BCD"); }},
        {"from Cuentas", [&] { c.Cuenta("465000007"); }},
        {"from ReferenciasClientes", [&] { c.ReferenciaCliente(5); }},
        {"from CabVentas", [&] { c.CabecerasFactura("F0001", "2026"); }},
        {"from PreciosEspeciales", [&] { p.PrecioEspecial(7, "AZ01"); }},
        {"from LinVentas", [&] { p.UltimoPrecio("AZ01", 7); }},
        {"from TramosDescuentos", [&] { p.TramosDescuento(7); }},
    };
    for (const auto& [fragmento, lee] : casos) {
        // The failure is declared inside the loop body, so each fragment is armed for one
        // iteration only.
        fb::FalloPruebaArmado fallo(QString::fromLatin1(fragmento));
        EXPECT_THROW(lee(), fb::Error) << fragmento;
    }
}

// Every case asks for article AZ01. A reference or a vehicle left out is passed as nullopt.
TEST_F(EmpresaLecturasLineaVentas, PrecioEspecialPorReferenciaYVehiculo) {
    PreciosLineaVentas p(empresa.db());
    struct Caso {
        qint32 cliente;
        std::optional<qint32> referencia, vehiculo;
        std::optional<double> precio, descuento, porte;
    };
    // There is no fall-back between rows. Customer 7 with reference 5 and vehicle 4 does not take
    // row 2 (reference 5, no vehicle). Reference 8 does not take row 1 (no reference). Customer 8
    // has no rows at all.
    const Caso casos[] = {
        {9, std::nullopt, std::nullopt, 14, 4, 0.4},
        // A vehicle counts only with a reference.
        {9, std::nullopt, 4, 14, 4, 0.4},
        {7, 0, std::nullopt, 10, 1, 0.1},
        {7, 5, 9, 12, 3, 0.3},
        {7, 5, 4, std::nullopt, std::nullopt, std::nullopt},
        {7, 8, std::nullopt, std::nullopt, std::nullopt, std::nullopt},
        {8, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt},
    };
    for (const Caso& k : casos) {
        const std::optional<TPrecioEspecial> e = p.PrecioEspecial(k.cliente, "AZ01", k.referencia, k.vehiculo);
        // An absent reference or vehicle is printed as -1 in the failure label.
        const QString que = QString("cliente %1 referencia %2 vehiculo %3")
                                .arg(k.cliente)
                                .arg(k.referencia.value_or(-1))
                                .arg(k.vehiculo.value_or(-1));
        // The presence of a price must match the expectation; when both are absent there is
        // nothing more to compare.
        ASSERT_EQ(e.has_value(), k.precio.has_value()) << qPrintable(que);
        if (!e) continue;
        EXPECT_DOUBLE_EQ(e->Precio, *k.precio) << qPrintable(que);
        EXPECT_DOUBLE_EQ(e->Descuento, *k.descuento) << qPrintable(que);
        EXPECT_DOUBLE_EQ(e->Porte, *k.porte) << qPrintable(que);
    }
}

// Customer 7's family lookup goes through AZ01, whose family is CER.
TEST_F(EmpresaLecturasLineaVentas, PrecioDeFamiliaPorTarifa) {
    PreciosLineaVentas p(empresa.db());
    struct Caso {
        int tarifa;
        std::optional<double> precio;
    };
    // 1 to 8 from the family's article, 9 the customer's special price of the family, others none.
    const Caso casos[] = {{1, 21}, {3, 23}, {2, 0}, {9, 19}, {10, std::nullopt}, {0, std::nullopt}};
    for (const Caso& k : casos) {
        const std::optional<TPrecioFamilia> f = p.PrecioFamilia("AZ01", 7, k.tarifa);
        // The family is found whatever the tariff; only the price depends on it.
        ASSERT_TRUE(f) << k.tarifa;
        EXPECT_EQ(f->Familia, "CER");
        EXPECT_EQ(f->Precio, k.precio) << k.tarifa;
    }
    // Tariff 9 of a customer without the family's special price.
    EXPECT_EQ(p.PrecioFamilia("AZ01", 8, 9)->Precio, std::nullopt);
    // An unknown article has no family, so no answer is returned at all.
    EXPECT_FALSE(p.PrecioFamilia("NADA", 7, 1));
}

}  // namespace
