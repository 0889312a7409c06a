// A named button of a form's own layout: Enter in a field moves on and never runs it.
#pragma once

#include <QString>

#include "IBObjetos/ui/TIBBoton.h"

inline TIBBoton* BotonFormulario(QWidget* padre, const char* nombre, const QString& texto,
                                 const QString& ayuda = QString()) {
    auto* b = new TIBBoton(padre);
    b->setObjectName(QString::fromLatin1(nombre));
    b->setText(texto);
    if (!ayuda.isEmpty()) b->setToolTip(ayuda);
    b->setAutoDefault(false);
    b->setDefault(false);
    return b;
}
