#include "ClienteServidor/Facturacion/busqueda/CatalogoBusqueda.h"

void RegistraBusquedasArticulos(CatalogoBusqueda&) {}
