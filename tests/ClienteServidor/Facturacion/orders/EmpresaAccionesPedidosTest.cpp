// The actions the sales order screen starts on its current document: what each hands to the window
// it opens and what it stores after OK. The windows answer as the tests say.
#include <gtest/gtest.h>

#include <QDialog>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMPedidos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProcesos.h"
#include "ClienteServidor/Facturacion/orders/AccionesPedidos.h"
#include "ClienteServidor/Facturacion/orders/THALBARANARPEDIDOS.h"
#include "ClienteServidor/Facturacion/sales/THOBSERVACIONES.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/ui/TIBEditGet.h"
#include "IBObjetos/ui/TIBGridGet.h"
#include "IBObjetos/ui/TIBPaginaControlGet.h"
#include "IBObjetos/ui/TIBXComboGet.h"
#include "tests/ClienteServidor/Facturacion/orders/PantallaPedidosPrueba.h"

namespace {

// The serving window as a user fills its supplier-order page: what the opener left is noted, then
// the conditions are typed and "Genera" pressed.
class ServirPedidoCompra : public THALBARANARPEDIDOS {
public:
    ServirPedidoCompra(QWidget* padre, QStringList& diario) : THALBARANARPEDIDOS(padre), diario_(diario) {}
    // Runs the user's part inside exec: it first notes the page, order number and units choice
    // that the opener set, then fills series and date and presses "Genera". The purchase orders
    // are therefore generated before exec returns. The result is whatever that click left through
    // done(), or the dialog's prior result if it never closed.
    int exec() override {
        // The test expects "TPedidoToPedido", "A00001" and then "Completo" on the first run or
        // "Parcial" once the lines have already been passed to suppliers.
        diario_ << PAlbaranarPedidos->currentWidget()->objectName() << EPedidoPedidoToPedido->text()
                << CUnidadesPedidoToPedido->currentText();
        // Series "B" is why the generated purchase order is later searched for as "B00001".
        ESeriePedidoToPedido->setText("B");
        EFechaPedidoToPedido->setText("1503");
        BProcesaPedidoToPedidoClick();
        return result();
    }

private:
    // Held by reference with no ownership, so the test's list must outlive the window; the test
    // keeps it alive across the whole call.
    QStringList& diario_;
};

// The serving window closed with "Cerrar": notes the number it was given.
class CancelaServir : public THALBARANARPEDIDOS {
public:
    CancelaServir(QWidget* padre, QStringList& diario) : THALBARANARPEDIDOS(padre), diario_(diario) {}
    int exec() override {
        diario_ << EPedidoPedidoToPedido->text();
        // Returns Rejected without pressing anything, so nothing is generated; the proforma test
        // checks that no message follows.
        return QDialog::Rejected;
    }

private:
    // Same reference rule as above: the list is the test's and must outlive the window.
    QStringList& diario_;
};

// The observations window: notes what it was given, hands back its lines and says OK.
class ObservacionesPrueba : public THOBSERVACIONES {
public:
    // The returned lines are taken by value and moved in, so each window keeps its own copy of the
    // test's list.
    ObservacionesPrueba(QWidget* padre, QStringList& diario, QStringList devueltas)
        : THOBSERVACIONES(padre), diario_(diario), devueltas_(std::move(devueltas)) {}
    int exec() override {
        // The last entry tells whether the insurer button was left visible, which the opener does
        // only for a repair order in the test below.
        diario_ << PObservaciones->currentWidget()->objectName() << EObservacion1->text() << EObservacion4->text()
                << EAseguradora->text() << CCompromiso->currentText()
                << (BAseguradora->isHidden() ? "sin aseguradora" : "con aseguradora");
        // Fills the inherited LineasDevueltas with all ten lines; the test then shows how many of
        // them the screen actually stores.
        LineasDevueltas = devueltas_;
        return QDialog::Accepted;
    }

private:
    QStringList& diario_;
    QStringList devueltas_;
};

// Any window that notes where it was put and what the data module held, and says OK.
class VentanaNotada : public QDialog {
public:
    // The callback gets the dialog itself, so a test can read its position, height, children or
    // focus after the opener has placed it.
    VentanaNotada(QWidget* padre, std::function<void(QDialog&)> alEjecutar)
        : QDialog(padre), alEjecutar_(std::move(alEjecutar)) {}
    int exec() override {
        alEjecutar_(*this);
        return QDialog::Accepted;
    }

private:
    std::function<void(QDialog&)> alEjecutar_;
};

// The fixture turns off creating the screen at start, so each test inserts its rows first and then
// calls CreaFormulario with the document type it wants.
class EmpresaAccionesPedidos : public pruebas::ConPantallaPedidos {
protected:
    EmpresaAccionesPedidos() { CrearAlEmpezar = false; }

    // The base SetUp must run first; then client 1 and articles A1 and A2 are added. Supplier
    // account 400000001 (code 1, type PRO) is inserted, and every article gets Proveedor1 = 1 and
    // PrecioCoste 4.
    void SetUp() override {
        ConPantallaPedidos::SetUp();
        InsertaCliente(1, QStringLiteral("Cliente Uno"));
        InsertaArticulo(QStringLiteral("A1"), QStringLiteral("Articulo Uno"), 10);
        InsertaArticulo(QStringLiteral("A2"), QStringLiteral("Articulo Dos"), 5);
        empresa.ejecuta("insert into Cuentas( CodigoCuentas, Codigo, TipoCuenta, Denominacion )"
                        " values( '400000001', 1, 'PRO', 'Proveedor Uno' )");
        empresa.ejecuta("update Articulos set Proveedor1 = 1, PrecioCoste = 4");
    }

    // Shortcuts to the data module's sales order header and lines datasets that the screen shows.
    TIBDataGet& Cab() { return DMPedidos().FCabPedidosVentas; }
    TIBDataGet& Lin() { return DMPedidos().FLinPedidosVentas; }
    QString Texto(const QString& sql) { return empresa.texto(sql); }
    double Numero(const QString& sql) { return empresa.numero(sql); }
};

TEST_F(EmpresaAccionesPedidos, GeneraPedidoCompraPresentaLaPaginaYAbrePedidosCompras) {
    InsertaCabecera(1, {{"Pedido", QStringLiteral("A00001")}}, 1);
    InsertaLinea(1, 1, QStringLiteral("A1"), 3, 10);
    InsertaLinea(1, 2, QStringLiteral("A2"), 2, 5);
    // Sets APedir equal to the units on both lines (3 and 2), which is the state the first run
    // offers in full.
    empresa.ejecuta("update LinPedidosVentas set APedir = Unidades");
    CreaFormulario(TTipoPedido::Pedido);

    QStringList diario;
    // While this object lives, the opener's THALBARANARPEDIDOS is the scripted ServirPedidoCompra
    // writing into diario.
    RegistroFormularios::Temporal servir("THALBARANARPEDIDOS", [&](QWidget* padre) -> QWidget* {
        return new ServirPedidoCompra(padre, diario);
    });
    TDMProcesos& p = DMProcesos();
    QStringList hechos;
    // The open-forms list holds one HPedidosCompras entry whose callback records its closing; the
    // test expects the action to call it.
    p.FormulariosAbiertos = [&] {
        return std::vector{TDMProcesos::TComponenteNombrado{"HPedidosCompras", [&] { hechos << "cierra compras"; }}};
    };
    p.OpcionesMenu = [&] {
        // The callback reads PedidoComprasBusqueda at call time, so "B00001" in the result proves
        // the search was set to the new order before the screen opened.
        return std::vector{TDMProcesos::TComponenteNombrado{"PedidosCompras", [&] {
                                                                 hechos << QStringLiteral("abre compras en ") +
                                                                               QString(DMFactu().PedidoComprasBusqueda);
                                                             }}};
    };
    // The first answer acknowledges the success message and the second accepts opening purchase
    // orders; the second run answers Cancel, so only the closing is recorded.
    mensajes->respuestas = {core::Respuesta::Ok, core::Respuesta::Ok};

    // Nothing ordered from suppliers yet: all the units are offered.
    f().GeneraPedidoCompraExecute();
    EXPECT_EQ(diario, (QStringList{"TPedidoToPedido", "A00001", "Completo"}));
    EXPECT_EQ(mensajes->textos(), (QStringList{"Pedido(s) Compras Generado(s) Satisfactoriamente ...",
                                               "Desea Ud. Abrir Pedidos Compras ..."}));
    EXPECT_EQ(hechos, (QStringList{"cierra compras", "abre compras en B00001"}));
    // PedidasProveedor now equals each line's units: 3 and 2.
    EXPECT_EQ(Texto("select list( cast( PedidasProveedor as integer ), ' ' ) from LinPedidosVentas"), "3 2");
    EXPECT_EQ(Numero("select count(*) from LinPedidosCompras"), 2);
    EXPECT_TRUE(Cab().active());

    // Something ordered already: the page offers what is still to order, which is nothing; the
    // purchase-order screen is not wanted.
    diario.clear();
    hechos.clear();
    mensajes->limpia();
    mensajes->respuestas = {core::Respuesta::Ok, core::Respuesta::Cancel};
    f().GeneraPedidoCompraExecute();
    EXPECT_EQ(diario, (QStringList{"TPedidoToPedido", "A00001", "Parcial"}));
    // The open purchase screen is closed even when the user declines to reopen it.
    EXPECT_EQ(hechos, QStringList{"cierra compras"});
    EXPECT_TRUE(DMFactu().PedidosComprasGenerados.isEmpty());
    // Still one purchase header: the second run offered nothing and created no order.
    EXPECT_EQ(Numero("select count(*) from CabPedidosCompras"), 1);
}

TEST_F(EmpresaAccionesPedidos, ProformaSinPedidoDaSuNumeroYCancelarNoPregunta) {
    InsertaCabecera(1, {{"Proforma", QStringLiteral("F00003")}}, 1);
    InsertaLinea(1, 1, QStringLiteral("A1"), 3, 10);
    CreaFormulario(TTipoPedido::Proforma);
    QStringList diario;
    RegistroFormularios::Temporal servir("THALBARANARPEDIDOS", [&](QWidget* padre) -> QWidget* {
        return new CancelaServir(padre, diario);
    });
    f().GeneraPedidoCompraExecute();
    // A proforma without an order number passes its own proforma number, F00003, to the window.
    EXPECT_EQ(diario, QStringList{"F00003"});
    EXPECT_TRUE(mensajes->mensajes.empty());
}

TEST_F(EmpresaAccionesPedidos, VentanaTextosAnadeUnaLineaDeTextoPorCadaTextoAlFinal) {
    InsertaCabecera(1, {{"Pedido", QStringLiteral("A00001")}}, 1);
    InsertaLinea(1, 0, QStringLiteral("A1"), 3, 10);  // below the keys the generator gives
    InsertaArticulo(QStringLiteral("$"), QStringLiteral("Texto"), 0);  // the text lines' article
    CreaFormulario(TTipoPedido::Pedido);
    QPoint sitio;
    int alto = 0;
    RegistroFormularios::Temporal textos("THVENTANATEXTOS", [&](QWidget* padre) -> QWidget* {
        return new VentanaNotada(padre, [&](QDialog& d) {
            sitio = d.pos();
            alto = d.height();
            // The middle entry is empty, yet it still yields its own text line, giving "$:" in the
            // expected list.
            DMFactu().LineasDevueltas = QStringList{"Primera nota", "", "Tercera nota"};
        });
    });
    f().VentanaTextosExecute();
    EXPECT_TRUE(mensajes->mensajes.empty()) << mensajes->textos().join('|').toStdString();
    EXPECT_EQ(Texto("select list( trim( Articulo ) || ':' || coalesce( Texto, '' ), '|' )"
                    " from ( select * from LinPedidosVentas where Documento = 1 order by Primario )"),
              "A1:|$:Primera nota|$:|$:Tercera nota");
    // One original line plus one "$" line for each of the three returned entries makes 4.
    EXPECT_EQ(Lin().recordCount(), 4);
    EXPECT_EQ(f().PLineas->currentWidget(), f().TLineas);
    // Over the grid, 21 below its top, as high as the rest of it.
    const QPoint rejilla = f().BLinPedidosVentas->mapToGlobal(QPoint(0, 0));
    // The window is placed 21 pixels below the grid's top and is 21 pixels shorter, so its bottom
    // matches the grid's bottom.
    EXPECT_EQ(sitio.y(), rejilla.y() + 21);
    EXPECT_EQ(alto, f().BLinPedidosVentas->height() - 21);
}

TEST(PosicionVentanaTextos, SeAlineaConLaPrimeraColumnaDeTexto) {
    const QRect r = AccionesPedidos::PosicionVentanaTextos(
        QRect(100, 200, 600, 300), {{"ARTICULO", 80}, {"Unidades", 40}, {"DENOMINACION", 200}, {"Texto", 150}});
    // Left = rect left 100 + 12 + (80 + 1) + (40 + 1) = 334. The widths of the columns before
    // DENOMINACION each count one extra pixel.
    EXPECT_EQ(r.left(), 100 + 12 + 81 + 41);
    // Top 200 + 21 = 221 and height 300 − 21 = 279, the same 21-pixel offset used over the grid.
    EXPECT_EQ(r.top(), 221);
    EXPECT_EQ(r.height(), 279);
}

TEST_F(EmpresaAccionesPedidos, ObservacionesDeUnPedidoYDeUnaOrdenDeReparacion) {
    InsertaCabecera(1, {{"Pedido", QStringLiteral("A00001")}}, 1);
    InsertaCabecera(2, {{"Orden", QStringLiteral("R00001")}}, 1);
    // Both headers get the same earlier observations and insurance texts, so any difference
    // between them comes from the document type.
    empresa.ejecuta("update CabPedidosVentas set Obs1 = 'Antes 1', Obs4 = 'Antes 4', Texto1 = 'Seguros Mar',"
                    " Texto5 = 'Si'");
    // Ten lines are returned: four observations, five insurance fields and a tenth that neither
    // case stores.
    const QStringList devueltas{"Nueva 1", "Nueva 2", "Nueva 3", "Nueva 4", "Aseguradora Sol", "Perito Ruiz",
                                "Golpe lateral", "150", "No", "ignorada"};
    QStringList diario;
    RegistroFormularios::Temporal obs("THOBSERVACIONES", [&](QWidget* padre) -> QWidget* {
        return new ObservacionesPrueba(padre, diario, devueltas);
    });
    const QString columnas =
        "select Obs1 || '|' || Obs2 || '|' || Obs3 || '|' || Obs4 || '|' || coalesce( Texto1, '' ) || '|' ||"
        " coalesce( Texto2, '' ) || '|' || coalesce( Texto3, '' ) || '|' || coalesce( Texto4, '' ) || '|' ||"
        " coalesce( Texto5, '' ) from CabPedidosVentas where Documento = %1";

    // An order: the four observations only.
    CreaFormulario(TTipoPedido::Pedido);
    f().ObservacionesExecute();
    EXPECT_EQ(diario, (QStringList{"TabObservaciones", "Antes 1", "Antes 4", "", "", "sin aseguradora"}));
    // For an order only Obs1–Obs4 change; Texto1 "Seguros Mar" and Texto5 "Si" stay as they were.
    EXPECT_EQ(Texto(columnas.arg(1)), "Nueva 1|Nueva 2|Nueva 3|Nueva 4|Seguros Mar||||Si");

    // A repair order: its insurance shown and stored too.
    diario.clear();
    CreaFormulario(TTipoPedido::OrdenReparacion);
    // Confirms the header's current record is document 2 before the action reads from it.
    ASSERT_EQ(Cab().fieldByName("Orden").asString().trimmed(), "R00001");
    f().ObservacionesExecute();
    EXPECT_EQ(diario, (QStringList{"TabObservaciones", "Antes 1", "Antes 4", "Seguros Mar", "Si", "con aseguradora"}));
    EXPECT_EQ(Texto(columnas.arg(2)),
              "Nueva 1|Nueva 2|Nueva 3|Nueva 4|Aseguradora Sol|Perito Ruiz|Golpe lateral|150|No");
    EXPECT_TRUE(mensajes->mensajes.empty());
}

TEST_F(EmpresaAccionesPedidos, ExtractosDanClienteYArticuloAlExtracto) {
    InsertaCabecera(1, {{"Pedido", QStringLiteral("A00001")}}, 1);
    InsertaLinea(1, 1, QStringLiteral("A2"), 3, 10);
    CreaFormulario(TTipoPedido::Pedido);
    struct Caso {
        // A pointer to member lets one loop call each extract action on the same screen.
        void (THPEDIDOSVENTAS::*accion)();
        const char* titulo;
        qint32 cliente;
        const char* articulo;
    };
    const Caso casos[] = {
        {&THPEDIDOSVENTAS::ExtractoClienteExecute, "Extracto Ventas Cliente", 1, ""},
        {&THPEDIDOSVENTAS::ExtractoArticuloExecute, "Extracto Ventas Articulo", 0, "A2"},
        {&THPEDIDOSVENTAS::ExtractoClienteArticuloExecute, "Extracto Ventas Cliente y Articulo", 1, "A2"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.titulo);
        TDMFactu& fa = DMFactu();
        // Both search fields are reset before each case, so the values noted are only those the
        // action set; the article extract leaves the client at 0.
        fa.ClienteBusqueda = 0;
        fa.ArticuloBusqueda = QString();
        QStringList diario;
        RegistroFormularios::Temporal extracto("THEXTRACTODOCUMENTO", [&](QWidget* padre) -> QWidget* {
            auto* d = new VentanaNotada(padre, [&](QDialog& v) {
                auto* paginas = v.findChild<QTabWidget*>();
                diario << v.windowTitle() << paginas->currentWidget()->objectName()
                       << (v.focusWidget() ? v.focusWidget()->objectName() : QString())
                       << QString::number(DMFactu().ClienteBusqueda) << QString(DMFactu().ArticuloBusqueda);
            });
            auto* paginas = new QTabWidget(d);
            // The purchase page is added first and so becomes current by default; seeing
            // "TDocumentoVenta" therefore proves the action switched pages.
            for (const char* nombre : {"TDocumentoCompra", "TDocumentoVenta"}) {
                auto* pagina = new QWidget;
                pagina->setObjectName(nombre);
                auto* rejilla = new QWidget(pagina);
                rejilla->setObjectName(QString(nombre) == "TDocumentoVenta" ? "BLinVenta" : "BLinCompra");
                rejilla->setFocusPolicy(Qt::StrongFocus);
                paginas->addTab(pagina, nombre);
            }
            (new QVBoxLayout(d))->addWidget(paginas);
            return d;
        });
        (f().*c.accion)();
        EXPECT_EQ(diario, (QStringList{c.titulo, "TDocumentoVenta", "BLinVenta", QString::number(c.cliente),
                                       c.articulo}));
    }
}

// The advances window as the order screen drives it by name.
class AnticiposPrueba : public QDialog {
    Q_OBJECT
public:
    AnticiposPrueba(QWidget* padre, QStringList& diario) : QDialog(padre), diario_(diario) {}
    // Q_INVOKABLE makes these callable by name through Qt's meta-object system; Q_OBJECT here is
    // why the file includes its .moc at the end.
    Q_INVOKABLE void CargaAnticipos(int referencia) { diario_ << QStringLiteral("referencia %1").arg(referencia); }
    Q_INVOKABLE void MuestraAnticiposPedido() { diario_ << QStringLiteral("pedido"); }
    int exec() override {
        diario_ << QStringLiteral("exec");
        // Returns Rejected so nothing after the window runs.
        return QDialog::Rejected;
    }

private:
    QStringList& diario_;
};

TEST_F(EmpresaAccionesPedidos, AnticiposCarganLaReferenciaSoloConReferencias) {
    InsertaCabecera(1, {{"Pedido", QStringLiteral("A00001")}}, 1);
    empresa.ejecuta("update CabPedidosVentas set ReferenciaCliente = 77");
    CreaFormulario(TTipoPedido::Pedido);
    QStringList diario;
    RegistroFormularios::Temporal anticipos("THANTICIPOSPEDIDOS", [&](QWidget* padre) -> QWidget* {
        return new AnticiposPrueba(padre, diario);
    });
    OpVentas().ReferenciaClienteCV = QStringLiteral("Si");
    f().AnticiposExecute();
    // With client references on, the header's ReferenciaCliente 77 is loaded before the order's
    // advances are shown and the window runs.
    EXPECT_EQ(diario, (QStringList{"referencia 77", "pedido", "exec"}));
    diario.clear();
    OpVentas().ReferenciaClienteCV = QStringLiteral("No");
    f().AnticiposExecute();
    // With references off, CargaAnticipos is never called.
    EXPECT_EQ(diario, (QStringList{"pedido", "exec"}));
}

TEST_F(EmpresaAccionesPedidos, ExtrasCabecerasMuestraLaPaginaExtraSoloEnConsulta) {
    InsertaCabecera(1, {{"Pedido", QStringLiteral("A00001")}}, 1);
    CreaFormulario(TTipoPedido::Pedido);
    Cab().edit();
    f().ExtrasCabecerasExecute();
    // While the header is being edited the extra page is not shown and the lines page stays
    // current.
    EXPECT_EQ(f().PLineas->currentWidget(), f().TLineas);
    Cab().cancel();
    f().ExtrasCabecerasExecute();
    // Once the edit is cancelled, the same action switches to TExtra.
    EXPECT_EQ(f().PLineas->currentWidget(), f().TExtra);
}

}  // namespace

#include "EmpresaAccionesPedidosTest.moc"
