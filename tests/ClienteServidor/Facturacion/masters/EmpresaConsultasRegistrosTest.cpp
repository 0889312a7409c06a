// The masters hub's navigator on a copy of the template company: the customer and supplier cards
// opened with their presets (the real cards), the article cards by kind (a stand-in), an absent
// card, the laboratory deletes, the search left with Escape, the articles filter, the periodic
// projection's total, the references of a "44" account and the customers list printed to a file.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QDeadlineTimer>
#include <functional>
#include <memory>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesModulos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMKestrima.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProcesos.h"
#include "ClienteServidor/Facturacion/negocio/maestros/ProyeccionPeriodicos.h"
#include "ClienteServidor/Facturacion/masters/RegistroMaestros.h"
#include "ClienteServidor/Facturacion/masters/THCLIENTES.h"
#include "ClienteServidor/Facturacion/masters/THCONSULTAS.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "ClienteServidor/Facturacion/shell/THLISTADOTABLAS.h"
#include "IBObjetos/core/Carpetas.h"
#include "IBObjetos/core/FuncionesFicheros.h"
#include "IBObjetos/core/Reloj.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/print/EntornoImpresion.h"
#include "IBObjetos/print/IBQReportGet.h"
#include "IBObjetos/print/SistemaImpresoras.h"
#include "IBObjetos/print/TIBListador.h"
#include "IBObjetos/print/TSETUPIMPRESORA.h"
#include "IBObjetos/ui/TIBBoton.h"
#include "IBObjetos/ui/TIBGet.h"
#include "IBObjetos/ui/TIBGridGet.h"
#include "IBObjetos/ui/TIBListBoxGet.h"
#include "IBObjetos/ui/TIBPaginaControlGet.h"
#include "tests/support/CapturasPrueba.h"
#include "tests/support/FilasPrueba.h"
#include "tests/support/HerramientasPdf.h"
#include "tests/support/ModulosPrueba.h"

// A card of another area as the hub sees it: the children it names (a "C..." name is a combo of
// "No", "Si", "Pn"; "P..." a page control holding the "T..." pages; the rest edits), the named
// operations it records, and a modal run that hands the card to the test.
class FichaFalsa : public QDialog {
    Q_OBJECT
public:
    // Builds the children in the order named. A "P..." name makes a page control, and later "T..."
    // names become its pages; a second "P..." name such as "PanelArticulos" starts another
    // control, and a "T..." name before any "P..." falls through to the rules below it. Names
    // starting with "C" or "MC" become combos and the rest edits, each carrying its name as its
    // object name.
    FichaFalsa(QWidget* padre, const QStringList& hijos, std::function<int(FichaFalsa&)> alEjecutar)
        : QDialog(padre), alEjecutar_(std::move(alEjecutar)) {
        QTabWidget* paginas = nullptr;
        for (const QString& h : hijos) {
            QWidget* w = nullptr;
            if (h.startsWith(u'P')) {
                paginas = new QTabWidget(this);
                w = paginas;
            } else if (h.startsWith(u'T') && paginas) {
                w = new QWidget;
                paginas->addTab(w, h);
            } else if (h.startsWith(u'C') || h.startsWith(QLatin1String("MC"))) {
                auto* c = new QComboBox(this);
                c->addItems({"No", "Si", "Pn"});
                // Combos start on "Pn", so a test that reads another value knows the hub changed
                // it.
                c->setCurrentIndex(2);
                w = c;
            } else {
                w = new QLineEdit(this);
            }
            w->setObjectName(h);
        }
    }
    // Invokable, so the hub can call these by name through Qt's meta-object system; each one only
    // records its name in `llamadas`.
    Q_INVOKABLE void DesconectaCamposMarcados() { llamadas << "DesconectaCamposMarcados"; }
    Q_INVOKABLE void OcultaCamposHosteleria() { llamadas << "OcultaCamposHosteleria"; }
    Q_INVOKABLE void CargaFotografia() { llamadas << "CargaFotografia"; }
    // exec runs the test's callback instead of a modal loop, and a card built with no callback is
    // simply rejected.
    int exec() override { return alEjecutar_ ? alEjecutar_(*this) : int(QDialog::Rejected); }

    // A combo is read first, then an edit; "(no está)" marks a name the card never created.
    QString Texto(const char* nombre) const {
        if (auto* c = findChild<QComboBox*>(nombre)) return c->currentText();
        auto* e = findChild<QLineEdit*>(nombre);
        return e ? e->text() : QString("(no está)");
    }
    bool Activo(const char* nombre) const { return findChild<QWidget*>(nombre)->isEnabled(); }
    // Gives the current page's name on the first page control found, or an empty string when the
    // card has none.
    QString Pagina() const {
        auto* p = findChild<QTabWidget*>();
        return p ? p->currentWidget()->objectName() : QString();
    }

    // The names of the invokable operations, in the order they were called.
    QStringList llamadas;

private:
    std::function<int(FichaFalsa&)> alEjecutar_;
};

namespace {

// The state of the page control of a real card.
QString PaginaDe(QDialog& d, const char* control) {
    auto* p = d.findChild<QTabWidget*>(control);
    return p && p->currentWidget() ? p->currentWidget()->objectName() : QString();
}

// An absent widget counts as disabled.
bool Activo(QDialog& d, const char* nombre) {
    auto* w = d.findChild<QWidget*>(nombre);
    return w && w->isEnabled();
}

class EmpresaConsultasRegistros : public pruebas::ConModulosEmpresa {
protected:
    // Every test prints to the test printers, and the printing environment is put back in
    // TearDown.
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        TAp().EdicionCompleta = 0;
        TAp().PerfilUsuario = "Administrador";
        EntornoImpresion::reinicia(std::make_unique<ImpresorasPrueba>());
    }
    void TearDown() override {
        // The hub is destroyed before the test registrations are dropped and the deferred deletes
        // flushed; printing is reset after that.
        hub.reset();
        registros_.clear();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EntornoImpresion::reinicia();
        ConModulosEmpresa::TearDown();
    }

    // Each call builds a fresh hub and destroys the previous one, so a reference from an earlier
    // call must not be used afterwards.
    THCONSULTAS& Hub() {
        hub = std::make_unique<THCONSULTAS>();
        return *hub;
    }

    // A stand-in registered for the test.
    void Falsa(const QString& clase, const QStringList& hijos, std::function<int(FichaFalsa&)> alEjecutar) {
        registros_.push_back(std::make_unique<RegistroFormularios::Temporal>(clase, [hijos, alEjecutar](QWidget* p) {
            return new FichaFalsa(p, hijos, alEjecutar);
        }));
    }
    // Registers an empty factory, so the hub finds the class with nothing to build.
    void Ausente(const QString& clase) {
        registros_.push_back(std::make_unique<RegistroFormularios::Temporal>(clase, RegistroFormularios::Fabrica()));
    }
    // The real card of this issue, registered for the test only.
    void Real(const QString& clase, void (*registra)()) {
        RegistroFormularios& r = RegistroFormularios::instancia();
        const RegistroFormularios::Fabrica antes = r.FabricaDe(clase);
        registra();
        const RegistroFormularios::Fabrica real = r.FabricaDe(clase);
        r.Registra(clase, antes);
        registros_.push_back(std::make_unique<RegistroFormularios::Temporal>(clase, real));
    }

    // The defaults give a visible, non-obsolete account in the current period. The `mas` columns
    // are copied over them, adding or replacing, e.g. TipoCuenta "DOC".
    void Cuenta(const QString& cuenta, int codigo, const QString& nombre, const pruebas::Columnas& mas = {}) {
        pruebas::Columnas c{{"CodigoCuentas", cuenta}, {"Codigo", codigo}, {"Denominacion", nombre},
                            {"Visible", "Si"},         {"Obsoleto", "No"}, {"Periodo", TAp().Periodo}};
        for (auto i = mas.begin(); i != mas.end(); ++i) c[i.key()] = i.value();
        pruebas::InsertaFila(empresa.db(), "Cuentas", c);
    }
    void Articulo(const QString& codigo, const QString& nombre, const pruebas::Columnas& mas = {}) {
        pruebas::Columnas c{{"CodigoArticulos", codigo}, {"Denominacion", nombre}, {"Obsoleto", "No"}};
        for (auto i = mas.begin(); i != mas.end(); ++i) c[i.key()] = i.value();
        pruebas::InsertaFila(empresa.db(), "Articulos", c);
    }

    // Walks the dataset from its first row and leaves it past the last, so any check on the
    // current row must come first; a closed dataset gives an empty list.
    static QStringList Columna(TIBDataGet& d, const char* campo) {
        QStringList r;
        if (!d.active()) return r;
        for (d.first(); !d.eof(); d.next()) r << d.fieldByName(campo).asString().trimmed();
        return r;
    }
    // Returns the first column of the first row, trimmed, or "sin filas" when the query returns
    // nothing.
    QString Uno(const QString& sql) {
        const auto filas = pruebas::Filas(empresa.db(), sql);
        return filas.empty() ? QString("sin filas") : filas.front().front().asString().trimmed();
    }

    std::unique_ptr<THCONSULTAS> hub;
    // The registrations made by Falsa, Ausente and Real; they are dropped in TearDown after the
    // hub.
    std::vector<std::unique_ptr<RegistroFormularios::Temporal>> registros_;
};

// What the hub's modal run found on the card.
struct Vista {
    int veces = 0;
    QString titulo, pagina, codigo;
    bool codigoActivo = false, contableActivo = false, aCodigoActivo = false;
    fb::DataSetState estado = fb::DataSetState::Inactive;
};

TEST_F(EmpresaConsultasRegistros, ClientesYProveedoresSeAbrenConSusAjustes) {
    Real("THCLIENTES", RegistraTHCLIENTES);
    Real("THPROVEEDORES", RegistraTHPROVEEDORES);
    Cuenta("430009001", 9001, "CLIENTE ALFA");
    Cuenta("400009002", 9002, "PROVEEDOR BETA");
    // The main window in van-sale mode.
    QObject principal;
    principal.setProperty("AutoVentaActiva", "Si");
    DMProcesos().VentanaPrincipal = &principal;

    THCONSULTAS& h = Hub();
    TIBDataGet& c = DMFactu().FCuentas;
    Vista v;
    // The card is read and rejected, never run, so nothing it shows is posted.
    h.EjecutaDialogo = [&](QDialog& d) {
        ++v.veces;
        v.titulo = d.windowTitle();
        v.codigoActivo = Activo(d, "ECodigo");
        v.contableActivo = Activo(d, "ECodigoContable");
        v.aCodigoActivo = Activo(d, "ACodigo");
        // Only the customers card has "PClientes", so the page is read from that control there and
        // from "PProveedores" otherwise.
        v.pagina = PaginaDe(d, d.findChild<QTabWidget*>("PClientes") ? "PClientes" : "PProveedores");
        if (auto* e = d.findChild<QLineEdit*>("ECodigo")) v.codigo = e->text();
        v.estado = c.state();
        return int(QDialog::Rejected);
    };

    // On insert the dataset is in Insert while the card is up and both code fields are open.
    h.MuestraClientes();
    h.NFicherosAlInsertar();
    EXPECT_EQ(v.veces, 1);
    EXPECT_TRUE(v.titulo.startsWith("Altas Clientes")) << v.titulo.toStdString();
    EXPECT_EQ(v.estado, fb::DataSetState::Insert);
    EXPECT_TRUE(v.codigoActivo);
    EXPECT_TRUE(v.contableActivo);
    EXPECT_EQ(v.pagina, "TabAutoVenta");
    // Whatever the card did not post is not left pending.
    EXPECT_EQ(c.state(), fb::DataSetState::Browse);

    // On edit both codes are closed, and the van-sale page is still the one chosen.
    h.NFicherosAlEditar();
    EXPECT_TRUE(v.titulo.startsWith("Mantenimiento Clientes")) << v.titulo.toStdString();
    EXPECT_EQ(v.estado, fb::DataSetState::Edit);
    EXPECT_FALSE(v.codigoActivo);
    EXPECT_FALSE(v.contableActivo);
    EXPECT_FALSE(v.aCodigoActivo);
    EXPECT_EQ(v.pagina, "TabAutoVenta");

    // Hairdressers: the supplier's account follows from its number.
    DMProcesos().VentanaPrincipal = nullptr;
    TAp().Peluqueria = "Si";
    // A hairdresser supplier insert starts with an empty code and keeps the account field closed.
    h.MuestraProveedores();
    h.NFicherosAlInsertar();
    EXPECT_TRUE(v.titulo.startsWith("Altas Proveedores")) << v.titulo.toStdString();
    EXPECT_EQ(v.estado, fb::DataSetState::Insert);
    EXPECT_TRUE(v.codigoActivo);
    EXPECT_TRUE(v.codigo.isEmpty());
    EXPECT_FALSE(v.contableActivo);
    TAp().Peluqueria = "No";
    // The same insert with the option off opens the account field again.
    h.NFicherosAlInsertar();
    EXPECT_TRUE(v.contableActivo);

    h.NFicherosAlEditar();
    EXPECT_TRUE(v.titulo.startsWith("Mantenimiento Proveedores")) << v.titulo.toStdString();
    EXPECT_EQ(v.estado, fb::DataSetState::Edit);
    EXPECT_FALSE(v.codigoActivo);
    EXPECT_FALSE(v.contableActivo);
    EXPECT_EQ(c.state(), fb::DataSetState::Browse);
    // Five runs: customer insert and edit, then supplier insert twice and edit.
    EXPECT_EQ(v.veces, 5);
    EXPECT_TRUE(mensajes->textos().isEmpty()) << mensajes->textos().join('\n').toStdString();
}

// A customer added through the hub, typed on the real card with keys: the list keeps every
// customer it showed and stands on the new one, after the save, after a refresh and in the hub
// opened again (it showed the new customer alone).
TEST_F(EmpresaConsultasRegistros, ElClienteAnadidoNoDejaSoloEnLaLista) {
    Real("THCLIENTES", RegistraTHCLIENTES);
    Cuenta("430009001", 9001, "CLIENTE ALFA");
    Cuenta("430009002", 9002, "CLIENTE BETA");
    // Starts with no customer chosen; after the save the field holds the new one.
    DMFactu().ClienteBusqueda = 0;
    THCONSULTAS& h = Hub();
    h.resize(900, 600);
    // The hub is shown so the key presses reach real, focused widgets.
    h.show();
    h.MuestraClientes();
    TIBDataGet& c = DMFactu().FCuentas;
    const QStringList antes = Columna(c, "Codigo");
    ASSERT_GE(antes.size(), 2);

    QString tecleado;
    // Drives the real card by keyboard: "0" into the code and the account, then the name, each
    // field left with Tab. The code shown afterwards, with its dots removed, must equal the code
    // saved in the table.
    h.EjecutaDialogo = [&](QDialog& d) {
        auto* f = qobject_cast<THCLIENTES*>(&d);
        EXPECT_TRUE(f);
        if (!f) return int(QDialog::Rejected);
        f->show();
        QApplication::setActiveWindow(f);
        f->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(f));
        f->ECodigo->setFocus();
        QTest::keyClicks(f->ECodigo, "0");
        QTest::keyClick(f->ECodigo, Qt::Key_Tab);
        f->ECodigoContable->setFocus();
        QTest::keyClicks(f->ECodigoContable, "0");
        QTest::keyClick(f->ECodigoContable, Qt::Key_Tab);
        f->EDenominacion->setFocus();
        QTest::keyClicks(f->EDenominacion, "CLIENTE NUEVO DEL HUB");
        QTest::keyClick(f->EDenominacion, Qt::Key_Tab);
        tecleado = f->ECodigo->text().remove('.').trimmed();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
        EXPECT_TRUE(f->BOk->isVisible());
        // Space on the focused OK button presses it, and the card's own result is returned to the
        // hub.
        QTest::keyClick(f->BOk, Qt::Key_Space);
        return f->result();
    };
    // Insert on the list, as the user adds a customer.
    QApplication::setActiveWindow(&h);
    // The add is started with the Insert key on the customers grid, as a user would do it from the
    // list.
    h.BClientes->setFocus();
    QTest::keyClick(h.BClientes, Qt::Key_Insert);
    // The whole add, card included, raised no message.
    EXPECT_TRUE(mensajes->textos().isEmpty()) << mensajes->textos().join('|').toStdString();
    const QString nuevo = Uno("select Codigo from Cuentas where Denominacion = 'CLIENTE NUEVO DEL HUB'");
    ASSERT_NE(nuevo, "sin filas");
    EXPECT_EQ(tecleado, nuevo);
    EXPECT_EQ(DMFactu().ClienteBusqueda, nuevo.toInt());

    // The current row is checked before Columna, because Columna moves the cursor to the end.
    const auto compruebaLista = [&](const char* cuando) {
        SCOPED_TRACE(cuando);
        EXPECT_EQ(c.fieldByName("Codigo").asString().trimmed(), nuevo);
        const QStringList ahora = Columna(c, "Codigo");
        for (const QString& n : antes) EXPECT_TRUE(ahora.contains(n)) << n.toStdString();
        EXPECT_TRUE(ahora.contains(nuevo));
    };
    compruebaLista("tras grabar");
    // Ctrl+R on the grid refreshes the list.
    QTest::keyClick(h.BClientes, Qt::Key_R, Qt::ControlModifier);
    compruebaLista("tras refrescar");
    const QString captura = pruebas::Captura(h, "clientes");
    EXPECT_FALSE(captura.isEmpty());
    // A new hub replaces the one behind `h`, which is not used again.
    Hub().MuestraClientes();
    compruebaLista("en el hub abierto de nuevo");
}

// The status bar's clock keeps time while the hub is open (it showed the moment it was made).
TEST_F(EmpresaConsultasRegistros, ElRelojDeLaBarraSigueLaHora) {
    const QDateTime inicio = pruebas::AhoraPrueba();
    THCONSULTAS& h = Hub();
    // The clock is a named timer that ticks every second.
    auto* reloj = h.findChild<QTimer*>("RelojBarra");
    ASSERT_TRUE(reloj);
    EXPECT_TRUE(reloj->isActive());
    EXPECT_EQ(reloj->interval(), 1000);
    const auto hora = [&h] {
        QStringList textos;
        for (const QLabel* l : h.findChild<QWidget*>("Barra")->findChildren<QLabel*>()) textos << l->text();
        return textos.join('|');
    };
    // The start time shows at once, as day, month, two-digit year, hours, minutes and seconds.
    EXPECT_TRUE(hora().contains(inicio.toString("dd/MM/yy hh:mm:ss"))) << hora().toStdString();
    const QDateTime luego = inicio.addSecs(75);
    // The test clock moves 75 seconds on and the interval drops to 1 ms, so the next tick comes at
    // once. Events are then processed for up to 2 seconds until the label shows the new time.
    core::Reloj::fija(luego);
    reloj->setInterval(1);
    const QDeadlineTimer plazo(2000);
    while (!hora().contains(luego.toString("dd/MM/yy hh:mm:ss")) && !plazo.hasExpired())
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_TRUE(hora().contains(luego.toString("dd/MM/yy hh:mm:ss"))) << hora().toStdString();
}

TEST_F(EmpresaConsultasRegistros, LasAltasDeArticulosPorTipoYUnaFichaAusente) {
    Articulo("ZZ001", "TORNILLO");
    DMFactu().CodigoBusqueda = "ZZ";
    THCONSULTAS& h = Hub();
    h.MuestraArticulos();

    // An absent card says so and leaves the shared articles alone.
    Ausente("THARTICULOS");
    // Query type 2 inserts an article; with no factory the only effect is the not-available
    // message.
    DMFactu().TipoConsulta = 2;
    h.NFicherosAlInsertar();
    EXPECT_EQ(mensajes->textos(), QStringList{RegistroFormularios::TextoNoDisponible("THARTICULOS")});
    EXPECT_EQ(DMFactu().FArticulos.state(), fb::DataSetState::Browse);

    struct Caso {
        quint8 tipo;
        const char* titulo;
        const char* familia;
        const char* producto;  // the kind combo
        const char* pagina;
        bool tipoProVisible;
        const char* lista;  // what the reloaded list's statement selects
    };
    // The card's children, named as the hub looks them up. The "P" and "T" names build two page
    // controls, and the second one, "PanelArticulos", is left with no pages.
    const QStringList hijos{"ECodigo",     "EFamilia",           "CProducto",     "CTipoPro",
                            "MCArticulos", "PArticulos",         "TGenerales",    "TabPartidas",
                            "TStock",      "TabArticulosTactil", "PanelArticulos"};
    OpModulos().MoldesCeramicosPR = "Si";
    DMFactu().TipoProductoMolde = 1;
    // Each case gives the title prefix, the family filled in, the kind combo, the page shown,
    // whether the process type shows and what the reload selects. For example, 64 opens on
    // "TabPartidas" with family "Partidas", and the reload's statement contains 'Pa'.
    for (const Caso& k : {Caso{2, "Altas Articulos", "", "No", "TGenerales", true, "Obsoleto"},
                          Caso{64, "Altas Partidas", "Partidas", "Pn", "TabPartidas", true, "'Pa'"},
                          Caso{65, "Altas Epigrafes", "Epígrafes", "Pn", "TGenerales", true, "'Ep'"},
                          Caso{76, "Altas Articulos", "", "Si", "TGenerales", false, "'Pn'"}}) {
        SCOPED_TRACE(k.tipo);
        FichaFalsa* vista = nullptr;
        QString titulo, familia, producto, pagina, combo;
        bool tipoPro = false, codigo = false;
        fb::DataSetState estado{};
        // Each case registers the card again and reads it inside the modal run, while the card
        // still exists.
        Falsa("THARTICULOS", hijos, [&](FichaFalsa& f) {
            vista = &f;
            titulo = f.windowTitle();
            familia = f.Texto("EFamilia");
            producto = f.Texto("CProducto");
            combo = f.Texto("MCArticulos");
            pagina = f.Pagina();
            // isHidden is used rather than isVisible because the card is never shown.
            tipoPro = !f.findChild<QWidget*>("CTipoPro")->isHidden();
            codigo = f.Activo("ECodigo");
            estado = DMFactu().FArticulos.state();
            EXPECT_TRUE(f.llamadas.contains("DesconectaCamposMarcados"));
            return int(QDialog::Rejected);
        });
        DMFactu().TipoConsulta = k.tipo;
        h.NFicherosAlInsertar();
        ASSERT_NE(vista, nullptr);
        EXPECT_TRUE(titulo.startsWith(k.titulo)) << titulo.toStdString();
        EXPECT_EQ(familia, k.familia);
        EXPECT_EQ(producto, k.producto);
        EXPECT_EQ(pagina, k.pagina);
        EXPECT_EQ(tipoPro, k.tipoProVisible);
        EXPECT_TRUE(codigo);
        EXPECT_EQ(estado, fb::DataSetState::Insert);
        // The moulds' products start on the first entry of the card's process combo.
        if (k.tipo == 76) {
            EXPECT_EQ(combo, "No");
        }
        // The list of the kind is reloaded afterwards.
        EXPECT_EQ(DMFactu().FArticulos.state(), fb::DataSetState::Browse);
        EXPECT_TRUE(DMFactu().FArticulos.selectSql.join(' ').contains(k.lista));
        // Cleared, so the next case's check sees only its own reload.
        DMFactu().FArticulos.selectSql.clear();
    }
    // Across all the cases, the only message is the one from the absent card.
    EXPECT_EQ(mensajes->textos().size(), 1);
}

TEST_F(EmpresaConsultasRegistros, UnDoctorConDocumentosNoSeBorraYConDosMarcadosNadaPasa) {
    TAp().EdicionCompleta = 1;
    // Two doctor accounts, told apart by CodigoP; only D0001 gets a sales document.
    for (const auto& [cuenta, codigo, nombre] :
         {std::tuple{"430200001", "D0001", "DOCTOR USADO"}, std::tuple{"430200002", "D0002", "DOCTOR LIBRE"}})
        Cuenta(cuenta, 0, nombre, {{"CodigoP", codigo}, {"TipoCuenta", "DOC"}});
    empresa.ejecuta("insert into CabVentas( Documento, Doctor ) values ( 900001, 'D0001' )");

    THCONSULTAS& h = Hub();
    h.MuestraDoctores();
    ASSERT_EQ(DMFactu().TipoConsulta, 52);
    TIBDataGet& doctores = DMKestrima().VDoctor;
    ASSERT_EQ(Columna(doctores, "CodigoDoctor"), QStringList({"D0001", "D0002"}));
    doctores.first();
    // With D0001 current, the delete is refused because of its document.
    h.NFicherosAlBorrar();
    // Refused at once: no confirmation is asked.
    EXPECT_EQ(mensajes->textos(), QStringList{"Imposible Borrar Doctor con Documentos ..."});
    EXPECT_EQ(Uno("select count(*) from Cuentas where TipoCuenta = 'DOC'"), "2");

    mensajes->limpia();
    // With both rows marked, the delete does nothing at all: no question, no message, and both
    // accounts are kept.
    h.BDoctor->selectAll();
    ASSERT_EQ(h.BDoctor->SelectedRows().size(), 2);
    h.NFicherosAlBorrar();
    EXPECT_TRUE(mensajes->textos().isEmpty()) << mensajes->textos().join('\n').toStdString();
    EXPECT_EQ(Uno("select count(*) from Cuentas where TipoCuenta = 'DOC'"), "2");
}

TEST_F(EmpresaConsultasRegistros, ElProductoDeLaboratorioSeBorraEnteroONada) {
    TAp().EdicionCompleta = 1;
    // The product is the article whose Barras2 names it, with its bill of materials.
    Articulo("PR0001", "CORONA", {{"Barras2", "P1"}, {"Producto", "Si"}});
    Articulo("MAT01", "METAL");
    empresa.ejecuta(
        "insert into Escandallos( Primario, Producto, Articulo, Denominacion, Unidades ) "
        "values ( 1, 'P1', 'MAT01', 'METAL', 2 )");
    THCONSULTAS& h = Hub();
    h.MuestraProductos();
    ASSERT_EQ(DMFactu().TipoConsulta, 55);
    ASSERT_EQ(Columna(DMKestrima().VProducto, "CodigoProducto"), QStringList{"P1"});
    DMKestrima().VProducto.first();

    // A failure in the second step leaves the first undone too.
    empresa.ejecuta("create exception ExPrueba 'borrado impedido'");
    empresa.ejecuta(
        "create trigger TrPruebaBorra for Articulos active before delete position 0 as "
        "begin exception ExPrueba; end");
    // Ok confirms the delete.
    mensajes->respuestas = {core::Respuesta::Ok};
    h.NFicherosAlBorrar();
    EXPECT_EQ(mensajes->textos(),
              QStringList({"Esta Ud. Seguro de Borrar el Producto ...", "Imposible Borrar Producto ...."}));
    EXPECT_EQ(Uno("select count(*) from Escandallos where Producto = 'P1'"), "1");
    EXPECT_EQ(Uno("select count(*) from Articulos where Barras2 = 'P1'"), "1");

    empresa.ejecuta("drop trigger TrPruebaBorra");
    mensajes->limpia();
    mensajes->respuestas = {core::Respuesta::Ok};
    // The cursor goes back to the first row before the retry.
    DMKestrima().VProducto.first();
    h.NFicherosAlBorrar();
    EXPECT_EQ(mensajes->textos(), QStringList{"Esta Ud. Seguro de Borrar el Producto ..."});
    EXPECT_EQ(Uno("select count(*) from Escandallos where Producto = 'P1'"), "0");
    EXPECT_EQ(Uno("select count(*) from Articulos where Barras2 = 'P1'"), "0");
    // ProductoActual keeps the deleted product's code.
    EXPECT_EQ(QString(DMKestrima().ProductoActual.Codigo), "P1");
}

TEST_F(EmpresaConsultasRegistros, LaBusquedaDejadaConEscapeNoRecargaLaLista) {
    Cuenta("430009001", 9001, "ALFA");
    Cuenta("430009002", 9002, "BETA");
    THCONSULTAS& h = Hub();
    h.MuestraClientes();
    ASSERT_EQ(Columna(DMFactu().FCuentas, "Codigo"), QStringList({"9001", "9002"}));
    // The last row, 9002, is current, so the search opens on BETA.
    DMFactu().FCuentas.last();

    // The search as the user leaves it: Escape, or a choice of customer 9002.
    QString texto;
    int tipo = -1;
    bool elige = false;
    // The card leaves its modal loop through a zero timer, which fires inside the loop started by
    // QDialog::exec; calling the base exec avoids this class's own override. `elige` is copied
    // when the card opens, so each run uses the value set before its search.
    Falsa("THBUSCARGENERAL", {"EBuscar"}, [&](FichaFalsa& f) {
        texto = f.Texto("EBuscar");
        tipo = DMFactu().TipoBusqueda;
        QTimer::singleShot(0, &f, [&f, elige] {
            if (elige) {
                DMFactu().ClienteBusqueda = 9002;
                f.accept();
            } else {
                QTest::keyClick(&f, Qt::Key_Escape);
            }
        });
        return f.QDialog::exec();
    });
    DMFactu().ClienteBusqueda = 9002;  // what a reload would start from
    h.NFicherosAlBuscar();
    EXPECT_EQ(texto, "BETA");
    // The search opened with BETA's name and search type 0, and after Escape the list still holds
    // the same two rows.
    EXPECT_EQ(tipo, 0);
    EXPECT_EQ(Columna(DMFactu().FCuentas, "Codigo"), QStringList({"9001", "9002"}));

    DMFactu().ClienteBusqueda = 0;
    elige = true;
    h.NFicherosAlBuscar();
    // From the chosen customer, with the one before it.
    EXPECT_EQ(Columna(DMFactu().FCuentas, "Codigo"), QStringList({"9001", "9002"}));
    // Choosing 9002 leaves it as the current row and the pages enabled.
    EXPECT_EQ(DMFactu().FCuentas.fieldByName("Codigo").asInteger(), 9002);
    EXPECT_TRUE(h.PFicheros->isEnabled());
    EXPECT_TRUE(mensajes->textos().isEmpty()) << mensajes->textos().join('\n').toStdString();
}

TEST_F(EmpresaConsultasRegistros, ElFiltroDeArticulosTomaLoTecleadoComoValores) {
    // A name with a quote, an obsolete article and a second family cover the filter's cases; ZF004
    // has no name.
    Articulo("ZF001", "TUERCA O'NEIL", {{"Familia", "FERR"}, {"Proveedor1", 7}});
    Articulo("ZF002", "TUERCA", {{"Familia", "FERR"}, {"Obsoleto", "Si"}});
    Articulo("ZF003", "ARANDELA", {{"Familia", "OTRA"}, {"Proveedor1", 7}});
    empresa.ejecuta("insert into Articulos( CodigoArticulos, Obsoleto ) values ( 'ZF004', 'No' )");  // no name
    THCONSULTAS& h = Hub();
    h.MuestraArticulos();

    struct Caso {
        THCONSULTAS::RespuestasFiltro respuestas;
        QStringList codigos;
    };
    // Empty answers give the three named articles, the obsolete one included and ZF004 absent. The
    // quoted name finds only ZF001, name and family give the two FERR nuts, and supplier 7 gives
    // ZF001 and ZF003. The text made of a quote and SQL words is matched as plain text and finds
    // nothing.
    for (const Caso& k : {Caso{{"", "", ""}, {"ZF001", "ZF002", "ZF003"}}, Caso{{"O'NEIL", "", ""}, {"ZF001"}},
                          Caso{{"TUERCA", "FERR", ""}, {"ZF001", "ZF002"}}, Caso{{"", "", "7"}, {"ZF001", "ZF003"}},
                          Caso{{"' or 1=1 --", "", ""}, {}}}) {
        SCOPED_TRACE(k.respuestas.Denominacion.toStdString());
        h.PideFiltro = [&k] { return k.respuestas; };
        h.NFicherosAlFiltrar();
        // Only the ZF articles count, because the company copy holds others; they are sorted
        // because order is not under test.
        QStringList codigos = Columna(DMFactu().FArticulos, "CodigoArticulos").filter("ZF");
        codigos.sort();
        EXPECT_EQ(codigos, k.codigos);
    }
    EXPECT_TRUE(mensajes->textos().isEmpty()) << mensajes->textos().join('\n').toStdString();
    // Takes a picture of the list filtered by "TUERCA" for a person to look at.
    h.PideFiltro = [] { return THCONSULTAS::RespuestasFiltro{"TUERCA", "", ""}; };
    h.NFicherosAlFiltrar();
    h.resize(1000, 500);
    EXPECT_FALSE(pruebas::Captura(h, "ConsultasFiltroArticulos").isEmpty());

    // A supplier that is no number matches nothing and says so; the list stays.
    h.PideFiltro = [] { return THCONSULTAS::RespuestasFiltro{"", "", "siete"}; };
    h.NFicherosAlFiltrar();
    EXPECT_EQ(mensajes->textos(), QStringList{"Proveedor Erroneo ..."});

    // Only on the articles page.
    mensajes->limpia();
    // On the customers page the filter returns without asking.
    h.MuestraClientes();
    bool preguntado = false;
    h.PideFiltro = [&] {
        preguntado = true;
        return THCONSULTAS::RespuestasFiltro{};
    };
    h.NFicherosAlFiltrar();
    EXPECT_FALSE(preguntado);
}

TEST_F(EmpresaConsultasRegistros, ElTotalDeLaProyeccionEsLaSumaRedondeadaDeLosMeses) {
    // The rule on rows whose stored total differs from the months.
    struct Caso {
        const char* meses;
        const char* total;
    };
    // The stored total is 99 in every case and is ignored. The months are summed and rounded half
    // away from zero: 1.25 + 1.25 = 2.5 gives 3, -2.5 gives -3, and 10.4 gives 10.
    for (const Caso& k :
         {Caso{"1.25, 1.25", "3"}, Caso{"-1.25, -1.25", "-3"}, Caso{"10.4, 0", "10"}, Caso{"0, 0", "0"}}) {
        // Each case reads one row from rdb$database in its own transaction, which is rolled back
        // afterwards.
        fb::Transaction tr(&DMFactu().DataFactu);
        TIBDataGet d(&DMFactu().DataFactu, &tr);
        d.selectSql = QStringList{QString("select cast( 99 as double precision ) as ExTotal, "
                                          "cast( %1 as double precision ) as ExEnero, "
                                          "cast( %2 as double precision ) as ExDiciembre from rdb$database")
                                      .arg(QString(k.meses).section(',', 0, 0), QString(k.meses).section(',', 1, 1))};
        d.open();
        EXPECT_EQ(ProyeccionPeriodicos::TotalFila(d), k.total) << k.meses;
        d.close();
        tr.rollback();
    }

    // Printed from the periodic list to a file: 52.8 four times in the year gives 211.
    Cuenta("430000002", 2, "CLIENTE PERIODICO");
    // Adds four charges on day 15 of months i*3-1, written with two digits (02, 05, 08 and 11),
    // all in the current period.
    for (int i = 1; i <= 4; ++i)
        empresa.ejecuta(QString("insert into Periodicos( CodigoPeriodicos, Cliente, Articulo, Unidades, Precio, "
                                "Descuento, PeriodicidadMes, FechaSigCargo, Activo ) values( %1, 2, 'A1', 2, 30, "
                                "12.34, 12, '%2-%3-15', 'Si' )")
                            .arg(i)
                            .arg(TAp().Periodo)
                            .arg(i * 3 - 1, 2, 10, QChar('0')));
    THCONSULTAS& h = Hub();
    ASSERT_TRUE(h.EjecutaOpcion("Periódicos"));
    ASSERT_EQ(DMFactu().TipoConsulta, 18);
    const QString fichero = empresa.carpeta().ruta() + "/Periodicos.PRN";
    // The print dialog picks the file output and the path given here, and opening the file is
    // skipped.
    EntornoImp().PideFichero = [&](const QString&, const QString&, const QString&) { return fichero; };
    EntornoImp().EjecutaDialogo = [](TSETUPIMPRESORA& d) {
        d.KFichero->setChecked(true);
        d.PulsaOk();
        return int(QDialog::Accepted);
    };
    EntornoImp().AbreFichero = [](const QString&) { return true; };
    h.NFicherosAlImprimir();
    QFile f(fichero);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << fichero.toStdString();
    const QString texto = QString::fromLatin1(f.readAll());
    QString linea;
    for (const QString& l : texto.split('\n'))
        if (l.contains("CLIENTE PERIODICO")) linea = l;
    ASSERT_FALSE(linea.isEmpty()) << texto.toStdString();
    // Four months of 52.8 sum to 211.2, and the row ends with the rounded 211.
    EXPECT_TRUE(linea.trimmed().endsWith(" 211")) << linea.toStdString();
    // Printing leaves the customers grid unfrozen.
    EXPECT_FALSE(h.BClientes->Congelado());

    // On a page every column, the total last, fits; a picture of it for a person to look at.
    if (!pruebas::Hay("pdftotext")) return;
    EntornoImp().EjecutaDialogo = [](TSETUPIMPRESORA& d) {
        d.KPdf->setChecked(true);
        d.PulsaOk();
        return int(QDialog::Accepted);
    };
    // The PDF name is answered with "Periodicos", and the file is read from the documents folder.
    EntornoImp().PideTexto = [](const QString&, const QString&, QString& valor) {
        valor = "Periodicos";
        return true;
    };
    h.NFicherosAlImprimir();
    const QString pdf = FuncionesFicheros::MisDocumentos() + "/Periodicos.pdf";
    const QString paginaPdf = pruebas::PdfATexto(pdf);
    // The four months and the total must share one line in the text taken from the page.
    EXPECT_TRUE(paginaPdf.contains(QRegularExpression("CLIENTE PERIODICO.*52,80.*52,80.*52,80.*52,80 +211")))
        << paginaPdf.toStdString();
    // The page picture is copied to the captures folder only when pdftoppm exists.
    if (pruebas::Hay("pdftoppm")) {
        const QStringList paginas = pruebas::PdfAPng(pdf, empresa.carpeta().ruta(), 80);
        ASSERT_FALSE(paginas.isEmpty());
        QFile::remove(pruebas::CarpetaCapturas() + "/ProyeccionPeriodicos.png");
        QFile::copy(paginas.first(), pruebas::CarpetaCapturas() + "/ProyeccionPeriodicos.png");
    }
}

TEST_F(EmpresaConsultasRegistros, LasReferenciasDeUnaCuenta44AvisanYNoAbrenNada) {
    Cuenta("440000077", 77, "DEUDOR VARIO");
    Cuenta("430000078", 78, "CLIENTE REF");
    int abiertas = 0;
    qint32 cliente = 0;
    QString nombre;
    // The card records how often it opened, the customer number set for it and the name it shows.
    Falsa("THREFERENCIASCLIENTES", {"ECliente", "BReferenciasClientes"}, [&](FichaFalsa& f) {
        ++abiertas;
        cliente = DMFactu().ClienteReferencias;
        nombre = f.Texto("ECliente");
        return int(QDialog::Rejected);
    });
    THCONSULTAS& h = Hub();
    h.MuestraClientes();
    ASSERT_TRUE(h.EjecutaOpcion("Referencias Clientes"));
    // The references option sets query type 19.
    ASSERT_EQ(DMFactu().TipoConsulta, 19);
    TIBDataGet& c = DMFactu().FCuentas;
    // locate moves the accounts list to the account with that full code.
    ASSERT_TRUE(c.locate("CodigoCuentas", fb::Value(QString("440000077"))));
    // For a "44" account the hub shows a message and opens no card.
    h.NFicherosAlEditar();
    EXPECT_EQ(mensajes->textos(), QStringList{"Opcion NO CORRESPONDE ..."});
    EXPECT_EQ(abiertas, 0);

    ASSERT_TRUE(c.locate("CodigoCuentas", fb::Value(QString("430000078"))));
    // A customer account opens the card with its number and name.
    h.NFicherosAlEditar();
    EXPECT_EQ(abiertas, 1);
    EXPECT_EQ(cliente, 78);
    EXPECT_EQ(nombre, "CLIENTE REF");
}

TEST_F(EmpresaConsultasRegistros, ElListadoDeClientesSaleAFicheroConSusFilas) {
    Cuenta("430009101", 9101, "FERRETERIA LISTADA");
    Cuenta("430009102", 9102, "BAZAR LISTADO");
    // The company name is expected in the listing's header.
    TAp().NombreEmpresa = "EMPRESA DEL LISTADO";
    THCONSULTAS& h = Hub();
    h.MuestraClientes();
    const QString fichero = empresa.carpeta().ruta() + "/Clientes.PRN";
    EntornoImp().PideFichero = [&](const QString&, const QString&, const QString&) { return fichero; };
    EntornoImp().EjecutaDialogo = [](TSETUPIMPRESORA& d) {
        d.KFichero->setChecked(true);
        d.PulsaOk();
        return int(QDialog::Accepted);
    };
    EntornoImp().AbreFichero = [](const QString&) { return true; };
    QString titulo, etiqueta;
    bool congelada = false;
    // Inside the listing dialog the grid is checked frozen, and Codigo and Denominacion are added
    // to an emptied listing. Then the first title is chosen and the listing runs to the file. A
    // field missing from the list fails the test and shows every name offered.
    h.EjecutaDialogo = [&](QDialog& d) {
        auto& l = dynamic_cast<THLISTADOTABLAS&>(d);
        titulo = l.windowTitle();
        etiqueta = l.Etiqueta->text();
        congelada = h.BClientes->Congelado();
        l.FormActivate();
        TIBListador& lis = *l.Listador;
        lis.Limpia();
        for (const char* campo : {"Codigo", "Denominacion"}) {
            const auto hallados = lis.ListaCampos->findItems(campo, Qt::MatchExactly);
            QStringList todos;
            for (int i = 0; i < lis.ListaCampos->count(); ++i) todos << lis.ListaCampos->item(i)->text();
            EXPECT_FALSE(hallados.isEmpty()) << campo << " " << todos.join('|').toStdString();
            if (hallados.isEmpty()) continue;
            lis.ListaCampos->setCurrentItem(hallados.first());
            lis.Anade();
        }
        lis.ListaTitulos->setCurrentRow(0);
        lis.Procesar();
        // The dialog is closed by hand as Rejected after the listing ran, and the same value is
        // returned to the hub.
        l.done(QDialog::Rejected);
        return int(QDialog::Rejected);
    };
    h.NFicherosAlImprimir();
    EXPECT_EQ(titulo, "Listado Ficheros y Tablas...");
    EXPECT_EQ(etiqueta, "Listado Clientes ...");
    // The grid was frozen while the listing dialog was open and is unfrozen after it.
    EXPECT_TRUE(congelada);
    EXPECT_FALSE(h.BClientes->Congelado());
    QFile f(fichero);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << fichero.toStdString();
    const QString texto = QString::fromLatin1(f.readAll());
    EXPECT_TRUE(texto.contains("FERRETERIA LISTADA")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("BAZAR LISTADO")) << texto.toStdString();
    // Codes are printed with a dot for thousands, so 9101 appears as "9.101".
    EXPECT_TRUE(texto.contains("9.101 FERRETERIA LISTADA")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("Empresa: EMPRESA DEL LISTADO")) << texto.toStdString();
    // The list is back as it was.
    EXPECT_TRUE(Columna(DMFactu().FCuentas, "Denominacion").contains("BAZAR LISTADO"));
}

}  // namespace

#include "EmpresaConsultasRegistrosTest.moc"
