// The document printer's run: pages, repeated headers and page numbers, copies, documents
// without lines, skipped lines, line spacing, Esc, zero amounts, matrix bytes and ports, the
// silent PDF, amounts in words and the order of the events.
#include <QFile>

#include "IBObjetos/print/TRolePDF.h"
#include "tests/IBObjetos/print/TIBReportDocGetPrueba.h"

namespace {

// Adds nothing to the shared fixture: it gives these cases their own suite name over the invoice
// tables, A4 design, fake printers and recorded messages that TIBReportDocGetPrueba sets up.
class TIBReportDocGetImprimeTest : public TIBReportDocGetPrueba {};

// The rows of each page of matrix output (64 rows a page on the default grid).
std::vector<QStringList> PorPaginas(const QStringList& filas, int porPagina = 64) {
    // Cuts the port's rows into pages of porPagina rows. The last page may be shorter, and no rows
    // give no pages. For example, 130 rows give pages of 64, 64 and 2.
    std::vector<QStringList> paginas;
    for (int i = 0; i < filas.size(); i += porPagina) paginas.push_back(filas.mid(i, porPagina));
    return paginas;
}

TEST_F(TIBReportDocGetImprimeTest, SesentaLineasEnTresPaginasConCabeceraRepetidaYPieEnLaUltima) {
    Documento(1, "Ferreteria Sol", 60, 1830);
    Enlaza();
    Diseno();
    APantalla();
    r.Imprime();
    ASSERT_TRUE(r.Terminado);
    // MuestraVentana is stubbed to count calls, so the preview of the whole run is shown once, not
    // once per page.
    EXPECT_EQ(mostradas, 1);
    const TDocumentoImpreso& d = Paginas();
    ASSERT_EQ(d.PageCount(), 3);
    int lineas = 0;
    for (int p = 0; p < 3; ++p) {
        SCOPED_TRACE(p);
        const QStringList textos = d.Pagina(p).Textos();
        EXPECT_TRUE(textos.contains("FACTURA"));
        EXPECT_TRUE(textos.contains("Ferreteria Sol"));
        // The page number is right under the title, on the header's own row.
        EXPECT_EQ(d.Pagina(p).TextosEntre(54, 72), QStringList{QString::number(p + 1)});
        // The footer's label and its formatted total appear only on the last page, index 2.
        EXPECT_EQ(textos.contains("TOTAL"), p == 2);
        EXPECT_EQ(textos.contains("1.830,00"), p == 2);
        // Each line item's description starts with "Articulo ", so summing over all pages checks
        // that every one of the 60 lines prints exactly once.
        for (const QString& t : textos) lineas += t.startsWith("Articulo ");
    }
    EXPECT_EQ(lineas, 60);
    // The body of each page starts at the first line item's box and steps one row per line.
    EXPECT_EQ(d.Pagina(1).TextosEntre(270, 288), (QStringList{"ART25", "Articulo 25", "25,00"}));
    // No message box was recorded during an uncancelled run.
    EXPECT_TRUE(msg->mensajes.empty());
}

TEST_F(TIBReportDocGetImprimeTest, DosCopiasConCopiaEnLaSegundaYPaginasDesdeUno) {
    Documento(1, "Ana", 30, 10);
    Enlaza();
    Diseno();
    APantalla();
    int cargas = 0, acabados = 0;
    // The handler runs once per document; the copies it sets apply to that document.
    r.AlCargarNumeroCopias = [&](TIBReportDocGet& s) {
        ++cargas;
        s.Copias = 2;
    };
    r.AlAcabarCadaDocumento = [&](TIBReportDocGet&) { ++acabados; };
    r.Imprime();
    const TDocumentoImpreso& d = Paginas();
    // 30 lines take two pages (24 + 6), and two copies give 4.
    ASSERT_EQ(d.PageCount(), 4);
    // Design row 4 (72 to 90 pixels) holds the Copia item. It is blank on the first copy's pages
    // and reads "Copia" on the second copy's.
    const QStringList copia{"", "", "Copia", "Copia"};
    for (int p = 0; p < 4; ++p) {
        SCOPED_TRACE(p);
        // Page numbers restart with each copy: p % 2 + 1 gives 1, 2, 1, 2.
        EXPECT_EQ(d.Pagina(p).TextosEntre(54, 72), QStringList{QString::number(p % 2 + 1)});
        EXPECT_EQ(d.Pagina(p).TextosEntre(72, 90), copia[p].isEmpty() ? QStringList{} : QStringList{copia[p]});
    }
    // One document gives one load of copies and one end, however many copies print.
    EXPECT_EQ(cargas, 1);
    EXPECT_EQ(acabados, 1);
}

// The mend: a document with no lines keeps its header and footer, first or after another.
TEST_F(TIBReportDocGetImprimeTest, DocumentoSinLineasConCabeceraYPie) {
    Documento(1, "Sin lineas primero", 0, 5);
    Documento(2, "Con lineas", 3, 6);
    Documento(3, "Sin lineas despues", 0, 7);
    Enlaza();
    Diseno();
    APantalla();
    r.Imprime();
    const TDocumentoImpreso& d = Paginas();
    ASSERT_EQ(d.PageCount(), 3);
    const QString clientes[] = {"Sin lineas primero", "Con lineas", "Sin lineas despues"};
    const QString totales[] = {"5,00", "6,00", "7,00"};
    for (int p = 0; p < 3; ++p) {
        SCOPED_TRACE(p);
        const QStringList textos = d.Pagina(p).Textos();
        EXPECT_TRUE(textos.contains("FACTURA"));
        EXPECT_TRUE(textos.contains(clientes[p]));
        EXPECT_EQ(d.Pagina(p).TextosEntre(54, 72), QStringList{"1"});
        // Row 45 (810 to 828 pixels) carries the footer of every document, with or without lines.
        EXPECT_EQ(d.Pagina(p).TextosEntre(810, 828), (QStringList{"TOTAL", totales[p]}));
    }

    // On a matrix printer the empty document's page is whole: header, blank body, footer.
    AMatricial();
    r.Imprime();
    // The matrix output is the same run sent to the port, read back without codes and cut into
    // 64-row pages.
    const auto paginas = PorPaginas(FilasSinCodigos());
    ASSERT_EQ(paginas.size(), 3u);
    for (const QStringList& p : paginas) {
        ASSERT_EQ(p.size(), 64);
        // Design row 1 is index 0, the client's row 2 is index 1, the body's row 15 is index 14
        // and the footer's row 45 is index 44.
        EXPECT_EQ(p[0].trimmed(), "FACTURA");
        EXPECT_TRUE(p[44].contains("TOTAL"));
    }
    EXPECT_TRUE(paginas[2][1].contains("Sin lineas despues"));
    // Only the middle document has lines, so only its page has ART1 at the start of the body.
    EXPECT_EQ(paginas[1][14].trimmed().left(4), "ART1");
}

TEST_F(TIBReportDocGetImprimeTest, LineasSaltadasYInterlineado) {
    Documento(1, "Luis", 4, 10);
    Enlaza();
    Diseno();
    AMatricial();
    // Every line skipped: no body rows, the footer still on its row.
    r.CancelarLinea = [](TIBReportDocGet& s) { s.ImprimeLinea = false; };
    r.Imprime();
    QStringList filas = FilasSinCodigos();
    ASSERT_EQ(filas.size(), 64);
    for (int i = 14; i < 39; ++i) EXPECT_TRUE(filas[i].isEmpty()) << i;
    EXPECT_TRUE(filas[44].contains("TOTAL"));

    // One blank row after every line.
    r.CancelarLinea = nullptr;
    r.InterLinea = 1;
    r.Imprime();
    filas = FilasSinCodigos();
    ASSERT_EQ(filas.size(), 64);
    const QStringList cuerpo = filas.mid(14, 9);
    // With InterLinea 1, the 4 lines fall on body rows 0, 2, 4 and 6 with a blank row after each,
    // so the fourth item lands on row 6.
    for (int i = 0; i < 8; ++i) EXPECT_EQ(cuerpo[i].isEmpty(), i % 2 == 1) << i << cuerpo[i].toStdString();
    EXPECT_TRUE(cuerpo[6].contains("ART4"));
}

TEST_F(TIBReportDocGetImprimeTest, CeroCopiasNoImprimeElDocumentoPeroLoAcaba) {
    Documento(1, "Uno", 2);
    Documento(2, "Dos", 2);
    Enlaza();
    Diseno();
    APantalla();
    int acabados = 0;
    // recNo() is 1 on the first header, so document "Uno" gets 0 copies and "Dos" gets 1.
    r.AlCargarNumeroCopias = [](TIBReportDocGet& s) { s.Copias = s.TablaCabecera->dataSet()->recNo() == 1 ? 0 : 1; };
    r.AlAcabarCadaDocumento = [&](TIBReportDocGet&) { ++acabados; };
    r.Imprime();
    // The end handler still runs for the document that printed no copy.
    EXPECT_EQ(acabados, 2);
    ASSERT_EQ(Paginas().PageCount(), 1);
    EXPECT_FALSE(Paginas().Pagina(0).Textos().contains("Uno"));
    EXPECT_TRUE(Paginas().Pagina(0).Textos().contains("Dos"));
}

TEST_F(TIBReportDocGetImprimeTest, EscEnLaLineaDiezAcabaLaCopiaYLuegoElDocumento) {
    Documento(1, "Primero", 50, 1);
    Documento(2, "Segundo", 5, 2);
    Enlaza();
    Diseno();
    AMatricial();
    r.Copias = 2;
    int lineas = 0;
    r.AlCambioLinea = [&](TIBReportDocGet&) { ++lineas; };
    // Escape reads as pressed only while the line counter is exactly 10, so the question is asked
    // once.
    EntornoImp().EscapePulsado = [&] { return lineas == 10; };
    r.Imprime();
    EXPECT_TRUE(r.Cancelado);
    EXPECT_TRUE(r.Terminado);
    // Exactly one confirmation was recorded, with this text.
    ASSERT_EQ(msg->textos(), QStringList{"Esta Ud. Seguro de Cancelar la Impresión ..."});
    const QStringList filas = FilasSinCodigos();
    int articulos = 0, totales = 0;
    for (const QString& f : filas) {
        articulos += f.contains("Articulo ");
        totales += f.contains("TOTAL");
        EXPECT_FALSE(f.contains("Segundo"));
    }
    EXPECT_EQ(articulos, 10 + 50);  // the first copy to line 10, the second whole
    EXPECT_EQ(totales, 2);
    EXPECT_EQ(filas.size(), 64 * 4);  // 1 page, then 3 pages of 24 + 24 + 2 lines

    // Without a new choice a cancelled printer prints nothing.
    impresoras->Envios.clear();
    r.Imprime();
    EXPECT_FALSE(r.Terminado);
    EXPECT_TRUE(impresoras->Envios.empty());
}

TEST_F(TIBReportDocGetImprimeTest, ImportesCeroEnBlancoSalvoConPintaCeros) {
    Documento(1, "Cero", 1, 0);
    // Every line's amount is set to zero; Documento had given them 1, 2, 3 and so on.
    b.ejecuta("update Lineas set Importe = 0");
    Enlaza();
    Diseno();
    APantalla();
    r.Imprime();
    // Without PintaCeros, the zero amount and the zero total print as nothing; with it they print
    // as "0,00".
    EXPECT_EQ(Paginas().Pagina(0).TextosEntre(270, 288), (QStringList{"ART1", "Articulo 1"}));
    EXPECT_EQ(Paginas().Pagina(0).TextosEntre(810, 828), QStringList{"TOTAL"});
    r.PintaCeros = true;
    r.Imprime();
    EXPECT_EQ(Paginas().Pagina(0).TextosEntre(270, 288), (QStringList{"ART1", "Articulo 1", "0,00"}));
    EXPECT_EQ(Paginas().Pagina(0).TextosEntre(810, 828), (QStringList{"TOTAL", "0,00"}));
}

TEST_F(TIBReportDocGetImprimeTest, BytesMatricialesDeAnchoYEstiloEnSuColumna) {
    Documento(1, "ABCDE", 0);
    // No line table is linked here; only the header items below are printed.
    Enlaza(false);
    TGetCampoCabecera& normal = Item(r.GetCamposCabecera.Add(), 1, 0, 5, "Cliente");
    (void)normal;
    // Set on the design's row 1 at column 10, three wide, as fixed text with a width and a style
    // from the Epson settings.
    TGetCampoCabecera& doble = Item(r.GetCamposCabecera.Add(), 1, 10, 3, "Marca");
    doble.TipoObjeto = toTexto;
    doble.Textos = "XYZ";
    doble.EpsonAncho = eaDobleAncho;
    doble.EpsonEstilo = esNegrita;
    AMatricial();
    r.Imprime();
    const QStringList filas = FilasEnviadas();
    ASSERT_EQ(filas.size(), 64);
    // "ABCDE" fills columns 0 to 4. The two codes after it take no column, so five spaces reach
    // column 10.
    QByteArray esperado("ABCDE\x12\x12     ");  // the normal piece and its end codes, then up to column 10
    // The marked piece is wrapped: its width and style codes come before "XYZ", and the width code
    // with a zero byte and the style's closing code come after it.
    esperado += "\x1bW\x01";
    esperado += "\x1b" "E";
    esperado += "XYZ";
    esperado += "\x1bW";
    esperado += '\0';
    esperado += "\x1b" "F";
    EXPECT_EQ(filas[0].toLatin1(), esperado);
    // AMatricial's default index 1 is "Epson Matricial", and the bytes go to that printer's name.
    EXPECT_EQ(impresoras->Envios.back().destino, "Epson Matricial");

    // The condensed ticket drops the pieces' codes and starts every row with SI.
    r.TicketComprimido = true;
    r.Imprime();
    // The condensed ticket keeps the column layout ("XYZ" still at column 10) but starts each row
    // with the condensed code, even an otherwise empty row.
    EXPECT_EQ(FilasEnviadas()[0].toLatin1(), QByteArray("\x0f" "ABCDE     XYZ"));
    EXPECT_EQ(FilasEnviadas()[1].toLatin1(), QByteArray("\x0f"));
}

TEST_F(TIBReportDocGetImprimeTest, ImpresoraConCom2EnElNombreVaAlPuertoSerie) {
    Documento(1, "Puerto", 1);
    Enlaza();
    Diseno();
    // Index 2 is "Oki Com2 Matricial".
    AMatricial(2);
    r.Imprime();
    ASSERT_EQ(impresoras->Envios.size(), 1u);
    // The destination is whatever PuertoMatricial gives for that printer name with "x", and it
    // differs from "x".
    EXPECT_EQ(impresoras->Envios[0].destino, EntornoImpresion::PuertoMatricial("Oki Com2 Matricial", "x"));
    EXPECT_NE(impresoras->Envios[0].destino, "x");
    EXPECT_TRUE(r.Impreso);
}

TEST_F(TIBReportDocGetImprimeTest, PdfSilenciosoSinElegirSalida) {
    Documento(1, "Silencio", 2, 3);
    Enlaza();
    Diseno();
    r.PDFSilencioso = true;
    // With PDFSilencioso set, choosing an output leaves the type at tsImpresora. Imprime then
    // switches it to tsPDF.
    r.SeleccionaSalida();  // changes nothing, shows nothing
    EXPECT_EQ(r.TipoSalida, tsImpresora);
    r.Imprime();
    EXPECT_EQ(r.TipoSalida, tsPDF);
    const QString fichero = EntornoImpresion::PdfSilencioso();
    EXPECT_TRUE(fichero.endsWith("/Ultimo.Pdf"));
    EXPECT_EQ(r.Pdf().FileName, fichero);
    EXPECT_TRUE(QFile::exists(fichero));
    // The silent PDF is written but not handed to AbreFichero.
    EXPECT_TRUE(abiertos.isEmpty());
    EXPECT_TRUE(r.Terminado);
    EXPECT_EQ(r.Pdf().Documento().PageCount(), 1);
    EXPECT_TRUE(r.Pdf().Documento().Pagina(0).Textos().contains("Silencio"));
    // Removed so the fixed file name does not carry over to later runs.
    QFile::remove(fichero);
}

TEST_F(TIBReportDocGetImprimeTest, PdfConNombrePedidoSeAbreAlAcabar) {
    Documento(1, "Pedido", 1);
    Enlaza();
    Diseno();
    QStringList preguntas;
    // The stub records the dialog's title, question and suggested value, then answers "Factura1".
    EntornoImp().PideTexto = [&](const QString& titulo, const QString& pregunta, QString& valor) {
        preguntas << titulo << pregunta << valor;
        valor = "Factura1";
        return true;
    };
    r.TipoSalida = tsPDF;
    r.Imprime();
    EXPECT_EQ(preguntas, (QStringList{"En el Directorio Mis Documentos", "Nombre Fichero Pdf", "Fichero_PDF"}));
    ASSERT_EQ(abiertos.size(), 1);
    EXPECT_TRUE(abiertos[0].endsWith("/Factura1.pdf"));
    EXPECT_TRUE(QFile::exists(abiertos[0]));
    // A name already given stays and is not opened again.
    r.Imprime();
    EXPECT_EQ(abiertos.size(), 1);
    EXPECT_EQ(preguntas.size(), 3);
    QFile::remove(abiertos[0]);
}

TEST_F(TIBReportDocGetImprimeTest, FicheroDeImpresionConLosTextosEnSusColumnas) {
    Documento(1, "Marta", 2, 3);
    Enlaza();
    Diseno();
    r.Fichero = true;
    r.NombreFichero = b.carpeta().fichero("factura.prn");
    r.Imprime();
    EXPECT_EQ(r.TipoSalida, tsFichero);
    // Printing to a file switches the output to tsFichero and the printer to tiMatricial.
    EXPECT_EQ(r.TipoImpresora, tiMatricial);
    EXPECT_EQ(abiertos, QStringList{r.NombreFichero});
    QFile f(r.NombreFichero);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList filas = QString::fromLatin1(f.readAll()).split("\r\n");
    // Each row ends in "\r\n", so splitting leaves an empty piece after the 64th row.
    ASSERT_EQ(filas.size(), 65);  // 64 rows and the end
    // Indexes count from 0, so design column 5 is index 4, column 2 is index 1 and column 14 is
    // index 13.
    EXPECT_EQ(filas[1].indexOf("Marta"), 4);  // column 5 counting from 1
    EXPECT_EQ(filas[14].indexOf("ART1"), 1);
    EXPECT_EQ(filas[14].indexOf("Articulo 1"), 13);
}

// Cheques print amounts of eight and nine figures in words.
TEST_F(TIBReportDocGetImprimeTest, ImporteEnLetrasDeNueveCifras) {
    Documento(1, "Talon", 0, 0, 123456789.5);
    Enlaza(false);
    // The query gives the amount under the item's name; the printer spells it.
    Item(r.GetCamposCabecera.Add(), 2, 1, 80, "ImporteLetrasA");
    // The columns are added after the items are designed but before Imprime runs the select, which
    // then returns them.
    b.ejecuta("alter table Cabeceras add ImporteLetrasA double precision");
    b.ejecuta("update Cabeceras set ImporteLetrasA = Importe");
    Item(r.GetCamposCabecera.Add(), 3, 1, 80, "ImporteLetrasB");
    b.ejecuta("alter table Cabeceras add ImporteLetrasB double precision");
    b.ejecuta("update Cabeceras set ImporteLetrasB = Importe");
    APantalla();
    r.Imprime();
    // Rows 2 and 3 (36 to 72 pixels) hold both items' words, joined into one text.
    const QString texto = Paginas().Pagina(0).TextosEntre(36, 72).join(' ');
    EXPECT_TRUE(texto.startsWith("-CIENTO VEINTITRES MILLONES")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("CINCUENTA")) << texto.toStdString();
}

TEST_F(TIBReportDocGetImprimeTest, OrdenDeLosEventos) {
    Documento(1, "Eventos", 2, 1);
    Enlaza();
    Diseno();
    APantalla();
    r.SubTotales = true;
    QStringList orden;
    // Each call returns a handler that appends its name. The name points to a string literal, so
    // capturing the pointer by value is enough.
    const auto anota = [&orden](const char* n) { return [&orden, n](TIBReportDocGet&) { orden << n; }; };
    r.AlCargarNumeroCopias = anota("copias");
    r.AlCambioCabecera = anota("cabecera");
    r.AlCambioLinea = anota("linea");
    r.LineaVirtualAntesLineas = anota("antes");
    r.LineaVirtualDespuesLineas = anota("despues");
    r.CancelarLinea = anota("cancelar");
    r.AlAcabarCadaDocumento = anota("acaba");
    r.AlPintarCabecera = [&](TIBReportDocGet&, const QString& campo, QVariant& valor) {
        if (campo == "CLIENTE") {
            orden << "pinta cabecera";
            // Changing valor in the handler changes what prints, as the last check shows.
            valor = "Otro cliente";
        }
    };
    r.AlPintarLineas = [&](TIBReportDocGet&, const QString& campo, QVariant&) {
        if (campo == "ARTICULO") orden << "pinta linea";
    };
    r.AlPintarPie = [&](TIBReportDocGet&, const QString& campo, QVariant& valor) {
        if (campo == "TOTAL") {
            orden << "pinta pie " + valor.toString();
        }
    };
    r.Imprime();
    // Per run: copies, then header. The first line change comes before the header paints. Each
    // line then gets "despues" of the line before, "antes", "cancelar" and its paint. "despues"
    // comes twice at the end, then a last line change, the footer with the raw total 1, and the
    // end.
    EXPECT_EQ(orden, (QStringList{"copias", "cabecera", "linea", "pinta cabecera", "despues", "antes", "cancelar",
                                  "pinta linea", "despues", "linea", "despues", "antes", "cancelar", "pinta linea",
                                  "despues", "despues", "linea", "pinta pie 1", "acaba"}));
    EXPECT_TRUE(Paginas().Pagina(0).Textos().contains("Otro cliente"));
}

TEST_F(TIBReportDocGetImprimeTest, LineasVirtualesYValoresEnColumna) {
    Documento(1, "Virtual", 2, 1);
    Enlaza();
    Diseno();
    // 126 pixels is 14 grid cells of 9 pixels, matching the matrix column 14.
    r.ColumnaLineaVirtualPixels = 126;
    r.PonColumnaLineaVirtual(14);
    r.LineaVirtualAntesLineas = [](TIBReportDocGet& s) {
        // Before the second line, the virtual line takes row 16 and pushes item 2 down to row 17.
        if (s.TablaLinea->dataSet()->recNo() == 2) s.ImprimeLineaVirtual("Albaran A-7", 0);
    };
    r.AlCambioLinea = [](TIBReportDocGet& s) {
        // At the end of the lines, 99 prints under the Importe column on the next row and is
        // formatted as euros.
        if (s.TablaLinea->dataSet()->eof()) s.ImprimeEnColumna("99", "Importe", 1);
    };
    APantalla();
    r.Imprime();
    const TPagina& p = Paginas().Pagina(0);
    EXPECT_EQ(p.TextosEntre(270, 288), (QStringList{"ART1", "Articulo 1", "1,00"}));
    EXPECT_EQ(p.TextosEntre(288, 306), QStringList{"Albaran A-7"});
    EXPECT_EQ(p.TextosEntre(306, 324), (QStringList{"ART2", "Articulo 2", "2,00"}));
    EXPECT_EQ(p.TextosEntre(324, 342), QStringList{"99,00"});

    AMatricial();
    r.Imprime();
    const QStringList filas = FilasSinCodigos();
    EXPECT_EQ(filas[15], QString(14, ' ') + "Albaran A-7");
    // The virtual line is sent bold, with a closing code before the style ends.
    EXPECT_EQ(FilasEnviadas()[15], QString(14, ' ') + "\x1b" "EAlbaran A-7\x12\x1b" "F");
}

TEST_F(TIBReportDocGetImprimeTest, ProteccionDeDatosAlFinalDelCuerpo) {
    Documento(1, "Datos", 1, 1);
    Enlaza();
    Diseno();
    r.ProteccionDatos = true;
    // The handler sets ImprimeProteccion, so the notice prints after the one body line, starting
    // on row 16.
    r.AlProteccionDatos = [](TIBReportDocGet& s) { s.ImprimeProteccion = true; };
    AMatricial();
    r.Imprime();
    const QStringList filas = FilasSinCodigos();
    ASSERT_GE(filas.size(), 64);
    EXPECT_EQ(filas[15].trimmed(), "*");
    EXPECT_EQ(filas[16].trimmed(), "*** PROTECCION DATOS ***");
    EXPECT_EQ(filas[17].simplified(), "Los datos que nos ha");
    // Rows spread to the description's 30 characters.
    EXPECT_EQ(filas[17].size(), 30);

    APantalla();
    r.Imprime();
    const QStringList textos = Paginas().Pagina(0).Textos();
    EXPECT_TRUE(textos.contains("*** PROTECCION DATOS ***"));
    EXPECT_TRUE(textos.join(' ').contains("fichero"));
}

}  // namespace
