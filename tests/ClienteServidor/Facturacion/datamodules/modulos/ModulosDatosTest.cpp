// The data-module set: creation order, working date and period, the window title, the folder made
// at creation and that nothing left uncommitted survives the modules.
#include <gtest/gtest.h>
#include <QDir>
#include <QFileInfo>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "IBObjetos/core/Carpetas.h"
#include "IBObjetos/core/Reloj.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/db/DataSet.h"
#include "IBObjetos/db/Statement.h"
#include "tests/support/BaseDatosPrueba.h"
#include "tests/support/CarpetaPrueba.h"

namespace {

class ModulosDatosTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto registro = std::make_unique<core::RegistroMensajes>();
        mensajes = registro.get();
        core::ServicioMensajes::instala(std::move(registro));
    }
    void TearDown() override { core::Reloj::libera(); }
    static void fija(int ano, int mes, int dia, int hora, int minuto) {
        core::Reloj::fija(QDateTime(QDate(ano, mes, dia), QTime(hora, minuto)));
    }

    pruebas::CarpetaPrueba carpeta;
    core::RegistroMensajes* mensajes = nullptr;
};

TEST_F(ModulosDatosTest, FechaYPeriodoDeTrabajoSegunElReloj) {
    struct Caso {
        QDateTime ahora;
        const char* fecha;
        const char* periodo;
        int mes, dia, tramo;
    };
    const auto m = [](int a, int me, int d, int h, int mi) { return QDateTime(QDate(a, me, d), QTime(h, mi)); };
    const Caso casos[] = {
        // The small hours of New Year's Day belong to the old year; today's date stays.
        {m(2026, 1, 1, 6, 59), "31/12/25", "2025", 1, 1, 0},
        {m(2026, 1, 1, 7, 0), "01/01/26", "2026", 1, 1, 0},
        {m(2026, 1, 1, 0, 0), "31/12/25", "2025", 1, 1, 0},
        // Before 06:00 on 1 September 2012 it is still August (and the old VAT).
        {m(2012, 9, 1, 5, 59), "31/08/12", "2012", 8, 31, 1},
        {m(2012, 9, 1, 6, 0), "01/09/12", "2012", 9, 1, 2},
        {m(2012, 8, 31, 23, 59), "31/08/12", "2012", 8, 31, 1},
        {m(2012, 2, 29, 12, 0), "29/02/12", "2012", 2, 29, 1},
        {m(2012, 12, 31, 12, 0), "31/12/12", "2012", 12, 31, 2},
        // The night of 1 January 2013 works on 31/12/12, after the change.
        {m(2013, 1, 1, 3, 0), "31/12/12", "2012", 1, 1, 2},
        {m(2012, 1, 1, 6, 0), "31/12/11", "2011", 1, 1, 0},
        {m(2013, 9, 1, 5, 0), "01/09/13", "2013", 9, 1, 0},
        {m(2026, 3, 5, 12, 0), "05/03/26", "2026", 3, 5, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.ahora.toString("dd/MM/yyyy hh:mm").toStdString());
        core::Reloj::fija(c.ahora);
        ModulosDatos modulos;
        const TDMFactu& dm = DMFactu();
        EXPECT_EQ(TAp().FechaTrabajo.texto(), c.fecha);
        EXPECT_EQ(TAp().Periodo, c.periodo);
        EXPECT_EQ(TAp().TramoPeriodo, c.tramo);
        EXPECT_EQ(modulos.PeriodoTrabajo, QString(c.periodo).toInt());
        EXPECT_EQ(dm.AnoTrabajo, c.ahora.date().year());
        EXPECT_EQ(dm.MesTrabajo, c.mes);
        EXPECT_EQ(dm.DiaTrabajo, c.dia);
        EXPECT_EQ(dm.AnoCorto.texto(), c.ahora.date().toString("yy"));
    }
}

TEST_F(ModulosDatosTest, EdicionCompletaPorElTituloDelPrograma) {
    fija(2026, 3, 5, 12, 0);
    {
        ModulosDatos modulos;
        EXPECT_EQ(modulos.Title, "Kestrima Cliente Servidor");
        EXPECT_EQ(TAp().EdicionCompleta, 1);
    }
    {
        ModulosDatos modulos("KESTRIMA cliente SERVIDOR");
        EXPECT_EQ(TAp().EdicionCompleta, 1);
    }
    {
        ModulosDatos modulos("Kestrima");
        EXPECT_EQ(TAp().EdicionCompleta, 0);
    }
}

TEST_F(ModulosDatosTest, MontaTituloConEmpresaOAlmacen) {
    fija(2026, 3, 5, 12, 0);
    ModulosDatos modulos;
    TAp().NombreEmpresa = "Azulejos Levante SL";
    TAp().NombreAlmacen = "Almacen Norte";
    TAp().NumeroAlmacenes = 0;
    EXPECT_EQ(DMFactu().MontaTitulo("Menu General "), "Menu General   Azulejos Levante SL   2026   05/03/26");
    TAp().NumeroAlmacenes = 2;
    EXPECT_EQ(DMFactu().MontaTitulo("Menu General "), "Menu General   Almacen Norte   2026   05/03/26");
    // The period a company switch sets is what the title shows.
    TAp().Periodo = "2025";
    EXPECT_EQ(DMFactu().MontaTitulo("Albaranes"), "Albaranes  Almacen Norte   2025   05/03/26");
}

TEST_F(ModulosDatosTest, CatorceModulosEnOrdenUnaSolaVez) {
    fija(2026, 3, 5, 12, 0);
    EXPECT_THROW(DMFactu(), std::logic_error);
    {
        ModulosDatos modulos;
        EXPECT_EQ(ModulosDatos::instancia(), &modulos);
        EXPECT_EQ(modulos.Creados(), QStringList({"DMFactu", "DMTablas", "DMTeso", "DMConta", "DMPedidos", "DMVistas",
                                                  "DMProcesos", "DMProcesosConta", "DMTemporales", "DMKestrima",
                                                  "DMDCalidad", "DMProdu", "DMProcesosCalendario", "DMDatos"}));
        EXPECT_EQ(&DMFactu(), &modulos.DMFactu());
        EXPECT_EQ(&DMDatos(), &modulos.DMDatos());
        EXPECT_EQ(&DMProcesosCalendario(), &modulos.DMProcesosCalendario());
        EXPECT_THROW(ModulosDatos otro, std::logic_error);
        // The failed second set leaves the first one in place.
        EXPECT_EQ(ModulosDatos::instancia(), &modulos);
        EXPECT_FALSE(DMFactu().DataFactu.connected());
    }
    EXPECT_EQ(ModulosDatos::instancia(), nullptr);
    EXPECT_THROW(DMTablas(), std::logic_error);
}

TEST_F(ModulosDatosTest, CarpetaTemporalEnCompartidos) {
    fija(2026, 3, 5, 12, 0);
    const QString temporal = core::Carpetas::compartidos() + "TemporalDalmuro";
    ASSERT_TRUE(temporal.startsWith(carpeta.ruta()));
    EXPECT_FALSE(QFileInfo(temporal).exists());
    { ModulosDatos modulos; }
    EXPECT_TRUE(QFileInfo(temporal).isDir());
    QFile f(temporal + "/resto.txt");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    // Already there: nothing is said and nothing in it is lost.
    { ModulosDatos modulos; }
    EXPECT_TRUE(QFileInfo(temporal + "/resto.txt").exists());
    EXPECT_TRUE(mensajes->mensajes.empty());
}

// Program exit: what was written and not committed, by a form's dataset, a module's transaction or
// a dataset's private statement, is not in the database afterwards; nothing is asked.
TEST_F(ModulosDatosTest, AlAcabarDeshaceLoPendienteYDesconecta) {
    fija(2026, 3, 5, 12, 0);
    pruebas::BaseDatosPrueba base;
    base.ejecuta("create table Notas (Codigo integer not null primary key)");
    base.ejecuta("insert into Notas (Codigo) values (1)");
    base.db().disconnect();

    // Owned by the test and outliving the modules, as a form's dataset may.
    std::unique_ptr<fb::Transaction> tr;
    std::unique_ptr<fb::DataSet> ds;
    auto modulos = std::make_unique<ModulosDatos>();
    TDMFactu& dm = DMFactu();
    fb::Attachment& db = dm.DataFactu;
    db.setDatabaseName(base.ruta());
    pruebas::credencialesPrueba(db);
    db.connect();
    TAp().PortapapelesFilas << "1|uno";

    tr = std::make_unique<fb::Transaction>(&db);
    ds = std::make_unique<fb::DataSet>(&db, tr.get());
    ds->selectSql = QStringList{"select * from Notas"};
    ds->insertSql = QStringList{"insert into Notas (Codigo) values (:Codigo)"};
    ds->open();
    ds->append();
    ds->fieldByName("Codigo").setInteger(7);
    ds->post();

    fb::Statement modulo(&db, &dm.TCuentas);
    modulo.setSql("insert into Notas (Codigo) values (8)");
    modulo.execQuery();

    dm.FConfiguracion.PreparaSQL();
    dm.FConfiguracion.IBSQLInterno.setSql("insert into Notas (Codigo) values (9)");
    dm.FConfiguracion.IBSQLInterno.execQuery();

    modulos.reset();
    EXPECT_FALSE(tr->active());
    EXPECT_FALSE(ds->active());
    // The clipboard went with the set's company record.
    EXPECT_THROW(TAp(), std::logic_error);
    EXPECT_TRUE(mensajes->mensajes.empty());

    base.db().connect();
    EXPECT_EQ(base.primerValor("select list(Codigo) from Notas"), "1");
}

}  // namespace
