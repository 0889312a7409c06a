// Statements against a real embedded database (dialect 1, ISO8859_1, connection UTF8): parameters,
// every column type the system uses, Spanish texts, conversions and the server's errors.
#include "IBObjetos/db/Statement.h"

#include <gtest/gtest.h>
#include <ibase.h>
#include <iberror.h>

#include <vector>

#include "IBObjetos/db/Attachment.h"
#include "tests/support/BaseDatosPrueba.h"

using namespace fb;

namespace {

// Letters that ISO8859_1 holds, one byte each there: 23 characters, which UTF-8 would store in 33
// bytes since ten of them take two. Its size is the expected octet_length.
const QString kEspanol = QString::fromUtf8("Año, señal, ÁÉÍÓÚ ü Ñ ç");

// Every test gets a fresh database from BaseDatosPrueba, with Tipos created in SetUp.
class StatementTest : public ::testing::Test {
protected:
    void SetUp() override {
        // "date" in dialect 1 is a timestamp; numeric(15,2) is kept as a double.
        b.ejecuta(
            "create table Tipos (Id integer not null primary key, Cod char(10), Nombre varchar(40),"
            " Pequeno smallint, Entero integer, Doble double precision, Importe numeric(9,2),"
            " Grande numeric(15,2), Fecha date, Notas blob sub_type 1, Datos blob sub_type 0)");
    }

    // Counts in a transaction of its own, so rows that the test's transaction has not committed
    // yet are not seen.
    int cuenta(const QString& where = QString()) {
        Transaction t(&b.db());
        Statement s(&b.db(), &t);
        s.setSql("select count(*) from Tipos" + (where.isEmpty() ? QString() : " where " + where));
        s.execQuery();
        return s.field(0).asInteger();
    }

    pruebas::BaseDatosPrueba b;
};

TEST_F(StatementTest, namedParamsRepeatedAndCaseInsensitive) {
    Transaction t(&b.db());
    Statement s(&b.db(), &t);
    // Names match without regard to case: the three spellings are one parameter, so paramCount is
    // 2 and setting VALOR fills Id, Entero and Pequeno alike.
    s.setSql("insert into Tipos (Id, Entero, Pequeno, Nombre) values (:Valor, :valor, :VALOR, :Nombre)");
    EXPECT_EQ(s.paramCount(), 2);
    EXPECT_TRUE(s.hasParam("vAlOr"));
    EXPECT_FALSE(s.hasParam("Otro"));
    EXPECT_THROW(s.param("Otro"), Error);
    s.param("VALOR").setInteger(7);
    s.param("nombre").setString("siete");
    s.execQuery();

    // :id and :ID again make one parameter, filled by the single setInteger.
    s.setSql("select Id, Entero, Pequeno, Nombre as Alias from Tipos where Id = :id and Entero = :ID");
    s.param("Id").setInteger(7);
    s.execQuery();
    ASSERT_FALSE(s.eof());
    EXPECT_EQ(s.field("id").asInteger(), 7);
    EXPECT_EQ(s.field("ENTERO").asInteger(), 7);
    EXPECT_EQ(s.field("pequeno").asInteger(), 7);
    EXPECT_EQ(s.field("alias").asString(), "siete");
    // Once a column has an alias, fields are found only by that alias. Index 9 is past the four
    // columns, and both lookups throw.
    EXPECT_EQ(s.fieldIndex("Nombre"), -1);  // only the alias names the column
    EXPECT_THROW(s.field("Nombre"), Error);
    EXPECT_THROW(s.field(9), Error);
}

TEST_F(StatementTest, nullsGoInAndComeOut) {
    Transaction t(&b.db());
    Statement ins(&b.db(), &t);
    ins.setSql(
        "insert into Tipos (Id, Cod, Nombre, Pequeno, Entero, Doble, Importe, Grande, Fecha, Notas, Datos)"
        " values (:Id, :Cod, :Nombre, :Pequeno, :Entero, :Doble, :Importe, :Grande, :Fecha, :Notas, :Datos)");
    // First a row with values, then the same prepared statement with nulls: nothing may linger.
    for (int i = 0; i < ins.paramCount(); ++i) ins.paramAt(i).setString("1");
    // "1" suits every other column, blobs included, but not a date, so Fecha gets a dd/mm/yy text.
    ins.param("Fecha").setString("01/01/24");
    ins.execQuery();
    // The same prepared statement is reused with nulls after values; every column of row 2 must
    // come back null.
    for (int i = 0; i < ins.paramCount(); ++i) ins.paramAt(i).setNull();
    ins.param("Id").setInteger(2);
    ins.param("Fecha").setDateTime(QDateTime());  // an empty date is a null
    ins.execQuery();

    Statement s(&b.db(), &t);
    s.setSql("select * from Tipos where Id = 2");
    s.execQuery();
    ASSERT_FALSE(s.eof());
    // Column 0 is Id, which holds 2, so the check starts at 1.
    for (int i = 1; i < s.fieldCount(); ++i) EXPECT_TRUE(s.field(i).isNull()) << s.columns()[size_t(i)].name.toStdString();
    // 0 before the commit and 1 after, since cuenta reads through another transaction.
    EXPECT_EQ(cuenta("Cod is null and Notas is null and Fecha is null"), 0);  // other transaction
    t.commit();
    EXPECT_EQ(cuenta("Cod is null and Notas is null and Fecha is null"), 1);
}

TEST_F(StatementTest, everyDialectOneTypeRoundTrips) {
    // The table is 200 KB, past 64 KB. Since 7 shares no factor with 256, i * 7 % 256 runs through
    // all 256 byte values, zero included; e.g. i = 37 gives 259 % 256 = 3.
    QByteArray binario(200 * 1024, '\0');  // beyond 64KB, every byte value, zeros included
    for (int i = 0; i < binario.size(); ++i) binario[i] = static_cast<char>(i * 7 % 256);
    QString largo;
    while (largo.size() < 70000) largo += kEspanol + '\n';

    const struct {
        int id;
        QString cod;
        QString nombre;
        qint64 pequeno, entero;
        double doble, importe, grande;
        QDateTime fecha;
        // Row 1 holds the smallint minimum, the integer maximum and milliseconds. Row 2 holds the
        // opposite ends, a leap day and a text longer than 64 KB. Row 3 holds a Cod that fills all
        // ten characters, empty texts and zeros.
        QString notas;
    } filas[] = {
        {1, "AB", "Nombre", -32768, 2147483647, 1.0 / 3.0, 1234567.89, 1234567890123.45,
         QDateTime(QDate(2024, 12, 31), QTime(23, 59, 58, 125)), "Nota"},
        {2, "  AB", kEspanol, 32767, -2147483647 - 1, -1e-300, -0.01, -0.05,
         QDateTime(QDate(2024, 2, 29), QTime(0, 0)), largo},
        {3, "0123456789", "", 0, 0, 0.0, 9999999.99, 1e13,
         QDateTime(QDate(1850, 6, 1), QTime(12, 0, 0, 1)), ""},  // before Firebird's day zero
    };

    Transaction t(&b.db());
    Statement ins(&b.db(), &t);
    ins.setSql(
        "insert into Tipos (Id, Cod, Nombre, Pequeno, Entero, Doble, Importe, Grande, Fecha, Notas, Datos)"
        " values (:Id, :Cod, :Nombre, :Pequeno, :Entero, :Doble, :Importe, :Grande, :Fecha, :Notas, :Datos)");
    for (const auto& f : filas) {
        ins.param("Id").setInteger(f.id);
        ins.param("Cod").setString(f.cod);
        ins.param("Nombre").setString(f.nombre);
        ins.param("Pequeno").setInteger(f.pequeno);
        ins.param("Entero").setInteger(f.entero);
        ins.param("Doble").setDouble(f.doble);
        ins.param("Importe").setDouble(f.importe);
        ins.param("Grande").setDouble(f.grande);
        ins.param("Fecha").setDateTime(f.fecha);
        ins.param("Notas").setString(f.notas);
        // Row 1 gets the large binary; the others a single byte equal to their Id.
        ins.param("Datos").setBytes(f.id == 1 ? binario : QByteArray(1, char(f.id)));
        ins.execQuery();
    }
    t.commit();

    Statement s(&b.db(), &t);
    s.setSql("select * from Tipos order by Id");
    s.execQuery();
    for (const auto& f : filas) {
        ASSERT_FALSE(s.eof()) << f.id;
        SCOPED_TRACE(f.id);
        EXPECT_EQ(s.field("Id").asInteger(), f.id);
        EXPECT_EQ(s.field("Cod").asString(), f.cod);  // trailing pad trimmed, leading blanks kept
        EXPECT_EQ(s.field("Nombre").asString(), f.nombre);
        EXPECT_EQ(s.field("Pequeno").asInt64(), f.pequeno);
        EXPECT_EQ(s.field("Entero").asInt64(), f.entero);
        // Doble is compared exactly, as the double must come back bit for bit. The numeric columns
        // allow the last bits to differ.
        EXPECT_EQ(s.field("Doble").asDouble(), f.doble);
        EXPECT_DOUBLE_EQ(s.field("Importe").asDouble(), f.importe);
        EXPECT_DOUBLE_EQ(s.field("Grande").asDouble(), f.grande);
        EXPECT_EQ(s.field("Fecha").asDateTime(), f.fecha);
        EXPECT_EQ(s.field("Notas").asString(), f.notas);
        EXPECT_EQ(s.field("Datos").asBytes(), f.id == 1 ? binario : QByteArray(1, char(f.id)));
        s.next();
    }
    EXPECT_TRUE(s.eof());
    // After reading past the last row, recordCount is 3 and a further next returns false.
    EXPECT_EQ(s.recordCount(), 3);
    EXPECT_FALSE(s.next());

    const auto& cols = s.columns();
    // Both char and varchar map to String with their size in characters. numeric maps to Float,
    // date to DateTime, a text blob to Memo and a binary blob to Blob.
    EXPECT_EQ(cols[1].fieldType(), FieldType::String);
    EXPECT_EQ(cols[1].size(), 10);
    EXPECT_EQ(cols[2].size(), 40);
    EXPECT_EQ(cols[3].fieldType(), FieldType::SmallInt);
    EXPECT_EQ(cols[4].fieldType(), FieldType::Integer);
    EXPECT_EQ(cols[6].fieldType(), FieldType::Float);
    EXPECT_EQ(cols[7].fieldType(), FieldType::Float);
    EXPECT_EQ(cols[8].fieldType(), FieldType::DateTime);
    EXPECT_EQ(cols[9].fieldType(), FieldType::Memo);
    EXPECT_EQ(cols[10].fieldType(), FieldType::Blob);
}

// The server must hold the texts in ISO8859_1 (one byte a letter, equal to the same literal), not
// UTF-8 bytes that only look right when read back through this layer.
TEST_F(StatementTest, spanishTextsAreStoredAsIso8859_1) {
    Transaction t(&b.db());
    Statement s(&b.db(), &t);
    s.setSql("insert into Tipos (Id, Cod, Nombre, Notas) values (1, :Cod, :Nombre, :Notas)");
    s.param("Cod").setString("Ñandú");
    s.param("Nombre").setString(kEspanol);
    s.param("Notas").setString(kEspanol);
    s.execQuery();

    // The literals are written into the SQL text itself, so a match shows the stored value equals
    // what the server makes of the same letters.
    s.setSql(
        "select octet_length(Nombre), octet_length(Notas), octet_length(Cod), Nombre, Notas, Cod,"
        " upper(Nombre) from Tipos where Nombre = '" + kEspanol + "' and Cod = 'Ñandú'"
        " and cast(Notas as varchar(100)) = '" + kEspanol + "'");
    s.execQuery();
    ASSERT_FALSE(s.eof());
    // octet_length equal to the 23 characters shows one byte a letter; UTF-8 bytes would give 33.
    EXPECT_EQ(s.field(0).asInteger(), kEspanol.size());
    EXPECT_EQ(s.field(1).asInteger(), kEspanol.size());
    EXPECT_EQ(s.field(2).asInteger(), 10);  // char(10): padded, one byte a letter
    EXPECT_EQ(s.field(3).asString(), kEspanol);
    EXPECT_EQ(s.field(4).asString(), kEspanol);
    EXPECT_EQ(s.field(5).asString(), "Ñandú");
    // upper runs on the server and raises the accented letters too.
    EXPECT_EQ(s.field(6).asString(), QString::fromUtf8("AÑO, SEÑAL, ÁÉÍÓÚ Ü Ñ Ç"));
}

TEST_F(StatementTest, textLongerThanColumnIsTheServersTruncationError) {
    Transaction t(&b.db());
    Statement s(&b.db(), &t);
    s.setSql("insert into Tipos (Id, Nombre, Cod) values (:Id, :Nombre, :Cod)");
    // Forty letters that take two bytes each in UTF-8 still fit forty characters.
    s.param("Id").setInteger(1);
    // Forty copies of one two-byte letter fill Nombre exactly, and ten fill Cod, so this insert
    // succeeds.
    s.param("Nombre").setString(QString(40, QChar(0xF1)));
    s.param("Cod").setString(QString(10, QChar(0xD1)));
    s.execQuery();

    const struct {
        const char* param;
        QString valor;
    } casos[] = {{"Nombre", QString(41, 'x')}, {"Nombre", QString(41, QChar(0xF1))}, {"Cod", "01234567890"},
                 {"Nombre", QString(40000, 'x')}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.valor.size());
        // All three are reset each pass, so only the case's parameter is too long.
        s.param("Id").setInteger(2);
        s.param("Nombre").setString("x");
        s.param("Cod").setString("x");
        s.param(c.param).setString(c.valor);
        try {
            s.execQuery();
            ADD_FAILURE() << "sin error";
        } catch (const Error& e) {
            EXPECT_EQ(e.sqlCode(), -802) << e.message().toStdString();
            EXPECT_TRUE(e.hasGds(isc_string_truncation)) << e.message().toStdString();
        }
    }
    s.setSql("select Nombre, Cod from Tipos");
    s.execQuery();
    // Only the first row exists: none of the failed inserts left anything.
    EXPECT_EQ(s.field(0).asString(), QString(40, QChar(0xF1)));
    EXPECT_EQ(s.field(1).asString(), QString(10, QChar(0xD1)));
    s.next();
    EXPECT_TRUE(s.eof());
    t.commit();

