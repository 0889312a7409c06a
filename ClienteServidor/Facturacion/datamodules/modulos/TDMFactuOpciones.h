// Inside class TDMFactu: loaders of the sales, purchase and trade-module option records of the
// current data-module set.
public:
    // Sales first: the purchase loader copies BuscaCodigosLV.
    void CargaOpcionesVentas();
    void CargaOpcionesCompras();
    void CargaParametrosProtesis();
    void CargaParametrosTextil();
    void CargaParametrosFabricacion();

private:
    // The configuration reader, made on FConfiguracion if the connection has not made it yet.
    TIBAplicacion& LectorOpciones();
    // Reads one item of the reader's user (any user's row failing that); empty when absent.
    QString LeeOpcion(const QString& item);
