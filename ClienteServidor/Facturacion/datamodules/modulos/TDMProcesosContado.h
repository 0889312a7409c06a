// Inside class TDMProcesos: cash-customer data.
public:
