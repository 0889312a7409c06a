// The rules of the bank card without its window: the bank's ledger code (proposed from a 4-character
// ledger, required to be of a bank ledger, raised past the codes taken at the save), the checks of
// the save, the risk account, the check digits of the account number and the suffix.
#pragma once

#include <QString>
#include <optional>

class TDMFactu;

class ReglasBanco {
public:
    // A code whose first 4 characters are of a cash-and-bank ledger (57, 5200, 5201).
    static bool EsMayorBanco(const QString& codigo);
    // The two check digits of entity, branch and account number; empty for an empty account.
    static QString DigitoControl(const QString& entidad, const QString& sucursal, const QString& cuenta);
    // An empty suffix becomes "000".
    static QString Sufijo(const QString& sufijo);

    // The first check of the save that fails, in the order the save runs them.
    enum class Fallo { Ninguno, Nombre, Codigo, Mayor, Riesgo };
    static Fallo Valida(const QString& nombre, const QString& codigo, bool riesgoBancario, const QString& cuentaRiesgo);
    static QString TextoFallo(Fallo fallo);

    explicit ReglasBanco(TDMFactu& dm);

    // Leaving the code field of a new bank: 4 characters are a ledger, whose next account is
    // proposed; a code not of a bank ledger, or an existing account typed whole, is told and gives
    // nothing; otherwise the code to show (the proposal or the text as typed).
    std::optional<QString> SalidaCodigo(const QString& texto);
    // The code a new bank is saved under: while the account exists, the next of its series.
    // Database errors reach the caller.
    QString Libera(const QString& codigo);
    // Enter in the risk account with bank risk in use: the account completed from its short form;
    // an empty or unknown account is told and gives nothing.
    std::optional<QString> CuentaRiesgo(const QString& texto, bool riesgoBancario);

private:
    TDMFactu& dm_;
};
