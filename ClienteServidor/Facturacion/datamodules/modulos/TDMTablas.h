// The DMTablas data module: datasets of the master and small coded tables.
#pragma once

class TDMTablas {
public:
    TDMTablas() = default;
    TDMTablas(const TDMTablas&) = delete;
    TDMTablas& operator=(const TDMTablas&) = delete;
    // Its datasets and routines arrive with the areas that use them.
};
