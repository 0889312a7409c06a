// The objects every other server script needs before it compiles: the server functions that the
// procedures, triggers, views and form queries call, the exceptions some procedures raise, the
// generators the key procedures draw from, and the foreign keys added last of all.
//
// Script methods fill the script component's text and run it once; its error handlers (set by the
// caller) decide what a failing statement does. Pass methods run their own statements.
#pragma once

#include <QString>
#include <QStringList>

namespace fb {
class Attachment;
class Script;
}  // namespace fb

namespace esquema {

// The server functions, as PSQL stored functions ("create or alter function"), so they can run in
// every recompilation whatever the script component's terminator was. Leaves the terminator at ";".
void DeclaraFuncionesExternas(fb::Attachment& db, const QString& passwordAdministrador, fb::Script& script);

// EFacturaVNoAbre, EFacturaCNoAbre and EControl. Each statement ends with the component's current
// terminator ("^" once the main script step has switched it).
void ScriptExcepciones(fb::Attachment& db, const QString& passwordAdministrador, fb::Script& script);

// Creates the generator only when no generator of that name exists in any letter case; an existing
// one keeps its value. Commits. A name that is not a plain identifier is refused with fb::Error.
void AseguraGenerador(fb::Attachment& db, const QString& nombre);

// The expression index on the upper-cased item name of Configuracion, which the server SQL reads
// company items by; created when missing. Commits.
void AseguraIndicesConsulta(fb::Attachment& db);

// The tables of the article names' words (PalabrasArticulos, PalabrasNombres), created when
// missing; the procedures and triggers that keep them, as script lines; and the words of every
// article written once into a table never filled (a database that had no such table). Commit.
void AseguraPalabrasArticulos(fb::Attachment& db);
QStringList ObjetosPalabrasArticulos();
void LlenaPalabrasArticulos(fb::Attachment& db);

// The generators of the accounting and treasury scripts.
void CreaGeneradoresContabilidad(fb::Attachment& db);

// The foreign keys, one statement per run, so that a refused one does not keep the others out.
void ScriptIntegridadReferencial(fb::Attachment& db, const QString& passwordAdministrador, fb::Script& script);

// Names of the server functions DeclaraFuncionesExternas creates (for the clean-up pass).
QStringList FuncionesServidor();

}  // namespace esquema
