// A listing given as a table (title, columns with one worked-out value, a blank repeated key, a
// subtotal key) run over the grouped rows to a PDF and to a spreadsheet, both read back from
// outside; a cancelled output choice prints nothing.
#include <QFileInfo>
#include <QRegularExpression>

#include "IBObjetos/print/LectorXlsx.h"
#include "IBObjetos/print/ListadoTabla.h"
#include "IBObjetos/print/TRolePDF.h"
#include "tests/IBObjetos/print/IBQReportGetPrueba.h"
#include "tests/support/HerramientasPdf.h"

namespace {

class ListadoTablaTest : public pruebas::ListadoPrueba {
protected:
    listados::Definicion Definicion() {
        using listados::Columna;
        listados::Definicion d;
        d.Titulo = QStringLiteral("Listado en Tabla");
        d.CampoSubTotal = QStringLiteral("GRUPO");
        d.Columnas = {
            Columna{QStringLiteral("GRUPO"), QStringLiteral("Grupo"), tpSinPicture, 5, false},
            Columna{QStringLiteral("CODIGO"), QStringLiteral("Codigo"), tpSinPicture, 6},
            Columna{QStringLiteral("NOMBRE"), QStringLiteral("Nombre"), tpSinPicture, 12},
            Columna{QString(), QStringLiteral("Mayusculas"), tpSinPicture, 12, true, false,
                    [this] { return ds->fieldByName(QStringLiteral("NOMBRE")).asString().toUpper(); }},
            Columna{QStringLiteral("IMPORTE"), QStringLiteral("Importe"), tpEuros, 12, true, true},
        };
        return d;
    }
    // Opens the rows and lays the table over them, on top of a column left by an earlier run.
    void Monta() {
        abre("select * from LISTA order by GRUPO, CODIGO");
        columna("CANTIDAD", "Sobrante", tpEntero, 8);
        listados::Monta(*listado, Definicion(), fuente);
    }
    static listados::EleccionSalida Elige(TTipoSalida Tipo) {
        return [Tipo](IBQReportGet& l) {
            l.TipoSalidaImpresora = Tipo;
            return true;
        };
    }
};

TEST_F(ListadoTablaTest, AlPdfConSubtotalesPorLaClaveYElValorCalculado) {
    if (!pruebas::Hay("pdftotext")) GTEST_SKIP() << "sin poppler-utils";
    Monta();
    ASSERT_EQ(listado->GetCamposReport.Count(), 5) << "the earlier column is replaced";
    listado->Pdf().FileName = carpeta->fichero("tabla.pdf");
    ASSERT_TRUE(listados::Ejecuta(*listado, Elige(tsPDF)));
    const QString texto = pruebas::PdfATexto(listado->Pdf().FileName);
    EXPECT_TRUE(texto.contains("Listado en Tabla")) << texto.toStdString();
    EXPECT_FALSE(texto.contains("Sobrante"));
    EXPECT_TRUE(texto.contains(QRegularExpression("A +C01 +Uno +UNO +10,50"))) << texto.toStdString();
    // The group's key prints on its first row only.
    EXPECT_TRUE(texto.contains(QRegularExpression("\\n +C02 +Dos +DOS +20,00"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QRegularExpression("B +C04 +Cuatro +CUATRO +100,00")));
    // One subtotal a group, in order, then the grand total.
    qsizetype desde = 0;
    for (const QString t : {"C03", "60,75", "C04", "C05", "100,75", "161,50"}) {
        const qsizetype en = texto.indexOf(t, desde);
        ASSERT_GE(en, 0) << t.toStdString() << "\n" << texto.toStdString();
        desde = en + t.size();
    }
}

TEST_F(ListadoTablaTest, ALaHojaDeCalculoLaMismaTabla) {
    Monta();
    listado->ExcelSinTotales = false;
    ASSERT_TRUE(listados::Ejecuta(*listado, Elige(tsExcel)));
    std::vector<HojaXlsx> hojas;
    QString error;
    ASSERT_TRUE(LectorXlsx::Lee(EntornoImpresion::LibroTemporal(), hojas, &error)) << error.toStdString();
    ASSERT_FALSE(hojas.empty());
    const auto& celdas = hojas.back().celdas;
    const auto celda = [&](int f, int c) {
        const auto fila = celdas.find(f);
        if (fila == celdas.end()) return QString();
        const auto x = fila->second.find(c);
        return x == fila->second.end() ? QString() : x->second.texto;
    };
    QStringList titulo;
    for (const auto& [c, x] : celdas.at(3)) titulo << x.texto;
    EXPECT_EQ(titulo.join('|'), "Listado en Tabla") << "the title alone on its row";
    EXPECT_EQ((QStringList{celda(5, 1), celda(5, 2), celda(5, 3), celda(5, 4), celda(5, 5)}),
              (QStringList{"Grupo", "Codigo", "Nombre", "Mayusculas", "Importe"}));
    // The rows with a code, and the amounts of the rows without one (the totals), in order.
    QStringList filas, totales;
    for (const auto& [f, fila] : celdas) {
        if (f <= 5) continue;
        if (celda(f, 2).startsWith("C0"))
            filas << QStringList{celda(f, 1), celda(f, 2), celda(f, 4), celda(f, 5)}.join('|');
        else if (fila.count(5) && fila.at(5).numero)
            totales << celda(f, 5);
    }
    EXPECT_EQ(filas,
              (QStringList{"A|C01|UNO|10.5", "|C02|DOS|20", "|C03|TRES|30.25", "B|C04|CUATRO|100", "|C05|MUÑOZ|0.75"}));
    EXPECT_EQ(totales, (QStringList{"60.75", "100.75", "161.5"}));
}

TEST_F(ListadoTablaTest, SalidaCanceladaNoImprimeNada) {
    Monta();
    listado->TipoSalidaImpresora = tsPDF;
    listado->Pdf().FileName = carpeta->fichero("no.pdf");
    EXPECT_FALSE(listados::Ejecuta(*listado, [](IBQReportGet&) { return false; }));
    EXPECT_FALSE(listados::Ejecuta(*listado, nullptr));
    EXPECT_FALSE(QFileInfo::exists(listado->Pdf().FileName));
}

}  // namespace
