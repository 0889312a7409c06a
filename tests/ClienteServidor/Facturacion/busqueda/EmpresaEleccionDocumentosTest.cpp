// The document tabs of the search window on a company copy: the search field the input fields
// start on, the captions and columns by kind, and what Enter on a document hands back: the class
// and the numbers, or a cancel when the row carries no number the caller could open.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "ClienteServidor/Facturacion/busqueda/RejillaBusqueda.h"
#include "ClienteServidor/Facturacion/busqueda/THBUSCARGENERAL.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesModulos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/ui/TIBEditGet.h"
#include "IBObjetos/ui/TIBXComboGet.h"
#include "tests/ClienteServidor/Facturacion/busqueda/BusquedaPrueba.h"
#include "tests/ClienteServidor/Facturacion/busqueda/BusquedasDocumentosPrueba.h"
#include "tests/ClienteServidor/Facturacion/busqueda/CorpusInyeccion.h"

namespace {

class EmpresaEleccionDocumentosTest : public pruebas::ConBusqueda {
protected:
    void SetUp() override {
        ConBusqueda::SetUp();
        TAp().EdicionCompleta = 0;  // the standard edition unless a test says otherwise
        pruebas::SiembraDocumentos(empresa);
        TDMFactu& dm = DMFactu();
        dm.AlbaranBusqueda = QString();
        dm.FacturaBusqueda = QString();
        dm.PedidoBusqueda = QString();
        dm.PresupuestoBusqueda = QString();
        dm.ClaseDocumentoBusqueda = 0;
    }

    // As the user searches: the field chosen in the combo, the text typed into the box, and the
    // focus on to the grid, which leaves the box and runs the search (a text set from code would
    // not count as typed, and the box would give back what it held when entered).
    void Teclea(const QString& campo, const QString& texto) {
        THBUSCARGENERAL& v = Ventana();
        v.CBuscar->setFocus(Qt::TabFocusReason);
        if (!campo.isEmpty()) v.SeleccionaCampo(campo);
        v.EBuscar->setFocus(Qt::TabFocusReason);
        for (const QChar c : texto)
            QTest::sendKeyEvent(QTest::Click, v.EBuscar, Qt::Key_unknown, QString(c), Qt::NoModifier);
        if (RejillaBusqueda* g = RejillaActual()) g->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
    }

    // The row of the grid whose field holds the value.
    int Fila(const QString& campo, const QString& valor) { return static_cast<int>(Columna(campo).indexOf(valor)); }
};

TEST_F(EmpresaEleccionDocumentosTest, VentasPorFacturaYPorAlbaranDevuelvenClaseYNumero) {
    Abre(5);
    EXPECT_EQ(Ventana().windowTitle(), QStringLiteral("Buscar Documentos Ventas"));
    Teclea("Factura", "000006");
    EXPECT_EQ(Columna("Factura").value(0), QStringLiteral("000006"));
    EXPECT_EQ(Elige(0), 1);
    EXPECT_EQ(QString(DMFactu().FacturaBusqueda), QStringLiteral("000006"));
    EXPECT_EQ(DMFactu().ClaseDocumentoBusqueda, 0);

    Abre(5);
    Teclea("Albarán", "000013");
    EXPECT_EQ(Elige(0), 1);
    EXPECT_EQ(QString(DMFactu().AlbaranBusqueda), QStringLiteral("000013"));
    EXPECT_EQ(DMFactu().ClaseDocumentoBusqueda, 1);

    // By name: a note alone is class 1; a note with its invoice is class 0, both numbers written.
    Abre(5);
    Teclea("Denominación", "Peña");
    EXPECT_EQ(Elige(0), 1);
    EXPECT_EQ(QString(DMFactu().AlbaranBusqueda), QStringLiteral("000012"));
    EXPECT_EQ(DMFactu().ClaseDocumentoBusqueda, 1);
    Abre(5);
    Teclea("Denominación", "Comercial");
    EXPECT_EQ(Elige(0), 1);
    EXPECT_EQ(QString(DMFactu().AlbaranBusqueda), QStringLiteral("000013"));
    EXPECT_EQ(QString(DMFactu().FacturaBusqueda), QStringLiteral("000005"));
    EXPECT_EQ(DMFactu().ClaseDocumentoBusqueda, 0);
}

TEST_F(EmpresaEleccionDocumentosTest, UnaFilaSinNumeroQueAbrirSeDevuelveComoCancelacion) {
    // An earlier search left numbers behind: they must not come back as this choice.
    DMFactu().FacturaBusqueda = QStringLiteral("999999");
    DMFactu().ClaseDocumentoBusqueda = 7;
    for (const char* campo : {"Pedido", "Número Serie"}) {
        Abre(5);
        Teclea(QString::fromUtf8(campo), campo == QByteArray("Pedido") ? "" : "SN-");
        ASSERT_FALSE(Columna("Documento").isEmpty()) << campo;
        EXPECT_EQ(Elige(0), 2) << campo;
        EXPECT_FALSE(Abierta());
        EXPECT_EQ(QString(DMFactu().FacturaBusqueda), QStringLiteral("999999")) << campo;
    }
    Abre(14);
    Teclea("Su Factura", "F-77");
    ASSERT_EQ(Columna("Documento").size(), 1);
    EXPECT_EQ(Elige(0), 2);
    EXPECT_TRUE(QString(DMFactu().EntradaBusqueda).isEmpty());
}

TEST_F(EmpresaEleccionDocumentosTest, LosCamposDeEntradaEligenElCampoDeBusqueda) {
    const struct {
        const char* albaran;
        const char* factura;
        quint8 clase;
        quint16 indice;
        const char* campo;
    } casos[] = {
        {"", "", 0, 0, "Factura"},       {"", "", 0, 4, "Denominación"},
        {"000012", "", 0, 0, "Albarán"}, {"000012", "000005", 0, 4, "Factura"},
        {"000012", "", 2, 0, "Ticket"},  {"", "", 2, 4, "Ticket"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.campo);
        DMFactu().AlbaranBusqueda = QString::fromLatin1(c.albaran);
        DMFactu().FacturaBusqueda = QString::fromLatin1(c.factura);
        DMFactu().ClaseDocumentoBusqueda = c.clase;
        Abre(5, [&](THBUSCARGENERAL& f) { f.IndiceBusqueda = c.indice; });
        EXPECT_EQ(Ventana().TextoCampo(), QString::fromUtf8(c.campo));
    }
    // Purchases: the delivery note, unless an entry is given too.
    DMFactu().AlbaranBusqueda = QStringLiteral("000003");
    Abre(14);
    EXPECT_EQ(Ventana().TextoCampo(), QStringLiteral("Albarán"));
    DMFactu().EntradaBusqueda = QStringLiteral("000004");
    Abre(14);
    EXPECT_EQ(Ventana().TextoCampo(), QStringLiteral("Entrada"));
}

TEST_F(EmpresaEleccionDocumentosTest, PedidosYOrdenesDeReparacionPorSuTipo) {
    Abre(27);
    EXPECT_EQ(Ventana().TextoCampo(), QStringLiteral("Pedido"));
    RejillaBusqueda* g = Ventana().Rejilla("BPedidosVentas");
    ASSERT_TRUE(g);
    EXPECT_FALSE(g->EsColumnaVisible("Orden"));
    EXPECT_EQ(Columna("Pedido"), QStringList{"000001"});

    DMFactu().PresupuestoBusqueda = QStringLiteral("000002");
    Abre(61);
    EXPECT_EQ(Ventana().windowTitle(), QStringLiteral("Buscar Presupuestos Ventas"));
    EXPECT_EQ(Ventana().TextoCampo(), QStringLiteral("Presupuesto"));
    DMFactu().PresupuestoBusqueda = QString();

    Abre(68);
    EXPECT_EQ(Ventana().windowTitle(), QStringLiteral("Buscar Orden Reparación"));
    EXPECT_EQ(Ventana().TextoCampo(), QStringLiteral("Orden Reparación"));
    g = Ventana().Rejilla("BPedidosVentas");
    EXPECT_TRUE(g->EsColumnaVisible("Orden"));
    EXPECT_EQ(g->Columns[g->IndiceColumna("Orden")]->Width(), 56);
    // The repair order also carries an order number: the row is chosen as that order.
    EXPECT_EQ(Columna("Orden"), QStringList{"000010"});
    EXPECT_EQ(Elige(0), 1);
    EXPECT_EQ(DMFactu().ClaseDocumentoBusqueda, 10);
    EXPECT_EQ(DMFactu().TipoBusqueda, 27);
    EXPECT_EQ(QString(DMFactu().PedidoBusqueda), QStringLiteral("000001"));
    EXPECT_EQ(QString(DMFactu().PresupuestoBusqueda), QStringLiteral("000002"));

    // A quote that is also a reservation and a proforma is chosen as the reservation.
    Abre(27);
    Teclea("Denominación", "dos");
    EXPECT_EQ(Elige(0), 1);
    EXPECT_EQ(DMFactu().ClaseDocumentoBusqueda, 18);
    EXPECT_EQ(DMFactu().TipoBusqueda, 70);
    EXPECT_EQ(QString(DMFactu().ReservaBusqueda), QStringLiteral("000004"));
}

TEST_F(EmpresaEleccionDocumentosTest, ModelosYModelosDePedidos) {
    Abre(79);
    EXPECT_EQ(Ventana().windowTitle(), QStringLiteral("Buscar Modelo"));
    EXPECT_EQ(Ventana().PestanaActual(), QStringLiteral("TabModelo"));
    RejillaBusqueda* g = Ventana().Rejilla("BModelos");
    EXPECT_TRUE(g->EsColumnaVisible("Pedido"));
    EXPECT_FALSE(g->EsColumnaVisible("Modelo"));
    EXPECT_EQ(Columna("Pedido"), QStringList{"000001"});
    EXPECT_EQ(DMFactu().ClaseDocumentoBusqueda, 10);

    Abre(72);
    g = Ventana().Rejilla("BModelos");
    EXPECT_FALSE(g->EsColumnaVisible("Pedido"));
    EXPECT_TRUE(g->EsColumnaVisible("Modelo"));
    Teclea("Cualquiera", "rojo p2");
    EXPECT_EQ(Columna("Modelo"), QStringList{"000002"});
    EXPECT_EQ(Elige(0), 1);
    EXPECT_EQ(QString(DMFactu().ModeloBusqueda), QStringLiteral("000002"));
    EXPECT_EQ(DMFactu().ClaseDocumentoBusqueda, 16);
}

TEST_F(EmpresaEleccionDocumentosTest, ComprasPedidosDeCompraTraspasesYReferencias) {
    Abre(14);
    Teclea("Código", "12");
    EXPECT_EQ(Elige(0), 1);  // an entry wins over its delivery note
    EXPECT_EQ(QString(DMFactu().EntradaBusqueda), QStringLiteral("000004"));
    EXPECT_EQ(QString(DMFactu().AlbaranBusqueda), QStringLiteral("000003"));
    EXPECT_EQ(DMFactu().ClaseDocumentoBusqueda, 9);

    // Letters for the supplier's number (the box's picture keeps typed ones out; a pasted text
    // gets in): the search's own message, no list and no server error.
    Abre(14);
    mensajes->limpia();
    Busca("Código", "doce");
    ASSERT_EQ(mensajes->mensajes.size(), 1u);
    EXPECT_TRUE(mensajes->mensajes[0].texto.contains(QStringLiteral("teclee un número")));
    EXPECT_TRUE(Columna("Documento").isEmpty());
    EXPECT_TRUE(Abierta());
    Cancela();

    Abre(28);
    Teclea("Denominación", "numero");
    EXPECT_EQ(Elige(Fila("Denominacion", "Con numero")), 1);
    EXPECT_EQ(QString(DMFactu().PedidoComprasBusqueda), QStringLiteral("000007"));
    EXPECT_EQ(DMFactu().ClaseDocumentoBusqueda, 11);  // an order wins over a quote

    Abre(24);
    EXPECT_EQ(Ventana().windowTitle(), QStringLiteral("Buscar Traspases"));
    EXPECT_EQ(Elige(0), 1);
    EXPECT_EQ(QString(Elegido().TraspaseBusqueda), QStringLiteral("000001"));

    Abre(81);
    Teclea("", "norte");
    EXPECT_EQ(Elige(0), 1);
    EXPECT_EQ(DMFactu().ClaseDocumentoBusqueda, 1);  // a note without an invoice
    EXPECT_TRUE(QString(DMFactu().FacturaBusqueda).isEmpty());
}

TEST_F(EmpresaEleccionDocumentosTest, EnElTextilElTicketQuedaEnSuUltimoDocumento) {
    pruebas::VentaPrueba(empresa, 6, "", "", "", "000050", 8, "Contado otra vez", TAp().Periodo);
    for (const bool textil : {false, true}) {
        SCOPED_TRACE(textil);
        OpModulos().TextilTX = textil ? QStringLiteral("Si") : QStringLiteral("No");
        Abre(5);
        Teclea("Ticket", "000050");
        EXPECT_EQ(Columna("Documento"), (QStringList{"3", "6", "5"}));
        EXPECT_EQ(Ventana().Conjunto("XCabVentas").fieldByName("Documento").asString(), textil ? "6" : "3");
    }
}

TEST_F(EmpresaEleccionDocumentosTest, ElCorpusTecleadoEnLaVentanaNoDaErroresDelServidor) {
    const struct {
        quint8 tipo;
        QStringList campos;
    } tabs[] = {
        {5, {"Factura", "Albarán", "Ticket", "Código", "Denominación", "Pedido", "Número Serie"}},
        {14, {"Entrada", "Albarán", "Código", "Denominación", "Su Factura"}},
        {27, {"Pedido", "Denominación", "Orden Reparación"}},
        {28, {"Pedido", "Denominación", "Presupuesto"}},
        {72, {"Cualquiera", "Modelo", "Plano"}},
    };
    for (const auto& t : tabs) {
        Abre(t.tipo);
        for (const QString& campo : t.campos)
            for (const QString& texto : pruebas::CorpusInyeccion()) {
                mensajes->limpia();
                Busca(campo, texto);
                for (const auto& m : mensajes->mensajes)
                    EXPECT_TRUE(m.texto.startsWith(QStringLiteral("Para buscar por")))
                        << t.tipo << " " << campo.toStdString() << " [" << texto.toStdString()
                        << "]: " << m.texto.toStdString();
            }
    }
}

}  // namespace
