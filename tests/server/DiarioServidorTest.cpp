// Two workstations writing journal entries of one series and period at the same moment through the
// server, each on its own attachment: every entry gets a number of its own, the numbers run without
// a gap, and each entry holds its own two lines and no other's.
#include <latch>
#include <map>
#include <thread>

#include "ClienteServidor/Facturacion/negocio/diario/Diario.h"
#include "IBObjetos/db/Reintentos.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"
#include "tests/server/ServidorPrueba.h"

namespace {

constexpr int kPorPuesto = 15;

// What one workstation did: the numbers it was given, or why it stopped.
struct Puesto {
    std::vector<QString> asientos;
    QString error;
};

class EmpresaServidorDiario : public pruebas::ConEmpresaServidor {
protected:
    void SetUp() override {
        ConEmpresaServidor::SetUp();
        if (HasFatalFailure()) return;
        fb::Attachment db;
        conecta(db);
        fb::TransactionGuard t(db);
        fb::Statement s(&db, &t.transaction());
        for (const char* c : {"570000001", "430000001", "430000002"}) {
            s.setSql(
                QStringLiteral("update or insert into Cuentas( CodigoCuentas, Denominacion ) values( :C, 'CUENTA' )"
                               " matching( CodigoCuentas )"));
            s.param("C").setString(QString::fromLatin1(c));
            s.execQuery();
        }
        t.commit();
    }

    // Entry i of workstation p: the cash against the workstation's customer, i + 1 euros.
    static negocio::AsientoDiario Asiento(int p, int i) {
        negocio::AsientoDiario a;
        a.Periodo = QStringLiteral("2026");
        a.Departamento = 1;
        a.Serie = QStringLiteral("S");
        negocio::ApunteDiario caja, cliente;
        caja.Codigo = QStringLiteral("570000001");
        caja.Debe = double(i + 1);
        caja.Observaciones = QStringLiteral("P%1").arg(p);
        cliente.Codigo = QStringLiteral("43000000%1").arg(p + 1);
        cliente.Haber = double(i + 1);
        cliente.Observaciones = caja.Observaciones;
        a.Apuntes = {caja, cliente};
        return a;
    }
};

TEST_F(EmpresaServidorDiario, DosPuestosNumeranALaVezSinRepetir) {
    std::vector<Puesto> puestos(2);
    std::latch salida(2);
    std::vector<std::thread> hilos;
    for (int p = 0; p < 2; ++p)
        hilos.emplace_back([&, p] {
            Puesto& yo = puestos[p];
            bool esperando = true;
            try {
                fb::Attachment db;
                conecta(db);
                negocio::Diario diario(db);
                salida.arrive_and_wait();
                esperando = false;
                for (int i = 0; i < kPorPuesto; ++i) {
                    negocio::AsientoDiario a = Asiento(p, i);
                    // Half of them inside a transaction of the caller's, as the postings write them.
                    if (i % 2 == 0) {
                        yo.asientos.push_back(diario.Graba(a));
                    } else {
                        fb::runWrite(db, [&](fb::Transaction& tr) {
                            a.Asiento.clear();
                            diario.Graba(tr, a);
                        });
                        yo.asientos.push_back(a.Asiento);
                    }
                }
                db.disconnect();
            } catch (const std::exception& e) {
                yo.error = QString::fromUtf8(e.what());
            }
            if (esperando) salida.count_down();  // never leave the other one waiting
        });
    for (auto& h : hilos) h.join();

    std::map<QString, int> dueno;
    for (int p = 0; p < 2; ++p) {
        ASSERT_TRUE(puestos[p].error.isEmpty()) << "puesto " << p << ": " << puestos[p].error.toStdString();
        ASSERT_EQ(puestos[p].asientos.size(), size_t(kPorPuesto));
        for (const QString& a : puestos[p].asientos) EXPECT_TRUE(dueno.emplace(a, p).second) << a.toStdString();
    }
    // The numbers run from the first with no gap and none twice.
    for (int n = 1; n <= 2 * kPorPuesto; ++n)
        EXPECT_TRUE(dueno.count(QStringLiteral("S%1").arg(n, 5, 10, QLatin1Char('0')))) << n;

    // Each entry as stored: two lines, both of the workstation told its number.
    fb::Attachment db;
    conecta(db);
    fb::TransactionGuard t(db);
    fb::Statement s(&db, &t.transaction());
    s.setSql(
        "select Asiento, count(*), min( Observaciones ), max( Observaciones ), sum( z( Debe ) ) - sum( z( Haber ) )"
        " from Apuntes where Periodo = '2026' and Asiento starting with 'S' group by Asiento");
    int asientos = 0;
    for (s.execQuery(); !s.eof(); s.next(), ++asientos) {
        const QString numero = s.field(0).asString().trimmed();
        SCOPED_TRACE(numero.toStdString());
        ASSERT_TRUE(dueno.count(numero));
        EXPECT_EQ(s.field(1).asInt64(), 2);
        EXPECT_EQ(s.field(2).asString().trimmed(), QStringLiteral("P%1").arg(dueno[numero]));
        EXPECT_EQ(s.field(3).asString().trimmed(), QStringLiteral("P%1").arg(dueno[numero]));
        EXPECT_EQ(s.field(4).asDouble(), 0);
    }
    EXPECT_EQ(asientos, 2 * kPorPuesto);
}

}  // namespace
