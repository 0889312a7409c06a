// The stock carry-over of the year end and the rows a new period needs.
#pragma once

#include <QString>

class ModulosDatos;

class CierreProcesos {
public:
    // Works on the stock and configuration of the application object's modules.
    explicit CierreProcesos(ModulosDatos& Aplicacion);
    CierreProcesos(const CierreProcesos&) = delete;
    CierreProcesos& operator=(const CierreProcesos&) = delete;

    // ---- The stock carry-over of the year end (the year-end entries are the journal
    // service's).

    // Carries stock, valuations and pending orders into the next period and ends the program.
    // A failure leaves the next period as it was and reaches the caller.
    void HazExistenciasIniciales();

    // ---- The rows a period needs: balances of every account, stock of every article and of
    // every article in each of the NumeroAlmacenes warehouses. Only the missing rows are added, all
    // in one transaction; a failure adds none and reaches the caller.
    void PreparaNuevoPeriodo();

private:
    ModulosDatos& aplicacion_;
};
