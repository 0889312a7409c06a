/*
 * Records a run's pages into a TDocumentoImpreso through BeginDoc, Canvas, NewPage and EndDoc, and
 * shows one page at a time, scaled by the zoom, on a grey field with a shadow. actual_ is the
 * 1-based page shown, 0 when there is none, and each change of page, zoom, size or document
 * recomputes the scroll ranges with ajustaBarras before repainting. Printing sends 0-based page
 * ranges to the system's current printer; saving and loading go through the document's Guarda and
 * Carga, with failures shown in a message box.
 */
#include "IBObjetos/print/TVistaPrevia.h"

#include <QPainter>
#include <QScrollBar>

#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/print/EntornoImpresion.h"
#include "IBObjetos/print/RegistroPrint.h"
#include "IBObjetos/print/SistemaImpresoras.h"

namespace {

// Logged and shown; the reason goes on a second line only when there is one.
void avisa(const QString& texto, const QString& motivo) {
    qCWarning(lcPrint) << texto << motivo;
    core::mensaje(core::TipoMensaje::Error,
                  motivo.isEmpty() ? texto : texto + QLatin1Char('\n') + motivo);
}

}  // namespace

TVistaPrevia::TVistaPrevia(QWidget* padre) : QAbstractScrollArea(padre) {
    setObjectName(QStringLiteral("QrPrever"));
    viewport()->setBackgroundRole(QPalette::Dark);
    // No automatic fill: paintEvent covers the whole viewport itself.
    viewport()->setAutoFillBackground(false);
    setFocusPolicy(Qt::StrongFocus);
}

void TVistaPrevia::BeginDoc() {
    documento_.Limpia();
    documento_.Titulo = Titulo;
    documento_.PonTamano(QSize(PageWidth(), PageHeight()));
    documento_.NuevaPagina();
    // A new document starts on its first, blank page, sized by the orientation.
    actual_ = 1;
    ajustaBarras();
    viewport()->update();
    emit PaginaCambiada();
}

TLienzo& TVistaPrevia::Canvas() { return documento_.Canvas(); }

void TVistaPrevia::NewPage() { documento_.NuevaPagina(); }

void TVistaPrevia::EndDoc() {
    // After the run the view returns to page 1, or to 0 when no page exists.
    actual_ = PageCount() > 0 ? 1 : 0;
    ajustaBarras();
    viewport()->update();
    emit PaginaCambiada();
}

int TVistaPrevia::PageWidth() const {
    return Orientation == opLandScape ? impresion::AltoA4 : impresion::AnchoA4;
}

int TVistaPrevia::PageHeight() const {
    return Orientation == opLandScape ? impresion::AnchoA4 : impresion::AltoA4;
}

// Out-of-range zooms are clamped; an unchanged value returns without touching the scroll bars or
// repainting.
void TVistaPrevia::SetZoom(int zoom) {
    zoom = std::clamp(zoom, ZoomMinimo, ZoomMaximo);
    if (zoom == zoom_) return;
    zoom_ = zoom;
    ajustaBarras();
    viewport()->update();
}

// The page's size at 100% is its units times the screen's dots per inch over UnidadesPorPulgada; a
// page 800 by 1100 pixels in a 600 by 550 space gives min(0.75, 0.5), zoom 50, then clamped by
// SetZoom.
void TVistaPrevia::ZoomAjustado() {
    const QSize pagina = actual_ > 0 ? documento_.Pagina(actual_ - 1).Tamano
                                     : QSize(PageWidth(), PageHeight());
    const double ppp = viewport()->logicalDpiY();
    const double ancho = pagina.width() * ppp / impresion::UnidadesPorPulgada;
    const double alto = pagina.height() * ppp / impresion::UnidadesPorPulgada;
    const QSize sitio = viewport()->size() - QSize(2 * Margen, 2 * Margen);
    // A viewport no larger than the two margins, or an empty page, leaves the zoom as it is.
    if (ancho <= 0 || alto <= 0 || sitio.width() <= 0 || sitio.height() <= 0) return;
    SetZoom(int(100.0 * std::min(sitio.width() / ancho, sitio.height() / alto)));
}

void TVistaPrevia::IrAPagina(int pagina) {
    if (PageCount() == 0) return;
    pagina = std::clamp(pagina, 1, PageCount());
    if (pagina != actual_) {
        actual_ = pagina;
        ajustaBarras();
        viewport()->update();
    }
    // Emitted even when the page does not change, so a clamped request still refreshes the page
    // counter.
    emit PaginaCambiada();
}

void TVistaPrevia::Desplaza(int dx, int dy) {
    // QScrollBar clamps each value to its range, so any step is harmless at the edges.
    horizontalScrollBar()->setValue(horizontalScrollBar()->value() + dx);
    verticalScrollBar()->setValue(verticalScrollBar()->value() + dy);
}

bool TVistaPrevia::imprime(int desde, int hasta) {
    SistemaImpresoras& impresoras = EntornoImp().Impresoras();
    // The title is copied in so the printed document carries the current Titulo.
    documento_.Titulo = Titulo;
    error_.clear();
    if (impresoras.ImprimePaginas(impresoras.Actual(), documento_, desde, hasta, &error_)) return true;
    // A printer that failed without a reason still leaves error_ non-empty.
    if (error_.isEmpty()) error_ = QStringLiteral("No se pudo imprimir");
    qCWarning(lcPrint) << "Vista previa sin imprimir en" << impresoras.NombreActual() << ":" << error_;
    return false;
}

bool TVistaPrevia::Print() {
    if (PageCount() == 0) {
        error_ = QStringLiteral("No hay páginas que imprimir");
        return false;
    }
    return imprime(0, PageCount() - 1);
}

// Pages are 1-based here and 0-based in imprime.
bool TVistaPrevia::PrintPagina(int pagina) {
    if (pagina < 1 || pagina > PageCount()) {
        error_ = QStringLiteral("No existe la hoja %1").arg(pagina);
        return false;
    }
    return imprime(pagina - 1, pagina - 1);
}

bool TVistaPrevia::SavePages(const QString& fichero) {
    QString error;
    if (documento_.Guarda(fichero, &error)) return true;
    avisa(QStringLiteral("Error al Guardar el Listado en %1 ...").arg(fichero), error);
    return false;
}

bool TVistaPrevia::LoadPages(const QString& fichero) {
    QString error;
    if (!documento_.Carga(fichero, &error)) {
        avisa(QStringLiteral("Error al Recuperar el Listado de %1 ...").arg(fichero), error);
        return false;
    }
    Titulo = documento_.Titulo;
    // On success the view takes the file's title and shows its first page.
    actual_ = PageCount() > 0 ? 1 : 0;
    ajustaBarras();
    viewport()->update();
    emit PaginaCambiada();
    return true;
}

QSize TVistaPrevia::tamanoPaginaPixeles() const {
    const QSize pagina = actual_ > 0 ? documento_.Pagina(actual_ - 1).Tamano
                                     : QSize(PageWidth(), PageHeight());
    // The same scale as TDocumentoImpreso::PintaPagina on this device.
    const double factor = viewport()->logicalDpiY() / double(impresion::UnidadesPorPulgada) * zoom_ / 100.0;
    return QSize(qRound(pagina.width() * factor), qRound(pagina.height() * factor));
}

QRect TVistaPrevia::RectanguloHoja() const {
    const QSize hoja = tamanoPaginaPixeles();
    const QSize vista = viewport()->size();
    // A page that fits with its margins is centred: 500 pixels in 800 start at 150; otherwise it
    // starts one margin in, less the scroll position.
    auto origen = [](int hoja, int vista, int desplazado) {
        const int total = hoja + 2 * Margen;
        return total <= vista ? (vista - hoja) / 2 : Margen - desplazado;
    };
    return QRect(QPoint(origen(hoja.width(), vista.width(), horizontalScrollBar()->value()),
                        origen(hoja.height(), vista.height(), verticalScrollBar()->value())),
                 hoja);
}

void TVistaPrevia::ajustaBarras() {
    const QSize hoja = tamanoPaginaPixeles();
    const QSize vista = viewport()->size();
    // The scroll range is exactly what the page plus a margin on each side overflows the viewport
    // by, zero when it fits.
    horizontalScrollBar()->setRange(0, std::max(0, hoja.width() + 2 * Margen - vista.width()));
    verticalScrollBar()->setRange(0, std::max(0, hoja.height() + 2 * Margen - vista.height()));
    horizontalScrollBar()->setPageStep(vista.width());
    verticalScrollBar()->setPageStep(vista.height());
    horizontalScrollBar()->setSingleStep(25);
    verticalScrollBar()->setSingleStep(25);
}

void TVistaPrevia::resizeEvent(QResizeEvent* evento) {
    QAbstractScrollArea::resizeEvent(evento);
    ajustaBarras();
}

void TVistaPrevia::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), QColor(128, 128, 128));
    // With no valid page only the grey field is drawn.
    if (actual_ < 1 || actual_ > PageCount()) return;
    const QRect hoja = RectanguloHoja();
    painter.fillRect(hoja.translated(3, 3), QColor(64, 64, 64));  // shadow
    painter.fillRect(hoja, Qt::white);
    painter.save();
    // The clip keeps any drawing that runs past the sheet off the grey field.
    painter.setClipRect(hoja);
    painter.translate(hoja.topLeft());
    documento_.PintaPagina(painter, actual_ - 1, zoom_ / 100.0);
    painter.restore();
}
