// The DMTeso data module: treasury datasets.
#pragma once

class TDMTeso {
public:
    TDMTeso() = default;
    TDMTeso(const TDMTeso&) = delete;
    TDMTeso& operator=(const TDMTeso&) = delete;
    // Its datasets and routines arrive with the areas that use them.
};
