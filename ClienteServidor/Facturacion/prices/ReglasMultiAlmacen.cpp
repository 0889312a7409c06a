/*
 * Saves one warehouse row of an article and then has the database total the period's warehouses
 * into the article, both on one TransactionGuard committed at the end. An update that matches no
 * row is turned into an fb::Error, so a missing row follows the same path as any database failure:
 * it is logged, shown under ErrorGrabando, and returns false.
 */
#include "ClienteServidor/Facturacion/prices/ReglasMultiAlmacen.h"

#include "ClienteServidor/Facturacion/prices/RegistroPrecios.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/db/Attachment.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace ReglasMultiAlmacen {

// This text is the first line of the error dialog, above the database's own message.
const QString ErrorGrabando = QStringLiteral("Error Grabando Multi Almacen ...");

bool Procesa(fb::Attachment& db, const QString& articulo, qint32 almacen, const QString& periodo, const Valores& v) {
    try {
        fb::TransactionGuard guarda(db);
        fb::Statement u(&db, &guarda.transaction());
        // Only the working period's row: the other periods keep their own figures.
        u.setSql(QStringList{QStringLiteral("update MultiAlmacen"), QStringLiteral("set Iniciales = :InIniciales,"),
                             QStringLiteral("    Maximos = :InMaximos,"), QStringLiteral("    Minimos = :InMinimos,"),
                             QStringLiteral("    Limite = :InLimite"), QStringLiteral("where Articulo = :InArticulo"),
                             QStringLiteral("  and Almacen = :InAlmacen"),
                             QStringLiteral("  and Periodo = :InPeriodo")});
        u.param(QStringLiteral("InIniciales")).setDouble(v.Iniciales);
        u.param(QStringLiteral("InMaximos")).setDouble(v.Maximos);
        u.param(QStringLiteral("InMinimos")).setDouble(v.Minimos);
        u.param(QStringLiteral("InLimite")).setDouble(v.Limite);
        u.param(QStringLiteral("InArticulo")).setString(articulo);
        u.param(QStringLiteral("InAlmacen")).setInteger(almacen);
        u.param(QStringLiteral("InPeriodo")).setString(periodo);
        u.execQuery();
        // Example: warehouse 3 of article "A1" missing in period "P" gives "El almacén 3 del
        // artículo A1 no está en el periodo P"; throwing here means the procedure below never
        // runs.
        if (u.rowsAffected() == 0)
            throw fb::Error(QStringLiteral("El almacén %1 del artículo %2 no está en el periodo %3")
                                .arg(almacen)
                                .arg(articulo, periodo));
        // The procedure runs only after the update succeeded, on the same transaction, so it reads
        // the new figures.
        fb::Statement p(&db, &guarda.transaction());
        p.setSql(QStringLiteral("execute procedure PrActualizaDesdeMultiAlmacen( :InArticulo, :InPeriodo )"));
        p.param(QStringLiteral("InArticulo")).setString(articulo);
        p.param(QStringLiteral("InPeriodo")).setString(periodo);
        p.execQuery();
        guarda.commit();
        return true;
    } catch (const fb::Error& e) {
        // The save is the card's command: told here, once, and the card stays open with what was typed.
        qCWarning(lcPrecios) << "Multi almacen" << articulo << almacen << ":" << e.message();
        // Only fb::Error is caught here; any other exception passes to the caller.
        core::mensaje(core::TipoMensaje::Error, ErrorGrabando + QLatin1Char('\n') + e.message());
        return false;
    }
}

}  // namespace ReglasMultiAlmacen
