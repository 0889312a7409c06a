// The VAT price dialog: the price without VAT that a price with VAT gives at one of the company's
// five rates, with the price the rounded result gives back. "Ok" hands the class and the net
// price to EntornoUI (IvaDevuelto, PrecioSinIvaDevuelto).
#pragma once

#include <QDialog>

#include "IBObjetos/core/TipoPicture.h"

class QPushButton;
class TIBEditGet;
class TIBXComboGet;

class THPRECIOIVA : public QDialog {
    Q_OBJECT
public:
    explicit THPRECIOIVA(QWidget* parent = nullptr);

    TIBXComboGet* CIvas;
    TIBEditGet* EPrecioConIva;
    TIBEditGet* EPrecioSinIva;
    TIBEditGet* EResultado;
    QPushButton* BOk;
    QPushButton* BVolver;

    // The picture of a price with that many decimals (0 to 6; others: two).
    static TTipoPicture PictureDecimales(int decimales);

    // Enter in the price with VAT; nothing while the chosen rate is 0 or unreadable.
    void CalculaPrecioSinIva();
    void BOkClick();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
};
