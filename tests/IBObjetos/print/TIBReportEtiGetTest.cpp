// The label printer's run: where labels land on the page, copies across rows, one label per page
// on the label printer, what a design line prints, wide and long sheets, the row left half full,
// the matrix bytes, the Esc key and the errors that end a run.
#include <QTemporaryDir>

#include "tests/IBObjetos/print/TIBReportEtiGetPrueba.h"

namespace {

using ImprimeEtiquetas = TIBReportEtiGetPrueba;

// The place of each text drawn on a page.
std::map<QString, QPoint> Posiciones(const TPagina& pagina) {
    // Keyed by text, so a text drawn more than once keeps only the origin of its last drawing.
    std::map<QString, QPoint> posiciones;
    for (const TTrazo& t : pagina.Trazos)
        if (t.clase == TTrazo::Texto) posiciones[t.texto] = t.origen;
    return posiciones;
}

// Checks the defaults of a label field and of a report, and what assigning a field collection
// keeps.
TEST(TGetCampoEtiquetaTest, ValoresDeInicioYCopias) {
    TGetCampoEtiqueta c;
    EXPECT_EQ(c.Fuente.Name, "Courier New");
    EXPECT_EQ(c.Fuente.Size, 9);
    EXPECT_EQ(c.Justificado, tjIzquierda);
    EXPECT_EQ(c.DisplayName(), "TGetCampoEtiqueta");
    // A two-decimal picture switches the field to right justification, as the next check shows.
    c.SetTipoPicture(tpDecimal2);
    EXPECT_EQ(c.Justificado, tjDerecha);

    TIBReportEtiGet r;
    EXPECT_EQ(r.EtiquetaHorizontal, 3);
    EXPECT_EQ(r.EtiquetaVertical, 9);
    EXPECT_EQ(r.ColumnasPagina, 88);
    EXPECT_EQ(r.LineaPagina, 64);
    EXPECT_EQ(r.Barras().Modul(), 2);
    EXPECT_EQ(r.Barras().Ratio, 2.0);
    EXPECT_FALSE(r.Barras().Checksum);

    // Assigning a collection copies the items' names only.
    TGetCampos<TGetCampoEtiqueta> otros;
    TGetCampoEtiqueta& o = otros.Add();
    o.Nombre = "PVP";
    o.Linea = 4;
    o.Texto = "fijo";
    // The report already holds one item, so a count of 1 afterwards shows that assigning replaces
    // the list rather than appending to it.
    r.GetCamposEtiqueta.Add();
    r.SetGetCamposEtiqueta(otros);
    ASSERT_EQ(r.GetCamposEtiqueta.Count(), 1);
    EXPECT_EQ(r.GetCamposEtiqueta[0].DisplayName(), "PVP");
    // Linea was 4 in the source but stays 0, and Texto stays empty: neither is carried over.
    EXPECT_EQ(r.GetCamposEtiqueta[0].Linea, 0);
    EXPECT_TRUE(r.GetCamposEtiqueta[0].Texto.isEmpty());
}

// Three labels across and nine down, ten lines each, 30 columns apart. The fourth record wraps to
// the second row.
TEST_F(ImprimeEtiquetas, TresPorNueveEnA4) {
    Registros({{"E1"}, {"E2"}, {"E3"}, {"E4"}});
    TIBReportEtiGet& r = Etiquetas(3, 9, 10, 30);
    r.Margen = 1;
    Campo(1, 2, 10, "Codigo");
    Campo(10, 2, 10, "Codigo", tjDerecha);
    r.TipoSalida = tsPantalla;
    r.Imprime();

    EXPECT_EQ(r.AnchoCaracter(), 9);  // round(827 / 88)
    EXPECT_EQ(r.AltoLinea(), 12);     // 1169 / 90
    ASSERT_EQ(mostradas, 1);
    ASSERT_EQ(vista->PageCount(), 1);
    const TPagina& pagina = vista->Pagina(0);
    std::vector<QPoint> izquierda, derecha;
    for (const TTrazo& t : pagina.Trazos) {
        if (t.clase != TTrazo::Texto) continue;
        (t.origen.y() % 120 == 12 ? izquierda : derecha).push_back(t.origen);
        if (t.origen.y() % 120 != 12) {
            EXPECT_EQ(t.caja.Right, t.caja.Left + 90);  // ten characters
        }
    }
    // Line 1 of each label: 9 x (30 x (p - 1) + 2 + 1) across, 12 x (10 x (row - 1) + 1) down.
    EXPECT_EQ(izquierda, (std::vector<QPoint>{{27, 12}, {297, 12}, {567, 12}, {27, 132}}));
    ASSERT_EQ(derecha.size(), 4u);
    // Neighbouring labels are 30 columns x 9 units = 270 apart.
    EXPECT_EQ(derecha[1].x() - derecha[0].x(), 9 * 30);
    EXPECT_EQ(derecha[0].y(), 120);  // line 10
    EXPECT_EQ(r.LineaPagina, 50);
    EXPECT_EQ(r.TipoImpresora, tiWindows);
}

// Three across by two down holds six labels. The second number of a record is its copies, so six
// copies of E1 fill page 1 and E2 starts page 2.
TEST_F(ImprimeEtiquetas, UnaPaginaLlenaNoDejaOtraEnBlanco) {
    Registros({{"E1", 6}, {"E2", 1}});
    TIBReportEtiGet& r = Etiquetas(3, 2, 2, 30);
    Campo(1, 0, 10, "Codigo");
    r.TipoSalida = tsPantalla;
    r.Imprime();
    ASSERT_EQ(mostradas, 1);
    ASSERT_EQ(vista->PageCount(), 2);
    EXPECT_EQ(vista->Pagina(0).Textos(), QStringList({"E1", "E1", "E1", "E1", "E1", "E1"}));
    EXPECT_EQ(vista->Pagina(1).Textos(), QStringList({"E2"}));

    // Exactly one page of labels: no empty page after it.
    b.ejecuta("delete from Etiquetas where Codigo = 'E2'");
    ds->close();
    r.Imprime();
    ASSERT_EQ(mostradas, 2);
    EXPECT_EQ(vista->PageCount(), 1);
}

// A has 5 copies, B 1, C 0, printed three across. In the matrix lines each label's code is padded
// to the next label's column.
TEST_F(ImprimeEtiquetas, CopiasDeCadaRegistro) {
    Registros({{"A", 5}, {"B", 1}, {"C", 0}});
    struct Caso {
        const char* nombre;
        bool manejador;
        QStringList lineas;
    };
    // Without a handler, the Copias field (0 prints one); with one, the count it gave last.
    const Caso casos[] = {
        {"campo Copias", false, {"A         A         A", "A         A         B", "C"}},
        {"AlCargarNumeroCopias", true, {"A         A         B", "B         C         C"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        TIBReportEtiGet& r = Etiquetas(3, 9, 1, 10);
        // Starts the field list empty, so each case prints only its one Codigo field.
        r.GetCamposEtiqueta.Clear();
        Campo(1, 0, 8, "Codigo");
        AFichero();
        int llamadas = 0;
        // Clears any handler still set on the report, so the case without one really runs without
        // it.
        r.AlCargarNumeroCopias = nullptr;
        if (c.manejador)
            r.AlCargarNumeroCopias = [&](TIBReportEtiGet& sender) {
                // Only the first call sets a count (2). Later calls leave it alone, so every
                // record, A included, prints twice: A A B / B C C.
                if (++llamadas == 1) sender.PonCopias(2);
            };
        r.Imprime();
        EXPECT_EQ(LineasSinCodigos(), c.lineas);
        // The handler is called once per record, three times in all.
        EXPECT_EQ(llamadas, c.manejador ? 3 : 0);
    }
}

// Two A's, one B and one C make four labels, and each goes on a page of its own: four pages in one
// job.
TEST_F(ImprimeEtiquetas, LaTicketeraImprimeUnaEtiquetaPorPagina) {
    Registros({{"A", 2}, {"B", 1}, {"C", 1}});
    impresoras->Pagina = QSize(200, 100);
    // Index 4 is the printer the job is checked against below ("TicketeraW 80").
    impresoras->PonActual(4);
    TIBReportEtiGet& r = Etiquetas(1, 1, 2, 0);
    r.PapelImpresora = piRolloTicketW;
    Campo(1, 0, 10, "Codigo");
    QStringList campos;
    r.AlPintarCampo = [&](TIBReportEtiGet&, const QString& campo, QString& valor) {
        campos << campo;
        // Only non-empty values get the mark, so the empty second line of each label stays empty.
        if (!valor.isEmpty()) valor += "*";
    };
    r.Imprime();

    EXPECT_EQ(r.TipoSalida, tsTicketeraWindows);
    // One row of two lines per label.
    EXPECT_EQ(r.LineaPagina, 2);
    EXPECT_EQ(r.ColumnasPagina, 35);
    EXPECT_EQ(r.AnchoCaracter(), 6);  // round(200 / 35)
    EXPECT_EQ(r.AltoLinea(), 50);     // 100 / (1 x 2)
    ASSERT_EQ(impresoras->Trabajos.size(), 1u);
    EXPECT_EQ(impresoras->Trabajos[0].impresora, "TicketeraW 80");
    EXPECT_EQ(impresoras->Trabajos[0].paginas, 4);
    EXPECT_EQ(impresoras->Trabajos[0].textos, QStringList({"A*", "A*", "B*", "C*"}));
    // Every line of every label goes through the handler, the empty second line too.
    EXPECT_EQ(campos.size(), 8);
    // Four labels x two lines = eight calls. Half of them are for Codigo and the rest for the
    // unnamed second line.
    EXPECT_EQ(campos.count("Codigo"), 4);
    // Nothing is shown on screen for this output.
    EXPECT_EQ(mostradas, 0);
}

// The record's fourth value is the expiry date. Field names match the query's columns whatever
// their case ("FECHACADUCIDAD", "loteproduccion").
TEST_F(ImprimeEtiquetas, LoQueImprimeUnaLineaDelDiseno) {
    Registros({{"A", 1, "", "31/12/26"}});
    TIBReportEtiGet& r = Etiquetas(1, 1, 5, 0,
                                   "select Codigo, FechaCaducidad, Codigo as FechaProduccion, Copias as LoteProduccion "
                                   "from Etiquetas");
    Campo(1, 0, 8, "Codigo");
    Campo(1, 0, 8, "").Texto = "FIJO";  // the later field of a line wins
    Campo(2, 0, 5, "FECHACADUCIDAD", tjCentro);
    // Width 6 right-justified: "A" gets five spaces on its left.
    Campo(3, 0, 6, "Codigo", tjDerecha);
    Campo(4, 0, 20, "FechaProduccion");
    Campo(5, 0, 20, "loteproduccion");
    AFichero();
    r.Imprime();
    // A centred field is neither padded nor cut on matrix output.
    EXPECT_EQ(LineasSinCodigos(),
              QStringList({"FIJO", " Caducidad: 31/12/26", "     A", "Producción: A", "Nº de Lote: 1"}));

    // On paper a centred field is not drawn.
    ds->first();
    r.PapelImpresora = piRolloTicketW;
    r.Imprime();
    ASSERT_EQ(impresoras->Trabajos.size(), 1u);
    // On the roll the right-justified "A" is drawn without its padding, and the centred expiry
    // line is missing.
    EXPECT_EQ(impresoras->Trabajos[0].textos, QStringList({"FIJO", "A", "Producción: A", "Nº de Lote: 1"}));
}

TEST_F(ImprimeEtiquetas, HojasAnchasYEtiquetasLargas) {
    // Eight labels across 20 characters apart: the last ones start past column 127; 24 lines.
    std::vector<Registro> filas;
    for (int i = 1; i <= 8; ++i) filas.push_back({QStringLiteral("E%1").arg(i)});
    Registros(filas);
    TIBReportEtiGet& r = Etiquetas(8, 1, 24, 20);
    Campo(1, 1, 5, "Codigo");
    Campo(24, 3, 5, "Codigo");
    AFichero();
    r.Imprime();
    const QStringList lineas = LineasSinCodigos();
    ASSERT_EQ(lineas.size(), 24);
    for (int p = 1; p <= 8; ++p) {
        SCOPED_TRACE(p);
        EXPECT_EQ(lineas[0].mid(20 * (p - 1) + 1, 2), QStringLiteral("E%1").arg(p));
        EXPECT_EQ(lineas[23].mid(20 * (p - 1) + 3, 2), QStringLiteral("E%1").arg(p));
    }
    for (int n = 1; n < 23; ++n) EXPECT_TRUE(lineas[n].isEmpty()) << n;

    // Twelve rows of 24 lines: 288 lines down the page, more than a byte holds.
    ds->first();
    // Switching to A4 on screen, with 12 rows of 24 lines.
    r.EtiquetaVertical = 12;
    r.PapelImpresora = piA4;
    r.TipoSalida = tsPantalla;
    r.Imprime();
    EXPECT_EQ(r.AltoLinea(), 4);  // 1169 / 288
    ASSERT_EQ(mostradas, 1);
    const auto posiciones = Posiciones(vista->Pagina(0));
    ASSERT_EQ(posiciones.count("E8"), 1u);
    // The last label is 9 x (20 x 7 + 3) across, on line 24.
    EXPECT_EQ(posiciones.at("E8"), QPoint(9 * 143, 4 * 24));
}

// Four records three across leave the second row with one label. Each output must still print E4.
TEST_F(ImprimeEtiquetas, LaUltimaFilaAMediasSeImprimeEnTodasLasSalidas) {
    Registros({{"E1"}, {"E2"}, {"E3"}, {"E4"}});
    enum Salida { Pantalla, Impresora, Ticketera, Matricial };
    for (Salida salida : {Pantalla, Impresora, Ticketera, Matricial}) {
        SCOPED_TRACE(int(salida));
        impresoras->Trabajos.clear();
        mostradas = 0;
        TIBReportEtiGet& r = Etiquetas(3, 9, 1, 10);
        r.GetCamposEtiqueta.Clear();
        Campo(1, 0, 8, "Codigo");
        r.PapelImpresora = piA4;
        // Each case starts with Fichero off. Only the matrix case calls AFichero.
        r.Fichero = false;
        r.TipoSalida = salida == Pantalla ? tsPantalla : salida == Ticketera ? tsTicketeraWindows : tsImpresora;
        if (salida == Ticketera) r.PapelImpresora = piRolloTicketW;
        if (salida == Matricial) AFichero();
        r.Imprime();
        QStringList textos;
        if (salida == Pantalla) {
            ASSERT_EQ(mostradas, 1);
            textos = vista->Pagina(0).Textos();
        } else if (salida == Matricial) {
            // Joining and splitting on blanks drops the padding between columns, leaving just the
            // codes.
            textos = LineasSinCodigos().join(' ').split(' ', Qt::SkipEmptyParts);
        } else {
            ASSERT_EQ(impresoras->Trabajos.size(), 1u);
            textos = impresoras->Trabajos[0].textos;
        }
        EXPECT_EQ(textos, QStringList({"E1", "E2", "E3", "E4"}));
    }
}

// Two labels across, 15 columns apart. A double-width bold field at column 2 and a compressed
// right-justified one at column 1 show where each code byte goes.
TEST_F(ImprimeEtiquetas, BytesDeUnaFilaConCodigosDeImpresora) {
    Registros({{"ABCDEFGH"}, {"XYZ"}});
    TIBReportEtiGet& r = Etiquetas(2, 9, 2, 15);
    TGetCampoEtiqueta& ancho = Campo(1, 2, 6, "Codigo");
    ancho.EpsonAncho = eaDobleAncho;
    ancho.EpsonEstilo = esNegrita;
    Campo(2, 1, 6, "Codigo", tjDerecha).EpsonAncho = eaComprimido;
    AFichero();
    r.Imprime();
    // Written by hand: the codes take no column; left fields cut to their width, right ones
    // padded on the left; normal width and style end in DC2.
    const QByteArray dobleNegrita(
        "\x1bW\x01\x1b"
        "E");
    // The length is given because the literal holds a zero byte, and constructing from a plain
    // char pointer would stop there.
    const QByteArray finDobleNegrita(
        "\x1bW\x00\x1b"
        "F",
        5);
    // First line: 2 spaces, 6 characters, then 9 spaces reach column 17 = 15 + 2. Second line: 1 +
    // 6 + 9 = 16 = 15 + 1. The right field keeps the last six of "ABCDEFGH". Literals are split so
    // a following letter is not read as part of a \x hex escape.
    const QByteArray esperado = "  " + dobleNegrita + "ABCDEF" + finDobleNegrita + QByteArray(9, ' ') + dobleNegrita +
                                "XYZ   " + finDobleNegrita + "\r\n" +
                                " \x0f"
                                "CDEFGH\x12\x12" +
                                QByteArray(9, ' ') +
                                "\x0f"
                                "   XYZ\x12\x12\r\n";
    EXPECT_EQ(Fichero(), esperado);
}

// The Esc key reads as pressed only on its first poll, so the question is asked once per case.
TEST_F(ImprimeEtiquetas, EscPideConfirmacion) {
    Registros({{"A"}, {"B"}, {"C"}, {"D"}});
    struct Caso {
        core::Respuesta respuesta;
        QStringList lineas;
    };
    // Confirming jumps to the last record, which still prints.
    for (const Caso& c : {Caso{core::Respuesta::Ok, {"D"}}, Caso{core::Respuesta::Cancel, {"A", "B", "C", "D"}}}) {
        // Clears the messages and answers left by the previous case.
        msg->limpia();
        msg->respuestas = {c.respuesta};
        int preguntas = 0;
        EntornoImp().EscapePulsado = [&] { return ++preguntas == 1; };
        TIBReportEtiGet& r = Etiquetas(1, 9, 1, 0);
        r.GetCamposEtiqueta.Clear();
        Campo(1, 0, 8, "Codigo");
        AFichero();
        r.Imprime();
        EXPECT_EQ(LineasSinCodigos(), c.lineas);
        ASSERT_EQ(msg->mensajes.size(), 1u);
        EXPECT_EQ(msg->mensajes[0].texto, "Esta Ud. seguro de Cancelar la Impresión ...");
        EXPECT_EQ(msg->mensajes[0].botones, core::Botones::OkCancel);
    }
}

// A field missing from the data set ends the run with a message that names it, and no job is sent.
TEST_F(ImprimeEtiquetas, ErroresQueAcabanLaEjecucion) {
    Registros({{"A"}});
    impresoras->PonActual(1);
    TIBReportEtiGet& r = Etiquetas(1, 9, 1, 0);
    Campo(1, 0, 8, "NoExiste");
    r.TipoSalida = tsTicketeraWindows;
    r.PapelImpresora = piCustom;
    r.Imprime();
    ASSERT_EQ(msg->mensajes.size(), 1u);
    EXPECT_TRUE(msg->mensajes[0].texto.contains("NoExiste")) << msg->mensajes[0].texto.toStdString();
    EXPECT_TRUE(impresoras->Trabajos.empty());

    // A matrix file that cannot be created.
    msg->limpia();
    r.GetCamposEtiqueta.Clear();
    Campo(1, 0, 8, "Codigo");
    AFichero();
    // A path under a folder that does not exist, so the matrix file cannot be opened.
    r.NombreFichero = b.carpeta().fichero("no/existe/etiquetas.prn");
    r.Imprime();
    ASSERT_EQ(msg->mensajes.size(), 1u);
    EXPECT_TRUE(msg->mensajes[0].texto.startsWith("No se puede abrir")) << msg->mensajes[0].texto.toStdString();
}

// Printer 1 is the matrix one. With no print file the bytes go straight to that printer.
TEST_F(ImprimeEtiquetas, LaMatricialSinFicheroVaAlPuertoDeLaImpresora) {
    Registros({{"A"}, {"B"}});
    impresoras->PonActual(1);
    TIBReportEtiGet& r = Etiquetas(2, 9, 1, 4);
    Campo(1, 0, 3, "Codigo");
    r.PapelImpresora = pi11Pulgadas;
    r.Imprime();
    EXPECT_EQ(r.TipoImpresora, tiMatricial);
    EXPECT_EQ(r.LineaPagina, 66);
    ASSERT_EQ(impresoras->Envios.size(), 1u);
    EXPECT_EQ(impresoras->Envios[0].destino, "Epson Matricial");
    // Each "A" and "B" is padded to width 3. After the codes, one space reaches column 4 for the
    // second label, and the row ends in CR LF.
    EXPECT_EQ(impresoras->Envios[0].datos, QByteArray("A  \x12\x12 B  \x12\x12\r\n"));
}

}  // namespace
