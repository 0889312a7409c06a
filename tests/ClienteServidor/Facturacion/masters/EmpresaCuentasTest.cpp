// The account card on a copy of the template company: the chart check by period, leaving the code
// field (ledger proposals, customer ledgers, codes taken), the mass and expense kind a group
// forces, the save of new and existing accounts (numbers of supplier and customer ledgers, codes
// taken meanwhile, the plan letter of the ledger in 2007 and 2008), refusals and failures that
// keep the row, the keys and lists of the form, the opening from the registry, and a picture.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QTest>
#include <QTimer>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMVistas.h"
#include "ClienteServidor/Facturacion/negocio/maestros/ReglasCuentas.h"
#include "ClienteServidor/Facturacion/masters/THCUENTAS.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/TransactionGuard.h"
#include "IBObjetos/ui/TIBBoton.h"
#include "IBObjetos/ui/TIBDBComboGet.h"
#include "IBObjetos/ui/TIBGet.h"
#include "IBObjetos/ui/TIBMenuCombo.h"
#include "IBObjetos/ui/TIBPaginaControlGet.h"
#include "tests/support/CapturasPrueba.h"
#include "tests/support/FilasPrueba.h"
#include "tests/support/ModulosPrueba.h"

namespace {

// A chart of the tests' own beside the template's: ledger 6290 in both charts with different
// values, group 999 only in the new chart (its subgroups 9990 and 9991 in neither), 9980 only in
// the old one.
class EmpresaCuentas : public pruebas::ConModulosEmpresa {
protected:
    // The chart rows go in before Periodo builds the rules, so every test starts on period 2009
    // with its own chart rows in place.
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        Plan();
        Periodo("2009");
    }
    // The card is destroyed before the base tear-down, so it goes while the data modules it works
    // on still exist.
    void TearDown() override {
        formulario.reset();
        ConModulosEmpresa::TearDown();
    }

    void Plan() {
        // Deleting first lets the inserts below run on any copy of the template. Codes 9990 and
        // 9991 are removed from both charts, and 998 from the new one, so those codes exist only
        // as the inserts below make them.
        empresa.ejecuta("delete from MaestroCuentas where CodigoMaestro in ('6290', '9980', '9990', '9991', '999')");
        empresa.ejecuta("delete from NuevoPlan where Codigo in ('6290', '9980', '998', '9990', '9991', '999')");
        // Ledger 6290 gets mass D and kind 2 in the old chart but IM and 4 in the new one, so the
        // period picked decides which pair the rules report.
        empresa.ejecuta(
            "insert into MaestroCuentas (CodigoMaestro, Denominacion, Masa, Gasto) "
            "values ('6290', 'OTROS SERVICIOS', 'D', '2')");
        empresa.ejecuta(
            "insert into MaestroCuentas (CodigoMaestro, Denominacion, Masa, Gasto) "
            "values ('9980', 'SOLO EL VIEJO', 'L', '1')");
        empresa.ejecuta(
            "insert into NuevoPlan (Codigo, Denominacion, Masa, Gasto) "
            "values ('6290', 'OTROS SERVICIOS', 'IM', '4')");
        // Group 999 is given kind '0', which the chart check reports as no kind at all.
        empresa.ejecuta(
            "insert into NuevoPlan (Codigo, Denominacion, Masa, Gasto) "
            "values ('999', 'GRUPO NUEVO', 'EL', '0')");
    }

    // The working period, as the card's rules read it when made.
    void Periodo(const QString& p) {
        // Both the shared period and a fresh rules object get the same value, since a rules object
        // made earlier keeps the period it was built with.
        TAp().Periodo = p;
        reglas = std::make_unique<ReglasCuentas>(DMFactu(), Cuentas(), p);
    }

    // The same dataset the rules are built on and the card edits, so a field written here is what
    // both of them read.
    TIBDataGet& Cuentas() { return DMVistas().VCuentas; }

    // Closed with its transaction ended, so that the next open sees what the test wrote since.
    static void Cierra(TIBDataGet& d) {
        d.close();
        // A dataset with no transaction is only closed.
        if (fb::Transaction* tr = d.transaction()) fb::rollbackQuietly(*tr);
    }
    // The new-account opening of the generic search: the placeholder select, a row appended.
    void Nueva() {
        formulario.reset();  // a card that goes cancels the row it had
        TIBDataGet& d = Cuentas();
        // A pending insert or edit left by an earlier step is cancelled first, so it is not
        // carried into the new select.
        if (d.active()) d.Cancela();
        Cierra(d);
        // The placeholder condition matches no row, so the dataset opens empty and Anade appends
        // the only row the card sees.
        d.selectSql = QStringList{"Select * From VCuentas", "where CodigoCuentas is null"};
        d.Abre();
        d.Anade();
    }
    // The code-tables hub's edit: the account's row put into edit.
    void Edita(const QString& codigo) {
        formulario.reset();
        TIBDataGet& d = Cuentas();
        if (d.active()) d.Cancela();
        Cierra(d);
        // The parameter is filled after the select text is set and before Abre, so the open reads
        // just that account.
        d.selectSql = QStringList{"Select * From VCuentas", "where CodigoCuentas = :InCodigo"};
        d.param("InCodigo").setString(codigo);
        d.Abre();
        // An ASSERT here only leaves this helper; the calling test goes on, with the failure
        // recorded.
        ASSERT_FALSE(d.isEmpty()) << codigo.toStdString();
        d.Modifica();
    }
    THCUENTAS& Abre() {
        // The fixture owns the card, so TearDown and the next Nueva or Edita can destroy it.
        formulario = std::make_unique<THCUENTAS>();
        return *formulario;
    }

