// The sales order screen on a company copy: the browse of each kind paged from its start number,
// the refresh by search kind, the option menus, Esc, the repair-order close notice, the serving
// opener and a look at the screen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <algorithm>

#include "ClienteServidor/Facturacion/datamodules/modulos/TDMPedidos.h"
#include "ClienteServidor/Facturacion/orders/THPEDIDOSVENTAS.h"
#include "ClienteServidor/Facturacion/sales/THALBARANESFACTURAS.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/ui/TIBGridGet.h"
#include "IBObjetos/ui/TIBComboBox.h"
#include "IBObjetos/ui/TIBMenuCombo.h"
#include "IBObjetos/ui/TIBNavegador.h"
#include "IBObjetos/ui/TIBPaginaControlGet.h"
#include "tests/ClienteServidor/Facturacion/orders/PantallaPedidosPrueba.h"
#include "tests/support/CapturasPrueba.h"

namespace {

// The serving window as the opener sees it: prepared, then answering as the test says.
class ServirFalso : public QDialog {
    Q_OBJECT
public:
    explicit ServirFalso(QWidget* padre, int respuesta, QStringList& diario)
        : QDialog(padre), respuesta_(respuesta), diario_(diario) {}
    Q_INVOKABLE void PreparaPedidoVentas() {
        diario_ << QStringLiteral("prepara ") + DMPedidos().FCabPedidosVentas.fieldByName("Pedido").asString();
    }
    int exec() override {
        diario_ << QStringLiteral("exec");
        return respuesta_;
    }

private:
    int respuesta_;
    QStringList& diario_;
};

// The main window that receives the repair-order close.
class PrincipalFalsa : public QMainWindow {
public:
    std::vector<std::pair<int, int>> avisos;
    bool event(QEvent* e) override {
        if (e->type() == EventoCierreReparacion::Tipo()) {
            auto* a = static_cast<EventoCierreReparacion*>(e);
            avisos.emplace_back(a->Izquierda, a->Arriba);
            return true;
        }
        return QMainWindow::event(e);
    }
};

class EmpresaPantallaPedidos : public pruebas::ConPantallaPedidos {
protected:
    EmpresaPantallaPedidos() { CrearAlEmpezar = false; }

    // Two orders, a pure quote and a repair order of customer 1, with lines on the first order.
    void Documentos() {
        InsertaCliente(1, QStringLiteral("Cliente Uno"));
        InsertaArticulo(QStringLiteral("A1"), QStringLiteral("Articulo Uno"), 10);
        InsertaArticulo(QStringLiteral("A2"), QStringLiteral("Articulo Dos"), 5);
        InsertaCabecera(1, {{"Pedido", QStringLiteral("A00001")}}, 1);
        InsertaCabecera(2, {{"Pedido", QStringLiteral("A00002")}, {"Presupuesto", QStringLiteral("P00001")}}, 1);
        InsertaCabecera(3, {{"Presupuesto", QStringLiteral("P00002")}}, 1);
        InsertaCabecera(4, {{"Orden", QStringLiteral("R00001")}}, 1);
        InsertaLinea(2, 1, QStringLiteral("A1"), 2, 10);
        InsertaLinea(2, 2, QStringLiteral("A2"), 3, 5);
    }

    TIBDataGet& Cab() { return DMPedidos().FCabPedidosVentas; }
    TIBDataGet& Lin() { return DMPedidos().FLinPedidosVentas; }
    QStringList Numeros(const char* columna) {
        QStringList n;
        TIBDataGet& c = Cab();
        const int actual = c.recNo();
        for (c.first(); !c.eof(); c.next()) n << c.fieldByName(QLatin1String(columna)).asString().trimmed();
        c.setRecNo(actual);
        return n;
    }
};

}  // namespace

