// Two workstations creating customers (or suppliers) at the same moment through the server, every
// one typed with the same number and the same account code: each save must get a number and a
// code of its own, and every number must be registered, whatever order the server runs them in.
#include <QFile>
#include <QTemporaryDir>
#include <latch>
#include <map>
#include <set>
#include <thread>

#include "ClienteServidor/Facturacion/negocio/maestros/GrabaCuenta.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"
#include "tests/server/ServidorPrueba.h"
#include "tests/support/EmpresaPrueba.h"

namespace {

constexpr int kPorPuesto = 12;

struct Caso {
    GrabaCuenta::Numeracion numeracion;
    const char* cuenta;  // the code every save is typed with
    const char* clase;   // the row's TipoCuenta and the numbering's Clase
};

// What one workstation did: what each save stored, or why it stopped.
struct Puesto {
    std::vector<GrabaCuenta::Resultado> guardados;
    QString error;
};

// A copy of the template company database in a folder the server writes, opened through it.
class EmpresaServidorMaestros : public pruebas::ConEmpresaServidor {
protected:
    void SetUp() override {
        ConEmpresaServidor::SetUp();
        if (HasFatalFailure()) return;
    }


    // The row a card hands over for save i of workstation p.
    static GrabaCuenta::Columnas Fila(int p, int i) {
        return {{"Codigo", fb::Value()},
                {"CodigoCuentas", fb::Value()},
                {"Denominacion", QStringLiteral("PUESTO %1 ALTA %2").arg(p).arg(i)},
                {"Nif", QStringLiteral("B%1").arg(p * 1000 + i, 8, 10, QLatin1Char('0'))},
                {"Periodo", "2026"},
                {"Visible", "Si"},
                {"Masa", "R"}};
    }

    // Both workstations save kPorPuesto records each, at once, all typed alike.
    std::vector<Puesto> DosPuestos(const Caso& c) {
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
                    salida.arrive_and_wait();
                    esperando = false;
                    for (int i = 0; i < kPorPuesto; ++i)
                        yo.guardados.push_back(
                            GrabaCuenta::Nueva(db, c.numeracion, Fila(p, i), 1, QString::fromLatin1(c.cuenta), true));
                    db.disconnect();
                } catch (const std::exception& e) {
                    yo.error = QString::fromUtf8(e.what());
                }
                if (esperando) salida.count_down();  // never leave the other one waiting
            });
        for (auto& h : hilos) h.join();
        return puestos;
    }

    // Every save stored apart from the rest, as the database holds it.
    void Comprueba(const Caso& c) {
        const std::vector<Puesto> puestos = DosPuestos(c);
        std::set<qint32> numeros;
        std::set<QString> cuentas;
        std::map<QString, qint32> guardado;
        for (int p = 0; p < 2; ++p) {
            ASSERT_TRUE(puestos[p].error.isEmpty()) << "puesto " << p << ": " << puestos[p].error.toStdString();
            ASSERT_EQ(puestos[p].guardados.size(), size_t(kPorPuesto));
            for (const auto& r : puestos[p].guardados) {
                numeros.insert(r.Numero);
                cuentas.insert(r.Cuenta);
                guardado[r.Cuenta] = r.Numero;
                EXPECT_TRUE(r.Cuenta.startsWith(QString::fromLatin1(c.cuenta).left(4))) << r.Cuenta.toStdString();
            }
        }
        EXPECT_EQ(numeros.size(), size_t(2 * kPorPuesto));
        EXPECT_EQ(cuentas.size(), size_t(2 * kPorPuesto));

        fb::Attachment db;
        conecta(db);
        fb::TransactionGuard t(db);
        fb::Statement s(&db, &t.transaction());
        // Each row as stored: the number and code it was handed back with, its kind, its detail.
        s.setSql(
            "select CodigoCuentas, Codigo, TipoCuenta, Detalle from Cuentas where Denominacion starting with "
            "'PUESTO ' order by CodigoCuentas");
        int filas = 0;
        for (s.execQuery(); !s.eof(); s.next(), ++filas) {
            const QString cuenta = s.field("CodigoCuentas").asString().trimmed();
            ASSERT_TRUE(guardado.count(cuenta)) << "cuenta no devuelta: " << cuenta.toStdString();
            EXPECT_EQ(s.field("Codigo").asInteger(), guardado[cuenta]) << cuenta.toStdString();
            EXPECT_EQ(s.field("TipoCuenta").asString().trimmed(), c.clase) << cuenta.toStdString();
            EXPECT_EQ(s.field("Detalle").asString().trimmed(), cuenta.right(6));
        }
        s.close();
        EXPECT_EQ(filas, 2 * kPorPuesto);
        // No other record of the kind shares a number given, and each one is registered.
        s.setSql(
            "select count(*) from Cuentas c where c.TipoCuenta = :Clase and c.Denominacion starting with "
            "'PUESTO ' and exists( select 1 from Cuentas o where o.TipoCuenta = :Clase and o.Codigo = c.Codigo "
            "and o.CodigoCuentas <> c.CodigoCuentas )");
        s.param("Clase").setString(c.clase);
        s.execQuery();
        EXPECT_EQ(s.field(0).asInt64(), 0);
        s.close();
        s.setSql(
            "select count(*) from NumerosCuentas n where n.Clase = :Clase and exists( select 1 from Cuentas c "
            "where c.Codigo = n.Numero and c.TipoCuenta = :Clase and c.Denominacion starting with 'PUESTO ' )");
        s.param("Clase").setString(c.clase);
        s.execQuery();
        EXPECT_EQ(s.field(0).asInt64(), 2 * kPorPuesto);
        s.close();
        t.rollback();
    }

};

TEST_F(EmpresaServidorMaestros, DosPuestosDanAltaDeClientesALaVezConNumerosYCuentasDistintos) {
    Comprueba({GrabaCuenta::Numeracion::Clientes, "430000001", "CLI"});
}

TEST_F(EmpresaServidorMaestros, DosPuestosDanAltaDeProveedoresALaVezConNumerosYCuentasDistintos) {
    Comprueba({GrabaCuenta::Numeracion::Proveedores, "400000001", "PRO"});
}

}  // namespace
