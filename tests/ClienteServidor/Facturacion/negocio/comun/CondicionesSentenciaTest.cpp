// The conditions the filters and listings of every family add: a bound left blank adds nothing, a
// typed one adds its line ending in its parameter and binds the value (a text trimmed, a date as
// the period reads it), and a date that is no date stops the statement instead of filtering nothing.
#include <gtest/gtest.h>

#include "ClienteServidor/Facturacion/datamodules/modulos/SentenciaSQL.h"
#include "ClienteServidor/Facturacion/negocio/comun/CondicionesSentencia.h"
#include "IBObjetos/db/Error.h"

namespace {

// The period's reading of "dd/mm": a day of the period's year; anything else is no date.
QDate DiaDelPeriodo(const QString& texto, const QString& periodo) {
    const QStringList p = texto.trimmed().split(QLatin1Char('/'));
    return p.size() == 2 ? QDate(periodo.right(4).toInt(), p[1].toInt(), p[0].toInt()) : QDate();
}

TEST(CondicionesSentencia, UnLimiteEnBlancoNoAnadeNada) {
    SentenciaSQL s;
    s << QStringLiteral("select * from Tabla where 1 = 1");
    for (const QString& blanco : {QString(), QStringLiteral("   ")}) {
        EXPECT_FALSE(condiciones::Dado(blanco));
        condiciones::Texto(s, QStringLiteral("  and A >= "), QStringLiteral("InA"), blanco);
        condiciones::Fecha(s, QStringLiteral("  and F >= "), QStringLiteral("InF"), blanco, QStringLiteral("2026"),
                           DiaDelPeriodo);
    }
    EXPECT_EQ(s.Lineas.size(), 1);
    EXPECT_TRUE(s.Parametros.empty());
}

TEST(CondicionesSentencia, UnLimiteDadoAnadeSuLineaYSuParametro) {
    SentenciaSQL s;
    condiciones::Con(s, QStringLiteral("  and N = "), QStringLiteral("InN"), fb::Value(qint64(7)));
    condiciones::Texto(s, QStringLiteral("  and A >= "), QStringLiteral("InA"), QStringLiteral("  B12 "));
    condiciones::Fecha(s, QStringLiteral("  and F <= "), QStringLiteral("InF"), QStringLiteral("28/02"),
                       QStringLiteral("2026"), DiaDelPeriodo);
    EXPECT_EQ(s.Lineas, QStringList({QStringLiteral("  and N = :InN"), QStringLiteral("  and A >= :InA"),
                                     QStringLiteral("  and F <= :InF")}));
    EXPECT_EQ(s.ValorParametro(QStringLiteral("InN")).asInt64(), 7);
    EXPECT_EQ(s.ValorParametro(QStringLiteral("InA")).asString(), "B12");
    EXPECT_EQ(s.ValorParametro(QStringLiteral("InF")).asDate(), QDate(2026, 2, 28));
}

TEST(CondicionesSentencia, UnaFechaQueNoLoEsParaLaSentencia) {
    for (const QString& mala : {QStringLiteral("31/02"), QStringLiteral("ayer")}) {
        SCOPED_TRACE(mala.toStdString());
        SentenciaSQL s;
        try {
            condiciones::Fecha(s, QStringLiteral("  and F >= "), QStringLiteral("InF"), mala, QStringLiteral("2026"),
                               DiaDelPeriodo);
            ADD_FAILURE() << "a bound that is no date was taken";
        } catch (const fb::Error& e) {
            EXPECT_EQ(e.message(), condiciones::kFechaNoCorrecta);
        }
        EXPECT_TRUE(s.Lineas.isEmpty());
        EXPECT_TRUE(s.Parametros.empty());
    }
}

}  // namespace
