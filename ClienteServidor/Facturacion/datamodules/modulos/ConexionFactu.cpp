// The workstation's server and database settings ("Dalmuro.Ini", section [System]), the choice
// of a database file when none is named, and the company list file "Empresas.Txt".
//
// The Windows paths of the original defaults ("localhost:C:\Datos") become the program's data
// folder, opened embedded; the ini keeps whatever the user sets there.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTextStream>
#include <QThread>

#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/ConexionFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/RegistroModulos.h"
#include "IBObjetos/core/Carpetas.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBFunciones.h"
#include "IBObjetos/db/Credentials.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/IniFile.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/Transaction.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace {

const QString kIni = QStringLiteral("Dalmuro.Ini");
const QString kEmpresas = QStringLiteral("Empresas.Txt");
// The moulds database shares the folder but is no company.
const QString kMoldes = QStringLiteral("CODIGOSVELMORG.FDB");

// Removing one trailing slash keeps a later join with '/' from doubling it. A lone "/" is kept
// because its size is not above 1.
QString CarpetaDatos() {
    QString carpeta = core::Carpetas::datos();
    if (carpeta.size() > 1 && carpeta.endsWith(QLatin1Char('/'))) carpeta.chop(1);
    return carpeta;
}

// "EMPRESA26.FDB" -> "EMPRESA": the two digits before the dot are the period.
QString RaizEmpresa(const QString& fichero) {
    // Takes the text before the first dot, then drops its last two characters: "EMPRESA26.FDB"
    // becomes "EMPRESA26", then "EMPRESA". With no dot, indexOf gives -1 and left(-1) returns the
    // whole name.
    const QString nombre = fichero.left(fichero.indexOf(QLatin1Char('.')));
    return nombre.left(nombre.size() - 2);
}

// Three empty cells, one for each column of the grid.
QStringList FilaVacia() { return QStringList{QString(), QString(), QString()}; }

}  // namespace

// Joins with the separator the server text uses. When the text has both kinds, the '/' join runs
// second and wins. When it has neither, Anterior is returned unchanged. Example: "srv:/datos" and
// "E26.FDB" give "srv:/datos/E26.FDB".
QString ConexionFactu::NombreBaseDatos(const QString& Servidor, const QString& Base, const QString& Anterior) {
    QString nombre = Anterior;
    if (Servidor.contains(QLatin1Char('\\'))) nombre = Servidor + QLatin1Char('\\') + Base;
    if (Servidor.contains(QLatin1Char('/'))) nombre = Servidor + QLatin1Char('/') + Base;
    return nombre;
}

QString ConexionFactu::FicheroIni() const { return FicheroIniSistema(); }

// Prefers the shared folder's file, then the Windows folder's file. When neither exists, it
// answers the shared path, so a new file is created there.
QString ConexionFactu::FicheroIniSistema() {
    const QString compartida = TIBFunciones::MisCompartidos() + kIni;
    if (QFileInfo::exists(compartida)) return compartida;
    const QString antigua = TIBFunciones::DirectorioWindows() + QLatin1Char('/') + kIni;
    if (QFileInfo::exists(antigua)) return antigua;
    return compartida;
}

void ConexionFactu::LeeIniSistema() {
    // When TagDataFactu is 1, nothing is read and the current settings stay as they are.
    if (TagDataFactu == 1) return;
    DirectorioWindows = TIBFunciones::DirectorioWindows();
    QSettings ini(FicheroIni(), fb::IniFile::format());
    ServidorInterBase = ini.value(QStringLiteral("System/ServidorInterBase")).toString();
    DirectorioServidor = ini.value(QStringLiteral("System/DirectorioServidor")).toString();
    TAp().BaseDatos = ini.value(QStringLiteral("System/BaseDatos")).toString();
    // A non-empty server setting ends the read here. The defaults below are written only when that
    // key is missing or empty.
    if (!ServidorInterBase.isEmpty()) return;
    // First start: one workstation, the databases in the data folder, opened embedded.
    ServidorInterBase = CarpetaDatos();
    DirectorioServidor = ServidorInterBase;
    ini.setValue(QStringLiteral("System/ServidorInterBase"), ServidorInterBase);
    ini.setValue(QStringLiteral("System/DirectorioServidor"), DirectorioServidor);
    ini.setValue(QStringLiteral("System/Almacen"), QStringLiteral("0"));
    ini.setValue(QStringLiteral("System/DataBase"), QStringLiteral("DALMURO"));
    // Examples for a server, not read.
    ini.setValue(QStringLiteral("System/*ServidorInterBase"), QStringLiteral("192.168.0.1:/datos"));
    ini.setValue(QStringLiteral("System/*DirectorioServidor"), QStringLiteral("/mnt/NombreEquipo/datos"));
    // sync writes the new keys to disk now rather than when ini is destroyed.
    ini.sync();
}

void ConexionFactu::GuardaBaseDatosIni() {
    // Always writes to the shared folder's file, even when FicheroIni chose the Windows folder's
    // file.
    QSettings ini(TIBFunciones::MisCompartidos() + kIni, fb::IniFile::format());
    ini.setValue(QStringLiteral("System/BaseDatos"), TAp().BaseDatos);
    ini.sync();
}

void ConexionFactu::EligeBaseDatos() {
    ListaBasesDatos.clear();
    QStringList ficheros;
    // Listing makes the folder the current one; the program's own stays as it was.
    const QString actual = QDir::currentPath();
    TIBFunciones::ListaFicheros(ficheros, DirectorioServidor, QStringLiteral("*.fdb"));
    QDir::setCurrent(actual);
    if (ficheros.isEmpty()) return;
    // Upper-casing makes the sort and the root comparison ignore case, and matches the upper-case
    // moulds name.
    for (QString& f : ficheros) f = f.toUpper();
    ficheros.sort();
    // Sorted, each company's last file is its latest period.
    QStringList elegidos;
    // Keeps one file per root by replacing the last kept file when the roots match. For example,
    // sorted "A25.FDB", "A26.FDB", "B26.FDB" become "A26.FDB", "B26.FDB".
    for (const QString& f : ficheros) {
        if (!elegidos.isEmpty() && RaizEmpresa(elegidos.last()) == RaizEmpresa(f))
            elegidos.last() = f;
        else
            elegidos << f;
    }
    ListaBasesDatos = elegidos;
    // The first entry that is not the moulds database becomes the selected one. If every entry is
    // the moulds file, BaseDatos keeps its earlier value.
    for (const QString& f : elegidos)
        if (f.toUpper() != kMoldes) {
            TAp().BaseDatos = f;
            break;
        }
}

