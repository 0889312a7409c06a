/*
 * Exercises DataSet against a real test database: open, navigation with on-demand fetching,
 * editing through caller-given or generated SQL, event and signal order, closing on transaction
 * end, master-detail, locate, field types, display formats and reading ahead on a worker thread.
 * The fixture creates the Cuentas table before each test. llena commits numbered rows, and filas
 * reads back what is committed through a transaction of its own. sentencias supplies write
 * statements that address rows through :Old_ parameters. mensajeDe turns a thrown Error into its
 * message, so a failure can be compared as text and an empty result means nothing was thrown.
 */
#include "IBObjetos/db/DataSet.h"

#include <QThread>
#include <string>

#include "IBObjetos/db/FieldFormat.h"
#include "IBObjetos/db/Statement.h"
#include "tests/support/BaseDatosPrueba.h"

using namespace fb;

namespace {

// A database with the accounts table that the data modules address by "CodigoCuentas".
class DataSetPrueba : public ::testing::Test {
protected:
    // gtest runs this before each test. The CodigoCuentas values the tests insert double as the
    // row numbers they expect after navigating.
    void SetUp() override {
        b.ejecuta("create table Cuentas (CodigoCuentas integer not null primary key, Nombre varchar(40), "
                  "Importe double precision)");
    }

    // Inserts rows 1..filas, where row i is named "Cuenta i" and has Importe i * 10.5 (row 25 gets
    // 262.5, which the locate test relies on). One statement is reused, with its parameters
    // rebound on each pass.
    void llena(int filas) {
        Transaction t(&b.db());
        Statement s(&b.db(), &t);
        s.setSql("insert into Cuentas (CodigoCuentas, Nombre, Importe) values (:C, :N, :I)");
        for (int i = 1; i <= filas; ++i) {
            s.param("C").setInteger(i);
            s.param("N").setString(QString("Cuenta %1").arg(i));
            s.param("I").setDouble(i * 10.5);
            s.execQuery();
        }
        // The commit makes the rows visible to the transaction each test opens afterwards;
        // uncommitted rows of another transaction would not be seen.
        t.commit();
    }

    // The codes and names in the table, as another connection would see them after a commit.
    QStringList filas(const QString& tabla = "Cuentas") {
        // Uses a fresh transaction so only committed changes show. "order by 1" sorts on the first
        // column, which is numeric for Cuentas, so "20:Cuenta 2" comes after "5:Cuenta 5".
        Transaction t(&b.db());
        Statement s(&b.db(), &t);
        s.setSql("select * from " + tabla + " order by 1");
        QStringList out;
        // Each row becomes "first:second" column text. A null name leaves nothing after the colon,
        // as in the "8:" expectation.
        for (s.execQuery(); !s.eof(); s.next()) out << s.field(0).asString() + ":" + s.field(1).asString();
        t.commit();
        return out;
    }

    // The update and the delete find the row through :Old_CodigoCuentas, the key as it was read,
    // so a row whose key is being edited is still found. The other parameters carry the names of
    // the fields whose values they take.
    void sentencias(DataSet& d) {
        d.selectSql = QStringList{"select * from Cuentas", "order by CodigoCuentas"};
        d.insertSql = QStringList{"insert into Cuentas (CodigoCuentas, Nombre, Importe)",
                                  "values (:CodigoCuentas, :Nombre, :Importe)"};
        d.modifySql = QStringList{"update Cuentas set CodigoCuentas = :CodigoCuentas, Nombre = :Nombre,",
                                  "  Importe = :Importe", "where CodigoCuentas = :Old_CodigoCuentas"};
        d.deleteSql = QStringList{"Delete From Cuentas", "where CodigoCuentas = :Old_CodigoCuentas"};
    }

    // The test database; its attachment, b.db(), is shared by every transaction and dataset in a
    // test.
    pruebas::BaseDatosPrueba b;
};

// Returns the message of an Error thrown by f, or an empty string when f returns normally.
// Exceptions of other types are not caught here.
template <typename F>
QString mensajeDe(F f) {
    try {
        f();
    } catch (const Error& e) {
        return e.message();
    }
    return QString();
}

}  // namespace

TEST_F(DataSetPrueba, navegaComoLaPlataformaYLeeSoloLoQueNecesita) {
    llena(5);
    Transaction t(&b.db());
    DataSet d(&b.db(), &t);
    d.selectSql = QStringList{"select * from Cuentas", "order by CodigoCuentas"};
    // Opening starts the dataset's transaction, which the next check confirms.
    d.open();
    EXPECT_EQ(d.state(), DataSetState::Browse);
    EXPECT_TRUE(t.active());
    EXPECT_TRUE(d.bof());
    EXPECT_FALSE(d.eof());
    EXPECT_EQ(d.recNo(), 1);
    EXPECT_EQ(d.recordCount(), 1);  // only what the first row needed
    EXPECT_EQ(d.fieldByName("codigocuentas").asInteger(), 1);
    EXPECT_EQ(d.fieldNames(), QStringList({"CODIGOCUENTAS", "NOMBRE", "IMPORTE"}));

    d.next();
    EXPECT_FALSE(d.bof());
    EXPECT_EQ(d.recNo(), 2);
    EXPECT_EQ(d.recordCount(), 2);
    // From row 2, only three rows (3, 4 and 5) can be passed, so the call returns the distance
    // actually moved and leaves eof set because the move stopped at the end.
    EXPECT_EQ(d.moveBy(10), 3);
    EXPECT_TRUE(d.eof());
    EXPECT_EQ(d.recNo(), 5);
    d.next();  // stays at the last row
    EXPECT_EQ(d.recNo(), 5);
    EXPECT_TRUE(d.eof());
    d.prior();
    EXPECT_FALSE(d.eof());
    EXPECT_EQ(d.recNo(), 4);
    // From row 4 the move stops at row 1 after 3 steps, so it returns -3 and sets bof.
    EXPECT_EQ(d.moveBy(-10), -3);
    EXPECT_TRUE(d.bof());
    EXPECT_EQ(d.fieldByName("Nombre").asString(), "Cuenta 1");
    d.setRecNo(3);
    EXPECT_EQ(d.fieldByName("CodigoCuentas").asInteger(), 3);
    d.first();
    EXPECT_TRUE(d.bof());
    EXPECT_EQ(d.recNo(), 1);

    // Closing drops the rows already fetched, so reopening fetches only the first row again until
    // last() reads all five.
    d.close();
    d.open();
    EXPECT_EQ(d.recordCount(), 1);
    d.last();
    EXPECT_EQ(d.recordCount(), 5);
    EXPECT_TRUE(d.eof());
    EXPECT_FALSE(d.bof());
    EXPECT_EQ(d.recNo(), 5);

    // findField reports a missing field with nullptr, while fieldByName throws an Error carrying
    // the field name.
    EXPECT_EQ(d.findField("NoExiste"), nullptr);
    EXPECT_EQ(mensajeDe([&] { d.fieldByName("NoExiste"); }),
              "No existe el campo 'NoExiste' en el conjunto de datos");

    d.close();
    d.selectSql = QStringList{"select * from Cuentas where CodigoCuentas < 0"};
    d.open();
    // On an empty result both bof and eof hold and recNo is 0. Fields still exist and read as
    // null, and moveBy returns 0.
    EXPECT_TRUE(d.isEmpty());
    EXPECT_TRUE(d.bof());
    EXPECT_TRUE(d.eof());
    EXPECT_EQ(d.recNo(), 0);
    EXPECT_TRUE(d.fieldByName("Nombre").isNull());
    EXPECT_EQ(d.moveBy(1), 0);
    d.close();
    // Once the dataset is closed, navigation throws instead of doing nothing.
    EXPECT_EQ(mensajeDe([&] { d.next(); }), "El conjunto de datos está cerrado");
}

TEST_F(DataSetPrueba, sabeSiEstaEnLaUltimaFilaSinMoverseNiLeerDeMas) {
    llena(3);
    Transaction t(&b.db());
    DataSet d(&b.db(), &t);
    // A closed dataset counts as being on its last row.
    EXPECT_TRUE(d.atLastRow());  // closed
    d.selectSql = QStringList{"select * from Cuentas", "order by CodigoCuentas"};
    d.open();
    int movidas = 0;
    // Counts the scrolled signal, to show that the atLastRow checks below do not move the cursor.
    QObject::connect(&d, &DataSet::scrolled, [&] { ++movidas; });
    EXPECT_FALSE(d.atLastRow());
    EXPECT_EQ(d.recordCount(), 2);  // one row ahead, no more
    d.next();
    EXPECT_FALSE(d.atLastRow());
    d.next();
    EXPECT_FALSE(d.eof());  // the platform only knows once it tries to pass it
    EXPECT_TRUE(d.atLastRow());
    EXPECT_EQ(d.recNo(), 3);
    // Only the two next() calls emitted scrolled.
    EXPECT_EQ(movidas, 2);
    d.close();
    d.selectSql = QStringList{"select * from Cuentas where CodigoCuentas < 0"};
    d.open();
    // An empty result also counts as being on the last row.
    EXPECT_TRUE(d.atLastRow());
}

TEST_F(DataSetPrueba, escribeConLasSentenciasDadasYLaClaveComoSeLeyo) {
    llena(5);
    Transaction t(&b.db());
    DataSet d(&b.db(), &t);
    sentencias(d);
    d.open();

    // Editing the key: the update addresses the row by the key as read.
    d.setRecNo(2);
    // While editing, oldValue keeps the key as read (2). post binds that value to
    // :Old_CodigoCuentas, and after the write oldValue becomes the new key (20), so a later write
    // finds the row by its new key.
    d.edit();
    d.fieldByName("CodigoCuentas").setInteger(20);
    EXPECT_EQ(d.fieldByName("CodigoCuentas").oldValue().asInteger(), 2);
    d.post();
    EXPECT_EQ(d.state(), DataSetState::Browse);
    EXPECT_EQ(d.fieldByName("CodigoCuentas").oldValue().asInteger(), 20);
    // The cursor walks the key's index: the row must not come back a second time under 20.
    d.last();
    EXPECT_EQ(d.recordCount(), 5);
    // A retaining commit leaves the dataset open, and filas now sees the change committed.
    t.commitRetaining();
    EXPECT_TRUE(d.active());
    EXPECT_EQ(filas(), QStringList({"1:Cuenta 1", "3:Cuenta 3", "4:Cuenta 4", "5:Cuenta 5", "20:Cuenta 2"}));

    // An edit of the key that is cancelled, then a delete: the row as read goes.
    d.setRecNo(3);
    d.edit();
    d.fieldByName("CodigoCuentas").setInteger(30);
    d.cancel();
    EXPECT_EQ(d.fieldByName("CodigoCuentas").asInteger(), 3);
    // Cancel restored key 3, so the delete removes row 3 and the cursor lands on the next row, 4.
    d.remove();
    // A delete while editing the key: the same.
    EXPECT_EQ(d.fieldByName("CodigoCuentas").asInteger(), 4);
    d.edit();
    d.fieldByName("CodigoCuentas").setInteger(40);
    // Removing while editing the key to 40 still deletes row 4 by its old key and returns to
    // Browse. The rows left are 1, 20 and 5.
    d.remove();
    EXPECT_EQ(d.state(), DataSetState::Browse);
    EXPECT_EQ(d.fieldByName("CodigoCuentas").asInteger(), 5);
    EXPECT_EQ(d.recordCount(), 3);

    // Insert goes before the current row, append after the last one.
    d.setRecNo(2);
    // Position 2 holds row 20. The new row is placed before it, starting with null values and null
    // old values.
    d.insert();
    EXPECT_EQ(d.state(), DataSetState::Insert);
    EXPECT_TRUE(d.fieldByName("CodigoCuentas").isNull());
    EXPECT_TRUE(d.fieldByName("CodigoCuentas").oldValue().isNull());
    d.fieldByName("CodigoCuentas").setInteger(7);
    d.fieldByName("Nombre").setString("Siete");
    d.post();
    EXPECT_EQ(d.recNo(), 2);
    d.next();
    EXPECT_EQ(d.fieldByName("CodigoCuentas").asInteger(), 20);
    d.first();
    d.append();
    // Text is converted to the integer field's type. Nombre is never set, so it is stored as null
    // ("8:" below).
    d.fieldByName("CodigoCuentas").setString("8");
    d.post();
    // The rows are now 1, 7, 20, 5, 8; append put row 8 at position 5.
    EXPECT_EQ(d.recNo(), 5);
    EXPECT_EQ(d.recordCount(), 5);

    // A cancelled insert leaves nothing behind.
    d.setRecNo(2);
    d.insert();
    d.fieldByName("CodigoCuentas").setInteger(9);
    // Cancelling the insert removes the new row and returns to row 7, which was at position 2.
    d.cancel();
    EXPECT_EQ(d.recordCount(), 5);
    EXPECT_EQ(d.fieldByName("CodigoCuentas").asInteger(), 7);

    // Moving away posts a change and drops an untouched new row.
    d.edit();
    d.fieldByName("Nombre").setString("Siete bis");
    // Moving off an edited row posts it first.
    d.next();
    EXPECT_EQ(d.state(), DataSetState::Browse);
    d.append();
    // This row was appended and never changed, so leaving it drops it instead of posting it, and
    // the count stays 5.
    d.first();
    EXPECT_EQ(d.recordCount(), 5);
    d.edit();
    d.fieldByName("Nombre").setString("Uno bis");
    // Posts the pending edit of row 1 without moving.
    d.checkBrowseMode();
    EXPECT_EQ(d.state(), DataSetState::Browse);

    t.commit();
    EXPECT_EQ(filas(), QStringList({"1:Uno bis", "5:Cuenta 5", "7:Siete bis", "8:", "20:Cuenta 2"}));
}

TEST_F(DataSetPrueba, unFalloAlGrabarConservaLoEscritoYLosErroresSeDicenEnCastellano) {
    llena(2);
    Transaction t(&b.db());
    DataSet d(&b.db(), &t);
    // The object name is the one the error messages below quote.
    d.setObjectName("FCuentas");
    sentencias(d);
    d.open();

    d.insert();
    d.fieldByName("CodigoCuentas").setInteger(1);  // already there
    d.fieldByName("Nombre").setString("Repetida");
    try {
        // Key 1 already exists, so the insert breaks the primary key.
        d.post();
        FAIL() << "la clave repetida tenía que fallar";
    } catch (const Error& e) {
        EXPECT_TRUE(e.isConstraintViolation()) << e.message().toStdString();
    }
    // After the failed post the dataset is still in Insert with the typed values kept, so the key
    // can be changed and posted again.
    EXPECT_EQ(d.state(), DataSetState::Insert);
    EXPECT_EQ(d.fieldByName("Nombre").asString(), "Repetida");
    d.fieldByName("CodigoCuentas").setInteger(3);
    d.post();
    d.last();
    EXPECT_EQ(d.recordCount(), 3);

    struct Caso {
        const char* que;
        std::function<void()> haz;
        QString mensaje;
    };
    // The cases run in this order on one dataset, and each leaves the state the next one needs.
    // The first leaves an edit pending, the third an insert pending, and the fourth ends in
    // Browse, where the two "not editing" cases fail.
    const std::vector<Caso> casos = {
        {"parámetro sin campo",
         [&] {
             // :Old_Codigo names no field, so binding fails and post throws before anything is
             // written.
             d.modifySql = QStringList{"update Cuentas set Nombre = :Nombre where CodigoCuentas = :Old_Codigo"};
             d.edit();
             d.post();
         },
         "El parámetro :Old_Codigo de la sentencia de modificación no es ningún campo del conjunto de datos "
         "FCuentas"},
        {"sin sentencia de modificación",
         [&] {
             // The edit left pending by the previous case is still there, so this post reaches the
             // missing update statement.
             d.modifySql.clear();
             d.post();
         },
         "No se puede modificar: el conjunto de datos FCuentas no tiene sentencia de modificación"},
        {"sin sentencia de inserción",
         [&] {
             d.cancel();
             d.insertSql.clear();
             d.insert();
             d.fieldByName("CodigoCuentas").setInteger(4);
             d.post();
         },
         "No se puede insertar: el conjunto de datos FCuentas no tiene sentencia de inserción"},
        {"sin sentencia de borrado",
         [&] {
             d.cancel();
             d.deleteSql.clear();
             d.remove();
         },
         "No se puede borrar: el conjunto de datos FCuentas no tiene sentencia de borrado"},
        {"grabar sin editar", [&] { d.post(); },
         "El conjunto de datos FCuentas no está en modo de edición o inserción"},
        {"campo sin editar", [&] { d.fieldByName("Nombre").setString("x"); },
         "El conjunto de datos FCuentas no está en modo de edición o inserción"},
        {"número mal escrito",
         [&] {
             d.edit();
             d.fieldByName("Importe").setString("doce");
         },
         "'doce' no es un número válido"},
    };
    // The case label goes into the failure output, so a mismatch shows which case failed.
    for (const Caso& c : casos) EXPECT_EQ(mensajeDe(c.haz), c.mensaje) << c.que;
    // Drops the pending edit left by the bad number, so none of the error cases reach the table.
    d.cancel();
    EXPECT_EQ(d.recordCount(), 3);
    t.commit();
    // Only the corrected insert of row 3 was written.
    EXPECT_EQ(filas(), QStringList({"1:Cuenta 1", "2:Cuenta 2", "3:Repetida"}));
}

TEST_F(DataSetPrueba, elRefrescoTraeLoQueEscribeElDisparador) {
    b.ejecuta("create table Lineas (Primario integer not null primary key, Cantidad double precision, "
              "Total double precision)");
    b.ejecuta("create trigger LineasTotal for Lineas before insert or update as begin "
              "new.Total = new.Cantidad * 2; end");
    Transaction t(&b.db());
    DataSet d(&b.db(), &t);
    d.selectSql = QStringList{"select * from Lineas"};
    // Builds the write and refresh statements from the table's primary key. After each post the
    // refresh reads back the values the trigger wrote.
    d.generateStatements();
    d.open();
    d.append();
    d.fieldByName("Primario").setInteger(1);
    d.fieldByName("Cantidad").setFloat(3.5);
    d.post();
    // The trigger stored 3.5 * 2 = 7, which the refresh brought into the buffer.
    EXPECT_DOUBLE_EQ(d.fieldByName("Total").asFloat(), 7.0);
    d.edit();
    d.fieldByName("Cantidad").setFloat(10);
    d.post();
    EXPECT_DOUBLE_EQ(d.fieldByName("Total").asFloat(), 20.0);

    d.refreshSql.clear();  // without it the buffer keeps what was typed
    d.edit();
    d.fieldByName("Cantidad").setFloat(1);
    d.post();
    // The trigger stored 1 * 2 = 2 in the table, but with no refresh statement the buffer keeps
    // the 20 read earlier.
    EXPECT_DOUBLE_EQ(d.fieldByName("Total").asFloat(), 20.0);
}

TEST_F(DataSetPrueba, losEventosSiguenElOrdenDeLaPlataforma) {
    llena(3);
    Transaction t(&b.db());
    DataSet d(&b.db(), &t);
    sentencias(d);
    std::vector<std::string> vistos;
    // Each handler records its own name. n is a string literal, so capturing the pointer by value
    // keeps it valid.
    auto anota = [&](const char* n) { return [&vistos, n](DataSet&) { vistos.push_back(n); }; };
    d.beforeOpen = anota("beforeOpen");
    d.afterOpen = anota("afterOpen");
    d.beforeClose = anota("beforeClose");
    d.afterClose = anota("afterClose");
    d.beforeInsert = anota("beforeInsert");
    d.onNewRecord = [&](DataSet& ds) {
        vistos.push_back("onNewRecord");
        ds.fieldByName("Nombre").setString("Nueva");
    };
    d.afterInsert = anota("afterInsert");
    d.beforeEdit = anota("beforeEdit");
    d.afterEdit = anota("afterEdit");
    d.beforePost = anota("beforePost");
    d.afterPost = anota("afterPost");
    d.beforeCancel = anota("beforeCancel");
    d.afterCancel = anota("afterCancel");
    d.beforeDelete = anota("beforeDelete");
    d.afterDelete = anota("afterDelete");
    d.beforeScroll = anota("beforeScroll");
    d.afterScroll = anota("afterScroll");

    auto toma = [&] {
        auto r = vistos;
        vistos.clear();
        return r;
    };
    using V = std::vector<std::string>;
    d.open();
    // Opening lands on the first row, so afterScroll follows afterOpen.
    EXPECT_EQ(toma(), V({"beforeOpen", "afterOpen", "afterScroll"}));
    d.next();
    EXPECT_EQ(toma(), V({"beforeScroll", "afterScroll"}));
    d.first();
    d.first();  // no move: nothing after
    // The second first() still announces beforeScroll, but without a move no afterScroll follows.
    EXPECT_EQ(toma(), V({"beforeScroll", "afterScroll", "beforeScroll"}));
    d.insert();
    // The new row is initialised between the two scroll events, after beforeInsert and before
    // afterInsert.
    EXPECT_EQ(toma(), V({"beforeInsert", "beforeScroll", "onNewRecord", "afterInsert", "afterScroll"}));
    EXPECT_EQ(d.fieldByName("Nombre").asString(), "Nueva");
    EXPECT_FALSE(d.modified());  // values of onNewRecord alone are no change
    d.fieldByName("CodigoCuentas").setInteger(9);
    d.post();
    EXPECT_EQ(toma(), V({"beforePost", "afterPost"}));
    d.edit();
    d.cancel();
    EXPECT_EQ(toma(), V({"beforeEdit", "afterEdit", "beforeCancel", "afterCancel"}));
    d.remove();
    // The row removed here is 9, the one inserted before row 1, so the table ends as it began.
    EXPECT_EQ(toma(), V({"beforeDelete", "beforeScroll", "afterDelete", "afterScroll"}));
    d.close();
    EXPECT_EQ(toma(), V({"beforeClose", "afterClose"}));

    // A "before" handler that throws stops the operation and leaves everything as it was.
    d.open();
    d.edit();
    d.fieldByName("Nombre").setString("No llega");
    // Discards the edit events so the check below sees only what post produces.
    toma();
    d.beforePost = [](DataSet&) { throw Error("Falta el nombre"); };
    EXPECT_EQ(mensajeDe([&] { d.post(); }), "Falta el nombre");
    // The throwing beforePost stopped post before anything else was recorded.
    EXPECT_EQ(toma(), V{});
    EXPECT_EQ(d.state(), DataSetState::Edit);
    EXPECT_EQ(d.fieldByName("Nombre").asString(), "No llega");
    d.cancel();
    d.beforeScroll = [](DataSet&) { throw Error("quieto"); };
    EXPECT_EQ(mensajeDe([&] { d.next(); }), "quieto");
    // The throwing beforeScroll left the cursor on row 1.
    EXPECT_EQ(d.recNo(), 1);
    d.beforeClose = [](DataSet&) { throw Error("abierto"); };
    EXPECT_EQ(mensajeDe([&] { d.close(); }), "abierto");
    EXPECT_TRUE(d.active());
    // Cleared because the commit below closes the dataset, which runs beforeClose.
    d.beforeClose = nullptr;
    t.commit();
    EXPECT_EQ(filas(), QStringList({"1:Cuenta 1", "2:Cuenta 2", "3:Cuenta 3"}));
}

TEST_F(DataSetPrueba, seCierraAlTerminarLaTransaccionPeroNoConLasRetenidas) {
    llena(3);
    Transaction t(&b.db());
    DataSet d(&b.db(), &t);
    d.selectSql = QStringList{"select * from Cuentas order by CodigoCuentas"};
    int cierres = 0;
    d.afterClose = [&](DataSet&) { ++cierres; };
    d.open();
    // Retaining commits and rollbacks keep the dataset open, and the cursor can still fetch.
    t.commitRetaining();
    EXPECT_TRUE(d.active());
    d.last();  // the cursor goes on fetching after a retaining commit
    EXPECT_EQ(d.recordCount(), 3);
    t.rollbackRetaining();
    EXPECT_TRUE(d.active());
    // A plain commit closes the dataset and fires afterClose exactly once.
    t.commit();
    EXPECT_FALSE(d.active());
    EXPECT_EQ(cierres, 1);
    d.open();
    // A plain rollback closes it as well.
    t.rollback();
    EXPECT_FALSE(d.active());

    // Without a transaction of its own the dataset uses the attachment's default one.
    DataSet sinTr(&b.db());
    sinTr.selectSql = QStringList{"select * from Cuentas"};
    sinTr.open();
    EXPECT_EQ(sinTr.transaction(), &b.db().defaultTransaction());
    d.open();
    // Disconnecting the attachment closes every dataset on it, whichever transaction they use.
    b.db().disconnect();
    EXPECT_FALSE(d.active());
    EXPECT_FALSE(sinTr.active());

    // A dataset that outlives its attachment is left closed and without database.
    DataSet huerfano;
    {
        Attachment otra;
        otra.setDatabaseName(b.ruta());
        pruebas::credencialesPrueba(otra);
        otra.connect();
        huerfano.setDatabase(&otra);
        huerfano.selectSql = QStringList{"select * from Cuentas"};
        huerfano.open();
        EXPECT_EQ(huerfano.transaction(), &otra.defaultTransaction());
    }
    EXPECT_FALSE(huerfano.active());
    EXPECT_EQ(huerfano.database(), nullptr);
    EXPECT_EQ(huerfano.transaction(), nullptr);
    // With no database left, open throws instead of connecting.
    EXPECT_EQ(mensajeDe([&] { huerfano.open(); }), "El conjunto de datos no tiene base de datos");
}

TEST_F(DataSetPrueba, elDetalleSigueAlMaestro) {
    b.ejecuta("create table CabVentas (Documento varchar(10) not null primary key, Cliente varchar(20))");
    b.ejecuta("create table TotVentas (Documento varchar(10) not null, Linea integer not null, "
              "Total double precision, primary key (Documento, Linea))");
    b.ejecuta("insert into CabVentas values ('A1', 'Ana')");
    b.ejecuta("insert into CabVentas values ('A2', 'Luis')");
    b.ejecuta("insert into CabVentas values ('A3', 'Eva')");
    b.ejecuta("insert into TotVentas values ('A1', 1, 10)");
    b.ejecuta("insert into TotVentas values ('A1', 2, 20)");
    b.ejecuta("insert into TotVentas values ('A2', 1, 30)");

    Transaction t(&b.db());
    DataSet cab(&b.db(), &t), tot(&b.db(), &t);
    cab.selectSql = QStringList{"select * from CabVentas order by Documento"};
    // :Documento takes the master's Documento field, so each header sees only its own lines.
    tot.selectSql = QStringList{"select * from TotVentas", "where Documento = :Documento", "order by Linea"};
    tot.setMaster(&cab);
    int aperturas = 0;
    tot.afterOpen = [&](DataSet&) { ++aperturas; };

    // Opened before its master: the parameter is null and the detail empty.
    tot.open();
    EXPECT_TRUE(tot.active());
    EXPECT_TRUE(tot.isEmpty());
    cab.open();
    // Header A1 has two lines.
    tot.last();
    EXPECT_EQ(tot.recordCount(), 2);
    std::vector<double> vistos;
    // Reads the detail inside the master's afterScroll to check that the detail has already
    // followed the master.
    cab.afterScroll = [&](DataSet&) { vistos.push_back(tot.fieldByName("Total").asFloat()); };
    cab.next();
    EXPECT_EQ(tot.recordCount(), 1);
    EXPECT_DOUBLE_EQ(tot.fieldByName("Total").asFloat(), 30.0);
    cab.next();
    EXPECT_TRUE(tot.isEmpty());
    // A2 shows its single line, 30. A3 has no lines, and the empty detail reads as 0.
    EXPECT_EQ(vistos, std::vector<double>({30.0, 0.0}));  // the detail had moved before afterScroll

    // While the master's controls are disabled the detail waits, as the platform does.
    const int antes = aperturas;
    // While controls are disabled, moving the master does not reopen the detail.
    cab.disableControls();
    cab.first();
    EXPECT_EQ(aperturas, antes);
    cab.enableControls();
    // Enabling controls reopens the detail once, for the master's current row.
    EXPECT_EQ(aperturas, antes + 1);
    EXPECT_EQ(tot.recordCount(), 1);  // lazily: the first of A1's two rows

    // A pending edit of the detail is posted before the master moves.
    tot.modifySql = QStringList{"update TotVentas set Total = :Total",
                                "where Documento = :Old_Documento and Linea = :Old_Linea"};
    tot.edit();
    tot.fieldByName("Total").setFloat(11);
    // Moving the master posts the pending detail edit through the update above, and returning to
    // A1 reads back 11.
    cab.next();
    cab.first();
    EXPECT_DOUBLE_EQ(tot.fieldByName("Total").asFloat(), 11.0);

    // The master closing leaves the detail open and empty.
    cab.close();
    EXPECT_TRUE(tot.active());
    EXPECT_TRUE(tot.isEmpty());
    // cab is already tot's master, so making tot the master of cab would close a loop; setMaster
    // rejects it with this message.
    EXPECT_EQ(mensajeDe([&] { cab.setMaster(&tot); }), "El conjunto de datos no puede ser su propio maestro");
}

TEST_F(DataSetPrueba, localizaEntreLasFilasYLeeMasSiHaceFalta) {
    llena(30);
    Transaction t(&b.db());
    DataSet d(&b.db(), &t);
    d.selectSql = QStringList{"select * from Cuentas order by CodigoCuentas"};
    d.open();
    // The first flag makes the comparison ignore case, so "cuenta 2" finds "Cuenta 2".
    EXPECT_TRUE(d.locate("Nombre", Value("cuenta 2"), {true, false}));
    EXPECT_EQ(d.recNo(), 2);
    EXPECT_EQ(d.recordCount(), 2);
    // Several fields are separated by ';' and their values are given in the same order. Row 25 has
    // Importe 25 * 10.5 = 262.5.
    EXPECT_TRUE(d.locate("CodigoCuentas;Importe", {Value(25), Value(262.5)}));
    EXPECT_EQ(d.recNo(), 25);
    EXPECT_EQ(d.recordCount(), 25);  // fetched only as far as needed
    EXPECT_TRUE(d.locate("Nombre", Value("Cuenta 1"), {false, true}));
    EXPECT_EQ(d.recNo(), 1);
    EXPECT_FALSE(d.locate("Nombre", Value("cuenta 1")));  // case matters unless asked
    // A search that fails leaves the cursor where it was, but it has fetched all 30 rows to be
    // sure.
    EXPECT_FALSE(d.locate("CodigoCuentas", Value(99)));
    EXPECT_EQ(d.recNo(), 1);
    EXPECT_EQ(d.recordCount(), 30);
    // The field name is matched regardless of case, and the text "30" matches the integer value.
    EXPECT_TRUE(d.locate("codigocuentas", Value("30")));
    EXPECT_TRUE(d.eof() == false && d.recNo() == 30);
}

