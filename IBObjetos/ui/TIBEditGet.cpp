/*
 * Gives CampoTecleado its date error message and a carried word shared by every instance, and adds
 * the form-side helpers. Changing the picture reruns Loaded. The caption label follows hiding and
 * turns grey when the field is disabled. The parameter store writes the text without firing
 * signals.
 */
#include "IBObjetos/ui/TIBEditGet.h"

#include <QLabel>
#include <QSignalBlocker>

namespace {
CampoTecleado::Opciones OpcionesEditGet() {
    CampoTecleado::Opciones o;
    o.MensajeFecha = QStringLiteral("Formato Fecha no Correcto ...,");
    // Each field gets the address of the same static string, so the carried word persists from one
    // field to the next.
    o.PalabraArrastrada = &TIBEditGet::PalabraArrastrada();
    return o;
}
}  // namespace

TIBEditGet::TIBEditGet(QWidget* parent) : CampoTecleado(OpcionesEditGet(), parent) {}

TIBEditGet::TIBEditGet(QWidget* parent, TTipoPicture picture, const QString& etiqueta,
                       TTipoPeticion peticion)
    : CampoTecleado(OpcionesEditGet(), parent) {
    TipoPicture = picture;
    Etiqueta = etiqueta;
    TipoPeticion = peticion;
    Loaded();
}

QString& TIBEditGet::PalabraArrastrada() {
    static QString palabra;
    return palabra;
}

void TIBEditGet::CambiaPicture(TTipoPicture picture) {
    TipoPicture = picture;
    Loaded();
}

void TIBEditGet::ValidaPicture() {
    if (TipoPicture != tpCliProInt) PasoSalida();
}

void TIBEditGet::Oculta() { hide(); }  // the caption label follows the field

void TIBEditGet::Deshabilita() {
    setEnabled(false);
    if (QLabel* e = EtiquetaControl()) {
        QPalette p = e->palette();
        p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x80, 0x80, 0x80));
        e->setPalette(p);
    }
}

void TIBEditGet::RestauraTexto(const QString& texto) {
    // Signals are blocked, so no textChanged reaches the handlers while a stored value is
    // restored.
    const QSignalBlocker bloqueo(this);
    setText(texto);
}
