// The journal service on a company database: entries numbered per period, series and department,
// written whole when they balance and not at all when they do not, read back, undone whole, and
// nothing left when a write fails half-way, in its own transaction or in the caller's.
#include <gtest/gtest.h>

#include <QDate>

#include "ClienteServidor/Facturacion/negocio/diario/Diario.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/FallosPrueba.h"
#include "IBObjetos/db/Reintentos.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"
#include "tests/support/EmpresaPrueba.h"

namespace {

using negocio::ApunteDiario;
using negocio::AsientoDiario;
using negocio::Diario;

struct Linea {
    const char* cuenta;
    double debe, haber;
};

ApunteDiario Apunte(const Linea& l) {
    ApunteDiario a;
    a.Codigo = QString::fromLatin1(l.cuenta);
    a.Denominacion = QStringLiteral("CUENTA ") + QString::fromLatin1(l.cuenta).right(3);
    a.Fecha = QStringLiteral("0503");
    a.FechaAsiento = QDate(2026, 3, 5);
    a.Concepto = 7;
    if (l.debe != 0) a.Debe = l.debe;
    if (l.haber != 0) a.Haber = l.haber;
    return a;
}

AsientoDiario Asiento(std::initializer_list<Linea> lineas, qint32 departamento = 1, const char* serie = "A") {
    AsientoDiario a;
    a.Periodo = QStringLiteral("2026");
    a.Departamento = departamento;
    a.Serie = QString::fromLatin1(serie);
    for (const Linea& l : lineas) a.Apuntes.push_back(Apunte(l));
    return a;
}

class EmpresaDiarioTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* c : {"570000001", "430000001", "700000001", "626000001"})
            empresa.ejecuta(
                QStringLiteral("update or insert into Cuentas( CodigoCuentas, Denominacion ) values( '%1', 'CUENTA' )"
                               " matching( CodigoCuentas )")
                    .arg(QString::fromLatin1(c)));
    }

    int Lineas(const QString& condicion = QStringLiteral("1 = 1")) {
        return static_cast<int>(empresa.numero(QStringLiteral("select count(*) from Apuntes where ") + condicion));
    }

    pruebas::EmpresaPrueba empresa;
    Diario diario{empresa.db()};
};

// Entries that balance to the cent are numbered and written whole; the rest are refused with the
// user's message and nothing written.
TEST_F(EmpresaDiarioTest, GrabaEnteroLoQueCuadraYRechazaLoDemas) {
    struct Caso {
        const char* nombre;
        AsientoDiario asiento;
        const char* rechazo;  // a piece of the message; nullptr: written
    };
    Caso casos[] = {
        {"dos lineas", Asiento({{"570000001", 121, 0}, {"430000001", 0, 121}}), nullptr},
        // Sums of cents carry binary noise: 0,10 + 0,20 is 0,30 to the cent.
        {"centimos", Asiento({{"570000001", 0.1, 0}, {"626000001", 0.2, 0}, {"700000001", 0, 0.3}}), nullptr},
        {"un centimo de mas", Asiento({{"570000001", 100.01, 0}, {"430000001", 0, 100}}), "Debe 100,01, Haber 100,00"},
        {"una sola linea", Asiento({{"570000001", 50, 0}}), "descuadrado"},
        {"sin lineas", Asiento({}), "sin apuntes"},
    };
    QString esperado = QStringLiteral("A00001");
    for (Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const int antes = Lineas();
        if (c.rechazo) {
            try {
                diario.Graba(c.asiento);
                ADD_FAILURE() << "grabado";
            } catch (const Diario::Rechazo& e) {
                EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QString::fromUtf8(c.rechazo))) << e.what();
            }
            EXPECT_EQ(Lineas(), antes);
            EXPECT_TRUE(c.asiento.Asiento.isEmpty());
            continue;
        }
        EXPECT_EQ(diario.Graba(c.asiento), esperado);
        EXPECT_EQ(c.asiento.Asiento, esperado);
        const std::vector<negocio::ApunteLeido> leido = diario.Lee(QStringLiteral("2026"), 1, esperado);
        ASSERT_EQ(leido.size(), c.asiento.Apuntes.size());
        for (size_t i = 0; i < leido.size(); ++i) {
            EXPECT_EQ(leido[i].Codigo, c.asiento.Apuntes[i].Codigo.asString());
            EXPECT_EQ(leido[i].Debe, c.asiento.Apuntes[i].Debe.isNull() ? 0 : c.asiento.Apuntes[i].Debe.asDouble());
            EXPECT_EQ(leido[i].Haber, c.asiento.Apuntes[i].Haber.isNull() ? 0 : c.asiento.Apuntes[i].Haber.asDouble());
            EXPECT_EQ(leido[i].FechaAsiento, QDate(2026, 3, 5));
            EXPECT_EQ(leido[i].Concepto, 7);
            if (i > 0) {
                EXPECT_GT(leido[i].Primario, leido[i - 1].Primario);
            }
        }
        // What is not given goes in empty, as each posting wrote it.
        EXPECT_EQ(Lineas(QStringLiteral("Asiento = '%1' and ( ( Debe is null and Haber is null ) or"
                                        " ( Debe is not null and Haber is not null ) )")
                             .arg(esperado)),
                  0);
        EXPECT_EQ(
            Lineas(QStringLiteral("Asiento = '%1' and ( Factura is not null or Punteado is not null )").arg(esperado)),
            0);
        esperado = QStringLiteral("A00002");
    }
}

// The next number counts the series in the period and department (99: every department), and
// starts at 1 in a series with none.
TEST_F(EmpresaDiarioTest, NumeraPorPeriodoSerieYDepartamento) {
    for (const char* fila :
         {"'A00007', 1, '2026'", "'A00009', 2, '2026'", "'A00012', 1, '2025'", "'B00003', 1, '2026'"})
        empresa.ejecuta(QStringLiteral("insert into Apuntes( Primario, Asiento, Departamento, Periodo, Codigo, Debe )"
                                       " values( gen_id( GeApunte, 1 ), %1, '570000001', 1 )")
                            .arg(QString::fromLatin1(fila)));
    struct Caso {
        const char* serie;
        qint32 departamento;
        const char* periodo;
        const char* siguiente;
    } casos[] = {
        {"A", 1, "2026", "A00008"}, {"A", 2, "2026", "A00010"}, {"A", 99, "2026", "A00010"},
        {"A", 1, "2025", "A00013"}, {"B", 1, "2026", "B00004"}, {"C", 1, "2026", "C00001"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.serie + std::to_string(c.departamento) + c.periodo);
        fb::TransactionGuard g(empresa.db(), fb::WritePolicy::writeParams(1));
        EXPECT_EQ(diario.Numera(g, QString::fromLatin1(c.serie), c.departamento, QString::fromLatin1(c.periodo)),
                  QString::fromLatin1(c.siguiente));
    }
    // A number given is a number used: the next entry written after it counts it.
    AsientoDiario a = Asiento({{"570000001", 5, 0}, {"430000001", 0, 5}});
    EXPECT_EQ(diario.Graba(a), "A00008");
    EXPECT_EQ(diario.Ultimo(QStringLiteral("A"), 1, QStringLiteral("2026")), "A00008");
    // A read that fails is a failure, never an empty series starting again at 1.
    fb::FalloPruebaArmado fallo(QStringLiteral("Max( Asiento )"));
    EXPECT_THROW(diario.Ultimo(QStringLiteral("C"), 1, QStringLiteral("2026")), fb::Error);
}

// Undo takes every line of the entry and only those: the same number in another department and
// the next entry stay.
TEST_F(EmpresaDiarioTest, DeshazQuitaElAsientoEntero) {
    AsientoDiario uno = Asiento({{"570000001", 30, 0}, {"626000001", 10, 0}, {"430000001", 0, 40}});
    AsientoDiario otroDepartamento = Asiento({{"570000001", 7, 0}, {"430000001", 0, 7}}, 2);
    AsientoDiario dos = Asiento({{"570000001", 8, 0}, {"430000001", 0, 8}});
    diario.Graba(uno);
    diario.Graba(otroDepartamento);
    diario.Graba(dos);
    ASSERT_EQ(uno.Asiento, otroDepartamento.Asiento);

    EXPECT_EQ(diario.Deshaz(QStringLiteral("2026"), 1, uno.Asiento), 3);
    EXPECT_TRUE(diario.Lee(QStringLiteral("2026"), 1, uno.Asiento).empty());
    EXPECT_EQ(diario.Lee(QStringLiteral("2026"), 2, uno.Asiento).size(), 2u);
    EXPECT_EQ(diario.Lee(QStringLiteral("2026"), 1, dos.Asiento).size(), 2u);
    EXPECT_EQ(diario.Deshaz(QStringLiteral("2026"), 1, uno.Asiento), 0);
    // Department 99 takes the entry in every department.
    EXPECT_EQ(diario.Deshaz(QStringLiteral("2026"), Diario::kTodos, dos.Asiento), 2);
    EXPECT_EQ(Lineas(), 2);
}

// A line that fails half-way leaves no line of the entry, whether the service runs its own
// transaction or the caller's, and in the caller's case the caller's own writes go with it.
TEST_F(EmpresaDiarioTest, UnFalloAMitadNoDejaNada) {
    for (const char* fragmento : {"insert into Apuntes", "PrNuevoApunte"}) {
        for (const bool propia : {true, false}) {
            SCOPED_TRACE(std::string(fragmento) + (propia ? " propia" : " del llamador"));
            AsientoDiario a = Asiento({{"570000001", 30, 0}, {"626000001", 10, 0}, {"430000001", 0, 40}});
            {
                fb::FalloPruebaArmado fallo(QString::fromLatin1(fragmento), 1, 2);
                if (propia) {
                    EXPECT_THROW(diario.Graba(a), fb::Error);
                } else {
                    fb::TransactionGuard g(empresa.db(), fb::WritePolicy::writeParams(1));
                    fb::Statement marca(&empresa.db(), &g.transaction());
                    marca.setSql(
                        QStringLiteral("update Cuentas set Denominacion = 'MARCADA' where CodigoCuentas = "
                                       "'430000001'"));
                    marca.execQuery();
                    EXPECT_THROW(diario.Graba(g, a), fb::Error);
                }
                EXPECT_EQ(fb::FallosPrueba::disparados(), 1);
            }
            EXPECT_EQ(Lineas(), 0);
            EXPECT_EQ(empresa.texto("select Denominacion from Cuentas where CodigoCuentas = '430000001'"), "CUENTA");
        }
    }
    // The database answers again: the same entry goes in whole, with the first number.
    AsientoDiario a = Asiento({{"570000001", 30, 0}, {"430000001", 0, 30}});
    EXPECT_EQ(diario.Graba(a), "A00001");
    EXPECT_EQ(Lineas(), 2);
}

}  // namespace
