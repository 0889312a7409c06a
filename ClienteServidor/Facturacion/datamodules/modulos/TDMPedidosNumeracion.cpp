// Keys of new order rows from their procedures, and the next number of an order series.
#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMPedidos.h"
#include "IBObjetos/core/TIBFunciones.h"
#include "IBObjetos/db/TransactionGuard.h"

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

QString TDMPedidos::SiguienteNumero(TDocumentoPedido Tipo, const QString& Serie) {
    using Ultimo = void (TDMFactu::*)(const QString&, QString&);
    Ultimo ultimo = nullptr;
    switch (Tipo) {
        case TDocumentoPedido::PedidoVentas: ultimo = &TDMFactu::UltimoPedidoVentas; break;
        case TDocumentoPedido::PresupuestoVentas: ultimo = &TDMFactu::UltimoPresupuestoVentas; break;
        case TDocumentoPedido::Modelo: ultimo = &TDMFactu::UltimoModelo; break;
        case TDocumentoPedido::OrdenVentas: ultimo = &TDMFactu::UltimaOrdenVentas; break;
        case TDocumentoPedido::Proforma: ultimo = &TDMFactu::UltimaProforma; break;
        case TDocumentoPedido::Reserva: ultimo = &TDMFactu::UltimaReserva; break;
        case TDocumentoPedido::PedidoCompras: ultimo = &TDMFactu::UltimoPedidoCompras; break;
        case TDocumentoPedido::PresupuestoCompras: ultimo = &TDMFactu::UltimoPresupuestoCompras; break;
    }
    QString numero;
    (DMFactu().*ultimo)(Serie, numero);
    return TIBFunciones::SiguienteDocumento(numero);
}
