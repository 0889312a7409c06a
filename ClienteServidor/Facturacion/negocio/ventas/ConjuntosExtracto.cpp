/*
 * Owns the extract's transaction TExtracto and the three datasets built on it. Abre closes the
 * three, rolls back and restarts TExtracto, then reopens the given dataset on a new statement. On
 * any failure it closes that dataset, rolls back and rethrows. Cierra, also run by the destructor,
 * closes each dataset separately and then rolls back.
 */
#include "ClienteServidor/Facturacion/negocio/ventas/ConjuntosExtracto.h"

#include "ClienteServidor/Facturacion/negocio/comun/RegistroNegocio.h"
#include "IBObjetos/db/TransactionGuard.h"

ConjuntosExtracto::ConjuntosExtracto(fb::Attachment& db)
    : TExtracto(&db), QCompras(&db, &TExtracto), QVentas(&db, &TExtracto), QExtracto(&db, &TExtracto) {
    QCompras.setObjectName(QStringLiteral("QCompras"));
    QCompras.NombreTabla = QStringLiteral("LinCompras");
    QVentas.setObjectName(QStringLiteral("QVentas"));
    QVentas.NombreTabla = QStringLiteral("LinVentas");
    QExtracto.setObjectName(QStringLiteral("QExtracto"));
    QExtracto.NombreTabla = QStringLiteral("PrExtractoArticulo");
}

ConjuntosExtracto::~ConjuntosExtracto() { Cierra(); }

// Every close and the rollback happen before start, so the new read never runs inside a
// transaction that earlier datasets still hold.
void ConjuntosExtracto::Abre(TIBDataGet& d, const SentenciaSQL& s) {
    try {
        for (TIBDataGet* q : {&QCompras, &QVentas, &QExtracto}) q->close();
        fb::rollbackQuietly(TExtracto);
        TExtracto.start();
        d.NuevaSelect();
        AsignaSentencia(d, s);
        d.open();
    } catch (...) {
        d.close();
        fb::rollbackQuietly(TExtracto);
        throw;
    }
}

// Marked noexcept: a failed close is logged and the loop moves on to the next dataset, and the
// rollback runs either way.
void ConjuntosExtracto::Cierra() noexcept {
    for (TIBDataGet* q : {&QCompras, &QVentas, &QExtracto}) {
        try {
            q->close();
        } catch (const std::exception& e) {
            qCWarning(lcNegocio) << "Extracto: cierre de" << q->objectName() << e.what();
        }
    }
    fb::rollbackQuietly(TExtracto);
}
