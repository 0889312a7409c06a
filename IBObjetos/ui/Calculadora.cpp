/*
 * Holds the state changes of the adding machine. Each operator key applies the operand to the
 * accumulator and pushes the result into the three history memories. S and R first restore the
 * base a '%' kept. Tecla reports in an Efecto what the window should show, empty or write on its
 * tape.
 */
#include "IBObjetos/ui/Calculadora.h"

#include "IBObjetos/core/TIBFunciones.h"

QString Calculadora::TextoDivisionPorCero() { return QStringLiteral("Floating point division by zero"); }

void Calculadora::Apila() {
    M3 = M2;
    M2 = M1;
    M1 = Acumulador;
}

// Assigning a default-built object zeroes the accumulator, the three memories and the percentage
// base in one step.
void Calculadora::Reinicia() { *this = Calculadora(); }

void Calculadora::Recupera(int memoria) {
    switch (memoria) {
        case 1: Acumulador = M1; break;
        case 2: Acumulador = M2; break;
        case 3: Acumulador = M3; break;
        default: break;
    }
}

void Calculadora::VuelveDeBase() {
    // A zero base means no percentage is pending, so the accumulator stays.
    if (BasePorcentaje != 0) {
        Acumulador = BasePorcentaje;
        BasePorcentaje = 0;
    }
}

void Calculadora::SumaMemoria() {
    VuelveDeBase();
    Acumulador += M1;
}

void Calculadora::RestaMemoria() {
    VuelveDeBase();
    Acumulador -= M1;
}

Calculadora::Efecto Calculadora::Tecla(QChar tecla, const QString& operando) {
    Efecto e;
    const double valor = TIBFunciones::TextoToReal(operando);
    // Shared tail of +, -, * and /: take the key, show the result, empty the operand, write a tape
    // line of sign, space and operand (e.g. "+ 12,5"), then push the history.
    auto opera = [&](QChar signo) {
        e.tratada = e.muestra = e.vaciaOperando = true;
        e.lineaCinta = QString(signo) + u' ' + operando;
        Apila();
    };
    switch (tecla.unicode()) {
        case u'+':
            Acumulador += valor;
            opera(tecla);
            break;
        case u'-':
            // Any operand that reads as 0 takes the sign-change branch, not only an empty one.
            if (valor != 0) {
                Acumulador -= valor;
                opera(tecla);
            } else {
                // An empty operand turns the sign of the result.
                Acumulador = -Acumulador;
                e.tratada = e.muestra = true;
                Apila();
            }
            break;
        case u'*':
            Acumulador *= valor;
            opera(tecla);
            break;
        case u'/':
            // Accumulator and memories stay unchanged; the window learns of the refusal through
            // divisionPorCero.
            if (valor == 0) {
                e.tratada = true;
                e.divisionPorCero = true;
                break;
            }
            Acumulador /= valor;
            opera(tecla);
            break;
        case u'%':
            // Accumulator 200 with operand 15 gives 30, and 200 is kept, so a following S gives
            // 200 + 30 = 230.
            BasePorcentaje = Acumulador;
            Acumulador = valor * Acumulador / 100;
            e.tratada = e.muestra = e.vaciaOperando = true;
            Apila();
            break;
        case u'B':
        case u'b':
            Acumulador = 0;
            e.tratada = e.vaciaDisplay = true;
            Apila();
            break;
        case u'S':
        case u's':
            SumaMemoria();
            e.tratada = e.muestra = true;
            break;
        case u'R':
        case u'r':
            RestaMemoria();
            e.tratada = e.muestra = true;
            break;
        default:
            break;
    }
    return e;
}

QString TextoFlotante(double valor) {
    QString t = QString::number(valor, 'g', 15);
    const qsizetype e = t.indexOf(u'e');
    if (e >= 0) {
        QString exponente = t.mid(e + 1);
        const bool negativo = exponente.startsWith(u'-');
        // Both '+' and '-' are dropped here and only '-' is put back, so "1e-05" becomes "1E-5"
        // and "1.5e+20" becomes "1,5E20".
        exponente.remove(0, 1);
        while (exponente.size() > 1 && exponente.startsWith(u'0')) exponente.remove(0, 1);
        t = t.left(e) + u'E' + (negativo ? QStringLiteral("-") : QString()) + exponente;
    }
    t.replace(u'.', u',');
    return t;
}