TEST_F(DataSetPrueba, generaLasSentenciasDeLaClavePrimaria) {
    b.ejecuta("create table MultiAlmacen (Articulo varchar(20) not null, Almacen integer not null, "
              "Unidades double precision, Doble computed by (Unidades * 2), primary key (Articulo, Almacen))");
    b.ejecuta("insert into MultiAlmacen (Articulo, Almacen, Unidades) values ('ART', 1, 5)");
    b.ejecuta("insert into MultiAlmacen (Articulo, Almacen, Unidades) values ('ART', 2, 7)");
    b.ejecuta("create table SinClave (Codigo integer)");

    Transaction t(&b.db());
    DataSet d(&b.db(), &t);
    d.selectSql = QStringList{"select * from MultiAlmacen order by Almacen"};
    d.generateStatements();
    // The table name comes from the select. Names are upper-cased, and the computed column Doble
    // is left out of the insert and the update.
    EXPECT_EQ(d.insertSql, QStringList({"insert into MULTIALMACEN (ARTICULO, ALMACEN, UNIDADES)",
                                        "values (:ARTICULO, :ALMACEN, :UNIDADES)"}));
    EXPECT_EQ(d.modifySql, QStringList({"update MULTIALMACEN set", "  ARTICULO = :ARTICULO,",
                                        "  ALMACEN = :ALMACEN,", "  UNIDADES = :UNIDADES",
                                        "where ARTICULO = :Old_ARTICULO and ALMACEN = :Old_ALMACEN"}));
    EXPECT_EQ(d.deleteSql, QStringList({"delete from MULTIALMACEN",
                                        "where ARTICULO = :Old_ARTICULO and ALMACEN = :Old_ALMACEN"}));
    // The refresh finds the row by the key's current values.
    EXPECT_EQ(d.refreshSql, QStringList({"select ARTICULO, ALMACEN, UNIDADES from MULTIALMACEN",
                                         "where ARTICULO = :ARTICULO and ALMACEN = :ALMACEN"}));

    // The update addresses the row by both key fields, and the computed column comes back.
    d.open();
    d.next();
    d.edit();
    d.fieldByName("Unidades").setFloat(8);
    d.post();
    t.commit();
    // filas shows Articulo:Almacen here, so both keys are unchanged after the update.
    EXPECT_EQ(filas("MultiAlmacen"), QStringList({"ART:1", "ART:2"}));
    d.open();
    EXPECT_DOUBLE_EQ(d.fieldByName("Unidades").asFloat(), 5.0);
    d.next();
    // Row 2's Unidades went from 7 to 8, so the computed column reads back 8 * 2 = 16.
    EXPECT_DOUBLE_EQ(d.fieldByName("Doble").asFloat(), 16.0);
    d.close();

    // Only the select's own columns are written.
    d.selectSql = QStringList{"select Articulo, Almacen from MultiAlmacen"};
    // The table name is given explicitly; lower case is accepted and upper-cased in the
    // statements.
    d.generateStatements("multialmacen");
    EXPECT_EQ(d.insertSql.first(), "insert into MULTIALMACEN (ARTICULO, ALMACEN)");

    EXPECT_EQ(mensajeDe([&] { d.generateStatements("SinClave"); }), "La tabla SINCLAVE no tiene clave primaria");
    EXPECT_EQ(mensajeDe([&] { d.generateStatements("NoHay"); }), "La tabla NoHay no existe");
    d.selectSql = QStringList{"select Almacen from MultiAlmacen"};
    // Almacen alone cannot address a row, because the key also needs ARTICULO.
    EXPECT_EQ(mensajeDe([&] { d.generateStatements(); }),
              "La clave ARTICULO de la tabla MULTIALMACEN no está entre los campos del conjunto de datos");
}

TEST_F(DataSetPrueba, todosLosTiposVanYVuelvenPorElConjuntoDeDatos) {
    b.ejecuta("create table Tipos (Codigo integer not null primary key, Fijo char(10), Texto varchar(20), "
              "Corto smallint, Precio double precision, Importe numeric(9,2), Grande numeric(15,2), "
              "Fecha timestamp, Nota blob sub_type text, Datos blob sub_type 0)");
    Transaction t(&b.db());
    DataSet d(&b.db(), &t);
    d.selectSql = QStringList{"select * from Tipos order by Codigo"};
    d.generateStatements();
    d.open();
    const QDateTime cuando(QDate(2026, 3, 14), QTime(9, 26, 53));
    const QByteArray bytes("\x00\x01\xFF\x7F", 4);
    d.append();
    d.fieldByName("Codigo").setInteger(1);
    d.fieldByName("Fijo").setString("Peña");
    d.fieldByName("Texto").setString("Ñandú àé");
    d.fieldByName("Corto").setInteger(-12);
    d.fieldByName("Precio").setFloat(1234.5678);
    // The text has grouping dots and a decimal comma, and it is parsed to 1234.56.
    d.fieldByName("Importe").setString("1.234,56");
    d.fieldByName("Grande").setFloat(123456789012.34);
    d.fieldByName("Fecha").setDateTime(cuando);
    d.fieldByName("Nota").setString(QString("línea uno\nlínea dos ").repeated(500));
    d.fieldByName("Datos").setBytes(bytes);
    d.post();
    d.append();
    d.fieldByName("Codigo").setInteger(2);
    d.fieldByName("Texto").setString("");  // empty text stores null
    d.post();
    // The commit closes the dataset, so it is reopened below to read back what was stored.
    t.commit();

    d.open();
    EXPECT_EQ(d.fieldByName("Fijo").asString(), "Peña");
    // A fixed-length char column is given the String type.
    EXPECT_EQ(d.fieldByName("Fijo").type(), FieldType::String);
    EXPECT_EQ(d.fieldByName("Texto").asString(), "Ñandú àé");
    // size reports the declared length of the varchar.
    EXPECT_EQ(d.fieldByName("Texto").size(), 20);
    EXPECT_EQ(d.fieldByName("Corto").type(), FieldType::SmallInt);
    EXPECT_EQ(d.fieldByName("Corto").asInteger(), -12);
    EXPECT_DOUBLE_EQ(d.fieldByName("Precio").asFloat(), 1234.5678);
    EXPECT_EQ(d.fieldByName("Importe").type(), FieldType::Float);
    EXPECT_DOUBLE_EQ(d.fieldByName("Importe").asFloat(), 1234.56);
    EXPECT_EQ(d.fieldByName("Grande").type(), FieldType::Float);  // dialect 1 keeps it as a double
    EXPECT_DOUBLE_EQ(d.fieldByName("Grande").asFloat(), 123456789012.34);
    EXPECT_EQ(d.fieldByName("Fecha").type(), FieldType::DateTime);
    EXPECT_EQ(d.fieldByName("Fecha").asDateTime(), cuando);
    // With no display format, a timestamp shows as day/month/two-digit year and then the time.
    EXPECT_EQ(d.fieldByName("Fecha").displayText(), "14/03/26 09:26:53");
    EXPECT_EQ(d.fieldByName("Nota").type(), FieldType::Memo);
    EXPECT_EQ(d.fieldByName("Nota").asString(), QString("línea uno\nlínea dos ").repeated(500));
    EXPECT_EQ(d.fieldByName("Datos").type(), FieldType::Blob);
    EXPECT_EQ(d.fieldByName("Datos").asBytes(), bytes);
    d.next();
    // Row 2 set only Codigo, so every other field reads as null and displays as empty text.
    for (const char* campo : {"Fijo", "Texto", "Corto", "Precio", "Importe", "Grande", "Fecha", "Nota", "Datos"}) {
        EXPECT_TRUE(d.fieldByName(campo).isNull()) << campo;
        EXPECT_EQ(d.fieldByName(campo).displayText(), "") << campo;
    }
    d.edit();
    d.fieldByName("Fecha").setString("01/02/26");
    d.post();
    // A date typed without a time is shown back without one.
    EXPECT_EQ(d.fieldByName("Fecha").displayText(), "01/02/26");
}

TEST(FormatoNumero, mascarasConLosSeparadoresDelSistema) {
    struct Caso {
        double valor;
        const char* mascara;
        const char* texto;
    };
    // The expectations assume a dot for thousands and a comma for decimals. Zero under an all-'#'
    // mask gives empty text, and -0.001 rounds to zero and loses its sign. A second section after
    // ';' formats negatives, a third one formats zero, and an empty mask falls back to plain text.
    const Caso casos[] = {
        {1234.5, "#,##0.00", "1.234,50"},
        {-1234.5, "#,##0.00", "-1.234,50"},
        {0, "#,##0.00", "0,00"},
        {1234567.891, "###,###,###", "1.234.568"},
        {12.345, "##0.00", "12,35"},
        {1.005, "##0.00", "1,01"},  // rounded as written, not as the binary value lies
        {-0.001, "##0.00", "0,00"},
        {1234, "####", "1234"},
        {0, "####", ""},
        {0.5, "#.##", ",5"},
        {0.5, "0", "1"},
        {987654321.5, "####,##0.00", "987.654.321,50"},
        {5, "0.000", "5,000"},
        {-1234, "#,##0.00;(#,##0.00)", "(1.234,00)"},
        {0, "#,##0.00;;Cero", "Cero"},
        {12.5, "#,##0.00 '€'", "12,50 €"},
        {3.14159, "", "3,14159"},
    };
    // The mask and value go into the failure output so a failing case can be found.
    for (const Caso& c : casos) EXPECT_EQ(formatNumber(c.valor, c.mascara), c.texto) << c.mascara << " " << c.valor;
}

TEST_F(DataSetPrueba, camposCalculadosYFormatos) {
    b.ejecuta("insert into Cuentas values (1, 'Uno', 1234.5)");
    b.ejecuta("insert into Cuentas values (2, 'Dos', 2)");
    Transaction t(&b.db());
    DataSet d(&b.db(), &t);
    sentencias(d);
    // The returned reference stays valid through open, and the test reads the calculated value
    // through it.
    Field& doble = d.addCalculatedField("Doble", FieldType::Float);
    // Runs for each row, and again when a field changes during an edit: 1234.5 gives 2469 and 2
    // gives 4.
    d.onCalcFields = [](DataSet& ds) {
        ds.fieldByName("Doble").setFloat(ds.fieldByName("Importe").asFloat() * 2);
    };
    // Formats given before opening stay with the field.
    d.prepareFields();
    Field* importe = d.findField("Importe");
    importe->displayFormat = "#,##0.00";
    importe->editFormat = "#0.00";
    d.open();
    EXPECT_EQ(d.findField("Importe"), importe);
    // 1234.5 under "#,##0.00" becomes "1.234,50"; under the edit mask "#0.00" it becomes "1234,50"
    // with no grouping.
    EXPECT_EQ(importe->displayText(), "1.234,50");
    EXPECT_EQ(importe->editText(), "1234,50");
    importe->editFormat.clear();  // the display format serves for editing too
    EXPECT_EQ(importe->editText(), "1.234,50");
    importe->displayFormat.clear();
    // With no format the plain value shows with a decimal comma: "1234,5".
    EXPECT_EQ(importe->displayText(), "1234,5");
    EXPECT_EQ(d.fieldByName("CodigoCuentas").displayText(), "1");
    EXPECT_DOUBLE_EQ(doble.asFloat(), 2469.0);
    // Outside an edit or insert, even a calculated field cannot be set from outside.
    EXPECT_EQ(mensajeDe([&] { doble.setFloat(1); }),
              "El conjunto de datos no está en modo de edición o inserción");
    d.next();
    EXPECT_DOUBLE_EQ(doble.asFloat(), 4.0);
    d.edit();
    d.fieldByName("Importe").setFloat(5);
    // Changing Importe to 5 recalculates Doble to 10 at once; cancel brings back 2 and so 4.
    EXPECT_DOUBLE_EQ(doble.asFloat(), 10.0);
    d.cancel();
    EXPECT_DOUBLE_EQ(doble.asFloat(), 4.0);
    // The flag is true when the text is for display, so only the displayed text gets the '*'.
    importe->onGetText = [](const Field& f, bool mostrar) { return mostrar ? "*" + f.asString() : f.asString(); };
    EXPECT_EQ(importe->displayText(), "*2");
    d.close();
    // After close the field list remains, so a calculated field cannot reuse a column name.
    EXPECT_EQ(mensajeDe([&] { d.addCalculatedField("Importe", FieldType::Float); }),
              "El campo 'Importe' ya existe en el conjunto de datos");
}

