// The DMConta data module: accounting datasets.
#pragma once

class TDMConta {
public:
    TDMConta() = default;
    TDMConta(const TDMConta&) = delete;
    TDMConta& operator=(const TDMConta&) = delete;
    // Its datasets and routines arrive with the areas that use them.
};
