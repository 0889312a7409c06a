// Inside class TDMFactu: sales and purchase print queries.
public:
