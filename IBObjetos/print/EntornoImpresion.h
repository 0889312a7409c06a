// What the printing engines need of the workstation, in one place: the printers, the folders and
// files of their outputs, the spreadsheet in use, and the hooks through which they ask the user
// (output dialog, file names, the Esc key) or open a finished file. The program keeps the
// defaults; tests replace the hooks so that no test waits on a window.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

class LibroExcel;
class QDialog;
class SistemaImpresoras;
class TSETUPIMPRESORA;

class EntornoImpresion {
public:
    static EntornoImpresion& instancia();
    // Back to a fresh instance with the printers given (tests); none: the CUPS printers.
    static void reinicia(std::unique_ptr<SistemaImpresoras> impresoras = nullptr);

    SistemaImpresoras& Impresoras();
    void InstalaImpresoras(std::unique_ptr<SistemaImpresoras> impresoras);
    // The spreadsheet of spreadsheet outputs; it stays open while the program runs.
    LibroExcel& HojaCalculo();

    // ---- hooks (empty: the default behaviour on screen)
    // Runs the output dialog instead of showing it; returns QDialog::Accepted or Rejected.
    std::function<int(TSETUPIMPRESORA& dialogo)> EjecutaDialogo;
    // The save dialog of print files: title, filter ("Listados a Fichero|*.prn"), folder; the
    // name chosen, empty when none.
    std::function<QString(const QString& titulo, const QString& filtro, const QString& carpeta)>
        PideFichero;
    // An input box: caption, prompt and default; false when cancelled.
    std::function<bool(const QString& titulo, const QString& pregunta, QString& valor)> PideTexto;
    // Opens a finished file with its program and waits for it (print files, PDFs).
    std::function<bool(const QString& fichero)> AbreFichero;
    // True when the user pressed Esc since the last call (asked between lines of a run).
    std::function<bool()> EscapePulsado;
    // Shows a finished preview modally (tests look at it and return at once).
    std::function<void(QDialog& ventana)> MuestraVentana;

    // ---- what engines call; each goes through its hook when set
    int EjecutaDialogoSalida(TSETUPIMPRESORA& dialogo);
    QString PideFicheroImpresion(const QString& titulo, const QString& filtro,
                                 const QString& carpeta);
    bool PideTextoUsuario(const QString& titulo, const QString& pregunta, QString& valor);
    bool Abre(const QString& fichero);
    bool HayEscape();
    void Muestra(QDialog& ventana);

    // ---- files of the outputs (the original's fixed Windows paths, mapped to our folders)
    static QString FicheroPaginas();      // "c:\Dalmuro.prn": page file and spool file
    static QString PdfSilencioso();       // temporary folder + "Ultimo.Pdf"
    static QString PdfTemporal();         // shared folder + "Temporal.pdf"
    static QString LibroTemporal();       // shared folder + "Temporal.xlsx"
    static QString FicheroComandosPdf();  // shared folder + "PdfAtomizado.Txt"
    // Ports of matrix printers: "Com1" to "Com3" in the printer's name (any case) give the serial
    // devices; otherwise the printer's own port.
    static QString PuertoMatricial(const QString& nombreImpresora, const QString& puerto);

    ~EntornoImpresion();

private:
    EntornoImpresion();
    std::unique_ptr<SistemaImpresoras> impresoras_;
    std::unique_ptr<LibroExcel> libro_;
};

inline EntornoImpresion& EntornoImp() { return EntornoImpresion::instancia(); }

// Watches the keyboard while a run is going: keys and clicks meant for the forms are held back,
// an Esc is remembered; Pulsado() processes what is pending (some twenty times a second, however
// often it is asked) and says whether Esc came. A modal
// window opened during the run gets its keys and clicks.
class VigilanteEscape : public QObject {
public:
    VigilanteEscape();
    ~VigilanteEscape() override;
    bool Pulsado();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    bool escape_ = false;
    QElapsedTimer atendido_;  // since the pending events were last processed
    const QObject* modal_ = nullptr;  // the modal window already up when the run began (compared only)
};
