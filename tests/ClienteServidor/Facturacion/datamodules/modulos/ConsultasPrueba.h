// What the print-query tests read of a statement: the column names the server gives it once it
// has prepared it, and its rows with each column by name. A statement with parameters goes in as
// its builder returns it, the values bound.
#pragma once

#include <gtest/gtest.h>

#include <QStringList>
#include <map>
#include <string>
#include <vector>

#include "ClienteServidor/Facturacion/datamodules/modulos/SentenciaSQL.h"
#include "IBObjetos/db/Attachment.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/Transaction.h"
#include "IBObjetos/db/Value.h"

namespace pruebas {

using FilaConsulta = std::map<QString, fb::Value>;

// The column names upper-cased, in order, joined by blanks; a statement the server refuses is a
// test failure that shows the statement.
inline std::string AliasDe(fb::Attachment& db, const SentenciaSQL& sql) {
    fb::Transaction tr(&db);
    tr.start();
    fb::Statement st(&db, &tr);
    try {
        AsignaSentencia(st, sql);
        st.prepare();
    } catch (const fb::Error& e) {
        ADD_FAILURE() << e.message().toStdString() << "\n" << sql.Lineas.join('\n').toStdString();
        tr.rollback();
        return {};
    }
    QStringList nombres;
    for (const fb::Column& c : st.columns()) nombres << c.alias.toUpper();
    tr.rollback();
    return nombres.join(' ').toStdString();
}

// The rows, each column by its upper-cased name; the first occurrence of a name wins.
inline std::vector<FilaConsulta> FilasDe(fb::Attachment& db, const SentenciaSQL& sql) {
    std::vector<FilaConsulta> filas;
    fb::Transaction tr(&db);
    tr.start();
    fb::Statement st(&db, &tr);
    try {
        AsignaSentencia(st, sql);
        for (st.execQuery(); !st.eof(); st.next()) {
            FilaConsulta fila;
            for (int i = 0; i < st.fieldCount(); ++i)
                fila.emplace(st.columns()[static_cast<size_t>(i)].alias.toUpper(), st.field(i));
            filas.push_back(std::move(fila));
        }
    } catch (const fb::Error& e) {
        ADD_FAILURE() << e.message().toStdString() << "\n" << sql.Lineas.join('\n').toStdString();
    }
    tr.rollback();
    return filas;
}

// A statement without parameters.
inline std::string AliasDe(fb::Attachment& db, const QStringList& sql) { return AliasDe(db, SentenciaSQL{sql, {}}); }
inline std::vector<FilaConsulta> FilasDe(fb::Attachment& db, const QStringList& sql) {
    return FilasDe(db, SentenciaSQL{sql, {}});
}

}  // namespace pruebas
