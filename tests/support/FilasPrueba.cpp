/*
 * Reads query results through plain SQL and inserts single rows. Filas collects the raw values.
 * Textos and TextosConPunto both go through Unidas, which turns each row into one 'a|b|c' string.
 * InsertaFila builds a parameterised insert from a column map.
 */
#include "tests/support/FilasPrueba.h"

#include <QStringList>

#include "IBObjetos/db/Attachment.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/Transaction.h"

namespace pruebas {

namespace {

// A row of 12,5 and null gives '12,5|null', or '12.5|null' with conPunto set. The replacement
// applies to every column, so commas inside texts also become points.
FilasTexto Unidas(fb::Attachment& db, const QString& sql, bool conPunto) {
    FilasTexto r;
    for (const FilaValores& f : Filas(db, sql)) {
        QStringList c;
        for (const fb::Value& v : f) {
            QString t = v.isNull() ? QStringLiteral("null") : v.asString().trimmed();
            if (conPunto) t.replace(QLatin1Char(','), QLatin1Char('.'));
            c << t;
        }
        r.push_back(c.join(QLatin1Char('|')).toStdString());
    }
    return r;
}

}  // namespace

std::vector<FilaValores> Filas(fb::Attachment& db, const QString& sql) {
    fb::Transaction t(&db);
    fb::Statement s(&db, &t);
    s.setParamCheck(false);
    s.setSql(sql);
    std::vector<FilaValores> filas;
    // Each row is copied out before next() moves on, and the statement is closed before the
    // commit.
    for (s.execQuery(); !s.eof(); s.next()) filas.push_back(s.row());
    s.close();
    t.commit();
    return filas;
}

FilasTexto Textos(fb::Attachment& db, const QString& sql) { return Unidas(db, sql, false); }

FilasTexto TextosConPunto(fb::Attachment& db, const QString& sql) { return Unidas(db, sql, true); }

}  // namespace pruebas

namespace pruebas {

void InsertaFila(fb::Attachment& db, const QString& tabla, const Columnas& columnas) {
    QStringList nombres, parametros;
    for (auto it = columnas.cbegin(); it != columnas.cend(); ++it) {
        // QMap iterates in key order, so names and their :parameters come out sorted and match one
        // to one. For example, {Nombre, Codigo} gives '(Codigo, Nombre) values (:Codigo,
        // :Nombre)'.
        nombres << it.key();
        parametros << ":" + it.key();
    }
    fb::Transaction tr(&db);
    tr.start();
    fb::Statement st(&db, &tr);
    st.setSql("insert into " + tabla + " (" + nombres.join(", ") + ") values (" + parametros.join(", ") + ")");
    for (auto it = columnas.cbegin(); it != columnas.cend(); ++it) {
        // Only values held as int are bound as integers; every other type, other kinds of number
        // included, is bound by its text.
        if (it.value().typeId() == QMetaType::Int)
            st.param(it.key()).setInteger(it.value().toInt());
        else
            st.param(it.key()).setString(it.value().toString());
    }
    st.execQuery();
    tr.commit();
}

}  // namespace pruebas
