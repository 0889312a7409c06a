// What the purchase-order screen shows beside an order, on a company copy: the names behind the
// header's codes and the supplier's block of the "Datos Extra" page (the cost centre by the
// options), the four observation lines stored at once, and an order gone meanwhile refused.
#include <gtest/gtest.h>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMPedidos.h"
#include "ClienteServidor/Facturacion/negocio/compras/ExtrasPedidosCompras.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/Error.h"
#include "tests/support/ModulosPrueba.h"

namespace {

// Each test starts from this company copy. It holds agent 3, currency 2, payment method 4,
// warehouse 5, cost centres 6 and 9, supplier account 400000007, and order 801. The order's header
// points at codes 3, 2, 4, 5 and centre 6, has no carrier, and carries only Obs1 = 'antes'.
class EmpresaExtrasPedidosCompras : public pruebas::ConModulosEmpresa {
protected:
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        for (const char* sql :
             {"insert into Representantes( CodigoRepresentantes, Denominacion ) values( 3, 'Luis Ramos' )",
              "insert into Divisas( CodigoDivisas, Denominacion ) values( 2, 'Dolar' )",
              "insert into FormasPago( CodigoFormasPago, Denominacion ) values( 4, 'Giro 60' )",
              "insert into Almacenes( CodigoAlmacenes, Denominacion ) values( 5, 'Nave Sur' )",
              "insert into CentrosCoste( CodigoCentrosCoste, Denominacion ) values( 6, 'Obra Puerto' )",
              "insert into CentrosCoste( CodigoCentrosCoste, Denominacion ) values( 9, 'Obra Ribera' )",
              "insert into Cuentas( CodigoCuentas, Codigo, TipoCuenta, Denominacion, ClaveVia, Direccion, Numero, "
              "Postal, Poblacion, Provincia, Telefono, Movil, Fax, Contacto, NombreComercial, DirEnvio, PobEnvio, "
              "NombreBanco, CuentaBanco, EntidadBanco, SucursalBanco, DigitoControl ) values( '400000007', 7, 'PRO', "
              "'Ceramicas Siete', 'C/', 'Mayor', '12', '46001', 'Valencia', 'Valencia', '961', '600', '962', 'Ana', "
              "'Siete SL', 'Puerto 3', 'Sagunto', 'Banco Uno', '0001234567', '2100', '0001', '55' )",
              // No carrier: its name stays empty.
              "insert into CabPedidosCompras( Documento, Pedido, Codigo, Proveedor, Denominacion, Fecha, "
              "Representante, Divisa, FormaPago, Almacen, CentroCoste, FechaPedido, FechaEntregaPedido, Obs1 ) "
              "values( 801, 'P00801', 7, '400000007', 'Ceramicas Siete', '1503', 3, 2, 4, 5, 6, '2026-03-15', "
              "'2026-04-20', 'antes' )"})
            empresa.ejecuta(QString::fromLatin1(sql));
    }
    // A new service on the shared modules for every call. The tests change the options on
    // modulos->OpCompras() between calls and expect the next Lee to follow them.
    ExtrasPedidosCompras Servicio() { return ExtrasPedidosCompras(*modulos); }
};

