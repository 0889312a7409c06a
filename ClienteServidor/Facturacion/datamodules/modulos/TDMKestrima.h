// The DMKestrima data module: dental-laboratory datasets and routines.
#pragma once

class TDMKestrima {
public:
    TDMKestrima() = default;
    TDMKestrima(const TDMKestrima&) = delete;
    TDMKestrima& operator=(const TDMKestrima&) = delete;
    // Its datasets and routines arrive with the areas that use them.
};
