// The account procedures and triggers on a copy of the company template, through plain SQL as a
// workstation runs them; results are read back through an attachment of their own.
#include <gtest/gtest.h>

#include <QSet>

#include "EsquemaPrueba.h"
#include "IBObjetos/db/Error.h"
#include "tests/support/EmpresaPrueba.h"

using pruebas::Consulta;
using pruebas::Valor;

namespace {

// Rows as "a|b;c|d", as std::string so that a failure prints them.
std::string Fila(const std::vector<QStringList>& filas) {
    // Each row's fields are joined by '|' and the rows by ';', so {{"a","b"},{"c",""}} gives
    // "a|b;c|". An empty field still shows as "||" (as in "CabVentas||9"), and no rows at all give
    // "".
    QStringList s;
    for (const QStringList& f : filas) s << f.join('|');
    return s.join(';').toStdString();
}

}  // namespace

// Each code is inserted with only a code and a name, so TipoCuenta and Auxiliar must come from the
// insert trigger. The table fixes the type for each prefix: 430800101 expects an empty type, while
// 440800101 expects CLI.
TEST(EmpresaCuentas, ElTipoSaleDelCodigoSalvoConCodigoPYAuxiliarCopiaElCodigo) {
    pruebas::EmpresaPrueba e;
    // Each case pairs an account code with the type the trigger must give it; an empty type means
    // none is set.
    const struct {
        const char* codigo;
        const char* tipo;
    } casos[] = {
        {"430000101", "CLI"}, {"440000101", "CLI"}, {"432000101", "CLI"}, {"430800101", ""},
        {"400000101", "PRO"}, {"410000101", "PRO"}, {"171000101", "PRO"}, {"179000101", "PRO"},
        {"523000101", "PRO"}, {"513000101", "PRO"}, {"572000101", "GEN"}, {"700000101", "GEN"},
        {"440800101", "CLI"},
    };
    // All inserts run before any read, so each lookup below runs after the whole table of cases
    // has gone through the trigger.
    for (const auto& c : casos)
        e.ejecuta(QStringLiteral("insert into Cuentas( CodigoCuentas, Denominacion ) values( '%1', 'Prueba' )")
                      .arg(c.codigo));
    for (const auto& c : casos) {
        const auto filas = Consulta(e.ruta(), QStringLiteral("select TipoCuenta, Auxiliar from Cuentas"
                                                             " where CodigoCuentas = '%1'").arg(c.codigo));
        // ASSERT ends the test here, because reading filas[0] with no row would be out of range.
        ASSERT_EQ(filas.size(), 1u) << c.codigo;
        EXPECT_EQ(filas[0][0], c.tipo) << c.codigo;
        // For every case Auxiliar must equal the code it was inserted with.
        EXPECT_EQ(filas[0][1], c.codigo);
    }

    // A code of the laboratory's own keeps the type it was given.
    e.ejecuta("insert into Cuentas( CodigoCuentas, Denominacion, TipoCuenta, CodigoP )"
              " values( '430000102', 'Clinica', 'ILC', 'CL1' )");
    // With TipoCuenta and CodigoP given on insert, the given type 'ILC' stands instead of the CLI
    // that the 430 prefix would yield.
    EXPECT_EQ(Valor(e.ruta(), "select TipoCuenta from Cuentas where CodigoCuentas = '430000102'"), "ILC");
    // Called with the account's own CodigoP 'CL1', the procedure leaves the type as it is.
    e.ejecuta("execute procedure PrTipoCuenta( '430000102', 'CL1' )");
    EXPECT_EQ(Valor(e.ruta(), "select TipoCuenta from Cuentas where CodigoCuentas = '430000102'"), "ILC");
    // Called with an empty CodigoP, the type is worked out again from the code, so 430000102
    // becomes CLI.
    e.ejecuta("execute procedure PrTipoCuenta( '430000102', '' )");
    EXPECT_EQ(Valor(e.ruta(), "select TipoCuenta from Cuentas where CodigoCuentas = '430000102'"), "CLI");

    // Whatever is written into Auxiliar, an update puts the code back.
    e.ejecuta("update Cuentas set Auxiliar = 'otro', Denominacion = 'Cambiada' where CodigoCuentas = '572000101'");
    // The update wrote 'otro' into Auxiliar, yet reading it back gives the code again.
    EXPECT_EQ(Valor(e.ruta(), "select Auxiliar from Cuentas where CodigoCuentas = '572000101'"), "572000101");
}

// Both kinds of new number come from the GeCliente generator; GeProveedor is not advanced.
TEST(EmpresaCuentas, ClientesYProveedoresSacanNumerosDeUnaSolaSecuencia) {
    pruebas::EmpresaPrueba e;
    // gen_id with step 0 reads the generator's current value without moving it.
    const qint64 antes = Valor(e.ruta(), "select gen_id( GeCliente, 0 ) from rdb$database").toLongLong();
    // PrNuevoCliente is used as a selectable procedure, and each select takes one new number.
    const QString a = Valor(e.ruta(), "select Cod from PrNuevoCliente");
    const QString b = Valor(e.ruta(), "select Cod from PrNuevoCliente");
    // PrNuevoProveedor is run with execute procedure and must return exactly one row; its first
    // field is the number.
    const auto c = Consulta(e.ruta(), "execute procedure PrNuevoProveedor");
    ASSERT_EQ(c.size(), 1u);
    // If GeCliente stood at 40, the two customers get 41 and 42 and the supplier 43.
    EXPECT_EQ(a.toLongLong(), antes + 1);
    EXPECT_EQ(b.toLongLong(), antes + 2);
    EXPECT_EQ(c[0][0].toLongLong(), antes + 3);
    // After the supplier number was drawn, GeProveedor still reads 0 in this fresh copy.
    EXPECT_EQ(Valor(e.ruta(), "select gen_id( GeProveedor, 0 ) from rdb$database"), "0");
}

// The insert trigger opens a totals row for any code, but the period procedure skips codes from
// '900000000' up and adds nothing when it runs again.
TEST(EmpresaCuentas, LasFilasDeTotalesPorPeriodoSeAbrenUnaVezYNoDesdeEl900000000) {
    pruebas::EmpresaPrueba e;
    e.ejecuta("insert into Cuentas( CodigoCuentas, Denominacion, Periodo ) values( '572000201', 'Banco', '2026' )");
    e.ejecuta("insert into Cuentas( CodigoCuentas, Denominacion, Periodo ) values( '900000000', 'Orden', '2026' )");
    e.ejecuta("insert into Cuentas( CodigoCuentas, Denominacion, Periodo ) values( '950000001', 'Orden', '2026' )");
    // The insert trigger gives every new account its row, whatever its code.
    EXPECT_EQ(Fila(Consulta(e.ruta(), "select CodigoTotCuentas, Periodo from TotCuentas"
                                      " where CodigoTotCuentas in ( '572000201', '900000000', '950000001' )"
                                      " order by 1")),
              "572000201|2026;900000000|2026;950000001|2026");

    // The procedure runs twice for the same period, so any duplicates from the second run would
    // show in the counts below.
    for (int vez = 0; vez < 2; ++vez) e.ejecuta("execute procedure PrNuevaCuentaPeriodo( '2027' )");
    // Codes are compared as text, so '900000000' and '950000001' both fall outside this count. It
    // counts every account of the template, not just the three inserted above.
    const QString cuentas = Valor(e.ruta(), "select count(*) from Cuentas where CodigoCuentas < '900000000'");
    // Valor returns text, so the two counts are compared as strings.
    EXPECT_EQ(Valor(e.ruta(), "select count(*) from TotCuentas where Periodo = '2027'"), cuentas);
    // Rows equal to distinct codes means no account got two 2027 rows, even after the second run.
    EXPECT_EQ(Valor(e.ruta(), "select count( distinct CodigoTotCuentas ) from TotCuentas where Periodo = '2027'"),
              cuentas);
    // Neither the order codes inserted above nor any others from '900000000' up get a 2027 row.
    EXPECT_EQ(Valor(e.ruta(), "select count(*) from TotCuentas where Periodo = '2027'"
                              " and CodigoTotCuentas >= '900000000'"),
              "0");
}

// Periodic charges are a customer's: deleting a supplier that shares the number leaves them.
TEST(EmpresaCuentas, BorrarUnaCuentaQuitaSusTotalesYLosPeriodicosSoloSiEsDeCliente) {
    // A customer and a supplier share Codigo 77, and both also get 2027 totals, so each delete
    // must remove two totals rows.
    pruebas::EmpresaPrueba e;
    e.ejecuta("insert into Cuentas( CodigoCuentas, Denominacion, Codigo, Periodo ) values( '430000301', 'Cliente', 77, '2026' )");
    e.ejecuta("insert into Cuentas( CodigoCuentas, Denominacion, Codigo, Periodo ) values( '400000301', 'Proveedor', 77, '2026' )");
    e.ejecuta("execute procedure PrNuevaCuentaPeriodo( '2027' )");
    // Two periodic charges belong to 77 and one to 78; the 78 row shows that a delete removes only
    // the deleted customer's charges.
    e.ejecuta("insert into Periodicos( CodigoPeriodicos, Cliente, Texto ) values( 9001, 77, 'Cuota' )");
    e.ejecuta("insert into Periodicos( CodigoPeriodicos, Cliente, Texto ) values( 9002, 77, 'Mantenimiento' )");
    e.ejecuta("insert into Periodicos( CodigoPeriodicos, Cliente, Texto ) values( 9003, 78, 'Otro cliente' )");

    // Deleting the supplier removes every one of its totals rows but keeps both of number 77's
    // charges.
    e.ejecuta("delete from Cuentas where CodigoCuentas = '400000301'");
    EXPECT_EQ(Valor(e.ruta(), "select count(*) from TotCuentas where CodigoTotCuentas = '400000301'"), "0");
    EXPECT_EQ(Valor(e.ruta(), "select count(*) from Periodicos where Cliente = 77"), "2");

    // Deleting the customer with the same number removes its totals and 77's two charges, and
    // leaves 78's.
    e.ejecuta("delete from Cuentas where CodigoCuentas = '430000301'");
    EXPECT_EQ(Valor(e.ruta(), "select count(*) from TotCuentas where CodigoTotCuentas = '430000301'"), "0");
    EXPECT_EQ(Valor(e.ruta(), "select count(*) from Periodicos where Cliente = 77"), "0");
    EXPECT_EQ(Valor(e.ruta(), "select count(*) from Periodicos where Cliente = 78"), "1");
}

// Google Test builds a new fixture object for each test, so each test gets its own company copy in
// e before SetUp runs.
class EmpresaCambiaCodigo : public ::testing::Test {
protected:
    // Customer and supplier both use number 5, and 11 is taken by a second customer so that a move
    // onto a used number can be tried.
    void SetUp() override {
        // A customer and a supplier with the same number, each with a trace in every table the
        // change goes through.
        e.ejecuta("insert into Cuentas( CodigoCuentas, Denominacion, Codigo ) values( '430000401', 'Cliente', 5 )");
        e.ejecuta("insert into Cuentas( CodigoCuentas, Denominacion, Codigo ) values( '400000401', 'Proveedor', 5 )");
        e.ejecuta("insert into Cuentas( CodigoCuentas, Denominacion, Codigo ) values( '430000402', 'Otro cliente', 11 )");
        // One cash row is Emitido and one Recibido; the expected prints show the Emitido row
        // following the customer change and the Recibido row following the supplier change.
        e.ejecuta("insert into Tesoreria( Primario, Tercero, EmitidoRecibido ) values( 1, 5, 'Emitido' )");
        e.ejecuta("insert into Tesoreria( Primario, Tercero, EmitidoRecibido ) values( 2, 5, 'Recibido' )");
        e.ejecuta("insert into CabVentas( Documento, Codigo ) values( 1, 5 )");
        e.ejecuta("insert into CabPedidosVentas( Documento, Codigo ) values( 1, 5 )");
        e.ejecuta("insert into Vehiculo( CodigoFlota, Cliente ) values( 1, 5 )");
        e.ejecuta("insert into ReferenciasClientes( CodigoReferenciasClientes, Cliente ) values( 1, 5 )");
        e.ejecuta("insert into PreciosEspeciales( CodigoPrecio, Cliente ) values( 1, 5 )");
        e.ejecuta("insert into PreciosMensajeria( Primario, Cliente ) values( 1, 5 )");
        e.ejecuta("insert into CabCompras( Documento, Codigo ) values( 1, 5 )");
        e.ejecuta("insert into CabPedidosCompras( Documento, Codigo ) values( 1, 5 )");
        // All three supplier columns hold 5, so a change must rewrite each of them.
        e.ejecuta("insert into Articulos( CodigoArticulos, Denominacion, Proveedor1, Proveedor2, Proveedor3 )"
                  " values( 'CC1', 'Tornillo', 5, 5, 5 )");
        // Autonomos holds both a customer and a supplier number on the same row.
        e.ejecuta("insert into Autonomos( Primario, CodigoProveedor, CodigoCliente ) values( 1, 5, 5 )");
    }

    // Where the number 5 or 9 stands, table by table.
    std::string Huella() {
        // Only Cuentas is filtered by number (5, 9, 11); every other table is listed whole.
        // Articulos shows Proveedor1 || Proveedor2 as one text, so "55" means both are 5, and
        // Autonomos shows CodigoCliente before CodigoProveedor.
        return Fila(Consulta(e.ruta(),
                             "select 'Cuentas', CodigoCuentas, Codigo from Cuentas where Codigo in ( 5, 9, 11 )"
                             " union all select 'Tesoreria', EmitidoRecibido, Tercero from Tesoreria"
                             " union all select 'CabVentas', '', Codigo from CabVentas"
                             " union all select 'CabPedidosVentas', '', Codigo from CabPedidosVentas"
                             " union all select 'Vehiculo', '', Cliente from Vehiculo"
                             " union all select 'ReferenciasClientes', '', Cliente from ReferenciasClientes"
                             " union all select 'PreciosEspeciales', '', Cliente from PreciosEspeciales"
                             " union all select 'PreciosMensajeria', '', Cliente from PreciosMensajeria"
                             " union all select 'CabCompras', '', Codigo from CabCompras"
                             " union all select 'CabPedidosCompras', '', Codigo from CabPedidosCompras"
                             " union all select 'Articulos', Proveedor1 || Proveedor2, Proveedor3 from Articulos"
                             "  where CodigoArticulos = 'CC1'"
                             " union all select 'Autonomos', CodigoCliente, CodigoProveedor from Autonomos"
                             " order by 1, 2"));
    }

    // This fixture's company copy is built before SetUp, which fills it.
    pruebas::EmpresaPrueba e;
};

TEST_F(EmpresaCambiaCodigo, ClienteYProveedorCambianCadaUnoLoSuyo) {
    // Kind 'C' moves customer 5 to 9: the 430 account, the sales tables, Vehiculo, the reference
    // and price tables and the Emitido cash row. The supplier account, the purchase tables,
    // Articulos and Autonomos keep 5.
    e.ejecuta("execute procedure prCambiaCodigo( 5, 9, 'C' )");
    EXPECT_EQ(Huella(),
              "Articulos|55|5;Autonomos|5|5;CabCompras||5;CabPedidosCompras||5;CabPedidosVentas||9;CabVentas||9;"
              "Cuentas|400000401|5;Cuentas|430000401|9;Cuentas|430000402|11;PreciosEspeciales||9;"
              "PreciosMensajeria||9;ReferenciasClientes||9;Tesoreria|Emitido|9;Tesoreria|Recibido|5;Vehiculo||9");

    // Kind 'P' then moves the supplier side to 9: the 400 account, the purchase tables, the
    // Recibido cash row, all three Articulos columns and Autonomos' supplier column. Autonomos'
    // customer column still reads 5 in the expected text.
    e.ejecuta("execute procedure prCambiaCodigo( 5, 9, 'P' )");
    EXPECT_EQ(Huella(),
              "Articulos|99|9;Autonomos|5|9;CabCompras||9;CabPedidosCompras||9;CabPedidosVentas||9;CabVentas||9;"
              "Cuentas|400000401|9;Cuentas|430000401|9;Cuentas|430000402|11;PreciosEspeciales||9;"
              "PreciosMensajeria||9;ReferenciasClientes||9;Tesoreria|Emitido|9;Tesoreria|Recibido|9;Vehiculo||9");

    // Any other kind changes nothing.
    const std::string antes = Huella();
    // 9 exists on both sides now, yet kind 'X' leaves every table as it was.
    e.ejecuta("execute procedure prCambiaCodigo( 9, 12, 'X' )");
    EXPECT_EQ(Huella(), antes);
}

// Moving a customer onto the number of another would merge the two for good.
TEST_F(EmpresaCambiaCodigo, UnNumeroDeDestinoYaUsadoSeRechazaSinCambiarNada) {
    // Snapshot taken before the call, to show that the refused change leaves no partial update.
    const std::string antes = Huella();
    try {
        // 11 already belongs to customer 430000402, so the procedure raises an error that reaches
        // the test as fb::Error.
        e.ejecuta("execute procedure prCambiaCodigo( 5, 11, 'C' )");
        // FAIL() returns from the test, so this line is reached only if the call did not throw.
        FAIL() << "el cambio a un número de cliente en uso debe rechazarse";
    } catch (const fb::Error& error) {
        EXPECT_TRUE(error.message().contains("ya existe")) << error.message().toStdString();
    }
    // After the refused call every table must read as it did before.
    EXPECT_EQ(Huella(), antes);

    // The supplier 5 may take the number 11: no supplier has it.
    e.ejecuta("execute procedure prCambiaCodigo( 5, 11, 'P' )");
    EXPECT_EQ(Valor(e.ruta(), "select Codigo from Cuentas where CodigoCuentas = '400000401'"), "11");
    // And now no supplier can move onto it.
    e.ejecuta("insert into Cuentas( CodigoCuentas, Denominacion, Codigo ) values( '400000402', 'Otro proveedor', 12 )");
    // Supplier 400000401 now has 11, so moving supplier 12 onto it must throw.
    EXPECT_THROW(e.ejecuta("execute procedure prCambiaCodigo( 12, 11, 'P' )"), fb::Error);
    // The refused move leaves the supplier's number at 12.
    EXPECT_EQ(Valor(e.ruta(), "select Codigo from Cuentas where CodigoCuentas = '400000402'"), "12");
}

