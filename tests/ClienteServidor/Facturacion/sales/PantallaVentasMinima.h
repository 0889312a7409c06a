// The screen's contract with every routine doing nothing, for tests that drive one part of the
// sales document screen on grids of their own; a test overrides only the routines it watches.
#pragma once

#include "ClienteServidor/Facturacion/sales/PantallaVentas.h"
#include "tests/support/ContextoPrueba.h"

namespace pruebas {

class PantallaVentasMinima : public PantallaVentas {
public:
    const ContextoPantalla& Contexto() const override { return contexto_(); }
    void RefrescaTotales() override {}
    void AbreCabecerasFactura() override {}
    void AbreCabecerasAlbaran() override {}
    void AbreCabecerasTicket() override {}
    void NDocumentosAlDesHacerFiltro() override {}
    bool AltaClienteInexistente() override { return false; }
    bool AltaArticuloInexistente(QString&) override { return false; }
    void MuestraObservacionesCliente() override {}
    void PintaEstadoDocumento() override {}
    void DesactivaPrecioB() override {}
    void AtenuaPie() override {}
    void RestauraPie() override {}
    void MuestraLineas() override {}

private:
    ContextoActual contexto_;
};

}  // namespace pruebas
