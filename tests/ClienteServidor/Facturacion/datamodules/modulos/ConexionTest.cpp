// Workstation settings and database choice: the database name built from the server prefix, the
// defaults written on a first start, which ini is read, and each company's latest period file.
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QSettings>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "IBObjetos/core/Carpetas.h"
#include "IBObjetos/core/Reloj.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/db/IniFile.h"
#include "tests/support/CarpetaPrueba.h"

namespace {

// The clock is pinned at noon of 2026-03-05. The recorder's raw pointer is kept before ownership
// moves into ServicioMensajes, so a test can read what was reported afterwards.
class ConexionTest : public ::testing::Test {
protected:
    void SetUp() override {
        core::Reloj::fija(QDateTime(QDate(2026, 3, 5), QTime(12, 0)));
        auto registro = std::make_unique<core::RegistroMensajes>();
        mensajes = registro.get();
        core::ServicioMensajes::instala(std::move(registro));
        modulos = std::make_unique<ModulosDatos>();
    }
    void TearDown() override {
        modulos.reset();
        core::Reloj::libera();
    }

    // The shared folder text and the file name are joined directly, with no separator added here.
    static QString IniCompartida() { return core::Carpetas::compartidos() + "Dalmuro.Ini"; }
    // Opening for writing creates an empty file. An ASSERT that fails inside this void helper
    // leaves only the helper, not the calling test.
    static void Toca(const QString& ruta) {
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }

    pruebas::CarpetaPrueba carpeta;
    core::RegistroMensajes* mensajes = nullptr;
    std::unique_ptr<ModulosDatos> modulos;
};

// NombreBaseDatos joins the server text and the file name with the separator the server text
// already uses, or returns the third argument when it has none. "localhost:C:\\Datos" holds only a
// backslash, so it gets "\\EMPRESA26.FDB". "localhost" and the empty server hold neither separator
// and give "ANTERIOR.FDB".
TEST_F(ConexionTest, NombreDeLaBaseSegunElPrefijoDelServidor) {
    struct Caso {
        const char* servidor;
        const char* esperado;
    };
    const Caso casos[] = {
        {"localhost:C:\\Datos", "localhost:C:\\Datos\\EMPRESA26.FDB"},
        {"server:/datos", "server:/datos/EMPRESA26.FDB"},
        {"/var/datos", "/var/datos/EMPRESA26.FDB"},
        // With both separators the "/" wins; with neither the previous name stays.
        {"srv:C:\\a/b", "srv:C:\\a/b/EMPRESA26.FDB"},
        {"localhost", "ANTERIOR.FDB"},
        {"", "ANTERIOR.FDB"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.servidor);
        EXPECT_EQ(TDMFactu::NombreBaseDatos(c.servidor, "EMPRESA26.FDB", "ANTERIOR.FDB"), c.esperado);
    }
}

// With no ini anywhere, LeeIniSistema writes the shared one. Both server values default to the
// absolute data folder, "Almacen" to "0" and "DataBase" to "DALMURO", with "*"-prefixed example
// keys beside them. No BaseDatos key is written, so no database is chosen yet.
TEST_F(ConexionTest, PrimerArranqueEscribeLosValoresPorDefecto) {
    TDMFactu& dm = DMFactu();
    dm.LeeIniSistema();
    const QString datos = QDir(core::Carpetas::datos()).absolutePath();
    EXPECT_EQ(dm.ServidorInterBase, datos);
    EXPECT_EQ(dm.DirectorioServidor, datos);
    EXPECT_TRUE(TAp().BaseDatos.isEmpty());
    {
        QSettings ini(IniCompartida(), fb::IniFile::format());
        ini.beginGroup("System");
        EXPECT_EQ(ini.value("ServidorInterBase").toString(), datos);
        EXPECT_EQ(ini.value("DirectorioServidor").toString(), datos);
        EXPECT_EQ(ini.value("Almacen").toString(), "0");
        EXPECT_EQ(ini.value("DataBase").toString(), "DALMURO");
        EXPECT_TRUE(ini.contains("*ServidorInterBase"));
        EXPECT_TRUE(ini.contains("*DirectorioServidor"));
        EXPECT_FALSE(ini.contains("BaseDatos"));
    }
    {
        // The examples keep the spelling a user edits by hand.
        QFile fichero(IniCompartida());
        // The raw text is checked because reading back through QSettings would hide how the keys
        // and values are spelled on disk.
        ASSERT_TRUE(fichero.open(QIODevice::ReadOnly));
        const QByteArray texto = fichero.readAll();
        EXPECT_TRUE(texto.contains("\n*DirectorioServidor=/mnt/NombreEquipo/datos\n")) << texto.constData();
        EXPECT_FALSE(texto.contains('%')) << texto.constData();
    }
    // The default database name is a file of the data folder, opened embedded.
    EXPECT_EQ(TDMFactu::NombreBaseDatos(dm.ServidorInterBase, "EMPRESA26.FDB", {}), datos + "/EMPRESA26.FDB");

    // What the user set is read and kept; the file chosen is written back by itself.
    {
        // Each QSettings lives in its own block, so its destructor writes the values to disk
        // before LeeIniSistema reads the file.
        QSettings ini(IniCompartida(), fb::IniFile::format());
        ini.setValue("System/ServidorInterBase", "servidor:/srv/datos");
        ini.setValue("System/DirectorioServidor", "/mnt/datos");
        ini.setValue("System/BaseDatos", "ALFA25.FDB");
    }
    dm.LeeIniSistema();
    EXPECT_EQ(dm.ServidorInterBase, "servidor:/srv/datos");
    EXPECT_EQ(dm.DirectorioServidor, "/mnt/datos");
    EXPECT_EQ(TAp().BaseDatos, "ALFA25.FDB");
    TAp().BaseDatos = "BETA26.FDB";
    dm.GuardaBaseDatosIni();
    EXPECT_EQ(QSettings(IniCompartida(), fb::IniFile::format()).value("System/BaseDatos").toString(), "BETA26.FDB");

    // While "Otra Unidad" runs, the ini is not read.
    dm.TagDataFactu = 1;
    dm.ServidorInterBase = "otra:/unidad";
    dm.LeeIniSistema();
    EXPECT_EQ(dm.ServidorInterBase, "otra:/unidad");
    EXPECT_TRUE(mensajes->mensajes.empty());
}

// The older ini in the system folder is read when the shared one is missing, and reading it does
// not create the shared file.
TEST_F(ConexionTest, SinIniCompartidaSeLeeLaDelSistema) {
    const QString antigua = core::Carpetas::sistema() + "Dalmuro.Ini";
    {
        QSettings ini(antigua, fb::IniFile::format());
        ini.setValue("System/ServidorInterBase", "viejo:/datos");
        ini.setValue("System/BaseDatos", "VIEJA26.FDB");
    }
    TDMFactu& dm = DMFactu();
    dm.LeeIniSistema();
    EXPECT_EQ(dm.ServidorInterBase, "viejo:/datos");
    EXPECT_EQ(TAp().BaseDatos, "VIEJA26.FDB");
    EXPECT_FALSE(QFile::exists(IniCompartida()));
    // Once the shared copy exists, it is the one read.
    {
        QSettings ini(IniCompartida(), fb::IniFile::format());
        ini.setValue("System/ServidorInterBase", "nuevo:/datos");
    }
    dm.LeeIniSistema();
    EXPECT_EQ(dm.ServidorInterBase, "nuevo:/datos");
    // The shared ini has no BaseDatos, and the value read earlier from the system ini is not
    // carried over, so each read replaces the choice.
    EXPECT_TRUE(TAp().BaseDatos.isEmpty());
}

// EligeBaseDatos lists the .fdb files of DirectorioServidor upper-cased and sorted, keeping only
// the latest period of each company. It sets TAp().BaseDatos to ALFA25.FDB, the first company in
// that list. The moulds database is listed but never chosen.
TEST_F(ConexionTest, EligeElUltimoPeriodoDeCadaEmpresa) {
    TDMFactu& dm = DMFactu();
    const QString carpetaDatos = carpeta.fichero("datos");
    ASSERT_TRUE(QDir().mkpath(carpetaDatos));
    dm.DirectorioServidor = carpetaDatos;
    const QString actual = QDir::currentPath();

    // Nothing there: nothing changes.
    TAp().BaseDatos = "PREVIA.FDB";
    // "RESTO" shows that the list is replaced, not appended to: an empty folder empties it while
    // the chosen database stays.
    dm.ListaBasesDatos = QStringList{"RESTO"};
    dm.EligeBaseDatos();
    EXPECT_TRUE(dm.ListaBasesDatos.isEmpty());
    EXPECT_EQ(TAp().BaseDatos, "PREVIA.FDB");

    // The moulds database alone is no company.
    Toca(carpetaDatos + "/CodigosVelmorg.fdb");
    dm.EligeBaseDatos();
    EXPECT_EQ(dm.ListaBasesDatos, QStringList{"CODIGOSVELMORG.FDB"});
    EXPECT_EQ(TAp().BaseDatos, "PREVIA.FDB");

    for (const char* f : {"BETA25.FDB", "alfa25.fdb", "ALFA24.FDB", "notas.txt"}) Toca(carpetaDatos + "/" + f);
    dm.EligeBaseDatos();
    // "alfa25.fdb" comes out upper-cased, "ALFA24.FDB" is dropped behind the later ALFA25 of the
    // same company, and "notas.txt" is ignored.
    EXPECT_EQ(dm.ListaBasesDatos, QStringList({"ALFA25.FDB", "BETA25.FDB", "CODIGOSVELMORG.FDB"}));
    EXPECT_EQ(TAp().BaseDatos, "ALFA25.FDB");
    // The directory scan leaves the process's current directory where it was.
    EXPECT_EQ(QDir::currentPath(), actual);
}

}  // namespace
