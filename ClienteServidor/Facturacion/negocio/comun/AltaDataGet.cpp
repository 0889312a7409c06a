/*
 * Readies a shared dataset for a new card: it is closed, its transaction restarted clean, given
 * the statement, reopened and put into insert.
 */
#include "ClienteServidor/Facturacion/negocio/comun/AltaDataGet.h"

#include "ClienteServidor/Facturacion/datamodules/modulos/SentenciaSQL.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/Transaction.h"

void PreparaAlta(TIBDataGet& d, const SentenciaSQL& s) {
    d.close();
    if (fb::Transaction* tr = d.transaction()) {
        if (tr->active()) fb::rollbackQuietly(*tr);
        tr->start();
    }
    AsignaSentencia(d, s);
    d.open();
    d.Anade();
}
