// A line typed on the sales screen takes the customer's special price (tariff 9) and, for a
// customer of tariff 2, the family's rate, from rows written as the special-prices and family
// windows leave them.
#include <gtest/gtest.h>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/sales/CabeceraVentasPantalla.h"
#include "ClienteServidor/Facturacion/sales/THALBARANESFACTURAS.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/ui/TIBGridGet.h"
#include "tests/ClienteServidor/Facturacion/sales/PantallaVentasPrueba.h"
#include "tests/ClienteServidor/Facturacion/sales/TecleoRejillaPrueba.h"

namespace {

// Two customers, one per delivery note: 501 with tariff 9 and a special-price row for AZ01, 502
// with tariff 2 and no special price, so each case reaches the line price by a different path.
class EmpresaLineaPrecioEspecial : public pruebas::ConPantallaVentas {
protected:
    void SetUp() override {
        ConPantallaVentas::SetUp();
        DMFactu().CargaTiposIva();
        // The tariff, family-tariff and customer-discount options are all set to "Si" before the
        // screen is built.
        modulos->OpVentas().TarifaLV = QStringLiteral("Si");
        modulos->OpVentas().TarifaFamiliaLV = QStringLiteral("Si");
        modulos->OpVentas().DescuentoClienteLV = QStringLiteral("Si");
        empresa.ejecuta(
            "insert into Cuentas( CodigoCuentas, Codigo, TipoCuenta, Denominacion, Tarifa )"
            " values( '430000501', 501, 'CLI', 'Especial SL', '9' )");
        empresa.ejecuta(
            "insert into Cuentas( CodigoCuentas, Codigo, TipoCuenta, Denominacion, Tarifa )"
            " values( '430000502', 502, 'CLI', 'Familia SL', '2' )");
        // AZ01's own Tarifa2 is 12; the family case expects 22.5, the Tarifa2 of article CER, so a
        // match on 12 would mean the family was not followed.
        empresa.ejecuta(
            "insert into Articulos( CodigoArticulos, Denominacion, Familia, Iva, Tarifa1, Tarifa2 )"
            " values( 'AZ01', 'Azulejo blanco', 'CER', '21', 11, 12 )");
        // The family's rates are those of the article named after the family.
        empresa.ejecuta(
            "insert into Articulos( CodigoArticulos, Denominacion, Tarifa1, Tarifa2 )"
            " values( 'CER', 'Ceramica', 21, 22.5 )");
        empresa.ejecuta(
            "insert into TarifasFamilia( CodigoTarifa, Familia, Denominacion, TantoT2 )"
            " values( 1, 'CER', 'Ceramica', 10 )");
        // Cliente holds the numeric code 501, not the account '430000501'. The expected price 9.75
        // and discount 12.5 of the first case come from this row.
        empresa.ejecuta(
            "insert into PreciosEspeciales( CodigoPrecio, Cliente, Articulo, Precio, Descuento )"
            " values( 1, 501, 'AZ01', 9.75, 12.5 )");
        InsertaCabecera(3001, QStringLiteral("A00001"), QString(), 501);
        InsertaCabecera(3002, QStringLiteral("A00002"), QString(), 502);
        // The form is created only after every row above is written, so the screen opens over
        // them.
        CreaFormulario();
    }

    TIBDataGet& Cab() { return DMFactu().FCabVentas; }
    TIBDataGet& Lin() { return DMFactu().FLinVentas; }

    // Types the text into the column's editor and reports whether the grid accepted it; refusals
    // leave their texts in mensajes.
    bool Teclea(TIBGridGet& grid, fb::DataSet& ds, const char* columna, const QString& texto) {
        return pruebas::TecleaEnEditor(grid, ds, columna, texto, *mensajes);
    }
};

TEST_F(EmpresaLineaPrecioEspecial, LineaConPrecioEspecialYTarifaDeFamilia) {
    struct Caso {
        const char* albaran;
        double precio, descuento;
    };
    // For A00002, 22.5 comes from CER and the discount is 0.
    const Caso casos[] = {{"A00001", 9.75, 12.5}, {"A00002", 22.5, 0}};
    TIBGridGet& lin = *f().BLinVentas;
    // The list is opened by delivery note from A00001, so both headers are in it for locate to
    // find.
    DMFactu().AlbaranActual = QStringLiteral("A00001");
    f().AbreCabecerasAlbaran();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.albaran);
        ASSERT_TRUE(Cab().locate("Albaran", fb::Value(QString::fromLatin1(c.albaran))));
        // The header's customer as the screen reads it when the header is taken up.
        f().Cabecera().CargaCliente();
        lin.InsertaLinea();
        ASSERT_EQ(Lin().state(), fb::DataSetState::Insert) << mensajes->textos().join(" | ").toStdString();
        ASSERT_TRUE(Teclea(lin, Lin(), "Articulo", "AZ01"));
        // The price and discount are read right after the article is accepted, before the line is
        // posted.
        EXPECT_DOUBLE_EQ(Lin().fieldByName("Precio").asFloat(), c.precio);
        EXPECT_DOUBLE_EQ(Lin().fieldByName("Descuento").asFloat(), c.descuento);
        // Dropping the unsaved line leaves the next case to start from a header with no typed
        // line.
        lin.CancelaEdicion();
    }
}

}  // namespace
