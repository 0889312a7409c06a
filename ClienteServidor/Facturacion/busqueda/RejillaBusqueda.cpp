#include "ClienteServidor/Facturacion/busqueda/RejillaBusqueda.h"

RejillaBusqueda::RejillaBusqueda(QWidget* parent) : TIBGridGet(parent) {}
void RejillaBusqueda::AjustaAnchos() {}
bool RejillaBusqueda::TeclaNavegacion(int tecla, Qt::KeyboardModifiers mods) {
    return TIBGridGet::TeclaNavegacion(tecla, mods);
}
