/*
 * Calls a stored procedure through a statement bound to the given transaction. Prepare reads from
 * the system tables whether the procedure exists and what its input names are, builds "execute
 * procedure" with one marker per input, and prepares it. That preparation is reused until the
 * connection handle changes. Entradas, ParamByName and ExecProc each call Prepare first, so any of
 * them can be the first call. Ejecuta runs a single call in a transaction it commits itself.
 */
#include "ClienteServidor/Facturacion/datamodules/modulos/Procedimiento.h"

#include "IBObjetos/db/Attachment.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace {

QStringList Lista(std::initializer_list<const char*> nombres) {
    QStringList l;
    for (const char* n : nombres) l << QString::fromLatin1(n);
    return l;
}

}  // namespace

// The transaction is dereferenced here to bind the statement to its database, so it must not be
// null.
TProcedimiento::TProcedimiento(fb::Transaction* transaccion, const char* procedimiento,
                               std::initializer_list<const char*> entradas)
    : StoredProcName(QString::fromLatin1(procedimiento)),
      Declarados(Lista(entradas)),
      transaccion_(transaccion),
      sentencia_(transaccion->database(), transaccion) {}

void TProcedimiento::Prepare() {
    fb::Attachment* db = transaccion_->database();
    if (!db)
        throw fb::Error(QStringLiteral("El procedimiento ") + StoredProcName +
                        QStringLiteral(" no tiene base de datos"));
    db->requireConnected();
    // The statement is prepared again after a reconnect, when the handle differs, or when it has
    // lost its preparation.
    if (preparadoEn_ == db->handle() && sentencia_.prepared()) return;

    // The procedure's own inputs, in its order, read on a transaction of their own so that the
    // component's transaction is left as the caller had it.
    QStringList entradas;
    bool existe = false;
    {
        fb::TransactionGuard lectura(*db, {QStringLiteral("read_committed"), QStringLiteral("rec_version"),
                                           QStringLiteral("nowait"), QStringLiteral("read")});
        fb::Statement s(db, &lectura.transaction());
        s.setSql(QStringLiteral("select count(*) from RDB$PROCEDURES where RDB$PROCEDURE_NAME = :Nombre"));
        // The catalogue holds unquoted names in upper case, so "GrabaStock" is looked up as
        // "GRABASTOCK".
        s.param(QStringLiteral("Nombre")).setString(StoredProcName.toUpper());
        s.execQuery();
        existe = s.field(0).asInt64() > 0;
        s.setSql(
            QStringLiteral("select trim( RDB$PARAMETER_NAME ) from RDB$PROCEDURE_PARAMETERS"
                           " where RDB$PROCEDURE_NAME = :Nombre and RDB$PARAMETER_TYPE = 0"
                           " order by RDB$PARAMETER_NUMBER"));
        s.param(QStringLiteral("Nombre")).setString(StoredProcName.toUpper());
        for (s.execQuery(); !s.eof(); s.next()) entradas << s.field(0).asString();
        lectura.commit();
    }
    if (!existe) throw fb::Error(QStringLiteral("No existe el procedimiento ") + StoredProcName);

    QStringList marcas;
    // Inputs A and B give "execute procedure P :A, :B". With no inputs the text is just "execute
    // procedure P".
    for (const QString& e : entradas) marcas << QLatin1Char(':') + e;
    // The names come from the database's own catalogue, not from anything typed.
    sentencia_.setSql(QStringLiteral("execute procedure ") + StoredProcName +
                      (marcas.isEmpty() ? QString() : QLatin1Char(' ') + marcas.join(QStringLiteral(", "))));
    // Preparing needs a transaction; one started only for it is ended again.
    const bool activa = transaccion_->active();
    sentencia_.prepare();
    // The commit happens only when prepare itself started the transaction, so a caller's open work
    // is left alone.
    if (!activa && transaccion_->active()) transaccion_->commit();
    entradas_ = entradas;
    // The handle is recorded last, so if preparing throws, the next call tries again.
    preparadoEn_ = db->handle();
}

QStringList TProcedimiento::Entradas() {
    Prepare();
    return entradas_;
}

fb::Param& TProcedimiento::ParamByName(const QString& nombre) {
    Prepare();
    // An unknown name throws an error that names both the procedure and the parameter.
    if (!sentencia_.hasParam(nombre))
        throw fb::Error(QStringLiteral("El procedimiento ") + StoredProcName +
                        QStringLiteral(" no tiene el parámetro ") + nombre);
    return sentencia_.param(nombre);
}

void TProcedimiento::ExecProc() {
    Prepare();
    sentencia_.execQuery();
}

void TProcedimiento::Ejecuta(const std::function<void(TProcedimiento&)>& Asigna) {
    fb::Transaction& tr = Transaccion();
    // Pending work on the component's transaction is committed first, so the guard starts a fresh
    // transaction. If Asigna or the call throws, the guard's commit is not reached.
    if (tr.active()) tr.commit();
    fb::TransactionGuard guarda(tr);
    if (Asigna) Asigna(*this);
    ExecProc();
    guarda.commit();
}
