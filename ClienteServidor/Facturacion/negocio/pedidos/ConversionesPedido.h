// What the serving window's conversions share: one writing transaction that a refusal rolls back
// whole, and a sales order line brought to what is left of it after serving.
#pragma once

#include <QString>
#include <functional>

#include "ClienteServidor/Facturacion/datamodules/modulos/FilasTabla.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMPedidos.h"
#include "ClienteServidor/Facturacion/negocio/comun/FilasConsulta.h"

namespace fb {
class Attachment;
class Transaction;
}  // namespace fb

namespace conversiones {

// Runs the work in one writing transaction on db (the access layer's retry policy). The work sets
// Rechazo to stop the run; a refusal or a failure leaves nothing. A refusal is thrown as
// negocio::Rechazo, a failure as negocio::FalloRun: with Mensaje as its text when given, else the
// failure's own, and the failure's own as its reason.
void EnUnaEscritura(fb::Attachment& db, const std::function<void(fb::Transaction&)>& Trabajo, QString& Rechazo,
                    const QString& Mensaje = QString());

// The sales line rounding, with two decimals where none is set.
TDMFactu::TAjustesLinea AjustesVentas();

// Which documents the order header is, from its numbers.
TDMPedidos::TCabeceraPedido DocumentosPedido(const filas::Fila& Cabecera);

// The amount columns of a delivery-note line served from an order, as worked out in a.
void ColumnasImportesAlbaran(filas::Columnas& c, const TDMFactu::TLineaImportes& a);

// The order line's quantities, prices and units as read; its units left to the caller.
TDMPedidos::TLineaPedido LineaPedido(const filas::Fila& l);

// The header columns the screen's conditions fill, each only where its option is on.
template <class Condiciones>
void ColumnasCondiciones(filas::Columnas& c, const Condiciones& Cond, bool FormaPago, bool Representante,
                         bool CentroCoste, bool AgenciaTTe) {
    if (FormaPago) c.emplace_back(QStringLiteral("FormaPago"), fb::Value(qint64(Cond.FormaPago)));
    if (Representante) c.emplace_back(QStringLiteral("Representante"), fb::Value(qint64(Cond.Representante)));
    if (CentroCoste) c.emplace_back(QStringLiteral("CentroCoste"), fb::Value(qint64(Cond.CentroCoste)));
    if (AgenciaTTe) c.emplace_back(QStringLiteral("AgenciaTTe"), fb::Value(qint64(Cond.AgenciaTTe)));
}

// Works out the line's amounts as the order line's own save would, adds them to c and updates
// the order line l.
void GuardaLineaPedido(fb::Transaction& t, const filas::Fila& l, TDMPedidos::TLineaPedido& p,
                       const TDMPedidos::TCabeceraPedido& docs, const TDMFactu::TAjustesLinea& ajustes,
                       filas::Columnas c);

}  // namespace conversiones
