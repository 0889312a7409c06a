// One row of the process-wide line clipboard: the values of a line's fields joined by "|". A "|" or
// a "\" inside a value goes with a "\" in front, so that the values come back as they were copied;
// a row written without escapes reads as it always did.
#pragma once

#include <QString>
#include <QStringList>

class FilasPortapapeles {
public:
    static QString Une(const QStringList& valores);
    // A "\" before anything but "|" or "\" is kept as it stands.
    static QStringList Separa(const QString& fila);
};
