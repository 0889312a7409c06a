/*
 * Loads the login list in one read transaction and runs the password dialog in a loop, both at
 * start-up and on a change of user. Each loop loads the list once per call and counts refusals,
 * ending after the third. Both loops show the dialog through runners kept in a static Ejecutores,
 * which a test may replace. Only the start-up loop shows the VAT notice. AvisoIvaPendiente decides
 * whether to show it, from the acceptance, the current profile and today's date.
 */
#include "ClienteServidor/Facturacion/shell/Login.h"

#include <exception>

#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/shell/RegistroShell.h"
#include "ClienteServidor/Facturacion/shell/ReglasLogin.h"
#include "ClienteServidor/Facturacion/shell/THMONITOR.h"
#include "ClienteServidor/Facturacion/shell/THPALABRAPASO.h"
#include "IBObjetos/core/Reloj.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBFunciones.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace {

constexpr int kIntentos = 3;

// How the dialogs are shown: exec() unless a test has put its script here.
struct Ejecutores {
    // An empty function means the dialog's own exec() is used.
    EjecutorLogin login;
    EjecutorMonitor monitor;
};

Ejecutores& ejecutores() {
    // A function-local static, built on first use and shared by both loops until a test clears it.
    static Ejecutores e;
    return e;
}

int EjecutaLogin(THPALABRAPASO& dialogo) {
    const EjecutorLogin& e = ejecutores().login;
    return e ? e(dialogo) : dialogo.exec();
}

void AvisoIva(bool Aceptado, QWidget* padre) {
    // The monitor's result is not used, whether it comes from the test's runner or from exec().
    if (!AvisoIvaPendiente(Aceptado, TAp().PerfilUsuario, core::Reloj::hoy())) return;
    THMONITOR monitor(padre);
    const EjecutorMonitor& e = ejecutores().monitor;
    if (e)
        e(monitor);
    else
        monitor.exec();
}

// One showing of the dialog on the users of the list; its result.
int MuestraLogin(TDMFactu& dm, QWidget* padre, const QList<UsuarioLogin>& usuarios) {
    THPALABRAPASO dialogo(dm, padre);
    dialogo.PonUsuarios(usuarios);
    // FormActivate runs after the users are in the dialog and before it is shown.
    dialogo.FormActivate();
    return EjecutaLogin(dialogo);
}

}  // namespace

QList<UsuarioLogin> CargaUsuariosLogin(TDMFactu& dm, bool Ordenados) {
    QList<UsuarioLogin> usuarios;
    fb::TransactionGuard t(dm.DataFactu);
    fb::Statement q(&dm.DataFactu, &t.transaction());
    // The passwords stay out: the login reads only the chosen user's.
    QStringList sql{QStringLiteral("select CodigoUsuarios, Denominacion, Nivel, Departamento, EMail from Usuarios")};
    // Without this clause, rows come in whatever order the database returns.
    if (Ordenados) sql << QStringLiteral("order by CodigoUsuarios");
    q.setSql(sql);
    for (q.execQuery(); !q.eof(); q.next()) {
        UsuarioLogin u;
        u.Codigo = q.field(QStringLiteral("CodigoUsuarios")).asInteger();
        u.Denominacion = q.field(QStringLiteral("Denominacion")).asString();
        u.Nivel = q.field(QStringLiteral("Nivel")).asString();
        // Departamento is read as text and converted by TextoToEntero.
        u.Departamento = TIBFunciones::TextoToEntero(q.field(QStringLiteral("Departamento")).asString());
        u.EMail = q.field(QStringLiteral("EMail")).asString();
        usuarios << u;
    }
    q.close();
    // The read is committed before returning. If anything throws first, the transaction is left to
    // the guard's destructor.
    t.commit();
    return usuarios;
}

void PonEjecutorLogin(EjecutorLogin ejecutor) { ejecutores().login = std::move(ejecutor); }
void PonEjecutorMonitor(EjecutorMonitor ejecutor) { ejecutores().monitor = std::move(ejecutor); }

bool ArrancaLogin(TDMFactu& dm, QWidget* padre) {
    QList<UsuarioLogin> usuarios;
    try {
        usuarios = CargaUsuariosLogin(dm, true);
    } catch (const std::exception& e) {
        // Nobody can log in without the list: the start-up ends.
        core::mensaje(core::TipoMensaje::Error, QString::fromUtf8(e.what()));
        return false;
    }
    // rechazos counts every result that is neither accepted nor cancelled. The third one ends the
    // start-up with false.
    for (int rechazos = 0;;) {
        const int resultado = MuestraLogin(dm, padre, usuarios);
        if (resultado == LoginAceptado) {
            // The user's warehouse is loaded on acceptance only, before the VAT notice.
            dm.CargaAlmacenUsuario();
            AvisoIva(true, padre);
            return true;
        }
        if (resultado == LoginCancelado) return false;
        if (++rechazos >= kIntentos) return false;
        // A refusal published nothing: the profile is still the previous user's.
        AvisoIva(false, padre);
    }
}

bool CambiaUsuario(TDMFactu& dm, QWidget* padre) {
    QList<UsuarioLogin> usuarios;
    try {
        usuarios = CargaUsuariosLogin(dm, false);
    } catch (const std::exception& e) {
        // The session stays the current user's.
        core::mensaje(core::TipoMensaje::Error, QString::fromUtf8(e.what()));
        // Returning true keeps the program running after a failed load, because false would mean
        // it must end.
        return true;
    }
    for (int rechazos = 0;;) {
        const int resultado = MuestraLogin(dm, padre, usuarios);
        if (resultado == LoginAceptado) {
            dm.CargaAlmacenUsuario();
            // Unlike the start-up loop, a change of user also reapplies the user's series and
            // shows no VAT notice.
            AplicaSeriesUsuario(dm);
            return true;
        }
        if (resultado == LoginCancelado) return false;
        if (++rechazos >= kIntentos) return false;
    }
}
