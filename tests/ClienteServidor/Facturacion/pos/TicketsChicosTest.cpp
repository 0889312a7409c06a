// The park desk on the company: the day's tickets listed with the last selected, the pick-up of a
// child at the clock's time (and nothing on "No"), the search by ticket, bracelet and name, another
// day of the calendar, a new ticket through the ticket window, and the print of the selected one.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/pos/THTICKETPARQUE.h"
#include "ClienteServidor/Facturacion/pos/THTICKETSCHICOS.h"
#include "IBObjetos/core/Reloj.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "tests/ClienteServidor/Facturacion/negocio/mostrador/TicketsTrabajoPrueba.h"
#include "tests/support/CapturasPrueba.h"
#include "tests/support/ModulosPrueba.h"

namespace {

class EmpresaTicketsChicos : public pruebas::ConModulosEmpresa {
protected:
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        core::Reloj::fija(QDateTime(QDate(2026, 3, 5), QTime(17, 3)));
        empresa.ejecuta("delete from Chicos");
        empresa.ejecuta("delete from LinVentas");
        empresa.ejecuta("delete from CabVentas");
        pruebas::PonClienteContado(empresa);
        OpVentas().CtaTpvCV = "430000001";
        empresa.ejecuta(
            "update or insert into Articulos( CodigoArticulos, Denominacion, Tarifa1, Iva ) values( 'PARQUE', "
            "'Entrada Parque', 6, 21 ) matching( CodigoArticulos )");
        OpVentas().ArticuloACuentaLV = "PARQUE";
        empresa.ejecuta("insert into Chicos( CodigoChico, Nombre ) values( 1, 'Lucia' )");
        empresa.ejecuta("insert into Chicos( CodigoChico, Nombre ) values( 2, 'luis' )");
        empresa.ejecuta("insert into Chicos( CodigoChico, Nombre ) values( 3, 'Luis' )");
        Ticket(90001, "000123", "2026-03-05", 1, "P1", "10:0");
        Ticket(90002, "000124", "2026-03-05", 2, "P2", "10:30");
        Ticket(90003, "000125", "2026-03-05", 3, "A7", "11:15");
        Ticket(90004, "000126", "2026-03-04", 1, "P9", "9:0");
        Ticket(90005, "T00001", "2026-03-05", 0, "", "");  // a counter ticket without a child
    }
    void Ticket(int documento, const char* ticket, const char* fecha, int chico, const char* pulsera,
                const char* entrada) {
        empresa.ejecuta(QString("insert into CabVentas( Documento, Periodo, Ticket, FechaTic, Chico, Terapeutica,"
                                " Contenedor, Precinto ) values( %1, '%2', '%3', '%4', %5, '%6', '%7', '' )")
                            .arg(documento)
                            .arg(TAp().Periodo, ticket, fecha)
                            .arg(chico)
                            .arg(pulsera, entrada));
    }
    static QStringList Columna(const THTICKETSCHICOS& w, int c) {
        QStringList r;
        for (int f = 0; f < w.BCabVentas->rowCount(); ++f) r << w.BCabVentas->item(f, c)->text();
        return r;
    }
};

TEST_F(EmpresaTicketsChicos, ListaRecogidaYBusqueda) {
    THTICKETSCHICOS w;
    w.ImprimeTicket = [](const QString&) { return true; };
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    QStringList tickets = Columna(w, 0);
    tickets.sort();
    EXPECT_EQ(tickets, QStringList({"000123", "000124", "000125"}));
    EXPECT_EQ(w.BCabVentas->currentRow(), w.BCabVentas->rowCount() - 1);  // the last selected
    pruebas::Captura(w, "THTICKETSCHICOS");

    // Searches: a name starts with the text in its own letter case; a ticket by its short form.
    struct Caso {
        int columna;
        const char* texto;
        const char* ticket;
    } casos[] = {{2, "Lu", "000123"}, {2, "lu", "000124"}, {2, "Lui", "000125"},
                 {0, "0124", "000124"}, {1, "A", "000125"}, {2, "Zz", "000125"}};  // no match: stays
    for (const Caso& c : casos) {
        w.CBuscar->setCurrentIndex(c.columna);
        w.PideTexto = [&] { return std::optional<QString>(c.texto); };
        w.CBuscar->setFocus();
        QTest::keyClick(w.CBuscar, Qt::Key_Return);
        EXPECT_EQ(w.TicketSeleccionado(), c.ticket) << c.texto;
    }

    // Pick-up of the selected child: "No" changes nothing; "Ok" writes the clock's time.
    w.CBuscar->setCurrentIndex(0);
    w.PideTexto = [] { return std::optional<QString>("0124"); };
    w.CBuscarIntro();
    mensajes->respuestas = {core::Respuesta::Cancel};
    QTest::keyClick(w.BCabVentas, Qt::Key_F12);
    EXPECT_EQ(empresa.texto("select Precinto from CabVentas where Ticket = '000124'"), "");
    mensajes->respuestas = {core::Respuesta::Ok};
    QTest::keyClick(w.BCabVentas, Qt::Key_F12);
    EXPECT_EQ(mensajes->textos().last(), TicketsParque::kPreguntaRecoge);
    EXPECT_EQ(empresa.texto("select Precinto from CabVentas where Ticket = '000124'"), "17:3");
    EXPECT_EQ(w.TicketSeleccionado(), "000124");
    EXPECT_EQ(w.BCabVentas->item(w.BCabVentas->currentRow(), 4)->text(), "17:3");

    // Another day of the calendar; a day without tickets leaves an empty grid.
    w.DCalendario->setDate(QDate(2026, 3, 4));
    EXPECT_EQ(Columna(w, 0), QStringList{"000126"});
    w.DCalendario->setDate(QDate(2026, 3, 1));
    EXPECT_EQ(w.BCabVentas->rowCount(), 0);
    EXPECT_TRUE(w.TicketSeleccionado().isEmpty());
}

TEST_F(EmpresaTicketsChicos, NuevoTicketDesdeLaListaEImpresion) {
    THTICKETSCHICOS w;
    QStringList impresos;
    w.ImprimeTicket = [&](const QString& t) {
        impresos << t;
        return true;
    };
    w.EjecutaTicket = [](QDialog& d) {
        auto& t = dynamic_cast<THTICKETPARQUE&>(d);
        t.ECodigo->setText("2");
        t.ECodigoExit();
        t.EPulsera->setText("P5");
        t.FBProcesar->click();
        return t.result();
    };
    w.NuevoClick();
    // The series "0" goes on from its highest number, and the new ticket is selected.
    EXPECT_EQ(w.TicketSeleccionado(), "000127");
    EXPECT_EQ(empresa.texto("select Terapeutica || '|' || Contenedor from CabVentas where Ticket = '000127'"),
              "P5|17:3");
    w.NImprimir->click();
    EXPECT_EQ(impresos, QStringList{"000127"});
    // Cancelled, nothing changes.
    w.EjecutaTicket = [](QDialog& d) {
        dynamic_cast<THTICKETPARQUE&>(d).FBVolver->click();
        return d.result();
    };
    w.EditaClick();
    EXPECT_EQ(empresa.numero("select count(*) from CabVentas"), 6);
}

}  // namespace
