// The order screen's contract with every routine doing nothing, for tests that drive one part of the
// sales order screen on grids of their own; a test overrides only the routines it watches.
#pragma once

#include "ClienteServidor/Facturacion/orders/PantallaPedidos.h"
#include "tests/support/ContextoPrueba.h"

namespace pruebas {

class PantallaPedidosMinima : public PantallaPedidos {
public:
    const ContextoPantalla& Contexto() const override { return contexto_(); }
    void AbreDocumentos() override {}
    void RefrescaLineas() override {}
    void PreparaColumnas() override {}
    void CargaCliente() override {}
    void RecalculaPreciosDivisa() override {}
    void RecalculaUnidadesLineas() override {}
    void CargaLineasReparacion() override {}
    void CompruebaMinimos() override {}
    void MuestraStockArticulo() override {}
    void Congela() override {}
    void DesCongela() override {}

private:
    ContextoActual contexto_;
};

}  // namespace pruebas
