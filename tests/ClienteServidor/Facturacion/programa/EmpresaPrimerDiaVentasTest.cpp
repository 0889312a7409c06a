// A new user's first day on a new company, by keys and mouse only: the program's main window, the
// login dialog, the menus, the customer, supplier and article cards, a delivery note of two lines
// typed in the sales grid, the invoicing run and the invoice printed to PDF through the output
// dialog. The PDF must show what the database holds. Every dialog runs its own loop as on a screen;
// the test answers it as a person would, with the keys and the mouse.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <deque>
#include <functional>

#include "ClienteServidor/Facturacion/FormasPrograma.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/masters/THARTICULOS.h"
#include "ClienteServidor/Facturacion/masters/THCLIENTES.h"
#include "ClienteServidor/Facturacion/masters/THCONSULTAS.h"
#include "ClienteServidor/Facturacion/masters/THPROVEEDORES.h"
#include "ClienteServidor/Facturacion/orders/THFACTURARALBARANESVENTAS.h"
#include "ClienteServidor/Facturacion/shell/Login.h"
#include "ClienteServidor/Facturacion/shell/Programa.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "ClienteServidor/Facturacion/shell/THMENUFACTURACION.h"
#include "ClienteServidor/Facturacion/shell/THPALABRAPASO.h"
#include "IBObjetos/core/Carpetas.h"
#include "IBObjetos/core/FuenteDatos.h"
#include "IBObjetos/core/FuncionesFicheros.h"
#include "IBObjetos/core/Reloj.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/db/IniFile.h"
#include "IBObjetos/print/EntornoImpresion.h"
#include "IBObjetos/print/SistemaImpresoras.h"
#include "IBObjetos/print/TSETUPIMPRESORA.h"
#include "IBObjetos/ui/EntornoUI.h"
#include "IBObjetos/ui/TIBBoton.h"
#include "IBObjetos/ui/TIBEditGet.h"
#include "IBObjetos/ui/TIBGet.h"
#include "IBObjetos/ui/TIBGridGet.h"
#include "IBObjetos/ui/TIBNavegador.h"
#include "tests/support/CapturasPrueba.h"
#include "tests/support/EmpresaPrueba.h"
#include "tests/support/HerramientasPdf.h"

namespace {

QString SinAmpersand(QString t) { return t.remove(QLatin1Char('&')).trimmed(); }

// An amount as the printed documents show it: thousands with ".", two decimals after ",". Written
// here, not taken from the program, so that a wrong format in the print shows.
[[maybe_unused]] QString Importe(double v) {
    const qint64 centimos = qRound64(std::abs(v) * 100);
    QString entero = QString::number(centimos / 100);
    for (int i = entero.size() - 3; i > 0; i -= 3) entero.insert(i, QLatin1Char('.'));
    return (v < 0 ? QStringLiteral("-") : QString()) + entero + QLatin1Char(',') +
           QStringLiteral("%1").arg(centimos % 100, 2, 10, QLatin1Char('0'));
}

// The windows a person answers, in the order they come: each step waits for a visible window of
// its class and then acts on it from the event loop, so that a dialog's own loop keeps running.
// A modal window nobody expects is noted and closed after a while, so the test never hangs.
class Persona : public QObject {
public:
    using Accion = std::function<void(QWidget*)>;

