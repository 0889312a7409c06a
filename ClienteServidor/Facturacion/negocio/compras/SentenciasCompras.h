// The conditions the purchase searches and listings add to their statements: a line ending in its
// parameter, and a date bound of the period. Inside the purchase family's files only.
#pragma once

#include <QDate>
#include <QString>

struct SentenciaSQL;

namespace fb {
class Value;
}

namespace sentenciascompras {

// Whether a typed bound was given: anything but blanks.
bool Dado(const QString& Texto);

// Adds Linea followed by ":Parametro" and binds the parameter to Valor.
void Con(SentenciaSQL& s, const QString& Linea, const QString& Parametro, const fb::Value& Valor);

// How a typed date is read for the period (day and month, or a whole date).
using Lectura = QDate (*)(const QString&, const QString&);

// A date bound typed as Texto and read by Lee: nothing when empty; a text that is no date stops the
// statement with "Fecha No Correcta ...".
void Fecha(SentenciaSQL& s, const QString& Linea, const QString& Parametro, const QString& Texto,
           const QString& Periodo, Lectura Lee);

}  // namespace sentenciascompras
