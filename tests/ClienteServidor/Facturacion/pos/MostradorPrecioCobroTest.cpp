// The counter as a new company meets it, driven by its keys: an article typed is priced as the
// sales lines price it for the till's customer (till tariff, customer tariff, promotion, special
// price, none at all), ending in the work lines' rows; Escape opens the charge and the screen says
// so, Escape in the end-of-ticket window goes back without charging, Grabar charges; the ticket
// then shows in the ticket list; the screen opens maximized.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <functional>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProcesos.h"
#include "ClienteServidor/Facturacion/negocio/ventas/ArticulosLineaVentas.h"
#include "ClienteServidor/Facturacion/pos/CierreMostrador.h"
#include "ClienteServidor/Facturacion/pos/THFINTICKETS.h"
#include "ClienteServidor/Facturacion/pos/THMOSTRADOR.h"
#include "ClienteServidor/Facturacion/pos/THTABLATICKETS.h"
#include "ClienteServidor/Facturacion/sales/ReglasLineasVentas.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "IBObjetos/core/Reloj.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "tests/ClienteServidor/Facturacion/pos/FinTicketsPrueba.h"
#include "tests/ClienteServidor/Facturacion/pos/MostradorPrueba.h"
#include "tests/support/CapturasPrueba.h"
#include "tests/support/ModulosPrueba.h"

namespace {

// Once a modal window of that class is up and active, the steps in it.
template <class Ventana>
void AlAbrirse(std::function<void(Ventana&)> Pasos) {
    auto* t = new QTimer;
    t->setInterval(10);
    QObject::connect(t, &QTimer::timeout, [t, Pasos] {
        auto* w = qobject_cast<Ventana*>(QApplication::activeModalWidget());
        if (!w || !w->isVisible()) return;
        t->stop();
        t->deleteLater();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        Pasos(*w);
    });
    t->start();
}

class EmpresaMostradorNuevo : public pruebas::ConModulosEmpresa {
protected:
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        periodo = TAp().Periodo;
        pruebas::PonDatosFinTickets(empresa);
        pruebas::PonClienteContadoMostrador(empresa);
        // Three tariffs, and an article on a 15 % promotion.
        empresa.ejecuta(
            "insert into Articulos (CodigoArticulos, Denominacion, Tarifa1, Tarifa2, Tarifa3, Iva, Periodo) "
            "values ('ZUMO', 'Zumo de naranja', 2, 2.2, 1.8, 10, '" +
            periodo + "')");
        empresa.ejecuta(
            "insert into Articulos (CodigoArticulos, Denominacion, Tarifa1, Promocion, PrecioPromocion, Iva, "
            "Periodo) values ('PROMO', 'Bocadillo', 10, 'Si', 15, 10, '" +
            periodo + "')");
        // A new company: no tariff of the till stored.
        empresa.ejecuta("delete from Configuracion where Upper( CodigoItem ) = 'TARIFAACTIVATPV'");
        DMFactu().VaciaCacheConfiguracion();
        TAp().CajaUsuario = 1;
        pruebas::PonCajaMostrador();
        core::Reloj::fija(QDateTime(QDate(periodo.toInt(), 3, 16), QTime(12, 0)));
        pruebas::MensajeTactilRespondido::textos.clear();
    }
    void TearDown() override {
        core::Reloj::libera();
        ConModulosEmpresa::TearDown();
    }
    static void Teclea(THMOSTRADOR& m, const QString& texto) {
        m.EArticulo->setFocus();
        QTest::keyClicks(m.EArticulo, texto);
        QTest::keyClick(m.EArticulo, Qt::Key_Return);
    }
    // Price, tariff and promotion of the work lines of the open ticket.
    QString LineaTicket(double documento) {
        return empresa.texto(QStringLiteral("select cast( Precio as numeric( 9, 2 ) ) || '|' || coalesce( TrimM( Tarifa "
                                            "), '' ) || '|' || cast( coalesce( Promocion, 0 ) as integer ) from "
                                            "Tickets where Documento = %1")
                                 .arg(documento, 0, 'f', 0));
    }

    RegistroFormularios::Temporal fin{CierreMostrador::kFinTickets, [](QWidget* p) { return new THFINTICKETS(p); }};
    RegistroFormularios::Temporal lista{"THTABLATICKETS", [](QWidget* p) { return new THTABLATICKETS(p); }};
    RegistroFormularios::Temporal tactil{"THMENSAJETACTIL",
                                         [](QWidget* p) { return new pruebas::MensajeTactilRespondido(p); }};
    QString periodo;
};

TEST_F(EmpresaMostradorNuevo, ElPrecioLlegaComoEnVentas) {
    struct Caso {
        const char* nombre;
        const char* tarifaCaja;     // TarifaActivaTPV; null: not stored (a new company)
        const char* tarifaCliente;  // Tarifa of the till's customer
        const char* articulo;
        const char* linea;  // Precio|Tarifa|Promocion of the work line
        bool comoVentas;    // the sales lines give the same price
    } casos[] = {
        {"empresa nueva, cliente sin tarifa: la tarifa 1", nullptr, "", "ZUMO", "2.00|1|0", true},
        {"caja en Articulo: la tarifa del cliente", "0", "3", "ZUMO", "1.80|3|0", true},
        {"la tarifa de la caja manda sobre la del cliente", "2", "3", "ZUMO", "2.20|2|0", false},
        {"promoción del 15 % sobre 10,00", nullptr, "", "PROMO", "8.50|1|15", false},
        {"cliente de precios especiales (tarifa 9)", "0", "9", "ZUMO", "1.65||0", true},
        {"precio especial que no existe: nada", "0", "9", "PROMO", "0.00||15", true},
    };
    empresa.ejecuta("insert into PreciosEspeciales( CodigoPrecio, Cliente, Articulo, Precio ) values( 1, 9999, 'ZUMO', 1.65 )");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        empresa.ejecuta("delete from Configuracion where Upper( CodigoItem ) = 'TARIFAACTIVATPV'");
        if (c.tarifaCaja)
            empresa.ejecuta(QStringLiteral("insert into Configuracion (Usuario, CodigoItem, ValorItem) values "
                                           "('SYSDBA', 'TarifaActivaTPV', '%1')")
                                .arg(QLatin1String(c.tarifaCaja)));
        DMFactu().VaciaCacheConfiguracion();
        empresa.ejecuta(QStringLiteral("update Cuentas set Tarifa = '%1' where CodigoCuentas = '430009999'")
                            .arg(QLatin1String(c.tarifaCliente)));
        THMOSTRADOR m;
        ASSERT_TRUE(m.CompruebaConfiguracion());
        m.show();
        Teclea(m, QString::fromLatin1(c.articulo).toLower());
        ASSERT_EQ(m.Lineas.size(), 1u);
        EXPECT_EQ(LineaTicket(m.Identidad.DocumentoActual), QString::fromLatin1(c.linea));
        EXPECT_EQ(m.BTickets->item(0, 6)->text(), QString::fromLatin1(c.linea).section('|', 0, 0).replace('.', ','));
        if (c.comoVentas) {
            // The same article for the same customer on a new sales line.
            const auto a = ArticulosLineaVentas(DMFactu().DataFactu).LeeArticulo(c.articulo, periodo, 0, 0);
            ASSERT_TRUE(a);
            ventas::ReglasLineasVentas reglas(DMFactu(), OpVentas());
            ventas::TClienteLinea cliente;
            cliente.Codigo = 9999;
            cliente.Tarifa = QString::fromLatin1(c.tarifaCliente).toInt();
            ventas::TLineaVentas l;
            reglas.AplicaArticulo(l, *a, cliente, ventas::TCabeceraLinea{}, true, true);
            EXPECT_DOUBLE_EQ(l.Precio, m.Lineas[0].Precio);
        }
        m.Lineas.clear();
        empresa.ejecuta("delete from Tickets");
    }
}

TEST_F(EmpresaMostradorNuevo, EscapeCobraYLoDiceVolverNoCobraYLaTablaListaElTicket) {
    THMOSTRADOR m;
    ASSERT_TRUE(m.CompruebaConfiguracion());
    m.Configuracion.Opciones.NoImprimeTicketTPV = "Si";
    m.show();
    EXPECT_TRUE(m.windowState() & Qt::WindowMaximized);
    ASSERT_TRUE(m.LTeclas && m.LTeclas->isVisible());
    EXPECT_TRUE(m.LTeclas->text().startsWith(QStringLiteral("Esc Cobrar Ticket")));
    Teclea(m, "zumo");
    Teclea(m, "zumo");
    ASSERT_EQ(m.Lineas.size(), 2u);
    pruebas::Captura(m, QStringLiteral("mostrador"));

    // Escape on the lines opens the charge; its window says Escape goes back, and so it does.
    QString leyenda;
    AlAbrirse<THFINTICKETS>([&](THFINTICKETS& w) {
        leyenda = w.LTeclasFinal->isVisible() ? w.LTeclasFinal->text() : QString();
        QTest::keyClick(&w, Qt::Key_Escape);
    });
    m.BTickets->setFocus();
    QTest::keyClick(m.BTickets, Qt::Key_Escape);
    EXPECT_EQ(leyenda, QStringLiteral("Intro Grabar: Cobra el Ticket     Esc Volver: sin Cobrar"));
    EXPECT_EQ(empresa.numero("select count(*) from CabVentas where Ticket is not null"), 0);
    EXPECT_EQ(empresa.numero("select count(*) from Tickets"), 2);
    EXPECT_EQ(m.Lineas.size(), 2u);

    // Escape again, and the cashier's keys: the amount given, the clerk, Enter on Grabar.
    AlAbrirse<THFINTICKETS>([](THFINTICKETS& w) {
        EXPECT_EQ(w.EImporte->text(), "4,40");
        pruebas::Captura(w, QStringLiteral("fin-ticket"));
        w.EEntrega->setFocus();
        QTest::keyClicks(w.EEntrega, "5");
        QTest::keyClick(w.EEntrega, Qt::Key_Return);
        QTest::keyClicks(w.EDependiente, "3");
        QTest::keyClick(w.EDependiente, Qt::Key_Return);
        ASSERT_TRUE(w.BValidar->hasFocus());
        QTest::keyClick(w.BValidar, Qt::Key_Return);
    });
    m.BTickets->setFocus();
    QTest::keyClick(m.BTickets, Qt::Key_Escape);
    const QString ticket = empresa.texto("select TrimM( Ticket ) from CabVentas where Ticket is not null");
    ASSERT_FALSE(ticket.isEmpty());
    EXPECT_EQ(empresa.texto("select cast( TV.Totales as numeric( 9, 2 ) ) || '|' || CV.Caja from CabVentas CV, "
                            "TotVentas TV where TV.Documento = CV.Documento"),
              QStringLiteral("4.40|1"));
    EXPECT_EQ(empresa.numero("select count(*) from Tickets"), 0);

    // Procesos › Tabla de Tickets lists the ticket just charged.
    int filas = -1;
    QString enLista;
    AlAbrirse<THTABLATICKETS>([&](THTABLATICKETS& t) {
        filas = t.Filas();
        enLista = t.TicketFila().trimmed();
        t.reject();
    });
    m.TablaDeTickets->trigger();
    EXPECT_EQ(filas, 1);
    EXPECT_EQ(enLista, ticket);
}

}  // namespace
