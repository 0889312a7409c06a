/*
 * Runs one SentenciaSQL once in the caller's transaction, then closes the statement.
 */
#include "ClienteServidor/Facturacion/datamodules/modulos/EjecutaSentencia.h"

#include "ClienteServidor/Facturacion/datamodules/modulos/SentenciaSQL.h"
#include "IBObjetos/db/Statement.h"

void EjecutaSentencia(fb::Attachment& Db, fb::Transaction& Tr, const SentenciaSQL& Sentencia) {
    fb::Statement s(&Db, &Tr);
    AsignaSentencia(s, Sentencia);
    s.execQuery();
    s.close();
}
