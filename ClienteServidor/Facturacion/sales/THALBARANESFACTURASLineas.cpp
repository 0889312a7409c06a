// The sales screen's line grid commands: completion, insert between lines, copy, cut and paste,
// the article's lines, the discount for all lines and the key pairs.
#include <QAction>
#include <QToolButton>

#include "ClienteServidor/Facturacion/sales/ComandosLineasVentas.h"
#include "ClienteServidor/Facturacion/sales/ComandosVentasPantalla.h"
#include "ClienteServidor/Facturacion/sales/THALBARANESFACTURAS.h"

void THALBARANESFACTURAS::PreparaComandosLineas() {
    auto* c = new ComandosLineasVentas(*this, this);
    c->setObjectName(QStringLiteral("ComandosLineas"));
    c->Borrar = [this] { Comandos().NDocumentosAlBorrar(); };
    c->Conecta();
    AnadeAccion(QStringLiteral("Insertar Enmedio"), [c] { c->SBInsertarClick(); })
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Insert));
    AnadeAccion(QStringLiteral("Seleccionar Filas Articulo"), [c] { c->SeleccionarFilasArticuloExecute(); });
    AnadeAccion(QStringLiteral("Entre Lineas"), [c] { c->EntreLineasExecute(); });
    if (SBInsertar) connect(SBInsertar, &QToolButton::clicked, c, [c] { c->SBInsertarClick(); });
}
