/*
 * Thin builders over the shared form assembly and BotonFormulario, sized for the serial-number and
 * third-party listings. The file also holds the Enter test and the empty-field default that their
 * key handlers apply.
 */
#include "ClienteServidor/Facturacion/stock/CamposSerieTerceros.h"

#include <QKeyEvent>

#include "IBObjetos/ui/BotonFormulario.h"
#include "IBObjetos/ui/MontajeFormulario.h"
#include "IBObjetos/ui/TIBEditGet.h"
#include "IBObjetos/ui/TIBXComboGet.h"

namespace CamposSerieTerceros {

TIBEditGet* Campo(QWidget* padre, const char* nombre, TTipoPicture picture, bool permiteBlanco) {
    // Every field gets a minimum width of 140; no request kind or length is set.
    return montaje::Campo(padre, nombre, picture, montaje::OpcionesCampo().Blanco(permiteBlanco).AnchoMinimo(140));
}

TIBXComboGet* Lista(QWidget* padre, const char* nombre) { return montaje::Lista(padre, nombre); }

TIBBoton* Boton(QWidget* padre, const char* nombre, const QString& texto) {
    return BotonFormulario(padre, nombre, texto);
}

void Fila(QGridLayout* g, int fila, const QString& titulo, QWidget* a, QWidget* b) {
    montaje::Fila(g, fila, titulo, a, b);
}

bool EsIntro(const QEvent* e) {
    // Only key presses count. Releases and other events answer false, so a filter can let them
    // pass.
    if (e->type() != QEvent::KeyPress) return false;
    const int k = static_cast<const QKeyEvent*>(e)->key();
    return k == Qt::Key_Return || k == Qt::Key_Enter;
}

void PorDefecto(TIBEditGet* campo, const QString& texto) {
    // Whitespace alone counts as empty; typed text is kept.
    if (campo->text().trimmed().isEmpty()) campo->setText(texto);
}

}  // namespace CamposSerieTerceros
