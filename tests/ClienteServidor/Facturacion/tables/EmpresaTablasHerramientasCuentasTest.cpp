// The account tools of the tables hub on a copy of the template company: the renumbering of
// customer and supplier accounts as one transaction that refuses clashing codes, the account type
// of the selected accounts, the groups recovered from the ledger master, the customer number, and
// the right "Tablas" that every bulk tool asks for first.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QItemSelectionModel>
#include <QDialog>
#include <QFrame>
#include <QMenu>
#include <QTest>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "ClienteServidor/Facturacion/tables/THTABLAS.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/ui/TIBGridGet.h"
#include "tests/support/FilasPrueba.h"
#include "tests/support/HubPrueba.h"

namespace {

using core::Respuesta;
using pruebas::FilasTexto;

// The text box is replaced: each call records "title/question/initial value" in preguntas and
// answers with the next queued reply. It returns false, which is a cancel, once respuestas is
// empty.
class EmpresaTablasHerramientasCuentas : public pruebas::ConHubEmpresa<THTABLAS> {
protected:
    void SetUp() override {
        ConHubEmpresa::SetUp();
        hub = std::make_unique<THTABLAS>();
        hub->PideTexto = [this](const QString& titulo, const QString& pregunta, QString& valor) {
            preguntas << titulo + "/" + pregunta + "/" + valor;
            if (respuestas.isEmpty()) return false;
            valor = respuestas.takeFirst();
            return true;
        };
    }
    // CodigoP holds the new number that the renumbering gives the account; empty means the account
    // keeps its code.
    void Cuenta(const char* codigo, const char* codigoP, const char* nombre = "CUENTA") {
        pruebas::InsertaFila(empresa.db(), "Cuentas",
                             {{"CodigoCuentas", codigo}, {"Denominacion", nombre}, {"Periodo", "2026"},
                              {"CodigoP", codigoP}});
    }
    // The accounts the renumbering may touch, and any left half-way.
    FilasTexto Codigos() {
        // Any row whose code starts with C or P is listed too, so a run that stopped half-way
        // shows up as a difference.
        return pruebas::Textos(empresa.db(),
                               "select CodigoCuentas from Cuentas where substring( CodigoCuentas from 1 for 3 ) in "
                               "( '430', '400', '465' ) or substring( CodigoCuentas from 1 for 1 ) in ( 'C', 'P' ) "
                               "order by CodigoCuentas");
    }
    void RealizaCambio() {
        // The action is found by object name and triggered as the menu would trigger it.
        QAction* a = hub->PopupMenu1->findChild<QAction*>("RealizarCambio1");
        ASSERT_NE(a, nullptr);
        a->trigger();
    }
    QStringList preguntas;
    QStringList respuestas;  // an empty list cancels the box
};

TEST_F(EmpresaTablasHerramientasCuentas, RenumeracionSoloConCodigoNuevoEnUnaTransaccion) {
    // 430000001 and 430000003 swap numbers through the new ones; 430000002 has none and stays.
    Cuenta("430000001", "3");
    Cuenta("430000002", "");
    Cuenta("430000003", "1");
    Cuenta("400000001", "25");
    Cuenta("465000001", "9");

    // A failure in the last statement, the suppliers' move back: nothing at all changes.
    empresa.ejecuta("create exception EPruebaCambio 'cambio roto'");
    // The trigger fails any update of a row whose old code starts with P, so the run fails only at
    // its last statement. Getting the same codes back shows that the earlier statements were
    // rolled back too.
    empresa.ejecuta(
        "create trigger TrPruebaCambio for Cuentas before update as begin "
        "if ( old.CodigoCuentas starting with 'P' ) then exception EPruebaCambio; end");
    const FilasTexto antes = Codigos();
    RealizaCambio();
    EXPECT_EQ(Codigos(), antes);
    // The messages are the OkCancel confirmation and then the database error.
    ASSERT_EQ(mensajes->mensajes.size(), 2u);
    EXPECT_EQ(mensajes->mensajes[0].texto, "Esta Ud. Seguro de Realizar Cambio ...");
    EXPECT_EQ(mensajes->mensajes[0].botones, core::Botones::OkCancel);
    EXPECT_TRUE(mensajes->mensajes[1].texto.contains("cambio roto")) << mensajes->mensajes[1].texto.toStdString();

    // Cancel: nothing.
    empresa.ejecuta("drop trigger TrPruebaCambio");
    mensajes->limpia();
    // Cancelling the confirmation leaves the codes as they were.
    mensajes->respuestas = {Respuesta::Cancel};
    RealizaCambio();
    EXPECT_EQ(Codigos(), antes);

    mensajes->limpia();
    // With the trigger dropped and no answer queued, the confirmation goes through and the swap is
    // made.
    RealizaCambio();
    EXPECT_EQ(mensajes->textos(), QStringList{"Esta Ud. Seguro de Realizar Cambio ..."});
    EXPECT_EQ(Codigos(), (FilasTexto{"400000025", "430000001", "430000002", "430000003", "465000001"}));
    // The rows moved with their data.
    EXPECT_EQ(pruebas::Textos(empresa.db(), "select Denominacion, CodigoP from Cuentas where CodigoCuentas = '430000001'"),
              FilasTexto{"CUENTA|1"});
}

TEST_F(EmpresaTablasHerramientasCuentas, RenumeracionRechazaCodigosRepetidos) {
    struct Caso {
        std::vector<std::pair<const char*, const char*>> cuentas;
        const char* repetido;
    };
    // Numbers are padded to nine digits, so "7" and "007" both give 430000007. A target also
    // clashes when it is held by an account that keeps its code, such as 430000002 or 400000009
    // here.
    const Caso casos[] = {
        // Two accounts given the same number.
        {{{"430000001", "7"}, {"430000002", "007"}, {"400000001", "1"}}, "430000007"},
        // The number of an account that keeps its code.
        {{{"430000001", "2"}, {"430000002", ""}}, "430000002"},
        {{{"430000001", "4"}, {"400000001", "9"}, {"400000009", ""}}, "400000009"},
    };
    for (const Caso& c : casos) {
        // Only the 430 and 400 accounts are cleared between cases, so each case starts from its
        // own accounts alone.
        empresa.ejecuta("delete from Cuentas where CodigoCuentas starting with '430' or CodigoCuentas starting with '400'");
        for (const auto& [codigo, nuevo] : c.cuentas) Cuenta(codigo, nuevo);
        const FilasTexto antes = Codigos();
        mensajes->limpia();
        RealizaCambio();
        EXPECT_EQ(mensajes->textos(),
                  (QStringList{"Esta Ud. Seguro de Realizar Cambio ...",
                               QString("Código Cuenta %1 Repetido, Cambio No Realizado ...").arg(c.repetido)}));
        // Any clash is reported with the repeated code and leaves every code as it was.
        EXPECT_EQ(Codigos(), antes) << c.repetido;
    }
}

TEST_F(EmpresaTablasHerramientasCuentas, HerramientasEnBloqueSinDerechoNoCambianNada) {
    Cuenta("430000001", "3");
    Cuenta("465000001", "");
    empresa.ejecuta("update Cuentas set Rappel = 100, TantoRappel = 15, Masa = 'X' where CodigoCuentas = '465000001'");
    pruebas::InsertaFila(empresa.db(), "Articulos", {{"CodigoArticulos", "A1"}, {"Ubicacion", "P1"}});
    ASSERT_TRUE(hub->EjecutaAccion("Cuentas Contabilidad"));
    // The snapshot joins the groups and rappel of the accounts, the article locations and the
    // RegulaStocks count into text lines, so any change a bulk tool made would show.
    const auto estado = [&] {
        return pruebas::Textos(empresa.db(),
                               "select CodigoCuentas || '|' || coalesce( Masa, '' ) || '|' || coalesce( Rappel, 0 ) "
                               "from Cuentas where CodigoCuentas starting with '4' or CodigoCuentas starting with 'C' union all "
                               "select Ubicacion from Articulos union all select count(*) from RegulaStocks");
    };
    const FilasTexto antes = estado();
    // This profile has to be refused by every tool below, and the renumbering too.
    TAp().PerfilUsuario = "Venta Mostrador";
    for (const char* herramienta :
         {"Recupera Magnitudes Cuentas", "Pone Stock 0 Almacen", "Borrar Ubicaciones", "Poner a 0 Remuneraciones"}) {
        mensajes->limpia();
        ASSERT_TRUE(hub->EjecutaAccion(herramienta));
        // Each tool gives only the refusal message, with no confirmation before it.
        EXPECT_EQ(mensajes->textos(), QStringList{"Usuario No Autorizado ..."}) << herramienta;
    }
    mensajes->limpia();
    RealizaCambio();
    EXPECT_EQ(mensajes->textos(), QStringList{"Usuario No Autorizado ..."});
    EXPECT_EQ(estado(), antes);
}

TEST_F(EmpresaTablasHerramientasCuentas, TipoMagnitudesYCodigo) {
    Cuenta("430000001", "");
    Cuenta("430000002", "");
    Cuenta("430000003", "");
    // This account keeps X/Y until the group recovery below empties both.
    Cuenta("999900001", "");  // a ledger without master row
    empresa.ejecuta("update Cuentas set Masa = 'X', Gasto = 'Y' where CodigoCuentas starting with '4' or "
                    "CodigoCuentas starting with '9'");
    ASSERT_TRUE(hub->EjecutaAccion("Cuentas Contabilidad"));
    TIBDataGet* d = hub->ConjuntoTipo(8);
    TIBGridGet* g = hub->RejillaTipo(8);
    const auto tipos = [&] {
        return pruebas::Textos(empresa.db(), "select CodigoCuentas || '=' || coalesce( TipoCuenta, '' ) from Cuentas "
                                             "where CodigoCuentas starting with '4300' order by 1");
    };

    // Two rows selected, the box answered: both get the type.
    const auto selecciona = [&](const char* cuenta) {
        ASSERT_TRUE(d->locate("CodigoCuentas", fb::Value(QString(cuenta))));
        // recNo counts from 1 and grid rows from 0, so the located row is selected at recNo - 1.
        g->selectionModel()->select(g->model()->index(d->recNo() - 1, 0),
                                    QItemSelectionModel::Select | QItemSelectionModel::Rows);
    };
    selecciona("430000001");
    selecciona("430000003");
    respuestas = {"PRO"};
    ASSERT_TRUE(hub->EjecutaAccion("Asignar Tipo"));
    // The box is asked once, with an empty initial value, and the answer goes to both selected
    // rows.
    EXPECT_EQ(preguntas, QStringList{"TipoCuenta/Tipo Cuenta/"});
    // 430000002 was not selected and keeps CLI.
    EXPECT_EQ(tipos(), (FilasTexto{"430000001=PRO", "430000002=CLI", "430000003=PRO"}));
    // No selection, the box cancelled or left empty: "GEN" on the current account.
    for (const QStringList& r : {QStringList{}, QStringList{""}}) {
        g->ClearSelectedRows();
        ASSERT_TRUE(d->locate("CodigoCuentas", fb::Value(QString("430000002"))));
        respuestas = r;
        ASSERT_TRUE(hub->EjecutaAccion("Asignar Tipo"));
        EXPECT_EQ(tipos(), (FilasTexto{"430000001=PRO", "430000002=GEN", "430000003=PRO"}));
        empresa.ejecuta("update Cuentas set TipoCuenta = 'CLI' where CodigoCuentas = '430000002'");
    }
    // Off the accounts page: nothing.
    ASSERT_TRUE(hub->EjecutaAccion("Formas Pago"));
    preguntas.clear();
    ASSERT_TRUE(hub->EjecutaAccion("Asignar Tipo"));
    // Away from the accounts page no box is asked.
    EXPECT_TRUE(preguntas.isEmpty());

    // Groups from the master, whatever page is shown; a ledger without master row empties them.
    mensajes->limpia();
    ASSERT_TRUE(hub->EjecutaAccion("Recupera Magnitudes Cuentas"));
    EXPECT_EQ(mensajes->textos(), QStringList{"Esta Ud. Seguro de Recuperar Masa o Gasto de las Cuentas "});
    // 430000001 gets R and an empty Gasto from the master. 999900001 has no master row, so its X/Y
    // become empty.
    EXPECT_EQ(pruebas::Textos(empresa.db(), "select coalesce( Masa, '' ) || '/' || coalesce( Gasto, '' ) from Cuentas "
                                            "where CodigoCuentas in ( '430000001', '999900001' ) order by CodigoCuentas"),
              (FilasTexto{"R/", "/"}));

    // The customer number: the box shows the current one; letters are refused.
    ASSERT_TRUE(hub->EjecutaAccion("Cuentas Contabilidad"));
    ASSERT_TRUE(d->locate("CodigoCuentas", fb::Value(QString("430000003"))));
    // The number is set after the row is located, and the box still shows 5, so the initial value
    // is read from the database.
    empresa.ejecuta("update Cuentas set Codigo = 5 where CodigoCuentas = '430000003'");
    preguntas.clear();
    respuestas = {"12"};
    ASSERT_TRUE(hub->EjecutaAccion("Poner Nif"));
    EXPECT_EQ(preguntas, QStringList{"Codigo/Codigo/5"});
    mensajes->limpia();
    // "1a" is refused with "Código Erróneo ..." and the earlier 12 stays.
    respuestas = {"1a"};
    ASSERT_TRUE(hub->EjecutaAccion("Poner Nif"));
    EXPECT_EQ(mensajes->textos(), QStringList{"Código Erróneo ..."});
    EXPECT_EQ(empresa.numero("select Codigo from Cuentas where CodigoCuentas = '430000003'"), 12);
}

TEST_F(EmpresaTablasHerramientasCuentas, MasDelTecladoNumericoAbreElClienteDeLaCuenta) {
    // A stand-in card with the panel the hub hides: the customer card belongs to another area.
    RegistroFormularios::Temporal clientes{"THCLIENTES", [](QWidget* p) -> QWidget* {
                                               // The dialog carries a frame named PanelClientes, so
                                               // the test can see whether the hub hides it.
                                               auto* d = new QDialog(p);
                                               (new QFrame(d))->setObjectName("PanelClientes");
                                               return d;
                                           }};
    Cuenta("430000001", "", "CLIENTE UNO");
    Cuenta("572000001", "", "BANCO");
    ASSERT_TRUE(hub->EjecutaAccion("Cuentas Contabilidad"));
    QStringList vistas;
    // Records the title, the current account's name in FCuentas and whether the panel is hidden,
    // for each dialog the hub runs.
    hub->EjecutaDialogo = [&](QDialog& d) {
        const auto* panel = d.findChild<QFrame*>("PanelClientes");
        vistas << d.windowTitle() + "|" + DMFactu().FCuentas.fieldByName("Denominacion").asString().trimmed() + "|" +
                      (panel && panel->isHidden() ? "oculto" : "visible");
        return int(QDialog::Rejected);
    };
    TIBGridGet* g = hub->RejillaTipo(8);
    hub->show();
    // The window is shown and activated and the grid focused, with events processed, so the key
    // press reaches the grid.
    QApplication::setActiveWindow(hub.get());
    g->setFocus();
    QCoreApplication::processEvents();
    for (const char* cuenta : {"430000001", "572000001"}) {
        ASSERT_TRUE(hub->ConjuntoTipo(8)->locate("CodigoCuentas", fb::Value(QString(cuenta))));
        // KeypadModifier makes this the numeric keypad plus; it is pressed once on the customer
        // account and once on the bank account.
        QTest::keyClick(g, Qt::Key_Plus, Qt::KeypadModifier);
    }
    // Only the customer account opens a card.
    EXPECT_EQ(vistas, QStringList{"Datos Cliente|CLIENTE UNO|oculto"});
}

}  // namespace
