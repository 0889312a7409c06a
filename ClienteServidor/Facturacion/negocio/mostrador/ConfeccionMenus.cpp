// The daily menu's reads and its save.
#include "ClienteServidor/Facturacion/negocio/mostrador/ConfeccionMenus.h"

#include "IBObjetos/db/Attachment.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/Transaction.h"
#include "IBObjetos/db/TransactionGuard.h"

// Returns the distinct family names that contain 'Menu' and have an article that is not obsolete.
// Null families are skipped and each name is trimmed.
QStringList ConfeccionMenus::FamiliasMenu(fb::Attachment& db) {
    fb::TransactionGuard g(db);  // a read: rolled back on the way out
    fb::Statement s(&db, &g.transaction());
    s.setSql(QStringList{QStringLiteral("select distinct Familia from Articulos"),
                         QStringLiteral(" where Familia containing 'Menu' "),
                         QStringLiteral("   and TrimM( Obsoleto ) <> 'Si' ")});
    QStringList familias;
    for (s.execQuery(); !s.eof(); s.next())
        if (!s.field(0).isNull()) familias << s.field(0).asString().trimmed();
    s.close();
    return familias;
}

// Returns the dishes of one family in Peso order. Visible is true only when the stored text trims
// to exactly "Si"; a null or any other text counts as hidden. A null name becomes empty.
std::vector<TPlatoMenu> ConfeccionMenus::ArticulosMenu(fb::Attachment& db, const QString& Familia) {
    fb::TransactionGuard g(db);
    fb::Statement s(&db, &g.transaction());
    s.setSql(QStringList{QStringLiteral("select CodigoArticulos, Denominacion, Visible from Articulos"),
                         QStringLiteral(" where Familia = :InFamilia "),
                         QStringLiteral("   and TrimM( Obsoleto ) <> 'Si' "), QStringLiteral("   and Z(Tarifa1) = 0"),
                         QStringLiteral("   and Z(Tarifa2) = 0"), QStringLiteral("   and Z(Tarifa3) = 0"),
                         QStringLiteral("   and Z(Tarifa4) = 0"), QStringLiteral(" order by Peso")});
    s.param(QStringLiteral("InFamilia")).setString(Familia);
    std::vector<TPlatoMenu> platos;
    for (s.execQuery(); !s.eof(); s.next()) {
        TPlatoMenu p;
        p.CodigoArticulos = s.field(0).asString().trimmed();
        p.Denominacion = s.field(1).isNull() ? QString() : s.field(1).asString().trimmed();
        p.Visible = !s.field(2).isNull() && s.field(2).asString().trimmed() == QStringLiteral("Si");
        platos.push_back(std::move(p));
    }
    s.close();
    return platos;
}

void ConfeccionMenus::Aplica(fb::Attachment& db, const std::vector<TPlatoMenu>& Platos) {
    // The whole menu or nothing: a half-applied menu would show yesterday's dishes beside today's.
    fb::TransactionGuard g(db);
    fb::Statement s(&db, &g.transaction());
    s.setSql(QStringList{QStringLiteral("update Articulos"), QStringLiteral("   set Visible = :InVisible"),
                         QStringLiteral(" where CodigoArticulos = :InCodigoArticulos")});
    // The same statement is reused, with its parameters bound again for each dish. A code that
    // matches no article updates no row and raises no error. An empty list commits no change.
    for (const TPlatoMenu& p : Platos) {
        s.param(QStringLiteral("InVisible")).setString(p.Visible ? QStringLiteral("Si") : QStringLiteral("No"));
        s.param(QStringLiteral("InCodigoArticulos")).setString(p.CodigoArticulos);
        s.execQuery();
        s.close();
    }
    g.commit();
}
