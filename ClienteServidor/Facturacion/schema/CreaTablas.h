// Making a database file usable by the program: the empty file, a new company or period database
// with its administrator user, the version adjustment of the tables ("Ajustando Versión ...") and
// the recompilation of every server-side object ("Base de Datos Recompilada ...").
//
// Failures stop the run where they happen and say so: the routines that answer bool show what
// failed (step and statement) and answer false, keeping the failure in ContextoEsquema::UltimoFallo;
// the caller must not go on as if the database were adjusted (the start-up keeps the old
// "Version" item). The runs below them throw FalloEsquema.
#pragma once

#include <QString>
#include <vector>

namespace fb {
class Attachment;
class Script;
}  // namespace fb

namespace esquema {

class ContextoEsquema;

// The schema version this program builds and works with: the item "Version" of a database at it.
// A change to a server object raises it, so that the start-up adjusts older databases and
// recompiles their objects (625: table NumerosCuentas, the customer and supplier numbers taken;
// 626: tables Lotes and LotVentas with generator GELotVentas, the purchase lots of sales lines;
// 627: the appointments' start keys recomputed as seconds of the day; 628: the standard designs
// added where a kind of document has none; 629: checks on the stored amounts of the documents and
// the stock, refusing a NaN, an infinity or a number past what the column keeps; 630: users' passwords
// widened to Argon2id strings and clear passwords and ticket keys hashed; 631: tables
// PalabrasArticulos, PalabrasNombres and ParesCodigos, the words of the article names and the
// pairs of characters of their codes, kept by triggers and filled once from the articles there are;
// 632: the header triggers of sales and purchases reach the other headers' totals of an invoice by
// their key when one header leaves it; 633: the counter-sale account moved off the first
// customer's where nothing uses it yet; 634: the standard purchase entry and delivery-note designs;
// 635: the standard purchase order and quote designs; 638: generator GeEstadisticas, the run
// numbers of the purchase statistics; 639: the standard purchase cheque and promissory-note
// designs; 641: generator GeInventario, the run numbers of the inventory work table; 648: the
// transfer procedures move each warehouse row's counters in one update; 649: indices on the
// articles' family, group and sub-article owner, read by the touch pages; 652: a descending index
// on the bills' key, read backwards by the treasury window's newest page; 653: table Cobros gains
// Tercero, Periodo, FechaCobro and Tesoreria, read by the cash book's import of collections,
// generator GeReunion numbers the claim meetings, index XTesoreriaTercero on the bills' customer or
// supplier, and the treasury statement procedures read the bills in one pass, the payables risk
// on norm "NPa").
inline constexpr const char* VersionEsquema = "653";

// One table step of the version adjustment: the progress text (nullptr: the text shown stays),
// the table and the data module's dataset that declares it.
struct PasoTabla {
    const char* texto;
    const char* tabla;
    const char* conjunto;
};
// The 98 steps, in the order they run.
const std::vector<PasoTabla>& PasosTablas();

// Creates the empty database file (dialect 1, ISO8859_1, administrator "SYSDBA") and leaves the
// connection attached to it. Shows nothing (the reconnection that follows reports a failure);
// answers whether it created the file.
bool CreaFicheroBaseDatos(ContextoEsquema& ctx, const QString& fichero);

// Closes the connection and opens it on the file. A failure shows "Error en Conexión ..." and
// leaves the connection closed.
bool ReconectaBaseDatos(ContextoEsquema& ctx, const QString& fichero);

// Builds a new company or period database when the file does not answer, and leaves the
// connection on it. With a blank period year it shows "Periodo Erroneo ..." and does nothing.
// A file of this machine is built under NombreProvisional and renamed only once complete, with
// user 1 and the version in it; a provisional file that a killed run left is built over.
bool CreaBaseDatosEmpresa(ContextoEsquema& ctx, const QString& fichero);
// The name a new database of this machine has while it is built: no company listing takes it.
QString NombreProvisional(const QString& fichero);

// The "Ajustando Versión ..." run on the central connection: clean-up passes, the 98 table steps,
// the default parameters and the starting data. Leaves the connection closed when it worked.
bool AjustaVersionTablas(ContextoEsquema& ctx, const QString& baseDatos);

// Recompiles every server-side object through the script component; leaves the central
// connection closed and shows "Base de Datos Recompilada ..." when it worked.
bool RecompilaBaseDatos(ContextoEsquema& ctx, fb::Attachment& db, fb::Script& script);

// The runs of the two routines above, each with its own script object. They throw FalloEsquema.
void EjecutaNumeroAlmacenes(ContextoEsquema& ctx, fb::Attachment& db, fb::Script& script);
void DeclaraFuncionesExternas(ContextoEsquema& ctx, fb::Attachment& db, fb::Script& script);
void EjecutaBorradoA(ContextoEsquema& ctx, fb::Attachment& db);
void EjecutaBorradoB(ContextoEsquema& ctx, fb::Attachment& db);
void EjecutaLimpiaFuentes(ContextoEsquema& ctx, fb::Attachment& db);
void EjecutaCreaGeneradores(ContextoEsquema& ctx, fb::Attachment& db);
void RecompilaScriptsFacturacion(ContextoEsquema& ctx, fb::Attachment& db, fb::Script& script);
void RecompilaScriptsContabilidad(ContextoEsquema& ctx, fb::Attachment& db, fb::Script& script);
void RecompilaVistasLaboratorio(ContextoEsquema& ctx, fb::Attachment& db, fb::Script& script);
void RecompilaIntegridadReferencial(ContextoEsquema& ctx, fb::Attachment& db, fb::Script& script);

}  // namespace esquema
