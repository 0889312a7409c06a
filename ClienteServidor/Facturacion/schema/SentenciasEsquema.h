// The statements the schema passes run themselves, outside the script component: one DDL
// statement committed on its own, a query of the system tables, and the check that a name read
// from them may go into DDL (which takes no parameters). A refused statement stops the pass with
// FalloEsquema naming the step and the statement.
#pragma once

#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

namespace fb {
class Attachment;
}  // namespace fb

namespace esquema {

// A plain identifier: a letter, then letters, digits, "_" or "$" (dialect 1 quotes no names).
bool EsIdentificador(const QString& nombre);

// One statement, committed on its own; rolled back when refused.
void EjecutaEnPaso(fb::Attachment& db, const QString& paso, const QString& sql);

// The rows of a query, each as its trimmed columns; the parameters bound as texts by name.
std::vector<QStringList> ConsultaEnPaso(fb::Attachment& db, const QString& paso, const QString& sql,
                                        const std::vector<std::pair<QString, QString>>& parametros = {});

}  // namespace esquema
