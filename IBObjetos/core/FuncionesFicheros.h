// Folders, files, outside programs and devices of the utility component. The Windows shell
// folders map onto core::Carpetas; programs run through QProcess with the event loop kept
// running; raw printing goes through core::ImpresoraRaw and the scale through core::Bascula.
// What only a window can do (key injection, locking a window's drawing, the beep) goes through
// an interface that the widget layer installs at start (InyeccionEventos); without one these
// calls do nothing. The hint window and the filled picture need widgets: AyudasVisuales there.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>

class QObject;
class QProcess;

class FuncionesFicheros {
public:
    // ---- folders and files
    static QString MisCompartidos();    // shared folder, with trailing "/"
    static QString TemporalDalmuro();   // shared folder + "TemporalDalmuro/" (only the path)
    // The user's documents folder without trailing "/"; throws std::runtime_error with
    // "SHGetPathFromIDList failed : invalid pidl" when it cannot be had.
    static QString MisDocumentos(QObject* propietario = nullptr);
    static QString ArdchivosPrograma();  // folder of the running program, with trailing "/"
    static QString DirectorioWindows();  // the system folder, without trailing "/"
    // Both "/" and "\" count as separators, so paths kept in old settings still split.
    static QString RutaToFichero(const QString& ruta);
    static QString RutaToCarpeta(const QString& ruta);
    // Size of the first file matching the name (wildcards allowed in the name); -1 when none.
    static qint64 Tamano(const QString& fichero, qint64* tamano = nullptr);
    // Clears the list, makes the folder the current one and adds the bare names of the entries
    // that match the mask ("." and ".." included when they match).
    static void ListaFicheros(QStringList& lista, const QString& carpeta, const QString& mascara);
    // Adds (does not clear) the full paths of the files matching the mask; recursive goes depth
    // first into subfolders whose name does not begin with ".".
    static void FindFiles(const QString& carpeta, const QString& mascara, QStringList& lista,
                          bool recursivo);
    static QString TipoDisco(const QString& raiz);
    // The shell icon number of the file by extension; nombreIcono receives the desktop theme's
    // icon name of the file's type, which the widget layer turns into an icon.
    static int SacaIcono(const QString& fichero, QString* nombreIcono = nullptr);

    // ---- outside programs
    // Runs the command line (split as a shell would quote, no shell run) and waits with the
    // event loop running; the exit code, or -1 when it could not start or crashed.
    static int EjecutaYEspera(const QString& lineaOrden, int modoVentana = 1);
    // Opens the file with its program (an executable runs with the parameters; a document goes
    // to xdg-open) and waits for it. False, after telling the user, when nothing could start.
    static bool AbreYEspera(const QString& fichero, const QString& parametros, int modoVentana = 1);
    // Waits for a started process while the event loop runs; its exit code, or -1 when it did
    // not start or crashed.
    static int esperaProceso(QProcess& proceso);
    // The program that opens documents (xdg-open unless the workstation sets another).
    static void fijaAbridor(const QString& programa);

    // ---- devices
    static QString EscribeBalanza(const QString& orden);
    // The printer is a CUPS queue name, or the path of a device file when it starts with "/".
    static bool WriteRawDataToPrinter(const QString& impresora, const QString& datos);
    // The bytes of a raw-printing text: "\" and three characters is one byte in decimal, or in
    // hexadecimal after "x"/"X" ("\027" and "\x1B" are both 1B); the rest goes as Latin-1.
    static QByteArray DatosRaw(const QString& datos);

    // ---- input and windows (through the installed interface)
    enum class Tecla { Intro, Tabulador, Escape, Espacio, Arriba, Abajo, Derecha, Inicio, Fin,
                       Insert, Suprimir };
    class Interfaz {
    public:
        virtual ~Interfaz() = default;
        virtual void pulsa(Tecla tecla) = 0;                 // key-down to the focused control
        virtual void siguienteControl(QObject* formulario) = 0;
        virtual int ratonClick(int x, int y) = 0;            // events injected
        virtual void congela(QObject* ventana) = 0;          // one window at a time
        virtual void descongela() = 0;
        virtual void aviso() = 0;                            // the default beep
    };
    static void instalaInterfaz(std::unique_ptr<Interfaz> interfaz);

    static void PulsaIntro();
    static void PulsaTabulador();
    static void PulsaEscape();
    static void PulsaEspacio();
    static void PulsaArriba();
    static void PulsaAbajo();
    static void PulsaDerecha();
    static void PulsaInicio();
    static void PulsaFin();
    static void PulsaInsert();
    static void PulsaSuprimir();
    static void SiguienteControl(QObject* formulario);
    static int RatonClick(int x, int y);
    static void Congela(QObject* ventana);
    static void DesCongela();
    // Kept for the callers of the old component; it has nothing to do.
    static void MontaSQLMultiple() {}

    // ---- the workstation
    static QString UsuarioWindows();
    static QString NombreOrdenador();   // at most 15 characters; "MonoPuesto" when unknown
    static QString GetOSVersion();
};
