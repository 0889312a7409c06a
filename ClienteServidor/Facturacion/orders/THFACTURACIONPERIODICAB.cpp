// A page of the periodic invoicing screen.
#include <QWidget>

#include "ClienteServidor/Facturacion/orders/THFACTURACIONPERIODICA.h"

QWidget* THFACTURACIONPERIODICA::CreaPaginaB() {
    return CreaPaginaPendiente("TabFacturacionPeriodicaB", QStringLiteral("Facturacion Periodica B"));
}
