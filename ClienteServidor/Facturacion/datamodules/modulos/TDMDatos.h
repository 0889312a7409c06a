// The DMDatos data module: report queries and the general-purpose query.
#pragma once

class TDMDatos {
public:
    TDMDatos() = default;
    TDMDatos(const TDMDatos&) = delete;
    TDMDatos& operator=(const TDMDatos&) = delete;
    // Its datasets and routines arrive with the areas that use them.
};
