// The rules of the account card without its window: the check of a ledger against the chart of the
// period, what leaving the code field does, the mass and expense kind a code forces, the earlier
// values offered by the drop-down lists, and the save of the row the shared accounts dataset is
// inserting or editing. Each refusal has told the user already when it returns.
#pragma once

#include <QString>
#include <QStringList>

class TDMFactu;
class TIBDataGet;

// What the card's own controls hold when it saves.
struct SeleccionCuenta {
    QString Masa;      // text of the mass combo
    QString Gasto;     // text of the expense-kind combo
    int Plan = -1;     // index into ReglasCuentas::ItemsPlan(); -1: none chosen
    QString Visible;   // text of the visible combo
    QString Obsoleto;  // text of the obsolete combo
};

class ReglasCuentas {
public:
    // Cuentas: the accounts dataset the card edits (DMVistas().VCuentas); Periodo: the working period.
    ReglasCuentas(TDMFactu& dm, TIBDataGet& cuentas, const QString& periodo);

    // The items of the combos, in their order.
    static const QStringList& ItemsMasa();
    static const QStringList& ItemsGasto();
    static const QStringList& ItemsPlan();  // "Comun", "Nuevo", "Viejo"
    static const QStringList& ItemsVisible();
    static const QStringList& ItemsObsoleto();
    // "C", "N" or "V" for a plan item; empty for none.
    static QString LetraPlan(int indice);
    // The item of a stored letter; -1 for none or an unknown one.
    static int IndicePlan(const QString& letra);

    // Whether the ledger of the code (its first four characters) is in the chart of the period:
    // MaestroCuentas before 2008, NuevoPlan from 2008 on, where a ledger ending in "0" is also
    // looked for by its first three characters. Found: the chart's mass and expense kind are kept
    // as item indexes (IndiceMasa, IndiceGasto). Not found: "Cuenta No Existe en Maestro Cuentas ..."
    bool CompruebaCuentaPlan(const QString& codigo);
    int IndiceMasa = 0;
    int IndiceGasto = 0;

    // Leaving the code field.
    enum class Salida {
        Aceptada,
        CuentaCliente,  // a customer ledger: warned, the card closes
        CuentaExiste,   // "Cuenta ya Existe ...": back to the code
        FueraDePlan,    // not in the chart: back to the code
        FalloBaseDatos  // shown: back to the code
    };
    // A code beginning with "43" is refused. On a new row, a 4-character ledger becomes its next
    // free account, a longer code must not exist yet, and the chart's mass and expense kind of
    // the ledger go into the row.
    Salida SalidaCodigo();

    // The mass and expense kind a code forces at the save: group 3 has mass "S" and no expense
    // kind; groups 6 and 7 have expense kinds "3" and "1" when none was chosen.
    static void AjustaMasaGasto(const QString& codigo, QString& masa, QString& gasto);
    // The "Explotación B" extension belongs to the groups 6 to 9.
    static bool ConExplotacionB(const QString& codigo);
    // The periods whose save gives the plan letter to every account of the ledger.
    static bool PeriodoCambioPlan(const QString& periodo);

    // The earlier values of a column of the accounts of groups 6 to 9 ("Ampliacion" or "Obs4"),
    // distinct and not blank, after an empty item. A database error is shown and gives the empty
    // item alone.
    QStringList ValoresAnteriores(const QString& columna) const;

    enum class Resultado { Grabado, FaltaDenominacion, FaltaCodigo, SinFila, FalloBaseDatos };
    // The save. The row is written in one transaction under the unique keys (a new code taken
    // meanwhile by another station moves on to the next free one of the ledger, and a customer or
    // supplier ledger takes the next number), in 2007 and 2008 with the plan letter given to the
    // whole ledger in the same transaction; then the dataset is reopened from the saved code on
    // and CuentaBusqueda holds that code. A refusal or a failure leaves the row as it was, still
    // being inserted or edited.
    Resultado Graba(const SeleccionCuenta& s);

private:
    void Reposiciona(const QString& codigo);

    TDMFactu& dm_;
    TIBDataGet& cuentas_;
    QString periodo_;
};
