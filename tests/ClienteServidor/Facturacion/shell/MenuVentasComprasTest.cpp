// The "Ventas" and "Compras" menus as the dispatch runs them: every item reaches its form with
// steps the form understands; the sales and views windows never stay open together; "Montage"
// and the production items close what they must; the measurements entry keeps an open window's
// kind; the customer tickets refuse while the counter sale is open; the listings get their kind,
// greyed ranges and lists under each option.
#include <gtest/gtest.h>

#include <QAction>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QSet>
#include <QTabWidget>
#include <QTest>
#include <map>
#include <memory>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/shell/ConstruccionMenus.h"
#include "ClienteServidor/Facturacion/shell/MenuPrincipal.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "IBObjetos/core/Reloj.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/ui/TIBComboBox.h"
#include "IBObjetos/ui/TIBGridGet.h"
#include "IBObjetos/ui/TIBMenuCombo.h"
#include "tests/support/CapturasPrueba.h"
#include "tests/ClienteServidor/Facturacion/shell/DespachoPrueba.h"
#include "tests/support/CarpetaPrueba.h"
#include "tests/support/ModulosPrueba.h"

// The payments calendar of the daily closing keeps a tag, as the closing form reads it.
class CalendarioPrueba : public QCalendarWidget {
    Q_OBJECT
    Q_PROPERTY(int Tag MEMBER Tag)

public:
    using QCalendarWidget::QCalendarWidget;
    // Exposed through the Tag property so the dispatch can set it by name; Foto reports it after
    // the date, and the "Pagos3" case expects it to read 1.
    int Tag = 0;
};

// Any of the sales and purchase forms as the menus see them: the kind, the studies flag, the
// caption label, the range fields, the list combos, the page controls, the process combos and
// the preset methods, each call written down.
class FormaVentasPrueba : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int TipoDocumento MEMBER TipoDocumento)
    Q_PROPERTY(int Estudios MEMBER Estudios)

public:
    // Every child gets an object name because the menu steps reach widgets by name; a step aimed
    // at a name missing here is what GuardaPasoFallido catches.
    explicit FormaVentasPrueba(QWidget* padre) : QDialog(padre) {
        (new QLabel(this))->setObjectName("Etiqueta");
        // Two fields per range, a "D" and an "H" one, giving ten line edits from EReservaD to
        // ETicketH, the names Foto lists when they are greyed.
        for (const char* r : {"EReserva", "EPedido", "EAlbaran", "EFactura", "ETicket"})
            for (const char* l : {"D", "H"}) (new QLineEdit(this))->setObjectName(QString(r) + l);
        // Foto reports the entries and current index of COrden and CEstado, and only whether
        // CCopias is enabled.
        for (const char* c : {"COrden", "CEstado", "CCopias"}) (new QComboBox(this))->setObjectName(c);
        // Each tab widget starts on its first page, so Foto reports one only after a step has
        // moved it to a later page.
        Paginas("PListaDocumentosVentas", {"TabListado", "TabCorreos", "TabCorreosKestrima"});
        Paginas("PFacturarAlbaranes", {"TabFacturar", "TabAlbaranesCarga", "TabCambioPeriodo", "TabDesHacerFacturacion",
                                       "TabDeshacerTickets"});
        Paginas("PCierreDiarioFacturacion", {"TabCierre", "TabPagos", "TabCuadreCaja"});
        Paginas("PFacturacionPeriodica", {"TOtra", "TFacturacionPeriodica"});
        Paginas("PArticulosVentas", {"TabArticulos", "TabEstudios"});
        Paginas("PInventario", {"TInventario", "TEtiquetasClientes"});
        (new CalendarioPrueba(this))->setObjectName("CalendarioPagos");
        (new QWidget(this))->setObjectName("BCabTerceros");
        (new TIBGridGet(this))->setObjectName("BRemuneraciones");
        // Each entry becomes an action that logs "accion <entry>", so an item that triggers an
        // entry shows up in Llamadas, e.g. "SucesosTesoreria1" gives "accion Cobros".
        Combo("MCFacturarAlbaranesVentas", {"Facturar Albaranes", "Deshacer Facturación"});
        Combo("MCCobroPago", {"Cobros", "Pagos"});
        Combo("CMTablas", {"Remuneraciones", "Chicos"});
        Combo("MCConsultas", {"Clientes", "Proveedores"});
    }

    // These methods can be called by name through the meta-object system; each only appends its
    // own name to Llamadas, so a case sees which preset ran and in what order.
    Q_INVOKABLE void AjustaPantalla() { Llamadas << "AjustaPantalla"; }
    Q_INVOKABLE void ModoVentas() { Llamadas << "ModoVentas"; }
    Q_INVOKABLE void ModoEstudios() { Llamadas << "ModoEstudios"; }
    Q_INVOKABLE void ModoCunicultor() { Llamadas << "ModoCunicultor"; }
    Q_INVOKABLE void ModoSalidasAlmacen() { Llamadas << "ModoSalidasAlmacen"; }
    Q_INVOKABLE void ModoSalidasColaboradores() { Llamadas << "ModoSalidasColaboradores"; }
    Q_INVOKABLE void ModoIntroducciones() { Llamadas << "ModoIntroducciones"; }
    Q_INVOKABLE void ModoProductosAcabados() { Llamadas << "ModoProductosAcabados"; }
    Q_INVOKABLE void ModoObligatorios() { Llamadas << "ModoObligatorios"; }
    Q_INVOKABLE void ModoFacturarAlbaranesTactil() { Llamadas << "ModoFacturarAlbaranesTactil"; }
    Q_INVOKABLE void ModoFacturarTicketsCliente() { Llamadas << "ModoFacturarTicketsCliente"; }
    Q_INVOKABLE void CargaFormatosFactura() { Llamadas << "CargaFormatosFactura"; }
    Q_INVOKABLE void CargaFormatosAlbaran() { Llamadas << "CargaFormatosAlbaran"; }
    // The argument is logged with the name; "CargadeAlbaranes1" is expected to give
    // "CargaDocumentosDesde 0".
    Q_INVOKABLE void CargaDocumentosDesde(int desde) { Llamadas << QString("CargaDocumentosDesde %1").arg(desde); }
    Q_INVOKABLE void CargaAlbaranesSinFacturar() { Llamadas << "CargaAlbaranesSinFacturar"; }
    Q_INVOKABLE void CargaFacturasDesde() { Llamadas << "CargaFacturasDesde"; }
    Q_INVOKABLE void CargaTicketsFacturadosDesde() { Llamadas << "CargaTicketsFacturadosDesde"; }
    Q_INVOKABLE void CargaPagosDia() { Llamadas << "CargaPagosDia"; }
    Q_INVOKABLE void MuestraRecibos() { Llamadas << "MuestraRecibos"; }
    Q_INVOKABLE void MuestraClientes() { Llamadas << "MuestraClientes"; }
    Q_INVOKABLE void MuestraProveedores() { Llamadas << "MuestraProveedores"; }

    // What the form shows when it is shown: the keys a case compares.
    std::map<QString, QString> Foto() {
        std::map<QString, QString> f;
        f["titulo"] = windowTitle();
        f["tipo"] = QString::number(TipoDocumento);
        // The label always exists, since the constructor makes it, so the lookup is dereferenced
        // without a check.
        f["etiqueta"] = findChild<QLabel*>("Etiqueta")->text();
        QStringList apagados;
        // A field counts as greyed only when it is both disabled and painted with the Button
        // colour as its Base; a field that is only disabled is not listed.
        for (QLineEdit* e : findChildren<QLineEdit*>())
            if (!e->isEnabled() && e->palette().color(QPalette::Base) == e->palette().color(QPalette::Button))
                apagados << e->objectName();
        // Sorting makes the joined string independent of the order in which the children were
        // made, so cases can write the names alphabetically.
        apagados.sort();
        f["apagados"] = apagados.join(',');
        // Each combo comes out as its entries joined by "|" and then " @" with the current index,
        // e.g. "Ticket @0".
        for (const char* c : {"COrden", "CEstado"}) {
            auto* cb = findChild<QComboBox*>(c);
            QStringList entradas;
            for (int i = 0; i < cb->count(); ++i) entradas << cb->itemText(i);
            f[c] = entradas.join('|') + " @" + QString::number(cb->currentIndex());
        }
        f["CCopias"] = findChild<QComboBox*>("CCopias")->isEnabled() ? "activo" : "apagado";
        QStringList paginas;
        // Only tab widgets moved past page 0 are listed, as "widget:page"; a form left on all its
        // first pages gives an empty string, which "FacturarAlbaranes1" with "PantallaTactilCV=No"
        // expects.
        for (QTabWidget* t : findChildren<QTabWidget*>())
            if (t->currentIndex() > 0) paginas << t->objectName() + ":" + t->currentWidget()->objectName();
        f["paginas"] = paginas.join(',');
        // Reads the menu combo's Items, not the labels of its actions, together with the index of
        // its list; "Facturas2" expects "Deshacer Facturación @0", so the steps replace the list
        // the constructor set.
        auto* mc = findChild<TIBMenuCombo*>("MCFacturarAlbaranesVentas");
        f["proceso"] = mc->Items.join('|') + " @" + QString::number(mc->Lista()->currentIndex());
        auto* cal = findChild<CalendarioPrueba*>("CalendarioPagos");
        // Date as dd/MM/yyyy followed by the tag, the same shape the test builds in its "hoy"
        // string.
        f["calendario"] = cal->selectedDate().toString("dd/MM/yyyy") + " tag " + QString::number(cal->Tag);
        f["llamadas"] = Llamadas.join(',');
        return f;
    }

    // Starts at -1, so a form whose kind was never set is told apart from kind 0 in the "tipo"
    // key.
    int TipoDocumento = -1;
    // Read and written only through the Estudios property; no snapshot key reports it.
    int Estudios = 0;
    // Appended to by every invocable method and by the combo actions; Foto joins it with commas.
    QStringList Llamadas;

private:
    // Each page is a plain widget named after itself; addTab reparents it, so the form owns it.
    void Paginas(const QString& nombre, const QStringList& hojas) {
        auto* t = new QTabWidget(this);
        t->setObjectName(nombre);
        for (const QString& h : hojas) {
            auto* w = new QWidget;
            w->setObjectName(h);
            t->addTab(w, h);
        }
    }
    // ActionList and Items are both assigned before Loaded() is called.
    void Combo(const QString& nombre, const QStringList& entradas) {
        auto* c = new TIBMenuCombo(this);
        c->setObjectName(nombre);
        // The actions belong to this object, itself a child of the combo, and ActionList points at
        // it.
        auto* dueno = new QObject(c);
        for (const QString& a : entradas) {
            // The lambda captures the entry by value, so each action logs its own entry.
            auto* accion = new QAction(a, dueno);
            connect(accion, &QAction::triggered, this, [this, a] { Llamadas << "accion " + a; });
        }
        c->ActionList = dueno;
        c->Items = entradas;
        c->Loaded();
    }
};

namespace {

// The warnings of the dispatch about steps a form could not take.
QStringList& PasosFallidos() {
    // A function-local static, because the message handler is a free function and cannot capture;
    // it outlives each test, so SetUp and the main loop clear it.
    static QStringList l;
    return l;
}

// Keeps only warnings whose category starts with "dalmuro" and whose text contains ', paso "',
// treating a null category as empty; no message is passed on to the previous handler while this
// one is installed.
void GuardaPasoFallido(QtMsgType tipo, const QMessageLogContext& contexto, const QString& texto) {
    if (tipo == QtWarningMsg && QByteArray(contexto.category ? contexto.category : "").startsWith("dalmuro") &&
        texto.contains(", paso \""))
        PasosFallidos() << texto;
}

// The classes the two menus open.
const QStringList Clases{
    "THALBARANESFACTURAS",
    "THCONSULTAS",
    "THVISTASFACTURACION",
    "THALBARANESOPERARIOS",
    "THTABLAS",
    "THPRODUCCION",
    "THMONTAJEREFERENCIA",
    "TLESTADISTICASANTICIPOS",
    "THFIDELIZA",
    "THCIERREDIARIOVENTAS",
    "THALBARANESMENSAJERIA",
    "THALBARANESARIDOS",
    "TLARTICULOSVENTAS",
    "THFACTURARALBARANESVENTAS",
    "THCOBROPAGO",
    "THFACTURACIONPERIODICA",
    "TLDOCUMENTOSVENTAS",
    "THVARIOSFACTURACION",
    "TLTABULARESVENTAS",
    "TLINVENTARIO",
    "THENLACEVENTAS",
    "THALBARANESENTRADAS",
    "TLMEDICIONES",
    "THFACTURARALBARANESCOMPRAS",
    "THTERCEROS",
    "TLSALIDASTERCEROS",
    "TLDOCUMENTOSCOMPRAS",
    "TLTABULARESCOMPRAS",
    "THCIERREDIARIOCOMPRAS",
    "THENLACECOMPRAS",
};

// The items of a top menu of the standard menu, its submenus' included.
QList<ItemMenu> ItemsDe(const QString& Superior) {
    // One pass is enough because a parent row always comes before its children, as
    // CadaFilaEstaBienFormada checks; each submenu met adds its name to the set, so grandchildren
    // are caught too, in table order.
    QList<ItemMenu> l;
    QSet<QString> padres{Superior};
    for (const ItemMenu& i : BuscaMenu("MMenuFacturacion")->Items) {
        if (!padres.contains(i.Padre)) continue;
        if (i.Como == ComoAbre::Submenu) padres.insert(i.Nombre);
        l << i;
    }
    return l;
}

// Builds on DespachoPrueba, which supplies the main window, the dispatch, the message sink, the
// instance lookup and the release of closed windows used below.
class MenuVentasComprasTest : public pruebas::DespachoPrueba {
protected:
    void SetUp() override {
        // The base setup runs first, then the user name is set before the dispatch is made.
        DespachoPrueba::SetUp();
        TAp().NombreUsuario = "Ana";
        NuevoDespacho();
        // Cleared before the handler goes in, so leftovers from an earlier test never count.
        PasosFallidos().clear();
        anterior = qInstallMessageHandler(GuardaPasoFallido);
    }
    void TearDown() override {
        // The handler is restored first, then the dispatch is destroyed before the main window's
        // direct child widgets are deleted, then the clock fixed by a listing case is released,
        // and the base teardown runs last.
        qInstallMessageHandler(anterior);
        despacho.reset();
        qDeleteAll(principal.findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
        core::Reloj::libera();
        DespachoPrueba::TearDown();
    }
    void NuevoDespacho() {
        // Replaces the dispatch, dropping the instances the old one knew, so each call starts
        // clean.
        despacho = std::make_unique<DespachoMenu>(DMFactu(), &principal);
        // Child windows are only recorded, never shown.
        despacho->MuestraHija = [this](QWidget* w) { mostradas << w; };
        // Modal forms are recorded and snapshotted at the moment they would appear; the cast
        // presumes every modal form is a FormaVentasPrueba, as RegistraTodas makes them, and 1 is
        // returned as the dialog's result.
        despacho->MuestraModal = [this](QWidget* w) {
            modales << w;
            fotos << static_cast<FormaVentasPrueba*>(w)->Foto();
            return 1;
        };
    }
    // Every class of the two menus made as the fake form; every instance kept.
    void RegistraTodas() {
        // Registers a factory for each of the thirty classes; the registration objects are kept in
        // registros.
        for (const QString& c : Clases)
            registros.push_back(std::make_unique<RegistroFormularios::Temporal>(c, [this, c](QWidget* p) {
                // Each instance is named after its class, kept in hechas through a QPointer that
                // turns null once the window is deleted, and its class is appended to creadas.
                auto* f = new FormaVentasPrueba(p);
                f->setObjectName(c);
                hechas << f;
                creadas << c;
                return f;
            }));
    }
    FormaVentasPrueba* Instancia(const QString& clase) { return InstanciaDe<FormaVentasPrueba>(clase); }
    // A failing ASSERT here returns only from this helper; the calling test goes on, with the
    // failure recorded.
    void Ejecuta(const QString& item) { ASSERT_TRUE(despacho->Ejecuta("MMenuFacturacion", item)); }

    QList<QPointer<FormaVentasPrueba>> hechas;
    QStringList creadas;  // the class of every instance made, in order
    QList<QWidget*> mostradas, modales;
    QList<std::map<QString, QString>> fotos;
    QtMessageHandler anterior = nullptr;
};

// Every item of both menus, each from a clean start: the form of its row made once, shown as
// its pattern says, every step understood; the routines reach their registered handler.
TEST_F(MenuVentasComprasTest, CadaElementoAbreSuFormularioYTodosSusPasosSeEntienden) {
    RegistraTodas();
    int formularios = 0;
    // Walks every row under the two top menus, submenus skipped below.
    for (const QString& superior : {QStringLiteral("Ventas1"), QStringLiteral("Compras1")})
        for (const ItemMenu& i : ItemsDe(superior)) {
            if (i.Como == ComoAbre::Submenu) continue;
            SCOPED_TRACE(i.Nombre.toStdString());
            // A fresh dispatch per row, so no instance left by an earlier row can be reused.
            NuevoDespacho();
            QStringList rutinas;
            // Every routine handler is registered, each recording its own name, so the call shows
            // which handler the row reached.
            for (const QString& m : ManejadoresRutina()) despacho->RegistraRutina(m, [&rutinas, m] { rutinas << m; });
            creadas.clear();
            mostradas.clear();
            modales.clear();
            mensajes->limpia();
            // Runs the row itself, not a lookup by name.
            despacho->Ejecuta(i);
            if (i.Como == ComoAbre::Rutina) {
                // A routine row reaches exactly its own handler and makes no form.
                EXPECT_EQ(rutinas, QStringList{i.manejador()});
                EXPECT_TRUE(creadas.isEmpty());
                continue;
            }
            ++formularios;
            // A form row makes exactly one instance, of its own class.
            EXPECT_EQ(creadas, QStringList{i.Forma});
            // Modal rows go through MuestraModal once; every other pattern goes through
            // MuestraHija once.
            EXPECT_EQ(modales.size(), i.Como == ComoAbre::Modal ? 1 : 0);
            EXPECT_EQ(mostradas.size(), i.Como == ComoAbre::Modal ? 0 : 1);
            EXPECT_TRUE(mensajes->mensajes.empty()) << mensajes->textos().join('\n').toStdString();
            EXPECT_EQ(PasosFallidos(), QStringList());
            // Cleared per row, so the trace of a failure belongs to that row alone.
            PasosFallidos().clear();
            // Deletes the windows this row left, so the next row starts with none.
            qDeleteAll(principal.findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
        }
    // The number of rows that open a form; a row added or removed under either menu changes it.
    EXPECT_EQ(formularios, 56);
    // The routine rows of the two menus, by the handlers their owners register.
    QStringList rutinas;
    // Collects the routine rows' handlers in table order, so both the set and the order are
    // checked.
    for (const QString& s : {QStringLiteral("Ventas1"), QStringLiteral("Compras1")})
        for (const ItemMenu& i : ItemsDe(s))
            if (i.Como == ComoAbre::Rutina) rutinas << i.manejador();
    EXPECT_EQ(rutinas, QStringList({"MCAMBIOSEMESTRE1Click", "MIntroduccionesMostradorClick", "SBInicioCajaClick",
                                    "CierrePeriodoFacturacin1Click", "MCAMBIOSEMESTRE4Click"}));
}

// Opening the views window closes the sales window and the other way round; each reopening makes a
// fresh instance.
TEST_F(MenuVentasComprasTest, VistasYAlbaranesFacturasNuncaQuedanAbiertasJuntas) {
    RegistraTodas();
    Ejecuta("AlbaranesFacturas");
    QPointer<FormaVentasPrueba> ventas = Instancia("THALBARANESFACTURAS");
    ASSERT_TRUE(ventas);
    EXPECT_EQ(ventas->windowTitle(), "Introducción Albaranes Facturas Ventas");
    // The item's pattern maximizes the window.
    EXPECT_TRUE(ventas->windowState() & Qt::WindowMaximized);
    // A second click brings the same window back, adjusted again.
    Ejecuta("AlbaranesFacturas");
    EXPECT_EQ(Instancia("THALBARANESFACTURAS"), ventas);
    // The second click made no new instance but ran the adjustment again.
    EXPECT_EQ(ventas->Llamadas, QStringList({"AjustaPantalla", "AjustaPantalla"}));

    Ejecuta("MVistasVentas");
    // The closed window is deleted only when the pending deletes are released, hence the call
    // before checking the pointer.
    LiberaCerradas();
    EXPECT_TRUE(ventas.isNull());
    EXPECT_EQ(Instancia("THALBARANESFACTURAS"), nullptr);
    QPointer<FormaVentasPrueba> vistas = Instancia("THVISTASFACTURACION");
    ASSERT_TRUE(vistas);
    EXPECT_EQ(vistas->windowTitle(), "Introducción Albaranes Facturas Ventas");
    // The views window is preset for sales and takes the sales window's title.
    EXPECT_EQ(vistas->Llamadas, QStringList{"ModoVentas"});

    Ejecuta("AlbaranesFacturas");
    LiberaCerradas();
    EXPECT_TRUE(vistas.isNull());
    EXPECT_EQ(Instancia("THVISTASFACTURACION"), nullptr);
    EXPECT_NE(Instancia("THALBARANESFACTURAS"), nullptr);
    // Three instances in all: the first sales window, the views window, and a new sales window.
    EXPECT_EQ(hechas.size(), 3);
}

// "Montage1" opens its modal form after closing the sales window.
TEST_F(MenuVentasComprasTest, MontageCierraLaVentanaDeVentasYVaciaSuGlobal) {
    RegistraTodas();
    Ejecuta("AlbaranesFacturas");
    QPointer<FormaVentasPrueba> ventas = Instancia("THALBARANESFACTURAS");
    ASSERT_TRUE(ventas);
    Ejecuta("Montage1");
    // The global is empty at once; the window goes with the pending deletes.
    EXPECT_EQ(Instancia("THALBARANESFACTURAS"), nullptr);
    EXPECT_EQ(modales.size(), 1);
    // Only two classes were made: the modal form did not make a new sales window.
    EXPECT_EQ(creadas, QStringList({"THALBARANESFACTURAS", "THMONTAJEREFERENCIA"}));
    LiberaCerradas();
    EXPECT_TRUE(ventas.isNull());
    Ejecuta("AlbaranesFacturas");
    // Reopening after the close makes a third instance, which becomes the global.
    EXPECT_EQ(hechas.size(), 3);
    EXPECT_EQ(Instancia("THALBARANESFACTURAS"), hechas[2]);
}

// The collaborators' outputs open another production window beside the open one; every other
// production item closes the global one first.
TEST_F(MenuVentasComprasTest, SalidasColaboradoresHaceOtraVentanaDeProduccionYLasDemasCierranLaAbierta) {
    RegistraTodas();
    Ejecuta("MSalidasAlmacen");
    Ejecuta("MSalidasColaboradores");
    LiberaCerradas();
    ASSERT_EQ(hechas.size(), 2);
    // The first window is no longer the global, yet it is not closed.
    ASSERT_FALSE(hechas[0].isNull());  // the first stays open beside the second
    EXPECT_EQ(Instancia("THPRODUCCION"), hechas[1]);
    EXPECT_EQ(hechas[0]->Llamadas, QStringList{"ModoSalidasAlmacen"});
    EXPECT_EQ(hechas[1]->Llamadas, QStringList{"ModoSalidasColaboradores"});
    EXPECT_TRUE(hechas[1]->windowState() & Qt::WindowMaximized);

    // Each of the others closes the open one and makes its own.
    const QStringList otros{"MMateriales", "ProductoMontado1", "MEntradasAlmacen", "MSalidasAlmacen"};
    // Paired with the items above by index; "ProductoMontado1" and "MEntradasAlmacen" preset the
    // same mode.
    const QStringList modos{"ModoIntroducciones", "ModoProductosAcabados", "ModoProductosAcabados",
                            "ModoSalidasAlmacen"};
    for (qsizetype k = 0; k < otros.size(); ++k) {
        SCOPED_TRACE(otros[k].toStdString());
        QPointer<FormaVentasPrueba> abierta = Instancia("THPRODUCCION");
        Ejecuta(otros[k]);
        LiberaCerradas();
        EXPECT_TRUE(abierta.isNull());
        ASSERT_NE(Instancia("THPRODUCCION"), nullptr);
        EXPECT_EQ(Instancia("THPRODUCCION")->Llamadas, QStringList{modos[k]});
    }
    // The first of all was never the global any more: it stays.
    ASSERT_FALSE(hechas[0].isNull());

    // Their rights: warehouse outputs and finished goods ask theirs; collaborators none.
    TAp().PerfilUsuario = "Fichaje";
    // Cleared, so the count covers only the three clicks below.
    hechas.clear();
    for (const char* i : {"MSalidasAlmacen", "MEntradasAlmacen", "MSalidasColaboradores"}) Ejecuta(i);
    EXPECT_EQ(hechas.size(), 1);
    // Two refusals, one for each item that asks a right; the collaborators' item opens the one
    // window.
    EXPECT_EQ(mensajes->textos(), QStringList({"Usuario No Autorizado ...", "Usuario No Autorizado ..."}));
}

// The measurements entry shares its class with the purchase documents; the kind is set only when
// the window is made.
TEST_F(MenuVentasComprasTest, LaVentanaDeComprasTomaSuClaseSoloAlCrearse) {
    RegistraTodas();
    struct Caso {
        const char* primero;  // opened before "Introducciones" of "Mediciones"; empty: none
        const char* cunicultor;
        int tipo;
        const char* titulo;
        const char* etiqueta;
        QStringList llamadas;
    };
    // With no earlier window the entry gets kind 2 and its own caption; after "AlbaranesEntradas"
    // or "Gastos1" it keeps that item's kind, title, label and calls.
    const std::vector<Caso> casos{
        {"", "No", 2, "Introducción Mediciones", "Mediciones", {"AjustaPantalla"}},
        {"", "Si", 2, "Introducción Mediciones", "Mediciones", {"ModoCunicultor", "AjustaPantalla"}},
        {"AlbaranesEntradas",
         "No",
         0,
         "Introducción Albaranes y Facturas Compras",
         "Documentos Compras",
         {"AjustaPantalla"}},
        {"Gastos1",
         "Si",
         1,
         "Introducción Documentos Gastos",
         "Documentos Gastos",
         {"ModoCunicultor", "AjustaPantalla"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.primero) + " " + c.cunicultor);
        NuevoDespacho();
        TAp().Cunicultor = c.cunicultor;
        // An empty string skips the first opening.
        if (*c.primero) Ejecuta(c.primero);
        Ejecuta("Introducciones4");
        FormaVentasPrueba* f = Instancia("THALBARANESENTRADAS");
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->TipoDocumento, c.tipo);
        EXPECT_EQ(f->windowTitle(), c.titulo);
        EXPECT_EQ(f->Foto()["etiqueta"], c.etiqueta);
        // Reusing the window adds no calls: the list is only what its first opening ran.
        EXPECT_EQ(f->Llamadas, c.llamadas);
        EXPECT_TRUE(f->windowState() & Qt::WindowMaximized);
        // Shown twice when the window already existed, once by each item.
        EXPECT_EQ(mostradas.count(f), *c.primero ? 2 : 1);
    }
}

TEST_F(MenuVentasComprasTest, FacturarTicketsClienteEsperaAQueSeCierreElMostrador) {
    RegistraTodas();
    auto mostrador = std::make_unique<QWidget>();
    // A plain widget registered as the counter sale's instance, which the item checks before
    // opening.
    despacho->RegistraInstancia("THMOSTRADOR", mostrador.get());
    Ejecuta("MFacturarTicketsCliente");
    EXPECT_EQ(mensajes->textos(), QStringList{"Cierre Pantalla TICKETS ..."});
    // Refused with the message and no form made.
    EXPECT_TRUE(hechas.isEmpty());
    // Once the counter sale is gone its global is empty and the item opens.
    mostrador.reset();
    mensajes->limpia();
    Ejecuta("MFacturarTicketsCliente");
    EXPECT_TRUE(mensajes->mensajes.empty());
    // The item opens a modal form, so one snapshot is taken.
    ASSERT_EQ(fotos.size(), 1);
    EXPECT_EQ(fotos[0]["llamadas"], "ModoFacturarTicketsCliente");
}

// What each listing and invoicing item shows when its form appears, under the options that
// change it. Only the keys a case names are compared.
TEST_F(MenuVentasComprasTest, LosListadosYProcesosLleganConSuClaseRangosYListas) {
    RegistraTodas();
    // The clock is fixed so the payments calendar's date is known; TearDown releases it.
    core::Reloj::fija(QDateTime(QDate(2026, 5, 14), QTime(9, 0)));
    // The ranges a document listing greys, leaving the reserve and invoice ones active.
    const QString sinPedidoAlbaranTicket = "EAlbaranD,EAlbaranH,EPedidoD,EPedidoH,ETicketD,ETicketH";
    const QString hoy = QDate(2026, 5, 14).toString("dd/MM/yyyy") + " tag 1";
    struct Caso {
        const char* item;
        const char* opcion;  // "Opcion=Valor" set before; empty: defaults
        std::map<QString, QString> esperado;
    };
    // Options are never reset between cases, so a case inherits the last value set, e.g.
    // "ReferenciaClienteCV" stays "Si" after its second case.
    const std::vector<Caso> casos{
        {"ListadoFacturasVentas",
         "",
         {{"tipo", "2"},
          {"apagados", sinPedidoAlbaranTicket},
          {"llamadas", "CargaFormatosFactura"},
          {"CCopias", "activo"}}},
        {"ListadoAlbaranesVentas",
         "",
         {{"tipo", "1"},
          {"apagados", "EFacturaD,EFacturaH,EPedidoD,EPedidoH,ETicketD,ETicketH"},
          {"llamadas", "CargaFormatosAlbaran"}}},
        {"ListadoRecibos2", "", {{"tipo", "3"}, {"apagados", sinPedidoAlbaranTicket}, {"CCopias", "apagado"}}},
        {"ListadoTickets1",
         "",
         {{"tipo", "6"},
          {"apagados", "EAlbaranD,EAlbaranH,EFacturaD,EFacturaH,EPedidoD,EPedidoH"},
          {"CCopias", "apagado"}}},
        {"ListadosFacturasEstadisticos",
         "ReferenciaClienteCV=No",
         {{"tipo", "0"},
          {"apagados", "EAlbaranD,EAlbaranH,EPedidoD,EPedidoH,EReservaD,EReservaH,ETicketD,ETicketH"},
          {"COrden", "Factura|Fecha|Codigo|Representante|Colaborador @0"},
          {"CEstado", "Todas|Pendientes Contabilizar|Contabilizadas @0"}}},
        {"ListadosFacturasEstadisticos",
         "ReferenciaClienteCV=Si",
         {{"COrden", "Factura|Fecha|Codigo|Representante|Colaborador|Referencia Cliente @0"}}},
        {"ListadoAlbaranesEstadsticos1",
         "",
         {{"tipo", "1"},
          {"apagados", "EFacturaD,EFacturaH,EPedidoD,EPedidoH,EReservaD,EReservaH,ETicketD,ETicketH"},
          {"COrden", "Albaran|Fecha|Codigo|Representante @0"},
          {"CEstado", "Todas|Pendientes Facturar|Facturados @0"}}},
        {"ListadoTicketsEstadistcos1",
         "",
         {{"tipo", "4"},
          {"apagados", "EAlbaranD,EAlbaranH,EFacturaD,EFacturaH,EPedidoD,EPedidoH,EReservaD,EReservaH"},
          {"COrden", "Ticket @0"},
          {"CEstado", "Todos @0"}}},
        {"MEMailsaClientes", "EdicionCompleta=0", {{"paginas", "PListaDocumentosVentas:TabCorreos"}}},
        {"MEMailsaClientes", "EdicionCompleta=1", {{"paginas", "PListaDocumentosVentas:TabCorreosKestrima"}}},
        {"ListadoEntadasCompras", "", {{"tipo", "2"}, {"apagados", ""}}},
        {"ListadoAlbaranesCompras", "", {{"tipo", "1"}}},
        {"ListadoRecibosCompras", "", {{"tipo", "3"}}},
        {"ListadoEstadisticosEntradasCompras",
         "",
         {{"tipo", "0"},
          {"COrden", "Entrada|Fecha|Codigo|Representante @0"},
          {"CEstado", "Todas|Pendientes Contabilizar|Contabilizadas @0"}}},
        {"ListadoEstadisticosAlbaranesCompras",
         "",
         {{"tipo", "1"},
          {"COrden", "Albaran|Fecha Albaran|Codigo|Representante @0"},
          {"CEstado", "Todos|Pendientes Facturar|Facturados @0"}}},
        {"Facturas2",
         "",
         {{"paginas", "PFacturarAlbaranes:TabDesHacerFacturacion"},
          {"etiqueta", "Deshacer Facturación"},
          {"proceso", "Deshacer Facturación @0"},
          {"llamadas", "CargaFacturasDesde"}}},
        {"Tickets3",
         "",
         {{"paginas", "PFacturarAlbaranes:TabDeshacerTickets"},
          {"etiqueta", "Deshacer Facturación Tickets"},
          {"proceso", "Deshacer Facturación Tickets @0"},
          {"llamadas", "CargaTicketsFacturadosDesde"}}},
        {"ReubicarAlbaranes1",
         "",
         {{"paginas", "PFacturarAlbaranes:TabCambioPeriodo"},
          {"etiqueta", "Reubicar Albaranes Ventas"},
          {"llamadas", "CargaAlbaranesSinFacturar"}}},
        {"ReubicarAlbaranes2",
         "",
         {{"paginas", "PFacturarAlbaranes:TabCambioPeriodo"},
          {"etiqueta", "Reubicar Albaranes Compras"},
          {"llamadas", "CargaAlbaranesSinFacturar"}}},
        {"CargadeAlbaranes1",
         "",
         {{"paginas", "PFacturarAlbaranes:TabAlbaranesCarga"}, {"llamadas", "CargaDocumentosDesde 0"}}},
        {"FacturarAlbaranes1", "PantallaTactilCV=No", {{"llamadas", ""}, {"paginas", ""}}},
        {"FacturarAlbaranes1", "PantallaTactilCV=Si", {{"llamadas", "ModoFacturarAlbaranesTactil"}}},
        {"Pagos3",
         "",
         {{"paginas", "PCierreDiarioFacturacion:TabPagos"}, {"calendario", hoy}, {"llamadas", "CargaPagosDia"}}},
        {"CuadreCajaDiario", "", {{"paginas", "PCierreDiarioFacturacion:TabCuadreCaja"}, {"llamadas", ""}}},
        {"SucesosTesoreria1", "", {{"llamadas", "accion Cobros"}}},
        {"Pagos1", "", {{"llamadas", "accion Pagos"}}},
        {"VentasPeriodicas1", "", {{"paginas", "PFacturacionPeriodica:TFacturacionPeriodica"}}},
        {"EtiquetasClientes1", "", {{"paginas", "PInventario:TEtiquetasClientes"}, {"etiqueta", "Etiquetas Clientes"}}},
        {"Estadsticas1", "", {{"paginas", "PArticulosVentas:TabEstudios"}}},
        {"VerRecibos1", "", {{"llamadas", "MuestraRecibos"}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.item) + " " + c.opcion);
        // An empty option splits into one empty string, which matches none of the names below.
        const QStringList opcion = QString(c.opcion).split('=');
        if (opcion[0] == "ReferenciaClienteCV") OpVentas().ReferenciaClienteCV = opcion[1];
        if (opcion[0] == "PantallaTactilCV") OpVentas().PantallaTactilCV = opcion[1];
        // Only a value from 0 to 255 survives the cast unchanged.
        if (opcion[0] == "EdicionCompleta") TAp().EdicionCompleta = static_cast<quint8>(opcion[1].toUInt());
        fotos.clear();
        Ejecuta(c.item);
        // Every listing and process item opens exactly one modal form.
        ASSERT_EQ(fotos.size(), 1);
        // Only the keys a case names are looked up; a key Foto lacks would read as an empty
        // string.
        for (const auto& [clave, valor] : c.esperado) EXPECT_EQ(fotos[0][clave], valor) << clave.toStdString();
    }
    // Checked once after all cases, so any failed step of any listing shows here.
    EXPECT_EQ(PasosFallidos(), QStringList());
    EXPECT_TRUE(mensajes->mensajes.empty());
}

// The two menus on a window: their shortcuts run their items, and their pictures are taken.
TEST(MenuVentasComprasVentana, LosAtajosLlevanASusElementosYLosMenusSeLeen) {
    QMainWindow ventana;
    ventana.resize(900, 700);
    // The menu bar exists before the window shows, as in the main window.
    ventana.menuBar();
    QStringList pulsados;
    const MenusConstruidos m =
        ConstruyeMenus(*BuscaMenu("MMenuFacturacion"), &ventana, [&](const ItemMenu& i) { pulsados << i.Nombre; });
    PonEnBarra(ventana.menuBar(), m);
    // Shortcuts are active only after this call; without it the key clicks below would reach
    // nothing.
    ActivaAtajos(m, true);
    ventana.show();
    ventana.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&ventana));
    // F6, F7 and F8 lead to the sales entry, the counter introductions and the purchase entry;
    // Shift+Ctrl+F8 to the measurements entry.
    QTest::keyClick(&ventana, Qt::Key_F6);
    QTest::keyClick(&ventana, Qt::Key_F7);
    QTest::keyClick(&ventana, Qt::Key_F8);
    QTest::keyClick(&ventana, Qt::Key_F8, Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_EQ(pulsados,
              QStringList({"AlbaranesFacturas", "MIntroduccionesMostrador", "AlbaranesEntradas", "Introducciones4"}));
    // The pictures folder is made first so the saves can succeed.
    QDir().mkpath(pruebas::CarpetaCapturas());
    for (const char* nombre : {"Ventas1", "Compras1"}) {
        // Throws if the menu's action is missing; the pointer check then covers an action with no
        // menu.
        QMenu* menu = m.Acciones.at(nombre)->menu();
        ASSERT_NE(menu, nullptr);
        menu->popup(ventana.mapToGlobal(QPoint(0, 0)));
        // Lets the popup lay itself out before it is grabbed.
        QCoreApplication::processEvents();
        EXPECT_TRUE(menu->grab().save(pruebas::CarpetaCapturas() + "/menu_" + nombre + ".png"));
        menu->hide();
    }
}

}  // namespace

#include "MenuVentasComprasTest.moc"
