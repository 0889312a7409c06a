/*
 * Builds the record navigator: ten flat buttons in fixed places, with separators and edge lines,
 * each running a published handler. Loaded and every later update disable a button that has no
 * handler. With a data source followed through SigueA, the source's signals re-check each button
 * against the dataset's state, row count and read-only flag. Pictures come from the picture
 * folder, or are drawn by the program when a file is missing. Keys reach ProcesaTecla from the
 * form or, after VistaPreviaTeclas, through an application-wide event filter.
 */
#include "IBObjetos/ui/TIBNavegador.h"

#include <QApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>
#include <QToolButton>

#include "IBObjetos/core/FuenteDatos.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/DataSet.h"
#include "IBObjetos/ui/ControlesComunes.h"
#include "IBObjetos/ui/PrimeraEntregaTecla.h"
#include "IBObjetos/ui/RegistroUi.h"

namespace {

// pista becomes the tooltip. izquierda and ancho place the button in pixels from the navigator's
// left edge. fichero is looked up in the picture folder.
struct DatosBoton {
    const char* pista;
    int izquierda;
    int ancho;
    const char* fichero;
};

// Place and picture file of each button; the gaps leave room for the separators.
constexpr DatosBoton kBotones[TIBNavegador::NumeroBotones] = {
    {"Primero", 4, 22, "Primero.bmp"},     {"Anterior", 27, 22, "Anterior.bmp"},
    {"Siguiente", 49, 22, "Siguiente.bmp"}, {"Ultimo", 71, 22, "Ultimo.bmp"},
    {"Buscar", 120, 23, "Buscar.bmp"},     {"Refrescar", 146, 23, "Refresco.bmp"},
    {"Nuevo", 193, 23, "Nuevo.bmp"},       {"Modificar", 219, 23, "Editar.bmp"},
    {"Imprimir", 245, 23, "Impresora.bmp"}, {"Borrar", 287, 23, "Papelera1.bmp"},
};
// Every button is 22 px high and 4 px from the top. The separators split the moves, search and
// refresh, new/edit/print, and delete groups: for example 105 lies between Ultimo ending at 93 and
// Buscar at 120.
constexpr int kArriba = 4;
constexpr int kAlto = 22;
constexpr int kSeparadores[3] = {105, 181, 280};

// The program's own 16 x 16 pictures, used when the installation has no file for a button.
QPixmap DibujoPropio(int boton) {
    // The background is transparent, so only the shape shows on the raised button.
    QPixmap p(16, 16);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    const QColor azul(0, 64, 160);
    g.setPen(Qt::NoPen);
    g.setBrush(azul);
    // Draws a 6 px wide, 10 px high triangle. With izquierda it points left with its tip at x;
    // otherwise it points right with its tip at x + 6.
    auto triangulo = [&](double x, bool izquierda) {
        QPolygonF t;
        if (izquierda)
            t << QPointF(x, 8) << QPointF(x + 6, 3) << QPointF(x + 6, 13);
        else
            t << QPointF(x + 6, 8) << QPointF(x, 3) << QPointF(x, 13);
        g.drawPolygon(t);
    };
    // The cases follow the button enum while Crea passes the index into kBotones, so both must
    // list the buttons in the same order.
    switch (boton) {
    case TIBNavegador::bnPrimero:
        g.drawRect(QRectF(3, 3, 2, 10));
        triangulo(6, true);
        break;
    case TIBNavegador::bnAnterior:
        triangulo(5, true);
        break;
    case TIBNavegador::bnSiguiente:
        triangulo(5, false);
        break;
    case TIBNavegador::bnUltimo:
        triangulo(4, false);
        g.drawRect(QRectF(11, 3, 2, 10));
        break;
    case TIBNavegador::bnBuscar:
        g.setBrush(Qt::NoBrush);
        g.setPen(QPen(azul, 2));
        g.drawEllipse(QRectF(2, 2, 8, 8));
        g.drawLine(QPointF(9, 9), QPointF(14, 14));
        break;
    case TIBNavegador::bnRefrescar: {
        g.setBrush(Qt::NoBrush);
        g.setPen(QPen(QColor(0, 128, 0), 2));
        // Angles are in sixteenths of a degree: the arc starts at 30° and spans 280°, leaving a
        // gap where the arrow head goes.
        g.drawArc(QRectF(3, 3, 10, 10), 30 * 16, 280 * 16);
        g.setPen(Qt::NoPen);
        g.setBrush(QColor(0, 128, 0));
        g.drawPolygon(QPolygonF() << QPointF(10, 1) << QPointF(15, 5) << QPointF(9, 7));
        break;
    }
    case TIBNavegador::bnNuevo:
        g.setBrush(QColor(0, 128, 0));
        g.drawRect(QRectF(7, 2, 2, 12));
        g.drawRect(QRectF(2, 7, 12, 2));
        break;
    case TIBNavegador::bnModificar:
        g.setBrush(QColor(200, 140, 0));
        g.drawPolygon(QPolygonF() << QPointF(2, 14) << QPointF(3, 10) << QPointF(11, 2)
                                  << QPointF(14, 5) << QPointF(6, 13));
        break;
    case TIBNavegador::bnImprimir:
        g.setBrush(Qt::gray);
        g.drawRect(QRectF(1, 6, 14, 6));
        g.setBrush(Qt::white);
        g.setPen(QPen(Qt::darkGray, 1));
        g.drawRect(QRectF(4, 1, 8, 5));
        g.drawRect(QRectF(4, 10, 8, 5));
        break;
    case TIBNavegador::bnBorrar:
        g.setBrush(QColor(150, 0, 0));
        g.drawRect(QRectF(3, 3, 10, 2));
        g.drawRect(QRectF(6, 1, 4, 2));
        g.drawRect(QRectF(4, 6, 8, 9));
        break;
    default:
        break;
    }
    return p;
}

}  // namespace

TIBNavegador::TIBNavegador(QWidget* parent) : QFrame(parent) {
    setFrameShape(QFrame::NoFrame);
    setLineWidth(0);
    move(0, 0);
    Crea();
    // The width comes from the last button, 287 + 23 + 4 = 314 px, and the height is 4 + 22 + 4 =
    // 30 px. The size is fixed, so a layout cannot stretch the buttons apart.
    const int ancho = kBotones[bnBorrar].izquierda + kBotones[bnBorrar].ancho + 4;
    setFixedSize(ancho, kArriba + kAlto + 4);
}

TIBNavegador::~TIBNavegador() = default;

QString TIBNavegador::CarpetaDibujos() { return ::CarpetaDibujos(); }

void TIBNavegador::Crea() {
    // Sunken frame lines serve both as edges and as separators.
    auto linea = [this](QFrame::Shape forma) {
        auto* f = new QFrame(this);
        f->setFrameShape(forma);
        f->setFrameShadow(QFrame::Sunken);
        return f;
    };
    // Edge lines along the top and the bottom, kept there on resize.
    arriba_ = linea(QFrame::HLine);
    abajo_ = linea(QFrame::HLine);

    const QString carpeta = CarpetaDibujos();
    bool avisado = false;
    for (int i = 0; i < NumeroBotones; ++i) {
        const DatosBoton& d = kBotones[i];
        auto* b = new QToolButton(this);
        b->setAutoRaise(true);
        b->setFocusPolicy(Qt::NoFocus);
        b->setToolTip(QString::fromLatin1(d.pista));
        b->setGeometry(d.izquierda, kArriba, d.ancho, kAlto);
        b->setIconSize(QSize(16, 16));
        // The file name is appended straight to the folder, with no separator added here.
        const QString fichero = carpeta + QString::fromLatin1(d.fichero);
        QPixmap dibujo;
        if (QFileInfo::exists(fichero)) {
            // A file that is there but cannot be read is said once; the button stays without a
            // picture and the others are still built.
            if (!dibujo.load(fichero) && !avisado) {
                avisado = true;
                core::mensaje(core::TipoMensaje::Aviso, QStringLiteral("Error Bitmaps"));
            }
        } else {
            // Only a missing file gets the program's own picture.
            dibujo = DibujoPropio(i);
        }
        if (!dibujo.isNull()) b->setIcon(QIcon(dibujo));
        botones_[static_cast<size_t>(i)] = b;
    }
    for (int x : kSeparadores) {
        QFrame* s = linea(QFrame::VLine);
        // Each separator is 3 px wide, inset 1 px from the top and bottom of the button row: y 5,
        // height 20.
        s->setGeometry(x, kArriba + 1, 3, kAlto - 2);
    }

    // Buscar and Refrescar pass the navigator itself as sender; the others pass their button.
    connect(Boton(bnPrimero), &QToolButton::clicked, this, [this] { Lanza(AlPrimero, Boton(bnPrimero)); });
    connect(Boton(bnAnterior), &QToolButton::clicked, this, [this] { Anterior(Boton(bnAnterior)); });
    connect(Boton(bnSiguiente), &QToolButton::clicked, this, [this] { Siguiente(Boton(bnSiguiente)); });
    connect(Boton(bnUltimo), &QToolButton::clicked, this, [this] { Lanza(AlUltimo, Boton(bnUltimo)); });
    connect(Boton(bnBuscar), &QToolButton::clicked, this, [this] { Lanza(AlBuscar, this); });
    connect(Boton(bnRefrescar), &QToolButton::clicked, this, [this] { Refresca(); });
    connect(Boton(bnNuevo), &QToolButton::clicked, this, [this] { Inserta(Boton(bnNuevo)); });
    connect(Boton(bnModificar), &QToolButton::clicked, this, [this] { Modificacion(Boton(bnModificar)); });
    connect(Boton(bnImprimir), &QToolButton::clicked, this, [this] { Lanza(AlImprimir, Boton(bnImprimir)); });
    connect(Boton(bnBorrar), &QToolButton::clicked, this, [this] { Lanza(AlBorrar, Boton(bnBorrar)); });
}

void TIBNavegador::resizeEvent(QResizeEvent* e) {
    QFrame::resizeEvent(e);
    // The 1 px edge lines are set to span the whole width at the top and bottom rows.
    arriba_->setGeometry(0, 0, width(), 1);
    abajo_->setGeometry(0, height() - 1, width(), 1);
}

bool TIBNavegador::Asignado(int boton) const {
    // The array is indexed by the button enum, so its order must follow the enum, and boton must
    // be one of the NumeroBotones buttons.
    const TNotifyEvent* eventos[NumeroBotones] = {&AlPrimero, &AlAnterior, &AlSiguiente, &AlUltimo,
                                                  &AlBuscar,  &AlRefrescar, &AlInsertar, &AlEditar,
                                                  &AlImprimir, &AlBorrar};
    return static_cast<bool>(*eventos[boton]);
}

void TIBNavegador::Loaded() {
    cargado_ = true;
    // Loaded only disables. Buttons with a handler keep their state until ActualizaBotones runs,
    // which happens here only when there is a data source.
    for (int i = 0; i < NumeroBotones; ++i)
        if (!Asignado(i)) Boton(i)->setEnabled(false);
    if (fuente_) ActualizaBotones();
}

void TIBNavegador::SigueA(FuenteDatos* fuente) {
    // Drops every connection from the old source to this navigator, so a replaced source no longer
    // updates it.
    if (fuente_) disconnect(fuente_, nullptr, this, nullptr);
    fuente_ = fuente;
    if (fuente) {
        // Any of these four signals re-checks all the buttons.
        for (auto senal : {&FuenteDatos::dataSetChanged, &FuenteDatos::stateChanged, &FuenteDatos::scrolled,
                           &FuenteDatos::dataChanged})
            connect(fuente, senal, this, &TIBNavegador::ActualizaBotones);
    }
    // This also runs for a null source, which enables every button that has a handler.
    ActualizaBotones();
}

void TIBNavegador::ActualizaBotones() {
    for (int i = 0; i < NumeroBotones; ++i) Boton(i)->setEnabled(Asignado(i) && SegunDatos(i));
}

bool TIBNavegador::SegunDatos(int boton) {
    // Without a data source only the handler decides.
    if (!fuente_) return true;
    fb::DataSet* ds = fuente_->dataSet();
    const bool activo = ds && ds->active();
    // Search and refresh stay usable even when the dataset is closed or missing.
    if (boton == bnBuscar || boton == bnRefrescar) return true;
    if (!activo) return false;
    const fb::DataSetState estado = ds->state();
    const bool insertando = estado == fb::DataSetState::Insert;
    const bool filas = ds->recordCount() > 0;
    const auto* dg = qobject_cast<const TIBDataGet*>(ds);
    const bool soloLectura = dg && dg->SoloLectura;
    switch (boton) {
        // A new row is not among the others yet: from it every move is open (it is saved first).
        case bnPrimero:
        // In Browse on row 1 of 5, First and Previous are off; on row 3 they are on. While
        // inserting they are on whenever the dataset has rows.
        case bnAnterior: return filas && (insertando || (!ds->bof() && ds->recNo() > 1));
        case bnSiguiente:
        case bnUltimo: {
            if (!filas) return false;
            if (insertando) return true;
            try {
                // On the last row Next and Last are off.
                return !ds->atLastRow();
            } catch (const std::exception& e) {
                // The move itself will say what is wrong; until then the buttons stay usable.
                qCWarning(lcUi, "No se pudo leer la fila siguiente de %s: %s", qUtf8Printable(ds->objectName()),
                          e.what());
                return true;
            }
        }
        // Read-only is known only for a TIBDataGet; any other dataset counts as writable.
        case bnNuevo: return !soloLectura;
        // Modify is on only from Browse: not while inserting or already editing.
        case bnModificar: return !soloLectura && filas && estado == fb::DataSetState::Browse;
        // Delete is on for a new row even when the dataset has no saved rows.
        case bnBorrar: return !soloLectura && (filas || insertando);
        default: return true;
    }
}

void TIBNavegador::showEvent(QShowEvent* e) {
    if (!cargado_) Loaded();
    QFrame::showEvent(e);
}

// With no AlInsertar nothing runs, not even AlAcabarInsercion. The after-handler runs once the
// insert handler returns. Modificacion works the same way with AlEditar and AlAcabarEdicion.
void TIBNavegador::Inserta(QObject* sender) {
    if (!AlInsertar) return;
    AlInsertar(sender);
    Lanza(AlAcabarInsercion, sender);
}

void TIBNavegador::Modificacion(QObject* sender) {
    if (!AlEditar) return;
    AlEditar(sender);
    Lanza(AlAcabarEdicion, sender);
}

void TIBNavegador::Refresca() { Lanza(AlRefrescar, this); }

// A null sender is replaced by the navigator, so the handler always gets an object.
void TIBNavegador::Anterior(QObject* sender) { Lanza(AlAnterior, sender ? sender : this); }

void TIBNavegador::Siguiente(QObject* sender) { Lanza(AlSiguiente, sender ? sender : this); }

void TIBNavegador::Edita(QObject* sender) { Modificacion(sender); }

// key is both read and written: it is set to 0 when the key was used, which eventFilter reads as
// consumed. Insert needs no modifier; the letters need Ctrl, with or without other modifiers.
void TIBNavegador::ProcesaTecla(int& key, Qt::KeyboardModifiers shift, QWidget* /*control*/) {
    if (key == Qt::Key_Insert) {
        key = 0;
        Inserta(this);
        return;
    }
    if (!(shift & Qt::ControlModifier)) return;
    // Letters by their upper-case character, whatever case the platform reports.
    const QChar letra = (key > 0 && key < 0x10000) ? QChar(key).toUpper() : QChar();
    struct Atajo {
        char letra;
        TNotifyEvent TIBNavegador::*evento;
    };
    // A matched letter is consumed even when its handler is not set, so that Ctrl combination
    // never reaches the focused control.
    static constexpr Atajo atajos[] = {
        {'B', &TIBNavegador::AlBuscar},  {'I', &TIBNavegador::AlImprimir},
        {'F', &TIBNavegador::AlFiltrar}, {'R', &TIBNavegador::AlRefrescar},
        {'Z', &TIBNavegador::AlDesHacerFiltro}, {'A', &TIBNavegador::AlAcotar},
    };
    for (const Atajo& a : atajos) {
        if (letra != QLatin1Char(a.letra)) continue;
        key = 0;
        Lanza(this->*a.evento, this);
        return;
    }
}

// Only one filter is kept: it is removed from the old form before the new one is stored, and a
// null form turns the preview off.
void TIBNavegador::VistaPreviaTeclas(QWidget* formulario) {
    if (formulario_) qApp->removeEventFilter(this);
    formulario_ = formulario;
    if (formulario_) qApp->installEventFilter(this);
}

bool TIBNavegador::eventFilter(QObject* obj, QEvent* e) {
    // Only key presses on widgets are handled, and only while a form is set; anything else passes
    // on untouched.
    if (e->type() != QEvent::KeyPress || !formulario_ || !obj->isWidgetType()) return false;
    // Keys that PrimeraEntregaTecla turns down for this form and object pass on untouched.
    if (!PrimeraEntregaTecla(formulario_, obj, e)) return false;
    auto* w = static_cast<QWidget*>(obj);
    auto* k = static_cast<QKeyEvent*>(e);
    int key = k->key();
    ProcesaTecla(key, k->modifiers(), w);
    // Returning true stops the key before its widget sees it. Only keys that ProcesaTecla used, by
    // setting them to 0, are stopped.
    return key == 0;
}
