// Inside class TDMFactu: invoice receivables.
public:
