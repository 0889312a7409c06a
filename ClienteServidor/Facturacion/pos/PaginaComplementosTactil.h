// The touch page "Complementos": the complements of the current line's article group. A touch
// writes the complement into the line (the counter screen's AplicaComplemento).
#pragma once

#include "ClienteServidor/Facturacion/pos/PaginaBotonesArticulos.h"

class PaginaComplementosTactil : public PaginaBotonesArticulos {
public:
    explicit PaginaComplementosTactil(QWidget* parent = nullptr);

    // The buttons of the group's complements (MontaPaginaComplementos); the group shown.
    void MontaPaginaComplementos(int Grupo);
    int Grupo() const { return grupo_; }

private:
    int grupo_ = -1;
};
