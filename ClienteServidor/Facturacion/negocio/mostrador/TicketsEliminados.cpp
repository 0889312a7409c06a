/*
 * Loads and prunes the Borrados log for the supervisor's screen. CargaBorrados reads every row in
 * one transaction and then rolls it back. BorraRegistros checks the profile's right through
 * Autorizado before any transaction opens, then deletes each listed key inside a single
 * fb::runWrite body. TextoFechaDoc formats the document date cell of a loaded row.
 */
#include "ClienteServidor/Facturacion/negocio/mostrador/TicketsEliminados.h"

#include "ClienteServidor/Facturacion/datamodules/modulos/AccesosFactu.h"
#include "ClienteServidor/Facturacion/negocio/comun/ColumnasConsulta.h"
#include "ClienteServidor/Facturacion/negocio/comun/RegistroNegocio.h"
#include "IBObjetos/db/Attachment.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/Reintentos.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/Transaction.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace TicketsEliminados {

bool Autorizado(const QString& Perfil) { return AccesosFactu().TieneAcceso(Perfil, kDerecho); }

std::vector<TFilaBorrado> CargaBorrados(fb::Attachment& db) {
    fb::TransactionGuard g(db);
    fb::Statement s(&db, &g.transaction());
    s.setSql(QStringList{QStringLiteral("select * from Borrados"), QStringLiteral(" order by FechaBorrado desc")});
    std::vector<TFilaBorrado> filas;
    // Rows arrive newest deletion first because the SQL orders them by FechaBorrado descending; a
    // row with a null FechaBorrado keeps an invalid QDateTime.
    for (s.execQuery(); !s.eof(); s.next()) {
        TFilaBorrado f;
        f.Primario = filas::Numero(s, "Primario");
        // A null FechaDoc leaves the default invalid QDate, which TextoFechaDoc turns into an
        // empty cell.
        const fb::Value& fecha = s.field(QStringLiteral("FechaDoc"));
        if (!fecha.isNull()) f.FechaDoc = fecha.asDate();
        f.Ticket = filas::Texto(s, "Ticket");
        f.IUsuario = qint32(filas::Numero(s, "IUsuario"));
        const fb::Value& borrado = s.field(QStringLiteral("FechaBorrado"));
        if (!borrado.isNull()) f.FechaBorrado = borrado.asDateTime();
        f.Caja = qint32(filas::Numero(s, "Caja"));
        f.Articulo = filas::Texto(s, "Articulo");
        f.Denominacion = filas::Texto(s, "Denominacion");
        f.Unidades = filas::Numero(s, "Unidades");
        f.Precio = filas::Numero(s, "Precio");
        f.Descuento = filas::Numero(s, "Descuento");
        filas.push_back(std::move(f));
    }
    s.close();
    // The transaction only read, so it is rolled back and never committed.
    g.rollback();
    return filas;
}

int BorraRegistros(fb::Attachment& db, const QString& Perfil, const std::vector<double>& Primarios) {
    // The right is checked before runWrite, so a refused profile opens no transaction and removes
    // nothing.
    if (!Autorizado(Perfil)) throw fb::Error(kNoAutorizado);
    int borrados = 0;
    fb::runWrite(db, [&](fb::Transaction& tr) {
        // Reset at the start of the body, so that if runWrite runs the body again the count does
        // not add to an earlier attempt's.
        borrados = 0;
        fb::Statement s(&db, &tr);
        s.setSql(QStringList{QStringLiteral("delete from Borrados"), QStringLiteral(" where Primario = :InPrimario")});
        for (double p : Primarios) {
            s.param(QStringLiteral("InPrimario")).setDouble(p);
            s.execQuery();
            // Counts keys sent, not rows matched: a key with no row in Borrados still adds one.
            ++borrados;
        }
    });
    qCInfo(lcNegocio, "Registro de tickets eliminados: %d filas borradas", borrados);
    return borrados;
}

QString TextoFechaDoc(const QDate& Fecha) {
    // Two-digit day, month and year, for example "05/03/24"; an invalid date or the database's
    // zero date gives an empty string.
    if (!Fecha.isValid() || Fecha == QDate(1858, 11, 17)) return QString();
    return Fecha.toString(QStringLiteral("dd/MM/yy"));
}

}  // namespace TicketsEliminados
