// The document extract window as the sales screen opens it.
#include <QDialog>
#include <QTabWidget>

#include "ClienteServidor/Facturacion/sales/ExtrasVentas.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "IBObjetos/db/DataSet.h"
#include "IBObjetos/ui/TIBGridGet.h"

namespace ventas {

int ExtrasVentas::AbreExtracto(const QString& caption, QWidget* padre, bool seleccionFilas) {
    return RegistroFormularios::instancia().EjecutaModal(
        QStringLiteral("THEXTRACTODOCUMENTO"), padre, [&caption, seleccionFilas](QDialog& d) {
            d.setWindowTitle(caption);
            // The sales page with its line grid in hand, where the form has them.
            if (auto* pagina = d.findChild<QWidget*>(QStringLiteral("TDocumentoVenta")))
                for (QWidget* w = pagina->parentWidget(); w; w = w->parentWidget())
                    if (auto* paginas = qobject_cast<QTabWidget*>(w)) {
                        paginas->setCurrentWidget(pagina);
                        break;
                    }
            if (auto* rejilla = d.findChild<QWidget*>(QStringLiteral("BLinVenta"))) {
                if (seleccionFilas)
                    if (auto* g = qobject_cast<TIBGridGet*>(rejilla)) g->ActivaSeleccionFila();
                rejilla->setFocus();
            }
        });
}

}  // namespace ventas
