/*
 * Rebuilds, on each table of a fixed list, one check constraint that keeps every stored double
 * precision column strictly between -1e15 and 1e15. For each table it reads the system tables for
 * the current columns and for whether the check exists, drops the check if it does, then adds it
 * again from the columns found. A table with no such column, or one that does not exist, ends up
 * without a check.
 */
#include "ClienteServidor/Facturacion/schema/ScriptsImportes.h"

#include "ClienteServidor/Facturacion/schema/ContextoEsquema.h"
#include "ClienteServidor/Facturacion/schema/SentenciasEsquema.h"
#include "IBObjetos/core/ImportesValidos.h"

namespace esquema {

namespace {

const QString kPaso = QStringLiteral("Importes");

// The stored (not computed) double precision columns of the table, in their order; none when the
// table is missing. Also whether the table's check is there.
struct Columnas {
    QStringList nombres;
    bool conRestriccion = false;
};

Columnas LeeColumnas(fb::Attachment& db, const QString& tabla) {
    Columnas c;
    // Both queries bind the table name as InTabla, so the name is never spliced into their text.
    const std::pair<QString, QString> enTabla{QStringLiteral("InTabla"), tabla};
    for (const QStringList& f :
         ConsultaEnPaso(db, kPaso,
                        QStringLiteral("select rf.rdb$field_name from rdb$relation_fields rf"
                                       "  join rdb$fields f on f.rdb$field_name = rf.rdb$field_source"
                                       " where rf.rdb$relation_name = :InTabla and f.rdb$field_type = 27"
                                       "   and f.rdb$computed_blr is null"
                                       " order by rf.rdb$field_position"),
                        {enTabla}))
        c.nombres << f[0];
    const std::vector<QStringList> restricciones =
        ConsultaEnPaso(db, kPaso,
                       QStringLiteral("select count(*) from rdb$relation_constraints"
                                      " where rdb$relation_name = :InTabla and rdb$constraint_name = :InNombre"),
                       {enTabla, {QStringLiteral("InNombre"), RestriccionImportes(tabla)}});
    // count(*) always yields exactly one row, so at(0).at(0) is that count.
    c.conRestriccion = restricciones.at(0).at(0).toInt() > 0;
    return c;
}

}  // namespace

const QStringList& TablasImportes() {
    // Built once on the first call and returned by reference. The names are in upper case because
    // LeeColumnas compares them directly with the relation names stored in the system tables.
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
    // This is text because it is spliced into the check. The static_assert above stops the build
    // if core::ImporteMaximo changes without it.
    const QString tope = QStringLiteral("1e15");
    for (const QString& tabla : TablasImportes()) {
        const Columnas c = LeeColumnas(db, tabla);
        const QString nombre = RestriccionImportes(tabla);
        if (c.conRestriccion)
            EjecutaEnPaso(db, kPaso, QStringLiteral("alter table %1 drop constraint %2").arg(tabla, nombre));
        QStringList condiciones;
        for (const QString& col : c.nombres) {
            // Column names go into the statement text, so only names that EsIdentificador accepts
            // are used. When this throws, the drop above has already run.
            if (!EsIdentificador(col))
                throw FalloEsquema(kPaso, QString(), QStringLiteral("Nombre de columna no admitido: ") + col);
            // For column IMPORTE this gives "( IMPORTE > -1e15 and IMPORTE < 1e15 )".
            condiciones << QStringLiteral("( %1 > -%2 and %1 < %2 )").arg(col, tope);
        }
        // Nothing to add when there are no stored double precision columns or no table, and any
        // earlier check has already been dropped.
        if (condiciones.isEmpty()) continue;
        EjecutaEnPaso(db, kPaso,
                      QStringLiteral("alter table %1 add constraint %2 check ( %3 )")
                          .arg(tabla, nombre, condiciones.join(QStringLiteral(" and "))));
    }
}

}  // namespace esquema
