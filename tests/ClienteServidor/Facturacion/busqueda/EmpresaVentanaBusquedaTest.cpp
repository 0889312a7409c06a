// The search window itself on a company copy: the calling protocol (open a kind, search, page,
// choose or cancel and read the result fields), the fields Escape clears, what the close resets,
// the kinds the activation rewrites or skips, the search box's wildcard, the account prefix of the
// search-field combo, and a choice whose read fails coming back as a cancel.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <stdexcept>

#include "ClienteServidor/Facturacion/busqueda/CatalogoBusqueda.h"
#include "ClienteServidor/Facturacion/busqueda/RejillaBusqueda.h"
#include "ClienteServidor/Facturacion/busqueda/THBUSCARGENERAL.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMConta.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMKestrima.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/core/TPaginador2011.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/ui/TIBEditGet.h"
#include "IBObjetos/ui/TIBPaginaControlGet.h"
#include "IBObjetos/ui/TIBXComboGet.h"
#include "tests/ClienteServidor/Facturacion/busqueda/BusquedaPrueba.h"

namespace {

// A tab of the tests' own, over the payment methods, whose Enter hook the test chooses.
const QString kPestanaPrueba = QStringLiteral("TPruebaVentana");
std::function<void(THBUSCARGENERAL&, fb::DataSet&)>& HookPrueba() {
    static std::function<void(THBUSCARGENERAL&, fb::DataSet&)> h;
    return h;
}

void RegistraPestanaPrueba() {
    const CatalogoBusqueda& c = CatalogoBusqueda::Instancia();
    if (c.Pestana(kPestanaPrueba)) return;
    // The catalogue is read-only to the program; the tests add one tab of their own to it.
    auto& editable = const_cast<CatalogoBusqueda&>(c);
    PestanaBusqueda p;
    p.Pestana = kPestanaPrueba;
    p.Conjunto = QStringLiteral("XPruebaVentana");
    p.Rejilla = QStringLiteral("BPruebaVentana");
    p.Columnas = {ColumnaRejilla{QStringLiteral("Código"), QStringLiteral("CODIGOFORMASPAGO")},
                  ColumnaRejilla{QStringLiteral("Denominación"), QStringLiteral("DENOMINACION")}};
    p.Devuelve = [](THBUSCARGENERAL& f, fb::DataSet& fila) { HookPrueba()(f, fila); };
    p.Prepara = [](THBUSCARGENERAL& f) {
        f.PreparaComun(kPestanaPrueba, {QStringLiteral("Código")}, 0, QStringLiteral("Buscar Prueba"));
    };
    editable.Anade(p);
    ConsultaBusqueda q;
    q.Conjunto = QStringLiteral("XPruebaVentana");
    RamaConsulta r;
    r.Lineas = {L(QStringLiteral("select CodigoFormasPago, Denominacion")), L(QStringLiteral("  from FormasPago")),
                L(QStringLiteral(" where CodigoFormasPago >= "), valores::EnteroT),
                L(QStringLiteral(" order by CodigoFormasPago"))};
    q.Ramas = {r};
    editable.Anade(q);
}

class EmpresaVentanaBusquedaTest : public pruebas::ConBusqueda {
protected:
    void SetUp() override {
        ConBusqueda::SetUp();
        RegistraPestanaPrueba();
    }

    // Customers, accounts 4300xxxxx, named "Cliente Ventana nnn".
    void SiembraClientes(int n) {
        for (int i = 1; i <= n; ++i)
            Ejecuta(QStringLiteral("insert into Cuentas (CodigoCuentas, Denominacion, NombreComercial, Codigo, Visible, "
                                   "PlanGeneral) values ('43%1', 'Cliente Ventana %2', 'Comercial %2', %3, 'Si', 'N')")
                        .arg(7000000 + i)
                        .arg(i, 3, 10, QLatin1Char('0'))
                        .arg(70000 + i));
    }

    void OpenPrueba() {
        Abre(1);
        Ventana().MuestraPestana(kPestanaPrueba);
        Ventana().PreparaPestana(kPestanaPrueba);
    }
};

}  // namespace

TEST_F(EmpresaVentanaBusquedaTest, ClientesBuscaPaginaYDevuelveLaFila) {
    if (!CatalogoBusqueda::Instancia().Pestana(QStringLiteral("TClientes"))) GTEST_SKIP() << "sin la pestaña de clientes";
    SiembraClientes(130);
    THBUSCARGENERAL& v = Abre(0);
    EXPECT_EQ(v.windowTitle(), "Buscar Clientes");
    EXPECT_EQ(v.PestanaActual(), "TClientes");
    EXPECT_EQ(v.CBuscar->count(), 6);
    EXPECT_EQ(v.Pendiente, 2);

    Busca(QStringLiteral("Denominación"), QStringLiteral("Cliente Ventana"));
    RejillaBusqueda* g = RejillaActual();
    ASSERT_NE(g, nullptr);
    EXPECT_TRUE(g->Paginada);  // the whole name search reads one page at a time
    QStringList nombres = Columna(QStringLiteral("Denominacion"));
    ASSERT_EQ(nombres.size(), Ventana().Conjunto(QStringLiteral("XClientes")).FilasPagina);
    EXPECT_EQ(nombres.first(), "Cliente Ventana 001");
    EXPECT_EQ(nombres.last(), "Cliente Ventana 100");

    // Down at the last row of the page reads the next page.
    g->setFocus();
    Ventana().Conjunto(QStringLiteral("XClientes")).last();
    Pulsa(Qt::Key_Down, Qt::NoModifier, g);
    EXPECT_EQ(Ventana().Conjunto(QStringLiteral("XClientes")).fieldByName("Denominacion").asString().trimmed(),
              "Cliente Ventana 101");
    nombres = Columna(QStringLiteral("Denominacion"));
    ASSERT_EQ(nombres.size(), 30);
    EXPECT_EQ(nombres.last(), "Cliente Ventana 130");

    // Enter on the third row of that page.
    DMFactu().ClienteBusqueda = 0;
    EXPECT_EQ(Elige(2), 1);
    EXPECT_FALSE(Abierta());
    EXPECT_EQ(DMFactu().ClienteBusqueda, 70103);
    EXPECT_EQ(QString(DMFactu().CuentaBusqueda), "437000103");
    EXPECT_TRUE(mensajes->mensajes.empty());
}

TEST_F(EmpresaVentanaBusquedaTest, EscapeVaciaLosCamposDelTipoYDevuelveCancelar) {
    struct Caso {
        quint8 tipo;
        std::function<bool()> vacios;  // the kind's result fields after Escape
    };
    TDMFactu& f = DMFactu();
    const auto siembra = [&f] {
        f.CuentaBusqueda = QStringLiteral("430000001");
        f.ClienteBusqueda = 7;
        f.ProveedorBusqueda = 8;
        f.EnteroBusqueda = 9;
        f.CodigoBusqueda = QStringLiteral("ART");
        f.FacturaBusqueda = QStringLiteral("F1");
        f.AlbaranBusqueda = QStringLiteral("A1");
        f.PedidoBusqueda = QStringLiteral("P1");
        DMConta().ConceptoBusqueda = 5;
    };
    const std::vector<Caso> casos{
        {0, [&f] { return QString(f.CuentaBusqueda).isEmpty() && f.ClienteBusqueda == 0 && f.EnteroBusqueda == 9; }},
        {1, [&f] { return f.EnteroBusqueda == 0 && f.ClienteBusqueda == 7; }},
        {22, [&f] { return f.EnteroBusqueda == 0; }},
        {35, [] { return DMConta().ConceptoBusqueda == 0; }},
        {2, [&f] { return QString(f.CodigoBusqueda).isEmpty() && f.EnteroBusqueda == 9; }},
        {3, [&f] { return QString(f.CuentaBusqueda).isEmpty() && f.ProveedorBusqueda == 0 && f.ClienteBusqueda == 7; }},
        {5, [&f] {
             return QString(f.FacturaBusqueda).isEmpty() && QString(f.AlbaranBusqueda).isEmpty() &&
                    QString(f.PedidoBusqueda) == "P1";
         }},
        {44, [&f] { return QString(f.CuentaBusqueda).isEmpty() && f.ClienteBusqueda == 7; }},
        // Kinds outside the table clear nothing: their callers read the modal result.
        {27, [&f] {
             return QString(f.PedidoBusqueda) == "P1" && f.EnteroBusqueda == 9 && QString(f.CuentaBusqueda) == "430000001";
         }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << "tipo " << int(c.tipo));
        siembra();
        Abre(c.tipo, [](THBUSCARGENERAL& v) { v.IndiceBusqueda = 0; });
        EXPECT_EQ(Cancela(), 2);
        EXPECT_FALSE(Abierta());
        EXPECT_TRUE(c.vacios());
    }
}

TEST_F(EmpresaVentanaBusquedaTest, ElCierreDejaSinFiltrosAunqueSeCancele) {
    DMKestrima().ClinicaTrabajo = QStringLiteral("CL1");
    THBUSCARGENERAL& v = Abre(19);
    EXPECT_EQ(QString(v.Peticion.ClinicaTrabajo), "CL1");  // read by the search while it is open
    EXPECT_EQ(Cancela(), 2);
    EXPECT_TRUE(QString(DMKestrima().ClinicaTrabajo).isEmpty());

    // And after a choice too.
    DMKestrima().ClinicaTrabajo = QStringLiteral("CL1");
    HookPrueba() = [](THBUSCARGENERAL& f, fb::DataSet& fila) {
        f.Resultado.EnteroBusqueda = fila.fieldByName("CodigoFormasPago").asInteger();
    };
    OpenPrueba();
    EXPECT_EQ(Elige(0), 1);
    EXPECT_TRUE(QString(DMKestrima().ClinicaTrabajo).isEmpty());
}

TEST_F(EmpresaVentanaBusquedaTest, LosTiposQueLaActivacionReescribeOSalta) {
    // 39 is the articles search at once: the kind becomes 2, so it returns as 2 does.
    Abre(39);
    EXPECT_EQ(DMFactu().TipoBusqueda, 2);
    if (CatalogoBusqueda::Instancia().Pestana(QStringLiteral("TabArticulos"))) {
        EXPECT_EQ(Ventana().PestanaActual(), "TabArticulos");
    }

    // 55 only in the laboratory edition; unknown kinds prepare nothing either: no search fields,
    // the design caption, no query run.
    for (quint8 tipo : {quint8(55), quint8(66), quint8(200)}) {
        SCOPED_TRACE(testing::Message() << "tipo " << int(tipo));
        TAp().EdicionCompleta = 0;
        THBUSCARGENERAL& v = Abre(tipo);
        EXPECT_EQ(v.CBuscar->count(), 0);
        EXPECT_EQ(v.windowTitle(), "Buscar General");
        EXPECT_FALSE(v.Existe(QStringLiteral("XProducto")) && v.Conjunto(QStringLiteral("XProducto")).active());
        EXPECT_EQ(Cancela(), 2);
    }
    if (CatalogoBusqueda::Instancia().Pestana(QStringLiteral("TProducto"))) {
        TAp().EdicionCompleta = 1;
        THBUSCARGENERAL& v = Abre(55);
        EXPECT_EQ(v.PestanaActual(), "TProducto");
        EXPECT_GT(v.CBuscar->count(), 0);
        TAp().EdicionCompleta = 0;
    }
}

TEST_F(EmpresaVentanaBusquedaTest, ElComodinDelCuadroDeBusqueda) {
    struct Caso {
        QString comodin;
        QString caja;
        QString esperado;  // the search text after leaving the box, from "antes"
    };
    for (const Caso& c : {Caso{"*", "*Garcia", "Garcia"}, Caso{"*", "Garcia", "Garcia"}, Caso{"*", "", ""},
                          Caso{"*", "G*", "G*"}, Caso{"#", "#Garcia", "antes"}, Caso{"#", "Garcia", "Garcia"},
                          Caso{"*", "*" + QString(150, QLatin1Char('x')), QString(100, QLatin1Char('x'))}}) {
        SCOPED_TRACE(testing::Message() << c.comodin.toStdString() << " " << c.caja.toStdString());
        TAp().Comodin = c.comodin;
        THBUSCARGENERAL& v = Abre(9);  // warehouses: leaving the box runs no query
        v.TextoBusqueda = QStringLiteral("antes");
        EXPECT_FALSE(v.Conteniendo);
        v.EBuscar->setMaxLength(200);
        v.EBuscar->setText(c.caja);
        v.EBuscarExit();
        EXPECT_TRUE(v.Conteniendo);
        EXPECT_EQ(v.TextoBusqueda, c.esperado);
    }
}

TEST_F(EmpresaVentanaBusquedaTest, CampoContableDejaElPrefijoDeCuenta) {
    struct Caso {
        quint8 tipo;
        QString campo;
        QString texto;
        TTipoPicture picture;
    };
    for (const Caso& c : {Caso{0, "Contable", "4300", tpCtaDetalle}, Caso{3, "Contable", "4000", tpCtaDetalle},
                          Caso{0, "Código", "", tpSinPicture}, Caso{5, "Código", "", tpEntero},
                          Caso{5, "Albarán", "", tpSerie}, Caso{38, "Importe", "", tpEuros},
                          Caso{43, "Fecha Valor", "", tpFecha6}, Caso{0, "Factura", "", tpSerie}}) {
        SCOPED_TRACE(testing::Message() << int(c.tipo) << " " << c.campo.toStdString());
        THBUSCARGENERAL& v = Abre(c.tipo);
        // Whatever the kind's table put there, the entry the case needs.
        if (v.CBuscar->findText(c.campo) < 0) v.CBuscar->addItem(c.campo);
        v.SeleccionaCampo(c.campo);
        v.EBuscar->setText(QString());
        v.EBuscar->setFocus();
        v.CBuscarExit();
        EXPECT_EQ(v.EBuscar->TipoPicture, c.picture);
        EXPECT_EQ(v.EBuscar->text(), c.texto);
        if (!c.texto.isEmpty()) {
            EXPECT_EQ(v.EBuscar->cursorPosition(), c.texto.size());
        }
    }
}

TEST_F(EmpresaVentanaBusquedaTest, UnaLecturaQueFallaDevuelveCancelar) {
    Ejecuta(QStringLiteral("insert into FormasPago (CodigoFormasPago, Denominacion, Visible) values (901, 'Prueba', 'Si')"));
    DMFactu().EnteroBusqueda = 33;  // left by an earlier search

    // The hook throws: cancel, the error shown, the old value untouched.
    HookPrueba() = [](THBUSCARGENERAL&, fb::DataSet& fila) {
        fila.fieldByName(QStringLiteral("NoExiste"));
        DMFactu().EnteroBusqueda = 1;
    };
    OpenPrueba();
    ASSERT_TRUE(Ventana().Conjunto(QStringLiteral("XPruebaVentana")).active());
    EXPECT_EQ(Elige(0), 2);
    EXPECT_FALSE(Abierta());
    EXPECT_EQ(DMFactu().EnteroBusqueda, 33);
    EXPECT_EQ(mensajes->mensajes.size(), 1u);

    // The hook marked the choice and then failed: still a cancel.
    mensajes->limpia();
    HookPrueba() = [](THBUSCARGENERAL& f, fb::DataSet&) {
        f.Devuelve();
        throw fb::Error(QStringLiteral("lectura perdida"));
    };
    OpenPrueba();
    EXPECT_EQ(Elige(0), 2);
    ASSERT_EQ(mensajes->mensajes.size(), 1u);
    EXPECT_EQ(mensajes->mensajes[0].texto, "lectura perdida");

    // A row that carries nothing: the hook says so, and the window closes as a cancel.
    mensajes->limpia();
    HookPrueba() = [](THBUSCARGENERAL& f, fb::DataSet&) { f.NoDevuelve(); };
    OpenPrueba();
    EXPECT_EQ(Elige(0), 2);
    EXPECT_EQ(DMFactu().EnteroBusqueda, 33);
    EXPECT_TRUE(mensajes->mensajes.empty());

    // And the plain hook chooses.
    HookPrueba() = [](THBUSCARGENERAL&, fb::DataSet& fila) {
        DMFactu().EnteroBusqueda = fila.fieldByName("CodigoFormasPago").asInteger();
    };
    OpenPrueba();
    Ventana().EBuscar->setText(QStringLiteral("901"));
    ASSERT_TRUE(Ventana().Consulta(QStringLiteral("XPruebaVentana")));
    EXPECT_EQ(Elige(0), 1);
    EXPECT_EQ(DMFactu().EnteroBusqueda, 901);
}

TEST_F(EmpresaVentanaBusquedaTest, ConsultasQueNoPuedenAbrir) {
    OpenPrueba();
    THBUSCARGENERAL& v = Ventana();
    TIBDataGet& d = v.Conjunto(QStringLiteral("XPruebaVentana"));
    ASSERT_TRUE(d.active());

    // A server error: shown, the dataset closed, false.
    SentenciaSQL mala;
    mala << QStringLiteral("select Nada from NoHayTabla") << QStringLiteral(" order by Nada");
    EXPECT_FALSE(v.AbreConsulta(QStringLiteral("XPruebaVentana"), mala, true));
    EXPECT_FALSE(d.active());
    ASSERT_EQ(mensajes->mensajes.size(), 1u);
    EXPECT_TRUE(mensajes->mensajes[0].texto.startsWith("Generando Error en XPruebaVentana"));
    EXPECT_FALSE(v.TRGeneral.active());

    // A typed value the field cannot take: the search's own message, nothing sent to the server.
    mensajes->limpia();
    if (CatalogoBusqueda::Instancia().Consulta(QStringLiteral("XFormasPago"))) {
        Abre(1);
        Busca(QStringLiteral("Código"), QStringLiteral("abc"));
        EXPECT_FALSE(Ventana().Conjunto(QStringLiteral("XFormasPago")).active());
        ASSERT_EQ(mensajes->mensajes.size(), 1u);
        EXPECT_EQ(mensajes->mensajes[0].tipo, core::TipoMensaje::Aviso);
        EXPECT_TRUE(mensajes->mensajes[0].texto.contains("Código"));
    }

    // A statement the pager cannot page opens whole, and the grid's keys stay inside it.
    SentenciaSQL union_;
    union_ << QStringLiteral("select CodigoFormasPago, Denominacion from FormasPago")
           << QStringLiteral("union select CodigoFormasPago, Denominacion from FormasPago")
           << QStringLiteral(" order by 1");
    Abre(1);
    Ventana().MuestraPestana(kPestanaPrueba);
    EXPECT_TRUE(Ventana().AbreConsulta(QStringLiteral("XPruebaVentana"), union_, true));
    EXPECT_FALSE(Ventana().Rejilla(QStringLiteral("BPruebaVentana"))->Paginada);
}

TEST(VentanaBusquedaTest, QueSentenciasPuedePaginar) {
    struct Caso {
        QStringList lineas;
        bool paginable;
    };
    for (const Caso& c : {
             Caso{{"select A, B", "  from T", " where A > 0", " order by A"}, true},
             Caso{{"select A, B", "  from T", " order by A, B"}, true},
             Caso{{"select A, B from T", " where A > 0", " order by A"}, false},  // SeparaFrom first
             Caso{{"select A", "  from T", " order by A desc"}, false},
             Caso{{"select A", "  from T", " where A > 0"}, false},
             Caso{{"select A", "  from PrStocks(:P1)", " order by A"}, false},
             Caso{{"select distinct A", "  from T", " order by A"}, false},
             Caso{{"select A, count(*)", "  from T", " group by A", " order by A"}, false},
             Caso{{"select A from T", "union", "select A from U", " order by 1"}, false},
             Caso{{"select A", "  from T", " order by A", " order by B"}, false},
         }) {
        SCOPED_TRACE(c.lineas.join(" / ").toStdString());
        EXPECT_EQ(THBUSCARGENERAL::PuedePaginar(c.lineas), c.paginable);
    }
    QStringList una{"select CodigoCuentas, Denominacion from VClientes", "where Z(Codigo) > 0", "Order By Denominacion"};
    THBUSCARGENERAL::SeparaFrom(una);
    EXPECT_EQ(una, (QStringList{"select CodigoCuentas, Denominacion", "from VClientes", "where Z(Codigo) > 0",
                                "Order By Denominacion"}));
    EXPECT_TRUE(THBUSCARGENERAL::PuedePaginar(una));
}

TEST_F(EmpresaVentanaBusquedaTest, ElDiarioPorExtractoBuscaLaCuentaEnOtraVentana) {
    if (!CatalogoBusqueda::Instancia().Pestana(QStringLiteral("TApunte")) ||
        !CatalogoBusqueda::Instancia().Pestana(QStringLiteral("TabCuentas")))
        GTEST_SKIP() << "sin las pestañas del diario y de cuentas";
    Ejecuta(QStringLiteral("insert into Cuentas (CodigoCuentas, Denominacion, Visible, PlanGeneral) "
                           "values ('572000099', 'Banco de Pruebas', 'Si', 'N')"));
    // The nested window runs its own modal loop: once it is cancelled, once the account chosen.
    for (bool elige : {false, true}) {
        SCOPED_TRACE(elige ? "elige" : "cancela");
        THBUSCARGENERAL& v = Abre(38, [](THBUSCARGENERAL& w) { w.IndiceBusqueda = 0; });
        ASSERT_EQ(v.TextoCampo(), "Extracto");
        int tipoAnidada = -1;
        RespondeAnidada([&tipoAnidada, elige](THBUSCARGENERAL& anidada) {
            tipoAnidada = DMFactu().TipoBusqueda;
            if (elige) {
                anidada.SeleccionaCampo(QStringLiteral("Código"));
                anidada.EBuscar->setText(QStringLiteral("572000099"));
                EXPECT_TRUE(anidada.Consulta(QStringLiteral("XCuentas")));
                anidada.DevuelveRejilla(QStringLiteral("BCuentas"));
                EXPECT_FALSE(anidada.isVisible());
            } else {
                QTest::keyClick(&anidada, Qt::Key_Escape);
            }
        });
        Busca(QStringLiteral("Extracto"), QString());
        EXPECT_EQ(tipoAnidada, 8);
        EXPECT_EQ(DMFactu().TipoBusqueda, 38);
        EXPECT_EQ(v.PestanaActual(), "TApunte");
        EXPECT_TRUE(Abierta());
        EXPECT_EQ(v.EBuscar->text(), elige ? "572000099" : "");
        EXPECT_EQ(Cancela(), 2);
    }
}

TEST_F(EmpresaVentanaBusquedaTest, ElMasDelTecladoNumericoPasaPorElCuadroYBusca) {
    // Wherever the focus is, numpad plus goes through the search box: leaving it runs the search
    // (the box's exit marks the containing search) and the focus goes on past it.
    THBUSCARGENERAL& v = Abre(9);
    v.CBuscar->setFocus();
    QCoreApplication::processEvents();
    ASSERT_FALSE(v.Conteniendo);
    Pulsa(Qt::Key_Plus, Qt::KeypadModifier, v.CBuscar);
    QCoreApplication::processEvents();
    EXPECT_TRUE(v.Conteniendo);
    EXPECT_FALSE(v.EBuscar->hasFocus());
    EXPECT_TRUE(Abierta());
}