    Persona() {
        reloj_.setInterval(20);
        QObject::connect(&reloj_, &QTimer::timeout, this, [this] { Mira(); });
        reloj_.start();
    }
    // The next window of that class gets this answer.
    void Cuando(const char* clase, Accion accion) { pasos_.push_back({clase, std::move(accion)}); }
    // A window of that class that may come at any time gets this answer each time.
    void Siempre(const char* clase, Accion accion) { siempre_.push_back({clase, std::move(accion)}); }
    bool Pendiente() const { return !pasos_.empty(); }
    QStringList inesperadas;
    QStringList vistas;

private:
    struct Paso {
        const char* clase;
        Accion accion;
    };
    bool Atendida(const QWidget* w) const {
        return std::any_of(atendidas_.begin(), atendidas_.end(), [w](const QPointer<QWidget>& p) { return p == w; });
    }
    QWidget* Visible(const char* clase) const {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->inherits(clase) && !Atendida(w)) return w;
        return nullptr;
    }
    void Lanza(QWidget* w, const char* clase, Accion accion) {
        atendidas_ << w;
        ultima_ = w;
        vistas << QString::fromLatin1(clase);
        QPointer<QWidget> p(w);
        // From the loop, not from this timer: the answer may open a dialog of its own.
        QTimer::singleShot(0, this, [p, accion = std::move(accion)] {
            if (p) accion(p);
        });
    }
    void Mira() {
        // A window answered and closed (or gone) may be shown again later as a new one.
        atendidas_.removeIf([](const QPointer<QWidget>& p) { return !p || !p->isVisible(); });
        if (!pasos_.empty()) {
            if (QWidget* w = Visible(pasos_.front().clase)) {
                Paso p = std::move(pasos_.front());
                pasos_.pop_front();
                Lanza(w, p.clase, std::move(p.accion));
                esperando_.restart();
                return;
            }
        }
        for (const Paso& s : siempre_)
            if (QWidget* w = Visible(s.clase)) {
                Lanza(w, s.clase, s.accion);
                esperando_.restart();
                return;
            }
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal && ultima_ && ultima_->isVisible()) modal = ultima_;
        if (!modal) {
            esperando_.restart();
            return;
        }
        // A window answered stays open when the answer did not take: noted and closed too.
        if (esperando_.elapsed() > 8000) {
            inesperadas << (Atendida(modal) ? QStringLiteral("sin cerrar: ") : QString()) +
                               QString::fromLatin1(modal->metaObject()->className()) + " \"" + modal->windowTitle() +
                               "\"";
            if (auto* d = qobject_cast<QDialog*>(modal)) d->reject();
            else modal->close();
            esperando_.restart();
        }
    }

    QTimer reloj_;
    QElapsedTimer esperando_;
    std::deque<Paso> pasos_;
    std::vector<Paso> siempre_;
    QList<QPointer<QWidget>> atendidas_;
    QPointer<QWidget> ultima_;
};

// Waits, with the loop running, until the condition holds or the time runs out.
bool Espera(const std::function<bool()>& condicion, int ms = 10000) {
    QElapsedTimer t;
    t.start();
    while (!condicion()) {
        if (t.elapsed() > ms) return false;
        QTest::qWait(20);
    }
    return true;
}

// Clicks a field and types into it, as a person moving with the mouse.
void Escribe(QWidget* campo, const QString& texto) {
    ASSERT_NE(campo, nullptr);
    ASSERT_TRUE(campo->isVisible()) << campo->objectName().toStdString();
    QTest::mouseClick(campo, Qt::LeftButton);
    if (!campo->hasFocus()) campo->setFocus(Qt::MouseFocusReason);
    if (auto* e = qobject_cast<QLineEdit*>(campo)) e->selectAll();
    QTest::keyClicks(campo, texto);
}

// The fields a customer's and a supplier's card share, typed in order, with Tab where a person
// leaves a field that completes itself.
template <class Ficha>
void EscribeCuenta(Ficha& f, const char* codigo, const char* contable, const char* nombre, const char* nif) {
    Escribe(f.ECodigo, codigo);
    QTest::keyClick(f.ECodigo, Qt::Key_Tab);
    Escribe(f.ECodigoContable, contable);
    QTest::keyClick(f.ECodigoContable, Qt::Key_Tab);
    Escribe(f.EDenominacion, nombre);
    Escribe(f.ENif, nif);
    QTest::keyClick(f.ENif, Qt::Key_Tab);
}

class EmpresaPrimerDiaVentas : public ::testing::Test {
protected:
    void SetUp() override {
        core::Reloj::fija(QDateTime(QDate(2026, 3, 5), QTime(12, 0)));
        EntornoUI::reinicia();
        EntornoUI::preparaAplicacion();
        auto registro = std::make_unique<core::RegistroMensajes>();
        mensajes = registro.get();
        core::ServicioMensajes::instala(std::move(registro));
        if (!RegistroFormularios::instancia().Existe(QStringLiteral("THCLIENTES"))) RegistraFormasPrograma();
        // One printer; the output dialog runs as on a screen, the PDF's name is the one asked for.
        EntornoImpresion::reinicia(std::make_unique<ImpresorasPrueba>(QStringList{"Laser Oficina"}, 0));
        EntornoImp().EjecutaDialogo = [](TSETUPIMPRESORA& d) { return d.exec(); };
        EntornoImp().MuestraVentana = [](QDialog&) {};
        EntornoImp().PideTexto = [](const QString&, const QString&, QString& valor) {
            valor = QStringLiteral("FacturaPrimerDia");
            return true;
        };
        EntornoImp().AbreFichero = [](const QString&) { return true; };
    }
    void TearDown() override {
        PonEjecutorLogin({});
        ventana.reset();
        modulos.reset();
        EntornoImpresion::reinicia();
        EntornoUI::reinicia();
        core::Reloj::libera();
    }

