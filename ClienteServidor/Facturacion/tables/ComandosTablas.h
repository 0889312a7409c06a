// The five record commands of the tables hub (edit, insert, search, print, delete), each
// dispatched on the kind of the page shown, and the rules of the hub's grids when a grid itself
// inserts or edits a row.
#pragma once

#include <QString>
#include <functional>

class QDialog;
class THTABLAS;
class TIBDataGet;
class TIBGridGet;
namespace fb {
class DataSet;
}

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
    // The "5720" bank code the proposal follows: the highest one, so that the proposal is free;
    // empty when there is none.
    static QString UltimoBanco();

    // ---- Grid rules, callable without a grid. Each gives false (the box shown) to refuse.
    // Cost centres (20), sales zones (21) and currencies (22): 0 takes the next code, a code
    // already taken is refused while the dataset inserts.
    static bool ReglaCodigoEntero(int tipo, fb::DataSet& conjunto, const QString& campo, int valor);
    // Ledger accounts: the typed text completed to an account (a 4-digit ledger to its next
    // account, 5 to 9 characters padded), and on insert the duplicate and ledger checks.
    static bool ReglaCuenta(fb::DataSet& conjunto, const QString& texto);

    // Whether an agent (10, 53) or expense type (41) is named where it may not be deleted.
    static bool RepresentanteEnUso(qint32 codigo);
    static bool GastoEnUso(qint32 codigo);

private:
    void EditaTipo(int tipo);
    void InsertaTipo(int tipo);
    void EditaCliente(int tipo);
    void BuscaGraficos();
    // The page's data source muted while a modal runs, so that the grid does not follow it.
    int AbreApagada(int tipo, bool apaga, const QString& clase, TIBDataGet* conjunto,
                    const std::function<void(QDialog&)>& prepara);
    // Deletes the selected rows (or the current one) unless en uso finds one of them in use.
    void BorraSiLibre(int tipo, const QString& campo, const std::function<bool(qint32)>& enUso);

    THTABLAS& hub_;
};
