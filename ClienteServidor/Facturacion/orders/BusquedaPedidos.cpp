/*
 * Builds the document search for each kind of order screen, and puts the chosen number back into
 * TDMFactu's search fields. TomaEleccion must get the same kind, and the record Documento returned
 * for it, because it copies that record's TipoBusqueda. TipoBusquedaLinea stands apart: it only
 * maps an edited line column to a generic search kind.
 */
#include "ClienteServidor/Facturacion/orders/BusquedaPedidos.h"

#include <QStringList>

#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/negocio/pedidos/ConsultasPedidos.h"

namespace pedidos {

std::optional<TBusquedaDocumento> BusquedaPedidos::Documento(int tipo, fb::Attachment* db) {
    TBusquedaDocumento b;
    TBuscar& r = b.Registro;
    r.BaseDatosBuscar = db;
    r.CamposBusqueda = QStringLiteral("Cualquiera");
    r.AnchosColumnas = QStringLiteral("80, 80, 500");
    // Fills a numbered-document search: the statement from ConsultasPedidos::BusquedaNumero with
    // the column and limit, the column plus Fecha and Denominacion, the title and the search kind.
    // The widths keep the default three.
    const auto numero = [&](const char* columna, const char* limite, const char* titulo, int busqueda) {
        const QString c = QLatin1String(columna);
        r.Select1 = ConsultasPedidos::BusquedaNumero(c, QLatin1String(limite));
        r.Columnas = c + QStringLiteral(", Fecha, Denominacion");
        r.Titulo = QLatin1String(titulo);
        b.TipoBusqueda = busqueda;
    };
    // Kind 3 differs from kind 1 only in its title; kinds 7, 8 and any other fall to the default
    // and get no search.
    switch (tipo) {
        case 0: numero("Pedido", "6", "BUSCAR PEDIDOS VENTAS", 27); break;
        case 1: numero("Presupuesto", "06", "BUSCAR PRESUPUESTOS VENTAS", 61); break;
        case 3: numero("Presupuesto", "06", "BUSCAR PRESUPUESTOS VENTAS DESDE MODELO", 61); break;
        case 5: numero("Proforma", "06", "BUSCAR PROFORMAS VENTAS", 69); break;
        case 6: numero("Reserva", "06", "BUSCAR RESERVAS VENTAS", 70); break;
        case 9: numero("PedidoPro", "6", "BUSCAR PEDIDOS PRODUCCION", 79); break;
        // Models set no TipoBusqueda, so it stays 0 and TomaEleccion leaves f.TipoBusqueda as it
        // was.
        case 2:
            r.Select1 = ConsultasPedidos::BusquedaModelos();
            r.Columnas = QStringLiteral("Modelo,Denominacion ");
            r.Titulo = QStringLiteral("BUSCAR MODELOS");
            r.AnchosColumnas = QStringLiteral("80, 500");
            break;
        case 4:
            r.Select1 = ConsultasPedidos::BusquedaOrdenes();
            r.Columnas = QStringLiteral("Orden, Fecha, Matricula, Denominacion");
            r.Titulo = QStringLiteral("BUSCAR ORDEN REPARACION");
            r.AnchosColumnas = QStringLiteral("80, 80, 80, 400");
            b.TipoBusqueda = 68;
            break;
        default: return std::nullopt;
    }
    return b;
}

void BusquedaPedidos::TomaEleccion(int tipo, const TBusquedaDocumento& b, const QString& resultado, TDMFactu& f) {
    // Trimmed, then cut to 6 characters. Example: "  001234  15/03 Cliente" gives "001234".
    const QString numero = resultado.trimmed().left(6);
    switch (tipo) {
        case 0:
        // Sales orders and production orders share PedidoBusqueda; budgets from a model share
        // PresupuestoBusqueda with plain budgets.
        case 9: f.PedidoBusqueda = numero; break;
        case 1:
        case 3: f.PresupuestoBusqueda = numero; break;
        case 2: f.ModeloBusqueda = numero; break;
        case 4: f.OrdenBusqueda = numero; break;
        case 5: f.ProformaBusqueda = numero; break;
        case 6: f.ReservaBusqueda = numero; break;
        default: return;
    }
    // Only a positive kind replaces the stored one; every kind set here is at most 79, so it fits
    // quint8.
    if (b.TipoBusqueda > 0) f.TipoBusqueda = static_cast<quint8>(b.TipoBusqueda);
}

int BusquedaPedidos::TipoBusquedaLinea(const QString& columna, bool moldesCeramicos, bool edicionCompleta) {
    // The column name is upper-cased, so the match ignores case.
    const QString c = columna.toUpper();
    if (c == QLatin1String("ARTICULO")) return 2;
    if (c == QLatin1String("PARTIDA")) return moldesCeramicos ? 89 : 64;
    if (c == QLatin1String("EPIGRAFE")) return 65;
    if (c == QLatin1String("PRODUCTO")) {
        int tipo = moldesCeramicos ? 76 : 29;
        // The full edition overrides the ceramic-mould choice: products then always search with
        // kind 55.
        if (edicionCompleta) tipo = 55;
        return tipo;
    }
    return -1;
}

}  // namespace pedidos
