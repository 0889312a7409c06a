// The SQL console "Hiper Modificador": a statement typed or loaded runs against the company
// database on a transaction of its own, its rows show in a grid, the user commits or rolls back
// by hand, prints the rows as a listing and reads the last failed statement of the datasets.
// Closing keeps the statement in "Temporal.SQL" and on the clipboard, and rolls back.
#pragma once

#include <QDialog>
#include <functional>
#include <memory>

class ConsolaSQL;
class FuenteDatos;
class IBQReportGet;
class QAction;
class QPlainTextEdit;
class TIBBoton;
class TIBDataGet;
class TIBGridGet;
class TIBListador;
class TIBPaginaControlGet;

class THHIPERMODIFICADOR : public QDialog {
    Q_OBJECT
public:
    explicit THHIPERMODIFICADOR(QWidget* parent = nullptr);
    ~THHIPERMODIFICADOR() override;

    ConsolaSQL& Consola() const { return *consola_; }
    TIBDataGet& FHiperModificador() const;

    // ---- components under the system's names
    QPlainTextEdit* SQL = nullptr;
    TIBBoton* BSAbrir = nullptr;     // "Abre"
    TIBBoton* BExecQuery = nullptr;  // "Inicia Transacción"
    TIBBoton* IBBoton1 = nullptr;    // "Graba Transacción"
    TIBBoton* IBBoton2 = nullptr;    // "Cancela Transacción"
    QAction* Ejecutar = nullptr;     // Ctrl+E
    TIBPaginaControlGet* PHiperModificador = nullptr;
    QWidget* TVista = nullptr;
    QWidget* TImpresion = nullptr;
    QWidget* TUltimoError = nullptr;
    TIBGridGet* BHiperModificacion = nullptr;
    TIBListador* LHiperModificador = nullptr;
    IBQReportGet* QHiperModificador = nullptr;
    TIBBoton* BUltimoError = nullptr;
    FuenteDatos* SHiperModificador = nullptr;

    // The open dialog of ".SQL" files; the name chosen, empty when none. Tests answer here.
    std::function<QString(QWidget* Padre)> EligeFichero;

    // ---- handlers, callable without the window on screen
    void BExecQueryClick();
    void IBBoton1Click();
    void IBBoton2Click();
    void BSAbrirClick();
    // The file's lines replace the statement; a file that cannot be opened is reported and the
    // statement stays.
    void AbreFichero(const QString& Fichero);
    void BUltimoErrorClick();
    // The printing page became active: the listing takes the rows when there are rows.
    void TImpresionShow();
    void LHiperModificadorProcesar();
    void LHiperModificadorSalir();
    // The closing steps: the statement kept in "Temporal.SQL" and on the clipboard, the work
    // rolled back.
    void FormClose();

    // Every way the window closes runs the closing steps once.
    void done(int Resultado) override;

private:
    void CreaControles();
    void MuestraResultado();

    std::unique_ptr<ConsolaSQL> consola_;
    bool cerrada_ = false;
};

// Puts the form in the form registry under "THHIPERMODIFICADOR".
void RegistraTHHIPERMODIFICADOR();
