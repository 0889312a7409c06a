#include "ClienteServidor/Facturacion/busqueda/THBUSCARGENERAL.h"

void THBUSCARGENERAL::PreparaMenuEntidades() {}
void THBUSCARGENERAL::MarcaEntidad() {}
void THBUSCARGENERAL::CambiaEntidad(const QString&) {}
void THBUSCARGENERAL::CargaParrillas() {}
void THBUSCARGENERAL::RedimensionarParrillaExecute() {}
