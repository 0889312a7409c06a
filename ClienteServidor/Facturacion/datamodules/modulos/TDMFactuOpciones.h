// Inside class TDMFactu: loaders of the sales, purchase and trade-module option variables.
public:
