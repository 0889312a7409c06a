/*
 * Runs when a data module goes away, and undoes whatever it left uncommitted. It walks the given
 * datasets, taking each one's own transaction and, for TIBDataGet datasets, the five private
 * transactions of their statement kit, then the extra transactions passed in. Each active
 * transaction is rolled back once. It then logs two lists under the module's name: the datasets
 * whose record was still in edit or insert, and those whose work was undone.
 */
#include "ClienteServidor/Facturacion/datamodules/modulos/PendientesModulo.h"

#include <QStringList>
#include <algorithm>

#include "ClienteServidor/Facturacion/datamodules/modulos/RegistroModulos.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/Attachment.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace {

// A dataset's name is its object name, then its TIBDataGet table name, and "?" when it has
// neither.
QString nombreDe(const fb::DataSet& d) {
    if (!d.objectName().isEmpty()) return d.objectName();
    if (const auto* g = dynamic_cast<const TIBDataGet*>(&d); g && !g->NombreTabla.isEmpty()) return g->NombreTabla;
    return QStringLiteral("?");
}

// A transaction of the module is known by the datasets that read through it.
QString nombreDe(const fb::Transaction& t) {
    QStringList nombres;
    if (fb::Attachment* db = t.database())
        for (const fb::DataSet* d : db->dataSets())
            if (d->transaction() == &t) nombres << nombreDe(*d);
    // Datasets "A" and "B" reading through the same transaction give "A/B". With no database, or
    // no dataset using it, the generic label is used.
    return nombres.isEmpty() ? QStringLiteral("transacción del módulo") : nombres.join(QLatin1Char('/'));
}

}  // namespace

void DeshacePendientes(const char* modulo, std::vector<fb::DataSet*> conjuntos,
                       const std::vector<fb::Transaction*>& otras) noexcept {
    std::vector<fb::Transaction*> vistas;
    QStringList deshechos, sinGrabar;
    auto deshaz = [&](fb::Transaction* t, const QString& de) {
        // Null, inactive and already-handled transactions are skipped. A transaction shared by
        // several datasets is therefore rolled back once, and it is named after the first dataset
        // that reached it.
        if (!t || !t->active() || std::find(vistas.begin(), vistas.end(), t) != vistas.end()) return;
        vistas.push_back(t);
        if (!deshechos.contains(de)) deshechos << de;
        fb::rollbackQuietly(*t);
    };
    try {
        for (fb::DataSet* d : conjuntos) {
            const QString nombre = nombreDe(*d);
            // A record being typed is lost with its transaction: that is worth a warning.
            if (d->state() == fb::DataSetState::Edit || d->state() == fb::DataSetState::Insert) sinGrabar << nombre;
            deshaz(d->transaction(), nombre);
            if (auto* g = dynamic_cast<TIBDataGet*>(d))
                for (fb::Transaction* t :
                     {&g->TRSQLInterno, &g->TRSQLInterno2, &g->TRQueryInterno, &g->TRTopes, &g->TRPropia})
                    deshaz(t, nombre);
        }
        for (fb::Transaction* t : otras)
            if (t && t->active()) deshaz(t, nombreDe(*t));
        if (!sinGrabar.isEmpty())
            qCWarning(lcModulos, "%s: registros en edición sin grabar, se descartan: %s", modulo,
                      qUtf8Printable(sinGrabar.join(QStringLiteral(", "))));
        if (!deshechos.isEmpty())
            qCInfo(lcModulos, "%s: se deshace lo no confirmado de %s", modulo,
                   qUtf8Printable(deshechos.join(QStringLiteral(", "))));
    } catch (const std::exception& e) {
        // Only the log could fail here; the rollbacks themselves never throw.
        qCWarning(lcModulos, "%s: %s", modulo, e.what());
    }
}
