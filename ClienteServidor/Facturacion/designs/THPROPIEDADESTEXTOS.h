// The text dialog of the designer ("Propiedades Textos"): the text a placed text prints, its
// page part, alignment and grid cell. It edits the object in place on "Grabar"; the "Font"
// button changes the font at once and closes the dialog, the other boxes left unapplied.
#pragma once

#include <QDialog>
#include <QFont>

#include "ClienteServidor/Facturacion/designs/ControlesPropiedades.h"
#include "ClienteServidor/Facturacion/designs/DialogosDiseno.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
class TIBObjetoDisenos;

class THPROPIEDADESTEXTOS : public QDialog {
    Q_OBJECT
public:
    explicit THPROPIEDADESTEXTOS(QWidget* parent = nullptr);
    ~THPROPIEDADESTEXTOS() override;

    QFont Fuente;  // the object's font as the dialog took it
    TPapelImpresora Papel = piA4;
    EleccionFuentes Fuentes;

    QComboBox* CParte = nullptr;
    QLineEdit* ETitulo = nullptr;
    QComboBox* CJustificado = nullptr;
    QSpinBox* UColumna = nullptr;
    QSpinBox* UFila = nullptr;
    QSpinBox* UAnchura = nullptr;
    QPushButton* BFuente = nullptr;
    QPushButton* BOk = nullptr;
    QPushButton* BCancelar = nullptr;

    void Prepara(TIBObjetoDisenos& objeto, const ContextoDiseno& contexto);
    // A font chosen (or kept) closes the dialog: accepted when the object's font changed.
    void BFuenteClick();
    void BOkClick();

private:
    TIBObjetoDisenos* objeto_ = nullptr;
};
