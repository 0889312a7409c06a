// The masters hub on a copy of the template company: the customers list from the number a search
// found, by edition; the option lists of the two editions; the products list by the moulds
// switch; the special-prices right; Escape and Alt; the main menu opening the hub on the page of
// its item; the address book's Enter opening the supplier's card; a picture of the hub.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <memory>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesModulos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMKestrima.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMVistas.h"
#include "ClienteServidor/Facturacion/masters/RegistroMaestros.h"
#include "ClienteServidor/Facturacion/masters/THCONSULTAS.h"
#include "ClienteServidor/Facturacion/shell/MenuPrincipal.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/ui/TIBComboBox.h"
#include "IBObjetos/ui/TIBGridGet.h"
#include "IBObjetos/ui/TIBMenuCombo.h"
#include "IBObjetos/ui/TIBPaginaControlGet.h"
#include "tests/support/CapturasPrueba.h"
#include "tests/support/FilasPrueba.h"
#include "tests/support/HubPrueba.h"
#include "tests/support/ModulosPrueba.h"

// A card as the address book sees it: the two code fields, the summary page, and a modal run
// that records what the hub did to it instead of waiting.
class FichaAgendaPrueba : public QDialog {
    Q_OBJECT
public:
    explicit FichaAgendaPrueba(QWidget* padre) : QDialog(padre) {
        (new QLineEdit(this))->setObjectName("ECodigo");
        (new QLineEdit(this))->setObjectName("ECodigoContable");
    }
    Q_INVOKABLE void MuestraDatos() { datos = true; }
    int exec() override {
        ++ejecutadas;
        titulo = windowTitle();
        codigoActivo = findChild<QLineEdit*>("ECodigo")->isEnabled();
        contableActivo = findChild<QLineEdit*>("ECodigoContable")->isEnabled();
        vistos = datos;
        return 1;
    }

    static inline int ejecutadas = 0;
    static inline QString titulo;
    static inline bool codigoActivo = true, contableActivo = true, vistos = false;
    bool datos = false;
};

namespace {

class EmpresaConsultas : public pruebas::ConHubEmpresa<THCONSULTAS> {
protected:
    THCONSULTAS& Hub() {
        hub = std::make_unique<THCONSULTAS>();
        return *hub;
    }

    // An account of the ledger given by its code; the database gives it its kind.
    void Cuenta(const QString& cuenta, int codigo, const QString& nombre, const pruebas::Columnas& mas = {}) {
        pruebas::Columnas c{{"CodigoCuentas", cuenta}, {"Codigo", codigo}, {"Denominacion", nombre},
                            {"Visible", "Si"},         {"Obsoleto", "No"}, {"Periodo", TAp().Periodo}};
        for (auto i = mas.begin(); i != mas.end(); ++i) c[i.key()] = i.value();
        pruebas::InsertaFila(empresa.db(), "Cuentas", c);
    }

    // The values of a column of every row of the list, walking it from its start.
    static QStringList Columna(TIBDataGet& d, const char* campo) {
        QStringList r;
        if (!d.active()) return r;
        for (d.first(); !d.eof(); d.next()) r << d.fieldByName(campo).asString().trimmed();
        return r;
    }
};

TEST_F(EmpresaConsultas, ClientesDesdeElNumeroBuscadoPorEdicion) {
    Cuenta("430009001", 9001, "ALFA");
    Cuenta("430009002", 9002, "OCULTO", {{"Visible", "No"}});
    Cuenta("430009003", 9003, "VIEJO", {{"Obsoleto", "Si"}});
    Cuenta("430009004", 9004, "DELTA");
    Cuenta("430008999", 8999, "ANTES");
    Cuenta("430009005", 9005, "PLAN VIEJO", {{"PlanGeneral", "V"}});
    Cuenta("430009006", 9006, "CLINICA");
    empresa.ejecuta("update Cuentas set TipoCuenta = 'ILC' where CodigoCuentas = '430009006'");
    Cuenta("400009007", 9007, "PROVEEDOR");

    DMFactu().ClienteBusqueda = 9001;
    DMFactu().CuentaBusqueda = "440000001";
    THCONSULTAS& h = Hub();
    h.MuestraClientes();
    EXPECT_EQ(DMFactu().TipoConsulta, 0);
    EXPECT_EQ(h.PFicheros->currentWidget(), h.TClientes);
    EXPECT_EQ(h.Etiqueta->text(), "Clientes");
    EXPECT_EQ(QString(DMFactu().CuentaBusqueda), "4300");
    // On the searched customer, the rows before it read too.
    EXPECT_EQ(Columna(DMFactu().FCuentas, "Codigo"), QStringList({"8999", "9001", "9004"}));
    EXPECT_EQ(h.BClientes->model()->rowCount(), 3);

    // The laboratory edition: customers and clinics, hidden and obsolete ones too.
    TAp().EdicionCompleta = 1;
    DMFactu().CuentaBusqueda = "430000123";
    h.CargaClientes();
    EXPECT_EQ(QString(DMFactu().CuentaBusqueda), "430000123");
    EXPECT_EQ(Columna(DMFactu().FCuentas, "Codigo"), QStringList({"8999", "9001", "9002", "9003", "9004", "9006"}));

    // Suppliers from their own number on, the account sent back to the suppliers' ledger.
    TAp().EdicionCompleta = 0;
    DMFactu().ProveedorBusqueda = 9007;
    DMFactu().CuentaBusqueda = "400100002";
    h.MuestraProveedores();
    EXPECT_EQ(QString(DMFactu().CuentaBusqueda), "4000");
    EXPECT_EQ(Columna(DMFactu().FCuentas, "Denominacion"), QStringList({"PROVEEDOR"}));
    EXPECT_EQ(h.PFicheros->currentWidget(), h.TProveedores);
}

TEST_F(EmpresaConsultas, OpcionesYPaginasPorEdicion) {
    const auto entradas = [](THCONSULTAS& h) {
        QStringList r;
        for (int i = 0; i < h.MCConsultas->Lista()->count(); ++i) r << h.MCConsultas->Lista()->itemText(i);
        return r;
    };
    {
        THCONSULTAS& h = Hub();
        EXPECT_EQ(entradas(h), THCONSULTAS::OpcionesGenerales());
        EXPECT_EQ(entradas(h).size(), 29);
        EXPECT_TRUE(h.PFicheros->tabBar()->isHidden());
        EXPECT_TRUE(h.BSalidaMenu->isHidden());
        // Without the tiles option the customers' VAT and country columns are hidden.
        EXPECT_FALSE(h.BClientes->EsColumnaVisible("TipoIva"));
        EXPECT_TRUE(h.BClientes->EsColumnaVisible("NombreComercial"));
        // The caption "Agenda" has no action: choosing it changes nothing.
        EXPECT_FALSE(h.EjecutaOpcion("Agenda"));
        EXPECT_TRUE(h.EjecutaOpcion("articulos obsoletos"));
        EXPECT_EQ(h.Etiqueta->text(), "Articulos Obsoletos");
        EXPECT_EQ(h.VerObsoletos, 1);
    }
    TAp().EdicionCompleta = 1;
    OpModulos().ValoracionDocumentoPR = "Materiales";
    OpVentas().AzulejoCV = "Si";
    OpVentas().PantallaTactilCV = "Si";
    THCONSULTAS& h = Hub();
    // The touch layout: large option combo, wider code columns, the way back to the menu.
    EXPECT_EQ(h.MCConsultas->height(), 40);
    EXPECT_EQ(h.BClientes->Columns[h.BClientes->IndiceColumna("CodigoCuentas")]->Width(), 110);
    EXPECT_EQ(h.BArticulos->Columns[h.BArticulos->IndiceColumna("CodigoArticulos")]->Width(), 140);
    EXPECT_FALSE(h.BSalidaMenu->isHidden());
    EXPECT_EQ(entradas(h), THCONSULTAS::OpcionesLaboratorio());
    EXPECT_EQ(h.BProducto->Columns[2]->FieldName, "MTarifa1");
    EXPECT_EQ(h.BProducto->Columns[7]->FieldName, "MTarifa6");
    EXPECT_FALSE(h.BClientes->EsColumnaVisible("NombreComercial"));
    EXPECT_TRUE(h.EjecutaOpcion("Materiales Obsoletos"));
    EXPECT_EQ(DMFactu().TipoConsulta, 54);
    EXPECT_EQ(h.PFicheros->currentWidget(), h.TMaterial);
    EXPECT_EQ(h.Etiqueta->text(), "Materiales ");
    EXPECT_TRUE(DMKestrima().VMaterial.active());
}

TEST_F(EmpresaConsultas, ProductosYEscandallosPorMoldes) {
    for (const auto& [codigo, producto] : {std::pair{"ZZPROD1", "Si"}, {"ZZPROD2", "No"}, {"ZZPROD3", "Pn"}})
        pruebas::InsertaFila(
            empresa.db(), "Articulos",
            {{"CodigoArticulos", codigo}, {"Denominacion", codigo}, {"Producto", producto}, {"Obsoleto", "No"}});
    DMFactu().CodigoBusqueda = "ZZ";

    struct Caso {
        const char* moldes;
        quint8 molde;
        int tipo;
        const char* etiqueta;
    };
    // Without moulds the label stays as the list before it left it.
    for (const Caso& c : {Caso{"No", 1, 29, "Clientes"}, Caso{"Si", 1, 76, "Productos Materiales"},
                          Caso{"Si", 2, 76, "Productos Operaciones"}}) {
        OpModulos().MoldesCeramicosPR = c.moldes;
        DMFactu().TipoProductoMolde = c.molde;
        THCONSULTAS& h = Hub();
        ASSERT_TRUE(h.EjecutaOpcion("Productos y Escandallos"));
        EXPECT_EQ(DMFactu().TipoConsulta, c.tipo) << c.moldes;
        EXPECT_EQ(h.Etiqueta->text(), c.etiqueta);
        EXPECT_EQ(h.PFicheros->currentWidget(), h.TBArticulos);
        EXPECT_EQ(Columna(DMFactu().FArticulos, "CodigoArticulos"), QStringList({"ZZPROD1", "ZZPROD3"}));
    }
}

TEST_F(EmpresaConsultas, PreciosEspecialesPidenElDerecho) {
    struct Caso {
        const char* perfil;
        const char* opcion;
        int tipo;  // the kind after the option
        bool aviso;
    };
    const Caso casos[] = {
        {"Jefe Tienda", "Precios Especiales", 0, true},
        {"Jefe Tienda", "Precios Aridos Granel", 0, true},
        {"Jefe Contable", "Precios Especiales", 17, false},
        {"Administrador", "Precios Aridos Granel", 56, false},
    };
    for (const Caso& c : casos) {
        TAp().PerfilUsuario = c.perfil;
        DMFactu().TipoConsulta = 0;
        THCONSULTAS& h = Hub();
        h.PFicheros->setCurrentWidget(h.TabAgenda);
        mensajes->limpia();
        h.EjecutaOpcion(c.opcion);
        EXPECT_EQ(DMFactu().TipoConsulta, c.tipo) << c.perfil << " " << c.opcion;
        EXPECT_EQ(mensajes->textos(), c.aviso ? QStringList{"Usuario No Autorizado ..."} : QStringList());
        // A refusal leaves the list as it was.
        EXPECT_EQ(h.PFicheros->currentWidget(), c.aviso ? h.TabAgenda : h.TClientes);
    }
}

TEST_F(EmpresaConsultas, EscapeCierraYAltLlevaAlMenu) {
    THCONSULTAS& h = Hub();
    h.MuestraClientes();
    h.show();
    QApplication::setActiveWindow(&h);
    h.BClientes->setFocus();
    QCoreApplication::processEvents();
    QTest::keyRelease(h.BClientes, Qt::Key_Alt);
    EXPECT_EQ(QApplication::focusWidget(), h.MCConsultas->Lista());

    DMFactu().DocumentoVuelta = 3;
    h.BClientes->setFocus();
    QTest::keyClick(h.BClientes, Qt::Key_Escape);
    EXPECT_FALSE(h.isVisible());
    EXPECT_EQ(DMFactu().DocumentoVuelta, 0);
}

TEST_F(EmpresaConsultas, ElMenuPrincipalAbreElHubEnLaPaginaDeSuElemento) {
    RegistraTHCONSULTAS();
    Cuenta("430009101", 9101, "CLIENTE MENU");
    DespachoMenu despacho(DMFactu(), nullptr);
    QList<QWidget*> mostradas;
    despacho.MuestraHija = [&](QWidget* w) { mostradas << w; };
    const auto instancia = [&] { return qobject_cast<THCONSULTAS*>(despacho.Instancia("THCONSULTAS")); };

    ASSERT_TRUE(despacho.Ejecuta("MMenuFacturacion", "Ficheros2"));
    THCONSULTAS* h = instancia();
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->windowTitle(), "Mantenimiento Ficheros");
    EXPECT_EQ(h->PFicheros->currentWidget(), h->TClientes);
    EXPECT_EQ(DMFactu().TipoConsulta, 0);
    EXPECT_TRUE(DMFactu().FCuentas.active());

    // Once: the same window, on the page the item asks for.
    DMFactu().CodigoBusqueda = QString();
    ASSERT_TRUE(despacho.Ejecuta("MMenuFacturacion", "MAzulejo"));
    EXPECT_EQ(instancia(), h);
    EXPECT_EQ(h->PFicheros->currentWidget(), h->TAzulejo);
    EXPECT_EQ(h->MCConsultas->Lista()->currentText(), "Azulejos");
    EXPECT_EQ(DMFactu().TipoConsulta, 48);

    ASSERT_TRUE(despacho.Ejecuta("MMenuFacturacion", "MPartida"));
    EXPECT_EQ(h->PFicheros->currentWidget(), h->TBArticulos);
    EXPECT_EQ(DMFactu().TipoConsulta, 64);
    EXPECT_EQ(h->Etiqueta->text(), "Partidas");

    ASSERT_TRUE(despacho.Ejecuta("MMenuKestrima", "Proveedores1"));
    EXPECT_EQ(h->PFicheros->currentWidget(), h->TProveedores);
    EXPECT_EQ(DMFactu().TipoConsulta, 3);
    EXPECT_EQ(h->Etiqueta->text(), "Proveedores");

    ASSERT_TRUE(despacho.Ejecuta("MMenuKestrima", "Materiales1"));
    EXPECT_EQ(h->PFicheros->currentWidget(), h->TMaterial);
    EXPECT_EQ(DMFactu().TipoConsulta, 54);
    EXPECT_EQ(mostradas.size(), 5);
    delete h;
}

TEST_F(EmpresaConsultas, IntroEnLaAgendaAbreLaFichaDelProveedor) {
    Cuenta("400009201", 9201, "PROVEEDOR AGENDA");
    Cuenta("430009202", 9202, "CLIENTE AGENDA");
    RegistroFormularios::Temporal ficha("THPROVEEDORES", [](QWidget* p) { return new FichaAgendaPrueba(p); });
    FichaAgendaPrueba::ejecutadas = 0;

    THCONSULTAS& h = Hub();  // its creation empties the search fields
    DMFactu().CuentaBusqueda = "400009201";
    h.MuestraAgenda();
    EXPECT_EQ(DMFactu().TipoConsulta, 77);
    EXPECT_EQ(h.Etiqueta->text(), "Agenda ");
    EXPECT_EQ(DMVistas().VAgenda.fieldByName("Denominacion").asString().trimmed(), "PROVEEDOR AGENDA");

    QTest::keyClick(h.BAgenda, Qt::Key_Return);
    EXPECT_EQ(FichaAgendaPrueba::ejecutadas, 1);
    EXPECT_EQ(FichaAgendaPrueba::titulo, DMFactu().MontaTitulo("Mantenimiento Proveedores "));
    EXPECT_FALSE(FichaAgendaPrueba::codigoActivo);
    EXPECT_FALSE(FichaAgendaPrueba::contableActivo);
    EXPECT_TRUE(FichaAgendaPrueba::vistos);
    // The customers dataset keeps that one account until a list is loaded again.
    EXPECT_EQ(Columna(DMFactu().FCuentas, "CodigoCuentas"), QStringList({"400009201"}));

    // A customer's row asks for the customer card, which this test has not registered.
    ASSERT_TRUE(DMVistas().VAgenda.locate("CodigoCuentas", fb::Value("430009202")));
    mensajes->limpia();
    h.AbreFichaAgenda();
    EXPECT_EQ(FichaAgendaPrueba::ejecutadas, 1);
    EXPECT_EQ(Columna(DMFactu().FCuentas, "CodigoCuentas"), QStringList({"430009202"}));
}

TEST_F(EmpresaConsultas, Captura) {
    const char* nombres[] = {"AZULEJOS DEL LEVANTE SL", "CERAMICAS MEDITERRANEO SA", "DISTRIBUCIONES GARCIA",
                             "FERRETERIA LA UNION", "MATERIALES CONSTRUCCION PEREZ"};
    int n = 9301;
    for (const char* nombre : nombres) {
        Cuenta(QString("43000%1").arg(n), n, nombre,
               {{"Nif", QString("B4600%1").arg(n)},
                {"Telefono", "963 000 111"},
                {"EMail", "info@ejemplo.es"},
                {"NombreComercial", QString(nombre).section(' ', 0, 0)},
                {"FormaPago", 1}});
        ++n;
    }
    DMFactu().ClienteBusqueda = 9301;
    THCONSULTAS& h = Hub();
    h.resize(1100, 560);
    h.MuestraClientes();
    EXPECT_FALSE(pruebas::Captura(h, "THCONSULTAS").isEmpty());

    // The touch layout on the address book.
    OpVentas().PantallaTactilCV = "Si";
    THCONSULTAS& t = Hub();
    t.resize(1100, 560);
    t.MuestraAgenda();
    EXPECT_FALSE(pruebas::Captura(t, "THCONSULTASTactil").isEmpty());
}

}  // namespace

#include "EmpresaConsultasTest.moc"
