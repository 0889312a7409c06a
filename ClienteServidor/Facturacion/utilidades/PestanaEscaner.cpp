#include "ClienteServidor/Facturacion/utilidades/PestanaEscaner.h"

#include "ClienteServidor/Facturacion/utilidades/THVARIOSFACTURACION.h"

PestanaEscaner::PestanaEscaner(THVARIOSFACTURACION& Forma) : PestanaVarios(Forma) {}

void THVARIOSFACTURACION::PreparaEscaner(const QString& /*TipoGrafico*/, const QString& /*Descripcion*/) { Muestra(TabEscaner); }
