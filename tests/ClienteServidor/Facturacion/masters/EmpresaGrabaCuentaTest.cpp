// The save of a customer or supplier row under its keys, on a copy of the template company: the
// first free number and code from the typed ones on, a registration left by a record that has
// gone, a number and a code another workstation is saving right now, the extras of the card in
// the same transaction (a failure there leaves nothing), the rewrite of an existing row and the
// registration the hub's renumbering makes.
#include <gtest/gtest.h>

#include <memory>

#include "ClienteServidor/Facturacion/negocio/maestros/GrabaCuenta.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/Attachment.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"
#include "tests/support/BaseDatosPrueba.h"
#include "tests/support/EmpresaPrueba.h"
#include "tests/support/FilasPrueba.h"

using GrabaCuenta::Numeracion;

namespace {

// Each test runs on its own copy of the template company held in `empresa`. The helpers insert
// rows directly and read results back as text rows.
class EmpresaGrabaCuenta : public ::testing::Test {
protected:
    fb::Attachment& db() { return empresa.db(); }
    // Inserts a row straight into Cuentas, without `GrabaCuenta` and without any NumerosCuentas
    // registration. The tests use it to occupy a number and a code before a save. The name goes
    // between single quotes in the statement, so callers pass names without quotes.
    void Cuenta(int numero, const char* cuenta, const char* nombre = "YA ESTABA") {
        empresa.ejecuta(QString("insert into Cuentas( Codigo, CodigoCuentas, Denominacion ) values( %1, '%2', '%3' )")
                            .arg(numero)
                            .arg(cuenta, nombre));
    }
    // `Codigo` 0 and an empty `CodigoCuentas` mean the number and the code stored always come from
    // the arguments given to `Nueva`. `Nif`, `Masa` and `Poblacion` are read back to show that the
    // other columns arrive unchanged.
    static GrabaCuenta::Columnas Fila(const char* nombre) {
        return {{"Codigo", fb::Value(0)},        {"CodigoCuentas", fb::Value("")}, {"Denominacion", fb::Value(nombre)},
                {"Nif", fb::Value("12345678Z")}, {"Masa", fb::Value("R")},         {"Poblacion", fb::Value("ELCHE")}};
    }
    pruebas::FilasTexto Textos(const QString& sql) { return pruebas::Textos(db(), sql); }
    // Returns the first row as text, or "(nada)" when there is none, so a missing row fails as a
    // plain mismatch instead of indexing an empty list.
    std::string Uno(const QString& sql) {
        const auto t = Textos(sql);
        return t.empty() ? std::string("(nada)") : t.front();
    }

    pruebas::EmpresaPrueba empresa;
};

TEST_F(EmpresaGrabaCuenta, NuevaTomaElPrimerNumeroYElPrimerCodigoLibres) {
    Cuenta(905, "430000905");
    Cuenta(906, "430000906");
    Cuenta(905, "400000905");
    // Read after the three inserts, so it already counts 906. An untyped customer number is
    // expected one past the greater of this maximum and 907, because the first case below takes
    // 907.
    const int maximo = std::stoi(Uno("select Max( Codigo ) from VClientes"));

    const struct {
        Numeracion n;
        int tecleado;
        const char* cuenta;
        int numero;
        const char* guardada;
    } casos[] = {
        // Typed 905 while 905 and 906 exist: 907; its code taken twice over: two further on.
        {Numeracion::Clientes, 905, "430000905", 907, "430000907"},
        {Numeracion::Clientes, 0, "430000950", std::max(maximo, 907) + 1, "430000950"},
        // Suppliers number apart from customers.
        {Numeracion::Proveedores, 905, "400000905", 906, "400000906"},
        {Numeracion::Ninguna, 0, "572000001", 0, "572000001"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.cuenta);
        // The trailing `true` makes `Nueva` write `Detalle` as the last six characters of the
        // stored code. For example, 430000907 gives "000907", which the select below compares.
        const GrabaCuenta::Resultado r = GrabaCuenta::Nueva(db(), c.n, Fila("NUEVA"), c.tecleado, c.cuenta, true);
        EXPECT_EQ(r.Numero, c.numero);
        EXPECT_EQ(r.Cuenta, c.guardada);
        // A Ninguna row is stored with `Codigo` 0, so that is the number expected in the row.
        const QString numero = c.n == Numeracion::Ninguna ? "0" : QString::number(c.numero);
        EXPECT_EQ(Uno(QString("select Codigo, Denominacion, Nif, Masa, Poblacion, Detalle from Cuentas"
                              " where CodigoCuentas = '%1'")
                          .arg(c.guardada)),
                  QString("%1|NUEVA|12345678Z|R|ELCHE|%2").arg(numero, QString(c.guardada).right(6)).toStdString());
    }
    // Each numbered save leaves one registration: CLI for customers and PRO for suppliers. The
    // Ninguna save adds none.
    EXPECT_EQ(Textos("select Clase, Numero from NumerosCuentas order by Clase, Numero"),
              (pruebas::FilasTexto{"CLI|907", "CLI|" + std::to_string(std::max(maximo, 907) + 1), "PRO|906"}));
    // Without PonDetalle the row's own Detalle stays.
    auto fila = Fila("SIN DETALLE");
    fila.push_back({"Detalle", fb::Value("propio")});
    const auto r = GrabaCuenta::Nueva(db(), Numeracion::Clientes, fila, 0, "430000960");
    EXPECT_EQ(Uno(QString("select Detalle from Cuentas where CodigoCuentas = '%1'").arg(r.Cuenta)), "propio");
}

TEST_F(EmpresaGrabaCuenta, NumeroDeUnaFichaQueYaNoEstaYNumeroYCodigoDeOtroPuesto) {
    // A number registered by a customer deleted since is free again.
    empresa.ejecuta("insert into NumerosCuentas( Clase, Numero ) values( 'CLI', 910 )");
    // 910 is registered, but no Cuentas row has it, so the typed number is accepted as it is
    // instead of being moved on.
    EXPECT_EQ(GrabaCuenta::Nueva(db(), Numeracion::Clientes, Fila("VUELVE"), 910, "430000910").Numero, 910);

    // Another workstation is saving customer 911 with code 430000911 and has not ended yet.
    fb::Attachment otro;
    // A second connection to the same database file plays the other workstation.
    otro.setDatabaseName(empresa.ruta());
    pruebas::credencialesPrueba(otro);
    otro.connect();
    {
        // This transaction stays open until the commit below, so its two rows are uncommitted
        // while `Nueva` runs on the fixture's connection.
        fb::TransactionGuard pendiente(otro);
        for (const char* sql :
             {"insert into NumerosCuentas( Clase, Numero ) values( 'CLI', 911 )",
              "insert into Cuentas( Codigo, CodigoCuentas, Denominacion ) values( 911, '430000911', 'OTRO' )"}) {
            fb::Statement s(&otro, &pendiente.transaction());
            s.setSql(sql);
            s.execQuery();
        }
        // Both number 911 and code 430000911 belong to the pending transaction, so the save steps
        // one further on each.
        const auto r = GrabaCuenta::Nueva(db(), Numeracion::Clientes, Fila("ESTE"), 911, "430000911");
        EXPECT_EQ(r.Numero, 912);
        EXPECT_EQ(r.Cuenta, "430000912");
        // Committing after the save shows that the two saves coexist; the select below expects all
        // three rows.
        pendiente.commit();
    }
    otro.disconnect();
    EXPECT_EQ(Textos("select Codigo, CodigoCuentas, Denominacion from Cuentas where Codigo between 910 and 912"
                     " order by Codigo"),
              (pruebas::FilasTexto{"910|430000910|VUELVE", "911|430000911|OTRO", "912|430000912|ESTE"}));
}

TEST_F(EmpresaGrabaCuenta, ElComplementoVaEnLaMismaTransaccionYSuFalloNoDejaNada) {
    // Snapshot of the registrations, so the test can show that the failed save registered nothing.
    const auto antes = Textos("select Clase, Numero from NumerosCuentas");
    GrabaCuenta::Resultado visto;
    int filasVistas = -1;
    // Receives the same attachment and transaction as the save and the result it reached. Counting
    // the row here proves the row is visible inside that transaction before commit. It then
    // inserts an extra row and throws, so both writes must be rolled back.
    const auto falla = [&](fb::Attachment& Db, fb::Transaction& Tr, const GrabaCuenta::Resultado& g) {
        visto = g;
        fb::Statement s(&Db, &Tr);
        s.setSql("select count(*) from Cuentas where CodigoCuentas = :C and Codigo = :N");
        s.param("C").setString(g.Cuenta);
        s.param("N").setInteger(g.Numero);
        s.execQuery();
        filasVistas = s.field(0).asInteger();
        s.close();
        fb::Statement d(&Db, &Tr);
        d.setSql("insert into TramosDescuentos( Primario, Cliente, Cascada1 ) values( 990001, :N, 5 )");
        d.param("N").setInteger(g.Numero);
        d.execQuery();
        throw fb::Error("El complemento falla");
    };
    try {
        // The callback's `fb::Error` must come out of `Nueva` with its own message; the line after
        // `Nueva` only runs if the error is swallowed.
        GrabaCuenta::Nueva(db(), Numeracion::Clientes, Fila("A MEDIAS"), 920, "430000920", true, falla);
        ADD_FAILURE() << "el fallo del complemento no llega";
    } catch (const fb::Error& e) {
        EXPECT_EQ(e.message(), "El complemento falla");
    }
    EXPECT_EQ(visto.Numero, 920);
    EXPECT_EQ(visto.Cuenta, "430000920");
    EXPECT_EQ(filasVistas, 1);
    // Neither the code nor the number may survive, nor the extra row nor the 920 registration
    // checked next.
    EXPECT_EQ(Uno("select count(*) from Cuentas where CodigoCuentas = '430000920' or Codigo = 920"), "0");
    EXPECT_EQ(Uno("select count(*) from TramosDescuentos where Primario = 990001"), "0");
    EXPECT_EQ(Textos("select Clase, Numero from NumerosCuentas"), antes);

    // The same extras, when they work, are stored with the row.
    const auto bien = [](fb::Attachment& Db, fb::Transaction& Tr, const GrabaCuenta::Resultado& g) {
        fb::Statement d(&Db, &Tr);
        d.setSql("insert into TramosDescuentos( Primario, Cliente, Cascada1 ) values( 990002, :N, 5 )");
        d.param("N").setInteger(g.Numero);
        d.execQuery();
    };
    // The same number and code are free again because the failed attempt left nothing behind.
    GrabaCuenta::Nueva(db(), Numeracion::Clientes, Fila("ENTERA"), 920, "430000920", true, bien);
    EXPECT_EQ(Uno("select Cliente from TramosDescuentos where Primario = 990002"), "920");
}

TEST_F(EmpresaGrabaCuenta, OtraReglaDeLaFilaNoSeTomaPorCodigoOcupado) {
    // This rule rejects the row for a reason other than an occupied key, so `Nueva` must throw
    // instead of retrying with 931 and 430000931.
    empresa.ejecuta("alter table Cuentas add constraint ChPruebaNombre check ( Denominacion <> 'PROHIBIDA' )");
    const auto antes = Textos("select Clase, Numero from NumerosCuentas");
    EXPECT_THROW(GrabaCuenta::Nueva(db(), Numeracion::Clientes, Fila("PROHIBIDA"), 930, "430000930"), fb::Error);
    // The prefix covers 430000930 and any code the save might have moved on to.
    EXPECT_EQ(Uno("select count(*) from Cuentas where CodigoCuentas starting with '4300009'"), "0");
    EXPECT_EQ(Textos("select Clase, Numero from NumerosCuentas"), antes);

    // A column name that is none of the table's never reaches a statement.
    auto fila = Fila("RARA");
    // A column name carrying SQL text must make the save throw before anything runs; the unchanged
    // registrations show no number was taken either.
    fila.push_back({"Nif = Nif; delete from Cuentas", fb::Value("x")});
    EXPECT_THROW(GrabaCuenta::Nueva(db(), Numeracion::Clientes, fila, 931, "430000931"), fb::Error);
    EXPECT_EQ(Textos("select Clase, Numero from NumerosCuentas"), antes);
}

TEST_F(EmpresaGrabaCuenta, ExistenteReescribeLaFilaPorSuCodigo) {
    Cuenta(940, "430000940", "ANTES");
    // Every column of the row as the card reads it, changed and written back.
    GrabaCuenta::Columnas fila;
    {
        // The row is read in its own transaction through `TIBDataGet`. `ColumnasFila` turns the
        // current record into column and value pairs, which is why more than fifty columns come
        // back.
        fb::TransactionGuard lectura(db());
        TIBDataGet conjunto(&db(), &lectura.transaction());
        conjunto.selectSql = QStringList{"select * from Cuentas where CodigoCuentas = '430000940'"};
        conjunto.open();
        fila = GrabaCuenta::ColumnasFila(conjunto);
        conjunto.close();
        lectura.commit();
    }
    EXPECT_GT(fila.size(), 50u);
    // Names are compared without case because the pairs carry the names as the dataset reports
    // them.
    for (auto& [c, v] : fila) {
        if (c.compare("Denominacion", Qt::CaseInsensitive) == 0) v = fb::Value("DESPUES");
        if (c.compare("Masa", Qt::CaseInsensitive) == 0) v = fb::Value("R");
        if (c.compare("Memo", Qt::CaseInsensitive) == 0) v = fb::Value("Nota larga\nde dos líneas");
        if (c.compare("CodigoCuentas", Qt::CaseInsensitive) == 0) v = fb::Value("999999999");  // the key is not moved
    }
    int numeroVisto = 0;
    // The row to rewrite is found by the code passed as the second argument, not by the
    // `CodigoCuentas` inside the pairs. 940 is the number handed to the callback in its
    // `Resultado`.
    GrabaCuenta::Existente(db(), "430000940", fila, 940,
                           [&](fb::Attachment&, fb::Transaction&, const GrabaCuenta::Resultado& g) {
                               numeroVisto = g.Numero;
                               EXPECT_EQ(g.Cuenta, "430000940");
                           });
    EXPECT_EQ(numeroVisto, 940);
    EXPECT_EQ(Uno("select Codigo, Denominacion, Masa, Memo from Cuentas where CodigoCuentas = '430000940'"),
              "940|DESPUES|R|Nota larga\nde dos líneas");
    EXPECT_EQ(Uno("select count(*) from Cuentas where CodigoCuentas = '999999999'"), "0");

    // A row another workstation deleted is not made again; the extras' failure undoes the rewrite.
    EXPECT_THROW(GrabaCuenta::Existente(db(), "430000941", Fila("NADIE")), fb::Error);
    EXPECT_EQ(Uno("select count(*) from Cuentas where CodigoCuentas = '430000941'"), "0");
    // The callback's failure rolls back this second rewrite, so the name stays "DESPUES" from the
    // first one.
    EXPECT_THROW(GrabaCuenta::Existente(db(), "430000940", Fila("OTRA VEZ"), 940,
                                        [](fb::Attachment&, fb::Transaction&, const GrabaCuenta::Resultado&) {
                                            throw fb::Error("falla");
                                        }),
                 fb::Error);
    EXPECT_EQ(Uno("select Denominacion from Cuentas where CodigoCuentas = '430000940'"), "DESPUES");

    // A new row copied whole from an existing one keeps every other column.
    const auto r = GrabaCuenta::Nueva(db(), Numeracion::Clientes, fila, 0, "430000940", true);
    EXPECT_EQ(r.Cuenta, "430000941");
    EXPECT_EQ(
        Uno(QString("select Denominacion, Masa, Memo, Detalle from Cuentas where CodigoCuentas = '%1'").arg(r.Cuenta)),
        "DESPUES|R|Nota larga\nde dos líneas|000941");
}

TEST_F(EmpresaGrabaCuenta, RegistraNumeroDelRenumerado) {
    Cuenta(950, "430000950");
    // A PRO registration with no supplier row behind it.
    empresa.ejecuta("insert into NumerosCuentas( Clase, Numero ) values( 'PRO', 951 )");
    // All the calls share one transaction, committed after the loop, so the final listing shows
    // what each call added.
    fb::TransactionGuard tr(db());
    const struct {
        Numeracion n;
        int numero;
        const char* propia;
        bool registrado;
    } casos[] = {
        {Numeracion::Clientes, 951, "", true},          {Numeracion::Clientes, 950, "", false},  // a customer holds it
        {Numeracion::Clientes, 950, "430000950", true},                                          // its own number
        {Numeracion::Proveedores, 951, "", true},  // registered, but no supplier has it
        {Numeracion::Proveedores, 950, "", true},  // customers do not count
        {Numeracion::Ninguna, 950, "", true},
    };
    for (const auto& c : casos) {
        // Cases without an own code call the overload that takes none.
        const bool r = *c.propia ? GrabaCuenta::RegistraNumero(db(), tr, c.n, c.numero, c.propia)
                                 : GrabaCuenta::RegistraNumero(db(), tr, c.n, c.numero);
        EXPECT_EQ(r, c.registrado) << c.numero << " " << c.propia;
    }
    tr.commit();
    EXPECT_EQ(Textos("select Clase, Numero from NumerosCuentas order by Clase, Numero"),
              (pruebas::FilasTexto{"CLI|950", "CLI|951", "PRO|950", "PRO|951"}));
}

}  // namespace