    // Writes straight into the dataset's field, not through the card's widgets, as if the user had
    // typed it.
    void Pon(const char* campo, const QString& valor) { Cuentas().fieldByName(campo).setString(valor); }
    // Trimmed, so padded column values compare equal to plain literals.
    QString Campo(const char* campo) { return Cuentas().fieldByName(campo).asString().trimmed(); }

    QString Uno(const QString& sql) {
        const auto filas = pruebas::Filas(empresa.db(), sql);
        // When there is no row this gives "sin filas", which no expected value equals, so the
        // comparison fails instead of reading front() of an empty list.
        return filas.empty() ? QString("sin filas") : filas.front().front().asString().trimmed();
    }
    // count(*) always returns one row, so the "sin filas" case does not arise here.
    int Total(const QString& donde) { return Uno("select count(*) from Cuentas where " + donde).toInt(); }
    void Inserta(const QString& codigo, const QString& denominacion, const QString& mas = {},
                 const QString& valores = {}) {
        // mas and valores each begin with a comma. For example, Inserta("629000101", "PLAN", ",
        // PlanGeneral", ", 'N'") runs "insert into Cuentas (CodigoCuentas, Denominacion, Periodo,
        // PlanGeneral) values ('629000101', 'PLAN', '2009', 'N')". The row's period is 2009
        // whatever Periodo last set.
        empresa.ejecuta("insert into Cuentas (CodigoCuentas, Denominacion, Periodo" + mas + ") values ('" + codigo +
                        "', '" + denominacion + "', '2009'" + valores + ")");
    }

    // Rebuilt by every call to Periodo.
    std::unique_ptr<ReglasCuentas> reglas;
    std::unique_ptr<THCUENTAS> formulario;
};

TEST_F(EmpresaCuentas, ElPlanDelPeriodoDecideSiElMayorExiste) {
    struct Caso {
        const char* periodo;
        const char* codigo;
        bool existe;
        const char* masa;
        const char* gasto;
    };
    const Caso casos[] = {
        {"2007", "629000001", true, "D", "2"},                                          // the old chart
        {"2007", "999000001", false, "", ""},                                           // only in the new chart
        {"2007", "998000001", true, "L", "1"}, {"2009", "629000001", true, "IM", "4"},  // the new chart
        {"2009", "9990", true, "EL", ""},  // ends in 0: its group of three, "0" is no kind
        {"2009", "999000001", true, "EL", ""}, {"2009", "9991", false, "", ""},  // any other digit: refused at once
        {"2009", "998000001", false, "", ""},                                    // only in the old chart
        {"2008", "998000001", false, "", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.periodo) + " " + c.codigo);
        mensajes->limpia();
        Periodo(c.periodo);
        // Both indices are set to the same value before each check, so the masses and kinds
        // compared below come from this case's check, not the one before.
        reglas->IndiceMasa = reglas->IndiceGasto = 7;
        // Each case calls Periodo first, so the chart read is the one of that case's period:
        // 629000001 is D/2 in 2007 and IM/4 in 2009.
        EXPECT_EQ(reglas->CompruebaCuentaPlan(c.codigo), c.existe);
        if (c.existe) {
            EXPECT_TRUE(mensajes->mensajes.empty());
            // value() gives an empty string for an index outside the list rather than failing.
            EXPECT_EQ(ReglasCuentas::ItemsMasa().value(reglas->IndiceMasa), c.masa);
            EXPECT_EQ(ReglasCuentas::ItemsGasto().value(reglas->IndiceGasto), c.gasto);
        } else {
            // ASSERT, so front() below is never read on an empty list.
            ASSERT_EQ(mensajes->textos(), QStringList{"Cuenta No Existe en Maestro Cuentas ..."});
            EXPECT_EQ(mensajes->mensajes.front().tipo, core::TipoMensaje::Error);
        }
    }
    // The form answers the same to the forms that ask it before they show it.
    Periodo("2009");
    mensajes->limpia();
    THCUENTAS& f = Abre();
    bool existe = false;
    // invokeMethod finds the method by name at run time and returns false when no invokable
    // CompruebaCuentaPlan with a bool result and a QString argument exists, hence the ASSERT.
    ASSERT_TRUE(QMetaObject::invokeMethod(&f, "CompruebaCuentaPlan", Q_RETURN_ARG(bool, existe),
                                          Q_ARG(QString, QString("629000001"))));
    EXPECT_TRUE(existe);
    ASSERT_TRUE(QMetaObject::invokeMethod(&f, "CompruebaCuentaPlan", Q_RETURN_ARG(bool, existe),
                                          Q_ARG(QString, QString("9991"))));
    EXPECT_FALSE(existe);
}

