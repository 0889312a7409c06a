// The server functions as the schema's SQL calls them, on a fresh embedded dialect-1 database.
#include <gtest/gtest.h>

#include <QSet>

#include "ClienteServidor/Facturacion/schema/ScriptsBase.h"
#include "IBObjetos/db/Script.h"
#include "IBObjetos/db/Statement.h"
#include "tests/support/BaseDatosPrueba.h"

namespace {

// Statements that failed during a run, as the script's handlers saw them.
struct Fallos {
    QStringList sentencias;
    void instala(fb::Script& s, fb::Script::Action accion = fb::Script::Action::Stop) {
        auto h = [this, accion](const QString& sentencia, const fb::Error& e) {
            sentencias << sentencia + QStringLiteral(" => ") + e.message();
            return accion;
        };
        s.onParseError = h;
        s.onExecuteError = h;
    }
};

class FuncionesServidor : public ::testing::Test {
protected:
    void SetUp() override {
        fallos.instala(script);
        esquema::DeclaraFuncionesExternas(base.db(), QString(), script);
        ASSERT_TRUE(fallos.sentencias.isEmpty()) << fallos.sentencias.join('\n').toStdString();
    }

    fb::Value Valor(const QString& expresion) {
        fb::Transaction t(&base.db());
        fb::Statement s(&base.db(), &t);
        s.setSql(QStringLiteral("select ") + expresion + QStringLiteral(" from rdb$database"));
        s.execQuery();
        const fb::Value v = s.field(0);
        t.commit();
        return v;
    }

    QSet<QString> FuncionesDeUsuario() {
        fb::Transaction t(&base.db());
        fb::Statement s(&base.db(), &t);
        s.setSql("select trim( rdb$function_name ) from rdb$functions where coalesce( rdb$system_flag, 0 ) = 0");
        QSet<QString> nombres;
        for (s.execQuery(); !s.eof(); s.next()) nombres << s.field(0).asString();
        t.commit();
        return nombres;
    }

    pruebas::BaseDatosPrueba base;
    fb::Script script{&base.db()};
    Fallos fallos;
};

QDateTime Fecha(int a, int m, int d, int h = 0, int min = 0) { return QDateTime(QDate(a, m, d), QTime(h, min)); }

struct Caso {
    const char* expresion;
    fb::Value esperado;  // null: the result must be null
};

}  // namespace

