// Collections recorded in table Cobros (one row per amount a customer paid against an invoice)
// carried into the treasury bills before the cash book posts them: the invoice's first open bill is
// settled, splitting off the rest, or, for an invoice with no open bill already posted, a collected
// bill is created; each row carried is marked. The whole import is one transaction: a failure
// carries nothing and reaches the caller.
#pragma once

#include <QDate>
#include <QString>

#include "ClienteServidor/Facturacion/negocio/comun/ServicioModulos.h"

class ImportacionCobros : public negocio::ServicioModulos<ImportacionCobros> {
public:
    using ServicioModulos::ServicioModulos;

    struct TResultado {
        bool HayTabla = false;  // false: the company has no table Cobros, nothing done
        int Liquidados = 0;     // open bills settled
        int Restos = 0;         // remainders split off them
        int Creados = 0;        // collected bills created for posted invoices without open bills
        int Pendientes = 0;     // rows left pending (invoice not posted, or no amount)
    };

    // Whether the database holds a table named COBROS. A failed read throws.
    bool ExisteCobros();

    // The pending rows of Cobros collected from FechaD to FechaH. The empty bills of the treasury
    // (no collection nor payment amount) are deleted first. A failure throws with nothing changed.
    TResultado TraspasaCobros(const QDate& FechaD, const QDate& FechaH);
};
