// The main window's activation: the start-up on the first one (company, connection, parameters,
// login, period rows, background picture, automatic backup) and, every time, the menu and the
// option rules again, since a modal dialog or a change of session may have changed what they show.
#include <QDialog>
#include <QEvent>
#include <QScreen>
#include <exception>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/shell/Arranque.h"
#include "ClienteServidor/Facturacion/shell/AvisoEdicion.h"
#include "ClienteServidor/Facturacion/shell/CopiasSeguridad.h"
#include "ClienteServidor/Facturacion/shell/Login.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "ClienteServidor/Facturacion/shell/RegistroShell.h"
#include "ClienteServidor/Facturacion/shell/ReglasLogin.h"
#include "ClienteServidor/Facturacion/shell/THMENUFACTURACION.h"
#include "IBObjetos/core/RegistroCore.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBFunciones.h"
#include "IBObjetos/ui/EntornoUI.h"

bool THMENUFACTURACION::event(QEvent* e) {
    switch (e->type()) {
        case QEvent::WindowActivate:
            // The start-up is run by the program block (and again by the session changes); while it
            // shows its dialogs the window comes and goes, and those activations wait.
            if (!arrancando_ && PrimeraActivacion != 0) FormActivate();
            break;
        case QEvent::WindowDeactivate:
            if (!arrancando_) FormDeactivate();
            break;
        default: break;
    }
    return QMainWindow::event(e);
}

bool THMENUFACTURACION::FormActivate() {
    if (arrancando_) return true;
    if (const QScreen* pantalla = screen()) {
        const QSize s = pantalla->geometry().size();
        if (s.width() != 800 && s.height() != 600 && !(windowState() & Qt::WindowMaximized)) {
            // The whole window, its title bar and border included, within the desktop's panels.
            // At the first activation the window manager has not framed the window yet, so the
            // border reads 0 and the title bar would run past the screen: maximized, the manager
            // fits the frame to its free area itself; the size by hand stands without a manager.
            const QRect libre = pantalla->availableGeometry();
            resize(TamanoVentana(s, libre.size(), frameGeometry().size() - size()));
            move(libre.topLeft());
            setWindowState(windowState() | Qt::WindowMaximized);
        }
    }
    const bool primera = PrimeraActivacion == 0;
    if (primera) {
        PrimeraActivacion = 1;
        arrancando_ = true;
        bool sigue = false;
        try {
            sigue = Arranque();
        } catch (const std::exception& e) {
            // A failure the start-up's steps did not handle: nothing can go on without it.
            qCWarning(lcShell, "El arranque falló: %s", e.what());
            core::mensaje(core::TipoMensaje::Error, core::TextoExcepcion(e));
        }
        arrancando_ = false;
        if (!sigue) return false;
    } else {
        // The database chosen at start (none named in the ini) stays the one connected.
        const QString base = TAp().BaseDatos;
        dm_.LeeIniSistema();
        if (TAp().BaseDatos.isEmpty()) TAp().BaseDatos = base;
    }
    try {
        CadaActivacion(primera);
    } catch (const std::exception& e) {
        // The menus stay as they were; the user learns why.
        qCWarning(lcShell, "La activación de la ventana principal falló: %s", e.what());
        core::mensaje(core::TipoMensaje::Error, core::TextoExcepcion(e));
    }
    return true;
}

bool THMENUFACTURACION::Arranque() {
    FaseArranque total("primera activacion");
    TRegistroAp& ap = TAp();
    ap.NombreEmpresa.clear();
    ap.Nemotecnico.clear();
    ap.NumeroAlmacenes = 0;

    if (ap.EntradaPuesto == QLatin1String("EMPRESAS")) {
        // A workstation that only chooses companies: the selection again and again, then the end.
        for (;;) {
            QWidget* w = RegistroFormularios::instancia().Crea(QStringLiteral("THSELECCIONEMPRESA"), this);
            auto* seleccion = qobject_cast<QDialog*>(w);
            if (!seleccion) {
                delete w;
                return false;
            }
            const int resultado = Modal(*seleccion);
            delete seleccion;
            if (resultado != QDialog::Accepted) return false;
        }
    }

    QString titulo;
    if (!ConectaEmpresa(dm_, titulo, CreaEmpresa)) return false;
    qCInfo(lcShell, "Empresa abierta: %s", qUtf8Printable(dm_.DataFactu.databaseName()));
    {
        FaseArranque fase("menus");
        const QString bloqueo = dm_.SacaItemConfiguracion(QStringLiteral("FechaBloqueoContabilidad"));
        MuestraTituloItem(QStringLiteral("MenuFechaBloqueo"), TituloFechaBloqueo(bloqueo));
        setWindowTitle(titulo);
    }

    {
        FaseArranque fase("login");
        if (!ArrancaLogin(dm_, this) || dm_.FinAplicacion) return false;
        if (ap.NumeroAlmacenes != 0) setWindowTitle(dm_.MontaTitulo(QStringLiteral("Menu General ")));
        AvisaEdicionLaboratorio(dm_.FicheroIni(), ap.EdicionCompleta == 1);
    }
    {
        FaseArranque fase("filas periodo");
        try {
            CompruebaFilasPeriodo(dm_);
        } catch (const std::exception& e) {
            // The period works without them; the user learns why the balances may be missing.
            qCWarning(lcShell, "No se pudieron preparar las filas del periodo: %s", e.what());
            core::mensaje(core::TipoMensaje::Error, core::TextoExcepcion(e));
        }
    }
    {
        FaseArranque fase("fondo");
        CargaFondo();
    }
    {
        FaseArranque fase("copia automatica");
        CompruebaCopiaAutomatica();
    }
    return !dm_.FinAplicacion;
}

void THMENUFACTURACION::CompruebaCopiaAutomatica() {
    try {
        copias_->CompruebaCopiaAutomatica();
    } catch (const std::exception& e) {
        // The start-up goes on: the backup tells its own failures, and the next start checks again.
        qCWarning(lcShell, "La copia de seguridad automática no se pudo comprobar: %s", e.what());
    }
}

void THMENUFACTURACION::CadaActivacion(bool Primera) {
    FaseArranque fase("activacion");
    TRegistroAp& ap = TAp();
    if (ap.EdicionCompleta == 1) {
        // The demonstration database offers the way back to the real one, and the reverse.
        const bool demo = ap.BaseDatos.toUpper() == QLatin1String("DEMOKESTRIMA.FDB");
        MuestraItem(QStringLiteral("MAPrueba"), !demo);
        MuestraItem(QStringLiteral("MAKestrima"), demo);
    }
    MuestraSuperiores(QStringLiteral("MMenuFacturacion"), true);
    AplicaSeriesUsuario(dm_);

    EntornoUI& entorno = Entorno();
    entorno.Periodo = ap.Periodo;
    entorno.TagAplicacion = TIBFunciones::TextoToEntero(ap.Periodo);
    entorno.PantallaTactil = OpVentas().PantallaTactilCV.texto() == QLatin1String("Si");
    entorno.TiposIva = {ap.Iva1, ap.Iva2, ap.Iva3, ap.Iva4, ap.Iva5};
    entorno.IvaDefecto = ap.IvaDefecto;

    AplicaReglasOpciones(dm_, *this, Primera);
}

int THMENUFACTURACION::Modal(QDialog& Dialogo) { return EjecutaModal ? EjecutaModal(Dialogo) : Dialogo.exec(); }
