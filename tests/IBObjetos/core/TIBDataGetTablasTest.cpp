// Creating and extending a declared table in a real (embedded) database.
#include <gtest/gtest.h>

#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/Statement.h"
#include "tests/support/BaseDatosPrueba.h"

namespace {

// Installs a message log for the life of the object and removes it on destruction. Declared before
// the test database, it is destroyed after it, so the log stays installed while the database goes
// away.
struct RegistroInstalado {
    core::RegistroMensajes* r;
    RegistroInstalado() {
        auto p = std::make_unique<core::RegistroMensajes>();
        r = p.get();
        core::ServicioMensajes::instala(std::move(p));
    }
    ~RegistroInstalado() { core::ServicioMensajes::instala(nullptr); }
};

// Column names come from the system tables in position order. They are trimmed because the stored
// names are padded, and the table name is upper-cased because unquoted names are stored that way.
QStringList Columnas(fb::Attachment& db, const QString& tabla) {
    fb::Transaction t(&db);
    fb::Statement s(&db, &t);
    s.setSql("select trim(RDB$FIELD_NAME) from RDB$RELATION_FIELDS where RDB$RELATION_NAME = :T "
             "order by RDB$FIELD_POSITION");
    s.param("T").setString(tabla.toUpper());
    QStringList l;
    for (s.execQuery(); !s.eof(); s.next()) l << s.field(0).asString();
    t.commit();
    return l;
}

QStringList Indices(fb::Attachment& db, const QString& tabla) {
    fb::Transaction t(&db);
    fb::Statement s(&db, &t);
    // Names starting with RDB$ are left out, which drops the indexes the engine names itself, such
    // as the one behind a primary key.
    s.setSql("select trim(RDB$INDEX_NAME) from RDB$INDICES where RDB$RELATION_NAME = :T "
             "and RDB$INDEX_NAME not starting with 'RDB$' order by 1");
    s.param("T").setString(tabla.toUpper());
    QStringList l;
    for (s.execQuery(); !s.eof(); s.next()) l << s.field(0).asString();
    t.commit();
    return l;
}

bool TieneClavePrimaria(fb::Attachment& db, const QString& tabla) {
    fb::Transaction t(&db);
    fb::Statement s(&db, &t);
    s.setSql("select count(*) from RDB$RELATION_CONSTRAINTS where RDB$RELATION_NAME = :T "
             "and RDB$CONSTRAINT_TYPE = 'PRIMARY KEY'");
    s.param("T").setString(tabla.toUpper());
    s.execQuery();
    const bool hay = s.field(0).asInteger() > 0;
    t.commit();
    return hay;
}

// One table step of the version adjustment, as its driver runs it.
void PasoTabla(TIBDataGet& d) {
    d.close();
    d.selectSql = QStringList{"Select * From " + d.NombreTabla};
    if (d.FaltaTabla() == 1)
        d.CreaTabla();
    else
        d.AjustaTabla();
    d.CreaIndices();
}

}  // namespace

TEST(TIBDataGetTablas, CreaExtiendeYNoCambiaLoQueYaEsta) {
    RegistroInstalado msg;
    pruebas::BaseDatosPrueba b;
    auto db = &b.db();

    // First run: an empty database gets the table, its key and its index.
    {
        TIBDataGet d(db);
        d.Loaded();
        d.NombreTabla = "Zonas";
        d.IBCamposGet.Declara("Primario", tpEntero, 10, "", true);
        d.IBCamposGet.Declara("Codigo", tpSerie);
        d.IBCamposGet.Declara("Nombre", tpSinPicture, 50);
        // An internal calculated field is not a column of a new table, so the first run creates
        // only three columns.
        d.IBCamposGet.Declara("Total", tpEuros, 10, "", false, fb::FieldKind::InternalCalc);
        d.IBIndicesGet.Declara("XZonasCodigo", "Codigo");
        EXPECT_EQ(d.FaltaTabla(), 1);
        PasoTabla(d);
        EXPECT_EQ(d.FaltaTabla(), 0);
    }
    EXPECT_EQ(Columnas(*db, "Zonas"), QStringList({"PRIMARIO", "CODIGO", "NOMBRE"}));
    EXPECT_EQ(Indices(*db, "Zonas"), QStringList{"XZONASCODIGO"});
    EXPECT_TRUE(TieneClavePrimaria(*db, "Zonas"));
    EXPECT_TRUE(msg.r->mensajes.empty());
    // This row shows at the end that the later runs keep the data.
    b.ejecuta("insert into Zonas (Primario, Codigo, Nombre) values (1, 'A', 'Norte')");

    // Second run, after the clean-up pass dropped the key: a new field, a new index on it, and
    // the calculated field the table lacks, all added; the key comes back.
    {
        // The key's constraint name is chosen by the engine, so it is read from the system tables
        // before the key is dropped.
        fb::Transaction t(db);
        fb::Statement s(db, &t);
        s.setSql("select trim(RDB$CONSTRAINT_NAME) from RDB$RELATION_CONSTRAINTS where RDB$RELATION_NAME = 'ZONAS' "
                 "and RDB$CONSTRAINT_TYPE = 'PRIMARY KEY'");
        s.execQuery();
        const QString pk = s.field(0).asString();
        t.commit();
        b.ejecuta("alter table Zonas drop constraint " + pk);
    }
    ASSERT_FALSE(TieneClavePrimaria(*db, "Zonas"));
    {
        TIBDataGet d(db);
        d.Loaded();
        d.NombreTabla = "ZONAS";  // names compare without regard to case
        d.IBCamposGet.Declara("Primario", tpEntero, 10, "", true);
        d.IBCamposGet.Declara("Codigo", tpSerie);
        d.IBCamposGet.Declara("Nombre", tpSinPicture, 50);
        d.IBCamposGet.Declara("Total", tpEuros, 10, "", false, fb::FieldKind::InternalCalc);
        d.IBCamposGet.Declara("Alta", tpDate);
        d.IBIndicesGet.Declara("XZonasCodigo", "Codigo");
        d.IBIndicesGet.Declara("XZonasAlta", "Alta", tiDescendente);
        // The adjustment adds the missing TOTAL and ALTA at the end, then the new index. The key
        // is restored and nothing is reported.
        PasoTabla(d);
    }
    EXPECT_EQ(Columnas(*db, "Zonas"), QStringList({"PRIMARIO", "CODIGO", "NOMBRE", "TOTAL", "ALTA"}));
    EXPECT_EQ(Indices(*db, "Zonas"), QStringList({"XZONASALTA", "XZONASCODIGO"}));
    EXPECT_TRUE(TieneClavePrimaria(*db, "Zonas"));
    EXPECT_TRUE(msg.r->mensajes.empty());

    // Third run, nothing new: nothing changes; the key that is still there only names the table.
    {
        TIBDataGet d(db);
        d.Loaded();
        d.NombreTabla = "Zonas";
        d.IBCamposGet.Declara("Primario", tpEntero, 10, "", true);
        d.IBCamposGet.Declara("Codigo", tpSerie);
        d.IBCamposGet.Declara("Alta", tpDate);
        d.IBIndicesGet.Declara("XZonasAlta", "Alta", tiDescendente);
        // Columns that are no longer declared, Nombre and Total, are not dropped, and the index
        // left out of the declarations stays.
        PasoTabla(d);
    }
    EXPECT_EQ(Columnas(*db, "Zonas"), QStringList({"PRIMARIO", "CODIGO", "NOMBRE", "TOTAL", "ALTA"}));
    EXPECT_EQ(Indices(*db, "Zonas"), QStringList({"XZONASALTA", "XZONASCODIGO"}));
    EXPECT_EQ(msg.r->textos(), QStringList{"Zonas"});

    fb::Transaction t(db);
    fb::Statement s(db, &t);
    s.setSql("select Nombre from Zonas where Primario = 1");
    s.execQuery();
    EXPECT_EQ(s.field(0).asString(), "Norte");
    t.commit();
}

// Index names are unique across the database, so a same-named index on another table counts as
// present and CreaIndices makes none for Mia.
TEST(TIBDataGetTablas, IndiceDeOtraTablaCuentaComoPresente) {
    pruebas::BaseDatosPrueba b;
    b.ejecuta("create table Otra (Codigo varchar(6))");
    b.ejecuta("create index XCodigo on Otra (Codigo)");
    b.ejecuta("create table Mia (Codigo varchar(6))");
    TIBDataGet d(&b.db());
    d.Loaded();
    d.NombreTabla = "Mia";
    d.IBCamposGet.Declara("Codigo", tpSerie);
    d.IBIndicesGet.Declara(" xcodigo ", "Codigo");
    // The lookup trims blanks and ignores case, but needs the whole name: XCodig does not match
    // XCODIGO.
    EXPECT_TRUE(d.ExisteIndice(" xcodigo "));
    EXPECT_FALSE(d.ExisteIndice("XCodig"));
    d.CreaIndices();
    EXPECT_TRUE(Indices(b.db(), "Mia").isEmpty());
}

TEST(TIBDataGetTablas, FallosDeCreacionYExtension) {
    RegistroInstalado msg;
    pruebas::BaseDatosPrueba b;
    b.ejecuta("create table Dos (A integer not null, B integer not null)");
    TIBDataGet d(&b.db());
    d.Loaded();
    d.NombreTabla = "Dos";
    d.IBCamposGet.Declara("A", tpEntero, 10, "", true);
    d.IBCamposGet.Declara("B", tpEntero, 10, "", true);
    // Creating a table that already exists raises instead of being skipped.
    EXPECT_THROW(d.CreaTabla(), fb::Error);  // it exists already

    // Two key fields make one key of both columns; once the table has it, a second extension's
    // key is refused and named. A column without a type raises.
    EXPECT_TRUE(d.TextoCreaTabla().endsWith("PRIMARY KEY (A, B) )")) << d.TextoCreaTabla().toStdString();
    // Both columns already exist, so the first adjustment only adds the composite key, silently;
    // the second finds the key present and reports the table name.
    d.AjustaTabla();
    EXPECT_TRUE(msg.r->textos().isEmpty());
    EXPECT_TRUE(TieneClavePrimaria(b.db(), "Dos"));
    d.AjustaTabla();
    EXPECT_EQ(msg.r->textos(), QStringList{"Dos"});
    d.IBCamposGet.Declara("Marca", tpLogico);
    // A logical field has no column type, so adjusting the table with it raises fb::Error.
    EXPECT_THROW(d.AjustaTabla(), fb::Error);
}

TEST(TIBDataGetTablas, FaltaTablaVuelveInternosLosCalculados) {
    pruebas::BaseDatosPrueba b;
    b.ejecuta("create table Traspases (Codigo varchar(6))");
    TIBDataGet d(&b.db());
    d.Loaded();
    d.NombreTabla = "Traspases";
    d.selectSql = QStringList{"Select * From Traspases"};
    fb::Field& calc = d.addCalculatedField("NombreOrigen", fb::FieldType::String, 40);
    // Checking an existing table also turns its calculated fields into internal ones.
    EXPECT_EQ(d.FaltaTabla(), 0);
    EXPECT_EQ(calc.kind(), fb::FieldKind::InternalCalc);
    d.NombreTabla = "Traspase";
    // Traspase is a prefix of Traspases, but only the whole name counts, so the table is reported
    // missing.
    EXPECT_EQ(d.FaltaTabla(), 1);
}
