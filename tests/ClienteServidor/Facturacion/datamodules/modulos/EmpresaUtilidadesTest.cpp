// Customer print settings and special/transport prices on the template company, and closing forms
// and firing menu items by name through the lists the shell installs.
#include <gtest/gtest.h>

#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProcesos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMTablas.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMVistas.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "tests/ClienteServidor/Facturacion/datamodules/modulos/ParametrosPrueba.h"

namespace {

using TCliente = TDMProcesos::TCliente;

// Makes customer 99 the cash counter account and PORTES the freight article. It then adds customer
// 7 with invoice format '3', two invoice copies, an empty delivery-note format and null
// delivery-note copies.
class EmpresaUtilidadesTest : public pruebas::ParametrosPrueba {
protected:
    void SetUp() override {
        ParametrosPrueba::SetUp();
        Arranca();
        OpVentas().CtaTpvCV = "430000099";
        OpVentas().ArticuloPortesCV = "PORTES";
        empresa.ejecuta(
            "insert into Cuentas (CodigoCuentas, Codigo, TipoCuenta, Denominacion, FormatoFactura, "
            "FormatoAlbaran, CopiasFacturas, CopiasAlbaranes) "
            "values ('430000007', 7, 'CLI', 'Áridos Turia', '3', '', '2', null)");
        empresa.ejecuta(
            "insert into Cuentas (CodigoCuentas, Codigo, TipoCuenta, Denominacion) "
            "values ('430000099', 99, 'CLI', 'Clientes Contado')");
    }
    TDMProcesos& Procesos() { return modulos->DMProcesos(); }
    // Inserts one special price in its own committed transaction, so the module's connection sees
    // it. Values are bound parameters, so a quote in an article code is data; each row takes the
    // next code from 1.
    void Precio(int cliente, const QString& articulo, int referencia, double precio, double descuento, double porte,
                const QString& vehiculo = "", const QString& trayecto = "") {
        fb::Transaction t(&empresa.db());
        t.start();
        fb::Statement s(&empresa.db(), &t);
        s.setSql(
            "insert into PreciosEspeciales (CodigoPrecio, Cliente, Articulo, Referencia, Precio, Descuento, Porte, "
            "TipoVehiculo, Trayecto) values (:C, :Cli, :Art, :Ref, :P, :D, :Po, :V, :T)");
        s.param("C").setInteger(++codigo_);
        s.param("Cli").setInteger(cliente);
        s.param("Art").setString(articulo);
        s.param("Ref").setInteger(referencia);
        s.param("P").setDouble(precio);
        s.param("D").setDouble(descuento);
        s.param("Po").setDouble(porte);
        s.param("V").setString(vehiculo);
        s.param("T").setString(trayecto);
        s.execQuery();
        t.commit();
    }
    // Builds a delivery with a 10 discount, vehicle BAÑERA and route T1; tests vary only the
    // customer, article and job reference.
    static TCliente Entrega(int codigo, const QString& articulo, int referencia) {
        TCliente c;
        c.Codigo = codigo;
        c.Articulo = articulo;
        c.Referencia = referencia;
        c.Descuento = 10;
        c.TipoVehiculo = "BAÑERA";
        c.Trayecto = "T1";
        return c;
    }
    int codigo_ = 0;
};

void ComoEsperado(const TDMProcesos::TPrecioPorte& r, double precio, double descuento, double porte) {
    EXPECT_DOUBLE_EQ(r.Precio, precio);
    EXPECT_DOUBLE_EQ(r.Descuento, descuento);
    EXPECT_DOUBLE_EQ(r.Porte, porte);
}

TEST_F(EmpresaUtilidadesTest, FormatosYCopiasDelCliente) {
    EXPECT_EQ(Procesos().SacaFormatoFactura(7), 3);
    EXPECT_EQ(Procesos().SacaCopiasFacturas(7), 2);
    // Empty or null columns and a customer that is not there are 0.
    EXPECT_EQ(Procesos().SacaFormatoAlbaran(7), 0);
    EXPECT_EQ(Procesos().SacaCopiasAlbaranes(7), 0);
    EXPECT_EQ(Procesos().SacaFormatoFactura(12345), 0);
    // The lookups close the customer view's internal transaction afterwards.
    EXPECT_FALSE(modulos->DMVistas().VClientes.TRSQLInterno.active());
}

TEST_F(EmpresaUtilidadesTest, PrecioDeLaReferenciaManda) {
    // The article code carries a quote: it is a value, not part of the statement.
    Precio(7, "ZAHORRA 0'40", 3, 12.5, 4, 1.75);
    // This reference-0 row of the same article must lose to the row for reference 3, the
    // delivery's own, whose porte 1.75 is kept.
    Precio(7, "ZAHORRA 0'40", 0, 99, 99, 99);
    ComoEsperado(Procesos().BuscaPrecioEspecialPorte(Entrega(7, "ZAHORRA 0'40", 3), ""), 12.5, 4, 1.75);
    EXPECT_FALSE(modulos->DMTablas().FPreciosEspeciales.TRSQLInterno.active());
}

// Job 3 has no row, so the reference-0 ARENA row gives price 9 and discount 2. The freight comes
// from the PORTES row with the matching vehicle and route T1, not from ARENA's 5.
TEST_F(EmpresaUtilidadesTest, PrecioDelClienteYPorteDelTrayecto) {
    Precio(7, "ARENA", 0, 9, 2, 5);
    Precio(7, "PORTES", 0, 3.2, 0, 0, "BAÑERA", "T1");
    Precio(7, "PORTES", 0, 4.1, 0, 0, "CAMION", "T1");
    // An empty vehicle type takes the delivery's own.
    ComoEsperado(Procesos().BuscaPrecioEspecialPorte(Entrega(7, "ARENA", 3), ""), 9, 2, 3.2);
    ComoEsperado(Procesos().BuscaPrecioEspecialPorte(Entrega(7, "ARENA", 3), "CAMION"), 9, 2, 4.1);
}

// Customer 8 has no prices of its own and gets those recorded for customer 99, the counter
// account. The discount is the delivery's 10, not the row's 50, and freight 2.5 follows route T2
// of job 5.
TEST_F(EmpresaUtilidadesTest, PrecioDelClienteDeContado) {
    Precio(99, "GRAVA", 0, 7, 50, 0);
    Precio(99, "PORTES", 0, 2.5, 0, 0, "BAÑERA", "T2");
    empresa.ejecuta(
        "insert into ReferenciasClientes (CodigoReferenciasClientes, Cliente, Denominacion, Trayecto) "
        "values (5, 8, 'Obra del puerto', 'T2')");
    // The customer's own discount; the route of the delivery's job, not the one it carried.
    ComoEsperado(Procesos().BuscaPrecioEspecialPorte(Entrega(8, "GRAVA", 5), ""), 7, 10, 2.5);

    // The no-discount list has a blank after the comma and at the end, yet still matches GRAVA.
    // The configuration is reopened before the next lookup, which then gives discount 0.
    Empresa("ArticuloNoDescuentoCV", "ARIDO, GRAVA ");
    DMFactu().Aplicacion->AbreConfiguracion();
    ComoEsperado(Procesos().BuscaPrecioEspecialPorte(Entrega(8, "GRAVA", 5), ""), 7, 0, 2.5);

    // Nothing anywhere: all zero but the customer's discount.
    ComoEsperado(Procesos().BuscaPrecioEspecialPorte(Entrega(8, "CEMENTO", 0), ""), 0, 10, 0);
}

// With no lists installed, both calls do nothing. Once installed, every open form whose name
// matches ignoring case is closed (two of three, in list order) and the matching menu item fires;
// an unknown form name fires nothing.
TEST(FormulariosPorNombreTest, CierraYPulsaCadaCoincidenciaSinDistinguirMayusculas) {
    ModulosDatos modulos;
    TDMProcesos& p = modulos.DMProcesos();
    QStringList hechos;
    // Each component's action appends its mark to hechos, captured by reference, so the result
    // list follows the order of the calls.
    auto componente = [&hechos](const QString& nombre, const QString& marca) {
        return TDMProcesos::TComponenteNombrado{nombre, [&hechos, marca] { hechos << marca; }};
    };
    // Nothing installed: nothing happens.
    p.CierraFormulario("HAlbaranesFacturas");
    p.EjecutaOpcionMenu("AlbaranesFacturas");

    // The providers are functions that build a fresh vector each time they are called.
    p.FormulariosAbiertos = [&] {
        return std::vector{componente("HALBARANESFACTURAS", "cierra 1"), componente("HPedidosCompras", "otro"),
                           componente("hAlbaranesFacturas", "cierra 2")};
    };
    p.OpcionesMenu = [&] {
        return std::vector{componente("PedidosCompras", "otro"), componente("AlbaranesFacturas", "pulsa")};
    };
    p.CierraFormulario("HAlbaranesFacturas");
    p.EjecutaOpcionMenu("albaranesfacturas");
    p.CierraFormulario("HNoAbierto");
    EXPECT_EQ(hechos, (QStringList{"cierra 1", "cierra 2", "pulsa"}));
}

}  // namespace
