// Where a listing goes: matrix lines to a printer port or a print file, the preview's three ends,
// the PDF with its command file, and the spreadsheet, each read back by an outside reader where
// there is one (qpdf, pdftotext, python3 with openpyxl).
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include "IBObjetos/print/ComandosPdf.h"
#include "IBObjetos/print/LibroExcel.h"
#include "IBObjetos/print/TREPORTPANTALLA.h"
#include "IBObjetos/print/TRolePDF.h"
#include "IBObjetos/print/TVistaPrevia.h"
#include "tests/IBObjetos/print/IBQReportGetPrueba.h"
#include "tests/support/HerramientasPdf.h"

using pruebas::ListadoPrueba;

namespace {

class IBQReportGetSalidasTest : public ListadoPrueba {
protected:
    // Lines with their blanks run together, so a list of them reads like the page.
    static QStringList Simplificadas(const QStringList& lineas) {
        QStringList r;
        for (const QString& l : lineas)
            if (!l.simplified().isEmpty()) r << l.simplified();
        return r;
    }
};

TEST_F(IBQReportGetSalidasTest, PuertoMatricialPaginasDeSesentaYSeisLineasEnmarcadas) {
    abre("select first 60 * from MUCHAS order by CODIGO");
    listado->TituloListado = "Listado Año";
    columna("CODIGO", "Codigo", tpSinPicture, 6);
    // A column with no field, whose AlPintar writes a fixed "Muñoz", to check how data lines
    // encode the ñ.
    columna("", "Nombre", tpSinPicture, 10).AlPintar = [](QObject*, const QString&, QString& v) { v = "Muñoz"; };
    columna("IMPORTE", "Importe", tpEuros, 12);
    listado->PintaSubTotales = false;
    listado->TipoImpresora = tiMatricial;
    // Index 1 is "Matricial Almacen"; the bytes must reach that printer's port in a single send.
    impresoras->PonActual(1);
    listado->Imprime();

    ASSERT_EQ(impresoras->Envios.size(), 1u);
    EXPECT_EQ(impresoras->Envios[0].destino, impresoras->Puerto(1));
    const QStringList l = LineasMatriciales(impresoras->Envios[0].datos);
    ASSERT_EQ(l.size(), 132) << "two pages of 66 lines, the last one padded";
    // Every line, the padding included, starts with character 15 and ends with character 18.
    for (const QString& linea : l) {
        ASSERT_TRUE(linea.startsWith(QChar(15)) && linea.endsWith(QChar(18))) << linea.toStdString();
    }
    // A 9-line header, then records from line 10 to line 60; the record that finds the counter
    // at 60 starts the next page.
    EXPECT_TRUE(l[2].contains("Listado Año")) << "header lines are not translated";
    EXPECT_TRUE(l[5].contains("Pagina: 1"));
    EXPECT_TRUE(l[9].contains("N001"));
    EXPECT_TRUE(l[59].contains("N051"));
    EXPECT_TRUE(l[9].contains(QString("Mu") + QChar(164) + "oz")) << "data lines are";
    for (int i = 60; i < 66; ++i) EXPECT_EQ(l[i], QString(QChar(15)) + QChar(18));
    EXPECT_TRUE(l[66 + 5].contains("Pagina: 2"));
    EXPECT_TRUE(l[66 + 9].contains("N052"));
    EXPECT_TRUE(l[66 + 17].contains("N060"));
}

TEST_F(IBQReportGetSalidasTest, FicheroConGruposCeldasAlineadasYSinSaltos) {
    listadoAgrupado();
    listado->TipoSalidaImpresora = tsFichero;
    listado->NombreFichero = carpeta->fichero("listado.PRN");
    listado->Imprime();
    // The body has 5 records, three inner blocks and two outer ones of two lines each, and the
    // final rule and total: 5 + 6 + 4 + 2 = 17.
    const QStringList l = LineasMatriciales(Lee(listado->NombreFichero));
    ASSERT_EQ(l.size(), 9 + 17) << "no empty line is written for the blocks' first step";
    // One line of cells: each cell its width and a blank, the whole centred in 132 characters.
    const QString celdas = QString("C01").leftJustified(6) + ' ' + QString("Uno").leftJustified(20) + ' ' +
                           QString("10,50").rightJustified(12) + ' ' + QString("1").rightJustified(8) + ' ';
    // The cells take 6+1+20+1+12+1+8+1 = 50 characters, with 40 blanks before them and 42 after,
    // for 132 in all.
    EXPECT_EQ(l[9], QString(40, ' ') + celdas + QString(42, ' '));
    const QString munoz = QString("C05 Mu") + QChar(164) + "oz 0,75 4";
    // The averages follow from the quantities: A1 has 1 and 3, averaging 2; group A has 1, 3 and
    // 5, averaging 3; the whole list gives 15 / 5 = 3.
    EXPECT_EQ(Simplificadas(l.mid(9)),
              (QStringList{"C01 Uno 10,50 1", "C02 Dos 20,00 3", "------------ --------", "Parcial A1 30,50 2",
                           "C03 Tres 30,25 5", "------------ --------", "Parcial A2 30,25 5",
                           "============ ========", "Total A 60,75 3", "C04 Cuatro 100,00 2", munoz,
                           "------------ --------", "Parcial B1 100,75 3", "============ ========",
                           "Total B 100,75 3", "============ ========", "161,50 3"}));
}

TEST_F(IBQReportGetSalidasTest, FicheroDeUnaPaginaContinuaYSaltaPaginaEnPuerto) {
    // 120 rows go to a file: one 9-line header, then every row, with no page break and no padding.
    abre("select * from MUCHAS order by CODIGO");
    columna("CODIGO", "Codigo", tpSinPicture, 6);
    listado->PintaSubTotales = false;
    listado->TipoSalidaImpresora = tsFichero;
    listado->NombreFichero = carpeta->fichero("continuo.PRN");
    listado->Imprime();
    EXPECT_EQ(LineasMatriciales(Lee(listado->NombreFichero)).size(), 9 + 120) << "no page break in a file";

    // A page jump after every group on the port: the block's unwritten line and SaltaPagina's
    // extra one make each page exactly 66 lines.
    listado->GetCamposReport.Clear();
    // listadoAgrupado also reopens LISTA, so the second run reads the grouped table from its first
    // record.
    listadoAgrupado(false);
    listado->PintaSubTotales = true;
    listado->SaltoPaginaTotales = true;
    listado->TipoSalidaImpresora = tsImpresora;
    listado->TipoImpresora = tiMatricial;
    listado->Imprime();
    // The first run went to a file, so the port's single send comes from this run.
    ASSERT_EQ(impresoras->Envios.size(), 1u);
    const QStringList l = LineasMatriciales(impresoras->Envios[0].datos);
    ASSERT_EQ(l.size(), 132) << l.join("\n").toStdString();
    EXPECT_TRUE(l[11].contains("C03"));
    EXPECT_TRUE(l[13].contains("Total A"));
    EXPECT_TRUE(l[66 + 9].contains("C04"));
    EXPECT_TRUE(l[66 + 12].contains("Total B"));
    EXPECT_TRUE(l[66 + 61].contains("161,50"));
}

// Confirming the question moves the data set to its last record, which, as on the platform,
// leaves it at its end: the run closes its blocks at once.
TEST_F(IBQReportGetSalidasTest, EscapeConfirmadoTerminaLaEjecucion) {
    abre("select * from LISTA order by CODIGO");
    columna("CODIGO", "Codigo", tpSinPicture, 6);
    listado->PintaSubTotales = false;
    int llamadas = 0;
    // The key reads as pressed only on its second poll; the file then holds C01 alone under its
    // header.
    EntornoImp().EscapePulsado = [&] { return ++llamadas == 2; };
    listado->TipoSalidaImpresora = tsFichero;
    listado->NombreFichero = carpeta->fichero("esc.PRN");
    listado->Imprime();
    EXPECT_EQ(Simplificadas(LineasMatriciales(Lee(listado->NombreFichero)).mid(9)), QStringList{"C01"});
    // The question the run asks is kept in the registry's texts.
    EXPECT_TRUE(mensajes->textos().contains("Esta Ud. seguro de Cancelar la Impresión ..."));
}

TEST_F(IBQReportGetSalidasTest, PdfConGruposLoLeenQpdfYPdftotext) {
    // Both outside tools are needed; without either one, the test is skipped rather than failed.
    if (!pruebas::Hay("qpdf") || !pruebas::Hay("pdftotext")) GTEST_SKIP() << "sin qpdf o poppler-utils";
    listadoAgrupado();
    // CondicionesA adds a header line of conditions, so in the ordered search below "C01" is found
    // there, and the next "Codigo" is the column title.
    listado->CondicionesA = QStringList{"Codigo", "C01", "C05"};
    listado->TipoSalidaImpresora = tsPDF;
    listado->Pdf().FileName = carpeta->fichero("agrupado.pdf");
    // With AutoLaunch on, the finished PDF is passed to AbreFichero, which the fixture records.
    listado->Pdf().AutoLaunch = true;
    listado->Imprime();
    EXPECT_EQ(abiertos, QStringList{listado->Pdf().FileName}) << "a PDF chosen by the user opens";
    QString informe;
    // PdfCorrecto fills informe with the checker's report, which is printed if the check fails.
    ASSERT_TRUE(pruebas::PdfCorrecto(listado->Pdf().FileName, &informe)) << informe.toStdString();
    const QString texto = pruebas::PdfATexto(listado->Pdf().FileName);
    const QStringList enOrden = {"Listado de Prueba", "Empresa Prueba", "C01", "Codigo", "Importe", "Uno",
                                 "10,50", "Dos", "Parcial A1", "30,50", "Tres", "Parcial A2", "Total A",
                                 "60,75", "Cuatro", "Muñoz", "Parcial B1", "Total B", "100,75", "161,50"};
    // Each text is searched for from the end of the previous match, so the list checks order, not
    // just presence.
    qsizetype desde = 0;
    for (const QString& t : enOrden) {
        const qsizetype en = texto.indexOf(t, desde);
        ASSERT_GE(en, 0) << t.toStdString() << " missing after position " << desde << "\n" << texto.toStdString();
        desde = en + t.size();
    }
    // Rows keep their cells on one line.
    EXPECT_TRUE(texto.contains(QRegularExpression("C03 +Tres +30,25 +5")));
    EXPECT_TRUE(texto.contains(QRegularExpression("Total A +60,75 +3")));
    // With DALMURO_CAPTURAS set, the page is left there as a picture to look at.
    const QString capturas = qEnvironmentVariable("DALMURO_CAPTURAS");
    // QFile::copy does not overwrite, so an existing capture stays until it is removed.
    if (!capturas.isEmpty()) QFile::copy(listado->Pdf().FileName, capturas + QStringLiteral("/ListadoAgrupado.pdf"));
}

TEST_F(IBQReportGetSalidasTest, DosPdfSeguidosExtiendenElFicheroDeComandos) {
    abre("select * from MUCHAS order by CODIGO");
    columna("CODIGO", "Codigo", tpSinPicture, 6);
    listado->PintaSubTotales = false;
    // The first temporary PDF covers all 120 rows; its orders are the start of the commands file
    // read below.
    listado->ImprimePDFTemporal();
    EXPECT_TRUE(abiertos.isEmpty()) << "the temporary PDF is not opened";
    EXPECT_TRUE(QFileInfo::exists(EntornoImpresion::PdfTemporal()));

    // The second listing: a title wider than the page (drawn from a negative x) and a "|".
    abre("select first 2 * from MUCHAS order by CODIGO");
    // The CODIGO column stays from the first listing; only the data and the title change.
    const QString titulo = QString(300, 'W') + " a|b";
    listado->TituloListado = titulo;
    listado->ImprimePDFTemporal();

    QStringList l = QString::fromLatin1(Lee(EntornoImpresion::FicheroComandosPdf())).split("\r\n");
    if (!l.isEmpty() && l.last().isEmpty()) l.removeLast();
    QStringList ordenes;
    // Lines "4" and "4|..." carry texts and are set aside. The rest mark structure: 1, 3, 3, 2 for
    // the first listing's three pages, then 1, 2 for the second listing's single page.
    for (const QString& x : l)
        if (x != "4" && !x.startsWith("4|")) ordenes << x;
    EXPECT_EQ(ordenes, (QStringList{"1", "3", "3", "2", "1", "2"})) << "120 rows: three pages, then one";
    for (const QString& x : l) {
        if (!x.startsWith("4|")) continue;
        // Every text order has eight fields, so the "|" in the title must not add a ninth.
        ASSERT_EQ(x.split('|').size(), 8) << x.toStdString();
    }
    // The last "1" opens the second listing, so the title is looked for only from there on.
    const qsizetype segundo = l.lastIndexOf("1");
    const QStringList tituloLinea = l.mid(segundo).filter(QRegularExpression("^4\\|W"));
    ASSERT_EQ(tituloLinea.size(), 1);
    const QStringList campos = tituloLinea[0].split('|');
    // Field 1 holds the encoded text; decoding it gives back the 300 W's and " a|b".
    EXPECT_EQ(ComandosPdf::DecodificaTexto(campos[1]), titulo);
    EXPECT_GT(campos[6].toInt(), 32767) << "a negative x is written as x + 65536";
    // A row code of the first listing is still in the file, so the second run added to it rather
    // than replacing it.
    EXPECT_FALSE(l.filter(QRegularExpression("^4\\|N001\\|")).isEmpty());
}

TEST_F(IBQReportGetSalidasTest, HojaDeCalculoLaLeeOpenpyxlIgualQueLaConsulta) {
    listadoAgrupado();
    listado->TipoSalidaImpresora = tsExcel;
    // ExcelSinTotales leaves groups and totals out of the first sheet, so its rows can match the
    // query one for one.
    listado->ExcelSinTotales = true;
    listado->Imprime();
    // The registry keeps the question the run asks about the previous workbook.
    EXPECT_TRUE(mensajes->textos().contains("Desea Ud. Continuar con la Anterior Hoja de Calculo ..."));
    const QString libro = EntornoImpresion::LibroTemporal();
    ASSERT_TRUE(QFileInfo::exists(libro));

    // The second listing, with totals, goes to a new sheet of the same workbook.
    listado->GetCamposReport.Clear();
    // The columns were cleared just before, so this adds them once more and reopens the data for
    // the second run.
    listadoAgrupado();
    listado->ExcelSinTotales = false;
    listado->TipoSalidaImpresora = tsExcel;
    listado->Imprime();
    // Cells are addressed by sheet, row and column, counted from 1: the title is on row 3, the
    // date and page on row 4, the column titles on row 5, and the data starts on row 6.
    const LibroExcel& hoja = EntornoImp().HojaCalculo();
    EXPECT_EQ(hoja.Hojas(), (QStringList{"Hoja 001", "Hoja 002"}));
    EXPECT_EQ(hoja.Celda("Hoja 002", 3, 2), "Listado de Prueba");
    EXPECT_EQ(hoja.Celda("Hoja 002", 4, 1), "Fecha: 13/12/26");
    EXPECT_EQ(hoja.Celda("Hoja 002", 4, 4), "Pagina : 1");
    EXPECT_EQ(hoja.Celda("Hoja 002", 5, 3), "Importe");
    EXPECT_EQ(hoja.Celda("Hoja 002", 6, 1), "C01");
    EXPECT_EQ(hoja.Celda("Hoja 002", 8, 3), "--------------") << "the inner block's separator";
    EXPECT_EQ(hoja.Celda("Hoja 002", 9, 2), "Parcial A1");

    if (!pruebas::HayOpenpyxl()) GTEST_SKIP() << "sin python3-openpyxl: el libro no se lee desde fuera";
    const QString guion = carpeta->fichero("lee.py");
    QFile py(guion);
    ASSERT_TRUE(py.open(QIODevice::WriteOnly));
    // The script prints each row from row 3 on, with "|" between cells and nothing for empty
    // cells. Integral floats print as integers, so 20.0 prints as "20", just as
    // QString::number(20.0) does.
    py.write("import openpyxl, sys\n"
             "wb = openpyxl.load_workbook(sys.argv[1])\n"
             "for row in wb[sys.argv[2]].iter_rows(min_row=3, values_only=True):\n"
             "    print('|'.join('' if v is None else str(int(v)) if isinstance(v, float) and v.is_integer()\n"
             "                   else str(v) for v in row))\n");
    py.close();
    // Reads the first sheet, the one written without totals.
    const auto salida = pruebas::Ejecuta(pruebas::Python3(), {guion, libro, "Hoja 001"});
    ASSERT_EQ(salida.codigo, 0) << salida.errores.toStdString();
    // Blank output lines are dropped; the equality then needs rows 3 onward to be exactly the five
    // data rows.
    QStringList leidas = salida.texto.split('\n', Qt::SkipEmptyParts);

    QStringList consulta;
    abre("select CODIGO, NOMBRE, IMPORTE, CANTIDAD from LISTA order by CODIGO");
    // The expected rows are built from the same query, in the same order and the same format.
    for (; !ds->eof(); ds->next())
        consulta << QStringList{ds->field(0).asString(), ds->field(1).asString(),
                                QString::number(ds->field(2).asFloat()), ds->field(3).asString()}
                        .join('|');
    EXPECT_EQ(leidas, consulta);
}

TEST_F(IBQReportGetSalidasTest, LaVistaPreviaSeMuestraSeImprimeOSeGuarda) {
    listado->PintaSubTotales = false;
    // Screen: shown through the environment.
    abre("select * from LISTA order by CODIGO");
    columna("CODIGO", "Codigo", tpSinPicture, 6);
    int mostradas = 0;
    QStringList textosPantalla;
    // The preview window is handed to this callback instead of being shown; the first page's texts
    // are kept when the window is a TREPORTPANTALLA.
    EntornoImp().MuestraVentana = [&](QDialog& v) {
        ++mostradas;
        auto* p = qobject_cast<TREPORTPANTALLA*>(&v);
        if (p) textosPantalla = p->QrPrever->Documento().Pagina(0).Textos();
    };
    listado->TipoSalidaImpresora = tsPantalla;
    // Fichero is set before the screen run, and the run leaves it false.
    listado->Fichero = true;
    listado->Imprime();
    EXPECT_EQ(mostradas, 1);
    EXPECT_TRUE(textosPantalla.contains("C05"));
    EXPECT_FALSE(listado->Fichero);

    // Printer: the pages go to the application's printer as one job.
    abre("select * from LISTA order by CODIGO");
    // A freshly opened set gives the printer run all five rows again.
    listado->TipoSalidaImpresora = tsImpresora;
    listado->Imprime();
    // All pages go to the fake printer as one recorded job.
    ASSERT_EQ(impresoras->Trabajos.size(), 1u);
    EXPECT_TRUE(impresoras->Trabajos[0].textos.contains("C03"));

    // Page file: the preview's pages saved, to be loaded again.
    abre("select * from LISTA order by CODIGO");
    listado->TipoSalidaImpresora = tsGrafico;
    listado->Imprime();
    TDocumentoImpreso leido;
    // The saved page file is loaded back into a new document.
    ASSERT_TRUE(leido.Carga(EntornoImpresion::FicheroPaginas()));
    ASSERT_EQ(leido.PageCount(), 1);
    EXPECT_TRUE(leido.Pagina(0).Textos().contains("C04"));
}

// A page file that cannot be written: the preview's message is the only one.
TEST_F(IBQReportGetSalidasTest, FicheroDePaginasQueNoSeGuardaDaUnSoloAviso) {
    listado->PintaSubTotales = false;
    abre("select * from LISTA order by CODIGO");
    columna("CODIGO", "Codigo", tpSinPicture, 6);
    ASSERT_TRUE(QDir().mkpath(EntornoImpresion::FicheroPaginas()));  // a folder where the file goes
    listado->TipoSalidaImpresora = tsGrafico;
    listado->Imprime();
    // If other messages turn up, they are joined into the failure text.
    ASSERT_EQ(mensajes->mensajes.size(), 1u) << mensajes->textos().join(" / ").toStdString();
    EXPECT_TRUE(mensajes->mensajes[0].texto.startsWith("Error al Guardar el Listado en "));
    // The document keeps its single page even though the save failed.
    EXPECT_EQ(listado->Documento().PageCount(), 1) << "the pages are kept all the same";
}

}  // namespace

// The PDF's text as pdftotext lays it out, blank for blank: what speed work on the recording and
// the painting of pages must leave as it is.
TEST_F(IBQReportGetSalidasTest, ElPdfDeUnListadoAgrupadoSeLeeIgualBlancoABlanco) {
    if (!pruebas::Hay("pdftotext")) GTEST_SKIP() << "sin poppler-utils";
    listadoAgrupado();
    listado->CondicionesA = QStringList{"Codigo", "C01", "C05"};
    // CondicionesB adds a second conditions line, "Almacén Central", under "Codigo C01 C05".
    listado->CondicionesB = QStringList{"Almacén", "Central"};
    listado->TipoSalidaImpresora = tsPDF;
    listado->Pdf().FileName = carpeta->fichero("agrupado.pdf");
    listado->Pdf().PintaAlAvanzar = true;
    listado->Imprime();
    // Trailing blank lines are dropped, so the comparison covers only the page's content.
    QStringList lineas = pruebas::PdfATexto(listado->Pdf().FileName).split(u'\n');
    while (!lineas.isEmpty() && lineas.constLast().trimmed().isEmpty()) lineas.removeLast();
    // Leading blanks count in this comparison. The cells sit by column, and each rule under the
    // column titles stands on a line of its own, one per column.
    const QStringList esperadas = {
        "                                               Listado de Prueba",
        "                                               =================",
        "",
        "Fecha: 13/12/26   Empresa: Empresa Prueba                                                     Periodo: 26   Pagina: 1",
        "",
        "                                            Codigo         C01       C05",
        "",
        "                                              Almacén          Central",
        "",
        "                     Codigo             Nombre                   Importe        Cantidad",
        "                     ------------",
        "                               ----------------------------------------",
        "                                                             ------------------------",
        "                                                                                ----------------",
        "                     C01       Uno                                      10,50             1",
        "                     C02       Dos                                      20,00             3",
        "",
        "                                                                  ------------     --------",
        "                               Parcial A1                              30,50             2",
        "                     C03       Tres                                    30,25             5",
        "",
        "                                                              ------------ --------",
        "                               Parcial A2                          30,25         5",
        "                                                         ====================",
        "                               Total A                             60,75         3",
        "                     C04       Cuatro                            100,00          2",
        "                     C05       Muñoz                                0,75         4",
        "",
        "                                                              ------------ --------",
        "                               Parcial B1                        100,75          3",
        "                                                         ====================",
        "                               Total B                           100,75          3",
        "",
        "                                                         ====================",
        "                                                                161,50      3",
    };
    EXPECT_EQ(lineas, esperadas) << lineas.join(u'\n').toStdString();
}
