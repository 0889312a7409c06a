// A sales line priced as the screen prices it while it is typed, on a seeded copy of the template
// company: the tariff column with every tariff, the family rate, the customer's special price
// (with its customer reference and in a currency), the agent's price with the customer's discount
// tiers, and what the typed price and the posted line teach the masters.
#include <gtest/gtest.h>

#include <memory>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/sales/CabeceraVentasPantalla.h"
#include "ClienteServidor/Facturacion/sales/LineasVentasPantalla.h"
#include "IBObjetos/core/FuenteDatos.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/ui/TIBGridGet.h"
#include "tests/ClienteServidor/Facturacion/sales/PantallaVentasMinima.h"
#include "tests/support/ModulosPrueba.h"

namespace {

// Seeds customer 77, article AZ01 of family CER, four special prices, discount tiers and header
// 5001 for agent 4, then puts the lines dataset behind a grid and the screen's header and line
// handlers so each test can type into a line as a user would.
class EmpresaPreciosLinea : public pruebas::ConModulosEmpresa {
protected:
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        const QString periodo = TAp().Periodo;
        // The account is 430000077 with code 77; the header below names the customer by both
        // values.
        empresa.ejecuta("insert into Cuentas( CodigoCuentas, Codigo, Denominacion, FormaPago ) "
                        "values( '430000077', 77, 'Cliente Setenta', 1 )");
        // Tariff n is priced 10+n with article discount n, so typing tariff 5 should give price 15
        // and, with DescuentoArticuloLV on, discount 5.
        empresa.ejecuta("insert into Articulos( CodigoArticulos, Denominacion, Familia, Iva, Tarifa1, Tarifa2, Tarifa3,"
                        " Tarifa4, Tarifa5, Tarifa6, Tarifa7, Tarifa8, Dto1, Dto2, Dto3, Dto4, Dto5, Dto6, Dto7, Dto8 )"
                        " values( 'AZ01', 'Azulejo blanco', 'CER', '21', 11, 12, 13, 14, 15, 16, 17, 18,"
                        " 1, 2, 3, 4, 5, 6, 7, 8 )");
        // The family's rates live on the article whose code is the family's.
        empresa.ejecuta("insert into Articulos( CodigoArticulos, Denominacion, Iva, Tarifa1, Tarifa2, Tarifa3 )"
                        " values( 'CER', 'Ceramica', '21', 21, 22, 23 )");
        // Last purchase price 7.3 in the current period is what tariff 10 is expected to give.
        empresa.ejecuta(QString("insert into Stocks( CodigoStocks, Periodo, PrecioUltimaC ) values( 'AZ01', '%1', 7.3 )")
                            .arg(periodo));
        // Special prices: the customer's own, one for reference 5 only, the family's, and the agent's.
        empresa.ejecuta("insert into PreciosEspeciales( CodigoPrecio, Cliente, Articulo, Referencia, Precio, Descuento,"
                        " Porte ) values( 1, 77, 'AZ01', 0, 9.75, 12.5, 0.4 )");
        // Row for customer reference 5 only: with ReferenciaClienteCV on and reference 5 the line
        // gets 8 and 4, while reference 6 finds no row and falls back to row 1's 9.75 and 12.5.
        empresa.ejecuta("insert into PreciosEspeciales( CodigoPrecio, Cliente, Articulo, Referencia, Precio, Descuento,"
                        " Porte ) values( 2, 77, 'AZ01', 5, 8, 4, 0.2 )");
        // Family-level special price, expected at tariff 9 when TarifaFamiliaLV is on; the posting
        // test checks it still holds 6.5 afterwards.
        empresa.ejecuta("insert into PreciosEspeciales( CodigoPrecio, Cliente, Articulo, Precio, Descuento )"
                        " values( 3, 77, 'CER', 6.5, 50 )");
        // Agent 4's price for AZ01, with no customer; the header's agent is 4, and tariff "r" is
        // expected to give 5.25.
        empresa.ejecuta("insert into PreciosEspeciales( CodigoPrecio, Articulo, Representante, UnidadesA, UnidadesB,"
                        " Precio, Descuento ) values( 4, 'AZ01', 4, 10, 100, 5.25, 30 )");
        // Cascade tiers for customer 77; the agent case expects the first tier, 5, in DtoCascada1.
        empresa.ejecuta("insert into TramosDescuentos( Primario, Cliente, Cascada1, Cascada2, Cascada3, Cascada4,"
                        " Cascada5 ) values( 1, 77, 5, 2.5, 1, 0, 0.5 )");
        // Deleting first leaves a single DescuentoCascadaLV row whatever the template company
        // held.
        empresa.ejecuta("delete from Configuracion where Upper( CodigoItem ) = 'DESCUENTOCASCADALV'");
        empresa.ejecuta("insert into Configuracion( Usuario, CodigoItem, ValorItem )"
                        " values( 'SYSDBA', 'DescuentoCascadaLV', 'Si' )");
        DMFactu().VaciaCacheConfiguracion();
        // Cambio and ReferenciaCliente are left out here and set by AbreDocumento for each case.
        empresa.ejecuta(QString("insert into CabVentas( Documento, Periodo, Albaran, Codigo, Cliente, FechaFra,"
                                " Representante ) values( 5001, '%1', 'A00001', 77, '430000077', '2026-02-10', 4 )")
                            .arg(periodo));
        Op().TarifaLV = "Si";

        // The grid's column list fixes which fields Teclea can select by name through
        // IndiceColumna.
        fuente = std::make_unique<FuenteDatos>();
        fuente->setDataSet(&Lin());
        grid = std::make_unique<TIBGridGet>();
        grid->SetDataSource(fuente.get());
        for (const char* c : {"Articulo", "Denominacion", "Unidades", "Tarifa", "Precio", "Descuento", "Importe",
                              "PrecioDivisa"})
            grid->Columns.Add(QString::fromLatin1(c));
        grid->TipoInsercion = tiAppend;
        grid->TipoEdicion = teRapida;
        pantalla.BLinVentas = grid.get();
        // The line handler takes the header handler by reference, so the header one is built
        // first.
        cabecera = std::make_unique<CabeceraVentasPantalla>(pantalla);
        lineas = std::make_unique<LineasVentasPantalla>(pantalla, *cabecera);
        lineas->Conecta();
        // Commercial discount 15 outranks tariff 8's article discount 8 in the case where both
        // discount options are on.
        pantalla.Estado.Cliente.Codigo = 77;
        pantalla.Estado.Cliente.DtoComercial = 15;
    }

    // Reverse order of creation: the line handler refers to the header handler and the grid to the
    // data source, so each goes before what it uses, and all before the base fixture closes the
    // modules.
    void TearDown() override {
        lineas.reset();
        cabecera.reset();
        grid.reset();
        fuente.reset();
        ConModulosEmpresa::TearDown();
    }

    OpcionesVentas& Op() { return modulos->OpVentas(); }
    TIBDataGet& Cab() { return DMFactu().FCabVentas; }
    TIBDataGet& Lin() { return DMFactu().FLinVentas; }

    // The document with its exchange rate and customer reference, its lines closed.
    void AbreDocumento(double cambio, int referencia) {
        // Lines close before the header because they read their document number from it as master.
        if (Lin().active()) Lin().close();
        if (Cab().active()) Cab().close();
        // Each case rewrites the header before reopening, so exchange rate 1.2 or reference 5 take
        // effect only on the reopened record.
        empresa.ejecuta(QString("update CabVentas set Cambio = %1, ReferenciaCliente = %2 where Documento = 5001")
                            .arg(cambio)
                            .arg(referencia));
        Cab().selectSql = QStringList{"Select * From CabVentas where Documento = 5001"};
        Cab().open();
        Lin().selectSql = QStringList{"Select * From LinVentas where Documento = :Documento order by Primario"};
        // Binds :Documento to the open header's Documento, so only document 5001's lines load.
        Lin().setMaster(&Cab());
        Lin().TipoTransaccion = ttNone;
        Lin().open();
        grid->Loaded();
    }

    // Leaves the column with the text typed: the grid's own check and then the handler's.
    bool Teclea(const char* columna, const QString& texto) {
        // Selects the column first so the validation applies to that field, then sets its text and
        // marks it valid before validating, as leaving the cell would.
        grid->SetSelectedIndex(grid->IndiceColumna(QString::fromLatin1(columna)));
        Lin().fieldByName(QString::fromLatin1(columna)).setString(texto);
        grid->Valid = true;
        return grid->ValidaCampo();
    }
    double Valor(const char* campo) { return Lin().fieldByName(QString::fromLatin1(campo)).asFloat(); }

    pruebas::PantallaVentasMinima pantalla;
    std::unique_ptr<FuenteDatos> fuente;
    std::unique_ptr<TIBGridGet> grid;
    std::unique_ptr<CabeceraVentasPantalla> cabecera;
    std::unique_ptr<LineasVentasPantalla> lineas;
};

// Each case sets the line options, reopens the document and types the article and then the tariff,
// checking what the line keeps.
TEST_F(EmpresaPreciosLinea, TarifaTecleadaSegunOpcionesDeLaEmpresa) {
    struct Caso {
        const char* nombre;
        const char* tarifa;
        const char* familia;    // TarifaFamiliaLV
        const char* dtoArticulo, *dtoCliente;  // DescuentoArticuloLV, DescuentoClienteLV
        const char* divisas;    // CambioCV
        const char* referencias;  // ReferenciaClienteCV
        double cambio;
        int referencia;
        const char* queda;  // the tariff the line keeps
        double precio, divisa, descuento, cascada1;
    };
    // In the currency case CambioCV is on with rate 1.2, and the 9.75 special price is expected in
    // PrecioDivisa while Precio stays 0.
    const Caso casos[] = {
        {"tarifa 1", "1", "No", "No", "No", "No", "No", 1, 0, "1", 11, 0, 0, 0},
        {"tarifa 5 con su descuento de articulo", "5", "No", "Si", "No", "No", "No", 1, 0, "5", 15, 0, 5, 0},
        {"tarifa 8: el del cliente gana al del articulo", "8", "No", "Si", "Si", "No", "No", 1, 0, "8", 18, 0, 15, 0},
        {"tarifa 10: ultimo precio de compra", "10", "No", "No", "No", "No", "No", 1, 0, "10", 7.3, 0, 0, 0},
        {"tarifa 2 de la familia", "2", "Si", "No", "No", "No", "No", 1, 0, "2", 22, 0, 0, 0},
        {"precio especial", "9", "No", "No", "Si", "No", "No", 1, 0, "9", 9.75, 0, 12.5, 0},
        {"precio especial de la referencia", "9", "No", "No", "Si", "No", "Si", 1, 5, "9", 8, 0, 4, 0},
        {"referencia sin precio: el del cliente", "9", "No", "No", "Si", "No", "Si", 1, 6, "9", 9.75, 0, 12.5, 0},
        {"precio especial de la familia", "9", "Si", "No", "No", "No", "No", 1, 0, "9", 6.5, 0, 0, 0},
        {"precio especial en divisa", "9", "No", "No", "No", "Si", "No", 1.2, 0, "9", 0, 9.75, 0, 0},
        {"representante con tramos", "r", "No", "No", "No", "No", "No", 1, 0, "R", 5.25, 0, 0, 5},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        Op().TarifaFamiliaLV = k.familia;
        Op().DescuentoArticuloLV = k.dtoArticulo;
        Op().DescuentoClienteLV = k.dtoCliente;
        Op().CambioCV = k.divisas;
        Op().ReferenciaClienteCV = k.referencias;
        AbreDocumento(k.cambio, k.referencia);
        // A fresh line per case, cancelled at the end so the next case starts without a pending
        // line.
        grid->InsertaLinea();
        ASSERT_TRUE(Teclea("Articulo", "AZ01"));
        ASSERT_TRUE(Teclea("Tarifa", k.tarifa));
        // Lowercase "r" is typed and uppercase "R" is expected, so the check is on what the line
        // stores.
        EXPECT_EQ(Lin().fieldByName("Tarifa").asString().trimmed(), k.queda);
        EXPECT_DOUBLE_EQ(Valor("Precio"), k.precio);
        EXPECT_DOUBLE_EQ(Valor("PrecioDivisa"), k.divisa);
        EXPECT_DOUBLE_EQ(Valor("Descuento"), k.descuento);
        EXPECT_DOUBLE_EQ(Valor("DtoCascada1"), k.cascada1);
        grid->CancelaEdicion();
    }
    // No case may raise a message, so warnings are checked once for the whole table.
    EXPECT_TRUE(mensajes->textos().isEmpty()) << mensajes->textos().join(" | ").toStdString();
}

TEST_F(EmpresaPreciosLinea, PrecioTecleadoConIvaYLineaDeTarifa9Grabada) {
    // Price mask with three decimals for this test only; the cache is emptied after the write.
    empresa.ejecuta("insert into Configuracion( Usuario, CodigoItem, ValorItem )"
                    " values( 'SYSDBA', 'MascaraPrecioLV', '###,##0.000' )");
    DMFactu().VaciaCacheConfiguracion();
    Op().IvaIncluidoLV = "Si";
    AbreDocumento(1, 0);
    grid->InsertaLinea();
    ASSERT_TRUE(Teclea("Articulo", "AZ01"));
    ASSERT_TRUE(Teclea("Tarifa", "9"));
    ASSERT_TRUE(Teclea("Unidades", "2"));
    // A typed price replaces every rule: with VAT 21 to three decimals.
    ASSERT_TRUE(Teclea("Precio", "12,10"));
    EXPECT_DOUBLE_EQ(Valor("PrecioIvaIncluido"), 12.10);
    EXPECT_DOUBLE_EQ(Valor("Precio"), 10);
    EXPECT_DOUBLE_EQ(Valor("PrecioA"), 10);
    EXPECT_DOUBLE_EQ(Valor("Importe"), 20);
    // Posting the line at tariff 9 is what updates the special prices checked below.
    grid->GrabaRegistro();
    EXPECT_TRUE(mensajes->textos().isEmpty()) << mensajes->textos().join(" | ").toStdString();
    // Posted at tariff 9, its price is now every special price of the customer and article.
    EXPECT_EQ(empresa.texto("select count(*) from PreciosEspeciales where Cliente = 77 and Articulo = 'AZ01'"
                            " and Precio = 10"),
              "2");
    // The family's row keeps its own price, so posting touches only article AZ01's rows.
    EXPECT_EQ(empresa.numero("select Precio from PreciosEspeciales where Articulo = 'CER'"), 6.5);
}

}  // namespace