    // Plain reads of the company the program runs on (the copy in the server folder).
    QString Texto(const QString& sql) {
        if (!modulos || !DMFactu().DataFactu.connected()) return empresa.texto(sql);
        fb::Attachment& db = DMFactu().DataFactu;
        fb::Transaction t(&db);
        fb::Statement s(&db, &t);
        s.setSql(sql);
        s.execQuery();
        const QString v = s.eof() ? QString() : s.field(0).asString().trimmed();
        s.close();
        t.commit();
        return v;
    }
    double Numero(const QString& sql) { return Texto(sql).toDouble(); }

    // The item of the main menu bar, clicked with the mouse: the top menu, then the item.
    void PulsaMenu(const QString& superior, const QString& item) {
        QMenuBar* barra = ventana->menuBar();
        QAction* arriba = nullptr;
        for (QAction* a : barra->actions())
            if (a->isVisible() && a->menu() && SinAmpersand(a->text()) == superior) arriba = a;
        ASSERT_NE(arriba, nullptr) << superior.toStdString();
        QTest::mouseClick(barra, Qt::LeftButton, {}, barra->actionGeometry(arriba).center());
        QMenu* menu = arriba->menu();
        ASSERT_TRUE(Espera([menu] { return menu->isVisible(); })) << superior.toStdString();
        QAction* elegido = nullptr;
        for (QAction* a : menu->actions())
            if (a->isVisible() && SinAmpersand(a->text()) == item) elegido = a;
        ASSERT_NE(elegido, nullptr) << item.toStdString();
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(elegido).center());
        QApplication::processEvents();
    }

    // The form of that class on the work area, once the menu has put it there.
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

    // A new card from the masters list's navigator: filled as a person types it, then accepted
    // from its OK button with the keyboard; returns once the card has answered and gone.
    template <class Ficha>
    void NuevaFicha(Persona& persona, THCONSULTAS& consultas, const std::function<void(Ficha&)>& rellena,
                    int ms = 10000) {
        persona.Cuando(Ficha::staticMetaObject.className(), [rellena](QWidget* w) {
            auto* f = static_cast<Ficha*>(w);
            rellena(*f);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
            if (QApplication::focusWidget() != f->BOk) f->BOk->setFocus(Qt::TabFocusReason);
            QTest::keyClick(f->BOk, Qt::Key_Space);
        });
        QTest::mouseClick(consultas.NFicheros->Boton(TIBNavegador::bnNuevo), Qt::LeftButton);
        ASSERT_TRUE(Espera([&] { return !persona.Pendiente(); }));
        ASSERT_TRUE(Espera([] { return !QApplication::activeModalWidget(); }, ms));
    }

    // Goes along the line being edited with Enter, typing the columns given; stops after the
    // column `hasta` (or when the grid leaves the editing).
    void RecorreFila(TIBGridGet& g, const std::map<QString, QString>& valores, const QString& hasta) {
        for (int pasos = 0; pasos < 60 && g.Editando(); ++pasos) {
            const fb::Field* campo = g.SelectedField();
            const QString columna = campo ? campo->name().toUpper() : QString();
            QWidget* editor = g.EditorCelda();
            ASSERT_NE(editor, nullptr);
            recorridas << columna;
            if (auto v = valores.find(columna); v != valores.end()) {
                if (auto* e = qobject_cast<QLineEdit*>(editor)) e->selectAll();
                QTest::keyClicks(editor, v->second);
            }
            QTest::keyClick(editor, Qt::Key_Return);
            QApplication::processEvents();
            if (columna == hasta) return;
        }
    }

    pruebas::EmpresaPrueba empresa;
    core::RegistroMensajes* mensajes = nullptr;
    std::unique_ptr<ModulosDatos> modulos;
    std::unique_ptr<THMENUFACTURACION> ventana;
    QStringList recorridas;
};