TEST_F(EmpresaCuentas, AlSalirDelCodigoUnMayorDaSuSiguienteCuenta) {
    using S = ReglasCuentas::Salida;
    // The ledger's counter depends on the 999 accounts already in Cuentas, so they are cleared
    // first.
    empresa.ejecuta("delete from Cuentas where CodigoCuentas starting with '999'");
    // No account in the ledger: the ledger and five zeros, with the chart's mass and expense kind.
    Nueva();
    Pon("CodigoCuentas", "9990");
    // The typed kind 2 is replaced by the chart's kind for 999, which is none, so the field ends
    // empty.
    Pon("Gasto", "2");
    EXPECT_EQ(reglas->SalidaCodigo(), S::Aceptada);
    EXPECT_EQ(Campo("CodigoCuentas"), "999000000");
    EXPECT_EQ(Campo("Masa"), "EL");
    EXPECT_EQ(Campo("Gasto"), "");
    EXPECT_TRUE(mensajes->mensajes.empty()) << mensajes->textos().join('|').toStdString();

    // The highest account has counter 17: the next is 18. A complete code is kept as typed.
    Inserta("999000017", "DIECISIETE");
    // Inserted after 17 on purpose: the proposal follows the highest counter, not the last row
    // inserted or the row count.
    Inserta("999000003", "TRES");
    Nueva();
    Pon("CodigoCuentas", "9990");
    EXPECT_EQ(reglas->SalidaCodigo(), S::Aceptada);
    EXPECT_EQ(Campo("CodigoCuentas"), "999000018");
    Nueva();
    Pon("CodigoCuentas", "999000020");
    EXPECT_EQ(reglas->SalidaCodigo(), S::Aceptada);
    EXPECT_EQ(Campo("CodigoCuentas"), "999000020");

    struct Caso {
        const char* codigo;
        S salida;
        const char* mensaje;
        core::TipoMensaje tipo;
        const char* queda;  // the code left for the user to put right
    };
    // Ledger 430 is a customer ledger: both a full code and the bare four-digit 4300 are refused
    // with a warning and left as typed. 9991 is first expanded to 999100000, and only then does
    // the chart refuse it.
    const Caso casos[] = {
        {"999000017", S::CuentaExiste, "Cuenta ya Existe ...", core::TipoMensaje::Error, "999000017"},
        {"430000005", S::CuentaCliente, "Imposible Altas de CLIENTES por esta Opción ...", core::TipoMensaje::Aviso,
         "430000005"},
        {"4300", S::CuentaCliente, "Imposible Altas de CLIENTES por esta Opción ...", core::TipoMensaje::Aviso, "4300"},
        // A ledger outside the chart is proposed first and then refused.
        {"9991", S::FueraDePlan, "Cuenta No Existe en Maestro Cuentas ...", core::TipoMensaje::Error, "999100000"},
        {"999100001", S::FueraDePlan, "Cuenta No Existe en Maestro Cuentas ...", core::TipoMensaje::Error, "999100001"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo);
        mensajes->limpia();
        // A fresh appended row for each case, so the code left by the previous case is not what
        // gets checked.
        Nueva();
        Pon("CodigoCuentas", c.codigo);
        EXPECT_EQ(reglas->SalidaCodigo(), c.salida);
        // ASSERT, so front() below is never read on an empty list.
        ASSERT_EQ(mensajes->textos(), QStringList{c.mensaje});
        EXPECT_EQ(mensajes->mensajes.front().tipo, c.tipo);
        EXPECT_EQ(Campo("CodigoCuentas"), c.queda);
    }

    // An existing account is not checked again, but a customer's is refused all the same.
    Inserta("430000009", "CLIENTE");
    // The same code that gave CuentaExiste on a new row is accepted when the row is an existing
    // one in edit.
    Edita("999000017");
    mensajes->limpia();
    EXPECT_EQ(reglas->SalidaCodigo(), S::Aceptada);
    Edita("430000009");
    EXPECT_EQ(reglas->SalidaCodigo(), S::CuentaCliente);
}

TEST_F(EmpresaCuentas, UnaCuentaDeClientesCierraLaFichaAunqueYaEsteRellena) {
    Nueva();
    THCUENTAS& f = Abre();
    Pon("Denominacion", "RELLENA");
    Pon("Obs1", "ALGO");
    Pon("CodigoCuentas", "430000001");
    // Called directly, as when the user leaves the code field.
    f.ECodigoExit();
    EXPECT_EQ(mensajes->textos(), QStringList{"Imposible Altas de CLIENTES por esta Opción ..."});
    // Rejected even though a name and a first observation were already typed.
    EXPECT_EQ(f.result(), QDialog::Rejected);
    // Browse here means the appended row was cancelled, not posted.
    EXPECT_EQ(Cuentas().state(), fb::DataSetState::Browse);
    EXPECT_EQ(Total("CodigoCuentas = '430000001'"), 0);
}

