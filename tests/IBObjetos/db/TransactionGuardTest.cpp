// A failure half-way through a unit of work leaves nothing of it behind: a plain transaction
// and the scoped guard both roll back unless told to commit.
#include "IBObjetos/db/TransactionGuard.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "IBObjetos/db/Statement.h"
#include "tests/support/BaseDatosPrueba.h"

using namespace fb;

namespace {

class TransactionGuardTest : public ::testing::Test {
protected:
    void SetUp() override { b.ejecuta("create table T (Id integer not null primary key)"); }

    int filas() { return b.primerValor("select count(*) from T").toInt(); }

    static void inserta(Transaction& t, int id) {
        Statement s(t.database(), &t);
        s.setSql("insert into T (Id) values (:Id)");
        s.param("Id").setInteger(id);
        s.execQuery();
    }

    pruebas::BaseDatosPrueba b;
};

// What goes wrong between the first insert and the second: an error of the program, or the
// database refusing the second row.
struct Fallo {
    const char* nombre;
    std::function<void(Transaction&)> segundo;
};

const Fallo kFallos[] = {
    {"excepcion del programa", [](Transaction&) { throw std::runtime_error("fallo"); }},
    {"clave repetida",
     [](Transaction& t) {
         Statement s(t.database(), &t);
         s.setSql("insert into T (Id) values (1)");
         s.execQuery();
     }},
};

TEST_F(TransactionGuardTest, anErrorBetweenTwoInsertsLeavesNeitherRow) {
    for (const Fallo& f : kFallos) {
        SCOPED_TRACE(f.nombre);
        // A plain transaction is only destroyed.
        EXPECT_ANY_THROW({
            Transaction t(&b.db());
            inserta(t, 1);
            f.segundo(t);
            inserta(t, 2);
        });
        EXPECT_EQ(filas(), 0);

        EXPECT_ANY_THROW({
            TransactionGuard g(b.db());
            inserta(g, 1);
            f.segundo(g);
            inserta(g, 2);
            g.commit();
        });
        EXPECT_EQ(filas(), 0);
    }
}

TEST_F(TransactionGuardTest, orderlyEndsKeepOrDropAsAsked) {
    {
        Transaction t(&b.db());  // forgotten commit: nothing stays
        inserta(t, 1);
        inserta(t, 2);
    }
    EXPECT_EQ(filas(), 0);
    {
        Transaction t(&b.db());
        inserta(t, 1);
        inserta(t, 2);
        t.commit();
    }
    EXPECT_EQ(filas(), 2);
    {
        TransactionGuard g(b.db());
        inserta(g, 3);
        g.commit();
        EXPECT_TRUE(g.finished());
        EXPECT_FALSE(g->active());
    }
    EXPECT_EQ(filas(), 3);
    {
        TransactionGuard g(b.db());  // forgotten commit: nothing stays
        inserta(g, 4);
    }
    EXPECT_EQ(filas(), 3);
    {
        TransactionGuard g(b.db());
        inserta(g, 5);
        g.rollback();
        EXPECT_TRUE(g.finished());
    }
    EXPECT_EQ(filas(), 3);
}

// The caller's transaction, already running with work in it: the guard takes it over whole.
TEST_F(TransactionGuardTest, guardOverAnActiveTransactionEndsItWhole) {
    Transaction t(&b.db());
    inserta(t, 1);
    {
        TransactionGuard g(t);
        inserta(g, 2);
    }
    EXPECT_FALSE(t.active());
    EXPECT_EQ(filas(), 0);

    inserta(t, 3);
    {
        TransactionGuard g(t);
        inserta(g, 4);
        g.commit();
    }
    EXPECT_FALSE(t.active());
    EXPECT_EQ(filas(), 2);

    // An idle transaction is started by the guard and left idle again.
    {
        TransactionGuard g(t);
        EXPECT_TRUE(t.active());
    }
    EXPECT_FALSE(t.active());
}

// A cleanup running while another error unwinds keeps what it commits, and only that.
TEST_F(TransactionGuardTest, cleanupDuringUnwindingKeepsOnlyWhatItCommits) {
    struct Limpieza {
        Attachment& db;
        ~Limpieza() {
            Transaction t(&db);
            inserta(t, 7);
            t.commit();
            Transaction olvidada(&db);
            inserta(olvidada, 8);
        }
    };
    EXPECT_THROW(
        {
            Limpieza l{b.db()};
            throw std::runtime_error("fallo");
        },
        std::runtime_error);
    EXPECT_EQ(filas(), 1);
    EXPECT_EQ(b.primerValor("select Id from T"), "7");
}

TEST_F(TransactionGuardTest, rollbackQuietlyEndsWorkAndIgnoresAnIdleTransaction) {
    Transaction t(&b.db());
    rollbackQuietly(t);  // nothing to do
    inserta(t, 1);
    rollbackQuietly(t);
    EXPECT_FALSE(t.active());
    EXPECT_EQ(filas(), 0);
}

}  // namespace
