// The line grid's handlers on a copy of the template company, driven through a TIBGridGet on the
// shared lines dataset as the screen has it: a line typed by code or bar code and posted with its
// key into the database, the tariff price, VAT by date and by customer, the unit conversion, the
// refusals of a new line, the post again after another workstation's lock, and a product's bill of
// materials added as lines.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <chrono>
#include <memory>
#include <thread>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesModulos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/sales/CabeceraVentasPantalla.h"
#include "ClienteServidor/Facturacion/sales/LineasVentasPantalla.h"
#include "tests/ClienteServidor/Facturacion/sales/PantallaVentasMinima.h"
#include "IBObjetos/core/FuenteDatos.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"
#include "IBObjetos/ui/TIBGridGet.h"
#include "tests/support/CapturasPrueba.h"
#include "tests/support/ModulosPrueba.h"

namespace {

// The screen with its header dataset and its line grid; the totals are reopened as the form does.
class PantallaLineas : public pruebas::PantallaVentasMinima {
public:
    void RefrescaTotales() override {
        // Counts the footer refreshes. Any open transaction on the totals dataset is committed
        // before reopening, so the reopen begins a new transaction instead of reusing the one that
        // read the rows earlier.
        ++refrescos;
        TIBDataGet& t = DMFactu().FTotVentas;
        if (fb::Transaction* tr = t.transaction(); tr && tr->active()) tr->commit();
        if (t.active()) t.close();
        t.open();
    }
    int refrescos = 0;
};

class EmpresaLineasPantalla : public pruebas::ConModulosEmpresa {
protected:
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        periodo = TAp().Periodo;
        // Customer 77 has tariff '2' and customer 78 has VAT type 'Ex'. AZ01 has a bar code, VAT
        // 21, sales account 700000001, tariffs 11 and 12, and 1.44 m² with 25 pieces per box. KIT
        // is a product whose bill of materials is 2 GRIFO and 0.5 TUBO per unit.
        empresa.ejecuta("insert into Cuentas( CodigoCuentas, Codigo, Denominacion, FormaPago, Tarifa )"
                        " values( '430000077', 77, 'Cliente Setenta', 1, '2' )");
        empresa.ejecuta("insert into Cuentas( CodigoCuentas, Codigo, Denominacion, FormaPago, TipoIva )"
                        " values( '430000078', 78, 'Cliente Exento', 1, 'Ex' )");
        empresa.ejecuta("insert into Articulos( CodigoArticulos, Denominacion, Barras, Iva, Ventas, NombreUnidades,"
                        " MetrosCaja, PiezasCaja, Tarifa1, Tarifa2, Producto ) values( 'AZ01', 'Azulejo blanco',"
                        " '8412345000017', '21', '700000001', 'Mts.', 1.44, 25, 11, 12, 'No' )");
        empresa.ejecuta("insert into Articulos( CodigoArticulos, Denominacion, Iva, Tarifa2, Producto )"
                        " values( 'KIT', 'Kit de baño', '21', 0, 'Si' )");
        empresa.ejecuta("insert into Articulos( CodigoArticulos, Denominacion, Iva, Tarifa2 )"
                        " values( 'GRIFO', 'Grifo', '21', 40 )");
        empresa.ejecuta("insert into Articulos( CodigoArticulos, Denominacion, Iva, Tarifa2 )"
                        " values( 'TUBO', 'Tubo', '10', 3 )");
        empresa.ejecuta("insert into Escandallos( Primario, Producto, Articulo, Denominacion, Unidades, Visible )"
                        " values( 1, 'KIT', 'GRIFO', 'Grifo', 2, 'Si' )");
        empresa.ejecuta("insert into Escandallos( Primario, Producto, Articulo, Denominacion, Unidades, Visible )"
                        " values( 2, 'KIT', 'TUBO', 'Tubo', 0.5, 'Si' )");
        // Tariff proposals use the shown-tariff-column rule unless a test changes this setting.
        OpVentas().TarifaLV = QStringLiteral("Si");

        fuente = std::make_unique<FuenteDatos>();
        // The grid works on the same FLinVentas dataset the handlers read, just as on the screen.
        fuente->setDataSet(&Lin());
        grid = std::make_unique<TIBGridGet>();
        grid->resize(900, 300);
        grid->SetDataSource(fuente.get());
        for (const char* c : {"Articulo", "Denominacion", "Unidades", "Factor", "Tarifa", "Precio", "Descuento",
                              "Cajas", "Importe", "Iva", "PrecioDivisa"})
            grid->Columns.Add(QString::fromLatin1(c));
        // The Factor column's pick list is what the grid's own check compares against. "Litros" is
        // refused because it is not in it.
        grid->Columns[grid->IndiceColumna("Factor")]->PickList = QStringList{"Mts.", "Pzs.", "Unid.", "Cajas"};
        grid->TipoInsercion = tiAppend;
        grid->TipoEdicion = teRapida;
        grid->InsertaAutomatic = true;
        // The grid is handed to the screen before the header and line handlers are built. The line
        // handler keeps a reference to the header handler, so the header handler must be built
        // first.
        pantalla.BLinVentas = grid.get();
        cabecera = std::make_unique<CabeceraVentasPantalla>(pantalla);
        lineas = std::make_unique<LineasVentasPantalla>(pantalla, *cabecera);
        lineas->Conecta();
        // The search dialog is replaced by a stub. It records each request and its type, and
        // returns respuestaBusqueda; an empty optional means nothing was chosen.
        lineas->AbreBusqueda = [this](const PeticionBusqueda& p) {
            busquedas << p.TipoBusqueda;
            peticiones.push_back(p);
            return respuestaBusqueda;
        };
        // Rates are indexed from 0 and codes from 1. Code "1" is Iva[0] = 10 (TUBO) and code "2"
        // is Iva[1] = 21 (AZ01).
        lineas->Reglas().PonTipos(Tipos());
    }

    void TearDown() override {
        // Teardown runs in the reverse order of construction: the line handler, which refers to
        // the header handler, goes first, and the grid goes before its data source.
        lineas.reset();
        cabecera.reset();
        grid.reset();
        fuente.reset();
        ConModulosEmpresa::TearDown();
    }

    static ventas::TTiposIva Tipos() {
        ventas::TTiposIva t;
        t.Iva[0] = 10;
        t.Iva[1] = 21;
        t.Iva[2] = 4;
        return t;
    }

    OpcionesVentas& OpVentas() { return modulos->OpVentas(); }
    TIBDataGet& Cab() { return DMFactu().FCabVentas; }
    TIBDataGet& Lin() { return DMFactu().FLinVentas; }

    // A header of the customer with an invoice of that date, open as the screen's current one.
    void AbreDocumento(int cliente, const QString& fechaFra = QStringLiteral("2026-02-10"), int documento = 5001) {
        // The customer account is "430000" plus the code padded to three digits, so 77 gives
        // 430000077, which matches the Cuentas rows inserted in SetUp.
        empresa.ejecuta(QString("insert into CabVentas( Documento, Periodo, Albaran, Factura, Codigo, Cliente,"
                                " FechaFra ) values( %1, '%2', 'A00001', 'F00001', %3, '430000%4', '%5' )")
                            .arg(documento)
                            .arg(periodo)
                            .arg(cliente)
                            .arg(cliente, 3, 10, QLatin1Char('0'))
                            .arg(fechaFra));
        Cab().selectSql = QStringList{QString("Select * From CabVentas where Documento = %1").arg(documento)};
        Cab().open();
        // Lines and totals take :Documento from the open header, so they follow whichever document
        // is current.
        Lin().selectSql = QStringList{"Select * From LinVentas where Documento = :Documento order by Primario"};
        Lin().setMaster(&Cab());
        Lin().TipoTransaccion = ttNone;
        Lin().open();
        TIBDataGet& tot = DMFactu().FTotVentas;
        tot.selectSql = QStringList{"Select * From TotVentas where Documento = :Documento"};
        tot.setMaster(&Cab());
        tot.open();
        // The grid is told the data is loaded only after every dataset is open.
        grid->Loaded();
        // The screen's customer state is set by hand. Only customer 77 carries tariff 2.
        pantalla.Estado.Cliente.Codigo = cliente;
        pantalla.Estado.Cliente.Tarifa = cliente == 77 ? 2 : 0;
    }

    // Leaves the column with the text typed: the grid's own check and then the handler's.
    bool Teclea(const char* columna, const QString& texto) {
        grid->SetSelectedIndex(grid->IndiceColumna(QString::fromLatin1(columna)));
        Lin().fieldByName(QString::fromLatin1(columna)).setString(texto);
        // Valid is reset before each check. The return value is the grid's verdict on the typed
        // text, and false means refused.
        grid->Valid = true;
        return grid->ValidaCampo();
    }

    QString Texto(const QString& sql) { return empresa.texto(sql); }
    double Numero(const QString& sql) { return empresa.numero(sql); }

    QString periodo;
    PantallaLineas pantalla;
    std::unique_ptr<FuenteDatos> fuente;
    std::unique_ptr<TIBGridGet> grid;
    std::unique_ptr<CabeceraVentasPantalla> cabecera;
    std::unique_ptr<LineasVentasPantalla> lineas;
    QList<int> busquedas;
    std::optional<ResultadoBusqueda> respuestaBusqueda;
    std::vector<PeticionBusqueda> peticiones;
};

TEST_F(EmpresaLineasPantalla, LineaTecleadaSeGrabaConClaveYSumaEnLosTotales) {
    AbreDocumento(77);
    grid->InsertaLinea();
    ASSERT_TRUE(Lin().state() == fb::DataSetState::Insert);
    ASSERT_TRUE(Teclea("Articulo", "AZ01"));
    EXPECT_EQ(Lin().fieldByName("Denominacion").asString().trimmed(), "Azulejo blanco");
    // 12 is AZ01's Tarifa2, chosen because customer 77 has tariff 2. With 3 units, Importe becomes
    // 36.
    EXPECT_DOUBLE_EQ(Lin().fieldByName("Precio").asFloat(), 12);  // the customer's tariff 2
    EXPECT_EQ(Lin().fieldByName("Tarifa").asString().trimmed(), "2");
    ASSERT_TRUE(Teclea("Unidades", "3"));
    grid->GrabaRegistro();

    EXPECT_TRUE(mensajes->textos().isEmpty()) << mensajes->textos().join(" | ").toStdString();
    const QString donde = "from LinVentas where Documento = 5001";
    EXPECT_EQ(Numero("select count(*) " + donde), 1);
    EXPECT_GT(Numero("select Primario " + donde), 0);
    EXPECT_EQ(Texto("select Periodo " + donde), periodo);
    EXPECT_EQ(Texto("select Articulo " + donde), "AZ01");
    // TipoIva "2" is the code for 21, following the order in Tipos().
    EXPECT_EQ(Texto("select TipoIva " + donde), "2");
    EXPECT_DOUBLE_EQ(Numero("select Iva " + donde), 21);
    EXPECT_EQ(Texto("select Contrapartida " + donde), "700000001");
    EXPECT_DOUBLE_EQ(Numero("select Importe " + donde), 36);
    // The database's triggers put the line into the document's totals, which the footer reads.
    EXPECT_DOUBLE_EQ(Numero("select Importes from TotVentas where Documento = 5001"), 36);
    // The footer must have been reopened at least once after the post, so the dataset shows the 36
    // that the triggers wrote.
    EXPECT_GE(pantalla.refrescos, 1);
    EXPECT_DOUBLE_EQ(DMFactu().FTotVentas.fieldByName("Importes").asFloat(), 36);
}

TEST_F(EmpresaLineasPantalla, PrecioTecleadoEnsenaLaTarifaYElDeDivisaSeCambia) {
    // With Tarifa1 at 0, tariff 1 proposes a zero price, so the first typed price can become the
    // article's tariff 1.
    empresa.ejecuta("update Articulos set Tarifa1 = 0 where CodigoArticulos = 'GRIFO'");
    AbreDocumento(77);
    // Exchange rate 1.25: a currency price of 10 becomes 10 / 1.25 = 8, and 1 becomes 0.8.
    empresa.ejecuta("update CabVentas set Cambio = 1.25 where Documento = 5001");
    Cab().refresh();
    grid->InsertaLinea();
    ASSERT_TRUE(Teclea("Articulo", "GRIFO"));
    ASSERT_TRUE(Teclea("Tarifa", "1"));
    EXPECT_DOUBLE_EQ(Lin().fieldByName("Precio").asFloat(), 0);
    // The article had no tariff 1: the typed price becomes it, and a later one leaves it.
    ASSERT_TRUE(Teclea("Precio", "15"));
    EXPECT_DOUBLE_EQ(Numero("select Tarifa1 from Articulos where CodigoArticulos = 'GRIFO'"), 15);
    // Tarifa1 is no longer zero, so a second typed price leaves it at 15.
    ASSERT_TRUE(Teclea("Precio", "16"));
    EXPECT_DOUBLE_EQ(Numero("select Tarifa1 from Articulos where CodigoArticulos = 'GRIFO'"), 15);
    // A price in the document's currency over its exchange rate, to cents.
    ASSERT_TRUE(Teclea("PrecioDivisa", "10"));
    EXPECT_DOUBLE_EQ(Lin().fieldByName("Precio").asFloat(), 8);
    ASSERT_TRUE(Teclea("PrecioDivisa", "1"));
    EXPECT_DOUBLE_EQ(Lin().fieldByName("Precio").asFloat(), 0.8);
}

TEST_F(EmpresaLineasPantalla, CodigoDeBarrasPasaACodigoYDesconocidoSeRechaza) {
    AbreDocumento(77);
    grid->InsertaLinea();
    // A code that matches AZ01's Barras is replaced by the article code.
    ASSERT_TRUE(Teclea("Articulo", "8412345000017"));
    EXPECT_EQ(Lin().fieldByName("Articulo").asString().trimmed(), "AZ01");

    EXPECT_FALSE(Teclea("Articulo", "NOEXISTE"));
    // With the field empty the article search opens; nothing chosen refuses too.
    EXPECT_FALSE(Teclea("Articulo", ""));
    // An empty article opens one search of type 2. The stub returns nothing, so the field is
    // refused.
    EXPECT_EQ(busquedas, QList<int>{2});
    respuestaBusqueda = ResultadoBusqueda();
    respuestaBusqueda->CodigoBusqueda = QStringLiteral("AZ01");
    EXPECT_TRUE(Teclea("Articulo", ""));
    ASSERT_FALSE(peticiones.empty());
    EXPECT_EQ(peticiones.back().ClienteBusqueda, 77);  // the search keeps to the document's customer
}

// One article proposes one price whether its code is typed or picked in the search, on the first
// line as on the later ones: with the tariff column hidden (the company's default) the customer's
// last price, and for a first sale the customer's tariff, or tariff 1 without one; with the column
// shown, the customer's tariff. The first line's price may be typed over before it is posted.
TEST_F(EmpresaLineasPantalla, TecleadoYBuscadoProponenElMismoPrecio) {
    // Customer 79 has no tariff, so the fallback is tariff 1 (11).
    empresa.ejecuta("insert into Cuentas( CodigoCuentas, Codigo, Denominacion, FormaPago )"
                    " values( '430000079', 79, 'Cliente Nuevo', 1 )");
    enum Via { Codigo, Busqueda };
    struct Caso {
        const char* tarifaLV;
        int cliente;
        Via primera, segunda;
        double propuesta1, tecleado1, propuesta2;  // tecleado1 0: the proposal is kept
    };
    const Caso casos[] = {
        {"No", 79, Codigo, Busqueda, 11, 10, 10},    // tariff 1, then the customer's last price
        {"No", 79, Busqueda, Codigo, 11, 0, 11},     //
        {"No", 77, Codigo, Busqueda, 12, 0, 12},     // the customer's tariff 2
        {"No", 77, Busqueda, Codigo, 12, 9.5, 9.5},  //
        {"Si", 77, Codigo, Busqueda, 12, 10, 12},    // the shown column: the tariff, not the last price
        {"Si", 77, Busqueda, Codigo, 12, 10, 12},    //
    };
    const int documento = 6001;
    bool abierto = false;
    for (const Caso& k : casos) {
        SCOPED_TRACE(QString("%1 cliente %2 %3/%4")
                         .arg(k.tarifaLV)
                         .arg(k.cliente)
                         .arg(k.primera == Codigo ? "código" : "búsqueda")
                         .arg(k.segunda == Codigo ? "código" : "búsqueda")
                         .toStdString());
        // Each case one document of a customer never sold to before.
        OpVentas().TarifaLV = k.tarifaLV;
        if (!abierto) {
            AbreDocumento(k.cliente, QStringLiteral("2026-02-10"), documento);
            abierto = true;
        } else {
            // Later cases reuse document 6001. The datasets are closed before its lines are
            // deleted and its customer is switched, then reopened so the grid sees the new state.
            Lin().close();
            Cab().close();
            empresa.ejecuta(QString("delete from LinVentas where Documento = %1").arg(documento));
            empresa.ejecuta(QString("update CabVentas set Codigo = %1, Cliente = '430000%2' where Documento = %3")
                                .arg(k.cliente)
                                .arg(k.cliente, 3, 10, QLatin1Char('0'))
                                .arg(documento));
            Cab().open();
            Lin().open();
            grid->Loaded();
            pantalla.Estado.Cliente.Codigo = k.cliente;
            pantalla.Estado.Cliente.Tarifa = k.cliente == 77 ? 2 : 0;
        }
        auto linea = [&](Via via) {
            grid->InsertaLinea();
            // The search path answers AZ01 from the stub and leaves the typed field empty. The
            // code path clears the answer, so any stray search would refuse.
            if (via == Busqueda) {
                respuestaBusqueda = ResultadoBusqueda();
                respuestaBusqueda->CodigoBusqueda = QStringLiteral("AZ01");
                return Teclea("Articulo", "");
            }
            respuestaBusqueda.reset();
            return Teclea("Articulo", "AZ01");
        };
        ASSERT_TRUE(linea(k.primera));
        EXPECT_DOUBLE_EQ(Lin().fieldByName("Precio").asFloat(), k.propuesta1);
        if (k.tecleado1 != 0) {
            ASSERT_TRUE(Teclea("Precio", QString::number(k.tecleado1)));
        }
        ASSERT_TRUE(Teclea("Unidades", "1"));
        grid->GrabaRegistro();
        ASSERT_TRUE(linea(k.segunda));
        EXPECT_DOUBLE_EQ(Lin().fieldByName("Precio").asFloat(), k.propuesta2);
        ASSERT_TRUE(Teclea("Unidades", "1"));
        grid->GrabaRegistro();

        EXPECT_TRUE(mensajes->textos().isEmpty()) << mensajes->textos().join(" | ").toStdString();
        const QString lineas = QString("from LinVentas where Documento = %1").arg(documento);
        EXPECT_EQ(Numero("select count(*) " + lineas), 2);
        EXPECT_DOUBLE_EQ(Numero("select Precio " + lineas + " order by Primario rows 1"),
                         k.tecleado1 != 0 ? k.tecleado1 : k.propuesta1);
        EXPECT_DOUBLE_EQ(Numero("select Precio " + lineas + " order by Primario desc rows 1"), k.propuesta2);
        EXPECT_EQ(Texto("select Articulo " + lineas + " order by Primario desc rows 1"), "AZ01");
    }
}

TEST_F(EmpresaLineasPantalla, IvaSegunFechaDelDocumentoYClienteExento) {
    struct Caso {
        int cliente;
        const char* fecha;
        const char* tipo;
        bool conIva;
        double iva;
    } casos[] = {{77, "2012-08-31", "2", true, 18}, {77, "2012-09-01", "2", true, 21}, {78, "2026-02-10", "0", false, 0}};
    int documento = 6000;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.fecha);
        if (Lin().active()) Lin().close();
        if (Cab().active()) Cab().close();
        // Each case opens a new document number, 6001 to 6003, after closing the previous
        // datasets.
        AbreDocumento(c.cliente, QString::fromLatin1(c.fecha), ++documento);
        grid->InsertaLinea();
        ASSERT_TRUE(Teclea("Articulo", "AZ01"));
        EXPECT_EQ(Lin().fieldByName("TipoIva").asString().trimmed(), c.tipo);
        EXPECT_EQ(!Lin().fieldByName("Iva").isNull(), c.conIva);
        if (c.conIva) {
            EXPECT_DOUBLE_EQ(Lin().fieldByName("Iva").asFloat(), c.iva);
        }
        // The pending insert is cancelled so the next case starts with no row in edit.
        grid->CancelaEdicion();
    }
}

TEST_F(EmpresaLineasPantalla, MetrosCuadradosEnCajas) {
    AbreDocumento(77);
    grid->InsertaLinea();
    ASSERT_TRUE(Teclea("Articulo", "AZ01"));
    ASSERT_TRUE(Teclea("Unidades", "10"));
    ASSERT_TRUE(Teclea("Factor", "Mts."));
    EXPECT_DOUBLE_EQ(Lin().fieldByName("MetrosCuadrados").asFloat(), 10);
    // 10 m² / 1.44 m² per box = 6.944, stored as 6.94 boxes. Pieces come from the rounded boxes:
    // 6.94 × 25 = 173.5.
    EXPECT_DOUBLE_EQ(Lin().fieldByName("Cajas").asFloat(), 6.94);
    EXPECT_DOUBLE_EQ(Lin().fieldByName("Piezas").asFloat(), 173.5);
    // A factor outside the column's list is refused by the grid's check.
    EXPECT_FALSE(Teclea("Factor", "Litros"));
}

TEST_F(EmpresaLineasPantalla, NuevaLineaRechazadaEnDocumentoCerradoParaModificar) {
    struct Caso {
        const char* nombre;
        std::function<void()> prepara;
        QString aviso;
    } casos[] = {
        {"contabilidad cerrada", [this] { pantalla.Estado.CierreContable = QStringLiteral("Si"); },
         QStringLiteral("Contabilidad CERRADA ...")},
        {"factura contabilizada",
         [this] {
             empresa.ejecuta("update TotVentas set Contabilizada = 'Si' where Documento = 5001");
             pantalla.RefrescaTotales();
         },
         QStringLiteral("Factura Actualmente Contabilizada, DESCONTABILICELA para Modificarla ")},
        {"factura con cobros",
         [this] {
             empresa.ejecuta("insert into Tesoreria( Primario, Factura, FechaFra, EmitidoRecibido, Cobrado )"
                             " values( 1, 'F00001', '2026-02-10', 'Emitido', 50 )");
         },
         QStringLiteral("Factura Actualmente Contabilizada, DESCONTABILICELA para Modificarla ")},
    };
    AbreDocumento(77);
    // Ensures a totals row exists for the case that marks the invoice as booked.
    empresa.ejecuta("update or insert into TotVentas( Documento ) values( 5001 )");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Every case starts with the accounts open and no messages, then applies only its own
        // condition.
        pantalla.Estado.CierreContable.clear();
        mensajes->limpia();
        c.prepara();
        grid->InsertaLinea();
        // A refused new line never enters Insert, and exactly that case's warning is shown.
        EXPECT_NE(Lin().state(), fb::DataSetState::Insert);
        EXPECT_EQ(mensajes->textos(), QStringList{c.aviso});
    }
}

TEST_F(EmpresaLineasPantalla, ElPostEsperaMientrasOtroPuestoBloqueaLosTotales) {
    AbreDocumento(77);
    // The totals row must exist so the other transaction can lock it.
    empresa.ejecuta("update or insert into TotVentas( Documento ) values( 5001 )");
    // Another workstation holds the document's totals row, which the line's triggers write.
    fb::Transaction otro(&empresa.db());
    otro.start();
    {
        fb::Statement s(&empresa.db(), &otro);
        s.setSql("update TotVentas set Portes = 0 where Documento = 5001");
        s.execQuery();
    }
    grid->InsertaLinea();
    ASSERT_TRUE(Teclea("Articulo", "AZ01"));
    ASSERT_TRUE(Teclea("Unidades", "2"));
    // The line's transaction waits for the row while the other one finishes, then goes through.
    std::thread termina([&otro] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        otro.commit();
    });
    grid->GrabaRegistro();
    termina.join();
    EXPECT_TRUE(mensajes->textos().isEmpty()) << mensajes->textos().join(" | ").toStdString();
    EXPECT_EQ(Numero("select count(*) from LinVentas where Documento = 5001"), 1);
    // 2 units × tariff 12 = 24 in the totals.
    EXPECT_DOUBLE_EQ(Numero("select Importes from TotVentas where Documento = 5001"), 24);
}

TEST_F(EmpresaLineasPantalla, ProductoConfirmadoAnadeSuEscandallo) {
    AbreDocumento(77);
    // The confirmation is answered Ok, so the product's bill of materials is added as lines.
    mensajes->respuestas = {core::Respuesta::Ok};
    grid->InsertaLinea();
    ASSERT_TRUE(Teclea("Articulo", "KIT"));
    ASSERT_TRUE(Teclea("Unidades", "3.5"));
    grid->GrabaRegistro();
    EXPECT_EQ(mensajes->textos(), QStringList{"Articulo Detectado como Producto, Confirma el Desarrollo ..."});
    const QString donde = " from LinVentas where Documento = 5001 and Articulo = ";
    EXPECT_EQ(Numero("select count(*) from LinVentas where Documento = 5001"), 3);
    // Units by the product's real units (3.5, not 3), priced from the product line's tariff 2.
    EXPECT_DOUBLE_EQ(Numero("select Unidades" + donde + "'GRIFO'"), 7);
    EXPECT_DOUBLE_EQ(Numero("select Precio" + donde + "'GRIFO'"), 40);
    EXPECT_DOUBLE_EQ(Numero("select Unidades" + donde + "'TUBO'"), 1.75);
    EXPECT_DOUBLE_EQ(Numero("select Precio" + donde + "'TUBO'"), 3);
    EXPECT_EQ(Texto("select TipoIva" + donde + "'TUBO'"), "1");
    // Each added line gets its own key.
    EXPECT_NE(Texto("select Primario" + donde + "'GRIFO'"), Texto("select Primario" + donde + "'TUBO'"));

    // Answered No, only the product line goes in.
    mensajes->limpia();
    // Answered Cancel, only the KIT line is added, so the count goes from 3 to 4.
    mensajes->respuestas = {core::Respuesta::Cancel};
    if (Lin().state() == fb::DataSetState::Insert) grid->CancelaEdicion();
    grid->InsertaLinea();
    ASSERT_TRUE(Teclea("Articulo", "KIT"));
    ASSERT_TRUE(Teclea("Unidades", "1"));
    grid->GrabaRegistro();
    EXPECT_EQ(Numero("select count(*) from LinVentas where Documento = 5001"), 4);
}

TEST_F(EmpresaLineasPantalla, TarifaCeroSePintaEnBlanco) {
    AbreDocumento(77);
    // Row 0 (Primario 90) has tariff '0' and row 1 (Primario 91) has tariff 'R'. The lines are
    // ordered by Primario.
    empresa.ejecuta("insert into LinVentas( Primario, Documento, Periodo, Articulo, Denominacion, Tarifa, Precio )"
                    " values( 90, 5001, '" + periodo + "', 'AZ01', 'Sin tarifa', '0', 5 )");
    empresa.ejecuta("insert into LinVentas( Primario, Documento, Periodo, Articulo, Denominacion, Tarifa, Precio )"
                    " values( 91, 5001, '" + periodo + "', 'AZ01', 'Tarifa R', 'R', 5 )");
    Lin().close();
    // The lines are reopened so the rows inserted directly into the database reach the dataset and
    // the grid.
    Lin().open();
    grid->Loaded();
    grid->show();
    QApplication::processEvents();
    const QString imagen = pruebas::Captura(*grid, "lineas_tarifa_cero");
    ASSERT_TRUE(grid->OnDrawColumnCell);
    // Each row's own cell, whichever row is current.
    Lin().first();
    auto pinta = [&](int fila) {
        // The Tarifa cell of the given row is drawn into a 60×20 white image. Any non-white pixel
        // means something was painted; tariff '0' must leave the image blank.
        QImage img(60, 20, QImage::Format_RGB32);
        img.fill(Qt::white);
        QPainter p(&img);
        QStyleOptionViewItem o;
        o.palette.setColor(QPalette::Base, Qt::white);
        o.palette.setColor(QPalette::Text, Qt::black);
        o.font = grid->font();
        TColumn* col = grid->Columns[grid->IndiceColumna("Tarifa")];
        o.index = grid->model()->index(fila, col->Index());
        o.rect = QRect(0, 0, 60, 20);
        grid->OnDrawColumnCell(grid.get(), &p, o.rect, col->Index(), col, o);
        p.end();
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (img.pixelColor(x, y) != Qt::white) return true;
        return false;
    };
    EXPECT_FALSE(pinta(0));
    EXPECT_TRUE(pinta(1));
    EXPECT_FALSE(imagen.isEmpty());
}

}  // namespace
