// The company selection: the companies whose databases lie in the server folder, one row each with
// its latest period's file, and the switch of the running program to the one chosen (connection,
// company parameters and switches, the user's warehouse). It closes after a switch or with Esc;
// its result is then always Rejected. Callers run the action Empresas before showing it.
#pragma once

#include <QDialog>
#include <QList>
#include <QStringList>
#include <functional>

class QAction;
class QActionGroup;
class QLabel;
class QTableWidget;
class TDMFactu;
class TIBMenuCombo;
class TIBPaginaControlGet;

class THSELECCIONEMPRESA : public QDialog {
    Q_OBJECT
public:
    explicit THSELECCIONEMPRESA(TDMFactu& dm, QWidget* parent = nullptr);

    QLabel* LTitulo = nullptr;
    TIBMenuCombo* MCConfigurador = nullptr;
    QActionGroup* ASeleccion = nullptr;
    QAction* Empresas = nullptr;
    QAction* Periodos = nullptr;
    QAction* BuscaEmpresa = nullptr;
    TIBPaginaControlGet* PSeleccionEmpresa = nullptr;
    QWidget* TSeleccionEmpresa = nullptr;
    QTableWidget* LEmpresas = nullptr;

    // Set from creation until the list has been filled once.
    bool PrimeraVez = true;
    // A switch was made.
    bool Cambiada = false;

    // The input box of the search (caption, prompt, preset): a cancelled box gives the preset.
    // Tests replace it.
    std::function<QString(const QString& Titulo, const QString& Etiqueta, const QString& Valor)> PideTexto;

    // Handlers, callable without the window on screen.
    void FormCreate();
    void EmpresasExecute();
    void PeriodosExecute();
    void BuscaEmpresaExecute();
    void LocalizaEmpresa();
    void CambiaEmpresa();

    // The rows of the list: company name, database file, warehouses.
    QList<QStringList> Filas() const;
    // The first row whose name holds the text, in any case; -1 for none or an empty text.
    static int BuscaFila(const QList<QStringList>& Filas, const QString& Texto);

protected:
    bool eventFilter(QObject* Objeto, QEvent* Evento) override;

private:
    void PonFilas(const QList<QStringList>& Rejilla);
    void RecargaParametros();

    TDMFactu& dm_;
};

// Puts the form in the form registry under "THSELECCIONEMPRESA" (on the program's data modules).
void RegistraTHSELECCIONEMPRESA();
