// The plain cards the tables hub opens for accounting, production, quality and children, driven
// from "Mantenimiento Tablas" on a copy of the template company: each one created and changed
// through its real card, its checks in order, the code it proposes and hands back, and a picture.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QTest>
#include <functional>
#include <memory>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMConta.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMDCalidad.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProdu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMTablas.h"
#include "ClienteServidor/Facturacion/tables/ComandosTablas.h"
#include "ClienteServidor/Facturacion/tables/FichasVecinas.h"
#include "ClienteServidor/Facturacion/tables/RegistroTablas.h"
#include "ClienteServidor/Facturacion/tables/THTABLAS.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/ui/TIBBoton.h"
#include "IBObjetos/ui/TIBGet.h"
#include "IBObjetos/ui/TIBGridGet.h"
#include "IBObjetos/ui/TIBPaginaControlGet.h"
#include "tests/support/CapturasPrueba.h"
#include "tests/support/FilasPrueba.h"
#include "tests/support/ModulosPrueba.h"

namespace {

using Valores = QList<std::pair<const char*, QString>>;

// One member: its page, what a new row is given, the check messages of an empty save in order
// (each put right by the next value of "arreglos"), the row read back and the hand-over field.
struct Miembro {
    int tipo;
    const char* clase;
    const char* siembra;  // a row already there; empty: none
    QStringList avisos;   // the checks of an empty new row, in order
    // Entry i is written after message i is seen, so this list and avisos have the same length. A
    // field may appear twice, as CodigoMaestro does, when the value that clears one check is meant
    // to fail the next one.
    Valores arreglos;     // the value that puts each check right, in the same order
    // Must yield exactly one row, which is compared with esperado as the single text "code|name".
    const char* leer;     // select of the saved row: "code|name"
    const char* esperado;
    // Used for the rename in the edit step and as the column counted after it.
    const char* nombre;  // the name column
    // Called after the save to read the value the card leaves in a data module for its caller. It
    // is empty for members whose card hands nothing back.
    std::function<QString()> intercambio;
    const char* intercambioEsperado;
};

// Lets GoogleTest show the card's class name when it reports a failing parameter.
void PrintTo(const Miembro& m, std::ostream* os) { *os << m.clase; }

// Shared by every member: a company copy with its modules, the cards registered, and a hub whose
// dialog runner is replaced.
class EmpresaFichasVecinas : public pruebas::ConModulosEmpresa, public ::testing::WithParamInterface<Miembro> {
protected:
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        TAp().EdicionCompleta = 0;
        TAp().PerfilUsuario = "Administrador";
        RegistraFichasVecinas();
        hub = std::make_unique<THTABLAS>();
        // Replaces the modal run. The card is handed to alAbrir, which drives it, and the card's
        // own result becomes the dialog result. Any other dialog, or an unset callback, counts as
        // Rejected.
        hub->EjecutaDialogo = [this](QDialog& d) {
            auto* f = qobject_cast<FichaFamilia*>(&d);
            if (!f || !alAbrir) return int(QDialog::Rejected);
            alAbrir(*f);
            return f->result();
        };
    }
    void TearDown() override {
        hub.reset();
        // Deletions posted with deleteLater by the hub's cards are carried out here, while the
        // company and its modules still exist.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ConModulosEmpresa::TearDown();
    }

    std::unique_ptr<THTABLAS> hub;
    // Each step sets this before calling a hub command. Its lambdas capture locals by reference,
    // so it is only valid during the command that uses it.
    std::function<void(FichaFamilia&)> alAbrir;
};

TEST_P(EmpresaFichasVecinas, AltaValidacionesYModificacionDesdeElHub) {
    const Miembro& m = GetParam();
    // The seed runs before the page is shown, so the proposed code is one above it: Gastos seeded
    // with 3 proposes 4, and MaquinasPro seeded with 7 proposes 8.
    if (*m.siembra) empresa.ejecuta(m.siembra);
    hub->MuestraTipo(m.tipo);
    // Copies the member's page number into DMFactu; quint8 holds every number used here (40 to
    // 83).
    DMFactu().TipoConsulta = quint8(m.tipo);

    // A new row: each check refuses in order and keeps the card on the typed row; put right, it saves.
    QStringList vistos;
    bool guardada = false;
    // Runs inside Inserta, while the card is open on a fresh row in insert state.
    alAbrir = [&](FichaFamilia& f) {
        TIBDataGet& d = f.Conjunto();
        // Leaving the code proposes the next number of a whole-number key.
        f.ECodigo->OnExit(f.ECodigo);
        // One save per expected message plus a final one. For THMAESTROCUENTAS: saves 0 to 2
        // refuse and apply Denominacion, 4300 and 9999, then save 3 stores the row. A card that
        // saves too early ends the loop, and vistos comes up short.
        for (int i = 0; i <= m.avisos.size(); ++i) {
            mensajes->limpia();
            f.Grabar();
            if (f.Guardada()) break;
            vistos << mensajes->textos();
            // A refused save must leave the row in insert state with what was typed.
            EXPECT_EQ(d.state(), fb::DataSetState::Insert);
            if (i < m.arreglos.size()) d.fieldByName(m.arreglos[i].first).setString(m.arreglos[i].second);
        }
        // Read after the loop, so a card that never saved leaves this false.
        guardada = f.Guardada();
    };
    // Opens the card through the hub's insert command, which ends in EjecutaDialogo and so in
    // alAbrir.
    hub->Comandos().Inserta();
    EXPECT_EQ(vistos, m.avisos);
    ASSERT_TRUE(guardada) << mensajes->textos().join(" | ").toStdString();
    EXPECT_EQ(pruebas::Textos(empresa.db(), m.leer), pruebas::FilasTexto{m.esperado});
    if (m.intercambio) {
        EXPECT_EQ(m.intercambio(), m.intercambioEsperado);
    }

    // The saved row changed through the edit command.
    hub->MuestraTipo(m.tipo);
    // The page is shown again before its data set is read. The set must be open and non-empty so
    // Edita has a row to open.
    TIBDataGet* d = hub->ConjuntoTipo(m.tipo);
    ASSERT_TRUE(d && d->active() && !d->isEmpty());
    bool cambiada = false;
    // Kept only so it can be printed if the final count fails.
    const QString codigoAntes = d->field(0).asString();
    alAbrir = [&](FichaFamilia& f) {
        // On a change the key field must be disabled.
        EXPECT_FALSE(f.ECodigo->isEnabled());
        f.Conjunto().fieldByName(m.nombre).setString("CAMBIADO");
        f.Grabar();
        cambiada = f.Guardada();
    };
    hub->Comandos().Edita();
    EXPECT_TRUE(cambiada) << mensajes->textos().join(" | ").toStdString();
    // Counts by the name column rather than by code, so exactly one row must carry the new name.
    const QString contar =
        QString("select count(*) from %1 where %2 = 'CAMBIADO'").arg(d->NombreTabla, QString::fromLatin1(m.nombre));
    EXPECT_EQ(pruebas::Textos(empresa.db(), contar), pruebas::FilasTexto{"1"}) << codigoAntes.toStdString();
}

const Miembro kMiembros[] = {
    {41,
     "THGASTOSAUTONOMOS",
     "insert into Gastos( CodigoGasto, Denominacion ) values( 3, 'GASOIL' )",
     {"Nombre Gasto InCorrecto ..."},
     {{"Denominacion", "SEGUROS"}},
     "select CodigoGasto, Denominacion from Gastos where CodigoGasto = 4",
     "4|SEGUROS",
     "Denominacion",
     [] { return QString::number(DMConta().GastoBusqueda); },
     "4"},
    {74,
     "THLINEASPRODUCCION",
     "",
     {"Nombre Linea InCorrecto ..."},
     {{"Denominacion", "LINEA A"}},
     "select CodigoLinea, Denominacion from LineasPro",
     "1|LINEA A",
     "Denominacion",
     [] { return QString::number(DMFactu().EnteroBusqueda); },
     "1"},
    {75,
     "THMAQUINASPRODUCCION",
     "insert into MaquinasPro( CodigoMaquina, Denominacion ) values( 7, 'TORNO' )",
     {"Nombre Maquina InCorrecto ..."},
     {{"Denominacion", "FRESA"}},
     "select CodigoMaquina, Denominacion from MaquinasPro where CodigoMaquina = 8",
     "8|FRESA",
     "Denominacion",
     {},
     ""},
    {82,
     "THTIPOINCIDENCIA",
     "",
     {"Nombre Tipo Incidencia InCorrecto ..."},
     {{"Denominacion", "ROTURA"}},
     "select CodigoTipoIncidencia, Denominacion from TipoIncidencia",
     "1|ROTURA",
     "Denominacion",
     {},
     ""},
    {83,
     "THAREAINCIDENCIA",
     "",
     {"Nombre Area Incidencia InCorrecto ..."},
     {{"Denominacion", "ALMACEN"}},
     "select CodigoAreaIncidencia, Denominacion from AreaIncidencia",
     "1|ALMACEN",
     "Denominacion",
     {},
     ""},
    {71,
     "THCHICOS",
     "",
     {"Nombre InCorrecto ..."},
     {{"Nombre", "LUCIA"}},
     "select CodigoChico, Nombre from Chicos",
     "1|LUCIA",
     "Nombre",
     {},
     ""},
    {40,
     "THMAESTROCUENTAS",
     "",
     {"Nombre Maestro Cuentas InCorrecto ...", "Código Maestro Cuentas InCorrecto ...", "Código Maestro ya Existe ..."},
     {{"Denominacion", "CUENTA NUEVA"}, {"CodigoMaestro", "4300"}, {"CodigoMaestro", "9999"}},
     "select CodigoMaestro, Denominacion from MaestroCuentas where CodigoMaestro = '9999'",
     "9999|CUENTA NUEVA",
     "Denominacion",
     [] { return QString::number(DMFactu().EnteroBusqueda); },
     "9999"},
    {44,
     "THREMUNERACIONES",
     "insert into Cuentas( CodigoCuentas, Denominacion ) values( '465000001', 'TRABAJADOR UNO' )",
     {"Nombre Remuneración InCorrecto ...", "Código Remuneración InCorrecto ...", "Codigo ya Existe ..."},
     {{"Denominacion", "TRABAJADOR DOS"}, {"CodigoCuentas", "46501"}, {"CodigoCuentas", "46502"}},
     "select CodigoCuentas, Denominacion from Cuentas where CodigoCuentas = '465000002'",
     "465000002|TRABAJADOR DOS",
     "Denominacion",
     [] { return QString(DMFactu().CodigoCuentasBusqueda); },
     "465000002"},
};

// One test instance per entry of kMiembros.
INSTANTIATE_TEST_SUITE_P(Miembros, EmpresaFichasVecinas, ::testing::ValuesIn(kMiembros));

// For cards built directly on their data module, without the hub.
class EmpresaFichasVecinasSueltas : public pruebas::ConModulosEmpresa {
protected:
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        RegistraFichasVecinas();
    }
};

TEST_F(EmpresaFichasVecinasSueltas, FormatoProduccionCompruebaClienteYDuplicado) {
    // A client account with Codigo 25 and an existing format F1 for it with Primario 5. Together
    // they make both the unknown-client check and the duplicate check reachable.
    pruebas::InsertaFila(empresa.db(), "Cuentas",
                         {{"CodigoCuentas", "430000025"}, {"Codigo", 25}, {"Denominacion", "CLIENTE"}});
    empresa.ejecuta(
        "insert into FormatosPro( Primario, Cliente, CodigoFormato, Denominacion ) "
        "values( 5, 25, 'F1', 'FORMATO UNO' )");
    // The set is reopened on all formats and given a new row before the card is built, so the card
    // opens on that row.
    TIBDataGet& d = DMProdu().FFormatosPro;
    d.close();
    d.selectSql = QStringList{"select * from FormatosPro"};
    d.open();
    d.Nuevo();
    THFORMATOPRO f;
    // Step i is written after message i. The messages come from: an empty code, an empty client,
    // client 99 with no account, an empty name, and F1 repeating client 25's format. F2 then
    // saves.
    const std::pair<const char*, QString> pasos[] = {{"CodigoFormato", "F1"},
                                                     {"Cliente", "99"},
                                                     {"Cliente", "25"},
                                                     {"Denominacion", "NUEVO"},
                                                     {"CodigoFormato", "F2"}};
    const QStringList avisos{"Código Formato InCorrecto ...", "Cliente InCorrecto ...", "Cliente InCorrecto ...",
                             "Nombre Formato InCorrecto ...", "Formato ya Existe ..."};
    for (int i = 0; i < avisos.size(); ++i) {
        mensajes->limpia();
        f.Grabar();
        // Each refused save must show exactly one message, the expected one.
        EXPECT_EQ(mensajes->textos(), QStringList{avisos[i]}) << i;
        d.fieldByName(pasos[i].first).setString(pasos[i].second);
    }
    mensajes->limpia();
    f.Grabar();
    ASSERT_TRUE(f.Guardada()) << mensajes->textos().join(" | ").toStdString();
    // The new Primario is 6, one above the 5 already stored.
    EXPECT_EQ(pruebas::Textos(empresa.db(), "select Primario, Cliente, CodigoFormato from FormatosPro order by 1"),
              (pruebas::FilasTexto{"5|25|F1", "6|25|F2"}));
    // The card hands the client back through DMFactu().ClienteBusqueda.
    EXPECT_EQ(DMFactu().ClienteBusqueda, 25);
}

