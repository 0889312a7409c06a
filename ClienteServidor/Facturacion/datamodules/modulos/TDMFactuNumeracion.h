// Inside class TDMFactu: document numbering, existence checks, master codes and lookups.
public:
