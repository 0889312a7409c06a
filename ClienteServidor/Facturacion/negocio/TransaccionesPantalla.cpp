#include "ClienteServidor/Facturacion/negocio/TransaccionesPantalla.h"

#include "IBObjetos/db/DataSet.h"
#include "IBObjetos/db/Transaction.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace negocio {

void DeshaceTransacciones(const std::vector<fb::DataSet*>& conjuntos) noexcept {
    for (fb::DataSet* d : conjuntos) {
        fb::Transaction* tr = d ? d->transaction() : nullptr;
        if (tr && tr->active()) fb::rollbackRetainingQuietly(*tr);
    }
}

bool ConfirmaTransaccion(fb::DataSet& conjunto) {
    fb::Transaction* tr = conjunto.transaction();
    if (!tr || !tr->active()) return false;
    const int fila = conjunto.isEmpty() ? 0 : conjunto.recNo();
    {
        fb::TransactionGuard g(*tr);
        g.commit();
    }
    tr->start();
    conjunto.open();
    if (fila > 0 && !conjunto.isEmpty()) conjunto.setRecNo(fila);
    return true;
}

}  // namespace negocio
