// Van sales on a company: the route and its customers, a new sale numbered in series "0" under the
// series' lock and filled with the customer's last lines, the closed-books flag, the article found
// by code or bar code with the typed text bound, the tariff, special and last prices, the net price
// of a VAT-inclusive one and the VAT class.
#include <gtest/gtest.h>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMVistas.h"
#include "ClienteServidor/Facturacion/negocio/ventas/AutoVenta.h"
#include "ClienteServidor/Facturacion/negocio/ventas/AutoVentaLineas.h"
#include "ClienteServidor/Facturacion/negocio/ventas/DocumentosVentas.h"
#include "ClienteServidor/Facturacion/negocio/ventas/NumeracionSeries.h"
#include "IBObjetos/db/Attachment.h"
#include "IBObjetos/db/TransactionGuard.h"
#include "tests/support/BaseDatosPrueba.h"
#include "tests/support/ModulosPrueba.h"

namespace {

// Fixture data: payment forms 1 and 2, four customers spread over routes R1 and R2, and articles
// CAFE and AGUA. The sale, article and price tests read these rows back through the billing
// modules.
class EmpresaAutoVenta : public pruebas::ConModulosEmpresa {
protected:
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        // The period is read once and used in every insert, so the rows belong to the period that
        // the services query.
        periodo = TAp().Periodo;
        // The "update or insert" form writes payment forms 1 and 2 whether or not the company copy
        // already has those keys.
        empresa.ejecuta("update or insert into FormasPago( CodigoFormasPago, Denominacion, MedioPago ) values( 1, 'Contado', 'Efectivo' )");
        empresa.ejecuta("update or insert into FormasPago( CodigoFormasPago, Denominacion, MedioPago ) values( 2, 'Recibo', 'Recibo' )");
        // Two customers of route R1, one of R2, one with no route.
        const char* clientes[][4] = {{"430000001", "1", "Bar Pepe", "R1"},
                                     {"430000002", "2", "Casa Luis", "R1 R2"},
                                     {"430000003", "3", "Ultramarinos Ana", "R2"},
                                     {"430000004", "4", "Kiosco Sin Ruta", ""}};
        // Customer 1 gets payment form 1 and the others form 2. Every customer has tariff '2' and
        // a 7.8 commercial discount, and Tipo holds its routes separated by spaces, so "R1 R2" is
        // on both routes.
        for (const auto& c : clientes)
            empresa.ejecuta(QString("insert into Cuentas( CodigoCuentas, Codigo, TipoCuenta, Denominacion, Tipo, "
                                    "FormaPago, Tarifa, DtoComercial, Periodo ) values( '%1', %2, 'CLI', '%3', '%4', %5, "
                                    "'2', 7.8, '%6' )")
                                .arg(c[0], c[1], c[2], c[3], QString(c[1]) == "1" ? "1" : "2", periodo));
        // CAFE's tariffs 1, 2, 7 and 8 are 5, 4.5, 3 and 2.5, and Dto1 and Dto2 are 1 and 2. The
        // tariff table below expects exactly these figures.
        empresa.ejecuta(QString("insert into Articulos( CodigoArticulos, Denominacion, Barras1, Iva, Tarifa1, Tarifa2, "
                                "Tarifa7, Tarifa8, Dto1, Dto2, Ventas, Stock, Periodo ) values( 'CAFE', 'Café molido', "
                                "'8410000000011', '10', 5, 4.5, 3, 2.5, 1, 2, '700000001', 'Si', '%1' )")
                            .arg(periodo));
        empresa.ejecuta(QString("insert into Articulos( CodigoArticulos, Denominacion, Iva, Tarifa1, Stock, Periodo ) "
                                "values( 'AGUA', 'Agua 1,5', '21', 0.6, 'Si', '%1' )")
                            .arg(periodo));
        // This assumes a Stocks row for CAFE in the period exists once the article is inserted.
        // The 2.2 comes back both as the article's PrecioUltimaC and as tariff 10's price.
        empresa.ejecuta(QString("update Stocks set PrecioUltimaC = 2.2 where CodigoStocks = 'CAFE' and Periodo = '%1'").arg(periodo));
    }

    // Service calls go through the billing module's attachment, while the checks use empresa's own
    // queries.
    fb::Attachment& db() { return modulos->DMFactu().DataFactu; }
    // The key is formatted without decimals so it can be spliced into SQL text, for example 123.0
    // becomes "123".
    QString documento(double d) { return QString::number(d, 'f', 0); }

    QString periodo;
};

TEST_F(EmpresaAutoVenta, RutaYSusClientes) {
    EXPECT_EQ(AutoVenta::LeeRutaVenta(db()), QString());
    // After the first read, exactly one RUTASVENTA row for SYSDBA exists.
    EXPECT_EQ(empresa.numero("select count(*) from Configuracion where CodigoItem = 'RUTASVENTA' and Usuario = 'SYSDBA'"), 1);
    AutoVenta::GuardaRutaVenta(db(), "R1");
    EXPECT_EQ(AutoVenta::LeeRutaVenta(db()), "R1");

    fb::DataSet& v = modulos->DMVistas().VClientes;
    auto nombres = [&v] {
        QStringList n;
        // Each call reads the view from its first row and trims the padded names.
        for (v.first(); !v.eof(); v.next()) n << v.fieldByName("DENOMINACION").asString().trimmed();
        return n;
    };
    AutoVenta::CargaClientesRuta(v, "R1", QString());
    EXPECT_EQ(nombres(), (QStringList{"Bar Pepe", "Casa Luis"}));
    // Route R2 holds Casa Luis and Ultramarinos Ana, and the text "Ana" narrows the list to the
    // latter.
    AutoVenta::CargaClientesRuta(v, "R2", "Ana");
    EXPECT_EQ(nombres(), QStringList{"Ultramarinos Ana"});
    // No route lists every customer; the filter is a value, never SQL.
    AutoVenta::CargaClientesRuta(v, QString(), QString());
    EXPECT_EQ(nombres().size(), 4);
    // A route made of quotes and SQL matches no customer, so it is compared as a plain value.
    AutoVenta::CargaClientesRuta(v, "' or 1=1-", QString());
    EXPECT_TRUE(nombres().isEmpty());
}

TEST_F(EmpresaAutoVenta, NuevaVentaNumeradaEnSerieCeroConLasLineasDeLaAnterior) {
    DocumentosVentas ventas(*modulos);
    const QDate hoy(2026, 3, 5);
    // Customer 2 pays by receipt: delivery notes. The first of the series is 000001, without lines.
    const AutoVenta::TVentaNueva a = AutoVenta::NuevaVentaCliente(ventas, db(), 2, periodo, hoy, 1);
    // Customer 2 has payment form 2, which the test comment says means delivery notes. An empty
    // series starts at 000001 and there is no previous sale to copy lines from.
    EXPECT_EQ(a.Albaran, "000001");
    EXPECT_TRUE(a.Factura.isEmpty());
    EXPECT_EQ(a.Lineas, 0);
    // FechaDocumento holds day and month, so 5 March is stored as "0503".
    EXPECT_EQ(empresa.texto("select Albaran || '|' || FechaDocumento || '|' || Cliente from CabVentas "
                            "where FechaAlb = '2026-03-05' and Documento = " + documento(a.Documento)),
              "000001|0503|430000002");
    // Lines typed into it, one with a discount.
    empresa.ejecuta("insert into LinVentas( Primario, Documento, Periodo, Articulo, Denominacion, Unidades, Tarifa, Precio, "
                    "Descuento, Iva, TipoIva, Importe, Total ) values( 900001, " + documento(a.Documento) + ", '" + periodo +
                    "', 'CAFE', 'Café molido', 3, '1', 5, 10, 10, '2', 13.5, 14.85 )");
    // The CAFE line is 3 × 5 with a 10% discount, giving 13.5, and the AGUA line is 12 × 0.6,
    // giving 7.2.
    empresa.ejecuta("insert into LinVentas( Primario, Documento, Periodo, Articulo, Denominacion, Unidades, Tarifa, Precio, "
                    "Iva, TipoIva, Importe, Total ) values( 900002, " + documento(a.Documento) + ", '" + periodo +
                    "', 'AGUA', 'Agua 1,5', 12, '1', 0.6, 21, '1', 7.2, 8.71 )");

    // Another van is storing 000002 right now: the next sale steps past it.
    fb::Attachment otro;
    // This second connection to the same database file stands in for the other van.
    otro.setDatabaseName(empresa.ruta());
    pruebas::credencialesPrueba(otro);
    otro.connect();
    {
        // The guard keeps this transaction open across the next NuevaVentaCliente call. Number
        // 000002 is therefore registered but uncommitted when the sale is numbered, and the sale
        // gets 000003.
        fb::TransactionGuard t(otro);
        EXPECT_TRUE(NumeracionSeries::RegistraNumero(otro, t, NumeracionSeries::DeCabVentas(periodo, NumeracionSeries::Albaran),
                                                     "000002"));
        const AutoVenta::TVentaNueva b = AutoVenta::NuevaVentaCliente(ventas, db(), 2, periodo, hoy, 1);
        EXPECT_EQ(b.Albaran, "000003");
        EXPECT_EQ(b.Lineas, 2);
        // The lines of the last document in their order, without the discount; the triggers total them.
        EXPECT_EQ(empresa.texto("select list( TrimM( Articulo ) || ':' || cast( Unidades as integer ) || ':' || "
                                "cast( z( Descuento ) as integer ) || ':' || cast( Importe * 100 as integer ), ',' ) from "
                                "( select * from LinVentas where Documento = " + documento(b.Documento) +
                                " order by Primario )"),
                  "CAFE:3:0:1500,AGUA:12:0:720");
        // The copied CAFE line loses its discount: 3 × 5 = 15 (1500 hundredths). Adding AGUA's 7.2
        // gives the 22.2 in TotVentas.
        EXPECT_DOUBLE_EQ(empresa.numero("select Importes from TotVentas where Documento = " + documento(b.Documento)), 22.2);
    }
    // Customer 1 pays by method 1: an invoice of its own series, dated FechaFra.
    const AutoVenta::TVentaNueva f = AutoVenta::NuevaVentaCliente(ventas, db(), 1, periodo, hoy, 1);
    // The invoice series is counted apart from the delivery notes, so it also starts at 000001.
    EXPECT_EQ(f.Factura, "000001");
    EXPECT_TRUE(f.Albaran.isEmpty());
    EXPECT_EQ(empresa.numero("select count(*) from CabVentas where FechaFra = '2026-03-05' and FechaAlb is null and "
                             "Documento = " + documento(f.Documento)),
              1);
    // Customer 2's latest sale is b, numbered 000003. Customer 4 never bought anything, so it has
    // none.
    const auto ultima = AutoVenta::UltimaVentaCliente(db(), 2);
    ASSERT_TRUE(ultima);
    EXPECT_EQ(ultima->Albaran, "000003");
    EXPECT_FALSE(AutoVenta::UltimaVentaCliente(db(), 4));
    // An unknown customer makes nothing.
    EXPECT_THROW(AutoVenta::NuevaVentaCliente(ventas, db(), 99, periodo, hoy, 1), std::exception);
    // The three headers are a, b and f. The call for unknown customer 99 added none.
    EXPECT_EQ(empresa.numero("select count(*) from CabVentas"), 3);
}

TEST_F(EmpresaAutoVenta, PeriodoCerradoComoLaVentanaDeVentas) {
    // The period is closed only by a Configuracion item "CIERRE" followed by the period, with
    // value 'Si'. Any other period stays open.
    EXPECT_FALSE(AutoVenta::PeriodoCerrado(db(), periodo));
    empresa.ejecuta("insert into Configuracion( CodigoItem, ValorItem, Usuario ) values( 'CIERRE" + periodo + "', 'Si', 'SYSDBA' )");
    EXPECT_TRUE(AutoVenta::PeriodoCerrado(db(), periodo));
    EXPECT_FALSE(AutoVenta::PeriodoCerrado(db(), "1999"));
}

