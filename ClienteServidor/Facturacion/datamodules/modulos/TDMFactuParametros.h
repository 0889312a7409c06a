// Inside class TDMFactu: company parameters, VAT rates, configuration cache and display formats.
public:
