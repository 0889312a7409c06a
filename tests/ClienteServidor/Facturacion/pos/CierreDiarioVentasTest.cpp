// The daily sales closing window: the day it proposes by the hour it opens, the pending tickets of
// one till or all, and the invoicing of the day's tickets into one invoice per day and payment
// method, each with its receivables, as plain SQL reads them back; a failure half-way leaves that
// invoice's tickets as they were and names its day and method.
#include <gtest/gtest.h>

#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include "ClienteServidor/Facturacion/negocio/ventas/CierreDiarioVentas.h"
#include "ClienteServidor/Facturacion/pos/THCIERREDIARIOVENTAS.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/db/FallosPrueba.h"
#include "tests/ClienteServidor/Facturacion/pos/CierreDiarioGuion.h"
#include "tests/support/CapturasPrueba.h"

namespace {

using pruebas::FilasTexto;

class CierreDiario : public pruebas::ConCierreDiario {
protected:
    QDate Dia(int dia) const { return QDate(anio, 3, dia); }
    // Two tills on the 20th with three methods, one method on the 19th, a ticket of another
    // series and one of the day after.
    void DiaDeDosCajas() {
        Ticket(1, "T00001", Dia(19), 1, 1, 10);
        Ticket(2, "T00002", Dia(19), 1, 2, 5.5);
        Ticket(3, "T00003", Dia(20), 1, 1, 12.25);
        Ticket(4, "T00004", Dia(20), 1, 2, 7.75);
        Ticket(5, "T00005", Dia(20), 2, 1, 30);
        Ticket(6, "T00006", Dia(20), 2, 2, 4);
        Ticket(7, "T00007", Dia(20), 3, 2, 9.1);
        Ticket(8, "X00001", Dia(20), 1, 1, 3);
        Ticket(9, "T00008", Dia(21), 1, 1, 8);
    }
    // Each invoice: its day, method and tickets, from the rows themselves.
    FilasTexto Facturas() {
        return Lee("select Factura, min(FechaTic), max(FechaTic), min(FormaPago), max(FormaPago), count(*), "
                   "sum(case when FechaFra = FechaTic then 1 else 0 end) from CabVentas "
                   "where TrimM(Factura) <> '' group by Factura order by Factura");
    }
    FilasTexto Pendientes() {
        return Lee("select Ticket from CabVentas where TrimM(Factura) = '' order by Ticket");
    }
};

TEST_F(CierreDiario, AbrirAntesDeLasSeisProponeAyerYAvisaDesdeLasSeisHoy) {
    struct Caso {
        QTime hora;
        int dia;
        bool aviso;
    } const casos[] = {{QTime(17, 59), 19, true}, {QTime(18, 0), 20, false}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.hora.toString().toStdString());
        core::Reloj::fija(QDateTime(Dia(20), c.hora));
        THCIERREDIARIOVENTAS w;
        EXPECT_EQ(w.DiaCierre->date(), Dia(c.dia));
        EXPECT_EQ(w.DiaListado->date(), Dia(c.dia));
        EXPECT_EQ(w.AvisoFecha.isEmpty(), !c.aviso);
        if (c.aviso) {
            EXPECT_EQ(w.AvisoFecha, "Fecha de Cierre del Día NO CONCUERDA con la fecha ACTUAL DEL ORDENADOR ...");
        }
        const QString fecha = Dia(c.dia).toString("dd/MM/yyyy");
        EXPECT_EQ(w.BCierreDiaAnterior->text(), "Asignar Tickets hasta \n" + fecha + " Incluido");
        EXPECT_EQ(w.BListarCaja->text(), "Listar Ventas del Dia \n" + fecha);
        EXPECT_EQ(w.PCierreDiarioFacturacion->currentWidget(), w.TCierreGeneral);
        EXPECT_FALSE(w.PCierreDiarioFacturacion->tabBar()->isVisibleTo(&w));
        EXPECT_EQ(w.windowTitle(), "Cierre Diario Ventas");
    }
}

TEST_F(CierreDiario, LosPendientesSonLosTicketsSinFacturaDeLaCajaDelUsuarioODeTodas) {
    DiaDeDosCajas();
    Ticket(10, "T00009", Dia(18), 1, 1, 1, 0, "M00077");  // already invoiced
    THCIERREDIARIOVENTAS todas;
    EXPECT_EQ(todas.BCabVentas->rowCount(), 9);
    EXPECT_EQ(todas.BCabVentas->item(0, 2)->text(), "T00001");
    EXPECT_EQ(todas.BCabVentas->horizontalHeaderItem(5)->text(), "Denominación");
    EXPECT_TRUE(todas.BCabVentas->isColumnHidden(9));  // one warehouse
    EXPECT_TRUE(todas.BCabVentas->isColumnHidden(8));  // no agents at the counter
    pruebas::Captura(todas, "cierre_diario_general");

    TAp().CajaUsuario = 2;
    todas.DocumentosPendientesdeCierreExecute();
    EXPECT_EQ(todas.BCabVentas->rowCount(), 4);
    for (int f = 0; f < 4; ++f) EXPECT_EQ(todas.BCabVentas->item(f, 7)->text(), "2");
    EXPECT_EQ(todas.BCabVentas->selectionBehavior(), QAbstractItemView::SelectRows);
}

TEST_F(CierreDiario, FacturaUnaFacturaPorDiaYFormaDePagoConSusRecibos) {
    DiaDeDosCajas();
    TAp().CajaUsuario = 1;  // the invoicing never filters by till
    THCIERREDIARIOVENTAS w;
    w.DiaCierre->setDate(Dia(20));
    mensajes->limpia();
    w.BCierreDiaAnterior->click();
    EXPECT_EQ(mensajes->textos(), QStringList{"Tickets Asignados ..."});

    const QString d19 = Dia(19).toString("dd/MM/yy"), d20 = Dia(20).toString("dd/MM/yy");
    FilasTexto esperado;
    // Numbered consecutively, the earlier day first; each covers its day and method only, and
    // every ticket's invoice date is its own ticket date.
    for (const auto& [f, dia, forma, n] : std::vector<std::tuple<QString, QString, int, int>>{
             {"M00001", d19, 1, 2}, {"M00002", d20, 1, 2}, {"M00003", d20, 2, 2}, {"M00004", d20, 3, 1}})
        esperado.push_back(QString("%1|%2|%2|%3|%3|%4|%4").arg(f, dia).arg(forma).arg(n).toStdString());
    EXPECT_EQ(Facturas(), esperado);
    EXPECT_EQ(Pendientes(), (FilasTexto{"T00008", "X00001"}));
    ASSERT_EQ(w.FacturasCreadas.size(), 4u);
    EXPECT_EQ(w.EtiFecha->text(), Dia(20).toString("dd/MM/yyyy"));

    // Receivables: each invoice's amount, taken on account; documents paid and listed.
    const auto porFactura = Lee(
        "select CV.Factura, sum(TV.Totales), max(TV.Liquido), min(TV.ListadaFactura), "
        "(select sum(R.Importe) from RecibosTesoreria R where R.Factura = CV.Factura and R.EmitidoRecibido = 'Emitido') "
        "from CabVentas CV join TotVentas TV on TV.Documento = CV.Documento where TrimM(CV.Factura) <> '' "
        "group by CV.Factura order by CV.Factura");
    ASSERT_EQ(porFactura.size(), 4u);
    for (const std::string& fila : porFactura) {
        const QStringList c = QString::fromStdString(fila).split('|');
        EXPECT_EQ(c[1], c[4]) << fila;
        EXPECT_EQ(c[2].toDouble(), 0) << fila;
        EXPECT_EQ(c[3], "Si") << fila;
    }
    EXPECT_NEAR(Suma("select sum(Importe) from RecibosTesoreria where EmitidoRecibido = 'Emitido'"),
                Suma("select sum(TV.Totales) from CabVentas CV join TotVentas TV on TV.Documento = CV.Documento "
                     "where TrimM(CV.Factura) <> ''"),
                1e-9);

    // Nothing left up to that day: nothing made, the same words.
    mensajes->limpia();
    w.BCierreDiaAnteriorClick();
    EXPECT_TRUE(w.FacturasCreadas.empty());
    EXPECT_EQ(mensajes->textos(), QStringList{"Tickets Asignados ..."});
    EXPECT_EQ(Facturas().size(), 4u);
    EXPECT_EQ(w.BCabVentas->rowCount(), 2);  // till 1: the ticket of the 21st and the other series
}

TEST_F(CierreDiario, UnFalloAMitadDejaSusTicketsComoEstabanYNombraDiaYForma) {
    DiaDeDosCajas();
    THCIERREDIARIOVENTAS w;
    w.DiaCierre->setDate(Dia(20));
    mensajes->limpia();
    {
        // The second invoice's receivables fail.
        fb::FalloPruebaArmado fallo("PrActualizaRecibosVentas", 1, 1);
        w.BCierreDiaAnteriorClick();
    }
    ASSERT_EQ(mensajes->textos().size(), 1);
    EXPECT_TRUE(mensajes->textos()[0].startsWith("Error Facturando Tickets del Día " + Dia(20).toString("dd/MM/yy") +
                                                 " Forma de Pago 1 ..."))
        << mensajes->textos()[0].toStdString();
    EXPECT_EQ(Facturas().size(), 1u);  // the first stays
    EXPECT_EQ(Pendientes(), (FilasTexto{"T00003", "T00004", "T00005", "T00006", "T00007", "T00008", "X00001"}));
    EXPECT_EQ(Suma("select count(*) from RecibosTesoreria where Factura = 'M00002'"), 0);
    EXPECT_EQ(Lee("select count(*) from TotVentas where Liquido = 0"), FilasTexto{"2"});

    // Run again, the rest is invoiced and the number given up is taken again.
    mensajes->limpia();
    w.BCierreDiaAnteriorClick();
    EXPECT_EQ(mensajes->textos(), QStringList{"Tickets Asignados ..."});
    EXPECT_EQ(Facturas().size(), 4u);
    EXPECT_EQ(Lee("select max(Factura) from CabVentas"), FilasTexto{"M00004"});
}

TEST_F(CierreDiario, ConVariosAlmacenesSoloElDelUsuarioConSuSerieYLaSucursalPasaATesoreria) {
    TAp().NumeroAlmacenes = 2;
    empresa.ejecuta("update or insert into Almacenes (CodigoAlmacenes, Denominacion, SerieFacturaTPV) "
                    "values (1, 'Central', 'A') matching (CodigoAlmacenes)");
    empresa.ejecuta("update or insert into Almacenes (CodigoAlmacenes, Denominacion, SerieFacturaTPV) "
                    "values (2, 'Sucursal', 'B') matching (CodigoAlmacenes)");
    Ticket(1, "T00001", Dia(20), 1, 1, 10, 2);
    Ticket(2, "T00002", Dia(20), 3, 1, 20, 2);
    Ticket(3, "T00003", Dia(20), 1, 1, 40, 1);
    // An invoice of the branch left unlisted, with its receivable: the follow-up lists it and
    // passes it to treasury.
    Ticket(4, "T00004", Dia(18), 3, 1, 15, 2, "B00009");
    empresa.ejecuta(QString("insert into RecibosTesoreria (Primario, Periodo, Factura, FechaFra, Importe, Vencimiento, "
                            "NumeroRecibo, MedioPago, Tercero, EmitidoRecibido, Almacen, FormaPago) values (9001, '%1', "
                            "'B00009', '%2', 15, '%2', -1, 'Efectivo', 99, 'Emitido', 2, 3)")
                        .arg(periodo, Dia(18).toString(Qt::ISODate)));

    // A user of the central warehouse: its tickets, its series, no follow-up.
    TAp().AlmacenUsuario = QStringLiteral("1");
    {
        THCIERREDIARIOVENTAS w;
        EXPECT_FALSE(w.BCabVentas->isColumnHidden(9));
        w.DiaCierre->setDate(Dia(20));
        w.BCierreDiaAnteriorClick();
        EXPECT_EQ(w.SerieFactura, "A");
    }
    EXPECT_EQ(Lee("select Ticket, Factura, DocumentoCerrado from CabVentas CV join TotVentas TV on TV.Documento = "
                  "CV.Documento order by Ticket"),
              (FilasTexto{"T00001||No", "T00002||No", "T00003|A00001|No", "T00004|B00009|No"}));
    EXPECT_TRUE(Lee("select Factura from Tesoreria").empty());

    TAp().AlmacenUsuario = QStringLiteral("2");
    THCIERREDIARIOVENTAS w;
    w.DiaCierre->setDate(Dia(20));
    w.BCierreDiaAnteriorClick();
    EXPECT_EQ(w.SerieFactura, "B");
    EXPECT_EQ(Lee("select Ticket, Factura, DocumentoCerrado from CabVentas CV join TotVentas TV on TV.Documento = "
                  "CV.Documento order by Ticket"),
              (FilasTexto{"T00001|B00010|Si", "T00002|B00011|Si", "T00003|A00001|Si", "T00004|B00009|Si"}));
    EXPECT_EQ(Lee("select Factura, Cobrado, Tesoreria from Tesoreria where EmitidoRecibido = 'Emitido'"),
              FilasTexto{"B00009|15|570000001"});
}

TEST_F(CierreDiario, ElMenuYEscapeMuevenEntrePaginasYCierran) {
    THCIERREDIARIOVENTAS w;
    w.show();
    w.CuadreCajaExecute();
    EXPECT_EQ(w.PCierreDiarioFacturacion->currentWidget(), w.TabCuadreCaja);
    w.PCierreGeneralExecute();
    EXPECT_EQ(w.PCierreDiarioFacturacion->currentWidget(), w.TCierreGeneral);
    w.BEstadisticaDia->click();
    EXPECT_EQ(w.PCierreDiarioFacturacion->currentWidget(), w.TabEstadisticaDia);
    // Away from the general page Escape does not close a non-textile window.
    QTest::keyClick(w.PCierreDiarioFacturacion, Qt::Key_Escape);
    EXPECT_TRUE(w.isVisible());
    w.PCierreGeneralExecute();
    QTest::keyClick(w.BCabVentas, Qt::Key_Escape);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.result(), QDialog::Rejected);
}

}  // namespace