// Each case is checked twice: the static adjustment on copies of the strings, and a full save
// through the rules.
TEST_F(EmpresaCuentas, ElGrupoDeLaCuentaFijaMasaYGastoAlGrabar) {
    struct Caso {
        const char* codigo;
        const char* masa;  // as chosen
        const char* gasto;
        const char* masaGuardada;
        const char* gastoGuardado;
    };
    const Caso casos[] = {
        {"629000077", "IM", "", "IM", "3"},  // group 6 without a kind
        {"629000078", "", "4", "", "4"},     // a chosen kind stays
        {"705000077", "", "", "", "1"},      // group 7
        {"300000077", "N", "2", "S", ""},    // group 3: always mass S, no kind
        {"570000077", "E", "5", "E", "5"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo);
        // Copies, since AjustaMasaGasto writes its result back into the two strings it is given.
        QString masa = c.masa, gasto = c.gasto;
        ReglasCuentas::AjustaMasaGasto(c.codigo, masa, gasto);
        EXPECT_EQ(masa, c.masaGuardada);
        EXPECT_EQ(gasto, c.gastoGuardado);

        Nueva();
        Pon("CodigoCuentas", c.codigo);
        Pon("Denominacion", QString("CUENTA ") + c.codigo);
        // Holds the choices the card would pass to the save; fields left unset are empty strings.
        SeleccionCuenta s;
        s.Masa = c.masa;
        s.Gasto = c.gasto;
        s.Visible = "Si";
        s.Obsoleto = "No";
        ASSERT_EQ(reglas->Graba(s), ReglasCuentas::Resultado::Grabado) << mensajes->textos().join('|').toStdString();
        // coalesce turns an empty Codigo into -1, showing that these ledgers get no number. For
        // example, 300000077 chosen as N/2 is stored as "S||2009|Si|No|-1|GEN".
        EXPECT_EQ(pruebas::Textos(empresa.db(), QString("select TrimM(Masa), TrimM(Gasto), Periodo, Visible, Obsoleto, "
                                                        "coalesce(Codigo, -1), TipoCuenta from Cuentas "
                                                        "where CodigoCuentas = '%1'")
                                                    .arg(c.codigo)),
                  pruebas::FilasTexto{
                      QString("%1|%2|2009|Si|No|-1|GEN").arg(c.masaGuardada, c.gastoGuardado).toStdString()});
    }
    // Checked once after the loop; a failed save already prints its messages.
    EXPECT_TRUE(mensajes->mensajes.empty()) << mensajes->textos().join('|').toStdString();
}

TEST_F(EmpresaCuentas, GrabarUnaCuentaNuevaReabreLaListaDesdeElla) {
    Nueva();
    THCUENTAS& f = Abre();
    Pon("CodigoCuentas", "6290");
    // Leaving the code turns 6290 into the next free account of the ledger and fills mass and kind
    // from the 2009 chart.
    f.ECodigoExit();
    const QString codigo = Campo("CodigoCuentas");
    // Only the ledger part is compared, since the counter depends on the 6290 accounts already in
    // the template copy.
    ASSERT_EQ(codigo.left(4), "6290");
    EXPECT_EQ(f.CMasa->currentText(), "IM");
    EXPECT_EQ(f.CGasto->currentText(), "4");
    // Entering the name fills the Visible and Obsoleto defaults.
    f.EDenominacionEnter();
    EXPECT_EQ(f.CVisible->currentText(), "Si");
    EXPECT_EQ(f.CObsoleto->currentText(), "No");
    Pon("Denominacion", "MENSAJERIA");
    Pon("Obs1", "PRIMERA");
    Pon("Obs4", "CUARTA");
    Pon("Ampliacion", "GRANJA");
    // Leaving the name with a group 6 code shows the extension box.
    f.EDenominacionExit();
    EXPECT_FALSE(f.GExplotacionB->isHidden());
    f.BOkClick();
    EXPECT_TRUE(mensajes->mensajes.empty()) << mensajes->textos().join('|').toStdString();
    EXPECT_EQ(f.result(), QDialog::Accepted);
    // CuentaBusqueda carries the saved code to whatever opened the card.
    EXPECT_EQ(QString(DMFactu().CuentaBusqueda), codigo);
    // PlanGeneral stays null: period 2009 and no plan chosen.
    EXPECT_EQ(pruebas::Textos(empresa.db(),
                              "select Denominacion, Masa, Gasto, Obs1, Obs4, Ampliacion, Visible, "
                              "Obsoleto, Periodo, coalesce(PlanGeneral, 'null') from Cuentas "
                              "where CodigoCuentas = '" +
                                  codigo + "'"),
              pruebas::FilasTexto{"MENSAJERIA|IM|4|PRIMERA|CUARTA|GRANJA|Si|No|2009|null"});
    // The list on the saved account, the rows before it read too.
    EXPECT_EQ(Cuentas().state(), fb::DataSetState::Browse);
    EXPECT_EQ(Campo("CodigoCuentas"), codigo);
    // TopePrimero is below the saved code, so the reopened list also reads rows before it. The new
    // select reads Cuentas rather than VCuentas and leaves out obsolete accounts.
    EXPECT_LT(Cuentas().TopePrimero.trimmed(), codigo);
    EXPECT_EQ(Cuentas().selectSql.join('\n').toStdString(),
              "Select * From Cuentas\nwhere Denominacion is not null and CodigoCuentas >= :InTopePrimero\n"
              "  and TrimM(Obsoleto) <> 'Si'\nOrder By CodigoCuentas");
}

TEST_F(EmpresaCuentas, UnCodigoTomadoEntretantoPasaAlSiguienteLibre) {
    empresa.ejecuta("delete from Cuentas where CodigoCuentas starting with '9990'");
    // With 30 taken, the proposal for 9990 is 31.
    Inserta("999000030", "YA ESTABA");
    Nueva();
    Pon("CodigoCuentas", "9990");
    ASSERT_EQ(reglas->SalidaCodigo(), ReglasCuentas::Salida::Aceptada);
    ASSERT_EQ(Campo("CodigoCuentas"), "999000031");
    Pon("Denominacion", "SEGUNDO PUESTO");
    // Another workstation saves the same code first.
    Inserta("999000031", "PRIMER PUESTO");
    SeleccionCuenta s;
    s.Visible = "Si";
    s.Obsoleto = "No";
    // The save does not fail on the taken code: it moves on to 32, the next free one, and reports
    // that number in CuentaBusqueda.
    ASSERT_EQ(reglas->Graba(s), ReglasCuentas::Resultado::Grabado) << mensajes->textos().join('|').toStdString();
    EXPECT_EQ(QString(DMFactu().CuentaBusqueda), "999000032");
    EXPECT_EQ(pruebas::Textos(empresa.db(),
                              "select CodigoCuentas, Denominacion from Cuentas "
                              "where CodigoCuentas starting with '9990' order by 1"),
              (pruebas::FilasTexto{"999000030|YA ESTABA", "999000031|PRIMER PUESTO", "999000032|SEGUNDO PUESTO"}));
    // The dataset row follows the code that was actually written.
    EXPECT_EQ(Campo("CodigoCuentas"), "999000032");
}