    // Over a UTF8 connection a text parameter carries at most 8191 characters (four bytes each
    // in the message): that many go in; one more is refused, never cut.
    b.ejecuta("create table Largo (Texto varchar(10000))");
    s.setSql("insert into Largo (Texto) values (:Texto)");
    // 8191 × 4 = 32764 bytes fit the message, and 8192 × 4 = 32768 do not.
    s.param("Texto").setString(QString(8191, QChar(0xF1)));
    s.execQuery();
    // Plain letters are refused too from 8192 on, since the limit counts characters at four bytes
    // each, not the bytes the text really needs.
    for (int largo : {8192, 10000, 40000}) {
        s.param("Texto").setString(QString(largo, 'x'));
        try {
            s.execQuery();
            ADD_FAILURE() << largo << " sin error";
        } catch (const Error& e) {
            EXPECT_TRUE(e.hasGds(isc_string_truncation)) << e.message().toStdString();
        }
    }
    s.setSql("select char_length(Texto) from Largo");
    s.execQuery();
    EXPECT_EQ(s.field(0).asInteger(), 8191);
    s.next();
    EXPECT_TRUE(s.eof());
}

// A character the database's set cannot hold is refused before the engine's bare "Cannot
// transliterate", naming it, whether the text was to be saved or searched for; what the set
// holds goes through, and a binary blob takes anything.
TEST_F(StatementTest, characterTheDatabaseCannotHoldIsRefusedByName) {
    struct Caso {
        const char* que;
        QString sql;
        QString texto;
        QString caracter;  // empty: it goes through
    };
    const QString inserta = "insert into Tipos (Id, Nombre) values (1, :Texto)";
    const std::vector<Caso> casos = {
        {"euro en un varchar", inserta, "Precio 5 €", "€ (U+20AC)"},
        {"ideograma en un memo", "insert into Tipos (Id, Notas) values (1, :Texto)", "ok 中文", "中 (U+4E2D)"},
        {"emoji en una búsqueda", "select count(*) from Tipos where Nombre like :Texto", "%😀%", "😀 (U+1F600)"},
        {"emoji en un char", "insert into Tipos (Id, Cod) values (1, :Texto)", "a😀", "😀 (U+1F600)"},
        {"lo que Latin-1 tiene", inserta, "Ñandú ª º ¿¡ «» ü ç · ½ ×", ""},
        {"un blob binario", "insert into Tipos (Id, Datos) values (1, :Texto)", "😀 €", ""},
    };
    // Each case runs and rolls back in a transaction of its own; the count of 0 afterwards shows
    // nothing stayed.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        Transaction t(&b.db());
        Statement s(&b.db(), &t);
        s.setSql(c.sql);
        s.param("Texto").setString(c.texto);
        if (c.caracter.isEmpty()) {
            EXPECT_NO_THROW(s.execQuery());
        } else {
            try {
                s.execQuery();
                ADD_FAILURE() << "sin error";
            } catch (const Error& e) {
                // The message names the character and its code point in U+ form, for saving and
                // searching alike.
                EXPECT_EQ(e.message(), "El Carácter " + c.caracter + " No se Puede Grabar ni Buscar en la Base de Datos ...");
                EXPECT_TRUE(e.hasGds(isc_transliteration_failed));
            }
        }
        t.rollback();
    }
    EXPECT_EQ(cuenta(), 0);

    // A database in UTF8 holds them all.
    Attachment utf8;
    utf8.setDatabaseName(b.carpeta().fichero("UTF8.FDB"));
    pruebas::credencialesPrueba(utf8);
    // Added to the attachment's parameters before createDatabase, so the new database is made in
    // UTF8; it lives in the test folder and is dropped at the end.
    utf8.params() << "set_db_charset=UTF8";
    utf8.createDatabase();
    {
        Transaction t(&utf8);
        Statement s(&utf8, &t);
        s.setSql("select cast(:Texto as varchar(20)) from rdb$database");
        s.param("Texto").setString("😀 € 中");
        s.execQuery();
        EXPECT_EQ(s.field(0).asString(), "😀 € 中");
        t.rollback();
    }
    utf8.dropDatabase();
}

TEST_F(StatementTest, textParamsConvertWithTheSystemsFormats) {
    Transaction t(&b.db());
    Statement s(&b.db(), &t);
    s.setSql("insert into Tipos (Id, Pequeno, Entero, Doble, Importe, Grande, Fecha, Nombre)"
             " values (:Id, :Pequeno, :Entero, :Doble, :Importe, :Grande, :Fecha, :Nombre)");
    // Text parameters are read in the system's forms: outer blanks ignored, "." groups thousands
    // and "," marks decimals, and dates are dd/mm/yy with an optional time.
    s.param("Id").setString(" 1 ");
    s.param("Pequeno").setString("-12");
    s.param("Entero").setString("1.234");  // "." alone is read as the decimal point
    s.param("Doble").setString("1.234,5");
    s.param("Importe").setString("1.234,56");
    s.param("Grande").setString("-1.234.567.890,12");
    s.param("Fecha").setString("31/12/24 10:30");
    s.param("Nombre").setDouble(12.5);  // numbers into texts take the system's form too
    s.execQuery();

    s.setSql("select Pequeno, Entero, Doble, Importe, Grande, Fecha, Nombre from Tipos where Id = 1");
    s.execQuery();
    ASSERT_FALSE(s.eof());
    EXPECT_EQ(s.field(0).asInteger(), -12);
    // "1.234" read as 1.234 stores 1 in an integer column.
    EXPECT_EQ(s.field(1).asInteger(), 1);
    EXPECT_DOUBLE_EQ(s.field(2).asDouble(), 1234.5);
    EXPECT_DOUBLE_EQ(s.field(3).asDouble(), 1234.56);
    EXPECT_DOUBLE_EQ(s.field(4).asDouble(), -1234567890.12);
    EXPECT_EQ(s.field(5).asDateTime(), QDateTime(QDate(2024, 12, 31), QTime(10, 30)));
    // 12.5 sent to a text column comes back with a decimal comma, "12,5".
    EXPECT_EQ(s.field(6).asString(), "12,5");

    // A select compares in the same forms.
    s.setSql("select count(*) from Tipos where Fecha >= :Desde and Importe = :Importe");
    s.param("Desde").setString("31/12/24");
    s.param("Importe").setString("1.234,56");
    s.execQuery();
    EXPECT_EQ(s.field(0).asInteger(), 1);

    // Texts that read as no number or date stop before anything is sent.
    s.setSql("insert into Tipos (Id, Importe, Fecha) values (2, :Importe, :Fecha)");
    s.param("Importe").setString("doce");
    s.param("Fecha").setString("31/12/24");
    // "doce" is no number and 31/02/24 no date; both throw before sending, and no row with Id 2
    // exists.
    EXPECT_THROW(s.execQuery(), Error);
    s.param("Importe").setString("12");
    s.param("Fecha").setString("31/02/24");
    EXPECT_THROW(s.execQuery(), Error);
    EXPECT_EQ(cuenta("Id = 2"), 0);
}

// A value too big for a whole-number column must fail, not wrap round to another number.
TEST_F(StatementTest, numberOutOfRangeIsAnErrorNotAWrap) {
    Transaction t(&b.db());
    Statement s(&b.db(), &t);
    s.setSql("insert into Tipos (Id, Pequeno, Entero, Importe) values (1, :Pequeno, :Entero, :Importe)");
    const struct {
        const char* param;
        Value valor;
    } casos[] = {{"Pequeno", Value(qint64(70000))}, {"Pequeno", Value(-32769)},
                 {"Entero", Value(qint64(3000000000LL))}, {"Entero", Value(3e9)},
                 {"Entero", Value("99999999999")},       {"Importe", Value(30000000.0)},
                 {"Importe", Value("-21.474.837,00")},  {"Entero", Value(1e300)}};
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.param) + " " + c.valor.asString().toStdString());
        // Set back to 1 each pass, so only the case's parameter is out of range.
        s.param("Pequeno").setInteger(1);
        s.param("Entero").setInteger(1);
        s.param("Importe").setInteger(1);
        s.param(c.param).setValue(c.valor);
        try {
            s.execQuery();
            ADD_FAILURE() << "sin error";
        } catch (const Error& e) {
            EXPECT_FALSE(e.message().isEmpty());
        }
    }
    EXPECT_EQ(cuenta(), 0);
    // The edges themselves go through.
    s.param("Pequeno").setInteger(-32768);
    // Exactly the highest integer, given as a double, and Importe's highest value given as text.
    s.param("Entero").setValue(Value(2147483647.0));
    s.param("Importe").setString("21.474.836,47");
    s.execQuery();
    t.commit();
    EXPECT_EQ(cuenta("Pequeno = -32768 and Entero = 2147483647 and Importe = 21474836.47"), 1);
}

TEST_F(StatementTest, preparedOnceExecutedManyTimes) {
    Transaction t(&b.db());
    Statement ins(&b.db(), &t);
    ins.setSql("insert into Tipos (Id, Nombre, Importe) values (:Id, :Nombre, :Importe)");
    // Prepared once; the Param's address is kept to show the same parameter survives 200
    // executions.
    ins.prepare();
    Param* id = &ins.param("Id");
    for (int i = 1; i <= 200; ++i) {
        ins.param("Id").setInteger(i);
        // An odd i stores its own digits. An even i stores i % 40 letters, none when i is a
        // multiple of 40. Every third Importe is null.
        ins.param("Nombre").setString(i % 2 ? QString::number(i) : QString(i % 40, 'n'));
        if (i % 3) ins.param("Importe").setDouble(i / 100.0);
        else ins.param("Importe").setNull();
        ins.execQuery();
        EXPECT_EQ(ins.rowsAffected(), 1);
    }
    EXPECT_TRUE(ins.prepared());
    EXPECT_EQ(&ins.param("ID"), id);  // still the statement prepared at first

    Statement s(&b.db(), &t);
    s.setSql("select count(*), sum(Importe), sum(char_length(Nombre)) from Tipos where Id between :a and :b");
    const struct {
        int a, b, n;
    } rangos[] = {{1, 200, 200}, {1, 3, 3}, {201, 300, 0}, {5, 5, 1}};
    for (const auto& r : rangos) {
        s.param("a").setInteger(r.a);
        s.param("b").setInteger(r.b);
        s.execQuery();
        EXPECT_EQ(s.field(0).asInteger(), r.n);
        double suma = 0;
        int letras = 0;
        // The expected count, sum and letters are worked out the same way, clipped at row 200, so
        // 201..300 expects no rows.
        for (int i = r.a; i <= std::min(r.b, 200); ++i) {
            if (i % 3) suma += i / 100.0;
            letras += i % 2 ? QString::number(i).size() : i % 40;
        }
        EXPECT_NEAR(s.field(1).asDouble(), suma, 1e-9);
        EXPECT_EQ(s.field(2).asInteger(), letras);
    }

    // Executing again while the cursor is open starts it over.
    s.setSql("select Id from Tipos where Id <= :n order by Id");
    s.param("n").setInteger(3);
    // Executing again while on row 2 restarts the cursor with n = 2: first row 1, then two rows
    // and the end.
    s.execQuery();
    s.next();
    EXPECT_EQ(s.field(0).asInteger(), 2);
    s.param("n").setInteger(2);
    s.execQuery();
    EXPECT_EQ(s.field(0).asInteger(), 1);
    s.next();
    s.next();
    EXPECT_TRUE(s.eof());
    EXPECT_EQ(s.recordCount(), 2);
}

TEST_F(StatementTest, executeProcedureGivesOneRow) {
    Transaction t(&b.db());
    Statement s(&b.db(), &t);
    s.setParamCheck(false);  // the body uses ":name" itself
    s.setSql(
        "create procedure PrDoble (A integer, T varchar(20)) returns (B integer, C varchar(30), D double precision)"
        " as begin B = :A * 2; C = :T || 'ñ'; D = null; end");
    s.execQuery();
    s.setSql(
        "create procedure PrSerie (N integer) returns (I integer) as begin I = 1;"
        " while (I <= N) do begin suspend; I = I + 1; end end");
    s.execQuery();
    t.commit();

    // Checking back on, so :A and :T become parameters again.
    s.setParamCheck(true);
    s.setSql("execute procedure PrDoble :A, :T");
    // execute procedure gives exactly one row of outputs: three fields, recordCount 1, and next
    // returns false.
    EXPECT_EQ(s.type(), StatementType::ExecProcedure);
    for (int a : {21, -4}) {
        s.param("A").setInteger(a);
        s.param("T").setString("Año");
        s.execQuery();
        ASSERT_FALSE(s.eof());
        EXPECT_EQ(s.recordCount(), 1);
        EXPECT_EQ(s.fieldCount(), 3);
        EXPECT_EQ(s.field("B").asInteger(), a * 2);
        EXPECT_EQ(s.field("C").asString(), "Añoñ");
        EXPECT_TRUE(s.field("D").isNull());
        EXPECT_FALSE(s.next());
        EXPECT_TRUE(s.eof());
    }

    s.setSql("select I from PrSerie(:N)");
    s.param("N").setInteger(4);
    s.execQuery();
    int n = 0;
    for (; !s.eof(); s.next()) EXPECT_EQ(s.field("I").asInteger(), ++n);
    EXPECT_EQ(n, 4);
}

