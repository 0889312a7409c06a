// The bar-code component: a text encoded in one of the one-dimensional symbologies and drawn on
// any canvas at a position, height, module width, wide-to-narrow ratio and angle, in two colours,
// optionally with its text or the symbology's name.
#pragma once

#include <QColor>
#include <QString>
#include <stdexcept>

class TLienzo;

enum TBarcodeType : quint8 {
    bcCode_2_5_interleaved, bcCode_2_5_industrial, bcCode_2_5_matrix, bcCode39, bcCode39Extended,
    bcCode128A, bcCode128B, bcCode128C, bcCode93, bcCode93Extended, bcCodeMSI, bcCodePostNet,
    bcCodeCodabar, bcCodeEAN8, bcCodeEAN13, bcCodeUPC_A, bcCodeUPC_E0, bcCodeUPC_E1,
    bcCodeUPC_Supp2, bcCodeUPC_Supp5, bcCodeEAN128A, bcCodeEAN128B, bcCodeEAN128C,
};
enum TBarcodeOption : quint8 { bcoNone, bcoCode, bcoTyp, bcoBoth };
enum TCheckSumMethod : quint8 { csmNone, csmModulo10 };

// Encoding errors, with the component's messages ("Barcode must be numeric", ...).
class ErrorCodigoBarras : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class TBarcodeEsp {
public:
    QString Text;
    TBarcodeType Typ = bcCode_2_5_interleaved;
    double Ratio = 2.0;
    bool Checksum = false;
    TCheckSumMethod CheckSumMethod = csmNone;
    int Height = 0;
    int Left = 0;
    int Top = 0;
    double Angle = 0;
    TBarcodeOption ShowText = bcoNone;
    QColor Color = Qt::white;
    QColor ColorBar = Qt::black;

    int Modul() const { return modul_; }
    void SetModul(int modulo);  // outside 1 to 49: ignored

    // Encodes Text and draws it; throws ErrorCodigoBarras, drawing nothing, on invalid data.
    void DibujaCodigo(TLienzo& lienzo);
    // Encodes Text; the total width in canvas units.
    int Width();
    // Encodes Text: one element code per bar or space ("0"-"3" spaces, "5"-"8" bars, "A"-"D"
    // short bars), as the drawing uses them.
    QString Elementos();
    // The symbology's name as bcoTyp shows it ("2_5_interleaved", "EAN13", ...).
    static QString NombreTipo(TBarcodeType tipo);
    // The names the designs store ("bcCode39", ...); false when the name is not one of them.
    static bool TipoDeNombre(const QString& nombre, TBarcodeType& tipo);

private:
    int modul_ = 2;
};
