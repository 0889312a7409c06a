// The choice list filled by code: an editable combo whose items show descriptions and whose code
// list ListaCodigos holds, entry for entry, their codes. The parameter store keeps its selection.
#pragma once

#include "IBObjetos/core/ComponentesEntrada.h"
#include "IBObjetos/ui/ControlesComunesCombo.h"

class TIBXComboGet : public ComboGet, public core::EntradaXComboGet {
    Q_OBJECT
public:
    explicit TIBXComboGet(QWidget* parent = nullptr);

    // Published, besides the common ones.
    bool RecibeALT = false;       // the shell focuses it when the process menu opens (F9, Alt)
    QObject* ImageList = nullptr;  // stored only
    TNotifyEvent AlBuscar;        // Ctrl+B

    // Once the form has set the properties: the caption label.
    void Loaded();

    // What the parameter store reads and writes.
    int ItemIndex() const override { return currentIndex(); }
    void PonItemIndex(int indice) override { setCurrentIndex(indice); }
    QStringList Items() const override;

protected:
    bool TeclaAbajo(QKeyEvent* e) override;
};
