// The tables hub's record commands on a copy of the template company: each kind's card opened in
// edit and insert (stand-ins that record what the hub did to them), the empty-page messages, the
// bank code proposal, the remuneration's "4650", the customer windows of the masters hub's kinds,
// search, print, the delete refusals and the grid rules.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <functional>
#include <memory>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMConta.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMTablas.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMVistas.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "ClienteServidor/Facturacion/shell/THLISTADOTABLAS.h"
#include "ClienteServidor/Facturacion/tables/ComandosTablas.h"
#include "ClienteServidor/Facturacion/tables/RegistroTablas.h"
#include "ClienteServidor/Facturacion/tables/THTABLAS.h"
#include "IBObjetos/core/FuenteDatos.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/ui/TIBGridGet.h"
#include "IBObjetos/ui/TIBPaginaControlGet.h"
#include "tests/support/FilasPrueba.h"
#include "tests/support/ModulosPrueba.h"

namespace {

using core::Respuesta;
using core::TipoMensaje;
using Estado = fb::DataSetState;

// What a card looked like when the hub ran it.
struct Vista {
    QString clase, titulo;
    // The state of the hub's data set for DMFactu().TipoConsulta while the dialog ran; it stays
    // Browse when the hub has no set for that kind.
    Estado estado = Estado::Browse;
    // Enabled flag of every child widget that has an object name; children without a name are
    // skipped.
    QMap<QString, bool> activos;
    // Text of each named line edit, or the current text of each named combo box.
    QMap<QString, QString> textos;
    // Object name of the dialog's focus widget, or empty when nothing has focus.
    QString foco;
    // The dialog's "Cliente" property; it is an invalid QVariant when the hub did not set it.
    QVariant cliente;
    // Whether the hub's source for the kind had its signals blocked while the dialog ran.
    bool fuenteMuda = false;
};

// Replaces the hub's dialog runner, so no modal window is ever shown: each card is recorded as a
// Vista and answered by respuesta.
class EmpresaComandosTablas : public pruebas::ConModulosEmpresa {
protected:
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        // The empty-page test changes EdicionCompleta per case, because kind 22 gives a different
        // message with 0 and with 1.
        TAp().EdicionCompleta = 0;
        TAp().PerfilUsuario = "Administrador";
        hub = std::make_unique<THTABLAS>();
        // abiertas counts every dialog the hub tried to run and is never reset, so a final value
        // of 0 shows that nothing opened in any case.
        hub->EjecutaDialogo = [this](QDialog& d) {
            ++abiertas;
            Vista v;
            v.clase = d.property("clasePrueba").toString();
            if (v.clase.isEmpty()) v.clase = d.metaObject()->className();
            v.titulo = d.windowTitle();
            // The runner reads TipoConsulta when it is called, so each test sets
            // DMFactu().TipoConsulta before invoking a command.
            if (TIBDataGet* c = hub->ConjuntoTipo(DMFactu().TipoConsulta)) v.estado = c->state();
            if (FuenteDatos* f = hub->FuenteTipo(DMFactu().TipoConsulta)) v.fuenteMuda = f->signalsBlocked();
            for (QWidget* w : d.findChildren<QWidget*>()) {
                if (w->objectName().isEmpty()) continue;
                v.activos[w->objectName()] = w->isEnabled();
                if (auto* e = qobject_cast<QLineEdit*>(w)) v.textos[w->objectName()] = e->text();
                if (auto* c = qobject_cast<QComboBox*>(w)) v.textos[w->objectName()] = c->currentText();
            }
            v.foco = d.focusWidget() ? d.focusWidget()->objectName() : QString();
            v.cliente = d.property("Cliente");
            vistas.push_back(v);
            // With no respuesta set every card is rejected, which drives the hub's cancel path;
            // the tests then check that the set is back in Browse.
            return respuesta ? respuesta(d) : int(QDialog::Rejected);
        };
    }
    void TearDown() override {
        // The hub is released before the registrations, and pending deleteLater deletions are
        // flushed, so no widget outlives the company that the base teardown closes.
        hub.reset();
        registros_.clear();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ConModulosEmpresa::TearDown();
    }

    // A stand-in card under that class: an edit per name ("C..." a combo of two items).
    void Falsa(const QString& clase, const QStringList& hijos) {
        // Each registration is kept in registros_ until TearDown clears it. The factory captures
        // the class and names by value, so it does not depend on the caller's arguments.
        registros_.push_back(std::make_unique<RegistroFormularios::Temporal>(clase, [clase, hijos](QWidget* p) {
            auto* d = new QDialog(p);
            d->setProperty("clasePrueba", clase);
            for (const QString& h : hijos) {
                QWidget* w;
                // Only names starting with 'C' become combos; their current index is 1, so the
                // recorded text is "Dos". Names such as "ECodigo" or "ECliente" start with 'E' and
                // become line edits.
                if (h.startsWith(u'C')) {
                    auto* c = new QComboBox(d);
                    c->addItems({"Uno", "Dos"});
                    c->setCurrentIndex(1);
                    w = c;
                } else {
                    w = new QLineEdit(d);
                }
                // The object name is what the snapshot keys activos and textos on.
                w->setObjectName(h);
            }
            return d;
        }));
    }

    // Seeds rows the cases depend on. Gastos and Representantes 1 and 2 give the used and free
    // pair for the delete test. The highest 5720 account, 572000007, leads to the bank proposal
    // 572000008. Account 465000001 is what the remuneration search shows.
    void Siembra() {
        empresa.ejecuta("insert into LineasPro( CodigoLinea, Denominacion ) values( 1, 'LINEA UNO' )");
        empresa.ejecuta("insert into TipoIncidencia( CodigoTipoIncidencia, Denominacion ) values( 3, 'ROTURA' )");
        empresa.ejecuta("insert into Gastos( CodigoGasto, Denominacion ) values( 1, 'GASOIL' )");
        empresa.ejecuta("insert into Gastos( CodigoGasto, Denominacion ) values( 2, 'SEGUROS' )");
        empresa.ejecuta(
            "insert into Representantes( CodigoRepresentantes, Denominacion, Visible ) "
            "values( 1, 'AGENTE UNO', 'Si' )");
        empresa.ejecuta(
            "insert into Representantes( CodigoRepresentantes, Denominacion, Visible ) "
            "values( 2, 'AGENTE DOS', 'Si' )");
        empresa.ejecuta("insert into Cuentas( CodigoCuentas, Denominacion ) values( '465000001', 'TRABAJADOR' )");
        empresa.ejecuta("insert into Cuentas( CodigoCuentas, Denominacion ) values( '572000003', 'BANCO TRES' )");
        empresa.ejecuta("insert into Cuentas( CodigoCuentas, Denominacion ) values( '572000007', 'BANCO SIETE' )");
        empresa.ejecuta("insert into Chicos( CodigoChico, Nombre ) values( 4, 'ANA' )");
    }

    std::unique_ptr<THTABLAS> hub;
    std::vector<Vista> vistas;
    int abiertas = 0;
    // Answer given to each card; left empty it means Rejected.
    std::function<int(QDialog&)> respuesta;

private:
    std::vector<std::unique_ptr<RegistroFormularios::Temporal>> registros_;
};

// ---------------------------------------------------------------------------------------------
// Edit and insert by kind

TEST_F(EmpresaComandosTablas, EdicionPorTipo) {
    Siembra();
    // One kind's expected card on edit: class, title prefix, the code widget that must be
    // disabled, the widget that must have focus, and whether the source is muted.
    struct Caso {
        int tipo;
        const char* clase;
        const char* titulo;
        const char* codigo;  // disabled in edit
        const char* foco;
        bool apaga;
    };
    // Kind 82 has an empty title, so its title is not checked. Kinds 10 and 53 share
    // THREPRESENTANTES but expect different titles.
    const Caso casos[] = {
        {74, "THLINEASPRODUCCION", "Mantenimiento Lineas producción ...", "ECodigo", "EDenominacion", false},
        {82, "THTIPOINCIDENCIA", "", "ECodigo", "EDenominacion", true},
        {41, "THGASTOSAUTONOMOS", "Mantenimiento Gastos Autonomos ...", "ECodigoGasto", "EDenominacion", true},
        {44, "THREMUNERACIONES", "Mantenimiento Remuneraciones ...", "ECodigoRemuneraciones", "EDenominacion", true},
        {10, "THREPRESENTANTES", "Mantenimiento Representantes ...", "ECodigo", "EDenominacion", false},
        {53, "THREPRESENTANTES", "Mantenimiento Operarios ...", "ECodigo", "EDenominacion", false},
        {36, "THBANCO", "Mantenimiento bancos ...", "ECodigo", "EDenominacion", true},
        {40, "THMAESTROCUENTAS", "Mantenimiento Maestro Cuentas ...", "ECodigo", "EDenominacion", true},
        {71, "THCHICOS", "Mantenimiento Chicos/as ...", "ECodigo", "ENombre", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tipo);
        Falsa(c.clase, {c.codigo, c.foco});
        hub->MuestraTipo(c.tipo);
        // Cleared after MuestraTipo, so only what Edita does is counted.
        vistas.clear();
        mensajes->limpia();
        DMFactu().TipoConsulta = quint8(c.tipo);
        hub->Comandos().Edita();
        // On failure the collected messages are printed, so a refusal instead of a card is
        // visible.
        ASSERT_EQ(vistas.size(), 1u) << mensajes->textos().join(" | ").toStdString();
        const Vista& v = vistas[0];
        EXPECT_EQ(v.clase, c.clase);
        if (*c.titulo) {
            EXPECT_TRUE(v.titulo.startsWith(c.titulo)) << v.titulo.toStdString();
        }
        EXPECT_EQ(v.estado, Estado::Edit);
        // The default is true, so a code widget missing from the card fails this check instead of
        // passing.
        EXPECT_FALSE(v.activos.value(c.codigo, true));
        EXPECT_EQ(v.foco, c.foco);
        EXPECT_EQ(v.fuenteMuda, c.apaga);
        // The card's pending edit is dropped and the page follows its data again.
        EXPECT_EQ(hub->ConjuntoTipo(c.tipo)->state(), Estado::Browse);
        EXPECT_FALSE(hub->FuenteTipo(c.tipo)->signalsBlocked());
    }
}

// No Siembra here, so each page is empty and Edita must warn with one error instead of opening a
// card.
TEST_F(EmpresaComandosTablas, EdicionDePaginaVaciaAvisaSinAbrir) {
    struct Caso {
        int tipo;
        int edicion;
        const char* mensaje;
    };
    const Caso casos[] = {
        {74, 0, "Lineas Vacio ..."},      {82, 0, "Tipo Incidencia Vacio ..."}, {41, 0, "Gastos Autonomos Vacio ..."},
        {71, 0, "Codigo Vacio ..."},      {22, 0, "Divisas Vacio ..."},         {22, 1, "Fases ..."},
        {20, 0, "CentroCoste Vacio ..."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensaje);
        // Kind 22 appears twice: with EdicionCompleta 0 it reports "Divisas Vacio ...", and with 1
        // it reports "Fases ...".
        TAp().EdicionCompleta = quint8(c.edicion);
        hub->MuestraTipo(c.tipo);
        mensajes->limpia();
        DMFactu().TipoConsulta = quint8(c.tipo);
        hub->Comandos().Edita();
        // abiertas accumulates across cases, so this also proves that none of the earlier cases
        // opened anything.
        EXPECT_EQ(abiertas, 0);
        ASSERT_EQ(mensajes->textos(), QStringList{c.mensaje});
        EXPECT_EQ(mensajes->mensajes[0].tipo, TipoMensaje::Error);
    }
}

TEST_F(EmpresaComandosTablas, AltaPorTipo) {
    Siembra();
    struct Caso {
        int tipo;
        const char* clase;
        const char* titulo;
        // The code widget must be enabled and focused on insert, unlike on edit.
        const char* codigo;  // enabled and focused
        const char* texto;   // what the code starts with; null: not checked
    };
    // Only kinds 44 and 36 check a starting code. With the seeded accounts, the bank proposal
    // follows 572000007, giving 572000008.
    const Caso casos[] = {
        {74, "THLINEASPRODUCCION", "Mantenimiento Lineas Producción...", "ECodigo", nullptr},
        {82, "THTIPOINCIDENCIA", "Nuevo TipoIncidencia ...", "ECodigo", nullptr},
        {41, "THGASTOSAUTONOMOS", "Nuevo GastosAutonomos ...", "ECodigoGasto", nullptr},
        {44, "THREMUNERACIONES", "Nueva Remuneracion ...", "ECodigoRemuneraciones", "4650"},
        {40, "THMAESTROCUENTAS", "Nuevo MaestroCuentas ...", "ECodigo", nullptr},
        {80, "THNUEVOPLAN", "Nuevo NuevoPlan ...", "ECodigo", nullptr},
        {71, "THCHICOS", "Altas Chicos ...", "ECodigo", nullptr},
        // The bank follows the highest "5720" account.
        {36, "THBANCO", "Nuevo Banco ...", "ECodigo", "572000008"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tipo);
        Falsa(c.clase, {c.codigo, "EDenominacion"});
        hub->MuestraTipo(c.tipo);
        vistas.clear();
        DMFactu().TipoConsulta = quint8(c.tipo);
        hub->Comandos().Inserta();
        ASSERT_EQ(vistas.size(), 1u);
        const Vista& v = vistas[0];
        EXPECT_TRUE(v.titulo.startsWith(c.titulo)) << v.titulo.toStdString();
        EXPECT_EQ(v.estado, Estado::Insert);
        // The default is false, so a missing code widget fails.
        EXPECT_TRUE(v.activos.value(c.codigo, false));
        EXPECT_EQ(v.foco, c.codigo);
        if (c.texto) {
            EXPECT_EQ(v.textos.value(c.codigo), c.texto);
        }
        // Cancelled by the card: no row is left behind.
        EXPECT_EQ(hub->ConjuntoTipo(c.tipo)->state(), Estado::Browse);
    }
    // The cancelled inserts left LineasPro with only the seeded row 1.
    EXPECT_TRUE(pruebas::Textos(empresa.db(), "select CodigoLinea from LineasPro") == pruebas::FilasTexto{"1"});

    // Special prices are changed, never added, from here.
    mensajes->limpia();
    vistas.clear();
    // Kind 17 is not shown as a page; its insert is refused with a message, and no card opens.
    DMFactu().TipoConsulta = 17;
    hub->Comandos().Inserta();
    EXPECT_TRUE(vistas.empty());
    EXPECT_EQ(mensajes->textos(), QStringList{"Opción No Disponible. Utilize Modificación ..."});
}

TEST_F(EmpresaComandosTablas, FichaAusenteLoDiceYNoTocaLaPagina) {
    Siembra();
    // The class is registered and then removed from the registry, so the hub finds no card for
    // kind 74. It reports TextoNoDisponible and leaves the set in Browse.
    RegistroFormularios::Temporal quita("THLINEASPRODUCCION", {});
    RegistroFormularios::instancia().Quita("THLINEASPRODUCCION");
    hub->MuestraTipo(74);
    mensajes->limpia();
    DMFactu().TipoConsulta = 74;
    hub->Comandos().Inserta();
    EXPECT_EQ(abiertas, 0);
    EXPECT_EQ(mensajes->textos(), QStringList{RegistroFormularios::TextoNoDisponible("THLINEASPRODUCCION")});
    EXPECT_EQ(hub->ConjuntoTipo(74)->state(), Estado::Browse);
}

TEST(ComandosTablas, PropuestaBanco) {
    // An empty input proposes 572000001. Otherwise the trimmed code plus one is returned with its
    // nine digits kept: 572000099 gives 572000100, and " 572012345 " gives 572012346.
    const std::pair<const char*, const char*> casos[] = {{"", "572000001"},
                                                         {"572000001", "572000002"},
                                                         {"572000099", "572000100"},
                                                         {" 572012345 ", "572012346"}};
    for (const auto& [primero, propuesta] : casos) EXPECT_EQ(ComandosTablas::PropuestaBanco(primero), propuesta);
}

TEST_F(EmpresaComandosTablas, PrimerBancoPropone572000001) {
    // The template has no 5720 account, so the result is empty, and PropuestaBanco("") then yields
    // 572000001.
    EXPECT_EQ(ComandosTablas::UltimoBanco(), "");
    empresa.ejecuta("insert into Cuentas( CodigoCuentas, Denominacion ) values( '572000004', 'B4' )");
    empresa.ejecuta("insert into Cuentas( CodigoCuentas, Denominacion ) values( '572000012', 'B12' )");
    empresa.ejecuta("insert into Cuentas( CodigoCuentas, Denominacion ) values( '572000002', 'B2' )");
    // The result is the highest code, not the last one inserted: after 4, 12 and 2 it is
    // 572000012.
    EXPECT_EQ(ComandosTablas::UltimoBanco(), "572000012");
}

// ---------------------------------------------------------------------------------------------
// The masters hub's kinds: the window of the customer current in VClientes

TEST_F(EmpresaComandosTablas, VentanasDelClienteActual) {
    // Account 430000025 carries Codigo 25, which is what the VClientes filter below selects.
    pruebas::InsertaFila(empresa.db(), "Cuentas",
                         {{"CodigoCuentas", "430000025"}, {"Codigo", 25}, {"Denominacion", "CLIENTE VEINTICINCO"}});
    TIBDataGet& v = DMVistas().VClientes;
    v.close();
    // VClientes is reopened filtered to customer 25, so that customer is the current row for every
    // case.
    v.selectSql = QStringList{"select * from VClientes where Codigo = 25"};
    v.open();
    ASSERT_FALSE(v.isEmpty());
    struct Caso {
        int tipo;
        const char* clase;
        const char* titulo;
        // Pointer to the TDMFactu member that should receive the customer code. It is zeroed
        // before each case and expected to be 25 afterwards.
        qint32 TDMFactu::*campo;
    };
    const Caso casos[] = {
        {17, "THPRECIOSESPECIALES", "Mantenimiento Precios Especiales ...", &TDMFactu::ClientePreciosEspeciales},
        {19, "THREFERENCIASCLIENTES", "Mantenimiento Referencias Terceros ...", &TDMFactu::ClienteReferencias},
        {18, "THPERIODICOS", "Mantenimiento Conceptos Facturación Periodica ...", &TDMFactu::ClientePeriodicos},
        {12, "THPRECIOSMENSAJERIA", "Mantenimiento Precios Mensajeria ...", &TDMFactu::ClienteMensajeria},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tipo);
        Falsa(c.clase, {"ECliente"});
        DMFactu().*c.campo = 0;
        vistas.clear();
        DMFactu().TipoConsulta = quint8(c.tipo);
        hub->Comandos().Edita();
        ASSERT_EQ(vistas.size(), 1u);
        EXPECT_EQ(vistas[0].titulo, c.titulo);
        // The card shows the customer's name in ECliente and carries the code in its "Cliente"
        // property.
        EXPECT_EQ(vistas[0].textos.value("ECliente"), "CLIENTE VEINTICINCO");
        EXPECT_EQ(vistas[0].cliente.toInt(), 25);
        EXPECT_EQ(DMFactu().*c.campo, 25);
    }
    // No current customer: nothing opens on customer 0.
    v.close();
    v.selectSql = QStringList{"select * from VClientes where Codigo = -1"};
    v.open();
    vistas.clear();
    DMFactu().TipoConsulta = 17;
    hub->Comandos().Edita();
    EXPECT_TRUE(vistas.empty());
}

// ---------------------------------------------------------------------------------------------
// Search and print

TEST_F(EmpresaComandosTablas, BusquedaPreparaYRecargaConOk) {
    Siembra();
    Falsa("THBUSCARGENERAL", {"EBuscar"});
    hub->MuestraTipo(74);
    DMFactu().TipoConsulta = 74;
    // Accepting with EnteroBusqueda 1 imitates a row being chosen in the search form.
    respuesta = [](QDialog&) {
        DMFactu().EnteroBusqueda = 1;
        return int(QDialog::Accepted);
    };
    hub->Comandos().Busca();
    ASSERT_EQ(vistas.size(), 1u);
    // The search box starts with the current row's name, "LINEA UNO", and TipoBusqueda takes the
    // page's kind.
    EXPECT_EQ(vistas[0].textos.value("EBuscar"), "LINEA UNO");
    EXPECT_EQ(DMFactu().TipoBusqueda, 74);
    // Remunerations search as accounts.
    hub->MuestraTipo(44);
    DMFactu().TipoConsulta = 44;
    hub->Comandos().Busca();
    EXPECT_EQ(DMFactu().TipoBusqueda, 8);
    EXPECT_EQ(vistas.back().textos.value("EBuscar"), "TRABAJADOR");
    // The tables page control is enabled again after the search.
    EXPECT_TRUE(hub->PTablas->isEnabled());
}

TEST_F(EmpresaComandosTablas, ImpresionPorTipo) {
    Siembra();
    RegistraFichasVecinas();
    // Windows of the customer lists print from their own screens.
    const std::pair<int, const char*> avisos[] = {
        {17, "Opción no Disponible. Impresión desde Pantalla Precios ..."},
        {19, "Opción no Disponible. Impresión desde Pantalla Referencias ..."},
        {18, "Opción no Disponible. Impresión desde Pantalla Periodicos ..."},
        {12, "Opción no Disponible. Impresión desde Pantalla Precios Mensajeria ..."},
    };
    // Each customer-list kind prints only a notice and opens nothing, as abiertas confirms after
    // the loop.
    for (const auto& [tipo, aviso] : avisos) {
        mensajes->limpia();
        DMFactu().TipoConsulta = quint8(tipo);
        hub->Comandos().Imprime();
        EXPECT_EQ(mensajes->textos(), QStringList{aviso});
    }
    EXPECT_EQ(abiertas, 0);

    // A listed page: the listing form bound to the page's source, with its title.
    QString etiqueta, titulo;
    // Reads the listing form's label and title, then rejects it. Other dialogs are rejected
    // without being read.
    respuesta = [&](QDialog& d) {
        if (auto* l = qobject_cast<THLISTADOTABLAS*>(&d)) {
            etiqueta = l->Etiqueta->text();
            titulo = l->windowTitle();
        }
        return int(QDialog::Rejected);
    };
    const std::pair<int, const char*> listados[] = {{74, "Listado Lineas Produccion ..."},
                                                    {41, "Listado Gastos Autonomos ..."},
                                                    {35, "Listado Conceptos ..."}};
    for (const auto& [tipo, esperado] : listados) {
        hub->MuestraTipo(tipo);
        // The label is cleared per kind, so a value left from an earlier kind cannot satisfy the
        // check.
        etiqueta.clear();
        DMFactu().TipoConsulta = quint8(tipo);
        hub->Comandos().Imprime();
        EXPECT_EQ(etiqueta, esperado);
        EXPECT_EQ(titulo, "Listado Fichero y Tablas ...");
    }
    // The remunerations show their pending list instead, with the page's source off.
    hub->MuestraTipo(44);
    vistas.clear();
    DMFactu().TipoConsulta = 44;
    hub->Comandos().Imprime();
    ASSERT_EQ(vistas.size(), 1u);
    EXPECT_EQ(vistas[0].clase, "TLREMUNERACIONES");
    EXPECT_TRUE(vistas[0].fuenteMuda);
    // The banks page lists nothing.
    hub->MuestraTipo(36);
    vistas.clear();
    DMFactu().TipoConsulta = 36;
    hub->Comandos().Imprime();
    EXPECT_TRUE(vistas.empty());
}

// ---------------------------------------------------------------------------------------------
// Delete

TEST_F(EmpresaComandosTablas, BorradoConComprobacionDeUso) {
    Siembra();
    // The sales header points at representative 1, and the Autonomos row points at expense 1, so
    // code 1 is in use and code 2 is free for both kinds.
    empresa.ejecuta("insert into CabVentas( Documento, Periodo, Representante ) values( 1, '2026', 1 )");
    empresa.ejecuta("insert into Autonomos( Primario, Gasto ) values( 1, 1 )");
    EXPECT_TRUE(ComandosTablas::RepresentanteEnUso(1));
    EXPECT_FALSE(ComandosTablas::RepresentanteEnUso(2));
    EXPECT_TRUE(ComandosTablas::GastoEnUso(1));
    EXPECT_FALSE(ComandosTablas::GastoEnUso(2));

    struct Caso {
        int tipo;
        const char* tabla;
        const char* clave;
        int usado, libre;
    };
    const Caso casos[] = {
        {10, "Representantes", "CodigoRepresentantes", 1, 2},
        {41, "Gastos", "CodigoGasto", 1, 2},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tipo);
        hub->MuestraTipo(c.tipo);
        TIBDataGet* d = hub->ConjuntoTipo(c.tipo);
        // %3 is left open and filled later with the used or the free code.
        const QString contar = QString("select count(*) from %1 where %2 = %3").arg(c.tabla, c.clave);
        // The used one, current: refused, nothing deleted.
        d->first();
        ASSERT_EQ(d->fieldByName(c.clave).asInteger(), c.usado);
        mensajes->limpia();
        DMFactu().TipoConsulta = quint8(c.tipo);
        hub->Comandos().Borra();
        EXPECT_EQ(mensajes->textos(), QStringList{"Imposible Borrar ..."});
        EXPECT_EQ(pruebas::Textos(empresa.db(), contar.arg(c.usado)), pruebas::FilasTexto{"1"});
        // Both marked: the used one among them refuses the whole delete.
        hub->RejillaTipo(c.tipo)->selectAll();
        mensajes->limpia();
        d->first();
        d->next();
        hub->Comandos().Borra();
        EXPECT_EQ(mensajes->textos(), QStringList{"Imposible Borrar ..."});
        EXPECT_EQ(pruebas::Textos(empresa.db(), contar.arg(c.libre)), pruebas::FilasTexto{"1"});
        // Unmarking the rows makes the next delete act on the current row only.
        hub->RejillaTipo(c.tipo)->ClearSelectedRows();
        // The free one goes after the confirmation.
        hub->MuestraTipo(c.tipo);
        d = hub->ConjuntoTipo(c.tipo);
        d->first();
        d->next();
        ASSERT_EQ(d->fieldByName(c.clave).asInteger(), c.libre);
        mensajes->limpia();
        // Scripted replies: Si to the confirmation, then Ok to the message that follows; the free
        // row is then gone.
        mensajes->respuestas = {Respuesta::Si, Respuesta::Ok};
        hub->Comandos().Borra();
        EXPECT_EQ(pruebas::Textos(empresa.db(), contar.arg(c.libre)), pruebas::FilasTexto{"0"});
    }

    // Tables deleted from their cards only.
    hub->MuestraTipo(74);
    mensajes->limpia();
    DMFactu().TipoConsulta = 74;
    hub->Comandos().Borra();
    EXPECT_EQ(mensajes->textos(), QStringList{"Opción No Disponible ..., Modifique los Datos"});
    EXPECT_EQ(pruebas::Textos(empresa.db(), "select count(*) from LineasPro"), pruebas::FilasTexto{"1"});
}

// ---------------------------------------------------------------------------------------------
// Grid rules

TEST_F(EmpresaComandosTablas, ReglaCuentaDeRejilla) {
    empresa.ejecuta("insert into Cuentas( CodigoCuentas, Denominacion ) values( '430000001', 'CLIENTE UNO' )");
    QString masa, gasto;
    // The template must contain ledger 4300; its Masa is kept to compare with accepted inserts.
    ASSERT_TRUE(DMFactu().SacaDatosMaestroCuentas("4300", masa, gasto)) << "falta el mayor 4300 en la plantilla";
    QString siguiente;
    // The code expected when only the ledger "4300" is typed.
    DMFactu().GeneraCodigoCuenta("4300", siguiente);
    struct Caso {
        const char* tecleado;
        bool insertando;
        // Typing a ledger then a number pads the middle with zeros to nine digits: "430012" gives
        // 430000012, and "999912" gives 999900012. The field is filled even when the ledger is
        // missing and the input is refused. A taken code is refused only while inserting.
        QString queda;        // the field afterwards; empty: as before
        const char* mensaje;  // null: accepted
    };
    const Caso casos[] = {
        {"430", true, "", "Complete al Menos Cuenta de Mayor mínimo 4 Dígitos ..."},
        {"4300", true, siguiente, nullptr},
        {"430012", true, "430000012", nullptr},
        {"430000001", true, "430000001", "Codigo ya Existe ..."},
        {"430000001", false, "430000001", nullptr},
        {"999912", true, "999900012", "Cuenta de Mayor No Existe, Revise Maestro Cuentas ..."},
        // Longer than an account: refused before any lookup.
        {"4300123456", true, "", "Cuenta InCorrecta ..."},
    };
    hub->MuestraTipo(8);
    TIBDataGet& d = *hub->ConjuntoTipo(8);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tecleado);
        mensajes->limpia();
        if (c.insertando)
            d.Nuevo();
        else
            d.Modifica();
        // "X" is a sentinel: it lets a refusal that leaves the field untouched be told apart from
        // one that rewrote it.
        d.fieldByName("CodigoCuentas").setString("X");
        const bool valida = ComandosTablas::ReglaCuenta(d, c.tecleado);
        EXPECT_EQ(valida, c.mensaje == nullptr);
        EXPECT_EQ(mensajes->textos(), c.mensaje ? QStringList{c.mensaje} : QStringList{});
        EXPECT_EQ(d.fieldByName("CodigoCuentas").asString().trimmed(), c.queda.isEmpty() ? "X" : c.queda);
        // An accepted insert also copies the ledger's Masa into the row.
        if (valida && c.insertando) {
            EXPECT_EQ(d.fieldByName("Masa").asString().trimmed(), masa.trimmed());
        }
        // Each case is cancelled, so the next one starts on a fresh insert or edit.
        d.Cancela();
    }
}

TEST_F(EmpresaComandosTablas, ReglaCodigosEnterosDeRejilla) {
    // One row is seeded per kind: centre 4, zone 2 and currency 9.
    empresa.ejecuta("insert into CentrosCoste( CodigoCentrosCoste, Denominacion ) values( 4, 'TALLER' )");
    empresa.ejecuta("insert into ZonasVenta( CodigoZonasVentas, Denominacion ) values( 2, 'NORTE' )");
    empresa.ejecuta("insert into Divisas( CodigoDivisas, Denominacion ) values( 9, 'DOLAR' )");
    struct Caso {
        int tipo;
        const char* campo;
        int existente;
    };
    const Caso casos[] = {{20, "CodigoCentrosCoste", 4}, {21, "CodigoZonasVentas", 2}, {22, "CodigoDivisas", 9}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tipo);
        hub->MuestraTipo(c.tipo);
        TIBDataGet& d = *hub->ConjuntoTipo(c.tipo);
        d.Nuevo();
        mensajes->limpia();
        // Typing 0 proposes the next code: with only centre 4 present, the field becomes 5.
        EXPECT_TRUE(ComandosTablas::ReglaCodigoEntero(c.tipo, d, c.campo, 0));
        EXPECT_EQ(d.fieldByName(c.campo).asInteger(), c.existente + 1);
        // The existing code is refused while inserting; a free one, existing plus 5, is accepted.
        EXPECT_FALSE(ComandosTablas::ReglaCodigoEntero(c.tipo, d, c.campo, c.existente));
        EXPECT_EQ(mensajes->textos(), QStringList{"Codigo ya Existe ..."});
        EXPECT_TRUE(ComandosTablas::ReglaCodigoEntero(c.tipo, d, c.campo, c.existente + 5));
        d.Cancela();
        // A row being changed keeps its code.
        d.first();
        d.Modifica();
        mensajes->limpia();
        // While changing a row, its own existing code passes with no message.
        EXPECT_TRUE(ComandosTablas::ReglaCodigoEntero(c.tipo, d, c.campo, c.existente));
        EXPECT_TRUE(mensajes->textos().isEmpty());
        d.Cancela();
    }
}

}  // namespace
