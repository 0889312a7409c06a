// Generators, exceptions and foreign keys of the company database, on a fresh embedded database.
#include <gtest/gtest.h>

#include "ClienteServidor/Facturacion/catalogo/Catalogo.h"
#include "ClienteServidor/Facturacion/schema/ScriptsBase.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/Script.h"
#include "IBObjetos/db/Statement.h"
#include "tests/support/BaseDatosPrueba.h"

namespace {

// Records every failing script statement together with the server message, for both parse and
// execute errors, and asks the script to stop at that error.
struct Fallos {
    QStringList sentencias;
    void instala(fb::Script& s) {
        auto h = [this](const QString& sentencia, const fb::Error& e) {
            sentencias << sentencia + QStringLiteral(" => ") + e.message();
            return fb::Script::Action::Stop;
        };
        s.onParseError = h;
        s.onExecuteError = h;
    }
    // Joins the records line by line for gtest's failure messages.
    std::string texto() const { return sentencias.join('\n').toStdString(); }
};

// Runs one query in its own transaction, binding parameter P only when a non-null text is given
// (the default QString() is null), and returns the first column of the first row, or an empty
// Value when there is no row.
fb::Value Valor(fb::Attachment& db, const QString& sql, const QString& parametro = QString()) {
    fb::Transaction t(&db);
    fb::Statement s(&db, &t);
    s.setSql(sql);
    if (!parametro.isNull()) s.param("P").setString(parametro);
    s.execQuery();
    // The value is taken before the commit ends the transaction.
    const fb::Value v = s.eof() ? fb::Value() : s.field(0);
    t.commit();
    return v;
}

qint64 Generadores(fb::Attachment& db, const QString& nombre) {
    // Upper-casing both sides makes the lookup ignore letter case, so "gecliente" finds GECLIENTE.
    return Valor(db, "select count(*) from rdb$generators where Upper( rdb$generator_name ) = :P", nombre.toUpper())
        .asInt64();
}

qint64 ValorGenerador(fb::Attachment& db, const QString& nombre) {
    // An increment of 0 reads the generator without moving it.
    return Valor(db, QString("select gen_id( %1, 0 ) from rdb$database").arg(nombre)).asInt64();
}

}  // namespace

TEST(AseguraGenerador, CreaElQueFaltaYRespetaElQueYaEsta) {
    pruebas::BaseDatosPrueba base;
    fb::Attachment& db = base.db();

    esquema::AseguraGenerador(db, "GePrueba");
    EXPECT_EQ(Generadores(db, "GePrueba"), 1);
    // A newly created generator reads 0.
    EXPECT_EQ(ValorGenerador(db, "GePrueba"), 0);

    // Already there under another letter case, and in use: nothing is created, the value stays.
    base.ejecuta("create generator GECLIENTE");
    base.ejecuta("set generator GECLIENTE to 57");
    esquema::AseguraGenerador(db, "GeCliente");
    esquema::AseguraGenerador(db, "gecliente");
    EXPECT_EQ(Generadores(db, "GeCliente"), 1);
    // Both calls find the existing generator whatever the case, so it stays single and keeps 57.
    EXPECT_EQ(ValorGenerador(db, "GeCliente"), 57);

    // A name is put into the DDL text, so anything but a plain identifier is refused.
    const qint64 antes = Valor(db, "select count(*) from rdb$generators").asInt64();
    // Covers an empty name, a space, a statement smuggled after a semicolon, a leading digit and a
    // name too long for the server; each must throw before anything is created.
    for (const char* malo : {"", "Ge Malo", "GeX; drop table Cuentas", "1Ge", "GeUnNombreDemasiadoLargoParaElServidor"})
        EXPECT_THROW(esquema::AseguraGenerador(db, QString::fromLatin1(malo)), fb::Error) << malo;
    // Each refused name leaves the generator count unchanged.
    EXPECT_EQ(Valor(db, "select count(*) from rdb$generators").asInt64(), antes);
}

TEST(CreaGeneradoresContabilidad, LosDiezUnaVezYSinTocarSusValores) {
    pruebas::BaseDatosPrueba base;
    fb::Attachment& db = base.db();
    const QStringList nombres = {"GeTesoreria", "GeApunte",       "GeAnterior",        "GeExtractos",
                                 "GeBanco",     "GeAmortizacion", "GeHistoricoRemesa", "GePredefinido",
                                 "GeAccesos",   "GeRiesgoCliente"};

    esquema::CreaGeneradoresContabilidad(db);
    for (const QString& n : nombres) EXPECT_EQ(Generadores(db, n), 1) << n.toStdString();
    // Counting only user generators (system flag 0 or null) shows the ten are the only ones
    // created.
    EXPECT_EQ(Valor(db, "select count(*) from rdb$generators where coalesce( rdb$system_flag, 0 ) = 0").asInt64(),
              nombres.size());

    // Moves GeApunte from 0 to 9, so the second run has a used value to preserve.
    Valor(db, "select gen_id( GeApunte, 9 ) from rdb$database");
    esquema::CreaGeneradoresContabilidad(db);
    // The second run must neither reset it nor create any duplicate.
    EXPECT_EQ(ValorGenerador(db, "GeApunte"), 9);
    EXPECT_EQ(Valor(db, "select count(*) from rdb$generators where coalesce( rdb$system_flag, 0 ) = 0").asInt64(),
              nombres.size());
}

// The main script step has switched the component to "^" before the exceptions run; they also run
// while ";" is still in force.
TEST(ScriptExcepciones, LasTresConSusMensajes) {
    // Each terminator runs on its own fresh database so the exceptions are created from scratch.
    for (const char* terminador : {"^", ";"}) {
        SCOPED_TRACE(terminador);
        pruebas::BaseDatosPrueba base;
        fb::Script script(&base.db());
        Fallos fallos;
        fallos.instala(script);
        if (QString(terminador) == "^") {
            script.add("set term ^;");
            script.execute();
        }
        // The call must succeed under either terminator and leave it as it found it, as the next
        // check requires.
        esquema::ScriptExcepciones(base.db(), QString(), script);
        EXPECT_TRUE(fallos.sentencias.isEmpty()) << fallos.texto();
        EXPECT_EQ(script.terminator(), terminador);

        const std::vector<std::pair<const char*, const char*>> esperadas = {
            {"EFACTURAVNOABRE", "Imposible Abrir Factura ..."},
            {"EFACTURACNOABRE", "Imposible Abrir Factura ..."},
            {"ECONTROL", "Control de Excepcion ..."},
        };
        // Exception names are stored in upper case, so they are looked up as such.
        for (const auto& [nombre, mensaje] : esperadas)
            EXPECT_EQ(Valor(base.db(), "select rdb$message from rdb$exceptions where rdb$exception_name = :P",
                            QString::fromLatin1(nombre))
                          .asString(),
                      QString::fromLatin1(mensaje))
                << nombre;
    }
}

namespace {

// The tables the foreign keys join, created from their declarations.
class ClavesAjenas : public ::testing::Test {
protected:
    // Creates 26 tables from their catalogue declarations; ASSERT_NE ends SetUp as soon as a
    // declaration is missing.
    void SetUp() override {
        for (const char* nombre : {"Articulos",
                                   "Cuentas",
                                   "Stocks",
                                   "MultiAlmacen",
                                   "Escandallos",
                                   "RegulaStocks",
                                   "MultiCodigos",
                                   "Traspases",
                                   "CabVentas",
                                   "TotVentas",
                                   "LinVentas",
                                   "CabCompras",
                                   "TotCompras",
                                   "LinCompras",
                                   "Produccion",
                                   "Apuntes",
                                   "Tesoreria",
                                   "CabPedidosCompras",
                                   "LinPedidosCompras",
                                   "CabPedidosVentas",
                                   "LinPedidosVentas",
                                   "CabOrdenPro",
                                   "LinOrdenPro",
                                   "Autonomos",
                                   "Bancos",
                                   "Accesos"}) {
            const catalogo::DeclaracionTabla* decl = catalogo::Busca(QString::fromLatin1(nombre));
            ASSERT_NE(decl, nullptr) << nombre;
            TIBDataGet d(&base.db());
            d.Loaded();
            catalogo::Declara(d, *decl);
            base.ejecuta(d.TextoCreaTabla());  // the keys need the tables and primary keys, not the indices
        }
        // Tables are created through base, not the script, so the failure hook only sees the
        // script's own statements.
        fallos.instala(script);
        // One article, one account and sales header 1 for that account give the later rows valid
        // parents.
        base.ejecuta("insert into Articulos ( CodigoArticulos ) values ( 'A1' )");
        base.ejecuta("insert into Cuentas ( CodigoCuentas ) values ( '430000001' )");
        base.ejecuta("insert into CabVentas ( Documento, Cliente ) values ( 1, '430000001' )");
    }

    qint64 ClavesCreadas() {
        return Valor(base.db(),
                     "select count(*) from rdb$relation_constraints where rdb$constraint_type = 'FOREIGN KEY'")
            .asInt64();
    }

    // Runs a statement that the keys must refuse; true when refused as a constraint violation.
    bool Rechazada(const QString& sql) {
        // False both when the statement succeeds and when it fails for any reason other than a
        // constraint violation.
        try {
            base.ejecuta(sql);
        } catch (const fb::Error& e) {
            return e.isConstraintViolation();
        }
        return false;
    }

    // base is declared before script, so the database exists when script is built from it.
    pruebas::BaseDatosPrueba base;
    fb::Script script{&base.db()};
    Fallos fallos;
};

}  // namespace

TEST_F(ClavesAjenas, TodasSeAnadenYSeHacenCumplir) {
    // As in a recompilation: the main script step has left "^" in force, so the ";" that ends each
    // statement goes to the server with it.
    script.add("set term ^;");
    script.execute();
    // Any failing statement would be recorded by the hook, so an empty list means every key
    // statement ran.
    esquema::ScriptIntegridadReferencial(base.db(), QString(), script);
    EXPECT_TRUE(fallos.sentencias.isEmpty()) << fallos.texto();
    EXPECT_EQ(ClavesCreadas(), 33);
    for (const char* tabla : {"CABPEDIDOSCOMPRAS", "CABPEDIDOSVENTAS"}) {
        const QString sql =
            "select f.rdb$field_type * 1000 + f.rdb$field_length from rdb$relation_fields r "
            "join rdb$fields f on f.rdb$field_name = r.rdb$field_source "
            "where r.rdb$relation_name = :P and r.rdb$field_name = 'FECHAENTREGA'";
        // Type 37 times 1000 plus length 8 gives 37008, a varchar( 8 ).
        EXPECT_EQ(Valor(base.db(), sql, tabla).asInt64(), 37 * 1000 + 8) << tabla;  // varchar( 8 )
    }

    // A line whose article and document both exist is accepted.
    base.ejecuta("insert into LinVentas ( Primario, Documento, Articulo ) values ( 1, 1, 'A1' )");
    // Unknown article, then unknown document 99, then unknown customer: each must be refused by
    // its key.
    EXPECT_TRUE(Rechazada("insert into LinVentas ( Primario, Documento, Articulo ) values ( 2, 1, 'NOEXISTE' )"));
    EXPECT_TRUE(Rechazada("insert into LinVentas ( Primario, Documento, Articulo ) values ( 3, 99, 'A1' )"));
    EXPECT_TRUE(Rechazada("insert into CabVentas ( Documento, Cliente ) values ( 2, '430999999' )"));
    // No delete rule: a referenced master row stays while rows point at it.
    EXPECT_TRUE(Rechazada("delete from Articulos where CodigoArticulos = 'A1'"));

    // A renamed account code follows into the sales headers.
    base.ejecuta("update Cuentas set CodigoCuentas = '430000002' where CodigoCuentas = '430000001'");
    // The renamed code reaches header 1, so updates to the account key cascade.
    EXPECT_EQ(Valor(base.db(), "select Cliente from CabVentas where Documento = 1").asString(), "430000002");
}

TEST_F(ClavesAjenas, UnaFilaHuerfanaDejaFueraSoloSuClave) {
    // The orphan row goes in before any key exists, and this run has no "set term", so ";" is the
    // terminator.
    base.ejecuta("insert into LinVentas ( Primario, Documento, Articulo ) values ( 1, 1, 'NOEXISTE' )");
    esquema::ScriptIntegridadReferencial(base.db(), QString(), script);
    ASSERT_EQ(fallos.sentencias.size(), 1) << fallos.texto();
    EXPECT_TRUE(fallos.sentencias[0].startsWith("alter table LinVentas add foreign key( Articulo )")) << fallos.texto();
    // 33 keys minus the one refused for the orphan's article.
    EXPECT_EQ(ClavesCreadas(), 32);
}
