/*
 * Backs up the open company database with gbak into a temporary .GBK and packs it into a weekday
 * zip archive in the configured folder, asking for a file when that archive is missing, then into
 * each extra folder read from Configuracion. After all of that it records the day's date, so the
 * automatic start-up backup does not run again that day once it has succeeded. A restore goes the
 * other way: it derives the names from the archive's name, extracts the .GBK to the temporary
 * folder, restores it over the target in Replace mode, then reconnects and reloads the company's
 * parameters. SinConexion releases the embedded engine's file around each gbak run, and Reconecta
 * ends the program when the database cannot be opened again. Each failure shown to the user goes
 * through MuestraError, which also logs it.
 */
#include "ClienteServidor/Facturacion/shell/CopiasSeguridad.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/shell/RegistroShell.h"
#include "IBObjetos/core/ArchivoZip.h"
#include "IBObjetos/core/Carpetas.h"
#include "IBObjetos/core/RegistroCore.h"
#include "IBObjetos/core/Reloj.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBFunciones.h"
#include "IBObjetos/db/Credentials.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace {

// Company items live under the database administrator.
const QString kUsuarioEmpresa = QStringLiteral("SYSDBA");
// The configuration item, stored under kUsuarioEmpresa, that holds the short date of the last
// successful backup; CopiaAutomaticaPendiente compares it with today's.
const QString kFechaCopia = QStringLiteral("FechaCopiaSeguridad");

// The hourglass while the tools work; given back before any box is shown.
class CursorEspera {
public:
    // The hourglass is taken as soon as the object exists and given back when it goes, so every
    // early return restores the cursor.
    CursorEspera() { toma(); }
    ~CursorEspera() { suelta(); }
    void toma() {
        // Only a QApplication has a cursor, so a non-GUI application skips this. puesto_ keeps a
        // second toma from stacking an override that one suelta would not undo.
        if (!puesto_ && qobject_cast<QApplication*>(QCoreApplication::instance())) {
            QApplication::setOverrideCursor(Qt::WaitCursor);
            puesto_ = true;
        }
    }
    void suelta() {
        // Restores only what was set, so an early suelta before a message box and the destructor's
        // suelta never restore twice.
        if (puesto_) QApplication::restoreOverrideCursor();
        puesto_ = false;
    }

private:
    bool puesto_ = false;
};

// An uncompressed backup holds every row of the company in the clear.
void QuitaCopiaSuelta(const QString& Copia) {
    // A file that does not exist is no failure; one that cannot be removed is only logged.
    if (QFile::exists(Copia) && !QFile::remove(Copia))
        qCWarning(lcShell).noquote() << "No se pudo borrar la copia sin comprimir" << Copia;
}

void NoAutorizado() { core::mensaje(core::TipoMensaje::Aviso, QStringLiteral("Usuario No Autorizado ...")); }

bool Confirmado(const QString& Texto) {
    return core::mensaje(core::TipoMensaje::Confirmacion, Texto, core::Botones::SiNo) == core::Respuesta::Si;
}

void MuestraError(const QString& Texto) {
    qCWarning(lcShell).noquote() << Texto;
    core::mensaje(core::TipoMensaje::Error, Texto);
}

// The file part of a path, whichever separator it uses (a server's path may be a Windows one).
QString NombreFichero(const QString& Ruta) {
    // lastIndexOf gives -1 for a separator that is absent, so with neither the max is -1 and
    // mid(0) returns the whole text. For example, "C:\\Datos\\EMP.FDB" gives "EMP.FDB".
    return Ruta.mid(std::max(Ruta.lastIndexOf(QLatin1Char('/')), Ruta.lastIndexOf(QLatin1Char('\\'))) + 1);
}

// The file name of the connection's path part. CopiaSeguridadDiaria takes an empty result to mean
// that no database is open.
QString FicheroDe(const QString& BaseDatos) { return NombreFichero(fb::DatabaseLocation::parse(BaseDatos).path); }

}  // namespace

CopiasSeguridad::CopiasSeguridad(TDMFactu& dm) : dm_(dm) {
    // The default save dialog starts in the documents folder with the proposed upper-case name;
    // replacing this hook bypasses the dialog.
    PideArchivoCopia = [](const QString& Propuesto) {
        return QFileDialog::getSaveFileName(QApplication::activeWindow(), QStringLiteral("Copia de Seguridad"),
                                            QDir(core::Carpetas::documentos()).filePath(Propuesto),
                                            QStringLiteral("ZIP (*.ZIP *.zip)"));
    };
    // The open dialog starts in the configured backup folder, or in the documents folder when none
    // is set.
    PideArchivoRestaura = [] {
        const QString carpeta = TAp().DirectorioCopiaCS.texto();
        return QFileDialog::getOpenFileName(QApplication::activeWindow(), QStringLiteral("Selecciona Restauración"),
                                            carpeta.isEmpty() ? core::Carpetas::documentos() : carpeta,
                                            QStringLiteral("Ficheros Zip (*.Zip *.zip *.ZIP)"));
    };
}

QString CopiasSeguridad::NombreBase(const QString& BaseDatos, const QDate& Dia) {
    static const char* const kDias[] = {"Lunes", "Martes", "Miercoles", "Jueves", "Viernes", "Sabado", "Domingo"};
    // section keeps the text before the first dot, and dayOfWeek runs from 1 (Monday) to 7
    // (Sunday), hence the -1. For example, "EMPRESA.FDB" on a Sunday gives "EMPRESA_Domingo".
    return BaseDatos.section(QLatin1Char('.'), 0, 0) + QLatin1Char('_') + QLatin1String(kDias[Dia.dayOfWeek() - 1]);
}

QString CopiasSeguridad::RutaArchivo(const QString& Carpeta, const QString& NombreBase) {
    QString carpeta = Carpeta.trimmed();
    // Trailing separators go, but the size > 1 test keeps a lone "/" as the root. For example, "
    // /copias// " becomes "/copias".
    while (carpeta.size() > 1 && (carpeta.endsWith(QLatin1Char('/')) || carpeta.endsWith(QLatin1Char('\\'))))
        carpeta.chop(1);
    // An empty or blank folder gives an empty path, which the callers take as no folder
    // configured.
    if (carpeta.isEmpty()) return QString();
    // Folders keep their case (this file system tells them apart); the name is the dialog's.
    if (carpeta != QLatin1String("/")) carpeta += QLatin1Char('/');
    // Only the name is upper-cased: "/copias" with "Emp_Martes" gives "/copias/EMP_MARTES.ZIP".
    return carpeta + (NombreBase + QStringLiteral(".ZIP")).toUpper();
}

bool CopiasSeguridad::NombresRestauracion(const QString& ArchivoZip, QString& Copia, QString& BaseDatos) {
    const QString nombre = NombreFichero(ArchivoZip);
    const QString antesDelPunto = nombre.section(QLatin1Char('.'), 0, 0);
    // The split is at the first "_", so "MI_EMP_LUNES.ZIP" gives "MI_EMP_LUNES.GBK" and "MI.FDB".
    const qsizetype guion = antesDelPunto.indexOf(QLatin1Char('_'));
    // -1 means there is no "_"; 0 means the name starts with "_" and would give an empty database
    // name.
    if (guion <= 0) return false;
    Copia = antesDelPunto + QStringLiteral(".GBK");
    BaseDatos = antesDelPunto.left(guion) + QStringLiteral(".FDB");
    return true;
}

QString CopiasSeguridad::DestinoRestauracion(const QString& ArchivoZip) const {
    QString copia, base;
    if (!NombresRestauracion(ArchivoZip, copia, base)) return QString();
    // Without a server folder, the folder of the database that is open.
    const QString actual = dm_.DataFactu.databaseName();
    // The folder is whatever comes before the last separator of the open connection, any host
    // prefix included; without a separator it is ".".
    const qsizetype barra = std::max(actual.lastIndexOf(QLatin1Char('/')), actual.lastIndexOf(QLatin1Char('\\')));
    const QString carpeta = barra >= 0 ? actual.left(barra) : QStringLiteral(".");
    // NombreBaseDatos receives the server setting, the bare database file and this fallback path
    // in the open database's folder.
    return TDMFactu::NombreBaseDatos(dm_.ServidorInterBase, base, carpeta + QLatin1Char('/') + base);
}

bool CopiasSeguridad::Autorizado(const QString& Derecho) {
    // A refusal is told to the user here, so callers only return.
    if (dm_.TieneAcceso(TAp().PerfilUsuario, Derecho)) return true;
    NoAutorizado();
    return false;
}

