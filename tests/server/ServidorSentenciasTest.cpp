// Statements and transactions through a real server: the remote protocol, texts in the
// database's own character set, nulls, and two connections fighting over one row.
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/Transaction.h"
#include "tests/server/ServidorPrueba.h"

using namespace fb;

namespace {

class ServidorSentencias : public pruebas::ConServidor {};

QString una(Attachment& db, const QString& sql) {
    Transaction t(&db);
    Statement s(&db, &t);
    s.setSql(sql);
    s.execQuery();
    const QString v = s.field(0).asString();
    t.commit();
    return v;
}

}  // namespace

TEST_F(ServidorSentencias, escribeYLeeTextosYNulosPorElServidor) {
    // Through the network, not the embedded engine.
    EXPECT_EQ(una(db(),
                  "select mon$remote_protocol from mon$attachments where mon$attachment_id = current_connection")
                  .trimmed(),
              "TCPv4");
    ejecuta("create table T (Codigo integer not null primary key, Nombre varchar(40), Copia varchar(40), "
            "Importe double precision, Alta timestamp)");

    const QString texto = "Año, señal, ÁÉÍÓÚ ü";
    const QDateTime alta(QDate(2026, 2, 28), QTime(13, 45, 10));
    {
        Transaction t(&db());
        Statement s(&db(), &t);
        // One name twice: both places take the same value.
        s.setSql("insert into T (Codigo, Nombre, Copia, Importe, Alta) values (:Codigo, :Nombre, :Nombre, :Importe, :Alta)");
        s.param("Codigo").setInteger(1);
        s.param("Nombre").setString(texto);
        s.param("Importe").setDouble(-1234.56);
        s.param("Alta").setDateTime(alta);
        s.execQuery();
        EXPECT_EQ(s.rowsAffected(), 1);
        s.param("Codigo").setInteger(2);
        s.param("Nombre").setNull();
        s.param("Importe").setNull();
        s.param("Alta").setNull();
        s.execQuery();
        t.commit();
    }

    // Read back on a second connection, so the rows really went to the server and back.
    Attachment otra;
    conecta(otra);
    Transaction t(&otra);
    Statement s(&otra, &t);
    s.setSql("select Codigo, Nombre, Copia, Importe, Alta, char_length(Nombre) as Largo from T order by Codigo");
    s.execQuery();
    ASSERT_FALSE(s.eof());
    EXPECT_EQ(s.field("Nombre").asString(), texto);
    EXPECT_EQ(s.field("Copia").asString(), texto);
    EXPECT_EQ(s.field("Largo").asInt64(), texto.size());  // one character each in ISO8859_1
    EXPECT_DOUBLE_EQ(s.field("Importe").asDouble(), -1234.56);
    EXPECT_EQ(s.field("Alta").asDateTime(), alta);
    ASSERT_TRUE(s.next());
    EXPECT_EQ(s.field("Codigo").asInt64(), 2);
    for (const char* c : {"Nombre", "Copia", "Importe", "Alta"}) EXPECT_TRUE(s.field(c).isNull()) << c;
    EXPECT_FALSE(s.next());
    t.commit();

    // A text the database's character set cannot hold is refused, not mangled.
    Transaction t2(&db());
    Statement mal(&db(), &t2);
    mal.setSql("insert into T (Codigo, Nombre) values (3, :Nombre)");
    mal.param("Nombre").setString("€ y 中文");
    EXPECT_THROW(mal.execQuery(), Error);
    t2.rollback();
}

TEST_F(ServidorSentencias, dosConexionesSobreLaMismaFilaSinEspera) {
    ejecuta("create table T (Codigo integer not null primary key, Nombre varchar(20))");
    ejecuta("insert into T values (1, 'Uno')");

    Attachment otra;
    conecta(otra);
    Transaction primera(&db());  // read committed, record versions, no wait
    Statement s1(&db(), &primera);
    s1.setSql("update T set Nombre = 'Primera' where Codigo = 1");
    s1.execQuery();

    Transaction segunda(&otra);
    Statement s2(&otra, &segunda);
    s2.setSql("update T set Nombre = 'Segunda' where Codigo = 1");
    try {
        s2.execQuery();
        FAIL() << "la segunda conexión actualizó una fila bloqueada";
    } catch (const Error& e) {
        EXPECT_TRUE(e.isLockConflict()) << e.message().toStdString();
        EXPECT_FALSE(e.isConstraintViolation());
    }
    segunda.rollback();

    // The other connection still reads the committed value, then the first one's after commit.
    EXPECT_EQ(una(otra, "select Nombre from T where Codigo = 1"), "Uno");
    primera.commit();
    EXPECT_EQ(una(otra, "select Nombre from T where Codigo = 1"), "Primera");
    Transaction tercera(&otra);
    Statement s3(&otra, &tercera);
    s3.setSql("update T set Nombre = 'Segunda' where Codigo = 1");
    s3.execQuery();
    EXPECT_EQ(s3.rowsAffected(), 1);
    tercera.commit();
    EXPECT_EQ(una(db(), "select Nombre from T where Codigo = 1"), "Segunda");
}
