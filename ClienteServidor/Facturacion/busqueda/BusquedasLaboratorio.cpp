#include "ClienteServidor/Facturacion/busqueda/CatalogoBusqueda.h"

void RegistraBusquedasLaboratorio(CatalogoBusqueda&) {}
