// Rows read with every column the table has at the time, for the tools that copy a document
// whatever columns the installation has: the columns of a table as the server gives them, and one
// row as named values ready for filas::Inserta.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "ClienteServidor/Facturacion/datamodules/modulos/FilasTabla.h"
#include "ClienteServidor/Facturacion/negocio/comun/FilasConsulta.h"
#include "IBObjetos/db/Column.h"

namespace filas {

struct ColumnaTabla {
    QString Nombre;  // upper case, as the server gives it
    fb::FieldType Tipo = fb::FieldType::Unknown;
    bool EsTexto() const;  // text, or a text memo
};

// The columns of a table or view in their order ("select first 1 * from" it). The name must be a
// plain identifier of the program's own.
std::vector<ColumnaTabla> ColumnasDe(fb::Transaction& t, const QString& Tabla);
// The first row of the query as (column name, value) in column order; nothing without a row.
std::optional<Columnas> FilaEntera(fb::Transaction& t, const QStringList& sql, const Parametros& parametros);
// Sets the value of the named column, added at the end when the row lacks it.
void PonColumna(Columnas& fila, const QString& Nombre, const fb::Value& Valor);
// The value of the named column (any case); null when the row lacks it.
fb::Value ValorColumna(const Columnas& fila, const QString& Nombre);

}  // namespace filas
