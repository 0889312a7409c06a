// Loaders of the sales, purchase and trade-module option records of the current data-module set,
// read from the configuration table.
#pragma once

#include <QString>

class ConjuntosFactu;
class ParametrosFactu;
class TIBAplicacion;

class OpcionesFactu {
public:
    // Reads with the parameters' reader over the module's configuration dataset.
    OpcionesFactu(ParametrosFactu& Parametros, ConjuntosFactu& Conjuntos);
    OpcionesFactu(const OpcionesFactu&) = delete;
    OpcionesFactu& operator=(const OpcionesFactu&) = delete;

    // Sales first: the purchase loader copies BuscaCodigosLV.
    void CargaOpcionesVentas();
    void CargaOpcionesCompras();
    void CargaParametrosProtesis();
    void CargaParametrosTextil();
    void CargaParametrosFabricacion();

private:
    ParametrosFactu& parametros_;
    ConjuntosFactu& conjuntos_;
    // The configuration reader, made on FConfiguracion if the connection has not made it yet.
    TIBAplicacion& LectorOpciones();
    // Reads one item of the reader's user (any user's row failing that); empty when absent.
    QString LeeOpcion(const QString& item);
};