void ConexionFactu::MontaListaEmpresas(QList<QStringList>& Rejilla) {
    const QStringList cabecera{QStringLiteral("                    Denominación    "),
                               QStringLiteral("         Nemotécnico"), QStringLiteral("Almacenes")};
    // Row 0 is the header. The grid always ends with one empty row, which the next read fills.
    Rejilla = {cabecera, FilaVacia()};
    const QString fichero = TIBFunciones::MisCompartidos() + kEmpresas;

    if (QFileInfo::exists(fichero)) {
        QFile f(fichero);
        int leidas = 0;
        if (f.open(QIODevice::ReadOnly | QIODevice::Text) || f.open(QIODevice::ReadOnly | QIODevice::Text)) {
            QTextStream entrada(&f);
            while (!entrada.atEnd()) {
                const QString linea = entrada.readLine();
                if (linea.trimmed().isEmpty()) continue;
                const QStringList piezas = linea.split(QLatin1Char('|'));
                // Copies up to three '|'-separated pieces into the trailing row and then adds a
                // new empty row. Extra pieces are ignored, and missing ones stay empty.
                for (int i = 0; i < 3 && i < piezas.size(); ++i) Rejilla.last()[i] = piezas[i];
                Rejilla << FilaVacia();
                ++leidas;
            }
            f.close();
        }
        // Drops the trailing row that was left unfilled.
        Rejilla.removeLast();
        // A company was added or removed since the file was written.
        if (leidas != ListaBasesDatos.size()) QFile::remove(fichero);
    }
    // If the file is still there, the rows read from it are the answer.
    if (QFileInfo::exists(fichero)) return;

    // Rebuilt from each database alone: the rows of the stale file would be written again.
    Rejilla = {cabecera, FilaVacia()};
    // Every database is opened with the administrator credentials taken from the workstation's
    // settings file.
    const fb::Credentials administrador = fb::Credentials::administrator(FicheroIni());
    for (const QString& nombre : ListaBasesDatos) {
        Rejilla.last() = FilaVacia();
        Rejilla.last()[1] = nombre;
        fb::Attachment base;
        // When the server text has no separator, the fallback joins the server and the name with
        // '/'.
        base.setDatabaseName(NombreBaseDatos(ServidorInterBase, nombre, ServidorInterBase + QLatin1Char('/') + nombre));
        base.setParams(
            {QStringLiteral("user_name=") + administrador.user, QStringLiteral("password=") + administrador.password});
        try {
            base.connect();
            fb::TransactionGuard t(base);
            fb::Statement q(&base, &t.transaction());
            q.setSql(
                QStringList{QStringLiteral("Select * from Configuracion"), QStringLiteral("where CodigoItem = :Item")});
            // One prepared query serves both items. Each call sets the parameter, runs, reads and
            // closes before the next.
            const auto valor = [&q](const QString& item) {
                q.param(QStringLiteral("Item")).setString(item);
                q.execQuery();
                // An item with no row gives an empty text.
                const QString v = q.eof() ? QString() : q.field(QStringLiteral("ValorItem")).asString();
                q.close();
                return v;
            };
            Rejilla.last()[0] = valor(QStringLiteral("NOMBREEMPRESA"));
            Rejilla.last()[2] = valor(QStringLiteral("NUMEROALMACENES"));
            t.commit();
            // A new row is added only after a database has been read. After an error, the row
            // keeping that file name is reset by the next iteration.
            Rejilla << FilaVacia();
            base.disconnect();
        } catch (const fb::Error&) {
            // Shows the file name that could not be read and goes on with the next database.
            core::mensaje(core::TipoMensaje::Informacion, nombre);
        }
    }
    // Drops the trailing row. If the last database failed, this is its partial row.
    Rejilla.removeLast();

    QFile f(fichero);
    // If the file cannot be written, the grid is still returned, and the next call rebuilds the
    // file.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) return;
    QTextStream salida(&f);
    for (int i = 1; i < Rejilla.size(); ++i)
        if (!Rejilla[i][1].isEmpty()) salida << Rejilla[i][0] << '|' << Rejilla[i][1] << '|' << Rejilla[i][2] << '\n';
}

void ConexionFactu::TerminaAplicacion() {
    // The mark is set in every case. It is the only signal when no event loop is running yet.
    FinAplicacion = true;
    // Inside the running program the main loop ends now; before it runs, the shell reads the mark.
    if (QCoreApplication::instance() && QThread::currentThread()->loopLevel() > 0) QCoreApplication::quit();
}

QString ConexionFactu::TextoErrorConexion(const QString& BaseDatos, const fb::Error& Error) {
    // The log gets the raw message. The returned text adds the open-problem explanation, which is
    // given a path only for an embedded location.
    qCWarning(lcModulos, "Error en Conexión con %s: %s", qUtf8Printable(BaseDatos), qUtf8Printable(Error.message()));
    const fb::DatabaseLocation donde = fb::DatabaseLocation::parse(BaseDatos);
    return QStringLiteral("Error en Conexión ...\n") + BaseDatos + QLatin1Char('\n') +
           Error.openProblemText(donde.embedded() ? donde.path : QString());
}
