/*
 * Serves purchase orders. It reads an order's lines for the serve page, checks and stores the
 * units to serve, reduces an order line after a receipt, and opens the orders data module's
 * datasets on one order. Reads run under a TransactionGuard on DataFactu. Each write runs in one
 * fb::runWrite transaction and throws fb::Error on failure, so a call that fails does not commit
 * part of its writes. Units to serve are checked against the pending Unidades as stored, not
 * against the page's copy.
 */
#include "ClienteServidor/Facturacion/negocio/compras/ServirPedidosCompras.h"

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMPedidos.h"
#include "ClienteServidor/Facturacion/negocio/compras/FilasCompras.h"
#include "ClienteServidor/Facturacion/negocio/comun/FilasConsulta.h"
#include "ClienteServidor/Facturacion/negocio/comun/RegistroNegocio.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/Reintentos.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/Transaction.h"
#include "IBObjetos/db/TransactionGuard.h"

// The texts CompruebaServidas returns, shown to the user as they are.
const QString ServirPedidosCompras::kMayorQuePendientes = QStringLiteral("Servidas Mayor que Pendientes ...");
const QString ServirPedidosCompras::kNegativas = QStringLiteral("Servidas no puede ser Negativo ...");
const QString ServirPedidosCompras::kLineaCompletada = QStringLiteral("Linea ya Completada ...");

namespace {

using filas::Consulta;
using filas::Fila;
using filas::Parametros;

using filas::Ejecuta;

// Copies the row's columns of the same names into one serve-page line.
TLineaServirCompras LineaServir(const Fila& f) {
    TLineaServirCompras l;
    l.Primario = f.N("Primario");
    l.Articulo = f.T("Articulo");
    l.Denominacion = f.T("Denominacion");
    l.Factor = f.T("Factor");
    l.Tono = f.T("Tono");
    l.Calibre = f.T("Calibre");
    l.Servidas = f.N("Servidas");
    l.Unidades = f.N("Unidades");
    l.Pedidas = f.N("Pedidas");
    l.TotalUnidades = f.N("TotalUnidades");
    l.MetrosCuadrados = f.N("MetrosCuadrados");
    l.Piezas = f.N("Piezas");
    l.Cajas = f.N("Cajas");
    l.Palets = f.N("Palets");
    l.Peso = f.N("Peso");
    return l;
}

}  // namespace

std::vector<TLineaServirCompras> ServirPedidosCompras::Lineas(double Documento, OrdenServirCompras Orden) {
    // Any order other than Denominacion or Articulo sorts by Primario.
    const QString orden = Orden == OrdenServirCompras::Denominacion ? QStringLiteral(" order by Denominacion")
                          : Orden == OrdenServirCompras::Articulo   ? QStringLiteral(" order by Articulo")
                                                                    : QStringLiteral(" order by Primario");
    // A read only: the guard ends the transaction on the way out.
    fb::TransactionGuard g(m_.DMFactu().DataFactu);
    std::vector<TLineaServirCompras> r;
    for (const Fila& f : Consulta(g,
                                  {QStringLiteral("select * from LinPedidosCompras"),
                                   QStringLiteral(" where Documento = :InDocumento"), orden},
                                  {{QStringLiteral("InDocumento"), fb::Value(Documento)}}))
        r.push_back(LineaServir(f));
    return r;
}

QString ServirPedidosCompras::CompruebaServidas(double Servidas, double Pendientes) {
    // The negative check comes first, so -1 is refused as negative even when pending is lower.
    // Zero, and an amount equal to pending, are both accepted.
    if (Servidas < 0) return kNegativas;
    if (Servidas > Pendientes) return kMayorQuePendientes;
    return QString();
}

void ServirPedidosCompras::GrabaServidas(double Documento, const std::vector<std::pair<double, double>>& Servidas) {
    fb::runWrite(m_.DMFactu().DataFactu, [&](fb::Transaction& t) {
        // Every pair is checked and written in the same transaction. An empty list writes nothing.
        for (const auto& [primario, servidas] : Servidas) {
            const std::vector<Fila> l = Consulta(t,
                                                 {QStringLiteral("select Documento, Unidades from LinPedidosCompras"),
                                                  QStringLiteral(" where Primario = :InPrimario")},
                                                 {{QStringLiteral("InPrimario"), fb::Value(primario)}});
            // Checked against what is stored: another workstation may have served meanwhile.
            if (l.empty() || l[0].N("Documento") != Documento)
                throw fb::Error(QStringLiteral("Linea de pedido %1 no encontrada ...").arg(primario, 0, 'f', 0));
            // The stored Unidades is the pending amount. For example, with 6 pending, 7 is refused
            // and 6 is accepted.
            const QString motivo = CompruebaServidas(servidas, l[0].N("Unidades"));
            // Throwing here abandons this call's earlier updates too.
            if (!motivo.isEmpty()) throw fb::Error(motivo);
            Ejecuta(t,
                    {QStringLiteral("update LinPedidosCompras set Servidas = :InServidas"),
                     QStringLiteral(" where Primario = :InPrimario")},
                    {{QStringLiteral("InServidas"), fb::Value(servidas)},
                     {QStringLiteral("InPrimario"), fb::Value(primario)}});
        }
    });
}

void ServirPedidosCompras::DescuentaLinea(double Primario, double Unidades, double Metros, double Piezas) {
    fb::runWrite(m_.DMFactu().DataFactu, [&](fb::Transaction& t) {
        // The header is joined so that its Pedido is known; an empty Pedido is passed on as a
        // flag.
        const std::vector<Fila> ls =
            Consulta(t,
                     {QStringLiteral("select L.*, C.Pedido as PedidoCabecera from LinPedidosCompras L"),
                      QStringLiteral("  join CabPedidosCompras C on C.Documento = L.Documento"),
                      QStringLiteral(" where L.Primario = :InPrimario")},
                     {{QStringLiteral("InPrimario"), fb::Value(Primario)}});
        if (ls.empty())
            throw fb::Error(QStringLiteral("Linea de pedido %1 no encontrada ...").arg(Primario, 0, 'f', 0));
        const Fila& l = ls.front();
        // The pending units become the stored ones minus the receipt's; for example, 10 pending
        // less 4 received leaves 6. Square metres and pieces are reduced the same way.
        filascompras::GrabaPendienteLineaPedido(
            t, l, l.N("Unidades") - Unidades, l.T("PedidoCabecera").isEmpty(),
            {QStringLiteral("MetrosCuadrados = :InMetros"), QStringLiteral("Piezas = :InPiezas")},
            {{QStringLiteral("InMetros"), fb::Value(l.N("MetrosCuadrados") - Metros)},
             {QStringLiteral("InPiezas"), fb::Value(l.N("Piezas") - Piezas)}});
    });
    // The log is written only after the transaction has completed.
    qCInfo(lcNegocio, "Linea de pedido de compra %s servida: %g unidades",
           qUtf8Printable(QString::number(Primario, 'f', 0)), Unidades);
}

bool ServirPedidosCompras::AbrePedido(double Documento, double Primario) {
    TDMPedidos& dp = m_.DMPedidos();
    TIBDataGet& c = dp.FCabPedidosCompras;
    TIBDataGet& l = dp.FLinPedidosCompras;
    // Each opening reads what is stored now: the window reads these rows, never a stale copy.
    c.close();
    l.close();
    if (c.transaction() && c.transaction()->active()) c.transaction()->commit();
    if (l.transaction() && l.transaction()->active()) l.transaction()->commit();
    c.selectSql = {QStringLiteral("Select * From CabPedidosCompras"),
                   QStringLiteral(" where Documento = :InDocumento")};
    c.param(QStringLiteral("InDocumento")).setDouble(Documento);
    c.open();
    // With no header, false is returned and the lines dataset stays closed.
    if (c.isEmpty()) return false;
    l.selectSql = {QStringLiteral("Select * From LinPedidosCompras"), QStringLiteral(" where Documento = :InDocumento"),
                   QStringLiteral(" order by Primario")};
    l.param(QStringLiteral("InDocumento")).setDouble(Documento);
    l.open();
    // A Primario of 0 means no positioning. A key that is not found returns false even though both
    // datasets are open.
    if (Primario != 0 && !l.locate(QStringLiteral("Primario"), fb::Value(Primario))) return false;
    return true;
}
