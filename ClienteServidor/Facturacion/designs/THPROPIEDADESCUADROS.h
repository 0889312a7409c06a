// The box dialog of the designer ("Propiedades Cuadros en Diseño Documentos"): the kind of a box
// or line, its page part, pen width, shadow depth and fill colour. It edits the box in place on
// "Grabar".
#pragma once

#include <QColor>
#include <QDialog>
#include <QStringList>
#include <functional>

#include "IBObjetos/core/FuncionesImpresion.h"  // TTipoCuadro

class QComboBox;
class QPushButton;
class QSpinBox;
class TIBDibujoDisenos;

class THPROPIEDADESCUADROS : public QDialog {
    Q_OBJECT
public:
    explicit THPROPIEDADESCUADROS(QWidget* parent = nullptr);
    ~THPROPIEDADESCUADROS() override;

    // The kinds in the order offered, and the kind of each item (by its stored name).
    static QStringList Tipos();
    static int IndiceTipo(TTipoCuadro tipo);    // -1 for none
    static TTipoCuadro TipoIndice(int indice);  // tcNinguno out of the list

    // The colour dialog preset with the colour; false when cancelled. Tests put a script here.
    std::function<bool(QWidget* padre, QColor& color)> EligeColor;
    QColor Color;  // the colour the colour dialog holds: the box's, or the one chosen since

    QComboBox* CTipoCuadro = nullptr;
    QComboBox* CParte = nullptr;
    QSpinBox* ULapiz = nullptr;
    QSpinBox* USombra = nullptr;
    QPushButton* BColor = nullptr;
    QPushButton* BOk = nullptr;
    QPushButton* BCancelar = nullptr;

    void Prepara(TIBDibujoDisenos& cuadro);
    void BColorClick();
    // The box takes the kind, part, pen, shadow and the colour chosen.
    void BOkClick();

private:
    TIBDibujoDisenos* cuadro_ = nullptr;
};