bool CopiasSeguridad::Reconecta() {
    try {
        // Connects only when not connected, so a server connection that was never dropped is left
        // as it is.
        if (!dm_.DataFactu.connected()) dm_.DataFactu.connect();
        return true;
    } catch (const fb::Error& e) {
        // Without its database the program cannot go on.
        core::mensaje(core::TipoMensaje::Error, TDMFactu::TextoErrorConexion(dm_.DataFactu.databaseName(), e));
        // TerminaAplicacion ends the program; a false result tells the caller not to go on using
        // the database.
        dm_.TerminaAplicacion();
        return false;
    }
}

QString CopiasSeguridad::SinConexion(const std::function<void()>& Trabajo) {
    // The embedded engine keeps the file to itself: the tool's own engine could not open it. A
    // server shares it.
    const bool suelta = fb::DatabaseLocation::parse(dm_.DataFactu.databaseName()).embedded();
    QString fallo;
    try {
        // Only the embedded file is released, and before the work runs, so gbak can open it.
        if (suelta) dm_.DataFactu.disconnect();
        Servicios.setCredentials(fb::Credentials::administrator(dm_.FicheroIni()));
        // Exceptions are caught rather than left to propagate, so the reconnect below always runs
        // after the work.
        Trabajo();
    } catch (const std::exception& e) {
        fallo = core::TextoExcepcion(e);
    }
    // A reconnect failure is reported only when the work itself succeeded, so the tool's own error
    // is the one the user sees. Reconecta has already shown its message and ended the program.
    if (suelta && !Reconecta() && fallo.isEmpty())
        fallo = QStringLiteral("No se pudo conectar de nuevo la Base de Datos");
    return fallo;
}

QStringList CopiasSeguridad::CarpetasExtra() {
    fb::TransactionGuard t(dm_.DataFactu);
    fb::Statement s(&dm_.DataFactu, &t.transaction());
    // Firebird's "containing" matches substrings without regard to case, so any item code that
    // contains either name counts.
    s.setSql(QStringList{QStringLiteral("select ValorItem from Configuracion"),
                         QStringLiteral(" where CodigoItem containing :InDirectorio1"),
                         QStringLiteral("    or CodigoItem containing :InDirectorio2")});
    s.param(QStringLiteral("InDirectorio1")).setString(QStringLiteral("DirectorioCopiaCS1"));
    s.param(QStringLiteral("InDirectorio2")).setString(QStringLiteral("DirectorioCopiaCS2"));
    QStringList carpetas;
    for (s.execQuery(); !s.eof(); s.next()) {
        const QString valor = s.field(0).asString().trimmed();
        // Blank values are skipped; a query failure propagates to CopiaSeguridadDiaria, which
        // lists it among the failed folders.
        if (!valor.isEmpty()) carpetas << valor;
    }
    s.close();
    t.commit();
    return carpetas;
}

void CopiasSeguridad::GrabaFechaCopia(const QString& Fecha) {
    TIBAplicacion conf(dm_.FConfiguracion);
    conf.AbreConfiguracion();
    fb::TransactionGuard t(*dm_.FConfiguracion.transaction());
    // The date is stored for the database administrator user, not the current user, so every user
    // of the company sees the same date.
    conf.Usuario = kUsuarioEmpresa;
    conf.CodigoItem = kFechaCopia;
    conf.ValorItem = Fecha;
    conf.GrabaValor();
    t.commit();
    dm_.FConfiguracion.close();
}

bool CopiasSeguridad::CopiaSeguridadDiaria(int Modo) {
    // Checks the right before anything else; the refusal message is shown by Autorizado.
    if (!Autorizado(QStringLiteral("Restaura Copia"))) return false;
    TRegistroAp& ap = TAp();
    const QString conexion = dm_.DataFactu.databaseName();
    const QString fichero = FicheroDe(conexion);
    if (fichero.isEmpty()) {
        MuestraError(QStringLiteral("No hay Base de Datos abierta de la que hacer Copia de Seguridad ..."));
        return false;
    }
    qCInfo(lcShell).noquote() << (Modo == 3 ? "Copia de seguridad automática de" : "Copia de seguridad de") << conexion;
    CursorEspera cursor;
    // The name follows the database that is open; the case stays, as the file is named.
    if (ap.BaseDatos.compare(fichero, Qt::CaseInsensitive) != 0) ap.BaseDatos = fichero;
    const QString base = NombreBase(ap.BaseDatos, core::Reloj::hoy());
    const QString temporal = TIBFunciones::TemporalDalmuro();
    QDir().mkpath(temporal);
    const QString copia = temporal + base + QStringLiteral(".GBK");

    // gbak writes beside the old copy and replaces it only once done.
    const QString fallo = SinConexion([&] { Servicios.backup(conexion, copia); });
    if (!fallo.isEmpty()) {
        // The hourglass is given back before each message box, so the box never shows it.
        cursor.suelta();
        MuestraError(QStringLiteral("No se ha podido realizar la Copia de Seguridad ...\n\n") + fallo);
        return false;
    }

    QString archivo = RutaArchivo(ap.DirectorioCopiaCS, base);
    // The weekday archive itself must already exist, not only the folder. A folder that lacks this
    // weekday's archive also leads to the dialog.
    if (archivo.isEmpty() || !QFileInfo::exists(archivo)) {
        // Asked again on every backup of this run, until the company's parameters are loaded anew.
        ap.DirectorioCopiaCS = QString();
        cursor.suelta();
        // The proposed name is upper-cased, as RutaArchivo builds it.
        archivo = PideArchivoCopia ? PideArchivoCopia((base + QStringLiteral(".ZIP")).toUpper()) : QString();
        if (archivo.isEmpty()) {
            qCInfo(lcShell) << "Copia de seguridad cancelada por el usuario";
            core::mensaje(core::TipoMensaje::Aviso, QStringLiteral("Copias de SEGURIDAD CANCELADA por el Usuario ..."));
            return false;
        }
        core::mensaje(core::TipoMensaje::Informacion, archivo);
        // The hourglass is taken again for the zipping, since the dialog has ended.
        cursor.toma();
    }

    // Each archive replaces the weekday's old one only once complete: a failure keeps the old one.
    try {
        // A failure here stops everything, and the extra folders are not tried.
        core::ArchivoZip::escribe(archivo, {copia});
    } catch (const core::ErrorZip& e) {
        cursor.suelta();
        MuestraError(QStringLiteral("No se ha podido realizar la Copia de Seguridad ...\n\n") + e.texto());
        return false;
    }
    // ultimo ends up as the last archive written, either the last extra folder that succeeded or
    // the main one. The final check and message refer to it.
    QString ultimo = archivo;
    QStringList fallos;
    try {
        for (const QString& carpeta : CarpetasExtra()) {
            const QString otro = RutaArchivo(carpeta, base);
            // Each extra folder has its own try, so one failing folder does not stop the rest.
            try {
                core::ArchivoZip::escribe(otro, {copia});
                ultimo = otro;
            } catch (const core::ErrorZip& e) {
                fallos << e.texto();
            }
        }
    } catch (const std::exception& e) {
        fallos << core::TextoExcepcion(e);
    }
    // Zipped, the open copy of the whole company has nothing left to do on this disk.
    QuitaCopiaSuelta(copia);
    cursor.suelta();
    // The main archive exists, but a false result and no recorded date keep the automatic backup
    // due.
    if (!fallos.isEmpty()) {
        MuestraError(QStringLiteral("La Copia de Seguridad se ha hecho en ") + archivo +
                     QStringLiteral(",\npero no en todas las carpetas de copia ...\n\n") +
                     fallos.join(QLatin1Char('\n')));
        return false;
    }
    if (!QFileInfo::exists(ultimo)) {
        MuestraError(QStringLiteral("Copia Aparentemente ERRONEA. Revisela ..."));
        return false;
    }
    try {
        // The date is recorded only after every archive, in the same short form that
        // CopiaAutomaticaPendiente compares.
        GrabaFechaCopia(TIBFunciones::FechaCorta(core::Reloj::hoy()));
    } catch (const std::exception& e) {
        MuestraError(QStringLiteral("La Copia de Seguridad se ha hecho en ") + ultimo +
                     QStringLiteral(",\npero no se ha podido anotar su fecha ...\n\n") + core::TextoExcepcion(e));
        return false;
    }
    qCInfo(lcShell).noquote() << "Copia de seguridad hecha en" << ultimo;
    core::mensaje(core::TipoMensaje::Informacion, QStringLiteral("Copia Efectuada en ") + ultimo);
    return true;
}

void CopiasSeguridad::MenuCopiaSeguridad(bool ConDerecho, const QString& Confirmacion) {
    // With ConDerecho false the "Copia Seguridad" right is skipped, but CopiaSeguridadDiaria still
    // checks its own right.
    if (ConDerecho && !Autorizado(QStringLiteral("Copia Seguridad"))) return;
    if (!Confirmado(Confirmacion)) return;
    CopiaSeguridadDiaria(0);
}

bool CopiasSeguridad::CopiaAutomaticaPendiente() {
    const TRegistroAp& ap = TAp();
    // All three settings must match: automatic set to "Si", this computer named in EquipoCopiaCS,
    // and the moment set to start-up.
    if (ap.AutomaticaCopiaCS.texto() != QLatin1String("Si") ||
        TIBFunciones::NombreOrdenador() != ap.EquipoCopiaCS.texto() ||
        ap.MomentoCopiaCS.texto() != QLatin1String("Al Entrar en Programa"))
        return false;
    TIBAplicacion conf(dm_.FConfiguracion);
    conf.AbreConfiguracion();
    fb::TransactionGuard t(*dm_.FConfiguracion.transaction());
    conf.Usuario = kUsuarioEmpresa;
    conf.CodigoItem = kFechaCopia;
    // The stored date of the last successful backup, read inside its own transaction.
    const QString hecha = conf.LeeValor();
    t.commit();
    dm_.FConfiguracion.close();
    // Any stored value other than today's short date makes the backup due.
    return hecha != TIBFunciones::FechaCorta(core::Reloj::hoy());
}

void CopiasSeguridad::CompruebaCopiaAutomatica() {
    // The start-up goes on whatever happens here; the backup tells its own failures.
    try {
        // Modo 3 only changes the log line in CopiaSeguridadDiaria.
        if (CopiaAutomaticaPendiente()) CopiaSeguridadDiaria(3);
    } catch (const std::exception& e) {
        qCWarning(lcShell).noquote() << "No se pudo comprobar la copia de seguridad automática:"
                                     << core::TextoExcepcion(e);
    }
}

bool CopiasSeguridad::MRestauraCopiaSeguridad() {
    if (!Autorizado(QStringLiteral("Restaura Copia"))) return false;
    // Restores in this order: right, archive, target, confirmation naming the target, restore. The
    // target is shown before anything is replaced.
    const QString archivo = PideArchivoRestaura ? PideArchivoRestaura() : QString();
    if (archivo.isEmpty()) return false;
    const QString destino = DestinoRestauracion(archivo);
    if (destino.isEmpty()) {
        core::mensaje(core::TipoMensaje::Aviso, QStringLiteral("El archivo ") + NombreFichero(archivo) +
                                                    QStringLiteral(" no es una Copia de Seguridad de Empresa ..."));
        return false;
    }
    if (!Confirmado(
            QStringLiteral("Es Ud. Seguro de Restaurar Copia de Seguridad ...\n\nSe reemplazará la Base de Datos ") +
            destino))
        return false;
    return Restaura(archivo);
}

