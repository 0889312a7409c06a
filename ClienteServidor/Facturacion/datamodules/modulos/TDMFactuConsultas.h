// Inside class TDMFactu: grouped line, posting, receipt, payment, stock and label print queries and label designs.
public:
