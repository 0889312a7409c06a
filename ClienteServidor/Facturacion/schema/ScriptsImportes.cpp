#include "ClienteServidor/Facturacion/schema/ScriptsImportes.h"

#include <QRegularExpression>

#include "ClienteServidor/Facturacion/schema/ContextoEsquema.h"
#include "IBObjetos/core/ImportesValidos.h"
#include "IBObjetos/db/Attachment.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/Transaction.h"

namespace esquema {

namespace {

const QString kPaso = QStringLiteral("Importes");

// Names read from the system tables go into DDL: only plain identifiers (dialect 1 quotes none).
bool EsIdentificador(const QString& n) {
    static const QRegularExpression re(QStringLiteral("^[A-Za-z][A-Za-z0-9_$]*$"));
    return re.match(n).hasMatch();
}

void Ejecuta(fb::Attachment& db, const QString& sql) {
    Observa(sql);
    fb::Transaction tr(&db);
    try {
        fb::Statement s(&db, &tr);
        s.setParamCheck(false);
        s.setSql(sql);
        s.execQuery();
        tr.commit();
    } catch (const fb::Error& e) {
        fb::rollbackQuietly(tr);  // never in place of the statement's own error
        throw FalloEsquema(kPaso, sql, e.message());
    }
}

// The stored (not computed) double precision columns of the table, in their order; none when the
// table is missing. Also whether the table's check is there.
struct Columnas {
    QStringList nombres;
    bool conRestriccion = false;
};

Columnas LeeColumnas(fb::Attachment& db, const QString& tabla) {
    Columnas c;
    fb::Transaction tr(&db);
    QString sql;
    try {
        fb::Statement s(&db, &tr);
        sql = QStringLiteral(
            "select rf.rdb$field_name from rdb$relation_fields rf"
            "  join rdb$fields f on f.rdb$field_name = rf.rdb$field_source"
            " where rf.rdb$relation_name = :InTabla and f.rdb$field_type = 27"
            "   and f.rdb$computed_blr is null"
            " order by rf.rdb$field_position");
        s.setSql(sql);
        s.param(QStringLiteral("InTabla")).setString(tabla);
        for (s.execQuery(); !s.eof(); s.next()) c.nombres << s.field(0).asString().trimmed();
        s.close();
        sql = QStringLiteral(
            "select count(*) from rdb$relation_constraints"
            " where rdb$relation_name = :InTabla and rdb$constraint_name = :InNombre");
        s.setSql(sql);
        s.param(QStringLiteral("InTabla")).setString(tabla);
        s.param(QStringLiteral("InNombre")).setString(RestriccionImportes(tabla));
        s.execQuery();
        c.conRestriccion = s.field(0).asInteger() > 0;
        s.close();
        tr.commit();
    } catch (const fb::Error& e) {
        fb::rollbackQuietly(tr);  // never in place of the statement's own error
        throw FalloEsquema(kPaso, sql, e.message());
    }
    return c;
}

}  // namespace

const QStringList& TablasImportes() {
    static const QStringList tablas = {
        QStringLiteral("CABVENTAS"),         QStringLiteral("LINVENTAS"),        QStringLiteral("TOTVENTAS"),
        QStringLiteral("CABPEDIDOSVENTAS"),  QStringLiteral("LINPEDIDOSVENTAS"), QStringLiteral("CABCOMPRAS"),
        QStringLiteral("LINCOMPRAS"),        QStringLiteral("TOTCOMPRAS"),       QStringLiteral("CABPEDIDOSCOMPRAS"),
        QStringLiteral("LINPEDIDOSCOMPRAS"), QStringLiteral("STOCKS"),           QStringLiteral("MULTIALMACEN"),
    };
    return tablas;
}

QString RestriccionImportes(const QString& Tabla) { return QStringLiteral("IMPORTES_") + Tabla.toUpper(); }

void ScriptImportesValidos(fb::Attachment& db) {
    // Both bounds strict: however the engine orders a NaN against a number, it cannot be above the
    // lower one and below the upper one at once, and an infinity is outside either.
    static_assert(core::ImporteMaximo == 1e15, "the bound below is the program's");
    const QString tope = QStringLiteral("1e15");
    for (const QString& tabla : TablasImportes()) {
        const Columnas c = LeeColumnas(db, tabla);
        const QString nombre = RestriccionImportes(tabla);
        if (c.conRestriccion) Ejecuta(db, QStringLiteral("alter table %1 drop constraint %2").arg(tabla, nombre));
        QStringList condiciones;
        for (const QString& col : c.nombres) {
            if (!EsIdentificador(col))
                throw FalloEsquema(kPaso, QString(), QStringLiteral("Nombre de columna no admitido: ") + col);
            condiciones << QStringLiteral("( %1 > -%2 and %1 < %2 )").arg(col, tope);
        }
        if (condiciones.isEmpty()) continue;
        Ejecuta(db, QStringLiteral("alter table %1 add constraint %2 check ( %3 )")
                        .arg(tabla, nombre, condiciones.join(QStringLiteral(" and "))));
    }
}

}  // namespace esquema