TEST_F(EmpresaCuentas, LasCuentasNuevasDeProveedoresYClientesTomanSuNumero) {
    struct Caso {
        const char* codigo;
        const char* vista;
        const char* tipo;
    };
    const Caso casos[] = {
        {"400000950", "VProveedores", "PRO"},
        {"410000950", "VProveedores", "PRO"},
        {"440000950", "VClientes", "CLI"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo);
        // Read before the save: the highest number in the view plus one, or 1 when the view is
        // empty, thanks to coalesce.
        const int siguiente = Uno(QString("select coalesce(max(Codigo), 0) + 1 from %1").arg(c.vista)).toInt();
        Nueva();
        Pon("CodigoCuentas", c.codigo);
        Pon("Denominacion", "NUEVA DEL MAYOR");
        // A default selection: no mass, kind, visibility or obsolete choice.
        SeleccionCuenta s;
        ASSERT_EQ(reglas->Graba(s), ReglasCuentas::Resultado::Grabado) << mensajes->textos().join('|').toStdString();
        EXPECT_EQ(
            Uno(QString("select Codigo || '|' || TipoCuenta from Cuentas where CodigoCuentas = '%1'").arg(c.codigo)),
            QString("%1|%2").arg(siguiente).arg(c.tipo));
    }
}

TEST_F(EmpresaCuentas, ModificarUnaCuentaDeProveedoresEscribePRO) {
    struct Caso {
        const char* codigo;
        const char* tipo;  // after the save
    };
    const Caso casos[] = {{"400000960", "PRO"}, {"629000960", "GEN"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo);
        // Inserted with number 88 and mass N, so the test can check that the edit keeps both.
        Inserta(c.codigo, "ANTES", ", Codigo, Masa", ", 88, 'N'");
        // Forced to GEN, so the save itself has to write PRO for the supplier ledger, while 629
        // stays GEN.
        empresa.ejecuta(QString("update Cuentas set TipoCuenta = 'GEN' where CodigoCuentas = '%1'").arg(c.codigo));
        Edita(c.codigo);
        THCUENTAS& f = Abre();
        // The code is disabled and FormActivate called by hand, since the card is never shown
        // here; activation loads the row's mass N into the combo.
        f.ECodigo->setEnabled(false);
        f.FormActivate();
        EXPECT_EQ(f.CMasa->currentText(), "N");
        Pon("Denominacion", "DESPUES");
        f.BOkClick();
        EXPECT_EQ(f.result(), QDialog::Accepted) << mensajes->textos().join('|').toStdString();
        EXPECT_EQ(Uno(QString("select Denominacion || '|' || TipoCuenta || '|' || Codigo || '|' || Masa from Cuentas "
                              "where CodigoCuentas = '%1'")
                          .arg(c.codigo)),
                  QString("DESPUES|%1|88|N").arg(c.tipo));
        EXPECT_EQ(QString(DMFactu().CuentaBusqueda), c.codigo);
        // Still one row: the edit updated the account and inserted nothing.
        EXPECT_EQ(Total(QString("CodigoCuentas = '%1'").arg(c.codigo)), 1);
    }
}

TEST_F(EmpresaCuentas, En2007Y2008ElMayorEnteroTomaLaLetraDelPlan) {
    struct Caso {
        const char* periodo;
        const char* otraDelMayor;  // the plan letter of the other account of the ledger after the save
    };
    const Caso casos[] = {{"2007", "N"}, {"2008", "N"}, {"2009", "V"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.periodo);
        // Removes the PLAN rows of the previous iteration so each period starts from the same
        // three letters.
        empresa.ejecuta("delete from Cuentas where CodigoCuentas starting with '629' and Denominacion = 'PLAN'");
        Inserta("629000101", "PLAN", ", PlanGeneral", ", 'N'");
        Inserta("629000102", "PLAN", ", PlanGeneral", ", 'V'");
        // 629000101 and 629000102 share ledger 6290; 629100001 belongs to ledger 6291.
        Inserta("629100001", "PLAN", ", PlanGeneral", ", 'V'");
        Periodo(c.periodo);
        Edita("629000101");
        THCUENTAS& f = Abre();
        f.FormActivate();
        // Activation reads the row's letter N as plan 1.
        EXPECT_EQ(f.PlanGeneral, 1);  // "Nuevo"
        f.BOkClick();
        EXPECT_EQ(f.result(), QDialog::Accepted) << mensajes->textos().join('|').toStdString();
        // In 2007 and 2008 saving 629000101 with its plan sets the other account of the same
        // ledger, 629000102, from V to N. In 2009 it stays V. Ledger 6291 is untouched in every
        // period.
        EXPECT_EQ(pruebas::Textos(empresa.db(),
                                  "select CodigoCuentas, PlanGeneral from Cuentas "
                                  "where Denominacion = 'PLAN' order by 1"),
                  (pruebas::FilasTexto{"629000101|N", std::string("629000102|") + c.otraDelMayor, "629100001|V"}));
    }
    // No plan chosen: nothing of the ledger changes (as the 2009 run left it).
    Periodo("2008");
    Nueva();
    Pon("CodigoCuentas", "629000103");
    Pon("Denominacion", "PLAN");
    // With no plan chosen, the new account keeps a null letter and 629000102 keeps the V the 2009
    // run left.
    ASSERT_EQ(reglas->Graba(SeleccionCuenta{}), ReglasCuentas::Resultado::Grabado);
    EXPECT_EQ(pruebas::Textos(empresa.db(),
                              "select CodigoCuentas, coalesce(PlanGeneral, 'null') from Cuentas "
                              "where Denominacion = 'PLAN' order by 1"),
              (pruebas::FilasTexto{"629000101|N", "629000102|V", "629000103|null", "629100001|V"}));
}

