// A page of the periodic invoicing screen.
#include <QWidget>

#include "ClienteServidor/Facturacion/orders/THFACTURACIONPERIODICA.h"

QWidget* THFACTURACIONPERIODICA::CreaPaginaAgenda() { return CreaPaginaPendiente("TabAgenda", QStringLiteral("Agenda")); }
