// The entity menu of the search: its entries for each edition and kind, switching the open window
// to another entity through it (the kind rewritten, the tab and its search fields prepared, the
// entry marked), entries without an action, and the window's own shortcuts.
#include <gtest/gtest.h>
#include <QAction>
#include <QTest>

#include "ClienteServidor/Facturacion/busqueda/RejillaBusqueda.h"
#include "ClienteServidor/Facturacion/busqueda/THBUSCARGENERAL.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "IBObjetos/db/DataSet.h"
#include "IBObjetos/ui/TIBComboBox.h"
#include "IBObjetos/ui/TIBEditGet.h"
#include "IBObjetos/ui/TIBMenuCombo.h"
#include "IBObjetos/ui/TIBXComboGet.h"
#include "tests/ClienteServidor/Facturacion/busqueda/BusquedaPrueba.h"

namespace {

QStringList Entradas(const QComboBox* c) {
    QStringList r;
    for (int i = 0; i < c->count(); ++i) r << c->itemText(i);
    return r;
}

class EmpresaEntidadesTest : public pruebas::ConBusqueda {
protected:
    void SetUp() override {
        ConBusqueda::SetUp();
        TAp().EdicionCompleta = 0;  // the standard edition unless a case says otherwise
    }
    TIBComboBox* Menu() { return Ventana().MCBusquedas->Lista(); }
    QString Marcada() { return Menu()->currentIndex() < 0 ? QStringLiteral("<ninguna>") : Menu()->currentText(); }
    QAction* Accion(const char* nombre) {
        return Ventana().ActionList1->findChild<QAction*>(QString::fromLatin1(nombre));
    }
    // The user picks the entry in the dropped-down list.
    void EligeMenu(const QString& entrada) {
        const int i = Menu()->findText(entrada);
        ASSERT_GE(i, 0) << entrada.toStdString();
        Menu()->showPopup();
        Menu()->setCurrentIndex(i);
        emit Menu()->activated(i);
        Menu()->hidePopup();
        QCoreApplication::processEvents();
    }
};

TEST_F(EmpresaEntidadesTest, DeClientesAProveedoresPorElMenu) {
    Ejecuta(
        "insert into Cuentas (CodigoCuentas, Codigo, Denominacion, NombreComercial, Nif, PlanGeneral, Visible, "
        "Obsoleto, Tarifa) values ('400000901', 901, 'PROVEEDOR DEL MENU', 'MENU', 'A90190190', 'N', 'Si', 'No', '1')");
    THBUSCARGENERAL& f = Abre(0);
    ASSERT_EQ(f.PestanaActual(), "TClientes");
    EXPECT_EQ(Marcada(), "Clientes");

    EligeMenu(QStringLiteral("Proveedores"));
    EXPECT_EQ(f.Peticion.TipoBusqueda, 3);
    EXPECT_EQ(f.PestanaActual(), "TProveedores");
    EXPECT_EQ(Entradas(f.CBuscar), (QStringList{"Denominación", "Nombre Comercial", "Nif", "Código", "Contable"}));
    EXPECT_EQ(f.CBuscar->currentIndex(), 0);
    EXPECT_EQ(f.windowTitle(), "Buscar Proveedores");
    EXPECT_EQ(Marcada(), "Proveedores");
    EXPECT_TRUE(f.CBuscar->hasFocus() || QApplication::focusWidget() == nullptr);
    EXPECT_TRUE(Columna("Denominacion").contains("PROVEEDOR DEL MENU"));

    // The suppliers' search works as if opened for them: the choice returns the supplier.
    Busca(QStringLiteral("Código"), QStringLiteral("901"));
    EXPECT_EQ(Elige(0), 1);
    EXPECT_EQ(DMFactu().ProveedorBusqueda, 901);
}

TEST_F(EmpresaEntidadesTest, LasEntradasDelMenuSegunEdicionYTipo) {
    const QStringList estandar = {"Clientes",
                                  "Proveedores",
                                  "Articulos",
                                  "MultiAlmacen",
                                  "Documentos Compras",
                                  "Documentos Ventas",
                                  "Cobros Pendientes",
                                  "Pagos Pendientes",
                                  "Formas Pago",
                                  "Representantes",
                                  "Cuentas",
                                  "Conceptos",
                                  "Referencias Clientes",
                                  "Centros Coste",
                                  "Divisas",
                                  "Agencias TTe",
                                  "Zonas Venta",
                                  "Documentos Traspases MultiAlmacen",
                                  "Documentos Regularizaciones Stocks",
                                  "Pedidos Compras",
                                  "Pedidos Ventas",
                                  "Coste Nivel",
                                  "Formato",
                                  "Color",
                                  "Calidad",
                                  "Tarifas Precios",
                                  "Tarifas Tanto",
                                  "Vehiculos",
                                  "Apuntes",
                                  "Almacenes",
                                  "Diario Autónomos",
                                  "Libro De Bancos",
                                  "Multi Códigos",
                                  "Gastos Ingresos",
                                  "Ubicaciones",
                                  "Procesador Textos",
                                  "Hojas de Calculo",
                                  "Productos",
                                  "Tallas y Colores",
                                  "Articulos Precios",
                                  "Extracto Ventas"};
    const struct {
        quint8 edicion;
        quint8 tipo;
        QStringList entradas;
        QString marcada;
    } casos[] = {
        {0, 1, estandar, "Formas Pago"},
        {0, 26, {"Articulos Precios", "Extracto Ventas"}, "Articulos Precios"},
        {0, 41, estandar, "<ninguna>"},  // its entry is not in the list
        {1, 51, {"Pacientes", "Clinicas", "Doctores", "Materiales", "Productos", "Operarios"}, "Pacientes"},
        {1, 53, {"Pacientes", "Clinicas", "Doctores", "Materiales", "Productos", "Operarios"}, "Operarios"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(testing::Message() << "edición " << int(c.edicion) << ", tipo " << int(c.tipo));
        TAp().EdicionCompleta = c.edicion;
        Abre(c.tipo);
        EXPECT_EQ(Entradas(Menu()), c.entradas);
        EXPECT_EQ(Marcada(), c.marcada);
    }
}

TEST_F(EmpresaEntidadesTest, EntradasSinAccionYEntidadesFueraDeLaLista) {
    THBUSCARGENERAL& f = Abre(1);
    ASSERT_EQ(f.PestanaActual(), "TFormasPago");

    // No action of that caption: nothing changes.
    EligeMenu(QStringLiteral("Hojas de Calculo"));
    EXPECT_EQ(f.Peticion.TipoBusqueda, 1);
    EXPECT_EQ(f.PestanaActual(), "TFormasPago");

    // Case does not matter; the rates with a fixed amount keep their own kind and entry.
    f.MCBusquedas->EjecutaAccion(QStringLiteral("TARIFAS TANTO"));
    EXPECT_EQ(f.Peticion.TipoBusqueda, 15);
    EXPECT_EQ(f.PestanaActual(), "TTarifasPrecio");
    EXPECT_EQ(Marcada(), "Tarifas Tanto");
    EXPECT_EQ(Entradas(f.CBuscar), (QStringList{"Familia", "Denominacion"}));

    // An entity the standard list does not offer, through its action: no entry marked.
    ASSERT_TRUE(Accion("GastosAutonomos"));
    Accion("GastosAutonomos")->trigger();
    EXPECT_EQ(f.Peticion.TipoBusqueda, 41);
    EXPECT_EQ(f.PestanaActual(), "TGastoAutonomo");
    EXPECT_EQ(Marcada(), "<ninguna>");

    // Activated again (a maintenance form closed over it): still the entity switched to.
    f.FormActivate();
    EXPECT_EQ(f.PestanaActual(), "TGastoAutonomo");
    EXPECT_EQ(Marcada(), "<ninguna>");
}

TEST_F(EmpresaEntidadesTest, LosAtajosDeLaVentana) {
    THBUSCARGENERAL& f = Abre(0);
    ASSERT_TRUE(Accion("ArticulosPrecios"));
    ASSERT_TRUE(Accion("RedimensionarParrilla"));
    EXPECT_EQ(Accion("ArticulosPrecios")->shortcut(), QKeySequence(Qt::Key_F11));
    EXPECT_EQ(Accion("RedimensionarParrilla")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_G));
    // Each caption once: the menu runs the first action of a caption.
    QStringList textos;
    for (QAction* a : f.MCBusquedas->Acciones()) {
        EXPECT_FALSE(textos.contains(a->text(), Qt::CaseInsensitive)) << a->text().toStdString();
        textos << a->text();
    }

    // F11 from the search box: the article prices, with the menu of that kind.
    Pulsa(Qt::Key_F11, Qt::NoModifier, f.EBuscar);
    EXPECT_EQ(f.Peticion.TipoBusqueda, 26);
    EXPECT_EQ(f.PestanaActual(), "TArticulosPrecios");
    EXPECT_EQ(Marcada(), "Articulos Precios");
}

TEST_F(EmpresaEntidadesTest, ExtractoVentasDelArticuloMostradoOElYaElegido) {
    // From a tab of no article: the article already chosen; kind and menu stay.
    THBUSCARGENERAL& f = Abre(0);
    f.Resultado.CodigoBusqueda = QStringLiteral("PREVIO");
    f.MCBusquedas->EjecutaAccion(QStringLiteral("Extracto Ventas"));
    EXPECT_EQ(f.PestanaActual(), "TExtractoVentas");
    EXPECT_EQ(f.Peticion.TipoBusqueda, 0);
    EXPECT_EQ(QString(f.Resultado.CodigoBusqueda), "PREVIO");

    // From the article prices: the article of the row shown.
    Ejecuta(
        "insert into Articulos (CodigoArticulos, Denominacion, Familia, Producto, Visible, Obsoleto, Tarifa1, "
        "Dto1, Iva) values ('A001', 'MESA ROBLE', 'MUEBLES', 'Si', 'Si', 'No', 100, 10, 21)");
    Ejecuta(QStringLiteral("update or insert into Stocks (CodigoStocks, Periodo, UnidadesI) values ('A001', '%1', 3) "
                           "matching (CodigoStocks, Periodo)")
                .arg(TAp().Periodo));
    DMFactu().CodigoBusqueda = QStringLiteral("A001");
    THBUSCARGENERAL& p = Abre(26);
    ASSERT_EQ(p.PestanaActual(), "TArticulosPrecios");
    Busca(QStringLiteral("Código"), QStringLiteral("A001"));
    ASSERT_EQ(Columna("CodigoArticulos").value(0), "A001");
    p.Resultado.CodigoBusqueda = QStringLiteral("OTRO");
    p.MCBusquedas->EjecutaAccion(QStringLiteral("Extracto Ventas"));
    EXPECT_EQ(p.PestanaActual(), "TExtractoVentas");
    EXPECT_EQ(QString(p.Resultado.CodigoBusqueda), "A001");
    EXPECT_EQ(p.Peticion.TipoBusqueda, 26);
}

}  // namespace
