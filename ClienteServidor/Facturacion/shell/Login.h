// The login: the users of the list (never their passwords), the dialog's rules, and the two loops
// that run it, at start-up and on a change of user.
#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>
#include <functional>

class QWidget;
class TDMFactu;
class THMONITOR;
class THPALABRAPASO;

// One entry of the login list. The password stays in the database: the login reads only the
// chosen user's stored hash.
struct UsuarioLogin {
    qint32 Codigo = 0;
    QString Denominacion;
    QString Nivel;
    qint32 Departamento = 0;
    QString EMail;
};

// The dialog's results, as the callers count them.
enum ResultadoLogin { LoginAceptado = 1, LoginRechazado = 2, LoginCancelado = 5 };

// The users of the list, by code when Ordenados, else in the database's order.
QList<UsuarioLogin> CargaUsuariosLogin(TDMFactu& dm, bool Ordenados);

// How the loops show the dialog: by default exec(); tests put a script here that fills the
// dialog's fields and answers as a user would.
using EjecutorLogin = std::function<int(THPALABRAPASO&)>;
void PonEjecutorLogin(EjecutorLogin ejecutor);  // empty: back to exec()
// The same for the VAT notice the loops show.
using EjecutorMonitor = std::function<void(THMONITOR&)>;
void PonEjecutorMonitor(EjecutorMonitor ejecutor);  // empty: back to exec()

// The start-up login: repeats until a user is accepted. False when the program must end: the third
// refusal or "Cancelar". Shows the VAT notice to an administrator on its dates.
bool ArrancaLogin(TDMFactu& dm, QWidget* padre);

// The change of user: three tries like the login; false when the program must end (the third
// refusal or "Cancelar"). On success the user's warehouse, title parts and till series are loaded.
bool CambiaUsuario(TDMFactu& dm, QWidget* padre);
