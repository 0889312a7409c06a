// The daily counter-sales summary on written tickets of two days in March and one in April, at two
// VAT classes and two payment methods, beside an invoice without a ticket, a ticket of nothing and a
// ticket of another period: the VAT bands by day, month and ticket equal plain sums of the rows,
// the day's articles count each document once, the payment methods keep the ticket and invoice
// halves apart, and the printed listing says what it summed.
#include <gtest/gtest.h>

#include <QDate>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/negocio/mostrador/ResumenDiarioMostrador.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"
#include "IBObjetos/print/IBQReportGet.h"
#include "IBObjetos/print/TRolePDF.h"
#include "tests/support/HerramientasPdf.h"
#include "tests/support/ModulosPrueba.h"

namespace {

namespace R = ResumenDiarioMostrador;

class RestoResumenDiarioEmpresa : public pruebas::ConModulosEmpresa {
protected:
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        periodo = TAp().Periodo;
        anio = periodo.toInt();
        empresa.ejecuta("insert into Cuentas (CodigoCuentas, Codigo, TipoCuenta, Denominacion) values "
                        "('430000099', 99, 'CLI', 'Contado')");
        for (const char* a : {"CANA", "TAPA", "VINO"})
            empresa.ejecuta(QString("insert into Articulos (CodigoArticulos, Denominacion) values ('%1', '%1')").arg(a));
        empresa.ejecuta("update or insert into FormasPago (CodigoFormasPago, Denominacion) values (1, 'Efectivo') "
                        "matching (CodigoFormasPago)");
        empresa.ejecuta("update or insert into FormasPago (CodigoFormasPago, Denominacion) values (2, 'Tarjeta') "
                        "matching (CodigoFormasPago)");
        // 4 March: two tickets, one at each class, by cash and card.
        Documento(1, "T00001", "", 3, 4, 1, periodo);
        Linea(1, "CANA", 2, 1.5, "1", 21);  // 3.00 at 21 %
        Linea(1, "TAPA", 1, 4, "2", 10);    // 4.00 at 10 %
        Documento(2, "T00002", "", 3, 4, 2, periodo);
        Linea(2, "CANA", 4, 1.5, "1", 21);  // 6.00 at 21 %
        // 5 March: one ticket; and an invoice without a ticket, by cash.
        Documento(3, "T00003", "", 3, 5, 1, periodo);
        Linea(3, "VINO", 1, 10, "2", 10);
        Documento(4, "", "F00001", 3, 5, 1, periodo);
        Linea(4, "VINO", 2, 10, "2", 10);
        // 10 April.
        Documento(5, "T00004", "", 4, 10, 1, periodo);
        Linea(5, "CANA", 10, 1.5, "1", 21);
        // A ticket of nothing, and one of another period, both on 4 March.
        Documento(6, "T00005", "", 3, 4, 1, periodo);
        Linea(6, "CANA", 0, 1.5, "1", 21);
        Documento(7, "T00009", "", 3, 4, 1, QString::number(anio - 1));
        Linea(7, "CANA", 2, 1.5, "1", 21);
    }

    // A written header; ticket or invoice may be empty (its date then stays empty too).
    void Documento(int doc, const QString& ticket, const QString& factura, int mes, int dia, int forma,
                   const QString& per) {
        const QString fecha = QString("'%1-%2-%3'").arg(anio).arg(mes, 2, 10, QChar('0')).arg(dia, 2, 10, QChar('0'));
        empresa.ejecuta(QString("insert into CabVentas (Documento, Periodo, Ticket, Factura, FechaTic, FechaFra, Codigo, "
                                "Cliente, Denominacion, FormaPago, Caja) values (%1, '%2', %3, %4, %5, %6, 99, "
                                "'430000099', 'Contado', %7, 1)")
                            .arg(doc)
                            .arg(per, ticket.isEmpty() ? "null" : "'" + ticket + "'",
                                 factura.isEmpty() ? "null" : "'" + factura + "'", ticket.isEmpty() ? "null" : fecha,
                                 factura.isEmpty() ? "null" : fecha)
                            .arg(forma));
    }
    void Linea(int doc, const QString& articulo, double unidades, double precio, const QString& clase, double iva) {
        ++primario;
        const double importe = unidades * precio;
        empresa.ejecuta(QString("insert into LinVentas (Primario, Documento, Periodo, Articulo, Denominacion, Unidades, "
                                "TotalUnidades, Precio, Importe, CuotaIva, Total, TipoIva, Iva) values (%1, %2, '%3', "
                                "'%4', '%4', %5, %5, %6, %7, %8, %9, '%10', %11)")
                            .arg(primario)
                            .arg(doc)
                            .arg(periodo, articulo)
                            .arg(unidades)
                            .arg(precio)
                            .arg(importe)
                            .arg(importe * iva / 100)
                            .arg(importe * (1 + iva / 100))
                            .arg(clase)
                            .arg(iva));
    }

    // Rows of a statement, columns joined by "|", numbers with two decimals and dates as dd/mm.
    QStringList Filas(const SentenciaSQL& sentencia) {
        QStringList r;
        fb::TransactionGuard g(empresa.db());
        fb::Statement s(&empresa.db(), &g.transaction());
        AsignaSentencia(s, sentencia);
        for (s.execQuery(); !s.eof(); s.next()) {
            QStringList c;
            for (const fb::Value& v : s.row()) {
                if (v.isNull())
                    c << QString();
                else if (v.isDateTime())
                    c << v.asDateTime().toString("dd/MM");
                else if (v.isDouble())
                    c << QString::number(v.asDouble(), 'f', 2);
                else
                    c << v.asString().trimmed();
            }
            r << c.join('|');
        }
        s.close();
        g.commit();
        r.sort();
        return r;
    }
    QStringList Filas(const QString& sql) {
        SentenciaSQL s;
        s << sql;
        return Filas(s);
    }
    // The bands 1 and 2 of a VAT result row and its totals, from the row as Filas gives it.
    static QStringList Bandas(const QStringList& filas) {
        QStringList r;
        for (const QString& f : filas) {
            const QStringList c = f.split('|');
            // Ticket, date, month, then four columns per band, then Importes, Ivas, Totales.
            r << QStringList{c[1], c[4], c[5], c[6], c[8], c[9], c[10], c[25]}.join('|');
        }
        return r;
    }

    QString periodo;
    int anio = 0;
    int primario = 0;
};

TEST_F(RestoResumenDiarioEmpresa, ResumenIvaPorDiaMesYTicketIgualALasSumasDeLasFilas) {
    // What the rows themselves add up to per ticket date, the nothing ticket and the other period out.
    const QStringList porDia = Filas(
        "select CV.FechaTic, sum(TV.Importe1), sum(TV.Iva1), sum(TV.Total1), sum(TV.Importe2), sum(TV.Iva2), "
        "sum(TV.Total2), sum(TV.Totales) from CabVentas CV join TotVentas TV on TV.Documento = CV.Documento "
        "where CV.Periodo = '" + periodo + "' and CV.FechaTic is not null and CV.Documento <> 6 "
        "group by CV.FechaTic");
    ASSERT_EQ(porDia.size(), 3) << porDia.join('\n').toStdString();
    // The figures by hand: 4 March 9.00 at 21 % and 4.00 at 10 %.
    EXPECT_EQ(porDia[0].section('|', 0, 1), "04/03|9.00");
    EXPECT_EQ(porDia[0].section('|', 4, 4), "4.00");

    const QStringList dia = Bandas(Filas(R::ConsultaIvas(R::Agrupacion::Dia, periodo, "", "")));
    EXPECT_EQ(dia, porDia);
    // Grouped by day the ticket is the day's highest.
    EXPECT_EQ(Filas(R::ConsultaIvas(R::Agrupacion::Dia, periodo, "0403", "0503")).first().section('|', 0, 0),
              "T00002");

    const QStringList mes = Filas(R::ConsultaIvas(R::Agrupacion::Mes, periodo, "01/01", "31/12"));
    ASSERT_EQ(mes.size(), 2) << mes.join('\n').toStdString();
    EXPECT_EQ(mes[0].section('|', 0, 2), "T00003|05/03|3");
    EXPECT_EQ(mes[0].section('|', 4, 4), "9.00");   // Importe1 of March
    EXPECT_EQ(mes[0].section('|', 8, 8), "14.00");  // Importe2 of March
    EXPECT_EQ(mes[1].section('|', 0, 2), "T00004|10/04|4");

    // Per ticket, between two days typed as day and month.
    const QStringList ticket = Filas(R::ConsultaIvas(R::Agrupacion::Ticket, periodo, "0403", "04/03"));
    ASSERT_EQ(ticket.size(), 2) << ticket.join('\n').toStdString();
    EXPECT_TRUE(ticket[0].startsWith("T00001|04/03|3|"));
    EXPECT_TRUE(ticket[1].startsWith("T00002|04/03|3|"));
}

TEST_F(RestoResumenDiarioEmpresa, FechasDelResumenSinDatoQuedanEnLosExtremosDelAno) {
    const struct {
        const char* tecleado;
        bool hasta;
        const char* queda;
    } casos[] = {{"", false, "01/01"}, {"", true, "31/12"},      {"3202", false, "01/01"},
                 {"0503", true, "05/03"}, {"05/03", false, "05/03"}, {"x", true, "31/12"}};
    for (const auto& c : casos)
        EXPECT_EQ(R::FechaResumen(c.tecleado, c.hasta), c.queda) << c.tecleado;
    EXPECT_EQ(R::NombreMes(3), "Marzo");
    EXPECT_TRUE(R::NombreMes(13).isEmpty());
}

TEST_F(RestoResumenDiarioEmpresa, ArticulosDelDiaTicketsDelMesYSusLineas) {
    // 4 March: the two real tickets, the ticket of nothing (0 units) and the other period's ticket.
    const QStringList articulos = Filas(R::ConsultaArticulos(QDate(anio, 3, 4)));
    EXPECT_EQ(articulos, (QStringList{"CANA|CANA|8.00|1.50|12.00|14.52", "TAPA|TAPA|1.00|4.00|4.00|4.40"}));
    // 5 March: the ticket and the invoice dated that day, each once.
    EXPECT_EQ(Filas(R::ConsultaArticulos(QDate(anio, 3, 5))), QStringList{"VINO|VINO|3.00|10.00|30.00|33.00"});

    const QStringList marzo = Filas(R::ConsultaTicketsMes(periodo, 3));
    ASSERT_EQ(marzo.size(), 4) << marzo.join('\n').toStdString();
    EXPECT_TRUE(marzo[0].startsWith("1.00|T00001|04/03|")) << marzo[0].toStdString();
    EXPECT_EQ(Filas(R::ConsultaLineas(1)).size(), 2);
    EXPECT_TRUE(Filas(R::ConsultaLineas(0)).isEmpty());
}

TEST_F(RestoResumenDiarioEmpresa, FormasDePagoSeparanTicketsYFacturasSinTicket) {
    const QStringList formas = Filas(R::ConsultaFormasPago(QDate(anio, 3, 4), QDate(anio, 3, 5)));
    // Cash: tickets 1, 3 and the nothing and other-period ones (no period condition); apart, the
    // invoice of 5 March. Card: ticket 2.
    const QString efectivoTickets = QString::number(
        empresa.numero("select sum(TV.Totales) from CabVentas CV join TotVentas TV on TV.Documento = CV.Documento "
                       "where CV.FormaPago = 1 and CV.FechaTic between '" + periodo.left(4) + "-03-04' and '" +
                       periodo.left(4) + "-03-05'"),
        'f', 2);
    const QString factura =
        QString::number(empresa.numero("select Totales from TotVentas where Documento = 4"), 'f', 2);
    const QString tarjeta =
        QString::number(empresa.numero("select Totales from TotVentas where Documento = 2"), 'f', 2);
    QStringList esperadas{"1|Efectivo|" + efectivoTickets, "1|Efectivo|" + factura, "2|Tarjeta|" + tarjeta};
    esperadas.sort();
    EXPECT_EQ(formas, esperadas) << formas.join('\n').toStdString();
    EXPECT_EQ(factura, "22.00");
}

TEST_F(RestoResumenDiarioEmpresa, ListadoImpresoPorMesNombraLosMesesYLasCondiciones) {
    if (!pruebas::Hay("pdftotext")) GTEST_SKIP() << "sin pdftotext";
    const struct {
        R::Agrupacion a;
        const char* acumulado;
        QStringList dentro, fuera;
    } casos[] = {
        {R::Agrupacion::Mes, "Acumulado MES", {"Marzo", "Abril"}, {"T00001"}},
        {R::Agrupacion::Ticket, "Acumulado TICKET", {"T00001", "T00004"}, {"Marzo"}},
        {R::Agrupacion::Dia, "Acumulado DIA", {"04/03"}, {"T00001", "Marzo"}},
    };
    int n = 0;
    for (const auto& c : casos) {
        IBQReportGet listado;
        R::PreparaListado(listado, DMFactu().DataFactu, c.a, periodo, "01/01", "31/12", "Bar Uno");
        const QString pdf = empresa.carpeta().fichero(QString("resumen%1.pdf").arg(++n));
        listado.TipoImpresora = tiWindows;
        listado.TipoSalidaImpresora = tsPDF;
        listado.Pdf().FileName = pdf;
        listado.Pdf().AutoLaunch = false;
        listado.Imprime();
        const QString texto = pruebas::PdfATexto(pdf);
        EXPECT_TRUE(texto.contains("RESUMEN VENTAS MOSTRADOR")) << texto.toStdString();
        EXPECT_TRUE(texto.contains("Fechas:")) << texto.toStdString();
        EXPECT_TRUE(texto.contains(c.acumulado)) << texto.toStdString();
        for (const QString& t : c.dentro) EXPECT_TRUE(texto.contains(t)) << c.acumulado << " " << t.toStdString();
        for (const QString& t : c.fuera) EXPECT_FALSE(texto.contains(t)) << c.acumulado << " " << t.toStdString();
    }
}

}  // namespace
