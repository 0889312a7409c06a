// The account card: one row of the shared accounts dataset (DMVistas().VCuentas), which the caller
// puts into insert or edit before showing it modally. Only "Grabar" saves; exec() gives 1 after a
// save and CuentaBusqueda then holds the code saved. The rules are in ReglasCuentas; the form wires
// its controls to them.
#pragma once

#include <memory>

#include "ClienteServidor/Facturacion/masters/FichaDialogo.h"

class FuenteDatos;
class QAction;
class QComboBox;
class QFrame;
class QGroupBox;
class ReglasCuentas;
class TIBBoton;
class TIBDataGet;
class TIBDBComboGet;
class TIBGet;
class TIBMenuCombo;
class TIBPaginaControlGet;
struct SeleccionCuenta;

class THCUENTAS : public FichaDialogo {
    Q_OBJECT
public:
    explicit THCUENTAS(QWidget* parent = nullptr);
    ~THCUENTAS() override;

    // Whether the ledger of the code is in the chart of the period; the chart's mass and expense
    // kind are kept for the code's exit. Other forms call it before they show this one.
    Q_INVOKABLE bool CompruebaCuentaPlan(const QString& Codigo);

    // Components.
    TIBMenuCombo* CMCuentasContables = nullptr;
    QAction* AFin = nullptr;
    QAction* ABuscar = nullptr;  // Ctrl+B: the earlier values of the focused field
    TIBGet* ECodigo = nullptr;
    TIBGet* EDenominacion = nullptr;
    TIBDBComboGet* CMasa = nullptr;
    TIBDBComboGet* CGasto = nullptr;
    TIBDBComboGet* CVisible = nullptr;
    TIBDBComboGet* CObsoleto = nullptr;
    TIBPaginaControlGet* PCuentas = nullptr;
    QWidget* TObservaciones = nullptr;
    QWidget* TFin = nullptr;
    QGroupBox* GObservaciones = nullptr;
    TIBGet* EObservacion1 = nullptr;
    TIBGet* EObservacion2 = nullptr;
    TIBGet* EObservacion3 = nullptr;
    TIBGet* EObservaciones4 = nullptr;
    QFrame* GExplotacionB = nullptr;
    TIBGet* EExplotacionB = nullptr;
    QComboBox* LExplotacionB = nullptr;    // drop-down of earlier extensions
    QComboBox* LObservaciones4 = nullptr;  // drop-down of earlier fourth lines
    TIBBoton* BAvanza = nullptr;
    TIBBoton* BOk = nullptr;

    // The plan item of the account (never shown): an index into ReglasCuentas::ItemsPlan(), -1
    // for none. Activation in edit takes it from the row's PlanGeneral.
    int PlanGeneral = -1;

    // Handlers, callable without the window on screen (FormActivate and FormClose are the card's).
    void ECodigoExit();
    void EDenominacionEnter();
    void EDenominacionExit();
    void BuscarExecute();  // on "Explotación B" or the fourth observation line
    void ListaExit(QComboBox* lista, bool copia);
    bool FormKeyDown(int tecla);  // Escape; true when the key was taken
    void BOkClick();
    using FichaDialogo::Pagina;

    ReglasCuentas& Reglas() const { return *reglas_; }
    SeleccionCuenta Seleccion() const;

protected:
    void Activacion() override;
    bool TeclaFicha(QObject* destino, QKeyEvent& tecla) override;
    bool eventFilter(QObject* objeto, QEvent* e) override;

private:
    void CreaControles();
    QWidget* CreaCabecera();
    QWidget* CreaObservaciones();
    QWidget* CreaFin();
    TIBDataGet& Cuentas() const;
    QString CodigoFila() const;
    void MuestraAnteriores(TIBGet* campo, QComboBox* lista, const QString& columna);
    TIBGet* CampoDeLista(QComboBox* lista) const;

    FuenteDatos* SCuentas = nullptr;
    std::unique_ptr<ReglasCuentas> reglas_;
};

// Puts the form in the form registry under "THCUENTAS".
void RegistraTHCUENTAS();
