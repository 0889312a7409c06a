#include "ClienteServidor/Facturacion/stock/CamposSerieTerceros.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>

#include "IBObjetos/ui/TIBBoton.h"
#include "IBObjetos/ui/TIBEditGet.h"
#include "IBObjetos/ui/TIBXComboGet.h"

namespace CamposSerieTerceros {

TIBEditGet* Campo(QWidget* padre, const char* nombre, TTipoPicture picture, bool permiteBlanco) {
    auto* e = new TIBEditGet(padre);
    e->setObjectName(QString::fromLatin1(nombre));
    e->TipoPicture = picture;
    e->PermiteBlanco = permiteBlanco;
    e->Loaded();
    e->setMinimumWidth(140);
    return e;
}

TIBXComboGet* Lista(QWidget* padre, const char* nombre) {
    auto* c = new TIBXComboGet(padre);
    c->setObjectName(QString::fromLatin1(nombre));
    c->setEditable(false);
    return c;
}

TIBBoton* Boton(QWidget* padre, const char* nombre, const QString& texto) {
    auto* b = new TIBBoton(padre);
    b->setObjectName(QString::fromLatin1(nombre));
    b->setText(texto);
    b->setAutoDefault(false);
    return b;
}

void Fila(QGridLayout* g, int fila, const QString& titulo, QWidget* a, QWidget* b) {
    auto* etiqueta = new QLabel(titulo);
    etiqueta->setBuddy(a);
    g->addWidget(etiqueta, fila, 0);
    g->addWidget(a, fila, 1);
    if (b) g->addWidget(b, fila, 2);
}

bool EsIntro(const QEvent* e) {
    if (e->type() != QEvent::KeyPress) return false;
    const int k = static_cast<const QKeyEvent*>(e)->key();
    return k == Qt::Key_Return || k == Qt::Key_Enter;
}

void PorDefecto(TIBEditGet* campo, const QString& texto) {
    if (campo->text().trimmed().isEmpty()) campo->setText(texto);
}

}  // namespace CamposSerieTerceros
