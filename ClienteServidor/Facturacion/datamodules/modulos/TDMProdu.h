// The DMProdu data module: production datasets and the moulds database.
#pragma once

class TDMProdu {
public:
    TDMProdu() = default;
    TDMProdu(const TDMProdu&) = delete;
    TDMProdu& operator=(const TDMProdu&) = delete;
    // Its datasets and routines arrive with the areas that use them.
};