TEST_F(FuncionesServidor, RespondenComoLasLlamanLosScripts) {
    const std::vector<Caso> casos = {
        // TrimM: blanks off both ends; null is the empty text, so a missing code compares equal to ''.
        {"TrimM( '  Año Niño  ' )", QString("Año Niño")},
        {"TrimM( null )", QString("")},
        {"TrimM( '    ' )", QString("")},
        {"( select count(*) from rdb$database where TrimM( null ) = '' )", qint64(1)},
        // Z: null (a sum over no rows, a missing amount) reads as 0.
        {"Z( null )", 0.0},
        {"Z( 12.5 )", 12.5},
        {"Z( -3 )", -3.0},
        {"Z( ( select sum( 1 ) from rdb$database where 1 = 0 ) )", 0.0},
        // PadLeft / PadRight: up to the width with the one-character pad; a longer text stays whole.
        {"PadLeft( '42', 6, '0' )", QString("000042")},
        {"PadLeft( 'ñ', 3, 'Ñ' )", QString("ÑÑñ")},
        {"PadLeft( '1234567', 6, '0' )", QString("1234567")},
        {"PadLeft( 'ab', 4, ' ' ) || '|'", QString("  ab|")},
        {"PadLeft( null, 3, '0' )", QString("000")},
        {"PadLeft( 'ab', null, '0' )", QString("ab")},
        {"PadRight( 'M', 3, ' ' ) || '|'", QString("M  |")},
        {"PadRight( 'Año', 5, '.' )", QString("Año..")},
        {"PadRight( 'XXL', 2, ' ' )", QString("XXL")},
        // SubStr: 1-based start and length.
        {"SubStr( 'SNSSNNSSSSNS', 2, 1 )", QString("N")},
        {"SubStr( '3112', 3, 2 ) || SubStr( '3112', 1, 2 )", QString("1231")},
        {"SubStr( 'España', 5, 2 )", QString("ña")},
        {"SubStr( 'abc', 3, 10 )", QString("c")},
        {"SubStr( 'abc', 5, 2 )", QString("")},
        {"SubStr( 'abc', 0, 2 )", QString("")},
        {"SubStr( null, 1, 2 ) || 'x'", QString("x")},
        // StrLen: characters, not bytes; trailing blanks count.
        {"StrLen( 'Año' )", qint64(3)},
        {"StrLen( 'ab  ' )", qint64(4)},
        {"StrLen( null )", qint64(0)},
        // StrCount: occurrences that do not overlap.
        {"StrCount( 'a', 'banana' )", qint64(3)},
        {"StrCount( 'aa', 'aaaaa' )", qint64(2)},
        {"StrCount( 'ñ', 'ñoño' )", qint64(2)},
        {"StrCount( '', 'abc' )", qint64(0)},
        {"StrCount( 'x', null )", qint64(0)},
        // StrReplace: every occurrence.
        {"StrReplace( 'B-12.345.678', '.', '' )", QString("B-12345678")},
        {"StrReplace( 'Año Año', 'ñ', 'nn' )", QString("Anno Anno")},
        {"StrReplace( 'abc', '', 'x' )", QString("abc")},
        {"StrReplace( null, '.', '' )", QString("")},
        // IncDate: callers pass months; a month end stays in its month.
        {"IncDate( cast( '2024-01-31' as timestamp ), 0, 1, 0 )", Fecha(2024, 2, 29)},
        {"IncDate( cast( '2023-11-15 08:30' as timestamp ), 0, 3, 0 )", Fecha(2024, 2, 15, 8, 30)},
        {"IncDate( cast( '2024-03-31' as timestamp ), 0, -1, 0 )", Fecha(2024, 2, 29)},
        {"IncDate( cast( '2024-02-29' as timestamp ), 1, 0, 1 )", Fecha(2025, 3, 1)},
        {"IncDate( cast( '2024-05-10' as timestamp ), null, null, null )", Fecha(2024, 5, 10)},
        {"IncDate( null, 0, 1, 0 )", fb::Value()},
        // LastDayMonth: a day equal to it is a month end, at whatever hour.
        {"LastDayMonth( cast( '2024-02-10' as timestamp ) )", Fecha(2024, 2, 29)},
        {"LastDayMonth( cast( '2023-02-10' as timestamp ) )", Fecha(2023, 2, 28)},
        {"LastDayMonth( cast( '2024-12-31' as timestamp ) )", Fecha(2024, 12, 31)},
        {"LastDayMonth( cast( '2024-04-30 17:05' as timestamp ) )", Fecha(2024, 4, 30, 17, 5)},
        {"LastDayMonth( null )", fb::Value()},
        // ExtractDate: the day without its time.
        {"ExtractDate( cast( '2024-02-29 13:45:12' as timestamp ) )", Fecha(2024, 2, 29)},
        {"ExtractDate( null )", fb::Value()},
        // Dow: Monday 1 to Sunday 7.
        {"Dow( cast( '2024-06-10 09:00' as timestamp ) )", qint64(1)},
        {"Dow( cast( '2024-06-15' as timestamp ) )", qint64(6)},
        {"Dow( cast( '2024-06-16' as timestamp ) )", qint64(7)},
        {"Dow( null )", fb::Value()},
        // Round and Abs are the engine's own and keep working beside the library's names.
        {"Round( 2.345, 2 )", 2.35},
        {"Abs( -3.5 )", 3.5},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.expresion);
        fb::Value v;
        try {
            v = Valor(QString::fromUtf8(c.expresion));
        } catch (const fb::Error& e) {
            ADD_FAILURE() << e.message().toStdString();
            continue;
        }
        const fb::Value& e = c.esperado;
        if (e.isNull()) {
            EXPECT_TRUE(v.isNull()) << v.asString().toStdString();
            continue;
        }
        ASSERT_FALSE(v.isNull());
        if (e.isString())
            EXPECT_EQ(v.asString(), e.asString());
        else if (e.isDouble())
            EXPECT_NEAR(v.asDouble(), e.asDouble(), 1e-9);
        else if (e.isInteger())
            EXPECT_EQ(v.asInt64(), e.asInt64());
        else
            EXPECT_EQ(v.asDateTime(), e.asDateTime());
    }
}

TEST_F(FuncionesServidor, GetRandomDaUnEnteroPorDebajoDeSuArgumento) {
    QSet<qint64> vistos;
    for (int i = 0; i < 100; ++i) {
        const qint64 n = Valor("GetRandom( 10 )").asInt64();
        ASSERT_GE(n, 0);
        ASSERT_LT(n, 10);
        vistos << n;
    }
    EXPECT_GT(vistos.size(), 1);
    EXPECT_EQ(Valor("GetRandom( 0 )").asInt64(), 0);
    EXPECT_EQ(Valor("GetRandom( null )").asInt64(), 0);
}

TEST_F(FuncionesServidor, SoloLasFuncionesQueSeLlamanYSinUsuariosNiVentanas) {
    QSet<QString> esperadas;
    for (const QString& n : esquema::FuncionesServidor()) esperadas << n.toUpper();
    EXPECT_EQ(FuncionesDeUsuario(), esperadas);
    for (const char* fuera : {"ADD_USER", "MODIFY_USER", "DELETE_USER", "MSGBOX", "ROUND", "ABS"})
        EXPECT_FALSE(esperadas.contains(QString::fromLatin1(fuera))) << fuera;
    for (const char* dentro : {"TRIMM", "Z", "PADLEFT", "PADRIGHT", "SUBSTR", "STRLEN", "STRCOUNT", "STRREPLACE",
                               "INCDATE", "LASTDAYMONTH", "EXTRACTDATE", "DOW", "GETRANDOM"})
        EXPECT_TRUE(esperadas.contains(QString::fromLatin1(dentro))) << dentro;
}

// A second recompilation in the same program run finds the component at "^": the declarations run
// again all the same, replace the functions in place, and leave ";" for the script that follows.
TEST_F(FuncionesServidor, SegundaRecompilacionConElTerminadorCambiado) {
    script.clear();
    script.add("set term ^;");
    script.execute();
    ASSERT_EQ(script.terminator(), "^");

    esquema::DeclaraFuncionesExternas(base.db(), QString(), script);
    EXPECT_TRUE(fallos.sentencias.isEmpty()) << fallos.sentencias.join('\n').toStdString();
    EXPECT_EQ(script.terminator(), ";");
    EXPECT_EQ(FuncionesDeUsuario().size(), esquema::FuncionesServidor().size());
    EXPECT_EQ(Valor("TrimM( null ) || PadLeft( '7', 3, '0' )").asString(), "007");

    // The script that follows starts with its own switch, as the main script step does.
    script.clear();
    script.add("set term ^;");
    script.add("create or alter procedure PrUsaFunciones returns ( R varchar( 10 ) ) as");
    script.add("begin R = TrimM( ' a ' ); suspend; end^");
    script.execute();
    EXPECT_TRUE(fallos.sentencias.isEmpty()) << fallos.sentencias.join('\n').toStdString();

    // The functions are replaced in place even while a procedure uses them.
    esquema::DeclaraFuncionesExternas(base.db(), QString(), script);
    EXPECT_TRUE(fallos.sentencias.isEmpty()) << fallos.sentencias.join('\n').toStdString();
    EXPECT_EQ(Valor("( select R from PrUsaFunciones )").asString(), "a");
}

// A failing declaration ends the run, but the terminator is still put back for the next script.
TEST_F(FuncionesServidor, UnFalloNoDejaElTerminadorCambiado) {
    int n = 0;
    script.onStatement = [&n](const QString&) {
        if (++n == 3) throw fb::Error("fallo provocado");
    };
    esquema::DeclaraFuncionesExternas(base.db(), QString(), script);
    script.onStatement = nullptr;
    ASSERT_EQ(fallos.sentencias.size(), 1);
    EXPECT_TRUE(fallos.sentencias[0].contains("function PadLeft"));
    EXPECT_EQ(script.terminator(), ";");
}

// A database from the old system still declares the outside library's functions: the PSQL ones take
// their place.
TEST(FuncionesServidorAntiguas, SustituyenLaDeclaracionDeLaLibreriaExterna) {
    pruebas::BaseDatosPrueba base;
    base.ejecuta("DECLARE EXTERNAL FUNCTION TRIMM CSTRING(256) RETURNS CSTRING(256) "
                 "ENTRY_POINT 'fn_trim' MODULE_NAME 'rfunc'");
    fb::Script script(&base.db());
    Fallos fallos;
    fallos.instala(script);
    esquema::DeclaraFuncionesExternas(base.db(), QString(), script);
    EXPECT_TRUE(fallos.sentencias.isEmpty()) << fallos.sentencias.join('\n').toStdString();

    fb::Transaction t(&base.db());
    fb::Statement s(&base.db(), &t);
    s.setSql("select TrimM( '  x  ' ), ( select rdb$module_name from rdb$functions "
             "where rdb$function_name = 'TRIMM' ) from rdb$database");
    s.execQuery();
    EXPECT_EQ(s.field(0).asString(), "x");
    EXPECT_TRUE(s.field(1).isNull());
    t.commit();
}
