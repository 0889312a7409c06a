// The DMDCalidad data module: quality-incident datasets.
#pragma once

class TDMDCalidad {
public:
    TDMDCalidad() = default;
    TDMDCalidad(const TDMDCalidad&) = delete;
    TDMDCalidad& operator=(const TDMDCalidad&) = delete;
    // Its datasets and routines arrive with the areas that use them.
};
