// The grid of a filter page: "Desde" and "Hasta" over two columns of bounds, one captioned row a
// range, and a lone control across both columns.
#pragma once

#include <QString>

#include "IBObjetos/ui/MontajeFormulario.h"

namespace montaje {

// A range bound: without a range role a bound left empty stays empty, "not given".
inline OpcionesCampo OpcionesRango(TTipoPeticion Peticion) {
    return OpcionesCampo().Peticion(Peticion).Blanco(Peticion == tpSinPeticion);
}

class RejillaRangos {
public:
    // The headings go on the grid's first row, their captions owned by Padre.
    RejillaRangos(QGridLayout* Rejilla, QWidget* Padre);

    // The next row: its caption, the buddy of Desde, and the range or the lone control.
    void Fila(const QString& Titulo, QWidget* Desde, QWidget* Hasta = nullptr);
    // The row the next range would take.
    int Siguiente() const { return n_; }

    QGridLayout* const g;

private:
    int n_ = 1;
};

}  // namespace montaje
