// Inside class TDMFactu: what the record dumps keep in the main module.
public:
