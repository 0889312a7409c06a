// The collection data of the purchase order on screen: place, address, town, telephone and date,
// typed on the order header of the orders module, which MuestraRecogida puts into edit. "Ok"
// saves the header and closes with OK; "Volver" and Esc drop the edit and close with Cancel.
#pragma once

#include "ClienteServidor/Facturacion/utilidades/PestanaVarios.h"

class FuenteDatos;
class TIBBoton;
class TIBGet;

class PestanaRecogida : public PestanaVarios {
    Q_OBJECT
public:
    explicit PestanaRecogida(THVARIOSFACTURACION& Forma);

    FuenteDatos* SCabPedidosCompras = nullptr;
    TIBGet* ELugar = nullptr;
    TIBGet* EDireccion = nullptr;
    TIBGet* EPoblacion = nullptr;
    TIBGet* ETelefono = nullptr;
    TIBGet* EFecha = nullptr;
    TIBBoton* BOk = nullptr;
    TIBBoton* BVolver = nullptr;

    // The order header into edit (only an order that is there: an empty list gets no new row).
    void Prepara();
    // Saves the header and closes with OK; a save the database refuses is shown and the window
    // stays, with what was typed.
    void BOkClick();
    void BVolverClick();

    bool Tecla(int Tecla, Qt::KeyboardModifiers Shift) override;
    void Activada() override;
};
