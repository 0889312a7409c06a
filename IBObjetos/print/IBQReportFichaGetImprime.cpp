// The run of the record sheet: the header, the frames and the items drawn on the preview or the
// PDF writer, or written as text pages (matrix printer, print file, terminal spool file) or as
// spreadsheet cells.
#include <QApplication>
#include <QFile>
#include <QImage>
#include <cmath>

#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/print/CanalMatricial.h"
#include "IBObjetos/print/EntornoImpresion.h"
#include "IBObjetos/print/IBQReportFichaGet.h"
#include "IBObjetos/print/LibroExcel.h"
#include "IBObjetos/print/RegistroPrint.h"
#include "IBObjetos/print/SistemaImpresoras.h"
#include "IBObjetos/print/TLienzo.h"
#include "IBObjetos/print/TREPORTPANTALLA.h"
#include "IBObjetos/print/TRolePDF.h"
#include "IBObjetos/print/TVistaPrevia.h"
#include "IBObjetos/ui/EntornoUI.h"

namespace {

int redondea(double v) { return static_cast<int>(std::nearbyint(v)); }

// The wait cursor while a run goes on (only where there is a screen to show it).
class CursorEspera {
public:
    // The override cursor is set only when the application object is a QApplication. In a
    // core-application run activo_ stays false and the destructor restores nothing, so set and
    // restore stay paired.
    CursorEspera() : activo_(qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr) {
        if (activo_) QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~CursorEspera() {
        if (activo_) QApplication::restoreOverrideCursor();
    }
    CursorEspera(const CursorEspera&) = delete;
    CursorEspera& operator=(const CursorEspera&) = delete;

private:
    bool activo_;
};

// A QFont sized in pixels reports a pointSizeF of -1. Such a font takes the given default, which
// the callers pass as TamanoLetra.
TFuenteLienzo fuenteDe(const QFont& f, double tamanoPorDefecto) {
    TFuenteLienzo l;
    l.Name = f.family();
    l.Size = f.pointSizeF() > 0 ? f.pointSizeF() : tamanoPorDefecto;
    l.Bold = f.bold();
    l.Italic = f.italic();
    l.Underline = f.underline();
    l.StrikeOut = f.strikeOut();
    return l;
}

// A header line of the text page: centred in the grid's width, as the graphic page centres it.
int columnaCentrada(int ancho, const QString& texto) {
    // Example: ancho 132 and a 20-character text give 66 - 10 = 56 columns of indent. A text wider
    // than the grid gives 0.
    return std::max(0, redondea(ancho / 2.0) - redondea(texto.size() / 2.0));
}

}  // namespace

// Holds the state of one Imprime run. Imprime calls decideDestino, abreDestino, geometria,
// cabecera, marcos, items and termina in that order. Each later step relies on the flags set by
// decideDestino and, for graphic runs, on pantalla made by abreDestino.
struct IBQReportFichaGet::Ejecucion {
    explicit Ejecucion(IBQReportFichaGet& r) : q(r) {}

    IBQReportFichaGet& q;

    // ---- the destination
    bool grafico = true;
    bool pdf = false;
    bool excel = false;
    std::unique_ptr<TREPORTPANTALLA> pantalla;
    CanalMatricial canal;
    LibroExcel* libro = nullptr;
    // These A4 values stay only for text runs. geometria replaces them from the preview page when
    // the run is graphic.
    int ancho = impresion::AnchoA4;  // W and H: the printable page in page units
    int alto = impresion::AltoA4;
    int anchoColumna = 1;
    int altoLinea = 1;

    // ---- text outputs: the pages, each a list of lines
    std::vector<QStringList> paginas;

    // pantalla exists in every graphic run, PDF included, but in a PDF run the drawing goes to the
    // PDF writer's canvas.
    TLienzo& lienzo() { return pdf ? q.pdf_->Canvas() : pantalla->QrPrever->Canvas(); }

    void decideDestino() {
        // A print file or a spreadsheet is text whatever the printer kind says.
        grafico =
            q.TipoImpresora == tiWindows && q.TipoSalidaImpresora != tsFichero && q.TipoSalidaImpresora != tsExcel;
        // Example: tiWindows with tsPDF gives grafico and pdf. tsExcel gives excel with grafico
        // false whatever the printer kind. Any other printer kind makes the run a text run, even
        // with tsPDF.
        pdf = grafico && q.TipoSalidaImpresora == tsPDF;
        excel = q.TipoSalidaImpresora == tsExcel;
    }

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
            } else {
                vista->BeginDoc();
            }
            return true;
        }
        // Text runs start with one empty page. escribe and nuevaPagina always use paginas.back(),
        // so the list must never be empty.
        paginas.assign(1, QStringList());
        if (excel) {
            abreHoja();
            return true;
        }
        // The print file uses NombreFichero and tsGrafico uses the terminal page file. Every other
        // text output goes to the current printer's port. With no current printer destino stays
        // empty, and canal.Abre alone decides the outcome.
        CanalMatricial::Tipo tipo = CanalMatricial::Tipo::Fichero;
        QString destino;
        if (q.TipoSalidaImpresora == tsFichero) {
            destino = q.NombreFichero;
        } else if (q.TipoSalidaImpresora == tsGrafico) {
            destino = EntornoImpresion::FicheroPaginas();
        } else {
            auto& impresoras = EntornoImp().Impresoras();
            const int actual = impresoras.Actual();
            if (actual >= 0)
                destino =
                    EntornoImpresion::PuertoMatricial(impresoras.Impresoras().value(actual), impresoras.Puerto(actual));
            tipo = CanalMatricial::Tipo::Puerto;
        }
        // On failure Imprime stops before the header, so LimpiaItems is never reached and the
        // items stay in the list.
        if (!canal.Abre(tipo, destino)) {
            qCWarning(lcPrint) << "No se puede abrir" << destino << canal.Error();
            core::mensaje(core::TipoMensaje::Error, canal.Error());
            return false;
        }
        return true;
    }

    // The sheet goes to a new sheet of the workbook in use, so that earlier listings stay.
    void abreHoja() {
        // An already open shared workbook is reused. Otherwise the temporary file is read, and
        // only when it is missing or unreadable is a new workbook started. That workbook's "Hoja
        // 001" then serves as this listing's sheet.
        libro = &EntornoImp().HojaCalculo();
        const QString fichero = EntornoImpresion::LibroTemporal();
        bool nuevo = false;
        if (!libro->Abierto()) {
            QString error;
            if (!QFile::exists(fichero) || !libro->Abre(fichero, &error)) {
                if (QFile::exists(fichero)) qCWarning(lcPrint) << "Hoja anterior ilegible:" << fichero << error;
                libro->Nuevo(QStringLiteral("Hoja 001"));
                nuevo = true;
            }
        }
        if (!nuevo) {
            int n = 1;
            // The next sheet is numbered one past the highest three-digit ending. Example: "Hoja
            // 001" and "Hoja 004" give n = 4 and a new "Hoja 005". Names not ending in digits
            // count as 0, and n starts at 1.
            for (const QString& hoja : libro->Hojas()) n = std::max(n, hoja.right(3).toInt());
            libro->AnadeHoja(QStringLiteral("Hoja ") + (QStringLiteral("000") + QString::number(n + 1)).right(3));
        }
        libro->PonVisible(true);
    }

    void geometria() {
        if (!grafico) return;
        ancho = pantalla->QrPrever->PageWidth();
        alto = pantalla->QrPrever->PageHeight();
        // These landscape sizes are written on the component itself, so they are still set after
        // the run.
        if (q.OrientacionPapel == opLandScape) {
            q.PAnchoTotal = 200;
            q.PLargoTotal = 40;
        }
        // Example: a page 2000 units wide with PAnchoTotal 132 gives 15 units per column, since
        // 2000/132 is about 15.15. Divisors and results are held at 1 or more, so a zero setting
        // neither divides by zero nor makes empty cells.
        anchoColumna = std::max(1, redondea(double(ancho) / std::max<int>(1, q.PAnchoTotal)));
        altoLinea = std::max(1, redondea(double(alto) / std::max<int>(1, q.PLargoTotal)));
        q.anchoColumna_ = anchoColumna;
        q.altoLinea_ = altoLinea;
        lienzo().Font.Size = q.TamanoLetra;
        // Only the preview gets this font name; a PDF run keeps its canvas's font name.
        if (!pdf) lienzo().Font.Name = QStringLiteral("Universal Condensed");
    }

    // ---- header
    void cabecera() {
        // Imprime cleared cabecera_, so it holds only this run's lines. titulo is index 2: two
        // blank lines, then the title, then an underline of '=' as long as the untrimmed title.
        QStringList& l = q.cabecera_;
        // The lines as texts first; each output then places them (the underline where the title starts).
        l << QString() << QString();
        const int titulo = static_cast<int>(l.size());
        l << q.TituloListado.trimmed();
        l << QString(q.TituloListado.size(), u'=');
        l << QString();
        if (q.Sistema) {
            QString s(q.PAnchoTotal, u' ');
            // Each text goes before 1-based position pos, or at the end when the string is
            // shorter. Positions count in the string as already lengthened by earlier inserts.
            // Leading and trailing blanks go with trimmed.
            auto inserta = [&s](const QString& t, int pos) { s.insert(std::min<int>(pos - 1, s.size()), t); };
            inserta(QStringLiteral("Fecha: ") + q.Fecha, 5);
            inserta(QStringLiteral("Empresa: ") + q.Empresa, 25);
            inserta(QStringLiteral("Periodo: ") + q.Periodo, 100);
            inserta(QStringLiteral("Pagina: ") + QString::number(q.Pagina), 120);
            l << s.trimmed() << QString();
        }
        for (const QStringList* condiciones : {&q.CondicionesA, &q.CondicionesB}) {
            if (condiciones->isEmpty()) continue;
            QString c;
            // Each condition is followed by six blanks as a separator; the last ones are trimmed
            // off.
            for (const QString& x : *condiciones) c += x + QString(6, u' ');
            l << c.trimmed() << QString();
        }

        if (grafico) {
            TLienzo& lz = lienzo();
            int xTitulo = 0;
            for (int n = 0; n < l.size(); ++n) {
                const QString& t = l.at(n);
                if (t.isEmpty()) continue;
                // Each line is centred by its measured width and shifted by OrigenDerecha, with y
                // = index × altoLinea, so blank lines only leave space. The underline reuses the
                // title's x, so both start together.
                int x = q.OrigenDerecha + redondea(ancho / 2.0 - lz.TextWidth(t) / 2.0);
                if (n == titulo) xTitulo = x;
                if (n == titulo + 1) x = xTitulo;
                lz.TextOut(x, n * altoLinea, t);
            }
            // The solid white brush stays set on the canvas for the frames and items drawn after
            // the header.
            if (q.Pijama) lz.Brush = TBrocha{Qt::white, Qt::SolidPattern};
        }

        // The text page keeps the same lines, centred in the grid's width.
        int columnaTitulo = 0;
        // This loop also runs in graphic runs, so LineasCabecera always holds the indented text
        // form of the header.
        for (int n = 0; n < l.size(); ++n) {
            QString& t = l[n];
            if (t.isEmpty()) continue;
            int columna = columnaCentrada(q.PAnchoTotal, t);
            if (n == titulo) columnaTitulo = columna;
            if (n == titulo + 1) columna = columnaTitulo;
            t = QString(columna, u' ') + t;
        }
        // The spreadsheet gets no header lines. A text page starts with them, and items later
        // overwrite or extend lines by index.
        if (!grafico && !excel) paginas.back() = l;
    }

    // ---- frames and the attendance grid
    void marcos() {
        if (!grafico) return;
        TLienzo& lz = lienzo();
        // Each frame is a rectangle from (30, 30) to (ancho, abajo) with a rule at y 110. The half
        // frame stops at half the page height.
        auto marco = [&](int abajo) {
            lz.MoveTo(30, 30);
            lz.LineTo(30, abajo);
            lz.LineTo(ancho, abajo);
            lz.LineTo(ancho, 30);
            lz.LineTo(30, 30);
            lz.MoveTo(30, 110);
            lz.LineTo(ancho, 110);
        };
        if (q.Cuadricula) marco(alto);
        if (q.CuadriculaMedia) marco(redondea(alto / 2.0));
        // 31 day columns, 20 units apart from x 490, run from y 110 to 770, each with its number
        // in a small box under the rule. PDF runs skip this grid.
        if (!pdf && q.Asistencia) {
            for (int k = 1; k <= 31; ++k) {
                const int x = 490 + 20 * (k - 1);
                lz.MoveTo(x, 110);
                lz.LineTo(x, 770);
                lz.TextRect(Rect(x + 2, 115, x + 20, 125), x + 2, 115, QString::number(k));
            }
        }
    }

    // ---- items
    void nuevaPagina() {
        // The font size is set again on each new page because text items replace the canvas font.
        if (grafico) {
            if (pdf)
                q.pdf_->NewPage();
            else
                pantalla->QrPrever->NewPage();
            lienzo().Font.Size = q.TamanoLetra;
        } else {
            paginas.emplace_back();
        }
    }

    void items() {
        for (const auto& puntero : q.items_) {
            const TItemsListado& item = *puntero;
            // Pages are numbered on: an item that skips pages gets there through blank ones.
            if (item.Pagina > 0 && item.Pagina != q.Pagina) {
                do {
                    nuevaPagina();
                    ++q.Pagina;
                } while (q.Pagina < item.Pagina);
            }
            if (grafico)
                dibuja(item);
            else
                escribe(item);
        }
    }

    void dibuja(const TItemsListado& item) {
        TLienzo& lz = lienzo();
        if (item.Tipo == 1) {
            if (item.Derecha != item.Izquierda) {
                // The brush is saved and restored, so the rectangle is drawn hollow without
                // changing the fill left for later items.
                const TBrocha brocha = lz.Brush;
                lz.Brush.Style = Qt::NoBrush;
                lz.Rectangle(item.Izquierda, item.Arriba, item.Derecha, item.Abajo);
                lz.Brush = brocha;
            } else if (!pdf) {
                lz.MoveTo(item.Izquierda, item.Arriba);
                lz.LineTo(item.Abajo, item.Arriba);
            }
            return;
        }
        if (item.Tipo != 0) return;
        // Each text item sets its own font; a font without a point size takes TamanoLetra.
        lz.Font = fuenteDe(item.Fuente, q.TamanoLetra);
        // Example: Columna 10 with anchoColumna 15 gives x 150, and Linea 4 with altoLinea 20
        // gives y 80.
        const int x = item.Columna * anchoColumna;
        const int y = item.Linea * altoLinea;
        if (!item.Grafico.isEmpty()) {
            const QImage imagen(item.Grafico);
            // A picture that cannot be loaded is reported and skipped, and the run goes on with
            // the next item.
            if (imagen.isNull()) {
                qCWarning(lcPrint) << "Imagen ilegible en la ficha:" << item.Grafico;
                core::mensaje(core::TipoMensaje::Error,
                              QStringLiteral("No se puede cargar la imagen %1").arg(item.Grafico));
                return;
            }
            lz.Draw(x, y, imagen);
            return;
        }
        const int anchoTexto = lz.TextWidth(item.Texto);
        const int altoTexto = lz.TextHeight(item.Texto);
        if (item.Alineacion == 1) {
            // Example: x 150 and anchoColumna 15 give a right edge of 315, so a text 60 units wide
            // starts at 255.
            const int derecha = x + TItemsListado::AnchoDerecha * anchoColumna;
            lz.TextRect(Rect(x, y, derecha, y + altoTexto), derecha - anchoTexto, y, item.Texto);
        } else {
            lz.TextRect(Rect(x, y, x + anchoTexto, y + altoTexto), x, y, item.Texto);
        }
    }

    void escribe(const TItemsListado& item) {
        // Only plain texts reach the text outputs and the spreadsheet.
        if (item.Tipo != 0 || !item.Grafico.isEmpty()) return;  // boxes and pictures are not text
        const int pagina = static_cast<int>(paginas.size()) - 1;
        if (excel) {
            // Rows from 3, one page after another.
            const int fila = 3 + pagina * q.PLargoTotal + item.Linea;
            libro->PonCelda(fila, item.Columna + 1, item.Texto.trimmed());
            return;
        }
        QStringList& lineas = paginas.back();
        while (lineas.size() <= item.Linea) lineas << QString();
        lineas[item.Linea] = q.ColocaTexto(lineas.at(item.Linea), item.Columna, item.Texto, item.Alineacion == 1);
    }

    // ---- end
    void termina() {
        if (grafico) {
            // AlAcabarListado runs before the document is closed, so it can still draw on the last
            // page.
            if (q.AlAcabarListado) q.AlAcabarListado(&q);
            if (pdf) {
                // ultimoPdf_ is set even when saving fails, so Documento then returns the PDF
                // writer's pages.
                q.ultimoPdf_ = true;
                if (!q.pdf_->EndDoc()) {
                    qCWarning(lcPrint) << "PDF sin grabar" << q.pdf_->FileName << q.pdf_->Error();
                    core::mensaje(core::TipoMensaje::Error, q.pdf_->Error());
                }
                return;
            }
            auto* vista = pantalla->QrPrever;
            vista->EndDoc();
            switch (q.TipoSalidaImpresora) {
                case tsPantalla: pantalla->MuestraResultado(); break;
                case tsGrafico:
                    // The preview tells the user itself when the pages cannot be saved.
                    if (!vista->SavePages(EntornoImpresion::FicheroPaginas()))
                        qCWarning(lcPrint) << "Paginas sin grabar en" << EntornoImpresion::FicheroPaginas();
                    break;
                default:
                    if (!vista->Print()) {
                        qCWarning(lcPrint) << "Ficha sin imprimir:" << q.TituloListado << vista->UltimoError();
                        core::mensaje(core::TipoMensaje::Error, vista->UltimoError());
                    }
                    break;
            }
            *q.documento_ = std::move(vista->Documento());
            q.ultimoPdf_ = false;
            return;
        }
        if (excel) {
            libro->AjustaColumnas(libro->HojaActiva());
            QString error;
            if (!libro->Guarda(EntornoImpresion::LibroTemporal(), &error)) {
                qCWarning(lcPrint) << "Hoja de calculo sin grabar:" << error;
                core::mensaje(core::TipoMensaje::Error, error);
            }
            return;
        }
        for (const QStringList& pagina : paginas) {
            // Lines holding only blanks are written empty. Shorter pages are padded with empty
            // lines to PLargoTotal, and longer pages are written in full.
            for (const QString& l : pagina) canal.EscribeLinea(QStringView(l).trimmed().isEmpty() ? QString() : l);
            for (qsizetype i = pagina.size(); i < q.PLargoTotal; ++i) canal.EscribeLinea(QString());
        }
        if (!canal.Cierra()) {
            qCWarning(lcPrint) << "Salida matricial:" << canal.Destino() << canal.Error();
            core::mensaje(core::TipoMensaje::Error, canal.Error());
        }
    }
};

// An empty Periodo becomes the two-digit year from Fecha ("dd/MM/yy", characters 6 and 7). A
// positive application tag then replaces any period. A cancelled choice returns after this, before
// anything is drawn.
void IBQReportFichaGet::Imprime() {
    if (Periodo.trimmed().isEmpty()) Periodo = Fecha.mid(6, 2);
    // The application's period, which the shell keeps in the application's tag.
    if (Entorno().TagAplicacion > 0) Periodo = QString::number(Entorno().TagAplicacion);
    if (cancelado_) return;

    CursorEspera cursor;
    // Screen preview always runs as a graphic run, whatever printer kind was chosen.
    if (TipoSalidaImpresora == tsPantalla) TipoImpresora = tiWindows;
    cabecera_.clear();
    // With no items nothing is printed, and LineasCabecera is left empty.
    if (items_.empty()) return;

    Ejecucion e(*this);
    e.decideDestino();
    if (!e.abreDestino()) return;
    e.geometria();
    if (PintaCabecera) e.cabecera();
    if (AlEmpezarListado) AlEmpezarListado(this);
    e.marcos();
    e.items();
    // The page number and the items are reset before termina. AlAcabarListado therefore sees page
    // 1 and an empty list with a fresh ItemActual.
    Pagina = 1;
    LimpiaItems();
    e.termina();
}
