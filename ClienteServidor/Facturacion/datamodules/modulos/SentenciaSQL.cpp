/*
 * Keeps a statement's lines together with its named parameter values, and copies both onto a
 * database statement or onto a dataset's select. Parameter names are matched without regard to
 * case, so setting a name twice replaces its value instead of adding a second entry. Merging
 * another builder follows the same rule. AsignaSentencia sets the text before the values, since
 * each value is looked up by name on that text.
 */
#include "ClienteServidor/Facturacion/datamodules/modulos/SentenciaSQL.h"

#include "IBObjetos/db/DataSet.h"
#include "IBObjetos/db/Statement.h"

SentenciaSQL& SentenciaSQL::Parametro(const QString& Nombre, const fb::Value& Valor) {
    for (auto& [nombre, valor] : Parametros) {
        if (nombre.compare(Nombre, Qt::CaseInsensitive) == 0) {
            valor = Valor;
            return *this;
        }
    }
    // A new name goes to the end, so names keep the order in which they were first set.
    Parametros.emplace_back(Nombre, Valor);
    return *this;
}

fb::Value SentenciaSQL::ValorParametro(const QString& Nombre) const {
    for (const auto& [nombre, valor] : Parametros)
        if (nombre.compare(Nombre, Qt::CaseInsensitive) == 0) return valor;
    // A name that was never set answers a default-constructed value.
    return fb::Value();
}

SentenciaSQL& SentenciaSQL::operator<<(const SentenciaSQL& Otra) {
    Lineas << Otra.Lineas;
    // This goes through Parametro, so a name both builders share takes Otra's value but keeps its
    // first position.
    for (const auto& [nombre, valor] : Otra.Parametros) Parametro(nombre, valor);
    return *this;
}

void AsignaSentencia(fb::Statement& Destino, const SentenciaSQL& Sentencia) {
    Destino.setSql(Sentencia.Lineas);
    for (const auto& [nombre, valor] : Sentencia.Parametros) Destino.param(nombre).setValue(valor);
}

void AsignaSentencia(fb::DataSet& Destino, const SentenciaSQL& Sentencia) {
    Destino.selectSql = Sentencia.Lineas;
    for (const auto& [nombre, valor] : Sentencia.Parametros) Destino.param(nombre).setValue(valor);
}
