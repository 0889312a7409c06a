#include "ClienteServidor/Facturacion/busqueda/CatalogoBusqueda.h"

void RegistraBusquedasDocumentos(CatalogoBusqueda&) {}
