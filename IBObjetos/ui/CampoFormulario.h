// A named field of a form's own layout: it may be left blank, with its length and width fixed
// when given.
#pragma once

#include <QString>

#include "IBObjetos/ui/TIBEditGet.h"

inline TIBEditGet* CampoFormulario(QWidget* padre, const char* nombre, TTipoPicture picture, int largo, int ancho) {
    auto* e = new TIBEditGet(padre);
    e->setObjectName(QString::fromLatin1(nombre));
    e->TipoPicture = picture;
    e->PermiteBlanco = true;
    e->Loaded();
    if (largo > 0) e->setMaxLength(largo);
    if (ancho > 0) e->setFixedWidth(ancho);
    return e;
}
