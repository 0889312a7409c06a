// Users' passwords are kept as salted hashes, never in clear. The users table gives the password
// 25 characters, so the stored form is compact: "$", 8 characters of salt and 16 of hash (both
// base64url), the hash being the first 12 bytes of SHA-256 applied 10000 times over the salt and
// the upper-cased password (the login compares passwords upper-cased).
#pragma once

#include <QString>

namespace esquema {

QString CifraPalabraPaso(const QString& palabraPaso);
bool CompruebaPalabraPaso(const QString& palabraPaso, const QString& guardada);
bool EsPalabraPasoCifrada(const QString& guardada);

// The password user 1 gets in a new company database: a setting ("PalabraPasoInicial" of section
// "Usuarios"), read from the environment (DALMURO_PALABRA_PASO_INICIAL), the workstation ini or
// the defaults file installed with the program. Empty when none says it.
QString PalabraPasoInicial(const QString& iniEstacion = QString());

}  // namespace esquema
