// The rules of the users form without its window: the profiles offered, the lists of warehouses
// and agents, the code on leaving its field, the passwords as they are stored, and the save
// through the shared users dataset. Each refusal has told the user already when it returns.
#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

#include "IBObjetos/db/Value.h"

class TDMFactu;
class TIBDataGet;

// What the form's unbound controls hold when it saves.
struct SeleccionUsuario {
    QString Almacen = QStringLiteral("0");  // code of the chosen warehouse entry ("0": "Ninguno")
    QString Caja;                           // text of the chosen till entry; empty: none
    bool HayColaborador = false;            // an agent entry is selected
    QString Colaborador;                    // its code, empty for the empty entry
    QString PalabraPaso;                    // as typed
    QString PalabraPasoMail;                // as typed
};

class ReglasUsuarios {
public:
    // Description and code of one entry of a list.
    using Entradas = QList<QPair<QString, QString>>;

    enum class Resultado {
        Grabado,
        FaltaDenominacion,
        FaltaCodigo,
        CodigoExiste,
        FalloPalabraPasoMail,
        FalloBaseDatos
    };

    ReglasUsuarios(TDMFactu& dm, TIBDataGet& usuarios);

    // The profiles of the combo, in their order.
    static const QStringList& Niveles();
    // "Ninguno" with code "0", then every warehouse by code; the empty entry, then every agent.
    // A database error is shown and the list stops where it got.
    Entradas Almacenes() const;
    Entradas Colaboradores() const;

    // Leaving the code field of a new user: an empty or zero code becomes the next free one; a
    // positive code of an existing user is told ("Usuario ya Existe ...") and gives false.
    bool SalidaCodigo();

    // The save of the row the dataset is inserting or editing: the checks, the row written again
    // with the passwords as stored, committed, and the dataset reopened from the saved code on.
    // A refusal leaves the row as it was, still being inserted or edited.
    Resultado Graba(const SeleccionUsuario& s);

    // The password as stored: the hash of what was typed; nothing typed keeps the stored one, but
    // a new user gets the hash of the empty password.
    static QString PalabraPasoAGuardar(const QString& tecleada, const QString& guardada, bool alta);
    // The mail password as stored: protected when typed, else the stored one. May throw
    // core::ErrorSecreto.
    static QString PalabraPasoMailAGuardar(const QString& tecleada, const QString& guardada);

private:
    using Valores = std::vector<std::pair<QString, fb::Value>>;
    // The row reopened and put into insert or edit again with the values given.
    void PonFila(bool alta, qint32 codigo, const Valores& valores);
    void Reposiciona(qint32 codigo);

    TDMFactu& dm_;
    TIBDataGet& usuarios_;
};
