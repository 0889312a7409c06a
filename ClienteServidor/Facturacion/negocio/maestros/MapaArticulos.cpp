/*
 * Builds the touch map as a three-level tree in one read-only transaction and one reused
 * statement. The first query gives the tabs, the families of top-level articles. A lambda then
 * rebinds and runs the same statement for each tab's articles and for each article's children.
 * Each level is filled by matching text, so nodes with equal text share their children, and the
 * transaction is rolled back at the end.
 */
#include "ClienteServidor/Facturacion/negocio/maestros/MapaArticulos.h"

#include <QStringList>

#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace {

// These two conditions are appended to every query below, so hidden and obsolete articles are left
// out at every level.
const QStringList kVisibles{QStringLiteral("   and TrimM(Visible) <> 'No' "), QStringLiteral("   and TrimM(Obsoleto) <> 'Si' ")};

struct Fila {
    QString Codigo, Texto;
};

}  // namespace

namespace MapaArticulos {

QList<RamaMapa> Carga(fb::Attachment& db) {
    // Only reads: the guard rolls back when it ends.
    fb::TransactionGuard guard(db);
    fb::Statement s(&db, &guard.transaction());
    QList<RamaMapa> mapa;

    // Top-level articles are those with an empty TipoPro; blank families and the family "Z" in any
    // case give no tab.
    s.setSql(QStringList{QStringLiteral("select distinct Familia from Articulos"),
                         QStringLiteral(" where TrimM(TipoPro) = '' "), QStringLiteral("   and TrimM(Familia) <> '' "),
                         QStringLiteral("   and TrimM(Upper(Familia)) <> 'Z' ")} +
             kVisibles);
    // A tab keeps the family as read, untrimmed, and an empty code.
    for (s.execQuery(); !s.eof(); s.next()) mapa.append(RamaMapa{s.field(0).asString(), QString(), {}});
    s.close();

    // Each call reuses the one statement: the code is the first column and the text the last, here
    // the denomination.
    const auto lee = [&](const QStringList& sql, const QString& parametro, const QString& valor) {
        QList<Fila> filas;
        s.setSql(sql + kVisibles);
        s.param(parametro).setString(valor);
        for (s.execQuery(); !s.eof(); s.next())
            filas.append(Fila{s.field(0).asString(), s.field(s.fieldCount() - 1).asString()});
        s.close();
        return filas;
    };

    // The articles of each tab, under every tab of that text.
    for (int i = 0; i < mapa.size(); ++i) {
        const QString familia = mapa[i].Texto;
        bool repetida = false;
        // A family text already met earlier is skipped, since its articles were already added to
        // every tab with that text.
        for (int j = 0; j < i; ++j) repetida = repetida || mapa[j].Texto == familia;
        if (repetida) continue;
        const QList<Fila> articulos =
            lee({QStringLiteral("select CodigoArticulos, Denominacion from Articulos"),
                 QStringLiteral(" where TrimM(Familia) = :InFamilia "), QStringLiteral("   and TrimM(TipoPro) = '' ")},
                QStringLiteral("InFamilia"), familia.trimmed());
        for (RamaMapa& tab : mapa) {
            if (tab.Texto != familia) continue;
            for (const Fila& a : articulos) tab.Hijos.append(RamaMapa{a.Texto, a.Codigo, {}});
        }
    }

    // The children of each article, under every article of that denomination, whichever tab.
    QList<Fila> articulos;
    for (const RamaMapa& tab : mapa)
        for (const RamaMapa& a : tab.Hijos) articulos.append(Fila{a.Codigo, a.Texto});
    for (const Fila& a : articulos) {
        const QList<Fila> hijos = lee({QStringLiteral("select CodigoArticulos, Denominacion from Articulos"),
                                       QStringLiteral(" where TrimM(TipoPro) = :InTipoPro")},
                                      QStringLiteral("InTipoPro"), a.Codigo.trimmed());
        for (RamaMapa& tab : mapa)
            for (RamaMapa& articulo : tab.Hijos)
                if (articulo.Texto == a.Texto)
                    for (const Fila& h : hijos) articulo.Hijos.append(RamaMapa{h.Texto, h.Codigo, {}});
    }
    // Nothing was written: the rollback ends the read-only transaction.
    guard.rollback();
    return mapa;
}

}  // namespace MapaArticulos
