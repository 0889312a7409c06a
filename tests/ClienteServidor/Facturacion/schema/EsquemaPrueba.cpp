/*
 * Supports the schema tests by swapping the message and progress services for recorders during a
 * test's life, aiming a schema context at a database file, and reading a database through an
 * attachment opened per call, with every column as trimmed text. The snapshot turns a schema into
 * sorted lines of system-table rows plus a row count for each catalogued table, so two databases
 * compare as string lists. Account placement is checked by prefix matching between an account and
 * the cells of the accounts lines.
 */
#include "EsquemaPrueba.h"

#include "ClienteServidor/Facturacion/catalogo/Catalogo.h"
#include "IBObjetos/db/Attachment.h"
#include "tests/support/FilasPrueba.h"
#include "tests/support/RutasPrueba.h"

namespace pruebas {

// The raw pointers are taken before the unique_ptrs are handed to the services, which then own the
// recorders; mensajes() and progreso() are valid only until the destructor installs replacements.
Registros::Registros() {
    auto m = std::make_unique<core::RegistroMensajes>();
    mensajes_ = m.get();
    core::ServicioMensajes::instala(std::move(m));
    auto p = std::make_unique<esquema::RegistroProgreso>();
    progreso_ = p.get();
    esquema::Progreso::instala(std::move(p));
    // An existing value for the starting data is left as it is, while the initial password
    // variable is always overwritten with the test password.
    if (!qEnvironmentVariableIsSet("DALMURO_DATOS_INICIALES")) qputenv("DALMURO_DATOS_INICIALES", QFile::encodeName(pruebas::DatosPrueba()));
    qputenv("DALMURO_PALABRA_PASO_INICIAL", kPalabraPasoPrueba);
}

Registros::~Registros() {
    // Installing a new message recorder and a null progress service replaces the ones this object
    // installed, so the references it handed out must not be used afterwards.
    core::ServicioMensajes::instala(std::make_unique<core::RegistroMensajes>());
    esquema::Progreso::instala(nullptr);
}

void ApuntaA(esquema::ContextoEsquema& ctx, const QString& carpeta, const QString& fichero) {
    ctx.ServidorInterBase = carpeta;
    // ServidorInterBase is set first because the full name is built from the context, whose server
    // prefix is the folder.
    ctx.DataFactu.setDatabaseName(ctx.NombreCompleto(fichero));
    credencialesPrueba(ctx.DataFactu);
}

namespace {

// Each row as its columns' trimmed texts.
std::vector<QStringList> Recortadas(fb::Attachment& db, const QString& sql) {
    std::vector<QStringList> filas;
    for (const FilaValores& f : Filas(db, sql)) {
        QStringList fila;
        // Every value passes through asString and trimmed, so padding of fixed-length system-table
        // columns never reaches the comparisons, and numbers come back as text.
        for (const fb::Value& v : f) fila << v.asString().trimmed();
        filas.push_back(fila);
    }
    return filas;
}

// The last attachment's detach makes the embedded engine shut the database down, and the next one
// loads it again: a snapshot of hundreds of queries goes through one attachment.
struct Conexion {
    fb::Attachment db;
    explicit Conexion(const QString& ruta) {
        db.setDatabaseName(ruta);
        credencialesPrueba(db);
        db.connect();
    }
};

}  // namespace

// Opens and closes one attachment per call, Valor included, whereas Instantanea runs all its
// queries through a single one.
std::vector<QStringList> Consulta(const QString& ruta, const QString& sql) {
    Conexion c(ruta);
    return Recortadas(c.db, sql);
}

QString Valor(const QString& ruta, const QString& sql) {
    const auto filas = Consulta(ruta, sql);
    // An empty result gives a null QString rather than an error; only the first column of the
    // first row is kept.
    return filas.empty() ? QString() : filas.front().value(0);
}

QStringList Instantanea(const QString& ruta) {
    Conexion c(ruta);
    QStringList s;
    const auto anade = [&](const QString& clase, const QString& sql) {
        for (const QStringList& f : Recortadas(c.db, sql)) s << clase + ": " + f.join(" | ");
    };
    // Every query is ordered, so two equal schemas give equal lists, and each line starts with its
    // class so a difference shows which kind of object changed.
    anade("columna",
          "select rf.rdb$relation_name, rf.rdb$field_name, f.rdb$field_type, f.rdb$field_length,"
          "       coalesce( rf.rdb$null_flag, 0 ), rf.rdb$field_position"
          "  from rdb$relation_fields rf join rdb$fields f on f.rdb$field_name = rf.rdb$field_source"
          "  join rdb$relations r on r.rdb$relation_name = rf.rdb$relation_name"
          " where coalesce( r.rdb$system_flag, 0 ) = 0"
          " order by 1, 2");
    // Constraints are recorded by table, type and column only, so the names the engine makes up
    // for them never enter the snapshot.
    anade("restriccion",
          "select c.rdb$relation_name, c.rdb$constraint_type, s.rdb$field_name"
          "  from rdb$relation_constraints c join rdb$index_segments s on s.rdb$index_name = c.rdb$index_name"
          " where c.rdb$constraint_type in ( 'PRIMARY KEY', 'FOREIGN KEY', 'UNIQUE' )"
          " order by 1, 2, 3");
    // Index names starting with RDB$ are skipped, leaving only indices with names of their own.
    anade("indice",
          "select i.rdb$relation_name, i.rdb$index_name, coalesce( i.rdb$index_type, 0 ), coalesce( i.rdb$unique_flag, "
          "0 ),"
          "       s.rdb$field_name, s.rdb$field_position"
          "  from rdb$indices i join rdb$index_segments s on s.rdb$index_name = i.rdb$index_name"
          " where coalesce( i.rdb$system_flag, 0 ) = 0 and i.rdb$index_name not starting with 'RDB$'"
          " order by 1, 2, 6");
    anade("generador",
          "select rdb$generator_name from rdb$generators where coalesce( rdb$system_flag, 0 ) = 0 order by 1");
    anade("excepcion", "select rdb$exception_name, rdb$message from rdb$exceptions order by 1");
    anade("procedimiento",
          "select rdb$procedure_name from rdb$procedures where coalesce( rdb$system_flag, 0 ) = 0 order by 1");
    anade("funcion", "select rdb$function_name from rdb$functions where coalesce( rdb$system_flag, 0 ) = 0 order by 1");
    anade("vista",
          "select rdb$relation_name from rdb$relations where rdb$view_blr is not null and coalesce( rdb$system_flag, 0 "
          ") = 0 order by 1");
    anade("trigger",
          "select rdb$trigger_name, rdb$relation_name from rdb$triggers where coalesce( rdb$system_flag, 0 ) = 0 order "
          "by 1");
    // Row counts cover only the catalogued tables; count(*) always yields one row, so front()
    // always has a value.
    for (const catalogo::DeclaracionTabla* t : catalogo::Todas())
        s << QStringLiteral("filas: %1 %2")
                 .arg(QString::fromLatin1(t->nombre),
                      Recortadas(c.db, QStringLiteral("select count(*) from ") + t->nombre).front().value(0));
    return s;
}

// Example: for account 4300 and cells {"430", "4309"}, the cell "430" takes it and debajo stays
// false; for account 430 the same line counts once and "4309" sets debajo. Once set, debajo stays
// true for the remaining lines.
int LineasConCuenta(const QString& cuenta, const QList<QStringList>& lineas, bool& debajo) {
    int n = 0;
    debajo = false;
    for (const QStringList& celdas : lineas) {
        bool esta = false;
        for (const QString& c : celdas) {
            esta = esta || cuenta.startsWith(c);
            debajo = debajo || (c.startsWith(cuenta) && c != cuenta);
        }
        n += esta ? 1 : 0;
    }
    return n;
}

}  // namespace pruebas
