// The year-end entries of the annual accounts: regularisation and closing of the working period,
// the opening of the next one (with the move to the 2008 chart). Each operation is one
// transaction: one that fails says so and leaves the database as it was; running it again first
// deletes the entries of its concept and period. The entries go through the journal service.
#pragma once

#include "ClienteServidor/Facturacion/negocio/comun/ServicioModulos.h"

class CierreEjercicio : public negocio::ServicioModulos<CierreEjercicio> {
public:
    using ServicioModulos::ServicioModulos;

    // Regularisation (groups 6 and up against the result account) and closing entries of the
    // working period, series "0" of the user's department (none counts as 1).
    void HazCierreEjercicio();
    // Opening entry "000001" of the next period from the closing entry.
    void HazAperturaEjercicio();
};
