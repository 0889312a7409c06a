// Inside class TDMProcesos: record text dumps.
public:
