// A statement as its builder leaves it: the lines, one fragment per entry, and the values its
// ":Name" parameters take. Documents and the working period travel as parameters, never inside
// the text; callers append their own filter lines and parameters before running it.
#pragma once

#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

#include "IBObjetos/db/Value.h"

namespace fb {
class DataSet;
class Statement;
}  // namespace fb

struct SentenciaSQL {
    QStringList Lineas;
    std::vector<std::pair<QString, fb::Value>> Parametros;

    // The value of parameter Nombre (not case-sensitive); a second value for a name replaces the first.
    SentenciaSQL& Parametro(const QString& Nombre, const fb::Value& Valor);
    // The value a parameter has; null when it has none.
    fb::Value ValorParametro(const QString& Nombre) const;

    SentenciaSQL& operator<<(const QString& Linea) {
        Lineas << Linea;
        return *this;
    }
    SentenciaSQL& operator<<(const QStringList& Mas) {
        Lineas << Mas;
        return *this;
    }
    // Another statement's lines after these, with its parameters (a union of two builders).
    SentenciaSQL& operator<<(const SentenciaSQL& Otra);
};

// The text and every parameter on the statement; a parameter the text lacks is an error.
void AsignaSentencia(fb::Statement& Destino, const SentenciaSQL& Sentencia);
// The same as a dataset's select (a TIBDataGet is one), ready for opening.
void AsignaSentencia(fb::DataSet& Destino, const SentenciaSQL& Sentencia);
