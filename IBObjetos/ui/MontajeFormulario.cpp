/*
 * Builds the shared pieces of form pages. A range field is a TIBEditGet configured from
 * OpcionesCampo, and a choice list is a combo box. Each grid row puts a caption in column 0 and
 * its controls in columns 1 and 2. A page stacks its rows over a right-aligned row of buttons.
 * Widgets are parented to the given parent, and layouts are installed on or added to others, so
 * Qt's parent ownership frees them with the form.
 */
#include "IBObjetos/ui/MontajeFormulario.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

#include "IBObjetos/ui/TIBEditGet.h"
#include "IBObjetos/ui/TIBXComboGet.h"

namespace montaje {

namespace {

// Lives as a child of the field it watches; it lets the key go on to the field.
class FiltroIntro : public QObject {
public:
    // Parented to the watched field, the filter is destroyed together with it.
    FiltroIntro(QObject* campo, std::function<void()> accion) : QObject(campo), accion_(std::move(accion)) {}

protected:
    bool eventFilter(QObject* objeto, QEvent* e) override {
        // Only key presses aimed at the watched field run the action; events the filter sees for
        // other objects pass untouched.
        if (e->type() == QEvent::KeyPress && objeto == parent()) {
            const int k = static_cast<QKeyEvent*>(e)->key();
            if ((k == Qt::Key_Return || k == Qt::Key_Enter) && accion_) accion_();
        }
        // The base result does not consume the event, so the field still gets Enter after the
        // action has run.
        return QObject::eventFilter(objeto, e);
    }

private:
    std::function<void()> accion_;
};

}  // namespace

TIBEditGet* Campo(QWidget* Padre, const char* Nombre, TTipoPicture Picture, const OpcionesCampo& o) {
    auto* e = new TIBEditGet(Padre);
    e->setObjectName(QString::fromLatin1(Nombre));
    e->TipoPicture = Picture;
    e->TipoPeticion = o.peticion;
    e->PermiteBlanco = o.blanco;
    if (!o.mascara.isEmpty()) e->Picture = o.mascara;
    // Length and widths are applied after Loaded, so these options override anything Loaded sets.
    e->Loaded();
    if (o.largo > 0) e->setMaxLength(o.largo);
    if (o.ancho > 0) e->setFixedWidth(o.ancho);
    if (o.anchoMinimo > 0) e->setMinimumWidth(o.anchoMinimo);
    return e;
}

TIBXComboGet* Lista(QWidget* Padre, const char* Nombre, const QStringList& Entradas, int AnchoMinimo, bool Editable) {
    auto* c = new TIBXComboGet(Padre);
    c->setObjectName(QString::fromLatin1(Nombre));
    c->setEditable(Editable);
    if (AnchoMinimo > 0) c->setMinimumWidth(AnchoMinimo);
    c->addItems(Entradas);
    // An empty list is left with no current entry.
    if (!Entradas.isEmpty()) c->setCurrentIndex(0);
    return c;
}

QLabel* Fila(QGridLayout* g, int n, const QString& Titulo, QWidget* Desde, QWidget* Hasta, bool Extiende) {
    // The caption takes the first control's parent so it lives on the same page, and as buddy it
    // moves the focus to that control.
    auto* t = new QLabel(Titulo, Desde->parentWidget());
    t->setBuddy(Desde);
    g->addWidget(t, n, 0);
    if (Hasta) {
        g->addWidget(Desde, n, 1);
        g->addWidget(Hasta, n, 2);
    } else if (Extiende) {
        g->addWidget(Desde, n, 1, 1, 2);
    } else {
        g->addWidget(Desde, n, 1);
    }
    return t;
}

QHBoxLayout* Botones(std::initializer_list<QWidget*> Lista) {
    auto* l = new QHBoxLayout;
    // The leading stretch pushes the buttons to the right.
    l->addStretch(1);
    for (QWidget* b : Lista) l->addWidget(b);
    return l;
}

void Pagina(QWidget* Pagina, QLayout* Contenido, std::initializer_list<QWidget*> Lista) {
    auto* l = new QVBoxLayout(Pagina);
    l->addLayout(Contenido);
    // The stretch keeps the rows at the top and the buttons at the bottom.
    l->addStretch(1);
    l->addLayout(Botones(Lista));
}

void AlPulsarIntro(QWidget* Campo, std::function<void()> Accion) {
    Campo->installEventFilter(new FiltroIntro(Campo, std::move(Accion)));
}

}  // namespace montaje
