// The designer's preview: the canvas drawn on one page of the screen preview, boxes first, then
// lines, then the header and footer objects, and each body object repeated on every body line.
#include <QImage>
#include <algorithm>

#include "ClienteServidor/Facturacion/designs/RegistroDisenos.h"
#include "ClienteServidor/Facturacion/designs/THDISENODOCUMENTOSVISUAL.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/print/IBRuler.h"
#include "IBObjetos/print/TLienzo.h"
#include "IBObjetos/print/TREPORTPANTALLA.h"
#include "IBObjetos/print/TVistaPrevia.h"

namespace {

// Builds the screen preview. BVerClick returns the view to its origin, DibujaVista paints one
// document on the preview canvas, and the result reaches the screen only through the MuestraVista
// hook. Every x and every y taken from a widget's position is shifted by the vertical ruler's x.
// The passes run in order: box shadows and fills, then lines, then header and footer texts and
// pictures, then body texts once per body line. A picture that cannot be loaded stops with an
// error and false after BeginDoc but before EndDoc. kEsquina is the corner size of rounded boxes,
// and kRelleno pads each printed text with spaces.
constexpr int kEsquina = 8;
const QString kRelleno(51, QLatin1Char(' '));

// Copies the object's font and text colour into the canvas font; a font with no point size, such
// as a pixel-sized one, prints at 9 points.
TFuenteLienzo FuenteDe(const TIBObjetoDisenos& o) {
    const QFont f = o.font();
    TFuenteLienzo r;
    r.Name = f.family();
    r.Size = f.pointSizeF() > 0 ? f.pointSizeF() : 9;
    r.Color = o.palette().color(QPalette::WindowText);
    r.Bold = f.bold();
    r.Italic = f.italic();
    r.Underline = f.underline();
    r.StrikeOut = f.strikeOut();
    return r;
}

// Both picture kinds count, the screen-only one included, so both appear in this preview.
bool EsGrafico(const TIBObjetoDisenos& o) { return o.TipoObjeto == toGrafico || o.TipoObjeto == toGraficoSoloPantalla; }

}  // namespace

// Nothing is shown when drawing fails or when no MuestraVista hook is set; the preview object
// lives only for this call.
void THDISENODOCUMENTOSVISUAL::BVerClick() {
    VaAlOrigen();
    TREPORTPANTALLA pantalla(this);
    if (!DibujaVista(pantalla)) return;
    if (MuestraVista) MuestraVista(pantalla);
}

bool THDISENODOCUMENTOSVISUAL::DibujaVista(TREPORTPANTALLA& pantalla) {
    TVistaPrevia& vista = *pantalla.QrPrever;
    vista.BeginDoc();
    TLienzo& c = vista.Canvas();
    const int o = VerticalRuler->x();  // the canvas is drawn from the ruler's left edge

    // Boxes: shadows first, then the box over them with its fill colour.
    for (int s = 1; s <= MaxSlots; ++s) {
        const TIBDibujoDisenos* d = dibujos_[s];
        if (!d) continue;
        const TTipoCuadro tipo = d->TipoCuadro();
        const int l = d->x(), t = d->y(), w = d->width(), h = d->height(), sombra = d->Sombra();
        c.Pen = TLapiz{Qt::black, std::max(1, d->Lapiz), Qt::SolidLine};
        // A shadow is two black strips, one right of the box and one below it. For a box at 10,10
        // sized 100×50 with shadow 2 and a ruler at 0, the right strip spans 110,13 to 112,62 and
        // the bottom strip spans 13,60 to 112,62.
        if (tipo == tcRectoConSombra || tipo == tcRedondoConSombra) {
            c.Brush = TBrocha{Qt::black, Qt::SolidPattern};
            if (tipo == tcRectoConSombra) {
                c.Rectangle(l + w - o, t + sombra + 1 - o, l + w + sombra - o, t + h + sombra - o);
                c.Rectangle(l + sombra + 1 - o, t + h - o, l + w + sombra - o, t + h + sombra - o);
            } else {
                c.RoundRect(l + w - o, t + sombra + 1 - o, l + w + sombra - o, t + h + sombra - o, kEsquina, kEsquina);
                c.RoundRect(l + sombra + 1 - o, t + h - o, l + w + sombra - o, t + h + sombra - o, kEsquina, kEsquina);
            }
        }
        // A black fill would hide whatever the box holds: it prints white.
        const QColor relleno = d->Color == QColor(Qt::black) ? QColor(Qt::white) : d->Color;
        c.Brush = TBrocha{relleno, Qt::SolidPattern};
        // Line types get no rectangle here; the next pass draws them.
        if (tipo == tcRectoSinSombra || tipo == tcRectoConSombra)
            c.Rectangle(l - o, t - o, l + w - o, t + h - o);
        else if (tipo == tcRedondoSinSombra || tipo == tcRedondoConSombra)
            c.RoundRect(l - o, t - o, l + w - o, t + h - o, kEsquina, kEsquina);
    }

    // Lines through their middle.
    for (int s = 1; s <= MaxSlots; ++s) {
        const TIBDibujoDisenos* d = dibujos_[s];
        if (!d) continue;
        c.Pen = TLapiz{Qt::black, std::max(1, d->Lapiz), Qt::SolidLine};
        if (d->TipoCuadro() == tcLineaHorizontal) {
            // A line runs through the middle of its widget's height, so the widget's thickness
            // does not shift it.
            const int medio = d->y() + d->height() / 2 - o;
            c.MoveTo(d->x() - o, medio);
            c.LineTo(d->x() + d->width() - o, medio);
        } else if (d->TipoCuadro() == tcLineaVertical) {
            const int medio = d->x() + d->width() / 2 - o;
            c.MoveTo(medio, d->y() - o);
            c.LineTo(medio, d->y() + d->height() - o);
        }
    }

    c.Brush = TBrocha{Qt::white, Qt::NoBrush};  // texts over the boxes, not blanking them
    for (int s = 1; s <= MaxSlots; ++s) {
        const TIBObjetoDisenos* ob = objetos_[s];
        // Body objects are skipped here; the last pass repeats them.
        if (!ob || ob->Parte == tpLinea) continue;
        if (EsGrafico(*ob)) {
            // The object's text is used as the image's file path.
            const QImage imagen(ob->text());
            if (imagen.isNull()) {
                qCWarning(lcDisenos) << "Vista previa: no se puede cargar" << ob->text();
                core::mensaje(core::TipoMensaje::Error,
                              QStringLiteral("No se puede cargar el gráfico \"%1\"").arg(ob->text()));
                return false;
            }
            c.Draw(ob->x() - o, ob->y() - o, imagen);
            continue;
        }
        c.Font = FuenteDe(*ob);
        const TRect caja = Rect(ob->x() - o, ob->y() - o, ob->x() + ob->width() - o, ob->y() + ob->height() - o);
        c.TextRect(caja, caja.Left, caja.Top, ob->text() + kRelleno);
    }

    // Body objects on every body line, pictures left out.
    const int lh = std::max<int>(1, cuadricula_->AltoLinea);
    for (int s = 1; s <= MaxSlots; ++s) {
        const TIBObjetoDisenos* ob = objetos_[s];
        if (!ob || ob->Parte != tpLinea || EsGrafico(*ob)) continue;
        c.Font = FuenteDe(*ob);
        // One copy per line height, from the first marker to the last inclusive, each AltoObjeto
        // high. Markers at 100 and 160 with 20-pixel lines give copies at 100, 120, 140 and 160.
        for (int y = LineaPrimeraY(); y <= LineaUltimaY(); y += lh) {
            const TRect caja = Rect(ob->x() - o, y, ob->x() + ob->width() - o, y + GeometriaDiseno::AltoObjeto);
            c.TextRect(caja, caja.Left, caja.Top, ob->text() + kRelleno);
        }
    }
    vista.EndDoc();
    return true;
}
