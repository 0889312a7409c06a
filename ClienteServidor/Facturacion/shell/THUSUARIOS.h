// The users form "Mantenimiento Usuarios": one row of the shared users dataset, opened by the
// code-tables screen for a new user (PreparaAlta) or for the current row (PreparaCambio), modal.
// The passwords are never shown: their fields start empty, and an empty field on a change keeps
// what is stored. The rules are in ReglasUsuarios; the form wires its controls to them.
#pragma once

#include <QDialog>
#include <functional>
#include <memory>

class VigilanteSalida;
class FuenteDatos;
class QAction;
class QToolButton;
class ReglasUsuarios;
class TCombo2011;
class TIBBoton;
class TIBDataGet;
class TIBDBComboGet;
class TIBEditGet;
class TIBGet;
class TIBMenuCombo;
class TIBPaginaControlGet;
struct SeleccionUsuario;

class THUSUARIOS : public QDialog {
    Q_OBJECT
public:
    explicit THUSUARIOS(QWidget* parent = nullptr);
    ~THUSUARIOS() override;

    // The openers. A new user: a row appended, the code field enabled and focused. A change: the
    // current row into edit, the code field disabled, the focus on the name, the till and (with
    // several warehouses) the warehouse of the row selected; false when there is no row.
    void PreparaAlta();
    bool PreparaCambio();

    // Picks the executable of the word processor and the spreadsheet. A plain file dialog by
    // default (programs on Linux have no ".Exe" to filter by); tests put a script here.
    std::function<QString(QWidget* padre, const QString& titulo)> EligeFichero;

    // What the unbound controls hold, as the save takes it.
    SeleccionUsuario Seleccion() const;

    // Components.
    TIBMenuCombo* MCUsuarios = nullptr;
    QAction* AGenerales = nullptr;
    QAction* AFin = nullptr;
    TIBPaginaControlGet* PUsuarios = nullptr;
    QWidget* TGeneral = nullptr;
    QWidget* TFin = nullptr;
    TIBGet* ECodigo = nullptr;
    TIBGet* EDenominacion = nullptr;
    TIBEditGet* EPalabraPaso = nullptr;
    QToolButton* SpeedButton3 = nullptr;  // shows or hides the password
    TIBDBComboGet* ENivel = nullptr;
    TIBGet* EEMail = nullptr;
    TIBGet* EUltimaFecha = nullptr;
    TIBGet* EDepartamento = nullptr;
    TIBGet* EWord = nullptr;
    QToolButton* SpeedButton1 = nullptr;
    TIBGet* EExcel = nullptr;
    QToolButton* SpeedButton2 = nullptr;
    TIBGet* EUsuarioMail = nullptr;
    TIBEditGet* EPalabraPasoMail = nullptr;
    TCombo2011* CAlmacen = nullptr;
    TCombo2011* CCaja = nullptr;
    TCombo2011* CColaboradores = nullptr;
    TIBGet* ESerieAlbaran = nullptr;
    TIBGet* ESerieFactura = nullptr;
    TIBGet* ESerieTicketTPV = nullptr;
    TIBGet* ESerieFacturaTPV = nullptr;
    TIBGet* ECtaCliente = nullptr;
    TIBGet* ECtaVentas = nullptr;
    TIBBoton* BAvanza1 = nullptr;
    TIBBoton* BOk = nullptr;

    // Handlers, callable without the window on screen.
    void FormCreate();
    void FormActivate();  // runs once, at the first show unless called before
    void ECodigoExit2();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();
    bool FormKeyDown(int tecla);  // Escape and End; true when the key was taken
    void BOkClick();
    void FormClose();

    // Closing, however it closes, runs FormClose.
    void done(int resultado) override;

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* e) override;

private:
    void CreaControles();
    QWidget* CreaGeneral();
    QWidget* CreaFin();
    TIBDataGet& Usuarios() const;
    bool Editando() const;
    void Pagina(QWidget* pagina, QWidget* foco);
    void EligeEjecutable(const QString& campo);

    FuenteDatos* DSUsuarios = nullptr;
    std::unique_ptr<ReglasUsuarios> reglas_;
    VigilanteSalida* vigilante_ = nullptr;
    bool activada_ = false;
};

// Puts the form in the form registry under "THUSUARIOS".
void RegistraTHUSUARIOS();
