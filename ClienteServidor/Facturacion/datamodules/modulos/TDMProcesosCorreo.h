// Inside class TDMProcesos: mail queue and synchronisation rows.
public:
