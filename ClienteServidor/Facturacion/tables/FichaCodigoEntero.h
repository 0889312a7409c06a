// The code-table cards whose key is a whole number (warehouses, carriers, currencies, sales zones,
// cost centres): the next number proposed on leaving the code of a new row, a number in use
// refused, the name and code checks, and the save raised past the numbers other workstations took.
#pragma once

#include <functional>

#include "ClienteServidor/Facturacion/tables/FichaFamilia.h"

class FichaCodigoEntero : public FichaFamilia {
    Q_OBJECT
public:
    struct Tabla {
        QString nombre;  // "Almacenes"
        QString clave;   // "CodigoAlmacenes"
        std::function<bool(qint32)> existe;
        std::function<qint32()> genera;
        QString yaExiste;             // the duplicate's message
        QString sinNombre;            // the empty name's message
        QString sinCodigo;            // the empty code's message
        bool codigoDelCampo = false;  // the code is the field's text read as a whole number
        bool inserta = false;         // a new row is inserted at the cursor (zones)
    };

    FichaCodigoEntero(TIBDataGet& conjunto, const QString& objeto, Tabla tabla, QWidget* parent = nullptr);

    // Leaving the code of a new row: 0 (or empty, or not a number) becomes the next number; a
    // positive number in use is refused with its message and gives false. Nothing while editing.
    bool CompruebaCodigo();

    // The code as the save takes it: the whole number, as decimal digits.
    QString CodigoGrabacion() override;
    bool Valida() override;
    PasosGrabacion Pasos() override;

protected:
    void SalidaCodigo() override;
    // Where a refusal of the name or the code takes the user: the page of the card's fields, or
    // none ("Fin" for the code).
    QWidget* PaginaDatos = nullptr;

    const Tabla tabla_;
};
