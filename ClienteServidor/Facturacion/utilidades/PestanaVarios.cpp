/*
 * Default tab behaviour: only Esc with no modifier is taken, and it rejects the window passed in;
 * every search is left to the focused control.
 */
#include "ClienteServidor/Facturacion/utilidades/PestanaVarios.h"

#include "ClienteServidor/Facturacion/utilidades/THVARIOSFACTURACION.h"

PestanaVarios::PestanaVarios(THVARIOSFACTURACION& Forma) : QWidget(&Forma), forma_(Forma) {}

bool PestanaVarios::Tecla(int Tecla, Qt::KeyboardModifiers Shift) {
    if (Tecla != Qt::Key_Escape || Shift != Qt::NoModifier) return false;
    forma_.reject();
    return true;
}

bool PestanaVarios::Buscar(QWidget* /*Control*/) { return false; }
