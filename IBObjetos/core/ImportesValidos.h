// The one check of an amount on its way in (typed, read from a file, about to be saved): a NaN, an
// infinity or a value past what an amount column keeps is refused with the system's message and the
// place it came from, so that no reader or save keeps a copy of its own.
#pragma once

#include <QString>
#include <initializer_list>
#include <utility>
#include <vector>

#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/Value.h"

namespace fb {
class DataSet;
}

namespace core {

// Fifteen significant digits is all a double precision column keeps exactly: a larger magnitude
// would be stored as another number. The database's checks use the same bound.
inline constexpr double ImporteMaximo = 1e15;

// The system's message for an amount refused.
QString TextoImporteIncorrecto();

// Finite and below ImporteMaximo in magnitude.
bool EsImporteValido(double valor);

// The message for Campo of Donde ("Línea 3") holding Valor: the system's text, then the place.
QString MensajeImporte(const QString& Donde, const QString& Campo, double Valor);

// An amount refused: an fb::Error whose message is MensajeImporte, keeping the field and value so
// that a reader that knows the line can say it.
class ImporteNoValido : public fb::Error {
public:
    ImporteNoValido(const QString& Donde, const QString& Campo, double Valor);
    // The same amount told at another place ("Línea 7").
    ImporteNoValido En(const QString& Donde) const { return ImporteNoValido(Donde, Campo, Valor); }
    QString Campo;
    double Valor;
};

// Throws ImporteNoValido when Valor is not a valid amount.
void CompruebaImporte(double Valor, const QString& Campo, const QString& Donde);
// Each (field, value) pair in turn: the first one refused throws.
void CompruebaImportes(std::initializer_list<std::pair<const char*, double>> Valores, const QString& Donde);
// The line the dataset is on as the user knows it: its place and its article ("Línea 3 (AZ01)").
QString LineaDe(const fb::DataSet& Lineas);

// Every stored number of the row the dataset is on (the amounts of a line or a header, worked out
// or typed), before it is posted: the first one refused throws as above.
void CompruebaImportesFila(const fb::DataSet& Fila, const QString& Donde);
// The numbers among a row of named columns about to be inserted or set.
void CompruebaImportesColumnas(const std::vector<std::pair<QString, fb::Value>>& Columnas, const QString& Donde);

}  // namespace core
