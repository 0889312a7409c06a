// The accounting module on a company database: entry, book and document numbering, the names of
// accounts (by chart and period), concepts and expenses, the yearly operations letter run on a
// small journal, the month boundaries and the day-month display of journal dates.
#include <gtest/gtest.h>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMConta.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "IBObjetos/core/Reloj.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/Transaction.h"
#include "tests/support/BaseDatosPrueba.h"
#include "tests/support/EmpresaPrueba.h"
#include "tests/support/ModulosPrueba.h"

namespace {

// SetUp fixes period 2026 for all rows. TearDown fails the test if any message reached the message
// service.
class EmpresaContaTest : public pruebas::ConModulosEmpresa {
protected:
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        TAp().Periodo = "2026";
    }
    void TearDown() override {
        EXPECT_TRUE(mensajes->mensajes.empty());  // lookups never show a box
        ConModulosEmpresa::TearDown();
    }

    // Each journal row takes a fresh Primario from the shared counter. The document is optional
    // and stored as empty text.
    void Apunte(const QString& asiento, int departamento, const QString& periodo, const QString& documento = "") {
        empresa.ejecuta(QString("insert into Apuntes (Primario, Asiento, Departamento, Periodo, Documento)"
                                " values (%1, '%2', %3, '%4', '%5')")
                            .arg(++primario)
                            .arg(asiento)
                            .arg(departamento)
                            .arg(periodo, documento));
    }
    // An own-account book row, with Inmovilizado 'Si' marking a fixed asset and 'No' an ordinary
    // entry.
    void Autonomo(const QString& orden, const QString& factura, const QString& inmovilizado, const QString& periodo) {
        empresa.ejecuta(QString("insert into Autonomos (Primario, Orden, Factura, Inmovilizado, Periodo)"
                                " values (%1, '%2', '%3', '%4', '%5')")
                            .arg(++primario)
                            .arg(orden, factura, inmovilizado, periodo));
    }
    // "update or insert ... matching" rewrites an account that already exists instead of failing
    // on a duplicate code.
    void Cuenta(const QString& cuenta, const QString& nombre, const QString& plan, int codigo = 0,
                const QString& nif = "", const QString& tipo = "") {
        empresa.ejecuta(QString("update or insert into Cuentas (CodigoCuentas, Denominacion, PlanGeneral, Codigo,"
                                " Nif, TipoCuenta) values ('%1', '%2', '%3', %4, '%5', '%6') matching (CodigoCuentas)")
                            .arg(cuenta, nombre, plan)
                            .arg(codigo)
                            .arg(nif, tipo));
    }
    // Whether the dataset's internal transaction is still open. The tests expect every lookup to
    // close its transaction on return.
    static bool Activa(const TIBDataGet& d) { return d.TRSQLInterno.active(); }

    // Shared by the helpers and the Carta347 line lambda. It is incremented before use, so the
    // first key is 900001.
    int primario = 900000;
};

TEST_F(EmpresaContaTest, NumeracionDeDocumentosYLibrosDeAutonomos) {
    TDMConta& c = DMConta();
    Apunte("A00001", 1, "2026", "D00004");
    Apunte("A00002", 2, "2026", "D00008");
    Apunte("A00003", 1, "2025", "D00030");
    Autonomo("O00003", "F00002", "No", "2026");
    Autonomo("O00005", "F00001", "Si", "2026");
    Autonomo("O00040", "F00040", "No", "2025");

    // Wraps the out-parameter calls so each expectation reads as a return value.
    const auto ultimo = [](auto llamada) {
        QString r;
        llamada(r);
        return r;
    };
    // Department 1 has D00004 in 2026. D00030 belongs to 2025 and is ignored.
    EXPECT_EQ(ultimo([&](QString& r) { c.UltimoDocumentoApuntes(1, "D", r); }), "D00004");
    EXPECT_EQ(ultimo([&](QString& r) { c.UltimoDocumentoApuntes(2, "D", r); }), "D00008");
    // Department 3 has no rows, so the series letter comes back with a zero count.
    EXPECT_EQ(ultimo([&](QString& r) { c.UltimoDocumentoApuntes(3, "D", r); }), "D00000");
    // Ordinary book entries and fixed assets share the series but not the count.
    EXPECT_EQ(ultimo([&](QString& r) { c.UltimoOrdenAutonomos("O", r); }), "O00003");
    // The fixed-asset count sees only the 'Si' row O00005, while the ordinary count above sees
    // O00003. The 2025 row O00040 is ignored by both.
    EXPECT_EQ(ultimo([&](QString& r) { c.UltimoOrdenInmovilizado("O", r); }), "O00005");
    EXPECT_EQ(ultimo([&](QString& r) { c.UltimaFacturaAutonomos("F", r); }), "F00002");
    // Series G has no rows, giving G00000.
    EXPECT_EQ(ultimo([&](QString& r) { c.UltimaFacturaAutonomos("G", r); }), "G00000");
    // Both datasets must be closed after the lookups.
    EXPECT_FALSE(Activa(c.FApuntes));
    EXPECT_FALSE(Activa(c.FAutonomos));
}

TEST_F(EmpresaContaTest, UnaNumeracionQueFallaDejaElResultado) {
    TDMConta& c = DMConta();
    // Disconnecting the database makes every following read fail.
    DMFactu().DataFactu.disconnect();
    QString ultimo = "sin tocar";
    // This numbering call does not throw on failure and leaves the out value as it was.
    c.UltimoOrdenAutonomos("O", ultimo);
    EXPECT_EQ(ultimo, "sin tocar");
    // A name or code that could not be read is never answered as absent.
    EXPECT_THROW(c.SacaNombreConcepto(1), fb::Error);
    EXPECT_THROW(c.SacaCodigoTercero("430000001"), fb::Error);
}

TEST_F(EmpresaContaTest, NombreDeCuentaSegunPlanYPeriodo) {
    TDMConta& c = DMConta();
    Cuenta("999000001", "Antigua", "V");
    Cuenta("999000002", "Nueva", "N");
    Cuenta("999000003", "Ambas", "");
    // Period 2010 hides plan V accounts and period 2007 hides plan N accounts. Period 9999 shows
    // both. An empty plan shows in every period, and an unknown account gives "".
    struct Caso {
        const char* periodo;
        const char* cuenta;
        const char* nombre;
    } casos[] = {
        {"2010", "999000001", ""},        {"2010", "999000002", "Nueva"}, {"2010", "999000003", "Ambas"},
        {"2007", "999000001", "Antigua"}, {"2007", "999000002", ""},      {"2007", "999000003", "Ambas"},
        {"9999", "999000001", "Antigua"}, {"9999", "999000002", "Nueva"}, {"2010", "999000009", ""},
    };
    for (const Caso& k : casos) {
        // The period is set before each call, so the lookup uses the current TAp().Periodo.
        TAp().Periodo = k.periodo;
        EXPECT_EQ(c.SacaNombreCuenta(k.cuenta), k.nombre) << k.periodo << " " << k.cuenta;
    }
    EXPECT_FALSE(Activa(DMFactu().FCuentas));
}

TEST_F(EmpresaContaTest, TerceroConceptoGastoYMaestro) {
    TDMConta& c = DMConta();
    Cuenta("430000077", "Cliente", "", 77);
    // The doubled quote in the SQL literal stores a single quote, and the lookup returns O'Hara.
    empresa.ejecuta(
        "update or insert into Conceptos (CodigoConceptos, Denominacion) values (901, 'Cobro O''Hara')"
        " matching (CodigoConceptos)");
    empresa.ejecuta(
        "update or insert into Gastos (CodigoGasto, Denominacion) values (902, 'Luz')"
        " matching (CodigoGasto)");
    empresa.ejecuta("update or insert into MaestroCuentas (CodigoMaestro) values ('9998') matching (CodigoMaestro)");

    EXPECT_EQ(c.SacaCodigoTercero("430000077"), 77);
    // An account not in the table gives code 0.
    EXPECT_EQ(c.SacaCodigoTercero("430000078"), 0);
    EXPECT_EQ(c.SacaNombreConcepto(901), "Cobro O'Hara");
    // An unknown concept or expense gives empty text, not an error.
    EXPECT_EQ(c.SacaNombreConcepto(9901), "");
    EXPECT_EQ(c.SacaNombreGasto(902), "Luz");
    EXPECT_EQ(c.SacaNombreGasto(9902), "");
    QString maestro = "previo";
    // A found master code overwrites the previous value. A missing one clears it to empty.
    c.BuscaMaestroCuenta("9998", maestro);
    EXPECT_EQ(maestro, "9998");
    c.BuscaMaestroCuenta("9997", maestro);
    EXPECT_EQ(maestro, "");
    // A quote in the code is a value, not SQL: longer than the column, the server refuses it, and
    // that is never an answer.
    EXPECT_THROW(c.BuscaMaestroCuenta("9998' or '1'='1", maestro), fb::Error);
    // The 9997 lookup had already cleared the value, so this checks that the failing call writes
    // nothing else into it.
    EXPECT_EQ(maestro, "");
    // All four datasets must be closed, including the one whose lookup threw.
    for (TIBDataGet* d : {&DMFactu().FCuentas, &c.FConceptos, &c.FGastosAutonomos, &DMFactu().FMaestroCuentas})
        EXPECT_FALSE(Activa(*d)) << d->objectName().toStdString();
}

TEST_F(EmpresaContaTest, Carta347SumaHaberMenosDebePorNif) {
    TDMConta& c = DMConta();
    Cuenta("999000011", "Uno", "", 0, "B11111111", "C");
    Cuenta("999000012", "Uno bis", "", 0, "B11111111", "C");
    Cuenta("999000013", "Dos", "", 0, "B22222222", "C");
    Cuenta("999000014", "Sin Nif", "", 0, "", "C");
    Cuenta("999000015", "Proveedor", "", 0, "B33333333", "P");
    // New accounts take the general type; the supplier is moved to its own afterwards.
    empresa.ejecuta("update Cuentas set TipoCuenta = 'PRO' where CodigoCuentas = '999000015'");
    // Inserts one journal line with debit and credit amounts. The period defaults to 2026.
    const auto linea = [&](const char* cuenta, int concepto, const char* fecha, double debe, double haber,
                           const char* periodo = "2026") {
        empresa.ejecuta(QString("insert into Apuntes (Primario, Codigo, Concepto, FechaAsiento, Debe, Haber, Periodo)"
                                " values (%1, '%2', %3, '%4', %5, %6, '%7')")
                            .arg(++primario)
                            .arg(cuenta)
                            .arg(concepto)
                            .arg(fecha)
                            .arg(debe)
                            .arg(haber)
                            .arg(periodo));
    };
    linea("999000011", 1, "2026-02-01", 0, 1000);
    linea("999000012", 2, "2026-03-01", 100, 500);  // same Nif, other account, concept B
    linea("999000011", 3, "2026-03-01", 0, 7000);   // another concept
    linea("999000013", 1, "2026-12-31", 0, 300);
    linea("999000013", 1, "2027-01-01", 0, 9000);        // after the range
    linea("999000014", 1, "2026-02-01", 0, 400);         // no Nif
    linea("999000015", 1, "2026-02-01", 0, 800);         // other account type
    linea("999000011", 1, "2026-02-01", 0, 50, "2025");  // other period

    // The marker line checks that MontaSQLCarta347 appends to the list instead of replacing it.
    QStringList sql;
    sql << "-- no se borra";
    c.MontaSQLCarta347(sql);
    EXPECT_EQ(sql.first(), "-- no se borra");
    // The marker is dropped so the statement starts with the built SQL. Ordering by Nif makes the
    // row order fixed.
    sql.removeFirst();
    sql << "order by Cu.Nif";
    c.FTemCarta347.selectSql = sql;
    c.FTemCarta347.param("InConceptoA").setInteger(1);
    c.FTemCarta347.param("InConceptoB").setInteger(2);
    c.FTemCarta347.param("InTipoCuenta").setString("GEN");
    c.FTemCarta347.param("InFechaD").setDateTime(QDate(2026, 1, 1).startOfDay());
    c.FTemCarta347.param("InFechaH").setDateTime(QDate(2026, 12, 31).startOfDay());
    c.FTemCarta347.param("InPeriodo").setString("2026");
    // The transaction has to be started before opening. The rollback at the end keeps nothing from
    // the read.
    c.FTemCarta347.transaction()->startIfNeeded();
    c.FTemCarta347.open();
    std::vector<std::pair<QString, double>> filas;
    for (c.FTemCarta347.first(); !c.FTemCarta347.eof(); c.FTemCarta347.next())
        filas.emplace_back(c.FTemCarta347.fieldByName("Nif").asString().trimmed(),
                           c.FTemCarta347.fieldByName("Importe").asFloat());
    // The statement must also expose a FechaPoblacion field.
    EXPECT_NE(c.FTemCarta347.findField("FechaPoblacion"), nullptr);
    c.FTemCarta347.close();
    c.FTemCarta347.transaction()->rollback();
    // For B11111111, 1000 + (500 − 100) = 1400; concept 3 and the 2025 line are left out. For
    // B22222222, the 31 December line (300) counts and the 2027 line does not. The no-Nif account
    // and the PRO account give no row.
    const std::vector<std::pair<QString, double>> esperado{{"B11111111", 1400}, {"B22222222", 300}};
    EXPECT_EQ(filas, esperado);
}

TEST_F(EmpresaContaTest, FechaDiaMesSeMuestraConSeparadorAlNavegar) {
    TDMConta& c = DMConta();
    Apunte("A00001", 1, "2026");
    empresa.ejecuta(
        QString("update Apuntes set Fecha = '0503', SuFecha = '2026-03-05' where Primario = %1").arg(primario));
    // Replaces the dataset's select so that it reads only the row just written.
    c.FApuntes.selectSql = QStringList{QString("select * from Apuntes where Primario = %1").arg(primario)};
    c.FApuntes.transaction()->startIfNeeded();
    c.FApuntes.open();
    ASSERT_FALSE(c.FApuntes.isEmpty());
    // While browsing, the day-month text '0503' shows with a slash. The real date SuFecha shows as
    // ddMMyy.
    EXPECT_EQ(c.FApuntes.fieldByName("Fecha").displayText(), "05/03");
    EXPECT_EQ(c.FApuntes.fieldByName("SuFecha").displayText(), "050326");
    c.FApuntes.edit();
    // In edit mode the raw four characters are shown, so typing never meets the separator.
    EXPECT_EQ(c.FApuntes.fieldByName("Fecha").displayText(), "0503");
    // The edit is cancelled before closing, so no pending change stays on the dataset.
    c.FApuntes.cancel();
    c.FApuntes.close();
    c.FApuntes.transaction()->rollback();
}

// Month boundaries need no database: only the working period.
class ContaFechasTest : public ::testing::Test {
protected:
    // A fresh ModulosDatos is created per test and destroyed in TearDown, so no state carries from
    // one test to the next.
    void SetUp() override { modulos = std::make_unique<ModulosDatos>(); }
    void TearDown() override { modulos.reset(); }
    std::unique_ptr<ModulosDatos> modulos;
};

TEST_F(ContaFechasTest, PrimerYUltimoDiaDeMes) {
    struct Caso {
        const char* periodo;
        const char* mes;
        const char* ultimo;  // "previo": left as it was
    } casos[] = {
        {"2019", "07", "300620"}, {"2019", "02", "310120"},
        {"2019", "12", "301120"}, {"2019", "03", "290220"},  // the fiscal year ends on the leap day of 2020
        {"2020", "03", "280221"}, {"2029", "09", "310830"},
        {"2019", "01", "previo"}, {"2019", "13", "previo"},
    };
    TDMConta& c = DMConta();
    // The result is the ddMMyy last day of the month before the given one, in the year after the
    // period. For example, period 2019 with month "07" gives 30/06/2020, written "300620". Months
    // "01" and "13" leave the argument as it was.
    for (const Caso& k : casos) {
        TAp().Periodo = k.periodo;
        QString fecha = "previo";
        c.UltimoDiaMes(k.mes, fecha);
        EXPECT_EQ(fecha, k.ultimo) << k.periodo << " " << k.mes;
    }
    TAp().Periodo = "2019";
    QString primero;
    // The first day uses the period's own year: month "07" in 2019 gives "010719".
    c.PrimerDiaMes("07", primero);
    EXPECT_EQ(primero, "010719");
}

}  // namespace
