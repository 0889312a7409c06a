// The policy for writing transactions: a save that meets another workstation's lock runs again
// whole, up to a cap that ends in the system's message; other errors pass at once; a connection
// lost at the commit is looked up before anything runs again. Real conflicts between two
// attachments on one database; the pauses are counted, not slept.
#include "IBObjetos/db/Reintentos.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <memory>
#include <stdexcept>

#include "IBObjetos/db/Attachment.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"
#include "tests/support/BaseDatosPrueba.h"

using namespace fb;
using namespace std::chrono_literals;

namespace {

const QStringList kSinEspera{"read_committed", "rec_version", "nowait"};

class ReintentosTest : public ::testing::Test {
protected:
    void SetUp() override {
        b.ejecuta("create table Stock (Id integer not null primary key, N integer)");
        b.ejecuta("create table Doc (Id integer not null primary key)");
        b.ejecuta("insert into Stock (Id, N) values (1, 0)");
        otro.setDatabaseName(b.ruta());
        pruebas::credencialesPrueba(otro);
        otro.connect();
    }

    static void ejecuta(Transaction& t, const QString& sql) {
        Statement s(t.database(), &t);
        s.setSql(sql);
        s.execQuery();
    }
    // A document of one row that moves the shared counter, as a sales line moves the stock.
    static void documento(Transaction& t, int id) {
        ejecuta(t, QString("insert into Doc (Id) values (%1)").arg(id));
        ejecuta(t, "update Stock set N = N + 1 where Id = 1");
    }
    // Another workstation holding the counter's row.
    std::unique_ptr<TransactionGuard> bloquea() {
        auto g = std::make_unique<TransactionGuard>(otro, kSinEspera);
        ejecuta(*g, "update Stock set N = N + 10 where Id = 1");
        return g;
    }

    pruebas::BaseDatosPrueba b;
    Attachment otro;
    int corridas = 0;
    int pausas = 0;
};

TEST_F(ReintentosTest, unConflictoSeRepiteEnteroYGraba) {
    auto bloqueo = bloquea();
    WritePolicy p;
    p.params = kSinEspera;  // the conflict shows at once instead of after the lock time-out
    p.pause = [&](std::chrono::milliseconds espera) {
        EXPECT_GT(espera.count(), 0);
        ++pausas;
        bloqueo->commit();  // meanwhile the other workstation ends its save
    };
    const WriteOutcome r = runWrite(
        b.db(),
        [&](Transaction& t) {
            ++corridas;
            documento(t, 7);
        },
        {}, p);
    EXPECT_EQ(r.attempts, 2);
    EXPECT_EQ(r.conflicts, 1);
    EXPECT_EQ(corridas, 2);
    EXPECT_EQ(pausas, 1);
    // The first run's insert went with its rollback: one document, both counters' moves.
    EXPECT_EQ(b.primerValor("select count(*) from Doc"), "1");
    EXPECT_EQ(b.primerValor("select N from Stock"), "11");
}

TEST_F(ReintentosTest, alLlegarAlTopeElMensajeDelSistemaYNadaAMedias) {
    struct Caso {
        const char* nombre;
        int intentos;
        std::chrono::milliseconds tiempo;
        int corridas;
    };
    const Caso casos[] = {
        {"tope de intentos", 3, 30s, 3},
        // The first pause alone would pass the time allowed.
        {"tope de tiempo", 50, 0ms, 1},
    };
    auto bloqueo = bloquea();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        corridas = pausas = 0;
        WritePolicy p;
        p.params = kSinEspera;
        p.maxAttempts = c.intentos;
        p.maxTime = c.tiempo;
        p.pause = [&](std::chrono::milliseconds) { ++pausas; };
        try {
            runWrite(
                b.db(),
                [&](Transaction& t) {
                    ++corridas;
                    documento(t, 7);
                },
                {}, p);
            ADD_FAILURE() << "grabó con la fila bloqueada";
        } catch (const Error& e) {
            EXPECT_EQ(e.message(), conflictMessage());
            EXPECT_TRUE(e.isLockConflict());  // the server's codes travel with it
        }
        EXPECT_EQ(corridas, c.corridas);
        EXPECT_EQ(pausas, c.corridas - 1);
    }
    bloqueo->rollback();
    EXPECT_EQ(b.primerValor("select count(*) from Doc"), "0");
    EXPECT_EQ(b.primerValor("select N from Stock"), "0");
}

TEST_F(ReintentosTest, unaEsperaDeBloqueoTieneFin) {
    auto bloqueo = bloquea();
    WritePolicy p;      // the writing parameters themselves: wait, but not for ever
    p.lockTimeout = 2;  // the server counts it in whole seconds: a second may end at once
    p.maxAttempts = 1;
    EXPECT_TRUE(p.writeParams(2).contains("wait"));
    QElapsedTimer reloj;
    reloj.start();
    try {
        runWrite(
            b.db(), [&](Transaction& t) { documento(t, 7); }, {}, p);
        ADD_FAILURE() << "grabó con la fila bloqueada";
    } catch (const Error& e) {
        EXPECT_EQ(e.message(), conflictMessage());
    }
    // It did wait (no wait would fail at once), and for about the time-out, not for good.
    EXPECT_GE(reloj.elapsed(), 500);
    EXPECT_LT(reloj.elapsed(), 10000);
}

TEST_F(ReintentosTest, otrosErroresNoSeRepiten) {
    b.ejecuta("insert into Doc (Id) values (7)");
    WritePolicy p;
    p.pause = [&](std::chrono::milliseconds) { ++pausas; };
    // A duplicate key comes back as the server said it.
    try {
        runWrite(
            b.db(),
            [&](Transaction& t) {
                ++corridas;
                documento(t, 7);
            },
            {}, p);
        ADD_FAILURE() << "grabó una clave repetida";
    } catch (const Error& e) {
        EXPECT_TRUE(e.isConstraintViolation());
        EXPECT_NE(e.message(), conflictMessage());
    }
    // And so does anything the work throws itself, after rolling back what it did.
    EXPECT_THROW(runWrite(
                     b.db(),
                     [&](Transaction& t) {
                         ++corridas;
                         documento(t, 8);
                         throw std::runtime_error("el documento no cuadra");
                     },
                     {}, p),
                 std::runtime_error);
    EXPECT_EQ(corridas, 2);
    EXPECT_EQ(pausas, 0);
    EXPECT_EQ(b.primerValor("select count(*) from Doc"), "1");
    EXPECT_EQ(b.primerValor("select N from Stock"), "0");
}

TEST_F(ReintentosTest, unaConexionPerdidaAlConfirmarSeConsultaAntesDeRepetir) {
    struct Caso {
        const char* nombre;
        bool llego;     // the commit reached the server though its answer was lost
        bool consulta;  // the caller gave the look-up
        int corridas;
        int documentos;
    };
    const Caso casos[] = {
        {"llegó", true, true, 1, 1},
        {"no llegó", false, true, 2, 1},
        {"sin consulta", false, false, 1, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        b.ejecuta("delete from Doc");
        corridas = 0;
        int consultas = 0;
        const qint64 nuestra = b.db().attachmentId();
        WritePolicy p;
        p.pause = [](std::chrono::milliseconds) {};
        auto trabajo = [&](Transaction& t) {
            if (++corridas > 1) return documento(t, 7);
            if (c.llego) {
                TransactionGuard g(otro, kSinEspera);
                ejecuta(g, "insert into Doc (Id) values (7)");
                g.commit();
            }
            // The server drops our connection before the commit gets there.
            TransactionGuard g(otro, kSinEspera);
            ejecuta(g, QString("delete from mon$attachments where mon$attachment_id = %1").arg(nuestra));
            g.commit();
        };
        auto yaEsta = [&](Transaction& t) {
            ++consultas;
            Statement s(t.database(), &t);
            s.setSql("select count(*) from Doc where Id = 7");
            s.execQuery();
            return s.field(0).asInteger() > 0;
        };
        try {
            const WriteOutcome r = c.consulta ? runWrite(b.db(), trabajo, yaEsta, p) : runWrite(b.db(), trabajo, {}, p);
            EXPECT_TRUE(c.consulta);
            EXPECT_EQ(r.lostConnections, 1);
            EXPECT_EQ(r.foundByCheck, c.llego);
        } catch (const Error& e) {
            EXPECT_FALSE(c.consulta) << e.message().toStdString();
            EXPECT_EQ(e.message(), lostConnectionMessage());
            b.db().disconnect();  // the dead handle goes; the next case connects again
            b.db().connect();
        }
        EXPECT_EQ(corridas, c.corridas);
        EXPECT_EQ(consultas, c.consulta ? 1 : 0);
        EXPECT_EQ(b.primerValor("select count(*) from Doc"), QString::number(c.documentos));
    }
}

}  // namespace
