#include "ClienteServidor/Facturacion/busqueda/CatalogoBusqueda.h"

void RegistraBusquedasContabilidad(CatalogoBusqueda&) {}
