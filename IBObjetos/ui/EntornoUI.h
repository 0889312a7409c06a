// What the visual components need of the main window and of the main data module, as hooks and
// plain fields that the shell fills at start. Components never reach the shell directly, so that
// this library stays below it and tests can fill the hooks themselves.
#pragma once

#include <QPoint>
#include <QString>
#include <array>
#include <functional>

class QWidget;

struct EntornoUI {
    // Keypad request of a typed field (the original's WM_APP + 1): the main form's hint is the
    // field's caption, "|" and its text; the shell opens the on-screen keyboard on touch stations
    // and writes the result back into the field. posicion is the field's left and top.
    std::function<void(QWidget* campo, const QString& pista, QPoint posicion)> PideTeclado;
    // The same request that the shell honours on every station (WM_APP + 3).
    std::function<void(QWidget* campo, const QString& pista, QPoint posicion)> PideTecladoSiempre;
    // The search dialog's "new" button (WM_APP + 2), with the dialog's left and top.
    std::function<void(QPoint posicion)> NuevoDesdeBusqueda;
    // The main form's hint (status text); cleared with an empty text.
    std::function<void(const QString& pista)> PonPista;

    // Working year as four characters ("2026"); empty until the shell sets it: then the clock's year.
    QString Periodo;
    QString AnioTrabajo() const;  // Periodo, or the clock's year when empty

    bool PantallaTactil = false;                          // option PantallaTactilCV is "Si"
    std::array<double, 5> TiposIva{{21.0, 10.0, 4.0, 0.0, 0.0}};  // company VAT rates, classes 1 to 5

    // Results of the small dialogs, read by the form that opened them right after the modal call.
    QString FechaBusqueda;          // day and month, 4 characters
    QString FechaCompletaBusqueda;  // day, month and two-digit year, 6 characters
    QString FechaDesdeBusqueda;     // from/to dialog; both emptied when it is cancelled
    QString FechaHastaBusqueda;
    quint16 AnoDecodificado = 0;
    quint16 MesDecodificado = 0;
    quint16 DiaDecodificado = 0;
    double ResultadoCalculadora = 0;  // calculator result
    QString TextoTeclado;             // on-screen keyboard result
    int IvaDevuelto = 0;              // VAT price dialog: the chosen class (1 to 5)
    double PrecioSinIvaDevuelto = 0;  // and the price without VAT

    // Qt's own Spanish texts for the standard menus and dialogs ("qtbase_es.qm" of the folder, by
    // default Qt's translations folder). False, with a warning in the log, when it cannot be
    // loaded; the program goes on with Qt's English texts. Loading it again does nothing.
    static bool cargaTraduccionesQt(const QString& carpeta = {});
    // What the widgets need once the QApplication exists: Qt's Spanish texts and the simulated
    // keys and clicks of the utility component.
    static void preparaAplicacion();

    // The one instance of the program.
    static EntornoUI& instancia();
    // Back to a fresh instance (tests).
    static void reinicia();

    // The application object's tag: a period number after a period change, and 11 in the
    // shell's special mode in which line grids insert with F12 and clear their form's caption.
    int TagAplicacion = 0;

    // Company options read by the VAT price dialog: the default VAT class (1 to 5; any other
    // value selects the third rate) and the decimals of sales prices (0 to 6).
    int IvaDefecto = 0;
    int DecimalImporteLV = 2;
};

inline EntornoUI& Entorno() { return EntornoUI::instancia(); }
