// A stored-procedure component of a data module: the procedure's name, the module's transaction
// it runs on, the input parameters it was declared with, and its outputs ("COD", the new key, for
// the key procedures) after a run. The call statement is built from the inputs the procedure
// itself has in the database, so a value always reaches the parameter of its name whatever the
// order; a component declared without parameters takes them from the procedure in the same way.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <initializer_list>

#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/Transaction.h"
#include "IBObjetos/db/Value.h"

class TProcedimiento {
public:
    TProcedimiento(fb::Transaction* transaccion, const char* procedimiento,
                   std::initializer_list<const char*> entradas = {});
    TProcedimiento(const TProcedimiento&) = delete;
    TProcedimiento& operator=(const TProcedimiento&) = delete;

    const QString StoredProcName;
    // The inputs as the component declares them (empty: taken from the procedure).
    const QStringList Declarados;

    fb::Transaction& Transaccion() const { return *transaccion_; }
    // Builds the call from the procedure's inputs; again after a reconnection. Throws fb::Error
    // when the database has no such procedure.
    void Prepare();
    // The procedure's inputs, in its own order (prepares first).
    QStringList Entradas();
    // An input by name, not case-sensitive ("InPeriodo" or "INPERIODO").
    fb::Param& ParamByName(const QString& nombre);
    // Runs the call on the transaction, which the caller has started; nothing is committed here.
    void ExecProc();
    // Runs the call the modules' way: commits the transaction when active, starts it, lets Asigna
    // set the inputs, executes and commits. A failure rolls the transaction back and is passed on.
    void Ejecuta(const std::function<void(TProcedimiento&)>& Asigna = {});
    // An output of the last run ("COD").
    const fb::Value& Salida(const QString& nombre) const { return sentencia_.field(nombre); }

private:
    fb::Transaction* transaccion_;
    fb::Statement sentencia_;
    QStringList entradas_;
    const void* preparadoEn_ = nullptr;  // the connection the call was built on
};
