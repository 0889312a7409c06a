// Inside class TDMFactu: document-design loading.
public:
