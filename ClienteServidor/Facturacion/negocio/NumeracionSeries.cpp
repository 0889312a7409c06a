/*
 * Registers sales document numbers in NumerosCuentas so that each number is taken only once across
 * workstations. TomaNumero starts from the number given and moves on with SiguienteDocumento until
 * Registra succeeds. Registra looks in the header table, inserts the registration under a
 * savepoint, then looks again, rolling back to the savepoint whenever the number proves taken. The
 * registration stays in the caller's transaction, so that transaction's commit or rollback
 * decides. Ultimo and Propuesta read the series' highest number to suggest the next one, and
 * Existe checks a single number; when given no transaction, each uses a read-only transaction of
 * its own.
 */
#include "ClienteServidor/Facturacion/negocio/NumeracionSeries.h"

#include "ClienteServidor/Facturacion/negocio/RegistroNegocio.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/Reintentos.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/Transaction.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace NumeracionSeries {

namespace {

// The savepoint name is shared by every Registra call. Each call releases the savepoint or rolls
// back to it before answering, so one call's savepoint is never still open when the next call sets
// it.
const QString kPunto = QStringLiteral("NumeroCabVentas");

// Runs a statement that has no parameters and no result to read, such as the savepoint commands.
void Ejecuta(fb::Attachment& db, fb::Transaction& tr, const QString& sql) {
    fb::Statement s(&db, &tr);
    s.setSql(sql);
    s.execQuery();
}

// The column's name comes from this fixed list, never from what was typed.
QString NombreColumna(Columna c) {
    switch (c) {
        case Albaran: return QStringLiteral("Albaran");
        case Factura: return QStringLiteral("Factura");
        case Ticket: return QStringLiteral("Ticket");
    }
    return QString();
}

}  // namespace

ColumnaNumerada DeCabVentas(const QString& Periodo, Columna c) {
    // Indexed by the enum's value: Albaran 0 gives "VA", Factura 1 gives "VF", Ticket 2 gives
    // "VT". The order of this list must follow the order of Columna.
    static const char* const kClases[] = {"VA", "VF", "VT"};
    return {QStringLiteral("CabVentas"), NombreColumna(c), QString::fromLatin1(kClases[c]), Periodo};
}

namespace {

// The number stored in NumerosCuentas is built from the counter, which is characters 2 to 6 of
// Numero, and the last four characters of the period. For example, "A00042" with period "2000"
// gives 2000*100000+42 = 200000042. Without a period, it gives just 42.
qint32 Registro(const ColumnaNumerada& c, const QString& Numero) {
    const qint32 contador = FuncionesTexto::TextoToEntero(Numero.mid(1, 5));
    if (c.Periodo.isEmpty()) return contador;
    return FuncionesTexto::TextoToEntero(c.Periodo.right(4)) * 100000 + contador;
}

bool EnTabla(fb::Attachment& db, fb::Transaction& tr, const ColumnaNumerada& c, const QString& Numero) {
    fb::Statement s(&db, &tr);
    QStringList sql{QStringLiteral("Select ") + c.Columna + QStringLiteral(" From ") + c.Tabla,
                    QStringLiteral("Where ") + c.Columna + QStringLiteral(" = :InNumero")};
    if (!c.Periodo.isEmpty()) sql << QStringLiteral("  and Periodo = :InPeriodo");
    s.setSql(sql);
    s.param(QStringLiteral("InNumero")).setString(Numero);
    if (!c.Periodo.isEmpty()) s.param(QStringLiteral("InPeriodo")).setString(c.Periodo);
    s.execQuery();
    const bool hay = !s.eof();
    s.close();
    return hay;
}

// A key violation, or a write conflict with another transaction's uncommitted row, both mean the
// number is being taken elsewhere. Any other database error is not absorbed.
bool Ocupado(const fb::Error& e) {
    return e.isConstraintViolation() || fb::classifyWriteFailure(e) == fb::WriteFailure::Conflict;
}

// Registers the number unless a row has it or another workstation is registering it. The second
// look closes the gap in which another save committed the same number after the first.
bool Registra(fb::Attachment& db, fb::Transaction& tr, const ColumnaNumerada& c, const QString& Numero) {
    if (EnTabla(db, tr, c, Numero)) return false;
    Ejecuta(db, tr, QStringLiteral("savepoint ") + kPunto);
    try {
        fb::Statement s(&db, &tr);
        s.setSql(QStringList{QStringLiteral("update or insert into NumerosCuentas( Clase, Numero )"),
                             QStringLiteral("  values( :InClase, :InNumero ) matching( Clase, Numero )")});
        // The class is the column's two letters followed by the series letter, so a Factura
        // numbered "A00042" registers under "VFA".
        s.param(QStringLiteral("InClase")).setString(c.Clase + Numero.left(1));
        s.param(QStringLiteral("InNumero")).setInteger(Registro(c, Numero));
        s.execQuery();
    } catch (const fb::Error& e) {
        if (!Ocupado(e)) throw;
        qCInfo(lcNegocio, "%s %s tomado por otro puesto", qUtf8Printable(c.Columna), qUtf8Printable(Numero));
        // This undoes only the failed insert; the caller's earlier work in tr stays.
        Ejecuta(db, tr, QStringLiteral("rollback to savepoint ") + kPunto);
        return false;
    }
    if (EnTabla(db, tr, c, Numero)) {
        Ejecuta(db, tr, QStringLiteral("rollback to savepoint ") + kPunto);
        return false;
    }
    Ejecuta(db, tr, QStringLiteral("release savepoint ") + kPunto);
    return true;
}

}  // namespace

QString TomaNumero(fb::Attachment& db, fb::Transaction& tr, const QString& Periodo, Columna c, const QString& Numero) {
    return TomaNumero(db, tr, DeCabVentas(Periodo, c), Numero);
}

QString TomaNumero(fb::Attachment& db, fb::Transaction& tr, const ColumnaNumerada& c, const QString& Numero) {
    QString n = Numero;
    while (!Registra(db, tr, c, n)) n = FuncionesTexto::SiguienteDocumento(n);
    return n;
}

bool RegistraNumero(fb::Attachment& db, fb::Transaction& tr, const ColumnaNumerada& c, const QString& Numero) {
    return Registra(db, tr, c, Numero);
}

QString Ultimo(fb::Attachment& db, fb::Transaction& tr, const ColumnaNumerada& c, const QString& Serie) {
    fb::Statement s(&db, &tr);
    QStringList sql{QStringLiteral("select Max( ") + c.Columna + QStringLiteral(" ) from ") + c.Tabla,
                    QStringLiteral("where ") + c.Columna + QStringLiteral(" starting with :InSerie")};
    if (!c.Periodo.isEmpty()) sql << QStringLiteral("  and Periodo = :InPeriodo");
    s.setSql(sql);
    s.param(QStringLiteral("InSerie")).setString(Serie);
    if (!c.Periodo.isEmpty()) s.param(QStringLiteral("InPeriodo")).setString(c.Periodo);
    s.execQuery();
    // No row, or a NULL maximum when no number starts with the series, both count as an empty
    // series.
    const QString maximo = s.eof() || s.field(0).isNull() ? QString() : s.field(0).asString().trimmed();
    s.close();
    // An empty series starts at Serie followed by "00000", so Propuesta's next number follows on
    // from it. The result is cut to FuncionesTexto::LongitudCorta characters.
    return (maximo.isEmpty() ? Serie + QStringLiteral("00000") : maximo).left(FuncionesTexto::LongitudCorta);
}

QString Ultimo(fb::Attachment& db, const ColumnaNumerada& c, const QString& Serie) {
    // The read-only, read_committed, nowait transaction sees only committed numbers and does not
    // wait on locks.
    fb::TransactionGuard lectura(db, {QStringLiteral("read_committed"), QStringLiteral("rec_version"),
                                      QStringLiteral("nowait"), QStringLiteral("read")});
    const QString u = Ultimo(db, lectura.transaction(), c, Serie);
    lectura.commit();
    return u;
}

QString Propuesta(fb::Attachment& db, const ColumnaNumerada& c, const QString& Serie) {
    return FuncionesTexto::SiguienteDocumento(Ultimo(db, c, Serie));
}

bool Existe(fb::Attachment& db, const ColumnaNumerada& c, const QString& Numero) {
    fb::TransactionGuard lectura(db, {QStringLiteral("read_committed"), QStringLiteral("rec_version"),
                                      QStringLiteral("nowait"), QStringLiteral("read")});
    const bool hay = EnTabla(db, lectura.transaction(), c, Numero);
    lectura.commit();
    return hay;
}

}  // namespace NumeracionSeries
