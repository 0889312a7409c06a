// Inside the main window's files: the five menus as they were built, by menu name.
#pragma once

#include <map>

#include "ClienteServidor/Facturacion/shell/ConstruccionMenus.h"
#include "ClienteServidor/Facturacion/shell/THMENUFACTURACION.h"

struct THMENUFACTURACION::Menus {
    std::map<QString, MenusConstruidos> porNombre;
};
