// Periodic billing items: the month mask and the periodicity rules, the next charge date, the
// tariff price; on a copy of the template company the editor's checks and its replayed save in
// both styles (keys, masks, a failure that keeps what was typed), the quick entry, the list's
// columns, listing and pictures, and the editor driven by keys from the list.
#include <gtest/gtest.h>

#include <QApplication>
#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMTablas.h"
#include "ClienteServidor/Facturacion/orders/ListaMesesPeriodicos.h"
#include "ClienteServidor/Facturacion/orders/RegistroPedidos.h"
#include "ClienteServidor/Facturacion/negocio/ventas/ReglasPeriodicos.h"
#include "ClienteServidor/Facturacion/orders/THMPERIODICOS.h"
#include "ClienteServidor/Facturacion/orders/THPERIODICOS.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/print/IBQReportGet.h"
#include "IBObjetos/print/TRolePDF.h"
#include "IBObjetos/ui/TIBBoton.h"
#include "IBObjetos/ui/TIBDBComboGet.h"
#include "IBObjetos/ui/TIBEditGet.h"
#include "IBObjetos/ui/TIBGet.h"
#include "IBObjetos/ui/TIBGridGet.h"
#include "IBObjetos/ui/TIBPaginaControlGet.h"
#include "tests/support/CapturasPrueba.h"
#include "tests/support/FilasPrueba.h"
#include "tests/support/HerramientasPdf.h"
#include "tests/support/ModulosPrueba.h"

namespace {

using Estado = fb::DataSetState;
using Meses = ReglasPeriodicos::Meses;

// Month numbers are 1-based and map to index month - 1, so MesesDe({1, 12}) sets slots 0 and 11
// and leaves the other ten false.
Meses MesesDe(std::initializer_list<int> lista) {
    Meses m{};
    for (int mes : lista) m[static_cast<size_t>(mes - 1)] = true;
    return m;
}

// Each case parses a stored Facturar text and writes the months back. A short mask counts the
// missing months as not charged, any character other than "1" is not charged ("12x1 " gives months
// 1 and 4), and a text longer than twelve is cut to twelve on the way back.
TEST(ReglasPeriodicos, MascaraDeMeses) {
    struct Caso {
        QString facturar;
        Meses meses;
        QString guardada;
    };
    // The empty mask parses to no months and is written back as twelve "0", so a saved mask always
    // has twelve characters.
    const std::vector<Caso> casos = {
        {"", {}, "000000000000"},
        {"100000000001", MesesDe({1, 12}), "100000000001"},
        {"1", MesesDe({1}), "100000000000"},         // a short mask: the rest not charged
        {"12x1 ", MesesDe({1, 4}), "100100000000"},  // only "1" charges
        {"1111111111111", MesesDe({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}), "111111111111"},
    };
    // SCOPED_TRACE tags every failure with the input mask, so a failing row of the loop can be
    // told apart from the others.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.facturar.toStdString());
        EXPECT_EQ(ReglasPeriodicos::MesesDeMascara(c.facturar), c.meses);
        EXPECT_EQ(ReglasPeriodicos::MascaraDeMeses(c.meses), c.guardada);
    }
    // FacturaEnMes counts from 1: "001" charges month 3 and not month 2. Months 0 and 13 give
    // false even when all twelve are on.
    EXPECT_TRUE(ReglasPeriodicos::FacturaEnMes("001", 3));
    EXPECT_FALSE(ReglasPeriodicos::FacturaEnMes("001", 2));
    EXPECT_FALSE(ReglasPeriodicos::FacturaEnMes("111111111111", 0));
    EXPECT_FALSE(ReglasPeriodicos::FacturaEnMes("111111111111", 13));
}

// The periodicity list has thirteen entries and starts with "Sin Tipo". Applying a type only ever
// adds months. "Mensual" fills the year only when the user confirms, and only "Mensual" asks for
// that confirmation.
TEST(ReglasPeriodicos, LaPeriodicidadSoloMarcaMeses) {
    const QStringList& tipos = ReglasPeriodicos::Tipos();
    ASSERT_EQ(tipos.size(), 13);
    EXPECT_EQ(tipos.first(), "Sin Tipo");
    for (const QString& t : tipos) EXPECT_LE(t.size(), 10) << t.toStdString();  // the column holds 10

    struct Caso {
        QString tipo;
        bool confirmado;
        Meses antes, despues;
    };
    const Meses todos = MesesDe({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
    // Worked case: "Trimestral" on {1, 3} adds 6, 9 and 12, keeps January and leaves March as it
    // was, giving {1, 3, 6, 9, 12}. "Anual" and "Sin Tipo" change nothing.
    const std::vector<Caso> casos = {
        {"Mensual", true, MesesDe({2}), todos},
        {"Mensual", false, MesesDe({2}), MesesDe({2})},
        {"Trimestral", false, MesesDe({1, 3}), MesesDe({1, 3, 6, 9, 12})},
        {"Anual", true, MesesDe({5}), MesesDe({5})},
        {"Sin Tipo", true, {}, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tipo.toStdString());
        Meses m = c.antes;
        ReglasPeriodicos::AplicaTipo(m, c.tipo, c.confirmado);
        EXPECT_EQ(m, c.despues);
        EXPECT_EQ(ReglasPeriodicos::PideConfirmacion(c.tipo), c.tipo == "Mensual");
    }
}

// The next charge is the last charge plus the given number of months. A day the target month lacks
// moves back into that month: 31/08/26 + 1 gives 30/09/26 and + 6 gives 28/02/27. Zero or negative
// months return the last date unchanged.
TEST(ReglasPeriodicos, SiguienteCargo) {
    struct Caso {
        QDate ultimo;
        int meses;
        QDate siguiente;
    };
    // 30/11/25 + 3 crosses the year and lands on 28/02/26. 31/12/26 + 1 keeps day 31, because
    // January has one.
    const std::vector<Caso> casos = {
        {{2026, 1, 31}, 1, {2026, 2, 28}},  {{2025, 11, 30}, 3, {2026, 2, 28}}, {{2026, 3, 15}, 12, {2027, 3, 15}},
        {{2026, 8, 31}, 6, {2027, 2, 28}},  {{2026, 8, 31}, 1, {2026, 9, 30}},  {{2028, 1, 31}, 1, {2028, 2, 28}},
        {{2026, 12, 31}, 1, {2027, 1, 31}}, {{2026, 5, 10}, 0, {2026, 5, 10}},  {{2026, 5, 10}, -2, {2026, 5, 10}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.ultimo.toString("dd/MM/yyyy").toStdString() + " + " + std::to_string(c.meses));
        EXPECT_EQ(ReglasPeriodicos::SiguienteCargo(c.ultimo, c.meses), c.siguiente);
    }
}

// Tariffs 0 and 1 both take the first price, 2 to 6 index the six prices from 1, and 7 or -1 fall
// back to the default passed third (99).
TEST(ReglasPeriodicos, PrecioDeLaTarifaDelCliente) {
    const std::array<double, 6> tarifas{10, 20, 30, 40, 50, 60};
    const std::vector<std::pair<int, double>> casos = {{0, 10}, {1, 10}, {2, 20}, {6, 60}, {7, 99}, {-1, 99}};
    for (const auto& [tarifa, precio] : casos)
        EXPECT_DOUBLE_EQ(ReglasPeriodicos::PrecioTarifa(tarifa, tarifas, 99), precio) << tarifa;
}

// Customers 5 (tariff 3), 6 and 7; articles CUOTA and MANT; customer 5 with items 1 (MANT,
// quarterly) and 2 (CUOTA, every month), customer 6 with item 3. GePeriodicos stands at 40.
class EmpresaPeriodicos : public pruebas::ConModulosEmpresa {
protected:
    // The base setup gives a copy of the template company. The rows below are laid on top of it
    // before the two forms are registered.
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        // All items are cleared first, so counts in the tests start from exactly the three items
        // inserted here.
        empresa.ejecuta("delete from Periodicos");
        // The account code is "43" plus the customer number padded to seven digits (5 becomes
        // 430000005). Only customer 5 gets tariff "3"; 6 and 7 get an empty tariff.
        for (int c : {5, 6, 7})
            empresa.ejecuta(
                QStringLiteral("insert into Cuentas (CodigoCuentas, Codigo, TipoCuenta, Denominacion, Tarifa) "
                               "values ('43%1', %2, 'CLI', 'CLIENTE %2', '%3')")
                    .arg(c, 7, 10, QLatin1Char('0'))
                    .arg(c)
                    .arg(c == 5 ? "3" : ""));
        // The two articles are deleted before being inserted, so the inserts do not collide with
        // rows of the same code in the template.
        empresa.ejecuta("delete from Articulos where CodigoArticulos in ('CUOTA', 'MANT')");
        // CUOTA carries 10 as tariff 1 and 30 as tariff 3. Customer 5's tariff 3 is why the style
        // B test expects a price of 30.
        empresa.ejecuta(
            "insert into Articulos (CodigoArticulos, Denominacion, Tarifa1, Tarifa3) "
            "values ('CUOTA', 'CUOTA MENSUAL', 10, 30)");
        empresa.ejecuta(
            "insert into Articulos (CodigoArticulos, Denominacion, Tarifa1) values ('MANT', 'MANTENIMIENTO', 5)");
        Item(1, 5, "MANT", "Trimestral", "001001001001");
        Item(2, 5, "CUOTA", "Mensual", "111111111111");
        Item(3, 6, "CUOTA", "Anual", "100000000000");
        // The next gen_id returns 41, which is why new items are asserted with keys 41 and 42.
        empresa.ejecuta("set generator GePeriodicos to 40");
        // The last test opens THPERIODICOS by name through RegistroFormularios.
        RegistraTHPERIODICOS();
        RegistraTHMPERIODICOS();
    }
    // The editor is dropped before the list and both before the base teardown, so no form is left
    // when the company modules go.
    void TearDown() override {
        editor.reset();
        lista.reset();
        ConModulosEmpresa::TearDown();
    }

    // Each item gets one unit, price 12.5 and the text "CARGO n"; the listing test looks for
    // "CARGO 2".
    void Item(int codigo, int cliente, const char* articulo, const char* tipo, const char* facturar) {
        pruebas::InsertaFila(empresa.db(), "Periodicos",
                             {{"CodigoPeriodicos", codigo},
                              {"Cliente", cliente},
                              {"Articulo", articulo},
                              {"Texto", QString("CARGO %1").arg(codigo)},
                              {"Tipo", tipo},
                              {"Unidades", 1},
                              {"Precio", "12.5"},
                              {"Facturar", facturar}});
    }
    // List and editor share this Periodicos dataset, so the tests read its state and current row
    // to see what a form did.
    TIBDataGet& P() { return DMTablas().FPeriodicos; }
    pruebas::FilasTexto Textos(const QString& sql) { return pruebas::Textos(empresa.db(), sql); }
    // Writes the field of the current record directly, as typing into a bound control would; P
    // must already be in Insert or Edit.
    void Pon(const char* campo, const QString& valor) { P().fieldByName(campo).setString(valor); }
    void Estilo(bool b) { OpVentas().PeriodicosB = b ? QStringLiteral("Si") : QStringLiteral("No"); }

    // Any open editor and list are destroyed first. The customer must be set before FormActivate,
    // which opens the list filtered on it.
    THPERIODICOS& Lista(int cliente = 5) {
        editor.reset();
        lista.reset();
        DMFactu().ClientePeriodicos = cliente;
        lista = std::make_unique<THPERIODICOS>();
        lista->FormActivate();
        return *lista;
    }
    // The editor as the list opens it: made on the row current, then the row appended or edited.
    THMPERIODICOS& Editor(int codigo = 0, int cliente = 5) {
        // The list is rebuilt for the customer, so options changed just before take effect and the
        // cursor starts on its first row.
        Lista(cliente);
        if (codigo != 0) {
            // A failed locate is only a non-fatal expectation, so the editor would still open on
            // whatever row is current.
            EXPECT_TRUE(P().locate("CodigoPeriodicos", fb::Value(codigo)));
        }
        editor = std::make_unique<THMPERIODICOS>();
        // The search hook always answers with no result, so no search window can block the test.
        editor->BuscaGeneral = [](const PeticionBusqueda&) { return std::optional<ResultadoBusqueda>(); };
        // The dataset is put into Insert or Edit after the editor is built and before Inicia,
        // which starts on that record. With codigo 0 the append happens while the list stands on
        // its first row.
        if (codigo == 0)
            P().Anade();
        else
            P().Modifica();
        editor->Inicia();
        return *editor;
    }

    std::unique_ptr<THPERIODICOS> lista;
    std::unique_ptr<THMPERIODICOS> editor;
};

// Customer 5 has items 1 and 2. The first row is CUOTA although its key is 2, because the list is
// ordered by article.
TEST_F(EmpresaPeriodicos, ListaDelClienteConLasColumnasDeLaEmpresa) {
    THPERIODICOS& l = Lista(5);
    ASSERT_TRUE(P().active());
    EXPECT_EQ(P().recordCount(), 2);
    P().first();
    EXPECT_EQ(P().fieldByName("Articulo").asString().trimmed(), "CUOTA");  // by article
    EXPECT_EQ(l.PPeriodicos->currentWidget(), l.TPeriodicosA);
    // One warehouse: no warehouse column; the reference column stays unless switched off.
    EXPECT_EQ(l.BPeriodicos->IndiceColumna("Almacen"), -1);
    EXPECT_GE(l.BPeriodicos->IndiceColumna("ReferenciaCliente"), 0);

    // These options are read when a list is built, which is why Lista(6) is called only after they
    // are set.
    OpVentas().ReferenciaClientePeriodicaCV = QStringLiteral("No");
    TAp().NumeroAlmacenes = 2;
    Estilo(true);
    // With style B, the B page and the B grid are the ones shown, and Rejilla returns the B grid.
    THPERIODICOS& b = Lista(6);
    EXPECT_EQ(P().recordCount(), 1);
    EXPECT_EQ(b.BPeriodicos->IndiceColumna("ReferenciaCliente"), -1);
    EXPECT_GE(b.BPeriodicos->IndiceColumna("Almacen"), 0);
    EXPECT_EQ(b.PPeriodicos->currentWidget(), b.TPeriodicosB);
    EXPECT_EQ(&b.Rejilla(), b.BPeriodicosB);

    // A customer without items: empty grids.
    Lista(7);
    EXPECT_TRUE(P().isEmpty());
}

// Customer 7 has no items, so the editor starts with no month ticked. Key 41 comes from the
// generator set to 40.
TEST_F(EmpresaPeriodicos, AltaEstiloAConClaveNuevaYMascara) {
    // From an empty list and with nothing ticked: twelve "0".
    THMPERIODICOS& e = Editor(0, 7);
    Pon("Articulo", "CUOTA");
    Pon("Tipo", "Anual");
    Pon("Texto", "CUOTA ANUAL");
    e.BOkClick();
    EXPECT_TRUE(mensajes->mensajes.empty()) << mensajes->textos().join('|').toStdString();
    EXPECT_EQ(e.result(), QDialog::Accepted);
    EXPECT_EQ(Textos("select CodigoPeriodicos, Cliente, Articulo, Texto, Tipo, Facturar from Periodicos "
                     "where Cliente = 7"),
              pruebas::FilasTexto{"41|7|CUOTA|CUOTA ANUAL|Anual|000000000000"});
    // After a successful save the dataset is back in Browse, standing on the new row.
    EXPECT_EQ(P().state(), Estado::Browse);
    EXPECT_EQ(P().fieldByName("CodigoPeriodicos").asInteger(), 41);

    // Opened while the list stands on item 2 (every month): the new item starts with its months.
    THMPERIODICOS& otra = Editor(0, 5);
    // Lista(5) leaves the cursor on item 2 (CUOTA, every month), and the appended item starts with
    // those months.
    ASSERT_EQ(otra.CMesesFacturacion->Meses(), ReglasPeriodicos::MesesDeMascara("111111111111"));
    // Cambia toggles one month by index; index 0 is January, so the stored mask becomes
    // "011111111111". The key is 42 because 41 was taken above.
    otra.CMesesFacturacion->Cambia(0);  // January off
    Pon("Articulo", "MANT");
    Pon("Tipo", "Mensual");
    otra.BOkClick();
    EXPECT_EQ(Textos("select CodigoPeriodicos, Facturar from Periodicos where Cliente = 5 and CodigoPeriodicos > 40"),
              pruebas::FilasTexto{"42|011111111111"});
}

// Item 1 loads its quarterly mask. Cambia(0) here turns January on, giving "101001001001". The
// generator still reading 40 shows the edit kept key 1.
TEST_F(EmpresaPeriodicos, CambioGrabaLaMismaClave) {
    THMPERIODICOS& e = Editor(1);
    EXPECT_EQ(e.CMesesFacturacion->Meses(), ReglasPeriodicos::MesesDeMascara("001001001001"));
    e.CMesesFacturacion->Cambia(0);
    Pon("Precio", "14");
    e.BOkClick();
    EXPECT_EQ(e.result(), QDialog::Accepted);
    EXPECT_EQ(Textos("select CodigoPeriodicos, Cliente, Precio, Facturar from Periodicos where Articulo = 'MANT'"),
              pruebas::FilasTexto{"1|5|14|101001001001"});
    // No key was taken.
    EXPECT_EQ(Textos("select gen_id( GePeriodicos, 0 ) from rdb$database"), pruebas::FilasTexto{"40"});
    EXPECT_EQ(P().fieldByName("CodigoPeriodicos").asInteger(), 1);
}

// Each case opens a fresh editor for customer 7 and expects exactly one error. The row must stay
// in Insert with the typed text, the shown page and focused control must match the case, and the
// table must still hold three rows.
TEST_F(EmpresaPeriodicos, RechazosDejanLaFilaComoSeTecleo) {
    struct Caso {
        bool estiloB;
        int almacenes;
        QString articulo, tipo;
        QString mensaje;
        const char* pagina;
        const char* foco;
    };
    // The article is checked before the type: the last case has both wrong and reports the
    // article. A warehouse is demanded only when the company has warehouses (case with 1).
    const std::vector<Caso> casos = {
        {false, 0, "", "Anual", "Articulo InCorrecto ...", "TGeneral", "EDenominacion"},
        {false, 0, "NOEXISTE", "Anual", "Articulo InCorrecto ...", "TGeneral", "EDenominacion"},
        {false, 0, "CUOTA", "", "Tipo InCorrecto ...", "TGeneral", "CTipoFacturacion"},
        {false, 1, "CUOTA", "Anual", "Almacen InCorrecto ...", "TGeneral", "EAlmacen"},
        {true, 0, "NOEXISTE", "", "Articulo InCorrecto ...", "TPeriodicosB", "EArticuloB"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE((c.articulo + "/" + c.tipo).toStdString());
        // Style and warehouse count are global settings, so each case sets both again.
        Estilo(c.estiloB);
        TAp().NumeroAlmacenes = static_cast<quint16>(c.almacenes);
        THMPERIODICOS& e = Editor(0, 7);
        // The editor is shown and made the active window so focusWidget reports where the failed
        // check put the cursor.
        e.show();
        QApplication::setActiveWindow(&e);
        if (!c.articulo.isEmpty()) Pon("Articulo", c.articulo);
        if (!c.tipo.isEmpty()) Pon("Tipo", c.tipo);
        Pon("Texto", "TECLEADO");
        // Messages are cleared right before OK, so only the save's own message is counted.
        mensajes->limpia();
        e.BOkClick();
        ASSERT_EQ(mensajes->mensajes.size(), 1u);
        EXPECT_EQ(mensajes->mensajes.front().tipo, core::TipoMensaje::Error);
        EXPECT_EQ(mensajes->mensajes.front().texto, c.mensaje);
        EXPECT_NE(e.result(), QDialog::Accepted);
        EXPECT_EQ(P().state(), Estado::Insert);
        EXPECT_EQ(P().fieldByName("Texto").asString(), "TECLEADO");
        EXPECT_EQ(e.PPeriodicos->currentWidget()->objectName(), c.pagina);
        EXPECT_EQ(e.focusWidget() ? e.focusWidget()->objectName() : QString(), c.foco);
        EXPECT_EQ(Textos("select count(*) from Periodicos"), pruebas::FilasTexto{"3"});
        e.hide();
    }
}

// Item 2 in style B opens on the B page. Leaving the last-charge date recomputes the next charge
// the way SiguienteCargo does: 31/08/26 + 6 gives 28/02/27 and + 1 gives 30/09/26.
TEST_F(EmpresaPeriodicos, EstiloBFechasTarifaYSinMascara) {
    Estilo(true);
    THMPERIODICOS& e = Editor(2);
    EXPECT_EQ(e.PPeriodicos->currentWidget(), e.TPeriodicosB);
    Pon("FechaUltCargo", "31/08/26");
    Pon("PeriodicidadMes", "6");
    e.EFechaUltimoCargoBExit();
    EXPECT_EQ(P().fieldByName("FechaSigCargo").value().asDate(), QDate(2027, 2, 28));
    Pon("PeriodicidadMes", "1");
    e.EFechaUltimoCargoBExit();
    EXPECT_EQ(P().fieldByName("FechaSigCargo").value().asDate(), QDate(2026, 9, 30));
    // No periodicity: the next charge stays, rather than falling on the last one again.
    P().fieldByName("PeriodicidadMes").clear();
    e.EFechaUltimoCargoBExit();
    EXPECT_EQ(P().fieldByName("FechaSigCargo").value().asDate(), QDate(2026, 9, 30));
    // Months are edited only on the style A page, so after the save Facturar keeps its all-months
    // mask.
    e.CMesesFacturacion->Cambia(0);  // not a page of this style: never written
    e.BOkClick();
    EXPECT_EQ(e.result(), QDialog::Accepted);
    EXPECT_EQ(Textos("select Facturar, FechaSigCargo, FechaUltCargo from Periodicos where CodigoPeriodicos = 2"),
              pruebas::FilasTexto{"111111111111|30/09/26|31/08/26"});

    // A new item: Enter in the article sets the flags, leaving it brings the name and the
    // customer's tariff price (tariff 3).
    THMPERIODICOS& n = Editor(0, 5);
    Pon("Articulo", "CUOTA");
    n.EArticuloBKeyDown();
    n.EArticuloBExit();
    EXPECT_EQ(P().fieldByName("Texto").asString().trimmed(), "CUOTA MENSUAL");
    EXPECT_DOUBLE_EQ(P().fieldByName("Precio").asFloat(), 30.0);
    n.BOkClick();
    EXPECT_EQ(Textos("select CodigoPeriodicos, Articulo, Texto, Precio, Activo, PonerMes, Facturar from Periodicos "
                     "where CodigoPeriodicos = 41"),
              pruebas::FilasTexto{"41|CUOTA|CUOTA MENSUAL|30|Si|No|null"});
}

// The trigger raises an exception on Texto 'ROTO', so the insert fails inside the save.
TEST_F(EmpresaPeriodicos, FalloAlGrabarDejaLoTecleado) {
    empresa.ejecuta("create exception EPruebaPeriodicos 'periodico roto'");
    empresa.ejecuta(
        "create trigger TPruebaPeriodicos for Periodicos before insert as "
        "begin if (new.Texto = 'ROTO') then exception EPruebaPeriodicos; end");
    THMPERIODICOS& e = Editor(0, 7);
    Pon("Articulo", "CUOTA");
    Pon("Tipo", "Anual");
    Pon("Texto", "ROTO");
    e.BOkClick();
    // The failed save leaves the dialog open, with one error, the dataset still in Insert and the
    // typed article kept.
    EXPECT_NE(e.result(), QDialog::Accepted);
    ASSERT_EQ(mensajes->mensajes.size(), 1u);
    EXPECT_EQ(mensajes->mensajes.front().tipo, core::TipoMensaje::Error);
    EXPECT_EQ(P().state(), Estado::Insert);
    EXPECT_EQ(P().fieldByName("Articulo").asString().trimmed(), "CUOTA");
    EXPECT_EQ(Textos("select count(*) from Periodicos"), pruebas::FilasTexto{"3"});
    // Put right and saved again: a fresh key.
    mensajes->limpia();
    Pon("Texto", "BIEN");
    e.BOkClick();
    EXPECT_EQ(e.result(), QDialog::Accepted);
    // The retried save gets 42, not 41: the failed attempt had already drawn 41 from the
    // generator.
    EXPECT_EQ(Textos("select CodigoPeriodicos, Texto from Periodicos where Cliente = 7"),
              pruebas::FilasTexto{"42|BIEN"});
}

// Quick entry is built directly, with no row appended, on customer 7's list. It shows the
// TVigilancia page and hides the name field.
TEST_F(EmpresaPeriodicos, AltaRapidaDeDosArticulos) {
    Lista(7);
    THMPERIODICOS e;
    e.ModoVigilancia();
    EXPECT_EQ(e.PPeriodicos->currentWidget(), e.TVigilancia);
    EXPECT_TRUE(e.EDenominacion->isHidden());
    // Both articles empty: nothing written, the form stays.
    e.BOkClick();
    EXPECT_NE(e.result(), QDialog::Accepted);
    EXPECT_EQ(Textos("select count(*) from Periodicos"), pruebas::FilasTexto{"3"});

    // Each Vigilancia slot is a set of plain input widgets for one article.
    auto& v1 = e.Vigilancia[0];
    auto& v2 = e.Vigilancia[1];
    v1.Articulo->setText("CUOTA");
    v1.Texto->setText("REVISION");
    v1.Unidades->setText("2");
    v1.Precio->setText("12,5");
    v1.Dto->setText("10");
    v1.Referencia->setText("3");
    v1.Principio->setText("01/01/26");
    v1.Fin->setText("31/02/26");  // impossible: nothing is written
    // Leaving the type of slot 0 as "Trimestral" ticks the quarters, which are saved as
    // "001001001001".
    v1.TipoFacturacion->setCurrentText("Trimestral");
    e.VTipoFacturacionExit(0);
    v2.Articulo->setText("MANT");
    // An impossible date in slot 0 fails the whole save: neither slot is written, even though slot
    // 1 is valid.
    e.BOkClick();
    ASSERT_EQ(mensajes->mensajes.size(), 1u);
    EXPECT_EQ(mensajes->mensajes.front().tipo, core::TipoMensaje::Error);
    EXPECT_EQ(Textos("select count(*) from Periodicos"), pruebas::FilasTexto{"3"});

    v1.Fin->setText("31/12/26");
    e.BOkClick();
    EXPECT_EQ(e.result(), QDialog::Accepted);
    // Slot 1, with only an article, is saved with zero units, price and discount, an all-zero mask
    // and "Sin Tipo". The list then shows both rows.
    EXPECT_EQ(
        Textos("select CodigoPeriodicos, Cliente, Articulo, Texto, Unidades, Precio, Descuento, "
               "ReferenciaCliente, Almacen, Principio, Fin, FechaCambioPrecio, Facturar, Tipo "
               "from Periodicos where Cliente = 7 order by 1"),
        (pruebas::FilasTexto{"41|7|CUOTA|REVISION|2|12,5|10|3|null|01/01/26|31/12/26|null|001001001001|Trimestral",
                             "42|7|MANT|null|0|0|0|null|null|null|null|null|000000000000|Sin Tipo"}));
    EXPECT_EQ(P().recordCount(), 2);
}

// PonMeses sets the months wholesale; here only February is on.
TEST_F(EmpresaPeriodicos, MesesAlDejarLaPeriodicidad) {
    THMPERIODICOS& e = Editor(0, 7);
    e.CMesesFacturacion->PonMeses(MesesDe({2}));
    e.CTipoFacturacion->setCurrentText("Mensual");
    // The queued answers are given in turn to the editor's questions. Cancel leaves the months as
    // they were.
    mensajes->respuestas = {core::Respuesta::Cancel};
    e.CTipoFacturacionExit();
    EXPECT_EQ(mensajes->textos(), QStringList{"Desea Ud. LLenar todos los Meses ..."});
    EXPECT_EQ(e.CMesesFacturacion->Meses(), MesesDe({2}));
    // "Trimestral" asks nothing and adds the quarters to February, giving {2, 3, 6, 9, 12}.
    e.CTipoFacturacion->setCurrentText("Trimestral");
    e.CTipoFacturacionExit();
    EXPECT_EQ(e.CMesesFacturacion->Meses(), MesesDe({2, 3, 6, 9, 12}));
    mensajes->respuestas = {core::Respuesta::Ok};
    e.CTipoFacturacion->setCurrentText("Mensual");
    e.CTipoFacturacionExit();
    EXPECT_EQ(e.CMesesFacturacion->Meses(), MesesDe({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
}

// Each listing is sent to a PDF in a temporary folder and read back as text. When pdftotext is not
// installed the text is empty and the content checks are skipped.
TEST_F(EmpresaPeriodicos, ListadoYCapturas) {
    QTemporaryDir dir;
    const auto imprime = [&](THPERIODICOS& l, const QString& nombre) {
        const QString pdf = dir.filePath(nombre);
        // The output hook sends the report to the given PDF file without opening a viewer, and
        // returns true so printing goes on.
        l.EligeSalida = [pdf](IBQReportGet& listado) {
            listado.TipoSalidaImpresora = tsPDF;
            listado.Pdf().FileName = pdf;
            listado.Pdf().AutoLaunch = false;
            return true;
        };
        l.ImprimePeriodicos();
        return pruebas::Hay("pdftotext") ? pruebas::PdfATexto(pdf) : QString();
    };
    THPERIODICOS& l = Lista(5);
    l.ECliente->setText("CLIENTE 5");
    // Style A prints the discounts column ("Dtos."); style B, further down, must not.
    const QString a = imprime(l, "a.pdf");
    if (!a.isEmpty()) {
        for (const char* t : {"LISTADO PERIODICOS", "Cliente: CLIENTE 5", "MANT", "CARGO 2", "Dtos.", "Próx.Cargo"})
            EXPECT_TRUE(a.contains(QString::fromUtf8(t))) << t << "\n" << a.toStdString();
    }
    l.show();
    pruebas::Captura(l, "THPERIODICOS_A");
    l.hide();
    THMPERIODICOS& ea = Editor(1);
    ea.show();
    pruebas::Captura(ea, "THMPERIODICOS_A");
    // The month list open: the item's quarters ticked.
    ea.CMesesFacturacion->showPopup();
    // The popup's top-level window is captured while it is open, showing item 1's quarters ticked.
    if (QWidget* lista = ea.CMesesFacturacion->view()->window()) pruebas::Captura(*lista, "THMPERIODICOS_Meses");
    ea.CMesesFacturacion->hidePopup();
    ea.hide();
    // The editors are rejected rather than saved, so their records are not written.
    ea.reject();
    THMPERIODICOS v;
    v.ModoVigilancia();
    v.show();
    pruebas::Captura(v, "THMPERIODICOS_Vigilancia");
    v.hide();

    Estilo(true);
    THPERIODICOS& b = Lista(5);
    const QString tb = imprime(b, "b.pdf");
    if (!tb.isEmpty()) {
        EXPECT_FALSE(tb.contains("Dtos.")) << tb.toStdString();
    }
    b.show();
    pruebas::Captura(b, "THPERIODICOS_B");
    b.hide();
    THMPERIODICOS& eb = Editor(2);
    eb.show();
    pruebas::Captura(eb, "THMPERIODICOS_B");
    eb.hide();
    eb.reject();

    // A customer without items: the title and the headers only.
    Estilo(false);
    // Customer 7 has no items, so the PDF holds only the title and the column headers.
    THPERIODICOS& vacia = Lista(7);
    const QString tv = imprime(vacia, "v.pdf");
    if (!tv.isEmpty()) {
        EXPECT_TRUE(tv.contains("LISTADO PERIODICOS")) << tv.toStdString();
        EXPECT_TRUE(tv.contains("Articulo")) << tv.toStdString();
    }
}

// The masters hub's way in: title, customer name and the cursor in the grid; then a new item
// typed with the keys and saved from the list.
TEST_F(EmpresaPeriodicos, DesdeElClienteConElTeclado) {
    // The customer is set before the list opens, as the masters hub does.
    DMFactu().ClientePeriodicos = 5;
    QString titulo, cliente;
    bool enRejilla = false;
    int alta = 0;
    // Registered under THMPERIODICOS, this factory builds the editor whenever the list asks the
    // registry for it. The queued script runs once the editor's modal loop has started.
    RegistroFormularios::Temporal editor("THMPERIODICOS", [&](QWidget* padre) -> QWidget* {
        auto* e = new THMPERIODICOS(padre);
        e->BuscaGeneral = [](const PeticionBusqueda&) { return std::optional<ResultadoBusqueda>(); };
        QMetaObject::invokeMethod(
            e,
            [e, &alta] {
                e->activateWindow();
                QApplication::setActiveWindow(e);
                // The name is typed before the article. Tab leaves the article, and moving focus
                // from the type to the price triggers the periodicity exit that ticks the
                // quarters.
                QTest::keyClicks(e->EDenominacion, "CUOTA TALLER");
                e->EArticulo->setFocus();
                QTest::keyClicks(e->EArticulo, "CUOTA");
                QTest::keyClick(e->EArticulo, Qt::Key_Tab);
                e->CTipoFacturacion->setFocus();
                for (int i = 0; i < 3; ++i) QTest::keyClick(e->CTipoFacturacion, Qt::Key_Down);  // "Trimestral"
                e->EPrecio->setFocus();  // leaving the periodicity ticks the quarters
                // End is expected to bring up the TFin page. alta records whether it did before
                // Space presses OK.
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
                alta = e->PPeriodicos->currentWidget() == e->TFin ? 1 : 0;
                QTest::keyClick(e->BOk, Qt::Key_Space);
            },
            Qt::QueuedConnection);
        return e;
    });
    // EjecutaModal blocks until the list closes, so the captured locals stay alive for both queued
    // lambdas.
    RegistroFormularios::instancia().EjecutaModal("THPERIODICOS", nullptr, [&](QDialog& f) {
        f.setWindowTitle("Mantenimiento Conceptos Facturación Periodica ...");
        if (auto* e = f.findChild<QLineEdit*>("ECliente")) e->setText("CLIENTE 5");
        if (auto* g = f.findChild<QWidget*>("BPeriodicos")) g->setFocus();
        QMetaObject::invokeMethod(
            &f,
            [&f, &titulo, &cliente, &enRejilla] {
                titulo = f.windowTitle();
                cliente = f.findChild<QLineEdit*>("ECliente")->text();
                auto* l = qobject_cast<THPERIODICOS*>(&f);
                enRejilla = l && f.focusWidget() == l->BPeriodicos;
                // Inserting from the list opens the editor above, whose script saves the item
                // before this call returns. Escape then closes the list.
                if (l) l->NPeriodicosAlInsertar();
                QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &f, Qt::Key_Escape);
            },
            Qt::QueuedConnection);
    });
    EXPECT_EQ(titulo, "Mantenimiento Conceptos Facturación Periodica ...");
    EXPECT_EQ(cliente, "CLIENTE 5");
    EXPECT_TRUE(enRejilla);
    EXPECT_EQ(alta, 1);
    EXPECT_TRUE(mensajes->mensajes.empty()) << mensajes->textos().join('|').toStdString();
    // The list stood on item 2 (every month). Adding the quarters to a full year leaves all twelve
    // months on, so the saved mask is "111111111111".
    EXPECT_EQ(Textos("select CodigoPeriodicos, Cliente, Articulo, Texto, Tipo, Facturar from Periodicos "
                     "where CodigoPeriodicos > 40"),
              pruebas::FilasTexto{"41|5|CUOTA|CUOTA TALLER|Trimestral|111111111111"});
}

}  // namespace
