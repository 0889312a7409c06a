// The counter's charge through the real end-of-ticket window, answered by its buttons and keys:
// tickets on two tills paid in cash, by card and split over two methods, down to the sales headers
// and lines; a charge left with "Volver" writes nothing; every accepted payment kicks the drawer.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProcesos.h"
#include "ClienteServidor/Facturacion/pos/CierreMostrador.h"
#include "ClienteServidor/Facturacion/pos/MapaMesas.h"
#include "ClienteServidor/Facturacion/pos/THFINTICKETS.h"
#include "ClienteServidor/Facturacion/pos/THMOSTRADOR.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "IBObjetos/core/Reloj.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "tests/ClienteServidor/Facturacion/pos/FinTicketsPrueba.h"
#include "tests/ClienteServidor/Facturacion/pos/MostradorPrueba.h"
#include "tests/support/ModulosPrueba.h"
#include "tests/support/RutasPrueba.h"

namespace {

// Once the end-of-ticket window is up and active, the cashier's steps in it.
void AlAbrirse(std::function<void(THFINTICKETS&)> Pasos) {
    auto* t = new QTimer;
    t->setInterval(10);
    QObject::connect(t, &QTimer::timeout, [t, Pasos] {
        auto* w = qobject_cast<THFINTICKETS*>(QApplication::activeModalWidget());
        if (!w || !w->isVisible()) return;
        t->stop();
        t->deleteLater();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        Pasos(*w);
    });
    t->start();
}

void Escribe(QLineEdit* e, const QString& texto) {
    e->setFocus();
    e->selectAll();
    QTest::keyClicks(e, texto);
}

class EmpresaFinTicketsMostrador : public pruebas::ConModulosEmpresa {
protected:
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        periodo = TAp().Periodo;
        pruebas::PonDatosFinTickets(empresa);
        pruebas::PonClienteContadoMostrador(empresa);
        empresa.ejecuta(
            "insert into Articulos (CodigoArticulos, Denominacion, Barras, Tarifa1, Iva, Stock, Periodo) "
            "values ('CANA', 'Caña', '8412345678905', 1.5, 10, 'Si', '" +
            periodo + "')");
        // The article of the line that carries what a split payment paid with other methods.
        empresa.ejecuta("insert into Articulos (CodigoArticulos, Denominacion, Iva, Periodo) values ('$', 'Cambio Forma "
                        "Pago', 10, '" +
                        periodo + "')");
        empresa.ejecuta(
            "delete from Configuracion where Upper( CodigoItem ) in ( 'TARIFAACTIVATPV', 'PUERTOCAJONCV', "
            "'APERTURACAJONCV' )");
        for (const char* item : {"'TarifaActivaTPV', '1'", "'PuertoCajonCV', 'LPT1'", "'AperturaCajonCV', '27|112|0'"})
            empresa.ejecuta(QStringLiteral("insert into Configuracion (Usuario, CodigoItem, ValorItem) values "
                                           "('SYSDBA', %1)")
                                .arg(QLatin1String(item)));
        DMFactu().VaciaCacheConfiguracion();
        pruebas::PonCajaMostrador();
        core::Reloj::fija(QDateTime(QDate(periodo.toInt(), 3, 16), QTime(12, 0)));
        // The drawer hangs from the ticket printer, here a device file.
        cajon = carpeta.filePath("TicketeraCajon");
        DMProcesos().ImpresorasInstaladas = [this] { return QStringList{cajon}; };
        pruebas::MensajeTactilRespondido::textos.clear();
    }
    void TearDown() override {
        DMProcesos().ImpresorasInstaladas = nullptr;
        core::Reloj::libera();
        ConModulosEmpresa::TearDown();
    }
    // A counter of the till with the articles rung up, charged with the cashier's steps.
    bool Cobra(int Caja, const QStringList& Articulos, std::function<void(THFINTICKETS&)> Pasos) {
        TAp().CajaUsuario = Caja;
        THMOSTRADOR m;
        EXPECT_TRUE(m.CompruebaConfiguracion());
        m.Configuracion.Opciones.NoImprimeTicketTPV = "Si";
        m.show();
        for (const QString& a : Articulos) {
            m.EArticulo->setFocus();
            QTest::keyClicks(m.EArticulo, a);
            QTest::keyClick(m.EArticulo, Qt::Key_Return);
        }
        AlAbrirse(std::move(Pasos));
        return m.CobraTicket();
    }
    // Till, method, cash given, change, clerk, lines and total of a ticket.
    std::string Fila(const QString& ticket) {
        const QString donde = " from CabVentas CV where CV.Ticket = '" + ticket + "'";
        if (empresa.numero("select count(*)" + donde) == 0) return {};
        QStringList r;
        for (const char* c : {"CV.Caja", "CV.FormaPago", "CV.Entrega", "CV.Devuelta", "CV.Representante",
                              "(select count(*) from LinVentas LV where LV.Documento = CV.Documento)",
                              "(select Totales from TotVentas TV where TV.Documento = CV.Documento)"})
            r << QString::number(empresa.numero(QStringLiteral("select ") + c + donde), 'f', 2);
        return r.join('|').toStdString();
    }

