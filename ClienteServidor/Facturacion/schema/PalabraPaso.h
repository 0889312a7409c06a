// Users' passwords are kept as Argon2id strings (core::ClaveCifrada) of the upper-cased password
// (the login compares passwords upper-cased), never in clear. Older databases hold the earlier
// form, "$" and 24 characters (a cut SHA-256 hash), which is still checked so that the login can
// replace it once it has been typed right; clear passwords are hashed by the version adjustment.
#pragma once

#include <QString>

namespace esquema {

// The column holding the stored form is this wide.
inline constexpr int LongitudPalabraPaso = 128;

QString CifraPalabraPaso(const QString& palabraPaso);
// The typed password against a stored hash of either form; clear text or anything else is false.
bool CompruebaPalabraPaso(const QString& palabraPaso, const QString& guardada);
// Whether the stored value is a hash of either form (not clear text).
bool EsPalabraPasoCifrada(const QString& guardada);
// Whether a stored hash should be replaced, once its password has been typed right: the earlier
// form, or an Argon2id string of other costs.
bool PalabraPasoPorRecifrar(const QString& guardada);

// The password user 1 gets in a new company database: a setting ("PalabraPasoInicial" of section
// "Usuarios"), read from the environment (DALMURO_PALABRA_PASO_INICIAL), the workstation ini or
// the defaults file installed with the program. Empty when none says it.
QString PalabraPasoInicial(const QString& iniEstacion = QString());

}  // namespace esquema
