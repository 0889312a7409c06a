// The tables hub: its page statements (start values bound, never spliced), its creation by
// edition and options, every page's loader on a copy of the template company, the page actions
// when their page is already shown, the main menu opening it on two entries, Escape, and a
// picture of two pages.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>
#include <QTabBar>
#include <QTest>
#include <QToolButton>
#include <memory>
#include <tuple>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMConta.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMTablas.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMVistas.h"
#include "ClienteServidor/Facturacion/shell/MenuPrincipal.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "ClienteServidor/Facturacion/tables/RegistroTablas.h"
#include "ClienteServidor/Facturacion/negocio/maestros/SentenciasTablas.h"
#include "ClienteServidor/Facturacion/tables/THTABLAS.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/ui/TIBComboBox.h"
#include "IBObjetos/ui/TIBGridGet.h"
#include "IBObjetos/ui/TIBMenuCombo.h"
#include "IBObjetos/ui/TIBNavegador.h"
#include "IBObjetos/ui/TIBPaginaControlGet.h"
#include "tests/support/CapturasPrueba.h"
#include "tests/support/FilasPrueba.h"
#include "tests/support/HubPrueba.h"
#include "tests/support/ModulosPrueba.h"

namespace {

using tablas::InicioTablas;
using tablas::SentenciaTabla;

// ---------------------------------------------------------------------------------------------
// Statements

TEST(SentenciasTablas, ValoresDeInicioComoParametros) {
    InicioTablas in;
    in.Entero = 7;
    in.Cuenta = "57' or 1=1";
    in.CodigoCuenta = "4650'";
    in.Formato = "F'1";
    in.Modelo = "M'";
    in.Raiz = 5;
    in.Periodo = "2026";
    // Every page but the documents opens from a bound start value, whatever was typed.
    for (int tipo : {1,  35, 9,  10, 53, 13, 15, 16, 20, 21, 22, 23, 8,  74, 75,
                     78, 32, 34, 33, 31, 36, 37, 86, 40, 41, 44, 71, 80, 82, 83}) {
        const SentenciaSQL s = SentenciaTabla(tipo, in);
        ASSERT_FALSE(s.Lineas.isEmpty()) << tipo;
        EXPECT_FALSE(s.Lineas.join(' ').contains('\'') && s.Lineas.join(' ').contains("57")) << tipo;
        EXPECT_FALSE(s.ValorParametro(tablas::kDesde).isNull()) << tipo;
        EXPECT_TRUE(s.Lineas.last().startsWith("Order By")) << tipo;
    }
    EXPECT_EQ(SentenciaTabla(36, in).ValorParametro(tablas::kDesde).asString(), "57' or 1=1");
    EXPECT_EQ(SentenciaTabla(44, in).ValorParametro(tablas::kDesde).asString(), "4650'");
    EXPECT_EQ(SentenciaTabla(31, in).ValorParametro(tablas::kRaiz).asInteger(), 5);
    EXPECT_EQ(SentenciaTabla(78, in).Lineas.last(), "Order By Cliente, CodigoFormato");
    EXPECT_TRUE(SentenciaTabla(99, in).Lineas.isEmpty());
    for (quint8 modo : {0, 1, 2}) {
        in.ModoGraficos = modo;
        EXPECT_EQ(SentenciaTabla(49, in).ValorParametro(tablas::kTipoGrafico).asString(), QString("WXQ").mid(modo, 1));
    }
}

TEST(SentenciasTablas, CuentasPorPeriodoYEdicion) {
    struct Caso {
        const char* periodo;
        bool completa, obsoletas;
        QStringList lineas;  // the lines after the start line, before the order
    };
    const QString visible = "  and TrimM(Visible) <> 'No'", vigente = "  and TrimM(Obsoleto) <> 'Si'";
    const QString planN = "  and TrimM( PlanGeneral ) <> 'N'", planV = "  and TrimM( PlanGeneral ) <> 'V'";
    const QString oculta = "  and (    TrimM(Visible) = 'No'", obsoleta = "        or TrimM(Obsoleto) = 'Si' )";
    for (const Caso& c :
         {Caso{"2007", false, false, {visible, vigente, planN}}, Caso{"2008", false, false, {visible, vigente, planV}},
          Caso{"2026", true, false, {planV}}, Caso{"2026", true, true, {oculta, obsoleta, planV}},
          Caso{"2005", false, true, {oculta, obsoleta, planN}}}) {
        InicioTablas in;
        in.Periodo = c.periodo;
        in.Completa = c.completa;
        const QStringList l = SentenciaTabla(8, in, c.obsoletas).Lineas;
        EXPECT_EQ(l.mid(3, l.size() - 4), c.lineas) << c.periodo << c.completa << c.obsoletas;
    }
}

// ---------------------------------------------------------------------------------------------
// The hub on the template company

class EmpresaTablasHub : public pruebas::ConHubEmpresa<THTABLAS> {
protected:
    THTABLAS& Hub() {
        hub.reset();
        hub = std::make_unique<THTABLAS>();
        return *hub;
    }

    static QStringList Entradas(const THTABLAS& h) {
        QStringList r;
        for (int i = 0; i < h.CMTablas->Lista()->count(); ++i) r << h.CMTablas->Lista()->itemText(i);
        return r;
    }

    // The row the page stands on: its start value, with the rows before it read too.
    static QString Actual(TIBDataGet& d, const char* campo) {
        if (!d.active() || d.isEmpty()) return "<vacío>";
        return d.fieldByName(campo).asString().trimmed();
    }

    static QString Primera(TIBDataGet& d, const char* campo) {
        if (!d.active() || d.isEmpty()) return "<vacío>";
        d.first();
        return d.fieldByName(campo).asString().trimmed();
    }

    static int Filas(TIBDataGet& d) {
        int n = 0;
        if (d.active())
            for (d.first(); !d.eof(); d.next()) ++n;
        return n;
    }
};

TEST_F(EmpresaTablasHub, CreacionPorEdicionYOpciones) {
    {
        OpVentas().PantallaTactilCV = "No";
        OpCompras().FactorLC = "No";
        OpVentas().DivisaCV = "No";
        OpCompras().DivisaCC = "No";
        TAp().NumeroAlmacenes = 0;
        THTABLAS& h = Hub();
        EXPECT_EQ(THTABLAS::Instancia(), &h);
        EXPECT_EQ(h.windowTitle(), "Mantenimiento Tablas");
        EXPECT_EQ(h.PTablas->count(), 30);
        EXPECT_TRUE(h.PTablas->tabBar()->isHidden());
        EXPECT_EQ(h.PTablas->currentWidget(), h.PaginaTipo(1));
        EXPECT_EQ(DMFactu().TipoConsulta, 1);
        EXPECT_EQ(h.Etiqueta->text(), "Formas Pago");
        EXPECT_TRUE(DMTablas().FFormasPago.active());
        EXPECT_TRUE(h.BSScanner->isHidden());
        EXPECT_FALSE(h.SBNorma43->isHidden());
        QStringList esperadas = THTABLAS::OpcionesGenerales();
        for (const char* fuera : {"Camareros", "Divisas", "Almacenes"}) esperadas.removeAll(fuera);
        EXPECT_EQ(Entradas(h), esperadas);
        EXPECT_EQ(THTABLAS::OpcionesGenerales().size(), 42);
        const QStringList barra = [&] {
            QStringList r;
            for (const QLabel* l : h.Barra->findChildren<QLabel*>()) r << l->text();
            return r;
        }();
        EXPECT_TRUE(barra.contains("Nivel"));
        EXPECT_TRUE(barra.contains("Usuario"));
        // Every page has its grid and dataset; the shared pages answer for both kinds.
        EXPECT_EQ(h.RejillaTipo(53), h.RejillaTipo(10));
        EXPECT_EQ(h.ConjuntoTipo(16), h.ConjuntoTipo(15));
        EXPECT_NE(h.PaginaTipo(86), h.PaginaTipo(37));
        EXPECT_EQ(h.PaginaTipo(17), nullptr);
    }
    {
        // The complete edition: its own eleven entries, phases for currencies, no norma 43.
        TAp().EdicionCompleta = 1;
        OpCompras().FactorLC = "Si";
        THTABLAS& h = Hub();
        EXPECT_EQ(Entradas(h), THTABLAS::OpcionesCompletas());
        EXPECT_EQ(Entradas(h).size(), 11);
        EXPECT_TRUE(h.SBNorma43->isHidden());
        EXPECT_FALSE(h.BSScanner->isHidden());
        EXPECT_TRUE(h.EjecutaAccion("Fases"));
        EXPECT_EQ(DMFactu().TipoConsulta, 22);
        EXPECT_EQ(h.Etiqueta->text(), "Fases");
    }
    {
        // Options that take entries out, touch screen that puts the waiters in.
        TAp().EdicionCompleta = 0;
        OpVentas().PantallaTactilCV = "Si";
        OpVentas().FormaPagoCV = "No";
        OpCompras().FormaPagoCC = "No";
        OpVentas().CentroCosteCV = "No";
        TAp().CentrosCoste = "No";
        OpCompras().CostesLC = "No";
        OpVentas().AgenciaTTeCV = "No";
        OpCompras().AgenciaTTeCC = "No";
        TAp().NumeroAlmacenes = 2;
        THTABLAS& h = Hub();
        const QStringList e = Entradas(h);
        for (const char* fuera : {"Formas Pago", "Centros Coste", "Aplicar Centros Coste", "Agencias TTe"})
            EXPECT_FALSE(e.contains(fuera)) << fuera;
        for (const char* dentro : {"Camareros", "Almacenes", "Representantes"})
            EXPECT_TRUE(e.contains(dentro)) << dentro;
        // Trimmed from the list, the action is still there for the menus.
        EXPECT_TRUE(h.EjecutaAccion("Agencias TTe"));
        EXPECT_EQ(DMFactu().TipoConsulta, 23);
        EXPECT_TRUE(h.EjecutaAccion("Camareros"));
        EXPECT_EQ(h.Etiqueta->text(), "Camareros");
    }
}

TEST_F(EmpresaTablasHub, CadaPaginaCargaDesdeSuValorDeInicio) {
    using pruebas::InsertaFila;
    auto& db = empresa.db();
    TAp().RaizArticulo = 5;
    TAp().Periodo = "2026";
    // Two rows per table: one before the start value and one from it on.
    InsertaFila(db, "FormasPago", {{"CodigoFormasPago", 901}, {"Denominacion", "ANTES"}});
    InsertaFila(db, "FormasPago", {{"CodigoFormasPago", 902}, {"Denominacion", "DESDE"}});
    InsertaFila(db, "Almacenes", {{"CodigoAlmacenes", 901}, {"Denominacion", "ANTES"}});
    InsertaFila(db, "Almacenes", {{"CodigoAlmacenes", 902}, {"Denominacion", "DESDE"}});
    InsertaFila(db, "Representantes", {{"CodigoRepresentantes", 902}, {"Denominacion", "OCULTO"}, {"Visible", "No"}});
    InsertaFila(db, "Representantes", {{"CodigoRepresentantes", 903}, {"Denominacion", "DESDE"}, {"Visible", "Si"}});
    InsertaFila(db, "CentrosCoste", {{"CodigoCentrosCoste", 901}, {"Denominacion", "ANTES"}});
    InsertaFila(db, "CentrosCoste", {{"CodigoCentrosCoste", 902}, {"Denominacion", "DESDE"}});
    InsertaFila(db, "Divisas", {{"CodigoDivisas", 902}, {"Denominacion", "DESDE"}});
    InsertaFila(db, "Vehiculo", {{"CodigoFlota", 902}, {"Denominacion", "DESDE"}, {"Matricula", "1234ABC"}});
    InsertaFila(db, "Chicos", {{"CodigoChico", 902}, {"Nombre", "DESDE"}});
    InsertaFila(db, "Gastos", {{"CodigoGasto", 901}, {"Denominacion", "ANTES"}});
    InsertaFila(db, "Gastos", {{"CodigoGasto", 902}, {"Denominacion", "DESDE"}});
    InsertaFila(db, "Articulos", {{"CodigoArticulos", "ZZ001"}, {"Denominacion", "MODELO"}});
    InsertaFila(db, "Articulos", {{"CodigoArticulos", "ZZ0010"}, {"Denominacion", "NO MODELO"}});
    InsertaFila(db, "Articulos", {{"CodigoArticulos", "ZZ002"}, {"Denominacion", "MODELO 2"}});
    InsertaFila(db, "Graficos", {{"Primario", 901}, {"TipoGrafico", "W"}, {"ClaseA", "A"}, {"Descripcion", "CARTA"}});
    InsertaFila(db, "Graficos", {{"Primario", 902}, {"TipoGrafico", "X"}, {"ClaseA", "A"}, {"Descripcion", "HOJA"}});
    for (const auto& [cuenta, visible, plan] :
         {std::tuple{"572099001", "No", "N"}, {"572099002", "Si", "V"}, {"572099003", "Si", "N"}})
        InsertaFila(db, "Cuentas",
                    {{"CodigoCuentas", cuenta},
                     {"Denominacion", cuenta},
                     {"Visible", visible},
                     {"Obsoleto", "No"},
                     {"PlanGeneral", plan},
                     {"Periodo", TAp().Periodo}});

    InsertaFila(db, "Cuentas",
                {{"CodigoCuentas", "430009001"},
                 {"Codigo", 9001},
                 {"Denominacion", "CLIENTE PRO"},
                 {"Visible", "Si"},
                 {"Obsoleto", "No"},
                 {"Periodo", TAp().Periodo}});
    InsertaFila(db, "FormatosPro", {{"CodigoFormato", 902}, {"Cliente", 9001}, {"Denominacion", "DESDE"}});

    DMFactu().EnteroBusqueda = 902;
    DMConta().GastoBusqueda = 902;
    DMFactu().CuentaBusqueda = "572099";
    DMFactu().ModeloBusqueda = "ZZ";
    THTABLAS& h = Hub();

    struct Caso {
        int tipo;
        const char* campo;
        const char* primera;
    };
    for (const Caso& c :
         {Caso{1, "Denominacion", "DESDE"}, Caso{9, "Denominacion", "DESDE"}, Caso{10, "Denominacion", "DESDE"},
          Caso{20, "Denominacion", "DESDE"}, Caso{22, "Denominacion", "DESDE"}, Caso{37, "Matricula", "1234ABC"},
          Caso{86, "Matricula", "1234ABC"}, Caso{71, "Nombre", "DESDE"}, Caso{41, "Denominacion", "DESDE"},
          Caso{78, "Denominacion", "DESDE"}, Caso{31, "Denominacion", "MODELO"}, Caso{8, "CodigoCuentas", "572099003"},
          Caso{49, "Descripcion", "CARTA"}}) {
        h.MuestraTipo(c.tipo);
        EXPECT_EQ(DMFactu().TipoConsulta, c.tipo);
        EXPECT_EQ(h.PTablas->currentWidget(), h.PaginaTipo(c.tipo));
        EXPECT_EQ(Actual(*h.ConjuntoTipo(c.tipo), c.campo).toStdString(), c.primera) << c.tipo;
    }
    // The production formats name the current row's customer under the grid.
    h.MuestraTipo(78);
    EXPECT_EQ(h.EClientePro->text(), "CLIENTE PRO");
    // Models: codes of exactly the root's length only.
    EXPECT_EQ(Filas(*h.ConjuntoTipo(31)), 2);
    // The accounts by edition and period: the complete edition shows the hidden ones too; in
    // 2007 those of the new chart ("N") go instead of the old one's.
    TAp().EdicionCompleta = 1;
    h.CargaTipo(8);
    EXPECT_EQ(Actual(DMVistas().VCuentas, "CodigoCuentas").toStdString(), "572099001");
    TAp().EdicionCompleta = 0;
    TAp().Periodo = "2007";
    h.CargaTipo(8);
    EXPECT_EQ(Actual(DMVistas().VCuentas, "CodigoCuentas").toStdString(), "572099002");
    TAp().Periodo = "2026";
    h.CargaCuentasObsoletas();
    EXPECT_EQ(Primera(DMVistas().VCuentas, "CodigoCuentas"), "572099001");
    EXPECT_EQ(Filas(DMVistas().VCuentas), 1);
    // A typed start value with a quote is a value, not part of the statement.
    DMFactu().CuentaBusqueda = "57' or '1";
    h.CargaTipo(8);
    EXPECT_TRUE(DMVistas().VCuentas.active());
    // The spreadsheets: the documents page follows the mode the action sets.
    EXPECT_TRUE(h.EjecutaAccion("Hojas Calculo"));
    EXPECT_EQ(h.ModoGraficos, 1);
    EXPECT_EQ(h.Etiqueta->text(), "Hojas Calculo");
    EXPECT_EQ(Primera(DMFactu().FGraficos, "Descripcion"), "HOJA");
}

TEST_F(EmpresaTablasHub, AccionesConSuPaginaYaActiva) {
    THTABLAS& h = Hub();
    struct Caso {
        const char* antes;   // the action that shows the page first
        const char* accion;  // the same page's action again
        int tipo;
        const char* etiqueta;
        bool recarga;
    };
    // Payment methods reload only when another page was shown; Operarios on the agents page
    // keeps the kind and label; Usuarios and Tarifas Tanto do nothing at all; Formatos sets
    // kind and label only; Zonas Venta reloads.
    for (const Caso& c :
         {Caso{"Representantes", "Operarios", 10, "Representantes", false},
          Caso{"Usuarios", "Usuarios", 13, "Usuarios", false},
          Caso{"Tarifas Tanto", "Tarifas Tanto", 15, "Familias", false}, Caso{"Divisas", "Fases", 22, "Divisas", false},
          Caso{"Formatos", "Formatos", 32, "Formatos", false},
          Caso{"Zonas Venta", "Zonas Venta", 21, "Zonas Venta", true},
          Caso{"Colores", "Colores", 34, "Colores", false}}) {
        ASSERT_TRUE(h.EjecutaAccion(c.antes)) << c.antes;
        TIBDataGet* d = h.ConjuntoTipo(c.tipo);
        ASSERT_TRUE(d->active()) << c.antes;
        // A reload reopens the dataset: a closed one tells whether it happened.
        d->close();
        DMFactu().TipoConsulta = 99;
        h.Etiqueta->setText("x");
        ASSERT_TRUE(h.EjecutaAccion(c.accion));
        EXPECT_EQ(d->active(), c.recarga) << c.accion;
        const bool nada =
            QString(c.accion) == "Usuarios" || QString(c.accion) == "Tarifas Tanto" || QString(c.accion) == "Operarios";
        EXPECT_EQ(DMFactu().TipoConsulta, nada ? 99 : c.tipo) << c.accion;
        EXPECT_EQ(h.Etiqueta->text(), nada ? QString("x") : QString(c.etiqueta)) << c.accion;
    }
    // The tools are actions of the combo too.
    mensajes->limpia();
    mensajes->respuestas = {core::Respuesta::Cancel};
    EXPECT_TRUE(h.EjecutaAccion("Pone Stock 0 Almacen"));
    EXPECT_EQ(mensajes->textos(), QStringList{"Esta Ud. Seguro de Poner a 0 el stock"});
    EXPECT_FALSE(h.EjecutaAccion("Clientes"));
}

TEST_F(EmpresaTablasHub, ElMenuPrincipalAbreElHubEnSuPagina) {
    RegistraTHTABLAS();
    DespachoMenu despacho(DMFactu(), nullptr);
    QList<QWidget*> mostradas;
    despacho.MuestraHija = [&](QWidget* w) { mostradas << w; };
    const auto instancia = [&] { return qobject_cast<THTABLAS*>(despacho.Instancia("THTABLAS")); };

    ASSERT_TRUE(despacho.Ejecuta("MMenuFacturacion", "Bancos1"));
    THTABLAS* h = instancia();
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(THTABLAS::Instancia(), h);
    EXPECT_EQ(h->windowTitle(), "Mantenimiento Tablas");
    EXPECT_EQ(DMFactu().TipoConsulta, 36);
    EXPECT_EQ(h->PTablas->currentWidget(), h->PaginaTipo(36));
    EXPECT_EQ(h->Etiqueta->text(), "Bancos");
    EXPECT_EQ(h->RejillaTipo(36)->property("Tag").toInt(), 1);  // fitted

    ASSERT_TRUE(despacho.Ejecuta("MMenuKestrima", "FormasPago1"));
    EXPECT_EQ(instancia(), h);
    EXPECT_EQ(DMFactu().TipoConsulta, 1);
    EXPECT_EQ(h->PTablas->currentWidget(), h->PaginaTipo(1));
    EXPECT_EQ(h->Etiqueta->text(), "Formas Pago");
    EXPECT_EQ(h->CMTablas->Lista()->currentText(), "Formas Pago");
    EXPECT_EQ(mostradas.size(), 2);
    delete h;
    EXPECT_EQ(THTABLAS::Instancia(), nullptr);
}

TEST_F(EmpresaTablasHub, EscapeCierraSalvoConUnaFilaAMedias) {
    for (int codigo : {701, 702, 703})
        pruebas::InsertaFila(empresa.db(), "CentrosCoste",
                             {{"CodigoCentrosCoste", codigo}, {"Denominacion", "CENTRO"}});
    DMFactu().EnteroBusqueda = 701;
    THTABLAS& h = Hub();
    h.show();
    QApplication::setActiveWindow(&h);
    ASSERT_TRUE(h.EjecutaAccion("Centros Coste"));
    TIBGridGet* g = h.RejillaTipo(20);
    g->setFocus();
    QCoreApplication::processEvents();

    // A cost centre being typed: Escape goes to the navigator and the hub stays.
    DMTablas().FCentrosCoste.insert();
    QTest::keyClick(g, Qt::Key_Escape);
    EXPECT_TRUE(h.isVisible());
    DMTablas().FCentrosCoste.cancel();

    // The navigator moves the dataset of the grid that has the focus.
    TIBDataGet& centros = DMTablas().FCentrosCoste;
    centros.first();
    EXPECT_EQ(centros.fieldByName("CodigoCentrosCoste").asInteger(), 701);
    h.NTablas->AlSiguiente(h.NTablas);
    EXPECT_EQ(centros.fieldByName("CodigoCentrosCoste").asInteger(), 702);

    QTest::keyClick(g, Qt::Key_Escape);
    EXPECT_FALSE(h.isVisible());
    EXPECT_EQ(THTABLAS::Instancia(), nullptr);
}

TEST_F(EmpresaTablasHub, TeclasDeLasRejillas) {
    // Past the last code: empty pages, so that the commands stop at their first check.
    DMFactu().EnteroBusqueda = 999999;
    THTABLAS& h = Hub();
    h.show();
    QApplication::setActiveWindow(&h);
    TIBGridGet* formas = h.RejillaTipo(1);
    formas->setFocus();
    QCoreApplication::processEvents();
    mensajes->limpia();
    QTest::keyClick(formas, Qt::Key_Return);
    ASSERT_EQ(mensajes->textos().size(), 1);
    const QString vacia = mensajes->textos().front();
    // Delete is not a command of this grid.
    QTest::keyClick(formas, Qt::Key_Delete);
    EXPECT_EQ(mensajes->textos().size(), 1);

    // The children's grid deletes through the command, which does not serve that kind.
    ASSERT_TRUE(h.EjecutaAccion("Chicos"));
    mensajes->limpia();
    QTest::keyClick(h.RejillaTipo(71), Qt::Key_Delete);
    EXPECT_EQ(mensajes->textos(), QStringList{"Opción No Disponible ..., Modifique los Datos"});
    EXPECT_EQ(vacia, "Forma de Pago Vacia ...");
}

TEST_F(EmpresaTablasHub, Captura) {
    using pruebas::InsertaFila;
    auto& db = empresa.db();
    for (const auto& [codigo, nombre] :
         {std::pair{801, "CONTADO"}, {802, "RECIBO 30 DIAS"}, {803, "RECIBO 30-60"}, {804, "TRANSFERENCIA"}})
        InsertaFila(db, "FormasPago",
                    {{"CodigoFormasPago", codigo},
                     {"Denominacion", nombre},
                     {"Visible", "Si"},
                     {"Dia01", codigo == 801 ? 0 : 30},
                     {"Tanto01", 100}});
    DMFactu().EnteroBusqueda = 0;
    THTABLAS& h = Hub();
    h.resize(1100, 520);
    EXPECT_FALSE(pruebas::Captura(h, "THTABLAS").isEmpty());

    DMFactu().CuentaBusqueda = "5720";
    ASSERT_TRUE(h.EjecutaAccion("Cuentas Contabilidad"));
    EXPECT_FALSE(pruebas::Captura(h, "THTABLASCuentas").isEmpty());
}

}  // namespace