    RegistroFormularios::Temporal fin{CierreMostrador::kFinTickets, [](QWidget* p) { return new THFINTICKETS(p); }};
    RegistroFormularios::Temporal tactil{"THMENSAJETACTIL",
                                         [](QWidget* p) { return new pruebas::MensajeTactilRespondido(p); }};
    QTemporaryDir carpeta;
    QString cajon;
    QString periodo;
};

TEST_F(EmpresaFinTicketsMostrador, TicketsEnDosCajasEnEfectivoTarjetaYMixto) {
    // Till 1, two beers in cash: 5 given, the change counted.
    ASSERT_TRUE(Cobra(1, {"CANA", "CANA"}, [](THFINTICKETS& w) {
        EXPECT_EQ(w.EImporte->text(), "3,30");
        Escribe(w.EEntrega, "5");
        w.EDependiente->setFocus();
        QTest::keyClicks(w.EDependiente, "3");
        w.BValidar->click();
    }));
    // Till 2, one beer by card through the method buttons.
    ASSERT_TRUE(Cobra(2, {"CANA"}, [](THFINTICKETS& w) {
        w.BFormasPago->click();
        w.SBFormaPago[1]->click();
        QTest::keyClicks(w.EDependiente, "3");
        w.BValidar->click();
    }));
    // Till 2 again, four beers split: 2 in cash and 4,60 by card.
    ASSERT_TRUE(Cobra(2, {"CANA", "CANA", "CANA", "CANA"}, [](THFINTICKETS& w) {
        w.BFormasPago->click();
        w.BPagoMixto->click();
        Escribe(w.EImporteMixto[0], "2");
        Escribe(w.EImporteMixto[1], "4,6");
        w.BAplicarPagoMixto->click();
        QTest::keyClicks(w.EDependiente, "3");
        w.BValidar->click();
    }));
    // A charge left with Volver writes nothing.
    EXPECT_FALSE(Cobra(1, {"CANA"}, [](THFINTICKETS& w) {
        Escribe(w.EEntrega, "5");
        w.BVolver->click();
    }));
    EXPECT_TRUE(pruebas::MensajeTactilRespondido::textos.isEmpty()) << pruebas::MensajeTactilRespondido::textos.join("|").toStdString();
    EXPECT_TRUE(mensajes->textos().isEmpty()) << mensajes->textos().join("|").toStdString();

    // Till, method, cash given, change, clerk, lines, total. The split sale keeps the cash part
    // (a line takes off what the card paid) and the card part is a ticket of its own.
    EXPECT_EQ(empresa.numero("select count(*) from CabVentas"), 4);
    EXPECT_EQ(Fila("T00001"), "1.00|1.00|5.00|1.70|3.00|2.00|3.30");
    EXPECT_EQ(Fila("T00002"), "2.00|2.00|1.65|0.00|3.00|1.00|1.65");
    EXPECT_EQ(Fila("T00003"), "2.00|1.00|0.00|0.00|3.00|5.00|2.00");
    EXPECT_EQ(Fila("T00004"), "2.00|2.00|0.00|0.00|3.00|1.00|4.60");
    EXPECT_EQ(empresa.numero("select sum( Unidades ) from LinVentas where Articulo = 'CANA'"), 7);
    EXPECT_EQ(empresa.numero("select count(*) from Tickets"), 1);

    // The drawer opened once per accepted payment.
    QFile hecho(cajon), esperado(pruebas::Fuentes() + "tests/ClienteServidor/Facturacion/pos/FinTicketsCajon.prn");
    ASSERT_TRUE(hecho.open(QIODevice::ReadOnly));
    ASSERT_TRUE(esperado.open(QIODevice::ReadOnly));
    EXPECT_EQ(hecho.readAll().toHex(' '), esperado.readAll().toHex(' '));
}

// A kitchen table: the first press opens the window on its document page and "Ticket" makes the
// bill (the table keeps one line naming it); the second press takes the payment and frees the table.
TEST_F(EmpresaFinTicketsMostrador, MesaDeCocinaCuentaYDespuesCobro) {
    TAp().CajaUsuario = 1;
    for (int i = 0; i < 3; ++i)
        empresa.ejecuta(
            "insert into Tickets( Primario, Documento, Articulo, Denominacion, Unidades, Precio, Importe, Iva, "
            "TipoIva, Total, PrecioIvaIncluido, TotalIvaIncluido, Caja, Mesa ) values( gen_id( GeTickets, 1 ), 700, "
            "'CANA', 'Caña', 1, 1.5, 1.5, 10, '2', 1.65, 1.65, 1.65, 1, 5 )");
    THMOSTRADOR m;
    ASSERT_TRUE(m.CompruebaConfiguracion());
    m.show();
    m.Identidad.MesaActual = 5;
    bool documento = false;
    AlAbrirse([&](THFINTICKETS& w) {
        documento = w.PFinTickets->currentWidget() == w.TabDocumento;
        w.BTicket->click();
    });
    m.CobraTicketMesa();
    EXPECT_TRUE(documento);
    EXPECT_EQ(empresa.texto("select TrimM( Denominacion ) from Tickets where Mesa = 5"), QString::fromUtf8("Ticket nº T00001"));
    EXPECT_EQ(empresa.numero("select count(*) from CabVentas where Ticket = 'T00001' and Mesa = 5"), 1);

    AlAbrirse([](THFINTICKETS& w) {
        EXPECT_EQ(w.EImporte->text(), "4,95");
        Escribe(w.EEntrega, "10");
        w.EDependiente->setFocus();
        QTest::keyClicks(w.EDependiente, "3");
        w.BValidar->click();
    });
    m.CobraTicketMesa();
    EXPECT_EQ(empresa.numero("select count(*) from Tickets where Mesa = 5"), 0);
    EXPECT_EQ(empresa.numero("select ACuenta from CabVentas where Ticket = 'T00001'"), 4.95);
    EXPECT_TRUE(mensajes->textos().isEmpty()) << mensajes->textos().join("|").toStdString();
}

// The diners of a table are typed on the window's numeric page, which shows the table's own; a
// window left without "R" gives none.
TEST_F(EmpresaFinTicketsMostrador, ComensalesEnLaPaginaNumerica) {
    TAp().CajaUsuario = 1;
    THMOSTRADOR m;
    ASSERT_TRUE(m.CompruebaConfiguracion());
    m.show();
    m.CargaMesas();
    ASSERT_NE(m.TabMesas, nullptr);
    QString etiqueta, mostrado;
    AlAbrirse([&](THFINTICKETS& w) {
        etiqueta = w.LNumerico->text();
        mostrado = w.ENumerico->text();
        for (const char* t : {"B", "6", "R"}) w.findChild<QPushButton*>(QStringLiteral("TeclaNumerico") + t)->click();
    });
    EXPECT_EQ(m.TabMesas->PideComensales(4), std::optional<double>(6));
    EXPECT_EQ(etiqueta, QString::fromUtf8("Número Comensales"));
    EXPECT_EQ(mostrado, "4");
    AlAbrirse([](THFINTICKETS& w) { w.reject(); });
    EXPECT_EQ(m.TabMesas->PideComensales(2), std::nullopt);
}

// A hairdresser's line: the window's hairdresser page takes the operator, the discount and the dye,
// and the line is written with them (its amounts with the discount).
TEST_F(EmpresaFinTicketsMostrador, ExtrasDePeluqueriaEnLaLinea) {
    TAp().CajaUsuario = 1;
    TAp().Peluqueria = "Si";
    THMOSTRADOR m;
    ASSERT_TRUE(m.CompruebaConfiguracion());
    m.show();
    m.EArticulo->setFocus();
    QTest::keyClicks(m.EArticulo, "CANA");
    QTest::keyClick(m.EArticulo, Qt::Key_Return);
    ASSERT_EQ(m.Lineas.size(), 1u);
    qint32 operario = 0;
    AlAbrirse([&](THFINTICKETS& w) {
        ASSERT_GT(w.LVOperarios->count(), 0);
        QListWidgetItem* i = w.LVOperarios->item(0);
        operario = i->data(Qt::UserRole).toInt();
        QTest::mouseClick(w.LVOperarios->viewport(), Qt::LeftButton, {}, w.LVOperarios->visualItemRect(i).center());
        Escribe(w.EResultadoPQ, "10");
        w.BDescuentoPQ->click();
        Escribe(w.EResultadoPQ, "Rubio 7");
        w.BTintePQ->click();
        w.BGrabarPQ->click();
    });
    m.SPInvitacionClick();
    TAp().Peluqueria = "No";
    ASSERT_NE(operario, 0);
    EXPECT_EQ(empresa.texto("select TrimM( Complemento1 ) || '|' || Usuario || '|' || cast( Descuento as numeric( 9, 2 ) ) "
                            "|| '|' || cast( Importe as numeric( 9, 2 ) ) from Tickets"),
              QString("Rubio 7|%1|10.00|1.35").arg(operario));
}

// A hairdresser's "Pagos" button: a customer chosen on the window's list, then his treatments.
TEST_F(EmpresaFinTicketsMostrador, TratamientosDelClienteEnPeluqueria) {
    TAp().CajaUsuario = 1;
    TAp().Peluqueria = "Si";
    THMOSTRADOR m;
    ASSERT_TRUE(m.CompruebaConfiguracion());
    m.show();
    bool tratamientos = false;
    AlAbrirse([&](THFINTICKETS& w) {
        ASSERT_GT(w.GClientes->rowCount(), 0);
        w.GClientes->setCurrentCell(0, 0);
        AlAbrirse([&](THFINTICKETS& t) {
            tratamientos = t.PFinTickets->currentWidget() == t.TabTratamientos;
            t.BCerrarTratamientos->click();
        });
        w.BSeleccion->click();
    });
    m.SPPagosClick();
    TAp().Peluqueria = "No";
    EXPECT_TRUE(tratamientos);
    EXPECT_NE(DMFactu().ClienteBusqueda, 0);
    EXPECT_EQ(m.PRejillas->currentWidget(), m.TabLineasVisual);  // the payments page is not shown
}

}  // namespace
