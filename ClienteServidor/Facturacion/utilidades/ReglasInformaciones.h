// The rules of the information notes: the list and filter statements, a note's number and date,
// the agent's name, the note's text through its temporary file, and the listing of the notes.
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

#include "ClienteServidor/Facturacion/datamodules/modulos/SentenciaSQL.h"
#include "IBObjetos/db/Value.h"

class FuenteDatos;
class IBQReportGet;
class TDMProcesosConta;
namespace fb {
class Attachment;
}

namespace ReglasInformaciones {

// Every note with a date, in number order, as the list opens it page by page.
SentenciaSQL SentenciaLista();

// What the filter page holds. The dates are day and month as typed ("1503" or "15/03").
struct Filtro {
    QString OrdenD, OrdenH;
    QString FechaD, FechaH;
    QString Comercial;       // agent code; empty for every agent ("Todos")
    QString TextoComercial;  // the agent as the list shows it, for the listing
};
// What Enter writes into an empty number limit.
inline const QString kOrdenDesde = QStringLiteral("000001");
inline const QString kOrdenHasta = QStringLiteral("Z00001");

// The filtered list; none, and the message for the user in Error, when a date limit is no date.
std::optional<SentenciaSQL> SentenciaFiltro(const Filtro& F, const QString& Periodo, QString* Error);

// The date of a note: its day and month ("ddmm", slashes allowed) in the year of the period;
// invalid when they are no date of that year.
QDate FechaNota(const QString& FechaOrden, const QString& Periodo);
// "ddmm" of a working date "dd/mm/yy".
QString DiaMes(const QString& Fecha);

// Only the series was typed: the number after the series letter reads 0.
bool SoloSerie(const QString& Orden);
// The next number of the series after the highest one in use (the series and "00000" when none).
QString SiguienteOrden(const QString& Ultimo);

// A new key for a note (the treasury key procedure), committed on its own.
fb::Value NuevaClave(TDMProcesosConta& Procesos);

// The agent's name; none when there is no such agent.
std::optional<QString> NombreComercial(fb::Attachment& Db, qint64 Codigo);

// The file a note travels through, in the program's temporary folder.
QString FicheroNotas();
// The stored bytes of a note and its lines (texts of old workstations are Latin-1).
QByteArray BytesNota(const QStringList& Lineas);
QStringList LineasNota(const QByteArray& Bytes);
// The note of row Primario written anew to the file; its lines. Throws on a database error.
QStringList LeeNota(fb::Attachment& Db, const fb::Value& Primario);
// The lines to the file, and the file's bytes as the note of row Primario, committed. Throws on
// failure, with nothing written to the row.
void GrabaNota(fb::Attachment& Db, const fb::Value& Primario, const QStringList& Lineas);

// The listing "LISTADO INFORMACIONES" over the rows of the data source: the agent's name in its
// column, each note's address, town and text under its line; the conditions when filtered.
void PreparaListado(IBQReportGet& Listado, FuenteDatos& Fuente, fb::Attachment& Db,
                    const std::optional<Filtro>& Condiciones);

}  // namespace ReglasInformaciones
