// The touch page "Aditivos": the additive articles, built once. A touch adds the additive's line
// after the product (the counter screen's AplicaAditivo).
#pragma once

#include "ClienteServidor/Facturacion/pos/PaginaBotonesArticulos.h"

class PaginaAditivosTactil : public PaginaBotonesArticulos {
public:
    explicit PaginaAditivosTactil(QWidget* parent = nullptr);

    // Builds the page the first time (MontaPaginaAditivos); later calls keep it.
    void MontaPaginaAditivos();
    bool AditivosCargados() const { return cargados_; }

private:
    bool cargados_ = false;
};
