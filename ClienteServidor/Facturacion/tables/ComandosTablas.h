// The five record commands of the tables hub (edit, insert, search, print, delete), each
// dispatched on the kind of the page shown, and the rules of the hub's grids when a grid itself
// inserts or edits a row.
#pragma once

#include <QString>

class THTABLAS;

class ComandosTablas {
public:
    explicit ComandosTablas(THTABLAS& hub);

    void Edita();
    void Inserta();
    void Busca();
    void Imprime();
    void Borra();

    // Hooks the grid rules (code proposal and duplicates of cost centres, zones and currencies,
    // ledger-account codes) on the hub's grids.
    void ConectaRejillas();

    // The bank code that follows the first "5720" code found; "572000001" when there is none.
    static QString PropuestaBanco(const QString& primero);

private:
    THTABLAS& hub_;
};