TEST_F(EmpresaPantallaPedidos, CadaTipoAbreSusDocumentosEnLaUltimaPaginaOEnElNumeroDeInicio) {
    Documentos();
    CreaFormulario(TTipoPedido::Pedido);
    // No start number: the last page, on the last order, with its lines.
    EXPECT_EQ(Numeros("Pedido"), (QStringList{"A00001", "A00002"}));
    EXPECT_EQ(Cab().fieldByName("Pedido").asString().trimmed(), "A00002");
    EXPECT_EQ(Lin().recordCount(), 2);
    EXPECT_EQ(f().Etiqueta->text(), "Pedidos Ventas");

    // A start number opens the browse there; it travels as a parameter, quotes and all.
    DMFactu().PedidoBusqueda = QStringLiteral("A00002");
    f().AbrePedidos();
    EXPECT_EQ(Cab().fieldByName("Pedido").asString().trimmed(), "A00002");
    EXPECT_FALSE(Cab().selectSql.join(' ').contains("A00002"));
    DMFactu().PedidoBusqueda = QStringLiteral("A'0");
    f().AbrePedidos();
    EXPECT_TRUE(Cab().active());
    EXPECT_EQ(Numeros("Pedido"), (QStringList{"A00001", "A00002"}));
    EXPECT_TRUE(mensajes->mensajes.empty()) << qPrintable(mensajes->textos().join('\n'));

    // Each kind browses its own number column.
    struct Caso {
        TTipoPedido tipo;
        const char* columna;
        QStringList numeros;
    };
    DMFactu().PedidoBusqueda = QString();
    const Caso casos[] = {{TTipoPedido::Presupuesto, "Presupuesto", {"P00001", "P00002"}},
                          {TTipoPedido::OrdenReparacion, "Orden", {"R00001"}},
                          {TTipoPedido::Modelo, "Modelo", {}}};
    for (const Caso& c : casos) {
        CreaFormulario(c.tipo);
        EXPECT_EQ(Numeros(c.columna), c.numeros) << c.columna;
    }
}

TEST_F(EmpresaPantallaPedidos, LaBusquedaDeUnPresupuestoPasaLaPantallaAPresupuestos) {
    Documentos();
    CreaFormulario(TTipoPedido::Pedido);
    DMFactu().TipoBusqueda = 61;
    DMFactu().PresupuestoBusqueda = QStringLiteral("P00002");
    f().RefrescaDocumentos();
    EXPECT_EQ(f().TipoPedidoNumero(), 1);
    EXPECT_EQ(f().Etiqueta->text(), "Presupuestos Ventas");
    EXPECT_EQ(Cab().fieldByName("Presupuesto").asString().trimmed(), "P00002");

    // Nothing searched: the kind's own search kind is taken.
    DMFactu().TipoBusqueda = 0;
    DMFactu().PresupuestoBusqueda = QString();
    f().RefrescaDocumentos();
    EXPECT_EQ(DMFactu().TipoBusqueda, 61);
    EXPECT_EQ(f().TipoPedidoNumero(), 1);
}

TEST_F(EmpresaPantallaPedidos, MenuDeOpcionesPorTipo) {
    CreaFormulario(TTipoPedido::Pedido);
    EXPECT_EQ(f().MCPedidosVentas->Etiqueta, "&Menu Pedidos Ventas ");
    EXPECT_EQ(f().MCPedidosVentas->Lista()->count(), 20);
    // The entries are there, none chosen for the user once the screen is active.
    EXPECT_EQ(f().MCPedidosVentas->Lista()->itemText(0), "Ajuste Iva 21-10");
    EXPECT_EQ(f().MCPedidosVentas->Lista()->currentIndex(), -1);
    f().CargaMenuOpciones(2);
    EXPECT_EQ(f().MCPedidosVentas->Items,
              (QStringList{"Ver Partidas", "Ver Productos", "Extraer Documento", "Traer Documento"}));
    EXPECT_EQ(f().MCPedidosVentas->Lista()->currentIndex(), 0);
    // Two entries name no action: choosing them does nothing.
    const QList<QAction*> acciones = f().actions();
    for (const char* sin : {"Ver Productos", "Traer Documento"})
        EXPECT_TRUE(std::none_of(acciones.begin(), acciones.end(),
                                 [sin](QAction* a) { return a->text() == QLatin1String(sin); }));
    f().MCPedidosVentas->EjecutaAccion(QStringLiteral("Ver Productos"));
    EXPECT_TRUE(mensajes->mensajes.empty());
    // Kind 5 keeps the form's own list.
    EXPECT_EQ(THPEDIDOSVENTAS::EntradasMenu(5).size(), 20);
    EXPECT_EQ(THPEDIDOSVENTAS::EntradasMenu(3).size(), 10);
    EXPECT_EQ(THPEDIDOSVENTAS::EntradasMenu(4).last(), "Recupera Textos");
    // The state combo: "Servido" chosen, its value "No".
    EXPECT_EQ(f().CEstadoDocumento->currentText(), "Servido");
    EXPECT_EQ(f().CEstadoDocumento->currentData().toString(), "No");
}

TEST_F(EmpresaPantallaPedidos, CerrarUnaOrdenDeReparacionAvisaALaVentanaPrincipal) {
    PrincipalFalsa principal;
    for (const TTipoPedido tipo : {TTipoPedido::Pedido, TTipoPedido::OrdenReparacion}) {
        CreaFormulario(tipo);
        f().move(30, 40);
        QPointer<THPEDIDOSVENTAS> forma = &f();
        EXPECT_TRUE(f().close());
        QCoreApplication::sendPostedEvents(&principal);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(forma.isNull());
        EXPECT_EQ(THPEDIDOSVENTAS::Instancia(), nullptr);
    }
    // Only the repair order, with its left and top.
    ASSERT_EQ(principal.avisos.size(), 1u);
    EXPECT_EQ(principal.avisos[0], std::make_pair(30, 40));
}

// The close shared with the sales screen: a header typed asks before it is dropped (No keeps it as
// typed); what the order datasets hold uncommitted is rolled back, never committed.
TEST_F(EmpresaPantallaPedidos, CierreConTrabajoPendientePreguntaYDeshace) {
    Documentos();
    const QString denominacion = "select Denominacion from CabPedidosVentas where Documento = 2";
    const QString antes = empresa.texto(denominacion);
    for (const core::Respuesta respuesta : {core::Respuesta::Cancel, core::Respuesta::No}) {
        SCOPED_TRACE(respuesta == core::Respuesta::No ? "No" : "Cancelar");
        CreaFormulario(TTipoPedido::Pedido);
        ASSERT_TRUE(Cab().locate("Documento", fb::Value(2.0)));
        f().BCabPedidosVentas->EditaLinea();
        ASSERT_EQ(Cab().state(), fb::DataSetState::Edit) << mensajes->textos().join(" | ").toStdString();
        Cab().fieldByName("Denominacion").setString("Tecleada");
        // A line a command wrote and never committed, as one that failed half-way leaves it.
        fb::Transaction& t = *DMPedidos().FLinPedidosVentas.transaction();
        if (!t.active()) t.start();
        fb::Statement q(t.database(), &t);
        q.setSql("insert into LinPedidosVentas (Primario, Documento, Articulo, Denominacion, Unidades, TotalUnidades, "
                 "Pedidas, Precio, Importe, Iva, TipoIva, Visible) "
                 "values (99, 2, 'A1', 'Articulo A1', 1, 1, 1, 10, 10, 21, '2', 'Si')");
        q.execQuery();
        q.close();
        mensajes->limpia();
        mensajes->respuestas = {respuesta};
        QPointer<THPEDIDOSVENTAS> forma = &f();
        const bool cerrada = f().close();
        EXPECT_EQ(mensajes->textos(), QStringList{PantallaDocumento::PreguntaCierre()});
        if (respuesta == core::Respuesta::No) {
            EXPECT_TRUE(cerrada);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EXPECT_TRUE(forma.isNull());
            EXPECT_EQ(Cab().state(), fb::DataSetState::Browse);
            EXPECT_EQ(empresa.numero("select count(*) from LinPedidosVentas where Primario = 99"), 0);
        } else {
            EXPECT_FALSE(cerrada);
            EXPECT_EQ(Cab().state(), fb::DataSetState::Edit);
            EXPECT_EQ(Cab().fieldByName("Denominacion").asString(), "Tecleada");
        }
        EXPECT_EQ(empresa.texto(denominacion), antes);
    }
}

