// The typed input field of the system's forms: codes, dates, amounts, quantities and free text,
// each by its picture (see CampoTecleado). The parameter store reads and restores its text.
#pragma once

#include "IBObjetos/core/ComponentesEntrada.h"
#include "IBObjetos/ui/CampoTecleado.h"

class TIBEditGet : public CampoTecleado, public core::EntradaEditGet {
    Q_OBJECT
public:
    explicit TIBEditGet(QWidget* parent = nullptr);
    // Sets the picture and the caption and runs Loaded, as a form's streaming would.
    TIBEditGet(QWidget* parent, TTipoPicture picture, const QString& etiqueta = QString(),
               TTipoPeticion peticion = tpSinPeticion);

    // Sets the picture and runs Loaded again (the caption label is rebuilt).
    void CambiaPicture(TTipoPicture picture);
    // The exit step on demand, for every picture but tpCliProInt.
    void ValidaPicture();
    // Hides the field with its caption.
    void Oculta();
    // Disables the field; its caption turns grey.
    void Deshabilita();

    // core::EntradaEditGet
    QString Texto() const override { return text(); }
    void RestauraTexto(const QString& texto) override;

    // The carried word of the spaced mode shared by every TIBEditGet.
    static QString& PalabraArrastrada();
};
