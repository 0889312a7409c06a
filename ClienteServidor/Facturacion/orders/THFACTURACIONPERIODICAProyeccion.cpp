// A page of the periodic invoicing screen.
#include <QWidget>

#include "ClienteServidor/Facturacion/orders/THFACTURACIONPERIODICA.h"

QWidget* THFACTURACIONPERIODICA::CreaPaginaProyeccion() {
    return CreaPaginaPendiente("TabProyeccionRepresentantes", QStringLiteral("Proyección Representantes"));
}
