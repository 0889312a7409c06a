/*
 * Reads a table's column names and types, and one whole row as an ordered name-value list.
 * PonColumna and ValorColumna change and read that list by name without case; names are kept
 * upper-case.
 */
#include "ClienteServidor/Facturacion/negocio/comun/FilasEnteras.h"

#include <QRegularExpression>

#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/Transaction.h"

namespace filas {

bool ColumnaTabla::EsTexto() const { return Tipo == fb::FieldType::String || Tipo == fb::FieldType::Memo; }

std::vector<ColumnaTabla> ColumnasDe(fb::Transaction& t, const QString& Tabla) {
    // The table name goes into the statement text, so only a plain identifier passes: a letter
    // first, then letters, digits, _ or $.
    static const QRegularExpression identificador(QStringLiteral("^[A-Za-z][A-Za-z0-9_$]*$"));
    if (!identificador.match(Tabla).hasMatch()) throw fb::Error(QStringLiteral("Nombre de tabla no válido: ") + Tabla);
    fb::Statement s(t.database(), &t);
    s.setSql(QStringLiteral("select first 1 * from ") + Tabla);
    // Prepared and never run: the columns' names and types come from the statement's description
    // alone.
    s.prepare();
    std::vector<ColumnaTabla> c;
    for (const fb::Column& col : s.columns()) c.push_back({col.alias.toUpper(), col.fieldType()});
    return c;
}

std::optional<Columnas> FilaEntera(fb::Transaction& t, const QStringList& sql, const Parametros& parametros) {
    fb::Statement s(t.database(), &t);
    s.setSql(sql);
    for (const auto& [nombre, valor] : parametros) s.param(nombre).setValue(valor);
    s.execQuery();
    // With no row the result is nullopt; with several rows, only the first is taken.
    if (s.eof()) return std::nullopt;
    Columnas fila;
    for (int i = 0; i < s.fieldCount(); ++i) fila.emplace_back(s.columns()[i].alias.toUpper(), s.field(i));
    s.close();
    return fila;
}

void PonColumna(Columnas& fila, const QString& Nombre, const fb::Value& Valor) {
    for (auto& [nombre, valor] : fila)
        if (nombre.compare(Nombre, Qt::CaseInsensitive) == 0) {
            valor = Valor;
            return;
        }
    // A name not yet present is appended upper-cased at the end, keeping the row's order.
    fila.emplace_back(Nombre.toUpper(), Valor);
}

fb::Value ValorColumna(const Columnas& fila, const QString& Nombre) {
    for (const auto& [nombre, valor] : fila)
        if (nombre.compare(Nombre, Qt::CaseInsensitive) == 0) return valor;
    return fb::Value();
}

}  // namespace filas
