// The checks on the stored amounts of the documents and the stock: a NaN, an infinity or a number
// past what a double precision column keeps exactly is refused by the server too, whatever wrote it.
#pragma once

#include <QString>
#include <QStringList>

namespace fb {
class Attachment;
}  // namespace fb

namespace esquema {

// The tables whose numbers the checks cover (those the database has).
const QStringList& TablasImportes();

// The check's name on a table ("IMPORTES_LINVENTAS").
QString RestriccionImportes(const QString& Tabla);

// Each table's check rebuilt from the number columns it has now: dropped when there, added again.
// Rows already stored are not re-read (the recalculation reports them). Commits each statement;
// a refused one throws FalloEsquema naming it.
void ScriptImportesValidos(fb::Attachment& db);

}  // namespace esquema
