// The code lists the purchase invoicing pages offer in their combos: warehouses and payment
// methods, each as code and name, in code order.
#pragma once

#include <QString>
#include <vector>

struct TCodigoLista {
    QString Codigo, Denominacion;
};

namespace ListasCompras {

// A failed read throws fb::Error.
std::vector<TCodigoLista> Almacenes();
std::vector<TCodigoLista> FormasPago();
// The banks of the treasury (accounts starting "572") and the agents.
std::vector<TCodigoLista> Bancos();
std::vector<TCodigoLista> Representantes();

}  // namespace ListasCompras
