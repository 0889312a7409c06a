#include "IBObjetos/ui/AyudasVisuales.h"

#include <QApplication>
#include <QColor>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QToolTip>

namespace {

constexpr int kAnchoExtra = 6;  // the window is this much wider than the text
constexpr int kAltoExtra = 2;   // and this much higher
constexpr int kBajoControl = 6; // gap between the control's bottom edge and the window
constexpr int kLargoMaximo = 255;
constexpr int kPistaTecla = 2000;  // ms the refused key's hint stays

constexpr int kTextoFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;

QRect zonaPantalla(const QWidget* control) {
    const QScreen* pantalla = control->screen();
    return pantalla ? pantalla->geometry() : QRect(0, 0, 1024, 768);
}

}  // namespace

VentanaPista::VentanaPista(QWidget* control, const QString& texto)
    // A tool-tip window of the control: on top, never takes the focus, freed with the control.
    : QWidget(control, Qt::ToolTip | Qt::FramelessWindowHint), texto_(texto.left(kLargoMaximo)) {
    setAttribute(Qt::WA_ShowWithoutActivating);
    setPalette(QToolTip::palette());
    setFont(QToolTip::font());
    setAutoFillBackground(true);
    const QRect pantalla = zonaPantalla(control);
    const QRect medida = QFontMetrics(font()).boundingRect(QRect(0, 0, pantalla.width(), 0),
                                                           kTextoFlags, texto_);
    setFixedSize(medida.width() + kAnchoExtra, medida.height() + kAltoExtra);
    QPoint sitio = control->mapToGlobal(QPoint(0, control->height() + kBajoControl));
    // Pulled back in when the control sits near the right edge, so the end of the text shows.
    if (sitio.x() + width() > pantalla.right() + 1) sitio.setX(pantalla.right() + 1 - width());
    if (sitio.x() < pantalla.left()) sitio.setX(pantalla.left());
    move(sitio);
}

void VentanaPista::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setPen(palette().color(QPalette::ToolTipText));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    p.drawText(rect().adjusted(kAnchoExtra / 2, kAltoExtra / 2, -kAnchoExtra / 2, -kAltoExtra / 2),
               kTextoFlags, texto_);
}

VentanaPista* AyudasVisuales::PintaHint(QWidget* control, const QString& texto) {
    if (!control) return nullptr;
    auto* pista = new VentanaPista(control, texto);
    pista->show();
    return pista;
}

void AyudasVisuales::QuitaHint(QPointer<VentanaPista>& pista) {
    if (pista) {
        pista->hide();
        delete pista.data();
    }
    pista = nullptr;
}

QString AyudasVisuales::TextoSoloCifras() { return QStringLiteral("Sólo Cifras en este Campo ..."); }

void AyudasVisuales::AvisaTeclaRechazada(QWidget* campo, QChar tecla) {
    QApplication::beep();
    // A figure too many (width or decimals full) only beeps: the field shows why.
    if (!campo || tecla.isDigit() || !tecla.isPrint()) return;
    for (VentanaPista* vieja : campo->findChildren<VentanaPista*>(QString(), Qt::FindDirectChildrenOnly))
        if (vieja->texto() == TextoSoloCifras()) delete vieja;
    VentanaPista* pista = PintaHint(campo, TextoSoloCifras());
    QTimer::singleShot(kPistaTecla, pista, [pista] { pista->deleteLater(); });
}

void AyudasVisuales::NegativeBitmap(QImage& origen, QImage& destino) {
    origen.convertTo(QImage::Format_RGB888);
    destino = QImage(origen.size(), QImage::Format_RGB888);
    destino.fill(QColor(125, 0, 0));
}
