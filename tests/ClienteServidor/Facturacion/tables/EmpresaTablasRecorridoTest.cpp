// Every code table walked from "Mantenimiento Tablas" with its real card on a copy of the template
// company: the page shown, a new row typed into the card and saved, a change of its name, the
// generic search answered, the listing answered and, where the hub allows it, the delete.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <functional>
#include <memory>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "ClienteServidor/Facturacion/shell/THLISTADOTABLAS.h"
#include "ClienteServidor/Facturacion/tables/ComandosTablas.h"
#include "ClienteServidor/Facturacion/tables/FichaFamilia.h"
#include "ClienteServidor/Facturacion/tables/RegistroTablas.h"
#include "ClienteServidor/Facturacion/tables/THTABLAS.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/ui/TIBGet.h"
#include "IBObjetos/ui/TIBPaginaControlGet.h"
#include "tests/support/FilasPrueba.h"
#include "tests/support/ModulosPrueba.h"

namespace {

using core::Respuesta;

// One kind as the hub walks it: the table and its key and name columns, the key typed for the
// new row (empty: the card or the server gives it), what else the card needs typed, the rows the
// company needs first, and whether the hub deletes its rows.
struct Tabla {
    int tipo;
    const char* tabla;
    const char* clave;
    const char* nombre;
    const char* codigo;
    std::vector<std::pair<const char*, const char*>> extra;
    std::vector<const char*> siembra;
    bool borra = false;
    const char* busca = nullptr;  // the column the generic search starts from; none: no search
    bool lista = true;            // the listing form is offered
};

std::ostream& operator<<(std::ostream& o, const Tabla& t) { return o << "tipo " << t.tipo; }

const char* const kCliente =
    "insert into Cuentas( Codigo, CodigoCuentas, Denominacion ) values( 30, '430000030', 'CLIENTE TREINTA' )";

const std::vector<Tabla>& Tablas() {
    static const std::vector<Tabla> t = {
        {1, "FormasPago", "CodigoFormasPago", "Denominacion", "7", {{"Tanto01", "100"}}, {}, false, "Denominacion"},
        {35, "Conceptos", "CodigoConceptos", "Denominacion", "7", {}, {}},
        {15, "TarifasFamilia", "Familia", "Denominacion", "FAM7", {}, {}, true, nullptr, false},
        {16, "TarifasFamilia", "Familia", "Denominacion", "FAM7", {}, {}, true, nullptr, false},
        {37, "Vehiculo", "CodigoFlota", "Denominacion", "", {{"Matricula", "7777-BBB"}}, {}, false, "Matricula"},
        {86, "Vehiculo", "CodigoFlota", "Denominacion", "", {{"Matricula", "7-VA-77"}}, {}},
        {78, "FormatosPro", "CodigoFormato", "Denominacion", "F7", {{"Cliente", "30"}}, {kCliente}, false,
         "Denominacion"},
        {9, "Almacenes", "CodigoAlmacenes", "Denominacion", "7", {{"CuentaTPV", "430000001"}}, {}},
        {23, "AgenciasTTe", "CodigoAgenciasTTe", "Denominacion", "7", {}, {}},
        {22, "Divisas", "CodigoDivisas", "Denominacion", "7", {}, {}},
        {21, "ZonasVenta", "CodigoZonasVentas", "Denominacion", "7", {}, {}, false, "Denominacion"},
        {20, "CentrosCoste", "CodigoCentrosCoste", "Denominacion", "7", {}, {}},
        {31, "Articulos", "CodigoArticulos", "Denominacion", "MOD7", {}, {}},
        {32, "VFormato", "Codigo", "Formato", "F7", {}, {}},
        {33, "VCalidad", "Codigo", "Calidad", "C7", {}, {}},
        {34, "VColor", "Codigo", "Color", "K7", {}, {}},
    };
    return t;
}

class EmpresaTablasRecorrido : public pruebas::ConModulosEmpresa, public ::testing::WithParamInterface<Tabla> {
protected:
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        RegistraFormasTablas();
        TAp().EdicionCompleta = 0;
        TAp().PerfilUsuario = "Administrador";
        TAp().RaizArticulo = 4;  // the models page lists the codes of the root's length
        // The generic search is answered by a stand-in that records the text it was given.
        busqueda_ = std::make_unique<RegistroFormularios::Temporal>("THBUSCARGENERAL", [](QWidget* p) {
            auto* d = new QDialog(p);
            (new QLineEdit(d))->setObjectName("EBuscar");
            return d;
        });
        hub = std::make_unique<THTABLAS>();
        hub->EjecutaDialogo = [this](QDialog& d) {
            abiertas << (d.objectName().isEmpty() ? QString(d.metaObject()->className()) : d.objectName());
            return respuesta ? respuesta(d) : int(QDialog::Rejected);
        };
    }
    void TearDown() override {
        hub.reset();
        busqueda_.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ConModulosEmpresa::TearDown();
    }

    TIBDataGet& Conjunto() { return *hub->ConjuntoTipo(GetParam().tipo); }
    QString Actual(const char* columna) { return Conjunto().fieldByName(columna).asString().trimmed(); }
    bool Busca(const QString& codigo) {
        for (Conjunto().first(); !Conjunto().eof(); Conjunto().next())
            if (Actual(GetParam().clave) == codigo) return true;
        return false;
    }
    // The row saved: its name, read from the table.
    pruebas::FilasTexto Nombre(const QString& codigo) {
        const Tabla& t = GetParam();
        return pruebas::Textos(empresa.db(), QString("select %1 from %2 where %3 = '%4'")
                                                 .arg(QLatin1String(t.nombre), QLatin1String(t.tabla),
                                                      QLatin1String(t.clave), codigo));
    }
    // The card answered as a user would: the fields typed, then its save; the row it stood on.
    int Graba(QDialog& d, const std::function<void(TIBDataGet&)>& teclea) {
        auto* ficha = qobject_cast<FichaFamilia*>(&d);
        EXPECT_TRUE(ficha) << d.metaObject()->className();
        if (!ficha) return QDialog::Rejected;
        teclea(ficha->Conjunto());
        if (ficha->ECodigo) ficha->ECodigo->setText(ficha->Conjunto().fieldByName(GetParam().clave).asString());
        ficha->Grabar();
        EXPECT_TRUE(ficha->Guardada()) << mensajes->textos().join(" | ").toStdString();
        return ficha->result();
    }

    std::unique_ptr<THTABLAS> hub;
    QStringList abiertas;
    std::function<int(QDialog&)> respuesta;

private:
    std::unique_ptr<RegistroFormularios::Temporal> busqueda_;
};

TEST_P(EmpresaTablasRecorrido, AltaCambioBusquedaListadoYBorrado) {
    const Tabla& t = GetParam();
    for (const char* s : t.siembra) empresa.ejecuta(s);
    hub->MuestraTipo(t.tipo);
    ASSERT_EQ(DMFactu().TipoConsulta, t.tipo);
    ASSERT_NE(hub->ConjuntoTipo(t.tipo), nullptr);

    // The rows the page shows before the insert.
    QStringList antes;
    for (Conjunto().first(); !Conjunto().eof(); Conjunto().next()) antes << Actual(t.clave);

    // Insert: the card typed and saved; the row is in the table and the page stands on it.
    respuesta = [&](QDialog& d) {
        return Graba(d, [&](TIBDataGet& c) {
            if (*t.codigo) c.fieldByName(t.clave).setString(t.codigo);
            c.fieldByName(t.nombre).setString("ALTA RECORRIDO");
            for (const auto& [campo, valor] : t.extra) c.fieldByName(campo).setString(valor);
        });
    };
    hub->Comandos().Inserta();
    ASSERT_EQ(abiertas.size(), 1);
    EXPECT_EQ(Actual(t.nombre), "ALTA RECORRIDO");
    const QString codigo = Actual(t.clave);
    ASSERT_FALSE(codigo.isEmpty());
    if (*t.codigo) {
        EXPECT_EQ(codigo, t.codigo);
    }
    EXPECT_EQ(Nombre(codigo), pruebas::FilasTexto{"ALTA RECORRIDO"});
    EXPECT_TRUE(mensajes->mensajes.empty()) << mensajes->textos().join(" | ").toStdString();
    // The page still lists the rows it had: the saved code is where it stands, not where it starts
    // (the production formats start at the saved row's number, which is no order of theirs).
    if (t.tipo != 78) {
        for (const QString& c : antes) EXPECT_TRUE(Busca(c)) << c.toStdString();
        EXPECT_TRUE(Busca(codigo));
    }

    // Edit: the name changed on the card.
    respuesta = [&](QDialog& d) {
        return Graba(d, [](TIBDataGet& c) { c.fieldByName(GetParam().nombre).setString("CAMBIO RECORRIDO"); });
    };
    hub->Comandos().Edita();
    ASSERT_EQ(abiertas.size(), 2);
    EXPECT_EQ(Nombre(codigo), pruebas::FilasTexto{"CAMBIO RECORRIDO"});
    EXPECT_EQ(Actual(t.clave), codigo);

    // Search: the generic search starts from the current row's column; OK reloads the page.
    QString buscado;
    respuesta = [&](QDialog& d) {
        if (auto* e = d.findChild<QLineEdit*>("EBuscar")) buscado = e->text();
        return int(QDialog::Accepted);
    };
    abiertas.clear();
    hub->Comandos().Busca();
    if (t.busca) {
        ASSERT_EQ(abiertas.size(), 1);
        EXPECT_EQ(buscado, t.tipo == 37 ? "7777-BBB" : "CAMBIO RECORRIDO");
        EXPECT_EQ(DMFactu().TipoBusqueda, t.tipo);
    } else {
        EXPECT_TRUE(abiertas.isEmpty());
    }
    EXPECT_TRUE(hub->PTablas->isEnabled());

    // Print: the listing form with the page's title, answered.
    QString listado;
    respuesta = [&](QDialog& d) {
        if (auto* l = qobject_cast<THLISTADOTABLAS*>(&d)) listado = l->Etiqueta->text();
        return int(QDialog::Rejected);
    };
    hub->Comandos().Imprime();
    EXPECT_EQ(listado.isEmpty(), !t.lista);

    // Delete: the hub's own where allowed (after the confirmation), otherwise refused untouched.
    hub->MuestraTipo(t.tipo);
    ASSERT_TRUE(Busca(codigo)) << codigo.toStdString();
    mensajes->limpia();
    mensajes->respuestas = {Respuesta::Si, Respuesta::Ok};
    hub->Comandos().Borra();
    if (t.borra) {
        EXPECT_TRUE(Nombre(codigo).empty());
    } else {
        EXPECT_EQ(mensajes->textos(), QStringList{"Opción No Disponible ..., Modifique los Datos"});
        EXPECT_EQ(Nombre(codigo), pruebas::FilasTexto{"CAMBIO RECORRIDO"});
    }
}

INSTANTIATE_TEST_SUITE_P(Tipos, EmpresaTablasRecorrido, ::testing::ValuesIn(Tablas()),
                         [](const auto& i) { return "Tipo" + std::to_string(i.param.tipo); });

}  // namespace
