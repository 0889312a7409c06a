// The record sheet: items placed on the character grid of the preview's page, its header, frames
// and boxes, page changes, the output choice, and the PDF, print file, printer, terminal page file
// and spreadsheet outputs, read back by outside readers where there are some.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>

#include "IBObjetos/core/Carpetas.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/print/EntornoImpresion.h"
#include "IBObjetos/print/IBQReportFichaGet.h"
#include "IBObjetos/print/LibroExcel.h"
#include "IBObjetos/print/SistemaImpresoras.h"
#include "IBObjetos/print/TLienzo.h"
#include "IBObjetos/print/TREPORTPANTALLA.h"
#include "IBObjetos/print/TRolePDF.h"
#include "IBObjetos/print/TSETUPIMPRESORA.h"
#include "IBObjetos/print/TVistaPrevia.h"
#include "IBObjetos/ui/EntornoUI.h"
#include "tests/support/CapturasPrueba.h"
#include "tests/support/CarpetaPrueba.h"
#include "tests/support/HerramientasPdf.h"

namespace {

// Each test gets a fresh sheet, a temporary folder, a message register and four test printers.
// Opening a file and showing the preview are replaced by hooks that record what they are given, so
// no window or viewer appears.
class IBQReportFichaGetTest : public ::testing::Test {
protected:
    void SetUp() override {
        carpeta = std::make_unique<pruebas::CarpetaPrueba>();
        auto registro = std::make_unique<core::RegistroMensajes>();
        mensajes = registro.get();
        // The service takes ownership of the register. The raw pointer kept in mensajes stays
        // usable until TearDown installs another one.
        core::ServicioMensajes::instala(std::move(registro));
        // In the terminal test, the two names holding TERMINAL in either case are the ones
        // expected to save pages instead of printing.
        auto lista = std::make_unique<ImpresorasPrueba>(QStringList{"Laser Oficina", "Matricial Almacen",
                                                                    "TERMINAL Sala", "terminal caja"},
                                                        0);
        impresoras = lista.get();
        EntornoImpresion::reinicia(std::move(lista));
        // Each opened path is recorded and reported as opened. The PDF test counts these paths to
        // check that the finished file is opened exactly once.
        EntornoImp().AbreFichero = [this](const QString& f) {
            abiertos << f;
            return true;
        };
        // The preview's pages as the run left them, before the form goes.
        EntornoImp().MuestraVentana = [this](QDialog& d) {
            // The reference cast throws std::bad_cast if the hook ever receives a dialog of
            // another type. vistas holds values, so the stored document outlives the form.
            auto& f = dynamic_cast<TREPORTPANTALLA&>(d);
            vistas.push_back(f.QrPrever->Documento());
        };
        ficha = std::make_unique<IBQReportFichaGet>();
        ficha->TituloListado = "Arqueo de Caja";
        ficha->Empresa = "Empresa Prueba";
        // The header test relies on this date: with no period set, the period shown is its year,
        // 26.
        ficha->Fecha = "13/12/26";
    }
    void TearDown() override {
        // Teardown runs in the reverse order of SetUp. The sheet goes before the printing
        // environment it was built against, and the temporary folder goes last.
        ficha.reset();
        EntornoImpresion::reinicia();
        // A fresh register replaces the one mensajes pointed to, so no later test reads this
        // test's messages.
        core::ServicioMensajes::instala(std::make_unique<core::RegistroMensajes>());
        carpeta.reset();
    }

    // Each item goes through NuevoItem, a fill of ItemActual, then AnadeItem. The returned
    // reference lets a caller set more fields; the picture test sets Grafico this way after adding
    // and expects the picture drawn.
    TItemsListado& item(int linea, int columna, const QString& texto, int pagina = 0, int alineacion = 0) {
        ficha->NuevoItem();
        auto& i = ficha->ItemActual();
        // Line and column are narrowed to 16 bits, so the small grid positions used here are kept
        // exactly.
        i.Linea = static_cast<quint16>(linea);
        i.Columna = static_cast<quint16>(columna);
        i.Texto = texto;
        i.Pagina = pagina;
        i.Alineacion = static_cast<quint8>(alineacion);
        ficha->AnadeItem();
        return ficha->ItemActual();
    }
    // Type 1 items are placed by four edges in page units rather than by grid cell. With equal
    // left and right edges, the picture test expects a flat line instead of a box.
    void caja(int izquierda, int arriba, int derecha, int abajo) {
        ficha->NuevoItem();
        auto& i = ficha->ItemActual();
        i.Tipo = 1;
        i.Izquierda = static_cast<qint16>(izquierda);
        i.Arriba = static_cast<qint16>(arriba);
        i.Derecha = static_cast<qint16>(derecha);
        i.Abajo = static_cast<qint16>(abajo);
        ficha->AnadeItem();
    }
    // The preview of one run to the screen.
    const TDocumentoImpreso& enPantalla() {
        // The reference returned points into vistas. It stays valid only until the next preview is
        // stored, so tests that run twice clear vistas first.
        ficha->TipoSalidaImpresora = tsPantalla;
        ficha->Imprime();
        EXPECT_EQ(vistas.size(), 1u);
        return vistas.back();
    }
    // Matching is exact on the whole text, and the first matching trace wins. nullptr means no
    // such text was drawn.
    static const TTrazo* texto(const TPagina& p, const QString& t) {
        for (const TTrazo& x : p.Trazos)
            if (x.clase == TTrazo::Texto && x.texto == t) return &x;
        return nullptr;
    }
    static int cuenta(const TPagina& p, TTrazo::Clase clase) {
        return static_cast<int>(
            std::count_if(p.Trazos.begin(), p.Trazos.end(), [clase](const TTrazo& t) { return t.clase == clase; }));
    }
    // The file is read as Latin-1 and split on CRLF, and the one empty piece after the final
    // terminator is dropped. For example, "a\r\nb\r\n" becomes a and b. A file that cannot be
    // opened gives an empty list, so size checks fail cleanly.
    static QStringList LineasTexto(const QString& fichero) {
        QFile f(fichero);
        if (!f.open(QIODevice::ReadOnly)) return {};
        QStringList l = QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"));
        if (!l.isEmpty() && l.last().isEmpty()) l.removeLast();
        return l;
    }
    // The dialog answered with a printer and some boxes ticked.
    void eligeSalida(int impresora, const QStringList& marcas, const QString& fichero = {}, const QString& pdf = {}) {
        // Both the typed file name and the typed PDF name are fixed before the dialog runs. The
        // PDF prompt always reports acceptance.
        EntornoImp().PideFichero = [fichero](const QString&, const QString&, const QString&) { return fichero; };
        EntornoImp().PideTexto = [pdf](const QString&, const QString&, QString& valor) {
            valor = pdf;
            return true;
        };
        EntornoImp().EjecutaDialogo = [impresora, marcas](TSETUPIMPRESORA& d) {
            d.CImpresoras->setCurrentIndex(impresora);
            // Boxes are matched by object name and only ever ticked, never cleared. A box not
            // listed keeps whatever state the dialog gave it.
            for (QCheckBox* k : {d.KPantalla, d.KFichero, d.KPdf, d.KExcel})
                if (marcas.contains(k->objectName())) k->setChecked(true);
            d.PulsaOk();
            return int(QDialog::Accepted);
        };
        ficha->SeleccionaSalida();
    }

    std::unique_ptr<pruebas::CarpetaPrueba> carpeta;
    core::RegistroMensajes* mensajes = nullptr;
    ImpresorasPrueba* impresoras = nullptr;
    QStringList abiertos;
    // Holds one copy per preview shown since the last clear.
    std::vector<TDocumentoImpreso> vistas;
    std::unique_ptr<IBQReportFichaGet> ficha;
};

TEST_F(IBQReportFichaGetTest, UnItemSeColocaPorColumnaYLineaDeLaRejilla) {
    struct Caso {
        TOrientacionPapel orientacion;
        int columnas, lineas;  // the grid after the run
        int ancho, alto;       // one cell in page units: round(W / columnas), round(H / lineas)
    };
    // Portrait gives cells of 827/132 = 6.27, rounded to 6, and 1169/66 = 17.7, rounded to 18.
    // Landscape leaves a grid of 200 by 40, giving 1169/200 rounded to 6 and 827/40 = 20.7 rounded
    // to 21.
    for (const Caso& c : {Caso{opPortrait, 132, 66, 6, 18},      // 827 x 1169
                          Caso{opLandScape, 200, 40, 6, 21}}) {  // 1169 x 827
        SCOPED_TRACE(c.orientacion);
        vistas.clear();
        // The grid is set back to 132 by 66 on each pass, because the landscape run leaves it at
        // 200 by 40.
        ficha->PAnchoTotal = 132;
        ficha->PLargoTotal = 66;
        ficha->OrientacionPapel = c.orientacion;
        item(10, 40, "Efectivo");
        const TDocumentoImpreso& doc = enPantalla();
        EXPECT_EQ(ficha->PAnchoTotal, c.columnas);
        EXPECT_EQ(ficha->PLargoTotal, c.lineas);
        EXPECT_EQ(ficha->AnchoColumna(), c.ancho);
        EXPECT_EQ(ficha->AltoLinea(), c.alto);
        const TTrazo* t = texto(doc.Pagina(0), "Efectivo");
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->origen, QPoint(40 * c.ancho, 10 * c.alto));
        EXPECT_EQ(t->fuente.Name, "MS Sans Sherif") << "a new item's own font";
        EXPECT_EQ(ficha->CuentaItems(), 0) << "the run empties the list";
    }
}

TEST_F(IBQReportFichaGetTest, AlineadoALaDerechaAcabaOnceColumnasDespuesYSeRecortaPorLaIzquierda) {
    item(12, 20, "1.234,56", 0, 1);
    const QString larga = "Importe que no cabe en once columnas";
    item(13, 20, larga, 0, 1);
    const TDocumentoImpreso& doc = enPantalla();
    // The field starts at column 20, so x is 120, and it spans 11 columns of 6, ending at 186.
    // Both texts must end exactly at 186, measured with the font they were drawn in.
    const int x = 20 * 6, derecha = x + 11 * 6;
    TLienzo medida;
    for (const QString& t : {QString("1.234,56"), larga}) {
        SCOPED_TRACE(t.toStdString());
        const TTrazo* trazo = texto(doc.Pagina(0), t);
        ASSERT_NE(trazo, nullptr);
        medida.Font = trazo->fuente;
        EXPECT_TRUE(trazo->recorta);
        EXPECT_EQ(trazo->caja.Left, x);
        EXPECT_EQ(trazo->caja.Right, derecha);
        // The long text is wider than 66 units, so its start falls left of 120. Only the clip box
        // keeps it inside the field.
        EXPECT_EQ(trazo->origen.x() + medida.TextWidth(t), derecha);
    }
    EXPECT_LT(texto(doc.Pagina(0), larga)->origen.x(), x) << "its start lies left of the field, outside the clip";
}

TEST_F(IBQReportFichaGetTest, LaPaginaDosEmpiezaUnaSolaVezYUnSaltoDePaginasLasNumera) {
    item(10, 5, "A");
    item(10, 5, "B", 2);
    item(11, 5, "C", 2);
    // An item with page 0 goes to whatever page is current. After the page-2 items, that is the
    // second page.
    item(12, 5, "D");     // the current page: the second
    item(10, 5, "E", 4);  // page 3 stays blank
    const TDocumentoImpreso& doc = enPantalla();
    ASSERT_EQ(doc.PageCount(), 4);
    EXPECT_TRUE(doc.Pagina(0).Textos().contains("A"));
    QStringList segunda;
    for (const QString& t : doc.Pagina(1).Textos())
        if (!t.trimmed().isEmpty()) segunda << t;
    EXPECT_EQ(segunda, (QStringList{"B", "C", "D"})) << "no header on later pages";
    EXPECT_TRUE(doc.Pagina(2).Textos().isEmpty());
    EXPECT_EQ(doc.Pagina(3).Textos(), QStringList{"E"});
    // After the run the page counter is back at 1.
    EXPECT_EQ(ficha->Pagina, 1);
}

TEST_F(IBQReportFichaGetTest, CabeceraCentradaConLineaDeSistemaYCondiciones) {
    ficha->CondicionesA = {"Caja 1", "Turno Mañana"};
    ficha->OrigenDerecha = 10;
    item(20, 5, "x");
    // The preview as the user gets it, left as a picture to look at.
    EntornoImp().MuestraVentana = [this](QDialog& d) {
        auto& f = dynamic_cast<TREPORTPANTALLA&>(d);
        f.resize(900, 700);
        if (ficha->PintaCabecera) pruebas::Captura(f, "FichaPantalla");
        vistas.push_back(f.QrPrever->Documento());
    };
    // This is the first run, with the header on, so the hook above saves a capture.
    const TPagina& p = enPantalla().Pagina(0);
    EXPECT_EQ(ficha->Periodo, "26") << "a blank period is the year of the date";
    const int alto = 18;
    TLienzo medida;
    const TTrazo* titulo = texto(p, "Arqueo de Caja");
    ASSERT_NE(titulo, nullptr);
    medida.Font = titulo->fuente;
    EXPECT_EQ(titulo->fuente.Name, "Universal Condensed");
    EXPECT_EQ(titulo->origen.y(), 2 * alto);
    // OrigenDerecha shifts the centre. The title starts at 10 + 413 minus half its drawn width,
    // within one unit for rounding.
    EXPECT_NEAR(titulo->origen.x(), 10 + 827 / 2 - medida.TextWidth("Arqueo de Caja") / 2, 1);
    // The underline has one '=' for each of the 14 letters of the title.
    const TTrazo* raya = texto(p, QString(14, '='));
    ASSERT_NE(raya, nullptr);
    EXPECT_EQ(raya->origen, QPoint(titulo->origen.x(), 3 * alto)) << "the underline starts with the title";
    const QStringList sistema = p.TextosEntre(5 * alto, 6 * alto);
    ASSERT_EQ(sistema.size(), 1);
    EXPECT_TRUE(
        sistema[0].contains(QRegularExpression("^Fecha: 13/12/26 +Empresa: Empresa Prueba +Periodo: 26 +Pagina: 1$")))
        << sistema[0].toStdString();
    EXPECT_EQ(p.TextosEntre(7 * alto, 8 * alto), QStringList{"Caja 1      Turno Mañana"});
    // The same header as text lines, centred in the 132 columns.
    const QStringList& l = ficha->LineasCabecera();
    ASSERT_EQ(l.size(), 9);
    // Centring in text columns gives 132/2 - 14/2 = 59 leading blanks.
    EXPECT_EQ(l[2], QString(66 - 7, ' ') + "Arqueo de Caja");
    EXPECT_EQ(l[3], QString(66 - 7, ' ') + QString(14, '='));
    EXPECT_TRUE(l[8].isEmpty());

    // No header at all, and the application's period wins over the date's.
    Entorno().TagAplicacion = 2025;
    ficha->PintaCabecera = false;
    item(20, 5, "x");
    vistas.clear();
    EXPECT_EQ(enPantalla().Pagina(0).Textos(), QStringList{"x"});
    EXPECT_EQ(ficha->Periodo, "2025");
    // The application tag is cleared again so that later tests take the period from the date.
    Entorno().TagAplicacion = 0;
}

