#include "ClienteServidor/Facturacion/schema/EstadisticasIndices.h"

#include <QHash>
#include <QRegularExpression>
#include <QString>
#include <utility>
#include <vector>

#include "ClienteServidor/Facturacion/schema/RegistroEsquema.h"
#include "IBObjetos/db/Attachment.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace esquema {

namespace {

// Dialect 1 has no quoted names: a name from the engine's own catalogue goes into the text only
// when it is a plain one.
bool NombreSimple(const QString& nombre) {
    static const QRegularExpression simple(QStringLiteral("^[A-Z][A-Z0-9_$]{0,62}$"));
    return simple.match(nombre).hasMatch();
}

}  // namespace

int MideIndicesSinEstadistica(fb::Attachment& db) {
    std::vector<std::pair<QString, QString>> pendientes;  // index, table
    {
        fb::TransactionGuard tr(db);
        fb::Statement s(&db, &tr.transaction());
        s.setSql(QStringLiteral("select RDB$INDEX_NAME, RDB$RELATION_NAME from RDB$INDICES "
                                "where coalesce(RDB$SYSTEM_FLAG, 0) = 0 and coalesce(RDB$INDEX_INACTIVE, 0) = 0 "
                                "and coalesce(RDB$STATISTICS, 0) = 0"));
        for (s.execQuery(); !s.eof(); s.next())
            pendientes.emplace_back(s.field(0).asString().trimmed(), s.field(1).asString().trimmed());
        s.close();
        tr.commit();
    }
    // Whether each table holds rows, asked once per table however many indices it has.
    QHash<QString, bool> conFilas;
    auto tieneFilas = [&](const QString& tabla) {
        auto it = conFilas.constFind(tabla);
        if (it != conFilas.constEnd()) return *it;
        fb::TransactionGuard tr(db);
        fb::Statement s(&db, &tr.transaction());
        s.setSql(QStringLiteral("select first 1 1 from ") + tabla);
        s.execQuery();
        const bool hay = !s.eof();
        s.close();
        tr.commit();
        conFilas.insert(tabla, hay);
        return hay;
    };
    int medidos = 0;
    for (const auto& [indice, tabla] : pendientes) {
        if (!NombreSimple(indice) || !NombreSimple(tabla)) {
            qCWarning(lcEsquema) << "Índice sin medir, por su nombre:" << indice << "de" << tabla;
            continue;
        }
        try {
            // An empty table measures as never measured: leave it for a later start.
            if (!tieneFilas(tabla)) continue;
            fb::TransactionGuard tr(db);
            fb::Statement s(&db, &tr.transaction());
            s.setSql(QStringLiteral("set statistics index ") + indice);
            s.execQuery();
            tr.commit();
            ++medidos;
        } catch (const fb::Error& e) {
            // Statistics only guide the optimiser: the index is measured again on a later start.
            qCWarning(lcEsquema) << "No se pudo medir el índice" << indice << "de" << tabla << ":"
                                 << e.message();
        }
    }
    if (medidos > 0) qCInfo(lcEsquema) << "Índices medidos de nuevo:" << medidos;
    return medidos;
}

}  // namespace esquema
