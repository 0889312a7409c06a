/*
 * Builds the program's icon from six square pixmaps, 16 to 128 pixels wide, each painted at its
 * own size: a rounded blue square, a darker border and a centred bold letter.
 */
#include "ClienteServidor/Facturacion/shell/IconoPrograma.h"

#include <QFont>
#include <QIcon>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

QPixmap Dibujo(int lado) {
    QPixmap p(lado, lado);
    p.fill(Qt::transparent);
    QPainter pintor(&p);
    pintor.setRenderHint(QPainter::Antialiasing);
    const QRectF marco(0.5, 0.5, lado - 1.0, lado - 1.0);
    QPainterPath fondo;
    fondo.addRoundedRect(marco, lado / 6.0, lado / 6.0);
    pintor.fillPath(fondo, QColor(0x1f, 0x4e, 0x8c));
    pintor.setPen(QPen(QColor(0x0f, 0x2c, 0x55), qMax(1.0, lado / 32.0)));
    pintor.drawPath(fondo);
    QFont letra(QStringLiteral("Sans"));
    letra.setBold(true);
    // The letter is 72% of the side, rounded: 46 pixels on the 64 square.
    letra.setPixelSize(qRound(lado * 0.72));
    pintor.setFont(letra);
    pintor.setPen(Qt::white);
    pintor.drawText(marco, Qt::AlignCenter, QStringLiteral("D"));
    return p;
}

}  // namespace

QIcon IconoPrograma() {
    QIcon icono;
    for (int lado : {16, 24, 32, 48, 64, 128}) icono.addPixmap(Dibujo(lado));
    return icono;
}
