/*
 * Shared helpers for the stock line services: column readers, converters that turn blank text or
 * an invalid date into null, and Escritura. Escritura builds the key-procedure call, the insert
 * and the update for one table, and remembers which statement Sentencia chose so that Ejecuta runs
 * it. Each Ejecuta needs a Sentencia call before it. Escribe hands the work to fb::runWrite. Borra
 * deletes the keys one at a time with a single statement.
 */
#include "ClienteServidor/Facturacion/negocio/stock/LineasStock.h"

#include "ClienteServidor/Facturacion/datamodules/modulos/Procedimiento.h"
#include "IBObjetos/db/Attachment.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/Reintentos.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/Transaction.h"

namespace LineasStock {

QDate Fecha(const fb::Statement& s, const char* Columna) {
    const fb::Value& v = s.field(QLatin1String(Columna));
    return v.isNull() ? QDate() : v.asDate();
}

fb::Value TextoONulo(const QString& t) { return t.trimmed().isEmpty() ? fb::Value::null() : fb::Value(t.trimmed()); }

fb::Value FechaONula(const QDate& d) { return d.isValid() ? fb::Value(d) : fb::Value::null(); }

QString DiaMes(const QString& Tecleado) {
    QString t = Tecleado;
    t.remove(QLatin1Char('/'));
    return t.trimmed();
}

// The three statements belong to the caller's transaction. ultima points at whichever of inserta
// or modifica the last Sentencia call returned, and stays null until then.
struct Escritura::Sentencias {
    fb::Statement clave, inserta, modifica;
    fb::Statement* ultima = nullptr;
    QString noExiste;
    Sentencias(fb::Transaction& t) : clave(t.database(), &t), inserta(t.database(), &t), modifica(t.database(), &t) {}
};

Escritura::Escritura(fb::Transaction& t, const TProcedimiento& Clave, const char* Tabla, const QStringList& Columnas,
                     const QString& NoExiste)
    : s_(std::make_unique<Sentencias>(t)) {
    const QString tabla = QLatin1String(Tabla);
    QStringList parametros, asignaciones;
    // With Columnas {"Articulo", "Unidades"}, the insert gets "Primario, Articulo, Unidades" and
    // ":InPrimario, :InArticulo, :InUnidades", and the update gets "Articulo = :InArticulo,
    // Unidades = :InUnidades".
    for (const QString& c : Columnas) {
        parametros << QStringLiteral(":In") + c;
        asignaciones << c + QStringLiteral(" = :In") + c;
    }
    s_->clave.setSql(QStringLiteral("execute procedure ") + Clave.StoredProcName);
    s_->inserta.setSql(QStringLiteral("insert into %1( Primario, %2 ) values( :InPrimario, %3 )")
                           .arg(tabla, Columnas.join(QStringLiteral(", ")), parametros.join(QStringLiteral(", "))));
    s_->modifica.setSql(QStringLiteral("update %1 set %2 where Primario = :InPrimario")
                            .arg(tabla, asignaciones.join(QStringLiteral(", "))));
    s_->noExiste = NoExiste;
}

Escritura::~Escritura() = default;

fb::Statement& Escritura::Sentencia(qint64& Primario) {
    if (Primario == 0) {
        // The key procedure returns its new key in COD, read as a double and cast to qint64. It is
        // closed straight away so the next new line can run it again.
        s_->clave.execQuery();
        Primario = static_cast<qint64>(s_->clave.field(QStringLiteral("COD")).asDouble());
        s_->clave.close();
        s_->ultima = &s_->inserta;
    } else {
        s_->ultima = &s_->modifica;
    }
    s_->ultima->param(QStringLiteral("InPrimario")).setInteger(Primario);
    return *s_->ultima;
}

void Escritura::Ejecuta() {
    fb::Statement& s = *s_->ultima;
    s.execQuery();
    const int filas = s.rowsAffected();
    s.close();
    // The statement is closed before the throw so it can still be reused. An insert that reports
    // no rows also throws NoExiste.
    if (filas == 0) throw fb::Error(s_->noExiste);
}

void Escribe(fb::Attachment& Db, const std::function<void(fb::Transaction&)>& Trabajo) { fb::runWrite(Db, Trabajo); }

void Borra(fb::Attachment& Db, const char* Tabla, const std::vector<qint64>& Primarios) {
    // An empty key list returns without opening a transaction.
    if (Primarios.empty()) return;
    Escribe(Db, [&](fb::Transaction& t) {
        fb::Statement s(t.database(), &t);
        s.setSql(QStringLiteral("delete from %1 where Primario = :InPrimario").arg(QLatin1String(Tabla)));
        for (const qint64 p : Primarios) {
            s.param(QStringLiteral("InPrimario")).setInteger(p);
            s.execQuery();
            s.close();
        }
    });
}

}  // namespace LineasStock
