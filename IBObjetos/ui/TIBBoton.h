// The picture button with preset kinds (ATipoBoton: Ok, Cancelar, Salir) from which the forms'
// command bars are made; '+' moves on.
#pragma once

#include "IBObjetos/ui/ControlesComunesBoton.h"

class TIBBoton : public BotonGet {
    Q_OBJECT
public:
    explicit TIBBoton(QWidget* parent = nullptr) : BotonGet(false, parent) {}
};
