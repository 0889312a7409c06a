// The later twin of the picture button: besides '+', the Up arrow moves back and Ctrl+PageDown /
// Ctrl+PageUp turn the pages of the tab sheet it lies on.
#pragma once

#include "IBObjetos/ui/ControlesComunesBoton.h"

class TButton2011 : public BotonGet {
    Q_OBJECT
public:
    explicit TButton2011(QWidget* parent = nullptr) : BotonGet(true, parent) {}
};
