// Inside class TDMFactu: what the closing, accounting procedures and new-period routines keep in the main module.
public:
