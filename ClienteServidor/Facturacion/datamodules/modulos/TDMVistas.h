// The DMVistas data module: datasets over the database views.
#pragma once

class TDMVistas {
public:
    TDMVistas() = default;
    TDMVistas(const TDMVistas&) = delete;
    TDMVistas& operator=(const TDMVistas&) = delete;
    // Its datasets and routines arrive with the areas that use them.
};
