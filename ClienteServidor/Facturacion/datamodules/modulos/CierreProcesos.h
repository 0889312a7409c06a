// Year-end closing, opening entry, stock carry-over and the rows a new period needs.
#pragma once

#include <QString>

class ModulosDatos;
struct TApunteContable;

class CierreProcesos {
public:
    // Works on the journal, stock and configuration of the application object's modules.
    explicit CierreProcesos(ModulosDatos& Aplicacion);
    CierreProcesos(const CierreProcesos&) = delete;
    CierreProcesos& operator=(const CierreProcesos&) = delete;

    // ---- Journal lines of one entry: prepared once, one execution per line, committed together
    // by the caller after the entry's last line.

    // The parameterised insert into Apuntes on the internal statement of DMConta().FApuntes.
    void PreparaInsertApunte();
    // Runs the prepared insert with the record's values, without committing. A line that fails
    // rolls the whole entry back and shows the account and the server's text: false, and the
    // caller stops, so no entry is left unbalanced.
    // (The record is ApunteContable.h's; named here without including it.)
    bool GrabaApunte(struct TApunteContable Apunte);

    // ---- Year-end operations of the annual accounts screen. Each one runs in one transaction:
    // one that fails says so and leaves the database as it was; running it again first deletes
    // the entries of its concept and period.

    // Regularisation (groups 6 and up against the result account) and closing entries of Periodo.
    void HazCierreEjercicio();
    // Opening entry "000001" of the next period from the closing entry.
    void HazAperturaEjercicio();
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
