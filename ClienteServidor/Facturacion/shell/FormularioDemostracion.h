// A form that puts every in-house control on the accounts of a company database: the bound fields,
// combos and text, the typed fields of a filter, check box, list, buttons, page control, line
// grid, navigator bar and process menu. It shows how a maintenance form wires them, and lets
// them be looked at together.
#pragma once

#include <QDialog>

#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/Transaction.h"

class FuenteDatos;
class QAction;
class TCanvasButton;
class TIBBoton;
class TIBDBComboGet;
class TIBDBSubeComboGet;
class TIBEditGet;
class TIBEquisGet;
class TIBGet;
class TIBGridGet;
class TIBListBoxGet;
class TIBMenuCombo;
class TIBNavegador;
class TIBPaginaControlGet;
class TIBTextoGet;
class TIBXComboGet;

namespace fb {
class Attachment;
}

class FormularioDemostracion : public QDialog {
    Q_OBJECT
public:
    explicit FormularioDemostracion(fb::Attachment* db, QWidget* parent = nullptr);
    ~FormularioDemostracion() override;

    // Datasets: the accounts and the payment methods their combo chooses from. The transactions
    // come first so that they outlive the datasets.
    fb::Transaction TrCuentas;
    fb::Transaction TrFormasPago;
    TIBDataGet FCuentas;
    TIBDataGet FFormasPago;
    FuenteDatos* DSCuentas = nullptr;
    FuenteDatos* DSFormasPago = nullptr;

    // Controls.
    TIBMenuCombo* MCProcesos = nullptr;
    TIBNavegador* NCuentas = nullptr;
    TIBPaginaControlGet* PCCuentas = nullptr;
    TIBGet* ECodigo = nullptr;
    TIBGet* EDenominacion = nullptr;
    TIBGet* ENif = nullptr;
    TIBGet* EPoblacion = nullptr;
    TIBGet* ERiesgo = nullptr;
    TIBGet* EDto = nullptr;
    TIBTextoGet* TProvincia = nullptr;
    TIBDBComboGet* CBRecargo = nullptr;
    TIBDBSubeComboGet* CBFormaPago = nullptr;
    TIBEditGet* EDesde = nullptr;
    TIBEditGet* EHasta = nullptr;
    TIBEditGet* EFecha = nullptr;
    TIBEditGet* EImporte = nullptr;
    TIBEditGet* EUnidades = nullptr;
    TIBEditGet* ESerie = nullptr;
    TIBXComboGet* CBOrden = nullptr;
    TIBEquisGet* XSoloClientes = nullptr;
    TIBListBoxGet* LBGrupos = nullptr;
    TIBBoton* BOk = nullptr;
    TIBBoton* BSalir = nullptr;
    TIBBoton* BGrabar = nullptr;    // saves the account being edited or added
    TIBBoton* BCancelar = nullptr;  // drops it
    TCanvasButton* CBVentas = nullptr;
    TIBGridGet* GCuentas = nullptr;

    // Processes of the menu combo.
    QAction* APrimero = nullptr;
    QAction* AUltimo = nullptr;
    QAction* AVerLista = nullptr;
    QAction* AVerFicha = nullptr;

    // Opens the accounts again with the filter's range (codes from and to, bound as parameters).
    void AbreCuentas();
    // The search dialog over the accounts; moves to the chosen one.
    void BuscaCuenta();
    // Saves the account being edited or added, and commits it. True when nothing is left
    // pending; on failure the user is told, and the edit stays to be put right.
    bool GrabaCuenta();
    // Deletes the current account once the user confirms it (an account being added is dropped).
    void BorraCuenta();
    // Leaving the form (Salir, Escape, the window's close) saves what was typed first; when it
    // cannot be saved the form stays open with the user's text.
    void reject() override;

private:
    void CreaDatos(fb::Attachment* db);
    void CreaControles();
    QWidget* CreaFicha();
    QWidget* CreaLista();
};