TEST_F(EmpresaCuentas, SinNombreOSinCodigoNoSeGrabaNada) {
    struct Caso {
        const char* codigo;
        const char* denominacion;
        const char* mensaje;
    };
    // A name of spaces counts as none. A missing code gives its own message.
    const Caso casos[] = {
        {"629000201", "", "Nombre Cuenta InCorrecto ..."},
        {"629000201", "   ", "Nombre Cuenta InCorrecto ..."},
        {"", "SIN CODIGO", "Código Cuentas InCorrecto ..."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensaje);
        mensajes->limpia();
        Nueva();
        THCUENTAS& f = Abre();
        Pon("CodigoCuentas", c.codigo);
        Pon("Denominacion", c.denominacion);
        // A marker: found in the row, it shows the typing was kept; absent from the table, it
        // shows nothing was written.
        Pon("Obs2", "SE QUEDA");
        f.BOkClick();
        EXPECT_EQ(mensajes->textos(), QStringList{c.mensaje});
        EXPECT_EQ(mensajes->mensajes.front().tipo, core::TipoMensaje::Error);
        EXPECT_NE(f.result(), QDialog::Accepted);
        // Still Insert: the appended row waits for the user to put it right.
        EXPECT_EQ(Cuentas().state(), fb::DataSetState::Insert);
        EXPECT_EQ(Campo("Obs2"), "SE QUEDA");
        EXPECT_EQ(Total("Obs2 = 'SE QUEDA'"), 0);
    }
}

TEST_F(EmpresaCuentas, UnFalloDeLaBaseMuestraElErrorYDejaLaFichaComoEstaba) {
    // The database refuses one name; and, on the second run, the plan letter of the ledger.
    DMFactu().DataFactu.disconnect();
    empresa.ejecuta("create exception ECuentaPrueba 'Cuenta rechazada por la prueba'");
    empresa.ejecuta(
        "create trigger TrPruebaAlta for Cuentas before insert as begin "
        "if (new.Denominacion = 'RECHAZADA') then exception ECuentaPrueba; end");
    empresa.ejecuta(
        "create trigger TrPruebaPlan for Cuentas before update as begin "
        "if (new.PlanGeneral = 'C' and new.Denominacion = 'VECINA') then exception ECuentaPrueba; end");
    Conecta();
    Periodo("2008");
    // Same ledger 6290 as the account the cases save, with letter V; period 2008 makes the save
    // touch the ledger's other accounts.
    Inserta("629000301", "VECINA", ", PlanGeneral", ", 'V'");

    struct Caso {
        const char* que;
        const char* denominacion;
        int plan;
    };
    // Plan -1 is no plan, so the first case fails only on the insert. In the second case the plan
    // makes the save update VECINA, and that update is refused; the new account is then not kept
    // either.
    const Caso casos[] = {{"el alta", "RECHAZADA", -1}, {"la letra del mayor", "ACEPTABLE", 0}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        mensajes->limpia();
        Nueva();
        THCUENTAS& f = Abre();
        Pon("CodigoCuentas", "629000302");
        Pon("Denominacion", c.denominacion);
        Pon("Obs3", "TECLEADO");
        f.PlanGeneral = c.plan;
        f.BOkClick();
        // ASSERT, so front() below is never read on an empty list.
        ASSERT_EQ(mensajes->mensajes.size(), 1u);
        EXPECT_EQ(mensajes->mensajes.front().tipo, core::TipoMensaje::Error);
        EXPECT_TRUE(mensajes->mensajes.front().texto.contains("Cuenta rechazada por la prueba"))
            << mensajes->mensajes.front().texto.toStdString();
        EXPECT_NE(f.result(), QDialog::Accepted);
        // Nothing written, the row as typed, the ledger's other account untouched.
        EXPECT_EQ(Total("CodigoCuentas = '629000302'"), 0);
        EXPECT_EQ(Cuentas().state(), fb::DataSetState::Insert);
        EXPECT_EQ(Campo("Denominacion"), c.denominacion);
        EXPECT_EQ(Campo("Obs3"), "TECLEADO");
        EXPECT_EQ(Uno("select PlanGeneral from Cuentas where CodigoCuentas = '629000301'"), "V");
    }
    // Put right, the same card saves.
    mensajes->limpia();
    // The card left from the last case; dropping the plan removes the ledger update that failed,
    // and the same typed row saves.
    formulario->PlanGeneral = -1;
    formulario->BOkClick();
    EXPECT_EQ(formulario->result(), QDialog::Accepted) << mensajes->textos().join('|').toStdString();
    EXPECT_EQ(Total("CodigoCuentas = '629000302' and Obs3 = 'TECLEADO'"), 1);
}