class EmpresaPlanNuevo : public ::testing::Test {
protected:
    // Each master gets its target in Nuevo; 6232 maps to itself and must come out marked C. The
    // update-or-insert with matching makes the masters the same whatever the template already
    // holds.
    void SetUp() override {
        // Group 6231 moves to 6239 (only the fourth character changes), group 2820 to 281 (the
        // first three change); the masters are set here so that the test does not hang on the
        // delivered chart.
        e.ejecuta("update or insert into MaestroCuentas( CodigoMaestro, Denominacion, Nuevo )"
                  " values( '6231', 'Viejo 6231', '6239' ) matching( CodigoMaestro )");
        e.ejecuta("update or insert into MaestroCuentas( CodigoMaestro, Denominacion, Nuevo )"
                  " values( '2820', 'Viejo 2820', '281' ) matching( CodigoMaestro )");
        e.ejecuta("update or insert into MaestroCuentas( CodigoMaestro, Denominacion, Nuevo )"
                  " values( '6232', 'Se queda', '6232' ) matching( CodigoMaestro )");
        // Old new-chart rows for these groups are cleared, and the masters 6239 and 2810 are
        // dropped, so only the three groups inserted next are in play.
        for (const char* codigo : {"6239", "6231", "281", "2810", "2820", "282", "6232", "623"})
            e.ejecuta(QStringLiteral("delete from NuevoPlan where Codigo = '%1'").arg(codigo));
        e.ejecuta("delete from MaestroCuentas where CodigoMaestro in ( '6239', '2810' )");
        e.ejecuta("insert into NuevoPlan( Codigo, Denominacion ) values( '6239', 'Nuevo 6239' )");
        e.ejecuta("insert into NuevoPlan( Codigo, Denominacion ) values( '281', 'Nuevo 281' )");
        e.ejecuta("insert into NuevoPlan( Codigo, Denominacion ) values( '6232', 'Se queda' )");
        // Existing accounts of these groups are removed so that numbering in the new groups starts
        // from a known point.
        e.ejecuta("delete from Cuentas where CodigoCuentas starting with '623' or CodigoCuentas starting with '28'");
        e.ejecuta("insert into Cuentas( CodigoCuentas, Denominacion ) values( '623100001', 'Asesoria' )");
        e.ejecuta("insert into Cuentas( CodigoCuentas, Denominacion ) values( '623100007', 'Notaria' )");
        e.ejecuta("insert into Cuentas( CodigoCuentas, Denominacion ) values( '623200001', 'Se queda' )");
        e.ejecuta("insert into Cuentas( CodigoCuentas, Denominacion ) values( '282000004', 'Amortizacion' )");
        e.ejecuta("insert into Cuentas( CodigoCuentas, Denominacion ) values( '282000009', 'Amortizacion bis' )");
    }

    // PlanGeneral reads V for a replaced account, N for an account of the new chart and C for one
    // whose group maps to itself.
    std::string Plan() {
        return Fila(Consulta(e.ruta(), "select CodigoCuentas, Denominacion, PlanGeneral from Cuentas"
                                       " where CodigoCuentas starting with '623' or CodigoCuentas starting with '28'"
                                       " order by 1"));
    }
    // Configuracion rows under user 'NuevoPlan' record each old code (CodigoItem) with the new
    // code that replaced it (ValorItem).
    std::string Memoria() {
        return Fila(Consulta(e.ruta(), "select CodigoItem, ValorItem from Configuracion"
                                       " where Usuario = 'NuevoPlan' order by 1"));
    }

    pruebas::EmpresaPrueba e;
};

TEST_F(EmpresaPlanNuevo, CadaCuentaViejaTieneUnaNuevaUnaSolaVezAunqueSeRepita) {
    // Old suffixes are not kept: 623100001 and 623100007 become 623900001 and 623900002, numbered
    // in order of the old code within the new group.
    e.ejecuta("execute procedure prPonPlan");
    const std::string plan = Plan();
    EXPECT_EQ(plan,
              "281000001|Amortizacion|N;281000002|Amortizacion bis|N;282000004|Amortizacion|V;"
              "282000009|Amortizacion bis|V;623100001|Asesoria|V;623100007|Notaria|V;623200001|Se queda|C;"
              "623900001|Asesoria|N;623900002|Notaria|N");
    // find is used because Memoria may hold other mapping rows from the template.
    EXPECT_NE(Memoria().find("282000004|281000001;282000009|281000002"), std::string::npos) << Memoria();
    EXPECT_NE(Memoria().find("623100001|623900001;623100007|623900002"), std::string::npos) << Memoria();
    // The new accounts carry no period: their totals row has none either.
    EXPECT_EQ(Valor(e.ruta(), "select count(*) from TotCuentas where CodigoTotCuentas = '623900001' and Periodo is null"),
              "1");

    // State saved before the second run, which must add no account and change no mapping.
    const std::string memoria = Memoria();
    const QString cuentas = Valor(e.ruta(), "select count(*) from Cuentas");
    e.ejecuta("execute procedure prPonPlan");
    EXPECT_EQ(Valor(e.ruta(), "select count(*) from Cuentas"), cuentas);
    EXPECT_EQ(Memoria(), memoria);
    // The new accounts are of a group only the new chart has.
    EXPECT_EQ(Valor(e.ruta(), "select PlanGeneral from Cuentas where CodigoCuentas = '623900002'"), "N");
}

// A new group that already holds 281000041 continues from it, so the two replacements get
// 281000042 and 281000043.
TEST_F(EmpresaPlanNuevo, LaNuevaCuentaSigueALaMasAltaDeSuGrupo) {
    e.ejecuta("insert into Cuentas( CodigoCuentas, Denominacion ) values( '281000041', 'Ya estaba' )");
    e.ejecuta("execute procedure prPonPlan");
    EXPECT_EQ(Valor(e.ruta(), "select ValorItem from Configuracion where Usuario = 'NuevoPlan'"
                              " and CodigoItem = '282000004'"),
              "281000042");
    EXPECT_EQ(Valor(e.ruta(), "select ValorItem from Configuracion where Usuario = 'NuevoPlan'"
                              " and CodigoItem = '282000009'"),
              "281000043");
}

// Accounts without a Codigo that the NuevoPlan map lists as new codes get the next customer or
// supplier number; one that already has a Codigo keeps it.
TEST(EmpresaCuentas, LasCuentasNuevasDeClientesYProveedoresTomanElSiguienteNumero) {
    pruebas::EmpresaPrueba e;
    // Customer 12 and supplier 20 set the numbers to follow: the expected 13 and 21 are one past
    // them.
    e.ejecuta("insert into Cuentas( CodigoCuentas, Denominacion, Codigo ) values( '430000501', 'Cliente', 12 )");
    e.ejecuta("insert into Cuentas( CodigoCuentas, Denominacion, Codigo ) values( '400000501', 'Proveedor', 20 )");
    e.ejecuta("insert into Cuentas( CodigoCuentas, Denominacion ) values( '430900001', 'Cliente nuevo' )");
    e.ejecuta("insert into Cuentas( CodigoCuentas, Denominacion ) values( '400900001', 'Proveedor nuevo' )");
    // This account is listed in the map but already has 3, so it must keep 3.
    e.ejecuta("insert into Cuentas( CodigoCuentas, Denominacion, Codigo ) values( '430900002', 'Ya numerado', 3 )");
    e.ejecuta("insert into Configuracion( Usuario, CodigoItem, ValorItem ) values( 'NuevoPlan', '430100001', '430900001' )");
    e.ejecuta("insert into Configuracion( Usuario, CodigoItem, ValorItem ) values( 'NuevoPlan', '400100001', '400900001' )");
    e.ejecuta("insert into Configuracion( Usuario, CodigoItem, ValorItem ) values( 'NuevoPlan', '430100002', '430900002' )");

    // The procedure runs twice and the result must be the same both times, so the second run
    // renumbers nothing.
    for (int vez = 0; vez < 2; ++vez) {
        e.ejecuta("execute procedure prNuevoPlanClientesProveedores");
        EXPECT_EQ(Fila(Consulta(e.ruta(), "select CodigoCuentas, Codigo from Cuentas"
                                          " where CodigoCuentas in ( '430900001', '400900001', '430900002' )"
                                          " order by 1")),
                  "400900001|21;430900001|13;430900002|3")
            << vez;
    }
}
