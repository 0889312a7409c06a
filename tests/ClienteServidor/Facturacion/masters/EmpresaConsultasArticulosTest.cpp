// The masters hub's article tools on a copy of the template company: the generated EAN-13 code
// (asked, refused, stored), the family of the marked articles (one marked does nothing, an article
// locked by another workstation changes none), the stock row rebuilt by the label of the list, the
// code and valuation changes handed to the utilities window, the article card's presets and the
// bill-of-materials card by list kind, and the shortcuts pressed on the grid.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <memory>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMVistas.h"
#include "ClienteServidor/Facturacion/masters/THCONSULTAS.h"
#include "ClienteServidor/Facturacion/negocio/maestros/HerramientasArticulos.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "ClienteServidor/Facturacion/utilidades/PestanaVarios.h"
#include "ClienteServidor/Facturacion/utilidades/THVARIOSFACTURACION.h"
#include "IBObjetos/core/FuncionesIdentificadores.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"
#include "IBObjetos/ui/TIBComboBox.h"
#include "IBObjetos/ui/TIBGridGet.h"
#include "IBObjetos/ui/TIBMenuCombo.h"
#include "IBObjetos/ui/TIBPaginaControlGet.h"
#include "tests/support/BaseDatosPrueba.h"
#include "tests/support/FilasPrueba.h"
#include "tests/support/ModulosPrueba.h"

// A form of another area as the article tools see it: the children they name ("P..." a page
// control holding the "T..." pages, "MC..." a combo of three items, the rest edits), the named
// operations they call, and a modal run that hands the form to the test.
class VentanaArticulosFalsa : public QDialog {
    Q_OBJECT
public:
    // Children are built in the order given, and that order matters. A "P" name (other than
    // "Panel...") becomes a page control and the target of later "T" names. A "T" name seen before
    // any page control falls through to a plain edit, as does "PanelArticulos", so that name never
    // replaces the page control in use.
    VentanaArticulosFalsa(QWidget* padre, const QStringList& hijos,
                          std::function<void(VentanaArticulosFalsa&)> alEjecutar)
        : QDialog(padre), alEjecutar_(std::move(alEjecutar)) {
        QTabWidget* paginas = nullptr;
        for (const QString& h : hijos) {
            QWidget* w = nullptr;
            if (h.startsWith(u'P') && !h.startsWith(QLatin1String("Panel"))) {
                w = paginas = new QTabWidget(this);
            } else if (h.startsWith(u'T') && paginas) {
                w = new QWidget;
                // The page is created without a parent; addTab reparents it to the page control,
                // and the first page added becomes the current one, which Pagina reports unless
                // the code under test switches pages.
                paginas->addTab(w, h);
            } else if (h.startsWith(QLatin1String("MC"))) {
                auto* c = new QComboBox(this);
                c->addItems({"Primero", "Segundo", "Tercero"});
                w = c;
            } else {
                w = new QLineEdit(this);
            }
            w->setObjectName(h);
        }
    }
    // The search code is read at the moment of the call, so the entry shows which article was
    // current when the tool prepared the valuation change, for example
    // "PreparaCambioValoracion:ZR01".
    Q_INVOKABLE void PreparaCambioValoracion() {
        llamadas << "PreparaCambioValoracion:" + QString(DMFactu().CodigoBusqueda);
    }
    Q_INVOKABLE void MuestraStockPiezas() { llamadas << "MuestraStockPiezas"; }
    Q_INVOKABLE void CargaMapa() { llamadas << "CargaMapa"; }
    Q_INVOKABLE void CargaFotografia() { llamadas << "CargaFotografia"; }
    // The dialog is never shown: exec only hands the form, as the tools left it, to the test's
    // callback and reports Rejected. Anything the callback reads is therefore the state at the
    // instant the modal run would start.
    int exec() override {
        if (alEjecutar_) alEjecutar_(*this);
        return int(QDialog::Rejected);
    }

    // A combo's current text is preferred over an edit of the same name; "(no está)" marks a child
    // that the window was not built with.
    QString Texto(const char* nombre) const {
        if (auto* c = findChild<QComboBox*>(nombre)) return c->currentText();
        auto* e = findChild<QLineEdit*>(nombre);
        return e ? e->text() : QString("(no está)");
    }
    // Takes the first page control found, so the window must have been built with at least one "P"
    // child.
    QString Pagina() const { return findChild<QTabWidget*>()->currentWidget()->objectName(); }

    // The names of the invokable operations called on this window, in call order; each new window
    // starts empty.
    QStringList llamadas;

private:
    std::function<void(VentanaArticulosFalsa&)> alEjecutar_;
};

namespace {

// The check digit of an EAN-13 computed here, by the standard's weights, apart from the program.
bool Ean13Valido(const QString& codigo) {
    // A code counts only at exactly thirteen characters whose first twelve are digits; the
    // thirteenth is only compared, and a non-digit there has a digit value of -1, which never
    // matches.
    if (codigo.size() != 13) return false;
    int suma = 0;
    for (int i = 0; i < 12; ++i) {
        if (!codigo[i].isDigit()) return false;
        // Weights alternate 1 and 3 from the first digit, so even positions (counted from 0) weigh
        // 1 and odd ones weigh 3. For "0012345678905" the twelve digits sum to
        // 0+0+1+6+3+12+5+18+7+24+9+0 = 85.
        suma += codigo[i].digitValue() * (i % 2 ? 3 : 1);
    }
    // The outer modulo turns a sum ending in 0 into a check digit of 0 rather than 10. The sum 85
    // gives (10-5)%10 = 5, the last digit of "0012345678905", and the all-zero code gives
    // (10-0)%10 = 0.
    return codigo[12].digitValue() == (10 - suma % 10) % 10;
}

// With a given draw, the expected codes are "00", then the draw's last ten digits padded with
// zeros, then the check digit. 1234567890 fills the ten digits as is, while 98765432101234 keeps
// only 5432101234 and gets the check digit 1.
TEST(HerramientasArticulos, CodigoEan13DeTreceCifrasConSuDigitoDeControl) {
    struct Caso {
        quint64 sorteo;
        const char* codigo;
    };
    for (const Caso& k :
         {Caso{0, "0000000000000"}, Caso{1234567890, "0012345678905"}, Caso{98765432101234, "0054321012341"}})
        EXPECT_EQ(HerramientasArticulos::CodigoEan13(k.sorteo), k.codigo) << k.sorteo;
    // Without a draw the codes come out random, so only their shape is checked: twenty of them
    // must each pass the independent check and carry the "00" prefix.
    for (int i = 0; i < 20; ++i) {
        const QString c = HerramientasArticulos::CodigoEan13();
        EXPECT_TRUE(Ean13Valido(c)) << c.toStdString();
        EXPECT_TRUE(c.startsWith("00")) << c.toStdString();
    }
}

// Before each test the edition flag and user profile are set on the application module, so the hub
// runs its administrator paths.
class EmpresaConsultasArticulos : public pruebas::ConModulosEmpresa {
protected:
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        TAp().EdicionCompleta = 0;
        TAp().PerfilUsuario = "Administrador";
    }
    void TearDown() override {
        // The hub goes first and the form registrations after it; then objects queued with
        // deleteLater are destroyed while the company modules from the base fixture still exist.
        hub.reset();
        registros_.clear();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ConModulosEmpresa::TearDown();
    }

    THCONSULTAS& Hub() {
        // Each call builds a fresh hub and drops the previous one, so a test works with a single
        // hub at a time.
        hub = std::make_unique<THCONSULTAS>();
        return *hub;
    }
    void Ventana(const QString& clase, const QStringList& hijos,
                 std::function<void(VentanaArticulosFalsa&)> alEjecutar) {
        // The registration lives in registros_ until TearDown, so every form of that class the hub
        // opens during the test is a fake. The lambda copies the child list and the callback, and
        // each opening builds a new window.
        registros_.push_back(std::make_unique<RegistroFormularios::Temporal>(clase, [hijos, alEjecutar](QWidget* p) {
            return new VentanaArticulosFalsa(p, hijos, alEjecutar);
        }));
    }
    // The defaults give a visible, non-obsolete article of family "01" with an empty barcode,
    // which the family and barcode checks compare against.
    void Articulo(const QString& codigo, const QString& familia = "01", const QString& barras = {}) {
        pruebas::InsertaFila(empresa.db(), "Articulos",
                             {{"CodigoArticulos", codigo},
                              {"Denominacion", "ARTICULO " + codigo},
                              {"Familia", familia},
                              {"Barras", barras},
                              {"Visible", "Si"},
                              {"Obsoleto", "No"}});
    }
    QString Campo(const QString& articulo, const char* campo) {
        const auto filas =
            pruebas::Filas(empresa.db(),
                           QString("select %1 from Articulos where CodigoArticulos = '%2'").arg(campo, articulo));
        // Reads the first column of the first row, trimmed, so fixed-width padding does not affect
        // comparisons.
        return filas.empty() ? "(no está)" : filas.front().front().asString().trimmed();
    }
    // A stock row of the period whose current units are out of date: 5 initial, 0 current.
    void StockAtrasado(const QString& articulo) {
        pruebas::InsertaFila(empresa.db(), "Stocks",
                             {{"CodigoStocks", articulo}, {"Periodo", TAp().Periodo}, {"UnidadesI", 5}});
        // The current units are forced to 0 by a separate update, so the row is out of date
        // whatever the insert left in that column.
        empresa.ejecuta(QString("update Stocks set UnidadesA = 0 where CodigoStocks = '%1'").arg(articulo));
    }
    // The current units are rebuilt from the initial ones.
    bool HayStock(const QString& articulo) {
        // True only when exactly one row for the article and period exists and its current units
        // read "5", the initial units copied over.
        return pruebas::Textos(empresa.db(), QString("select UnidadesA from Stocks where CodigoStocks = '%1' and "
                                                     "Periodo = '%2'")
                                                 .arg(articulo, TAp().Periodo)) == pruebas::FilasTexto{"5"};
    }
    // The articles list from the first code given, on the articles page.
    void Articulos(THCONSULTAS& h, const QString& desde) {
        // The search code is set before the list opens because the list positions itself on that
        // code; the assertion stops the test if it did not land there.
        DMFactu().CodigoBusqueda = desde;
        h.MuestraArticulos();
        ASSERT_EQ(DMFactu().FArticulos.fieldByName("CodigoArticulos").asString().trimmed(), desde);
    }
    // Marks the list's rows of those articles.
    static void Marca(TIBGridGet& g, const QStringList& articulos) {
        g.ClearSelectedRows();
        TIBDataGet& d = *g.DataGet();
        int fila = 0;
        // The row counter walks alongside the dataset, so grid row n is taken to be the dataset's
        // n-th record.
        for (d.first(); !d.eof(); d.next(), ++fila)
            if (articulos.contains(d.fieldByName("CodigoArticulos").asString().trimmed()))
                g.selectionModel()->select(g.model()->index(fila, 0),
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
        // The dataset is rewound so the current record is the first row again after marking.
        d.first();
    }

    std::unique_ptr<THCONSULTAS> hub;
    std::vector<std::unique_ptr<RegistroFormularios::Temporal>> registros_;
};

TEST_F(EmpresaConsultasArticulos, GeneraEan13PreguntaYGrabaSoloEnArticulos) {
    Articulo("ZE01", "01", "VIEJO");
    Articulo("ZE02");
    THCONSULTAS& h = Hub();

    // Not on the customers page.
    h.MuestraClientes();
    // On the customers page the tool asks nothing, so no message is recorded.
    h.GeneraEan13Execute();
    EXPECT_TRUE(mensajes->textos().isEmpty());

    Articulos(h, "ZE01");
    const QString pregunta = "Esta Ud. Seguro de Generar Codigo de Barras EAN13 ";
    mensajes->respuestas = {core::Respuesta::Cancel};
    // The Cancel answer refuses the question, so the old barcode "VIEJO" must survive.
    h.GeneraEan13Execute();
    ASSERT_EQ(mensajes->textos().size(), 1);
    EXPECT_TRUE(mensajes->textos().front().startsWith(pregunta));
    EXPECT_EQ(Campo("ZE01", "Barras"), "VIEJO");

    mensajes->limpia();
    // The search code is cleared so that the later check proves the tool itself set it back to the
    // article after saving.
    DMFactu().CodigoBusqueda = "";
    // With no answer queued the question goes through, as the stored code shows.
    h.GeneraEan13Execute();
    ASSERT_EQ(mensajes->textos().size(), 1);
    // The question text ends with the generated code, so the part after the fixed prefix is the
    // code that was offered.
    const QString codigo = mensajes->textos().front().mid(pregunta.size());
    EXPECT_TRUE(Ean13Valido(codigo)) << codigo.toStdString();
    EXPECT_EQ(Campo("ZE01", "Barras"), codigo);
    // Only the current article receives a code; ZE02 keeps its empty barcode.
    EXPECT_EQ(Campo("ZE02", "Barras"), "");
    // The list is reloaded on the article.
    EXPECT_EQ(QString(DMFactu().CodigoBusqueda), "ZE01");
    EXPECT_EQ(DMFactu().FArticulos.fieldByName("Barras").asString().trimmed(), codigo);
}

TEST_F(EmpresaConsultasArticulos, CambioFamiliaDeLosMarcadosTodosONinguno) {
    const QStringList tres{"ZF01", "ZF02", "ZF03"};
    for (const QString& a : tres) Articulo(a);
    Articulo("ZF04");
    THCONSULTAS& h = Hub();
    int preguntas = 0;
    QString respuesta;
    // The hook stands in for the family prompt; it counts how often it is asked and returns
    // whatever the test has placed in respuesta.
    h.PideFamilia = [&] {
        ++preguntas;
        return respuesta;
    };
    Articulos(h, "ZF01");
    const auto familias = [&] {
        QStringList r;
        for (const char* a : {"ZF01", "ZF02", "ZF03", "ZF04"}) r << Campo(a, "Familia");
        return r;
    };

    // One marked: nothing is asked.
    Marca(*h.BArticulos, {"ZF02"});
    ASSERT_EQ(h.BArticulos->SelectedRows().size(), 1);
    h.CambioFamiliaExecute();
    EXPECT_EQ(preguntas, 0);

    // No answer changes nothing; "07" goes to the three marked ones and the list is reopened.
    Marca(*h.BArticulos, tres);
    // An empty answer is still a question asked (the count becomes 1) but changes no family.
    h.CambioFamiliaExecute();
    EXPECT_EQ(familias(), QStringList({"01", "01", "01", "01"}));
    respuesta = "07";
    Marca(*h.BArticulos, tres);
    // The menu option by its caption reaches the same tool, which asks the second time.
    ASSERT_TRUE(h.EjecutaOpcion("Cambio Familia"));
    EXPECT_EQ(preguntas, 2);
    EXPECT_EQ(familias(), QStringList({"07", "07", "07", "01"}));
    EXPECT_TRUE(DMFactu().FArticulos.active());
    EXPECT_EQ(DMFactu().FArticulos.fieldByName("Familia").asString().trimmed(), "07");
    EXPECT_TRUE(mensajes->textos().isEmpty()) << mensajes->textos().join('\n').toStdString();

    // Another workstation holds the third one: the first two keep their family too.
    fb::Attachment otro;
    otro.setDatabaseName(empresa.ruta());
    pruebas::credencialesPrueba(otro);
    otro.connect();
    fb::TransactionGuard suya(otro);
    fb::Statement s(&otro, &suya.transaction());
    s.setSql("update Articulos set Denominacion = 'EN USO' where CodigoArticulos = 'ZF03'");
    s.execQuery();
    respuesta = "09";
    Marca(*h.BArticulos, tres);
    h.EjecutaOpcion("Cambio Familia");
    EXPECT_EQ(mensajes->textos().size(), 1);  // the database's refusal, in the error box
    // The rollback and disconnect come before the families are read, so the lock held by the other
    // transaction is gone by then.
    suya.rollback();
    otro.disconnect();
    // ZF01 and ZF02 still show "07", so the refused change was applied to all three marked rows or
    // to none.
    EXPECT_EQ(familias(), QStringList({"07", "07", "07", "01"}));
}

TEST_F(EmpresaConsultasArticulos, RecalcularStockSegunLaEtiquetaDeLaLista) {
    for (const char* a : {"ZS01", "ZS02", "ZS03"}) Articulo(a);
    // A tile: its format, quality and colour in the tile codes table.
    for (const auto& [tipo, codigo] : {std::pair{"FOR", "ZF"}, std::pair{"CAL", "ZQ"}, std::pair{"COL", "ZC"}})
        pruebas::InsertaFila(empresa.db(), "Azulejo",
                             {{"Primario", QString(tipo) == "FOR"   ? 9001
                                           : QString(tipo) == "CAL" ? 9002
                                                                    : 9003},
                              {"Codigo", codigo},
                              {"Denominacion", QString("AZULEJO ") + tipo},
                              {"Tipo", tipo}});
    pruebas::InsertaFila(empresa.db(), "Articulos",
                         {{"CodigoArticulos", "ZT01"},
                          {"Denominacion", "AZULEJO ZT01"},
                          {"Formato", "ZF"},
                          {"Calidad", "ZQ"},
                          {"Color", "ZC"},
                          {"Visible", "Si"},
                          {"Obsoleto", "No"}});
    // All four articles start with stale stock, so each check shows whether that one article's row
    // was rebuilt.
    for (const char* a : {"ZS01", "ZS02", "ZS03", "ZT01"}) StockAtrasado(a);
    THCONSULTAS& h = Hub();

    // Articles: refused, nothing; agreed, the row is rebuilt and the list starts on the article.
    Articulos(h, "ZS01");
    ASSERT_EQ(h.Etiqueta->text(), "Articulos");
    mensajes->respuestas = {core::Respuesta::Cancel};
    h.RecalcularStockUnitarioExecute();
    // The question names the list's current article.
    EXPECT_EQ(mensajes->textos(), QStringList{"Esta Ud. Seguro de Recuperar Stock de ZS01"});
    EXPECT_FALSE(HayStock("ZS01"));
    mensajes->limpia();
    // The search code is cleared so that the later check shows the tool put it back on ZS01.
    DMFactu().CodigoBusqueda = "";
    ASSERT_TRUE(h.EjecutaOpcion("Recalcular Stock Unitario"));
    EXPECT_EQ(mensajes->textos(), QStringList({"Esta Ud. Seguro de Recuperar Stock de ZS01",
                                               "Operación Realizada Satisfactoriamente ..."}));
    EXPECT_TRUE(HayStock("ZS01"));
    // Only the current article's row is rebuilt; ZS02 stays stale.
    EXPECT_FALSE(HayStock("ZS02"));
    EXPECT_EQ(QString(DMFactu().CodigoBusqueda), "ZS01");

    // Tiles: the tile's article code.
    mensajes->limpia();
    DMFactu().CodigoBusqueda = "ZT01";
    h.MuestraAzulejos();
    // The label is set explicitly for the tiles list, since the tool chooses its source by the
    // label.
    h.PonEtiqueta();
    ASSERT_EQ(DMVistas().VAzulejo.fieldByName("CodigoArticulos").asString().trimmed(), "ZT01");
    h.RecalcularStockUnitarioExecute();
    // The question and the success message, with the code taken from the tile view's article
    // column.
    EXPECT_EQ(mensajes->textos().size(), 2);
    EXPECT_TRUE(HayStock("ZT01"));

    // Any other label (the hairdresser's lists, obsolete articles): nothing at all.
    for (const char* etiqueta : {"Almacen", "Servicios", "Articulos Obsoletos"}) {
        mensajes->limpia();
        Articulos(h, "ZS03");
        // The articles list is reopened each time and only the label text is overridden, so the
        // refusal depends on the label alone, not on the page shown.
        h.Etiqueta->setText(etiqueta);
        h.RecalcularStockUnitarioExecute();
        EXPECT_TRUE(mensajes->textos().isEmpty()) << etiqueta;
        EXPECT_FALSE(HayStock("ZS03")) << etiqueta;
    }
}

TEST_F(EmpresaConsultasArticulos, CambioDeCodigoYDeValoracionEnLaVentanaDeUtilidades) {
    Articulo("ZR01");
    Articulo("ZR02");
    // The page control holds three pages, with the calendar first and therefore current by
    // default; the combo holds the three fixed items.
    const QStringList hijos{"PVariosFacturacion",  "TabCalendario",       "TabCambioArticulos",
                            "TabCambioValoracion", "MCVariosFacturacion", "EArticuloOrigen"};
    QStringList vistos;
    Ventana("THVARIOSFACTURACION", hijos, [&](VentanaArticulosFalsa& v) {
        vistos << v.Pagina() + "|" + v.Texto("MCVariosFacturacion") + "|" + v.Texto("EArticuloOrigen") + "|" +
                      QString(DMFactu().CodigoBusqueda) + "|" + v.llamadas.join(',');
        // The change done: the list is to start at the new code.
        DMFactu().CodigoBusqueda = "ZR02";
    });
    THCONSULTAS& h = Hub();

    // Not on the suppliers page.
    h.MuestraProveedores();
    // On the suppliers page neither the code change nor the valuation change opens the window.
    h.SPCambioCodigosClick();
    h.CambioValoracionExecute();
    EXPECT_TRUE(vistos.isEmpty());

    Articulos(h, "ZR01");
    // A real button click, to exercise the connection as well as the handler.
    h.SPCambioCodigos->click();
    ASSERT_EQ(vistos.size(), 1);
    // Page, combo item, origin edit, search code and calls: the code-change page, second item,
    // origin ZR01, search code ZR01, and no operations called.
    EXPECT_EQ(vistos.front(), "TabCambioArticulos|Segundo|ZR01|ZR01|");
    EXPECT_EQ(DMFactu().FArticulos.fieldByName("CodigoArticulos").asString().trimmed(), "ZR02");

    vistos.clear();
    Articulos(h, "ZR01");
    ASSERT_TRUE(h.EjecutaOpcion("Cambio Valoración"));
    // For a valuation change the page, combo and origin edit are left as built, and only
    // PreparaCambioValoracion runs, while the search code is still ZR01.
    EXPECT_EQ(vistos, QStringList{"TabCalendario|Primero||ZR01|PreparaCambioValoracion:ZR01"});
    EXPECT_TRUE(mensajes->textos().isEmpty()) << mensajes->textos().join('\n').toStdString();
}

TEST_F(EmpresaConsultasArticulos, ElCambioDeCodigoLlegaALaPestanaDeLaVentanaReal) {
    Articulo("ZR05");
    // This registration lasts until the end of the test, so the hub builds the real utilities
    // window.
    RegistroFormularios::Temporal real("THVARIOSFACTURACION", [](QWidget* p) { return new THVARIOSFACTURACION(p); });
    THCONSULTAS& h = Hub();
    QString pestana, origen, item;
    // The hook replaces the modal run. It reads the window's active page, the current item of its
    // menu combo and the origin field through the "text" property, then reports Rejected.
    h.EjecutaDialogo = [&](QDialog& d) {
        auto* v = qobject_cast<THVARIOSFACTURACION*>(&d);
        if (!v) return int(QDialog::Rejected);
        pestana = v->PestanaActiva() ? v->PestanaActiva()->objectName() : QString();
        item = v->MCVariosFacturacion->Lista()->currentText();
        if (auto* e = v->findChild<QWidget*>("EArticuloOrigen")) origen = e->property("text").toString();
        return int(QDialog::Rejected);
    };
    Articulos(h, "ZR05");
    h.SPCambioCodigosClick();
    EXPECT_EQ(pestana, "TabCambioArticulos");
    // The item text as the real window lists it in its menu combo.
    EXPECT_EQ(item, "Conrol Avisos");
    EXPECT_EQ(origen, "ZR05");
}

TEST_F(EmpresaConsultasArticulos, FichaDeArticuloYEscandallosConSusAjustes) {
    Articulo("ZK01");
    fb::DataSetState estado{};
    QString titulo, codigoActivo;
    QStringList llamadas;
    Ventana("THARTICULOS", {"ECodigo", "PArticulos", "TGenerales", "TabMapa", "PanelArticulos", "MCArticulos"},
            [&](VentanaArticulosFalsa& v) {
                titulo = v.windowTitle();
                estado = DMFactu().FArticulos.state();
                codigoActivo = v.findChild<QWidget*>("ECodigo")->isEnabled() ? "activo" : "inactivo";
                llamadas << v.llamadas.join(',') + "|" + v.Pagina() + "|" + v.property("Tag").toString() + "|" +
                                (v.findChild<QWidget*>("PanelArticulos")->isHidden() ? "oculto" : "visible");
            });
    QStringList escandallos;
    Ventana("THESCANDALLOS", {"EProducto", "BEscandallos"}, [&](VentanaArticulosFalsa& v) {
        escandallos << v.windowTitle() + "|" + v.Texto("EProducto") + "|" + QString(DMFactu().ProductoEscandallo);
    });
    THCONSULTAS& h = Hub();
    Articulos(h, "ZK01");

    // Pieces stock: the row in edit for the card, cancelled when the card leaves it so.
    ASSERT_TRUE(h.EjecutaOpcion("Articulos Stock Piezas"));
    EXPECT_TRUE(titulo.startsWith("Mantenimiento Articulos")) << titulo.toStdString();
    EXPECT_EQ(estado, fb::DataSetState::Edit);
    EXPECT_EQ(codigoActivo, "inactivo");
    EXPECT_EQ(DMFactu().FArticulos.state(), fb::DataSetState::Browse);
    // The family tree: its page, the upper panel hidden, the picture loaded, tag 1.
    h.SBArbolClick();
    // Each opening builds a new window, so the second entry holds only the family-tree calls: map,
    // then picture, on the map page with tag 1 and the panel hidden.
    EXPECT_EQ(llamadas,
              QStringList({"MuestraStockPiezas|TGenerales||visible", "CargaMapa,CargaFotografia|TabMapa|1|oculto"}));

    // The bill-of-materials card only for the product lists.
    h.AbreEscandallos();
    // Under the list kind the test starts with, the bill-of-materials card does not open.
    EXPECT_TRUE(escandallos.isEmpty());
    DMFactu().TipoConsulta = 29;
    h.AbreEscandallos();
    // With list kind 29 it opens, showing the article's description in the product field, and the
    // product code is shared through the data module.
    EXPECT_EQ(escandallos, QStringList{"Mantenimiento Escandallos ...|ARTICULO ZK01|ZK01"});
    EXPECT_EQ(QString(DMFactu().CodigoBusqueda), "ZK01");

    // The picture tool elsewhere than on articles.
    h.MuestraClientes();
    h.SPFotoClick();
    // Away from the articles list, the picture tool only reports that the option is unavailable.
    EXPECT_EQ(mensajes->textos(), QStringList{"Opción no Disponible ..."});
}

TEST_F(EmpresaConsultasArticulos, LosAtajosDesdeLaRejilla) {
    Articulo("ZA01");
    QStringList abiertas;
    Ventana("THVARIOSFACTURACION",
            {"PVariosFacturacion", "TabCambioArticulos", "MCVariosFacturacion", "EArticuloOrigen"},
            [&](VentanaArticulosFalsa& v) { abiertas << v.Texto("EArticuloOrigen"); });
    THCONSULTAS& h = Hub();
    Articulos(h, "ZA01");
    // The hub is shown, activated and focused, and pending events are processed, so the keystrokes
    // reach the grid the way a user's would.
    h.show();
    QApplication::setActiveWindow(&h);
    h.BArticulos->setFocus();
    QCoreApplication::processEvents();

    mensajes->respuestas = {core::Respuesta::Cancel};
    // Ctrl+E reaches the barcode tool, whose question the queued Cancel refuses.
    QTest::keyClick(h.BArticulos, Qt::Key_E, Qt::ControlModifier);
    ASSERT_EQ(mensajes->textos().size(), 1);
    EXPECT_TRUE(mensajes->textos().front().startsWith("Esta Ud. Seguro de Generar Codigo de Barras EAN13"));
    // Ctrl+R opens the code-change window on the current article.
    QTest::keyClick(h.BArticulos, Qt::Key_R, Qt::ControlModifier);
    EXPECT_EQ(abiertas, QStringList{"ZA01"});
    // The refused barcode question left the article without a code.
    EXPECT_EQ(Campo("ZA01", "Barras"), "");
}

}  // namespace

#include "EmpresaConsultasArticulosTest.moc"
