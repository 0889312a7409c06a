/*
 * Each statement runs in its own transaction held by fb::TransactionGuard and is committed only
 * once it has worked. Any fb::Error becomes a FalloEsquema carrying the step, the SQL and the
 * server message.
 */
#include "ClienteServidor/Facturacion/schema/SentenciasEsquema.h"

#include <QRegularExpression>

#include "ClienteServidor/Facturacion/schema/ContextoEsquema.h"
#include "IBObjetos/db/Attachment.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace esquema {

bool EsIdentificador(const QString& nombre) {
    // Built once and anchored at both ends, so the whole name must match; an empty name fails.
    static const QRegularExpression re(QStringLiteral("^[A-Za-z][A-Za-z0-9_$]*$"));
    return re.match(nombre).hasMatch();
}

void EjecutaEnPaso(fb::Attachment& db, const QString& paso, const QString& sql) {
    Observa(sql);
    try {
        fb::TransactionGuard tr(db);
        fb::Statement s(&db, &tr.transaction());
        s.setParamCheck(false);
        s.setSql(sql);
        s.execQuery();
        tr.commit();
    } catch (const fb::Error& e) {
        throw FalloEsquema(paso, sql, e.message());
    }
}

std::vector<QStringList> ConsultaEnPaso(fb::Attachment& db, const QString& paso, const QString& sql,
                                        const std::vector<std::pair<QString, QString>>& parametros) {
    std::vector<QStringList> filas;
    try {
        fb::TransactionGuard tr(db);
        fb::Statement s(&db, &tr.transaction());
        s.setSql(sql);
        for (const auto& [nombre, valor] : parametros) s.param(nombre).setString(valor);
        for (s.execQuery(); !s.eof(); s.next()) {
            QStringList fila;
            // System-table names come padded with spaces, so each column is trimmed before the
            // caller compares it or puts it into DDL.
            for (int i = 0; i < s.fieldCount(); ++i) fila << s.field(i).asString().trimmed();
            filas.push_back(fila);
        }
        s.close();
        tr.commit();
    } catch (const fb::Error& e) {
        throw FalloEsquema(paso, sql, e.message());
    }
    return filas;
}

}  // namespace esquema
