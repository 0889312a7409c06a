// The contact-kind chooser "Tipo Contacto": four large buttons that ask what a new contact is.
// Customer, supplier and creditor open their card through the form registry on a new row of the
// shared accounts dataset, with the next account code and number filled in; the chooser closes
// with the card (accepted when the card saved). "Contacto" does nothing; Escape closes.
#pragma once

#include <QDialog>

#include "ClienteServidor/Facturacion/negocio/maestros/PropuestasContacto.h"

class TIBBoton;

class THTIPOCONTACTO : public QDialog {
    Q_OBJECT
public:
    explicit THTIPOCONTACTO(QWidget* parent = nullptr);

    TIBBoton* BCliente = nullptr;
    TIBBoton* BProveedor = nullptr;
    TIBBoton* BAcreedor = nullptr;
    TIBBoton* BContacto = nullptr;

    // The card of the kind on a new row; false when it could not be opened (the user was told).
    bool Alta(PropuestasContacto::Tipo Tipo);

private:
    TIBBoton* Boton(const char* nombre, const QString& texto);
};

// Puts the chooser in the form registry under "THTIPOCONTACTO".
void RegistraTHTIPOCONTACTO();
