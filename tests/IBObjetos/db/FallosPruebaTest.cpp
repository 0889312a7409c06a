// The test fault point: armed with a piece of SQL, the executions of the statements holding it
// fail as the engine would (a statement already prepared too, and a dataset's select); others run.
#include "IBObjetos/db/FallosPrueba.h"

#include <gtest/gtest.h>
#include <ibase.h>
#include <iberror.h>

#include "IBObjetos/db/DataSet.h"
#include "IBObjetos/db/Statement.h"
#include "tests/support/BaseDatosPrueba.h"

using namespace fb;

namespace {

class FallosPruebaTest : public ::testing::Test {
protected:
    void SetUp() override {
        b.ejecuta("create table Uno (Id integer not null primary key, Nombre varchar(20))");
        b.ejecuta("create table Dos (Id integer not null primary key)");
        b.ejecuta("insert into Uno values (1, 'uno')");
    }
    void TearDown() override { FallosPrueba::desarma(); }

    // Whether the statement ran: false when it threw the armed failure.
    bool Corre(Statement& s) {
        try {
            s.execQuery();
            return true;
        } catch (const Error& e) {
            EXPECT_EQ(e.gdsCode(), isc_network_error);
            EXPECT_FALSE(e.isLockConflict());  // never taken for a conflict that retries
            EXPECT_FALSE(e.isConstraintViolation());
            return false;
        }
    }

    pruebas::BaseDatosPrueba b;
};

TEST_F(FallosPruebaTest, SoloLasSentenciasConElFragmentoFallanYLasVecesArmadas) {
    struct Caso {
        const char* fragmento;
        int veces;
        int saltando;
        const char* esperado;  // per execution of the select on Uno: 1 ran, 0 failed
    };
    const Caso casos[] = {
        {"", -1, 0, "1111"},              // nothing armed
        {"from Tres", -1, 0, "1111"},     // another table
        {"FROM uno", -1, 0, "0000"},      // case aside, for good
        {"from Uno", 2, 0, "0011"},       // twice, then it runs again
        {"from Uno", 1, 2, "1101"},       // the third execution only: a failure half-way
        {"Nombre from", -1, 1, "1000"},   // any piece of the text
    };
    Transaction t(&b.db());
    Statement uno(&b.db(), &t);
    uno.setSql("select Id, Nombre from Uno where Id = :Id");
    uno.prepare();  // prepared before arming, as the cached look-ups are
    Statement dos(&b.db(), &t);
    dos.setSql("select count(*) from Dos");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.fragmento);
        FallosPrueba::arma(c.fragmento, c.veces, c.saltando);
        QString visto;
        for (int i = 0; i < 4; ++i) {
            uno.param("Id").setInteger(1);
            const bool corrio = Corre(uno);
            visto += corrio ? '1' : '0';
            if (corrio) {
                EXPECT_EQ(uno.field("Nombre").asString(), "uno");
            }
        }
        EXPECT_EQ(visto, QString::fromLatin1(c.esperado));
        EXPECT_EQ(FallosPrueba::disparados(), static_cast<int>(visto.count('0')));
        EXPECT_TRUE(Corre(dos)) << "another table runs";
    }
    FallosPrueba::desarma();
    EXPECT_TRUE(Corre(uno));
}

TEST_F(FallosPruebaTest, UnConjuntoDeDatosNoSeAbreYUnaEscrituraNoEscribe) {
    {
        FalloPruebaArmado fallo("from Uno");
        DataSet ds(&b.db());
        ds.selectSql = QStringList{"select * from Uno"};
        EXPECT_THROW(ds.open(), Error);
        EXPECT_FALSE(ds.active());

        FallosPrueba::arma("insert into Dos");
        Transaction t(&b.db());
        Statement s(&b.db(), &t);
        s.setSql("insert into Dos values (7)");
        EXPECT_FALSE(Corre(s));
        EXPECT_FALSE(t.active());  // nothing reached the server
    }
    // Leaving the scope disarmed it.
    EXPECT_EQ(b.primerValor("select count(*) from Dos"), "0");
    DataSet ds(&b.db());
    ds.selectSql = QStringList{"select * from Uno"};
    ds.open();
    EXPECT_TRUE(ds.active());
}

}  // namespace
