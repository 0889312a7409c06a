// The run of the listing component: page header, records, group blocks, totals and closing lines,
// laid out once and handed to a graphic surface (preview, printer, PDF and its command file) or
// to a matrix one (port, spool or print file, spreadsheet rows).
#include <QApplication>
#include <QCursor>
#include <QFile>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <vector>

#include "IBObjetos/core/FuenteDatos.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/core/TIBFunciones.h"
#include "IBObjetos/print/CanalMatricial.h"
#include "IBObjetos/print/ComandosPdf.h"
#include "IBObjetos/print/EntornoImpresion.h"
#include "IBObjetos/print/IBQReportGet.h"
#include "IBObjetos/print/LibroExcel.h"
#include "IBObjetos/print/RegistroPrint.h"
#include "IBObjetos/print/SistemaImpresoras.h"
#include "IBObjetos/print/TLienzo.h"
#include "IBObjetos/print/TREPORTPANTALLA.h"
#include "IBObjetos/print/TRolePDF.h"
#include "IBObjetos/print/TVistaPrevia.h"
#include "IBObjetos/ui/EntornoUI.h"

namespace {

// Starting value of AnteriorSubTotal and AnteriorSubParcial. Because of it, the first record takes
// its own group value as the previous one and opens no block.
const QString PrimeraVez = QStringLiteral("PRIMERAVEZ");
// The system colour of scroll bars, the shade of every other line.
const QColor ColorPijama(200, 200, 200);

// Halves to even, as every rounding of the layout.
int redondea(double v) { return static_cast<int>(std::nearbyint(v)); }

// How a cell's value is drawn. Numerica is formatted, right-aligned and the only class that is
// summed. Llana prints as read. Reordenada swaps two two-character pairs around a slash. Otra
// covers every picture not listed.
enum class Clase { Numerica, Llana, Reordenada, Otra };

// Pictures left out here, such as tpDecimal5 and tpDecimal6, fall to Otra. decimalesDe still gives
// them decimals, so their cells are formatted as numbers, but Acumula never sums them because the
// sums require Clase::Numerica.
Clase claseDe(TTipoPicture p) {
    switch (p) {
    case tpEuros:
    case tpEntero:
    case tpDecimal:
    case tpDecimal1:
    case tpDecimal2:
    case tpDecimal3:
    case tpDecimal4: return Clase::Numerica;
    case tpSinPicture:
    case tpSerie:
    case tpCtaDetalle:
    case tpCtaMayor:
    case tpDate: return Clase::Llana;
    case tpFecha4:
    case tpBarra: return Clase::Reordenada;
    default: return Clase::Otra;
    }
}

// Decimals of a picture printed as a number; -1 for the others.
int decimalesDe(TTipoPicture p) {
    // tpEuros shares two decimals with tpDecimal2, and tpEntero and tpDecimal print without
    // decimals. FormateaNumero raises the -1 of other pictures to 0.
    switch (p) {
    case tpEntero:
    case tpDecimal: return 0;
    case tpDecimal1: return 1;
    case tpEuros:
    case tpDecimal2: return 2;
    case tpDecimal3: return 3;
    case tpDecimal4: return 4;
    case tpDecimal5: return 5;
    case tpDecimal6: return 6;
    default: return -1;
    }
}

// Whether a formatted number reads as zero: no figure but zeros.
bool soloCeros(const QString& t) {
    // Only the figures 1 to 9 count, so points, commas, minus signs and blanks are ignored.
    // "-0,00", "0" and an empty text all read as zero.
    for (const QChar c : t)
        if (c.unicode() >= u'1' && c.unicode() <= u'9') return false;
    return true;
}

// "1.234.567,89": thousands points and a decimal comma, whatever the machine's locale.
QString conMiles(double valor, int decimales) {
    // Worked example: -1234567.891 with 2 decimals gives cifras "1234567.89" and entera "1234567".
    // The loop turns entera into "1.234.567", the decimals add ",89", and the sign makes it
    // "-1.234.567,89".
    const QString cifras = QString::number(std::fabs(valor), 'f', decimales);
    // No point is found when decimales is 0, and then the whole text is the integer part.
    const int punto = static_cast<int>(cifras.indexOf(u'.'));
    const QString entera = punto < 0 ? cifras : cifras.left(punto);
    QString texto;
    texto.reserve(cifras.size() + cifras.size() / 3 + 1);
    for (int i = 0; i < entera.size(); ++i) {
        // A point goes before a figure when the figures left to copy are a multiple of three. For
        // "1234567" that happens at the second and fifth figures.
        if (i > 0 && (entera.size() - i) % 3 == 0) texto += u'.';
        texto += entera.at(i);
    }
    if (punto >= 0) texto += u',' + cifras.mid(punto + 1);
    // The minus is dropped when the rounded figures are all zero, so -0.004 with 2 decimals prints
    // "0,00" and not "-0,00".
    const bool cero = std::all_of(cifras.begin(), cifras.end(), [](QChar c) { return c == u'0' || c == u'.'; });
    return valor < 0 && !cero ? u'-' + texto : texto;
}

// The first two characters and the next two swap places for tpFecha4: "1224" gives "24/12" there
// and "12/24" for tpBarra. A shorter value gives shorter parts, and an empty one stays empty with
// no lone slash.
QString reordena(const QString& v, TTipoPicture p) {
    if (v.isEmpty()) return v;
    const QString c12 = v.mid(0, 2), c34 = v.mid(2, 2);
    return p == tpFecha4 ? c34 + u'/' + c12 : c12 + u'/' + c34;
}

// The Spanish letters in the matrix printers' code page.
QString traduceLetras(const QString& linea) {
    // Each listed letter becomes the code point in the table. Every other character is copied as
    // it is.
    QString t = linea;
    for (QChar& c : t) {
        switch (c.unicode()) {
        case u'Ñ': c = QChar(165); break;
        case u'ñ': c = QChar(164); break;
        case u'ª': c = QChar(166); break;
        case u'º': c = QChar(167); break;
        case u'á': c = QChar(160); break;
        case u'é': c = QChar(130); break;
        case u'í': c = QChar(161); break;
        case u'ó': c = QChar(162); break;
        case u'ú': c = QChar(163); break;
        default: break;
        }
    }
    return t;
}

// TIBFunciones::TextoToReal, read at once for the plain forms a field's text takes ("-1234,5");
// any other text goes to it.
double leeNumero(const QString& t) {
    // Empty text is 0 without calling TextoToReal. The fast path takes only figures, a leading
    // minus and one comma after a figure: "-1234,5" collects "-1234.5" and returns -1234.5.
    const qsizetype n = t.size();
    if (n == 0) return 0;
    char cifras[48];
    int k = 0;
    bool coma = false, alguna = false;
    // The length check keeps the collected characters inside the 48-byte buffer. Texts of 40
    // characters or more go straight to TextoToReal.
    if (n < 40) {
        for (qsizetype i = 0; i < n; ++i) {
            const char16_t c = t.at(i).unicode();
            if (c >= u'0' && c <= u'9') {
                cifras[k++] = static_cast<char>(c);
                alguna = true;
            } else if (c == u'-' && i == 0) {
                cifras[k++] = '-';
            } else if (c == u',' && !coma && alguna) {
                cifras[k++] = '.';
                coma = true;
            } else {
                // A point, blank, second comma or misplaced minus clears alguna, which sends the
                // text to TextoToReal.
                alguna = false;
                break;
            }
        }
        double v = 0;
        if (alguna) {
            const auto r = std::from_chars(cifras, cifras + k, v);
            // The fast result is used only when from_chars read every collected character without
            // error. Otherwise the text falls through.
            if (r.ec == std::errc() && r.ptr == cifras + k) return v;
        }
    }
    return TIBFunciones::TextoToReal(t);
}

// What a running sum of the listing reads as after one more step: the sum is written with 15
// significant figures (fb::Value's text of a double) and read back by TextoToReal. Worked out with
// the same rounding for the usual amounts; a sum that falls halfway between two 15-figure numbers,
// or a very large or small one, is written and read as text.
double sumaRedondeada(double x) {
    // Zero, infinities and NaN all come back as 0.
    if (x == 0 || !std::isfinite(x)) return 0;
    const double a = std::fabs(x);
    // Within 1e-4 to 1e13 the value is written with 16 significant figures. When the sixteenth is
    // not a 5, rounding to 15 figures has no tie and is read back at once. Example: 0.1+0.2 prints
    // "3.000000000000000e-01", then "3.00000000000000e-01", so 0.3 comes back.
    if (a >= 1e-4 && a < 1e13) {
        char b[64];
        auto r = std::to_chars(b, b + sizeof b, x, std::chars_format::scientific, 15);
        const char* e = std::find(b, r.ptr, 'e');
        // e[-1] is the last figure of the mantissa, the one that decides the rounding to 15
        // figures.
        if (r.ec == std::errc() && e != r.ptr && e[-1] != '5') {
            r = std::to_chars(b, b + sizeof b, x, std::chars_format::scientific, 14);
            double v = 0;
            if (r.ec == std::errc() && std::from_chars(b, r.ptr, v).ec == std::errc()) return v;
        }
    }
    // Ties, very large or very small sums and failed conversions take the text path that the fast
    // one reproduces.
    return TIBFunciones::TextoToReal(fb::Value(x).asString());
}

// The running sums of one kind (totals, subtotals or partials), one per visible column, added up
// as the listing always added them: each step the text of the sum so far and the value's text,
// read as numbers, and the sum written as text. The numbers are kept, and the texts written only
// when a block reads them; after that the texts rule again, whatever the block did with them.
class Sumas {
public:
    // textos points at a list member of the run. Assigning a fresh list to that member later keeps
    // the pointer valid. releer_ makes the first suma read the texts, which are empty after
    // listaVacia.
    void prepara(QStringList* textos) {
        textos_ = textos;
        const size_t n = static_cast<size_t>(textos->size());
        numeros_.assign(n, 0);
        ultimas_.assign(n, 0);
        pendientes_.assign(n, false);
        hay_ = false;
        releer_ = true;
    }
    // After prepara or escribe every number is read again from the texts. A block may have edited
    // them, through AlPintarCadaSubTotal, or replaced them with empty ones, and this reread is
    // what resets a level to 0.
    void suma(size_t i, double valor) {
        if (releer_) {
            for (size_t j = 0; j < numeros_.size(); ++j) numeros_[j] = leeNumero(textos_->at(static_cast<int>(j)));
            releer_ = false;
        }
        // ultimas_ keeps the plain sum, which escribe writes. numeros_ keeps what that text would
        // read back as. Example: 0.1 + 0.2 leaves 0.30000000000000004 in ultimas_ and 0.3 in
        // numeros_.
        ultimas_[i] = numeros_[i] + valor;
        numeros_[i] = sumaRedondeada(ultimas_[i]);
        pendientes_[i] = true;
        hay_ = true;
    }
    // The texts written out; the block may change them, so the next step reads them again.
    void escribe() {
        // Only columns summed since the last write are written. Texts of other columns keep
        // whatever a block or event put there.
        if (hay_)
            for (size_t j = 0; j < pendientes_.size(); ++j)
                if (pendientes_[j]) {
                    (*textos_)[static_cast<int>(j)] = fb::Value(ultimas_[j]).asString();
                    pendientes_[j] = false;
                }
        hay_ = false;
        releer_ = true;
    }

private:
    QStringList* textos_ = nullptr;
    std::vector<double> numeros_, ultimas_;
    std::vector<bool> pendientes_;
    bool hay_ = false;
    bool releer_ = true;
};

// The whole text goes through TextoToReal and is compared with 0. The blocks use this on the total
// texts to decide which columns get values.
bool esCero(const QString& t) { return TIBFunciones::TextoToReal(t) == 0; }

// The text of a field as the data set gives it, not as a control shows it.
QString textoCampo(const fb::Field& f) {
    // Null fields give an empty text. Numeric ones use fb::Value's text, which leeNumero and
    // TextoToReal read back. The rest go through textOf.
    if (f.isNull()) return QString();
    if (f.isNumeric()) return f.value().asString();
    return f.textOf(f.value(), true);
}

}  // namespace

// The state of one run. It lives on Imprime's stack and is reachable from SaltaPagina through
// ejecucion_ while events fire.
struct IBQReportGet::Ejecucion {
    explicit Ejecucion(IBQReportGet& r) : q(r) {}

    // The component being printed. Its properties are read, and in places changed, during the run.
    IBQReportGet& q;

    // ---- the destination
    bool grafico = true;
    // Set only together with grafico. The pages then go to the PDF writer and its command file
    // instead of the preview.
    bool pdf = false;
    bool excel = false;
    // Set by bucle for the matrix outputs tsImpresora and tsGrafico. Each line is then wrapped in
    // ComprimeEpson and ReseteaEpson, and each page is filled to PLargoTotal lines.
    bool paginado = false;  // matrix to a printer port or the spool file: pages padded and framed
    // Spreadsheet output with ExcelSinTotales: header, blocks, pending rows and totals write no
    // rows.
    bool sinTotales = false;
    // Made for every graphic run, PDF included, because its view supplies page size, orientation
    // and, outside PDF, the canvas.
    std::unique_ptr<TREPORTPANTALLA> pantalla;
    // The canvas drawn on. nuevaPagina fetches it again, because a new page can change it.
    TLienzo* lienzo = nullptr;
    // Exists only in PDF runs. It receives every text dibuja draws, blank ones included.
    std::unique_ptr<ComandosPdf> comandos;
    CanalMatricial canal;
    // The environment's shared spreadsheet, borrowed and not owned. It is set by abreHoja only for
    // spreadsheet output.
    LibroExcel* libro = nullptr;
    // Next sheet row to write. bucle sets it to 3 for spreadsheet output before the first row.
    int filaHoja = 2;
    int anchoPagina = impresion::AnchoA4;
    int altoPagina = impresion::AltoA4;
    // Pixels per line and per character in graphic runs. Matrix runs keep 1, so arriba(n) is just
    // n.
    int altoLinea = 1;
    int anchoCaracter = 1;

    // izquierda, derecha and xTitulo are set by posiciones at every page header. campo is looked
    // up once in columnas; when it is null the value comes from AlPintar or is empty.
    struct Columna {
        TGetCampoReport* c = nullptr;
        int coleccion = 0;  // index in the collection
        int izquierda = 0, derecha = 0, xTitulo = 0;
        const fb::Field* campo = nullptr;
    };
    // Built by columnas. Every per-column list and vector of the run is indexed in this order.
    std::vector<Columna> cols;  // the visible columns, by visible index
    // The visible column just before the first accumulating one in the collection. Block labels go
    // there, and it gets no value in matrix and graphic blocks.
    int etiqueta = -1;          // visible index of the label column of the blocks

    fb::DataSet* ds = nullptr;
    // Lines used on the current page. saltoSiLlena compares it with PLargoTotal - 6.
    int linea = 0;
    // Texts per visible column. ultimos holds the last non-blank value of each column, checked
    // when Repeticion is false.
    QStringList totales, subtotales, parciales, ultimos;
    Sumas sumasTotales, sumasSubtotales, sumasParciales;
    // Values that are not empty, counted per column with Media, that divide each level's sum in
    // medias.
    std::vector<int> cuentaTotal, cuentaSub, cuentaParcial;  // one per visible column: no limit
    int lineasCabecera = 0;
    // Shading alternates only while fasePijama is set. A page header sets it, and a partial block
    // or a pending line clears it.
    bool fasePijama = false;
    bool sombreada = false;  // the shade of the line drawn last
    bool abortado = false;

    // ---- errors: every stage shows its message and the run goes on
    template <class F>
    bool protege(const QString& texto, F&& f) {
        // Only std::exception is caught. Its text is logged with the stage name, the stage name is
        // shown as an error, and false tells the caller the stage failed. Other exceptions pass
        // through.
        try {
            f();
            return true;
        } catch (const std::exception& e) {
            qCWarning(lcPrint) << texto << e.what();
            core::mensaje(core::TipoMensaje::Error, texto);
            return false;
        }
    }

    // ---- drawing helpers
    int arriba(int n) const { return n * altoLinea; }

    // `ancho`: the text's width when the caller measured it already.
    void dibuja(const TRect& caja, int x, int y, const QString& t, int ancho = -1) {
        // A blank text on a clear background leaves no mark: the page does without it, the
        // command file still gets it.
        if (lienzo->Brush.Style != Qt::NoBrush || !t.trimmed().isEmpty()) {
            // Drawn clipped to the box. The flag below lifts the clipping when the text is known
            // to fit.
            lienzo->TextRect(caja, x, y, t);
            // A text that lies inside its box needs no clipping, which costs the PDF a path each.
            if (lienzo->Brush.Style == Qt::NoBrush && x >= caja.Left && y >= caja.Top &&
                x + (ancho >= 0 ? ancho : lienzo->TextWidth(t)) <= caja.Right && lienzo->Pagina())
                lienzo->Pagina()->Trazos.back().recorta = false;
        }
        // The command file gets every text, blank ones too, in the order the page draws them.
        if (comandos) comandos->Texto(t, caja, x, y);
    }
    // The box spans line n between the two edges, and the text starts at the left edge.
    void dibujaIzquierda(int n, int izquierda, int derecha, const QString& t) {
        dibuja(Rect(izquierda, arriba(n), derecha, arriba(n) + altoLinea), izquierda, arriba(n), t);
    }
    // The text is measured once and placed so it ends at derecha. With derecha 500 and a width of
    // 60 it starts at 440. Passing the width spares dibuja a second measurement.
    void dibujaDerecha(int n, int izquierda, int derecha, const QString& t) {
        const int ancho = lienzo->TextWidth(t);
        dibuja(Rect(izquierda, arriba(n), derecha, arriba(n) + altoLinea), derecha - ancho, arriba(n), t, ancho);
    }
    // Centred on the page and moved by OrigenDerecha. A page of 800 and a text of 200 start it at
    // 300. The box reaches the page's right edge, or past the text when it is wider.
    void dibujaCentrado(int n, const QString& texto) {
        const QString t = texto.trimmed();
        const int x = redondea(anchoPagina / 2.0 - lienzo->TextWidth(t) / 2.0) + q.OrigenDerecha;
        dibujaIzquierda(n, x, std::max(x + lienzo->TextWidth(t) + 1, anchoPagina), t);
    }
    // With NoBrush, dibuja skips blank texts and may drop the clipping.
    void fondoBlanco() { lienzo->Brush = TBrocha{Qt::white, Qt::NoBrush}; }
    // A solid brush: every cell, blank ones included, paints its background.
    void fondoPijama() { lienzo->Brush = TBrocha{ColorPijama, Qt::SolidPattern}; }
    // Restores the font after the larger bold closing lines and at every new page.
    void letraNormal() {
        lienzo->Font.Size = q.TamanoLetra;
        lienzo->Font.Bold = false;
    }
    // The PDF writer's canvas in PDF runs, the preview's otherwise.
    TLienzo& canvasActual() { return pdf ? q.pdf_->Canvas() : pantalla->QrPrever->Canvas(); }

    // ---- matrix helpers
    void escribe(const QString& texto, bool datos = false) {
        // The spreadsheet gets rows, never lines. Only record lines pass datos, so only they have
        // their letters translated.
        if (excel) return;
        QString t = datos ? traduceLetras(texto) : texto;
        // The compress and reset values are written as single characters around the line.
        if (paginado) t = QChar(q.ComprimeEpson) + t + QChar(q.ReseteaEpson);
        canal.EscribeLinea(t);
    }
    void rellenaPagina() {
        // Writes blank lines from linea up to PLargoTotal. With linea 60 and PLargoTotal 66 that
        // is six lines.
        for (int i = linea; i < q.PLargoTotal; ++i) escribe(QString());
    }
    void filaExcel(const QStringList& celdas) {
        // Writes the cells at filaHoja and moves on one row, so rows follow the order of the
        // calls.
        libro->PonFila(filaHoja, celdas);
        ++filaHoja;
    }
    QStringList filaVacia() const {
        // Sized by the whole collection, hidden columns included, while cells are filled by
        // visible index. Hidden columns leave empty cells at the end of the row.
        QStringList f;
        for (int i = 0; i < q.GetCamposReport.Count(); ++i) f << QString();
        return f;
    }
    // A value as a cell: blanks out, point decimals unless the older format, dates quoted.
    QString limpiaExcel(QString v) const {
        // Example: " 1.234,50" becomes "1234.50", or "1.234,50" with Excel97. "12/24" is quoted as
        // "'12/24'", and a bare "0" leaves the cell empty.
        v.remove(u' ');
        if (!q.Excel97) {
            v.remove(u'.');
            v.replace(u',', u'.');
        }
        if (v.contains(u'/')) v = u'\'' + v + u'\'';
        if (v == QStringLiteral("0")) v.clear();
        return v;
    }
    // Negative counts give an empty text, so callers may pass any width.
    QString blancos(int n) const { return QString(std::max(n, 0), u' '); }

    // ---- set-up
    void columnas() {
        // Visible columns are kept in collection order, and the label column is chosen afresh for
        // each run.
        cols.clear();
        etiqueta = -1;
        const int n = q.GetCamposReport.Count();
        int primeraAcumula = -1;
        for (int i = 0; i < n; ++i) {
            auto& c = q.GetCamposReport[i];
            if (primeraAcumula < 0 && c.Visible && c.Acumula) primeraAcumula = i;
            if (!c.Visible) continue;
            Columna col;
            col.c = &c;
            col.coleccion = i;
            cols.push_back(col);
        }
        // Example: Cuenta, Nombre and Importe, all visible, with only Importe accumulating. Nombre
        // comes right before it, so etiqueta is Nombre's visible index 1. With no visible column
        // right before the first accumulating one, nothing gets a label.
        if (primeraAcumula > 0 && q.GetCamposReport[primeraAcumula - 1].Visible)
            for (int v = 0; v < static_cast<int>(cols.size()); ++v)
                if (cols[static_cast<size_t>(v)].coleccion == primeraAcumula - 1) etiqueta = v;
        // The fields are found once for the run.
        auto* dataGet = qobject_cast<TIBDataGet*>(ds);
        for (auto& col : cols) {
            if (!ds || col.c->ListaCampos.isEmpty()) continue;
            // On a TIBDataGet, DatosCampo turns ListaCampos, a name or a label, into the field's
            // name. When that finds nothing, or on other data sets, ListaCampos is looked up as
            // the name.
            if (dataGet) {
                TDatosCampo datos;
                dataGet->DatosCampo(col.c->ListaCampos, datos);
                if (!datos.NombreCampo.isEmpty()) col.campo = ds->findField(datos.NombreCampo);
            }
            if (!col.campo) col.campo = ds->findField(col.c->ListaCampos);
        }
    }

    QStringList listaVacia() const {
        QStringList l;
        for (size_t i = 0; i < cols.size(); ++i) l << QString();
        return l;
    }

    // Graphic runs always make the preview. Matrix runs open the channel, and returning false
    // aborts the run. Spreadsheet runs open nothing here because abreHoja already did.
    bool abreDestino() {
        if (grafico) {
            pantalla = std::make_unique<TREPORTPANTALLA>();
            auto* vista = pantalla->QrPrever;
            vista->Titulo = q.TituloListado;
            vista->Orientation = q.OrientacionPapel;
            if (pdf) {
                q.pdf_->Title = q.TituloListado;
                q.pdf_->SetOrientation(q.OrientacionPapel == opLandScape ? ppoLandscape : ppoPortrait);
                q.pdf_->BeginDoc();
                comandos = std::make_unique<ComandosPdf>();
                QString error;
                // A command file that fails to open is reported, and the PDF is still written.
                if (!comandos->Abre(EntornoImpresion::FicheroComandosPdf(), &error)) {
                    qCWarning(lcPrint) << "grab a pdf atomizado" << error;
                    core::mensaje(core::TipoMensaje::Error, QStringLiteral("grab a pdf atomizado"));
                }
                comandos->Empieza();
            } else {
                vista->BeginDoc();
            }
            return true;
        }
        if (excel) return true;
        // Puerto takes the matrix port of the current printer first. File output and matrix
        // tsGrafico then replace it with their file.
        auto& impresoras = EntornoImp().Impresoras();
        const int actual = impresoras.Actual();
        if (actual >= 0)
            q.Puerto = EntornoImpresion::PuertoMatricial(impresoras.Impresoras().value(actual),
                                                         impresoras.Puerto(actual));
        CanalMatricial::Tipo tipo = CanalMatricial::Tipo::Puerto;
        if (q.TipoSalidaImpresora == tsFichero) {
            q.Puerto = q.NombreFichero;
            tipo = CanalMatricial::Tipo::Fichero;
        } else if (q.TipoSalidaImpresora == tsGrafico) {
            // A matrix printer with tsGrafico writes its lines to the pages file.
            q.Puerto = EntornoImpresion::FicheroPaginas();
            tipo = CanalMatricial::Tipo::Fichero;
        }
        if (!canal.Abre(tipo, q.Puerto)) {
            qCWarning(lcPrint) << "No se puede abrir" << q.Puerto << canal.Error();
            core::mensaje(core::TipoMensaje::Error, canal.Error());
            return false;
        }
        return true;
    }

    // The printer type forced here, and the PDF font size and landscape page size set below, stay
    // on the component after the run.
    void valoresIniciales() {
        if (q.TipoSalidaImpresora == tsFichero || q.TipoSalidaImpresora == tsExcel)
            q.TipoImpresora = tiMatricial;
        if (q.TipoSalidaImpresora == tsPantalla) q.TipoImpresora = tiWindows;
        if (grafico) {
            if (pdf) q.TamanoLetra = 9;
            lienzo = &canvasActual();
            lienzo->Font.Name = QStringLiteral("Arial");
            letraNormal();
            fondoBlanco();
            anchoPagina = pantalla->QrPrever->PageWidth();
            altoPagina = pantalla->QrPrever->PageHeight();
            // Landscape pages get 50 lines of 200 characters.
            if (anchoPagina > altoPagina) {
                q.PLargoTotal = 50;
                q.PAnchoTotal = 200;
            }
            // Example: a page 1100 high over 66 lines gives 17 pixels per line. A page 800 wide
            // over 132 characters gives 6 pixels each. The max calls keep both at least 1 and
            // avoid dividing by zero.
            altoLinea = std::max(1, redondea(double(altoPagina) / std::max<int>(1, q.PLargoTotal)));
            anchoCaracter = std::max(1, redondea(double(anchoPagina) / std::max<int>(1, q.PAnchoTotal)));
        }
        // Every per-column list is sized by the visible columns. Sumas.prepara has to follow the
        // lists it binds to.
        totales = listaVacia();
        q.pendientes_ = listaVacia();
        subtotales = listaVacia();
        parciales = listaVacia();
        sumasTotales.prepara(&totales);
        sumasSubtotales.prepara(&subtotales);
        sumasParciales.prepara(&parciales);
        cuentaTotal.assign(cols.size(), 0);
        cuentaSub.assign(cols.size(), 0);
        cuentaParcial.assign(cols.size(), 0);
        linea = 1;
        // Both group levels start at the sentinel, so the first record opens no block.
        q.AnteriorSubTotal = PrimeraVez;
        q.AnteriorSubParcial = PrimeraVez;
    }

    // ---- page header
    void cabecera() {
        QStringList lineas;
        auto anade = [&](const QString& matricial) { lineas << matricial; };
        // Fires before anything is drawn, so it can change Empresa, Periodo or the conditions for
        // this page.
        if (q.AlPintarCabecera) q.AlPintarCabecera(&q);
        if (grafico) {
            fondoBlanco();
            letraNormal();
            // Column positions are worked out again on each page with the normal font, since title
            // widths depend on it.
            posiciones();
        }
        anade(QString());
        anade(QString());

        protege(QStringLiteral("monta titulo"), [&] {
            // n is the index the title takes. With a grid, a frame across all columns is drawn,
            // shaded under Pijama, and the text moves down two pixels.
            const int n = static_cast<int>(lineas.size());
            anade(q.CentraLinea(q.TituloListado));
            if (!grafico) return;
            const QString t = q.TituloListado.trimmed();
            const int x = redondea(anchoPagina / 2.0 - lienzo->TextWidth(t) / 2.0) + q.OrigenDerecha;
            int y = arriba(n);
            if (q.Cuadricula && !cols.empty()) {
                if (q.Pijama) fondoPijama();
                lienzo->Rectangle(cols.front().izquierda, y, cols.back().derecha, y + altoLinea);
                fondoBlanco();
                y += 2;
            }
            dibuja(Rect(x, y, std::max(x + lienzo->TextWidth(t) + 1, anchoPagina), arriba(n) + altoLinea),
                   x, y, t);
        });
        if (!q.Cuadricula) {
            protege(QStringLiteral("monta subralla"), [&] {
                const int n = static_cast<int>(lineas.size());
                // As many '=' as TituloListado has characters, drawn from the title's left edge.
                const QString raya(q.TituloListado.size(), u'=');
                anade(q.CentraLinea(raya));
                if (!grafico) return;
                const QString t = q.TituloListado.trimmed();
                const int x = redondea(anchoPagina / 2.0 - lienzo->TextWidth(t) / 2.0) + q.OrigenDerecha;
                dibujaIzquierda(n, x, anchoPagina, raya);
            });
        }
        // A blank line. On the white background it leaves no mark on the page but still reaches
        // the command file.
        auto vacia = [&] {
            const int n = static_cast<int>(lineas.size());
            anade(QString());
            if (grafico) dibujaIzquierda(n, q.OrigenDerecha, anchoPagina, QString());
        };
        vacia();
        if (q.Sistema) {
            protege(QStringLiteral("monta linea centrada"), [&] {
                // The labels are inserted, not overwritten, so the text grows past PAnchoTotal.
                // Each 1-based position counts from the start of the grown text: Fecha at 5,
                // Empresa at 25, and so on, as long as each earlier text ends before the next
                // position. CentraLinea cuts the result back to PAnchoTotal.
                QString s = blancos(q.PAnchoTotal);
                auto inserta = [&s](const QString& t, int pos) { s.insert(std::min<int>(pos - 1, s.size()), t); };
                inserta(QStringLiteral("Fecha: ") + q.Fecha, 5);
                inserta(QStringLiteral("Empresa: ") + q.Empresa, 25);
                inserta(QStringLiteral("Periodo: ") + q.Periodo, 100);
                inserta(QStringLiteral("Pagina: ") + QString::number(q.Pagina), 120);
                const int n = static_cast<int>(lineas.size());
                anade(q.CentraLinea(s));
                if (grafico) dibujaCentrado(n, s);
            });
            vacia();
        }
        protege(QStringLiteral("monta condiciones"), [&] {
            // Each list that is not empty gives one line, its items joined by six blanks, followed
            // by a blank line.
            for (const QStringList* cond : {&q.CondicionesA, &q.CondicionesB}) {
                if (cond->isEmpty()) continue;
                QString s;
                for (const QString& l : *cond) s += l + blancos(6);
                const int n = static_cast<int>(lineas.size());
                anade(q.CentraLinea(s));
                if (grafico) dibujaCentrado(n, s);
                vacia();
            }
        });
        // Column titles and their separators.
        {
            const int n = static_cast<int>(lineas.size());
            QString titulos, guiones;
            for (auto& col : cols) {
                const int ancho = col.c->Ancho;
                // Columns of zero width take no place in the matrix title and dash lines.
                if (ancho <= 0) continue;
                // The title is cut to 60, then padded or cut to the width, then centred when
                // longer than one character. A width of 1 gets no dash, only the separating blank.
                QString t = (col.c->Titulo.left(60) + blancos(ancho)).left(ancho);
                if (t.size() > 1) t = TIBFunciones::CentraTexto(t, ancho, u' ');
                titulos += t + u' ';
                guiones += (ancho == 1 ? QString() : QString(ancho, u'-')) + u' ';
                if (!grafico) continue;
                const QString tt = col.c->Titulo.trimmed();
                int y = arriba(n);
                if (q.Cuadricula) {
                    if (q.Pijama) fondoPijama();
                    lienzo->Rectangle(col.izquierda, y, col.derecha, y + altoLinea);
                    fondoBlanco();
                    y += 2;
                }
                // A title wider than its column overflows it on both sides rather than lose letters.
                const int anchoTitulo = lienzo->TextWidth(tt);
                dibuja(Rect(std::min(col.izquierda, col.xTitulo), y,
                            std::max(col.derecha, col.xTitulo + anchoTitulo), arriba(n) + altoLinea),
                       col.xTitulo, y, tt, anchoTitulo);
            }
            anade(q.CentraLinea(titulos));
            if (!q.Cuadricula) {
                const int m = static_cast<int>(lineas.size());
                anade(q.CentraLinea(guiones));
                if (grafico)
                    for (auto& col : cols) {
                        if (col.c->Ancho == 0) continue;
                        // Twice Ancho dashes, clipped by the column's box, so the rule fills the
                        // column.
                        dibujaIzquierda(m, col.izquierda, col.derecha, QString(2 * col.c->Ancho, u'-'));
                    }
            }
        }
        // Example with Sistema, no conditions and no grid: two blanks, title, rule, blank, system
        // line, blank, titles and dashes make 9 lines.
        lineasCabecera = static_cast<int>(lineas.size());
        if (grafico) {
            // Graphic runs stop one short, because the first record's increment moves onto the
            // next free line. Shading starts on the next line drawn.
            linea = lineasCabecera - 1;
            fasePijama = true;
            if (q.Pijama) fondoPijama();
            sombreada = false;
        } else {
            linea = lineasCabecera;
            if (excel) {
                cabeceraExcel();
            } else if (!q.Cuadricula) {
                for (const QString& l : lineas) escribe(l);
            }
        }
    }

    void cabeceraExcel() {
        // Spreadsheet output with ExcelSinTotales writes only the data rows.
        if (sinTotales) return;
        const int c = q.GetCamposReport.Count();
        QStringList f = filaVacia();
        // The title goes in the middle cell: 5 columns round 2.5 to 2, cell index 1; 7 round 3.5
        // to 4, index 3.
        if (c > 0) f[std::max(1, redondea(c / 2.0)) - 1] = q.TituloListado;
        filaExcel(f);
        f = filaVacia();
        const QStringList sistema = {QStringLiteral("Fecha: ") + q.Fecha, QStringLiteral("Empresa: ") + q.Empresa,
                                     QStringLiteral("Periodo: ") + q.Periodo,
                                     QStringLiteral("Pagina : ") + QString::number(q.Pagina)};
        for (int i = 0; i < 4 && i < c; ++i) f[i] = sistema[i];
        filaExcel(f);
        for (const QStringList* cond : {&q.CondicionesA, &q.CondicionesB}) {
            if (cond->isEmpty()) continue;
            f = filaVacia();
            // Condition items are quoted and limited to one fewer than the column count.
            for (int j = 0; j < cond->size() && j < c - 1; ++j) f[j] = u'\'' + cond->at(j) + u'\'';
            filaExcel(f);
        }
        f = filaVacia();
        for (size_t v = 0; v < cols.size(); ++v) f[static_cast<int>(v)] = cols[v].c->Titulo;
        filaExcel(f);
    }

    void posiciones() {
        // w is the characters of all columns plus one blank between each, the trailing blank
        // dropped.
        int w = -1;
        for (auto& col : cols) w += col.c->Ancho + 1;
        // Example: widths 10, 20 and 30 give w 62. With 132 characters of 6 pixels, the first
        // column starts at (66 - 31) * 6 = 210, plus OrigenDerecha.
        int x = q.OrigenDerecha + (redondea(q.PAnchoTotal / 2.0) - redondea(w / 2.0)) * anchoCaracter;
        for (auto& col : cols) {
            col.izquierda = x;
            col.derecha = x + col.c->Ancho * anchoCaracter;
            // The title is centred on the column: its centre minus half the measured title.
            col.xTitulo = x + redondea(col.c->Ancho * anchoCaracter / 2.0) -
                          redondea(lienzo->TextWidth(col.c->Titulo.trimmed()) / 2.0);
            // The next column starts one character after this one, at 276 and then 402 in the
            // example above.
            x += anchoCaracter * (col.c->Ancho + 1);
        }
    }

    // ---- pages
    void nuevaPagina() {
        // Every output counts the page. Only graphic runs open a page, fetch its canvas again and
        // clear ultimos so suppressed values print again.
        protege(QStringLiteral("Error Nueva Pagina"), [&] {
            if (grafico) {
                ultimos = listaVacia();
                if (pdf)
                    q.pdf_->NewPage();
                else
                    pantalla->QrPrever->NewPage();
                if (comandos) comandos->NuevaPagina();
                lienzo = &canvasActual();
                letraNormal();
            }
            ++q.Pagina;
        });
    }

    void saltoSiLlena() {
        // With 66 lines the page breaks once linea reaches 60. Matrix output to a plain file never
        // breaks or repeats the header.
        if (linea < q.PLargoTotal - 6) return;
        if (grafico) {
            nuevaPagina();
            cabecera();
        } else if (excel) {
            // Spreadsheets without totals never repeat the header.
            if (sinTotales) return;
            nuevaPagina();
            cabecera();
        } else if (paginado) {
            rellenaPagina();
            nuevaPagina();
            cabecera();
        }
    }

    // ---- before a line: group changes, page end, pending values
    void antesLinea() {
        protege(QStringLiteral("antes de pintar linea"), [&] {
            // The partial level is checked before the subtotal one. A record that changes both
            // groups prints the inner block first. Neither block includes this record, which
            // pintaLinea sums afterwards.
            if (q.PintaSubParciales) {
                // Cleared first, so an event that sets nothing leaves an empty value.
                q.ValorSubParcial.clear();
                if (q.SubParcial) q.SubParcial(&q);
                if (q.AnteriorSubParcial == PrimeraVez) q.AnteriorSubParcial = q.ValorSubParcial;
                if (q.AnteriorSubParcial != q.ValorSubParcial) {
                    bloqueParcial();
                    q.AnteriorSubParcial = q.ValorSubParcial;
                }
            }
            if (q.PintaSubTotales) {
                q.ValorSubTotal.clear();
                if (q.SubTotal) q.SubTotal(&q);
                if (q.AnteriorSubTotal == PrimeraVez) q.AnteriorSubTotal = q.ValorSubTotal;
                if (q.AnteriorSubTotal != q.ValorSubTotal) {
                    bloqueSubtotal();
                    q.AnteriorSubTotal = q.ValorSubTotal;
                }
            }
            // The page break comes after the blocks, so blocks may use the last lines above the
            // limit.
            saltoSiLlena();
            // Values set by PonValorColumna print on a line of their own before the record.
            for (const QString& p : q.pendientes_)
                if (!p.isEmpty()) {
                    lineaPendientes();
                    break;
                }
        });
    }

    // ---- the line of a record
    QString leeValor(const Columna& col) {
        QString valor;
        // The column's AlPintar takes precedence over the field. A column with neither prints
        // empty.
        if (col.c->AlPintar)
            col.c->AlPintar(&q, col.c->Titulo, valor);
        else if (col.campo)
            valor = textoCampo(*col.campo);
        return valor;
    }

    void pintaLinea() {
        protege(QStringLiteral("monta la linea"), [&] {
            // Shading toggles per record line, starting shaded after the header. The unshaded line
            // uses a solid white brush, so blank cells still paint.
            if (grafico && fasePijama && q.Pijama) {
                sombreada = !sombreada;
                if (sombreada)
                    fondoPijama();
                else
                    lienzo->Brush = TBrocha{Qt::white, Qt::SolidPattern};
            }
            QString lineaMatricial;
            QStringList fila = excel ? filaVacia() : QStringList();
            for (size_t iv = 0; iv < cols.size(); ++iv) {
                const int v = static_cast<int>(iv);
                Columna& col = cols[iv];
                TGetCampoReport& c = *col.c;
                QString valor = leeValor(col);
                if (q.AlPintarCadaCampo) q.AlPintarCadaCampo(&q, c.Titulo, valor);
                const Clase clase = claseDe(c.TipoPicture());
                // The value read as a number once, for the sums and the cell.
                const bool numerica = clase == Clase::Numerica || decimalesDe(c.TipoPicture()) >= 0;
                const double numero = numerica ? leeNumero(valor) : 0;
                // Each sum level gets the same value. Every Acumula column with a numeric picture
                // feeds all three levels.
                if (c.Acumula && clase == Clase::Numerica) {
                    sumasTotales.suma(iv, numero);
                    sumasSubtotales.suma(iv, numero);
                    sumasParciales.suma(iv, numero);
                }
                if (grafico)
                    celdaGrafica(col, v, valor, clase, numero);
                else
                    celdaMatricial(col, v, valor, clase, lineaMatricial, fila);
                // Any non-empty value counts toward the average, including "0".
                if (c.Media && !valor.isEmpty()) {
                    ++cuentaTotal[iv];
                    ++cuentaSub[iv];
                    ++cuentaParcial[iv];
                }
            }
            if (excel)
                filaExcel(fila);
            else if (!grafico)
                escribe(q.CentraLinea(lineaMatricial), true);
            // With double spacing an extra line is counted. Matrix outputs write no blank line for
            // it.
            if (q.Espacios == 2) ++linea;
        });
    }

    // `numero`: the whole value read as a number, when its picture prints numbers.
    void celdaGrafica(const Columna& col, int v, QString valor, Clase clase, double numero) {
        const TGetCampoReport& c = *col.c;
        // A PDF cell is cut to Ancho characters and its number is read again from the cut text:
        // "12345,67" with width 5 prints 12345.
        if (pdf && valor.size() > c.Ancho) {
            valor = valor.left(c.Ancho);
            numero = leeNumero(valor);
        }
        TRect caja = Rect(col.izquierda, arriba(linea), col.izquierda + c.Ancho * anchoCaracter,
                          arriba(linea) + altoLinea);
        // The grid frame is drawn and the text kept inside it by a small inset.
        if (q.Cuadricula) {
            lienzo->Rectangle(caja.Left, caja.Top, caja.Right, caja.Bottom);
            caja = Rect(caja.Left + 2, caja.Top + 1, caja.Right - 1, caja.Bottom - 1);
        }
        // Compared with the raw value after events, not with the printed text.
        const bool repetido = !c.Repeticion && valor == ultimos[v];
        QString texto;
        bool derecha = false;
        if (repetido) {
            texto = blancos(c.Ancho);
        } else {
            switch (clase) {
            case Clase::Llana: texto = valor; break;
            case Clase::Reordenada: texto = reordena(valor, c.TipoPicture()); break;
            case Clase::Numerica:
                texto = q.FormateaNumero(numero, c.TipoPicture(), c.Ancho, false);
                derecha = true;
                break;
            case Clase::Otra:
                // Drawn as text too: numbers of the finer pictures formatted, the rest as read.
                if (decimalesDe(c.TipoPicture()) >= 0) {
                    texto = q.FormateaNumero(numero, c.TipoPicture(), c.Ancho, false);
                    derecha = true;
                } else {
                    texto = valor;
                }
                break;
            }
        }
        // Numbers are measured and set against the right edge. Other texts start at the left.
        const int ancho = derecha ? lienzo->TextWidth(texto) : -1;
        dibuja(caja, derecha ? caja.Right - ancho : caja.Left, caja.Top, texto, ancho);
        // Blank values do not replace the previous one, so a blank between two equal values still
        // suppresses the second.
        if (!valor.trimmed().isEmpty()) ultimos[v] = valor;
    }

    void celdaMatricial(const Columna& col, int v, QString valor, Clase clase, QString& lineaMatricial,
                        QStringList& fila) {
        const TGetCampoReport& c = *col.c;
        // The raw value is kept for the repetition check and ultimos, whatever the formatting does
        // to it.
        const QString real = valor;
        // Texts without picture are cut to the column width.
        if (c.TipoPicture() == tpSinPicture) valor = valor.left(c.Ancho);
        if (clase == Clase::Numerica) {
            // The spreadsheet has no width to fit the number into.
            valor = q.FormateaNumero(TIBFunciones::TextoToReal(valor), c.TipoPicture(), c.Ancho, !excel);
            if (excel) valor = limpiaExcel(valor);
        } else if (excel) {
            valor = limpiaExcel(valor);
        }
        // A repeated value prints blanks on matrix lines and an empty cell in the spreadsheet.
        if (!c.Repeticion && real == ultimos[v]) valor = excel ? QString() : blancos(c.Ancho);
        if (excel)
            fila[v] = valor;
        else if (c.Ancho > 0)
            lineaMatricial += (valor + blancos(45)).left(c.Ancho) + u' ';
        if (!real.trimmed().isEmpty()) ultimos[v] = real;
    }

    // ---- pending values
    void lineaPendientes() {
        // A graphic run gives pending values their own line, on a new page when it reaches the
        // limit, right-aligned with the white brush. Shading stops until the next page header.
        if (grafico) {
            fondoBlanco();
            ++linea;
            if (linea >= q.PLargoTotal - 6) {
                nuevaPagina();
                cabecera();
                ++linea;
            }
            for (size_t iv = 0; iv < cols.size(); ++iv) {
                const QString p = q.pendientes_.value(static_cast<int>(iv));
                if (p.trimmed().isEmpty()) continue;
                const auto& col = cols[iv];
                dibujaDerecha(linea, col.izquierda, col.derecha, formateaSiNumero(p, *col.c));
            }
            fasePijama = false;
        } else if (excel) {
            if (!sinTotales) {
                QStringList f = filaVacia();
                for (size_t iv = 0; iv < cols.size(); ++iv) {
                    const QString p = q.pendientes_.value(static_cast<int>(iv));
                    if (!p.trimmed().isEmpty()) f[static_cast<int>(iv)] = limpiaExcel(formateaSiNumero(p, *cols[iv].c));
                }
                filaExcel(f);
            }
        } else {
            QString l;
            for (size_t iv = 0; iv < cols.size(); ++iv) {
                const auto& c = *cols[iv].c;
                const QString p = q.pendientes_.value(static_cast<int>(iv));
                l += (p.trimmed().isEmpty() ? blancos(c.Ancho) : celdaNumero(p, c)) + u' ';
            }
            escribe(q.CentraLinea(l));
            ++linea;
        }
        // Pending values print once and are cleared.
        q.pendientes_ = listaVacia();
    }

    // A value of a block or of the pending line, formatted by its column when it reads as a
    // number that is not zero.
    QString formateaSiNumero(const QString& valor, const TGetCampoReport& c) const {
        // Values that read as zero, and columns whose picture has no decimals, return as given. A
        // text TextoToReal reads as 1234.5 in a tpDecimal2 column becomes "1.234,50".
        const double x = TIBFunciones::TextoToReal(valor);
        if (x == 0 || decimalesDe(c.TipoPicture()) < 0) return valor;
        return q.FormateaNumero(x, c.TipoPicture(), c.Ancho, false);
    }
    // The same as a matrix cell of the column's width.
    QString celdaNumero(const QString& valor, const TGetCampoReport& c) const {
        // Numeric columns are fitted to the width by FormateaNumero. Others are padded or cut to
        // Ancho.
        if (claseDe(c.TipoPicture()) == Clase::Numerica || decimalesDe(c.TipoPicture()) >= 0)
            return q.FormateaNumero(TIBFunciones::TextoToReal(valor), c.TipoPicture(), c.Ancho, true);
        return (valor + blancos(45)).left(c.Ancho);
    }

    // ---- group blocks
    void medias(QStringList& lista, const std::vector<int>& cuentas) {
        // Example: a subtotal of 300 over 4 counted values becomes 75. The check uses the grand
        // total text, so a column whose grand total reads as zero keeps its sum.
        for (size_t iv = 0; iv < cols.size(); ++iv) {
            const int v = static_cast<int>(iv);
            if (cols[iv].c->Media && !esCero(totales[v]) && cuentas[iv] != 0)
                lista[v] = fb::Value(TIBFunciones::TextoToReal(lista[v]) / cuentas[iv]).asString();
        }
    }

    // Rule and values of a subtotal block; `evento` fires per value in the outer block only.
    void reglaYValores(QStringList& lista, QChar raya, int maxGrafico, int maxMatricial, const QString& etiquetaTexto,
                       bool evento, const QString& separadorExcel) {
        // Rule.
        ++linea;
        // Rule marks go only where the grand total text is not empty, so only on summed columns.
        // The cap limits their length.
        if (grafico) {
            for (auto& col : cols) {
                // The visible index, from the element's place in cols.
                const int v = static_cast<int>(&col - cols.data());
                if (totales[v].isEmpty()) continue;
                dibujaDerecha(linea, col.izquierda, col.derecha,
                              QString(std::min<int>(col.c->Ancho, maxGrafico), raya));
            }
        } else if (!excel) {
            QString l;
            for (auto& col : cols) {
                const int v = static_cast<int>(&col - cols.data());
                // Columns without a total keep their width in blanks, capped at 56.
                l += (totales[v].isEmpty() ? blancos(std::min<int>(col.c->Ancho, 56))
                                           : QString(std::min<int>(col.c->Ancho, maxMatricial), raya)) +
                     u' ';
            }
            escribe(q.CentraLinea(l));
        }
        // Values.
        ++linea;
        if (grafico) {
            // The label is drawn only when the event gave a text and there is a label column.
            if (!etiquetaTexto.isEmpty() && etiqueta >= 0) {
                const auto& col = cols[static_cast<size_t>(etiqueta)];
                dibujaIzquierda(linea, col.izquierda, col.derecha, etiquetaTexto);
            }
            for (auto& col : cols) {
                const int v = static_cast<int>(&col - cols.data());
                // Columns whose grand total reads as zero get no value, and neither does the label
                // column.
                if (v == etiqueta || esCero(totales[v])) continue;
                QString valor = lista[v];
                // The event may change this value and the list. Later columns read the changed
                // list.
                if (evento && q.AlPintarCadaSubTotal) q.AlPintarCadaSubTotal(&q, col.c->Titulo, valor, lista);
                dibujaDerecha(linea, col.izquierda, col.derecha, formateaSiNumero(valor, *col.c));
            }
        } else if (!excel) {
            QString l;
            for (auto& col : cols) {
                const int v = static_cast<int>(&col - cols.data());
                const int ancho = col.c->Ancho;
                if (v == etiqueta) {
                    l += (etiquetaTexto + blancos(ancho)).left(ancho) + u' ';
                    continue;
                }
                QString valor = lista[v];
                if (evento && q.AlPintarCadaSubTotal) q.AlPintarCadaSubTotal(&q, col.c->Titulo, valor, lista);
                l += (valor.trimmed().isEmpty() ? blancos(ancho) : celdaNumero(valor, *col.c)) + u' ';
            }
            escribe(q.CentraLinea(l));
        } else if (!sinTotales) {
            QStringList raya = filaVacia(), valores = filaVacia();
            for (auto& col : cols) {
                const int v = static_cast<int>(&col - cols.data());
                // Spreadsheet rows mark only columns whose own list value is not empty.
                if (lista[v].isEmpty()) continue;
                QString valor = lista[v];
                if (evento && q.AlPintarCadaSubTotal) q.AlPintarCadaSubTotal(&q, col.c->Titulo, valor, lista);
                raya[v] = separadorExcel;
                valores[v] = limpiaExcel(formateaSiNumero(valor, *col.c));
            }
            if (etiqueta >= 0) valores[etiqueta] = etiquetaTexto;
            filaExcel(raya);
            filaExcel(valores);
        }
    }

    // The sums' texts, before a block reads them.
    void escribeSumas() {
        // The lists have to hold the current sums before a block reads, edits or empties them.
        sumasTotales.escribe();
        sumasSubtotales.escribe();
        sumasParciales.escribe();
    }

    void bloqueSubtotal() {
        escribeSumas();
        protege(QStringLiteral("pinta sub totales"), [&] {
            // The shading phase is kept and restored, because the subtotal block interrupts the
            // shaded lines without ending them.
            const bool fase = fasePijama;
            if (grafico) fondoBlanco();
            // The gap line is added here only without partials. With partials the partial block
            // has already added it.
            if (!q.PintaSubParciales) ++linea;
            medias(subtotales, cuentaSub);
            QString texto;
            if (q.SubTotalTexto) q.SubTotalTexto(&q, texto);
            // The rule is '=' when a partial level sits inside, '-' otherwise.
            reglaYValores(subtotales, q.PintaSubParciales ? u'=' : u'-', 51, 33, texto, true,
                          QStringLiteral("----------------"));
            // The emptied list makes the next suma read 0, which starts a new group. Counts
            // restart with it.
            subtotales = listaVacia();
            std::fill(cuentaSub.begin(), cuentaSub.end(), 0);
            if (q.SaltaLineaSubtotal) {
                if (!grafico) escribe(QString());
                ++linea;
            }
            // Values suppressed by Repeticion print again after the block.
            ultimos = listaVacia();
            // Moves linea to the limit, so the next record starts a new page.
            if (q.SaltoPaginaTotales) q.SaltaPagina();
            fasePijama = fase;
            if (grafico && fasePijama && q.Pijama && sombreada) fondoPijama();
        });
    }

    void bloqueParcial() {
        escribeSumas();
        protege(QStringLiteral("pinta sub parciales"), [&] {
            if (grafico) fondoBlanco();
            ++linea;
            medias(parciales, cuentaParcial);
            QString texto;
            if (q.SubParcialTexto) q.SubParcialTexto(&q, texto);
            // Partial blocks fire no per-value event and use their own rule lengths.
            reglaYValores(parciales, u'-', 53, 52, texto, false, QStringLiteral("--------------"));
            parciales = listaVacia();
            std::fill(cuentaParcial.begin(), cuentaParcial.end(), 0);
            ultimos = listaVacia();
            // Shading stops after a partial block until the next page header.
            fasePijama = false;
        });
    }

    // Grand totals are never reset, so they add up every printed record of the run.
    void bloqueTotales() {
        escribeSumas();
        protege(QStringLiteral("monta totales"), [&] {
            ++linea;
            medias(totales, cuentaTotal);
            if (grafico) {
                fondoBlanco();
                // Graphic totals leave a blank line, then an '=' rule capped at 75, then the
                // values.
                ++linea;
                for (auto& col : cols) {
                    const int v = static_cast<int>(&col - cols.data());
                    if (totales[v].isEmpty()) continue;
                    dibujaDerecha(linea, col.izquierda, col.derecha, QString(std::min<int>(col.c->Ancho, 75), u'='));
                }
                ++linea;
                for (auto& col : cols) {
                    const int v = static_cast<int>(&col - cols.data());
                    if (totales[v].isEmpty()) continue;
                    QString valor = totales[v];
                    if (q.AlPintarCadaTotal) q.AlPintarCadaTotal(&q, col.c->Titulo, valor, totales);
                    dibujaDerecha(linea, col.izquierda, col.derecha,
                                  esCero(totales[v]) ? valor : formateaSiNumero(valor, *col.c));
                }
            } else if (!excel) {
                QString l;
                for (auto& col : cols) {
                    const int v = static_cast<int>(&col - cols.data());
                    l += (totales[v].isEmpty() ? blancos(std::min<int>(col.c->Ancho, 56))
                                               : QString(std::min<int>(col.c->Ancho, 33), u'=')) +
                         u' ';
                }
                escribe(q.CentraLinea(l));
                ++linea;
                l.clear();
                for (auto& col : cols) {
                    const int v = static_cast<int>(&col - cols.data());
                    QString valor = totales[v];
                    // Matrix totals fire the event for every column, and blank values keep the
                    // column's width.
                    if (q.AlPintarCadaTotal) q.AlPintarCadaTotal(&q, col.c->Titulo, valor, totales);
                    l += (valor.trimmed().isEmpty() ? blancos(col.c->Ancho) : celdaNumero(valor, *col.c)) + u' ';
                }
                escribe(q.CentraLinea(l));
            } else if (!sinTotales) {
                QStringList raya = filaVacia(), valores = filaVacia();
                for (auto& col : cols) {
                    const int v = static_cast<int>(&col - cols.data());
                    if (totales[v].isEmpty()) continue;
                    QString valor = totales[v];
                    if (q.AlPintarCadaTotal) q.AlPintarCadaTotal(&q, col.c->Titulo, valor, totales);
                    raya[v] = QStringLiteral("-----------------");
                    valores[v] = limpiaExcel(formateaSiNumero(valor, *col.c));
                }
                filaExcel(raya);
                filaExcel(valores);
            }
        });
    }

    // ---- detail and closing lines
    void detalle() {
        if (!grafico) return;
        // Detail lines start at the fourth visible column, so fewer than four columns gets an
        // error message and no lines.
        if (cols.size() < 4) {
            core::mensaje(core::TipoMensaje::Error, QStringLiteral("pinta linea ficha "));
            return;
        }
        ++linea;
        const int izquierda = cols[3].izquierda;
        for (int i = 0; i < q.lineasDetalle_.size(); ++i) {
            if (i > 0) ++linea;
            // The box ends at 600 pixels whatever the page width.
            dibujaIzquierda(linea, izquierda, 600, q.lineasDetalle_.at(i));
        }
    }

    void lineasFinales() {
        // Cleared, so only what AlAcabarListado adds through AnadeLineaFinal is printed.
        q.lineasFinales_.clear();
        if (q.AlAcabarListado) q.AlAcabarListado(&q);
        if (q.lineasFinales_.isEmpty()) return;
        linea += 2;
        fondoBlanco();
        for (const QString& t : q.lineasFinales_) {
            lienzo->Font.Size = 10;
            lienzo->Font.Bold = !q.PieSencillo;
            // Simple closing lines start at 50. Otherwise they are centred by character count
            // times anchoCaracter, not by measured width.
            const int izquierda = q.PieSencillo ? 50
                                                : redondea(anchoPagina / 2.0) -
                                                      redondea(t.size() * anchoCaracter / 2.0);
            dibujaIzquierda(linea, izquierda, 600, t);
            letraNormal();
            ++linea;
            // A new page is opened only when linea lands exactly on the limit.
            if (linea == q.PLargoTotal - 6) {
                nuevaPagina();
                cabecera();
                linea += 2;
            }
        }
    }

    void finListado() {
        const bool ok = protege(QStringLiteral("pppppppp"), [&] {
            // Closing blocks depend on the events being set, not on the PintaSub flags. All three
            // share one guard, so an exception in one skips those after it.
            if (q.SubParcial) bloqueParcial();
            if (q.SubTotal) bloqueSubtotal();
            if (q.PintaSubTotales) bloqueTotales();
        });
        Q_UNUSED(ok);  // the blocks are not tried again: the run goes on to its end
        // The last page is kept and Pagina goes back to 1 for the next run. Graphic runs take
        // their page count later, in terminaDocumento.
        q.paginaRecordada_ = q.Pagina;
        q.paginasUltima_ = grafico ? 0 : q.Pagina;
        q.Pagina = 1;
        if (grafico) lineasFinales();
        terminaDocumento();
    }

    void terminaDocumento() {
        if (grafico) {
            if (pdf) {
                // The page count is read before EndDoc.
                q.paginasUltima_ = q.pdf_->PageCount();
                // The command file is written while the last pages are still being painted.
                comandos->Termina();
                QString error;
                const bool guardado = comandos->Guarda(&error);
                // Failures of the PDF and of the command file are reported separately, and either
                // may happen alone.
                if (!q.pdf_->EndDoc()) {
                    qCWarning(lcPrint) << "PDF sin grabar" << q.pdf_->FileName << q.pdf_->Error();
                    core::mensaje(core::TipoMensaje::Error, q.pdf_->Error());
                }
                if (!guardado) {
                    qCWarning(lcPrint) << "grab a pdf atomizado" << error;
                    core::mensaje(core::TipoMensaje::Error, QStringLiteral("grab a pdf atomizado"));
                }
                q.ultimoPdf_ = true;
                return;
            }
            auto* vista = pantalla->QrPrever;
            vista->EndDoc();
            q.paginasUltima_ = vista->PageCount();
            switch (q.TipoSalidaImpresora) {
            // The finished preview is shown, saved to the pages file or printed, according to the
            // output.
            case tsPantalla: pantalla->MuestraResultado(); break;
            case tsGrafico:
                if (!vista->SavePages(EntornoImpresion::FicheroPaginas()))
                    qCWarning(lcPrint) << "Paginas sin grabar en" << EntornoImpresion::FicheroPaginas();
                break;
            default:
                if (!vista->Print()) qCWarning(lcPrint) << "Listado sin imprimir:" << q.TituloListado;
                break;
            }
            *q.documento_ = std::move(vista->Documento());
            q.ultimoPdf_ = false;
            return;
        }
        // The last matrix page is padded to full length.
        if (paginado) rellenaPagina();
        if (excel) libro->AjustaColumnas(libro->HojaActiva());
    }

    // ---- the spreadsheet
    void abreHoja() {
        // The spreadsheet is shared through the environment and may stay open between runs.
        libro = &EntornoImp().HojaCalculo();
        q.usaHoja_ = true;
        const QString fichero = EntornoImpresion::LibroTemporal();
        if (!libro->Visible()) {
            // When the book is not visible, the user chooses whether to continue the previous
            // book. Answering No deletes the temporary file, so a new book "Hoja 001" is started.
            if (core::mensaje(core::TipoMensaje::Confirmacion,
                              QStringLiteral("Desea Ud. Continuar con la Anterior Hoja de Calculo ..."),
                              core::Botones::SiNo) == core::Respuesta::No)
                QFile::remove(fichero);
            QString error;
            if (QFile::exists(fichero) && libro->Abre(fichero, &error)) {
                libro->PonVisible(true);
            } else {
                if (QFile::exists(fichero)) qCWarning(lcPrint) << "Hoja anterior ilegible:" << fichero << error;
                libro->Nuevo(QStringLiteral("Hoja 001"));
            }
        }
        // A book already visible, or one just reopened, gets a new sheet numbered one above the
        // highest three-figure suffix.
        if (libro->Visible()) {
            int n = 1;
            // Example: "Hoja 001" and "Hoja 004" give "Hoja 005". Names without a number read as
            // 0, and n starts at 1.
            for (const QString& hoja : libro->Hojas()) n = std::max(n, hoja.right(3).toInt());
            libro->AnadeHoja(QStringLiteral("Hoja ") + (QStringLiteral("000") + QString::number(n + 1)).right(3));
        }
        libro->PonVisible(true);
    }

    // ---- the whole run
    void bucle() {
        // Screen output is always graphic. A matrix printer, a print file or a spreadsheet makes
        // the run matrix.
        grafico = q.TipoImpresora != tiMatricial && q.TipoSalidaImpresora != tsFichero &&
                  q.TipoSalidaImpresora != tsExcel;
        if (q.TipoSalidaImpresora == tsPantalla) grafico = true;
        pdf = grafico && q.TipoSalidaImpresora == tsPDF;
        excel = q.TipoSalidaImpresora == tsExcel;
        paginado = !grafico && !excel &&
                   (q.TipoSalidaImpresora == tsImpresora || q.TipoSalidaImpresora == tsGrafico);
        sinTotales = excel && q.ExcelSinTotales;
        // Pijama is switched off on the component for PDF and spreadsheet runs and stays off.
        if (pdf || excel) q.Pijama = false;
        if (!abreDestino()) {
            abortado = true;
            return;
        }
        if (excel) filaHoja = 3;
        // A failure here still lets the run go on, except for a graphic run left without a canvas.
        if (!protege(QStringLiteral("Error al Iniciar Valores Impresora"), [&] { valoresIniciales(); })) {
            abortado = true;
            if (grafico && !lienzo) return;
        }
        // "," as the value above the first line: a column without repetition never prints it there.
        ultimos.clear();
        for (size_t i = 0; i < cols.size(); ++i) ultimos << QStringLiteral(",");
        // The first header is drawn before AlEmpezarListado fires.
        protege(QStringLiteral("monta cabecera pagina "), [&] { cabecera(); });
        if (q.AlEmpezarListado) q.AlEmpezarListado(&q);

        // Escape is polled once per record. A confirmed cancel jumps to the last record, which
        // still prints before the closing blocks and totals.
        VigilanteEscape vigilante;
        while (true) {
            // Detail lines belong to one record: AnadeLineaDetalle fills them during its events.
            q.lineasDetalle_.clear();
            if (vigilante.Pulsado() &&
                core::mensaje(core::TipoMensaje::Confirmacion,
                              QStringLiteral("Esta Ud. seguro de Cancelar la Impresión ..."),
                              core::Botones::OkCancel) == core::Respuesta::Ok &&
                ds && ds->active())
                ds->last();
            // A missing, closed or exhausted data set ends the run. Even with no records, the
            // header, blocks, totals and closing lines are produced.
            if (!ds || !ds->active() || ds->eof()) {
                finListado();
                break;
            }
            bool pinta = true;
            // A record vetoed here is not printed or summed, but the data set still moves past it.
            if (q.LineaVirtual) q.LineaVirtual(&q, pinta);
            if (pinta) {
                protege(QStringLiteral("Error Antes de Pintar Linea"), [&] { antesLinea(); });
                // Blocks in antesLinea advance linea themselves, so the record lands on the line
                // after them.
                ++linea;
                protege(QStringLiteral("Error al Pintar Linea"), [&] { pintaLinea(); });
                protege(QStringLiteral("Error Despues de Pintar Linea"), [&] {
                    if (q.DespuesPintarLinea) q.DespuesPintarLinea(&q);
                });
                if (!q.lineasDetalle_.isEmpty()) protege(QStringLiteral("pinta linea ficha "), [&] { detalle(); });
            }
            ds->next();
        }
    }
};

QString IBQReportGet::FormateaNumero(double valor, TTipoPicture picture, int ancho, bool matricial) const {
    // Pictures without decimals print as whole numbers.
    const int decimales = std::max(0, decimalesDe(picture));
    QString t = conMiles(valor, decimales);
    // Without PintaCeros a zero gives an empty text, which fills matrix cells with blanks.
    if (!PintaCeros && soloCeros(t)) t.clear();
    if (!matricial) return t;
    const QString sinPuntos = QString(t).remove(u'.');
    // Example: 1234567.891, tpDecimal2, width 10: "1.234.567,89" is too wide, but "1234567,89"
    // fits and is used. With width 8 even that is too wide, so eight asterisks print.
    if (sinPuntos.size() > ancho)
        t = QStringLiteral("******************").left(std::max(ancho, 0));
    else if (t.size() > ancho)
        t = sinPuntos;
    // Right-aligned by padding 19 blanks and keeping the last `ancho` characters. Wider columns
    // get a shorter text.
    return (QString(19, u' ') + t).right(std::max(ancho, 0));
}

QString IBQReportGet::CentraLinea(const QString& texto) const {
    const int ancho = PAnchoTotal;
    // Example: 132 characters and a 20-character text give position 56, inserted at index 55.
    // Longer texts start at position 1.
    int pos = redondea(ancho / 2.0) - redondea(texto.size() / 2.0);
    if (pos < 1) pos = 1;
    QString l(ancho, u' ');
    l.insert(std::min<int>(pos - 1, l.size()), texto);
    // Inserting grows the line, so cutting it back to PAnchoTotal drops the trailing blanks and
    // any overflow.
    return l.left(ancho);
}

void IBQReportGet::SaltaPagina() {
    // Outside a run there is no page to break.
    if (!ejecucion_) return;
    auto& e = *ejecucion_;
    // Plain matrix lines get blanks up to the page end. With linea 40 and 66 lines that is 21
    // lines, then saltoSiLlena pads and frames where the output has pages.
    if (!e.grafico && !e.excel && e.linea <= PLargoTotal - 6)
        for (int i = 0; i < PLargoTotal - 5 - e.linea; ++i) e.escribe(QString());
    // At the limit, the next record's saltoSiLlena starts a new page where the output has pages.
    e.linea = PLargoTotal - 6;
    e.ultimos = e.listaVacia();
}

void IBQReportGet::Imprime() {
    // With no period set, the last two characters of Fecha's "dd/mm/yy" are used.
    if (Periodo.trimmed().isEmpty()) Periodo = Fecha.mid(6, 2);
    // The application's period, which the shell keeps in the application's tag.
    if (Entorno().TagAplicacion > 0) Periodo = QString::number(Entorno().TagAplicacion);
    // A cancelled output choice stops here, after the period is set.
    if (cancelado_) return;

    // The wait cursor is set only when a QApplication exists.
    const bool cursor = qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
    if (cursor) QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        // The own query is reopened for each run. Its errors are shown and the run goes on.
        if (consulta_) {
            if (consulta_->active()) consulta_->close();
            consulta_->open();
            // The run reads its own query once from start to end: the rows come in on a thread of
            // their own while the lines are laid out.
            if (DataSource && DataSource->dataSet() == consulta_.get()) consulta_->readAhead();
        }
    } catch (const std::exception& e) {
        qCWarning(lcPrint) << "Consulta del listado:" << e.what();
        core::mensaje(core::TipoMensaje::Error, QString::fromUtf8(e.what()));
    }
    // Screen output clears the file settings on the component.
    if (TipoSalidaImpresora == tsPantalla) {
        TipoImpresora = tiWindows;
        NombreFichero.clear();
        Fichero = false;
    }

    // ejecucion_ exposes the run to SaltaPagina while events fire and is cleared when the run
    // ends.
    Ejecucion e(*this);
    ejecucion_ = &e;
    e.ds = DataSource ? DataSource->dataSet() : nullptr;
    // Column fields are looked up in the data set before the spreadsheet opens and the loop
    // starts.
    e.columnas();
    if (TipoSalidaImpresora == tsExcel) e.abreHoja();
    e.bucle();
    ejecucion_ = nullptr;

    // The matrix channel is closed after the run, and a failed close is reported.
    if (e.canal.Abierto() && !e.canal.Cierra()) {
        qCWarning(lcPrint) << "Salida matricial:" << e.canal.Destino() << e.canal.Error();
        core::mensaje(core::TipoMensaje::Error, e.canal.Error());
    }
    // paginaRecordada_ ends as the last page plus one.
    ++paginaRecordada_;
    if (e.libro) {
        QString error;
        // The spreadsheet is saved to the temporary book after each spreadsheet run.
        if (!e.libro->Guarda(EntornoImpresion::LibroTemporal(), &error)) {
            qCWarning(lcPrint) << "Hoja de calculo sin grabar:" << error;
            core::mensaje(core::TipoMensaje::Error, error);
        }
    }
    // The own query is closed after the run, which ends the period Consulta is valid.
    cierraConsulta();
    if (cursor) QApplication::restoreOverrideCursor();
}
