/*
 * Checks a typed ticket key against the stored one. When the key is right but stored in the older
 * form, the matching configuration rows are rewritten with the current hash in their own
 * transaction. Only the check decides the result. The rewrite follows a match, and its failure is
 * only logged.
 */
#include "ClienteServidor/Facturacion/datamodules/modulos/ClaveTicketTecleada.h"

#include <exception>

#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/RegistroModulos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "IBObjetos/core/ClaveCifrada.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"

bool ClaveTicketTecleada(TDMFactu& dm, const QString& Item, QString& Guardada, const QString& Tecleada) {
    if (!ClaveTicketCorrecta(Tecleada, Guardada)) return false;
    // A key already in the current form needs no rewrite.
    if (core::ClaveCifrada::EsCifrada(Guardada)) return true;
    try {
        const QString nueva = CifraClaveTicket(Tecleada);
        fb::TransactionGuard t(dm.DataFactu);
        fb::Statement u(&dm.DataFactu, &t.transaction());
        u.setSql(QStringList{QStringLiteral("update Configuracion set ValorItem = :InNueva"),
                             QStringLiteral(" where Upper( CodigoItem ) = :InCodigoItem and ValorItem = :InAntigua")});
        u.param(QStringLiteral("InNueva")).setString(nueva);
        u.param(QStringLiteral("InCodigoItem")).setString(Item.toUpper());
        u.param(QStringLiteral("InAntigua")).setString(Guardada);
        u.execQuery();
        t.commit();
        // Guardada changes only after the commit. If the write fails, the caller keeps the old
        // value and the next right entry tries again.
        Guardada = nueva;
    } catch (const std::exception& e) {
        // The key was right: it counts, and the kept hash is replaced at the next right entry.
        qCWarning(lcModulos) << "No se ha cifrado de nuevo la clave" << Item << ":" << e.what();
    }
    return true;
}
