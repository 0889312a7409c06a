/*
 * Reads a column of a statement's current row, or a field of a dataset's current record, as text,
 * number or whole code. Every overload ends in the three value readers, which turn null into an
 * empty text or zero and trim text.
 */
#include "ClienteServidor/Facturacion/negocio/comun/ColumnasConsulta.h"

#include <QLatin1String>

#include "IBObjetos/db/DataSet.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/Value.h"

namespace filas {

// Blanks at both ends are dropped, so a char column padded to its width reads as the typed text.
QString Texto(const fb::Value& v) { return v.isNull() ? QString() : v.asString().trimmed(); }

double Numero(const fb::Value& v) { return v.isNull() ? 0 : v.asDouble(); }

// Through the double: a numeric(15,2) column holding a whole code reads as that code.
qint32 Entero(const fb::Value& v) { return v.isNull() ? 0 : qint32(v.asDouble()); }

QString Texto(const fb::Statement& s, const char* Columna) { return Texto(s.field(QLatin1String(Columna))); }

double Numero(const fb::Statement& s, const char* Columna) { return Numero(s.field(QLatin1String(Columna))); }

// The cast truncates toward zero: 12.9 reads as 12, and -3.7 reads as -3.
qint32 Entero(const fb::Statement& s, const char* Columna) { return Entero(s.field(QLatin1String(Columna))); }

QString Texto(const fb::Statement& s, int Columna) { return Texto(s.field(Columna)); }

double Numero(const fb::Statement& s, int Columna) { return Numero(s.field(Columna)); }

QString Texto(const fb::DataSet& ds, const QString& Campo) { return Texto(ds.fieldByName(Campo).value()); }

double Numero(const fb::DataSet& ds, const QString& Campo) { return Numero(ds.fieldByName(Campo).value()); }

qint32 Entero(const fb::DataSet& ds, const QString& Campo) { return Entero(ds.fieldByName(Campo).value()); }

}  // namespace filas
