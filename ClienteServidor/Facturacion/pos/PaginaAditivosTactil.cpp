/*
 * Fills the additive page from the data module's additive list only once; cargados_ is set after
 * Monta, so a load that throws is tried again on the next call.
 */
#include "ClienteServidor/Facturacion/pos/PaginaAditivosTactil.h"

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"

PaginaAditivosTactil::PaginaAditivosTactil(QWidget* parent) : PaginaBotonesArticulos(parent) {
    setObjectName(QStringLiteral("Aditivos"));
}

void PaginaAditivosTactil::MontaPaginaAditivos() {
    if (cargados_) return;
    Monta(Complementos::Aditivos(DMFactu().DataFactu));
    cargados_ = true;
}
