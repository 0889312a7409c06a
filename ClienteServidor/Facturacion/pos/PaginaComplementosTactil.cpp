/*
 * Fills the complements page with the complements of one group, read from the invoicing data, and
 * keeps that group so Grupo() reports it.
 */
#include "ClienteServidor/Facturacion/pos/PaginaComplementosTactil.h"

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"

PaginaComplementosTactil::PaginaComplementosTactil(QWidget* parent) : PaginaBotonesArticulos(parent) {
    setObjectName(QStringLiteral("Complementos"));
}

void PaginaComplementosTactil::MontaPaginaComplementos(int Grupo) {
    grupo_ = Grupo;
    Monta(Complementos::DelGrupo(DMFactu().DataFactu, Grupo));
}
