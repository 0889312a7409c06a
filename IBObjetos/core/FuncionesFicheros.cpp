/*
 * Gathers the component's file, program, device and workstation functions over Qt and POSIX calls.
 * Folder and file queries take Windows-style names and masks and answer from the local file
 * system. Outside programs run to their end while a local event loop keeps the window answering;
 * documents are opened through a replaceable desktop opener. Key presses, clicks, window freezing
 * and the after-run notice go to an interface installed through instalaInterfaz and held for the
 * whole process: until one is installed they do nothing and RatonClick returns 0.
 */
#include "IBObjetos/core/FuncionesFicheros.h"

#include "IBObjetos/core/Bascula.h"
#include "IBObjetos/core/Carpetas.h"
#include "IBObjetos/core/ImpresoraRaw.h"
#include "IBObjetos/core/ServicioMensajes.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>
#include <QStorageInfo>
#include <QSysInfo>

#include <pwd.h>
#include <stdexcept>
#include <unistd.h>

namespace {

// Function-local, so the slot is initialised on first use, and instalaInterfaz replaces whatever
// it holds.
std::unique_ptr<FuncionesFicheros::Interfaz>& interfaz() {
    static std::unique_ptr<FuncionesFicheros::Interfaz> instalada;
    return instalada;
}

QString sinBarraFinal(QString carpeta) {
    while (carpeta.size() > 1 && carpeta.endsWith('/')) carpeta.chop(1);
    return carpeta;
}

qsizetype ultimoSeparador(const QString& ruta) {
    // Accepts either separator, so stored Windows paths split the same way as Unix ones.
    return std::max(ruta.lastIndexOf('/'), ruta.lastIndexOf('\\'));
}

// Windows masks: "*.*" takes every name, with or without a dot.
QString mascaraUnix(const QString& mascara) {
    const QString m = mascara.trimmed();
    return (m.isEmpty() || m == "*.*") ? QStringLiteral("*") : m;
}

bool tieneComodines(const QString& nombre) {
    return nombre.contains('*') || nombre.contains('?');
}

// The program a name stands for: an executable file, a name on the search path, or the same
// name without the Windows ".exe" ending. Empty when there is none.
QString programa(const QString& nombre) {
    if (nombre.isEmpty()) return {};
    const QFileInfo fi(nombre);
    // An existing executable file is used directly, with its absolute path.
    if (fi.isFile() && fi.isExecutable()) return fi.absoluteFilePath();
    QString sinExe = nombre;
    const bool exe = nombre.endsWith(".exe", Qt::CaseInsensitive);
    if (exe) sinExe.chop(4);
    // A bare name is searched on PATH: "CALC.EXE" is tried as typed, then as "CALC", then as
    // "calc".
    if (!nombre.contains('/')) {
        QString hallado = QStandardPaths::findExecutable(nombre);
        if (hallado.isEmpty() && exe) hallado = QStandardPaths::findExecutable(sinExe);
        if (hallado.isEmpty() && exe) hallado = QStandardPaths::findExecutable(sinExe.toLower());
        return hallado;
    }
    // A path ending in ".exe" falls back to the same path without the ending, if that file is
    // executable.
    if (exe) {
        const QFileInfo sin(sinExe);
        if (sin.isFile() && sin.isExecutable()) return sin.absoluteFilePath();
    }
    return {};
}

// The Windows text editor stands for the desktop's own handling of the file.
bool esEditorWindows(const QString& nombre) {
    // A path such as "C:\Windows\notepad.exe" is reduced to its last part; a bare name, which
    // gives the empty text, is used as typed.
    QString n = FuncionesFicheros::RutaToFichero(nombre);
    if (n.isEmpty()) n = nombre;
    n = n.trimmed().toLower();
    return n == "notepad.exe" || n == "notepad";
}

QString& abridor() {
    // Function-local, so every caller sees what fijaAbridor last set.
    static QString programaAbrir = QStringLiteral("xdg-open");
    return programaAbrir;
}

void pulsa(FuncionesFicheros::Tecla tecla) {
    if (interfaz()) interfaz()->pulsa(tecla);
}

}  // namespace

// ---------------------------------------------------------------- folders and files

QString FuncionesFicheros::MisCompartidos() { return core::Carpetas::compartidos(); }

QString FuncionesFicheros::TemporalDalmuro() { return MisCompartidos() + "TemporalDalmuro/"; }

QString FuncionesFicheros::MisDocumentos(QObject*) {
    const QString carpeta = core::Carpetas::documentos();
    // An empty documents folder, or one that is not a directory, throws std::runtime_error instead
    // of returning a path.
    if (carpeta.isEmpty() || !QFileInfo(carpeta).isDir())
        throw std::runtime_error("SHGetPathFromIDList failed : invalid pidl");
    return sinBarraFinal(carpeta);
}

QString FuncionesFicheros::ArdchivosPrograma() { return core::Carpetas::programa(); }

QString FuncionesFicheros::DirectorioWindows() {
    return sinBarraFinal(core::Carpetas::sistema());
}

QString FuncionesFicheros::RutaToFichero(const QString& ruta) {
    const qsizetype p = ultimoSeparador(ruta);
    if (p < 0) return {};
    // A text with no separator gives the empty text; the name is cut to 250 characters.
    return ruta.mid(p + 1, 250);
}

QString FuncionesFicheros::RutaToCarpeta(const QString& ruta) {
    const qsizetype p = ultimoSeparador(ruta);
    if (p < 0) return {};
    return ruta.left(p + 1);
}

qint64 FuncionesFicheros::Tamano(const QString& fichero, qint64* tamano) {
    qint64 resultado = -1;
    // Only the last part of the path is checked for "*" or "?", or the whole text when it has no
    // separator.
    if (tieneComodines(RutaToFichero(fichero).isEmpty() ? fichero : RutaToFichero(fichero))) {
        const qsizetype p = ultimoSeparador(fichero);
        const QDir carpeta(p < 0 ? QStringLiteral(".") : fichero.left(p + 1));
        // With a mask the size is that of the first matching file by case-insensitive name order;
        // -1 stands for no file, and the same value is written through tamano when it is given.
        const QFileInfoList hallados = carpeta.entryInfoList(
            {mascaraUnix(fichero.mid(p + 1))}, QDir::Files | QDir::Hidden | QDir::System,
            QDir::Name | QDir::IgnoreCase);
        if (!hallados.isEmpty()) resultado = hallados.first().size();
    } else {
        const QFileInfo fi(fichero);
        if (fi.isFile()) resultado = fi.size();
    }
    if (tamano) *tamano = resultado;
    return resultado;
}

void FuncionesFicheros::ListaFicheros(QStringList& lista, const QString& carpeta,
                                      const QString& mascara) {
    lista.clear();
    // The process's current folder is changed as a side effect, and a folder that cannot be
    // entered leaves the list empty.
    if (!QDir::setCurrent(carpeta)) return;
    // Files and folders alike, hidden ones included, sorted by name regardless of case.
    lista = QDir(carpeta).entryList({mascaraUnix(mascara)},
                                    QDir::AllEntries | QDir::Hidden | QDir::System,
                                    QDir::Name | QDir::IgnoreCase);
}

void FuncionesFicheros::FindFiles(const QString& carpeta, const QString& mascara,
                                  QStringList& lista, bool recursivo) {
    QString raiz = carpeta;
    // A separator is added so that the full path of each hit is the folder plus its name.
    if (!raiz.endsWith('/') && !raiz.endsWith('\\')) raiz += '/';
    const QDir dir(raiz);
    // Hits are appended to what the list already holds; it is never cleared here.
    for (const QString& nombre :
         dir.entryList({mascaraUnix(mascara)}, QDir::Files | QDir::Hidden | QDir::System,
                       QDir::Name | QDir::IgnoreCase))
        lista << raiz + nombre;
    if (!recursivo) return;
    // Links to folders are not followed: a link back up would never end.
    for (const QString& sub :
         dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::NoSymLinks,
                       QDir::Name | QDir::IgnoreCase)) {
        // Folders whose names start with "." are not searched, although hidden ones are listed.
        if (sub.startsWith('.')) continue;
        FindFiles(raiz + sub, mascara, lista, true);
    }
}

QString FuncionesFicheros::TipoDisco(const QString& raiz) {
    if (raiz.isEmpty() || !QFileInfo::exists(raiz)) return QStringLiteral("no existe");
    const QStorageInfo disco(raiz);
    // An existing folder whose mount is not visible (a chroot, say) is there, of unknown kind.
    if (!disco.isValid()) return QStringLiteral("no puedo determinarlo");
    const QString tipo = QString::fromLatin1(disco.fileSystemType()).toLower();
    if (tipo.isEmpty()) return QStringLiteral("no puedo determinarlo");
    // Network, optical and memory file systems are told apart by the type name the mount reports.
    if (tipo.startsWith("nfs") || tipo == "cifs" || tipo == "smb3" || tipo == "smbfs" ||
        tipo.startsWith("fuse.sshfs") || tipo == "9p")
        return QStringLiteral("unidad de red");
    if (tipo == "iso9660" || tipo == "udf") return QStringLiteral("cd-rom");
    if (tipo == "tmpfs" || tipo == "ramfs") return QStringLiteral("disco-ram");
    const QString montaje = disco.rootPath();
    // Anything mounted under /media or /run/media is taken as removable media.
    if (montaje.startsWith("/media/") || montaje.startsWith("/run/media/"))
        return QStringLiteral("floppy/extraible");
    return QStringLiteral("disco fijo");
}

int FuncionesFicheros::SacaIcono(const QString& fichero, QString* nombreIcono) {
    // The icon name comes from the MIME database, while the number returned depends only on the
    // extension, in any case; 0 for unlisted ones.
    if (nombreIcono) *nombreIcono = QMimeDatabase().mimeTypeForFile(fichero).iconName();
    const QString ext = QFileInfo(fichero).suffix().toUpper();
    if (ext == "DOC") return 1;
    if (ext == "EXE" || ext == "COM") return 2;
    if (ext == "HLP") return 23;
    if (ext == "INI" || ext == "INF") return 63;
    if (ext == "TXT") return 64;
    if (ext == "BAT") return 65;
    if (ext == "DLL" || ext == "SYS" || ext == "VBX" || ext == "OCX" || ext == "VXD") return 66;
    if (ext == "FON") return 67;
    if (ext == "TTF") return 68;
    if (ext == "FOT") return 69;
    return 0;
}

// ---------------------------------------------------------------- outside programs

int FuncionesFicheros::esperaProceso(QProcess& proceso) {
    // A program that never starts gives -1 and is not waited for.
    if (!proceso.waitForStarted(-1)) return -1;
    if (QCoreApplication::instance()) {
        // The window keeps repainting and answering while the program runs.
        QEventLoop bucle;
        QObject::connect(&proceso, &QProcess::finished, &bucle, &QEventLoop::quit);
        // The state is checked first because a program that has already ended would not emit
        // finished again, and the loop would never quit.
        if (proceso.state() != QProcess::NotRunning) bucle.exec();
    } else {
        proceso.waitForFinished(-1);
    }
    // A crash gives -1; otherwise the program's own exit code is returned.
    if (proceso.exitStatus() == QProcess::CrashExit) return -1;
    return proceso.exitCode();
}

int FuncionesFicheros::EjecutaYEspera(const QString& lineaOrden, int) {
    // The first word of the command line is the program, looked up through programa(); the rest
    // are its arguments.
    QStringList argumentos = QProcess::splitCommand(lineaOrden);
    if (argumentos.isEmpty()) return -1;
    const QString ejecutable = programa(argumentos.takeFirst());
    if (ejecutable.isEmpty()) return -1;
    QProcess proceso;
    // The program's output goes straight to this process's standard output and error.
    proceso.setProcessChannelMode(QProcess::ForwardedChannels);
    proceso.start(ejecutable, argumentos);
    // Closing its input means a program that reads standard input sees its end instead of waiting.
    proceso.closeWriteChannel();
    const int codigo = esperaProceso(proceso);
    // The installed interface is told once the program has ended, whatever its result.
    if (interfaz()) interfaz()->aviso();
    return codigo;
}

bool FuncionesFicheros::AbreYEspera(const QString& fichero, const QString& parametros, int) {
    QString ejecutable;
    QStringList argumentos = QProcess::splitCommand(parametros);
    bool documento = false;
    // The Windows editor runs the opener with the parameters; with no parameters nothing runs and
    // the error below is shown.
    if (esEditorWindows(fichero)) {
        if (!argumentos.isEmpty()) ejecutable = programa(abridor());
    } else {
        // A fichero that is itself a program runs with the parameters.
        ejecutable = programa(fichero);
        if (ejecutable.isEmpty() && QFileInfo(fichero).isFile()) {
            // A document: its program comes from the desktop, parameters do not apply.
            documento = true;
            ejecutable = programa(abridor());
            argumentos = QStringList{fichero};
        }
    }
    if (!ejecutable.isEmpty()) {
        QProcess proceso;
        proceso.setProcessChannelMode(QProcess::ForwardedChannels);
        proceso.start(ejecutable, argumentos);
        proceso.closeWriteChannel();
        const int codigo = esperaProceso(proceso);
        // The desktop's opener ends in error when no program of the machine shows the document.
        if (documento ? codigo == 0 : (codigo != -1 || proceso.error() != QProcess::FailedToStart)) return true;
    }
    if (documento) {
        // Said once, and what it means: the file is there, only a viewer is missing.
        core::mensaje(core::TipoMensaje::Error,
                      QStringLiteral("No se puede abrir %1\nNo hay ningún programa en este equipo para verlo; "
                                     "el fichero queda guardado.")
                          .arg(fichero));
        return false;
    }
    core::mensaje(core::TipoMensaje::Error, "No se puede abrir " + fichero);
    return false;
}

void FuncionesFicheros::fijaAbridor(const QString& programaAbrir) {
    // An empty text puts back the default opener, xdg-open.
    abridor() = programaAbrir.isEmpty() ? QStringLiteral("xdg-open") : programaAbrir;
}

// ---------------------------------------------------------------- devices

QString FuncionesFicheros::EscribeBalanza(const QString& orden) {
    // The scale is reached on the port Bascula::puerto() gives, and its answer is returned as
    // text.
    return core::Bascula(core::Bascula::puerto()).escribe(orden);
}

QByteArray FuncionesFicheros::DatosRaw(const QString& datos) {
    QByteArray bytes;
    bytes.reserve(datos.size());
    for (qsizetype i = 0; i < datos.size(); ++i) {
        // A backslash followed by three characters may be a byte code: "\x1B" is hexadecimal and
        // "\065" decimal, so "\x1B@" gives the bytes 0x1B and '@'.
        if (datos[i] == '\\' && i + 3 < datos.size()) {
            const QString codigo = datos.mid(i + 1, 3);
            bool ok = false;
            const int valor = (codigo[0] == 'x' || codigo[0] == 'X') ? codigo.mid(1).toInt(&ok, 16)
                                                                     : codigo.toInt(&ok, 10);
            // A code that is no byte goes out as typed rather than as a wrong byte.
            if (ok && valor >= 0 && valor <= 255 && !codigo.contains('+') &&
                !codigo.contains('-') && !codigo.contains(' ')) {
                bytes.append(char(valor));
                i += 3;
                continue;
            }
        }
        // Characters outside Latin-1 become "?" rather than a wrong byte.
        bytes.append(datos[i].unicode() <= 0xFF ? char(datos[i].unicode()) : '?');
    }
    return bytes;
}

bool FuncionesFicheros::WriteRawDataToPrinter(const QString& impresora, const QString& datos) {
    // The escapes are resolved by DatosRaw before the bytes reach the printer.
    return core::ImpresoraRaw(impresora).imprime(DatosRaw(datos));
}

// ---------------------------------------------------------------- input and windows

void FuncionesFicheros::instalaInterfaz(std::unique_ptr<Interfaz> nueva) {
    // The new interface takes over from any earlier one, which is destroyed here.
    interfaz() = std::move(nueva);
}

// Each key is passed to the installed interface and is dropped when none is installed.
void FuncionesFicheros::PulsaIntro() { pulsa(Tecla::Intro); }
void FuncionesFicheros::PulsaTabulador() { pulsa(Tecla::Tabulador); }
void FuncionesFicheros::PulsaEscape() { pulsa(Tecla::Escape); }
void FuncionesFicheros::PulsaEspacio() { pulsa(Tecla::Espacio); }
void FuncionesFicheros::PulsaArriba() { pulsa(Tecla::Arriba); }
void FuncionesFicheros::PulsaAbajo() { pulsa(Tecla::Abajo); }
void FuncionesFicheros::PulsaDerecha() { pulsa(Tecla::Derecha); }
void FuncionesFicheros::PulsaInicio() { pulsa(Tecla::Inicio); }
void FuncionesFicheros::PulsaFin() { pulsa(Tecla::Fin); }
void FuncionesFicheros::PulsaInsert() { pulsa(Tecla::Insert); }
void FuncionesFicheros::PulsaSuprimir() { pulsa(Tecla::Suprimir); }

void FuncionesFicheros::SiguienteControl(QObject* formulario) {
    if (interfaz()) interfaz()->siguienteControl(formulario);
}

int FuncionesFicheros::RatonClick(int x, int y) {
    return interfaz() ? interfaz()->ratonClick(x, y) : 0;
}

void FuncionesFicheros::Congela(QObject* ventana) {
    if (interfaz()) interfaz()->congela(ventana);
}

void FuncionesFicheros::DesCongela() {
    if (interfaz()) interfaz()->descongela();
}

// ---------------------------------------------------------------- the workstation

QString FuncionesFicheros::UsuarioWindows() {
    // The USER variable is used when set; otherwise the name comes from the password entry of the
    // real user id.
    QString usuario = qEnvironmentVariable("USER");
    if (usuario.isEmpty()) {
        if (const passwd* pw = getpwuid(getuid())) usuario = QString::fromLocal8Bit(pw->pw_name);
    }
    return usuario;
}

QString FuncionesFicheros::NombreOrdenador() {
    // The host name is cut to 15 characters; an empty one gives "MonoPuesto".
    const QString nombre = QSysInfo::machineHostName().left(15);
    return nombre.isEmpty() ? QStringLiteral("MonoPuesto") : nombre;
}

QString FuncionesFicheros::GetOSVersion() {
    // The distribution's readable name followed by the kernel version, separated by a blank.
    return QSysInfo::prettyProductName() + " " + QSysInfo::kernelVersion();
}
