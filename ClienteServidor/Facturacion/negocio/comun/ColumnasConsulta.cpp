#include "ClienteServidor/Facturacion/negocio/comun/ColumnasConsulta.h"

#include <QLatin1String>

#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/Value.h"

namespace filas {

QString Texto(const fb::Value& v) { return v.isNull() ? QString() : v.asString().trimmed(); }

double Numero(const fb::Value& v) { return v.isNull() ? 0 : v.asDouble(); }

QString Texto(const fb::Statement& s, const char* Columna) { return Texto(s.field(QLatin1String(Columna))); }

double Numero(const fb::Statement& s, const char* Columna) { return Numero(s.field(QLatin1String(Columna))); }

}  // namespace filas
