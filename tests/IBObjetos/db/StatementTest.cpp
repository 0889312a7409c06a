#include "IBObjetos/db/Statement.h"

#include "tests/support/BaseDatosPrueba.h"

using namespace fb;

TEST(Statement, smoke) {
    pruebas::BaseDatosPrueba b;
    b.ejecuta("create table T (Codigo integer not null primary key, Nombre varchar(40), Importe double precision)");
    Transaction t(&b.db());
    Statement s(&b.db(), &t);
    s.setSql("insert into T (Codigo, Nombre, Importe) values (:Codigo, :Nombre, :Importe)");
    s.param("Codigo").setInteger(1);
    s.param("Nombre").setString("Peña Ñandú");
    s.param("importe").setDouble(12.5);
    s.execQuery();
    s.setSql("select * from T");
    s.execQuery();
    EXPECT_EQ(s.field("NOMBRE").asString(), "Peña Ñandú");
    EXPECT_DOUBLE_EQ(s.field("Importe").asDouble(), 12.5);
    t.commit();
}
