// The below-minimum orders screen on a company copy, driven by its keys: the page it opens on, the
// automatic series, the kind and rule combos locking what they do not ask, orders written from
// what was typed, a run refused with nothing written, the listing's selection, and the figures
// page the sales-order screen fills.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/purchases/RegistroCompras.h"
#include "ClienteServidor/Facturacion/purchases/THPEDIDOSBAJOMINIMOS.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "IBObjetos/core/FuenteDatos.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/db/DataSet.h"
#include "IBObjetos/print/IBQReportGet.h"
#include "IBObjetos/ui/TIBBoton.h"
#include "IBObjetos/ui/TIBComboBox.h"
#include "IBObjetos/ui/TIBEditGet.h"
#include "IBObjetos/ui/TIBMenuCombo.h"
#include "IBObjetos/ui/TIBPaginaControlGet.h"
#include "IBObjetos/ui/TIBXComboGet.h"
#include "tests/support/CapturasPrueba.h"
#include "tests/support/ModulosPrueba.h"

namespace {

class EmpresaTHPEDIDOSBAJOMINIMOS : public pruebas::ConModulosEmpresa {
protected:
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        RegistraFormasCompras();
        OpVentas().DiscoCV = QStringLiteral("No");
        OpCompras().SeriePedidoAutomatico = QString();
        const QString periodo = TAp().Periodo;
        empresa.ejecuta("insert into Cuentas( CodigoCuentas, Codigo, TipoCuenta, Denominacion )"
                        " values( '400000001', 1, 'PRO', 'Ceramicas Levante SA' )");
        empresa.ejecuta("insert into Cuentas( CodigoCuentas, Codigo, TipoCuenta, Denominacion )"
                        " values( '400000002', 2, 'PRO', 'Tuberias del Sur SL' )");
        // Two short articles of two suppliers, one above its limit.
        const auto articulo = [&](const char* codigo, int proveedor, double actuales) {
            empresa.ejecuta(QStringLiteral("insert into Articulos( CodigoArticulos, Denominacion, Proveedor1, Limite,"
                                           " Minimos, Iva, Periodo ) values( '%1', 'Articulo %1', %2, 10, 2, '21',"
                                           " '%3' )")
                                .arg(QLatin1String(codigo))
                                .arg(proveedor)
                                .arg(periodo));
            empresa.ejecuta(QStringLiteral("update Stocks set UnidadesA = %1 where CodigoStocks = '%2'")
                                .arg(actuales)
                                .arg(QLatin1String(codigo)));
        };
        articulo("A1", 1, 4);
        articulo("A2", 2, 0);
        articulo("A3", 2, 12);
        f = std::make_unique<THPEDIDOSBAJOMINIMOS>();
        f->AbreBusqueda = [](const PeticionBusqueda&) { return std::optional<ResultadoBusqueda>(); };
        f->AbreFecha = [] { return false; };
        f->show();
        f->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
    }
    void TearDown() override {
        f.reset();
        ConModulosEmpresa::TearDown();
    }

    // Keys as a user presses them on the focused control.
    void Teclas(const QString& texto) {
        QTest::keyClicks(QApplication::focusWidget(), texto);
        QCoreApplication::processEvents();
    }
    void Tecla(Qt::Key k) {
        QTest::keyClick(QApplication::focusWidget(), k);
        QCoreApplication::processEvents();
    }
    double Numero(const char* sql) { return empresa.numero(QString::fromLatin1(sql)); }

    std::unique_ptr<THPEDIDOSBAJOMINIMOS> f;
};

TEST_F(EmpresaTHPEDIDOSBAJOMINIMOS, AbreEnSuPaginaConLaSerieAutomatica) {
    EXPECT_EQ(f->PPedidoBajoMinimo->currentWidget(), f->TPedidoNormal);
    EXPECT_FALSE(f->PPedidoBajoMinimo->tabBar()->isVisible());
    EXPECT_EQ(f->CTipoPedido->currentText(), "Listado");
    EXPECT_EQ(f->CPosicion->currentText(), "Bajo Mínimos");
    EXPECT_FALSE(pruebas::Captura(*f, QStringLiteral("THPEDIDOSBAJOMINIMOS")).isEmpty());

    OpVentas().DiscoCV = QStringLiteral("Si");
    OpCompras().SeriePedidoAutomatico = QStringLiteral("P");
    THPEDIDOSBAJOMINIMOS disco;
    EXPECT_EQ(disco.PPedidoBajoMinimo->currentWidget(), disco.TPedidoDisco);
    EXPECT_EQ(disco.MCPedidosBajoMinimos->Lista()->currentText(), "Pedidos Bajo Minimos Especial Discos");
    EXPECT_EQ(disco.ESeriePedido->text(), "P");
    EXPECT_FALSE(disco.ESeriePedido->isEnabled());
    disco.CTipoPedidoEnter();
    EXPECT_TRUE(disco.ESeriePedido->isEnabled());
    EXPECT_TRUE(disco.ESeriePedido->text().isEmpty());
    disco.PedidosBajoMinimosExecute();
    EXPECT_EQ(disco.PPedidoBajoMinimo->currentWidget(), disco.TPedidoNormal);
}

// From the supplier range on, with the keys: the rule stays, the kind goes to "Genera Pedido",
// series and date typed, "Procesar".
TEST_F(EmpresaTHPEDIDOSBAJOMINIMOS, GeneraLosPedidosDeLoTecleado) {
    f->ECodigoD->setFocus();
    QCoreApplication::processEvents();
    Teclas("1");
    Tecla(Qt::Key_Tab);
    Tecla(Qt::Key_Tab);  // to the rule
    ASSERT_EQ(QApplication::focusWidget(), f->CPosicion);
    Tecla(Qt::Key_Tab);
    // "Bajo Mínimos" locks the sales dates and goes to the kind.
    EXPECT_FALSE(f->EFechaD->isEnabled());
    ASSERT_EQ(QApplication::focusWidget(), f->CTipoPedido);
    Tecla(Qt::Key_Down);
    EXPECT_EQ(f->CTipoPedido->currentText(), "Genera Pedido");
    Tecla(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), f->ESeriePedido);
    Teclas("b");
    Tecla(Qt::Key_Tab);
    Teclas("1503");
    Tecla(Qt::Key_Tab);
    EXPECT_EQ(f->ECodigoH->text(), "");
    QTest::mouseClick(f->FBProcesar, Qt::LeftButton);
    ASSERT_EQ(mensajes->textos(), QStringList{"2 Pedidos Creados ..."});
    EXPECT_EQ(empresa.texto("select list( Pedido || ':' || Codigo || ':' || trim( Fecha ), ' ' ) from"
                            " ( select * from CabPedidosCompras order by Pedido )"),
              "B00001:1:1503 B00002:2:1503");
    EXPECT_EQ(empresa.texto("select list( trim( Articulo ) || ':' || cast( TotalUnidades as integer ), ' ' ) from"
                            " ( select * from LinPedidosCompras order by Articulo )"),
              "A1:6 A2:10");
    // The run filled the still-empty "to" fields where the user sees them.
    EXPECT_EQ(f->ECodigoH->text(), "99999");
    EXPECT_EQ(f->EArticuloH->text(), "ZZZZZZZZZZZZZZZ");
}

TEST_F(EmpresaTHPEDIDOSBAJOMINIMOS, SinSerieNoSeEscribeNada) {
    f->CTipoPedido->setCurrentIndex(1);
    f->EFechaPedido->setText(QStringLiteral("15/03"));
    QTest::mouseClick(f->FBProcesar, Qt::LeftButton);
    EXPECT_EQ(mensajes->textos(), QStringList{"Revise datos ..."});
    // An impossible date is refused as well, by the run.
    mensajes->limpia();
    f->ESeriePedido->setText(QStringLiteral("B"));
    f->EFechaPedido->setText(QStringLiteral("31/02"));
    f->FBProcesarClick();
    EXPECT_EQ(mensajes->textos(), QStringList{"Revise datos ..."});
    EXPECT_EQ(Numero("select count(*) from CabPedidosCompras"), 0);
}

// "Listado" chosen and left locks the series and date, so the run does not ask for them, and
// lists the short articles.
TEST_F(EmpresaTHPEDIDOSBAJOMINIMOS, ElListadoNoPideSerieNiFecha) {
    f->CTipoPedido->setFocus();
    QCoreApplication::processEvents();
    Tecla(Qt::Key_Tab);
    EXPECT_FALSE(f->ESeriePedido->isEnabled());
    EXPECT_FALSE(f->EFechaPedido->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), f->FBProcesar);
    QString titulo;
    int filas = 0;
    f->EligeSalida = [&](IBQReportGet& r) {
        titulo = r.TituloListado;
        fb::DataSet* d = r.DataSource->dataSet();
        for (d->first(); !d->eof(); d->next()) ++filas;
        return false;
    };
    QTest::mouseClick(f->FBProcesar, Qt::LeftButton);
    EXPECT_TRUE(mensajes->textos().isEmpty()) << mensajes->textos().join(" | ").toStdString();
    EXPECT_EQ(titulo, "LISTADO ARTICULOS BAJO MINIMOS");
    EXPECT_EQ(filas, 2);
    EXPECT_EQ(Numero("select count(*) from CabPedidosCompras"), 0);

    // "Reposición" unlocks the sales dates and moves there.
    f->CPosicion->setFocus();
    QCoreApplication::processEvents();
    Tecla(Qt::Key_Down);
    Tecla(Qt::Key_Tab);
    EXPECT_TRUE(f->EFechaD->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), f->EFechaD);
    EXPECT_FALSE(pruebas::Captura(*f, "THPEDIDOSBAJOMINIMOS").isEmpty());
}

// The record-shop page's run: its still-empty "to" fields filled, the proposal prepared for the
// user and said so.
TEST_F(EmpresaTHPEDIDOSBAJOMINIMOS, LaPaginaDeDiscosPreparaLaPropuesta) {
    f->PedidosBajoMinimosEspecialDiscosExecute();
    EXPECT_EQ(f->PPedidoBajoMinimo->currentWidget(), f->TPedidoDisco);
    f->EMes->setText(QStringLiteral("3"));
    QTest::mouseClick(f->BProcesarDisco, Qt::LeftButton);
    EXPECT_EQ(mensajes->textos(), QStringList{" Pedidos Preparado ..."});
    EXPECT_EQ(f->BArticuloH->text(), "ZZZZZZZZZZZZZZZ");
    EXPECT_EQ(f->BProveedorH->text(), "99999");
}

// What the sales-order screen reaches by name: the page and the six figures.
TEST_F(EmpresaTHPEDIDOSBAJOMINIMOS, PaginaDeAprovisionamientoPorNombre) {
    QTabWidget* t = f->findChild<QTabWidget*>(QStringLiteral("PPedidoBajoMinimo"));
    ASSERT_TRUE(t);
    bool pagina = false;
    for (int i = 0; i < t->count(); ++i)
        if (t->widget(i)->objectName() == QLatin1String("TabControlAprovisionamiento")) {
            t->setCurrentIndex(i);
            pagina = true;
        }
    ASSERT_TRUE(pagina);
    for (const char* e : {"EActuales", "EServir", "ERecibir", "EMinimos", "EReales", "EFaltas"}) {
        auto* c = f->findChild<QLineEdit*>(QLatin1String(e));
        ASSERT_TRUE(c) << e;
        c->setText(QStringLiteral("7"));
        EXPECT_TRUE(c->isReadOnly());
    }
    f->BVolverAprovisionamiento->setFocus();
    EXPECT_FALSE(pruebas::Captura(*f, QStringLiteral("THPEDIDOSBAJOMINIMOS_Aprovisionamiento")).isEmpty());
    QTest::keyClick(f->BVolverAprovisionamiento, Qt::Key_Space);
    EXPECT_FALSE(f->isVisible());
}

}  // namespace
