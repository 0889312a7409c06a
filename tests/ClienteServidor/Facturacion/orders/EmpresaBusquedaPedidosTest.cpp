// The order screen's navigator on a copy of the template company: the document search of each
// kind (the typed text only ever a parameter), choosing and cancelling it, the refresh, insert,
// the search of an edited line's column, the filter window and its undoing, and deleting an order
// with its lines (asked first; a failure half-way deletes nothing).
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesModulos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMPedidos.h"
#include "ClienteServidor/Facturacion/orders/BusquedaPedidos.h"
#include "ClienteServidor/Facturacion/orders/LineasPedidosPantalla.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/ui/TIBGridGet.h"
#include "IBObjetos/ui/TIBNavegador.h"
#include "tests/ClienteServidor/Facturacion/orders/PantallaPedidosPrueba.h"

namespace {

using pedidos::BusquedaPedidos;

class EmpresaBusquedaPedidos : public pruebas::ConPantallaPedidos {
protected:
    EmpresaBusquedaPedidos() { CrearAlEmpezar = false; }

    // Seeds eight customers and one header per document kind, each header's customer matching its
    // document number. It names documents 1 to 4, gives document 4 a plate and document 5 a text,
    // and adds two AZ01 lines to order 1 for the line-edit and deletion tests.
    void Documentos() {
        for (int c = 1; c <= 8; ++c) InsertaCliente(c, QStringLiteral("Cliente %1").arg(c));
        InsertaCabecera(1, {{"Pedido", QStringLiteral("A00001")}}, 1);
        InsertaCabecera(2, {{"Presupuesto", QStringLiteral("B00001")}}, 2);
        InsertaCabecera(3, {{"Presupuesto", QStringLiteral("B00002")}}, 3);
        InsertaCabecera(4, {{"Orden", QStringLiteral("R00001")}}, 4);
        InsertaCabecera(5, {{"Modelo", QStringLiteral("M00001")}}, 5);
        InsertaCabecera(6, {{"Proforma", QStringLiteral("P00001")}}, 6);
        InsertaCabecera(7, {{"Reserva", QStringLiteral("S00001")}}, 7);
        InsertaCabecera(8, {{"PedidoPro", QStringLiteral("X00001")}}, 8);
        // "Lopez" is in documents 1 and 2, which are of different kinds, and in document 5's text.
        // Each kind's search must therefore keep to its own kind: "Lopez" lists only A00001 in
        // kind 0 and only B00001 in kind 1.
        const std::pair<int, const char*> nombres[] = {{1, "Ferreteria Lopez"}, {2, "Construcciones Lopez"},
                                                       {3, "Pinturas Garcia"},  {4, "Taller Ruiz"}};
        for (const auto& [d, n] : nombres)
            EjecutaConValores(QStringLiteral("update CabPedidosVentas set Denominacion = :P1 where Documento = :P2"),
                              {fb::Value(QString::fromLatin1(n)), fb::Value(d)});
        EjecutaConValores(QStringLiteral("update CabPedidosVentas set Matricula = '1234ABC' where Documento = 4"), {});
        EjecutaConValores(QStringLiteral("update CabPedidosVentas set Texto1 = 'Modelo Lopez' where Documento = 5"), {});
        InsertaArticulo(QStringLiteral("AZ01"), QStringLiteral("Azulejo"), 10);
        InsertaLinea(1, 1, QStringLiteral("AZ01"), 1, 10);
        InsertaLinea(1, 2, QStringLiteral("AZ01"), 2, 10);
    }

    // The rows the kind's search lists for a typed text, as the search dialog binds it.
    QStringList Lista(int tipo, const QString& texto) {
        // Kinds with no search come back empty, and the helper turns that into one marker row so
        // the table can expect it.
        const auto b = BusquedaPedidos::Documento(tipo, &empresa.db());
        if (!b) return {QStringLiteral("<sin búsqueda>")};
        fb::TransactionGuard g(empresa.db());
        fb::Statement q(&empresa.db(), &g.transaction());
        q.setSql(b->Registro.Select1);
        // Each named parameter found in the statement is bound as a string with the typed text, so
        // the text never becomes part of the SQL.
        for (const auto& [nombre, valor] : ParametrosBusqueda(b->Registro.Select1, texto))
            q.param(nombre).setString(valor);
        q.execQuery();
        QStringList filas;
        // Only the first column is kept, trimmed; for every kind in the table it holds the
        // document code.
        for (; !q.eof(); q.next()) filas << q.field(0).asString().trimmed();
        q.close();
        return filas;
    }

    // The window must be shown and active before focus sticks. The check also accepts a child of
    // the widget holding focus, such as a grid's cell editor.
    void Enfoca(QWidget* w) {
        f().show();
        f().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f()));
        w->setFocus(Qt::OtherFocusReason);
        ASSERT_TRUE(w == QApplication::focusWidget() || w->isAncestorOf(QApplication::focusWidget()));
    }

    TIBDataGet& Cab() { return DMPedidos().FCabPedidosVentas; }
    QString Actual(const char* campo) { return Cab().fieldByName(QLatin1String(campo)).asString().trimmed(); }
    double Numero(const QString& sql) { return empresa.numero(sql); }
};

TEST_F(EmpresaBusquedaPedidos, BusquedaDeCadaTipo) {
    Documentos();
    // An empty text lists every document of the kind, so kind 1 gives both quotes. "00002" matches
    // the code B00002, and "1234" matches document 4's plate.
    const struct {
        int tipo;
        const char* texto;
        QStringList filas;
    } casos[] = {
        {0, "Lopez", {"A00001"}},
        {1, "Lopez", {"B00001"}},
        {1, "", {"B00001", "B00002"}},
        {1, "00002", {"B00002"}},
        {3, "Garcia", {"B00002"}},
        {2, "Lopez", {"M00001"}},
        {4, "1234", {"R00001"}},
        {4, "Ruiz", {"R00001"}},
        {5, "", {"P00001"}},
        {6, "", {"S00001"}},
        {9, "", {"X00001"}},
        // What is typed is a value, never part of the statement.
        {1, "x' or '1'='1", {}},
        {7, "", {"<sin búsqueda>"}},
        {8, "", {"<sin búsqueda>"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::to_string(c.tipo) + " " + c.texto);
        EXPECT_EQ(Lista(c.tipo, QString::fromUtf8(c.texto)), c.filas);
    }
    // No database is passed here, yet the kind's title and columns are still filled in.
    const auto b = BusquedaPedidos::Documento(4, nullptr);
    EXPECT_EQ(b->Registro.Titulo, "BUSCAR ORDEN REPARACION");
    EXPECT_EQ(b->Registro.AnchosColumnas, "80, 80, 80, 400");
    EXPECT_EQ(b->Registro.Columnas, "Orden, Fecha, Matricula, Denominacion");
}

TEST_F(EmpresaBusquedaPedidos, ElegirReabreDesdeElDocumentoYCancelarNoCambiaNada) {
    Documentos();
    CreaFormulario(TTipoPedido::Presupuesto);
    TDMFactu& dm = DMFactu();
    // Snapshots the search kind, the header's select and its current quote, to show that
    // cancelling touches none of them.
    const quint8 tipoAntes = dm.TipoBusqueda;
    const QStringList selectAntes = Cab().selectSql;
    const QString actualAntes = Actual("Presupuesto");
    QString titulo;
    // Stands in for the search dialog. It records the title the dialog would show, and returning
    // false means cancelled.
    f().BuscaDocumento = [&titulo](TBuscar& b) {
        titulo = b.Titulo;
        return false;
    };
    f().NDocumentosAlBuscar();
    EXPECT_EQ(titulo, "BUSCAR PRESUPUESTOS VENTAS");
    EXPECT_EQ(dm.TipoBusqueda, tipoAntes);
    EXPECT_EQ(Cab().selectSql, selectAntes);
    EXPECT_EQ(Actual("Presupuesto"), actualAntes);

    // The chosen quote: the browse reopens from it, in quote order.
    f().BuscaDocumento = [](TBuscar& b) {
        b.Resultado = QStringLiteral("B00002");
        return true;
    };
    f().NDocumentosAlBuscar();
    EXPECT_EQ(QString(dm.PresupuestoBusqueda), "B00002");
    EXPECT_EQ(dm.TipoBusqueda, 61);
    EXPECT_EQ(Actual("Presupuesto"), "B00002");
}

TEST_F(EmpresaBusquedaPedidos, RefrescarInsertarYBuscarEnLaColumnaEditada) {
    Documentos();
    // With this option on, a product column search on a quote line uses kind 76.
    OpModulos().MoldesCeramicosPR = QStringLiteral("Si");
    CreaFormulario(TTipoPedido::Presupuesto);
    // The header's refresh shows orders whatever the kind.
    Enfoca(f().BCabPedidosVentas);
    // Run with the header grid focused, so it is the header that refreshes, listing orders by
    // Pedido and landing on A00001.
    f().NDocumentosAlRefrescar();
    EXPECT_TRUE(Cab().selectSql.join(' ').contains(QStringLiteral("Order By Pedido"))) << Cab().selectSql.join(' ').toStdString();
    EXPECT_EQ(Actual("Pedido"), "A00001");

    // A line being edited: the product column opens the ceramic-mould products' search (the
    // template session's full edition would open its own kind instead).
    const quint8 edicionAntes = TAp().EdicionCompleta;
    // Restores the edition flag even if an ASSERT below leaves the test early, so later tests see
    // the session's own value.
    const auto restaura = qScopeGuard([edicionAntes] { TAp().EdicionCompleta = edicionAntes; });
    TAp().EdicionCompleta = 0;
    f().BLinPedidosVentas->setFocus(Qt::OtherFocusReason);
    TIBDataGet& lin = DMPedidos().FLinPedidosVentas;
    ASSERT_FALSE(lin.isEmpty());
    const int columna = f().BLinPedidosVentas->IndiceColumna(QStringLiteral("PRODUCTO"));
    ASSERT_GE(columna, 0);
    // The line must be in edit state with the product column selected, or the search would not be
    // routed to the line's column.
    f().BLinPedidosVentas->EditaLinea();
    ASSERT_EQ(lin.state(), fb::DataSetState::Edit);
    f().BLinPedidosVentas->SetSelectedIndex(columna);
    QList<int> tipos;
    // Replaces the generic search. It records each requested kind and always picks AZ01, which
    // must then land in the edited line's Producto.
    f().Lineas().AbreBusqueda = [&tipos](const PeticionBusqueda& p) {
        tipos << p.TipoBusqueda;
        ResultadoBusqueda r;
        r.CodigoBusqueda = QStringLiteral("AZ01");
        return std::optional(r);
    };
    f().NDocumentosAlBuscar();
    EXPECT_EQ(tipos, QList<int>{76});
    EXPECT_EQ(lin.fieldByName(QStringLiteral("Producto")).asString().trimmed(), "AZ01");
    // Drops the edit so the chosen product is never written to order 1.
    f().BLinPedidosVentas->CancelaEdicion();

    // Insert turns automatic line insertion on, except in repair orders.
    f().BLinPedidosVentas->InsertaAutomatic = false;
    f().BCabPedidosVentas->setFocus(Qt::OtherFocusReason);
    f().NDocumentosAlInsertar();
    EXPECT_TRUE(f().BLinPedidosVentas->InsertaAutomatic);
    f().BCabPedidosVentas->CancelaEdicion();
    // A repair order form starts with automatic insertion off, and insert must leave it off.
    CreaFormulario(TTipoPedido::OrdenReparacion);
    ASSERT_FALSE(f().BLinPedidosVentas->InsertaAutomatic);
    f().NDocumentosAlInsertar();
    EXPECT_FALSE(f().BLinPedidosVentas->InsertaAutomatic);
}

TEST_F(EmpresaBusquedaPedidos, FiltroYDeshacerFiltro) {
    Documentos();
    CreaFormulario(TTipoPedido::Pedido);
    TDMFactu& dm = DMFactu();
    // Preset values that both filter runs must leave untouched.
    dm.TipoBusqueda = 27;
    dm.PedidoBusqueda = QStringLiteral("A00001");
    QString pagina;
    int respuesta = QDialog::Rejected;
    // Registers, for this test's scope only, the window that the filter opens under this name: a
    // dialog with two tabs named as the pages the navigator may select.
    RegistroFormularios::Temporal filtro("THSALIDASFILTRO", [&](QWidget* padre) -> QWidget* {
        auto* d = new QDialog(padre);
        auto* t = new QTabWidget(d);
        (new QVBoxLayout(d))->addWidget(t);
        for (const char* p : {"TSalidas", "TPedidos"}) {
            auto* w = new QWidget;
            w->setObjectName(QLatin1String(p));
            t->addTab(w, QLatin1String(p));
        }
        // Runs once the dialog's own event loop starts. It records the page shown, disturbs the
        // search kind and the read-only mark, then closes with whatever `respuesta` holds at that
        // moment. It is captured by reference, so the second run answers Accepted.
        QTimer::singleShot(0, d, [&, d, t] {
            pagina = t->currentWidget()->objectName();
            DMFactu().TipoBusqueda = 5;
            // Its close button leaves the order it stood on, and the read-only mark.
            DMFactu().PedidoActual = QStringLiteral("A00001");
            DMPedidos().FCabPedidosVentas.SoloLectura = true;
            d->done(respuesta);
        });
        return d;
    });
    f().NDocumentosAlFiltrar();
    EXPECT_EQ(pagina, "TPedidos");
    // The window's change of search kind to 5 does not survive the filter, whether the window was
    // rejected or accepted.
    EXPECT_EQ(dm.TipoBusqueda, 27);
    EXPECT_EQ(QString(dm.PedidoBusqueda), "A00001");
    EXPECT_EQ(Actual("Pedido"), "A00001");

    respuesta = QDialog::Accepted;
    f().NDocumentosAlFiltrar();
    EXPECT_EQ(dm.TipoBusqueda, 27);

    // Undone: the marks go and the browse reopens at the current order.
    DMPedidos().FLinPedidosVentas.SoloLectura = true;
    dm.PedidoBusqueda = QString();
    f().NDocumentosAlDesHacerFiltro();
    EXPECT_FALSE(Cab().SoloLectura);
    EXPECT_FALSE(DMPedidos().FLinPedidosVentas.SoloLectura);
    EXPECT_EQ(QString(dm.PedidoBusqueda), "A00001");
    EXPECT_EQ(Actual("Pedido"), "A00001");
}

TEST_F(EmpresaBusquedaPedidos, BorrarPideConfirmacionYNoDejaNadaAMedias) {
    Documentos();
    CreaFormulario(TTipoPedido::Pedido);
    Enfoca(f().BCabPedidosVentas);
    ASSERT_EQ(Actual("Pedido"), "A00001");
    // Order 1 has one header and two lines; these counts follow each step.
    const QString lineas = QStringLiteral("select count(*) from LinPedidosVentas where Documento = 1");
    const QString cabecera = QStringLiteral("select count(*) from CabPedidosVentas where Documento = 1");

    // Refused: everything stays.
    mensajes->respuestas = {core::Respuesta::Cancel};
    f().NDocumentosAlBorrar(f().NPedidos);
    EXPECT_EQ(mensajes->textos(), QStringList{"Esta Ud. seguro de Eliminar el Registro Seleccionado ... "});
    EXPECT_EQ(Numero(cabecera), 1);
    EXPECT_EQ(Numero(lineas), 2);

    // The database refuses one of its lines half-way: the order and all its lines stay.
    empresa.ejecuta("create exception ExPruebaBorrado 'Linea protegida'");
    empresa.ejecuta("create trigger TrPruebaBorrado for LinPedidosVentas before delete as begin"
                    " if (old.Primario = 2) then exception ExPruebaBorrado; end");
    mensajes->limpia();
    mensajes->respuestas = {core::Respuesta::Ok};
    f().NDocumentosAlBorrar(f().NPedidos);
    EXPECT_EQ(Numero(cabecera), 1);
    EXPECT_EQ(Numero(lineas), 2);
    EXPECT_TRUE(mensajes->textos().contains(QStringLiteral("Imposible Borrar Registro ..."))) << mensajes->textos().join(" | ").toStdString();
    // Dropped so the later deletions can succeed.
    empresa.ejecuta("drop trigger TrPruebaBorrado");

    // A line, from the line grid: only that line.
    f().BLinPedidosVentas->setFocus(Qt::OtherFocusReason);
    // Reloads the lines after the failed attempt, so the line grid stands on an existing line
    // before deleting it.
    f().RefrescaLineas();
    mensajes->limpia();
    mensajes->respuestas = {core::Respuesta::Ok};
    f().NDocumentosAlBorrar(f().BLinPedidosVentas);
    EXPECT_EQ(Numero(lineas), 1);
    EXPECT_EQ(Numero(cabecera), 1);

    // Accepted on the header: the order goes with its lines.
    f().BCabPedidosVentas->setFocus(Qt::OtherFocusReason);
    // Reopens the header on order 1. Deleting it must take the remaining line too, bringing both
    // counts to zero.
    f().AbrePedidos();
    mensajes->respuestas = {core::Respuesta::Ok};
    f().NDocumentosAlBorrar(f().NPedidos);
    EXPECT_EQ(Numero(cabecera), 0);
    EXPECT_EQ(Numero(lineas), 0);
}

}  // namespace
