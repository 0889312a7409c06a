// The masters hub's contact, laboratory and layout tools on a copy of the template company: an
// account's data to the clipboard, the scanner of the suppliers list, the clinics with delivery
// notes to invoice, moving a clinic's patients (cancelled search, refused and accepted
// confirmation), the long-texts listing to PDF with its work rows always gone, the one-time grid
// fitting and the way back to the menu.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDialog>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <memory>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMKestrima.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProcesos.h"
#include "ClienteServidor/Facturacion/masters/THCONSULTAS.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "IBObjetos/core/FuncionesFicheros.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/print/EntornoImpresion.h"
#include "IBObjetos/print/SistemaImpresoras.h"
#include "IBObjetos/print/TSETUPIMPRESORA.h"
#include "IBObjetos/ui/THBuscar.h"
#include "IBObjetos/ui/TIBGridGet.h"
#include "IBObjetos/ui/TIBMenuCombo.h"
#include "IBObjetos/ui/TIBPaginaControlGet.h"
#include "tests/support/CapturasPrueba.h"
#include "tests/support/FilasPrueba.h"
#include "tests/support/HerramientasPdf.h"
#include "tests/support/ModulosPrueba.h"

namespace {

// The utilities window as the scanner opens it: it records the preset it was given.
class VariosPrueba : public QDialog {
    Q_OBJECT
public:
    explicit VariosPrueba(QWidget* padre) : QDialog(padre) {}
    // Declared Q_INVOKABLE so that it can be called by name through Qt's meta-object system. Each
    // call appends "tipo|descripcion", and the scanner test expects exactly one entry,
    // "Nomina|400000601 PAPELERA SUR".
    Q_INVOKABLE void PreparaEscaner(const QString& tipo, const QString& descripcion) {
        Llamadas << tipo + "|" + descripcion;
    }
    // A static inline member is shared by every instance and outlives each test, so the test
    // clears it before building the hub.
    static inline QStringList Llamadas;
};

class EmpresaConsultasContactos : public pruebas::ConModulosEmpresa {
protected:
    // Every test runs with EdicionCompleta at 0 and the Administrador profile, and the printing
    // environment is rebuilt on ImpresorasPrueba so that output goes through the EntornoImp hooks
    // the tests install.
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        TAp().EdicionCompleta = 0;
        TAp().PerfilUsuario = "Administrador";
        EntornoImpresion::reinicia(std::make_unique<ImpresorasPrueba>());
    }
    // The hub is destroyed first, while its form registrations still exist. Posted deferred
    // deletions are then flushed, so objects scheduled with deleteLater are gone before the
    // printing environment and the company copy are torn down.
    void TearDown() override {
        hub.reset();
        registros_.clear();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EntornoImpresion::reinicia();
        ConModulosEmpresa::TearDown();
    }

    // Each call replaces any earlier hub, destroying it, and returns a freshly built THCONSULTAS.
    THCONSULTAS& Hub() {
        hub = std::make_unique<THCONSULTAS>();
        return *hub;
    }
    void Cuenta(const pruebas::Columnas& columnas) { pruebas::InsertaFila(empresa.db(), "Cuentas", columnas); }
    // A clinic, a patient: accounts of their kind, the code in CodigoP; a patient's clinic in Puerta.
    void Clinica(const char* cuenta, const char* codigo, const char* nombre, const char* obsoleto = "No") {
        Cuenta({{"CodigoCuentas", cuenta},
                {"TipoCuenta", "ILC"},
                {"CodigoP", codigo},
                {"Denominacion", nombre},
                {"Visible", "Si"},
                {"Obsoleto", obsoleto}});
    }
    // Patients get no Visible or Obsoleto values. An empty clinica leaves Puerta empty, which is
    // how P04 stays outside every clinic.
    void Paciente(const char* cuenta, const char* codigo, const char* clinica) {
        Cuenta({{"CodigoCuentas", cuenta},
                {"TipoCuenta", "PAC"},
                {"CodigoP", codigo},
                {"Denominacion", QString("PACIENTE ") + codigo},
                {"Puerta", clinica}});
    }
    // The clinics test excludes a clinic by giving it a non-empty factura, an empty albaran or a
    // periodo other than the current one.
    void Albaran(int documento, const char* clinica, const char* albaran, const char* factura, const QString& periodo) {
        pruebas::InsertaFila(empresa.db(), "CabVentas",
                             {{"Documento", documento},
                              {"Clinica", clinica},
                              {"Albaran", albaran},
                              {"Factura", factura},
                              {"Periodo", periodo}});
    }
    // The loop starts from first() and reads the trimmed value of each row, leaving the dataset's
    // cursor at eof.
    QStringList Lista(TIBDataGet& d, const char* campo) {
        QStringList r;
        for (d.first(); !d.eof(); d.next()) r << d.fieldByName(campo).asString().trimmed();
        return r;
    }
    pruebas::FilasTexto Textos(const QString& sql) { return pruebas::Textos(empresa.db(), sql); }

    // The output dialog answered "Pdf" under that name; the file it writes.
    QString SalidaPdf(const QString& nombre) {
        // Ticks the PDF box and presses OK on the setup dialog, so the output goes to a file
        // without user input.
        EntornoImp().EjecutaDialogo = [](TSETUPIMPRESORA& d) {
            d.KPdf->setChecked(true);
            d.PulsaOk();
            return int(QDialog::Accepted);
        };
        // The name is captured by value because the hook is called after this helper has returned;
        // it answers every text prompt with that name.
        EntornoImp().PideTexto = [nombre](const QString&, const QString&, QString& valor) {
            valor = nombre;
            return true;
        };
        // Opening the finished file is reported as done, so no viewer is launched. All three hooks
        // stay installed until they are replaced, as happens later when the dialog hook is swapped
        // for a rejection.
        EntornoImp().AbreFichero = [](const QString&) { return true; };
        return FuncionesFicheros::MisDocumentos() + "/" + nombre + ".pdf";
    }
    // A long text of an article in a language, stored as the picture store keeps it.
    void TextoLargo(const char* tipo, const char* articulo, const QByteArray& texto) {
        // The temporary directory and its file are removed when the helper returns, so
        // GrabaGrafico must read the file before then. An ASSERT failure here returns only from
        // this helper, not from the test.
        QTemporaryDir dir;
        const QString fichero = dir.filePath("texto.txt");
        QFile f(fichero);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(texto);
        f.close();
        ASSERT_TRUE(DMProcesos().GrabaGrafico(tipo, articulo, true, fichero));
    }

    std::unique_ptr<THCONSULTAS> hub;
    // Temporary form registrations that replace real forms by name; they are dropped in TearDown
    // after the hub.
    std::vector<std::unique_ptr<RegistroFormularios::Temporal>> registros_;
};

}  // namespace

// The order inside each case matters: the clipboard is seeded with "antes" so that a missing copy
// shows, the list is switched, and only then is FCuentas positioned, because the option copies the
// current row of that dataset.
TEST_F(EmpresaConsultasContactos, DatosAlPortapapelesDelClienteOProveedor) {
    Cuenta({{"CodigoCuentas", "430000501"},
            {"Codigo", 501},
            {"TipoCuenta", "CLI"},
            {"Denominacion", "CLIENTE BANCO"},
            {"Nif", "B12345678"},
            {"ClaveVia", "C/"},
            {"Direccion", "MAYOR"},
            {"Numero", "7"},
            {"Postal", "46001"},
            {"Poblacion", "VALENCIA"},
            {"Provincia", "VALENCIA"},
            {"EntidadBanco", "2100"},
            {"SucursalBanco", "0001"},
            {"DigitoControl", "12"},
            {"CuentaBanco", "1234567890"},
            {"Periodo", TAp().Periodo}});
    Cuenta({{"CodigoCuentas", "400000502"},
            {"Codigo", 502},
            {"TipoCuenta", "PRO"},
            {"Denominacion", "PROVEEDOR SIN BANCO"},
            {"Nif", "A87654321"},
            {"Direccion", "PUERTO"},
            {"Poblacion", "GANDIA"},
            {"Periodo", TAp().Periodo}});
    THCONSULTAS& h = Hub();
    QClipboard* portapapeles = QGuiApplication::clipboard();

    struct Caso {
        const char* cuenta;
        bool proveedores;
        QString texto;
    };
    // The expected layout is Nif, name, ClaveVia and Direccion with Numero after a comma, Postal
    // and Poblacion, Provincia, then the four bank parts joined by single spaces; for example, C/
    // + MAYOR + 7 gives "C/ MAYOR,7".
    const Caso casos[] = {
        {"430000501", false,
         "Nif: B12345678\r\nCLIENTE BANCO\r\nC/ MAYOR,7\r\n46001 VALENCIA\r\nVALENCIA\r\n2100 0001 12 1234567890"},
        // An empty bank account still writes its line: the blanks between empty values.
        {"400000502", true, "Nif: A87654321\r\nPROVEEDOR SIN BANCO\r\n PUERTO,\r\n GANDIA\r\n\r\n   "},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.cuenta);
        portapapeles->setText("antes");
        if (c.proveedores)
            h.MuestraProveedores();
        else
            h.MuestraClientes();
        // locate must succeed, because the option acts on whichever account FCuentas currently
        // stands on.
        ASSERT_TRUE(DMFactu().FCuentas.locate("CodigoCuentas", fb::Value(QString(c.cuenta))));
        h.EjecutaOpcion("Datos al portapapeles");
        EXPECT_EQ(portapapeles->text(), c.texto);
    }

    // Ctrl+A is the option's key.
    h.MuestraClientes();
    ASSERT_TRUE(DMFactu().FCuentas.locate("CodigoCuentas", fb::Value(QString("430000501"))));
    // The window has to be shown and made active, and the grid given focus, before the Ctrl+A key
    // press can reach the option's shortcut.
    h.show();
    QApplication::setActiveWindow(&h);
    h.BClientes->setFocus();
    portapapeles->setText("antes");
    QTest::keyClick(h.BClientes, Qt::Key_A, Qt::ControlModifier);
    EXPECT_TRUE(portapapeles->text().startsWith("Nif: B12345678")) << portapapeles->text().toStdString();

    // On a list of no customer or supplier the clipboard is left alone.
    h.MuestraArticulos();
    // The clipboard is seeded again so that an articles list that left it alone still reads
    // "antes", and no message should be raised either.
    portapapeles->setText("antes");
    h.DatosalportapapelesExecute();
    EXPECT_EQ(portapapeles->text(), "antes");
    EXPECT_TRUE(mensajes->mensajes.empty()) << mensajes->textos().join('|').toStdString();
}

TEST_F(EmpresaConsultasContactos, ElEscanerDelProveedorYCuandoSeVe) {
    Cuenta({{"CodigoCuentas", "400000601"},
            {"Codigo", 601},
            {"TipoCuenta", "PRO"},
            {"Denominacion", "PAPELERA SUR"},
            {"Periodo", TAp().Periodo}});
    // Registers VariosPrueba under the name THVARIOSFACTURACION, so the scanner builds it instead
    // of the real utilities window; the registration lives until TearDown.
    registros_.push_back(std::make_unique<RegistroFormularios::Temporal>("THVARIOSFACTURACION", [](QWidget* p) {
        return new VariosPrueba(p);
    }));
    VariosPrueba::Llamadas.clear();
    THCONSULTAS& h = Hub();
    int mostradas = 0;
    // Each dialog shown is counted and answered with Rejected at once, so no modal loop runs
    // during the test.
    h.EjecutaDialogo = [&](QDialog&) {
        ++mostradas;
        return int(QDialog::Rejected);
    };
    // The scanner button starts hidden and appears only once the Proveedores option has run.
    EXPECT_TRUE(h.BSScanner->isHidden());
    h.EjecutaOpcion("Proveedores");
    EXPECT_FALSE(h.BSScanner->isHidden());
    ASSERT_TRUE(DMFactu().FCuentas.locate("CodigoCuentas", fb::Value(QString("400000601"))));
    h.BSScanner->click();
    EXPECT_EQ(mostradas, 1);
    EXPECT_EQ(VariosPrueba::Llamadas, QStringList{"Nomina|400000601 PAPELERA SUR"});
    // Any other option hides it again.
    h.EjecutaOpcion("Clientes");
    EXPECT_TRUE(h.BSScanner->isHidden());
    h.EjecutaOpcion("Proveedores");
    h.EjecutaOpcion("Datos al portapapeles");
    EXPECT_TRUE(h.BSScanner->isHidden());
}

