// Rows read whole and rows updated by column inside a caller's transaction, for the conversions
// of the serving window. Table and column names are the program's own constants; every value
// goes in as a parameter.
#pragma once

#include <QString>
#include <QStringList>
#include <map>
#include <utility>
#include <vector>

#include "ClienteServidor/Facturacion/datamodules/modulos/FilasTabla.h"
#include "IBObjetos/db/Value.h"

namespace fb {
class Statement;
class Transaction;
}  // namespace fb

namespace filas {

// One row read whole, by upper-case column name; a column absent reads as null.
class Fila {
public:
    Fila() = default;
    explicit Fila(const fb::Statement& s);
    const fb::Value& V(const QString& c) const;
    const fb::Value& V(const char* c) const { return V(QString::fromLatin1(c)); }
    double N(const QString& c) const { return V(c).isNull() ? 0 : V(c).asDouble(); }
    double N(const char* c) const { return N(QString::fromLatin1(c)); }
    QString T(const char* c) const { return V(c).isNull() ? QString() : V(c).asString().trimmed(); }

private:
    std::map<QString, fb::Value> v_;
};

using Parametros = std::vector<std::pair<QString, fb::Value>>;

// Every row of the query, with its parameters.
std::vector<Fila> Consulta(fb::Transaction& t, const QStringList& sql, const Parametros& parametros);
// A statement that returns no rows, with its parameters, run in t.
void Ejecuta(fb::Transaction& t, const QStringList& sql, const Parametros& parametros);
// "update Tabla set c = :c, ... where Clave = :InClave".
void Actualiza(fb::Transaction& t, const QString& Tabla, const QString& Clave, const fb::Value& ValorClave,
               const Columnas& c);

// Whether the statement selects a row with :InCodigo, left on that row. A text code longer than the
// column it is looked for in cannot be there: no row, as for any other code the table lacks. Any
// other failure throws.
bool PrimeraPorCodigo(fb::Statement& s, const QStringList& sql, const fb::Value& codigo);

}  // namespace filas
