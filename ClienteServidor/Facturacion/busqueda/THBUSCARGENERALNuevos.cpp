#include "ClienteServidor/Facturacion/busqueda/THBUSCARGENERAL.h"

void THBUSCARGENERAL::FBNuevoClick() {}
void THBUSCARGENERAL::FBEditarClick() {}
