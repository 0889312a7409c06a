// Named parameters: what is taken as ":Name" and what is left alone (quotes, comments, times).
#include "IBObjetos/db/NamedParams.h"

#include <gtest/gtest.h>

using fb::parseNamedParams;

namespace {

struct Caso {
    const char* sql;
    const char* esperado;
    QStringList nombres;
};

class NamedParams : public ::testing::TestWithParam<Caso> {};

TEST_P(NamedParams, replacesOnlyRealParameters) {
    const Caso& c = GetParam();
    const fb::ParsedSql p = parseNamedParams(QString::fromUtf8(c.sql));
    EXPECT_EQ(p.sql, QString::fromUtf8(c.esperado));
    EXPECT_EQ(p.names, c.nombres);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, NamedParams,
    ::testing::Values(
        Caso{"select * from T where A = :A", "select * from T where A = ?", {"A"}},
        // a name used twice keeps one entry per place, as written
        Caso{"where A = :Codigo or B = :codigo", "where A = ? or B = ?", {"Codigo", "codigo"}},
        Caso{"values(:a,:b)", "values(?,?)", {"a", "b"}},
        Caso{":a||:b", "?||?", {"a", "b"}},
        Caso{"where Codigo = :Old_Codigo", "where Codigo = ?", {"Old_Codigo"}},
        Caso{"x = :_n1$ + 1", "x = ? + 1", {"_n1$"}},
        Caso{"x = :Año", "x = ?", {"Año"}},
        // inside texts, doubled quotes included
        Caso{"select 'a :x' from T", "select 'a :x' from T", {}},
        Caso{"select 'it''s :x' || :y from T", "select 'it''s :x' || ? from T", {"y"}},
        Caso{"select \"Col:x\" from T where a = :y", "select \"Col:x\" from T where a = ?", {"y"}},
        Caso{"select 'sin cerrar :x", "select 'sin cerrar :x", {}},
        // comments
        Caso{"select 1 -- :x\nfrom T where a = :y", "select 1 -- :x\nfrom T where a = ?", {"y"}},
        Caso{"select /* :x ' */ :y", "select /* :x ' */ ?", {"y"}},
        Caso{"select 1 /* sin cerrar :x", "select 1 /* sin cerrar :x", {}},
        Caso{"-- it's\nselect :y", "-- it's\nselect ?", {"y"}},
        // a colon not followed by a name
        Caso{"where Hora = '10:30' and a = 1:2", "where Hora = '10:30' and a = 1:2", {}},
        Caso{"select a from T:", "select a from T:", {}},
        Caso{"select a : b", "select a : b", {}}));

}  // namespace
