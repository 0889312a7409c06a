// The one-way form in which passwords and keys are kept: an Argon2id string ("$argon2id$...",
// at most 128 characters) with its own salt and costs, so that a stored value can be checked
// but never read back. The program uses the library's interactive costs; a test program may
// lower them for its run, since each hash otherwise takes a large share of a second.
#pragma once

#include <QString>
#include <stdexcept>

namespace core {

class ClaveCifrada {
public:
    // The longest stored form: the room a column needs.
    static constexpr int kLongitudMaxima = 128;

    // The stored form of the text; a failure (no memory for the hash) throws std::runtime_error.
    static QString Cifra(const QString& clave);
    // Whether the stored text is this form at all.
    static bool EsCifrada(const QString& guardada);
    // Whether the text is the one whose stored form this is; anything else stored gives false.
    static bool Comprueba(const QString& clave, const QString& guardada);
    // Whether a stored form should be made anew: another form, or other costs than today's.
    static bool PorRecifrar(const QString& guardada);

    // The cheapest costs the library allows, for test programs only: the program never calls it.
    static void CosteMinimoPruebas(bool minimo = true);
};

}  // namespace core
