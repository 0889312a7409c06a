// Diners per day on a company: the sums equal plain SQL, every kind of document counts, a day
// text out of 01..31 is left out; the form compares with the year or the month before (January
// with December of the year before), paints weekend figures red and keeps 31 bars in each series.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDate>
#include <QTest>
#include <QtCharts/QBarSet>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/negocio/mostrador/EstadisticaComensales.h"
#include "ClienteServidor/Facturacion/pos/THESTADISTICACOMENSALES.h"
#include "IBObjetos/ui/TIBEditGet.h"
#include "tests/support/CapturasPrueba.h"
#include "tests/support/ModulosPrueba.h"

namespace {

class EmpresaFormasComensales : public pruebas::ConModulosEmpresa {
protected:
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        periodo = TAp().Periodo;
        anterior = QString::number(periodo.toInt() - 1);
        // The first Saturday of March of the period, and the one after it.
        sabado = 1;
        while (QDate(periodo.toInt(), 3, sabado).dayOfWeek() != 6) ++sabado;
        otroSabado = sabado + 7;
        const QString dia = QStringLiteral("%1").arg(sabado, 2, 10, QLatin1Char('0'));
        documento(periodo, dia + "03", 25);
        documento(periodo, dia + "03", 15, QStringLiteral("F00001"));  // an invoice counts too
        documento(periodo, "1003", 5);
        documento(periodo, "1003", 0);
        documento(periodo, "3103", 2);
        documento(periodo, "9903", 70);   // no such day: left out
        documento(periodo, "0104", 11);   // another month
        documento(periodo, "2802", 12);
        documento(anterior, dia + "03", 9);
        documento(anterior, "3112", 33);
    }

    void documento(const QString& per, const QString& fecha, int comensales, const QString& factura = QString()) {
        ++numero;
        empresa.ejecuta(QString("insert into CabVentas (Documento, Periodo, Ticket, Factura, FechaDocumento, "
                                "FormaPago, Caja, Almacen, Comensales) values (%1, '%2', %3, %4, '%5', 1, 1, 1, %6)")
                            .arg(numero)
                            .arg(per, factura.isEmpty() ? QString("'T%1'").arg(numero, 5, 10, QLatin1Char('0')) : "null",
                                 factura.isEmpty() ? "null" : "'" + factura + "'", fecha)
                            .arg(comensales));
    }

    // The plain reading: the documents of that day and month, summed by the database.
    double sumaSQL(const QString& per, int dia, int mes) {
        return empresa.numero(QString("select coalesce(sum(Comensales), 0) from CabVentas where Periodo = '%1' "
                                      "and FechaDocumento = '%2'")
                                  .arg(per, QString("%1%2").arg(dia, 2, 10, QLatin1Char('0')).arg(mes, 2, 10, QLatin1Char('0'))));
    }

    QString periodo, anterior;
    int sabado = 1, otroSabado = 8, numero = 0;
};

bool rojo(TIBEditGet* e) { return e->palette().color(QPalette::Base) == QColor(255, 0, 0); }

}  // namespace

TEST_F(EmpresaFormasComensales, SumasPorDiaIgualesAlSQL) {
    EstadisticaComensales e(DMFactu().DataFactu);
    for (const MesComensales& m : {MesComensales{periodo, 3}, MesComensales{periodo, 2}, MesComensales{anterior, 12}}) {
        const ComensalesDiarios dias = e.Diarios(m);
        for (int d = 1; d <= 31; ++d)
            EXPECT_EQ(dias[d - 1].value_or(0.0), sumaSQL(m.Periodo, d, m.Mes)) << m.Periodo.toStdString() << "/" << m.Mes
                                                                               << " día " << d;
    }
    const ComensalesDiarios marzo = e.Diarios({periodo, 3});
    EXPECT_EQ(marzo[sabado - 1], 40.0);
    EXPECT_EQ(marzo[9], 5.0);
    EXPECT_FALSE(marzo[otroSabado - 1].has_value());
    EXPECT_TRUE(e.Diarios({QString(), 3})[sabado - 1] == std::nullopt);  // no previous period: nothing read

    struct Caso {
        int mes;
        ComparativoComensales c;
        MesComensales esperado;
    };
    for (const Caso& c : {Caso{3, ComparativoComensales::AnoAnterior, {anterior, 3}},
                          Caso{3, ComparativoComensales::MesAnterior, {periodo, 2}},
                          Caso{1, ComparativoComensales::MesAnterior, {anterior, 12}},
                          Caso{1, ComparativoComensales::AnoAnterior, {anterior, 1}}}) {
        const MesComensales m = EstadisticaComensales::MesComparativo(c.mes, periodo, c.c);
        EXPECT_EQ(m.Periodo, c.esperado.Periodo) << c.mes;
        EXPECT_EQ(m.Mes, c.esperado.Mes) << c.mes;
    }
    // The month travels as two digits, the period as a parameter.
    const SentenciaSQL s = EstadisticaComensales::Consulta({periodo, 3});
    EXPECT_EQ(s.ValorParametro("InMes").asString(), QStringLiteral("03"));
    EXPECT_FALSE(s.Lineas.join(' ').contains(periodo));
}

TEST_F(EmpresaFormasComensales, FormaComparaYColoreaFinesDeSemana) {
    THESTADISTICACOMENSALES f;
    EXPECT_EQ(f.CComparativoMeses->currentText(), QStringLiteral("Año Anterior"));
    EXPECT_EQ(f.CComensalesImportes->currentText(), QStringLiteral("Comensales"));

    const bool yaEnMarzo = f.CMeses->currentIndex() == 2;
    f.CMeses->setCurrentIndex(2);  // "Marzo"
    if (yaEnMarzo) f.CMesesChange();
    EXPECT_EQ(f.CampoDia(100 + sabado)->Valor(), 40);
    EXPECT_TRUE(rojo(f.CampoDia(100 + sabado)));            // a Saturday with figures
    EXPECT_FALSE(rojo(f.CampoDia(100 + otroSabado)));       // a Saturday without documents
    EXPECT_EQ(f.CampoDia(100 + otroSabado)->Valor(), 0);
    EXPECT_EQ(f.CampoDia(110)->Valor(), 5);
    EXPECT_EQ(f.CampoDia(200 + sabado)->Valor(), 9);        // the same day a year before
    EXPECT_EQ(f.Series1->count(), 31);
    EXPECT_EQ(f.Series2->count(), 31);
    EXPECT_EQ(f.Series2->at(sabado - 1), 40);
    EXPECT_EQ(f.Series1->at(sabado - 1), 9);
    EXPECT_FALSE(pruebas::Captura(f, QStringLiteral("formas_estadistica_comensales")).isEmpty());

    // The month before: February of the period; the earlier figures are cleared.
    f.CComparativoMeses->setCurrentIndex(1);
    EXPECT_EQ(f.CampoDia(228)->Valor(), 12);
    EXPECT_EQ(f.CampoDia(200 + sabado)->Valor(), 0);
    EXPECT_EQ(f.Series1->at(27), 12);

    // "Importes" recomputes the same diners figures.
    f.CComensalesImportes->setCurrentIndex(1);
    EXPECT_EQ(f.CampoDia(100 + sabado)->Valor(), 40);
    EXPECT_EQ(f.CampoDia(228)->Valor(), 12);

    // January against December of the year before; February keeps 31 bars.
    f.CMeses->setCurrentIndex(0);
    EXPECT_EQ(f.CampoDia(231)->Valor(), 33);
    EXPECT_EQ(f.CampoDia(100 + sabado)->Valor(), 0);
    f.CMeses->setCurrentIndex(1);
    EXPECT_EQ(f.Series2->count(), 31);
    EXPECT_EQ(f.Series2->at(27), 12);
    EXPECT_EQ(f.Series2->at(30), 0);

    // The arrow keys on the month list: down from February is March, then April.
    f.show();
    f.CMeses->setFocus();
    QTest::keyClick(f.CMeses, Qt::Key_Down);
    QTest::keyClick(f.CMeses, Qt::Key_Down);
    EXPECT_EQ(f.CMeses->currentText(), QStringLiteral("Abril"));
    EXPECT_EQ(f.CampoDia(101)->Valor(), 11);
    EXPECT_EQ(f.CampoDia(100 + sabado)->Valor(), 0);
}