TEST_F(EmpresaAutoVenta, ArticuloPorCodigoOBarrasConElTextoComoParametro) {
    const auto porBarras = AutoVentaLineas::CargaArticulo(db(), "8410000000011", periodo, 0, 1);
    ASSERT_TRUE(porBarras);
    // The bar code 8410000000011 resolves to the article CAFE.
    EXPECT_EQ(porBarras->Codigo, "CAFE");  // the bar code becomes the article's code
    EXPECT_DOUBLE_EQ(porBarras->Iva, 10);
    EXPECT_DOUBLE_EQ(porBarras->PrecioUltimaC, 2.2);
    EXPECT_TRUE(AutoVentaLineas::CargaArticulo(db(), "AGUA", periodo, 0, 1));
    // Each of these strings mixes quotes or SQL words into the typed text. None matches a code or
    // bar code, so each finds nothing.
    for (const char* malo : {"X' or '1'='1", "CAFE'--", "' or Barras1 is not null or '", "8410000000011 or 1=1"})
        EXPECT_FALSE(AutoVentaLineas::CargaArticulo(db(), malo, periodo, 0, 1)) << malo;
}

TEST_F(EmpresaAutoVenta, PreciosDeTarifaEspecialesYUltimos) {
    const auto a = AutoVentaLineas::CargaArticulo(db(), "CAFE", periodo, 0, 1);
    ASSERT_TRUE(a);
    TOpcionesLineaAutoVenta o;
    o.DescuentoArticulo = true;
    // The callback always hands back this special price of 9.9 with a discount of 3.0.
    const TPrecioAutoVenta especial{9.9, 3.0, 0.5, std::nullopt};
    auto esp = [&] { return especial; };
    struct Caso {
        int tarifa;
        std::optional<double> precio, descuento;
    };
    // Tariffs 1 and 2 pair Tarifa1 with Dto1 and Tarifa2 with Dto2. Tariffs 7 and 8 have a price
    // and a 0 discount. Tariff 9 takes the callback's 9.9 and 3, tariff 10 takes the last purchase
    // price 2.2 with no discount, and tariff 11 gives nothing.
    for (const Caso& c : {Caso{1, 5, 1}, Caso{2, 4.5, 2}, Caso{7, 3, 0}, Caso{8, 2.5, 0}, Caso{9, 9.9, 3},
                          Caso{10, 2.2, std::nullopt}, Caso{11, std::nullopt, std::nullopt}}) {
        const TPrecioAutoVenta p = AutoVentaLineas::PrecioTarifa(*a, c.tarifa, o, 7, esp);
        EXPECT_EQ(p.Precio, c.precio) << c.tarifa;
        EXPECT_EQ(p.Descuento, c.descuento) << c.tarifa;
    }
    // The customer's discount replaces the article's on every tariff but the special one.
    o.DescuentoCliente = true;
    // The customer's 7 replaces Dto1's 1 on tariff 1, while tariff 9 keeps the special 3.
    EXPECT_EQ(AutoVentaLineas::PrecioTarifa(*a, 1, o, 7, esp).Descuento, 7.0);
    EXPECT_EQ(AutoVentaLineas::PrecioTarifa(*a, 9, o, 7, esp).Descuento, 3.0);

    // Special prices: the reference's, or the customer's own when the reference's is 0.
    empresa.ejecuta("insert into PreciosEspeciales( CodigoPrecio, Cliente, Articulo, Referencia, Precio, Descuento, Porte ) "
                    "values( 1, 1, 'CAFE', 0, 4.1, 5, 0.3 )");
    // The second row has Referencia 7 and price 0. With reference 7 in the key, the lookup falls
    // back to the customer's own row with reference 0, which gives 4.1 and 5.
    empresa.ejecuta("insert into PreciosEspeciales( CodigoPrecio, Cliente, Articulo, Referencia, Precio, Descuento ) "
                    "values( 2, 1, 'CAFE', 7, 0, 0 )");
    TClavePrecioEspecial clave{1, "CAFE", 7, 0, 1};
    TOpcionesLineaAutoVenta r;
    r.ReferenciaCliente = true;
    r.DescuentoArticulo = true;
    TPrecioAutoVenta p = AutoVentaLineas::PrecioEspecial(db(), clave, r);
    EXPECT_EQ(p.Precio, 4.1);
    EXPECT_EQ(p.Descuento, 5.0);
    // AGUA has no special price rows, so no price comes back.
    clave.Articulo = "AGUA";
    p = AutoVentaLineas::PrecioEspecial(db(), clave, r);
    EXPECT_FALSE(p.Precio);
    clave.Articulo = "CAFE' or '1'='1";
    // Even with default options, an article text carrying quotes matches nothing.
    EXPECT_FALSE(AutoVentaLineas::PrecioEspecial(db(), clave, TOpcionesLineaAutoVenta{}).Precio);

    // The customer's last price of the article: the newest line.
    EXPECT_FALSE(AutoVentaLineas::UltimoPrecioCliente(db(), "CAFE", 1, false));
    // Header 800001 of customer 1 gets two CAFE lines. The newer line is 800002, so it gives 4.2
    // net, or 4.62 when the last argument asks for the VAT-inclusive price.
    empresa.ejecuta("insert into CabVentas( Documento, Periodo, Codigo, Albaran ) values( 800001, '" + periodo + "', 1, 'A00001' )");
    empresa.ejecuta("insert into LinVentas( Primario, Documento, Periodo, Articulo, Precio, PrecioConIva, Unidades ) "
                    "values( 800001, 800001, '" + periodo + "', 'CAFE', 4, 4.4, 1 )");
    empresa.ejecuta("insert into LinVentas( Primario, Documento, Periodo, Articulo, Precio, PrecioConIva, Unidades ) "
                    "values( 800002, 800001, '" + periodo + "', 'CAFE', 4.2, 4.62, 1 )");
    EXPECT_EQ(AutoVentaLineas::UltimoPrecioCliente(db(), "CAFE", 1, false), 4.2);
    EXPECT_EQ(AutoVentaLineas::UltimoPrecioCliente(db(), "CAFE", 1, true), 4.62);
}

