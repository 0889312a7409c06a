// The whole program as a user meets it. The real executable started on a new folder (under Xvfb
// when there is one) builds the company database and reaches the login, and ends in order when
// the desktop asks it to. The program block as main() runs it, with the login typed at the keys:
// "Administrador" and the initial password open the main window with the menus of the default
// options (kept as a picture in the build folder); three wrong passwords end the program. Ended by
// the desktop while its exit question waits, it ends at once with 0, and another copy open on the
// same company goes on without a pause.
#include <gtest/gtest.h>
#include <signal.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <functional>
#include <memory>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/schema/PalabraPaso.h"
#include "ClienteServidor/Facturacion/shell/AvisoEdicion.h"
#include "ClienteServidor/Facturacion/shell/Programa.h"
#include "ClienteServidor/Facturacion/shell/THMENUFACTURACION.h"
#include "ClienteServidor/Facturacion/shell/THPALABRAPASO.h"
#include "IBObjetos/core/Carpetas.h"
#include "IBObjetos/core/Reloj.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/db/Attachment.h"
#include "IBObjetos/db/EmbeddedEngine.h"
#include "IBObjetos/db/Reintentos.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"
#include "IBObjetos/ui/MensajesPantalla.h"
#include "tests/support/BaseDatosPrueba.h"
#include "tests/support/CarpetaPrueba.h"
#include "tests/support/EmpresaPrueba.h"
#include "tests/support/ModulosPrueba.h"
#include "tests/support/RutasPrueba.h"

namespace {

// A user at the keyboard: each login dialog the program shows gets the next password of the list
// typed into its password field, then Enter. The dialog runs as the program runs it.
class TecladoLogin : public QObject {
public:
    explicit TecladoLogin(QStringList claves) : claves_(std::move(claves)) {
        connect(&reloj_, &QTimer::timeout, this, &TecladoLogin::Mira);
        reloj_.start(10);
    }
    int Vistos() const { return vistos_; }
    const QStringList& Usuarios() const { return usuarios_; }

private:
    void Mira() {
        auto* d = qobject_cast<THPALABRAPASO*>(QApplication::activeModalWidget());
        if (!d || d->property("tecleado").toBool()) return;
        d->setProperty("tecleado", true);
        ++vistos_;
        usuarios_ << d->CUsuarios->currentText();
        if (claves_.isEmpty()) {
            ADD_FAILURE() << "El programa pidió la palabra de paso una vez más";
            QTest::keyClick(d, Qt::Key_Escape);
            return;
        }
        QTest::keyClicks(d->EPalabraPaso, claves_.takeFirst());
        QTest::keyClick(d->EPalabraPaso, Qt::Key_Return);
    }

    QStringList claves_;
    QStringList usuarios_;
    int vistos_ = 0;
    QTimer reloj_;
};

// The menus the bar shows, as a user reads them.
QStringList MenusVisibles(QMainWindow& ventana) {
    QStringList titulos;
    for (QAction* a : ventana.menuBar()->actions())
        if (a->isVisible() && !a->isSeparator()) titulos << a->text().remove(QLatin1Char('&'));
    return titulos;
}

// The initial password of "Administrador" in a new company: the program's own setting (the
// defaults file installed beside it), unless the environment says another.
QString PalabraPasoInicial() {
    return esquema::PalabraPasoInicial(
        QFileInfo(pruebas::ProgramaConstruido()).dir().filePath("Dalmuro.defaults.ini"));
}

QString CarpetaCapturas() {
    QString carpeta = qEnvironmentVariable("DALMURO_CAPTURAS");
    if (carpeta.isEmpty()) carpeta = pruebas::CarpetaConstruccion() + QStringLiteral("/capturas");
    QDir().mkpath(carpeta);
    return carpeta;
}

// The program block on a copy of the template company as the one database of the server folder.
class EmpresaProgramaCompleto : public ::testing::Test {
protected:
    void SetUp() override {
        core::Reloj::fija(pruebas::AhoraPrueba());
        empresa.db().disconnect();
        ASSERT_TRUE(QFile::copy(empresa.ruta(), core::Carpetas::datos() + empresa.nombre()));
    }
    void TearDown() override { core::Reloj::libera(); }

    // The program block as main() makes it; its boxes then go to a recorder instead of the screen.
    std::unique_ptr<Programa> NuevoPrograma() {
        auto programa = std::make_unique<Programa>();
        auto registro = std::make_unique<core::RegistroMensajes>();
        mensajes = registro.get();
        core::ServicioMensajes::instala(std::move(registro));
        return programa;
    }

    pruebas::EmpresaPrueba empresa;
    core::RegistroMensajes* mensajes = nullptr;
};

TEST_F(EmpresaProgramaCompleto, ElAdministradorEntraConLaPalabraPasoInicialYVeLosMenus) {
    TecladoLogin teclado({PalabraPasoInicial()});
    const auto programa = NuevoPrograma();
    ASSERT_TRUE(programa->Arranca()) << mensajes->textos().join(" | ").toStdString();
    EXPECT_EQ(teclado.Vistos(), 1);
    EXPECT_EQ(teclado.Usuarios(), QStringList{"Administrador"});
    EXPECT_EQ(TAp().NombreUsuario, "Administrador");
    EXPECT_EQ(TAp().CodigoUsuario, 1);
    // The first day of a new company asks nothing of its first user (the warehouse is set) and
    // says once how to choose the standard menu.
    EXPECT_EQ(mensajes->textos(), QStringList{TextoAvisoEdicion(DMFactu().FicheroIni())});

    THMENUFACTURACION* ventana = programa->Ventana();
    ASSERT_NE(ventana, nullptr);
    EXPECT_TRUE(ventana->isVisible());
    EXPECT_TRUE(ventana->windowTitle().startsWith("Menu General ")) << ventana->windowTitle().toStdString();
    // The default options: the laboratory edition's menu, no trade variant.
    EXPECT_EQ(MenusVisibles(*ventana), (QStringList{"Ficheros", "Almacen", "Ventas", "Compras", "Tesorería",
                                                    "Sociedades", "Empresas", "Demostración"}));

    // The bar lays itself out once the loop runs, as it does for the user.
    QMenuBar* barra = ventana->menuBar();
    const QDeadlineTimer plazo(10000);
    while (!(barra->isVisible() && barra->height() > 0 && barra->actionGeometry(barra->actions().value(0)).isValid()) &&
           !plazo.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_TRUE(barra->isVisible());
    EXPECT_GT(barra->height(), 0);
    const QImage imagen = ventana->grab().toImage();
    ASSERT_FALSE(imagen.isNull());
    const QString nombre = QGuiApplication::platformName() == QLatin1String("offscreen")
                               ? QStringLiteral("VentanaPrincipal-offscreen.png")
                               : QStringLiteral("VentanaPrincipal.png");
    EXPECT_TRUE(imagen.save(QDir(CarpetaCapturas()).filePath(nombre)));
}

// The program's whole life, message loop included: three wrong passwords end it before the loop
// with the failure's code; two wrong and the right one open the main window, and closing it
// ("Salida"), once confirmed, ends it with 0.
TEST_F(EmpresaProgramaCompleto, LaTerceraPalabraPasoMalaTerminaElPrograma) {
    const QString buena = PalabraPasoInicial();
    struct Caso {
        const char* nombre;
        QStringList claves;
        int fin;  // the program's exit code
    };
    const std::vector<Caso> casos = {
        {"tres malas", {"x", "y", "z"}, 1},
        {"dos malas y la buena", {"x", "y", buena}, 0},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        TecladoLogin teclado(caso.claves);
        const auto programa = NuevoPrograma();
        // Once the main window is up and nothing modal is open, the user leaves by its menu.
        QTimer salida;
        QObject::connect(&salida, &QTimer::timeout, [&] {
            THMENUFACTURACION* v = programa->Ventana();
            // The login's last dialog gone too: its own loop may still run a moment after "Ok".
            if (v && v->isVisible() && TAp().CodigoUsuario != 0 && !QApplication::activeModalWidget() &&
                !v->findChild<THPALABRAPASO*>()) {
                salida.stop();
                v->Salida1Click();
            }
        });
        salida.start(10);
        // Should the program not end, the test does not wait forever.
        QTimer guardia;
        guardia.setSingleShot(true);
        QObject::connect(&guardia, &QTimer::timeout, [] {
            ADD_FAILURE() << "El programa no terminó";
            qApp->quit();
        });
        guardia.start(120000);
        EXPECT_EQ(programa->Ejecuta(), caso.fin) << mensajes->textos().join(" | ").toStdString();
        EXPECT_EQ(teclado.Vistos(), 3);
        // A refusal publishes nobody.
        EXPECT_EQ(TAp().CodigoUsuario, caso.fin == 0 ? 1 : 0);
        EXPECT_EQ(mensajes->textos().contains("Esta Ud. Seguro de Salir de la Aplicación ..."), caso.fin == 0)
            << mensajes->textos().join(" | ").toStdString();
    }
}

// The real executable on a new folder, as a user starts it the first time.
TEST(ProgramaCarpetaNueva, CreaLaEmpresaLlegaAlLoginYTerminaEnOrden) {
    pruebas::CarpetaPrueba carpeta;  // the program's folder (DALMURO_DIR) for this run
    QProcess p;
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    entorno.insert("DALMURO_MENSAJES", "consola");
    const QString xvfb = QStandardPaths::findExecutable("xvfb-run");
    QString programa;
    QStringList argumentos;
    if (!xvfb.isEmpty()) {
        // The shell prints its own number and becomes the program: that is whom the signal is for.
        entorno.insert("QT_QPA_PLATFORM", "xcb");
        programa = xvfb;
        // A display number of its own to start from, so that runs side by side do not race for one.
        argumentos = {"-a",
                      "-n",
                      QString::number(100 + QCoreApplication::applicationPid() % 400),
                      "-s",
                      "-screen 0 1280x1024x24",
                      "/bin/sh",
                      "-c",
                      "echo \"PID $$\"; exec \"$0\"",
                      pruebas::ProgramaConstruido()};
    } else {
        entorno.insert("QT_QPA_PLATFORM", "offscreen");
        programa = pruebas::ProgramaConstruido();
    }
    p.setProcessEnvironment(entorno);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(programa, argumentos);
    ASSERT_TRUE(p.waitForStarted(10000));

    // Building the company takes a while; the login dialog comes right after the menus' phase (a
    // signal before it shows or while it waits ends the start all the same).
    QByteArray salida;
    const QDeadlineTimer plazo(600000);
    while (!salida.contains("Arranque: menus") && p.state() != QProcess::NotRunning && !plazo.hasExpired()) {
        p.waitForReadyRead(200);
        salida += p.readAll();
    }
    ASSERT_TRUE(salida.contains("Arranque: menus")) << salida.toStdString();
    qint64 pid = p.processId();
    if (!xvfb.isEmpty()) {
        const int i = salida.indexOf("PID ");
        ASSERT_GE(i, 0) << salida.toStdString();
        pid = salida.mid(i + 4, salida.indexOf('\n', i) - i - 4).trimmed().toLongLong();
    }
    ASSERT_GT(pid, 0);
    ::kill(static_cast<pid_t>(pid),
           qEnvironmentVariableIntValue("SENAL_PRUEBA") ? qEnvironmentVariableIntValue("SENAL_PRUEBA") : SIGTERM);
    const bool termino = p.waitForFinished(30000);
    salida += p.readAll();
    if (!termino) p.kill();
    ASSERT_TRUE(termino) << salida.toStdString();
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 0) << salida.toStdString();
    EXPECT_TRUE(salida.contains("Señal 15 recibida")) << salida.toStdString();

    // The company of this year, with user 1 "Administrador" and the initial password, hashed.
    const QString fichero = core::Carpetas::datos() + "EMPRESA" + core::Reloj::hoy().toString("yy") + ".FDB";
    ASSERT_TRUE(QFile::exists(fichero)) << QDir(core::Carpetas::datos()).entryList().join(' ').toStdString();
    fb::Attachment db;
    db.setDatabaseName(fichero);
    pruebas::credencialesPrueba(db);
    db.connect();
    fb::TransactionGuard t(db);
    fb::Statement s(&db, &t.transaction());
    s.setSql("select Denominacion, PalabraPaso from Usuarios where CodigoUsuarios = 1");
    s.execQuery();
    ASSERT_FALSE(s.eof());
    EXPECT_EQ(s.field(0).asString().trimmed(), "Administrador");
    EXPECT_TRUE(esquema::CompruebaPalabraPaso(PalabraPasoInicial(), s.field(1).asString().trimmed()));
    s.close();
}

// The desktop's end while a box waits for the user. Two copies run as two processes sharing the
// embedded engine, each this program again on a worker test below: another copy attached first,
// then the program block, logged in, with a real box open in its main loop (under Xvfb when there
// is one): a command's question, or the exit question of "Salida". SIGTERM ends the program with
// 0: the box gets the answer of Esc, nothing more is asked; the other copy's next write then takes
// well under a second (a copy killed undetached leaves it waiting the engine's lock recovery, near
// ten seconds).
constexpr const char* kPapelCopia = "DALMURO_SENAL_COPIA";
constexpr const char* kCajaCopia = "DALMURO_SENAL_CAJA";
constexpr const char* kCajaAbierta = "caja abierta ";
constexpr const char* kCaja = "caja: ";
constexpr const char* kOtraLista = "otra lista";
constexpr const char* kAccion = "accion ";
constexpr const char* kEmpresaSenal = "EMPRESA26.FDB";
const QString kPreguntaSalida = QStringLiteral("Esta Ud. Seguro de Salir de la Aplicación ...");
const QString kPreguntaOrden = QStringLiteral("¿Borrar el documento?");

// The screen's boxes, each one's text said on the output first.
class MensajesDichos : public MensajesPantalla {
public:
    core::Respuesta muestra(core::TipoMensaje tipo, const QString& texto, core::Botones botones,
                            const QString& titulo) override {
        std::printf("%s%s\n", kCaja, qUtf8Printable(texto));
        std::fflush(stdout);
        return MensajesPantalla::muestra(tipo, texto, botones, titulo);
    }
};

// Gathers the copy's output until it prints marca; false when it ended or took too long first.
bool EsperaCopia(QProcess& p, QByteArray& salida, const char* marca, int ms) {
    const QDeadlineTimer plazo(ms);
    while (!salida.contains(marca) && !plazo.hasExpired()) {
        if (p.state() == QProcess::NotRunning) break;
        p.waitForReadyRead(200);
        salida += p.readAll();
    }
    salida += p.readAll();
    return salida.contains(marca);
}

// Starts the worker test of the role (on a virtual display when asked and there is one).
void ArrancaCopia(QProcess& p, const char* papel, const QString& caja, bool pantalla) {
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    entorno.insert(kPapelCopia, papel);
    entorno.insert(kCajaCopia, caja);
    const QStringList prueba = {QCoreApplication::applicationFilePath(),
                                QStringLiteral("--gtest_filter=ProgramaSenalCopia.%1").arg(papel)};
    const QString xvfb = pantalla ? QStandardPaths::findExecutable("xvfb-run") : QString();
    p.setProcessChannelMode(QProcess::MergedChannels);
    if (xvfb.isEmpty()) {
        entorno.insert("QT_QPA_PLATFORM", "offscreen");
        p.setProcessEnvironment(entorno);
        p.start(prueba[0], prueba.mid(1));
    } else {
        entorno.insert("QT_QPA_PLATFORM", "xcb");
        p.setProcessEnvironment(entorno);
        p.start(xvfb, QStringList{"-a", "-n", QString::number(500 + QCoreApplication::applicationPid() % 400), "-s",
                                  "-screen 0 1280x1024x24"} +
                          prueba);
    }
}

// The texts of the boxes a copy said it showed.
QStringList Cajas(const QByteArray& salida) {
    QStringList textos;
    for (const QByteArray& l : salida.split('\n'))
        if (l.startsWith(kCaja)) textos << QString::fromUtf8(l.mid(qsizetype(qstrlen(kCaja))));
    return textos;
}

// The engine shared as main() shares it, in the folder the parent test gave both copies.
::testing::AssertionResult CompartidoComoElPrograma() {
    QString motivo;
    if (!fb::EmbeddedEngine::share(core::Carpetas::base() + QStringLiteral("firebird"), &motivo))
        return ::testing::AssertionFailure() << motivo.toStdString();
    fb::EmbeddedEngine::load();
    return ::testing::AssertionSuccess();
}

TEST(EmpresaProgramaSenal, TerminaConUnaCajaAbiertaYLaOtraCopiaSigueAlMomento) {
    pruebas::CarpetaPrueba carpeta;  // DALMURO_DIR of both copies
    const QString plantilla = pruebas::EmpresaPrueba::plantilla();
    ASSERT_FALSE(plantilla.isEmpty());
    ASSERT_TRUE(QFile::copy(plantilla, core::Carpetas::datos() + kEmpresaSenal));

    // The box open, and the answer it gets.
    const std::pair<QString, const char*> casos[] = {{kPreguntaOrden, "respuesta No"}, {kPreguntaSalida, nullptr}};
    for (const auto& [caja, respuesta] : casos) {
        SCOPED_TRACE(caja.toStdString());
        QProcess programa, otra;
        QByteArray salida, salidaOtra;
        qint64 pid = 0;
        // A copy left running by a failure is ended itself, so that xvfb-run still stops its display.
        const std::unique_ptr<QProcess, std::function<void(QProcess*)>> fin(&programa, [&pid](QProcess* p) {
            if (p->state() == QProcess::NotRunning) return;
            if (pid > 0) ::kill(static_cast<pid_t>(pid), SIGKILL);
            if (!p->waitForFinished(10000)) p->kill();
        });
        // The other copy first: the program's start then leaves the engine's locks on what both
        // share (the header page, the pages it wrote) with the program.
        ArrancaCopia(otra, "Otra", caja, false);
        ASSERT_TRUE(EsperaCopia(otra, salidaOtra, kOtraLista, 60000)) << salidaOtra.toStdString();
        ArrancaCopia(programa, "Programa", caja, true);
        ASSERT_TRUE(EsperaCopia(programa, salida, kCajaAbierta, 180000)) << salida.toStdString();

        const int i = salida.indexOf(kCajaAbierta) + int(qstrlen(kCajaAbierta));
        pid = salida.mid(i, salida.indexOf('\n', i) - i).trimmed().toLongLong();
        ASSERT_GT(pid, 0) << salida.toStdString();
        ::kill(static_cast<pid_t>(pid), SIGTERM);
        // It ends on its own: nothing waits for an answer.
        const bool termino = programa.waitForFinished(20000);
        salida += programa.readAll();
        ASSERT_TRUE(termino) << salida.toStdString();
        EXPECT_EQ(programa.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(programa.exitCode(), 0) << salida.toStdString();
        EXPECT_TRUE(salida.contains("fin del programa 0")) << salida.toStdString();
        // The open box was the only one: the exit question never came after it.
        EXPECT_EQ(Cajas(salida), QStringList{caja}) << salida.toStdString();
        if (respuesta) {
            EXPECT_TRUE(salida.contains(respuesta)) << salida.toStdString();
        }

        otra.write("\n");
        otra.waitForBytesWritten();
        ASSERT_TRUE(EsperaCopia(otra, salidaOtra, " ms\n", 60000)) << salidaOtra.toStdString();
        ASSERT_TRUE(otra.waitForFinished(20000));
        salidaOtra += otra.readAll();
        EXPECT_EQ(otra.exitCode(), 0) << salidaOtra.toStdString();
        const int a = salidaOtra.indexOf(kAccion) + int(qstrlen(kAccion));
        const qint64 ms = salidaOtra.mid(a, salidaOtra.indexOf(" ms", a) - a).toLongLong();
        EXPECT_LT(ms, 1000) << salidaOtra.toStdString();
    }
}

// The program copy: logged in, then its box on the screen in the main loop, as a command or
// "Salida" opens it; it says when the box shows, what the command got and how the program ended.
TEST(ProgramaSenalCopia, Programa) {
    if (qEnvironmentVariable(kPapelCopia) != QLatin1String("Programa"))
        GTEST_SKIP() << "Solo como copia de EmpresaProgramaSenal";
    const QString texto = qEnvironmentVariable(kCajaCopia);
    core::Reloj::fija(pruebas::AhoraPrueba());
    ASSERT_TRUE(CompartidoComoElPrograma());
    TecladoLogin teclado({PalabraPasoInicial()});
    Programa programa;
    // The start's boxes answered as in the tests above.
    core::ServicioMensajes::instala(std::make_unique<core::RegistroMensajes>());
    QTimer orden;
    QObject::connect(&orden, &QTimer::timeout, [&] {
        THMENUFACTURACION* v = programa.Ventana();
        if (!v || !v->isVisible() || TAp().CodigoUsuario == 0 || QApplication::activeModalWidget() ||
            v->findChild<THPALABRAPASO*>())
            return;
        orden.stop();
        core::ServicioMensajes::instala(std::make_unique<MensajesDichos>());
        if (texto == kPreguntaSalida) {
            v->Salida1Click();
            return;
        }
        const core::Respuesta r = core::mensaje(core::TipoMensaje::Confirmacion, texto, core::Botones::SiNo);
        std::printf("respuesta %s\n", r == core::Respuesta::Si ? "Si" : r == core::Respuesta::No ? "No" : "otra");
        std::fflush(stdout);
    });
    orden.start(10);
    QTimer vigia;
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        auto* caja = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!caja || !caja->isVisible() || caja->text() != texto) return;
        vigia.stop();
        if (texto == kPreguntaSalida)
            caja->grab().save(QDir(CarpetaCapturas()).filePath(QStringLiteral("PreguntaSalida.png")));
        std::printf("%s%lld\n", kCajaAbierta, QCoreApplication::applicationPid());
        std::fflush(stdout);
    });
    vigia.start(20);
    // Should no signal come, the copy does not stay behind.
    QTimer guardia;
    guardia.setSingleShot(true);
    QObject::connect(&guardia, &QTimer::timeout, [] {
        ADD_FAILURE() << "Ninguna señal terminó el programa";
        QCoreApplication::exit(2);
    });
    guardia.start(240000);
    const int fin = programa.Ejecuta();
    std::printf("fin del programa %d\n", fin);
    std::fflush(stdout);
    core::Reloj::libera();
}

// The other copy: attached and working before the program starts, then one write timed after the
// program's end.
TEST(ProgramaSenalCopia, Otra) {
    if (qEnvironmentVariable(kPapelCopia) != QLatin1String("Otra"))
        GTEST_SKIP() << "Solo como copia de EmpresaProgramaSenal";
    ASSERT_TRUE(CompartidoComoElPrograma());
    fb::Attachment db;
    db.setDatabaseName(core::Carpetas::datos() + kEmpresaSenal);
    pruebas::credencialesPrueba(db);
    db.connect();
    const auto accion = [&db] {
        fb::TransactionGuard t(db, fb::WritePolicy::writeParams(3));
        fb::Statement s(&db, &t.transaction());
        s.setSql("update Usuarios set Denominacion = Denominacion where CodigoUsuarios = 1");
        s.execQuery();
        t.commit();
    };
    accion();
    std::printf("%s\n", kOtraLista);
    std::fflush(stdout);
    QFile entrada;
    ASSERT_TRUE(entrada.open(stdin, QIODevice::ReadOnly));
    entrada.readLine();
    QElapsedTimer reloj;
    reloj.start();
    accion();
    std::printf("%s%lld ms\n", kAccion, static_cast<long long>(reloj.elapsed()));
    std::fflush(stdout);
    db.disconnect();
}

}  // namespace
