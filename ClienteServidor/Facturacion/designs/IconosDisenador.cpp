/*
 * Paints each tool-bar icon of the designer in code on a 24-pixel square transparent pixmap, with
 * antialiasing on. IconoDeDisenador makes the canvas and the painter, and Dibuja picks the drawing
 * for the icon with one switch case each. Letra draws the letter icons. Each call starts with a
 * fresh painter, so the pen, brush and font set in one case never carry over to another icon.
 */
#include "ClienteServidor/Facturacion/designs/IconosDisenador.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

// The side of every icon in pixels. All the coordinates in Dibuja assume a 0 to 23 range.
constexpr int kLado = 24;

// The size is set in pixels, not points, so a glyph keeps the same size whatever the screen
// resolution. The text is centred in the box and the font stays on the painter afterwards.
void Letra(QPainter& p, const QString& texto, const QRect& caja, int puntos, bool negrita = true) {
    QFont f(QStringLiteral("Sans"));
    f.setPixelSize(puntos);
    f.setBold(negrita);
    p.setFont(f);
    p.drawText(caja, Qt::AlignCenter, texto);
}

// Every case starts with the thin black pen. A case that needs the thick or red pen sets it
// itself.
void Dibuja(QPainter& p, IconoDisenador icono) {
    const QPen fino(Qt::black, 1);
    const QPen grueso(Qt::black, 2);
    p.setPen(fino);
    switch (icono) {
        case IconoDisenador::Defecto: {  // the arrow pointer: nothing armed
            QPainterPath flecha;
            flecha.moveTo(7, 3);
            flecha.lineTo(7, 19);
            flecha.lineTo(11, 15);
            flecha.lineTo(14, 21);
            flecha.lineTo(16, 20);
            flecha.lineTo(13, 14);
            flecha.lineTo(18, 14);
            flecha.closeSubpath();
            p.fillPath(flecha, Qt::white);
            p.drawPath(flecha);
            break;
        }
        case IconoDisenador::Campo:
            p.fillRect(QRect(2, 6, 20, 12), QColor(255, 255, 210));
            // A stroked rectangle covers its size plus the pen width. So the 19×11 outline with a
            // 1-pixel pen frames the same 20×12 area that was just filled.
            p.drawRect(QRect(2, 6, 19, 11));
            Letra(p, QStringLiteral("ab"), QRect(2, 6, 20, 12), 10);
            break;
        case IconoDisenador::Texto: Letra(p, QStringLiteral("A"), QRect(0, 0, kLado, kLado), 18); break;
        case IconoDisenador::Cuadro:
            p.setPen(grueso);
            p.drawRect(QRect(4, 5, 16, 14));
            break;
        case IconoDisenador::Horizontal:
            p.setPen(grueso);
            p.drawLine(3, 12, 21, 12);
            break;
        case IconoDisenador::Vertical:
            p.setPen(grueso);
            p.drawLine(12, 3, 12, 21);
            break;
        case IconoDisenador::Grafico: {
            p.fillRect(QRect(3, 5, 18, 14), QColor(200, 230, 255));
            p.drawRect(QRect(3, 5, 17, 13));
            QPainterPath monte;
            monte.moveTo(4, 18);
            monte.lineTo(10, 10);
            monte.lineTo(14, 15);
            monte.lineTo(16, 13);
            monte.lineTo(20, 18);
            monte.closeSubpath();
            p.fillPath(monte, QColor(40, 140, 60));
            // The yellow brush fills the sun. It is set last because drawPath above uses the
            // painter's brush, and the hill is filled separately with fillPath.
            p.setBrush(QColor(250, 200, 0));
            p.drawEllipse(QPoint(16, 9), 2, 2);
            break;
        }
        case IconoDisenador::Ver:  // a magnifying glass over the page
            p.drawRect(QRect(3, 2, 13, 17));
            p.setPen(grueso);
            p.drawEllipse(QPoint(13, 13), 5, 5);
            p.drawLine(17, 17, 22, 22);
            break;
        case IconoDisenador::Modificar: {
            p.setPen(grueso);
            p.drawLine(5, 19, 18, 6);
            p.setPen(fino);
            p.drawLine(4, 21, 6, 19);
            p.fillRect(QRect(17, 3, 4, 4), QColor(220, 80, 80));
            break;
        }
        case IconoDisenador::Grabar:  // a floppy disk
            p.fillRect(QRect(3, 3, 18, 18), QColor(40, 70, 160));
            p.fillRect(QRect(7, 4, 10, 6), Qt::white);
            p.fillRect(QRect(6, 14, 12, 7), QColor(220, 220, 220));
            break;
        case IconoDisenador::Cancelar:
            p.setPen(QPen(QColor(200, 0, 0), 3));
            p.drawLine(5, 5, 19, 19);
            p.drawLine(19, 5, 5, 19);
            break;
        case IconoDisenador::Configuracion:  // a page with its ruled lines
            p.fillRect(QRect(5, 2, 14, 20), Qt::white);
            p.drawRect(QRect(5, 2, 13, 19));
            // Draws five ruled lines, at y = 6, 9, 12, 15 and 18.
            for (int y = 6; y <= 18; y += 3) p.drawLine(7, y, 16, y);
            break;
        case IconoDisenador::Cuadricula:
            // Draws a 7×7 grid of dots at 3, 6, …, 21 on both axes.
            for (int x = 3; x <= 21; x += 3) {
                for (int y = 3; y <= 21; y += 3) p.drawPoint(x, y);
            }
            break;
        case IconoDisenador::AjustaCuadro:
            p.drawRect(QRect(3, 4, 18, 16));
            p.setPen(grueso);
            p.drawLine(4, 12, 20, 12);
            break;
        case IconoDisenador::Fuentes:
            Letra(p, QStringLiteral("F"), QRect(0, 0, 14, kLado), 16);
            // A smaller, regular "f" overlaps the bold "F" from x = 10, so both letters fit in the
            // 24-pixel square.
            Letra(p, QStringLiteral("f"), QRect(10, 4, 14, 20), 12, false);
            break;
    }
}

}  // namespace

// The pixmap is cleared to transparent so the tool bar shows through around the drawing. end()
// finishes the painting before the pixmap is copied into the icon.
QIcon IconoDeDisenador(IconoDisenador icono) {
    QPixmap lienzo(kLado, kLado);
    lienzo.fill(Qt::transparent);
    QPainter p(&lienzo);
    p.setRenderHint(QPainter::Antialiasing);
    Dibuja(p, icono);
    p.end();
    return QIcon(lienzo);
}
