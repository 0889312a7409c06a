// Inside class TDMProcesos: customer print settings, special transport prices and form utilities.
public:
