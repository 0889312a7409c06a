/*
 * Draws one agenda in three views that share a ManejadorAgenda: a day grid with selectable rows
 * and draggable appointment boxes, a seven-day strip, and a six-week month grid. VistaAgenda holds
 * the date shown and repaints on the manager's Cambiado. Each view asks DelDia for the day's
 * appointments on every paint and keeps no copy. In the day view, VistaDiaria holds the row
 * geometry (HoraInicio, HoraFin, Granularidad) and the selection (desde_, hasta_ and cita_).
 * LienzoDiario, inside a scroll area, paints from them and changes them from the mouse and keys. A
 * drag moves an appointment by whole rows and stores it with Graba on release.
 */
#include "ClienteServidor/Facturacion/utilidades/VistasAgenda.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>
#include <vector>

#include "ClienteServidor/Facturacion/utilidades/ManejadorAgenda.h"
#include "IBObjetos/core/FuncionesFechas.h"

namespace {

// Monday first: index d is column d, which is Qt's dayOfWeek minus one.
const char* const kDias[] = {"Lunes", "Martes", "Miércoles", "Jueves", "Viernes", "Sábado", "Domingo"};
const char* const kDiasCortos[] = {"Lun", "Mar", "Mié", "Jue", "Vie", "Sáb", "Dom"};

const QColor kFondoCita(214, 232, 255);
const QColor kBordeCita(70, 110, 170);
const QColor kFondoElegida(255, 236, 179);
const QColor kBordeElegida(200, 120, 0);
const QColor kPrincipal(255, 255, 255);
const QColor kFueraPrincipal(234, 236, 240);
const QColor kSeleccion(173, 205, 245);

// Pixel width of the hour column on the left of the day grid. The canvas zone, the row rectangles
// and the header's left margin are all offset from it.
constexpr int kMargenHoras = 58;

QString TextoHora(const QTime& t) { return t.toString(QStringLiteral("hh:mm")); }

// Minutes since midnight; seconds are dropped.
int MinutosDia(const QTime& t) { return t.hour() * 60 + t.minute(); }

// The reminder's state: an alarm clock, lit when on, crossed out when off; a star when the
// appointment has changes not stored yet.
void PintaEstado(QPainter& p, const CitaAgenda& c, const QRect& caja) {
    const int lado = 11;
    QRect r(caja.right() - lado - 3, caja.top() + 3, lado, lado);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(c.Alarma ? QColor(120, 70, 0) : QColor(140, 140, 140), 1.2));
    p.setBrush(c.Alarma ? QColor(250, 175, 40) : Qt::NoBrush);
    p.drawEllipse(r);
    const QPointF centro = QRectF(r).center();
    p.drawLine(centro, centro + QPointF(0, -3.5));
    p.drawLine(centro, centro + QPointF(2.5, 0));
    if (!c.Alarma) p.drawLine(r.topLeft(), r.bottomRight());
    if (c.Modificada) {
        p.setPen(QColor(200, 0, 0));
        QFont f = p.font();
        f.setBold(true);
        p.setFont(f);
        p.drawText(QRect(r.left() - lado - 2, r.top() - 2, lado, lado + 4), Qt::AlignCenter, QStringLiteral("*"));
    }
    p.restore();
}

}  // namespace

// ---------------------------------------------------------------------------------------------

VistaAgenda::VistaAgenda(ManejadorAgenda& Manejador, QWidget* parent) : QWidget(parent), manejador_(Manejador) {
    // Any change in the manager repaints the view.
    connect(&manejador_, &ManejadorAgenda::Cambiado, this, [this] { update(); });
}

// The date is stored as given. An invalid date leaves the week and month views blank and the day
// view without boxes.
void VistaAgenda::PonFecha(const QDate& Dia) {
    fecha_ = Dia;
    update();
}

// ---------------------------------------------------------------------------------------------
// The day's canvas: rows, appointments, selection, the mouse and the keys.

class LienzoDiario : public QWidget {
public:
    // StrongFocus lets both a click and Tab give the canvas the keys. Its parent changes once the
    // scroll area takes it as its widget.
    explicit LienzoDiario(VistaDiaria& Vista) : QWidget(&Vista), v_(Vista) {
        setFocusPolicy(Qt::StrongFocus);
        setMouseTracking(false);
    }

    int AltoFila() const { return fontMetrics().height() + 8; }
    // Worked example: with HoraInicio 08:00, Granularidad 30 and rows 24 pixels high, 09:15 is 75
    // minutes in, so 75*24/30=60 pixels. Times outside the grid are clamped to its top or bottom.
    int Y(const QTime& t) const {
        const int minutos = MinutosDia(t) - MinutosDia(v_.HoraInicio);
        return qBound(0, minutos * AltoFila() / v_.Granularidad, v_.Filas() * AltoFila());
    }
    // The zone runs from just past the hour column to 4 pixels short of the right edge.
    QRect Zona() const { return QRect(kMargenHoras + 2, 0, width() - kMargenHoras - 6, height()); }

    struct Caja {
        const CitaAgenda* cita;
        QRect rect;
    };
    // The appointments of the day as boxes: overlapping ones share the width side by side.
    std::vector<Caja> Cajas() const {
        std::vector<Caja> cajas;
        const QDate dia = v_.Fecha();
        if (!dia.isValid()) return cajas;
        const auto citas = v_.Manejador().DelDia(v_.Agenda, dia);
        const QRect zona = Zona();
        struct Tramo {
            const CitaAgenda* cita;
            int y1, y2, carril;
        };
        std::vector<Tramo> tramos;
        for (const CitaAgenda* c : citas) {
            // An appointment spanning midnight is cut to 00:00 on its later days and to 23:59 on
            // its earlier ones.
            const QTime inicio = c->Inicio.date() < dia ? QTime(0, 0) : c->Inicio.time();
            const QTime fin = c->Fin.date() > dia ? QTime(23, 59) : c->Fin.time();
            int y1 = Y(inicio), y2 = Y(fin);
            // While it is being dragged, only the box moves, by whole rows; the appointment's
            // times stay unchanged until release.
            if (arrastre_.activo && arrastre_.cita == c->Identificador) {
                y1 += arrastre_.filas * AltoFila();
                y2 += arrastre_.filas * AltoFila();
            }
            y2 = std::max(y2, y1 + AltoFila() / 2);
            tramos.push_back({c, y1, y2, 0});
        }
        // Sorting by top edge lets a single pass build the overlap groups and assign lanes.
        std::sort(tramos.begin(), tramos.end(), [](const Tramo& a, const Tramo& b) { return a.y1 < b.y1; });
        size_t i = 0;
        while (i < tramos.size()) {
            // One group of appointments that overlap each other, directly or through another.
            size_t j = i;
            int finGrupo = tramos[i].y2;
            std::vector<int> finCarriles;
            for (; j < tramos.size() && (j == i || tramos[j].y1 < finGrupo); ++j) {
                // Each box takes the first lane whose last box has ended by its top, or a new lane
                // if none has. Example: A 9:00-10:00, B 9:30-10:30, C 10:00-11:00. A takes lane 0,
                // B takes lane 1, and C reuses lane 0, so the group has two lanes.
                size_t carril = 0;
                while (carril < finCarriles.size() && finCarriles[carril] > tramos[j].y1) ++carril;
                if (carril == finCarriles.size()) finCarriles.push_back(0);
                finCarriles[carril] = tramos[j].y2;
                tramos[j].carril = static_cast<int>(carril);
                finGrupo = std::max(finGrupo, tramos[j].y2);
            }
            const int carriles = static_cast<int>(finCarriles.size());
            // Every box in the group gets an equal share of the zone's width, whatever its lane.
            // With two lanes in a 300-pixel zone, each box is 150 wide less a 2-pixel gap.
            const int ancho = zona.width() / carriles;
            for (size_t k = i; k < j; ++k)
                cajas.push_back({tramos[k].cita, QRect(zona.left() + tramos[k].carril * ancho, tramos[k].y1, ancho - 2,
                                                       tramos[k].y2 - tramos[k].y1 - 1)});
            i = j;
        }
        return cajas;
    }
    // Searching in reverse finds the box drawn last, so the one on top under the point wins.
    const CitaAgenda* CitaEn(const QPoint& punto) const {
        const auto cajas = Cajas();
        for (auto it = cajas.rbegin(); it != cajas.rend(); ++it)
            if (it->rect.contains(punto)) return it->cita;
        return nullptr;
    }
    // Clamps any y, including ones below the grid, to a valid row.
    int FilaEn(int y) const { return qBound(0, y / AltoFila(), v_.Filas() - 1); }

    QSize sizeHint() const override { return QSize(360, v_.Filas() * AltoFila()); }
    QSize minimumSizeHint() const override { return QSize(200, v_.Filas() * AltoFila()); }

    // The drag in progress: the appointment's identifier, the y where the button went down, and
    // the row offset drawn so far.
    struct Arrastre {
        bool activo = false;
        QString cita;
        int yPulsado = 0;
        int filas = 0;
    };
    Arrastre arrastre_;
    bool seleccionando_ = false;
    // The row where a range selection started, or -1 when none has.
    int ancla_ = -1;

protected:
    // Paint order: row backgrounds (selection colour over inside and outside main hours), the hour
    // column with bold labels on the hour, solid lines on the hour and dotted ones between, then
    // the boxes, then the dashed focus outline.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        const int alto = AltoFila();
        const int filas = v_.Filas();
        const QRect zona = Zona();
        for (int f = 0; f < filas; ++f) {
            const QRect fila(0, f * alto, width(), alto);
            const QTime hora = v_.HoraFila(f);
            const bool principal = hora >= v_.InicioPrincipal && hora < v_.FinPrincipal;
            const bool elegida = v_.SeleccionValida() && f >= v_.desde_ && f <= v_.hasta_;
            p.fillRect(QRect(zona.left(), fila.top(), width() - zona.left(), alto),
                       elegida ? kSeleccion : (principal ? kPrincipal : kFueraPrincipal));
            p.fillRect(QRect(0, fila.top(), kMargenHoras, alto), palette().button());
            const bool enPunto = hora.minute() == 0;
            p.setPen(enPunto ? palette().color(QPalette::Text) : palette().color(QPalette::PlaceholderText));
            QFont f0 = font();
            f0.setBold(enPunto);
            p.setFont(f0);
            p.drawText(QRect(0, fila.top(), kMargenHoras - 6, alto), Qt::AlignRight | Qt::AlignVCenter,
                       TextoHora(hora));
            p.setPen(QPen(enPunto ? QColor(170, 175, 185) : QColor(215, 218, 224), 1,
                          enPunto ? Qt::SolidLine : Qt::DotLine));
            p.drawLine(zona.left() - 2, fila.top(), width(), fila.top());
        }
        p.setFont(font());
        p.setPen(QColor(170, 175, 185));
        p.drawLine(kMargenHoras, 0, kMargenHoras, height());

        for (const Caja& c : Cajas()) {
            const bool elegida = c.cita->Identificador == v_.cita_;
            p.setPen(QPen(elegida ? kBordeElegida : kBordeCita, elegida ? 2 : 1));
            p.setBrush(elegida ? kFondoElegida : kFondoCita);
            p.drawRect(c.rect);
            p.fillRect(QRect(c.rect.left(), c.rect.top(), 5, c.rect.height()), elegida ? kBordeElegida : kBordeCita);
            // The text stops 32 pixels short of the right edge, leaving room for the alarm and
            // change marks.
            const QRect texto = c.rect.adjusted(9, 2, -32, -2);
            QFont negrita = font();
            negrita.setBold(true);
            p.setPen(palette().color(QPalette::Text));
            p.setFont(negrita);
            const QString horas =
                TextoHora(c.cita->Inicio.time()) + QStringLiteral(" - ") + TextoHora(c.cita->Fin.time());
            const int alto1 = QFontMetrics(negrita).height();
            p.drawText(QRect(texto.left(), texto.top(), texto.width(), alto1), Qt::AlignLeft | Qt::AlignVCenter, horas);
            p.setFont(font());
            const QRect resto(texto.left(), texto.top() + alto1, texto.width(), texto.height() - alto1);
            // When the box has room for a second line, the description wraps beneath the times.
            // Otherwise it is elided on the times' line, 8 pixels after them.
            if (resto.height() >= fontMetrics().height())
                p.drawText(resto, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, c.cita->Descripcion);
            else
                p.drawText(QRect(texto.left() + QFontMetrics(negrita).horizontalAdvance(horas) + 8, texto.top(),
                                 texto.width() - QFontMetrics(negrita).horizontalAdvance(horas) - 8, alto1),
                           Qt::AlignLeft | Qt::AlignVCenter,
                           fontMetrics().elidedText(c.cita->Descripcion.simplified(), Qt::ElideRight,
                                                    texto.width() - QFontMetrics(negrita).horizontalAdvance(horas) -
                                                        8));
            PintaEstado(p, *c.cita, c.rect);
        }
        // The dashed outline shows the row selection only while the canvas has the focus.
        if (hasFocus() && v_.SeleccionValida()) {
            p.setPen(QPen(palette().color(QPalette::Highlight), 1, Qt::DashLine));
            p.setBrush(Qt::NoBrush);
            p.drawRect(QRect(zona.left(), v_.desde_ * alto, zona.width() + 3, (v_.hasta_ - v_.desde_ + 1) * alto - 1));
        }
    }

    // Any button takes the focus, but only the left one acts. A press on a box selects that
    // appointment and starts a drag of zero rows. A press on empty rows clears the appointment and
    // starts a row selection anchored at that row.
    void mousePressEvent(QMouseEvent* e) override {
        setFocus(Qt::MouseFocusReason);
        if (e->button() != Qt::LeftButton) return;
        const QPoint punto = e->position().toPoint();
        if (const CitaAgenda* c = CitaEn(punto)) {
            v_.SeleccionaCita(c->Identificador);
            arrastre_ = {true, c->Identificador, punto.y(), 0};
            return;
        }
        v_.cita_.clear();
        ancla_ = FilaEn(punto.y());
        seleccionando_ = true;
        v_.SeleccionaFilas(ancla_, ancla_);
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        const int y = e->position().toPoint().y();
        if (arrastre_.activo) {
            const CitaAgenda* c = v_.Manejador().Busca(arrastre_.cita);
            if (!c) return;
            // Example: with 24-pixel rows, a move of 37 pixels rounds 1.54 up to 2 rows. If the
            // appointment starts in row 3 of 20, the offset is clamped to -3..16.
            int filas = qRound(double(y - arrastre_.yPulsado) / AltoFila());
            // The start stays inside the grid.
            const int fila = v_.FilaDeHora(c->Inicio.time());
            filas = qBound(-fila, filas, v_.Filas() - 1 - fila);
            // Repainting only when the row offset changes avoids redrawing on every pixel of
            // movement.
            if (filas != arrastre_.filas) {
                arrastre_.filas = filas;
                update();
            }
            return;
        }
        // Extends the selection from the anchor to the row under the pointer, in either direction.
        if (seleccionando_) v_.SeleccionaFilas(ancla_, FilaEn(y));
    }
    void mouseReleaseEvent(QMouseEvent*) override {
        seleccionando_ = false;
        if (!arrastre_.activo) return;
        // The drag is copied and cleared before the appointment changes, so Cajas no longer adds
        // the old offset on top of the new times.
        const Arrastre a = arrastre_;
        arrastre_ = {};
        CitaAgenda* c = v_.Manejador().Busca(a.cita);
        // A release on the starting row, or after the appointment has vanished, stores nothing.
        if (!c || a.filas == 0) {
            update();
            return;
        }
        // Moved: the same length from the new start, stored at once.
        const qint64 segundos = qint64(a.filas) * v_.Granularidad * 60;
        c->Inicio = c->Inicio.addSecs(segundos);
        c->Fin = c->Fin.addSecs(segundos);
        c->Modificada = true;
        // The selection is moved first so it follows the appointment to its new rows before Graba
        // stores it.
        v_.SeleccionaCita(c->Identificador);
        v_.Manejador().Graba(*c);
    }
    // The first press of the double-click has already set the selection or the appointment. Any
    // drag or selection gesture is dropped, and Abre fires only when rows are selected.
    void mouseDoubleClickEvent(QMouseEvent* e) override {
        if (e->button() != Qt::LeftButton) return;
        arrastre_ = {};
        seleccionando_ = false;
        if (v_.SeleccionValida()) emit v_.Abre();
    }
    void keyPressEvent(QKeyEvent* e) override {
        const int filas = v_.Filas();
        switch (e->key()) {
            case Qt::Key_Up:
            case Qt::Key_Down: {
                // Up and Down drop the selected appointment. With no selection they start at row
                // 0. Without Shift the selection collapses to one row, one above its top or one
                // below its bottom.
                const int paso = e->key() == Qt::Key_Up ? -1 : 1;
                v_.cita_.clear();
                if (!v_.SeleccionValida()) {
                    ancla_ = 0;
                    v_.SeleccionaFilas(0, 0);
                } else if (e->modifiers() & Qt::ShiftModifier) {
                    // A selection made by SeleccionaCita has no anchor, so its top row becomes the
                    // anchor.
                    if (ancla_ < 0) ancla_ = v_.desde_;
                    // The end away from the anchor moves. With the anchor at 5 and 5..8 selected,
                    // Shift+Down gives 5..9. With the anchor at 8, Shift+Up gives 4..8 once
                    // SeleccionaFilas reorders the ends.
                    const int extremo = ancla_ == v_.desde_ ? v_.hasta_ : v_.desde_;
                    v_.SeleccionaFilas(ancla_, qBound(0, extremo + paso, filas - 1));
                } else {
                    const int fila = qBound(0, (paso < 0 ? v_.desde_ : v_.hasta_) + paso, filas - 1);
                    ancla_ = fila;
                    v_.SeleccionaFilas(fila, fila);
                }
                // Scrolls so the middle of the selection, plus one row of margin, is visible.
                v_.desplaza_->ensureVisible(0, (v_.desde_ + v_.hasta_ + 1) * AltoFila() / 2, 0, AltoFila());
                return;
            }
            // Enter opens the selection. Without one, the key goes on to the base class.
            case Qt::Key_Return:
            case Qt::Key_Enter:
                if (v_.SeleccionValida()) {
                    emit v_.Abre();
                    return;
                }
                break;
            default: break;
        }
        QWidget::keyPressEvent(e);
    }
    // Repaints to show or hide the dashed outline.
    void focusInEvent(QFocusEvent* e) override {
        QWidget::focusInEvent(e);
        update();
    }
    void focusOutEvent(QFocusEvent* e) override {
        QWidget::focusOutEvent(e);
        update();
    }

private:
    VistaDiaria& v_;
};

// ---------------------------------------------------------------------------------------------

VistaDiaria::VistaDiaria(ManejadorAgenda& Manejador, QWidget* parent) : VistaAgenda(Manejador, parent) {
    auto* capa = new QVBoxLayout(this);
    capa->setContentsMargins(0, 0, 0, 0);
    capa->setSpacing(0);
    auto* cabecera = new QWidget(this);
    auto* c = new QVBoxLayout(cabecera);
    // The left margin matches the hour column, so the title and agenda labels centre over the
    // appointment zone.
    c->setContentsMargins(kMargenHoras + 2, 3, 4, 3);
    c->setSpacing(0);
    titulo_ = new QLabel(cabecera);
    titulo_->setObjectName(QStringLiteral("TituloDiario"));
    titulo_->setAlignment(Qt::AlignCenter);
    QFont f = titulo_->font();
    f.setBold(true);
    titulo_->setFont(f);
    agenda_ = new QLabel(cabecera);
    agenda_->setObjectName(QStringLiteral("AgendaDiario"));
    agenda_->setAlignment(Qt::AlignCenter);
    c->addWidget(titulo_);
    c->addWidget(agenda_);
    cabecera->setAutoFillBackground(true);
    cabecera->setBackgroundRole(QPalette::Button);
    capa->addWidget(cabecera);

    desplaza_ = new QScrollArea(this);
    desplaza_->setWidgetResizable(true);
    desplaza_->setFrameShape(QFrame::NoFrame);
    lienzo_ = new LienzoDiario(*this);
    lienzo_->setObjectName(QStringLiteral("LienzoDiario"));
    desplaza_->setWidget(lienzo_);
    // Focus given to the view or to the scroll area lands on the canvas, where the keys are
    // handled.
    desplaza_->setFocusProxy(lienzo_);
    setFocusProxy(lienzo_);
    capa->addWidget(desplaza_, 1);
    // The agenda label is refreshed along with the canvas, since Agenda may have changed with the
    // data.
    connect(&manejador_, &ManejadorAgenda::Cambiado, lienzo_, [this] {
        agenda_->setText(Agenda);
        lienzo_->update();
    });
}

VistaDiaria::~VistaDiaria() = default;

void VistaDiaria::PonTitulo(const QString& Titulo) { titulo_->setText(Titulo); }

QString VistaDiaria::Titulo() const { return titulo_->text(); }

// Pending changes are stored before anything else. A new day clears the selected appointment and
// rows, while the same day keeps them.
void VistaDiaria::PonFecha(const QDate& Dia) {
    manejador_.GrabaPendientes();
    if (Dia != fecha_) {
        cita_.clear();
        QuitaSeleccion();
    }
    agenda_->setText(Agenda);
    VistaAgenda::PonFecha(Dia);
    lienzo_->update();
}

// Counts both ends of the span. For example, 08:00 to 20:00 in steps of 30 is 721 minutes, and
// (721+29)/30 gives 25 rows, the last one starting at 20:00. There is always at least one row.
int VistaDiaria::Filas() const {
    const int minutos = MinutosDia(HoraFin) - MinutosDia(HoraInicio) + 1;
    return std::max(1, (minutos + Granularidad - 1) / Granularidad);
}

// QTime wraps past midnight, so rows beyond 24:00 read as early-morning times.
QTime VistaDiaria::HoraFila(int Fila) const { return HoraInicio.addSecs(qint64(Fila) * Granularidad * 60); }

// Example: 09:45 with a start of 08:00 and steps of 30 is 105/30, which is row 3. Times outside
// the grid are clamped to the first or last row.
int VistaDiaria::FilaDeHora(const QTime& Hora) const {
    return qBound(0, (MinutosDia(Hora) - MinutosDia(HoraInicio)) / Granularidad, Filas() - 1);
}

// The ends may come in either order. Both are clamped to the grid, so desde_ never exceeds hasta_.
void VistaDiaria::SeleccionaFilas(int Desde, int Hasta) {
    if (Desde > Hasta) std::swap(Desde, Hasta);
    desde_ = qBound(0, Desde, Filas() - 1);
    hasta_ = qBound(0, Hasta, Filas() - 1);
    lienzo_->update();
}

void VistaDiaria::QuitaSeleccion() {
    desde_ = hasta_ = -1;
    lienzo_->update();
}

QDateTime VistaDiaria::InicioSeleccion() const {
    if (!SeleccionValida()) return {};
    return QDateTime(fecha_, HoraFila(desde_));
}

// Example: with 08:00 and steps of 30, hasta_ 3 ends at 10:00. On the last row the end is HoraFin
// and not a row later.
QDateTime VistaDiaria::FinSeleccion() const {
    if (!SeleccionValida()) return {};
    // The last row of the day ends at the grid's end, not past midnight.
    const QTime fin = hasta_ == Filas() - 1 ? HoraFin : HoraFila(hasta_ + 1);
    return QDateTime(fecha_, fin);
}

// An empty identifier returns null without asking the manager.
CitaAgenda* VistaDiaria::CitaSeleccionada() const { return cita_.isEmpty() ? nullptr : manejador_.Busca(cita_); }

// Rows are selected only when the appointment starts on the day shown; otherwise only cita_
// changes.
void VistaDiaria::SeleccionaCita(const QString& Identificador) {
    cita_ = Identificador;
    if (const CitaAgenda* c = CitaSeleccionada(); c && c->Inicio.date() == fecha_) {
        const int desde = FilaDeHora(c->Inicio.time());
        // An end on the hour closes the row before it.
        const int hasta = std::max(desde, FilaDeHora(c->Fin.time().addSecs(-60)));
        SeleccionaFilas(desde, hasta);
    }
    lienzo_->update();
}

QWidget* VistaDiaria::Lienzo() const { return lienzo_; }

// The on-screen rectangle of a row in canvas coordinates, matching Zona's left and right edges.
QRect VistaDiaria::RectanguloFila(int Fila) const {
    return QRect(kMargenHoras + 2, Fila * lienzo_->AltoFila(), lienzo_->width() - kMargenHoras - 6,
                 lienzo_->AltoFila());
}

// Returns an empty rectangle when the appointment has no box on the day shown.
QRect VistaDiaria::RectanguloCita(const QString& Identificador) const {
    for (const auto& c : lienzo_->Cajas())
        if (c.cita->Identificador == Identificador) return c.rect;
    return {};
}

// ---------------------------------------------------------------------------------------------

VistaSemanal::VistaSemanal(ManejadorAgenda& Manejador, QWidget* parent) : VistaAgenda(Manejador, parent) {
    setMinimumSize(420, 240);
}

// dayOfWeek is 1 for Monday, so a Thursday (4) steps back 3 days.
QDate VistaSemanal::Lunes() const { return fecha_.isValid() ? fecha_.addDays(1 - fecha_.dayOfWeek()) : QDate(); }

// Seven columns from the Monday of the date's week. The chosen day's header is highlighted and the
// weekend days are tinted. Each appointment is a two-line box (times, then an elided description)
// stacked from the top of its column.
void VistaSemanal::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), palette().base());
    if (!fecha_.isValid()) return;
    const QDate lunes = Lunes();
    const int ancho = width() / 7;
    const int altoCabecera = fontMetrics().height() * 2 + 8;
    const int altoLinea = fontMetrics().height() + 6;
    QFont negrita = font();
    negrita.setBold(true);
    for (int d = 0; d < 7; ++d) {
        const QDate dia = lunes.addDays(d);
        // The last column takes the rounding remainder. For example, a width of 425 gives six
        // columns of 60 and a last one of 65.
        const QRect columna(d * ancho, 0, d == 6 ? width() - 6 * ancho : ancho, height());
        const bool elegido = dia == fecha_;
        const QRect cabecera(columna.left(), 0, columna.width(), altoCabecera);
        p.fillRect(cabecera, elegido ? kSeleccion : palette().button().color());
        if (dia.dayOfWeek() >= 6) p.fillRect(columna.adjusted(0, altoCabecera, 0, 0), kFueraPrincipal);
        p.setPen(palette().color(QPalette::Text));
        p.setFont(negrita);
        p.drawText(cabecera.adjusted(2, 4, -2, -altoCabecera / 2), Qt::AlignCenter, QString::fromUtf8(kDias[d]));
        p.setFont(font());
        p.drawText(cabecera.adjusted(2, altoCabecera / 2, -2, -2), Qt::AlignCenter, FuncionesFechas::FechaCorta(dia));
        int y = altoCabecera + 4;
        for (const CitaAgenda* c : manejador_.DelDia(Agenda, dia)) {
            // Once the next box's first line would pass the bottom, an ellipsis marks the hidden
            // appointments and the column stops.
            if (y + altoLinea > height()) {
                p.drawText(QRect(columna.left() + 4, height() - altoLinea, columna.width() - 8, altoLinea),
                           Qt::AlignCenter, QStringLiteral("…"));
                break;
            }
            const QRect caja(columna.left() + 3, y, columna.width() - 6, altoLinea * 2 - 2);
            p.setPen(kBordeCita);
            p.setBrush(kFondoCita);
            p.drawRect(caja);
            p.fillRect(QRect(caja.left(), caja.top(), 4, caja.height()), kBordeCita);
            p.setPen(palette().color(QPalette::Text));
            p.setFont(negrita);
            p.drawText(QRect(caja.left() + 7, caja.top() + 1, caja.width() - 24, altoLinea - 2),
                       Qt::AlignLeft | Qt::AlignVCenter,
                       TextoHora(c->Inicio.time()) + QStringLiteral(" - ") + TextoHora(c->Fin.time()));
            p.setFont(font());
            p.drawText(QRect(caja.left() + 7, caja.top() + altoLinea - 2, caja.width() - 10, altoLinea - 2),
                       Qt::AlignLeft | Qt::AlignVCenter,
                       fontMetrics().elidedText(c->Descripcion.simplified(), Qt::ElideRight, caja.width() - 10));
            PintaEstado(p, *c, caja);
            y += altoLinea * 2 + 2;
        }
        p.setPen(QColor(170, 175, 185));
        p.drawLine(columna.right(), 0, columna.right(), height());
    }
    p.drawLine(0, altoCabecera, width(), altoCabecera);
}

// ---------------------------------------------------------------------------------------------

VistaMensual::VistaMensual(ManejadorAgenda& Manejador, QWidget* parent) : VistaAgenda(Manejador, parent) {
    setMinimumSize(420, 300);
}

// The Monday on or before the first of the month. For example, a month starting on a Thursday
// begins the grid 3 days earlier.
QDate VistaMensual::PrimerDia() const {
    if (!fecha_.isValid()) return {};
    const QDate uno(fecha_.year(), fecha_.month(), 1);
    return uno.addDays(1 - uno.dayOfWeek());
}

// Always six weeks, 42 cells, from PrimerDia. Cells outside the month are grey and the chosen day
// is highlighted. Each cell lists one line per appointment (start time and description) for as
// long as the lines fit.
void VistaMensual::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), palette().base());
    if (!fecha_.isValid()) return;
    QFont negrita = font();
    negrita.setBold(true);
    const int altoTitulo = fontMetrics().height() + 10;
    const int altoDias = fontMetrics().height() + 6;
    p.fillRect(QRect(0, 0, width(), altoTitulo + altoDias), palette().button());
    p.setPen(palette().color(QPalette::Text));
    p.setFont(negrita);
    p.drawText(QRect(0, 0, width(), altoTitulo), Qt::AlignCenter,
               FuncionesFechas::NombreMes(fecha_.month()) + QLatin1Char(' ') + QString::number(fecha_.year()));
    const int ancho = width() / 7;
    for (int d = 0; d < 7; ++d)
        p.drawText(QRect(d * ancho, altoTitulo, ancho, altoDias), Qt::AlignCenter, QString::fromUtf8(kDiasCortos[d]));
    p.setFont(font());
    const int arriba = altoTitulo + altoDias;
    const int alto = (height() - arriba) / 6;
    const int altoLinea = fontMetrics().height() + 2;
    const QDate primero = PrimerDia();
    for (int semana = 0; semana < 6; ++semana) {
        for (int d = 0; d < 7; ++d) {
            const QDate dia = primero.addDays(semana * 7 + d);
            const QRect celda(d * ancho, arriba + semana * alto, d == 6 ? width() - 6 * ancho : ancho, alto);
            const bool delMes = dia.month() == fecha_.month();
            p.fillRect(celda, dia == fecha_ ? kSeleccion : (delMes ? palette().base().color() : kFueraPrincipal));
            p.setPen(QColor(170, 175, 185));
            p.setBrush(Qt::NoBrush);
            p.drawRect(celda.adjusted(0, 0, -1, -1));
            p.setPen(delMes ? palette().color(QPalette::Text) : palette().color(QPalette::PlaceholderText));
            p.setFont(dia == fecha_ ? negrita : font());
            p.drawText(celda.adjusted(2, 1, -4, 0), Qt::AlignRight | Qt::AlignTop, QString::number(dia.day()));
            p.setFont(font());
            p.setPen(palette().color(QPalette::Text));
            int y = celda.top() + altoLinea + 2;
            const auto citas = manejador_.DelDia(Agenda, dia);
            for (size_t i = 0; i < citas.size(); ++i) {
                // When there is no room for a line after this one and more appointments remain, an
                // ellipsis takes this line's place. The last appointment is still drawn in that
                // position.
                const bool ultima = y + 2 * altoLinea > celda.bottom();
                if (ultima && i + 1 < citas.size()) {
                    p.drawText(QRect(celda.left() + 3, y, celda.width() - 6, altoLinea), Qt::AlignLeft,
                               QStringLiteral("…"));
                    break;
                }
                // Stops when even this line would pass the cell's bottom.
                if (y + altoLinea > celda.bottom()) break;
                const QRect linea(celda.left() + 3, y, celda.width() - 6, altoLinea);
                p.fillRect(linea, kFondoCita);
                p.fillRect(QRect(linea.left(), linea.top(), 3, linea.height()), kBordeCita);
                const QString texto =
                    TextoHora(citas[i]->Inicio.time()) + QLatin1Char(' ') + citas[i]->Descripcion.simplified();
                p.drawText(linea.adjusted(5, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter,
                           fontMetrics().elidedText(texto, Qt::ElideRight, linea.width() - 7));
                y += altoLinea + 1;
            }
        }
    }
}
