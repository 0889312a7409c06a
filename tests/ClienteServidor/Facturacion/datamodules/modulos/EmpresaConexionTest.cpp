// Connecting to a company database: the start-up's connection routine, the statements every
// dataset gets at connection (rows addressed as they were read, detail selects by document,
// views declared from the database), the design-text repair, the date text of transfers, what a
// failed connection does, and the company list file.
#include <gtest/gtest.h>
#include <QFile>
#include <QSettings>
#include <QTextStream>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMKestrima.h"
#include "ClienteServidor/Facturacion/schema/CreaTablas.h"
#include "IBObjetos/core/Carpetas.h"
#include "IBObjetos/core/Reloj.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/IniFile.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/Transaction.h"
#include "tests/support/BaseDatosPrueba.h"
#include "tests/support/EmpresaPrueba.h"

namespace {

using core::Respuesta;
using core::TipoMensaje;

// Each test gets its own company database, a fixed clock, a message recorder in place of real
// boxes and a fresh set of data modules.
class EmpresaConexionTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The clock is fixed so that any date the modules read is the same on every run.
        core::Reloj::fija(QDateTime(QDate(2026, 3, 5), QTime(12, 0)));
        auto registro = std::make_unique<core::RegistroMensajes>();
        // The raw pointer is kept before ownership passes to the service, so tests can read and
        // answer the recorded messages.
        mensajes = registro.get();
        core::ServicioMensajes::instala(std::move(registro));
        // A new company database is built at the program's version: the connection has nothing
        // to adjust.
        modulos = std::make_unique<ModulosDatos>();
    }
    void TearDown() override {
        // The modules are released before the clock is returned to real time.
        modulos.reset();
        core::Reloj::libera();
    }

    // The workstation's settings point at the company's folder and file.
    void Conecta() {
        // Writes the server, folder and database name into the shared settings file, under the
        // same keys the connection routine reads.
        QSettings ini(core::Carpetas::compartidos() + "Dalmuro.Ini", fb::IniFile::format());
        ini.setValue("System/ServidorInterBase", empresa.carpeta().ruta());
        ini.setValue("System/DirectorioServidor", empresa.carpeta().ruta());
        ini.setValue("System/BaseDatos", empresa.nombre());
        ini.sync();
        // LeeIniSistema must run first so that ConectaBaseDatos uses these settings; a failed
        // connection stops the test at once.
        DMFactu().LeeIniSistema();
        ASSERT_TRUE(DMFactu().ConectaBaseDatos());
    }

    // Reads the first column of the first row in its own transaction on the test's database, so it
    // sees only what the modules have committed; no row gives the text <ninguna>.
    QString Valor(const QString& sql) {
        fb::Transaction t(&empresa.db());
        t.start();
        fb::Statement s(&empresa.db(), &t);
        s.setSql(sql);
        s.execQuery();
        const QString v = s.eof() ? QString("<ninguna>") : s.field(0).asString();
        s.close();
        t.commit();
        return v;
    }

    pruebas::EmpresaPrueba empresa;
    core::RegistroMensajes* mensajes = nullptr;
    std::unique_ptr<ModulosDatos> modulos;
};

TEST_F(EmpresaConexionTest, ConectaConLosAjustesDelPuesto) {
    // The version is cleared so the check below shows that the connection wrote the schema
    // version.
    TAp().VersionPrograma = "";
    Conecta();
    TDMFactu& dm = DMFactu();
    EXPECT_TRUE(dm.DataFactu.connected());
    EXPECT_EQ(dm.DataFactu.databaseName(), empresa.ruta());
    EXPECT_EQ(TAp().VersionPrograma.texto(), QString::fromLatin1(esquema::VersionEsquema));
    EXPECT_FALSE(TAp().NombreOrdenador.isEmpty());
    EXPECT_FALSE(dm.FinAplicacion);
    // The parameter reader reads this database's items.
    ASSERT_TRUE(dm.Aplicacion);
    // The reader looks up one item for one user; the company name item is read from this
    // database's parameters.
    dm.Aplicacion->Usuario = QStringLiteral("SYSDBA");
    dm.Aplicacion->CodigoItem = QStringLiteral("NombreEmpresa");
    EXPECT_EQ(dm.Aplicacion->LeeValor(), "Dalmuro98, S.L.");
    dm.Aplicacion->CierraConfiguracion();
    // Not a single complaint about a field or a view on the way.
    EXPECT_TRUE(mensajes->mensajes.empty()) << mensajes->textos().join(" | ").toStdString();

    // A second connection starts with an empty cache and a new reader.
    dm.CacheConfiguracion.push_back({QStringLiteral("X"), QStringLiteral("1")});
    // The old reader's address is kept only for comparison, since the connection replaces the
    // reader object.
    const TIBAplicacion* antes = dm.Aplicacion.get();
    ASSERT_TRUE(dm.ConectaBaseDatos());
    EXPECT_TRUE(dm.CacheConfiguracion.empty());
    EXPECT_NE(dm.Aplicacion.get(), antes);
}

TEST_F(EmpresaConexionTest, BorradoYModificacionSobreLaFilaLeida) {
    empresa.ejecuta("insert into Cuentas (CodigoCuentas, Denominacion) values ('430000099', 'Cliente')");
    empresa.ejecuta("insert into Cuentas (CodigoCuentas, Denominacion) values ('430000098', 'Otro')");
    Conecta();
    TIBDataGet& cuentas = DMFactu().FCuentas;
    cuentas.Abre();
    ASSERT_TRUE(cuentas.locate("CodigoCuentas", fb::Value(QString("430000099"))));
    // The code typed over is not the row addressed: the row as read is.
    cuentas.edit();
    cuentas.fieldByName("CodigoCuentas").setString("430000097");
    cuentas.fieldByName("Denominacion").setString("Renombrado");
    // Graba writes the edited row using the code it had when read, so row 430000099 becomes
    // 430000097 instead of a new row being added.
    cuentas.Graba();
    EXPECT_EQ(Valor("select Denominacion from Cuentas where CodigoCuentas = '430000097'"), "Renombrado");
    EXPECT_EQ(Valor("select count(*) from Cuentas where CodigoCuentas = '430000099'"), "0");

    cuentas.Abre();
    ASSERT_TRUE(cuentas.locate("CodigoCuentas", fb::Value(QString("430000097"))));
    cuentas.edit();
    cuentas.fieldByName("CodigoCuentas").setString("430000098");
    // Borra removes the row as read, 430000097, even though 430000098 was typed into its code; the
    // other row keeps its name.
    cuentas.Borra();
    EXPECT_EQ(Valor("select count(*) from Cuentas where CodigoCuentas = '430000097'"), "0");
    EXPECT_EQ(Valor("select Denominacion from Cuentas where CodigoCuentas = '430000098'"), "Otro");
    EXPECT_TRUE(mensajes->mensajes.empty()) << mensajes->textos().join(" | ").toStdString();
}

TEST_F(EmpresaConexionTest, MultiAlmacenPorArticuloYAlmacen) {
    empresa.ejecuta("insert into Articulos (CodigoArticulos, Denominacion, Periodo) values ('A1', 'Uno', '2026')");
    for (int almacen : {1, 2})
        empresa.ejecuta(QString("insert into MultiAlmacen (Articulo, Almacen, Periodo, DenominacionArticulo)"
                                " values ('A1', %1, '2026', 'Uno')")
                            .arg(almacen));
    Conecta();
    TIBDataGet& multi = DMFactu().FMultiAlmacen;
    // The select set at connection lists articles with their warehouse names.
    EXPECT_EQ(
        multi.selectSql.join(" "),
        "select M.Articulo,  T.Denominacion From MultiAlmacen M, Almacenes T where M.Almacen = T.CodigoAlmacenes");
    // A form reads the rows themselves; the update set at connection writes one of them.
    multi.selectSql = QStringList{"select * from MultiAlmacen where Articulo = 'A1' order by Almacen"};
    multi.Abre();
    multi.last();
    ASSERT_EQ(multi.fieldByName("Almacen").asInteger(), 2);
    multi.edit();
    multi.fieldByName("DenominacionArticulo").setString("Segundo");
    multi.Graba();
    // Only the row of warehouse 2 changes, so the update is keyed by both article and warehouse.
    EXPECT_EQ(Valor("select DenominacionArticulo from MultiAlmacen where Articulo = 'A1' and Almacen = 2"), "Segundo");
    EXPECT_EQ(Valor("select DenominacionArticulo from MultiAlmacen where Articulo = 'A1' and Almacen = 1"), "Uno");
    EXPECT_TRUE(mensajes->mensajes.empty()) << mensajes->textos().join(" | ").toStdString();
}

TEST_F(EmpresaConexionTest, TotalesYLineasDeUnDocumento) {
    empresa.ejecuta("insert into Articulos (CodigoArticulos, Denominacion, Periodo) values ('A1', 'Uno', '2026')");
    for (int d : {1, 2})
        empresa.ejecuta(QString("insert into CabVentas (Documento, Periodo) values (%1, '2026')").arg(d));
    // Each pair is a primary key and a document; the replace turns (11, 1) into (11, 1, 'A1',
    // '2026') to fill in the article and period.
    for (const char* l : {"(11, 1)", "(12, 2)", "(10, 1)"})
        empresa.ejecuta(QString("insert into LinVentas (Primario, Documento, Articulo, Periodo) values ") +
                        QString(l).replace(")", ", 'A1', '2026')"));
    Conecta();
    TIBDataGet& totales = DMFactu().FTotVentas;
    // The detail selects take the document as a parameter, which must be set before Abre.
    totales.param("Documento").setDouble(2);
    totales.Abre();
    totales.last();
    // After moving to the last row the count is 1: only the totals of document 2 are read.
    EXPECT_EQ(totales.recordCount(), 1);
    EXPECT_EQ(totales.fieldByName("Documento").asInteger(), 2);

    TIBDataGet& lineas = DMFactu().FLinVentas;
    lineas.param("Documento").setDouble(1);
    lineas.Abre();
    QStringList primarios;
    for (lineas.first(); !lineas.eof(); lineas.next()) primarios << lineas.fieldByName("Primario").asString();
    EXPECT_EQ(primarios, QStringList({"10", "11"}));
}

TEST_F(EmpresaConexionTest, LasVistasSeDeclaranDesdeLaBase) {
    empresa.ejecuta(
        "insert into Articulos (CodigoArticulos, Denominacion, Producto, Tarifa1, Periodo)"
        " values ('M1', 'Material', 'No', 1234.5, '2026')");
    Conecta();
    TIBDataGet& material = DMKestrima().VMaterial;
    // Its fields come from the view; the display formats of the connection reach them.
    material.Abre();
    ASSERT_TRUE(material.locate("CodigoMaterial", fb::Value(QString("M1"))));
    // 1234.5 is shown with a dot for thousands, a comma for decimals and two decimal places.
    EXPECT_EQ(material.fieldByName("Tarifa1").displayText(), "1.234,50");
    material.edit();
    material.fieldByName("Denominacion").setString("Material nuevo");
    // Saving through the view writes to the base table Articulos.
    material.Graba();
    EXPECT_EQ(Valor("select Denominacion from Articulos where CodigoArticulos = 'M1'"), "Material nuevo");

    // Columns computed by the view are read, never written.
    const QString cambio = DMKestrima().VProducto.modifySql.join(" ");
    EXPECT_TRUE(cambio.contains("TARIFA1 = :TARIFA1", Qt::CaseInsensitive)) << cambio.toStdString();
    EXPECT_FALSE(cambio.contains("MTARIFA1", Qt::CaseInsensitive)) << cambio.toStdString();
    // The update addresses the row by the code as read, through the Old_ parameter.
    EXPECT_TRUE(cambio.endsWith("where CodigoProducto = :Old_CodigoProducto"));
    // The pending-documents view can only be read.
    EXPECT_TRUE(DMKestrima().VAlbPendiente.insertSql.isEmpty());
    EXPECT_TRUE(DMKestrima().VAlbPendiente.deleteSql.isEmpty());
    EXPECT_TRUE(mensajes->mensajes.empty()) << mensajes->textos().join(" | ").toStdString();
}

TEST_F(EmpresaConexionTest, ReparaElTextoDeLosDisenosUnaVez) {
    empresa.ejecuta("delete from DisenosDocumentos");  // only the design texts of this test
    // Year 1922 in the law reference is turned into 1992 wherever it appears, which is twice in
    // this row.
    empresa.ejecuta("insert into DisenosDocumentos (Primario, Texto) values (1, 'Ley 37/1922 de IVA, 37/1922')");
    empresa.ejecuta("insert into DisenosDocumentos (Primario, Texto) values (2, 'Sin cambio 37/19222')");
    empresa.ejecuta("insert into DisenosDocumentos (Primario, Texto) values (3, 'Otro texto')");
    Conecta();
    EXPECT_EQ(Valor("select Texto from DisenosDocumentos where Primario = 1"), "Ley 37/1992 de IVA, 37/1992");
    // The replacement works on the text alone: 37/19222 also contains 37/1922 and becomes
    // 37/19922.
    EXPECT_EQ(Valor("select Texto from DisenosDocumentos where Primario = 2"), "Sin cambio 37/19922");
    EXPECT_EQ(Valor("select Texto from DisenosDocumentos where Primario = 3"), "Otro texto");
    // Nothing is left open by the repair.
    EXPECT_FALSE(DMDatos().FVarios.transaction() && DMDatos().FVarios.transaction()->active());
    EXPECT_FALSE(DMFactu().FDisenosDocumentos.TRSQLInterno.active());

    // A second connection finds nothing to repair.
    empresa.ejecuta("update DisenosDocumentos set Texto = 'Puesto a mano' where Primario = 3");
    ASSERT_TRUE(DMFactu().ConectaBaseDatos());
    // No row holds 37/1922 after the second connection, and row 3 keeps the text set by hand.
    EXPECT_EQ(Valor("select count(*) from DisenosDocumentos where Texto containing '37/1922'"), "0");
    EXPECT_EQ(Valor("select Texto from DisenosDocumentos where Primario = 3"), "Puesto a mano");
}

TEST_F(EmpresaConexionTest, UnFalloAMitadDeLaReparacionNoDejaNingunTextoCambiado) {
    empresa.ejecuta("delete from DisenosDocumentos");
    for (int i = 1; i <= 3; ++i)
        empresa.ejecuta(QString("insert into DisenosDocumentos (Primario, Texto) values (%1, 'Ley 37/1922')").arg(i));
    // The second row written is refused, whichever row that is; the sequence does not roll back.
    empresa.ejecuta("create sequence GFalloReparacion");
    empresa.ejecuta("create exception EFalloReparacion 'Fallo a mitad de la reparacion'");
    // The trigger adds one to the sequence on each update and raises the exception on the second.
    empresa.ejecuta(
        "create trigger TFalloReparacion for DisenosDocumentos before update as "
        "begin if (gen_id(GFalloReparacion, 1) = 2) then exception EFalloReparacion; end");
    TDMFactu& dm = DMFactu();
    // Connecting directly, without the start-up routine, still runs the repair, and the refused
    // update reaches the caller as fb::Error.
    dm.DataFactu.setDatabaseName(empresa.ruta());
    pruebas::credencialesPrueba(dm.DataFactu);
    EXPECT_THROW(dm.DataFactu.connect(), fb::Error);
    // All three rows keep 37/1922, so the first row's update was undone along with the rest.
    EXPECT_EQ(Valor("select count(*) from DisenosDocumentos where Texto containing '37/1922'"), "3");
    // The sequence at 2 shows the second update was really attempted before the failure.
    EXPECT_EQ(Valor("select gen_id(GFalloReparacion, 0) from rdb$database"), "2");
}

TEST_F(EmpresaConexionTest, FechaDeTraspasoConYSinSeparador) {
    empresa.ejecuta("insert into Articulos (CodigoArticulos, Denominacion, Periodo) values ('A1', 'Uno', '2026')");
    empresa.ejecuta(
        "insert into Traspases (Primario, Articulo, Periodo, FechaTraspase, Origen, Destino, Unidades)"
        " values (1, 'A1', '2026', '0312', 1, 2, 1)");
    empresa.ejecuta(
        "insert into Traspases (Primario, Articulo, Periodo, Origen, Destino, Unidades)"
        " values (2, 'A1', '2026', 1, 2, 1)");
    Conecta();
    TIBDataGet& traspases = DMFactu().FTraspases;
    traspases.selectSql = QStringList{"select * from Traspases order by Primario"};
    traspases.Abre();
    // fecha refers to the dataset's field, so it follows the current row as the dataset moves.
    const fb::Field& fecha = traspases.fieldByName("FechaTraspase");
    // The stored 0312 is shown as 03/12 while browsing and as typed while editing.
    EXPECT_EQ(fecha.displayText(), "03/12");
    traspases.edit();
    EXPECT_EQ(fecha.displayText(), "0312");
    traspases.cancel();
    traspases.next();
    // The second row has no date and shows nothing, not a lone separator.
    EXPECT_EQ(fecha.displayText(), "");
}

TEST_F(EmpresaConexionTest, ElParametroGrabadoEnOtraCajaNoSePierde) {
    // The item was saved elsewhere as DescuentoCv; the program writes DescuentoCV, which differs
    // only in case.
    empresa.ejecuta(
        "insert into Configuracion (Usuario, CodigoItem, ValorItem) values ('SYSDBA', 'DescuentoCv', 'No')");
    Conecta();
    TIBAplicacion& ap = *DMFactu().Aplicacion;
    ap.Usuario = QStringLiteral("SYSDBA");
    ap.CodigoItem = QStringLiteral("DescuentoCV");
    ap.ValorItem = QStringLiteral("Si");
    ap.GrabaValor();
    ap.CierraConfiguracion();
    // There is a single row with the new value: the write found the existing item regardless of
    // case and updated it.
    EXPECT_EQ(Valor("select ValorItem from Configuracion where Upper(CodigoItem) = 'DESCUENTOCV'"), "Si");
    EXPECT_EQ(Valor("select count(*) from Configuracion where Upper(CodigoItem) = 'DESCUENTOCV'"), "1");
}

// Closing the company keeps only what was committed: the module's transactions lose what they held.
TEST_F(EmpresaConexionTest, AlDesconectarDeshaceLasTransaccionesDelModulo) {
    Conecta();
    TDMFactu& dm = DMFactu();
    // The insert runs in the module's TCuentas transaction and is never committed.
    dm.TCuentas.start();
    fb::Statement alta(&dm.DataFactu, &dm.TCuentas);
    alta.setSql("insert into Cuentas (CodigoCuentas, Denominacion) values ('430000077', 'Pendiente')");
    alta.execQuery();
    dm.DataFactu.disconnect();
    EXPECT_FALSE(dm.TCuentas.active());
    // Disconnecting ended TCuentas by rolling it back, so the account was never stored.
    EXPECT_EQ(Valor("select count(*) from Cuentas where CodigoCuentas = '430000077'"), "0");
}

TEST_F(EmpresaConexionTest, FalloDeConexionPreguntaAntesDeCambiarDeEmpresa) {
    QSettings ini(core::Carpetas::compartidos() + "Dalmuro.Ini", fb::IniFile::format());
    // One pass refuses and the next accepts the offer to switch to the company that exists.
    for (const Respuesta respuesta : {Respuesta::No, Respuesta::Si}) {
        SCOPED_TRACE(respuesta == Respuesta::Si ? "acepta" : "rechaza");
        mensajes->limpia();
        // Answers are queued in order: Ok closes the error box, then the given answer goes to the
        // confirmation.
        mensajes->respuestas = {Respuesta::Ok, respuesta};
        ini.setValue("System/ServidorInterBase", empresa.carpeta().ruta());
        ini.setValue("System/DirectorioServidor", empresa.carpeta().ruta());
        // A database file that does not exist in the folder makes the connection fail.
        ini.setValue("System/BaseDatos", "NOEXISTE26.FDB");
        ini.sync();
        TDMFactu& dm = DMFactu();
        // FinAplicacion is reset on each pass because the failed connection sets it.
        dm.FinAplicacion = false;
        dm.LeeIniSistema();
        EXPECT_FALSE(dm.ConectaBaseDatos());
        EXPECT_FALSE(dm.DataFactu.connected());
        EXPECT_TRUE(dm.FinAplicacion);
        ASSERT_EQ(mensajes->mensajes.size(), 2u);
        EXPECT_EQ(mensajes->mensajes[0].tipo, TipoMensaje::Error);
        EXPECT_EQ(mensajes->mensajes[1].tipo, TipoMensaje::Confirmacion);
        // The confirmation names the company found in the same folder.
        EXPECT_TRUE(mensajes->mensajes[1].texto.contains(empresa.nombre()));
        ini.sync();
        // Accepting writes that company into the settings file and TAp().BaseDatos; refusing
        // leaves the missing name in both.
        EXPECT_EQ(ini.value("System/BaseDatos").toString(),
                  respuesta == Respuesta::Si ? empresa.nombre() : "NOEXISTE26.FDB");
        EXPECT_EQ(TAp().BaseDatos, respuesta == Respuesta::Si ? empresa.nombre() : "NOEXISTE26.FDB");
    }
}

TEST_F(EmpresaConexionTest, ListaDeEmpresasDesdeLasBasesYDesdeElFichero) {
    // A second company, and a file that is no database at all.
    ASSERT_TRUE(QFile::copy(empresa.ruta(), empresa.carpeta().fichero("OTRA25.FDB")));
    // The copy is made readable and writable by its owner.
    QFile::setPermissions(empresa.carpeta().fichero("OTRA25.FDB"), QFile::ReadOwner | QFile::WriteOwner);
    {
        QFile roto(empresa.carpeta().fichero("ROTA25.FDB"));
        ASSERT_TRUE(roto.open(QIODevice::WriteOnly));
        roto.write("esto no es una base de datos");
    }
    TDMFactu& dm = DMFactu();
    dm.ServidorInterBase = empresa.carpeta().ruta();
    dm.DirectorioServidor = empresa.carpeta().ruta();
    // EligeBaseDatos fills ListaBasesDatos with the database files of the folder, the unreadable
    // one included.
    dm.EligeBaseDatos();
    ASSERT_EQ(dm.ListaBasesDatos, QStringList({"EMPRESA26.FDB", "OTRA25.FDB", "ROTA25.FDB"}));
    const QString fichero = core::Carpetas::compartidos() + "Empresas.Txt";
    const auto lee = [&fichero] {
        QFile f(fichero);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly | QIODevice::Text));
        return QString::fromUtf8(f.readAll());
    };
    // The header row is the first row of every grid built below.
    const QStringList cabecera{"                    Denominación    ", "         Nemotécnico", "Almacenes"};

    // An old file with one line more than there are databases is rebuilt from the databases alone.
    {
        QFile f(fichero);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Four non-blank lines for three databases, so the file does not match and is rebuilt.
        f.write("Vieja|VIEJA24.FDB|0\n\nA|EMPRESA26.FDB|0\nB|OTRA25.FDB|0\nC|ROTA25.FDB|0\n");
    }
    QList<QStringList> rejilla;
    dm.MontaListaEmpresas(rejilla);
    const QList<QStringList> esperada{cabecera,
                                      {"Dalmuro98, S.L.", "EMPRESA26.FDB", "0"},
                                      {"Dalmuro98, S.L.", "OTRA25.FDB", "0"}};
    // Each rebuilt row takes its name from the database it lists; the unreadable database is left
    // out.
    EXPECT_EQ(rejilla, esperada);
    // The database that could not be read is named, and the others are still listed.
    EXPECT_EQ(mensajes->textos(), QStringList{"ROTA25.FDB"});
    // The file is rewritten with the same rows, one per line, with fields joined by |.
    EXPECT_EQ(lee(), "Dalmuro98, S.L.|EMPRESA26.FDB|0\nDalmuro98, S.L.|OTRA25.FDB|0\n");

    // A file that matches is read as it is, blank lines skipped, without opening any database.
    {
        QFile f(fichero);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Three lines for three databases: a line with two fields gets an empty third column, and
        // fields past the third are dropped.
        f.write("Alfa|EMPRESA26.FDB|2\n\nBeta|OTRA25.FDB\nRota|ROTA25.FDB|0|resto\n");
    }
    mensajes->limpia();
    dm.MontaListaEmpresas(rejilla);
    EXPECT_EQ(rejilla,
              (QList<QStringList>{
                  cabecera, {"Alfa", "EMPRESA26.FDB", "2"}, {"Beta", "OTRA25.FDB", ""}, {"Rota", "ROTA25.FDB", "0"}}));
    // No message appears, since no database was opened.
    EXPECT_TRUE(mensajes->mensajes.empty());
    EXPECT_TRUE(QFile::exists(fichero));
}

}  // namespace
