/*
 * Runs the login checks and their side effects against the Usuarios table and the workstation's
 * ini. Each query opens its own transaction guard. Identifica chains the till test and the
 * password check. On success it publishes the user in TAp, writes the login date and stores the
 * user in the ini. A failure in the bookkeeping steps (date, rehash, ini, series) is only logged
 * and never reverses the login decision, while a failure in a check refuses the login.
 */
#include "ClienteServidor/Facturacion/shell/ReglasLogin.h"

#include <QSettings>
#include <exception>

#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/schema/PalabraPaso.h"
#include "ClienteServidor/Facturacion/shell/RegistroShell.h"
#include "IBObjetos/core/Reloj.h"
#include "IBObjetos/core/RegistroCore.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBFunciones.h"
#include "IBObjetos/db/IniFile.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace {

// Compared with exact equality, so a Nivel that differs in case or spacing does not count as an
// administrator.
const QString kAdministrador = QStringLiteral("Administrador");
// QSettings keys in "group/key" form, i.e. the [System] section of the ini.
const QString kClaveUsuario = QStringLiteral("System/Usuario");
const QString kClaveCaja = QStringLiteral("System/Caja");

// What the till test reads of the user's row.
struct FilaUsuario {
    // existe tells a missing row apart from a row whose Caja is 0.
    bool existe = false;
    int Caja = 0;
    QString Nivel;
};

}  // namespace

// Order matters: a workstation without a till admits anyone before the profile is looked at. E.g.
// CajaPuesto 3 with CajaUsuario 0 gives false for Nivel "Usuario" and true for "Administrador".
bool CajaAdmitida(int CajaPuesto, int CajaUsuario, const QString& Nivel) {
    if (CajaPuesto == 0) return true;
    if (Nivel == kAdministrador) return true;
    return CajaUsuario == CajaPuesto;
}

bool CajaAdmitidaUsuario(TDMFactu& dm, qint32 CodigoUsuario, int CajaPuesto) {
    // Returns before any query, so a workstation without a till never reads Usuarios.
    if (CajaPuesto == 0) return true;
    FilaUsuario fila;
    {
        fb::TransactionGuard t(dm.DataFactu);
        fb::Statement q(&dm.DataFactu, &t.transaction());
        q.setSql(QStringList{QStringLiteral("select Caja, Nivel from Usuarios"),
                             QStringLiteral(" where CodigoUsuarios = :InCodigoUsuarios")});
        q.param(QStringLiteral("InCodigoUsuarios")).setInteger(CodigoUsuario);
        q.execQuery();
        if (!q.eof()) {
            fila.existe = true;
            // Caja is read as text and converted with TextoToEntero.
            fila.Caja = TIBFunciones::TextoToEntero(q.field(QStringLiteral("Caja")).asString());
            fila.Nivel = q.field(QStringLiteral("Nivel")).asString();
        }
        q.close();
        t.commit();
    }
    // With no row, fila.Nivel stays empty and existe false, so the login is refused whatever the
    // user's profile.
    return fila.existe && CajaAdmitida(CajaPuesto, fila.Caja, fila.Nivel);
}

bool PalabraPasoCorrecta(TDMFactu& dm, qint32 CodigoUsuario, const QString& Tecleada) {
    fb::TransactionGuard t(dm.DataFactu);
    fb::Statement q(&dm.DataFactu, &t.transaction());
    q.setSql(QStringLiteral("select PalabraPaso from Usuarios where CodigoUsuarios = :InCodigoUsuarios"));
    q.param(QStringLiteral("InCodigoUsuarios")).setInteger(CodigoUsuario);
    q.execQuery();
    if (q.eof()) return false;
    const QString guardada = q.field(QStringLiteral("PalabraPaso")).asString();
    q.close();

    // An empty stored password admits only an empty entry; a non-empty value that is not a
    // recognised hash admits nothing.
    if (guardada.isEmpty()) return Tecleada.isEmpty();
    // Clear text is hashed by the version adjustment, never compared here.
    if (!esquema::EsPalabraPasoCifrada(guardada)) {
        qCWarning(lcShell) << "La palabra de paso del usuario" << CodigoUsuario << "no está cifrada";
        return false;
    }
    if (!esquema::CompruebaPalabraPaso(Tecleada, guardada)) return false;
    // Only a correct hash of the current form returns here. An older one is rewritten below.
    if (!esquema::PalabraPasoPorRecifrar(guardada)) return true;

    // A hash of the earlier form (or of other costs): right, so today's goes in its place. The
    // login does not depend on it; a failure leaves the old value and is logged.
    try {
        // The update runs in the read's transaction t, so the new hash is committed together with
        // it.
        fb::Statement u(&dm.DataFactu, &t.transaction());
        u.setSql(QStringList{QStringLiteral("update Usuarios set PalabraPaso = :InPalabraPaso"),
                             QStringLiteral(" where CodigoUsuarios = :InCodigoUsuarios")});
        u.param(QStringLiteral("InPalabraPaso")).setString(esquema::CifraPalabraPaso(Tecleada));
        u.param(QStringLiteral("InCodigoUsuarios")).setInteger(CodigoUsuario);
        u.execQuery();
        t.commit();
    } catch (const std::exception& e) {
        // The password was right: the entry stands, and the stored one is replaced at the next entry.
        qCWarning(lcShell) << "No se ha cifrado la palabra de paso del usuario" << CodigoUsuario << ":" << e.what();
    }
    // True whether or not the rewrite succeeded, since the password has already matched.
    return true;
}

void PublicaUsuario(const UsuarioLogin& Usuario) {
    TRegistroAp& ap = TAp();
    // Copied into the global TAp record that the rest of the program reads; no database access.
    ap.PerfilUsuario = Usuario.Nivel;
    ap.NombreUsuario = Usuario.Denominacion;
    ap.CodigoUsuario = Usuario.Codigo;
    ap.DepartamentoUsuario = Usuario.Departamento;
    ap.EMailEmpresa = Usuario.EMail;
}

void AnotaUltimaFecha(TDMFactu& dm, qint32 CodigoUsuario) {
    try {
        fb::TransactionGuard t(dm.DataFactu);
        fb::Statement u(&dm.DataFactu, &t.transaction());
        u.setSql(QStringList{QStringLiteral("update Usuarios"), QStringLiteral("set UltimaFecha = :InUltimaFecha"),
                             QStringLiteral("where CodigoUsuarios = :InUsuario")});
        // The column is a date: the day goes in as a date, not as text the server would have to
        // read in its own order.
        u.param(QStringLiteral("InUltimaFecha")).setDateTime(core::Reloj::hoy().startOfDay());
        u.param(QStringLiteral("InUsuario")).setInteger(CodigoUsuario);
        u.execQuery();
        t.commit();
    } catch (const std::exception& e) {
        // Only a note of the last entry: the entry itself stands.
        qCWarning(lcShell) << "No se ha anotado la fecha de entrada del usuario" << CodigoUsuario << ":" << e.what();
    }
}

qint32 UsuarioIni(TDMFactu& dm) {
    QSettings ini(dm.FicheroIni(), fb::IniFile::format());
    // A failed read is only logged; a missing key reads as an empty string before TextoToEntero.
    if (ini.status() != QSettings::NoError) qCWarning(lcShell) << "No se ha leído" << ini.fileName();
    return TIBFunciones::TextoToEntero(ini.value(kClaveUsuario).toString());
}

int CajaIni(TDMFactu& dm) {
    QSettings ini(dm.FicheroIni(), fb::IniFile::format());
    if (ini.status() != QSettings::NoError) qCWarning(lcShell) << "No se ha leído" << ini.fileName();
    return TIBFunciones::TextoToEntero(ini.value(kClaveCaja).toString());
}

