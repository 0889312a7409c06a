/*
 * Keeps the list of counter tabs: entries of Configuracion under the SOLAPAS item, each naming an
 * article family, together with the Familia of the articles in it. CargaSolapas, ArticulosDe and
 * FamiliaDeArticulo only read and roll their transaction back. BorraSolapa and GuardaSolapas write
 * through fb::runWrite and keep the family texts of Articulos in step with the stored list.
 */
#include "ClienteServidor/Facturacion/negocio/mostrador/Solapas.h"

#include "ClienteServidor/Facturacion/negocio/comun/ColumnasConsulta.h"
#include "ClienteServidor/Facturacion/negocio/comun/RegistroNegocio.h"
#include "IBObjetos/db/Attachment.h"
#include "IBObjetos/db/Reintentos.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/Transaction.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace Solapas {

namespace {

using filas::Texto;

}  // namespace

std::vector<TSolapa> CargaSolapas(fb::Attachment& db) {
    fb::TransactionGuard g(db);
    fb::Statement s(&db, &g.transaction());
    s.setSql(QStringList{QStringLiteral("select ValorItem from Configuracion"),
                         QStringLiteral(" where CodigoItem = 'SOLAPAS' "), QStringLiteral(" order by ValorItem")});
    std::vector<TSolapa> lista;
    s.execQuery();
    // Stored entries are used only when the first one, in ValorItem order, is non-empty; then all
    // rows are taken, blank ones included. Each entry gets the same text twice, so saving it
    // unchanged renames no articles.
    if (!s.eof() && !Texto(s, 0).isEmpty())
        for (; !s.eof(); s.next()) lista.push_back({Texto(s, 0), Texto(s, 0)});
    s.close();
    // With no usable entry, the tabs are the distinct families of visible, non-obsolete articles,
    // leaving out blank families and the family "Z" in any case.
    if (lista.empty()) {
        s.setSql(QStringList{QStringLiteral("select distinct Familia from Articulos"),
                             QStringLiteral(" where TrimM(Familia) <> :InFamilia"),
                             QStringLiteral("   and Upper( TrimM(Familia) ) <> :InZeta"),
                             QStringLiteral("   and TrimM(Visible) <> :InVisible"),
                             QStringLiteral("   and TrimM(Obsoleto) <> :InObsoleto"),
                             QStringLiteral(" order by Familia")});
        s.param(QStringLiteral("InFamilia")).setString(QString());
        s.param(QStringLiteral("InZeta")).setString(QStringLiteral("Z"));
        s.param(QStringLiteral("InVisible")).setString(QStringLiteral("No"));
        s.param(QStringLiteral("InObsoleto")).setString(QStringLiteral("Si"));
        for (s.execQuery(); !s.eof(); s.next()) lista.push_back({Texto(s, 0), Texto(s, 0)});
        s.close();
    }
    // Nothing was written, so the read transaction is rolled back rather than committed.
    g.rollback();
    return lista;
}

std::vector<TArticuloSolapa> ArticulosDe(fb::Attachment& db, const QString& Familia) {
    fb::TransactionGuard g(db);
    fb::Statement s(&db, &g.transaction());
    s.setSql(QStringList{QStringLiteral("select CodigoArticulos, Denominacion from Articulos"),
                         QStringLiteral(" where Familia = :InFamilia")});
    s.param(QStringLiteral("InFamilia")).setString(Familia);
    std::vector<TArticuloSolapa> r;
    // Matches Familia exactly and applies no ordering, so the articles come in whatever order the
    // database returns them.
    for (s.execQuery(); !s.eof(); s.next()) r.push_back({Texto(s, 0), Texto(s, 1)});
    s.close();
    g.rollback();
    return r;
}

QString FamiliaDeArticulo(fb::Attachment& db, const QString& CodigoArticulos) {
    fb::TransactionGuard g(db);
    fb::Statement s(&db, &g.transaction());
    s.setSql(QStringList{QStringLiteral("select CodigoArticulos, Denominacion, Familia from Articulos"),
                         QStringLiteral(" where CodigoArticulos = :InCodigoArticulos")});
    s.param(QStringLiteral("InCodigoArticulos")).setString(CodigoArticulos);
    s.execQuery();
    // Only the third column is used, and an unknown code gives an empty family.
    const QString familia = s.eof() ? QString() : Texto(s, 2);
    s.close();
    g.rollback();
    return familia;
}

void BorraSolapa(fb::Attachment& db, const QString& Familia) {
    fb::runWrite(db, [&](fb::Transaction& tr) {
        fb::Statement s(&db, &tr);
        // Articles of the family are left with an empty Familia before the tab entry is deleted,
        // both inside the same runWrite call.
        s.setSql(QStringList{QStringLiteral("update Articulos"), QStringLiteral("   set Familia = '' "),
                             QStringLiteral("  where Familia = :InFamilia")});
        s.param(QStringLiteral("InFamilia")).setString(Familia);
        s.execQuery();
        s.setSql(QStringList{QStringLiteral("delete from Configuracion"),
                             QStringLiteral("  where CodigoItem = 'SOLAPAS' "),
                             QStringLiteral("    and ValorItem = :InFamilia")});
        s.param(QStringLiteral("InFamilia")).setString(Familia);
        s.execQuery();
    });
    qCInfo(lcNegocio, "Solapa %s borrada", qUtf8Printable(Familia));
}

void GuardaSolapas(fb::Attachment& db, const std::vector<TSolapa>& Lista) {
    fb::runWrite(db, [&](fb::Transaction& tr) {
        fb::Statement s(&db, &tr);
        // Every entry under kSolapas is deleted first, so the list is replaced whole and a
        // duplicate in Lista is stored twice.
        s.setSql(QStringList{QStringLiteral("delete from Configuracion"),
                             QStringLiteral(" where CodigoItem = :InCodigoItem")});
        s.param(QStringLiteral("InCodigoItem")).setString(kSolapas);
        s.execQuery();
        s.setSql(QStringList{QStringLiteral("Insert into Configuracion( CodigoItem, ValorItem )"),
                             QStringLiteral("                   Values( :InCodigoItem, :InValorItem )")});
        for (const TSolapa& t : Lista) {
            s.param(QStringLiteral("InCodigoItem")).setString(kSolapas);
            s.param(QStringLiteral("InValorItem")).setString(t.ValorItem);
            s.execQuery();
        }
        s.setSql(QStringList{QStringLiteral("update Articulos"), QStringLiteral("   set Familia = :InNueva"),
                             QStringLiteral(" where Familia = :InVieja")});
        // Renames run one by one in list order. With A renamed to B and then B to C, A's articles
        // end in C. An entry with a blank AnteriorItem adds a tab without renaming anything.
        for (const TSolapa& t : Lista) {
            if (t.AnteriorItem.trimmed().isEmpty() || t.AnteriorItem == t.ValorItem) continue;
            s.param(QStringLiteral("InNueva")).setString(t.ValorItem);
            s.param(QStringLiteral("InVieja")).setString(t.AnteriorItem);
            s.execQuery();
        }
    });
}

}  // namespace Solapas