TEST_F(DataSetPrueba, avisaALosControlesSalvoConLosControlesDesactivados) {
    llena(4);
    Transaction t(&b.db());
    DataSet d(&b.db(), &t);
    sentencias(d);
    int estado = 0, mueve = 0, datos = 0;
    std::vector<int> campos;
    QObject::connect(&d, &DataSet::stateChanged, [&] { ++estado; });
    QObject::connect(&d, &DataSet::scrolled, [&] { ++mueve; });
    QObject::connect(&d, &DataSet::dataChanged, [&] { ++datos; });
    QObject::connect(&d, &DataSet::fieldChanged, [&](int i) { campos.push_back(i); });
    d.open();
    // Opening emits stateChanged once.
    EXPECT_EQ(estado, 1);
    d.next();
    EXPECT_EQ(mueve, 1);
    d.edit();
    d.fieldByName("Nombre").setString("x");
    // The index is the field's position: Nombre is the second column, 1.
    EXPECT_EQ(campos, std::vector<int>{1});
    d.post();
    // Three state changes so far: open, edit and post.
    EXPECT_EQ(estado, 3);

    estado = mueve = datos = 0;
    d.disableControls();
    // Disabling is counted, so two enables are needed before signals flow again.
    d.disableControls();
    d.last();
    d.first();
    // The first enable only undoes the second disable; nothing is emitted yet.
    d.enableControls();
    EXPECT_EQ(mueve + datos, 0);
    d.enableControls();
    EXPECT_EQ(mueve, 0);
    EXPECT_EQ(datos, 1);  // one catch-up for everything held back
    EXPECT_EQ(estado, 0);
}

TEST_F(DataSetPrueba, refrescaYVuelveAlMismoNumeroDeRegistro) {
    llena(5);
    Transaction t(&b.db());
    DataSet d(&b.db(), &t);
    sentencias(d);
    d.open();
    d.setRecNo(3);
    b.ejecuta("insert into Cuentas values (0, 'Cero', 0)");
    t.commitRetaining();  // read committed: the new row is visible
    d.refresh();
    EXPECT_EQ(d.recNo(), 3);
    // The new row 0 sorts first, so position 3 now holds code 2.
    EXPECT_EQ(d.fieldByName("CodigoCuentas").asInteger(), 2);
    d.last();
    b.ejecuta("delete from Cuentas where CodigoCuentas > 2");
    // The cursor was on row 5 at position 6. Only rows 0, 1 and 2 remain, so the position is held
    // back to 3, the last one, which holds code 2.
    d.refresh();
    EXPECT_EQ(d.recNo(), 3);  // the last row left
    EXPECT_EQ(d.fieldByName("CodigoCuentas").asInteger(), 2);
}

// Reading ahead on a thread of its own hands over the same rows in the same order as reading on
// demand, even while the program runs other statements on the same connection between rows, past
// the batches it keeps waiting; closing half-way stops it and the next open reads from the start;
// a failure met ahead comes out after the rows read before it.
TEST_F(DataSetPrueba, leerPorDelanteDaLasMismasFilasYSeParaAlCerrar) {
    constexpr int kFilas = 17000;  // more than the batches read ahead can hold
    llena(kFilas);
    Transaction t(&b.db());
    DataSet d(&b.db(), &t);
    d.selectSql = QStringList{"select * from Cuentas", "order by CodigoCuentas"};
    d.open();
    // Starts the worker thread that fetches rows ahead of the cursor.
    d.readAhead();
    // The reader fills what it may hold before the first row is taken.
    QThread::msleep(300);
    int leidas = 0;
    bool enOrden = true;
    for (; !d.eof(); d.next()) {
        ++leidas;
        enOrden = enOrden && d.fieldByName("CodigoCuentas").asInteger() == leidas &&
                  d.fieldByName("Nombre").asString() == QString("Cuenta %1").arg(leidas);
        // Every 1000 rows, a statement in another transaction on the same connection runs between
        // fetches, and it must count exactly the rows read so far.
        if (leidas % 1000 == 0) {
            Transaction otra(&b.db());
            Statement s(&b.db(), &otra);
            s.setSql("select count(*) from Cuentas where CodigoCuentas <= :C");
            s.param("C").setInteger(leidas);
            s.execQuery();
            enOrden = enOrden && s.field(0).asInteger() == leidas;
            otra.commit();
        }
    }
    EXPECT_EQ(leidas, kFilas);
    EXPECT_TRUE(enOrden);
    EXPECT_EQ(d.recordCount(), kFilas);
    d.first();
    EXPECT_EQ(d.fieldByName("CodigoCuentas").asInteger(), 1);

    d.close();
    d.open();
    d.readAhead();
    // From row 1, moving 99 rows reaches row 100.
    d.moveBy(99);
    EXPECT_EQ(d.fieldByName("CodigoCuentas").asInteger(), 100);
    d.close();  // half-way: the reader stops
    d.open();
    // Reopening reads from the start: the reader from before the close fed nothing into this open.
    EXPECT_EQ(d.fieldByName("CodigoCuentas").asInteger(), 1);
    d.last();
    EXPECT_EQ(d.recordCount(), kFilas);
    d.close();

    // The where clause stops at row 5000, and there the divisor CodigoCuentas - 5000 is zero, so
    // fetching that row fails.
    d.selectSql = QStringList{"select CodigoCuentas, 1 / (CodigoCuentas - 5000) as Parte from Cuentas",
                              "where CodigoCuentas < 5000 or CodigoCuentas = 5000"};
    d.open();
    d.readAhead();
    // Starts at 1 for the row already current after open. Each successful next adds one, and the
    // kFilas bound ends the loop if no error comes.
    int antes = 1;
    const QString fallo = mensajeDe([&] {
        for (d.next(); !d.eof() && antes < kFilas; d.next()) ++antes;
    });
    EXPECT_FALSE(fallo.isEmpty());
    // Rows 1 to 4999 arrive before the error is thrown out of next().
    EXPECT_EQ(antes, 4999) << fallo.toStdString();
    d.close();
    t.commit();
}
