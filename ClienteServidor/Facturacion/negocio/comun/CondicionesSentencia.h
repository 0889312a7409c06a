// The conditions the searches, filters and listings add to their statements: a line ending in its
// parameter, a typed text bound and a date bound of the period. Every typed value travels as a
// parameter, so nothing the user types reaches the statement's text.
#pragma once

#include <QDate>
#include <QString>

struct SentenciaSQL;

namespace fb {
class Value;
}

namespace condiciones {

// Whether a typed bound was given: anything but blanks.
bool Dado(const QString& Texto);

// Adds Linea followed by ":Parametro" and binds the parameter to Valor.
void Con(SentenciaSQL& s, const QString& Linea, const QString& Parametro, const fb::Value& Valor);

// A typed text bound, trimmed; nothing when it was not given.
void Texto(SentenciaSQL& s, const QString& Linea, const QString& Parametro, const QString& Texto);

// How a typed date is read for the period (day and month, or a whole date).
using Lectura = QDate (*)(const QString&, const QString&);

inline const QString kFechaNoCorrecta = QStringLiteral("Fecha No Correcta ...");

// A date bound typed as Texto and read by Lee: nothing when empty; a text that is no date stops the
// statement with kFechaNoCorrecta.
void Fecha(SentenciaSQL& s, const QString& Linea, const QString& Parametro, const QString& Texto,
           const QString& Periodo, Lectura Lee);

}  // namespace condiciones
