// The DMTemporales data module: work tables (statistics, inventory).
#pragma once

class TDMTemporales {
public:
    TDMTemporales() = default;
    TDMTemporales(const TDMTemporales&) = delete;
    TDMTemporales& operator=(const TDMTemporales&) = delete;
    // Its datasets and routines arrive with the areas that use them.
};
