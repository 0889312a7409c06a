// The work of the SQL console: the statement typed runs on a transaction of its own that stays
// open until the user commits it or rolls it back, so that only an explicit commit keeps what it
// changed; going away rolls it back. Also the console's files: the statement kept on closing and
// the failed statement the datasets leave behind.
#pragma once

#include <QString>
#include <QStringList>
#include <memory>

#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/Transaction.h"

namespace fb {
class Attachment;
class TransactionGuard;
}  // namespace fb

class ConsolaSQL {
public:
    explicit ConsolaSQL(fb::Attachment& Db);
    ~ConsolaSQL();
    ConsolaSQL(const ConsolaSQL&) = delete;
    ConsolaSQL& operator=(const ConsolaSQL&) = delete;

    // The transaction goes before the dataset on it.
    fb::Transaction TrHiperModificaciom;
    TIBDataGet FHiperModificador;

    // Runs the statement: a select opens with its rows (and the field declarations of its
    // columns); any other statement runs once. The transaction stays open. A database error is
    // shown by the data module's error handling, ends the transaction and leaves the dataset
    // closed; false then.
    bool Ejecuta(const QStringList& Lineas);
    // Commit and roll back of the open transaction; false when none was open (nothing done).
    bool Graba();
    bool Cancela();
    bool TransaccionActiva() const;

    // "Temporal.SQL" of the shared temporary folder, and the failed-statement file the datasets
    // write when one cannot open.
    static QString FicheroTemporal();
    static QString FicheroUltimoError();
    // The statement into "Temporal.SQL", replacing it; false (logged) when it cannot be written.
    static bool GuardaTemporal(const QStringList& Lineas);
    // The clipboard text of the statement: every line followed by CR LF.
    static QString TextoPortapapeles(const QStringList& Lineas);
    // The lines of a text file; false, with the error box, when it cannot be opened.
    static bool LeeFichero(const QString& Fichero, QStringList& Lineas);

private:
    void Termina();

    std::unique_ptr<fb::TransactionGuard> trabajo_;  // the user's work between run and commit
};
