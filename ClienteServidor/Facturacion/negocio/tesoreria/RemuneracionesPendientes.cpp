#include "ClienteServidor/Facturacion/negocio/tesoreria/RemuneracionesPendientes.h"

#include <QStringList>

#include "ClienteServidor/Facturacion/negocio/comun/TransaccionesPantalla.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/Transaction.h"

namespace RemuneracionesPendientes {

std::unique_ptr<TIBDataGet> Lista(fb::Attachment& Db) { return negocio::ListaPropia(Db); }

void Abre(TIBDataGet& Lista) {
    Lista.close();
    // The list only reads: what the last read saw is let go, so that new accounts show.
    fb::Transaction* t = Lista.transaction();
    if (t->active()) t->rollback();
    t->start();
    Lista.selectSql =
        QStringList{QStringLiteral("Select CodigoCuentas, Denominacion, Nif, Telefono, Movil from VRemuneraciones"),
                    QStringLiteral("where Denominacion is not null"), QStringLiteral("Order By CodigoCuentas")};
    Lista.open();
}

}  // namespace RemuneracionesPendientes