TEST_F(EmpresaFichasVecinasSueltas, TipoIncidenciaConTeclas) {
    // Seeded code 4 makes the proposal 5.
    empresa.ejecuta("insert into TipoIncidencia( CodigoTipoIncidencia, Denominacion ) values( 4, 'ROTURA' )");
    TIBDataGet& d = DMDCalidad().FTipoIncidencia;
    d.close();
    d.selectSql = QStringList{"select * from TipoIncidencia"};
    d.open();
    d.Nuevo();
    THTIPOINCIDENCIA f;
    // Shown and activated so focus and key events reach the card's widgets.
    f.show();
    QApplication::setActiveWindow(&f);
    f.ECodigo->setFocus();
    // Tab out of the empty code proposes the next number; the name is typed; Enter on "GRABAR" saves.
    QTest::keyClick(f.ECodigo, Qt::Key_Tab);
    EXPECT_EQ(f.ECodigo->text().trimmed(), "5");
    f.EDenominacion->setFocus();
    QTest::keyClicks(f.EDenominacion, "GOLPE");
    f.BGrabar->setFocus();
    // Space on the focused button triggers its click.
    QTest::keyClick(f.BGrabar, Qt::Key_Space);
    EXPECT_TRUE(f.Guardada()) << mensajes->textos().join(" | ").toStdString();
    EXPECT_EQ(pruebas::Textos(empresa.db(), "select Denominacion from TipoIncidencia where CodigoTipoIncidencia = 5"),
              pruebas::FilasTexto{"GOLPE"});
}

TEST_F(EmpresaFichasVecinasSueltas, RemuneracionesPendientesYCapturas) {
    // One account under 465 and one under 430. The view must list only the first, and nothing
    // else.
    empresa.ejecuta("insert into Cuentas( CodigoCuentas, Denominacion, Nif ) values( '465000003', 'JUAN', '1X' )");
    empresa.ejecuta("insert into Cuentas( CodigoCuentas, Denominacion ) values( '430000003', 'NO ES' )");
    TLREMUNERACIONES l;
    EXPECT_EQ(pruebas::Textos(empresa.db(), "select count(*) from VRemuneraciones"), pruebas::FilasTexto{"1"});
    ASSERT_TRUE(l.Conjunto().active());
    l.Conjunto().first();
    EXPECT_EQ(l.Conjunto().fieldByName("CodigoCuentas").asString().trimmed(), "465000003");
    EXPECT_FALSE(pruebas::Captura(l, "TLREMUNERACIONES").isEmpty());

    TIBDataGet& g = DMConta().FGastosAutonomos;
    g.close();
    g.selectSql = QStringList{"select * from Gastos"};
    g.open();
    g.Nuevo();
    THGASTOSAUTONOMOS gastos;
    EXPECT_FALSE(pruebas::Captura(gastos, "THGASTOSAUTONOMOS").isEmpty());
    // The appended row is cancelled so the next card's data set starts without a pending insert.
    g.Cancela();

    TIBDataGet& c = DMTablas().FChicos;
    c.close();
    c.selectSql = QStringList{"select * from Chicos"};
    c.open();
    c.Nuevo();
    THCHICOS chicos;
    // Switches to the TDatos page so the picture shows it.
    chicos.Paginas->setCurrentWidget(chicos.findChild<QWidget*>("TDatos"));
    EXPECT_FALSE(pruebas::Captura(chicos, "THCHICOS").isEmpty());
    c.Cancela();
}

}  // namespace
