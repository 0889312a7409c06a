// Tariff "H": a price picked from the customer's earlier sales of the article in the document extract.
#include <QDialog>
#include <exception>

#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/sales/ExtrasVentas.h"
#include "ClienteServidor/Facturacion/sales/RegistroVentas.h"
#include "ClienteServidor/Facturacion/sales/ReglasPreciosVentas.h"

namespace ventas {

bool ReglasPreciosVentas::BuscaPrecioExtracto(TLineaVentas& l, qint32 cliente, QWidget* padre) {
    try {
        factu_.ArticuloBusqueda = l.Articulo.left(20);
        factu_.ClienteBusqueda = cliente;
        const int r = ExtrasVentas::AbreExtracto(QStringLiteral("Extracto Ventas Cliente y Articulo"), padre);
        if (r != QDialog::Accepted) return false;
        double precio = factu_.PrecioElegido;
        if (op_.IvaIncluidoLV == QLatin1String("Si")) precio *= l.Iva.value_or(0) / 100 + 1;
        l.Descuento = factu_.DescuentoElegido;
        l.Precio = precio;
        return true;
    } catch (const std::exception& e) {
        qCWarning(lcVentas) << "Extracto de ventas del cliente" << cliente << "artículo" << l.Articulo << ":"
                            << e.what();
        throw;  // the line's command shows it: a failed extract is not a cancelled one
    }
}

}  // namespace ventas
