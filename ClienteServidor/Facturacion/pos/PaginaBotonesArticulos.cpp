/*
 * Lays out article buttons on a scrolling canvas. Monta rebuilds one picture button and one
 * caption label per article, each tied to the article's position. Coloca flows them into rows that
 * wrap at the viewport's width, and runs again on every resize. A touch passes that position to
 * Pulsa, which hands the stored article to AlPulsar.
 */
#include "ClienteServidor/Facturacion/pos/PaginaBotonesArticulos.h"

#include <QFontMetrics>
#include <QLabel>
#include <QResizeEvent>
#include <memory>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProcesos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TGrafico.h"
#include "ClienteServidor/Facturacion/pos/EtiquetaTactil.h"
#include "ClienteServidor/Facturacion/pos/RegistroPos.h"
#include "IBObjetos/ui/TCanvasButton.h"

namespace {

// Button size, gap between buttons and caption width in pixels; the caption is centred 5 pixels in
// under its button.
constexpr int kAncho = 90, kAlto = 70, kHueco = 5, kAnchoEtiqueta = 80;

// The caption in the label's two lines: whole words on the first, the rest cut on the second.
QString DosLineas(const QString& texto, const QFontMetrics& m, int ancho) {
    // Whole words go on line one while they fit: "Cafe con leche" may give "Cafe con" then
    // "leche". When even the first word is too wide, the whole text is elided on one line.
    if (m.horizontalAdvance(texto) <= ancho) return texto;
    const QStringList palabras = texto.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QString primera;
    int n = 0;
    for (; n < palabras.size(); ++n) {
        const QString con = primera.isEmpty() ? palabras[n] : primera + QLatin1Char(' ') + palabras[n];
        if (m.horizontalAdvance(con) > ancho) break;
        primera = con;
    }
    if (primera.isEmpty()) return m.elidedText(texto, Qt::ElideRight, ancho);
    return primera + QLatin1Char('\n') + m.elidedText(palabras.mid(n).join(QLatin1Char(' ')), Qt::ElideRight, ancho);
}

QImage FotoAlmacen(const QString& codigo) {
    std::unique_ptr<TGrafico> g;
    QString tipo, fichero;
    // No stored picture, or a failed read, gives a null image, and the button shows the name
    // instead.
    if (!DMProcesos().LeeGrafico(QStringLiteral("FotoArtic"), codigo, g, tipo, fichero) || !g) return {};
    return g->Imagen;
}

}  // namespace

PaginaBotonesArticulos::PaginaBotonesArticulos(QWidget* parent) : QScrollArea(parent) {
    setWidgetResizable(false);
    setFrameShape(QFrame::NoFrame);
    lienzo_ = new QWidget(this);
    setWidget(lienzo_);
}

void PaginaBotonesArticulos::Monta(const std::vector<TArticuloPagina>& Articulos) {
    // deleteLater removes the old widgets after the current event, so Monta can run from inside a
    // button's own click.
    for (TCanvasButton* b : botones_) b->deleteLater();
    for (QLabel* e : etiquetas_) e->deleteLater();
    botones_.clear();
    etiquetas_.clear();
    articulos_.clear();
    QFont letra = font();
    letra.setPointSize(7);
    letra.setBold(true);
    for (const TArticuloPagina& a : Articulos) {
        // The tag is the article's index in articulos_, which the click and Pulsa share.
        const int tag = int(articulos_.size());
        QImage foto;
        try {
            // A Foto callback, when set, replaces the FotoArtic store.
            foto = Foto ? Foto(a.Codigo) : FotoAlmacen(a.Codigo);
        } catch (const std::exception& e) {
            // A picture that cannot be read leaves the button without one.
            qCWarning(lcPos) << "Foto no leída del articulo" << a.Codigo << e.what();
        }
        auto* b = new TCanvasButton(lienzo_);
        b->setObjectName(QStringLiteral("Boton%1").arg(tag));
        b->resize(kAncho, kAlto);
        b->PonColor(palette().color(QPalette::Button));
        b->PonFontColor(Qt::black);
        b->PonShowPicture(true);
        if (!foto.isNull()) {
            b->PonPicture(foto);
            b->PonShowCaption(false);
        } else {
            // Without a picture the button shows the name, as much as fits on its one line.
            QFont f = letra;
            f.setPointSize(8);
            b->PonFont(f);
            b->PonCaption(QFontMetrics(f).elidedText(a.Denominacion.left(30), Qt::ElideRight, kAncho - 6));
        }
        b->OnClick = [this, tag](QObject*) { Pulsa(tag); };
        QLabel* e = EtiquetaTactil(lienzo_, letra);
        e->setObjectName(QStringLiteral("Etiqueta%1").arg(tag));
        // Room for two caption lines, matching DosLineas.
        e->resize(kAnchoEtiqueta, e->fontMetrics().lineSpacing() * 2 + 4);
        e->setText(DosLineas(a.Denominacion.left(30), e->fontMetrics(), kAnchoEtiqueta - 4));
        e->setToolTip(a.Denominacion.left(30));
        botones_.push_back(b);
        etiquetas_.push_back(e);
        articulos_.push_back(a);
        b->show();
        e->show();
    }
    Coloca();
}

void PaginaBotonesArticulos::Pulsa(int Tag) {
    // An index outside the current list, or no AlPulsar set, is ignored.
    if (Tag < 0 || Tag >= int(articulos_.size()) || !AlPulsar) return;
    AlPulsar(Tag, articulos_[size_t(Tag)]);
}

void PaginaBotonesArticulos::resizeEvent(QResizeEvent* e) {
    QScrollArea::resizeEvent(e);
    Coloca();
}

void PaginaBotonesArticulos::Coloca() {
    // Rows from (1, 1): a new row when the next button would pass the page's right edge.
    const int derecha = viewport()->width();
    const int altoEtiqueta = etiquetas_.empty() ? 0 : etiquetas_.front()->height();
    int x = 1, y = 1, ancho = 0;
    for (size_t i = 0; i < botones_.size(); ++i) {
        // x > 1 keeps at least one button on each row even when the viewport is narrower than a
        // button. At width 300 the buttons sit at x 1, 96 and 191, and the fourth (286 + 90 > 300)
        // starts a new row.
        if (x > 1 && x + kAncho > derecha) {
            x = 1;
            y += kAlto + altoEtiqueta + kHueco;
        }
        botones_[i]->move(x, y);
        etiquetas_[i]->move(x + (kAncho - kAnchoEtiqueta) / 2, y + kAlto);
        ancho = std::max(ancho, x + kAncho);
        x += kAncho + kHueco;
    }
    // The canvas is never narrower than the viewport, and is as tall as the last row plus its
    // caption, so the scroll area scrolls only vertically for overflow.
    lienzo_->resize(std::max(ancho, derecha), botones_.empty() ? 1 : y + kAlto + altoEtiqueta + 1);
}
