/*
 * Closes a screen's dataset, ends its transaction and reopens it, so a list never reopens inside
 * the read it had before. ReabreLista also assigns a new sentence, RefrescaLista keeps the one it
 * has, CierraLista only ends the read, and ConfirmaLista commits without closing.
 */
#include "ClienteServidor/Facturacion/negocio/comun/ListasPantalla.h"

#include "ClienteServidor/Facturacion/datamodules/modulos/SentenciaSQL.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/DataSet.h"
#include "IBObjetos/db/Transaction.h"

namespace negocio {

void ReabreLista(TIBDataGet& lista, const SentenciaSQL& sentencia, FinLista fin) {
    lista.close();
    // An absent or inactive transaction is left alone; only an active one is committed or rolled
    // back.
    if (fb::Transaction* tr = lista.transaction(); tr && tr->active()) {
        if (fin == FinLista::Confirma)
            tr->commit();
        else
            fb::rollbackQuietly(*tr);
    }
    AsignaSentencia(lista, sentencia);
    // Started again, when the list has a transaction, so that open reads under a running
    // transaction.
    if (fb::Transaction* tr = lista.transaction()) tr->startIfNeeded();
    lista.open();
}

void RefrescaLista(fb::DataSet& lista) {
    lista.close();
    if (fb::Transaction* tr = lista.transaction(); tr && tr->active()) fb::rollbackQuietly(*tr);
    lista.open();
}

void CierraLista(fb::DataSet& lista) noexcept {
    try {
        lista.close();
    } catch (...) {
        // Closing a list reads nothing; its transaction still goes back below.
    }
    if (fb::Transaction* tr = lista.transaction(); tr && tr->active()) fb::rollbackQuietly(*tr);
}

void ConfirmaLista(fb::DataSet& lista) {
    if (fb::Transaction* tr = lista.transaction(); tr && tr->active()) tr->commit();
}

}  // namespace negocio
