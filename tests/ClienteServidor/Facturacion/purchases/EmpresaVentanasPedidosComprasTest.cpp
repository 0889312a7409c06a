// The purchase-order screen's side windows on a company copy, run from its process menu: the
// list of the supplier's articles to order printed (and refused without a supplier), the "Datos
// Extra" page with the names behind the codes, the observations typed in their window and stored
// at once, the statements opened on the order's supplier and line article, and the collection
// page opened on the order on screen.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMPedidos.h"
#include "ClienteServidor/Facturacion/negocio/compras/ListaPedirCompras.h"
#include "ClienteServidor/Facturacion/purchases/THPEDIDOSCOMPRAS.h"
#include "ClienteServidor/Facturacion/sales/THOBSERVACIONES.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/print/EntornoImpresion.h"
#include "IBObjetos/print/SistemaImpresoras.h"
#include "IBObjetos/print/TREPORTPANTALLA.h"
#include "IBObjetos/print/TSETUPIMPRESORA.h"
#include "IBObjetos/ui/TIBEditGet.h"
#include "IBObjetos/ui/TIBMenuCombo.h"
#include "tests/support/CapturasPrueba.h"
#include "tests/support/ModulosPrueba.h"

namespace {

// The utilities window as far as the order screen uses it: it tells which order the collection
// page would edit.
class VariosPrueba : public QDialog {
    Q_OBJECT
public:
    // The dialog keeps a reference to the caller's string, so that string must outlive the dialog;
    // nothing is copied back at the end.
    explicit VariosPrueba(QWidget* padre, QString& visto) : QDialog(padre), visto_(visto) {}
public slots:
    // Reads the order header dataset held in DMPedidos as it stands when the slot runs; a closed
    // or empty dataset gives "-", so a test can tell "no order" from a wrong one.
    void MuestraRecogida() {
        const TIBDataGet& c = DMPedidos().FCabPedidosCompras;
        // Trimmed so the number compares with "P00801" whatever padding the field brings.
        visto_ = c.active() && !c.isEmpty() ? c.fieldByName("Pedido").asString().trimmed() : QStringLiteral("-");
        // The accept is queued on a zero timer rather than called here, so it runs from the event
        // loop after this slot has returned.
        QTimer::singleShot(0, this, [this] { accept(); });
    }

private:
    QString& visto_;
};

// The fixture gives supplier 7 full address and bank fields, two articles of that supplier, a sale
// of 6 units of AZ01, order 801 with representative 3, payment 4 and warehouse 5 and Obs1 'antes',
// and order 802 with no supplier.
class EmpresaVentanasPedidosCompras : public pruebas::ConModulosEmpresa {
protected:
    void SetUp() override {
        // The base SetUp runs first so empresa and the modules exist before any insert.
        ConModulosEmpresa::SetUp();
        periodo = TAp().Periodo;
        // The statements run in list order; the Stocks update only reaches rows present when it
        // runs, so it stays after the two article inserts.
        for (const QString& sql : QStringList{
                 "insert into Representantes( CodigoRepresentantes, Denominacion ) values( 3, 'Luis Ramos' )",
                 "insert into FormasPago( CodigoFormasPago, Denominacion ) values( 4, 'Giro 60' )",
                 "insert into Almacenes( CodigoAlmacenes, Denominacion ) values( 5, 'Nave Sur' )",
                 "insert into Cuentas( CodigoCuentas, Codigo, TipoCuenta, Denominacion, ClaveVia, Direccion, Numero, "
                 "Postal, Poblacion, Provincia, Telefono, Contacto, NombreBanco, CuentaBanco, EntidadBanco, "
                 "SucursalBanco, DigitoControl, Periodo ) values( '400000007', 7, 'PRO', 'Ceramicas Siete', 'C/', "
                 "'Mayor', '12', '46001', 'Valencia', 'Valencia', '961', 'Ana', 'Banco Uno', '0001234567', '2100', "
                 "'0001', '55', '" + periodo + "' )",
                 "insert into Articulos( CodigoArticulos, Denominacion, Periodo, Stock, Proveedor1, Visible, Obsoleto ) "
                 "values( 'AZ01', 'Azulejo blanco', '" + periodo + "', 'Si', 7, 'Si', 'No' )",
                 "insert into Articulos( CodigoArticulos, Denominacion, Periodo, Stock, Proveedor1, Visible, Obsoleto ) "
                 "values( 'AZ02', 'Azulejo gris', '" + periodo + "', 'Si', 7, 'Si', 'No' )",
                 "update Stocks set UnidadesI = 40, PrecioUltimaN = 3.5",
                 "insert into CabVentas( Documento, Periodo, Albaran, Codigo, FechaAlb ) values( 1, '" + periodo +
                     "', 'B00001', 1, '" + periodo + "-03-10' )",
                 "insert into LinVentas( Primario, Documento, Periodo, Articulo, Unidades, TotalUnidades ) values( 1, "
                 "1, '" + periodo + "', 'AZ01', 6, 6 )",
                 "insert into CabPedidosCompras( Documento, Pedido, Codigo, Proveedor, Denominacion, Fecha, "
                 "FechaEntrega, Representante, FormaPago, Almacen, FechaPedido, FechaEntregaPedido, Obs1 ) values( "
                 "801, 'P00801', 7, '400000007', 'Ceramicas Siete', '1503', '200426', 3, 4, 5, '" + periodo +
                     "-03-15', '" + periodo + "-04-20', 'antes' )",
                 "insert into LinPedidosCompras( Primario, Documento, Articulo, Denominacion, Unidades, Pedidas, "
                 "TotalUnidades, Precio, Importe ) values( 1, 801, 'AZ02', 'Azulejo gris', 10, 10, 10, 3, 30 )",
                 // An order without supplier.
                 "insert into CabPedidosCompras( Documento, Pedido, Fecha ) values( 802, 'P00802', '1603' )"})
            empresa.ejecuta(sql);
    }
    // The printing environment is reset before the base TearDown, as ListadoParaPedir installs its
    // own printers and hooks in it.
    void TearDown() override {
        EntornoImpresion::reinicia();
        ConModulosEmpresa::TearDown();
    }

    // The screen on the order of that number, its first line current.
    std::unique_ptr<THPEDIDOSCOMPRAS> Pantalla(const QString& pedido) {
        // PedidoLocalizar is set before CargaPedidos loads the list.
        auto f = std::make_unique<THPEDIDOSCOMPRAS>();
        f->PedidoLocalizar = pedido;
        f->CargaPedidos();
        // Walks the header rows making each current until the current header's trimmed number
        // matches; with no match the loop ends on the last row and the EXPECT below records the
        // failure, but the screen is still returned.
        for (int i = 0; i < f->BCabPedidosCompras->rowCount(); ++i) {
            f->BCabPedidosCompras->setCurrentCell(i, 0);
            if (f->CabeceraActual().Pedido.trimmed() == pedido) break;
        }
        EXPECT_EQ(f->CabeceraActual().Pedido.trimmed(), pedido);
        QTableWidget* l = f->BLinPedidosCompras;
        // An order without lines leaves no line current.
        if (l->rowCount() > 0) l->setCurrentCell(0, f->ColumnaLinea("ARTICULO"));
        return f;
    }
    // Looks the field up by object name anywhere under TExtra; a missing one records a failure and
    // yields an empty string, so the comparison fails instead of dereferencing null.
    QString Extra(THPEDIDOSCOMPRAS& f, const char* nombre) {
        auto* e = f.TExtra->findChild<QLineEdit*>(QLatin1String(nombre));
        EXPECT_NE(e, nullptr) << nombre;
        return e ? e->text() : QString();
    }

    QString periodo;
};

// Expected values follow from the fixture: the delivery date is FechaEntregaPedido as dd/mm/yy,
// 20/04 plus the period's last two digits; the address is ClaveVia, Direccion, ", " and Numero;
// the account is CuentaBanco, then entity 2100 and branch 0001 joined as 21000001, then control
// digit 55.
TEST_F(EmpresaVentanasPedidosCompras, DatosExtraConLosNombresDeLosCodigos) {
    auto f = Pantalla("P00801");
    f->MCPedidosCompras->EjecutaAccion("Extras Cabeceras");
    EXPECT_EQ(f->PLineas->currentWidget(), f->TExtra);
    EXPECT_EQ(Extra(*f, "ENombreRepresentante"), "Luis Ramos");
    EXPECT_EQ(Extra(*f, "EFormaPago"), "Giro 60");
    EXPECT_EQ(Extra(*f, "ENombreAlmacen"), "Nave Sur");
    EXPECT_EQ(Extra(*f, "ENombreAgenciaTTe"), "");  // no carrier on the order
    EXPECT_EQ(Extra(*f, "EFechaEntrega"), "20/04/" + periodo.right(2));
    EXPECT_EQ(Extra(*f, "EDireccion"), "C/ Mayor, 12");
    EXPECT_EQ(Extra(*f, "EPoblacion"), "46001 Valencia");
    EXPECT_EQ(Extra(*f, "ECtaCte"), "0001234567 21000001 55");
    EXPECT_TRUE(mensajes->textos().isEmpty()) << mensajes->textos().join('|').toStdString();
    // The window is given a size before the capture so the page is drawn at that size.
    f->resize(1100, 600);
    EXPECT_FALSE(pruebas::Captura(*f, "THPEDIDOSCOMPRAS_DatosExtra").isEmpty());

    // Another order: nothing of the first one stays on the page.
    auto g = Pantalla("P00802");
    g->MCPedidosCompras->EjecutaAccion("Extras Cabeceras");
    EXPECT_EQ(Extra(*g, "ENombreRepresentante"), "");
    EXPECT_EQ(Extra(*g, "EDireccion"), "");
}

TEST_F(EmpresaVentanasPedidosCompras, ListadoParaPedirDelProveedor) {
    bool pantalla = false;
    QString captura;
    // One printer named "Laser Oficina"; the environment takes ownership, and the raw pointer is
    // kept only to read the print jobs it records.
    auto imp = std::make_unique<ImpresorasPrueba>(QStringList{"Laser Oficina"}, 0);
    ImpresorasPrueba* impresoras = imp.get();
    EntornoImpresion::reinicia(std::move(imp));
    // The flag is captured by reference, so setting it later changes what the next run of the
    // setup dialog chooses.
    EntornoImp().EjecutaDialogo = [&pantalla](TSETUPIMPRESORA& d) {
        d.KPantalla->setChecked(pantalla);
        d.PulsaOk();
        return d.result();
    };
    // Only a report preview window is captured; any other window shown is ignored.
    EntornoImp().MuestraVentana = [&captura](QDialog& ventana) {
        if (auto* v = qobject_cast<TREPORTPANTALLA*>(&ventana)) captura = pruebas::Captura(*v, "ListadoParaPedir");
    };

    // No supplier on the order: refused, nothing printed.
    auto g = Pantalla("P00802");
    g->MCPedidosCompras->EjecutaAccion("Listado para Pedir");
    EXPECT_EQ(mensajes->textos(), QStringList{ListaPedirCompras::TextoNoDisponible()});
    EXPECT_TRUE(impresoras->Trabajos.empty());

    mensajes->limpia();
    auto f = Pantalla("P00801");
    f->MCPedidosCompras->EjecutaAccion("Listado para Pedir");
    EXPECT_TRUE(mensajes->textos().isEmpty()) << mensajes->textos().join('|').toStdString();
    ASSERT_EQ(impresoras->Trabajos.size(), 1u);
    // The printed texts are joined with '|' so each expected piece can be searched as a substring.
    const QString texto = impresoras->Trabajos[0].textos.join('|');
    // Numbers print with a decimal comma, so PrecioUltimaN 3.5 is looked for as "3,5".
    for (const char* visto : {"ARTICULOS A PEDIR PROVEEDOR", "MARZO", "Ceramicas Siete", "AZ01", "AZ02",
                              "Azulejo blanco", "34,0", "3,5"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(visto))) << visto << "\n" << texto.toStdString();

    // With the screen box checked the output goes to the preview window, which the hook above
    // captures.
    pantalla = true;
    f->MCPedidosCompras->EjecutaAccion("Listado para Pedir");
    EXPECT_FALSE(captura.isEmpty());
}

// The observations window created by the factory records the four texts it opened with, types into
// the second and fourth fields, then accepts or rejects on the next event loop turn, according to
// acepta at that moment.
TEST_F(EmpresaVentanasPedidosCompras, ObservacionesTecleadasSeGuardanAlMomento) {
    bool acepta = true;
    QStringList vistas;
    RegistroFormularios::Temporal ventana("THOBSERVACIONES", [&](QWidget* padre) -> QWidget* {
        auto* o = new THOBSERVACIONES(padre);
        QTimer::singleShot(0, o, [o, &acepta, &vistas] {
            vistas = QStringList{o->EObservacion1->text(), o->EObservacion2->text(), o->EObservacion3->text(),
                                 o->EObservacion4->text()};
            o->EObservacion2->setText("Llamar antes de las 9");
            o->EObservacion4->setText("Muelle 2");
            if (acepta)
                o->BOkClick();
            else
                o->reject();
        });
        return o;
    });
    // Coalesce is needed because unset Obs2 to Obs4 are null, and concatenating a null makes the
    // whole SQL result null.
    const QString sql = "select Obs1 || '|' || coalesce( Obs2, '' ) || '|' || coalesce( Obs3, '' ) || '|' || "
                        "coalesce( Obs4, '' ) from CabPedidosCompras where Documento = 801";
    auto f = Pantalla("P00801");
    // Rejected first: the fields are typed but the row must still read "antes|||".
    acepta = false;
    f->MCPedidosCompras->EjecutaAccion("Observaciones");
    EXPECT_EQ(vistas, (QStringList{"antes", "", "", ""}));
    EXPECT_EQ(empresa.texto(sql), "antes|||");

    acepta = true;
    // Accepted: Obs1 keeps 'antes' and Obs3, left untouched, stays empty.
    f->MCPedidosCompras->EjecutaAccion("Observaciones");
    EXPECT_EQ(empresa.texto(sql), "antes|Llamar antes de las 9||Muelle 2");
    EXPECT_TRUE(mensajes->textos().isEmpty()) << mensajes->textos().join('|').toStdString();
}

TEST_F(EmpresaVentanasPedidosCompras, ExtractosConElProveedorYElArticuloDeLaLinea) {
    struct Visto {
        QString titulo, pagina;
        qint32 proveedor;
        QString articulo;
    };
    std::vector<Visto> vistos;
    // The statements window is a dialog built here with pages named like the real ones; on the
    // first event loop turn it records its title, the current page and the search filters in
    // DMFactu, then accepts.
    RegistroFormularios::Temporal extracto("THEXTRACTODOCUMENTO", [&vistos](QWidget* padre) -> QWidget* {
        auto* d = new QDialog(padre);
        auto* paginas = new QTabWidget(d);
        auto* venta = new QWidget;
        venta->setObjectName("TDocumentoVenta");
        auto* compra = new QWidget;
        compra->setObjectName("TDocumentoCompra");
        paginas->addTab(venta, "Ventas");
        paginas->addTab(compra, "Compras");
        auto* rejilla = new QTableWidget(compra);
        rejilla->setObjectName("BLinCompra");
        QTimer::singleShot(0, d, [d, paginas, &vistos] {
            vistos.push_back({d->windowTitle(), paginas->currentWidget()->objectName(), DMFactu().EnteroBusqueda,
                              QString(DMFactu().ArticuloBusqueda)});
            d->accept();
        });
        return d;
    });
    auto f = Pantalla("P00801");
    // Stale filters are set first; the expectations of 0 and "" show that each action overwrites
    // both filters, not only the one it uses.
    DMFactu().EnteroBusqueda = 77;  // an earlier statement's filters
    DMFactu().ArticuloBusqueda = "VIEJO";
    for (const char* e : {"Extracto Proveedor", "Extracto Articulo", "Extracto Articulo Proveedor"})
        f->MCPedidosCompras->EjecutaAccion(e);
    ASSERT_EQ(vistos.size(), 3u);
    // 7 is the supplier's Codigo and AZ02 the order's only line, made current by Pantalla.
    const Visto esperados[] = {{"Extracto Compras Proveedor", "TDocumentoCompra", 7, ""},
                               {"Extracto Compras Articulo", "TDocumentoCompra", 0, "AZ02"},
                               {"Extracto Compras Proveedor y Articulo", "TDocumentoCompra", 7, "AZ02"}};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(esperados[i].titulo.toStdString());
        EXPECT_EQ(vistos[i].titulo, esperados[i].titulo);
        EXPECT_EQ(vistos[i].pagina, esperados[i].pagina);
        EXPECT_EQ(vistos[i].proveedor, esperados[i].proveedor);
        EXPECT_EQ(vistos[i].articulo, esperados[i].articulo);
    }
    EXPECT_TRUE(mensajes->textos().isEmpty()) << mensajes->textos().join('|').toStdString();
}

TEST_F(EmpresaVentanasPedidosCompras, RecogidaSobreElPedidoEnPantalla) {
    QString visto;
    RegistroFormularios::Temporal varios("THVARIOSFACTURACION",
                                         [&visto](QWidget* padre) -> QWidget* { return new VariosPrueba(padre, visto); });
    auto f = Pantalla("P00801");
    // The collection page must see the header dataset positioned on the order shown on screen.
    f->MCPedidosCompras->EjecutaAccion("Recogida");
    EXPECT_EQ(visto, "P00801");
    EXPECT_TRUE(mensajes->textos().isEmpty()) << mensajes->textos().join('|').toStdString();
    // The header dataset is closed here so it is not left open for the tests that follow.
    DMPedidos().FCabPedidosCompras.close();
}

}  // namespace

#include "EmpresaVentanasPedidosComprasTest.moc"
