// Page "PDA": the document series of three handheld terminals and the propagation switches.
// Each terminal is one row: invoices, delivery notes and orders.
#include "ClienteServidor/Facturacion/shell/CatalogoConfiguracion.h"

namespace parametros {

std::vector<ItemConfiguracion> ItemsPDA() {
    FilasPagina f(QStringLiteral("TabPDAS"), 10);
    f.marco(QStringLiteral(" Series Factura / Albarán / Pedido "));
    for (int n = 1; n <= 3; ++n) {
        const QString numero = QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
        const QString pda = QStringLiteral("PDA") + numero;
        f.texto(QStringLiteral("Factura") + pda, QStringLiteral("Series PDA ") + numero);
        f.texto(QStringLiteral("Albaran") + pda, QString());
        f.texto(QStringLiteral("Pedido") + pda, QString());
    }
    f.marco(QStringLiteral(" Propagación "));
    f.lista("GastosPG", "Gastos", {"No", "Si"});
    f.lista("ProveedoresPG", "Proveedores", {"No", "Si"});
    f.lista("ClientesPG", "Clientes", {"No", "Si"});
    return f.filas;
}

}  // namespace parametros
