// The read-only aids of the order screen on a copy of the template company: the stock figures of
// the current line's article (the working period's, emptied for an article without stock
// control), the minimum-stock check and what it hands the below-minimum form, and the page
// "Datos Extra".
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMPedidos.h"
#include "ClienteServidor/Facturacion/negocio/pedidos/StockPedidos.h"
#include "ClienteServidor/Facturacion/orders/StockPedidosPantalla.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/ui/TIBEditGet.h"
#include "IBObjetos/ui/TIBPaginaControlGet.h"
#include "tests/ClienteServidor/Facturacion/orders/PantallaPedidosPrueba.h"
#include "tests/support/CapturasPrueba.h"

namespace {

// CrearAlEmpezar is set to false, and each test calls CreaFormulario itself once its article,
// order and stock data are in place.
class EmpresaStockPedidos : public pruebas::ConPantallaPedidos {
protected:
    EmpresaStockPedidos() { CrearAlEmpezar = false; }

    // An article of the working period with its stock row's figures.
    void Articulo(const QString& codigo, const QString& stock, const QString& estilo, double minimos, double limite,
                  double actuales, double servir, double recibir, double reservadas) {
        // Stock is the article's stock-control flag ("No" empties the figures) and Estilo takes
        // part in the minimum check. The update below only changes an existing stock row with this
        // code in the working period.
        EjecutaConValores(QStringLiteral("insert into Articulos (CodigoArticulos, Denominacion, Periodo, Stock, Estilo, "
                                         "Minimos, Limite) values (:P1, :P2, :P3, :P4, :P5, :P6, :P7)"),
                          {fb::Value(codigo), fb::Value(QStringLiteral("Articulo ") + codigo), fb::Value(TAp().Periodo),
                           fb::Value(stock), fb::Value(estilo), fb::Value(minimos), fb::Value(limite)});
        EjecutaConValores(QStringLiteral("update Stocks set UnidadesA = :P1, PendientesServir = :P2, PendientesRecibir = "
                                         ":P3, Reservadas = :P4 where CodigoStocks = :P5 and Periodo = :P6"),
                          {fb::Value(actuales), fb::Value(servir), fb::Value(recibir), fb::Value(reservadas),
                           fb::Value(codigo), fb::Value(TAp().Periodo)});
    }

    // An order whose only line has that article (with no units, so the stock row keeps its figures).
    void Pedido(const QString& articulo) {
        // Client 1 and order 1 with a single line, Primario 1. The line text is set only on that
        // line, so other lines show an empty ELineasTexto.
        InsertaCliente(1, QStringLiteral("Cliente Uno"));
        InsertaCabecera(1, {{"Pedido", QStringLiteral("A00001")}}, 1);
        InsertaLinea(1, 1, articulo, 0, 10);
        EjecutaConValores(QStringLiteral("update LinPedidosVentas set Texto = :P1 where Primario = 1"),
                          {fb::Value(QStringLiteral("Texto de la linea"))});
    }

    void Abre() {
        CreaFormulario(TTipoPedido::Pedido);
        f().resize(1100, 650);
        f().show();
        // The stock panel is filled for the current line only when MuestraStockArticulo is called,
        // so it is called again after each move to another line.
        f().MuestraStockArticulo();
    }

    QString Campo(const char* nombre) {
        auto* e = f().findChild<QLineEdit*>(QLatin1String(nombre));
        // A missing field yields "<sin campo>" instead of an empty string, so emptiness checks
        // cannot pass on a field that does not exist.
        return e ? e->text() : QStringLiteral("<sin campo>");
    }
};

TEST_F(EmpresaStockPedidos, PanelDeStockDelArticuloDeLaLinea) {
    Articulo("A1", "Si", "", 0, 0, 5, 3, 4, 1);
    Pedido("A1");
    // Tile firms see the stock page under the lines.
    modulos->OpVentas().AzulejoCV = QStringLiteral("Si");
    Abre();
    ASSERT_TRUE(f().Stock);
    EXPECT_EQ(Campo("EServir"), "3");
    EXPECT_EQ(Campo("ERecibir"), "4");
    EXPECT_EQ(Campo("EStockB"), "5");
    EXPECT_EQ(Campo("EServirB"), "3");
    EXPECT_EQ(Campo("ERecibirB"), "4");
    EXPECT_EQ(Campo("EReservadasB"), "1");
    // 5 - 3 + 4 - 1.
    EXPECT_EQ(Campo("EVirtualB"), "5");
    EXPECT_EQ(Campo("ELineasTexto"), "Texto de la linea");
    EXPECT_FALSE(pruebas::Captura(f(), QStringLiteral("THPEDIDOSVENTAS_stock")).isEmpty());
}

// Without stock control the figures go, the line's texts stay; another period's stock row is not
// this period's.
TEST_F(EmpresaStockPedidos, SinControlDeStockCamposVacios) {
    Articulo("A1", "Si", "", 0, 0, 5, 3, 4, 1);
    Articulo("B1", "No", "", 0, 0, 7, 2, 2, 0);
    Pedido("A1");
    InsertaLinea(1, 2, QStringLiteral("B1"), 0, 10);
    Abre();
    // A1's figures are on screen first, so the empty fields below prove that moving to B1 cleared
    // them.
    ASSERT_EQ(Campo("EStockB"), "5");
    ASSERT_TRUE(DMPedidos().FLinPedidosVentas.locate(QStringLiteral("Primario"), fb::Value(2.0)));
    f().MuestraStockArticulo();
    for (const char* c : {"EServir", "ERecibir", "EStockB", "EServirB", "ERecibirB", "EReservadasB", "EVirtualB"})
        EXPECT_TRUE(Campo(c).isEmpty()) << c;
    EXPECT_EQ(Campo("ELineasTexto"), "");

    // Only another period's stock row: nothing shown, not the last article's.
    ASSERT_TRUE(DMPedidos().FLinPedidosVentas.locate(QStringLiteral("Primario"), fb::Value(1.0)));
    f().MuestraStockArticulo();
    ASSERT_EQ(Campo("EStockB"), "5");
    // Moving A1's stock row to 1999 leaves the working period without a row, and the panel must
    // not keep the 5 shown before.
    EjecutaConValores(QStringLiteral("update Stocks set Periodo = '1999' where CodigoStocks = 'A1'"), {});
    f().MuestraStockArticulo();
    EXPECT_TRUE(Campo("EStockB").isEmpty());
}

TEST_F(EmpresaStockPedidos, ComprobacionDeMinimos) {
    const struct {
        const char* estilo;
        double actuales;
        bool abre;
    } casos[] = {{"Si", 10, true}, {"Si", 11, false}, {"No", 5, false}};
    int n = 0;
    for (const auto& c : casos)
        Articulo(QStringLiteral("M%1").arg(++n), "Si", QLatin1String(c.estilo), 10, 20, c.actuales, 5, 2, 0);
    Pedido("M1");
    n = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(std::to_string(n));
        const QString codigo = QStringLiteral("M%1").arg(++n);
        EjecutaConValores(QStringLiteral("update LinPedidosVentas set Articulo = :P1 where Primario = 1"),
                          {fb::Value(codigo)});
        CreaFormulario(TTipoPedido::Pedido);
        std::vector<pedidos::TMinimosArticulo> abiertos;
        // The hook only records what it is handed, so no form opens during the check.
        f().Stock->AbreBajoMinimos = [&abiertos](const pedidos::TMinimosArticulo& m) { abiertos.push_back(m); };
        f().CompruebaMinimos();
        ASSERT_EQ(abiertos.size(), c.abre ? 1u : 0u);
        // Actuales is checked even when the form does not open.
        EXPECT_DOUBLE_EQ(f().Stock->Minimos.Actuales, c.actuales);
        if (!c.abre) continue;
        // 10 + 2 - 5, and 20 - 7.
        EXPECT_DOUBLE_EQ(abiertos[0].Reales(), 7);
        ASSERT_TRUE(abiertos[0].Faltas());
        EXPECT_DOUBLE_EQ(*abiertos[0].Faltas(), 13);
    }
}

// The below-minimum form gets its page, its figures and the focus on its close button; a
// shortfall below nothing shows empty.
TEST_F(EmpresaStockPedidos, FormularioBajoMinimosRecibeLasCifras) {
    // Limite 5 is below the real 7, so the shortfall would be −2, and EFaltas is expected empty.
    Articulo("A1", "Si", "Si", 10, 5, 10, 5, 2, 0);
    Pedido("A1");
    CreaFormulario(TTipoPedido::Pedido);
    QMap<QString, QString> visto;
    QString pagina;
    RegistroFormularios::Temporal forma("THPEDIDOSBAJOMINIMOS", [&](QWidget* padre) -> QWidget* {
        auto* d = new QDialog(padre);
        auto* l = new QVBoxLayout(d);
        auto* t = new QTabWidget(d);
        l->addWidget(t);
        for (const char* p : {"TabPedidos", "TabControlAprovisionamiento"}) {
            auto* w = new QWidget;
            w->setObjectName(QLatin1String(p));
            t->addTab(w, QLatin1String(p));
        }
        for (const char* e : {"EActuales", "EServir", "ERecibir", "EMinimos", "EReales", "EFaltas"}) {
            auto* c = new QLineEdit(QStringLiteral("x"), d);
            c->setObjectName(QLatin1String(e));
            l->addWidget(c);
        }
        // The single-shot fires once the dialog's event loop runs. It records each field and the
        // current tab, then rejects the dialog so CompruebaMinimos returns.
        QTimer::singleShot(0, d, [&, d, t] {
            for (auto* c : d->findChildren<QLineEdit*>()) visto.insert(c->objectName(), c->text());
            pagina = t->currentWidget()->objectName();
            d->reject();
        });
        return d;
    });
    f().CompruebaMinimos();
    EXPECT_EQ(pagina, "TabControlAprovisionamiento");
    const QMap<QString, QString> esperado{{"EActuales", "10"}, {"EServir", "5"}, {"ERecibir", "2"},
                                         {"EMinimos", "10"},  {"EReales", "7"},  {"EFaltas", ""}};
    EXPECT_EQ(visto, esperado);
}

TEST_F(EmpresaStockPedidos, PaginaDatosExtra) {
    Articulo("A1", "Si", "", 0, 0, 5, 3, 4, 1);
    Pedido("A1");
    EjecutaConValores(QStringLiteral("update Cuentas set ClaveVia = 'C/', Direccion = 'Mayor', Numero = '5', Postal = "
                                     "'28001', Poblacion = 'Madrid', Provincia = 'Madrid', Telefono = '910000000', "
                                     "Movil = '600000000', Fax = '', Contacto = 'Ana', NombreComercial = 'Uno SL', "
                                     "NombreBanco = 'Banco', CuentaBanco = '0000001234', EntidadBanco = '2100', "
                                     "SucursalBanco = '0001', DigitoControl = '12' where Codigo = 1"),
                      {});
    // Any existing payment method will do; the lowest code is taken and its name is read back for
    // the check below.
    const qint32 forma = static_cast<qint32>(empresa.numero("select min(CodigoFormasPago) from FormasPago"));
    EjecutaConValores(QStringLiteral("update CabPedidosVentas set FormaPago = :P1, Divisa = null where Documento = 1"),
                      {fb::Value(forma)});
    Abre();
    f().CargaDatosExtra();
    f().PLineas->setCurrentWidget(f().TExtra);
    // Street type, street and number make "C/ Mayor, 5", and postcode and town make "28001
    // Madrid".
    EXPECT_EQ(Campo("EDireccion"), "C/ Mayor, 5");
    EXPECT_EQ(Campo("EPoblacion"), "28001 Madrid");
    // With Fax empty only phone and mobile appear, separated by a space.
    EXPECT_EQ(Campo("ETelefonos"), "910000000 600000000");
    EXPECT_EQ(Campo("EContacto"), "Ana");
    // Account, then entity and branch run together as "21000001", then the control digits.
    EXPECT_EQ(Campo("ECtaCte"), "0000001234 21000001 12");
    EXPECT_EQ(Campo("EFormaPago"),
              empresa.texto(QStringLiteral("select Denominacion from FormasPago where CodigoFormasPago = %1").arg(forma)));
    // The header's Divisa is null, so no currency name is shown.
    EXPECT_TRUE(Campo("ENombreDivisa").isEmpty());
    EXPECT_FALSE(pruebas::Captura(f(), QStringLiteral("THPEDIDOSVENTAS_extra")).isEmpty());
}

}  // namespace
