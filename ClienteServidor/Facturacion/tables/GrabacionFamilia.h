// The save shared by every code-table card: the row the user typed is read as texts in field
// order, its pending edit dropped and its transaction restarted, then written afresh (a new row,
// or the existing row read again by its code), given its final code, posted and committed in one
// transaction, and the card's list reopened from the saved code so that the caller's page starts
// there. A refused post leaves the row being inserted or edited again with the typed texts, so
// that the card stays open on them; nothing of it reaches the database.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class TIBDataGet;

struct PasosGrabacion {
    // The key column, set to the final code just before the post.
    QString campoClave;
    // A new row is inserted at the cursor rather than appended.
    bool inserta = false;
    // New row only: the code raised past the codes already taken (integer keys add 1 while the
    // member's existence routine finds it; bank codes step their 5-digit counter). Absent: the
    // code is kept as it is.
    std::function<QString(const QString& codigo)> libera;
    // Existing row: the statement lines that read it again by its code. Lines that name the
    // parameter :InCodigo get the code as its value (the safe form); others are taken as given.
    std::function<QStringList(const QString& codigo)> reseleccion;
    // The member's own values, written after the texts and before the key (the tile kind and its
    // key from the server procedure, a bank's mass and period, a vehicle's generated code). May
    // change the code; throws on a database error.
    std::function<void(TIBDataGet& conjunto, bool alta, QString& codigo)> completa;
    // The statement lines of the list from the saved code on (:InCodigo as above).
    std::function<QStringList(const QString& codigo)> reposicion;
};

class GrabacionFamilia {
public:
    enum class Resultado { Grabado, Fallo };

    GrabacionFamilia(TIBDataGet& conjunto, PasosGrabacion pasos);

    // The save of the row the dataset holds in insert or edit state, under the code given (the
    // card's code field or key column as the member reads it). Grabado: committed, the list
    // reopened on the reposition statement and standing on the saved row; Guardado() is the final
    // code. Fallo: the server's text has been shown (lcTablas logs it) and the row is being
    // inserted or edited again with the typed texts, in a fresh transaction.
    Resultado Graba(const QString& codigo);

    // The final code of the last save; empty before one.
    const QString& Guardado() const { return guardado_; }

    // The quoted form of a code in the statements: the text between single quotes, any quote in
    // it doubled.
    static QString Entrecomilla(const QString& codigo);

private:
    TIBDataGet& conjunto_;
    PasosGrabacion pasos_;
    QString guardado_;
};