TEST(AutoVentaLineas, PrecioSinIvaYClaseDeIva) {
    TOpcionesLineaAutoVenta o;
    // Class "1" is 10% and class "2" is 21%, so 12.10 / 1.21 = 10 and 11 / 1.10 = 10. An empty
    // class returns the price unchanged.
    o.Iva = {10, 21, 4, 0, 0};
    o.DecimalesPrecio = 3;
    EXPECT_DOUBLE_EQ(AutoVentaLineas::PrecioSinIva(12.10, "2", o), 10.0);
    EXPECT_DOUBLE_EQ(AutoVentaLineas::PrecioSinIva(11, "1", o), 10.0);
    EXPECT_DOUBLE_EQ(AutoVentaLineas::PrecioSinIva(12.10, "", o), 12.10);  // no class: as typed
    o.DecimalesPrecio = 0;
    // 10 / 1.21 = 8.2644…, which is cut to two places when the mask has no decimals.
    EXPECT_DOUBLE_EQ(AutoVentaLineas::PrecioSinIva(10, "2", o), 8.26);  // no decimals in the mask: 2

    const std::array<double, 5> tipos{21, 10, 4, 21, 0};
    struct Caso {
        double iva;
        const char* antes;
        const char* despues;
    };
    // 21 sits in classes 1 and 4 and is assigned "4". Rate 0 gives "0" even though it sits fifth.
    // Rate 7 is in no class, so the previous "2" stays.
    for (const Caso& c : {Caso{21, "1", "4"}, Caso{10, "", "2"}, Caso{4, "1", "3"}, Caso{0, "2", "0"}, Caso{7, "2", "2"}})
        EXPECT_EQ(AutoVentaLineas::AsignaTipoIva(c.iva, c.antes, tipos), QString::fromLatin1(c.despues)) << c.iva;
    EXPECT_TRUE(AutoVentaLineas::ValidaIva(0, tipos));
    EXPECT_TRUE(AutoVentaLineas::ValidaIva(10, tipos));
    // Rate 7 appears nowhere in the table, while 0 and 10 do.
    EXPECT_FALSE(AutoVentaLineas::ValidaIva(7, tipos));
}

}  // namespace
