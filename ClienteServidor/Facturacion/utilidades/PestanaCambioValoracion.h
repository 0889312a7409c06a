// The valuation change of an article: its last purchase price in the working period and the value
// of its current stock. The search key in the name field chooses another article, which the tab
// then shows.
#pragma once

#include "ClienteServidor/Facturacion/utilidades/PestanaVarios.h"

class TIBBoton;
class TIBEditGet;

class PestanaCambioValoracion : public PestanaVarios {
    Q_OBJECT
public:
    explicit PestanaCambioValoracion(THVARIOSFACTURACION& Forma);

    TIBEditGet* ECodigoCambioValoracion = nullptr;        // "Códigos"
    TIBEditGet* EDenominacionCambioValoracion = nullptr;  // "Denominación"
    TIBEditGet* EActualCambioValoracion = nullptr;
    TIBEditGet* ENuevoCambioValoracion = nullptr;
    TIBBoton* BRealizar = nullptr;
    TIBBoton* BVolver = nullptr;

    // The article's code, name and last purchase price in the fields; the new price emptied.
    void Prepara(const QString& Articulo);
    // A new price of 0 does nothing; a change done closes the window with OK.
    void BRealizarClick();

    bool Buscar(QWidget* Control) override;
};