// A new line the grid opened and nobody typed in is dropped unasked, its defaults being no typing;
// a field typed in it asks.
TEST_F(EmpresaPantallaPedidos, LineaNuevaSinTeclearSeCierraSinPreguntar) {
    Documentos();
    for (const bool tecleada : {false, true}) {
        SCOPED_TRACE(tecleada ? "tecleada" : "sin teclear");
        CreaFormulario(TTipoPedido::Pedido);
        ASSERT_TRUE(Cab().locate("Documento", fb::Value(2.0)));
        const double lineas = empresa.numero("select count(*) from LinPedidosVentas");
        f().BLinPedidosVentas->InsertaLinea();
        ASSERT_EQ(Lin().state(), fb::DataSetState::Insert) << mensajes->textos().join(" | ").toStdString();
        if (tecleada) Lin().fieldByName("Unidades").setFloat(3);
        mensajes->limpia();
        mensajes->respuestas = {core::Respuesta::No};
        QPointer<THPEDIDOSVENTAS> forma = &f();
        EXPECT_TRUE(f().close());
        EXPECT_EQ(mensajes->textos(), tecleada ? QStringList{PantallaDocumento::PreguntaCierre()} : QStringList{});
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(forma.isNull());
        EXPECT_EQ(Lin().state(), fb::DataSetState::Browse);
        EXPECT_EQ(empresa.numero("select count(*) from LinPedidosVentas"), lineas);
    }
}

TEST_F(EmpresaPantallaPedidos, EscapeVuelveDeLasPaginasYCierraDesdeLaCabecera) {
    Documentos();
    CreaFormulario(TTipoPedido::Pedido);
    f().show();
    f().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f()));
    for (QWidget* pagina : {f().TExtra, f().TabPartidas, f().TabEstadoPedido}) {
        f().PLineas->setCurrentWidget(pagina);
        EXPECT_TRUE(f().FormKeyDown(Qt::Key_Escape));
        EXPECT_EQ(f().PLineas->currentWidget(), f().TLineas);
    }
    // In the lines: back to the header (the print comes with its own part).
    f().BLinPedidosVentas->setFocus(Qt::OtherFocusReason);
    EXPECT_TRUE(f().FormKeyDown(Qt::Key_Escape));
    EXPECT_TRUE(f().BCabPedidosVentas->hasFocus() || f().BCabPedidosVentas->isAncestorOf(QApplication::focusWidget()));
    // In the header, in browse: the screen closes, by the real key through the form's key preview.
    QPointer<THPEDIDOSVENTAS> forma = &f();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(forma.isNull());
}

TEST_F(EmpresaPantallaPedidos, ConvertirAlbaranAbreLaVentanaDeServirSoloConPedido) {
    Documentos();
    QStringList diario;
    int respuesta = QDialog::Accepted;
    RegistroFormularios::Temporal servir("THALBARANARPEDIDOS", [&](QWidget* padre) -> QWidget* {
        return new ServirFalso(padre, respuesta, diario);
    });
    QPointer<QWidget> ventas;
    RegistroFormularios::Temporal albaranes("THALBARANESFACTURAS", [&](QWidget*) -> QWidget* {
        diario << QStringLiteral("albaranes");
        ventas = new QWidget;
        return ventas.data();
    });

    // A pure quote: refused, nothing opened.
    CreaFormulario(TTipoPedido::Presupuesto);
    ASSERT_EQ(Cab().fieldByName("Presupuesto").asString().trimmed(), "P00002");
    f().ConvertirAlbaranExecute();
    EXPECT_EQ(mensajes->textos(), QStringList{"Obligado PEDIDO, PROFORMA o RESERVA ..."});
    EXPECT_TRUE(diario.isEmpty());

    // An order, served: the browse again, then the delivery notes' screen when asked for.
    CreaFormulario(TTipoPedido::Pedido);
    mensajes->limpia();
    mensajes->respuestas = {core::Respuesta::Ok};
    f().ConvertirAlbaranExecute();
    EXPECT_EQ(diario, (QStringList{"prepara A00002", "exec", "albaranes"}));
    EXPECT_EQ(mensajes->textos(), QStringList{"Desea Ud. Abrir Ventana Albaranes ..."});
    ASSERT_FALSE(ventas.isNull());
    EXPECT_EQ(ventas->windowTitle(), "Introducción Albaranes Facturas Ventas");
    EXPECT_TRUE(ventas->windowState() & Qt::WindowMaximized);
    EXPECT_TRUE(Cab().active());
    delete ventas.data();

    // Cancelled: nothing more is asked or opened.
    diario.clear();
    mensajes->limpia();
    respuesta = QDialog::Rejected;
    f().ConvertirAlbaranExecute();
    EXPECT_EQ(diario, (QStringList{"prepara A00002", "exec"}));
    EXPECT_TRUE(mensajes->mensajes.empty());
}

TEST_F(EmpresaPantallaPedidos, CapturasDeLaPantalla) {
    Documentos();
    CreaFormulario(TTipoPedido::Pedido);
    f().resize(1100, 650);
    EXPECT_FALSE(pruebas::Captura(f(), QStringLiteral("THPEDIDOSVENTAS_pedido")).isEmpty());
    CreaFormulario(TTipoPedido::Modelo);
    f().resize(1100, 650);
    EXPECT_FALSE(pruebas::Captura(f(), QStringLiteral("THPEDIDOSVENTAS_modelo")).isEmpty());
}

// The quotes screen as the menu shows it, maximized in the main window's work area: its kind's
// title beside the navigator and not over its buttons, and no process chosen for the user.
TEST_F(EmpresaPantallaPedidos, PresupuestosMaximizadaSinProcesoElegido) {
    Documentos();
    QMainWindow principal;
    auto* area = new QMdiArea(&principal);
    principal.setCentralWidget(area);
    principal.resize(1024, 738);
    CreaFormulario(TTipoPedido::Presupuesto);
    f().setWindowTitle("Introducción Presupuestos Ventas");
    QMdiSubWindow* marco = area->addSubWindow(&f());
    principal.show();
    marco->showMaximized();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&principal));
    for (int n = 0; n < 5; ++n) QApplication::processEvents();
    EXPECT_TRUE(marco->isMaximized());
    EXPECT_EQ(f().MCPedidosVentas->Lista()->currentIndex(), -1);
    EXPECT_EQ(f().MCPedidosVentas->Lista()->currentText(), "");
    ASSERT_TRUE(f().Etiqueta->isVisible());
    const QRect titulo = f().Etiqueta->geometry();
    for (QWidget* boton : f().NPedidos->findChildren<QWidget*>()) {
        if (!boton->isVisible()) continue;
        EXPECT_FALSE(QRect(boton->mapTo(&f(), QPoint(0, 0)), boton->size()).intersects(titulo))
            << boton->objectName().toStdString();
    }
    EXPECT_FALSE(pruebas::Captura(principal, QStringLiteral("PresupuestosVentas")).isEmpty());
    EXPECT_TRUE(mensajes->mensajes.empty()) << mensajes->textos().join("|").toStdString();
}

#include "PantallaPedidosTest.moc"
