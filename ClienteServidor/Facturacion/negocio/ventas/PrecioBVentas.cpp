#include "ClienteServidor/Facturacion/negocio/ventas/PrecioBVentas.h"

#include <exception>

#include "ClienteServidor/Facturacion/negocio/comun/RegistroNegocio.h"
#include "IBObjetos/db/DataSet.h"
#include "IBObjetos/db/Transaction.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace PrecioBVentas {

void VuelvePrecioNormal(fb::DataSet& lin, const std::function<void(fb::DataSet&)>& calcula) {
    if (!lin.active() || lin.isEmpty() || !lin.transaction()) return;
    const int fila = lin.recNo();
    fb::Transaction* tr = lin.transaction();
    std::exception_ptr falla;
    try {
        fb::TransactionGuard g(*tr);
        lin.disableControls();
        lin.first();
        while (!lin.eof()) {
            if (lin.fieldByName(QStringLiteral("PrecioB")).asFloat() != 0) {
                lin.edit();
                lin.fieldByName(QStringLiteral("Precio"))
                    .setFloat(lin.fieldByName(QStringLiteral("PrecioA")).asFloat());
                // The calculation works on the line being edited, so it runs before the post.
                calcula(lin);
                lin.post();
            }
            lin.next();
        }
        g.commit();
    } catch (...) {
        falla = std::current_exception();
    }
    lin.enableControls();
    try {
        // After a rollback the grid must not keep the prices that were not saved.
        if (falla && lin.active()) {
            if (lin.state() != fb::DataSetState::Browse) lin.cancel();
            lin.close();
        }
        if (!lin.active()) {
            tr->startIfNeeded();
            lin.open();
        }
        if (!lin.isEmpty()) lin.setRecNo(fila);
    } catch (const std::exception& e) {
        if (!falla) throw;
        // The prices' own failure is the one told.
        qCWarning(lcNegocio) << "Líneas sin reabrir tras deshacer los precios:" << e.what();
    }
    if (falla) std::rethrow_exception(falla);
}

}  // namespace PrecioBVentas
