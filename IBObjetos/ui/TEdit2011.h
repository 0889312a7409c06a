// The later twin of TIBEditGet used by the newer forms: blank allowed by default, a required
// field that keeps the focus, the '.' key as decimal comma, day-and-month dates completed with
// the working year, and Ctrl+PageDown/PageUp turning the tab sheet's page.
#pragma once

#include "IBObjetos/ui/CampoTecleado.h"

class TEdit2011 : public CampoTecleado {
    Q_OBJECT
public:
    explicit TEdit2011(QWidget* parent = nullptr);
    TEdit2011(QWidget* parent, TTipoPicture picture, const QString& etiqueta = QString(),
              TTipoPeticion peticion = tpSinPeticion);

    // Its own carried word of the spaced mode, apart from TIBEditGet's.
    static QString& PalabraArrastrada();
};
