#include "ClienteServidor/Facturacion/busqueda/CatalogoBusqueda.h"

void RegistraBusquedasMaestros(CatalogoBusqueda&) {}
