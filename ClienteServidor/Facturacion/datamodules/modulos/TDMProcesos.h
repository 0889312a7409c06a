// The DMProcesos data module: stored-procedure components and the insert, receivable and printer routines.
#pragma once

class TDMProcesos {
public:
    TDMProcesos() = default;
    TDMProcesos(const TDMProcesos&) = delete;
    TDMProcesos& operator=(const TDMProcesos&) = delete;
    // Its datasets and routines arrive with the areas that use them.
};
