// The login's rules as plain calls: the till test, the password check, what a successful login
// publishes and records, the workstation's remembered user and till, and the series of the user's
// counter sales. The dialog and the loops only call these.
#pragma once

#include <QDate>
#include <QString>
#include <QtGlobal>

#include "ClienteServidor/Facturacion/shell/Login.h"

class TDMFactu;

// A workstation bound to a till takes only that till's users; an administrator belongs to every
// till, and a workstation without a till (0) takes anybody.
bool CajaAdmitida(int CajaPuesto, int CajaUsuario, const QString& Nivel);
// The same test on the user's row. A user without a row belongs to no till.
bool CajaAdmitidaUsuario(TDMFactu& dm, qint32 CodigoUsuario, int CajaPuesto);

// The typed password, upper-cased, against the user's stored hash; an empty stored password takes
// an empty entry, and clear text (hashed by the version adjustment) takes none. A hash of the
// earlier form is replaced by today's once it has been typed right. False as well for a user
// without a row.
bool PalabraPasoCorrecta(TDMFactu& dm, qint32 CodigoUsuario, const QString& Tecleada);

// The identity, profile, department and mail address of the user, for the whole program.
void PublicaUsuario(const UsuarioLogin& Usuario);
// The login date of the user (today by the working clock); a failure is logged and changes nothing.
void AnotaUltimaFecha(TDMFactu& dm, qint32 CodigoUsuario);

// [System] of the workstation's ini: the last user who logged in here and the till of the
// workstation (0 when missing). Reading or writing never stops the login: failures are logged.
qint32 UsuarioIni(TDMFactu& dm);
int CajaIni(TDMFactu& dm);
void GuardaUsuarioIni(TDMFactu& dm, qint32 CodigoUsuario);

// Accounting users never get the touch interface: the switch goes off for this run.
void AjustaPantallaTactil(const QString& Perfil);

// The whole "Ok" of the dialog for the chosen user: the till test (its warning on a mismatch),
// the password, and on success the state published, the login date and the ini's user. Gives
// LoginAceptado or LoginRechazado.
int Identifica(TDMFactu& dm, const UsuarioLogin& Usuario, const QString& Tecleada, int CajaPuesto);

// Whether the notice of the 2012 VAT change is due: administrators only, after an accepted login
// from 31/08/12 to 05/09/12, after a refused one from 31/08/12 to 30/09/12.
bool AvisoIvaPendiente(bool Aceptado, const QString& Perfil, const QDate& Hoy);

// The logged user's own counter-sale series: a non-empty SerieTicketTPV or SerieFacturaTPV takes
// the place of the company's ticket or ticket-invoice series. A failed read is logged and leaves
// the series as they were.
void AplicaSeriesUsuario(TDMFactu& dm);
