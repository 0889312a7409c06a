// The DMProcesosConta data module: accounting stored procedures.
#pragma once

class TDMProcesosConta {
public:
    TDMProcesosConta() = default;
    TDMProcesosConta(const TDMProcesosConta&) = delete;
    TDMProcesosConta& operator=(const TDMProcesosConta&) = delete;
    // Its datasets and routines arrive with the areas that use them.
};
