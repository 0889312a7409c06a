// Inside class TDMProcesos: picture store, grid layouts and generated pictures.
public:
