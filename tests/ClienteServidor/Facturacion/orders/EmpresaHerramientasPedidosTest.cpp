// The order screen's price, bill-of-materials, repair-order and header tools on a company copy:
// each main path and its refusal, checked with plain SQL.
#include <gtest/gtest.h>

#include <QDialog>

#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMPedidos.h"
#include "ClienteServidor/Facturacion/orders/CabeceraPedidosPantalla.h"
#include "ClienteServidor/Facturacion/sales/THOBSERVACIONES.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/ui/TIBGridGet.h"
#include "tests/ClienteServidor/Facturacion/orders/PantallaPedidosPrueba.h"

namespace {

// The observations window answering OK with the lines a test gives.
class ObservacionesDevueltas : public THOBSERVACIONES {
public:
    // Keeps the lines that exec will hand back, so each test decides what the window returns.
    ObservacionesDevueltas(QWidget* padre, QStringList devueltas) : THOBSERVACIONES(padre), d_(std::move(devueltas)) {}
    // Never shows the window: fills LineasDevueltas with the given lines and answers Accepted, as
    // if the user had pressed OK.
    int exec() override {
        LineasDevueltas = d_;
        return QDialog::Accepted;
    }

private:
    QStringList d_;
};

// Company copy with the order screen; every test seeds its own rows with plain SQL and then checks
// the database with plain SQL.
class EmpresaHerramientasPedidos : public pruebas::ConPantallaPedidos {
protected:
    // Each test inserts its headers and lines first and then calls CreaFormulario itself, so the
    // form is not built in SetUp.
    EmpresaHerramientasPedidos() { CrearAlEmpezar = false; }

    // Seeds customer 1 and six articles priced 10; "$" is the article that repair orders add as a
    // task line.
    void SetUp() override {
        ConPantallaPedidos::SetUp();
        InsertaCliente(1, QStringLiteral("Cliente Uno"));
        for (const char* a : {"X1", "X2", "X3", "$", "P1", "P2"})
            InsertaArticulo(QLatin1String(a), QStringLiteral("Articulo ") + QLatin1String(a), 10);
    }
    // Thin wrappers so a test can read one text or number straight from the company copy.
    QString Texto(const QString& sql) { return empresa.texto(sql); }
    double Numero(const QString& sql) { return empresa.numero(sql); }
    // The lines of document 1 in key order, as "Articulo:Texto" joined by "|".
    QString Lineas(int documento = 1) {
        // trim drops the padding of the columns, and coalesce turns a null text into an empty one,
        // so a "$" line with no text reads as "$:".
        return Texto(QStringLiteral("select list( trim( Articulo ) || ':' || coalesce( trim( Texto ), '' ), '|' ) from"
                                    " ( select * from LinPedidosVentas where Documento = %1 order by Primario )")
                         .arg(documento));
    }
};

TEST_F(EmpresaHerramientasPedidos, QuitaYPoneDescuentosSinPerderLosApartados) {
    InsertaCabecera(1, {{"Pedido", QStringLiteral("A00001")}}, 1);
    InsertaLinea(1, 1, QStringLiteral("X1"), 2, 10);
    InsertaLinea(1, 2, QStringLiteral("X2"), 1, 50);
    empresa.ejecuta("update LinPedidosVentas set Descuento = 10, Importe = 18 where Primario = 1");
    CreaFormulario(TTipoPedido::Pedido);
    const QString estado = "select list( cast( Descuento as integer ) || '/' || cast( DescuentoA as integer ) || '/' ||"
                           " cast( Importe as integer ), ' ' ) from ( select * from LinPedidosVentas order by Primario )";
    f().MQuitaDescuentosClick();
    EXPECT_EQ(Texto(estado), "0/10/20 0/0/50");
    // Run again: nothing is set aside twice, the parked 10 stays.
    f().MQuitaDescuentosClick();
    EXPECT_EQ(Texto(estado), "0/10/20 0/0/50");
    // Poner brings the parked 10 back into Descuento, clears DescuentoA and gives Importe 18
    // again.
    f().MPoneDescuentosClick();
    EXPECT_EQ(Texto(estado), "10/0/18 0/0/50");
    // Nothing set aside: a discount typed since stays.
    empresa.ejecuta("update LinPedidosVentas set Descuento = 5 where Primario = 2");
    CreaFormulario(TTipoPedido::Pedido);
    f().MPoneDescuentosClick();
    EXPECT_EQ(Numero("select Descuento from LinPedidosVentas where Primario = 2"), 5);
    // None of the four commands shows a message when it succeeds.
    EXPECT_TRUE(mensajes->mensajes.empty()) << mensajes->textos().join('|').toStdString();
}

TEST_F(EmpresaHerramientasPedidos, AjusteIva2110CambiaSoloLasClasesUnoYDosYFechaElPedido) {
    InsertaCabecera(1, {{"Pedido", QStringLiteral("A00001")}}, 1);
    for (int i = 1; i <= 4; ++i) InsertaLinea(1, i, QStringLiteral("X1"), 1, 100);
    // One line for each VAT class: class 2 at 18, class 1 at 8, class 3 at 4, class 0 at 0.
    empresa.ejecuta("update LinPedidosVentas set Iva = 18, TipoIva = '2' where Primario = 1");
    empresa.ejecuta("update LinPedidosVentas set Iva = 8, TipoIva = '1' where Primario = 2");
    empresa.ejecuta("update LinPedidosVentas set Iva = 4, TipoIva = '3' where Primario = 3");
    empresa.ejecuta("update LinPedidosVentas set Iva = 0, TipoIva = '0' where Primario = 4");
    CreaFormulario(TTipoPedido::Pedido);
    // Only classes 2 and 1 move, from 18 to 21 and from 8 to 10; the 4 and the 0 stay.
    f().BAjusteIva2110Execute();
    EXPECT_EQ(Texto("select list( cast( Iva as integer ), ' ' ) from ( select * from LinPedidosVentas order by "
                    "Primario )"),
              "21 10 4 0");
    // Fecha holds day and month: "0109" is 1 September, which matches FechaPedido 2012-09-01.
    EXPECT_EQ(Texto("select Fecha from CabPedidosVentas where Documento = 1"), "0109");
    EXPECT_EQ(Numero("select count(*) from CabPedidosVentas where Documento = 1 and FechaPedido = '2012-09-01'"), 1);
}

// The pairing itself is the service's (negocio tests); here the command's confirmation.
TEST_F(EmpresaHerramientasPedidos, RecuperaTextosPreguntaAntes) {
    InsertaCabecera(1, {{"Pedido", QStringLiteral("A00001")}}, 1);
    InsertaLinea(1, 1, QStringLiteral("X1"), 1, 1);
    empresa.ejecuta("update LinPedidosVentas set Texto = 'Nuevo', Producto = 'P1'");
    empresa.ejecuta("insert into Escandallos( Primario, Producto, Articulo, Denominacion ) values( 1, 'P1', 'X1', 'Viejo' )");
    CreaFormulario(TTipoPedido::Pedido);
    // On Cancel the bill of materials keeps its old text.
    mensajes->respuestas = {core::Respuesta::Cancel};
    f().RecuperaTextosExecute();
    EXPECT_EQ(Texto("select Denominacion from Escandallos"), "Viejo");
    mensajes->limpia();
    // On Ok the line's Texto "Nuevo" goes to the Escandallos row of product P1 and article X1.
    mensajes->respuestas = {core::Respuesta::Ok};
    f().RecuperaTextosExecute();
    EXPECT_EQ(mensajes->textos(), QStringList{"Esta Ud. Seguro de Recuperar Textos ..."});
    EXPECT_EQ(Texto("select Denominacion from Escandallos"), "Nuevo");
}

TEST_F(EmpresaHerramientasPedidos, OrdenDeReparacionNuevaRecibeFichajesObservacionesYTareas) {
    // Articles of family 'Fichar' become the clock-in lines of a new repair order.
    empresa.ejecuta("update Articulos set Familia = 'Fichar' where CodigoArticulos in ( 'X2', 'X1' )");
    // X1's tasks: P2 hidden and P1 visible; they are inserted in this order but come out sorted by
    // article.
    empresa.ejecuta("insert into Escandallos( Primario, Producto, Articulo, Denominacion, Visible )"
                    " values( 1, 'X1', 'P2', 'Desmontar', 'No' )");
    empresa.ejecuta("insert into Escandallos( Primario, Producto, Articulo, Denominacion, Visible )"
                    " values( 2, 'X1', 'P1', 'Revisar', 'Si' )");
    // The vehicle's earlier orders: the latest other one gives the observations.
    InsertaCabecera(1, {{"Orden", QStringLiteral("R00001")}}, 1);
    InsertaCabecera(2, {{"Orden", QStringLiteral("R00002")}}, 1);
    InsertaCabecera(3, {{"Orden", QStringLiteral("R00003")}}, 1);
    // All three orders belong to vehicle 4, so each of them counts as an earlier order of that
    // vehicle.
    empresa.ejecuta("update CabPedidosVentas set Vehiculo = 4, Obs1 = 'Vieja', Obs2 = 'Nota'");
    // Order 2 is the latest one other than the current order 3, so its 'Ultima' and 'Nota' seed
    // the observations.
    empresa.ejecuta("update CabPedidosVentas set Obs1 = 'Ultima' where Documento = 2");
    // Insurance data comes from the current order's own Texto1 and Texto5.
    empresa.ejecuta("update CabPedidosVentas set Texto1 = 'Seguros Mar', Texto5 = 'Si' where Documento = 3");
    CreaFormulario(TTipoPedido::OrdenReparacion);
    ASSERT_TRUE(DMPedidos().FCabPedidosVentas.locate("DOCUMENTO", fb::Value(3)));

    QStringList dados;
    // Stands in for the observations window: it records what the window is given and answers with
    // nine values.
    f().PideObservacionesReparacion = [&](const QStringList& obs, const QStringList& seguro, QStringList& devueltas) {
        dados = obs + seguro;
        // The first four are observations; of the rest, the first goes to Texto1 and the last to
        // Texto5, as the header check below shows.
        devueltas = {"Obs A", "Obs B", "", "", "Aseguradora Sol", "Perito", "", "100", "No"};
        return true;
    };
    f().IniciaOrdenReparacion();
    // Observations from order 2, then the insurer block from order 3, with 'Seguros Mar' first and
    // 'Si' last.
    EXPECT_EQ(dados, (QStringList{"Ultima", "Nota", "", "", "Seguros Mar", "", "", "", "Si"}));
    // Clock-in lines first, in code order; then X1's tasks by article and a "$" line each.
    EXPECT_EQ(Lineas(3), "X1:Articulo X1|X2:Articulo X2|P1:Revisar|P2:Desmontar|$:|$:");
    // Clock-in lines and "$" lines are visible; each task keeps its Escandallos Visible flag, so
    // only P2 is 'No'.
    EXPECT_EQ(Texto("select list( trim( Visible ), ' ' ) from ( select * from LinPedidosVentas where Documento = 3"
                    " order by Primario )"),
              "Si Si Si No Si Si");
    EXPECT_EQ(Texto("select Obs1 || '|' || Obs2 || '|' || Texto1 || '|' || Texto5 from CabPedidosVentas where "
                    "Documento = 3"),
              "Obs A|Obs B|Aseguradora Sol|No");
    EXPECT_TRUE(mensajes->mensajes.empty()) << mensajes->textos().join('|').toStdString();

    // No clock-in article and the window cancelled: the window still opens, nothing else changes.
    empresa.ejecuta("delete from LinPedidosVentas");
    empresa.ejecuta("update Articulos set Familia = null");
    dados.clear();
    // Returning false means the window was cancelled.
    f().PideObservacionesReparacion = [&](const QStringList& obs, const QStringList&, QStringList&) {
        dados = obs;
        return false;
    };
    f().IniciaOrdenReparacion();
    // The window still receives the observations of order 2.
    EXPECT_EQ(dados.value(0), "Ultima");
    EXPECT_EQ(Numero("select count(*) from LinPedidosVentas"), 0);
    // A cancelled window leaves the header as the first run wrote it.
    EXPECT_EQ(Texto("select Obs1 from CabPedidosVentas where Documento = 3"), "Obs A");
}

TEST_F(EmpresaHerramientasPedidos, VehiculoConBusquedaCanceladaQuedaComoEstaba) {
    empresa.ejecuta("insert into Vehiculo( CodigoFlota, Cliente, Matricula ) values( 4, 1, '1234BCD' )");
    InsertaCabecera(1, {{"Orden", QStringLiteral("R00001")}}, 1);
    empresa.ejecuta("update CabPedidosVentas set Vehiculo = 4, Matricula = '1234BCD'");
    CreaFormulario(TTipoPedido::OrdenReparacion);
    // A search that returns no result means the user cancelled it.
    f().Cabecera().AbreBusqueda = [](const PeticionBusqueda&, const QString&) { return std::optional<ResultadoBusqueda>(); };
    fb::DataSet& cab = DMPedidos().FCabPedidosVentas;
    cab.edit();
    // Vehicle 0 sent through validation opens the vehicle search.
    cab.fieldByName("Vehiculo").setInteger(0);
    f().BCabPedidosVentas->Valid = true;
    // After the cancelled search, validation must pass and put back vehicle 4 and its plate.
    f().Cabecera().BCabPedidosVentasAlValidarCampo("VEHICULO", 0, "0");
    EXPECT_TRUE(f().BCabPedidosVentas->Valid);
    EXPECT_EQ(cab.fieldByName("Vehiculo").asInteger(), 4);
    EXPECT_EQ(cab.fieldByName("Matricula").asString().trimmed(), "1234BCD");
    // Cancel, so the test's own edit is never posted.
    cab.cancel();
}

TEST_F(EmpresaHerramientasPedidos, ReferentesYFechasDeLaCabecera) {
    InsertaCabecera(1, {{"Pedido", QStringLiteral("A00001")}}, 1);
    CreaFormulario(TTipoPedido::Pedido);
    // The text is longer than the column; only its first 100 characters are stored.
    const QString largo(120, QLatin1Char('r'));
    RegistroFormularios::Temporal obs("THOBSERVACIONES", [&](QWidget* padre) -> QWidget* {
        return new ObservacionesDevueltas(padre, {largo, "Dos", "", "Cuatro"});
    });
    // The window returns four lines; they go to Obs1 to Obs4, and the empty third line is not
    // checked.
    f().ReferentesExecute();
    EXPECT_EQ(Texto("select char_length( Obs1 ) || '|' || Obs2 || '|' || Obs4 from CabPedidosVentas"), "100|Dos|Cuatro");

    QStringList pedidas;
    // Records each title with the date it was offered, then answers 15/10/26.
    f().EligeFecha = [&](const QString& titulo, QString& fecha) {
        pedidas << titulo + ":" + fecha;
        fecha = "15/10/26";
        return true;
    };
    f().ACambiarFechaPedidoExecute();
    // "1510" is 15 October, stored in FechaPedido as 2026-10-15.
    EXPECT_EQ(Texto("select Fecha from CabPedidosVentas"), "1510");
    EXPECT_EQ(Numero("select count(*) from CabPedidosVentas where FechaPedido = '2026-10-15'"), 1);
    // The closing date only while the header is browsed.
    DMPedidos().FCabPedidosVentas.edit();
    f().CambiaFechaCierreExecute();
    DMPedidos().FCabPedidosVentas.cancel();
    EXPECT_EQ(Numero("select count(*) from CabPedidosVentas where FechaCierre is null"), 1);
    // While browsing, the date the picker returns becomes the closing date.
    f().CambiaFechaCierreExecute();
    EXPECT_EQ(Numero("select count(*) from CabPedidosVentas where FechaCierre = '2026-10-15'"), 1);
    // Both requests were offered an empty date.
    EXPECT_EQ(pedidas, (QStringList{"BUSCAR PEDIDOS VENTAS:", "Buscar y Seleccionar Fecha:"}));
}

TEST_F(EmpresaHerramientasPedidos, ExportacionEnDivisaGuardaAmbosImportes) {
    InsertaCabecera(1, {{"Pedido", QStringLiteral("A00001")}}, 1);
    // Rate 2, and a stored local freight of 7 that the window's empty freight must clear.
    empresa.ejecuta("update CabPedidosVentas set Cambio = 2, ImporteFlete = 7");
    CreaFormulario(TTipoPedido::Pedido);
    // The window's 28 answers; only the entries set below are filled.
    QStringList devueltas(28);
    devueltas[9] = "FOB";
    devueltas[12] = "Valencia";
    // The decimal comma is read: 1250,5 kg, stored as 1250.5, so × 10 gives 12505.
    devueltas[16] = "1250,5";
    // 100 in currency at rate 2 gives a local packing amount of 50.
    devueltas[18] = "100";
    // An empty freight in currency sets both FleteDivisa and ImporteFlete to 0.
    devueltas[19] = "";
    devueltas[23] = "12";
    RegistroFormularios::Temporal obs("THOBSERVACIONES", [&](QWidget* padre) -> QWidget* {
        return new ObservacionesDevueltas(padre, devueltas);
    });
    f().ExtrasExportacionExecute();
    EXPECT_EQ(Texto("select CondicionesVenta || '|' || PuertoSalida || '|' || cast( PesoBruto * 10 as integer ) || '|'"
                    " || cast( EmbalajeDivisa as integer ) || '|' || cast( ImporteEmbalaje as integer ) || '|' ||"
                    " cast( FleteDivisa as integer ) || '|' || cast( ImporteFlete as integer ) || '|' || SumaBultos"
                    " from CabPedidosVentas"),
              "FOB|Valencia|12505|100|50|0|0|12");
}

TEST_F(EmpresaHerramientasPedidos, LasLineasMovidasSeLlevanSusDibujos) {
    InsertaCabecera(1, {{"Pedido", QStringLiteral("A00001")}}, 1);
    for (int i = 1; i <= 5; ++i) InsertaLinea(1, i, QStringLiteral("X1"), 1, 1);
    for (const char* d : {"1", "3", "5"})
        EjecutaConValores("insert into Graficos( Primario, TipoGrafico, Descripcion ) values( :P1, 'PartidaDoc', :P2 )",
                          {fb::Value(QString::fromLatin1(d).toInt()), fb::Value(QString::fromLatin1(d))});
    // A drawing of another type whose Descripcion is '4' matches a line number but is not a line
    // drawing.
    empresa.ejecuta("insert into Graficos( Primario, TipoGrafico, Descripcion ) values( 9, 'Otro', '4' )");
    CreaFormulario(TTipoPedido::Pedido);
    fb::DataSet& lin = DMPedidos().FLinPedidosVentas;
    ASSERT_TRUE(lin.locate("PRIMARIO", fb::Value(3)));
    f().BLinPedidosVentas->CampoOrden = "Primario";
    f().BLinPedidosVentas->InsertaLineaIntermedia(100);
    // Cancels any row the grid left open, so the lines read below are only the moved ones.
    if (f().BLinPedidosVentas->Editando()) f().BLinPedidosVentas->CancelaEdicion();
    EXPECT_EQ(Texto("select list( cast( Primario as integer ), ' ' ) from ( select * from LinPedidosVentas order by "
                    "Primario )"),
              "1 2 4 5 100");
    // Only PartidaDoc descriptions follow the renumbered lines; the 'Otro' row keeps '4'.
    EXPECT_EQ(Texto("select list( TipoGrafico || ':' || Descripcion, ' ' ) from ( select * from Graficos order by "
                    "Primario )"),
              "PartidaDoc:1 PartidaDoc:4 PartidaDoc:100 Otro:4");
}

TEST_F(EmpresaHerramientasPedidos, ColumnasDeDivisaSegunLaDivisaDeLaCabecera) {
    // With currencies on, the currency price column depends on the header.
    OpVentas().DivisaCV = QStringLiteral("Si");
    InsertaCabecera(1, {{"Pedido", QStringLiteral("A00001")}}, 1);
    InsertaCabecera(2, {{"Pedido", QStringLiteral("A00002")}}, 1);
    // Only order 2 has a currency.
    empresa.ejecuta("update CabPedidosVentas set Divisa = 3 where Documento = 2");
    CreaFormulario(TTipoPedido::Pedido);
    fb::DataSet& cab = DMPedidos().FCabPedidosVentas;
    TIBGridGet& g = *f().BLinPedidosVentas;
    for (int documento : {2, 1}) {
        SCOPED_TRACE(documento);
        ASSERT_TRUE(cab.locate("DOCUMENTO", fb::Value(documento)));
        // The handler is called after each locate so the grid's columns follow the current header.
        f().SCabPedidosVentasDataChange();
        const bool divisa = documento == 2;
        // Order 2 shows PRECIODIVISA and locks PRECIO; order 1, checked second, must turn both
        // back.
        EXPECT_EQ(g.EsColumnaVisible("PRECIODIVISA"), divisa);
        EXPECT_EQ(g.Columns[g.IndiceColumna("PRECIO")]->ReadOnly, divisa);
    }
}

}  // namespace