TEST_F(EmpresaCuentas, LasTeclasLasListasDeValoresAnterioresYLaPaginaFin) {
    Inserta("629000401", "CON AMPLIACION", ", Ampliacion, Obs4", ", 'GRANJA NORTE', 'PORTES DEBIDOS'");
    Inserta("705000401", "OTRA", ", Ampliacion, Obs4", ", ' ', 'PORTES PAGADOS'");
    Inserta("570000401", "NO CUENTA", ", Ampliacion, Obs4", ", 'BANCO', 'CAJA'");
    // Each list starts with an empty entry. The blank extension of 705000401 adds nothing beyond
    // it, and the 570 account's BANCO and CAJA are not offered.
    EXPECT_EQ(reglas->ValoresAnteriores("Ampliacion"), (QStringList{"", "GRANJA NORTE"}));
    EXPECT_EQ(reglas->ValoresAnteriores("Obs4"), (QStringList{"", "PORTES DEBIDOS", "PORTES PAGADOS"}));

    Nueva();
    THCUENTAS& f = Abre();
    f.show();
    QApplication::setActiveWindow(&f);
    f.activateWindow();
    // The card is shown and made active so that key clicks and focus behave as they do for a user.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    // The tab bar is hidden, so pages change only through the card's own buttons and menu.
    EXPECT_FALSE(f.PCuentas->tabBar()->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), f.ECodigo);
    EXPECT_TRUE(f.GExplotacionB->isHidden());

    // The ledger typed and left: its next account, then the name; a group 6 code shows the extension.
    QTest::keyClicks(f.ECodigo, "6290");
    // Return leaves the code field, which expands 6290 to nine digits and moves focus to the name.
    QTest::keyClick(f.ECodigo, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), f.EDenominacion);
    EXPECT_EQ(f.ECodigo->text().left(4), "6290");
    EXPECT_EQ(f.ECodigo->text().size(), 9);
    EXPECT_EQ(f.CVisible->currentText(), "Si");
    QTest::keyClicks(f.EDenominacion, "TECLADO");
    // Moving focus off the name runs its exit, which shows the extension box for a group 6 code.
    f.EObservacion1->setFocus();
    EXPECT_TRUE(f.GExplotacionB->isVisible());

    // Ctrl+B on the extension: the list over the field, the current text chosen; Enter copies.
    f.EExplotacionB->setFocus();
    QTest::keyClick(f.EExplotacionB, Qt::Key_B, Qt::ControlModifier);
    ASSERT_TRUE(f.LExplotacionB->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), f.LExplotacionB);
    EXPECT_EQ(f.LExplotacionB->geometry().left(), f.EExplotacionB->geometry().left());
    EXPECT_EQ(f.LExplotacionB->width(), f.EExplotacionB->width());
    // Index 0 is the empty entry, so one Down reaches GRANJA NORTE.
    EXPECT_EQ(f.LExplotacionB->currentIndex(), 0);
    QTest::keyClick(f.LExplotacionB, Qt::Key_Down);
    QTest::keyClick(f.LExplotacionB, Qt::Key_Return);
    EXPECT_FALSE(f.LExplotacionB->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), f.EExplotacionB);
    EXPECT_EQ(Campo("Ampliacion"), "GRANJA NORTE");
    EXPECT_EQ(f.EExplotacionB->text(), "GRANJA NORTE");

    // On the fourth line: Escape puts the list away and nothing else; leaving it copies.
    f.EObservaciones4->setFocus();
    QTest::keyClick(f.EObservaciones4, Qt::Key_B, Qt::ControlModifier);
    ASSERT_TRUE(f.LObservaciones4->isVisible());
    EXPECT_EQ(f.LObservaciones4->count(), 3);
    QTest::keyClick(f.LObservaciones4, Qt::Key_Down);
    // Escape here closes only the list, not the dialog, and leaves Obs4 empty.
    QTest::keyClick(f.LObservaciones4, Qt::Key_Escape);
    EXPECT_TRUE(f.isVisible());
    EXPECT_FALSE(f.LObservaciones4->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), f.EObservaciones4);
    EXPECT_EQ(Campo("Obs4"), "");
    QTest::keyClick(f.EObservaciones4, Qt::Key_B, Qt::ControlModifier);
    QTest::keyClick(f.LObservaciones4, Qt::Key_Down);
    // Two Downs reach the third entry, PORTES PAGADOS. Moving focus away copies it, and focus goes
    // back to the field the list belongs to.
    QTest::keyClick(f.LObservaciones4, Qt::Key_Down);
    f.EObservacion2->setFocus();
    EXPECT_FALSE(f.LObservaciones4->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), f.EObservaciones4);
    EXPECT_EQ(Campo("Obs4"), "PORTES PAGADOS");
    // Ctrl+B elsewhere offers nothing.
    f.EObservacion2->setFocus();
    QTest::keyClick(f.EObservacion2, Qt::Key_B, Qt::ControlModifier);
    EXPECT_FALSE(f.LObservaciones4->isVisible());
    EXPECT_FALSE(f.LExplotacionB->isVisible());

    // "Fin" of the process menu and "Av.Pag.": the save page, its button filling it.
    f.CMCuentasContables->EjecutaAccion("Fin");
    EXPECT_EQ(f.PCuentas->currentWidget(), f.TFin);
    EXPECT_EQ(QApplication::focusWidget(), f.BOk);
    // The button fills the page less 20 px on each side and 18 px top and bottom: on a 400×200
    // page it is QRect(20, 18, 360, 164).
    EXPECT_EQ(f.BOk->geometry(), QRect(20, 18, f.TFin->width() - 40, f.TFin->height() - 36));
    pruebas::Captura(f, "CuentasFin");
    f.Pagina(f.TObservaciones, f.EObservacion1);
    // From the observations page, Av.Pag. lands on the save page.
    f.BAvanza->click();
    EXPECT_EQ(f.PCuentas->currentWidget(), f.TFin);

    // Space on the focused OK button clicks it.
    QTest::keyClick(f.BOk, Qt::Key_Space);
    EXPECT_TRUE(mensajes->mensajes.empty()) << mensajes->textos().join('|').toStdString();
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(f.result(), QDialog::Accepted);
    // Kind 4 comes from the 2009 chart for 6290, though it was never chosen.
    EXPECT_EQ(Uno("select Denominacion || '|' || Ampliacion || '|' || Obs4 || '|' || Gasto from Cuentas "
                  "where CodigoCuentas = '" +
                  QString(DMFactu().CuentaBusqueda) + "'"),
              "TECLADO|GRANJA NORTE|PORTES PAGADOS|4");
}

TEST_F(EmpresaCuentas, EscapeCierraSinGrabarYDeshaceLaFila) {
    Inserta("629000501", "ORIGINAL");
    Edita("629000501");
    THCUENTAS& f = Abre();
    f.ECodigo->setEnabled(false);
    f.show();
    QApplication::setActiveWindow(&f);
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    // With the code disabled, focus starts on the name.
    EXPECT_EQ(QApplication::focusWidget(), f.EDenominacion);
    f.EDenominacion->selectAll();
    QTest::keyClicks(f.EDenominacion, "CAMBIADA");
    // The typing is asked about; No drops it.
    mensajes->respuestas = {core::Respuesta::No};
    QTest::keyClick(f.EDenominacion, Qt::Key_Escape);
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(f.result(), QDialog::Rejected);
    // Browse and the original name in the table: the edit was cancelled, not posted.
    EXPECT_EQ(Cuentas().state(), fb::DataSetState::Browse);
    EXPECT_EQ(mensajes->textos(), QStringList{"Desea Ud. Grabar las Modificaciones Realizadas ..."});
    EXPECT_EQ(Uno("select Denominacion from Cuentas where CodigoCuentas = '629000501'"), "ORIGINAL");
}

// The generic search's new account: the form from the registry on an appended row, the code
// enabled; the result and CuentaBusqueda are what the search reads afterwards.
TEST_F(EmpresaCuentas, SeAbreDesdeElRegistroComoLaBusquedaGeneral) {
    // Registers the card's factory under its name, so EjecutaModal can build it.
    RegistraTHCUENTAS();
    ASSERT_TRUE(RegistroFormularios::instancia().Existe("THCUENTAS"));
    Cuentas().close();
    Cuentas().selectSql = QStringList{"Select * From VCuentas", "where CodigoCuentas is null"};
    // Opened on the empty placeholder before the card exists; the row is appended in the callback,
    // as the search does.
    Cuentas().Abre();
    const int r = RegistroFormularios::instancia().EjecutaModal("THCUENTAS", nullptr, [&](QDialog& form) {
        form.setWindowTitle("Altas Cuentas");
        Cuentas().Anade();
        auto* codigo = form.findChild<QWidget*>("ECodigo");
        ASSERT_NE(codigo, nullptr);
        ASSERT_NE(form.findChild<QWidget*>("EDenominacion"), nullptr);
        codigo->setEnabled(true);
        // Queued with a zero timer so the typing and save run inside the modal loop; BOkClick then
        // closes a dialog that is already running.
        QTimer::singleShot(0, &form, [this, &form] {
            auto& f = static_cast<THCUENTAS&>(form);
            Pon("CodigoCuentas", "629000601");
            f.ECodigoExit();
            Pon("Denominacion", "DESDE LA BUSQUEDA");
            f.BOkClick();
        });
    });
    EXPECT_EQ(r, QDialog::Accepted) << mensajes->textos().join('|').toStdString();
    EXPECT_EQ(QString(DMFactu().CuentaBusqueda), "629000601");
    EXPECT_EQ(Uno("select Denominacion from Cuentas where CodigoCuentas = '629000601'"), "DESDE LA BUSQUEDA");
    // Unregistered, so later tests do not find the factory.
    RegistroFormularios::instancia().Quita("THCUENTAS");
}

// The picture a person looks at: an expense account being edited, every field filled.
TEST_F(EmpresaCuentas, Captura) {
    Inserta("629000701", "SUMINISTROS DE OFICINA", ", Masa, Gasto, Obs1, Obs2, Obs4, Ampliacion, Visible, Obsoleto",
            ", 'IM', '3', 'PAPEL Y TONER', 'PROVEEDOR HABITUAL', 'REVISAR EN DICIEMBRE', 'TIENDA CENTRO', 'Si', "
            "'No'");
    Edita("629000701");
    THCUENTAS& f = Abre();
    f.setWindowTitle("Mantenimiento de Cuentas");
    f.ECodigo->setEnabled(false);
    // Captura returns the path of the saved picture, empty when nothing was written.
    const QString ruta = pruebas::Captura(f, "Cuentas");
    EXPECT_FALSE(ruta.isEmpty());
    // An existing group 6 account shows its extension box when opened for edit.
    EXPECT_TRUE(f.GExplotacionB->isVisible());
    EXPECT_EQ(f.CMasa->currentText(), "IM");
    EXPECT_EQ(f.CObsoleto->currentText(), "No");
}

}  // namespace
