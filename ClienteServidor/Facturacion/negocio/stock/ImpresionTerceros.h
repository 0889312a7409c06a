// Printing a goods-out document with its stored design (kind "Compras", format 1, document 20):
// its header with the supplier's address, and its lines, reloaded whenever the printed header
// changes.
#pragma once

#include <QString>

#include "IBObjetos/core/FuenteDatos.h"
#include "IBObjetos/print/TIBReportDocGet.h"

class ImpresionTerceros {
public:
    ImpresionTerceros();
    ~ImpresionTerceros();
    ImpresionTerceros(const ImpresionTerceros&) = delete;
    ImpresionTerceros& operator=(const ImpresionTerceros&) = delete;

    TIBReportDocGet RDocumento;
    FuenteDatos STemCabTerceros, STemLinTerceros;

    // Opens the document's header and lines and loads the design; false when there is no
    // design (nothing is printed then). Throws fb::Error.
    bool Prepara(double Documento, const QString& Salida, const QString& Periodo);

private:
    void CambioCabecera();
    double documento_ = 0;
};