TEST_F(StatementTest, rowsAffectedCountsChangedRows) {
    // Inserted and committed before the test's transaction starts.
    b.ejecuta("insert into Tipos (Id, Entero) values (1, 1)");
    b.ejecuta("insert into Tipos (Id, Entero) values (2, 1)");
    b.ejecuta("insert into Tipos (Id, Entero) values (3, 2)");
    Transaction t(&b.db());
    Statement s(&b.db(), &t);
    const struct {
        const char* sql;
        int filas;
        StatementType tipo;
    } casos[] = {
        {"update Tipos set Nombre = 'x' where Entero = 1", 2, StatementType::Update},
        {"update Tipos set Nombre = 'x' where Entero = 9", 0, StatementType::Update},
        {"insert into Tipos (Id) values (4)", 1, StatementType::Insert},
        {"delete from Tipos where Id >= 2", 3, StatementType::Delete},
    };
    // The last delete removes 2, 3 and the 4 inserted by the case before, in the same transaction:
    // 3 rows.
    for (const auto& c : casos) {
        s.setSql(c.sql);
        EXPECT_EQ(s.type(), c.tipo) << c.sql;
        s.execQuery();
        EXPECT_EQ(s.rowsAffected(), c.filas) << c.sql;
    }
}

TEST_F(StatementTest, serverErrorsCarrySqlAndGdsCodes) {
    b.ejecuta("insert into Tipos (Id) values (1)");
    Transaction t(&b.db());
    Statement s(&b.db(), &t);
    s.setSql("insert into Tipos (Id) values (:Id)");
    s.param("Id").setInteger(1);
    try {
        s.execQuery();
        FAIL() << "sin error";
    } catch (const Error& e) {
        EXPECT_TRUE(e.isConstraintViolation());
        EXPECT_FALSE(e.isLockConflict());
        // A duplicate key is SQLCODE -803 with isc_unique_key_violation as the main code, and the
        // message names the table.
        EXPECT_EQ(e.sqlCode(), -803);
        EXPECT_TRUE(e.hasGds(isc_unique_key_violation));
        EXPECT_EQ(e.gdsCode(), isc_unique_key_violation);
        EXPECT_TRUE(e.message().contains("TIPOS")) << e.message().toStdString();
    }
    // The statement stays usable after the failure.
    s.param("Id").setInteger(2);
    s.execQuery();
    EXPECT_EQ(s.rowsAffected(), 1);

    const struct {
        const char* sql;
        int sqlCode;
        long gds;
        const char* texto;
    } casos[] = {
        {"selec * from Tipos", -104, isc_dsql_token_unk_err, "selec"},
        {"select * from NoExiste", -204, isc_dsql_relation_err, "NOEXISTE"},
        {"select NoExiste from Tipos", -206, 0, "NOEXISTE"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.sql);
        Statement m(&b.db(), &t);
        m.setSql(c.sql);
        try {
            m.execQuery();
            ADD_FAILURE() << "sin error";
        } catch (const Error& e) {
            EXPECT_EQ(e.sqlCode(), c.sqlCode);
            if (c.gds) {
                EXPECT_TRUE(e.hasGds(c.gds));
            }
            EXPECT_TRUE(e.message().contains(c.texto)) << e.message().toStdString();
            EXPECT_FALSE(e.isConstraintViolation());
        }
        // A statement that failed to prepare is left unprepared.
        EXPECT_FALSE(m.prepared());
    }
}

TEST_F(StatementTest, misuseIsReportedNotCrashed) {
    // A statement with no attachment, or with empty or blank SQL, throws Error.
    Statement sinBase;
    sinBase.setSql("select 1 from rdb$database");
    EXPECT_THROW(sinBase.execQuery(), Error);

    Statement vacia(&b.db());
    EXPECT_THROW(vacia.execQuery(), Error);
    vacia.setSql("   ");
    EXPECT_THROW(vacia.prepare(), Error);

    // Without a transaction of its own a statement uses the attachment's default one.
    Statement s(&b.db());
    s.setSql("select count(*) from Tipos");
    s.execQuery();
    // With no transaction given, the statement uses the attachment's default one and starts it.
    EXPECT_EQ(s.transaction(), &b.db().defaultTransaction());
    EXPECT_TRUE(b.db().defaultTransaction().active());
    EXPECT_EQ(s.field(0).asInteger(), 0);
    b.db().defaultTransaction().commit();
    EXPECT_FALSE(s.open());  // its cursor closed with the transaction
}

}  // namespace
