// The articles view on a copy of the company template, read as the article searches read it.
#include <gtest/gtest.h>

#include "ClienteServidor/Facturacion/schema/ScriptsVistaArticulos.h"
#include "IBObjetos/db/Script.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/Transaction.h"
#include "tests/support/EmpresaPrueba.h"

namespace {

// Returns every row, each value trimmed and a null as "null", so a whole result compares against a
// literal vector. The read runs in its own transaction, committed after the statement is closed.
std::vector<QStringList> Filas(fb::Attachment& db, const QString& sql) {
    fb::Transaction t(&db);
    fb::Statement s(&db, &t);
    s.setSql(sql);
    std::vector<QStringList> filas;
    for (s.execQuery(); !s.eof(); s.next()) {
        QStringList f;
        for (int i = 0; i < s.fieldCount(); ++i) f << (s.field(i).isNull() ? QString("null") : s.field(i).asString().trimmed());
        filas.push_back(f);
    }
    s.close();
    t.commit();
    return filas;
}

}  // namespace

TEST(EmpresaVistaArticulos, UnaFilaPorArticuloYPeriodoConSusNombresDeAzulejo) {
    pruebas::EmpresaPrueba e;
    fb::Script vista(&e.db());
    // "set term ^;" goes first so that the script is split into statements on ^ rather than on the
    // semicolons inside the view's body.
    vista.setScript(QStringList{"set term ^;"} + esquema::LineasVistaArticulos());
    vista.execute();
    // Each Azulejo row has a Tipo: FOR for formats, COL for colours and CAL for qualities. An
    // article's code finds its name only among rows of the matching kind.
    e.ejecuta("insert into Azulejo( Primario, Codigo, Denominacion, Tipo ) values( 1, 'F1', '30x30', 'FOR' )");
    e.ejecuta("insert into Azulejo( Primario, Codigo, Denominacion, Tipo ) values( 2, 'C1', 'Rojo', 'COL' )");
    e.ejecuta("insert into Azulejo( Primario, Codigo, Denominacion, Tipo ) values( 3, 'Q1', 'Primera', 'CAL' )");
    e.ejecuta("insert into Azulejo( Primario, Codigo, Denominacion, Tipo ) values( 4, 'C2', 'Azul', 'FOR' )");
    // A code entered twice for its kind still names the article, once per period.
    e.ejecuta("insert into Azulejo( Primario, Codigo, Denominacion, Tipo ) values( 5, 'Q1', 'Primera', 'CAL' )");
    e.ejecuta("insert into Articulos( CodigoArticulos, Denominacion, Barras2, Formato, Color, Calidad )"
              " values( 'A1', 'Gres', 'ALIAS1', 'F1', 'C1', 'Q1' )");
    // C2 is a format, not a colour; X9 is nothing.
    e.ejecuta("insert into Articulos( CodigoArticulos, Denominacion, Formato, Color )"
              " values( 'A2', 'Azulejo', 'X9', 'C2' )");
    // A3 gets no Stocks row below, and it is absent from the expected result, so an article
    // without a stock row does not appear in the view.
    e.ejecuta("insert into Articulos( CodigoArticulos, Denominacion ) values( 'A3', 'Sin stock' )");
    // Only the stock rows of this test, whatever an article's insertion made.
    e.ejecuta("delete from Stocks where CodigoStocks in ( 'A1', 'A2', 'A3' )");
    e.ejecuta("insert into Stocks( CodigoStocks, Periodo, PrecioUltimaC ) values( 'A1', '2011', 5 )");
    e.ejecuta("insert into Stocks( CodigoStocks, Periodo, PrecioUltimaC ) values( 'A1', '2012', 8 )");
    e.ejecuta("insert into Stocks( CodigoStocks, Periodo, PrecioUltimaC ) values( 'A2', '2012', 1 )");

    // A2 shows nulls throughout: it has no Barras2 for the alias, X9 matches nothing, and C2 is
    // stored as a format rather than a colour.
    EXPECT_EQ(Filas(e.db(), "select CodigoArticulos, Periodo, PrecioUltimaC, Alias, Formato, Color, Calidad"
                            "  from VArticulos where CodigoArticulos in ( 'A1', 'A2', 'A3' )"
                            " order by CodigoArticulos, Periodo"),
              (std::vector<QStringList>{{"A1", "2011", "5", "ALIAS1", "30x30", "Rojo", "Primera"},
                                        {"A1", "2012", "8", "ALIAS1", "30x30", "Rojo", "Primera"},
                                        {"A2", "2012", "1", "null", "null", "null", "null"}}));

    // The columns the searches read by name, at their places.
    const auto columnas = Filas(e.db(), "select rdb$field_name from rdb$relation_fields"
                                        " where rdb$relation_name = 'VARTICULOS' order by rdb$field_position");
    // rdb$field_position counts from 0 while the pairs below count from 1, so each is read at n -
    // 1 after the ordered listing.
    ASSERT_EQ(columnas.size(), 111u);
    const std::pair<int, const char*> sitios[] = {{1, "CODIGOARTICULOS"}, {45, "UNIDADESI"}, {57, "PRECIOULTIMAC"},
                                                  {94, "ALIAS"}, {95, "PERIODO"}, {101, "FORMATO"},
                                                  {103, "CALIDAD"}, {111, "DTOCOSTE"}};
    for (const auto& [n, nombre] : sitios) EXPECT_EQ(columnas[n - 1].at(0), nombre) << n;
}
