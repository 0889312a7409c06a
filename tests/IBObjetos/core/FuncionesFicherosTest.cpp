/*
 * Checks the file and workstation helpers: folder paths and their permission modes, splitting
 * paths, sizes found by wildcard, recursive and flat listings, drive types and icon numbers. It
 * also covers running outside programs while the event loop keeps working, opening documents
 * through a replaceable opener that reports to the message service, turning typed escape codes
 * into raw bytes, and key and window actions sent to an installed interface. Several of these
 * helpers use process-wide state: the message service, the opener, the interface, the current
 * folder and the umask. Each test that changes one puts it back, so the order of the tests does
 * not matter.
 */
#include "IBObjetos/core/Carpetas.h"
#include "IBObjetos/core/FuncionesFicheros.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "tests/support/CarpetaPrueba.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSaveFile>
#include <QTimer>

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// The parent folders are made first so that nested paths in the ArbolFicheros tree can be written.
// The ASSERT only leaves this helper, not the calling test, and the QFile destructor closes the
// file on return.
void escribe(const QString& ruta, const QByteArray& datos) {
    QDir().mkpath(QFileInfo(ruta).path());
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(datos);
}

// ---------------------------------------------------------------- folders

TEST(FuncionesFicheros, CarpetasDelPuestoBajoLaCarpetaDelPrograma) {
    // The expected paths are built from carpeta.ruta(), so the test relies on the program's
    // folders resolving under the test folder while it exists. Some results end in a slash and
    // others do not, and callers join names accordingly.
    pruebas::CarpetaPrueba carpeta;
    const QString base = carpeta.ruta();
    EXPECT_EQ(FuncionesFicheros::MisCompartidos(), base + "/compartidos/");
    EXPECT_EQ(FuncionesFicheros::TemporalDalmuro(), base + "/compartidos/TemporalDalmuro/");
    EXPECT_EQ(FuncionesFicheros::MisDocumentos(), base + "/documentos");
    EXPECT_EQ(FuncionesFicheros::DirectorioWindows(), base + "/sistema");
    EXPECT_TRUE(FuncionesFicheros::ArdchivosPrograma().endsWith('/'));
    // Only the path: the folder is made at start-up elsewhere.
    EXPECT_FALSE(QFileInfo::exists(FuncionesFicheros::TemporalDalmuro()));
}

// Only the permission bits are kept, including the setuid, setgid and sticky bits, through the
// 07777 mask. A path that stat cannot reach gives -1, which never equals an expected mode.
int Modo(const QString& ruta) {
    struct stat st {};
    return ::stat(QFile::encodeName(ruta).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}

// The company files, the ini, the log and the backups are nobody else's business: the folders
// the program makes are its user's only, those an older version left open are closed at start,
// and what it writes afterwards, through any route, is 0600.
TEST(FuncionesFicheros, CarpetasYFicherosSoloDelUsuario) {
    // umask 022 would make new folders 0755 and files 0644, so any 0700 or 0600 seen below comes
    // from the program, not the environment. The old mask is put back at the end.
    pruebas::CarpetaPrueba carpeta;
    const mode_t anterior = ::umask(022);
    ASSERT_EQ(::chmod(QFile::encodeName(carpeta.ruta()).constData(), 0755), 0);
    // Made before the start, with an open umask: the folder is closed all the same.
    EXPECT_EQ(Modo(core::Carpetas::datos()), 0700);
    // The test makes compartidos itself at 0755 and checks that mode, so the 0700 seen after
    // protege is known to come from protege.
    ASSERT_TRUE(QDir().mkpath(carpeta.ruta() + "/compartidos"));
    ASSERT_EQ(Modo(carpeta.ruta() + "/compartidos"), 0755);

    // protege is expected to close every listed folder to 0700, including ones that existed before
    // it ran with open modes.
    core::Carpetas::protege();
    for (const QString& c : {core::Carpetas::base(), core::Carpetas::compartidos(), core::Carpetas::documentos(),
                             core::Carpetas::sistema(), core::Carpetas::temporal(), core::Carpetas::datos()})
        EXPECT_EQ(Modo(c), 0700) << c.toStdString();

    // Three routes write files here: a plain QFile, a QSaveFile (a temporary file renamed on
    // commit) and an outside shell process. All three must end at 0600, so the restriction has to
    // cover any file created after start-up, not only those written through the program's own
    // calls.
    const QString temporal = FuncionesFicheros::TemporalDalmuro();
    ASSERT_TRUE(QDir().mkpath(temporal));
    escribe(temporal + "Dalmuro-20260305.log", "linea");
    QSaveFile ini(FuncionesFicheros::MisCompartidos() + "Dalmuro.Ini");
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[System]\n");
    ASSERT_TRUE(ini.commit());
    QProcess copia;
    // The path travels as $0 of the shell script, so blanks in it need no quoting inside the
    // script.
    copia.start("sh", {"-c", "echo copia > \"$0\"", temporal + "EMPRESA26_Jueves.GBK"});
    ASSERT_TRUE(copia.waitForFinished());
    EXPECT_EQ(Modo(temporal), 0700);
    for (const QString& f : {temporal + "Dalmuro-20260305.log", FuncionesFicheros::MisCompartidos() + "Dalmuro.Ini",
                             temporal + "EMPRESA26_Jueves.GBK"})
        EXPECT_EQ(Modo(f), 0600) << f.toStdString();
    ::umask(anterior);
}

// The split happens at the last separator of either kind, so mixed forward and back slashes work.
// The folder part keeps its trailing separator, and a bare name gives empty for both parts.
TEST(FuncionesFicheros, RutaSeParteEnCarpetaYFichero) {
    struct Caso {
        QString ruta, fichero, carpeta;
    };
    const Caso casos[] = {
        {"C:\\Datos\\Uno.Txt", "Uno.Txt", "C:\\Datos\\"},
        {"Uno.Txt", "", ""},
        {"/srv/datos/Uno.Txt", "Uno.Txt", "/srv/datos/"},
        {"/srv/datos/", "", "/srv/datos/"},
        {"C:\\Mixta/Dos.txt", "Dos.txt", "C:\\Mixta/"},
        {"", "", ""},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(FuncionesFicheros::RutaToFichero(c.ruta), c.fichero) << c.ruta.toStdString();
        EXPECT_EQ(FuncionesFicheros::RutaToCarpeta(c.ruta), c.carpeta) << c.ruta.toStdString();
    }
    // A file name longer than 250 characters is cut to 250.
    EXPECT_EQ(FuncionesFicheros::RutaToFichero("/a/" + QString(300, 'x')), QString(250, 'x'));
}

// Tamano returns the size of a matching file and also writes it through the optional pointer,
// which receives -1 when nothing matches. The wildcard d*.txt matches only dos.txt, hence 3, and a
// folder counts as no match.
TEST(FuncionesFicheros, TamanoDelPrimerFicheroQueCoincide) {
    pruebas::CarpetaPrueba carpeta;
    escribe(carpeta.fichero("uno.txt"), "12345");
    escribe(carpeta.fichero("dos.txt"), "123");
    qint64 tamano = 0;
    EXPECT_EQ(FuncionesFicheros::Tamano(carpeta.fichero("uno.txt"), &tamano), 5);
    EXPECT_EQ(tamano, 5);
    EXPECT_EQ(FuncionesFicheros::Tamano(carpeta.fichero("no-esta.txt"), &tamano), -1);
    EXPECT_EQ(tamano, -1);
    EXPECT_EQ(FuncionesFicheros::Tamano(carpeta.fichero("d*.txt")), 3);
    EXPECT_EQ(FuncionesFicheros::Tamano(carpeta.fichero("*.zip")), -1);
    EXPECT_EQ(FuncionesFicheros::Tamano(carpeta.ruta()), -1);  // a folder is no file
}

// The fixture builds a tree with names in mixed case, a hidden folder and a hidden file inside a
// visible folder. Each TEST_F gets a fresh fixture and therefore a fresh test folder.
class ArbolFicheros : public ::testing::Test {
protected:
    void SetUp() override {
        raiz = carpeta.fichero("a");
        for (const char* f : {"x.txt", "Y.TXT", "z.dat", "sub/s.txt", "sub2/deep/q.txt",
                              ".oculta/w.txt", "sub/.o.txt"})
            escribe(raiz + "/" + f, "-");
    }
    pruebas::CarpetaPrueba carpeta;
    QString raiz;
};

// FindFiles appends to the list rather than replacing it, and matches names regardless of case
// (Y.TXT matches *.txt). It lists a folder's own files before descending into subfolders, and
// skips hidden folders but keeps hidden files in visible ones. The flat call with a trailing slash
// still yields single-slash paths and, with *.*, files only.
TEST_F(ArbolFicheros, FindFilesRecorreEnProfundidadSinCarpetasOcultas) {
    QStringList lista{"ya estaba"};
    FuncionesFicheros::FindFiles(raiz, "*.txt", lista, true);
    EXPECT_EQ(lista, (QStringList{"ya estaba", raiz + "/x.txt", raiz + "/Y.TXT",
                                  raiz + "/sub/.o.txt", raiz + "/sub/s.txt",
                                  raiz + "/sub2/deep/q.txt"}));

    QStringList plana;
    FuncionesFicheros::FindFiles(raiz + "/", "*.*", plana, false);
    EXPECT_EQ(plana, (QStringList{raiz + "/x.txt", raiz + "/Y.TXT", raiz + "/z.dat"}));
    for (const QString& r : lista) EXPECT_FALSE(r.contains("//")) << r.toStdString();
}

// ListaFicheros replaces the list with bare names and changes the process's current folder to the
// one listed. With *.* the result includes ., .. and subfolders, while *.txt gives files only,
// matched regardless of case. A folder that does not exist leaves the list empty. The original
// current folder is restored because it is shared by the whole process.
TEST_F(ArbolFicheros, ListaFicherosDaNombresYCambiaLaCarpetaActual) {
    const QString antes = QDir::currentPath();
    QStringList lista{"viejo"};
    FuncionesFicheros::ListaFicheros(lista, raiz, "*.*");
    EXPECT_EQ(QDir(QDir::currentPath()).canonicalPath(), QDir(raiz).canonicalPath());
    EXPECT_EQ(lista, (QStringList{".", "..", ".oculta", "sub", "sub2", "x.txt", "Y.TXT", "z.dat"}));
    FuncionesFicheros::ListaFicheros(lista, raiz, "*.txt");
    EXPECT_EQ(lista, (QStringList{"x.txt", "Y.TXT"}));
    FuncionesFicheros::ListaFicheros(lista, raiz + "/no-existe", "*");
    EXPECT_TRUE(lista.isEmpty());
    QDir::setCurrent(antes);
}

// TipoDisco answers "no existe" for a missing path and otherwise one of the six listed texts.
// SacaIcono maps the extension to a number regardless of case, giving 0 when the extension is
// unknown or absent, and fills the optional name.
TEST(FuncionesFicheros, TipoDiscoYIconos) {
    pruebas::CarpetaPrueba carpeta;
    EXPECT_EQ(FuncionesFicheros::TipoDisco(carpeta.fichero("no-existe")), "no existe");
    const QStringList tipos{"no puedo determinarlo", "floppy/extraible", "disco fijo",
                            "unidad de red", "cd-rom", "disco-ram"};
    EXPECT_TRUE(tipos.contains(FuncionesFicheros::TipoDisco(carpeta.ruta())));

    const std::pair<const char*, int> iconos[] = {
        {"carta.doc", 1}, {"P.EXE", 2}, {"x.com", 2}, {"a.hlp", 23}, {"Dalmuro.Ini", 63},
        {"a.inf", 63}, {"Uno.Txt", 64}, {"a.bat", 65}, {"a.dll", 66}, {"a.vxd", 66},
        {"a.fon", 67}, {"a.ttf", 68}, {"a.fot", 69}, {"a.pdf", 0}, {"sin", 0}};
    for (const auto& [fichero, numero] : iconos)
        EXPECT_EQ(FuncionesFicheros::SacaIcono(fichero), numero) << fichero;
    QString nombre;
    FuncionesFicheros::SacaIcono("Uno.txt", &nombre);
    EXPECT_FALSE(nombre.isEmpty());
}

// ---------------------------------------------------------------- outside programs

TEST(FuncionesFicheros, EjecutaYEsperaDevuelveElCodigoDeSalida) {
    // EjecutaYEspera returns the program's exit code. A .exe suffix is dropped ("false.exe" still
    // runs false), expr with no arguments exits with 2, and a quoted argument containing a blank
    // stays whole. A missing program or an empty command gives -1.
    const std::pair<const char*, int> casos[] = {
        {"true", 0}, {"false", 1}, {"false.exe", 1}, {"expr", 2},
        {"printf \"%s\\n\" \"con blanco\"", 0}, {"programa-que-no-existe", -1}, {"", -1}};
    for (const auto& [orden, codigo] : casos)
        EXPECT_EQ(FuncionesFicheros::EjecutaYEspera(orden, 0), codigo) << orden;
}

TEST(FuncionesFicheros, LaEsperaDejaCorrerElBucleDeEventos) {
    QProcess cat;
    cat.start("cat", {});
    ASSERT_TRUE(cat.waitForStarted());
    bool atendido = false;
    // cat ends only when a queued call, which needs the event loop, closes its input.
    QTimer::singleShot(0, [&] {
        atendido = true;
        cat.closeWriteChannel();
    });
    QTimer::singleShot(10000, &cat, [&] { cat.kill(); });  // guard, never reached when sound
    // A 0 here shows both that cat ended normally after its input was closed and that the wait
    // returned the exit code.
    EXPECT_EQ(FuncionesFicheros::esperaProceso(cat), 0);
    EXPECT_TRUE(atendido);
}

// The fixture captures messages in a RegistroMensajes. The service owns it, so the raw pointer is
// valid only until TearDown uninstalls it. TearDown also resets the opener to its default, so
// neither change leaks into other tests.
class AbreYEsperaTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto r = std::make_unique<core::RegistroMensajes>();
        registro = r.get();
        core::ServicioMensajes::instala(std::move(r));
    }
    void TearDown() override {
        core::ServicioMensajes::instala(nullptr);
        FuncionesFicheros::fijaAbridor({});
    }
    pruebas::CarpetaPrueba carpeta;
    core::RegistroMensajes* registro = nullptr;
};

// The quoted name with a blank, a semicolon and $(x) must reach touch as one literal argument. The
// file existing under exactly that name shows that no shell expanded it.
TEST_F(AbreYEsperaTest, ProgramaConParametrosSinPasarPorUnaShell) {
    const QString raro = carpeta.fichero("con blanco;$(x).txt");
    EXPECT_TRUE(FuncionesFicheros::AbreYEspera("touch", "\"" + raro + "\"", 1));
    EXPECT_TRUE(QFileInfo::exists(raro));
    EXPECT_TRUE(registro->mensajes.empty());
}

// An editor name followed by a file, and a document on its own, both go to the opener. With touch
// as the opener, the text file appearing proves the opener received it. The PDF is made read-write
// for its owner only, so it cannot be run itself and must go to the opener; its parameters do not
// prevent success.
TEST_F(AbreYEsperaTest, DocumentosYElEditorVanAlProgramaDelEscritorio) {
    // "touch" stands for xdg-open: it shows which file the desktop was asked to open.
    FuncionesFicheros::fijaAbridor("touch");
    const QString texto = carpeta.fichero("CodigosMalos.Txt");
    EXPECT_TRUE(FuncionesFicheros::AbreYEspera("NotePad.exe", texto, 1));
    EXPECT_TRUE(QFileInfo::exists(texto));

    const QString documento = carpeta.fichero("informe.pdf");
    escribe(documento, "%PDF");
    QFile::setPermissions(documento, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_TRUE(FuncionesFicheros::AbreYEspera(documento, "-z ignorado", 1));
    EXPECT_TRUE(registro->mensajes.empty());
}

// A missing program, and an editor name with no file to open, each fail with one "No se puede
// abrir" message naming what was asked for, in call order.
TEST_F(AbreYEsperaTest, SiNadaPuedeArrancarLoDiceYDevuelveFalso) {
    const QString falta = carpeta.fichero("Mipf32.exe");
    EXPECT_FALSE(FuncionesFicheros::AbreYEspera(falta, "/E:x", 1));
    EXPECT_FALSE(FuncionesFicheros::AbreYEspera("NotePad.exe", "", 1));
    EXPECT_EQ(registro->textos(),
              (QStringList{"No se puede abrir " + falta, "No se puede abrir NotePad.exe"}));
}

// When the opener fails, exactly one message results, with the explanation attached to the same
// text, and the document stays on disk.
TEST_F(AbreYEsperaTest, UnDocumentoSinVisorLoDiceUnaVezYClaro) {
    // "false" stands for an opener that finds no program for the file, as xdg-open then ends.
    FuncionesFicheros::fijaAbridor("false");
    const QString documento = carpeta.fichero("Fichero_PDF.pdf");
    escribe(documento, "%PDF");
    QFile::setPermissions(documento, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_FALSE(FuncionesFicheros::AbreYEspera(documento, QString(), 1));
    ASSERT_EQ(registro->textos().size(), 1);
    EXPECT_EQ(registro->textos().front(), "No se puede abrir " + documento +
                                              "\nNo hay ningún programa en este equipo para verlo; "
                                              "el fichero queda guardado.");
    EXPECT_TRUE(QFileInfo::exists(documento));
}

// ---------------------------------------------------------------- devices and input

TEST(FuncionesFicheros, DatosRawTraduceLosCodigosDeTresCaracteres) {
    // A backslash followed by exactly three characters becomes one byte: x or X with two hex
    // digits, or three decimal digits (\027 is byte 27). Values that are not numbers or do not fit
    // a byte stay as typed, and characters outside Latin-1 become "?". The comparison uses hex so
    // that zero bytes are visible.
    const std::pair<QString, QByteArray> casos[] = {
        {"A\\x1BB", QByteArray("\x41\x1B\x42", 3)},
        {"\\027@", QByteArray("\x1B\x40", 2)},
        {"\\X0a\\000", QByteArray("\x0A\x00", 2)},
        {QString::fromUtf8("ñ€"), QByteArray("\xF1?", 2)},
        {"\\zz9", "\\zz9"},         // not a number: sent as typed
        {"\\256", "\\256"},         // no byte
        {"\\x-1", "\\x-1"},
        {"fin\\x1", "fin\\x1"},     // fewer than three characters left
        {"", ""},
    };
    for (const auto& [texto, bytes] : casos)
        EXPECT_EQ(FuncionesFicheros::DatosRaw(texto).toHex(' '), bytes.toHex(' '))
            << texto.toStdString();
}

// InterfazGrabada records keys in a vector and every other call as text. ratonClick returns 2 to
// show that the result is passed back to the caller. Both pointers refer to the test's locals, so
// the interface must be uninstalled before they go out of scope.
struct InterfazGrabada : FuncionesFicheros::Interfaz {
    std::vector<FuncionesFicheros::Tecla>* teclas;
    QStringList* hechos;
    void pulsa(FuncionesFicheros::Tecla t) override { teclas->push_back(t); }
    void siguienteControl(QObject* f) override { *hechos << "siguiente " + f->objectName(); }
    int ratonClick(int x, int y) override {
        *hechos << QString("raton %1,%2").arg(x).arg(y);
        return 2;
    }
    void congela(QObject* v) override { *hechos << "congela " + v->objectName(); }
    void descongela() override { *hechos << "descongela"; }
    void aviso() override { *hechos << "aviso"; }
};

TEST(FuncionesFicheros, TeclasYVentanasPasanPorLaInterfazInstalada) {
    using T = FuncionesFicheros::Tecla;
    // Without an interface nothing happens and nothing fails.
    FuncionesFicheros::PulsaIntro();
    // With no interface installed, RatonClick answers 0.
    EXPECT_EQ(FuncionesFicheros::RatonClick(1, 1), 0);

    std::vector<T> teclas;
    QStringList hechos;
    auto interfaz = std::make_unique<InterfazGrabada>();
    interfaz->teclas = &teclas;
    interfaz->hechos = &hechos;
    FuncionesFicheros::instalaInterfaz(std::move(interfaz));

    FuncionesFicheros::PulsaIntro();
    FuncionesFicheros::PulsaTabulador();
    FuncionesFicheros::PulsaEscape();
    FuncionesFicheros::PulsaEspacio();
    FuncionesFicheros::PulsaArriba();
    FuncionesFicheros::PulsaAbajo();
    FuncionesFicheros::PulsaDerecha();
    FuncionesFicheros::PulsaInicio();
    FuncionesFicheros::PulsaFin();
    FuncionesFicheros::PulsaInsert();
    FuncionesFicheros::PulsaSuprimir();
    EXPECT_EQ(teclas, (std::vector<T>{T::Intro, T::Tabulador, T::Escape, T::Espacio, T::Arriba,
                                      T::Abajo, T::Derecha, T::Inicio, T::Fin, T::Insert,
                                      T::Suprimir}));

    QObject formulario;
    formulario.setObjectName("HALBARANES");
    FuncionesFicheros::SiguienteControl(&formulario);
    EXPECT_EQ(FuncionesFicheros::RatonClick(10, 20), 2);
    FuncionesFicheros::Congela(&formulario);
    FuncionesFicheros::DesCongela();
    // EjecutaYEspera with its default second argument ends by calling aviso on the installed
    // interface, which is the last entry expected.
    FuncionesFicheros::EjecutaYEspera("true");
    EXPECT_EQ(hechos, (QStringList{"siguiente HALBARANES", "raton 10,20", "congela HALBARANES",
                                   "descongela", "aviso"}));
    // Uninstalling destroys the recorder before the locals it points to go out of scope.
    FuncionesFicheros::instalaInterfaz(nullptr);
}

// The computer name is expected to be non-empty and at most 15 characters long.
TEST(FuncionesFicheros, NombresDelPuesto) {
    const QString equipo = FuncionesFicheros::NombreOrdenador();
    EXPECT_FALSE(equipo.isEmpty());
    EXPECT_LE(equipo.size(), 15);
    EXPECT_FALSE(FuncionesFicheros::UsuarioWindows().isEmpty());
}

}  // namespace
