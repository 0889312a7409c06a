/*
 * Sets up and drives the two datasets of the wildcard-article lines window. Each dataset runs on
 * its own member transaction. The lines dataset can write only UltimaCompra, matched by the row's
 * old Primario. The header dataset reads ventas::comodin::SelectCabecera, filtered by the
 * InDocumento parameter. Each method that opens or writes catches any failure, closes or cancels
 * its dataset, rolls back where it opened, and rethrows the original error.
 */
#include "ClienteServidor/Facturacion/negocio/ventas/ConjuntosLineasComodin.h"

#include "ClienteServidor/Facturacion/negocio/ventas/LineasComodinVentas.h"
#include "IBObjetos/db/TransactionGuard.h"

ConjuntosLineasComodin::ConjuntosLineasComodin(fb::Attachment& db)
    : TXLinVentas(&db), TXCabVentas(&db), XLinVentas(&db, &TXLinVentas), XCabVentas(&db, &TXCabVentas) {
    XLinVentas.setObjectName(QStringLiteral("XLinVentas"));
    XLinVentas.NombreTabla = QStringLiteral("LinVentas");
    // The lines use ttCommitRetaining and the header uses ttCommit; MuestraDocumento commits and
    // restarts the header transaction on every change of document.
    XLinVentas.TipoTransaccion = ttCommitRetaining;
    // Only the cost is ever written back.
    XLinVentas.modifySql = {QStringLiteral("update LinVentas"), QStringLiteral("      set UltimaCompra = :ultimacompra"),
                            QStringLiteral("where Primario = :Old_Primario")};
    XCabVentas.setObjectName(QStringLiteral("XCabVentas"));
    XCabVentas.NombreTabla = QStringLiteral("CabVentas");
    XCabVentas.TipoTransaccion = ttCommit;
    XCabVentas.selectSql = ventas::comodin::SelectCabecera();
}

ConjuntosLineasComodin::~ConjuntosLineasComodin() {
    // Only the datasets are closed here; the transaction members are destroyed after them because
    // they are declared earlier.
    XCabVentas.close();
    XLinVentas.close();
}

void ConjuntosLineasComodin::AbreLineas(const std::function<void(TIBDataGet&)>& abre) {
    try {
        // The transaction is started only when it is inactive, so calling AbreLineas again reuses
        // the running one instead of starting it twice.
        if (!TXLinVentas.active()) TXLinVentas.start();
        abre(XLinVentas);
    } catch (...) {
        XLinVentas.close();
        // The quiet rollback keeps a second error from replacing the one being rethrown.
        fb::rollbackQuietly(TXLinVentas);
        throw;
    }
}

void ConjuntosLineasComodin::MuestraDocumento(const std::optional<fb::Value>& Documento) {
    try {
        XCabVentas.close();
        // The previous read is ended first. With an empty Documento the function returns here,
        // leaving the header closed and no header transaction open.
        if (TXCabVentas.active()) TXCabVentas.commit();
        if (!Documento) return;
        TXCabVentas.start();
        XCabVentas.param(QStringLiteral("InDocumento")).setValue(*Documento);
        XCabVentas.open();
    } catch (...) {
        XCabVentas.close();
        fb::rollbackQuietly(TXCabVentas);
        throw;
    }
}

void ConjuntosLineasComodin::GrabaCoste(const QString& Coste) {
    try {
        // An edit is begun only from Browse; a dataset already in edit or insert takes the cost
        // into that pending record.
        if (XLinVentas.state() == fb::DataSetState::Browse) XLinVentas.edit();
        XLinVentas.fieldByName(QStringLiteral("UltimaCompra")).setString(Coste);
        XLinVentas.Graba();
    } catch (...) {
        // The record goes back to Browse; the lines transaction is left running, as the earlier
        // posts were already kept.
        if (XLinVentas.state() != fb::DataSetState::Browse) XLinVentas.cancel();
        throw;
    }
}
