// The users the login tests work with, on the template company, and a look at their rows.
#pragma once

#include <QString>
#include <QtGlobal>

#include "tests/support/ModulosPrueba.h"

class TDMFactu;

namespace pruebas {

// 1 "Administrador" (password "a" of the template), 2 "Cajero" of till 2 (password "SECRETO",
// department 7, ticket series "T"), 3 "Contable" as "Jefe Contable" without password, 4 "Antiguo"
// whose password "Vieja" is still kept as typed, 5 "Auxiliar" as "Usuario Contable" without
// password and with ticket-invoice series "F".
void CreaUsuariosLogin(TDMFactu& dm);

// A column of the user's row as text (dates as "dd/MM/yy"); empty when null.
QString ValorUsuario(TDMFactu& dm, qint32 codigo, const QString& columna);

// Where the login tests leave their pictures of the dialogs: DALMURO_CAPTURAS, else beside the
// test program.
QString CarpetaCapturasLogin();

}  // namespace pruebas
