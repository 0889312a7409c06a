// The label dialog of the designer ("Propiedades Etiqueta"): format number, label layout
// numbers, paper and bar-code kind of a label design. It edits copies; the caller takes them
// only after "Grabar".
#pragma once

#include <QDialog>
#include <functional>

#include "ClienteServidor/Facturacion/designs/ValoresDiseno.h"

class QComboBox;
class QPushButton;
class QSpinBox;

class THPROPIEDADETIQUETA : public QDialog {
    Q_OBJECT
public:
    explicit THPROPIEDADETIQUETA(QWidget* parent = nullptr);
    ~THPROPIEDADETIQUETA() override;

    QSpinBox* UFormato = nullptr;
    QSpinBox* UHorizontal = nullptr;
    QSpinBox* UVertical = nullptr;
    QSpinBox* ULinea = nullptr;
    QSpinBox* UColumna = nullptr;
    QSpinBox* UMargen = nullptr;
    QComboBox* CPapelImpresora = nullptr;
    QComboBox* CCodigoBarras = nullptr;
    QPushButton* BOk = nullptr;
    QPushButton* BCancelar = nullptr;

    void Presenta(const ValoresEtiqueta& etiqueta);
    // What the boxes hold; a list left without a choice hands back what it was given.
    ValoresEtiqueta Valores() const;

    void BOkClick();
    void BCancelarClick();

    // Presents the values, shows the dialog through `muestra` (true after "Grabar") and only then
    // writes them back. Tests pass a `muestra` that works the controls instead of waiting.
    static bool Edita(QWidget* padre, ValoresEtiqueta& etiqueta,
                      const std::function<bool(THPROPIEDADETIQUETA&)>& muestra);

private:
    ValoresEtiqueta etiqueta_;
};
