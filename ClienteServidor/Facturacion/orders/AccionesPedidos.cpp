/*
 * Plain layout and mapping rules for the order screen's actions. Besides these, one read of the
 * quantities ordered from suppliers goes through LecturasPedidos on the module's DataFactu
 * connection.
 */
#include "ClienteServidor/Facturacion/orders/AccionesPedidos.h"

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/negocio/pedidos/LecturasPedidos.h"

namespace AccionesPedidos {

QRect PosicionVentanaTextos(const QRect& Rejilla, const std::vector<ColumnaRejilla>& Columnas) {
    int izquierda = Rejilla.left() + 12;
    for (const ColumnaRejilla& c : Columnas) {
        if (c.Campo.compare(QLatin1String("Denominacion"), Qt::CaseInsensitive) == 0 ||
            c.Campo.compare(QLatin1String("Texto"), Qt::CaseInsensitive) == 0)
            break;
        // Each column before the text column adds its width plus 1. Example: grid left 100,
        // columns of 50 and 30, then Texto: 100+12+51+31 = 194. With no text column, the edge
        // falls past every column.
        izquierda += c.Ancho + 1;
    }
    return QRect(izquierda, Rejilla.top() + 21, 0, Rejilla.height() - 21);
}

std::vector<std::pair<QString, QString>> CamposObservaciones(const QStringList& Lineas, bool Reparacion) {
    std::vector<std::pair<QString, QString>> c;
    // QStringList::value gives an empty string past the end, so a short list leaves the remaining
    // Obs fields empty.
    for (int i = 0; i < 4; ++i) c.emplace_back(QStringLiteral("Obs%1").arg(i + 1), Lineas.value(i));
    if (Reparacion)
        for (int i = 0; i < 5; ++i) c.emplace_back(QStringLiteral("Texto%1").arg(i + 1), Lineas.value(4 + i));
    return c;
}

double PedidasProveedor(double Documento) {
    return pedidos::LecturasPedidos(DMFactu().DataFactu).PedidasProveedor(Documento);
}

QString NumeroPedidoCompra(const QString& Pedido, const QString& Proforma) {
    // Both numbers are compared and returned trimmed; a blank order number counts as none.
    return Pedido.trimmed().isEmpty() ? Proforma.trimmed() : Pedido.trimmed();
}

}  // namespace AccionesPedidos
