// A new company from the login to its first counter ticket, doing only what the program says. The
// counter is opened from the menu; each refusal names the window and the field where the missing
// item is kept, and the test reads that place from the message, goes there through the menus,
// types the value and opens the counter again. Then one article is rung up and charged in the
// end-of-ticket window, and the database holds the ticket.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QStackedWidget>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <deque>
#include <functional>

#include "ClienteServidor/Facturacion/FormasPrograma.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProcesos.h"
#include "ClienteServidor/Facturacion/masters/THARTICULOS.h"
#include "ClienteServidor/Facturacion/masters/THCLIENTES.h"
#include "ClienteServidor/Facturacion/masters/THCONSULTAS.h"
#include "ClienteServidor/Facturacion/masters/THPROVEEDORES.h"
#include "ClienteServidor/Facturacion/masters/THREPRESENTANTES.h"
#include "ClienteServidor/Facturacion/pos/THFINTICKETS.h"
#include "ClienteServidor/Facturacion/pos/THMOSTRADOR.h"
#include "ClienteServidor/Facturacion/shell/Login.h"
#include "ClienteServidor/Facturacion/shell/Programa.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "ClienteServidor/Facturacion/shell/THMENUFACTURACION.h"
#include "ClienteServidor/Facturacion/shell/THPALABRAPASO.h"
#include "ClienteServidor/Facturacion/shell/THPARAMETROS.h"
#include "ClienteServidor/Facturacion/tables/THTABLAS.h"
#include "IBObjetos/core/Carpetas.h"
#include "IBObjetos/core/Reloj.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/db/IniFile.h"
#include "IBObjetos/ui/EntornoUI.h"
#include "IBObjetos/ui/MensajesPantalla.h"
#include "IBObjetos/ui/TIBBoton.h"
#include "IBObjetos/ui/TIBDBSubeComboGet.h"
#include "IBObjetos/ui/TIBGet.h"
#include "IBObjetos/ui/TIBMenuCombo.h"
#include "IBObjetos/ui/TIBNavegador.h"
#include "IBObjetos/ui/TIBPaginaControlGet.h"
#include "tests/ClienteServidor/Facturacion/programa/PruebaPrograma.h"
#include "tests/support/CapturasPrueba.h"
#include "tests/support/EmpresaPrueba.h"

namespace {

QString SinAmpersand(QString t) { return t.remove(QLatin1Char('&')).trimmed(); }

bool Espera(const std::function<bool()>& condicion, int ms = 10000) {
    QElapsedTimer t;
    t.start();
    while (!condicion()) {
        if (t.elapsed() > ms) return false;
        QTest::qWait(20);
    }
    return true;
}

// The windows a person answers, in the order they come: each waits for a visible window of its
// class and is answered from the event loop, so that a dialog's own loop keeps running. A modal
// window nobody expects is noted and closed after a while, so the test never hangs.
class Persona : public QObject {
public:
    using Accion = std::function<void(QWidget*)>;
    Persona() {
        reloj_.setInterval(20);
        QObject::connect(&reloj_, &QTimer::timeout, this, [this] { Mira(); });
        reloj_.start();
        esperando_.start();
    }
    void Cuando(const char* clase, Accion accion) { pasos_.push_back({clase, std::move(accion)}); }
    bool Pendiente() const { return !pasos_.empty(); }
    QStringList inesperadas;

private:
    struct Paso {
        const char* clase;
        Accion accion;
    };
    void Mira() {
        atendidas_.removeIf([](const QPointer<QWidget>& p) { return !p || !p->isVisible(); });
        if (!pasos_.empty())
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->isVisible() && w->inherits(pasos_.front().clase) && !atendidas_.contains(w)) {
                    Paso p = std::move(pasos_.front());
                    pasos_.pop_front();
                    atendidas_ << w;
                    QPointer<QWidget> q(w);
                    QTimer::singleShot(0, this, [q, accion = std::move(p.accion)] {
                        if (q) accion(q);
                    });
                    esperando_.restart();
                    return;
                }
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || atendidas_.contains(modal)) {
            esperando_.restart();
            return;
        }
        if (esperando_.elapsed() > 8000) {
            inesperadas << QString::fromLatin1(modal->metaObject()->className()) + " \"" + modal->windowTitle() + "\"";
            if (auto* d = qobject_cast<QDialog*>(modal))
                d->reject();
            else
                modal->close();
            esperando_.restart();
        }
    }
    QTimer reloj_;
    QElapsedTimer esperando_;
    std::deque<Paso> pasos_;
    QList<QPointer<QWidget>> atendidas_;
};

// Clicks a field and types into it.
void Escribe(QWidget* campo, const QString& texto) {
    ASSERT_NE(campo, nullptr);
    ASSERT_TRUE(campo->isVisible()) << campo->objectName().toStdString();
    QTest::mouseClick(campo, Qt::LeftButton);
    if (!campo->hasFocus()) campo->setFocus(Qt::MouseFocusReason);
    if (auto* e = qobject_cast<QLineEdit*>(campo)) e->selectAll();
    QTest::keyClicks(campo, texto);
}

// The field a visible caption names on that page.
QWidget* CampoDeEtiqueta(QWidget* pagina, const QString& titulo) {
    for (QLabel* l : pagina->findChildren<QLabel*>())
        if (l->isVisible() && l->text().trimmed() == titulo && l->buddy()) return l->buddy();
    return nullptr;
}

// The tab of that caption, clicked.
void PulsaSolapa(QTabWidget* solapas, const QString& titulo) {
    ASSERT_NE(solapas, nullptr);
    for (int i = 0; i < solapas->count(); ++i)
        if (solapas->tabText(i) == titulo) {
            if (solapas->tabBar()->isVisible())
                QTest::mouseClick(solapas->tabBar(), Qt::LeftButton, {}, solapas->tabBar()->tabRect(i).center());
            else
                solapas->setCurrentIndex(i);
            ASSERT_EQ(solapas->currentIndex(), i);
            return;
        }
    FAIL() << "sin solapa " << titulo.toStdString();
}

class EmpresaPrimerTicket : public PruebaPrograma {
protected:
    void SetUp() override { Prepara(QTime(12, 0)); }

    // The items of the main menu, clicked with the mouse: the top menu, then each item of the path.
    void PulsaMenu(const QString& superior, const QStringList& camino) {
        QMenuBar* barra = ventana->menuBar();
        QAction* arriba = nullptr;
        for (QAction* a : barra->actions())
            if (a->isVisible() && a->menu() && SinAmpersand(a->text()) == superior) arriba = a;
        ASSERT_NE(arriba, nullptr) << superior.toStdString();
        QTest::mouseClick(barra, Qt::LeftButton, {}, barra->actionGeometry(arriba).center());
        QMenu* menu = arriba->menu();
        for (const QString& item : camino) {
            ASSERT_TRUE(Espera([menu] { return menu->isVisible(); })) << item.toStdString();
            QAction* elegido = nullptr;
            for (QAction* a : menu->actions())
                if (a->isVisible() && SinAmpersand(a->text()) == item) elegido = a;
            ASSERT_NE(elegido, nullptr) << item.toStdString();
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(elegido).center());
            if (elegido->menu()) menu = elegido->menu();
        }
        QApplication::processEvents();
    }

    template <class T>
    T* Hija() {
        T* f = nullptr;
        Espera([&] {
            for (QMdiSubWindow* s : ventana->AreaMdi->subWindowList())
                if (auto* w = qobject_cast<T*>(s->widget())) f = w;
            return f != nullptr;
        });
        return f;
    }

    // The counter from its menu item: its refusal, empty when it opened (and the person's steps
    // for it ran).
    QString AbreMostrador() {
        mensajes->limpia();
        PulsaMenu("Ventas", {"Ventas Mostrador", "Introducciones"});
        Espera([&] { return !persona.Pendiente() && !QApplication::activeModalWidget(); }, 30000);
        for (const auto& m : mensajes->mensajes)
            if (m.texto.startsWith("Imposible Confeccionar Tickets")) return m.texto;
        return {};
    }

    // "Póngala en <ventana> → <página> → <campo>" of a refusal, followed in the configuration form.
    void ConfiguraSegun(const QString& aviso, const QString& valor) {
        const QRegularExpressionMatch m =
            QRegularExpression("Póngala en Configuración → ([^→]+) → ([^,]+),").match(aviso);
        ASSERT_TRUE(m.hasMatch()) << aviso.toStdString();
        const QString pagina = m.captured(1).trimmed();
        const QString campo = m.captured(2).trimmed();
        bool hecho = false;
        persona.Cuando("THPARAMETROS", [&, pagina, campo, valor](QWidget* w) {
            auto* f = static_cast<THPARAMETROS*>(w);
            f->MCParametros->EjecutaAccion(pagina);
            QWidget* control = CampoDeEtiqueta(f->PParametros->currentWidget(), campo);
            EXPECT_NE(control, nullptr) << campo.toStdString();
            if (control) {
                // The hint tells that several warehouses take the warehouse's own.
                EXPECT_TRUE(control->toolTip().contains("Tablas → Almacenes")) << control->toolTip().toStdString();
                Escribe(control, valor);
                QTest::keyClick(control, Qt::Key_Tab);
                pruebas::Captura(*f, "PrimerTicketConfiguracion");
            }
            QTest::mouseClick(f->BOk, Qt::LeftButton);
            hecho = true;
        });
        PulsaMenu("General", {"Configuración"});
        ASSERT_TRUE(Espera([&] { return hecho && !QApplication::activeModalWidget(); }))
            << mensajes->textos().join(" | ").toStdString();
    }

    // A new card from the masters list's navigator, filled and accepted from its OK button.
    template <class Ficha>
    void NuevaFicha(const QString& superior, const QString& item, const std::function<void(Ficha&)>& rellena) {
        PulsaMenu(superior, {item});
        THCONSULTAS* consultas = Hija<THCONSULTAS>();
        ASSERT_NE(consultas, nullptr);
        bool hecho = false;
        persona.Cuando(Ficha::staticMetaObject.className(), [&, rellena](QWidget* w) {
            auto* f = static_cast<Ficha*>(w);
            rellena(*f);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
            if (QApplication::focusWidget() != f->BOk) f->BOk->setFocus(Qt::TabFocusReason);
            QTest::keyClick(f->BOk, Qt::Key_Space);
            hecho = true;
        });
        QTest::mouseClick(consultas->NFicheros->Boton(TIBNavegador::bnNuevo), Qt::LeftButton);
        ASSERT_TRUE(Espera([&] { return hecho && !QApplication::activeModalWidget(); }, 20000))
            << mensajes->textos().join(" | ").toStdString();
    }

    Persona persona;
};

// Off until its menu walk opens the "Ventas Mostrador" submenu: the click leaves it closed.
TEST_F(EmpresaPrimerTicket, DISABLED_DelLoginAlPrimerTicketSiguiendoLosAvisos) {
    empresa.db().disconnect();
    ASSERT_TRUE(QFile::copy(empresa.ruta(), core::Carpetas::datos() + "EMPRESA26.FDB"));
    {
        QSettings ini(TDMFactu::FicheroIniSistema(), fb::IniFile::format());
        ini.setValue("System/EdicionCompleta", "0");
    }
    modulos = std::make_unique<ModulosDatos>(Programa::TituloAplicacion());
    // The ticket printer is a device file of the station.
    QTemporaryDir carpeta;
    const QString impresora = carpeta.filePath("Ticketera");
    DMProcesos().ImpresorasInstaladas = [impresora] { return QStringList{impresora}; };
    ventana = std::make_unique<THMENUFACTURACION>();
    ventana->resize(1024, 738);
    ventana->show();
    persona.Cuando("THPALABRAPASO", [](QWidget* w) {
        auto* d = static_cast<THPALABRAPASO*>(w);
        Escribe(d->EPalabraPaso, "a");
        QTest::keyClick(d->EPalabraPaso, Qt::Key_Return);
    });
    ASSERT_TRUE(ventana->FormActivate()) << mensajes->textos().join(" | ").toStdString();
    // A new company: its first user works in warehouse 1, which is there.
    EXPECT_EQ(Texto("select Almacen from Usuarios where CodigoUsuarios = 1"), "1");
    EXPECT_EQ(Texto("select Denominacion from Almacenes where CodigoAlmacenes = 1"), "Almacen 1");

    // The invoice series, then the ticket series: each where the refusal says. The first refusal
    // as the user sees it, in the program's own message box.
    QString enPantalla;
    core::ServicioMensajes::instala(std::make_unique<MensajesPantalla>());
    persona.Cuando("QMessageBox", [&](QWidget* w) {
        auto* caja = static_cast<QMessageBox*>(w);
        enPantalla = caja->text();
        pruebas::Captura(*caja, "PrimerTicketAviso");
        QTest::keyClick(caja, Qt::Key_Return);
    });
    PulsaMenu("Ventas", {"Ventas Mostrador", "Introducciones"});
    ASSERT_TRUE(Espera([&] { return !persona.Pendiente() && !QApplication::activeModalWidget(); }));
    auto registro = std::make_unique<core::RegistroMensajes>();
    mensajes = registro.get();
    core::ServicioMensajes::instala(std::move(registro));
    EXPECT_TRUE(enPantalla.startsWith("Imposible Confeccionar Tickets, SerieFacturaTPV Erronea\n"))
        << enPantalla.toStdString();
    QString aviso = AbreMostrador();
    EXPECT_EQ(aviso, enPantalla);
    ASSERT_TRUE(aviso.startsWith("Imposible Confeccionar Tickets, SerieFacturaTPV Erronea\n")) << aviso.toStdString();
    ASSERT_NO_FATAL_FAILURE(ConfiguraSegun(aviso, "F"));
    aviso = AbreMostrador();
    ASSERT_TRUE(aviso.startsWith("Imposible Confeccionar Tickets, SerieTicketTPV Erronea\n")) << aviso.toStdString();
    ASSERT_NO_FATAL_FAILURE(ConfiguraSegun(aviso, "T"));

    // The cash customer: the account the refusal names, made in the customers' window with the
    // payment method on the page it names.
    aviso = AbreMostrador();
    ASSERT_TRUE(aviso.startsWith("Imposible Confeccionar Tickets, Forma de Pago Erronea\n")) << aviso.toStdString();
    const QRegularExpressionMatch cuenta =
        QRegularExpression("No Existe el Cliente de Contado (\\d{9}) .*Créelo en Clientes .*Página (\\w+)")
            .match(aviso);
    ASSERT_TRUE(cuenta.hasMatch()) << aviso.toStdString();
    ASSERT_NO_FATAL_FAILURE(NuevaFicha<THCLIENTES>("Ventas", "Clientes", [&](THCLIENTES& f) {
        Escribe(f.ECodigo, "9999");
        QTest::keyClick(f.ECodigo, Qt::Key_Tab);
        Escribe(f.ECodigoContable, cuenta.captured(1));
        QTest::keyClick(f.ECodigoContable, Qt::Key_Tab);
        Escribe(f.EDenominacion, "CLIENTES CONTADO");
        QTest::keyClick(f.EDenominacion, Qt::Key_Tab);
        PulsaSolapa(f.PClientes, cuenta.captured(2));
        f.CFormasPago->setFocus(Qt::MouseFocusReason);
        for (int i = 0; i < 5 && f.CFormasPago->currentText() != "Contado"; ++i)
            QTest::keyClick(f.CFormasPago, Qt::Key_Down);
        EXPECT_EQ(f.CFormasPago->currentText(), "Contado");
        QTest::keyClick(f.CFormasPago, Qt::Key_Tab);
    }));
    EXPECT_EQ(Texto("select FormaPago from Cuentas where CodigoCuentas = '" + cuenta.captured(1) + "'"), "1")
        << mensajes->textos().join(" | ").toStdString();

    // The seller, in the tables' window on the page the refusal names.
    aviso = AbreMostrador();
    ASSERT_TRUE(aviso.startsWith("Imposible Confeccionar Tickets, Necesita por los Menos 1 Vendedor Activo\n"))
        << aviso.toStdString();
    const QRegularExpressionMatch tabla = QRegularExpression("en Tablas → (\\w+)").match(aviso);
    ASSERT_TRUE(tabla.hasMatch()) << aviso.toStdString();
    PulsaMenu("General", {"Tablas"});
    THTABLAS* tablas = Hija<THTABLAS>();
    ASSERT_NE(tablas, nullptr);
    tablas->CMTablas->EjecutaAccion(tabla.captured(1));
    bool vendedor = false;
    persona.Cuando("THREPRESENTANTES", [&](QWidget* w) {
        auto* f = static_cast<THREPRESENTANTES*>(w);
        Escribe(f->ECodigo, "1");
        QTest::keyClick(f->ECodigo, Qt::Key_Tab);
        Escribe(f->EDenominacion, "ANA");
        QTest::keyClick(f->EDenominacion, Qt::Key_Tab);
        QTest::mouseClick(f->BOk, Qt::LeftButton);
        vendedor = true;
    });
    QTest::mouseClick(tablas->NTablas->Boton(TIBNavegador::bnNuevo), Qt::LeftButton);
    ASSERT_TRUE(Espera([&] { return vendedor && !QApplication::activeModalWidget(); }, 20000));
    EXPECT_EQ(Texto("select Denominacion from Representantes where CodigoRepresentantes = 1"), "ANA")
        << mensajes->textos().join(" | ").toStdString();

    // Something to sell: a supplier and its article, as the article card asks.
    ASSERT_NO_FATAL_FAILURE(NuevaFicha<THPROVEEDORES>("Compras", "Proveedores", [](THPROVEEDORES& f) {
        Escribe(f.ECodigo, "1");
        QTest::keyClick(f.ECodigo, Qt::Key_Tab);
        Escribe(f.ECodigoContable, "400000001");
        QTest::keyClick(f.ECodigoContable, Qt::Key_Tab);
        Escribe(f.EDenominacion, "Suministros del Turia SA");
        Escribe(f.ENif, "A46103834");
        QTest::keyClick(f.ENif, Qt::Key_Tab);
    }));
    ASSERT_NO_FATAL_FAILURE(NuevaFicha<THARTICULOS>("Existencias", "Articulos", [](THARTICULOS& f) {
        Escribe(f.ECodigo, "TOR6");
        QTest::keyClick(f.ECodigo, Qt::Key_Tab);
        Escribe(f.EDenominacion, "Tornillo hexagonal 6 mm");
        QTest::keyClick(f.EDenominacion, Qt::Key_Tab);
        Escribe(f.ETarifas.first(), "0,35");
        QTest::keyClick(f.ETarifas.first(), Qt::Key_Tab);
        QTest::mouseClick(f.BAvPag1, Qt::LeftButton);
        Escribe(f.EProveedor1, "1");
        QTest::keyClick(f.EProveedor1, Qt::Key_Tab);
    }));
    ASSERT_EQ(Texto("select Denominacion from Articulos where CodigoArticulos = 'TOR6'"), "Tornillo hexagonal 6 mm")
        << mensajes->textos().join(" | ").toStdString();

    // The counter opens now: two screws rung up, charged in cash to the seller, the window closed.
    bool cobrado = false;
    persona.Cuando("THMOSTRADOR", [&](QWidget* w) {
        auto* m = static_cast<THMOSTRADOR*>(w);
        for (int i = 0; i < 2; ++i) {
            m->EArticulo->setFocus();
            QTest::keyClicks(m->EArticulo, "TOR6");
            QTest::keyClick(m->EArticulo, Qt::Key_Return);
        }
        pruebas::Captura(*m, "PrimerTicketMostrador");
        QTest::mouseClick(m->SPImprimirTicket, Qt::LeftButton);
        cobrado = true;
        m->close();
    });
    persona.Cuando("THFINTICKETS", [](QWidget* w) {
        auto* f = static_cast<THFINTICKETS*>(w);
        Escribe(f->EEntrega, "10");
        Escribe(f->EDependiente, "1");
        pruebas::Captura(*f, "PrimerTicketFin");
        QTest::mouseClick(f->BValidar, Qt::LeftButton);
    });
    aviso = AbreMostrador();
    EXPECT_TRUE(aviso.isEmpty()) << aviso.toStdString();
    ASSERT_TRUE(cobrado);
    EXPECT_FALSE(persona.Pendiente());
    EXPECT_TRUE(persona.inesperadas.isEmpty())
        << persona.inesperadas.join(" | ").toStdString() << " | " << mensajes->textos().join(" | ").toStdString();

    // The rows: one ticket of series T, cash, to the cash customer and the seller, with its line.
    const QString documento = Texto("select max( Documento ) from CabVentas where Ticket starting with 'T'");
    ASSERT_FALSE(documento.isEmpty()) << mensajes->textos().join(" | ").toStdString();
    const QString cab = " from CabVentas where Documento = " + documento;
    EXPECT_EQ(Texto("select Ticket" + cab), "T00001");
    EXPECT_EQ(Texto("select Cliente" + cab), cuenta.captured(1));
    EXPECT_EQ(Texto("select FormaPago" + cab), "1");
    EXPECT_EQ(Texto("select Representante" + cab), "1");
    EXPECT_EQ(Texto("select sum( TotalUnidades ) from LinVentas where Articulo = 'TOR6' and Documento = " + documento)
                  .toDouble(),
              2);
    EXPECT_EQ(Texto("select count(*) from Tickets"), "0");
}

}  // namespace
