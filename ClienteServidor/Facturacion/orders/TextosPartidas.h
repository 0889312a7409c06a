// The long texts of budget items in the picture store: the item's master text in Spanish, English
// and French under its article code, and each order line's own copy, in its customer's language,
// under the line's key. The line's copy is made from the master when the line is added and may
// then be edited on its own.
#pragma once

#include <QString>
#include <QStringList>

class TDMProcesos;

class TextosPartidas {
public:
    explicit TextosPartidas(TDMProcesos& procesos);

    // "Partidas", "PartidasIn", "PartidasFr" by language 0 Spanish, 1 English, 2 French (any other: Spanish).
    static QString TipoMaestro(int Idioma);
    // The kind of a line's own copy, "PartidaDoc", and the key of a line in it.
    static QString TipoLinea();
    static QString ClaveLinea(double Primario);

    // The item's master text in the language; empty when it has none.
    QStringList LeeMaestro(const QString& Partida, int Idioma);
    // The line's own copy; empty when it has none.
    QStringList LeeLinea(double Primario);
    // Stores the text as the line's copy, replacing the earlier one; false, nothing changed, when
    // it could not be stored.
    bool GuardaLinea(double Primario, const QStringList& Texto);
    // The master text of the customer's language stored as the new line's copy (an item without
    // that text gives the line an empty one). False when it could not be stored.
    bool CopiaMaestro(const QString& Partida, double Primario, int Idioma);

    // The lines as a memo of that many characters shows them: each paragraph broken at the last
    // space that fits (a word longer than the width is cut). Ancho 0 or less: as they are.
    static QStringList PartirLineas(const QStringList& Texto, int Ancho);

private:
    TDMProcesos& procesos_;
};