TEST_F(EmpresaPrimerDiaVentas, DelLoginAlPdfDeLaFactura) {
    // What a new company brings: the standard designs and the first user's warehouse.
    EXPECT_GT(Numero("select count(*) from DisenosDocumentos where Genero = 'Ventas' and Documento = 'Factura'"), 0);
    EXPECT_EQ(Texto("select Almacen from Usuarios where CodigoUsuarios = 1"), "1");
    // The company's own data, as the new-company step leaves it.
    const std::map<QString, QString> emisor{{"NombreEmpresa", "Talleres Ribera SL"},
                                            {"NifEmpresa", "B12345674"},
                                            {"DireccionEmpresa", "Avenida del Puerto 45"},
                                            {"PostalEmpresa", "46023"},
                                            {"PoblacionEmpresa", "Valencia"},
                                            {"ProvinciaEmpresa", "Valencia"}};
    for (const auto& [item, valor] : emisor)
        empresa.ejecuta(
            QString("update or insert into Configuracion( Usuario, CodigoItem, ValorItem ) values( 'SYSDBA', '%1', "
                    "'%2' ) matching( Usuario, CodigoItem )")
                .arg(item, valor));
    // The company in the server folder, where the program looks on its first start.
    empresa.db().disconnect();
    ASSERT_TRUE(QFile::copy(empresa.ruta(), core::Carpetas::datos() + "EMPRESA26.FDB"));
    // The standard menu, as the program's first notice tells the user to choose; the modules as
    // the program makes them.
    {
        QSettings ini(TDMFactu::FicheroIniSistema(), fb::IniFile::format());
        ini.setValue("System/EdicionCompleta", "0");
    }
    modulos = std::make_unique<ModulosDatos>(Programa::TituloAplicacion());
    ventana = std::make_unique<THMENUFACTURACION>();
    ventana->resize(1024, 738);
    ventana->show();

    Persona persona;
    // The login: the password typed and Enter.
    persona.Cuando("THPALABRAPASO", [](QWidget* w) {
        auto* d = static_cast<THPALABRAPASO*>(w);
        Escribe(d->EPalabraPaso, "a");
        QTest::keyClick(d->EPalabraPaso, Qt::Key_Return);
    });
    ASSERT_TRUE(ventana->FormActivate()) << mensajes->textos().join(" | ").toStdString();
    EXPECT_FALSE(persona.Pendiente()) << "el login no se mostró";
    EXPECT_EQ(TAp().CodigoUsuario, 1);
    EXPECT_EQ(ventana->MenuActual(), "MMenuFacturacion");
    QApplication::processEvents();
    EXPECT_FALSE(pruebas::Captura(*ventana, "PrimerDiaVentana").isEmpty());
    mensajes->limpia();

    // The customer: the masters list from the menu, a new card from its navigator.
    PulsaMenu("Ventas", "Clientes");
    THCONSULTAS* consultas = Hija<THCONSULTAS>();
    ASSERT_NE(consultas, nullptr) << mensajes->textos().join(" | ").toStdString();
    ASSERT_NO_FATAL_FAILURE(NuevaFicha<THCLIENTES>(
        persona, *consultas,
        [](THCLIENTES& f) {
            EscribeCuenta(f, "1", "430000001", "Reformas Levante SL", "B98765432");
            Escribe(f.EDireccion, "Calle Mayor 12");
            Escribe(f.ECodigoPostal, "46001");
            QTest::keyClick(f.ECodigoPostal, Qt::Key_Tab);
            Escribe(f.EPoblacion, "Valencia");
        },
        20000));
    EXPECT_TRUE(persona.inesperadas.isEmpty()) << persona.inesperadas.join(" | ").toStdString() << " | "
                                               << mensajes->textos().join(" | ").toStdString();
    const QString cliente = Texto("select CodigoCuentas from Cuentas where Denominacion = 'Reformas Levante SL'");
    ASSERT_FALSE(cliente.isEmpty()) << mensajes->textos().join(" | ").toStdString();
    const QString numeroCliente = Texto("select Codigo from Cuentas where CodigoCuentas = '" + cliente + "'");
    // The first customer of the firm, as typed: number 1 on account 430000001.
    EXPECT_EQ(cliente, "430000001");
    EXPECT_EQ(numeroCliente, "1");
    EXPECT_EQ(Texto("select Nif from Cuentas where CodigoCuentas = '" + cliente + "'"), "B98765432");

    // The supplier, the same way from the purchases menu.
    PulsaMenu("Compras", "Proveedores");
    consultas = Hija<THCONSULTAS>();
    ASSERT_NE(consultas, nullptr);
    ASSERT_NO_FATAL_FAILURE(NuevaFicha<THPROVEEDORES>(persona, *consultas, [](THPROVEEDORES& f) {
        EscribeCuenta(f, "1", "400000001", "Suministros del Turia SA", "A46103834");
    }));
    const QString proveedor = Texto("select CodigoCuentas from Cuentas where Denominacion = 'Suministros del Turia SA'");
    ASSERT_FALSE(proveedor.isEmpty()) << mensajes->textos().join(" | ").toStdString();
    const QString numeroProveedor = Texto("select Codigo from Cuentas where CodigoCuentas = '" + proveedor + "'");

    // Two articles of that supplier, each with its price.
    PulsaMenu("Existencias", "Articulos");
    consultas = Hija<THCONSULTAS>();
    ASSERT_NE(consultas, nullptr);
    const struct {
        const char* codigo;
        const char* nombre;
        const char* precio;
    } articulos[] = {{"TOR6", "Tornillo hexagonal 6 mm", "0,35"}, {"PLA40", "Placa anclaje 40 mm", "12,75"}};
    for (const auto& a : articulos) {
        SCOPED_TRACE(a.codigo);
        ASSERT_NO_FATAL_FAILURE(NuevaFicha<THARTICULOS>(persona, *consultas, [&, a](THARTICULOS& f) {
            Escribe(f.ECodigo, a.codigo);
            QTest::keyClick(f.ECodigo, Qt::Key_Tab);
            Escribe(f.EDenominacion, a.nombre);
            QTest::keyClick(f.EDenominacion, Qt::Key_Tab);
            Escribe(f.ETarifas.first(), a.precio);
            QTest::keyClick(f.ETarifas.first(), Qt::Key_Tab);
            QTest::mouseClick(f.BAvPag1, Qt::LeftButton);
            Escribe(f.EProveedor1, numeroProveedor);
            QTest::keyClick(f.EProveedor1, Qt::Key_Tab);
        }));
        EXPECT_EQ(Texto(QString("select Denominacion from Articulos where CodigoArticulos = '%1'").arg(a.codigo)),
                  a.nombre)
            << mensajes->textos().join(" | ").toStdString();
    }
    mensajes->limpia();

    // The delivery note on the sales screen: a header and two lines typed in the grids with Enter.
    PulsaMenu("Ventas", "Albaranes y Facturas");
    auto* ventas = Hija<QWidget>();
    for (QMdiSubWindow* s : ventana->AreaMdi->subWindowList())
        if (s->widget()->inherits("THALBARANESFACTURAS")) ventas = s->widget();
    ASSERT_NE(ventas, nullptr);
    ASSERT_TRUE(ventas->inherits("THALBARANESFACTURAS"));
    auto* cab = ventas->findChild<TIBGridGet*>("BCabVentas");
    auto* lin = ventas->findChild<TIBGridGet*>("BLinVentas");
    auto* navegador = ventas->findChild<TIBNavegador*>("NDocumentos");
    ASSERT_TRUE(cab && lin && navegador);
    QTest::mouseClick(cab->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    cab->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(cab, Qt::Key_Insert);
    ASSERT_TRUE(cab->Insertando()) << mensajes->textos().join(" | ").toStdString();
    RecorreFila(*cab, {{"ALBARAN", "A"}, {"CODIGO", numeroCliente}, {"FECHADOCUMENTO", "0503"}}, QString());
    ASSERT_FALSE(cab->Editando()) << mensajes->textos().join(" | ").toStdString();
    const QString documento = Texto("select max( Documento ) from CabVentas");
    ASSERT_FALSE(documento.isEmpty()) << mensajes->textos().join(" | ").toStdString();
    EXPECT_EQ(Texto("select Cliente from CabVentas where Documento = " + documento), cliente);
    // A customer like any other, not the counter customer: its name on the header, on screen and stored.
    ASSERT_TRUE(cab->DataSource() && cab->DataSource()->dataSet());
    EXPECT_EQ(cab->DataSource()->dataSet()->fieldByName("Denominacion").asString().trimmed(), "Reformas Levante SL");
    EXPECT_EQ(Texto("select Denominacion from CabVentas where Documento = " + documento), "Reformas Levante SL");
    const QString albaran = Texto("select Albaran from CabVentas where Documento = " + documento);
    EXPECT_TRUE(albaran.startsWith('A')) << albaran.toStdString();

    const struct {
        const char* articulo;
        const char* unidades;
    } lineas[] = {{"TOR6", "250"}, {"PLA40", "4"}};
    for (const auto& l : lineas) {
        SCOPED_TRACE(l.articulo);
        recorridas.clear();
        if (!lin->Insertando()) {
            lin->setFocus(Qt::MouseFocusReason);
            QTest::keyClick(lin, Qt::Key_Insert);
        }
        ASSERT_TRUE(lin->Insertando()) << mensajes->textos().join(" | ").toStdString();
        // The last column's Enter saves the line and opens the next one.
        RecorreFila(*lin, {{"ARTICULO", l.articulo}, {"UNIDADES", l.unidades}}, "PARADA");
    }
    if (lin->Editando()) QTest::keyClick(lin->EditorCelda(), Qt::Key_Escape);
    EXPECT_EQ(Numero("select count(*) from LinVentas where Documento = " + documento), 2)
        << mensajes->textos().join(" | ").toStdString();

    // The invoicing run from its form: the series and the date typed, then "Procesar".
    mensajes->limpia();
    persona.Cuando("THFACTURARALBARANESVENTAS", [](QWidget* w) {
        auto* f = static_cast<THFACTURARALBARANESVENTAS*>(w);
        Escribe(f->Serie, "F");
        Escribe(f->EFechaFactura, "0503");
        QTest::mouseClick(f->FBProcesar, Qt::LeftButton);
        QTest::mouseClick(f->FBVolver, Qt::LeftButton);
    });
    persona.Siempre("THCONFIRMARFACTURACIONVENTAS", [](QWidget* w) { QTest::keyClick(w, Qt::Key_Return); });
    PulsaMenu("Ventas", "Facturar Albaranes");
    ASSERT_TRUE(Espera([&] { return !persona.Pendiente() && !QApplication::activeModalWidget(); }));
    const QString factura = Texto("select Factura from CabVentas where Documento = " + documento);
    ASSERT_FALSE(factura.isEmpty()) << mensajes->textos().join(" | ").toStdString();
    EXPECT_TRUE(mensajes->textos().contains("1 Facturas Creadas ")) << mensajes->textos().join(" | ").toStdString();

    // The invoice printed from the sales screen, to PDF through the output dialog.
    mensajes->limpia();
    PulsaMenu("Ventas", "Albaranes y Facturas");
    const QString pdf = FuncionesFicheros::MisDocumentos() + "/FacturaPrimerDia.pdf";
    QFile::remove(pdf);
    // The cash-customer question ("Facturas Contado") is for the counter customer only; should it
    // come, it is noted and answered so that the print goes on and the rest is still checked.
    persona.Siempre("THCONTADO", [](QWidget* w) {
        if (auto* ok = w->findChild<QPushButton*>("BOk")) QTest::mouseClick(ok, Qt::LeftButton);
    });
    persona.Cuando("TSETUPIMPRESORA", [](QWidget* w) {
        auto* d = static_cast<TSETUPIMPRESORA*>(w);
        d->KPdf->setFocus(Qt::TabFocusReason);
        QTest::keyClick(d->KPdf, Qt::Key_Space);
        QTest::mouseClick(d->BOk, Qt::LeftButton);
    });
    QTest::mouseClick(navegador->Boton(TIBNavegador::bnImprimir), Qt::LeftButton);
    ASSERT_TRUE(Espera([&] { return !persona.Pendiente() && !QApplication::activeModalWidget(); }, 20000))
        << persona.vistas.join(" | ").toStdString() << " / " << persona.inesperadas.join(" | ").toStdString() << " / "
        << mensajes->textos().join(" | ").toStdString() << " / "
        << (QApplication::activeModalWidget() ? QApplication::activeModalWidget()->metaObject()->className() : "-");
    ASSERT_TRUE(QFile::exists(pdf)) << pdf.toStdString() << " | " << mensajes->textos().join(" | ").toStdString();
    EXPECT_TRUE(persona.inesperadas.isEmpty()) << persona.inesperadas.join(" | ").toStdString();
    EXPECT_FALSE(persona.vistas.contains("THCONTADO")) << persona.vistas.join(" | ").toStdString();
    EXPECT_EQ(Numero("select count(*) from Contado"), 0);
    EXPECT_EQ(Texto("select Denominacion from CabVentas where Documento = " + documento), "Reformas Levante SL");

    // The sales screen and the quotes screen as the user sees them on this first day.
    ventas->resize(1010, 640);
    EXPECT_FALSE(pruebas::Captura(*ventana, "PrimerDiaVentas").isEmpty());
    PulsaMenu("Pedidos", "Presupuestos Ventas");
    QWidget* presupuestos = nullptr;
    ASSERT_TRUE(Espera([&] {
        for (QMdiSubWindow* s : ventana->AreaMdi->subWindowList())
            if (s->widget()->inherits("THPEDIDOSVENTAS")) presupuestos = s->widget();
        return presupuestos != nullptr;
    })) << mensajes->textos().join(" | ").toStdString();
    EXPECT_FALSE(pruebas::Captura(*ventana, "PrimerDiaPresupuestos").isEmpty());

    if (!pruebas::Hay("pdftotext")) GTEST_SKIP() << "sin pdftotext";
    const QString texto = pruebas::PdfATexto(pdf, true);
    std::printf("%s\n", qPrintable(texto));
    // Issuer, customer, the two lines, the VAT and the total, as the database holds them.
    const auto Contiene = [&texto](const QString& que) {
        return texto.contains(que) ? ::testing::AssertionSuccess()
                                   : ::testing::AssertionFailure() << "falta \"" << que.toStdString() << "\"";
    };
    for (const char* item : {"NombreEmpresa", "NifEmpresa", "DireccionEmpresa", "PoblacionEmpresa"})
        EXPECT_TRUE(Contiene(Texto(QString("select ValorItem from Configuracion where Usuario = 'SYSDBA' and "
                                           "CodigoItem = '%1'")
                                       .arg(item))));
    // The customer: its number as the header holds it, its name and tax id as its card holds them.
    EXPECT_EQ(Texto("select Codigo from CabVentas where Documento = " + documento), numeroCliente);
    EXPECT_TRUE(QRegularExpression("Cliente\\s+" + numeroCliente + "\\b").match(texto).hasMatch());
    EXPECT_TRUE(Contiene(Texto("select Denominacion from CabVentas where Documento = " + documento)));
    EXPECT_TRUE(Contiene(Texto("select Nif from Cuentas where CodigoCuentas = '" + cliente + "'")));
    EXPECT_FALSE(texto.contains("CONTADO"));
    EXPECT_TRUE(Contiene(factura));
    for (const char* orden : {"min", "max"}) {
        const QString linea = QString(" from LinVentas where Primario = ( select %1( Primario ) from LinVentas where "
                                      "Documento = %2 )")
                                  .arg(orden, documento);
        EXPECT_TRUE(Contiene(Texto("select Denominacion" + linea)));
        EXPECT_TRUE(Contiene(Importe(Numero("select Precio" + linea))));
        EXPECT_TRUE(Contiene(Importe(Numero("select Importe" + linea))));
    }
    const QString tot = " from TotVentas where Documento = " + documento;
    for (int clase = 1; clase <= 3; ++clase) {
        const double base = Numero(QString("select Base%1").arg(clase) + tot);
        if (base == 0) continue;
        EXPECT_TRUE(Contiene(Importe(base)));
        EXPECT_TRUE(Contiene(Importe(Numero(QString("select Iva%1").arg(clase) + tot))));
    }
    EXPECT_TRUE(Contiene(Importe(Numero("select Totales" + tot))));
    // The page as a picture, for a person to look at.
    QTemporaryDir carpeta;
    const QStringList paginas = pruebas::PdfAPng(pdf, carpeta.path(), 80);
    ASSERT_EQ(paginas.size(), 1);
    QDir().mkpath(pruebas::CarpetaCapturas());
    const QString captura = QDir(pruebas::CarpetaCapturas()).filePath("PrimerDiaFactura.png");
    QFile::remove(captura);
    EXPECT_TRUE(QFile::copy(paginas.first(), captura));
}

}  // namespace
