// The rules of the customer references without their windows: the list of one customer's
// references, their copy to the copied lines and the paste for another customer, and the
// reference editor's code, check digits, route of a sales zone, combo lists and save. Each
// refusal has told the user already when it returns.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

class TDMFactu;
class TIBDataGet;
struct SentenciaSQL;

class ReglasReferencias {
public:
    enum class Resultado { Grabado, FaltaDenominacion, FalloBaseDatos };

    // A code and its description, as the editor's combos list them.
    using Entradas = std::vector<std::pair<qint32, QString>>;

    ReglasReferencias(TDMFactu& dm, TIBDataGet& referencias);

    // ---- The list of the references window.
    // Restarts the transaction and opens the customer's references by code; a failure is logged.
    void Carga(qint32 cliente);
    // The rows at those bookmarks to the copied lines (emptied first), every column in field order.
    void Copia(const QList<int>& marcas);
    // Every copied line becomes a new reference of the customer under the next free codes, in one
    // transaction (all or none); the list is reloaded. The number pasted; -1 after a failure (told).
    int Pega(qint32 cliente);

    // The invoices of a reference (every period) or its delivery notes (the working period), from
    // the sales header print statement, one row per document.
    SentenciaSQL SentenciaDocumentos(bool facturas, qint32 referencia, qint32 cliente);

    // ---- The reference editor, on the dataset's current row in insert or edit.
    bool Insertando() const;
    // Leaving the code of a new reference: empty takes the next free code; an existing one is told
    // ("Código Referencia Existe ....") and gives false.
    bool SalidaCodigo();
    // Check digits of the bank account; empty without an account number.
    static QString DigitoControl(const QString& entidad, const QString& sucursal, const QString& cuenta);
    // The trimmed route of a sales zone; empty when it has none.
    QString TrayectoZona(qint32 zona);
    // The comma-separated routes of TrayectoCV (user "sysdba"), trimmed.
    QStringList Trayectos();
    Entradas FormasPago();
    Entradas Representantes();

    // The save replayed on a fresh transaction: the typed values onto the row re-read (edit) or
    // appended anew (insert, FechaFin empty), with the combos' codes, all in one commit. The
    // dataset then lists the references of the customer with the saved one current, and
    // EnteroBusqueda holds its code. A refusal or a failure leaves the row as typed.
    struct Combos {
        qint32 FormaPago = 0;
        qint32 Colaborador = -1, OtroColaborador = -1;  // -1: nothing chosen, the row's kept
    };
    Resultado Graba(const Combos& combos, qint32 clienteLista);
    qint32 Guardado() const { return guardado_; }

    // Closing the editor: a pending insert or edit is cancelled.
    void Cancela();

private:
    Entradas Lista(const QStringList& sql);

    TDMFactu& dm_;
    TIBDataGet& referencias_;
    qint32 guardado_ = 0;
};