TEST_F(IBQReportFichaGetTest, MarcosAsistenciaCajasEImagenesSalvoLoQueElPdfNoLleva) {
    const QString png = carpeta->fichero("logo.png");
    QImage logo(40, 20, QImage::Format_RGB32);
    logo.fill(Qt::red);
    ASSERT_TRUE(logo.save(png));
    // llena is run twice because every run empties the item list. The flags are set inside it so
    // that both runs get the same page.
    auto llena = [&] {
        item(30, 10, "Firma");
        caja(100, 200, 400, 300);  // a box
        caja(100, 500, 100, 700);  // equal sides: a line from x 100 to x 700 at y 500
        item(5, 50, "").Grafico = png;
        ficha->NuevoItem();
        ficha->ItemActual().Linea = 6;
        ficha->ItemActual().Grafico = carpeta->fichero("no-hay.png");
        ficha->AnadeItem();
        ficha->Cuadricula = true;
        ficha->Asistencia = true;
        ficha->PintaCabecera = false;
    };
    llena();
    const TPagina& p = enPantalla().Pagina(0);
    EXPECT_EQ(cuenta(p, TTrazo::Rectangulo), 1);
    for (const TTrazo& t : p.Trazos)
        if (t.clase == TTrazo::Rectangulo) {
            EXPECT_EQ(t.caja, Rect(100, 200, 400, 300));
            EXPECT_EQ(t.brocha.Style, Qt::NoBrush);
        }
    // Frame: four sides and the rule at 110; the grid: 31 day lines.
    EXPECT_EQ(cuenta(p, TTrazo::Linea), 5 + 31 + 1);
    bool linea = false;
    for (const TTrazo& t : p.Trazos)
        if (t.clase == TTrazo::Linea && t.origen == QPoint(100, 500) && t.fin == QPoint(700, 500)) linea = true;
    EXPECT_TRUE(linea);
    const TTrazo* dia31 = texto(p, "31");
    ASSERT_NE(dia31, nullptr);
    EXPECT_EQ(dia31->caja, Rect(490 + 600 + 2, 115, 490 + 600 + 20, 125));
    ASSERT_EQ(cuenta(p, TTrazo::Imagen), 1);
    for (const TTrazo& t : p.Trazos)
        if (t.clase == TTrazo::Imagen) {
            EXPECT_EQ(t.caja, Rect(50 * 6, 5 * 18, 50 * 6 + 40, 5 * 18 + 20));
        }
    EXPECT_EQ(mensajes->textos().filter("no-hay.png").size(), 1) << "an unreadable picture is told";
    // A look at the page.
    const QString captura = pruebas::CarpetaCapturas() + "/FichaMarcos.png";
    // The capture folder is created before saving, since QImage::save does not create missing
    // folders.
    QDir().mkpath(pruebas::CarpetaCapturas());
    vistas.back().Imagen(0, 60).save(captura);

    // On PDF the attendance grid and the flat line are left out.
    llena();
    ficha->TipoSalidaImpresora = tsPDF;
    ficha->Pdf().FileName = carpeta->fichero("marcos.pdf");
    ficha->Imprime();
    const TPagina& pdf = ficha->Documento().Pagina(0);
    EXPECT_EQ(cuenta(pdf, TTrazo::Linea), 5);
    EXPECT_EQ(cuenta(pdf, TTrazo::Rectangulo), 1);
    EXPECT_EQ(texto(pdf, "31"), nullptr);
    EXPECT_NE(texto(pdf, "Firma"), nullptr);
}

TEST_F(IBQReportFichaGetTest, PdfElegidoConNombreLoLeenQpdfYPdftotext) {
    // The test is skipped, not failed, on a machine without these readers.
    if (!pruebas::Hay("qpdf") || !pruebas::Hay("pdftotext")) GTEST_SKIP() << "sin qpdf o poppler-utils";
    eligeSalida(0, {"KPdf"}, {}, "Caja");
    ASSERT_EQ(ficha->TipoSalidaImpresora, tsPDF);
    // The typed PDF name gets the .pdf suffix and lands in the documents folder.
    const QString pdf = core::Carpetas::documentos() + "Caja.pdf";
    EXPECT_EQ(QFileInfo(ficha->Pdf().FileName), QFileInfo(pdf));
    item(20, 10, "Billetes");
    item(20, 60, "350,00", 0, 1);
    item(24, 10, "Monedas");
    item(24, 60, "12,40", 0, 1);
    item(10, 10, "Segunda hoja", 2);
    ficha->Imprime();
    ASSERT_EQ(abiertos.size(), 1);
    EXPECT_EQ(QFileInfo(abiertos[0]), QFileInfo(pdf)) << "the finished PDF opens";
    QString informe;
    ASSERT_TRUE(pruebas::PdfCorrecto(pdf, &informe)) << informe.toStdString();
    EXPECT_EQ(pruebas::PaginasPdf(pdf), 2);
    // pdftotext separates pages with form feeds, so piece 1 is the second page, holding the page-2
    // item.
    const QStringList paginas = pruebas::PdfATexto(pdf).split('\f');
    ASSERT_GE(paginas.size(), 2);
    const QStringList l = paginas[0].split('\n');
    auto linea = [&](const QString& t) {
        for (int i = 0; i < l.size(); ++i)
            if (l[i].contains(t)) return i;
        return -1;
    };
    ASSERT_GE(linea("Billetes"), 0) << paginas[0].toStdString();
    EXPECT_EQ(linea("Billetes"), linea("350,00")) << "label and amount on one line";
    // The amount is right-aligned in columns 60 to 70, so it lies well past the label at column
    // 10, more than 20 characters on.
    EXPECT_GT(l[linea("Billetes")].indexOf("350,00"), l[linea("Billetes")].indexOf("Billetes") + 20);
    EXPECT_GT(linea("Monedas"), linea("Billetes"));
    EXPECT_LT(linea("Arqueo de Caja"), linea("Billetes"));
    // Both amounts end at the same place: right-aligned in their field.
    const QString billetes = l[linea("Billetes")], monedas = l[linea("Monedas")];
    // The two amounts are 6 and 5 characters long. Their ends must match within one character.
    EXPECT_NEAR(billetes.indexOf("350,00") + 6, monedas.indexOf("12,40") + 5, 1);
    EXPECT_TRUE(paginas[1].contains("Segunda hoja"));
    const QStringList pngs = pruebas::PdfAPng(pdf, pruebas::CarpetaCapturas(), 50);
    for (const QString& f : pngs) QFile::rename(f, pruebas::CarpetaCapturas() + "/FichaPdf-" + QFileInfo(f).fileName());
}

TEST_F(IBQReportFichaGetTest, FicheroPrnConLaCabeceraYLosItemsEnSuLineaYColumna) {
    eligeSalida(0, {"KFichero"}, carpeta->fichero("salida"));
    ASSERT_EQ(ficha->TipoSalidaImpresora, tsFichero);
    // Choosing a file switches the sheet to the matrix printer type.
    EXPECT_EQ(ficha->TipoImpresora, tiMatricial);
    EXPECT_EQ(ficha->NombreFichero, carpeta->fichero("salida.PRN"));
    item(20, 10, "Billetes");
    item(20, 60, "350,00", 0, 1);
    item(20, 80, "Importe demasiado largo", 0, 1);
    item(3, 0, "Hoja 2", 2);
    ficha->Imprime();
    const QStringList l = LineasTexto(ficha->NombreFichero);
    ASSERT_EQ(l.size(), 2 * 66) << "each page padded to PLargoTotal lines";
    EXPECT_EQ(l[2], QString(59, ' ') + "Arqueo de Caja");
    EXPECT_TRUE(l[5].contains(QRegularExpression("Fecha: 13/12/26 +Empresa: Empresa Prueba")));
    // 10 blanks plus Billetes reach column 18. 47 blanks reach 65, and 350,00 ends at 71. 9 blanks
    // reach 80, and the long text keeps only its last 11 characters, ending at 91.
    EXPECT_EQ(l[20], QString(10, ' ') + "Billetes" + QString(47, ' ') + "350,00" + QString(9, ' ') + "siado largo");
    EXPECT_EQ(l[20].indexOf("350,00") + 6, 71) << "right-aligned in columns 60 to 70";
    EXPECT_EQ(l[20].size(), 91) << "the long text clipped to its 11 columns";
    EXPECT_EQ(l[66 + 3], "Hoja 2");
    EXPECT_TRUE(l[66].isEmpty()) << "no header on the second page";
}

TEST_F(IBQReportFichaGetTest, NombreDelFicheroDeImpresion) {
    const struct {
        QString tecleado, nombre;
    } casos[] = {{"salida", "salida.PRN"},
                 {"salida.prn", "salida.prn.PRN"},
                 {"lista.PRN", "lista.PRN"},
                 {"  ", "Default.PRN"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tecleado.toStdString());
        eligeSalida(0, {"KFichero"}, c.tecleado);
        EXPECT_EQ(ficha->NombreFichero, c.nombre);
    }
}

TEST_F(IBQReportFichaGetTest, ImpresoraTerminalGuardaLasPaginasYLasDemasImprimen) {
    struct Caso {
        int impresora;
        TTipoSalida salida;
        TTipoImpresora tipo;
    };
    for (const Caso& c : {Caso{2, tsGrafico, tiWindows}, Caso{3, tsGrafico, tiWindows}, Caso{0, tsImpresora, tiWindows},
                          Caso{1, tsImpresora, tiMatricial}}) {
        SCOPED_TRACE(c.impresora);
        // A new sheet per case keeps the output chosen in the previous pass from carrying over.
        ficha = std::make_unique<IBQReportFichaGet>();
        impresoras->Trabajos.clear();
        impresoras->Envios.clear();
        // The pages file is removed first, so a successful Carga proves that this run wrote it.
        QFile::remove(EntornoImpresion::FicheroPaginas());
        eligeSalida(c.impresora, {});
        EXPECT_EQ(ficha->TipoSalidaImpresora, c.salida);
        EXPECT_EQ(ficha->TipoImpresora, c.tipo);
        item(8, 4, "Recibo");
        ficha->Imprime();
        const QString nombre = impresoras->Impresoras().at(c.impresora);
        if (c.salida == tsGrafico) {
            EXPECT_TRUE(impresoras->Trabajos.empty());
            TDocumentoImpreso guardado;
            ASSERT_TRUE(guardado.Carga(EntornoImpresion::FicheroPaginas()));
            EXPECT_TRUE(guardado.Pagina(0).Textos().contains("Recibo"));
        } else if (c.tipo == tiWindows) {
            ASSERT_EQ(impresoras->Trabajos.size(), 1u);
            EXPECT_EQ(impresoras->Trabajos[0].impresora, nombre);
            EXPECT_TRUE(impresoras->Trabajos[0].textos.contains("Recibo"));
        } else {
            ASSERT_EQ(impresoras->Envios.size(), 1u);
            EXPECT_EQ(impresoras->Envios[0].destino, nombre);
            const QStringList l = QString::fromLatin1(impresoras->Envios[0].datos).split("\r\n");
            EXPECT_EQ(l.value(8), "    Recibo");
            EXPECT_EQ(l.size(), 66 + 1);
        }
    }
}

TEST_F(IBQReportFichaGetTest, HojaDeCalculoConCadaTextoEnSuCelda) {
    eligeSalida(0, {"KExcel"});
    ASSERT_EQ(ficha->TipoSalidaImpresora, tsExcel);
    item(0, 0, "Concepto");
    item(0, 3, "Importe");
    item(1, 3, "12,40", 0, 1);
    item(2, 0, "Segunda", 2);
    ficha->Imprime();
    const LibroExcel& libro = EntornoImp().HojaCalculo();
    const QString hoja = libro.HojaActiva();
    EXPECT_EQ(libro.Celda(hoja, 3, 1), "Concepto");
    EXPECT_EQ(libro.Celda(hoja, 3, 4), "Importe");
    EXPECT_EQ(libro.Celda(hoja, 4, 4), "12,40");
    EXPECT_EQ(libro.Celda(hoja, 3 + 66 + 2, 1), "Segunda") << "the second page's rows follow the first's";
    EXPECT_TRUE(QFileInfo::exists(EntornoImpresion::LibroTemporal()));

    // A second sheet goes to a new sheet of the same workbook.
    item(0, 0, "Otra");
    ficha->Imprime();
    EXPECT_EQ(libro.Hojas(), (QStringList{"Hoja 001", "Hoja 002"}));
    EXPECT_EQ(libro.Celda("Hoja 002", 3, 1), "Otra");
}

TEST_F(IBQReportFichaGetTest, CanceladoSinItemsOSinImpresoraNoImprimeNada) {
    item(8, 4, "Recibo");
    EntornoImp().EjecutaDialogo = [](TSETUPIMPRESORA& d) {
        d.KPantalla->setChecked(true);
        return int(QDialog::Rejected);
    };
    // The screen box is ticked, but the dialog is rejected, so the sheet is left cancelled.
    ficha->SeleccionaSalida();
    EXPECT_TRUE(ficha->Cancelado());
    ficha->Imprime();
    EXPECT_TRUE(impresoras->Trabajos.empty());
    // A cancelled run keeps the list, unlike a finished run, which empties it.
    EXPECT_EQ(ficha->CuentaItems(), 1) << "a cancelled run leaves the items";

    eligeSalida(0, {});
    EXPECT_FALSE(ficha->Cancelado());
    // With an empty list, neither the printer nor the screen output does anything.
    ficha->LimpiaItems();
    ficha->Imprime();
    EXPECT_TRUE(impresoras->Trabajos.empty());
    ficha->TipoSalidaImpresora = tsPantalla;
    ficha->Imprime();
    EXPECT_TRUE(vistas.empty()) << "no items: no preview";

    EntornoImpresion::reinicia(std::make_unique<ImpresorasPrueba>(QStringList{}, -1));
    mensajes->limpia();
    // Building a sheet with no printers installed reports the message once.
    IBQReportFichaGet sinImpresora;
    EXPECT_EQ(mensajes->textos(), QStringList{"Parece que no tiene Instalada una Impresora ...."});
}

}  // namespace
