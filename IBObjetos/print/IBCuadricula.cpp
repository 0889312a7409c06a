/*
 * Draws the designer's page and keeps it sized for its paper. Every paint runs DimensionaPagina,
 * which takes the paper's height, columns and lines from MedidasPapel, works out the pixel cell
 * and pushes it into the rulers as their Ratio. After the first paint with a parent,
 * ColocaMarcadores moves the two markers onto that parent, each with its dotted line and caption,
 * together with the hint and the guides. From then on the grid filters the markers' mouse events
 * to drag them and snap them to a line. The widgets it creates stay tracked through QPointer, so
 * it deletes only those still alive.
 */
#include "IBObjetos/print/IBCuadricula.h"

#include <QFileInfo>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <cmath>

#include "IBObjetos/core/Carpetas.h"
#include "IBObjetos/print/IBRuler.h"

namespace {

// nearbyint rounds in the current rounding mode, which by default is to nearest; A4's 1169 / 50 =
// 23.38 gives 23.
int redondea(double v) { return static_cast<int>(std::nearbyint(v)); }

const char* const kTextoPrimera = "   Primera Linea, Lineas de Detalle  ";
const char* const kTextoUltima = "   Ultima Linea, Lineas de Detalle  ";

// Builds a 16 by 16 marker from GuiaRuler.Bmp in the system folder, or from a drawn pointer when
// no such picture loads.
QLabel* nuevoMarcador() {
    auto* m = new QLabel;
    m->setFixedSize(16, 16);
    const QString fichero = core::Carpetas::sistema() + "GuiaRuler.Bmp";
    QPixmap dibujo;
    if (QFileInfo::exists(fichero)) dibujo.load(fichero);
    if (dibujo.isNull()) {
        // No picture installed: a pointer drawn here, so that the user sees what to drag.
        dibujo = QPixmap(16, 16);
        dibujo.fill(Qt::transparent);
        QPainter p(&dibujo);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::black);
        p.setBrush(QColor(0, 0, 160));
        p.drawPolygon(QPolygon({QPoint(1, 2), QPoint(14, 7), QPoint(1, 12)}));
    }
    m->setPixmap(dibujo);
    return m;
}

// A dotted shape of 1 by 1 pixel, which gets its real size once it is placed on the parent.
TIBShape* nuevaLineaPunteada(TIBShapeType tipo) {
    auto* l = new TIBShape;
    l->PonShapeType(tipo);
    l->PenStyle = Qt::DotLine;
    l->resize(1, 1);
    return l;
}

// A caption on a white filled background, sized to fit its text.
QLabel* nuevoRotulo(const char* texto) {
    auto* r = new QLabel(QString::fromLatin1(texto));
    r->setAutoFillBackground(true);
    QPalette paleta = r->palette();
    paleta.setColor(QPalette::Window, Qt::white);
    r->setPalette(paleta);
    r->adjustSize();
    return r;
}

}  // namespace

// All the companions start out with no parent. ColocaMarcadores gives them the grid's parent
// later, and the event filter on the two markers sends their mouse events to this grid's
// eventFilter.
TIBCuadricula::TIBCuadricula(QWidget* parent)
    : TIBShape(parent),
      MarcadorPrimera(nuevoMarcador()),
      MarcadorUltima(nuevoMarcador()),
      LineaPrimera(nuevaLineaPunteada(stHLine)),
      LineaUltima(nuevaLineaPunteada(stHLine)),
      rotuloPrimera_(nuevoRotulo(kTextoPrimera)),
      rotuloUltima_(nuevoRotulo(kTextoUltima)),
      pista_(new QLabel),
      guiaH_(nuevaLineaPunteada(stHLine)),
      guiaV_(nuevaLineaPunteada(stVLine)) {
    setGeometry(0, 0, AnchoPagina, altoPagina_);
    pista_->setAutoFillBackground(true);
    QPalette paleta = pista_->palette();
    // The hint uses the palette's tooltip background.
    paleta.setColor(QPalette::Window, paleta.color(QPalette::ToolTipBase));
    pista_->setPalette(paleta);
    for (QWidget* w : std::initializer_list<QWidget*>{MarcadorPrimera, MarcadorUltima, LineaPrimera, LineaUltima,
                                                      rotuloPrimera_, rotuloUltima_, pista_, guiaH_, guiaV_}) {
        // Kept as QPointer so that those already deleted along with the parent read as null here.
        companeros_.emplace_back(w);
    }
    MarcadorPrimera->installEventFilter(this);
    MarcadorUltima->installEventFilter(this);
    DimensionaPagina();
}

TIBCuadricula::~TIBCuadricula() {
    // Deleting the null data of a companion that is already gone does nothing, so each widget is
    // deleted once.
    for (const QPointer<QWidget>& w : companeros_) delete w.data();
}

void TIBCuadricula::PonRejilla(bool valor) {
    // Repaints only when the setting actually changes.
    if (rejilla_ == valor) return;
    rejilla_ = valor;
    update();
}

// DimensionaPagina overwrites filas_ from the paper table for every paper but piCustom, so a value
// set here lasts only on a custom paper. PonColumnas behaves the same way.
void TIBCuadricula::PonFilas(quint16 valor) {
    filas_ = valor;
    DimensionaPagina();
    update();
}

void TIBCuadricula::PonColumnas(quint16 valor) {
    columnas_ = valor;
    DimensionaPagina();
    update();
}

void TIBCuadricula::PonPapelImpresora(TPapelImpresora valor) {
    papel_ = valor;
    DimensionaPagina();
    update();
}

// Attaching a ruler sizes it and sets its ratio at once, without waiting for the next paint.
void TIBCuadricula::PonVertical(TVFrRUL* regla) {
    vertical_ = regla;
    DimensionaPagina();
}

void TIBCuadricula::PonHorizontal(THFrRUL* regla) {
    horizontal_ = regla;
    DimensionaPagina();
}

// Worked example with piA4: 1169 high, 88 columns and 50 lines give a line of round(1169 / 50) =
// 23 pixels and a column of round(827 / 88) = round(9.40) = 9, the same as the fields' defaults.
TMedidasPapel TIBCuadricula::MedidasPapel(TPapelImpresora papel) {
    switch (papel) {
        case piA4: return {1169, 88, 50};
        case piFolio: return {1300, 88, 50};
        case pi11Pulgadas: return {1200, 132, 66};
        case pi12Pulgadas: return {1300, 132, 72};
        case pi8_5Pulgadas: return {927, 132, 51};
        case piRolloTicket: return {540, 132, 30};
        case piCustom: return {};
        case piReciboNormalizado: return {433, 80, 24};
        case piTalon: return {325, 80, 18};
        case PiPagare: return {325, 80, 18};
        case pi6Pulgadas: return {650, 132, 36};
        case piDeclaracionConformidad: return {1169, 88, 80};
        case pi8Pulgadas: return {927, 132, 48};
        case pi10Pulgadas: return {1100, 132, 60};
        case piA5: return {484, 88, 25};
        case piRolloTicketW: return {1169, 88, 80};
        case piMediaDensidad: return {1169, 88, 60};
    }
    return {};
}

void TIBCuadricula::DimensionaPagina() {
    const TMedidasPapel m = MedidasPapel(papel_);
    // Only a paper with a positive height, which means every kind except piCustom, replaces the
    // page height, the columns and the lines.
    if (m.AltoPagina > 0) {
        altoPagina_ = m.AltoPagina;
        columnas_ = static_cast<quint16>(m.Columnas);
        filas_ = static_cast<quint16>(m.Filas);
    }
    // The width stays as it is; only the height follows the paper.
    if (height() != altoPagina_) resize(width(), altoPagina_);
    // A custom page with no lines or columns keeps the cell it had.
    if (filas_ > 0) AltoLinea = static_cast<quint16>(redondea(double(altoPagina_) / filas_));
    if (columnas_ > 0) AnchoColumna = static_cast<quint16>(redondea(double(AnchoPagina) / columnas_));
    // The vertical ruler takes the page height and the line height. The horizontal ruler takes
    // only the column width, and each gets repainted only when its ratio changes.
    if (vertical_) {
        if (vertical_->height() != altoPagina_) vertical_->resize(vertical_->width(), altoPagina_);
        if (vertical_->Ratio != AltoLinea) {
            vertical_->Ratio = AltoLinea;
            vertical_->update();
        }
    }
    if (horizontal_ && horizontal_->Ratio != AnchoColumna) {
        horizontal_->Ratio = AnchoColumna;
        horizontal_->update();
    }
}

// Integer division truncates: with 9-pixel columns, x = 95 falls in column 10. A zero cell gives 0
// and no division takes place.
int TIBCuadricula::ColumnaEn(int x) const { return AnchoColumna > 0 ? x / AnchoColumna : 0; }

int TIBCuadricula::LineaEn(int y) const { return AltoLinea > 0 ? y / AltoLinea : 0; }

// The snap is measured from the grid's own top in its parent. With y() = 30, AltoLinea = 23 and
// top = 80, round(50 / 23) = 2 gives 2 * 23 + 30 = 76.
int TIBCuadricula::TopAjustado(int top) const {
    if (AltoLinea == 0) return top;
    return redondea(double(top - y()) / AltoLinea) * AltoLinea + y();
}

void TIBCuadricula::paintEvent(QPaintEvent*) {
    // Resizing here as well keeps the cell and the rulers in step with the paper and with any
    // field changed directly before the drawing.
    DimensionaPagina();
    QPainter p(this);
    PintaForma(p);
    if (rejilla_ && AnchoColumna > 0 && AltoLinea > 0) {
        p.setPen(Qt::black);
        // One dot at each cell corner, starting at 0,0; the loop is skipped while either cell side
        // is zero.
        for (int x = 0; x < AnchoPagina; x += AnchoColumna) {
            for (int y = 0; y < altoPagina_; y += AltoLinea) p.drawPoint(x, y);
        }
    }
    p.end();
    // Placed after the painting; ColocaMarcadores does nothing until the grid has a parent.
    ColocaMarcadores();
}

void TIBCuadricula::ColocaMarcadores() {
    QWidget* padre = parentWidget();
    // Once the first marker has a parent the work is done, so the placing happens only once per
    // grid.
    if (!padre || MarcadorPrimera->parentWidget()) return;
    const int izquierda = vertical_ ? vertical_->width() : 0;
    const struct {
        QLabel* marcador;
        TIBShape* linea;
        QLabel* rotulo;
        int lineas;
    } pares[] = {{MarcadorPrimera, LineaPrimera, rotuloPrimera_, 20}, {MarcadorUltima, LineaUltima, rotuloUltima_, 50}};
    for (const auto& par : pares) {
        const int top = AltoLinea * par.lineas;
        par.marcador->setParent(padre);
        par.marcador->move(izquierda + 1, top);
        par.linea->setParent(padre);
        // Each line starts past the 16-pixel marker, at the marker's top + 7, and runs the grid's
        // width.
        par.linea->setGeometry(izquierda + 16, top + 7, width(), 1);
        par.rotulo->setParent(padre);
        par.rotulo->move(500, top + 7);
        par.linea->show();
        par.rotulo->show();
        par.marcador->show();
    }
    // The hint and the guides move to the parent hidden; a marker press and MuestraGuias show them
    // later.
    for (QWidget* w : std::initializer_list<QWidget*>{pista_, guiaH_, guiaV_}) {
        w->setParent(padre);
        w->hide();
    }
}

// Any label other than the first marker counts as the last one; the event filter passes only the
// two markers.
TIBShape* TIBCuadricula::LineaDe(QLabel* marcador) const {
    return marcador == MarcadorPrimera ? LineaPrimera : LineaUltima;
}

QLabel* TIBCuadricula::RotuloDe(QLabel* marcador) const {
    return marcador == MarcadorPrimera ? rotuloPrimera_ : rotuloUltima_;
}

// Moves the marker and carries its dotted line (at top + 7) and its caption along with it.
void TIBCuadricula::SigueMarcador(QLabel* marcador, int top) {
    marcador->move(marcador->x(), top);
    TIBShape* linea = LineaDe(marcador);
    linea->move(linea->x(), top + 7);
    RotuloDe(marcador)->move(500, top);
}

// On release, the marker and its companions snap to the nearest line through TopAjustado.
void TIBCuadricula::Ajusta(QLabel* marcador) { SigueMarcador(marcador, TopAjustado(marcador->y())); }

void TIBCuadricula::AjustaPrimera() { Ajusta(MarcadorPrimera); }

void TIBCuadricula::AjustaUltima() { Ajusta(MarcadorUltima); }

// qobject_cast gives null for anything that is not a label, so only the two markers are handled
// here and everything else goes on to TIBShape.
bool TIBCuadricula::eventFilter(QObject* objeto, QEvent* event) {
    auto* marcador = qobject_cast<QLabel*>(objeto);
    if (marcador != MarcadorPrimera && marcador != MarcadorUltima) return TIBShape::eventFilter(objeto, event);
    switch (event->type()) {
        // The press sets the vertical-resize cursor, which the move case reads back as "drag in
        // progress". It then shows the hint near the press point, just below the marker's line, on
        // the grid's parent.
        case QEvent::MouseButtonPress: {
            const QPoint pos = static_cast<QMouseEvent*>(event)->position().toPoint();
            CursorPantalla::Pon(Qt::SizeVerCursor);
            pista_->setText(marcador == MarcadorPrimera ? "Marcador de Primera Linea de Detalle"
                                                        : "Marcador de Ultima Linea de Detalle");
            pista_->adjustSize();
            if (parentWidget() && pista_->parentWidget() != parentWidget()) pista_->setParent(parentWidget());
            pista_->move(pos.x(), pos.y() + LineaDe(marcador)->y() + 5);
            pista_->show();
            pista_->raise();
            return true;
        }
        case QEvent::MouseMove: {
            if (CursorPantalla::Actual() == Qt::SizeVerCursor) {
                // The event position is relative to the marker, so adding the marker's y gives the
                // new top in the parent's coordinates. A top at or above the grid's own top is
                // ignored.
                const int top = marcador->y() + static_cast<QMouseEvent*>(event)->position().toPoint().y();
                if (top > y()) SigueMarcador(marcador, top);
            }
            return true;
        }
        // The release restores the arrow cursor, which stops further moves from dragging, hides
        // the hint and snaps the marker.
        case QEvent::MouseButtonRelease:
            CursorPantalla::Pon(Qt::ArrowCursor);
            pista_->hide();
            Ajusta(marcador);
            return true;
        default: return TIBShape::eventFilter(objeto, event);
    }
}

// Draws a crosshair across the whole parent through (x, y) and raises it above the other children;
// without a parent nothing happens.
void TIBCuadricula::MuestraGuias(int x, int y) {
    QWidget* padre = parentWidget();
    if (!padre) return;
    for (TIBShape* guia : {guiaH_, guiaV_}) {
        if (guia->parentWidget() != padre) guia->setParent(padre);
    }
    guiaH_->setGeometry(0, y, padre->width(), 1);
    guiaV_->setGeometry(x, 0, 1, padre->height());
    guiaH_->show();
    guiaV_->show();
    guiaH_->raise();
    guiaV_->raise();
}

void TIBCuadricula::OcultaGuias() {
    guiaH_->hide();
    guiaV_->hide();
}
