/*
 * Reads a single value in a short transaction of its own, committed once the read is done. The
 * value is copied out of the first column before the statement closes. LeeTexto turns it into text
 * with filas::Texto.
 */
#include "ClienteServidor/Facturacion/negocio/comun/ValorConsulta.h"

#include "ClienteServidor/Facturacion/negocio/comun/ColumnasConsulta.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/Transaction.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace filas {

fb::Value LeeValor(fb::Attachment& db, const QStringList& Sql, const filas::Parametros& Parametros) {
    fb::TransactionGuard lectura(db);
    fb::Statement q(&db, &lectura.transaction());
    q.setSql(Sql);
    // Parameters are bound by name after setSql, as many as the caller gives.
    for (const auto& [nombre, valor] : Parametros) q.param(nombre).setValue(valor);
    q.execQuery();
    // No row gives a null fb::Value instead of an error.
    fb::Value v = q.eof() ? fb::Value() : q.field(0);
    q.close();
    lectura.commit();
    return v;
}

QString LeeTexto(fb::Attachment& db, const QStringList& Sql, const filas::Parametros& Parametros) {
    return Texto(LeeValor(db, Sql, Parametros));
}

}  // namespace filas
