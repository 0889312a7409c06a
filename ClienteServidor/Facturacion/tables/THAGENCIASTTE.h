// The carrier card: code and name on top, the page "General" with the carrier's address and
// contacts, and "Fin" with the save; releasing Alt goes to the process menu.
#pragma once

#include "ClienteServidor/Facturacion/tables/FichaCodigoEntero.h"

class TIBBoton;

class THAGENCIASTTE : public FichaCodigoEntero {
    Q_OBJECT
public:
    explicit THAGENCIASTTE(QWidget* parent = nullptr);

    QWidget* TGeneral = nullptr;
    TIBGet* EDireccion = nullptr;
    TIBBoton* BOk = nullptr;

protected:
    bool eventFilter(QObject* objeto, QEvent* e) override;
};