TEST_F(EmpresaConsultasContactos, ClinicasConAlbaranesPorFacturar) {
    const QString periodo = TAp().Periodo;
    // C00 to C02 qualify. C03 is obsolete, C04's delivery note is invoiced, C05's is in period
    // 1999, and C06's has no delivery-note number, so those four are excluded.
    Clinica("ILC000001", "C00", "CLINICA CERO");
    Clinica("ILC000002", "C01", "CLINICA UNO");
    Clinica("ILC000003", "C02", "CLINICA DOS");
    Clinica("ILC000004", "C03", "CLINICA OBSOLETA", "Si");
    Clinica("ILC000005", "C04", "CLINICA FACTURADA");
    Clinica("ILC000006", "C05", "CLINICA OTRO PERIODO");
    Clinica("ILC000007", "C06", "CLINICA SIN ALBARAN");
    Albaran(9001, "C00", "A00001", "", periodo);
    Albaran(9002, "C01", "A00002", "", periodo);
    Albaran(9003, "C02", "A00003", "", periodo);
    Albaran(9004, "C03", "A00004", "", periodo);
    Albaran(9005, "C04", "A00005", "F00001", periodo);
    Albaran(9006, "C05", "A00006", "", "1999");
    Albaran(9007, "C06", "", "", periodo);
    THCONSULTAS& h = Hub();
    struct Caso {
        QString desde;
        QStringList clinicas;
    };
    // desde is a lower bound on CodigoClinica: "" lists all three, while "C01" keeps C01 itself.
    // "C01'" sorts after C01 and before C02, so only C02 is left, and the quote inside the value
    // still gives a working query.
    const Caso casos[] = {{"", {"C00", "C01", "C02"}}, {"C01", {"C01", "C02"}}, {"C01'", {"C02"}}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.desde.toStdString());
        DMKestrima().ClinicaActual.Codigo = c.desde;
        auto* interiores = h.findChild<QTabWidget*>("PKestrima");
        ASSERT_NE(interiores, nullptr);
        // The inner tabs are moved off their first page beforehand, so the check that the option
        // switches back to TBClinicas is meaningful.
        interiores->setCurrentIndex(1);
        h.EjecutaOpcion("Prepara Clínicas");
        EXPECT_TRUE(h.PFicheros->currentWidget() == h.TClinicas);
        EXPECT_EQ(interiores->currentWidget()->objectName(), "TBClinicas");
        EXPECT_EQ(DMFactu().TipoConsulta, 51);
        EXPECT_EQ(Lista(DMKestrima().VClinica, "CodigoClinica"), c.clinicas);
    }
    EXPECT_TRUE(mensajes->mensajes.empty()) << mensajes->textos().join('|').toStdString();
}

TEST_F(EmpresaConsultasContactos, MoverPacientesDeUnaClinicaAOtra) {
    Clinica("ILC000011", "C11", "CLINICA ORIGEN");
    Clinica("ILC000012", "C12", "CLINICA DESTINO");
    Paciente("PAC000001", "P01", "C11");
    Paciente("PAC000002", "P02", "C11");
    Paciente("PAC000003", "P03", "C12");
    // P04 has no clinic, so a move from C11 never touches it.
    Paciente("PAC000004", "P04", "");
    THCONSULTAS& h = Hub();
    const QString pacientes = "select CodigoP, Puerta from Cuentas where TipoCuenta = 'PAC' order by CodigoP";
    const pruebas::FilasTexto inicio{"P01|C11", "P02|C11", "P03|C12", "P04|"};

    // Outside the clinics list it does not apply.
    h.MuestraClientes();
    h.EjecutaOpcion("Mover Pacientes de una Clínica a Otra");
    EXPECT_EQ(mensajes->textos(), QStringList{"Operación No Aplicable ..."});

    // The search lists the clinics; the test picks one or leaves it.
    QString eleccion;
    int busquedas = 0;
    // Dialogs other than THBuscar are rejected without being counted. A search is accepted only
    // when eleccion is non-empty and is found in FBuscar, which leaves the search dataset on the
    // chosen clinic; the result is both set on the dialog and returned.
    h.EjecutaDialogo = [&](QDialog& d) {
        auto* b = qobject_cast<THBuscar*>(&d);
        if (!b) return int(QDialog::Rejected);
        ++busquedas;
        EXPECT_EQ(b->windowTitle(), "BUSCAR CLINICAS");
        if (eleccion.isEmpty() || !b->FBuscar.locate("CodigoClinica", fb::Value(eleccion))) {
            d.setResult(QDialog::Rejected);
            return int(QDialog::Rejected);
        }
        d.setResult(QDialog::Accepted);
        return int(QDialog::Accepted);
    };
    h.MuestraClinicas();
    // The origin clinic is whichever row VClinica stands on, so C11 is located before every run.
    ASSERT_TRUE(DMKestrima().VClinica.locate("CodigoClinica", fb::Value(QString("C11"))));
    struct Caso {
        const char* nombre;
        QString eleccion;
        core::Respuesta respuesta;
        QStringList mensajes;
        pruebas::FilasTexto pacientes;
    };
    // A cancelled search asks nothing and moves nothing; a Cancel to the confirmation leaves the
    // patients as they were; Ok moves P01 and P02 to C12, while P03 was already there and P04 has
    // no clinic.
    const Caso casos[] = {
        {"busqueda cancelada", "", core::Respuesta::Ok, {}, inicio},
        {"confirmacion rechazada",
         "C12",
         core::Respuesta::Cancel,
         {"Esta UD. Seguro de Cambiar los Pacientes de la Clínica C11 CLINICA ORIGEN a la Clínica C12 CLINICA DESTINO"},
         inicio},
        {"aceptada",
         "C12",
         core::Respuesta::Ok,
         {"Esta UD. Seguro de Cambiar los Pacientes de la Clínica C11 CLINICA ORIGEN a la Clínica C12 CLINICA DESTINO",
          "Operación Ocurrida Satisfactoriamente ..."},
         {"P01|C12", "P02|C12", "P03|C12", "P04|"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        ASSERT_TRUE(DMKestrima().VClinica.locate("CodigoClinica", fb::Value(QString("C11"))));
        mensajes->limpia();
        // The queued answer is given to the confirmation question; a case without a confirmation
        // never uses it.
        mensajes->respuestas = {c.respuesta};
        eleccion = c.eleccion;
        busquedas = 0;
        h.EjecutaOpcion("Mover Pacientes de una Clínica a Otra");
        // Every case, the cancelled one included, goes through exactly one clinic search.
        EXPECT_EQ(busquedas, 1);
        EXPECT_EQ(mensajes->textos(), c.mensajes);
        EXPECT_EQ(Textos(pacientes), c.pacientes);
    }
    // The list stands on the destination.
    EXPECT_EQ(DMKestrima().VClinica.fieldByName("CodigoClinica").asString().trimmed(), "C12");
}

TEST_F(EmpresaConsultasContactos, ListadoDePartidasEnPdfSinFilasDeTrabajo) {
    // The PDF content can only be checked as text, so the test is skipped when pdftotext is not
    // available.
    if (!pruebas::Hay("pdftotext")) GTEST_SKIP() << "sin pdftotext";
    for (const char* a : {"PA001", "PA002", "PA003"})
        pruebas::InsertaFila(empresa.db(), "Articulos",
                             {{"CodigoArticulos", a},
                              {"Denominacion", QString("PARTIDA ") + a},
                              {"Producto", "Pa"},
                              {"Tarifa1", "12.5"}});
    TextoLargo("Partidas", "PA001", "Excavacion de zanja\nrelleno con arena\ny compactado\n");
    TextoLargo("PartidasIn", "PA002", "Trench digging\n");
    // PA002 has only an English text (PartidasIn) and PA003 has an empty one, so neither should
    // appear in the Spanish listing.
    TextoLargo("Partidas", "PA003", "");
    THCONSULTAS& h = Hub();
    h.EjecutaOpcion("Partidas");
    // The grid's row count is kept so it can be checked that the listing's work leaves the list as
    // it was.
    const int antes = h.BArticulos->model()->rowCount();

    // Printing the long-text articles drops down the languages.
    auto* menu = h.findChild<QMenu*>("PMenuListarPartidas");
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->actions().size(), 3);
    EXPECT_EQ(menu->actions()[0]->text(), "Español");

    // The hooks are installed before the menu entry runs, so the output dialog and the name prompt
    // are answered automatically.
    const QString pdf = SalidaPdf("Partidas");
    menu->actions()[0]->trigger();
    EXPECT_EQ(mensajes->textos(),
              QStringList{"Este Listado tiene un Proceso previo que puede\ntardar varios minutos ..."});
    const QString texto = pruebas::PdfATexto(pdf);
    EXPECT_TRUE(texto.contains("LISTADO PARTIDAS")) << texto.toStdString();
    // The code with the first line, the next lines, then an empty row; no rows for the others.
    EXPECT_TRUE(texto.contains(
        QRegularExpression("PA001 +Excavacion de zanja\\s*\\n\\s*relleno con arena\\s*\\n\\s*y compactado\\s*\\n")))
        << texto.toStdString();
    EXPECT_FALSE(texto.contains("PA002")) << texto.toStdString();
    EXPECT_FALSE(texto.contains("PA003")) << texto.toStdString();
    // When pdftoppm is available, the first page, rendered at 80, replaces any earlier
    // ListadoPartidas.png among the captures.
    if (pruebas::Hay("pdftoppm")) {
        const QStringList paginas = pruebas::PdfAPng(pdf, empresa.carpeta().ruta(), 80);
        ASSERT_FALSE(paginas.isEmpty());
        QFile::remove(pruebas::CarpetaCapturas() + "/ListadoPartidas.png");
        QFile::copy(paginas.first(), pruebas::CarpetaCapturas() + "/ListadoPartidas.png");
    }
    // The listing's work rows go through Inventario, which must be empty after a printed run, a
    // cancelled run and a failed run alike.
    EXPECT_EQ(Textos("select count(*) from Inventario"), pruebas::FilasTexto{"0"});
    EXPECT_FALSE(h.BArticulos->Congelado());
    EXPECT_EQ(h.BArticulos->model()->rowCount(), antes);

    // In English only the article with an English text; a cancelled output leaves no rows either.
    const QString ingles = SalidaPdf("PartidasIngles");
    h.Ingles1Click();
    EXPECT_TRUE(pruebas::PdfATexto(ingles).contains(QRegularExpression("PA002 +Trench digging")));
    // Rejecting the setup dialog cancels the output; the count that follows shows that no work
    // rows are left.
    EntornoImp().EjecutaDialogo = [](TSETUPIMPRESORA&) { return int(QDialog::Rejected); };
    h.Espaol1Click();
    EXPECT_EQ(Textos("select count(*) from Inventario"), pruebas::FilasTexto{"0"});

    // A failure half-way: nothing is left behind, the user is told and the list thaws.
    empresa.ejecuta("create exception EPartidaRechazada 'partida rechazada'");
    empresa.ejecuta(
        "create trigger TInventarioPrueba for Inventario before insert as begin "
        "if (new.Texto = 'y compactado') then exception EPartidaRechazada; end");
    mensajes->limpia();
    h.Espaol1Click();
    // The two messages are the usual warning about the previous process and then the error, which
    // carries the exception's text.
    ASSERT_EQ(mensajes->mensajes.size(), 2u);
    EXPECT_TRUE(mensajes->textos()[1].contains("partida rechazada")) << mensajes->textos()[1].toStdString();
    EXPECT_EQ(Textos("select count(*) from Inventario"), pruebas::FilasTexto{"0"});
    EXPECT_FALSE(h.BArticulos->Congelado());
}

TEST_F(EmpresaConsultasContactos, AjusteDeRejillasUnaVezYVueltaAlMenu) {
    THCONSULTAS& h = Hub();
    // The hub is given a fixed size before fitting, so the grids are adjusted against known
    // dimensions.
    h.resize(1200, 700);
    h.MuestraPacientes();
    h.AjustaRejillas();
    // Each grid is paired with the column it stretches; a Tag of 1 is expected on every grid once
    // it has been adjusted.
    const std::pair<const char*, const char*> rejillas[] = {
        {"BMaterial", "Denominacion"},  {"BProducto", "Denominacion"}, {"BPacientes", "Denominacion"},
        {"BDoctor", "Denominacion"},    {"BClinica", "Denominacion"},  {"BAlbaranPendiente", "NombrePaciente"},
        {"BFactura", "NombrePaciente"}, {"BOrden", "NombrePaciente"},  {"BCobros", "Observaciones"}};
    for (const auto& [nombre, columna] : rejillas) {
        auto* g = h.findChild<TIBGridGet*>(nombre);
        ASSERT_NE(g, nullptr) << nombre;
        EXPECT_EQ(g->property("Tag").toInt(), 1) << nombre;
        EXPECT_EQ(g->ColumnaAjuste, columna) << nombre;
    }
    ASSERT_NE(h.findChild<QWidget*>("Grafico"), nullptr);
    EXPECT_EQ(h.findChild<QWidget*>("Grafico")->property("Tag").toInt(), 1);
    // The user's widths stay whichever laboratory item calls it again.
    TColumn* c = h.BPacientes->Columns[h.BPacientes->IndiceColumna("Denominacion")];
    // Setting the width by hand and calling AjustaRejillas again from another laboratory list must
    // keep 77, because the grids are adjusted only once.
    c->SetWidth(77);
    h.MuestraDoctores();
    h.AjustaRejillas();
    EXPECT_EQ(c->Width(), 77);

    h.show();
    EXPECT_TRUE(h.isVisible());
    // The exit button is shown explicitly before the click, and clicking it must hide the hub.
    h.BSalidaMenu->show();
    h.BSalidaMenu->click();
    EXPECT_FALSE(h.isVisible());
}

#include "EmpresaConsultasContactosTest.moc"
