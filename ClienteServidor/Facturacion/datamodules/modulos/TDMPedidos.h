// The DMPedidos data module: sales and purchase order datasets and their procedures.
#pragma once

class TDMPedidos {
public:
    TDMPedidos() = default;
    TDMPedidos(const TDMPedidos&) = delete;
    TDMPedidos& operator=(const TDMPedidos&) = delete;
    // Its datasets and routines arrive with the areas that use them.
};
