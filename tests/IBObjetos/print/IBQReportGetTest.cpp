// The listing component: its columns, the number format of its cells, the output choice, and the
// layout of graphic pages (groups, averages, repetition, pictures, spacing, orientation).
#include <QCheckBox>
#include <QComboBox>

#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/core/TIBFunciones.h"
#include "IBObjetos/db/Value.h"
#include "IBObjetos/print/TRolePDF.h"
#include "IBObjetos/print/TSETUPIMPRESORA.h"
#include "IBObjetos/ui/EntornoUI.h"
#include "tests/IBObjetos/print/IBQReportGetPrueba.h"

using pruebas::ListadoPrueba;

namespace {

class IBQReportGetTest : public ListadoPrueba {
protected:
    // A run to the PDF writer, whose pages the test then reads.
    void imprimePdf() {
        listado->TipoImpresora = tiWindows;
        listado->TipoSalidaImpresora = tsPDF;
        listado->Pdf().FileName = carpeta->fichero("listado.pdf");
        listado->Pdf().AutoLaunch = false;
        listado->Imprime();
    }
    static constexpr int Alto = 18;  // round(1169 / 66)
};

// Some pictures set the width whatever it was (tpSerie turns 30 into 6). Numeric ones set it only
// when it is 0 (tpEntero gives 11 from 0 but keeps 4), and tpSinPicture and tpDecimal6 leave it
// alone.
TEST(TGetCampoReportTest, ElPictureFijaElAnchoSiempreOSoloSinAncho) {
    struct Caso {
        TTipoPicture picture;
        int anchoAntes;
        int anchoDespues;
    } casos[] = {
        {tpSerie, 30, 6},    {tpCtaDetalle, 30, 9}, {tpCtaMayor, 30, 5}, {tpCliPro, 30, 5},
        {tpFecha4, 30, 5},   {tpFecha6, 30, 8},     {tpFecha8, 30, 10},  {tpEntero, 0, 11},
        {tpEntero, 4, 4},    {tpDecimal, 0, 11},    {tpEuros, 0, 12},    {tpDecimal4, 0, 12},
        {tpEuros, 7, 7},     {tpSinPicture, 30, 30}, {tpDecimal6, 0, 0},
    };
    // A new column per case, so no width carries over from one case to the next.
    for (const Caso& c : casos) {
        TGetCampoReport col;
        col.Ancho = static_cast<quint16>(c.anchoAntes);
        col.SetTipoPicture(c.picture);
        EXPECT_EQ(col.Ancho, c.anchoDespues) << int(c.picture);
    }
}

TEST_F(IBQReportGetTest, FormatoDeNumerosGraficoYMatricial) {
    struct Caso {
        double valor;
        TTipoPicture picture;
        int ancho;
        bool matricial;
        bool ceros;
        QString esperado;
    } casos[] = {
        {1500000.5, tpEuros, 8, true, false, "********"},
        {1500000.5, tpEuros, 10, true, false, "1500000,50"},
        {1500000.5, tpEuros, 12, true, false, "1.500.000,50"},
        {1500000.5, tpEuros, 14, true, false, "  1.500.000,50"},
        {1500000.5, tpEuros, 8, false, false, "1.500.000,50"},
        {1234.5678, tpDecimal3, 12, false, false, "1.234,568"},
        {-1234.5, tpDecimal1, 10, true, false, "  -1.234,5"},
        {42, tpEntero, 6, true, false, "    42"},
        {0, tpEuros, 6, true, false, "      "},
        {0, tpEuros, 6, false, false, ""},
        {0, tpEuros, 6, true, true, "  0,00"},
        {-0.001, tpEuros, 6, false, true, "0,00"},
        {1, tpEuros, 25, true, false, QString(19, ' ') + "1,00"},  // 19 blanks at most in front
    };
    // "1500000,50" is 10 characters: at width 8 it overflows into asterisks, at 10 it drops the
    // thousands dots, at 12 the dots fit, and at 14 it is padded on the left. Off the matrix the
    // width is not applied. A zero prints as blanks of the width on the matrix and as nothing
    // otherwise, unless PintaCeros is set; -0.001 then prints without its sign.
    for (const Caso& c : casos) {
        // PintaCeros stays set on the listing, so each case sets it afresh.
        listado->PintaCeros = c.ceros;
        EXPECT_EQ(listado->FormateaNumero(c.valor, c.picture, c.ancho, c.matricial), c.esperado)
            << c.valor << " ancho " << c.ancho;
    }
}

TEST_F(IBQReportGetTest, MontaColumnasYLasOperacionesDeColumnas) {
    // Each line is field, title, picture, width, accumulate and repeat, split on commas, with
    // "si", "SI" and "No" read regardless of case. The field loses its blanks, but the title keeps
    // its leading one.
    listado->DefinicionColumnas = {"Albaran, Albaran, SinPicture, 7, NO, SI", "Total,Total,Euros,9,si,No",
                                   "Fecha, Fecha,Fecha8,4,No,No"};
    listado->MontaColumnas();
    auto& cols = listado->GetCamposReport;
    ASSERT_EQ(cols.Count(), 3);
    EXPECT_EQ(cols[0].ListaCampos, "Albaran");
    EXPECT_EQ(cols[0].Titulo, " Albaran");
    EXPECT_EQ(cols[0].Ancho, 7);
    EXPECT_FALSE(cols[0].Acumula);
    EXPECT_TRUE(cols[0].Repeticion);
    EXPECT_EQ(cols[1].TipoPicture(), tpEuros);
    EXPECT_EQ(cols[1].Ancho, 9);
    EXPECT_TRUE(cols[1].Acumula);
    EXPECT_FALSE(cols[1].Repeticion);
    EXPECT_EQ(cols[2].Ancho, 4) << "the line's width wins over the picture's";

    // The leading blank: found by DesactivaColumna, not by OcultaColumna.
    listado->OcultaColumna("albaran");
    // OcultaColumna("albaran") misses column 0, while DesactivaColumna hides it; "TOTAL" and
    // "total" both find column 1, so the match ignores case.
    EXPECT_TRUE(cols[0].Visible);
    listado->DesactivaColumna("albaran");
    EXPECT_FALSE(cols[0].Visible);
    listado->OcultaColumna("TOTAL");
    EXPECT_FALSE(cols[1].Visible);
    listado->MuestraColumna("total");
    EXPECT_TRUE(cols[1].Visible);
    // MuestraColumnas makes every column visible again, column 0 included.
    listado->MuestraColumnas();
    EXPECT_TRUE(cols[0].Visible);
}

TEST_F(IBQReportGetTest, ElPeriodoDeLaAplicacionSustituyeAlDelListado) {
    listadoAgrupado();
    Entorno().TagAplicacion = 2025;  // the shell's period after "Cambio Periodo"
    imprimePdf();
    // Reset at once, so the later tests print the listing's own period, 26.
    Entorno().TagAplicacion = 0;
    ASSERT_EQ(listado->Documento().PageCount(), 1);
    EXPECT_TRUE(Lineas(listado->Documento().Pagina(0), Alto)
                    .contains("Fecha: 13/12/26 Empresa: Empresa Prueba Periodo: 2025 Pagina: 1"));
}

TEST_F(IBQReportGetTest, ListadoConGruposSubtotalesYMediasEnPaginaGrafica) {
    listadoAgrupado();
    int empezado = 0;
    // Counts the calls, to show the handler runs once per run.
    listado->AlEmpezarListado = [&](QObject*) { ++empezado; };
    imprimePdf();
    EXPECT_EQ(empezado, 1);
    ASSERT_EQ(listado->Documento().PageCount(), 1);
    const QStringList l = Lineas(listado->Documento().Pagina(0), Alto);
    const QStringList esperadas = {
        "Listado de Prueba",
        "=================",
        "Fecha: 13/12/26 Empresa: Empresa Prueba Periodo: 26 Pagina: 1",
        "Codigo Nombre Importe Cantidad",
        "------------ ---------------------------------------- ------------------------ ----------------",
        "C01 Uno 10,50 1",
        "C02 Dos 20,00 3",
        "------------ --------",
        "Parcial A1 30,50 2",  // inner block first; the average of 1 and 3
        "C03 Tres 30,25 5",
        "------------ --------",
        "Parcial A2 30,25 5",
        "============ ========",  // then the outer block, with "=" when inner groups print
        "Total A 60,75 3",
        "C04 Cuatro 100,00 2",
        "C05 Muñoz 0,75 4",
        "------------ --------",
        "Parcial B1 100,75 3",
        "============ ========",
        "Total B 100,75 3",
        "============ ========",
        "161,50 3",
    };
    EXPECT_EQ(l, esperadas);

    // Line numbers: a 9-line header (0 to 8), the first record on line 9; the inner block leaves
    // one empty line before its rule, the outer one follows it at once.
    const auto porNumero = LineasPorNumero(listado->Documento().Pagina(0), Alto);
    EXPECT_EQ(porNumero.at(9), "C01 Uno 10,50 1");
    EXPECT_EQ(porNumero.count(11), 0u);
    EXPECT_EQ(porNumero.at(13), "Parcial A1 30,50 2");
    EXPECT_EQ(porNumero.at(19), "Total A 60,75 3");
}

TEST_F(IBQReportGetTest, SinSubParcialesElSubtotalDejaUnaLineaEnBlancoYUsaGuiones) {
    listadoAgrupado(false);
    imprimePdf();
    const auto l = LineasPorNumero(listado->Documento().Pagina(0), Alto);
    EXPECT_EQ(l.at(11), "C03 Tres 30,25 5") << "the first record never closes a group";
    EXPECT_EQ(l.count(12), 0u);
    EXPECT_EQ(l.at(13), "------------ --------");
    EXPECT_EQ(l.at(14), "Total A 60,75 3");
}

TEST_F(IBQReportGetTest, ConjuntoVacioImprimeCabeceraYSoloLaEtiquetaDelBloque) {
    // No row has group Z, so the run has no records at all.
    abre("select * from LISTA where GRUPO = 'Z'");
    columna("CODIGO", "Codigo", tpSinPicture, 6);
    columna("NOMBRE", "Nombre", tpSinPicture, 20);
    columna("IMPORTE", "Importe", tpEuros, 12, true);
    listado->SubTotal = [this](QObject*) { listado->ValorSubTotal = "x"; };
    listado->SubTotalTexto = [](QObject*, QString& t) { t = "Sin datos"; };
    bool empezado = false;
    listado->AlEmpezarListado = [&](QObject*) { empezado = true; };
    imprimePdf();
    EXPECT_TRUE(empezado);
    const QStringList l = Lineas(listado->Documento().Pagina(0), Alto);
    // The title, its underline, the date line and the column titles come before the label.
    ASSERT_GE(l.size(), 5);
    EXPECT_EQ(l.first(), "Listado de Prueba");
    EXPECT_EQ(l.last(), "Sin datos");  // no rule and no total: every total is blank
    EXPECT_EQ(l.filter("---").size(), 1) << "only the header's separator";
}

TEST_F(IBQReportGetTest, RepeticionConComaYTotalCero) {
    abre("select * from LISTA order by CODIGO");
    // With Repeticion off, a value prints only when it differs from the last one printed: GRUPO
    // shows "A" on C01 and "B" on C04.
    auto& grupo = columna("GRUPO", "Grupo", tpSinPicture, 5);
    grupo.Repeticion = false;
    columna("CODIGO", "Codigo", tpSinPicture, 6);
    auto& coma = columna("", "Coma", tpSinPicture, 4);
    coma.Repeticion = false;
    coma.AlPintar = [](QObject*, const QString&, QString& v) { v = ","; };
    // Cero adds up a "0" on every row; it is the only accumulated column, so each group closes
    // with its 8-character rule alone.
    auto& cero = columna("", "Cero", tpEuros, 8, true);
    cero.AlPintar = [](QObject*, const QString&, QString& v) { v = "0"; };
    // There is no SubTotalTexto, so the blocks carry no label.
    listado->SubTotal = [this](QObject*) { listado->ValorSubTotal = ds->fieldByName("GRUPO").asString(); };
    imprimePdf();
    const QStringList l = Lineas(listado->Documento().Pagina(0), Alto);
    const int primera = static_cast<int>(l.indexOf("A C01"));
    ASSERT_GE(primera, 0) << l.join("\n").toStdString();
    // "," does not print at first (the memory starts as ","), but does after a block, which empties
    // the memory; a zero total gets its rule in the blocks and prints the digit only in the totals.
    EXPECT_EQ(l.mid(primera), (QStringList{"A C01", "C02", "C03", "--------", "B C04 ,", "C05", "--------",
                                           "========", "0"}));
}

TEST_F(IBQReportGetTest, PicturesReordenadosYOtrosSeDibujanComoTexto) {
    // A single row, so the last line on the page is its record.
    abre("select * from LISTA where CODIGO = 'C01'");
    // DIA holds "0315". tpFecha4 turns it into "15/03" and tpBarra into "03/15", the tpFecha8 text
    // is drawn as given, tpDecimal5 writes 10.5 with five decimals, and tpCliPro writes the code
    // as it is.
    columna("DIA", "Dia", tpFecha4, 5);
    columna("DIA", "Barra", tpBarra, 5);
    auto& larga = columna("", "Fecha", tpFecha8, 10);
    larga.AlPintar = [](QObject*, const QString&, QString& v) { v = "15/03/2026"; };
    auto& fina = columna("IMPORTE", "Fino", tpDecimal5, 14);
    // Q_UNUSED only quiets the unused references.
    Q_UNUSED(fina);
    auto& cli = columna("CODIGO", "Cli", tpCliPro, 5);
    Q_UNUSED(cli);
    listado->PintaSubTotales = false;
    imprimePdf();
    const QStringList l = Lineas(listado->Documento().Pagina(0), Alto);
    EXPECT_EQ(l.last(), "15/03 03/15 15/03/2026 10,50000 C01");
}

TEST_F(IBQReportGetTest, EspaciosDosYApaisadoDeCincuentaLineasDeDoscientos) {
    abre("select * from LISTA order by CODIGO");
    columna("CODIGO", "Codigo", tpSinPicture, 6);
    listado->PintaSubTotales = false;
    // Espacios = 2 puts a record on every second line: C01 on 9, C02 on 11, and so on to C05 on
    // 17.
    listado->Espacios = 2;
    listado->OrientacionPapel = opLandScape;
    imprimePdf();
    EXPECT_EQ(listado->PLargoTotal, 50);
    EXPECT_EQ(listado->PAnchoTotal, 200);
    const int alto = 17;  // round(827 / 50)
    const auto l = LineasPorNumero(listado->Documento().Pagina(0), alto);
    EXPECT_EQ(l.at(9), "C01");
    EXPECT_EQ(l.at(11), "C02");
    EXPECT_EQ(l.at(17), "C05");
    // The column is centred on the 200-character grid of a landscape page.
    const int anchoCaracter = 6;  // round(1169 / 200)
    for (const TTrazo& t : listado->Documento().Pagina(0).Trazos)
        if (t.texto == "C01") {
            // The 6-character column starts 3 characters left of the middle, at 100 - 3 = 97,
            // times 6 = 582.
            EXPECT_EQ(t.origen.x(), (100 - 3) * anchoCaracter);
        }
}

TEST_F(IBQReportGetTest, PaginasNuevasRepitenCabeceraYNumeran) {
    abre("select * from MUCHAS order by CODIGO");
    columna("CODIGO", "Codigo", tpSinPicture, 6);
    columna("IMPORTE", "Importe", tpEuros, 12, true);
    // Numbering starts at 7 for the first page, so page 2 reads "Pagina: 8".
    listado->Pagina = 7;
    imprimePdf();
    const auto& doc = listado->Documento();
    // Header lines 0 to 8, records from line 9; the record that finds the counter at 60 starts a
    // new page: 52 records a page.
    ASSERT_EQ(doc.PageCount(), 3);
    const QStringList p1 = Lineas(doc.Pagina(0), Alto), p2 = Lineas(doc.Pagina(1), Alto);
    EXPECT_EQ(p1.last(), "N052 52,00");
    EXPECT_TRUE(p2.at(2).endsWith("Pagina: 8"));
    // Lineas drops empty lines, so index 2 is the date line and index 5 the first record.
    EXPECT_EQ(p2.at(5), "N053 53,00");
    // 1 + 2 + ... + 120 = 7260, the grand total closing the third page.
    EXPECT_EQ(Lineas(doc.Pagina(2), Alto).last(), "7.260,00");
    // After the run, Pagina is back at 1.
    EXPECT_EQ(listado->Pagina, 1);
    // A second choice goes on numbering from the page after the last one.
    EntornoImp().EjecutaDialogo = [](TSETUPIMPRESORA&) { return int(QDialog::Accepted); };
    listado->SeleccionaSalida();
    // The last page printed was 9, so the next choice starts at 10.
    EXPECT_EQ(listado->Pagina, 10);
}

TEST_F(IBQReportGetTest, MediasYPendientesConMasDeDieciseisColumnas) {
    abre("select * from LISTA order by CODIGO");
    // Twenty accumulated integer columns, each holding the quantity times its number, i + 1.
    for (int i = 0; i < 20; ++i) {
        auto& c = columna("", QString("C%1").arg(i), tpEntero, 3, true);
        c.Media = i == 18;
        c.AlPintar = [this, i](QObject*, const QString&, QString& v) {
            v = QString::number(ds->fieldByName("CANTIDAD").asInteger() * (i + 1));
        };
    }
    listado->DespuesPintarLinea = [this](QObject*) {
        // "c19" reaches the column titled "C19", and the value is set only on C02's row.
        if (ds->fieldByName("CODIGO").asString() == "C02") listado->PonValorColumna("c19", "77");
    };
    imprimePdf();
    const QStringList l = Lineas(listado->Documento().Pagina(0), Alto);
    // Column 18 holds 19 x the quantity: 19, 57, 95, 38, 76; its average is 57.
    EXPECT_EQ(l.last().split(' ').value(18), "57");
    EXPECT_EQ(l.last().split(' ').value(19), "300");  // 20 x 15: a plain sum
    // Set after C02, the value is pending and prints on a line of its own just before C03's row,
    // which starts with 5 10 15.
    EXPECT_TRUE(l.contains("77")) << "the pending value of the 20th column prints before C03";
    EXPECT_EQ(l.indexOf("77") + 1, l.indexOf(QRegularExpression("^5 10 15 .*")));
}

// The sums are the texts the listing has always added: each step the sum so far and the cell's
// text read as numbers, the result written as fb::Value writes a double. Values that fall halfway
// at the fifteenth figure, very large or small ones and texts that are not numbers included; the
// subtotals start again at every group.
TEST_F(IBQReportGetTest, LasSumasSonLasDeLosTextos) {
    // The twenty values cycle over the 120 rows, six full rounds.
    const QStringList valores = {"0,1", "0,2", "-0,3", "100,0001220703125", "123456789012,5", "1E20", "1,5E-7",
                                 "abc", "", "12.345,67", " 5 ", "0,00001", "99999999999999,99", "-0", "7,",
                                 "1,005", "-2,675", "0,3333333333333333", "1234567890123,125", "5"};
    // The expected arithmetic: each step reads both texts as numbers and writes the sum back
    // through fb::Value.
    auto suma = [](const QString& a, const QString& b) {
        return fb::Value(TIBFunciones::TextoToReal(a) + TIBFunciones::TextoToReal(b)).asString();
    };
    for (bool grafico : {true, false}) {
        SCOPED_TRACE(grafico);
        // Each pass reopens the rows and rebuilds the columns, so the second pass starts clean.
        abre("select CODIGO from MUCHAS order by CODIGO");
        listado->GetCamposReport.Clear();
        columna("CODIGO", "Codigo", tpSinPicture, 6);
        int fila = 0;
        columna(QString(), "Suma", tpEuros, 14, true).AlPintar = [&](QObject*, const QString&, QString& v) {
            v = valores.at(fila % valores.size());
        };
        listado->DespuesPintarLinea = [&](QObject*) { ++fila; };
        // The group key changes every seven rows: 120 rows give groups 0 to 17, and the last one
        // holds only row 119.
        listado->SubTotal = [&](QObject*) { listado->ValorSubTotal = QString::number(fila / 7); };
        QStringList subtotales;
        QString total;
        listado->AlPintarCadaSubTotal = [&](QObject*, const QString&, QString& v, QStringList&) { subtotales << v; };
        listado->AlPintarCadaTotal = [&](QObject*, const QString&, QString& v, QStringList&) { total = v; };

        // A page shows a group's sum only while the running total is not zero; a matrix line
        // always has it.
        QString esperado, parcial;
        QStringList esperados;
        auto cierraGrupo = [&] {
            if (!grafico || TIBFunciones::TextoToReal(esperado) != 0) esperados << parcial;
            parcial.clear();
        };
        // Mirrors the run: a group closes before the first row of the next one, and the sums are
        // kept as text, so each step rounds the same way.
        for (int i = 0; i < 120; ++i) {
            if (i > 0 && i / 7 != (i - 1) / 7) cierraGrupo();
            esperado = suma(esperado, valores.at(i % valores.size()));
            parcial = suma(parcial, valores.at(i % valores.size()));
        }
        // The last group closes after the final row.
        cierraGrupo();

        if (grafico) {
            imprimePdf();
        } else {
            // The second pass writes matrix output to a file, with the same handlers.
            listado->TipoImpresora = tiMatricial;
            listado->TipoSalidaImpresora = tsFichero;
            listado->NombreFichero = carpeta->fichero("sumas.txt");
            listado->Imprime();
        }
        EXPECT_EQ(fila, 120);
        EXPECT_EQ(total, esperado);
        EXPECT_EQ(subtotales, esperados);
    }
}

TEST_F(IBQReportGetTest, ConsultaPropiaDuraHastaElFinDeLaEjecucion) {
    // The listing is given the database so it can build a query of its own.
    listado->PonBaseDatos(&base->db());
    columna("X", "Anterior", tpSinPicture, 4);
    // PreparaConsulta creates Consulta and clears the columns added before it.
    listado->PreparaConsulta();
    ASSERT_NE(listado->Consulta, nullptr);
    EXPECT_EQ(listado->GetCamposReport.Count(), 0) << "the columns are cleared";
    listado->AnadeColumna("CODIGO", "Codigo", tpSinPicture, 6, false, false, true);
    // A width of 0 stays 0 here, unlike SetTipoPicture, which gives tpEuros 12 when the width is
    // 0.
    listado->AnadeColumna("IMPORTE", "Importe", tpEuros, 0, false, true, true);
    EXPECT_EQ(listado->GetCamposReport[1].Ancho, 0) << "the width given wins over the picture's";
    listado->GetCamposReport[1].Ancho = 12;
    // Each AnadeColumna call also adds a field to the query.
    EXPECT_EQ(listado->Consulta->IBCamposGet.Count(), 2);
    listado->Consulta->selectSql =
        QStringList{"select CODIGO, IMPORTE from LISTA where GRUPO = :Grupo order by CODIGO"};
    // Only group B is selected: C04 and C05.
    listado->Consulta->param("Grupo").setString("B");
    imprimePdf();
    const QStringList l = Lineas(listado->Documento().Pagina(0), Alto);
    // Without a SubTotal handler, only the final rule and the total follow the rows.
    EXPECT_EQ(l.mid(l.size() - 4), (QStringList{"C04 100,00", "C05 0,75", "============", "100,75"}));
    // After the run, both the listing's own query and its DataSource are null.
    EXPECT_EQ(listado->Consulta, nullptr);
    EXPECT_EQ(listado->DataSource, nullptr);
}

// ---- the output choice

struct Eleccion {
    // The case's name, shown through SCOPED_TRACE.
    const char* caso;
    // An index among the three fake printers.
    int impresora;
    QStringList marcas;  // check boxes ticked
    // What PideFichero answers.
    QString nombreFichero;
    // Whether the dialog is accepted or rejected.
    bool acepta;
    TTipoSalida salida;
    TTipoImpresora tipo;
    QString fichero;  // NombreFichero expected ("" : not checked)
};

TEST_F(IBQReportGetTest, ReglasDeLaEleccionDeSalida) {
    // Printer 1, "Matricial Almacen", gives matrix mode, and printer 2, "TERMINAL Sala", gives a
    // page file. A file name gets ".PRN" unless it already ends in ".PRN" exactly: "listado.prn"
    // becomes "listado.prn.PRN", and a blank name becomes "Default.PRN". With file and PDF both
    // ticked the PDF wins, but the file name is still set.
    const Eleccion casos[] = {
        {"por defecto", 0, {}, "", true, tsImpresora, tiWindows, ""},
        {"matricial", 1, {}, "", true, tsImpresora, tiMatricial, ""},
        {"terminal", 2, {}, "", true, tsGrafico, tiWindows, ""},
        {"pantalla", 1, {"KPantalla"}, "", true, tsPantalla, tiWindows, ""},
        {"fichero en minusculas", 0, {"KFichero"}, "listado.prn", true, tsFichero, tiMatricial,
         "listado.prn.PRN"},
        {"fichero sin nombre", 0, {"KFichero"}, "  ", true, tsFichero, tiMatricial, "Default.PRN"},
        {"fichero con PRN", 0, {"KFichero"}, "lista.PRN", true, tsFichero, tiMatricial, "lista.PRN"},
        {"fichero y pdf", 0, {"KFichero", "KPdf"}, "x", true, tsPDF, tiWindows, "x.PRN"},
        {"excel", 0, {"KExcel", "KExcelSinCab"}, "", true, tsExcel, tiMatricial, ""},
        {"cancelado", 0, {"KPdf"}, "", false, tsImpresora, tiWindows, ""},
    };
    for (const Eleccion& c : casos) {
        SCOPED_TRACE(c.caso);
        // A new listing for each case, because matrix mode carries over from one choice to the
        // next.
        listado = std::make_unique<IBQReportGet>();
        EntornoImp().PideFichero = [&](const QString&, const QString&, const QString&) { return c.nombreFichero; };
        // The PDF name question is checked for its title, its prompt and the offered
        // "Fichero_PDF"; the answer "Ventas" names the file.
        EntornoImp().PideTexto = [](const QString& titulo, const QString& pregunta, QString& valor) {
            EXPECT_EQ(titulo, "En el Directorio Mis Documentos");
            EXPECT_EQ(pregunta, "Nombre Fichero Pdf");
            EXPECT_EQ(valor, "Fichero_PDF");
            valor = "Ventas";
            return true;
        };
        // The widgets are set as a user would set them; PulsaOk is pressed only when the case
        // accepts.
        EntornoImp().EjecutaDialogo = [&](TSETUPIMPRESORA& d) {
            d.CImpresoras->setCurrentIndex(c.impresora);
            if (c.marcas.contains("KPantalla")) d.KPantalla->setChecked(true);
            if (c.marcas.contains("KFichero")) d.KFichero->setChecked(true);
            if (c.marcas.contains("KPdf")) d.KPdf->setChecked(true);
            if (c.marcas.contains("KExcel")) d.KExcel->setChecked(true);
            if (c.marcas.contains("KExcelSinCab")) d.KExcelSinCab->setChecked(true);
            if (!c.acepta) return int(QDialog::Rejected);
            d.PulsaOk();
            return int(QDialog::Accepted);
        };
        listado->SeleccionaSalida();
        EXPECT_EQ(listado->Cancelado(), !c.acepta);
        EXPECT_EQ(listado->TipoSalidaImpresora, c.salida);
        EXPECT_EQ(listado->TipoImpresora, c.tipo);
        if (!c.fichero.isEmpty()) {
            EXPECT_EQ(listado->NombreFichero, c.fichero);
        }
        if (c.salida == tsPDF) {
            EXPECT_TRUE(listado->Pdf().FileName.endsWith("/Ventas.pdf")) << listado->Pdf().FileName.toStdString();
            EXPECT_TRUE(listado->Pdf().AutoLaunch);
        }
        if (c.salida == tsExcel) {
            // Ticking KExcelSinCab sets ExcelSinTotales.
            EXPECT_TRUE(listado->ExcelSinTotales);
        }
    }
}

TEST_F(IBQReportGetTest, MatricialSeQuedaHastaElegirPantallaYElCanceladoNoImprime) {
    int turno = 0;
    // The first turn picks printer 1 and later turns printer 0; the third turn also ticks the
    // screen.
    EntornoImp().EjecutaDialogo = [&](TSETUPIMPRESORA& d) {
        d.CImpresoras->setCurrentIndex(turno == 0 ? 1 : 0);
        if (turno == 2) d.KPantalla->setChecked(true);
        ++turno;
        return int(turno == 4 ? QDialog::Rejected : QDialog::Accepted);
    };
    listado->SeleccionaSalida();
    EXPECT_EQ(listado->TipoImpresora, tiMatricial);
    listado->SeleccionaSalida();  // another printer: matrix mode stays
    EXPECT_EQ(listado->TipoImpresora, tiMatricial);
    listado->SeleccionaSalida();  // the screen ends it
    EXPECT_EQ(listado->TipoImpresora, tiWindows);

    listado->OrientacionPapel = opLandScape;
    int orientacion = -1;
    // Reads the preselected orientation, then rejects the dialog.
    EntornoImp().EjecutaDialogo = [&](TSETUPIMPRESORA& d) {
        orientacion = d.COrientacion->currentIndex();
        return int(QDialog::Rejected);
    };
    listado->SeleccionaSalida();
    EXPECT_EQ(orientacion, 1) << "landscape paper preselects the second orientation";
    EXPECT_TRUE(listado->Cancelado());
    abre("select * from LISTA");
    columna("CODIGO", "Codigo", tpSinPicture, 6);
    // After a cancelled choice, Imprime sends nothing and counts no pages.
    listado->Imprime();
    EXPECT_TRUE(impresoras->Trabajos.empty());
    EXPECT_EQ(listado->PaginasUltimaEjecucion(), 0);
}

}  // namespace
