// The document printer's output choice (the dialog as each paper kind presets it, what the ticks
// turn into, the print-file names, cancelling, the direct choice of counter sales) and the
// outputs the run tests leave out: the spreadsheet, the Windows ticket printer and the page file.
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>

#include "IBObjetos/print/LibroExcel.h"
#include "IBObjetos/print/TRolePDF.h"
#include "IBObjetos/print/TSETUPIMPRESORA.h"
#include "tests/IBObjetos/print/TIBReportDocGetPrueba.h"

namespace {

// The printers of the choice tests: two matrix printers, rolls, a terminal and a screen.
const QStringList Nombres{"Laser Oficina", "Epson Matricial", "TicketeraW 58", "TicketeraW 80", "Ticket Caja",
                          "Oki Matricial", "Ticket Barra",    "TERMINAL Sala", "Pantalla PDF"};
// The values follow the order of Nombres, so Laser is 0 and PantallaPdf is 8. Tests pass them as
// printer indices to PonActual and CImpresoras and compare them with Actual().
enum : int { Laser, Epson, TicketeraW58, TicketeraW80, TicketCaja, Oki, TicketBarra, Terminal, PantallaPdf };

// A printer that also keeps the pages of its last job, so that tests can see where things went.
class ImpresorasConPaginas : public ImpresorasPrueba {
public:
    using ImpresorasPrueba::ImpresorasPrueba;
    // Stores every page of the document, not only the desde..hasta range, and then hands the job
    // to the base printer. Paginas is cleared first, so after several jobs it holds only the pages
    // of the last one.
    bool ImprimePaginas(int indice, const TDocumentoImpreso& documento, int desde, int hasta, QString* error) override {
        Paginas.clear();
        for (int i = 0; i < documento.PageCount(); ++i) Paginas.push_back(documento.Pagina(i));
        return ImpresorasPrueba::ImprimePaginas(indice, documento, desde, hasta, error);
    }
    std::vector<TPagina> Paginas;
};

class TIBReportDocGetSalidaTest : public TIBReportDocGetPrueba {
protected:
    // Both impresoras and conPaginas point at the same page-keeping printer set, whose current
    // printer starts as Laser (0). The environment owns it after InstalaImpresoras. PideFichero is
    // replaced so no file dialog opens: it records "title | filter", ignores the third argument
    // and returns nombreDado.
    void SetUp() override {
        TIBReportDocGetPrueba::SetUp();
        auto p = std::make_unique<ImpresorasConPaginas>(Nombres, Laser);
        impresoras = conPaginas = p.get();
        EntornoImp().InstalaImpresoras(std::move(p));
        EntornoImp().PideFichero = [this](const QString& titulo, const QString& filtro, const QString&) {
            preguntasFichero << titulo + " | " + filtro;
            return nombreDado;
        };
    }

    // What the dialog showed when it opened.
    struct AlAbrir {
        // Stays -1 if the dialog hook never runs.
        int impresora = -1;
        bool matriciales = false, ticketeraW = false, pdf = false, autoAcepta = false, configura = false;
        // Filled from KExcelSinCab->isEnabled(), not from whether that box is ticked.
        bool sinTotalesActivo = true;
    };
    // Runs the choice; `usuario` acts on the dialog and gives its result.
    AlAbrir Elige(TIBReportDocGet& doc, const std::function<int(TSETUPIMPRESORA&)>& usuario) {
        AlAbrir visto;
        // The snapshot is taken before usuario acts, so it shows how the code under test preset
        // the dialog, not the user's ticks. The fields follow the declaration order of AlAbrir.
        EntornoImp().EjecutaDialogo = [&](TSETUPIMPRESORA& d) {
            visto = {d.CImpresoras->currentIndex(),
                     d.KMatriciales->isChecked(),
                     d.KTicketeraW->isChecked(),
                     d.KPdf->isChecked(),
                     d.AutoAcepta,
                     d.ConfiguraAlAceptar,
                     d.KExcelSinCab->isEnabled()};
            return usuario(d);
        };
        // SeleccionaSalida opens the dialog through the EjecutaDialogo hook installed just above.
        doc.SeleccionaSalida();
        return visto;
    }

    ImpresorasConPaginas* conPaginas = nullptr;
    QString nombreDado;
    QStringList preguntasFichero;
};

// Presses OK and returns whatever result the dialog then holds. The code under test reads that
// result, not a fixed QDialog::Accepted.
int Acepta(TSETUPIMPRESORA& d) {
    d.PulsaOk();
    return d.result();
}

TEST_F(TIBReportDocGetSalidaTest, EleccionDeSalidaSegunPapelImpresoraYCasillas) {
    struct Caso {
        const char* nombre;
        TPapelImpresora papel;
        int actual;                                    // the application's printer before the choice
        std::function<int(TSETUPIMPRESORA&)> usuario;  // ticks and the button pressed
        int impresoraAlAbrir;
        bool matricialesAlAbrir;
        bool ticketeraAlAbrir;
        TTipoSalida salida;
        TTipoImpresora tipo;
        int impresoraFinal;
        bool excel;
    };
    // Builds a user action that ticks each listed box through a pointer to a TSETUPIMPRESORA
    // member, then accepts the dialog.
    const auto marca = [](std::vector<QCheckBox * TSETUPIMPRESORA::*> casillas) {
        return [casillas](TSETUPIMPRESORA& d) {
            for (auto c : casillas) (d.*c)->setChecked(true);
            return Acepta(d);
        };
    };
    // Example trace for "Excel y Pantalla": the current printer is Laser and both KExcel and
    // KPantalla are ticked. The spreadsheet wins, so TipoSalida stays tsImpresora with EsExcel
    // set, yet the current printer still moves to PantallaPdf (8).
    const Caso casos[] = {
        {"12 pulgadas: la ultima matricial", pi12Pulgadas, Laser, Acepta, Oki, true, false, tsImpresora, tiMatricial,
         Oki, false},
        {"recibo normalizado: tambien matricial", piReciboNormalizado, Laser, Acepta, Oki, true, false, tsImpresora,
         tiMatricial, Oki, false},
        {"rollo: la ultima Ticket", piRolloTicket, Laser, Acepta, TicketBarra, true, false, tsImpresora, tiMatricial,
         TicketBarra, false},
        {"rollo Windows: la ultima TicketeraW", piRolloTicketW, Laser, Acepta, TicketeraW80, false, true,
         tsTicketeraWindows, tiWindows, TicketeraW80, false},
        {"A4 con la impresora por defecto", piA4, Laser, Acepta, Laser, false, false, tsImpresora, tiWindows, Laser,
         false},
        {"matricial por defecto", piA4, Epson, Acepta, Epson, true, false, tsImpresora, tiMatricial, Epson, false},
        {"Pantalla elige la impresora Panta", piA4, Epson, marca({&TSETUPIMPRESORA::KPantalla}), Epson, true, false,
         tsPantalla, tiWindows, PantallaPdf, false},
        {"Pantalla sobre una matricial pasa a la primera no matricial", piA4, Laser,
         [](TSETUPIMPRESORA& d) {
             // KPantalla is ticked while the matrix Oki (5) is selected. The expected final
             // printer is Laser (0), the first entry that is not a matrix printer.
             d.KPantalla->setChecked(true);
             d.CImpresoras->setCurrentIndex(Oki);
             return Acepta(d);
         },
         Laser, false, false, tsPantalla, tiWindows, Laser, false},
        {"TERMINAL da el fichero de paginas", piA4, Terminal, Acepta, Terminal, false, false, tsGrafico, tiWindows,
         Terminal, false},
        {"Pdf", piA4, Laser, marca({&TSETUPIMPRESORA::KPdf}), Laser, false, false, tsPDF, tiWindows, Laser, false},
        {"Excel y Pdf: gana la hoja", piA4, Laser, marca({&TSETUPIMPRESORA::KExcel, &TSETUPIMPRESORA::KPdf}), Laser,
         false, false, tsImpresora, tiWindows, Laser, true},
        {"Excel y Pantalla: gana la hoja", piA4, Laser, marca({&TSETUPIMPRESORA::KExcel, &TSETUPIMPRESORA::KPantalla}),
         Laser, false, false, tsImpresora, tiWindows, PantallaPdf, true},
    };
    // Each case uses a new document but the same printer set, so PonActual resets the current
    // printer before every case.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        impresoras->PonActual(c.actual);
        TIBReportDocGet doc;
        doc.PapelImpresora = c.papel;
        // A known name is set so the last check can tell whether the choice cleared it.
        doc.Pdf().FileName = "anterior.pdf";
        const AlAbrir visto = Elige(doc, c.usuario);
        EXPECT_EQ(visto.impresora, c.impresoraAlAbrir);
        EXPECT_EQ(visto.matriciales, c.matricialesAlAbrir);
        EXPECT_EQ(visto.ticketeraW, c.ticketeraAlAbrir);
        // No case sets PDFForzado, so every dialog opens with KPdf unticked and KExcelSinCab
        // disabled.
        EXPECT_FALSE(visto.sinTotalesActivo);
        EXPECT_FALSE(visto.pdf);
        EXPECT_FALSE(doc.Cancelado);
        EXPECT_EQ(doc.TipoSalida, c.salida);
        EXPECT_EQ(doc.TipoImpresora, c.tipo);
        EXPECT_EQ(impresoras->Actual(), c.impresoraFinal);
        EXPECT_EQ(doc.EsExcel, c.excel);
        // Fichero follows EsExcel because no case ticks KFichero: only the spreadsheet choice
        // turns on file output here.
        EXPECT_EQ(doc.Fichero, c.excel);
        EXPECT_TRUE(doc.NombreFichero.isEmpty());
        // Only a PDF choice forgets the name of the previous PDF.
        EXPECT_EQ(doc.Pdf().FileName.isEmpty(), c.salida == tsPDF);
    }
    // The spreadsheet cases set Fichero without ever asking for a file name.
    EXPECT_TRUE(preguntasFichero.isEmpty());
}

// ".PRN" is added unless the name already ends in ".DOC" in upper case. "lista.prn" and
// "carta.doc" both gain ".PRN", and an empty or all-blank name becomes "Default.DOC".
TEST_F(TIBReportDocGetSalidaTest, NombresDelFicheroDeImpresion) {
    const struct {
        QString dado, esperado;
    } casos[] = {
        {"lista", "lista.PRN"}, {"carta.DOC", "carta.DOC"},     {"", "Default.DOC"},
        {"   ", "Default.DOC"}, {"lista.prn", "lista.prn.PRN"}, {"carta.doc", "carta.doc.PRN"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.dado.toStdString());
        nombreDado = c.dado;
        preguntasFichero.clear();
        TIBReportDocGet doc;
        Elige(doc, [](TSETUPIMPRESORA& d) {
            d.KFichero->setChecked(true);
            return Acepta(d);
        });
        // Exactly one question is asked per choice, with this title and this filter.
        EXPECT_EQ(preguntasFichero, QStringList{"Guardar Fichero de Impresión | Listados a Fichero|*.prn"});
        EXPECT_EQ(doc.NombreFichero, c.esperado);
        EXPECT_TRUE(doc.Fichero);
        EXPECT_FALSE(doc.EsExcel);
    }
}

TEST_F(TIBReportDocGetSalidaTest, PresetsDelDialogoYEleccionDirectaSinDialogo) {
    TIBReportDocGet doc;
    doc.PDFForzado = true;
    doc.SalidaAutomatica = true;
    doc.ConfigurarImpresora = true;
    // The user returns Accepted without pressing OK, yet the forced PDF still becomes tsPDF.
    const AlAbrir visto = Elige(doc, [](TSETUPIMPRESORA&) { return int(QDialog::Accepted); });
    EXPECT_TRUE(visto.pdf);
    EXPECT_TRUE(visto.autoAcepta);
    EXPECT_TRUE(visto.configura);
    EXPECT_EQ(doc.TipoSalida, tsPDF);

    // The direct choice of counter sales shows nothing and reads only the printer.
    int dialogos = 0;
    // Counts dialog openings, so the final check proves that SeleccionaSalidaDirecta shows none.
    EntornoImp().EjecutaDialogo = [&](TSETUPIMPRESORA&) {
        ++dialogos;
        return int(QDialog::Accepted);
    };
    // This table differs from the dialog table: piReciboNormalizado stays on Laser as tiWindows,
    // and piRolloTicketW gives tsImpresora on TicketeraW80 rather than tsTicketeraWindows.
    const struct {
        TPapelImpresora papel;
        int actual;
        TTipoSalida salida;
        TTipoImpresora tipo;
        int impresora;
    } casos[] = {
        {pi12Pulgadas, Laser, tsImpresora, tiMatricial, Oki},
        {piReciboNormalizado, Laser, tsImpresora, tiWindows, Laser},  // not preselected here
        {piRolloTicket, Laser, tsImpresora, tiMatricial, TicketBarra},
        {piRolloTicketW, Laser, tsImpresora, tiWindows, TicketeraW80},  // "TicketeraW" is not read
        {piA4, Terminal, tsGrafico, tiWindows, Terminal},
        {piA4, Epson, tsImpresora, tiMatricial, Epson},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(int(c.papel));
        impresoras->PonActual(c.actual);
        TIBReportDocGet directo;
        directo.PapelImpresora = c.papel;
        // Cancelado and tsPDF are preset so the checks show that the direct choice overwrites
        // both.
        directo.Cancelado = true;
        directo.TipoSalida = tsPDF;
        directo.SeleccionaSalidaDirecta();
        EXPECT_FALSE(directo.Cancelado);
        EXPECT_EQ(directo.TipoSalida, c.salida);
        EXPECT_EQ(directo.TipoImpresora, c.tipo);
        EXPECT_EQ(impresoras->Actual(), c.impresora);
    }
    EXPECT_EQ(dialogos, 0);
}

TEST_F(TIBReportDocGetSalidaTest, CancelarNoImprimeYElegirDeNuevoSiYDevuelveLaImpresora) {
    Documento(1, "Cancelado", 2, 3);
    Enlaza();
    Diseno();
    // The user moves to Oki and then rejects. The check at the end of this block shows the printer
    // did not change.
    Elige(r, [](TSETUPIMPRESORA& d) {
        d.CImpresoras->setCurrentIndex(Oki);
        return int(QDialog::Rejected);
    });
    EXPECT_TRUE(r.Cancelado);
    // Imprime after a cancelled choice produces no jobs, no raw sends and no previews, and leaves
    // Terminado false.
    r.Imprime();
    EXPECT_FALSE(r.Terminado);
    EXPECT_TRUE(impresoras->Trabajos.empty());
    EXPECT_TRUE(impresoras->Envios.empty());
    EXPECT_EQ(mostradas, 0);
    EXPECT_EQ(impresoras->Actual(), Laser) << "a cancelled choice leaves the printer alone";

    // A new choice clears the flag; the run prints on the chosen printer and then gives the
    // application back the printer it had before the choice.
    r.PapelImpresora = pi12Pulgadas;
    // The 12-inch paper makes the dialog open on Oki, and accepting makes Oki the current printer.
    Elige(r, Acepta);
    EXPECT_FALSE(r.Cancelado);
    EXPECT_EQ(impresoras->Actual(), Oki);
    // The run sends raw data to "Oki Matricial" and afterwards restores Laser as the current
    // printer.
    r.Imprime();
    EXPECT_TRUE(r.Terminado);
    ASSERT_EQ(impresoras->Envios.size(), 1u);
    EXPECT_EQ(impresoras->Envios[0].destino, "Oki Matricial");
    EXPECT_TRUE(QString::fromLatin1(impresoras->Envios[0].datos).contains("Cancelado"));
    EXPECT_EQ(impresoras->Actual(), Laser);
}

// Rows of "^" pieces, one sheet per run, the workbook kept between runs and program starts.
TEST_F(TIBReportDocGetSalidaTest, HojaDeCalculoUnaHojaPorEjecucion) {
    Documento(1, "Ferreteria Sol", 2, 1830);
    Enlaza();
    Diseno();
    // Ticking KExcel turns on the spreadsheet output, as the EsExcel assertion confirms.
    Elige(r, [](TSETUPIMPRESORA& d) {
        d.KExcel->setChecked(true);
        return Acepta(d);
    });
    ASSERT_TRUE(r.EsExcel);
    r.Imprime();
    EXPECT_TRUE(r.Terminado);
    // The spreadsheet run sends nothing to a printer and leaves abiertos empty.
    EXPECT_TRUE(impresoras->Envios.empty());
    EXPECT_TRUE(abiertos.isEmpty());
    EXPECT_TRUE(msg->mensajes.empty()) << msg->textos().join(" / ").toStdString();

    // LibroTemporal gives the same path on every run, which is why later runs add sheets to this
    // same file.
    const QString fichero = EntornoImpresion::LibroTemporal();
    ASSERT_TRUE(QFile::exists(fichero));
    LibroExcel leido;
    QString error;
    ASSERT_TRUE(leido.Abre(fichero, &error)) << error.toStdString();
    ASSERT_EQ(leido.Hojas(), QStringList{"Hoja 001"});
    const QString h = "Hoja 001";
    // Each text row is the sheet row of the same number, its pieces in columns A, B, C...
    EXPECT_EQ(leido.Celda(h, 1, 1), "FACTURA");
    EXPECT_EQ(leido.Celda(h, 2, 1), "Ferreteria Sol");
    EXPECT_EQ(leido.Celda(h, 3, 1), "1");
    EXPECT_EQ(leido.Celda(h, 15, 1), "ART1");
    EXPECT_EQ(leido.Celda(h, 15, 2), "Articulo 1");
    EXPECT_EQ(leido.Celda(h, 15, 3), "1");
    EXPECT_EQ(leido.Celda(h, 16, 2), "Articulo 2");
    EXPECT_EQ(leido.Celda(h, 16, 3), "2");
    // Numeric text is stored as a number cell, not as text.
    EXPECT_TRUE(leido.CeldaNumerica(h, 16, 3));
    EXPECT_EQ(leido.Celda(h, 45, 1), "TOTAL");
    EXPECT_EQ(leido.Celda(h, 45, 2), "1830") << "points and blanks out, the comma a point";
    EXPECT_TRUE(leido.CeldaNumerica(h, 45, 2));
    // The TOTAL row, row 45, is the last row, and no piece goes past column C.
    EXPECT_EQ(leido.Columnas(h), 3);
    EXPECT_EQ(leido.Filas(h), 45);

    // A second run adds a sheet and keeps the first.
    b.ejecuta("update Cabeceras set Cliente = 'Segunda'");
    // Closing the header dataset makes the next Imprime read the updated client.
    cab->close();
    r.Imprime();
    ASSERT_TRUE(leido.Abre(fichero, &error)) << error.toStdString();
    EXPECT_EQ(leido.Hojas(), (QStringList{"Hoja 001", "Hoja 002"}));
    EXPECT_EQ(leido.Celda("Hoja 001", 2, 1), "Ferreteria Sol");
    EXPECT_EQ(leido.Celda("Hoja 002", 2, 1), "Segunda");
    EXPECT_EQ(leido.Celda("Hoja 002", 45, 2), "1830");

    // After the program starts again, the workbook on disk is taken up and grows by one more.
    EntornoImpresion::reinicia(std::make_unique<ImpresorasPrueba>(Nombres, Laser));
    r.Imprime();
    ASSERT_TRUE(leido.Abre(fichero, &error)) << error.toStdString();
    EXPECT_EQ(leido.Hojas(), (QStringList{"Hoja 001", "Hoja 002", "Hoja 003"}));
    EXPECT_EQ(leido.Celda("Hoja 001", 1, 1), "FACTURA");
}

TEST_F(TIBReportDocGetSalidaTest, TicketeraWindowsUnTrabajoConCabeceraLineasYPie) {
    Documento(1, "Cliente Ticket", 4, 10);
    Documento(2, "Otro", 1, 5);
    b.ejecuta("alter table Cabeceras add Total double precision");
    b.ejecuta("update Cabeceras set Total = 10");
    Enlaza();
    Diseno();
    r.LineasUCuerpo = 16;  // four lines: two rows past the body's end push the footer down
    impresoras->PonActual(TicketeraW80);
    conPaginas->Pagina = QSize(300, 1188);  // a roll 3 inches wide: 7 units a column, 18 a row
    QStringList eventos;
    r.AlPintarCabecera = [&](TIBReportDocGet&, const QString& campo, QVariant&) { eventos << "cab " + campo; };
    r.AlPintarPie = [&](TIBReportDocGet&, const QString& campo, QVariant&) { eventos << "pie " + campo; };
    r.AlPintarLineas = [&](TIBReportDocGet&, const QString& campo, QVariant&) { eventos << "lin " + campo; };
    // The output is set directly, without going through the choice dialog.
    r.TipoSalida = tsTicketeraWindows;
    r.TipoImpresora = tiWindows;
    r.Imprime();
    EXPECT_TRUE(r.Terminado);
    EXPECT_TRUE(r.Impreso);
    EXPECT_TRUE(msg->mensajes.empty()) << msg->textos().join(" / ").toStdString();
    EXPECT_EQ(mostradas, 0);
    // Two header records exist, but only one job is made, for the current record.
    ASSERT_EQ(impresoras->Trabajos.size(), 1u);
    EXPECT_EQ(impresoras->Trabajos[0].impresora, "TicketeraW 80");
    ASSERT_EQ(conPaginas->Paginas.size(), 1u);
    const TPagina& p = conPaginas->Paginas[0];
    EXPECT_EQ(p.Tamano, QSize(300, 1188));
    EXPECT_EQ(r.AnchoCaracter, 7);
    EXPECT_EQ(r.AltoLinea, 18);

    // One document only: the current header record.
    EXPECT_FALSE(p.Textos().contains("Otro"));
    // Row n covers the y range [n*18, n*18+18). For example, fila(2) takes texts from y 36 up to
    // 54.
    const auto fila = [&p](int n) { return p.TextosEntre(n * 18, n * 18 + 18); };
    EXPECT_EQ(fila(1), QStringList{"FACTURA"});
    EXPECT_EQ(fila(2), QStringList{"Cliente Ticket"});
    // Body rows 15 to 18 hold the four articles. Row 45, where TOTAL sits in the spreadsheet test,
    // is empty here, and TOTAL appears on row 47.
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(fila(14 + i).mid(0, 2),
                  (QStringList{QStringLiteral("ART%1").arg(i), QStringLiteral("Articulo %1").arg(i)}));
    // On the printed roll the quantity is shown with two decimals and a comma, while the
    // spreadsheet holds "1".
    EXPECT_EQ(fila(15).value(2), "1,00");
    EXPECT_TRUE(fila(45).isEmpty());
    EXPECT_EQ(fila(47), (QStringList{"TOTAL", "10,00"}));
    // Texts start at their column.
    for (const TTrazo& t : p.Trazos) {
        if (t.clase == TTrazo::Texto && t.texto == "Cliente Ticket") {
            // Column 5 times AnchoCaracter 7 gives x = 35.
            EXPECT_EQ(t.origen.x(), 5 * 7);
        }
    }
    // Header and footer items fire their events; lines do not.
    EXPECT_TRUE(eventos.contains("cab CLIENTE"));
    EXPECT_TRUE(eventos.contains("pie TOTAL"));
    EXPECT_TRUE(eventos.filter("lin ").isEmpty());
}

// A page file that cannot be written: the preview says so, once.
TEST_F(TIBReportDocGetSalidaTest, FicheroDePaginasQueNoSeGuardaDaUnSoloAviso) {
    Documento(1, "Terminal", 1, 1);
    Enlaza();
    Diseno();
    // A directory at the page file's path makes the write fail.
    ASSERT_TRUE(QDir().mkpath(EntornoImpresion::FicheroPaginas()));  // a folder where the file goes
    impresoras->PonActual(Terminal);
    Elige(r, Acepta);
    ASSERT_EQ(r.TipoSalida, tsGrafico);
    r.Imprime();
    EXPECT_TRUE(r.Terminado);
    // Exactly one message, so the failure is not reported a second time.
    ASSERT_EQ(msg->mensajes.size(), 1u) << msg->textos().join(" / ").toStdString();
    EXPECT_TRUE(msg->mensajes[0].texto.startsWith("Error al Guardar el Listado en "))
        << msg->mensajes[0].texto.toStdString();

    // Written when it can be.
    msg->limpia();
    // Removing the directory lets the next run write the file.
    QDir(EntornoImpresion::FicheroPaginas()).removeRecursively();
    r.Imprime();
    EXPECT_TRUE(msg->mensajes.empty());
    TDocumentoImpreso leido;
    // The saved file loads back as pages that still carry the document's text.
    ASSERT_TRUE(leido.Carga(EntornoImpresion::FicheroPaginas()));
    EXPECT_TRUE(leido.Pagina(0).Textos().contains("Terminal"));
}

}  // namespace
