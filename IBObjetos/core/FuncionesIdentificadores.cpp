/*
 * Computes and checks Spanish tax identifiers, account check digits, IBAN and EAN-13 codes, and
 * turns amounts and account codes into the forms other code reads. Each function works on its own
 * text input; the shared helpers read a digit leniently (a non-digit counts as 0) and compute a
 * weighted modulo-11 check. GeneraEan13() draws a random number and hands it to the overload that
 * takes a draw, which in turn uses DigitoControlEan.
 */
#include "IBObjetos/core/FuncionesIdentificadores.h"

#include "IBObjetos/core/FuncionesTexto.h"

#include <QRandomGenerator>

namespace {

// A digit as the sums read it: anything that is not a digit counts as 0.
int digito(QChar c) {
    return (c >= u'0' && c <= u'9') ? c.unicode() - u'0' : 0;
}

bool esLetraAscii(QChar c) {
    return c >= u'A' && c <= u'Z';
}

// 11 minus the weighted sum modulo 11, 0 for a multiple of 11, and 10 written as its first digit.
// The weights apply from the rightmost digit, so a short number weighs as if zero-filled.
QChar digitoControl(const QString& digitos, const int* pesos, int cuantos) {
    // Example: entity and office "12345678" read from the right are 8,7,6,5,4,3,2,1; against
    // 6,3,7,9,10,5,8,4 they sum to 231, a multiple of 11, so the digit is '0'. A remainder of 1
    // gives 10, written '1'.
    int suma = 0;
    for (int i = 0; i < cuantos; ++i) {
        const int posicion = digitos.size() - 1 - i;
        if (posicion >= 0) suma += digito(digitos.at(posicion)) * pesos[i];
    }
    const int resto = suma % 11;
    const int valor = resto == 0 ? 0 : 11 - resto;
    return QString::number(valor).at(0);
}

}  // namespace

QString FuncionesIdentificadores::LetraNif(const QString& numero) {
    static const QString letras = QStringLiteral("TRWAGMYFPDXBNJZSQVHLCKET");
    // Blanks around the number are allowed, but a sign, a decimal point or an inner blank throws
    // below.
    const QString limpio = numero.trimmed();
    if (limpio.isEmpty())
        throw FuncionesTexto::ErrorConversion(
            QStringLiteral("'%1' no es un valor entero válido").arg(numero));
    int resto = 0;
    for (QChar c : limpio) {
        if (c < u'0' || c > u'9')
            throw FuncionesTexto::ErrorConversion(
                QStringLiteral("'%1' no es un valor entero válido").arg(numero));
        // The remainder is reduced at each digit, so numbers of any length never overflow.
        // Example: "12345678" leaves 14, the letter 'Z'.
        resto = (resto * 10 + digito(c)) % 23;
    }
    return letras.at(resto);
}

bool FuncionesIdentificadores::EsCif(const QString& cif) {
    static const QString primeras = QStringLiteral("ABCDEFGHPQSKLMX");
    if (cif.size() != 9) return false;
    const QChar primera = cif.at(0);
    // A lower-case first letter is not in the list, so it fails here too.
    if (FuncionesTexto::EsNumero(QString(primera)) || !primeras.contains(primera) || primera == u'X')
        return false;
    // Positions 2, 4 and 6 add as they are; positions 1, 3, 5 and 7 are doubled and the two digits
    // of the double are added (7 doubles to 14 and adds 5).
    int suma = digito(cif.at(2)) + digito(cif.at(4)) + digito(cif.at(6));
    for (int i : {1, 3, 5, 7}) {
        const int doble = 2 * digito(cif.at(i));
        suma += doble % 10 + doble / 10;
    }
    // 74 is 'J' in Unicode, so a units digit of 0 asks for 'J', 1 for 'I', down to 9 for 'A'.
    // Every other first letter needs the digit (10 - units) mod 10, so 0 maps to 0.
    if (primera == u'P' || primera == u'S') return cif.at(8) == QChar(74 - suma % 10);
    return digito(cif.at(8)) == (10 - suma % 10) % 10;
}

QString FuncionesIdentificadores::DigitosControlCuenta(const QString& cuenta,
                                                       const QString& entidadOficina) {
    static const int pesosEntidad[] = {6, 3, 7, 9, 10, 5, 8, 4};
    static const int pesosCuenta[] = {6, 3, 7, 9, 10, 5, 8, 4, 2, 1};
    return QString(digitoControl(entidadOficina, pesosEntidad, 8)) +
           digitoControl(cuenta, pesosCuenta, 10);
}

QString FuncionesIdentificadores::GenerarIBAN(const QString& pais, const QString& cuenta) {
    const QString recortada = cuenta.trimmed();
    // The length limit is checked before blanks and separators are stripped, so they count toward
    // the 34.
    if (recortada.isEmpty() || recortada.size() > 34) return QString();
    QString b;
    for (QChar c : recortada.toUpper())
        if (esLetraAscii(c) || (c >= u'0' && c <= u'9')) b += c;

    QString p = pais.trimmed().toUpper();
    // A text that begins with two letters is read as an IBAN: its country replaces the one given,
    // and its four leading characters (country and old check digits) are dropped. A letter in the
    // third or fourth place rejects it.
    if (b.size() >= 2 && esLetraAscii(b.at(0)) && esLetraAscii(b.at(1))) {
        if ((b.size() > 2 && esLetraAscii(b.at(2))) || (b.size() > 3 && esLetraAscii(b.at(3))))
            return QString();
        p = b.left(2);
        b = b.mid(4);
    } else if (p.isEmpty()) {
        p = QStringLiteral("ES");
    }
    // Nothing left to identify, or a country that is not two letters: no IBAN can be formed.
    if (b.isEmpty() || p.size() != 2 || !esLetraAscii(p.at(0)) || !esLetraAscii(p.at(1)))
        return QString();

    // Letters count as two digits (A = 10 ... Z = 35); the remainder is taken digit by digit,
    // which gives the same value as the stepwise reduction of the norm.
    int resto = 0;
    // The country and "00" go after the account. Example: "ES00" adds 14, 28, 0, 0, that is, the
    // digits 142800.
    for (QChar c : b + p + QStringLiteral("00")) {
        if (esLetraAscii(c)) {
            const int valor = c.unicode() - u'A' + 10;
            resto = (resto * 100 + valor) % 97;
        } else {
            resto = (resto * 10 + digito(c)) % 97;
        }
    }
    // resto ranges from 0 to 96, so the check digits run from 98 down to 02 and always fill two
    // places.
    return p + QStringLiteral("%1").arg(98 - resto, 2, 10, QLatin1Char('0')) + b;
}

QChar FuncionesIdentificadores::DigitoControlEan(const QString& digitos) {
    int suma = 0;
    // Weights alternate 1, 3, 1, … from the left. Example: "12345678901" sums to 86, so the digit
    // is 10 - 6 = 4.
    for (int i = 0; i < digitos.size(); ++i) suma += digito(digitos.at(i)) * (i % 2 == 0 ? 1 : 3);
    const int unidad = suma % 10;
    return QChar(u'0' + (unidad == 0 ? 0 : 10 - unidad));
}

QString FuncionesIdentificadores::GeneraEan13() {
    // bounded draws from 0 up to 9999999999, which is ten digits at most.
    return GeneraEan13(QRandomGenerator::global()->bounded(Q_UINT64_C(10000000000)));
}

QString FuncionesIdentificadores::GeneraEan13(quint64 sorteo) {
    // Example: draw 1234567890 is written "001234567890", and its last digit is cut to give
    // "00123456789". The check digit is 5, so the code is "001234567895".
    const QString once = QStringLiteral("%1").arg(sorteo % Q_UINT64_C(10000000000), 12, 10, QLatin1Char('0')).left(11);
    return once + DigitoControlEan(once);
}

QString FuncionesIdentificadores::NumeroAEAT(const QString& importe) {
    QString resultado = importe;
    // All dots are removed as thousands separators before the comma becomes the decimal point.
    // Trimming comes last, so a text made only of blanks also gives "0".
    resultado.remove(u'.');
    resultado.replace(u',', u'.');
    resultado = resultado.trimmed();
    return resultado.isEmpty() ? QStringLiteral("0") : resultado;
}

int FuncionesIdentificadores::TipoCuenta(const QString& cuenta) {
    // The first matching prefix decides; no two prefixes of different kinds overlap.
    static const struct {
        const char* inicio;
        int tipo;
    } tabla[] = {
        {"4300", 1}, {"4302", 1}, {"4308", 1}, {"4400", 1}, {"4401", 1},
        {"4301", 6}, {"4303", 6}, {"4304", 6}, {"4404", 6}, {"4405", 6},
        {"4000", 2}, {"4001", 2}, {"4002", 2}, {"4100", 2}, {"4102", 2}, {"4140", 2},
        {"4003", 7}, {"4004", 7}, {"4103", 7}, {"4104", 7},
        {"523", 5},  {"524", 5},  {"173", 5},  {"174", 5},  {"179", 5},
        {"57", 8},   {"5200", 8}, {"5201", 8},
        {"4751", 9},
    };
    // The table is searched in order. Example: "4300125" matches "4300" and gives 1, and any code
    // beginning "57" gives 8.
    for (const auto& fila : tabla)
        if (cuenta.startsWith(QLatin1String(fila.inicio))) return fila.tipo;
    return 0;
}
