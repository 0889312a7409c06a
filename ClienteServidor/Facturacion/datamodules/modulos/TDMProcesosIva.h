// Inside class TDMProcesos: VAT deadline, certification sums and shipper fields.
public:
