// One value looked up: the first column of the first row of a statement, in a read of its own.
#pragma once

#include <QString>
#include <QStringList>

#include "ClienteServidor/Facturacion/negocio/comun/FilasConsulta.h"

namespace fb {
class Attachment;
class Value;
}  // namespace fb

namespace filas {

// Null without rows.
fb::Value LeeValor(fb::Attachment& db, const QStringList& Sql, const filas::Parametros& Parametros);
// As text, trimmed; empty without rows or for a null.
QString LeeTexto(fb::Attachment& db, const QStringList& Sql, const filas::Parametros& Parametros);

}  // namespace filas
