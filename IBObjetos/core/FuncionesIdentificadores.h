// Spanish tax identifiers, domestic bank-account check digits, IBAN, generated EAN-13 bar codes,
// amounts in the tax agency's number form and account kinds by chart-of-accounts prefix.
// Everything is static and pure, apart from the random draw of a new bar code.
#pragma once

#include <QString>

class FuncionesIdentificadores {
public:
    // Control letter of a personal tax number (NIF). A text that is not a whole non-negative
    // number raises FuncionesTexto::ErrorConversion.
    static QString LetraNif(const QString& numero);

    // True for a valid company tax code (CIF): nine characters, an upper-case first letter of
    // "ABCDEFGHPQSKLMX" other than "X", and the right control character.
    static bool EsCif(const QString& cif);

    // The two check digits of a domestic account: first that of entity and office (8 digits),
    // then that of the account number (10 digits). Non-digits count as 0.
    static QString DigitosControlCuenta(const QString& cuenta, const QString& entidadOficina);

    // IBAN without blanks for a domestic account (or an IBAN given again, whose check digits are
    // recomputed); an empty country means "ES". Empty for an empty, over-long or malformed account.
    static QString GenerarIBAN(const QString& pais, const QString& cuenta);

    // A new article bar code of twelve digits: a random number of up to ten digits written as
    // twelve, zero-filled, less its twelfth digit, then the check digit of those eleven.
    static QString GeneraEan13();
    // The same code for a given draw (only its last ten digits count).
    static QString GeneraEan13(quint64 sorteo);
    // The EAN-13 check digit of the digits given (non-digits count as 0).
    static QChar DigitoControlEan(const QString& digitos);

    // An amount as displayed ("1.234,56") in the tax agency's form ("1234.56"); empty gives "0".
    static QString NumeroAEAT(const QString& importe);

    // Kind of an account from its code prefix: 1 customers, 6 other debtors, 2 suppliers,
    // 7 other creditors, 5 short-term debts, 8 cash and banks, 9 withholdings, 0 any other.
    static int TipoCuenta(const QString& cuenta);
};
