// The order header grid's handlers on a copy of the template company, driven through a TIBGridGet
// on DMPedidos' header dataset as the screen has it: the number columns, the customer, the coded
// columns and dates, and the post of a new header that takes its key and free numbers in one
// transaction, also when the database refuses it half-way.
#include <gtest/gtest.h>

#include <QTest>
#include <memory>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMPedidos.h"
#include "ClienteServidor/Facturacion/orders/CabeceraPedidosPantalla.h"
#include "ClienteServidor/Facturacion/orders/PantallaPedidos.h"
#include "IBObjetos/core/FuenteDatos.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/Transaction.h"
#include "IBObjetos/ui/TIBGridGet.h"
#include "tests/support/CapturasPrueba.h"
#include "tests/support/ContextoPrueba.h"
#include "tests/support/ModulosPrueba.h"
#include "tests/support/RejillaPrueba.h"

namespace {

// The screen with nothing but its header grid; it counts the routines the header calls.
class PantallaCabecera : public PantallaPedidos {
public:
    // The header handlers reach the screen's context through this override; here it is whatever
    // the test's ContextoActual object yields.
    const ContextoPantalla& Contexto() const override { return contexto(); }
    // These overrides do nothing, so the header handlers run without lines, columns, customer
    // loading or stock display behind them.
    void AbreDocumentos() override {}
    void RefrescaLineas() override {}
    void PreparaColumnas() override {}
    void CargaCliente() override {}
    // Three overrides only count their calls; ElTipoSigueALosNumerosTrasGrabar expects the units
    // and currency recalculations once each after one save. Each test gets a new fixture, so the
    // counters start at zero.
    void RecalculaPreciosDivisa() override { ++divisa; }
    void RecalculaUnidadesLineas() override { ++unidades; }
    void CargaLineasReparacion() override { ++reparacion; }
    void CompruebaMinimos() override {}
    void MuestraStockArticulo() override {}
    void Congela() override {}
    void DesCongela() override {}
    int divisa = 0, unidades = 0, reparacion = 0;
    pruebas::ContextoActual contexto;
};

class EmpresaCabeceraPedidosPantalla : public pruebas::ConModulosEmpresa {
protected:
    // Each test works on its own copy of the template company, seeded with two customers, one
    // payment method, 41 orders and one quote before the grid is wired.
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        // Customer 77 carries payment method 3, tariff B2 and discount 4, which the customer
        // column copies into the header; the test expects FormaPago 3, TantoGeneral 4.0 and tariff
        // letter "B".
        empresa.ejecuta(
            "insert into Cuentas( CodigoCuentas, Codigo, Denominacion, FormaPago, Tarifa, DtoComercial )"
            " values( '430000077', 77, 'Cliente Setenta', 3, 'B2', 4 )");
        // Customer 99 is the cash account set as CtaTpvCV below, so it has only a code and a name.
        empresa.ejecuta(
            "insert into Cuentas( CodigoCuentas, Codigo, Denominacion )"
            " values( '430000099', 99, 'Contado' )");
        empresa.ejecuta("insert into FormasPago( CodigoFormasPago, Denominacion ) values( 3, 'Recibo' )");
        // Orders B00001 to B00041 make 41 the last number of series B, so the letter "B" alone
        // proposes B00042. The arg with width 5 and fill '0' pads the counter: i = 7 gives
        // "B00007". Orders are numbered across all periods, so the 2019 date does not keep them
        // out.
        for (int i = 1; i <= 41; ++i)
            empresa.ejecuta(QString("insert into CabPedidosVentas( Documento, Pedido, Codigo, FechaPedido )"
                                    " values( %1, 'B%2', 77, '2019-05-01' )")
                                .arg(100 + i)
                                .arg(i, 5, 10, QChar('0')));
        // Header 200 is a quote for the cash customer with a hand-typed name; the cash-customer
        // and type tests edit it.
        empresa.ejecuta(
            "insert into CabPedidosVentas( Documento, Presupuesto, Codigo, Cliente, Denominacion )"
            " values( 200, 'P00007', 99, '430000099', 'Juan a mano' )");
        // With this account, customer 99 keeps the name typed on the header, and a new model is
        // saved with this account as its customer.
        OpVentas().CtaTpvCV = QString("430000099");

        fuente = std::make_unique<FuenteDatos>();
        fuente->setDataSet(&Cab());
        grid = std::make_unique<TIBGridGet>();
        grid->SetDataSource(fuente.get());
        // Each column uses the field name as its title, with width 100; only these columns can be
        // typed through the grid.
        for (const char* c : {"Pedido", "Presupuesto", "Modelo", "Fecha", "FechaEntrega", "Codigo", "Denominacion",
                              "FormaPago", "TantoGeneral", "Cambio", "Formato"})
            grid->Columns.Add(QString::fromLatin1(c), QString::fromLatin1(c), 100);
        grid->TipoInsercion = tiInsert;
        grid->TipoEdicion = teRapida;
        // The header object is built from the screen, so the grid is assigned to the screen first,
        // and the handlers are connected before the dataset opens.
        pantalla.BCabPedidosVentas = grid.get();
        cabecera = std::make_unique<CabeceraPedidosPantalla>(pantalla);
        cabecera->Conecta();
        // By default a search returns nothing and creating a customer is refused, so no dialog
        // opens; tests that need a result replace these.
        cabecera->AbreBusqueda = [](const PeticionBusqueda&, const QString&) {
            return std::optional<ResultadoBusqueda>();
        };
        cabecera->AbreAltaCliente = [](qint32) { return false; };
        // Ordering by Documento keeps the seeded rows in a fixed order for locate and the grid.
        Cab().selectSql = QStringList{"Select * From CabPedidosVentas order by Documento"};
        Cab().open();
        grid->Loaded();
    }

    // Released in the reverse order of creation: the header object refers to the grid, and the
    // grid to the source.
    void TearDown() override {
        cabecera.reset();
        grid.reset();
        fuente.reset();
        ConModulosEmpresa::TearDown();
    }

    TIBDataGet& Cab() { return DMPedidos().FCabPedidosVentas; }
    // Values are compared with their outer blanks trimmed.
    QString Campo(const char* c) { return Cab().fieldByName(QString::fromLatin1(c)).asString().trimmed(); }
    QString Texto(const QString& sql) { return empresa.texto(sql); }

    // Leaves the column with the text typed: the grid's own check and then the handler's.
    bool Teclea(const char* columna, const QString& texto) {
        // Returns false when either check refuses the text; the refusal message stays in
        // MensajeValidacion.
        return pruebas::TecleaColumna(*grid, Cab(), columna, texto);
    }

    void Edita(int documento) {
        // ASSERT inside a void helper only leaves the helper, so a failed locate or edit still
        // lets the test body continue.
        ASSERT_TRUE(Cab().locate("Documento", fb::Value(documento)));
        grid->EditaLinea();
        ASSERT_EQ(Cab().state(), fb::DataSetState::Edit);
    }

    PantallaCabecera pantalla;
    std::unique_ptr<FuenteDatos> fuente;
    std::unique_ptr<TIBGridGet> grid;
    std::unique_ptr<CabeceraPedidosPantalla> cabecera;
};

TEST_F(EmpresaCabeceraPedidosPantalla, UnPedidoNuevoTomaClaveYNumeroLibreAlGrabar) {
    grid->InsertaLinea();
    ASSERT_EQ(Cab().state(), fb::DataSetState::Insert);
    EXPECT_EQ(pantalla.Estado.EstadoCabecera, 3);
    EXPECT_TRUE(Teclea("Pedido", "B"));
    // "B" alone becomes the last number plus one: 41 + 1 gives B00042.
    EXPECT_EQ(Campo("Pedido"), "B00042");
    // B00041 is already stored, so it is refused; typing "B" again restores the proposal.
    EXPECT_FALSE(Teclea("Pedido", "B00041"));
    EXPECT_EQ(grid->MensajeValidacion, "Pedido ya Existe ...");
    EXPECT_TRUE(Teclea("Pedido", "B"));
    // Entering the date of a new header offers the working day, and the delivery date besides.
    cabecera->BCabPedidosVentasAlCogerColumna("FECHA");
    const QDate hoy = pruebas::AhoraPrueba().date();
    EXPECT_EQ(Campo("Fecha"), hoy.toString("ddMM"));
    EXPECT_EQ(Campo("FechaEntrega"), hoy.toString("ddMM") + TAp().Periodo.right(2));
    EXPECT_TRUE(Teclea("Fecha", "0503"));
    // The handler refuses a day no month has.
    Cab().fieldByName("Fecha").setString("3202");
    grid->Valid = true;
    cabecera->BCabPedidosVentasAlValidarCampo("FECHA", 0, "3202");
    EXPECT_FALSE(grid->Valid);
    EXPECT_EQ(grid->MensajeValidacion, "Fecha Incorrecta ...");
    Cab().fieldByName("Fecha").setString("0503");
    // TantoGeneral is made visible before the customer is typed; the test then expects the
    // customer's discount 4 in it.
    grid->Columns[grid->IndiceColumna("TantoGeneral")]->SetVisible(true);
    ASSERT_TRUE(Teclea("Codigo", "77"));
    EXPECT_EQ(Campo("Cliente"), "430000077");
    EXPECT_EQ(Campo("Denominacion"), "Cliente Setenta");
    EXPECT_EQ(Cab().fieldByName("FormaPago").asInteger(), 3);
    EXPECT_EQ(Cab().fieldByName("TantoGeneral").asFloat(), 4.0);
    EXPECT_EQ(pantalla.Estado.TarifaLetraCliente, "B");
    pruebas::Captura(*grid, "CabeceraPedidoNuevo");

    // Another workstation stored B00042 meanwhile: this header takes the next one, silently.
    empresa.ejecuta("insert into CabPedidosVentas( Documento, Pedido ) values( 300, 'B00042' )");
    mensajes->limpia();
    grid->GrabaRegistro();
    EXPECT_TRUE(mensajes->mensajes.empty()) << mensajes->textos().join("|").toStdString();
    ASSERT_EQ(Cab().state(), fb::DataSetState::Browse);
    const QString doc = Cab().fieldByName("Documento").asString();
    ASSERT_FALSE(doc.isEmpty());
    const QString donde = " from CabPedidosVentas where Documento = " + doc;
    EXPECT_EQ(Texto("select Pedido" + donde), "B00043");
    EXPECT_EQ(Texto("select Codigo" + donde), "77");
    EXPECT_EQ(Texto("select extract(day from FechaPedido) || '/' || extract(month from FechaPedido)"
                    " || '/' || extract(year from FechaPedido)" +
                    donde),
              "5/3/" + TAp().Periodo);
    EXPECT_EQ(Texto("select extract(day from FechaEntregaPedido)" + donde), QString::number(5));
    EXPECT_EQ(DMFactu().PedidoBusqueda.texto(), "B00043");
}

TEST_F(EmpresaCabeceraPedidosPantalla, UnaGrabacionQueFallaDejaLaCabeceraComoSeTecleo) {
    // The database refuses the row after the key and the number were taken.
    empresa.ejecuta("create exception PruebaRechazo 'rechazada por la prueba'");
    // The trigger refuses only B00042, so the failure comes after the key and the number were
    // taken within the save's transaction.
    empresa.ejecuta(
        "create trigger PruebaRechazaPedido for CabPedidosVentas before insert as begin"
        " if (new.Pedido = 'B00042') then exception PruebaRechazo; end");
    grid->InsertaLinea();
    ASSERT_TRUE(Teclea("Pedido", "B"));
    Cab().fieldByName("Codigo").setInteger(77);
    mensajes->limpia();
    grid->GrabaRegistro();
    // After the refusal the row is still being inserted as typed, the key is back to null, and
    // neither the header nor its PEB registration is left in the database.
    EXPECT_EQ(Cab().state(), fb::DataSetState::Insert);
    EXPECT_EQ(Campo("Pedido"), "B00042");
    EXPECT_TRUE(Cab().fieldByName("Documento").isNull());
    EXPECT_FALSE(mensajes->mensajes.empty());
    EXPECT_EQ(Texto("select count(*) from CabPedidosVentas where Pedido = 'B00042'"), "0");
    EXPECT_EQ(Texto("select count(*) from NumerosCuentas where Clase = 'PEB'"), "0");

    // Put right, the same row posts.
    Cab().fieldByName("Pedido").setString("B00050");
    grid->Valid = true;
    grid->GrabaRegistro();
    EXPECT_EQ(Cab().state(), fb::DataSetState::Browse);
    EXPECT_EQ(Texto("select count(*) from CabPedidosVentas where Pedido = 'B00050'"), "1");
}

// A number changed on an edited header is taken at the save as a new header's is: refused while
// another workstation is storing it or has stored it, the typed row kept; free, it is registered.
TEST_F(EmpresaCabeceraPedidosPantalla, UnNumeroCambiadoAlEditarSeTomaAlGrabar) {
    Edita(101);
    // NumeroAnteriorPedido keeps the number the edited header had, B00001, to compare against at
    // the save.
    ASSERT_EQ(pantalla.Estado.NumeroAnteriorPedido.Pedido, "B00001");

    // Another workstation is storing B00060 right now.
    fb::Transaction otro(&DMFactu().DataFactu);
    otro.start();
    fb::Statement registro(&DMFactu().DataFactu, &otro);
    registro.setSql("insert into NumerosCuentas( Clase, Numero ) values( 'PEB', 60 )");
    registro.execQuery();
    Cab().fieldByName("Pedido").setString("B00060");
    mensajes->limpia();
    grid->GrabaRegistro();
    // The save is refused with the duplicate message, the row stays in Edit with the typed number,
    // and the stored header keeps B00001.
    EXPECT_TRUE(mensajes->textos().contains("Pedido ya Existe ...")) << mensajes->textos().join("|").toStdString();
    EXPECT_EQ(Cab().state(), fb::DataSetState::Edit);
    EXPECT_EQ(Campo("Pedido"), "B00060");
    otro.rollback();
    EXPECT_EQ(Texto("select Pedido from CabPedidosVentas where Documento = 101"), "B00001");

    // Another header has stored B00061 meanwhile.
    empresa.ejecuta("insert into CabPedidosVentas( Documento, Pedido ) values( 300, 'B00061' )");
    Cab().fieldByName("Pedido").setString("B00061");
    mensajes->limpia();
    grid->Valid = true;
    grid->GrabaRegistro();
    EXPECT_TRUE(mensajes->textos().contains("Pedido ya Existe ...")) << mensajes->textos().join("|").toStdString();
    EXPECT_EQ(Cab().state(), fb::DataSetState::Edit);
    EXPECT_EQ(Texto("select count(*) from CabPedidosVentas where Pedido = 'B00061'"), "1");

    // A free number is saved and registered as PEB 62.
    Cab().fieldByName("Pedido").setString("B00062");
    mensajes->limpia();
    grid->Valid = true;
    grid->GrabaRegistro();
    EXPECT_TRUE(mensajes->mensajes.empty()) << mensajes->textos().join("|").toStdString();
    EXPECT_EQ(Cab().state(), fb::DataSetState::Browse);
    EXPECT_EQ(Texto("select Pedido from CabPedidosVentas where Documento = 101"), "B00062");
    EXPECT_EQ(Texto("select count(*) from NumerosCuentas where Clase = 'PEB' and Numero = 62"), "1");

    // Its own number again, with the number still registered: saved as it is.
    Edita(101);
    Cab().fieldByName("Denominacion").setString("Otra vez");
    grid->Valid = true;
    grid->GrabaRegistro();
    EXPECT_EQ(Cab().state(), fb::DataSetState::Browse);
    EXPECT_EQ(Texto("select Denominacion from CabPedidosVentas where Documento = 101"), "Otra vez");
}

TEST_F(EmpresaCabeceraPedidosPantalla, ElTipoSigueALosNumerosTrasGrabar) {
    // Quote 200 edited under the quote type gets order number B00042 and exchange rate 1.25; after
    // the save the type follows the numbers and becomes Pedido, and units and currency prices are
    // recalculated once each.
    pantalla.Estado.TipoPedido = TTipoPedido::Presupuesto;
    Edita(200);
    EXPECT_EQ(pantalla.Estado.EstadoCabecera, 2);
    EXPECT_EQ(pantalla.Estado.NumeroAnteriorPedido.Presupuesto, "P00007");
    ASSERT_TRUE(Teclea("Pedido", "B"));
    EXPECT_EQ(Campo("Pedido"), "B00042");
    Cab().fieldByName("Cambio").setFloat(1.25);
    grid->GrabaRegistro();
    ASSERT_EQ(Cab().state(), fb::DataSetState::Browse);
    EXPECT_EQ(pantalla.Estado.TipoPedido, TTipoPedido::Pedido);
    EXPECT_EQ(pantalla.unidades, 1);
    EXPECT_EQ(pantalla.divisa, 1);
    EXPECT_EQ(Texto("select Pedido from CabPedidosVentas where Documento = 200"), "B00042");
}

TEST_F(EmpresaCabeceraPedidosPantalla, ElClienteDeContadoConservaSuNombre) {
    Edita(200);
    // The cash customer keeps the hand-typed "Juan a mano"; any other customer replaces it with
    // its own name.
    ASSERT_TRUE(Teclea("Codigo", "99"));
    EXPECT_EQ(Campo("Denominacion"), "Juan a mano");
    // Another customer on the same header takes its own name.
    ASSERT_TRUE(Teclea("Codigo", "77"));
    EXPECT_EQ(Campo("Denominacion"), "Cliente Setenta");
    grid->CancelaEdicion();

    // A code with no customer: asked, and refused unless the customer is created.
    Edita(200);
    // For code 55, which no customer has, the answer Cancel refuses the code; once AbreAltaCliente
    // inserts the customer and returns true, the same code is accepted and fills account and name.
    mensajes->respuestas = {core::Respuesta::Cancel};
    EXPECT_FALSE(Teclea("Codigo", "55"));
    EXPECT_EQ(mensajes->textos(), QStringList{"Cliente No Existe, Desea Ud. darlo de Alta ..."});
    cabecera->AbreAltaCliente = [this](qint32 codigo) {
        empresa.ejecuta(QString("insert into Cuentas( CodigoCuentas, Codigo, Denominacion )"
                                " values( '430000055', %1, 'Nuevo' )")
                            .arg(codigo));
        return true;
    };
    EXPECT_TRUE(Teclea("Codigo", "55"));
    EXPECT_EQ(Campo("Cliente"), "430000055");
    EXPECT_EQ(Campo("Denominacion"), "Nuevo");
    grid->CancelaEdicion();
}

TEST_F(EmpresaCabeceraPedidosPantalla, ColumnasConCodigoYBusqueda) {
    grid->InsertaLinea();
    // The payment-method search cancelled leaves 0, which no payment method has.
    int tipo = -1;
    // The search lambda records the search type the handler asks for; a cancelled payment-method
    // search leaves 0, which is refused.
    cabecera->AbreBusqueda = [&tipo](const PeticionBusqueda& p, const QString&) {
        tipo = p.TipoBusqueda;
        return std::optional<ResultadoBusqueda>();
    };
    EXPECT_FALSE(Teclea("FormaPago", "0"));
    EXPECT_EQ(tipo, 1);
    EXPECT_EQ(grid->MensajeValidacion, "Forma de Pago No Valida");
    // A format chosen in its search is stored as text.
    empresa.ejecuta("insert into FormatosPro( CodigoFormato, Denominacion ) values( '12', 'Doce' )");
    // A format search returning 12 stores the text "12" in Formato.
    cabecera->AbreBusqueda = [&tipo](const PeticionBusqueda& p, const QString&) {
        tipo = p.TipoBusqueda;
        ResultadoBusqueda r;
        r.EnteroBusqueda = 12;
        return std::optional(r);
    };
    EXPECT_TRUE(Teclea("Formato", ""));
    EXPECT_EQ(tipo, 78);
    EXPECT_EQ(Campo("Formato"), "12");
    // The customer search chosen fills account and code.
    cabecera->AbreBusqueda = [](const PeticionBusqueda&, const QString&) {
        ResultadoBusqueda r;
        r.CuentaBusqueda = QString("430000077");
        r.ClienteBusqueda = 77;
        return std::optional(r);
    };
    EXPECT_TRUE(Teclea("Codigo", "0"));
    EXPECT_EQ(Campo("Cliente"), "430000077");
    EXPECT_EQ(Cab().fieldByName("Codigo").asInteger(), 77);
    grid->CancelaEdicion();
}

TEST_F(EmpresaCabeceraPedidosPantalla, ConElTeclado) {
    grid->resize(1150, 220);
    grid->show();
    grid->setFocus();
    // The Insert key starts a new row on the Pedido column.
    QTest::keyClick(grid.get(), Qt::Key_Insert);
    ASSERT_EQ(Cab().state(), fb::DataSetState::Insert);
    ASSERT_EQ(grid->SelectedIndex(), grid->IndiceColumna("Pedido"));
    // The series letter alone, then Enter: the next number of the series.
    QWidget* destino = grid->EditorCelda() ? grid->EditorCelda() : grid.get();
    QTest::keyClicks(destino, "B");
    QTest::keyClick(destino, Qt::Key_Return);
    EXPECT_EQ(Campo("Pedido"), "B00042");
    // Return takes the proposal and moves on to the next column, Presupuesto; Escape then cancels
    // the new row.
    EXPECT_EQ(grid->SelectedIndex(), grid->IndiceColumna("Presupuesto"));
    pruebas::Captura(*grid, "CabeceraPedidoTeclado");
    destino = grid->EditorCelda() ? grid->EditorCelda() : grid.get();
    QTest::keyClick(destino, Qt::Key_Escape);
    EXPECT_EQ(Cab().state(), fb::DataSetState::Browse);
}

TEST_F(EmpresaCabeceraPedidosPantalla, UnModeloNuevoSeGuardaConLaCuentaDeContado) {
    // Series M has no rows, so the first model is M00001. Although customer 77 is typed, the saved
    // Cliente is the cash account, and the type stays Modelo.
    pantalla.Estado.TipoPedido = TTipoPedido::Modelo;
    grid->InsertaLinea();
    ASSERT_TRUE(Teclea("Modelo", "M"));
    EXPECT_EQ(Campo("Modelo"), "M00001");
    ASSERT_TRUE(Teclea("Codigo", "77"));
    grid->GrabaRegistro();
    ASSERT_EQ(Cab().state(), fb::DataSetState::Browse);
    EXPECT_EQ(Texto("select Cliente from CabPedidosVentas where Modelo = 'M00001'"), "430000099");
    EXPECT_EQ(pantalla.Estado.TipoPedido, TTipoPedido::Modelo);
}

}  // namespace
