// Inside class TDMProcesos: year-end closing, opening entry, stock carry-over and new-period rows.
public:
