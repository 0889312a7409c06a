// Inside class TDMProcesos: ticket printer relay, cash drawer and raw printing.
public:
