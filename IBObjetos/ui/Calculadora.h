// The adding machine of the calculator page, without its window: an accumulator, three history
// memories (M1 the last result) and the base that '%' keeps for the S and R keys. The window
// feeds it the operand's text and the key, and shows what the answer says.
#pragma once

#include <QChar>
#include <QString>

class Calculadora {
public:
    double Acumulador = 0;
    double M1 = 0, M2 = 0, M3 = 0;
    double BasePorcentaje = 0;

    // What a key did, for the window to show.
    struct Efecto {
        bool tratada = false;         // the key is taken; it does not reach the operand
        bool muestra = false;         // the display shows the accumulator
        bool vaciaDisplay = false;    // the display is emptied
        bool vaciaOperando = false;   // the operand is emptied
        QString lineaCinta;           // a line for the tape, when not empty
        bool divisionPorCero = false; // refused: nothing changed
    };

    // Operator keys (+ - * / %, B, S, R in either case) on the operand's text; any other key is
    // not taken.
    Efecto Tecla(QChar tecla, const QString& operando);

    // S and R: after a percentage, back to its base first; then plus or minus the last result.
    void SumaMemoria();
    void RestaMemoria();
    // The accumulator takes history memory 1, 2 or 3.
    void Recupera(int memoria);
    // Clear: the accumulator to 0; the memories stay.
    void Borra() { Acumulador = 0; }
    // Everything to 0, as a new window starts.
    void Reinicia();

    // The runtime's text for a division by zero.
    static QString TextoDivisionPorCero();

private:
    void Apila();  // M3 := M2, M2 := M1, M1 := accumulator
    void VuelveDeBase();
};

// A number in the default floating-point text form: up to 15 significant digits, no trailing
// zeros, ',' as decimal separator and an exponent only for very large or small values ("21",
// "10,5", "1,5E20").
QString TextoFlotante(double valor);
