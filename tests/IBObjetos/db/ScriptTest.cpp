/*
 * Checks how script text is cut into pieces, then runs scripts against a fresh test database.
 * splitScript is driven by a table of texts and starting terminators. Each case checks every
 * piece's kind and text, and the terminator that splitScript writes back after the text. Further
 * cases check line numbers and the unclosed flag on broken texts. Script objects then run whole
 * texts: a terminator set by "set term" carries over between runs until resetTerminator. Execution
 * failures go to onExecuteError, reading failures go to onParseError, and with no handler execute
 * throws. The helpers read the results through transactions of their own, which they commit.
 */
#include "IBObjetos/db/Script.h"

#include "IBObjetos/db/Statement.h"
#include "tests/support/BaseDatosPrueba.h"

using namespace fb;

namespace {

using Kind = ScriptPiece::Kind;

// The kind and text one piece is expected to have, compared field by field with the ScriptPiece at
// the same position.
struct Pieza {
    Kind kind;
    QString text;
};

// terminador is what the splitter starts with; terminadorFinal is what it must hold after the
// whole text, e.g. "^" after "set term ^;".
struct CasoCorte {
    const char* nombre;
    QString terminador;
    QString texto;
    std::vector<Pieza> esperado;
    QString terminadorFinal;
};

// Runs a one-value query in a transaction of its own and commits it, returning the first column as
// a 64-bit integer; it serves for counts and for values such as a procedure's output.
qint64 cuenta(Attachment& db, const QString& sql) {
    Transaction t(&db);
    Statement s(&db, &t);
    s.setSql(sql);
    s.execQuery();
    const qint64 n = s.field(0).asInt64();
    t.commit();
    return n;
}

// The name is compared as the system table stores unquoted names, in upper case, so callers pass
// "TABLA" for a table created as Tabla.
bool existeTabla(Attachment& db, const QString& nombre) {
    return cuenta(db, QString("select count(*) from rdb$relations where rdb$relation_name = '%1'").arg(nombre)) > 0;
}

}  // namespace

TEST(ScriptSplitter, tablaDeCortes) {
    // Across the table, the expected pieces are trimmed and lose their terminator. Quotes and
    // comments never end a piece, and neither does a ";" inside a body once the terminator is "^".
    // A last piece without a terminator still counts. Empty and comment-only pieces are dropped.
    // "set" lines are split into client ones (dialect, autoddl, names, commit) and ones sent as
    // SQL (generator, statistics).
    const std::vector<CasoCorte> casos = {
        {"dos sentencias y espacios", ";", "  create table A (X integer) ;\n\n  insert into A values (1);  \n",
         {{Kind::Sql, "create table A (X integer)"}, {Kind::Sql, "insert into A values (1)"}}, ";"},
        {"set term y cuerpos con ;", ";",
         "set term ^;\ncreate procedure P as\nbegin\n  x = 1;\nend^\ncreate trigger T for A as begin y = 2; end ^",
         {{Kind::SetTerm, "set term ^"},
          {Kind::Sql, "create procedure P as\nbegin\n  x = 1;\nend"},
          {Kind::Sql, "create trigger T for A as begin y = 2; end"}},
         "^"},
        {"set TERM^ sin blanco no cambia nada", ";", "set TERM^;\ndeclare external function F;\ndeclare external function G;",
         {{Kind::Client, "set TERM^"}, {Kind::Sql, "declare external function F"}, {Kind::Sql, "declare external function G"}},
         ";"},
        {"SET Term en mayúsculas y vuelta a ;", "^", "SET Term ;^\nselect 1 from rdb$database;",
         {{Kind::SetTerm, "SET Term ;"}, {Kind::Sql, "select 1 from rdb$database"}}, ";"},
        {"terminador de varios caracteres", ";", "set term !! ;\nselect ';' from rdb$database!!\nselect 2 from rdb$database!!",
         {{Kind::SetTerm, "set term !!"}, {Kind::Sql, "select ';' from rdb$database"}, {Kind::Sql, "select 2 from rdb$database"}},
         "!!"},
        {"terminador dentro de textos y comentarios", ";",
         "select 'a;b', 'it''s;', \"x;y\" from rdb$database -- fin; no\n/* otro; */ where 1 = 1;",
         {{Kind::Sql, "select 'a;b', 'it''s;', \"x;y\" from rdb$database -- fin; no\n/* otro; */ where 1 = 1"}}, ";"},
        {"última sentencia sin terminador", "^", "create view V as select 1 x from rdb$database^\n  recreate view W as select 2 y from rdb$database  \n",
         {{Kind::Sql, "create view V as select 1 x from rdb$database"}, {Kind::Sql, "recreate view W as select 2 y from rdb$database"}},
         "^"},
        {"vacías y solo comentarios se saltan", ";", ";;  ;\n-- nada\n;/* tampoco */;\n",
         {}, ";"},
        {"set del cliente y del servidor", ";",
         "set sql dialect 1;\nset autoddl on;\nset names UTF8;\nSET GENERATOR GeX TO 5;\nset statistics index I;\ncommit work;",
         {{Kind::Client, "set sql dialect 1"}, {Kind::Client, "set autoddl on"}, {Kind::Client, "set names UTF8"},
          {Kind::Sql, "SET GENERATOR GeX TO 5"}, {Kind::Sql, "set statistics index I"}, {Kind::Client, "commit work"}},
         ";"},
    };
    for (const CasoCorte& c : casos) {
        SCOPED_TRACE(c.nombre);
        // A copy, because splitScript writes the terminator in effect at the end back into it.
        QString term = c.terminador;
        const std::vector<ScriptPiece> piezas = splitScript(c.texto, term);
        // ASSERT ends this case on a count mismatch, so the loop below never indexes past
        // esperado.
        ASSERT_EQ(piezas.size(), c.esperado.size());
        for (size_t i = 0; i < piezas.size(); ++i) {
            EXPECT_EQ(piezas[i].kind, c.esperado[i].kind) << i;
            EXPECT_EQ(piezas[i].text, c.esperado[i].text) << i;
            // No text in the table leaves a quote or comment open, so every piece must have
            // unclosed false.
            EXPECT_FALSE(piezas[i].unclosed);
        }
        EXPECT_EQ(term, c.terminadorFinal);
    }
}

TEST(ScriptSplitter, lineasYTextoSinCerrar) {
    QString term = ";";
    auto piezas = splitScript("select 1 from rdb$database;\n\n  -- c\n  select 2\nfrom rdb$database;\nselect 'abierto;\n;", term);
    ASSERT_EQ(piezas.size(), 3u);
    EXPECT_EQ(piezas[0].line, 1);
    EXPECT_EQ(piezas[1].line, 3);  // starts at its comment
    EXPECT_EQ(piezas[2].line, 6);
    EXPECT_TRUE(piezas[2].unclosed);

    // Set again, since the previous call may have changed it.
    term = ";";
    // A block comment left open also makes an unclosed piece, the one after "select 1".
    piezas = splitScript("select 1 from rdb$database; /* sin cerrar ;", term);
    ASSERT_EQ(piezas.size(), 2u);
    EXPECT_TRUE(piezas[1].unclosed);
}

TEST(Script, terminadorPersisteEntreEjecucionesYSeRestablece) {
    pruebas::BaseDatosPrueba b;
    Script s(&b.db());
    EXPECT_EQ(s.terminator(), ";");
    s.add("set term ^;");
    // A text made only of "set term ^;" runs no statement, yet leaves "^" on the Script for later
    // executions.
    EXPECT_EQ(s.execute().run, 0);
    EXPECT_EQ(s.terminator(), "^");

    // A second text relies on "^" and has ";" inside its body.
    s.clear();
    // clear dropped the previous text but kept the terminator, so the body's ";" stay inside and
    // only "end^" closes the statement.
    s.add("create or alter procedure PrUno returns (Cod integer) as");
    s.add("begin");
    s.add("  Cod = 1;");
    s.add("  suspend;");
    s.add("end^");
    const ScriptResult r = s.execute();
    EXPECT_EQ(r.run, 1);
    EXPECT_EQ(r.failed, 0);
    EXPECT_EQ(cuenta(b.db(), "select Cod from PrUno"), 1);

    // After a reset the same body is cut at its first ";" and fails.
    s.resetTerminator();
    EXPECT_EQ(s.terminator(), ";");
    // With ";" the body is cut at "Cod = 1;", leaving a piece the server rejects; with no
    // onExecuteError set, execute throws.
    EXPECT_THROW(s.execute(), Error);
}

TEST(Script, creaTablaProcedimientoYTrigger) {
    pruebas::BaseDatosPrueba b;
    Script s(&b.db());
    int avisos = 0;
    // The expected 4 matches run: table, procedure, trigger and insert; the dialect and term lines
    // are not counted.
    s.onStatement = [&avisos](const QString&) { ++avisos; };
    s.setScript({
        "set sql dialect 1;",
        "create table Tabla (Codigo integer not null primary key, Nombre varchar(40), Marca varchar(2));",
        "set term ^;",
        "/* cuerpos con ; y :variables */",
        "create or alter procedure PrDoble (Entrada integer)",
        "returns (Salida integer)",
        "as",
        "declare variable Aux integer;",
        "begin",
        "  Aux = :Entrada * 2; -- el doble;",
        "  Salida = Aux;",
        "  suspend;",
        "end^",
        "create or alter trigger TrNuevaTabla for Tabla active before insert position 0",
        "as",
        "begin",
        "  new.Marca = 'Si';",
        "end ^",
        "insert into Tabla (Codigo, Nombre) values (1, 'Uno; dos')^",
    });
    const ScriptResult r = s.execute();
    EXPECT_EQ(r.run, 4);
    EXPECT_EQ(r.failed, 0);
    EXPECT_FALSE(r.stopped);
    EXPECT_EQ(avisos, 4);
    EXPECT_TRUE(existeTabla(b.db(), "TABLA"));
    EXPECT_EQ(cuenta(b.db(), "select count(*) from rdb$triggers where rdb$trigger_name = 'TRNUEVATABLA'"), 1);
    // cuenta reads column 0 as a number, here Salida: 21 doubled gives 42.
    EXPECT_EQ(cuenta(b.db(), "select Salida from PrDoble(21)"), 42);
    // Marca was filled by the trigger, and the ";" inside the quoted name did not cut the insert.
    EXPECT_EQ(cuenta(b.db(), "select count(*) from Tabla where Marca = 'Si' and Nombre = 'Uno; dos'"), 1);
}

TEST(Script, errorEnMedio) {
    const QStringList texto = {
        "create table Antes (X integer);",
        "create table Antes (Y integer);",  // already there: fails when it runs
        "create table Despues (X integer);",
    };
    {
        SCOPED_TRACE("Stop: lo anterior queda, lo siguiente no se ejecuta");
        pruebas::BaseDatosPrueba b;
        Script s(&b.db());
        s.setScript(texto);
        QString fallida;
        // Returning Stop counts one run and one failure and ends the script. Antes, created before
        // the failure, stays, and Despues never runs.
        s.onExecuteError = [&fallida](const QString& sql, const Error& e) {
            EXPECT_FALSE(e.message().isEmpty());
            fallida = sql;
            return Script::Action::Stop;
        };
        const ScriptResult r = s.execute();
        EXPECT_EQ(r.run, 1);
        EXPECT_EQ(r.failed, 1);
        EXPECT_TRUE(r.stopped);
        EXPECT_EQ(fallida, "create table Antes (Y integer)");
        EXPECT_TRUE(existeTabla(b.db(), "ANTES"));
        EXPECT_FALSE(existeTabla(b.db(), "DESPUES"));
    }
    {
        SCOPED_TRACE("Continue: lo siguiente se ejecuta");
        pruebas::BaseDatosPrueba b;
        Script s(&b.db());
        s.setScript(texto);
        // Continue counts the failure and goes on, so the third statement runs and run is 2.
        s.onExecuteError = [](const QString&, const Error&) { return Script::Action::Continue; };
        const ScriptResult r = s.execute();
        EXPECT_EQ(r.run, 2);
        EXPECT_EQ(r.failed, 1);
        EXPECT_FALSE(r.stopped);
        EXPECT_TRUE(existeTabla(b.db(), "DESPUES"));
    }
    {
        SCOPED_TRACE("sin manejador: lanza, lo anterior queda");
        pruebas::BaseDatosPrueba b;
        Script s(&b.db());
        s.setScript(texto);
        // With no handler the Error propagates; the earlier table stays and the attachment stays
        // connected.
        EXPECT_THROW(s.execute(), Error);
        EXPECT_TRUE(existeTabla(b.db(), "ANTES"));
        EXPECT_FALSE(existeTabla(b.db(), "DESPUES"));
        EXPECT_TRUE(b.db().connected());
    }
}

TEST(Script, erroresDeAnalisisVanAlSuManejador) {
    pruebas::BaseDatosPrueba b;
    Script s(&b.db());
    // A misspelled statement, a valid one, and a quote left open that takes the rest of the text.
    s.setScript({"creat tabla Mala (X integer);", "create table Buena (X integer);", "select 'sin cerrar from rdb$database;"});
    QStringList analisis;
    int ejecucion = 0;
    // Failures while reading a piece go here, never to onExecuteError; both count in failed (2)
    // while only Buena runs.
    s.onParseError = [&analisis](const QString& sql, const Error&) {
        analisis << sql;
        return Script::Action::Continue;
    };
    s.onExecuteError = [&ejecucion](const QString&, const Error&) {
        ++ejecucion;
        return Script::Action::Continue;
    };
    const ScriptResult r = s.execute();
    EXPECT_EQ(r.run, 1);
    EXPECT_EQ(r.failed, 2);
    EXPECT_EQ(ejecucion, 0);
    ASSERT_EQ(analisis.size(), 2);
    EXPECT_EQ(analisis[0], "creat tabla Mala (X integer)");
    // Only the start is checked, since the unclosed piece runs to the end of the text.
    EXPECT_TRUE(analisis[1].startsWith("select 'sin cerrar"));
    EXPECT_TRUE(existeTabla(b.db(), "BUENA"));
}
