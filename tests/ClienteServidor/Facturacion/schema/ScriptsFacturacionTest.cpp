// The passes of the sales script class on small databases: the clean-up before the tables are
// adjusted, the generators, and the script that opens every main script step.
#include <gtest/gtest.h>

#include <QSet>

#include "ClienteServidor/Facturacion/schema/CreaTablas.h"
#include "ClienteServidor/Facturacion/schema/THSCRIPTSFACTURACION.h"
#include "EsquemaPrueba.h"

using pruebas::Consulta;
using pruebas::Valor;

namespace {

// Takes the first column of every row that Consulta returns from the database at `ruta` and puts
// it in a set, so repeated names count once and a query with no rows gives an empty set, which the
// checks below test with isEmpty.
QSet<QString> Nombres(const QString& ruta, const QString& sql) {
    QSet<QString> s;
    for (const QStringList& f : Consulta(ruta, sql)) s.insert(f.value(0));
    return s;
}

}  // namespace

// Builds a chain of dependencies that the two passes must undo: function Doble is used by PrBase,
// PrBase by PrUsa (which also raises EFallo), PrUsa by view VUsa, and VUsa by PrSobreVista. It
// adds a foreign key, an index, a trigger and a generator beside them.
TEST(BorradoAB, QuitanLosObjetosDelServidorEnOrdenYDejanTablasDatosYGeneradores) {
    pruebas::BaseDatosPrueba b;
    b.ejecuta("create table Maestro( Codigo integer not null, Nombre varchar(20), primary key( Codigo ),"
              " check( Codigo > 0 ) )");
    b.ejecuta("create table Linea( Id integer not null primary key, Maestro integer references Maestro( Codigo ) )");
    b.ejecuta("create index XMaestroNombre on Maestro( Nombre )");
    b.ejecuta("create generator GeLinea");
    b.ejecuta("set generator GeLinea to 41");
    b.ejecuta("create exception EFallo 'Fallo'");
    b.ejecuta("create function Doble( x integer ) returns integer as begin return x * 2; end");
    b.ejecuta("create procedure PrBase returns( n integer ) as begin n = Doble( 1 ); suspend; end");
    b.ejecuta("create procedure PrUsa returns( n integer ) as begin select n from PrBase into :n;"
              " if ( n < 0 ) then exception EFallo; suspend; end");
    b.ejecuta("create view VUsa( n ) as select n from PrUsa");
    b.ejecuta("create procedure PrSobreVista returns( n integer ) as begin select n from VUsa into :n; suspend; end");
    b.ejecuta("create trigger TrLinea for Linea before insert as begin new.Id = gen_id( GeLinea, 1 ); end");
    b.ejecuta("insert into Maestro( Codigo, Nombre ) values( 1, 'Uno' )");
    // The trigger overwrites the 0 given here with gen_id( GeLinea, 1 ), so the stored Id is 42.
    b.ejecuta("insert into Linea( Id, Maestro ) values( 0, 1 )");
    const QString ruta = b.ruta();
    // Reconnects after the set-up statements, so both passes start on a fresh connection.
    b.db().disconnect();
    b.db().connect();

    THSCRIPTSFACTURACION s(nullptr);
    s.BorradoA(b.db());
    // Checks read through `ruta` with Consulta rather than through b.db(), so they show the state
    // of the database file as another connection sees it.
    EXPECT_TRUE(Nombres(ruta, "select rdb$constraint_name from rdb$relation_constraints"
                              " where rdb$constraint_type in ( 'PRIMARY KEY', 'FOREIGN KEY' )").isEmpty());
    EXPECT_TRUE(Nombres(ruta, "select rdb$index_name from rdb$indices where coalesce( rdb$system_flag, 0 ) = 0").isEmpty());
    EXPECT_TRUE(Nombres(ruta, "select rdb$procedure_name from rdb$procedures where coalesce( rdb$system_flag, 0 ) = 0").isEmpty());
    EXPECT_TRUE(Nombres(ruta, "select rdb$relation_name from rdb$relations where rdb$view_blr is not null"
                              " and coalesce( rdb$system_flag, 0 ) = 0").isEmpty());
    // BorradoB runs second. By then BorradoA has dropped PrBase and PrUsa, which were the users of
    // Doble and EFallo.
    s.BorradoB(b.db());
    EXPECT_TRUE(Nombres(ruta, "select rdb$exception_name from rdb$exceptions").isEmpty());
    EXPECT_TRUE(Nombres(ruta, "select rdb$function_name from rdb$functions where coalesce( rdb$system_flag, 0 ) = 0").isEmpty());
    EXPECT_TRUE(Nombres(ruta, "select rdb$trigger_name from rdb$triggers where coalesce( rdb$system_flag, 0 ) = 0").isEmpty());

    // What stays: tables, data, generators with their values, and the check constraint.
    EXPECT_EQ(Valor(ruta, "select count(*) from Maestro"), "1");
    EXPECT_EQ(Valor(ruta, "select count(*) from Linea"), "1");
    EXPECT_EQ(Valor(ruta, "select gen_id( GeLinea, 0 ) from rdb$database"), "42");
    // Only primary and foreign keys go, so the check constraint on Maestro is still counted here.
    EXPECT_EQ(Valor(ruta, "select count(*) from rdb$relation_constraints where rdb$constraint_type = 'CHECK'"), "1");

    // Again on a database with nothing left to remove.
    EXPECT_NO_THROW(s.BorradoA(b.db()));
    EXPECT_NO_THROW(s.BorradoB(b.db()));
}

// Once PrA is altered, PrA and PrB call each other. BorradoA must stop with a FalloEsquema for
// step "Borrado A" whose message names both procedures, instead of dropping them.
TEST(BorradoAB, ProcedimientosQueSeUsanUnoAOtroSeNombranYParan) {
    pruebas::BaseDatosPrueba b;
    b.ejecuta("create procedure PrA returns( n integer ) as begin n = 1; suspend; end");
    b.ejecuta("create procedure PrB returns( n integer ) as begin select n from PrA into :n; suspend; end");
    // PrA first had no dependency, which let PrB be created on top of it. Altering PrA afterwards
    // closes the cycle.
    b.ejecuta("create or alter procedure PrA returns( n integer ) as begin select n from PrB into :n; suspend; end");
    b.db().disconnect();
    b.db().connect();
    THSCRIPTSFACTURACION s(nullptr);
    try {
        s.BorradoA(b.db());
        // Reaching this line means BorradoA returned without throwing, and that fails the test.
        FAIL() << "el ciclo no se puede borrar";
    } catch (const esquema::FalloEsquema& f) {
        EXPECT_EQ(f.paso, "Borrado A");
        EXPECT_TRUE(f.mensaje.contains("PRA") && f.mensaje.contains("PRB")) << f.mensaje.toStdString();
    }
}

// GECLIENTE already exists with value 7. After two runs there are exactly 66 user generators, so
// the existing one was not created again, no generator was added twice, and its value was not
// reset.
TEST(CreaGeneradores, LosSesentaYSeisSoloCuandoFaltan) {
    pruebas::BaseDatosPrueba b;
    b.ejecuta("create generator GECLIENTE");
    b.ejecuta("set generator GECLIENTE to 7");
    THSCRIPTSFACTURACION s(nullptr);
    // An ASSERT rather than an EXPECT, so the count of 66 below is only checked against a list
    // that really has 66 names.
    ASSERT_EQ(THSCRIPTSFACTURACION::Generadores().size(), 66);
    s.CreaGeneradores(b.db());
    s.CreaGeneradores(b.db());
    EXPECT_EQ(Valor(b.ruta(), "select count(*) from rdb$generators where coalesce( rdb$system_flag, 0 ) = 0"), "66");
    // The unquoted GeCliente resolves to GECLIENTE, because Firebird upper-cases unquoted
    // identifiers.
    EXPECT_EQ(Valor(b.ruta(), "select gen_id( GeCliente, 0 ) from rdb$database"), "7");
}

// The first run leaves "^" as the script's terminator. The second run starts with "^" already in
// force and must still create a working PrNumeroAlmacenes.
TEST(ScriptNumeroAlmacenes, ValeConCualquierTerminadorEnVigor) {
    pruebas::Registros r;
    pruebas::BaseDatosPrueba b;
    b.ejecuta("create table Configuracion( Usuario varchar(15), CodigoItem varchar(50), ValorItem varchar(2048) )");
    esquema::ContextoEsquema ctx;
    pruebas::ApuntaA(ctx, b.carpeta().ruta(), "PRUEBA26.FDB");
    ctx.DataFactu.connect();

    esquema::EjecutaNumeroAlmacenes(ctx, ctx.DataFactu, ctx.ScriptFactu);
    EXPECT_EQ(ctx.ScriptFactu.terminator(), "^");
    // Configuracion has no NUMEROALMACENES row yet, so the procedure returns null, and coalesce
    // shows it as -1.
    EXPECT_EQ(Valor(b.ruta(), "select coalesce( NumeroAlmacenes, -1 ) from PrNumeroAlmacenes"), "-1");

    // A second run in the same program finds "^" in force already.
    b.ejecuta("insert into Configuracion values( 'SYSDBA', 'NUMEROALMACENES', '3' )");
    esquema::EjecutaNumeroAlmacenes(ctx, ctx.DataFactu, ctx.ScriptFactu);
    // The SYSDBA row inserted above now makes the procedure return 3.
    EXPECT_EQ(Valor(b.ruta(), "select NumeroAlmacenes from PrNumeroAlmacenes"), "3");
    // `r` is created before anything else in the test. An empty message list means neither run
    // reported anything.
    EXPECT_TRUE(r.mensajes().mensajes.empty());
    ctx.DataFactu.disconnect();
}
