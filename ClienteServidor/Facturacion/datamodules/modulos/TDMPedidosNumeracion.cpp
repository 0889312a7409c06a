// Keys of new order rows from their procedures.
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMPedidos.h"
#include "IBObjetos/db/TransactionGuard.h"

// Runs a stored procedure in a transaction of its own and reads the key it returns. Ejecuta first
// commits anything left open on the procedure's transaction, then lets the caller set inputs,
// executes and commits. NuevaClave reads the output COD as a double.
void TDMPedidos::Ejecuta(TProcedimiento& Procedimiento, const std::function<void(TProcedimiento&)>& Asigna) {
    fb::Transaction& tr = Procedimiento.Transaccion();
    if (tr.active()) tr.commit();
    fb::TransactionGuard guarda(tr);
    if (Asigna) Asigna(Procedimiento);
    Procedimiento.ExecProc();
    guarda.commit();
}

double TDMPedidos::NuevaClave(TProcedimiento& Procedimiento) {
    Ejecuta(Procedimiento);
    return Procedimiento.Salida(QStringLiteral("COD")).asDouble();
}
