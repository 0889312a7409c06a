// Transactions and the attachment's hold on them: how each way of ending one shows in the data,
// the default parameters, and what becomes of active transactions when they or the connection go
// (rolled back: only a commit keeps work).
#include "IBObjetos/db/Transaction.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

#include "IBObjetos/db/Attachment.h"
#include "IBObjetos/db/Statement.h"
#include "tests/support/BaseDatosPrueba.h"

using namespace fb;

namespace {

class TransactionTest : public ::testing::Test {
protected:
    void SetUp() override { b.ejecuta("create table T (Id integer not null primary key, Nombre varchar(20))"); }

    // Rows as another transaction sees them (read committed).
    int filas() {
        Transaction t(&b.db());
        Statement s(&b.db(), &t);
        s.setSql("select count(*) from T");
        s.execQuery();
        return s.field(0).asInteger();
    }

    static void inserta(Transaction& t, int id) {
        Statement s(t.database(), &t);
        s.setSql("insert into T (Id, Nombre) values (:Id, 'x')");
        s.param("Id").setInteger(id);
        s.execQuery();
    }

    pruebas::BaseDatosPrueba b;
};

TEST_F(TransactionTest, commitKeepsAndRollbackDrops) {
    Transaction t(&b.db());
    EXPECT_FALSE(t.active());
    inserta(t, 1);
    EXPECT_TRUE(t.active());  // started by the statement
    EXPECT_EQ(filas(), 0);
    t.rollback();
    EXPECT_FALSE(t.active());
    EXPECT_EQ(filas(), 0);

    inserta(t, 1);
    t.commit();
    EXPECT_FALSE(t.active());
    EXPECT_EQ(filas(), 1);

    EXPECT_THROW(t.commit(), Error);  // nothing to end
    t.start();
    EXPECT_THROW(t.start(), Error);
    t.rollback();
}

TEST_F(TransactionTest, retainingFormsKeepTheTransactionAndItsCursors) {
    for (int i = 1; i <= 3; ++i) b.ejecuta(QString("insert into T (Id) values (%1)").arg(i));
    Transaction t(&b.db());
    Statement cursor(&b.db(), &t);
    cursor.setSql("select Id from T order by Id");
    cursor.execQuery();
    EXPECT_EQ(cursor.field(0).asInteger(), 1);

    inserta(t, 10);
    t.commitRetaining();
    EXPECT_TRUE(t.active());
    EXPECT_EQ(filas(), 4);
    ASSERT_TRUE(cursor.open());
    ASSERT_TRUE(cursor.next());
    EXPECT_EQ(cursor.field(0).asInteger(), 2);

    inserta(t, 11);
    t.rollbackRetaining();
    EXPECT_TRUE(t.active());
    EXPECT_EQ(filas(), 4);
    ASSERT_TRUE(cursor.next());
    EXPECT_EQ(cursor.field(0).asInteger(), 3);

    inserta(t, 11);  // still usable after both
    t.commit();
    EXPECT_FALSE(cursor.open());  // a hard end closes cursors
    EXPECT_EQ(filas(), 5);
}

TEST_F(TransactionTest, manyTransactionsOnOneAttachment) {
    std::vector<std::unique_ptr<Transaction>> ts;
    for (int i = 0; i < 6; ++i) {
        ts.push_back(std::make_unique<Transaction>(&b.db()));
        inserta(*ts.back(), i);
    }
    EXPECT_GE(b.db().transactions().size(), 6u);
    for (int i = 0; i < 6; ++i) {
        if (i % 2) ts[size_t(i)]->commit();
        else ts[size_t(i)]->rollback();
    }
    EXPECT_EQ(filas(), 3);
    const size_t antes = b.db().transactions().size();
    ts.clear();
    EXPECT_EQ(b.db().transactions().size(), antes - 6);
}

struct Modo {
    int isolation;
    int lockTimeout;
};

Modo modoDe(Transaction& t) {
    Statement s(t.database(), &t);
    s.setSql("select mon$isolation_mode, mon$lock_timeout from mon$transactions"
             " where mon$transaction_id = current_transaction");
    s.execQuery();
    return {s.field(0).asInteger(), s.field(1).asInteger()};
}

// Read committed with record versions (2) and no wait (0), unless told otherwise.
TEST_F(TransactionTest, paramsReachTheServer) {
    const struct {
        QStringList params;
        int isolation, lockTimeout;
    } casos[] = {
        {Transaction::defaultParams(), 2, 0},
        {{"concurrency", "wait"}, 1, -1},
        {{"read_committed", "no_rec_version", "nowait"}, 3, 0},
        {{" WAIT ", "Lock_Timeout=7", "read_committed", "rec_version"}, 2, 7},
        {{"consistency", "nowait", ""}, 0, 0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.params.join(',').toStdString());
        Transaction t(&b.db());
        if (c.params != Transaction::defaultParams()) t.setParams(c.params);
        const Modo m = modoDe(t);
        EXPECT_EQ(m.isolation, c.isolation);
        EXPECT_EQ(m.lockTimeout, c.lockTimeout);
    }

    Transaction lectura(&b.db());
    lectura.setParams({"read", "read_committed", "rec_version", "nowait"});
    EXPECT_THROW(inserta(lectura, 1), Error);
}

TEST_F(TransactionTest, unknownParamIsRefused) {
    Transaction t(&b.db());
    t.setParams({"read_committed", "recversion"});
    try {
        t.start();
        FAIL() << "sin error";
    } catch (const Error& e) {
        EXPECT_TRUE(e.message().contains("recversion")) << e.message().toStdString();
    }
    EXPECT_FALSE(t.active());
    t.setParams(Transaction::defaultParams());
    t.start();
    EXPECT_TRUE(t.active());
}

TEST_F(TransactionTest, secondWriterFailsAtOnceWithLockConflict) {
    b.ejecuta("insert into T (Id, Nombre) values (1, 'uno')");
    Transaction t1(&b.db()), t2(&b.db());
    // Guard: with "wait" the second update would block this thread for good.
    ASSERT_EQ(modoDe(t2).lockTimeout, 0);
    Statement u1(&b.db(), &t1), u2(&b.db(), &t2);
    u1.setSql("update T set Nombre = 't1' where Id = 1");
    u2.setSql("update T set Nombre = 't2' where Id = 1");
    u1.execQuery();
    try {
        u2.execQuery();
        FAIL() << "sin conflicto";
    } catch (const Error& e) {
        EXPECT_TRUE(e.isLockConflict()) << e.message().toStdString();
        EXPECT_FALSE(e.isConstraintViolation());
    }
    // Read committed: once t1 commits, t2 sees its value and can write.
    t1.commit();
    Statement s(&b.db(), &t2);
    s.setSql("select Nombre from T where Id = 1");
    s.execQuery();
    EXPECT_EQ(s.field(0).asString(), "t1");
    u2.execQuery();
    t2.commit();
}

// Only a commit keeps work: whatever is pending when the transaction goes is rolled back, however
// the scope ends.
TEST_F(TransactionTest, workLeftOpenAtScopeEndIsRolledBack) {
    const struct {
        const char* nombre;
        std::function<void(Transaction&)> fin;
        int filas;
    } casos[] = {
        {"fin del bloque", [](Transaction&) {}, 0},
        {"confirmado conservando", [](Transaction& t) { t.commitRetaining(); }, 1},
        {"deshecho conservando", [](Transaction& t) { t.rollbackRetaining(); }, 0},
        {"excepción", [](Transaction&) { throw std::runtime_error("fallo"); }, 0},
    };
    int id = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        const int antes = filas();
        const int kept = ++id;
        try {
            Transaction t(&b.db());
            inserta(t, kept);
            c.fin(t);
            inserta(t, 100 + kept);  // after the last end: never kept
        } catch (const std::runtime_error&) {
        }
        EXPECT_EQ(filas() - antes, c.filas);
    }
}

// The connection dies under an open transaction: the destructor's rollback fails, which it logs
// and survives, and the server has dropped the work.
TEST_F(TransactionTest, destructorSurvivesALostConnection) {
    Attachment otra;
    otra.setDatabaseName(b.ruta());
    pruebas::credencialesPrueba(otra);
    otra.connect();
    const qint64 nuestra = b.db().attachmentId();
    {
        Transaction t(&b.db());
        inserta(t, 1);
        Transaction mata(&otra);
        Statement s(&otra, &mata);
        s.setSql(QString("delete from mon$attachments where mon$attachment_id = %1").arg(nuestra));
        s.execQuery();
        mata.commit();
    }
    b.db().disconnect();  // the dead handle goes
    b.db().connect();
    EXPECT_EQ(filas(), 0);
}

TEST_F(TransactionTest, statementOutlivingItsTransactionLetsGo) {
    Statement s(&b.db());
    {
        Transaction t(&b.db());
        s.setTransaction(&t);
        s.setSql("select Id from T");
        s.execQuery();
    }
    EXPECT_EQ(s.transaction(), nullptr);
    EXPECT_FALSE(s.open());
    s.execQuery();  // falls back to the default transaction
    EXPECT_EQ(s.transaction(), &b.db().defaultTransaction());
}

// Program exit or a change of company: what was not committed is not written.
TEST_F(TransactionTest, disconnectRollsBackActiveTransactions) {
    Transaction uno(&b.db()), dos(&b.db());
    inserta(uno, 1);
    inserta(dos, 2);
    dos.commitRetaining();
    inserta(dos, 3);
    Statement cursor(&b.db(), &uno);
    cursor.setSql("select Id from T");
    cursor.execQuery();

    b.db().disconnect();
    EXPECT_FALSE(b.db().connected());
    EXPECT_FALSE(uno.active());
    EXPECT_FALSE(dos.active());
    EXPECT_FALSE(cursor.open());
    EXPECT_THROW(uno.start(), Error);

    b.db().connect();
    EXPECT_EQ(filas(), 1);  // only what dos committed
    // The same objects work on the new connection; the statement prepares again.
    cursor.execQuery();
    EXPECT_EQ(cursor.field(0).asInteger(), 2);
    inserta(uno, 4);
    uno.commit();
    EXPECT_EQ(filas(), 2);
}

TEST_F(TransactionTest, transactionsOutlivingTheirAttachment) {
    auto otra = std::make_unique<Attachment>();
    otra->setDatabaseName(b.ruta());
    pruebas::credencialesPrueba(*otra);
    otra->connect();
    Transaction t(otra.get());
    inserta(t, 1);
    otra.reset();  // rolls back and lets go of t
    EXPECT_FALSE(t.active());
    EXPECT_EQ(t.database(), nullptr);
    EXPECT_THROW(t.start(), Error);
    EXPECT_EQ(filas(), 0);
}

TEST(DatabaseLocation, parseTellsEmbeddedFromServer) {
    const struct {
        const char* nombre;
        const char* host;
        const char* port;
        const char* path;
    } casos[] = {
        {"/var/lib/datos/empresa2026.fdb", "", "", "/var/lib/datos/empresa2026.fdb"},
        {"empresa.fdb", "", "", "empresa.fdb"},
        {"./datos/e.fdb", "", "", "./datos/e.fdb"},
        {"C:\\Datos\\EMPRESA.FDB", "", "", "C:\\Datos\\EMPRESA.FDB"},
        {"c:/datos/e.fdb", "", "", "c:/datos/e.fdb"},
        {"/a/b:c", "", "", "/a/b:c"},
        {"servidor:/var/lib/datos/e.fdb", "servidor", "", "/var/lib/datos/e.fdb"},
        {"servidor:C:\\Datos\\E.FDB", "servidor", "", "C:\\Datos\\E.FDB"},
        {"192.168.1.10/3051:/datos/e.fdb", "192.168.1.10", "3051", "/datos/e.fdb"},
        {"localhost/3051:e.fdb", "localhost", "3051", "e.fdb"},
        {"servidor:alias", "servidor", "", "alias"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        const DatabaseLocation l = DatabaseLocation::parse(c.nombre);
        EXPECT_EQ(l.host, c.host);
        EXPECT_EQ(l.port, c.port);
        EXPECT_EQ(l.path, c.path);
        EXPECT_EQ(l.embedded(), QString(c.host).isEmpty());
    }
}

}  // namespace
