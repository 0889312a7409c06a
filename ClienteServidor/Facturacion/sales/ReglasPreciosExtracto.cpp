// Tariff "H": a price picked from the customer's earlier sales of the article in the document extract.
#include <QDialog>
#include <QTabWidget>
#include <exception>

#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/sales/RegistroVentas.h"
#include "ClienteServidor/Facturacion/sales/ReglasPreciosVentas.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"

namespace ventas {

bool ReglasPreciosVentas::BuscaPrecioExtracto(TLineaVentas& l, qint32 cliente, QWidget* padre) {
    try {
        factu_.ArticuloBusqueda = l.Articulo.left(20);
        factu_.ClienteBusqueda = cliente;
        const int r =
            RegistroFormularios::instancia().EjecutaModal(QStringLiteral("THEXTRACTODOCUMENTO"), padre, [](QDialog& d) {
                d.setWindowTitle(QStringLiteral("Extracto Ventas Cliente y Articulo"));
                // The sales page with its line grid in hand, where the form has them.
                if (auto* pagina = d.findChild<QWidget*>(QStringLiteral("TDocumentoVenta")))
                    for (QWidget* w = pagina->parentWidget(); w; w = w->parentWidget())
                        if (auto* paginas = qobject_cast<QTabWidget*>(w)) {
                            paginas->setCurrentWidget(pagina);
                            break;
                        }
                if (auto* rejilla = d.findChild<QWidget*>(QStringLiteral("BLinVenta"))) rejilla->setFocus();
            });
        if (r != QDialog::Accepted) return false;
        double precio = factu_.PrecioElegido;
        if (op_.IvaIncluidoLV == QLatin1String("Si")) precio *= l.Iva.value_or(0) / 100 + 1;
        l.Descuento = factu_.DescuentoElegido;
        l.Precio = precio;
        return true;
    } catch (const std::exception& e) {
        qCWarning(lcVentas) << "Extracto de ventas del cliente" << cliente << "artículo" << l.Articulo << ":"
                            << e.what();
        return false;
    }
}

}  // namespace ventas
