// The yes/no check box: its caption comes from its component name (XFacturacion reads
// "Facturación"), and the parameter store keeps its state as "Si" or "No".
#pragma once

#include <QCheckBox>

#include "IBObjetos/core/ComponentesEntrada.h"
#include "IBObjetos/ui/EventosUI.h"

class TIBEquisGet : public QCheckBox, public core::EntradaEquisGet {
    Q_OBJECT
public:
    explicit TIBEquisGet(QWidget* parent = nullptr);

    // Published.
    TKeyPressEvent OnKeyPress;  // after the check box's own key handling
    TNotifyEvent OnEnter;       // fired by the check box when it gets the focus

    // The caption a component name gives: without its first character (the role prefix), cut
    // to 50 characters, every "cion" written "ción".
    static QString TituloDeNombre(const QString& nombre);

    bool Marcado() const override { return isChecked(); }
    void PonMarcado(bool marcado) override { setChecked(marcado); }

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
};