bool CopiasSeguridad::Restaura(const QString& ArchivoZip) {
    QString copia, base;
    // The names are checked again because Restaura is public and can be called without
    // MRestauraCopiaSeguridad.
    if (!NombresRestauracion(ArchivoZip, copia, base)) {
        MuestraError(QStringLiteral("El archivo ") + ArchivoZip +
                     QStringLiteral(" no es una Copia de Seguridad de Empresa ..."));
        return false;
    }
    const QString destino = DestinoRestauracion(ArchivoZip);
    qCInfo(lcShell).noquote() << "Restauración de" << ArchivoZip << "en" << destino;
    CursorEspera cursor;
    const QString temporal = TIBFunciones::TemporalDalmuro();
    // The database is let go even on a server: its file is about to be replaced.
    QString fallo;
    try {
        // Disconnects before extracting, so a failure anywhere below is followed by the reconnect
        // to the old database.
        dm_.DataFactu.disconnect();
        const core::ArchivoZip zip(ArchivoZip);
        QString gbk;
        // The name inside keeps the weekday's case; the archive's name may not.
        const QStringList sacados = zip.extrae(QStringLiteral("*.GBK"), temporal);
        // Restored or not, the open copies go: the archive still holds them.
        const auto quita = qScopeGuard([&] {
            for (const QString& sacado : sacados) QuitaCopiaSuelta(sacado);
        });
        for (const QString& sacado : sacados)
            if (QFileInfo(sacado).fileName().compare(copia, Qt::CaseInsensitive) == 0) gbk = sacado;
        if (gbk.isEmpty())
            throw core::ErrorZip(QStringLiteral("El archivo %1 no contiene la copia %2").arg(ArchivoZip, copia));
        Servicios.setCredentials(fb::Credentials::administrator(dm_.FicheroIni()));
        // Replace overwrites the existing database at destino.
        Servicios.restore(gbk, destino, fb::Services::RestoreMode::Replace);
    } catch (const std::exception& e) {
        fallo = core::TextoExcepcion(e);
    }
    if (!fallo.isEmpty()) {
        cursor.suelta();
        MuestraError(QStringLiteral("No se ha podido Restaurar la Copia de Seguridad ...\n\n") + fallo);
        // The company that was open stays open.
        Reconecta();
        return false;
    }

    TRegistroAp& ap = TAp();
    // The application's database and the connection switch only after a successful restore.
    ap.BaseDatos = base;
    dm_.DataFactu.setDatabaseName(destino);
    if (!dm_.ConectaBaseDatos()) return false;  // told there; the program ends
    // When FinAplicacion is set the program is ending, so the reload is skipped and the restore
    // still counts as done.
    if (dm_.FinAplicacion) return true;         // an adjustment that asks for a restart
    try {
        // Everything of the company again, the backup folders too.
        dm_.Aplicacion->AbreConfiguracion();
        dm_.CargaParametrosEmpresa();
        dm_.CargaOpcionesVentas();
        dm_.CargaOpcionesCompras();
        dm_.CargaParametrosProtesis();
        dm_.CargaParametrosTextil();
        dm_.CargaParametrosFabricacion();
        dm_.Aplicacion->CierraConfiguracion();
        // The user's warehouse is loaded only when the company has warehouses.
        if (ap.NumeroAlmacenes != 0) dm_.CargaAlmacenUsuario();
    } catch (const std::exception& e) {
        cursor.suelta();
        MuestraError(QStringLiteral(
                         "La Copia se ha restaurado, pero no se han podido leer los parámetros de la Empresa ...\n\n") +
                     core::TextoExcepcion(e));
        return false;
    }
    // The caption is rebuilt for the newly restored company when a window has set the hook.
    if (PonTitulo) PonTitulo(dm_.MontaTitulo(QStringLiteral("Menu Facturación y Almacen ")));
    cursor.suelta();
    qCInfo(lcShell).noquote() << "Restaurada" << destino;
    core::mensaje(core::TipoMensaje::Informacion, QStringLiteral("Operación Ocurrida Satisfactoriamente ..."));
    return true;
}

void CopiasSeguridad::AnulaVersion(bool Confirma) {
    if (!Autorizado(QStringLiteral("Anula Version"))) return;
    if (Confirma && !Confirmado(QStringLiteral("Esta Ud. Seguro de Anular la Versión ..."))) return;
    try {
        fb::TransactionGuard t(dm_.DataFactu);
        fb::Statement s(&dm_.DataFactu, &t.transaction());
        s.setSql(QStringList{QStringLiteral("update Configuracion"), QStringLiteral("set ValorItem = 0"),
                             QStringLiteral("where Upper( CodigoItem ) = :InCodigoItem")});
        s.param(QStringLiteral("InCodigoItem")).setString(QStringLiteral("Version").toUpper());
        s.execQuery();
        t.commit();
    } catch (const std::exception& e) {
        MuestraError(QStringLiteral("No se ha podido Anular la Versión ...\n\n") + core::TextoExcepcion(e));
        // On failure the program goes on; it ends only after the update is committed.
        return;
    }
    qCInfo(lcShell) << "Versión anulada: la próxima entrada ajusta la Base de Datos";
    // Ends the program so that the next start sees version 0.
    dm_.TerminaAplicacion();
}
