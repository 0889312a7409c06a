/*
 * Sets the supplier and article search values on the shared TDMFactu, opens the registered
 * statement window modally, and moves it to its purchase page with the lines' grid focused.
 */
#include "ClienteServidor/Facturacion/purchases/ExtractosCompras.h"

#include <QDialog>
#include <QTabWidget>
#include <QWidget>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"

namespace ExtractosCompras {

void Abre(QWidget* padre, const QString& Titulo, qint32 Proveedor, const QString& Articulo) {
    TDMFactu& f = DMFactu();
    // Both search fields get the supplier, and the article is cut to 20 characters. These values
    // stay on the shared data module after the window closes.
    f.EnteroBusqueda = Proveedor;
    f.ProveedorBusqueda = Proveedor;  // the statement's supplier modes read it
    f.ArticuloBusqueda = Articulo.left(20);
    RegistroFormularios::instancia().EjecutaModal(QStringLiteral("THEXTRACTODOCUMENTO"), padre,
                                                  [&Titulo](QDialog& d) { PaginaCompras(d, Titulo); });
}

void PaginaCompras(QDialog& d, const QString& Titulo) {
    d.setWindowTitle(Titulo);
    // Walks up from the TDocumentoCompra widget to the first enclosing QTabWidget and makes that
    // widget current. Nothing happens when either one is absent.
    if (auto* pagina = d.findChild<QWidget*>(QStringLiteral("TDocumentoCompra")))
        for (QWidget* w = pagina->parentWidget(); w; w = w->parentWidget())
            if (auto* paginas = qobject_cast<QTabWidget*>(w)) {
                paginas->setCurrentWidget(pagina);
                break;
            }
    // Focus goes to BLinCompra only when the window has a widget of that name.
    if (auto* rejilla = d.findChild<QWidget*>(QStringLiteral("BLinCompra"))) rejilla->setFocus();
}

}  // namespace ExtractosCompras
