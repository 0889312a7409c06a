// One page of the tables hub: the kinds it shows, its sheet, grid, data source and dataset.
#pragma once

#include <vector>

#include "ClienteServidor/Facturacion/tables/THTABLAS.h"

struct THTABLAS::Pagina {
    std::vector<int> Tipos;
    QWidget* Hoja = nullptr;
    TIBGridGet* Rejilla = nullptr;
    FuenteDatos* Fuente = nullptr;
    TIBDataGet* Conjunto = nullptr;
    bool Tope = true;  // the loader remembers the page boundary
};
