// Scrambling of texts that the program keeps or sends in a less readable form (record dumps,
// exchange files). It hides text from a casual look and nothing more: never use it for
// passwords, which are hashed (users) or protected (mail accounts) elsewhere.
#pragma once

#include <QString>

namespace core {

class Cifrado {
public:
    // Stream scrambling with a 16-bit key; descifraFlujo with the same key restores the text.
    static QString cifraFlujo(const QString& texto, quint16 clave);
    static QString descifraFlujo(const QString& texto, quint16 clave);

    // Position-dependent substitution between two alphabets of 110 Latin-1 characters; a
    // character outside the first alphabet comes back as its first character.
    static QString sustituye(const QString& texto);
    static QString restituye(const QString& texto);
    static const QString& alfabeto();   // the first alphabet
    static const QString& alfabetoCifrado();   // the second, a reordering of the first

    // Compact form of record dumps: runs of 3 to 207 "|" become "¨" and the character
    // 48 + length, then the whole is substituted. Runs too long, or of a length whose count
    // character the substitution would lose, are cut into several, so the form always expands.
    static QString comprime(const QString& texto);
    static QString descomprime(const QString& texto);
};

}  // namespace core
