// Inside class TDMFactu: access rights and status bar.
public:
