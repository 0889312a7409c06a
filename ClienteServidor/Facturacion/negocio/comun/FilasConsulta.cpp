/*
 * Reads a query's rows whole into name-keyed maps and runs statements and column-by-column updates
 * with their parameters. All of these run in a transaction the caller owns and ends.
 */
#include "ClienteServidor/Facturacion/negocio/comun/FilasConsulta.h"

#include <ibase.h>
#include <iberror.h>

#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/Transaction.h"

namespace filas {

Fila::Fila(const fb::Statement& s) {
    // Keys are upper-case aliases; if an alias repeats, the last column's value wins.
    for (int i = 0; i < s.fieldCount(); ++i) v_[s.columns()[size_t(i)].alias.toUpper()] = s.field(i);
}

const fb::Value& Fila::V(const QString& c) const {
    // A static null is returned by reference for a missing column, so the reference stays valid
    // after the call.
    static const fb::Value nulo;
    auto it = v_.find(c.toUpper());
    return it == v_.end() ? nulo : it->second;
}

std::vector<Fila> Consulta(fb::Transaction& t, const QStringList& sql, const Parametros& parametros) {
    fb::Statement s(t.database(), &t);
    s.setSql(sql);
    for (const auto& [nombre, valor] : parametros) s.param(nombre).setValue(valor);
    s.execQuery();
    std::vector<Fila> filas;
    while (!s.eof()) {
        filas.emplace_back(s);
        s.next();
    }
    return filas;
}

void Ejecuta(fb::Transaction& t, const QStringList& sql, const Parametros& parametros) {
    fb::Statement s(t.database(), &t);
    s.setSql(sql);
    for (const auto& [nombre, valor] : parametros) s.param(nombre).setValue(valor);
    s.execQuery();
    s.close();
}

void Actualiza(fb::Transaction& t, const QString& Tabla, const QString& Clave, const fb::Value& ValorClave,
               const Columnas& c) {
    QStringList asignaciones;
    for (const auto& [nombre, valor] : c) asignaciones << nombre + QStringLiteral(" = :") + nombre;
    fb::Statement s(t.database(), &t);
    // Tabla, Clave and the column names go into the text as given; only the values are parameters.
    // Columns A and B on key Cod give "update T set A = :A, B = :B where Cod = :InClave".
    s.setSql(QStringLiteral("update %1 set %2 where %3 = :InClave")
                 .arg(Tabla, asignaciones.join(QStringLiteral(", ")), Clave));
    for (const auto& [nombre, valor] : c) s.param(nombre).setValue(valor);
    s.param(QStringLiteral("InClave")).setValue(ValorClave);
    s.execQuery();
}

bool PrimeraPorCodigo(fb::Statement& s, const QStringList& sql, const fb::Value& codigo) {
    s.setSql(sql);
    s.param(QStringLiteral("InCodigo")).setValue(codigo);
    try {
        s.execQuery();
    } catch (const fb::Error& e) {
        // A text code too long for its column fails as string truncation; that means no such row,
        // not an error.
        if (codigo.isString() && e.hasGds(isc_string_truncation)) return false;
        throw;
    }
    return !s.eof();
}

}  // namespace filas
