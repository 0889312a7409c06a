/*
 * Helpers shared by the order conversions. EnUnaEscritura runs a piece of work in one write
 * transaction through fb::runWrite and turns its failures into business errors. AjustesVentas,
 * DocumentosPedido and LineaPedido read sales settings and row values into the TDMFactu and
 * TDMPedidos structures. GuardaLineaPedido recomputes a line's amounts from those structures and
 * writes them, together with any extra columns, to the row with the same Primario. A conversion
 * typically builds a line with LineaPedido and saves it with GuardaLineaPedido inside the work it
 * gives EnUnaEscritura.
 */
#include "ClienteServidor/Facturacion/negocio/pedidos/ConversionesPedido.h"

#include <exception>

#include "ClienteServidor/Facturacion/negocio/comun/ErroresNegocio.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/db/Attachment.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/Reintentos.h"
#include "IBObjetos/db/Transaction.h"

namespace conversiones {

void EnUnaEscritura(fb::Attachment& db, const std::function<void(fb::Transaction&)>& Trabajo, QString& Rechazo,
                    const QString& Mensaje) {
    // The user sees Mensaje when one is given, otherwise the reason itself; the reason is always
    // kept as the second part.
    const auto fallo = [&Mensaje](const QString& motivo) {
        return negocio::FalloRun(Mensaje.isEmpty() ? motivo : Mensaje, motivo);
    };
    try {
        fb::runWrite(db, [&](fb::Transaction& t) {
            // Rechazo is cleared at the start of each run, so if runWrite runs the work again, an
            // earlier attempt's refusal does not carry over.
            Rechazo.clear();
            Trabajo(t);
            // A refusal leaves nothing: thrown, the run is rolled back.
            if (!Rechazo.isEmpty()) throw negocio::Rechazo(Rechazo);
        });
    } catch (const negocio::Rechazo&) {
        // A refusal reaches the user as it is; any other failure becomes the run's, with its reason.
        throw;
    } catch (const FuncionesTexto::ErrorSerieAgotada& e) {
        // An exhausted series reports its own message, without the caller's Mensaje.
        throw negocio::FalloRun(e.mensaje());
    } catch (const fb::Error& e) {
        throw fallo(e.message());
    } catch (const std::exception& e) {
        // Any other standard exception is reported through its what() text, read as UTF-8.
        throw fallo(QString::fromUtf8(e.what()));
    }
}

TDMFactu::TAjustesLinea AjustesVentas() {
    TDMFactu::TAjustesLinea a = TDMFactu::AjustesLineaVentas();
    // A setting of 0 decimals is treated as 2, so an amount of 12.345 is still rounded to cents
    // rather than to units.
    if (a.DecimalImporte == 0) a.DecimalImporte = 2;
    return a;
}

TDMPedidos::TCabeceraPedido DocumentosPedido(const filas::Fila& Cabecera) {
    TDMPedidos::TCabeceraPedido d;
    // Each document kind counts as present when its number column is not empty.
    d.Modelo = !Cabecera.T("Modelo").isEmpty();
    d.Presupuesto = !Cabecera.T("Presupuesto").isEmpty();
    d.Proforma = !Cabecera.T("Proforma").isEmpty();
    d.Pedido = !Cabecera.T("Pedido").isEmpty();
    d.Reserva = !Cabecera.T("Reserva").isEmpty();
    return d;
}

void ColumnasImportesAlbaran(filas::Columnas& c, const TDMFactu::TLineaImportes& a) {
    c.insert(c.end(), {{QStringLiteral("TotalUnidades"), fb::Value(a.TotalUnidades)},
                       {QStringLiteral("Importe"), fb::Value(a.Importe)},
                       {QStringLiteral("ImporteDivisa"), fb::Value(a.ImporteDivisa)},
                       {QStringLiteral("Retencion"), fb::Value(a.Retencion)},
                       {QStringLiteral("CuotaIva"), fb::Value(a.CuotaIva)},
                       {QStringLiteral("Total"), fb::Value(a.Total)},
                       {QStringLiteral("PrecioConIva"), fb::Value(a.PrecioConIva)},
                       {QStringLiteral("TotalIvaIncluido"), fb::Value(a.TotalIvaIncluido)}});
}

TDMPedidos::TLineaPedido LineaPedido(const filas::Fila& l) {
    TDMPedidos::TLineaPedido p;
    // Cantidad and UnidadesA to UnidadesC fill Cantidades[0] to [3].
    p.Cantidades[0] = l.N("Cantidad");
    p.Cantidades[1] = l.N("UnidadesA");
    p.Cantidades[2] = l.N("UnidadesB");
    p.Cantidades[3] = l.N("UnidadesC");
    p.PrecioPieza = l.N("PrecioPieza");
    p.Precio = l.N("Precio");
    p.Descuento = l.N("Descuento");
    // DtoCascada1 to DtoCascada5 fill DtoCascada[0] to [4].
    for (int i = 0; i < 5; ++i) p.DtoCascada[i] = l.N(QStringLiteral("DtoCascada%1").arg(i + 1));
    p.PrecioDivisa = l.N("PrecioDivisa");
    p.Canon = l.N("Canon");
    p.Iva = l.N("Iva");
    p.UnidadesPresupuesto = l.N("UnidadesPresupuesto");
    p.UnidadesProforma = l.N("UnidadesProforma");
    p.UnidadesReserva = l.N("UnidadesReserva");
    p.TotalUnidades = l.N("TotalUnidades");
    return p;
}

// The columns arrive by value, so appending the amounts here leaves the caller's list unchanged.
void GuardaLineaPedido(fb::Transaction& t, const filas::Fila& l, TDMPedidos::TLineaPedido& p,
                       const TDMPedidos::TCabeceraPedido& docs, const TDMFactu::TAjustesLinea& ajustes,
                       filas::Columnas c) {
    // Computes the amounts into p itself, so the caller sees the recomputed values after the save.
    TDMPedidos::ImportesLineaPedidoVentas(p, docs, ajustes);
    // The price is written back only when it was derived from the piece price; otherwise the
    // stored price stays.
    if (p.PrecioDePiezas) c.emplace_back(QStringLiteral("Precio"), fb::Value(p.Precio));
    c.emplace_back(QStringLiteral("Importe"), fb::Value(p.Importe));
    c.emplace_back(QStringLiteral("ImporteDivisa"), fb::Value(p.ImporteDivisa));
    c.emplace_back(QStringLiteral("CuotaIva"), fb::Value(p.CuotaIva));
    c.emplace_back(QStringLiteral("Total"), fb::Value(p.Total));
    if (p.ConPrecioConIva) c.emplace_back(QStringLiteral("PrecioConIva"), fb::Value(p.PrecioConIva));
    if (p.ConPrecioSinDescuento) c.emplace_back(QStringLiteral("PrecioSinDescuento"), fb::Value(p.PrecioSinDescuento));
    c.emplace_back(QStringLiteral("TotalUnidades"), fb::Value(p.TotalUnidades));
    c.emplace_back(QStringLiteral("UnidadesPresupuesto"), fb::Value(p.UnidadesPresupuesto));
    c.emplace_back(QStringLiteral("UnidadesProforma"), fb::Value(p.UnidadesProforma));
    c.emplace_back(QStringLiteral("UnidadesReserva"), fb::Value(p.UnidadesReserva));
    // A single update of the LinPedidosVentas row with this line's Primario, made in the caller's
    // transaction.
    filas::Actualiza(t, QStringLiteral("LinPedidosVentas"), QStringLiteral("Primario"), l.V("Primario"), c);
}

}  // namespace conversiones
