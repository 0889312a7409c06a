/*
 * Carries out the session changes of the main menu: user, company, period, a new company, another
 * database file and two fixed database shortcuts. Most entry points first check that no window is
 * open and that the profile has the needed right. They then work through the data module, the TAp
 * record and the VentanaSesion window, which takes the new title. The text and file prompts, and
 * the way the company dialog is run, are std::function hooks with dialog defaults. FinPrograma is
 * checked between steps, so nothing continues once the program is ending.
 */
#include "ClienteServidor/Facturacion/shell/CambiosSesion.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QRegularExpression>
#include <QSettings>
#include <QWidget>
#include <exception>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProcesos.h"
#include "ClienteServidor/Facturacion/schema/ContextoEsquema.h"
#include "ClienteServidor/Facturacion/schema/CreaTablas.h"
#include "ClienteServidor/Facturacion/schema/Progreso.h"
#include "ClienteServidor/Facturacion/shell/CopiasSeguridad.h"
#include "ClienteServidor/Facturacion/shell/Login.h"
#include "ClienteServidor/Facturacion/shell/RegistroShell.h"
#include "ClienteServidor/Facturacion/shell/THSELECCIONEMPRESA.h"
#include "IBObjetos/core/Carpetas.h"
#include "IBObjetos/core/Reloj.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBAplicacion.h"
#include "IBObjetos/core/TIBFunciones.h"
#include "IBObjetos/db/IniFile.h"
#include "IBObjetos/db/Transaction.h"
#include "IBObjetos/ui/EntornoUI.h"

namespace {

const QString kCierreVentanas = QStringLiteral("Cierre todas las Ventanas para Cambiar de Usuario ...");
const QString kNoAutorizado = QStringLiteral("Usuario No Autorizado ...");
const QString kMenuGeneral = QStringLiteral("Menu General ");
// Menu items shown only while the period in force is "2010".
const QStringList kItemsSemestre{QStringLiteral("MCAMBIOSEMESTRE1"), QStringLiteral("MCAMBIOSEMESTRE3"),
                                 QStringLiteral("MCAMBIOSEMESTRE4")};

QString Motivo(const std::exception& e) { return QString::fromUtf8(e.what()); }

// The period's number goes wherever the application's tag was read: the data modules and the
// listings of the visual components.
void PonEtiquetaAplicacion(int Periodo) {
    if (ModulosDatos* m = ModulosDatos::instancia()) m->PeriodoTrabajo = Periodo;
    Entorno().TagAplicacion = Periodo;
}

}  // namespace

CambiosSesion::CambiosSesion(TDMFactu& dm, VentanaSesion& ventana) : dm_(dm), ventana_(ventana) {
    // Cancelling returns an empty string, so callers cannot tell it from an empty entry.
    PideTexto = [this](const QString& Titulo, const QString& Etiqueta, const QString& Valor) {
        bool aceptado = false;
        const QString texto =
            QInputDialog::getText(ventana_.Padre(), Titulo, Etiqueta, QLineEdit::Normal, Valor, &aceptado);
        return aceptado ? texto : QString();
    };
    PideFicheroBaseDatos = [this] {
        return QFileDialog::getOpenFileName(ventana_.Padre(), QStringLiteral("Seleccione Carpeta ..."),
                                            dm_.DirectorioServidor, QStringLiteral("*.FDB *.fdb"));
    };
    // Default: QDialog::exec, a modal run.
    EjecutaDialogo = [](QDialog& Dialogo) { return Dialogo.exec(); };
}

bool CambiosSesion::PeriodoValido(const QString& Periodo, int AnoActual) {
    // "9999" always passes. Anything else must be exactly four digits from 2000 to the year after
    // AnoActual: with AnoActual Y, the year Y+1 passes and Y+2 fails, while "1999", "20a5" and "
    // 202" fail.
    if (Periodo == QLatin1String("9999")) return true;
    static const QRegularExpression cuatroCifras(QStringLiteral("^[0-9]{4}$"));
    if (!cuatroCifras.match(Periodo).hasMatch()) return false;
    const int ano = Periodo.toInt();
    return ano >= 2000 && ano <= AnoActual + 1;
}

bool CambiosSesion::NemotecnicoValido(const QString& Nemotecnico) {
    // It becomes a file name in the server folder: nothing that could leave it.
    static const QRegularExpression nombre(QStringLiteral("^[A-Za-z0-9_-]{1,20}$"));
    return nombre.match(Nemotecnico).hasMatch();
}

QString CambiosSesion::CarpetaDalmuro98() { return core::Carpetas::datos() + QStringLiteral("DALMURO98/DALMURO"); }

bool CambiosSesion::VentanasCerradas() {
    if (!ventana_.HayVentanasAbiertas()) return true;
    core::mensaje(core::TipoMensaje::Aviso, kCierreVentanas);
    return false;
}

bool CambiosSesion::Autorizado(const QString& Opcion) {
    if (dm_.TieneAcceso(TAp().PerfilUsuario, Opcion)) return true;
    core::mensaje(core::TipoMensaje::Aviso, kNoAutorizado);
    return false;
}

bool CambiosSesion::FinPrograma() const {
    const ModulosDatos* m = ModulosDatos::instancia();
    // True when the application is finishing or the data modules ask for a reload after an
    // adjustment; callers stop as soon as it is true.
    return dm_.FinAplicacion || (m && m->RecargaTrasAjuste);
}

// ---- Change of user.

void CambiosSesion::CambioUsuario() {
    if (FinPrograma()) return;
    if (!VentanasCerradas()) return;
    // When CambiaUsuario returns false, the application is ended.
    if (!CambiaUsuario(dm_, ventana_.Padre())) {
        dm_.TerminaAplicacion();
        return;
    }
    // The login loaded the user's warehouse and till series; the title names the warehouse.
    if (TAp().NumeroAlmacenes != 0) ventana_.PonTitulo(dm_.MontaTitulo(kMenuGeneral));
}

// ---- Change of company.

void CambiosSesion::SeleccionaEmpresa(bool ReleeIni) {
    {
        // Scoped so the selection dialog is destroyed before the title, the ini and the warehouse
        // menu are updated.
        THSELECCIONEMPRESA seleccion(dm_, ventana_.Padre());
        seleccion.EmpresasExecute();
        EjecutaDialogo(seleccion);
    }
    if (FinPrograma()) return;
    ventana_.PonTitulo(dm_.MontaTitulo(kMenuGeneral));
    // The chosen database is saved to the ini before the system ini is read back, when ReleeIni
    // asks for that.
    dm_.GuardaBaseDatosIni();
    if (ReleeIni) dm_.LeeIniSistema();
    ventana_.HabilitaAlmacenes(TAp().NumeroAlmacenes != 0);
}

void CambiosSesion::TrasCambioEmpresa(bool Completo) {
    // Completo reloads the background and applies the 2012 VAT change; the automatic backup check
    // runs in both cases.
    if (Completo) ventana_.RecargaFondo();
    CopiasSeguridad(dm_).CompruebaCopiaAutomatica();
    if (!Completo) return;
    try {
        dm_.AplicaCambioIva2012();
    } catch (const std::exception& e) {
        // Nothing of the change was kept; the user must know the old rates are still in force.
        qCWarning(lcShell, "Cambio de IVA de 2012 tras el cambio de empresa: %s", e.what());
        core::mensaje(core::TipoMensaje::Error,
                      QStringLiteral("No se ha podido aplicar el cambio de IVA de 2012:\n\n") + Motivo(e));
    }
}

void CambiosSesion::CambioEmpresa() {
    QSettings ini(dm_.FicheroIni(), fb::IniFile::format());
    const QString modulo = ini.value(QStringLiteral("System/Modulo")).toString();
    // A Modulo whose first character converts to 1 may not change company, and this check runs
    // before anything else.
    if (TIBFunciones::TextoToEntero(modulo.left(1)) == 1) {
        core::mensaje(core::TipoMensaje::Aviso, QStringLiteral("Operación no Permitida ..."));
        return;
    }
    if (!VentanasCerradas()) return;
    // What the datasets left pending belongs to the company being left.
    for (fb::DataSet* d : std::vector<fb::DataSet*>(dm_.DataFactu.dataSets())) {
        fb::Transaction* t = d->transaction();
        if (!t || !t->active()) continue;
        try {
            t->commit();
        } catch (const std::exception& e) {
            qCWarning(lcShell, "Cambio de empresa: no se pudo confirmar lo pendiente: %s", e.what());
            core::mensaje(core::TipoMensaje::Error,
                          QStringLiteral("Error al grabar los cambios pendientes ...\n\n") + Motivo(e));
            return;
        }
    }
    // The right is checked only after the pending work was committed, so a refused user still has
    // those commits made.
    if (!Autorizado(QStringLiteral("Empresas"))) return;
    SeleccionaEmpresa(true);
    if (FinPrograma()) return;
    // The new company needs a login of its own; TrasCambioEmpresa runs only if the program is
    // still going after it.
    CambioUsuario();
    if (FinPrograma()) return;
    TrasCambioEmpresa(true);
}

void CambiosSesion::CambioEmpresaLaboratorio() {
    // Lighter than CambioEmpresa: no module check, no commit of pending work, no rereading of the
    // ini, and no background reload or VAT change.
    if (!VentanasCerradas()) return;
    if (!Autorizado(QStringLiteral("Empresas"))) return;
    SeleccionaEmpresa(false);
    if (FinPrograma()) return;
    CambioUsuario();
    if (FinPrograma()) return;
    TrasCambioEmpresa(false);
}

// ---- Change of period.

bool CambiosSesion::PonPeriodo(const QString& Nuevo) {
    TRegistroAp& ap = TAp();
    const QString anterior = ap.Periodo;
    // The new period is in force before PreparaNuevoPeriodo runs; when that throws, Periodo and
    // the tag go back to the old value.
    ap.Periodo = Nuevo;
    PonEtiquetaAplicacion(Nuevo.toInt());
    try {
        DMProcesos().PreparaNuevoPeriodo();
    } catch (const std::exception& e) {
        // Without its rows the period cannot be worked in: the program stays in the old one.
        ap.Periodo = anterior;
        PonEtiquetaAplicacion(anterior.toInt());
        qCWarning(lcShell, "No se pudo preparar el periodo %s: %s", qUtf8Printable(Nuevo), e.what());
        core::mensaje(core::TipoMensaje::Error, QStringLiteral("No se ha podido preparar el Periodo ") + Nuevo +
                                                    QStringLiteral(" ...\n\n") + Motivo(e));
        return false;
    }
    ventana_.PonTitulo(dm_.MontaTitulo(kMenuGeneral));
    return true;
}

void CambiosSesion::CambioPeriodo() {
    if (!VentanasCerradas()) return;
    if (!Autorizado(QStringLiteral("Cambio Periodo"))) return;
    // At most four characters are kept, so "12345" becomes "1234". A cancelled prompt gives an
    // empty string, which PeriodoValido rejects.
    const QString nuevo =
        PideTexto(QStringLiteral("Nuevo Periodo"), QStringLiteral("Nuevo Periodo"), TAp().Periodo).left(4);
    // An invalid entry is ignored without a message.
    if (PeriodoValido(nuevo, core::Reloj::hoy().year())) PonPeriodo(nuevo);
    // The semester items follow the period in force, whether or not it changed.
    const bool semestre = TAp().Periodo == QLatin1String("2010");
    for (const QString& item : kItemsSemestre) ventana_.MuestraItem(item, semestre);
}

void CambiosSesion::CambioPeriodoOficios() {
    if (!VentanasCerradas()) return;
    if (!Autorizado(QStringLiteral("Cambio Periodo"))) return;
    const QString nuevo =
        PideTexto(QStringLiteral("Nuevo Periodo"), QStringLiteral("Nuevo Periodo"), TAp().Periodo).left(4);
    if (nuevo.isEmpty()) return;
    // Any four characters, but four: the period is a four-character year everywhere.
    if (nuevo.size() < 4) {
        core::mensaje(core::TipoMensaje::Aviso, QStringLiteral("Periodo Erroneo ..."));
        return;
    }
    // No digit or range check is made here, so "ABCD" is set as the period, with a tag of 0 from
    // toInt.
    PonPeriodo(nuevo);
}

// ---- New company.

void CambiosSesion::NuevaEmpresa() {
    // Requires the right only; unlike the other changes, it does not check for open windows.
    if (!Autorizado(QStringLiteral("Nueva Empresa"))) return;
    const QString nemotecnico = PideTexto(QStringLiteral("Introduzca el MEMOTECNICO de la Empresa ..."),
                                          QStringLiteral("Nemotecnico"), QString())
                                    .left(255);
    // A dot is refused before the empty check, with its own message; NemotecnicoValido would
    // reject it too.
    if (nemotecnico.contains(QLatin1Char('.'))) {
        core::mensaje(core::TipoMensaje::Aviso, QStringLiteral("Nemotécnico sin ."));
        return;
    }
    if (nemotecnico.isEmpty()) return;
    if (!NemotecnicoValido(nemotecnico)) {
        core::mensaje(core::TipoMensaje::Aviso,
                      QStringLiteral("Nemotécnico no Válido ...\nSolo letras, números, _ y - (20 como máximo)"));
        return;
    }
    // The companies are listed and opened by their upper-cased file names.
    const QString fichero = nemotecnico.toUpper() + QStringLiteral(".FDB");
    // For example, "acme" becomes "ACME.FDB", and an existing file of that name in the server
    // folder stops the creation.
    if (QFileInfo::exists(QDir(dm_.DirectorioServidor).filePath(fichero))) {
        core::mensaje(core::TipoMensaje::Aviso,
                      QStringLiteral("La Empresa ") + fichero + QStringLiteral(" ya Existe ..."));
        return;
    }
    bool creada = false;
    try {
        // The new company is built through its own ContextoEsquema on the same server and station
        // ini; dm_.DataFactu is not touched here.
        esquema::ContextoEsquema ctx;
        ctx.ServidorInterBase = dm_.ServidorInterBase;
        ctx.IniEstacion = dm_.FicheroIni();
        {
            // The progress window's scope ends right after the creation, destroying it before the
            // context is disconnected.
            esquema::VentanaProgreso progreso(QStringLiteral("Ajustando Versión ..."), 0);
            creada = esquema::CreaBaseDatosEmpresa(ctx, fichero);
        }
        if (ctx.DataFactu.connected()) ctx.DataFactu.disconnect();
    } catch (const std::exception& e) {
        qCWarning(lcShell, "No se pudo crear la empresa %s: %s", qUtf8Printable(fichero), e.what());
        core::mensaje(core::TipoMensaje::Error, QStringLiteral("No puedo Crear Base Comunes ...\n\n") + Motivo(e));
        return;
    }
    // A creation that failed has said why.
    if (!creada) return;
    // On success the user is told to load the application again, and the application ends.
    core::mensaje(core::TipoMensaje::Aviso, QStringLiteral("Vuelva a cargar la Aplicación ..."));
    dm_.TerminaAplicacion();
}

// ---- Another database file.

void CambiosSesion::OtraUnidad() {
    // While it is set the ini is not read, so the file chosen here is not overwritten.
    dm_.TagDataFactu = 1;
    // Each way out resets TagDataFactu to 0, both here and at the end.
    if (!VentanasCerradas()) {
        dm_.TagDataFactu = 0;
        return;
    }
    TRegistroAp& ap = TAp();
    // The current server, folder and file are kept so that a cancelled choice can reconnect to
    // them.
    const QString servidor = dm_.ServidorInterBase;
    const QString directorio = dm_.DirectorioServidor;
    const QString base = ap.BaseDatos;
    bool seguir = true;
    try {
        dm_.DataFactu.disconnect();
    } catch (const std::exception& e) {
        qCWarning(lcShell, "Otra Unidad: no se pudo cerrar la conexión: %s", e.what());
        core::mensaje(core::TipoMensaje::Error,
                      QStringLiteral("Error al desconectar la base de datos ...\n\n") + Motivo(e));
        // A failed disconnect skips the choice but still runs the closing steps below.
        seguir = false;
    }
    if (seguir) {
        const QString elegido = PideFicheroBaseDatos();
        if (elegido.isEmpty()) {
            // Back to the database it was working on; a failure there ends the program, as at start.
            dm_.ServidorInterBase = servidor;
            dm_.DirectorioServidor = directorio;
            ap.BaseDatos = base;
            dm_.ConectaBaseDatos();
        } else {
            // A plain folder opens the file embedded; the folder is also where backups look for it.
            const QFileInfo fichero(elegido);
            // Server and folder both become the chosen file's folder; when ReArranca returns
            // false, the application ends.
            dm_.ServidorInterBase = fichero.absolutePath();
            dm_.DirectorioServidor = fichero.absolutePath();
            ap.BaseDatos = fichero.fileName();
            if (!ventana_.ReArranca()) dm_.TerminaAplicacion();
        }
    }
    if (QWidget* w = ventana_.Padre()) {
        w->raise();
        w->activateWindow();
    }
    dm_.TagDataFactu = 0;
    // Processes pending events after raising the window and clearing the tag.
    QCoreApplication::processEvents();
}

// ---- Database shortcuts.

bool CambiosSesion::ConectaYRecarga(bool Todos, const QString& Titulo) {
    // False only when connecting fails or the program is ending. A parameter error is reported and
    // the configuration is closed again, but the method still goes on to the title and the success
    // message.
    if (!dm_.ConectaBaseDatos() || FinPrograma()) return false;
    try {
        dm_.Aplicacion->AbreConfiguracion();
        dm_.CargaParametrosEmpresa();
        dm_.CargaOpcionesVentas();
        dm_.CargaOpcionesCompras();
        if (Todos) {
            dm_.CargaParametrosProtesis();
            dm_.CargaParametrosFabricacion();
        }
        dm_.Aplicacion->CierraConfiguracion();
    } catch (const std::exception& e) {
        qCWarning(lcShell, "Parámetros de %s: %s", qUtf8Printable(TAp().BaseDatos), e.what());
        core::mensaje(core::TipoMensaje::Error,
                      QStringLiteral("Error Cargando Parametros Comunes ...\n\n") + Motivo(e));
        try {
            dm_.Aplicacion->CierraConfiguracion();
        } catch (const std::exception& f) {
            qCWarning(lcShell, "No se pudo cerrar la configuración: %s", f.what());
        }
    }
    // The user's warehouse is loaded only for the full reload, and only with a logged-in user
    // (CodigoUsuario not 0).
    if (Todos && TAp().CodigoUsuario != 0) dm_.CargaAlmacenUsuario();
    ventana_.PonTitulo(dm_.MontaTitulo(Titulo));
    const TRegistroAp& ap = TAp();
    core::mensaje(core::TipoMensaje::Aviso, QStringLiteral("Empresa Cambiada con Exito, ") + ap.NombreEmpresa +
                                                QStringLiteral(" Periodo ") + ap.Periodo);
    return true;
}

void CambiosSesion::CambioABaseDatos(const QString& Fichero) {
    if (!VentanasCerradas()) return;
    if (!Autorizado(QStringLiteral("Empresas"))) return;
    // The file name is saved to the ini before connecting, so it stays there even if the
    // connection fails.
    TAp().BaseDatos = Fichero;
    dm_.GuardaBaseDatosIni();
    if (!ConectaYRecarga(false, kMenuGeneral)) return;
    // The open company's users are not the new one's: somebody of the new company logs in.
    CambioUsuario();
}

void CambiosSesion::IrADalmuro98() {
    if (!VentanasCerradas()) return;
    if (!Autorizado(QStringLiteral("Empresas"))) return;
    try {
        // A failed disconnect stops here, before any connection setting is changed.
        dm_.DataFactu.disconnect();
    } catch (const std::exception& e) {
        qCWarning(lcShell, "Ir a Dalmuro98: no se pudo cerrar la conexión: %s", e.what());
        core::mensaje(core::TipoMensaje::Error,
                      QStringLiteral("Error al desconectar la base de datos ...\n\n") + Motivo(e));
        return;
    }
    // Server and folder both point at the fixed DALMURO98 folder under the data folder, with
    // DALMURO.FDB as the file, and the full reload is used.
    dm_.ServidorInterBase = CarpetaDalmuro98();
    dm_.DirectorioServidor = CarpetaDalmuro98();
    TAp().BaseDatos = QStringLiteral("DALMURO.FDB");
    if (!ConectaYRecarga(true, QStringLiteral("Menu Facturación y Almacen "))) return;
    CambioUsuario();
}