void GuardaUsuarioIni(TDMFactu& dm, qint32 CodigoUsuario) {
    QSettings ini(dm.FicheroIni(), fb::IniFile::format());
    ini.setValue(kClaveUsuario, QString::number(CodigoUsuario));
    // sync writes at once, so status() reports a failed write here rather than at destruction.
    ini.sync();
    if (ini.status() != QSettings::NoError) qCWarning(lcShell) << "No se ha guardado el usuario en" << ini.fileName();
}

void AjustaPantallaTactil(const QString& Perfil) {
    // Only turns the touch interface off, never on, and only in memory.
    if (Perfil == QLatin1String("Jefe Contable") || Perfil == QLatin1String("Usuario Contable"))
        OpVentas().PantallaTactilCV = QStringLiteral("No");
}

int Identifica(TDMFactu& dm, const UsuarioLogin& Usuario, const QString& Tecleada, int CajaPuesto) {
    bool correcta = false;
    try {
        // Till test first: a user refused by the till gets the till message and no password check.
        if (!CajaAdmitidaUsuario(dm, Usuario.Codigo, CajaPuesto)) {
            core::mensaje(core::TipoMensaje::Aviso, QStringLiteral("Cambie Usuario de Caja ..."));
            return LoginRechazado;
        }
        correcta = PalabraPasoCorrecta(dm, Usuario.Codigo, Tecleada);
    } catch (const std::exception& e) {
        // A database error in either check refuses the login, with the exception text shown.
        core::mensaje(core::TipoMensaje::Error, QString::fromUtf8(e.what()));
        return LoginRechazado;
    }
    if (correcta) {
        PublicaUsuario(Usuario);
        AnotaUltimaFecha(dm, Usuario.Codigo);
        GuardaUsuarioIni(dm, Usuario.Codigo);
    }
    // The profile now in force: the new one, or after a refusal the previous user's.
    AjustaPantallaTactil(TAp().PerfilUsuario);
    return correcta ? LoginAceptado : LoginRechazado;
}

bool AvisoIvaPendiente(bool Aceptado, const QString& Perfil, const QDate& Hoy) {
    // Any profile other than exactly "Administrador" never gets the notice.
    if (Perfil != kAdministrador) return false;
    const QDate desde(2012, 8, 31);
    // Both windows start on the same day and include both ends; an accepted login ends the window
    // earlier.
    const QDate hasta = Aceptado ? QDate(2012, 9, 5) : QDate(2012, 9, 30);
    return Hoy >= desde && Hoy <= hasta;
}

void AplicaSeriesUsuario(TDMFactu& dm) {
    // Without a connection the series stay as they were, and no message is shown.
    if (!dm.DataFactu.connected()) return;
    QString ticket, factura;
    try {
        fb::TransactionGuard t(dm.DataFactu);
        fb::Statement q(&dm.DataFactu, &t.transaction());
        q.setSql(QStringList{QStringLiteral("select SerieTicketTPV, SerieFacturaTPV from Usuarios"),
                             QStringLiteral(" where CodigoUsuarios = :InCodigoUsuarios")});
        // Reads the user that PublicaUsuario stored in TAp.
        q.param(QStringLiteral("InCodigoUsuarios")).setInteger(TAp().CodigoUsuario);
        q.execQuery();
        if (!q.eof()) {
            ticket = q.field(QStringLiteral("SerieTicketTPV")).asString();
            factura = q.field(QStringLiteral("SerieFacturaTPV")).asString();
        }
        q.close();
        t.commit();
    } catch (const std::exception& e) {
        // The entry goes on with the workstation's series, and the user is told so.
        qCWarning(lcShell) << "No se han leído las series del usuario" << TAp().CodigoUsuario << ":" << e.what();
        core::mensaje(core::TipoMensaje::Error, core::TextoExcepcion(e));
        return;
    }
    // The series are one character: the user's replaces it.
    if (!ticket.isEmpty()) OpVentas().SerieTPVCV = ticket.left(1);
    if (!factura.isEmpty()) OpVentas().SerieTPVFraCV = factura.left(1);
}
