/*
 * Reads single rows for the sales screen through one helper, Lee. Lee opens a guarded transaction,
 * binds parameters through one callback and hands only the first row, if there is one, to another
 * callback. Each public read fills a local result from that row and returns it. An absent row or a
 * failed read therefore leaves the defaults: empty texts and, for a warehouse, Encontrado false.
 */
#include "ClienteServidor/Facturacion/negocio/ventas/LecturasVentas.h"

#include <functional>

#include "ClienteServidor/Facturacion/negocio/comun/ColumnasConsulta.h"
#include "ClienteServidor/Facturacion/negocio/comun/RegistroNegocio.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/Transaction.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace {

// Runs one read; false (logged) when it failed. The guard rolls the read back.
bool Lee(fb::Attachment& base, const QString& sql, const std::function<void(fb::Statement&)>& parametros,
         const std::function<void(fb::Statement&)>& fila) {
    try {
        fb::TransactionGuard g(base);
        fb::Statement q(&base, &g.transaction());
        q.setSql(sql);
        parametros(q);
        q.execQuery();
        // Only the first row is passed on. A missing row still counts as a successful read, so
        // callers cannot tell an absent row from empty values.
        if (!q.eof()) fila(q);
        q.close();
        g.rollback();
        return true;
    } catch (const std::exception& e) {
        // Options of the screen's opening: it opens on their defaults all the same, as it always did.
        qCWarning(lcNegocio, "Ventas: lectura fallida (%s): %s", qUtf8Printable(sql.simplified()), e.what());
        return false;
    }
}

using filas::Texto;

}  // namespace

QString LecturasVentas::ItemConfiguracion(const QString& usuario, const QString& item) {
    QString valor;
    Lee(
        base_,
        QStringLiteral("select ValorItem from Configuracion where Usuario = :InUsuario and CodigoItem = :InCodigoItem"),
        [&](fb::Statement& s) {
            s.param(QStringLiteral("InUsuario")).setString(usuario.toUpper());
            s.param(QStringLiteral("InCodigoItem")).setString(item.toUpper());
        },
        [&](fb::Statement& s) { valor = Texto(s, 0); });
    return valor;
}

TUsuarioVentas LecturasVentas::Usuario(qint32 codigoUsuario) {
    TUsuarioVentas u;
    Lee(
        base_,
        QStringLiteral("select SerieFactura, SerieAlbaran, CtaVentas from Usuarios"
                       " where CodigoUsuarios = :InCodigoUsuarios"),
        [&](fb::Statement& s) { s.param(QStringLiteral("InCodigoUsuarios")).setInteger(codigoUsuario); },
        [&](fb::Statement& s) {
            u.SerieFactura = Texto(s, 0);
            u.SerieAlbaran = Texto(s, 1);
            u.CtaVentas = Texto(s, 2);
        });
    return u;
}

TSeriesAlmacen LecturasVentas::SeriesAlmacen(const QString& almacen) {
    TSeriesAlmacen a;
    Lee(
        base_,
        QStringLiteral("Select SerieFacturaTPV, SerieTicketTPV, CuentaTPV From Almacenes"
                       " where CodigoAlmacenes = :InCodigoAlmacenes"),
        [&](fb::Statement& s) { s.param(QStringLiteral("InCodigoAlmacenes")).setInteger(almacen.trimmed().toInt()); },
        [&](fb::Statement& s) {
            // Set only inside the row callback, so it stays false both for a missing warehouse and
            // for a failed read.
            a.Encontrado = true;
            a.SerieFacturaTPV = Texto(s, 0);
            a.SerieTicketTPV = Texto(s, 1);
            a.CuentaTPV = Texto(s, 2);
        });
    return a;
}