TEST_F(EmpresaExtrasPedidosCompras, NombresDeLosCodigosYDatosDelProveedor) {
    OpcionesCompras& o = modulos->OpCompras();
    o.CentroCosteCC = QStringLiteral("Si");
    o.OrdenCompraCC = QStringLiteral("No");
    // The second argument is the line's cost centre. With the header option on and the order
    // option off, header centre 6 is the expected one, as the cases below show.
    const TExtrasPedidoCompras x = Servicio().Lee(801, 9);
    EXPECT_EQ(x.Representante, "Luis Ramos");
    EXPECT_EQ(x.Divisa, "Dolar");
    EXPECT_EQ(x.FormaPago, "Giro 60");
    EXPECT_EQ(x.AgenciaTTe, "");
    EXPECT_EQ(x.Almacen, "Nave Sur");
    // Dates come back as dd/mm/yy: the stored 2026-04-20 reads "20/04/26".
    EXPECT_EQ(x.FechaEntrega, "20/04/26");
    EXPECT_EQ(x.FechaPedido, "15/03/26");
    // Road type and street joined by a blank, then ", " and the number: 'C/', 'Mayor' and '12'
    // give "C/ Mayor, 12".
    EXPECT_EQ(x.Direccion, "C/ Mayor, 12");
    EXPECT_EQ(x.Poblacion, "46001 Valencia");
    EXPECT_EQ(x.Provincia, "Valencia");
    // Phone, mobile and fax in that order, one blank between each.
    EXPECT_EQ(x.Telefonos, "961 600 962");
    EXPECT_EQ(x.Contacto, "Ana");
    EXPECT_EQ(x.NombreComercial, "Siete SL");
    EXPECT_EQ(x.DireccionEnvio, "Puerto 3");
    EXPECT_EQ(x.PoblacionEnvio, "Sagunto");
    EXPECT_EQ(x.Banco, "Banco Uno");
    // The account number first, then bank and branch together, then the control digits.
    EXPECT_EQ(x.CtaCte, "0001234567 21000001 55");

    // The cost centre by the options: the header's, the line's, the header's first, or none.
    struct Caso {
        // Values for CentroCosteCC (header) and OrdenCompraCC (order), each "Si" or "No".
        const char *cabecera, *orden;
        // The line's centre. With 0 the expected name is empty even when the order option is on.
        qint32 linea;
        const char* nombre;
    };
    // Header option on: header's centre 6 whatever the order option says. Only the order option
    // on: the line's 9. Both off: no name.
    for (const Caso& c : {Caso{"Si", "No", 9, "Obra Puerto"}, Caso{"No", "Si", 9, "Obra Ribera"},
                          Caso{"Si", "Si", 9, "Obra Puerto"}, Caso{"No", "No", 9, ""}, Caso{"No", "Si", 0, ""}}) {
        SCOPED_TRACE(std::string(c.cabecera) + "/" + c.orden);
        o.CentroCosteCC = QString::fromLatin1(c.cabecera);
        o.OrdenCompraCC = QString::fromLatin1(c.orden);
        EXPECT_EQ(Servicio().Lee(801, c.linea).CentroCoste, c.nombre);
    }
    // With the header's centre cleared, both options on fall back to the line's centre 9.
    empresa.ejecuta("update CabPedidosCompras set CentroCoste = null where Documento = 801");
    o.CentroCosteCC = QStringLiteral("Si");
    o.OrdenCompraCC = QStringLiteral("Si");
    EXPECT_EQ(Servicio().Lee(801, 9).CentroCoste, "Obra Ribera");

    // A missing order throws fb::Error instead of giving empty names.
    EXPECT_THROW(Servicio().Lee(999, 0), fb::Error);
}

TEST_F(EmpresaExtrasPedidosCompras, ObservacionesGrabadasAlMomento) {
    // Always four lines: Obs2 to Obs4, null in the row, come back as empty strings.
    EXPECT_EQ(Servicio().Observaciones(801), (QStringList{"antes", "", "", ""}));
    // Five lines given. Only the first four are stored and "sobra" is dropped. The query reads
    // Obs3 and Obs4 without coalesce, so a null there would make the whole result null.
    Servicio().GrabaObservaciones(801, {"Entregar por la tarde", "", "Llamar antes", "Muelle 2", "sobra"});
    EXPECT_EQ(empresa.texto("select Obs1 || '|' || coalesce( Obs2, '' ) || '|' || Obs3 || '|' || Obs4 from "
                            "CabPedidosCompras where Documento = 801"),
              "Entregar por la tarde||Llamar antes|Muelle 2");
    EXPECT_EQ(Servicio().Observaciones(801), (QStringList{"Entregar por la tarde", "", "Llamar antes", "Muelle 2"}));

    // Fewer lines empty the rest.
    Servicio().GrabaObservaciones(801, {"Solo una"});
    // Saving one line leaves the other three empty rather than keeping their old text.
    EXPECT_EQ(Servicio().Observaciones(801), (QStringList{"Solo una", "", "", ""}));

    // An order deleted by another workstation: said, not lost in silence.
    EXPECT_THROW(Servicio().GrabaObservaciones(802, {"nada"}), fb::Error);
}

// Order 802 has only its number and supplier code. AbreCabeceraRecogida opens the shared
// FCabPedidosCompras dataset on that one order.
TEST_F(EmpresaExtrasPedidosCompras, LaCabeceraDeRecogidaQuedaEnElPedido) {
    empresa.ejecuta("insert into CabPedidosCompras( Documento, Pedido, Codigo ) values( 802, 'P00802', 7 )");
    TIBDataGet& c = modulos->DMPedidos().FCabPedidosCompras;
    Servicio().AbreCabeceraRecogida(802);
    ASSERT_TRUE(c.active());
    EXPECT_EQ(c.fieldByName("Pedido").asString().trimmed(), "P00802");
    // last() first so recordCount counts every fetched row: exactly one, the order asked for.
    c.last();
    EXPECT_EQ(c.recordCount(), 1);
    // A missing order throws fb::Error. The dataset is closed at the end so it does not stay open
    // in the shared module.
    EXPECT_THROW(Servicio().AbreCabeceraRecogida(803), fb::Error);
    c.close();
}

}  // namespace
