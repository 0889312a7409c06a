// The supplier card: the current row of the shared accounts dataset (DMFactu().FCuentas), which
// the caller put into insert or edit, on the pages "Fiscales", "Comerciales", "Observaciones",
// "Fin" and the read-only summary "Datos". It never posts on its own: "Grabar" stores the row
// through ReglasProveedores and closes with Accepted; a refused or failed save keeps it open with
// what was typed. Callers reach it through the form registry and its object names.
#pragma once

#include <memory>

#include "ClienteServidor/Facturacion/masters/FichaDialogo.h"

class FuenteDatos;
class QAction;
class QComboBox;
class QFrame;
class QGroupBox;
class QPlainTextEdit;
class ReglasProveedores;
class TCombo2011;
class TIBBoton;
class TIBDataGet;
class TIBDBComboGet;
class TIBDBSubeComboGet;
class TIBGet;
class TIBMenuCombo;
class TIBPaginaControlGet;
class TIBTextoGet;
struct SeleccionProveedor;

namespace fb {
class Transaction;
}

class THPROVEEDORES : public FichaDialogo {
    Q_OBJECT
public:
    explicit THPROVEEDORES(QWidget* parent = nullptr);
    ~THPROVEEDORES() override;

    // The summary page, read-only.
    Q_INVOKABLE void MuestraDatos();

    // What the unbound controls hold, as the save takes it.
    SeleccionProveedor Seleccion() const;

    // Components.
    QFrame* PanelProveedores = nullptr;
    TIBGet* ECodigoContable = nullptr;
    TIBGet* EDenominacion = nullptr;
    TIBGet* ECodigo = nullptr;
    TIBMenuCombo* MCProveedores = nullptr;
    QAction* AFiscales = nullptr;
    QAction* AComerciales = nullptr;
    QAction* AFin = nullptr;
    QAction* AObservaciones = nullptr;
    QAction* AAction = nullptr;  // "Buscar": the earlier fourth observation lines
    TIBPaginaControlGet* PProveedores = nullptr;
    QWidget* TFiscales = nullptr;
    QWidget* TComerciales = nullptr;
    QWidget* TObservaciones = nullptr;
    QWidget* TFin = nullptr;
    QWidget* TabDatos = nullptr;

    // Page "Fiscales".
    TIBGet* ENif = nullptr;
    TCombo2011* CTipoNif = nullptr;
    TIBDBComboGet* CClaveVia = nullptr;
    TIBGet* EDireccion = nullptr;
    TIBGet* ENumero = nullptr;
    TIBGet* EEscalera = nullptr;
    TIBGet* EPiso = nullptr;
    TIBGet* EPuerta = nullptr;
    TIBGet* ECodigoPostal = nullptr;
    TIBGet* EPoblacion = nullptr;
    TIBGet* EProvincia = nullptr;
    TIBGet* EPais = nullptr;
    TIBGet* ETelefono = nullptr;
    TIBGet* EMovil = nullptr;
    TIBGet* EFax = nullptr;
    TIBGet* EMail = nullptr;
    TIBGet* EWeb = nullptr;
    TIBGet* EContacto = nullptr;
    TIBGet* ENombreComercial = nullptr;
    TIBDBComboGet* CVisible = nullptr;
    TIBDBComboGet* CObsoleto = nullptr;
    TIBDBComboGet* CExcluir347 = nullptr;
    TIBDBComboGet* CClavePercepcion = nullptr;
    TIBDBComboGet* CSubClavePercepcion = nullptr;
    TIBBoton* BAvanza1 = nullptr;

    // Page "Comerciales".
    QGroupBox* GDatosCarga = nullptr;
    QGroupBox* GObservaciones = nullptr;
    QGroupBox* GDatosBanco = nullptr;
    TIBGet* EObservaciones1 = nullptr;
    TIBGet* EObservaciones2 = nullptr;
    TIBGet* EObservaciones3 = nullptr;
    TIBGet* EObservaciones4 = nullptr;
    QComboBox* CObservaciones4 = nullptr;  // the drop-down of earlier values laid over the fourth line
    TIBGet* EDirEnvio = nullptr;
    TIBGet* EPobEnvio = nullptr;
    TIBGet* EOtroEnvio = nullptr;
    TIBDBComboGet* CDiaFijoA = nullptr;
    TIBDBComboGet* CDiaFijoB = nullptr;
    TIBDBComboGet* CDiaFijoC = nullptr;
    TIBDBComboGet* CVerObservaciones = nullptr;
    TIBGet* EDescuentoComercial = nullptr;
    TIBGet* EDescuentoProntoPago = nullptr;
    TIBGet* ERappel = nullptr;
    TIBGet* ETantoRappel = nullptr;
    TIBDBSubeComboGet* CFormasPago = nullptr;
    TIBGet* ECuentaPago = nullptr;
    TIBDBComboGet* CTipoIva = nullptr;
    TIBDBComboGet* CRetencion = nullptr;
    TIBDBComboGet* CRecargoEquivalencia = nullptr;
    TIBGet* ECuentaCte = nullptr;
    TIBGet* EEntidad = nullptr;
    TIBGet* ESucursal = nullptr;
    TIBGet* EDigitoControl = nullptr;
    TIBDBComboGet* CCunicultor = nullptr;
    TIBBoton* BAvanza2 = nullptr;

    // Page "Observaciones", page "Fin".
    QPlainTextEdit* MMemo = nullptr;
    TIBBoton* BOk = nullptr;

    // Handlers, callable without the window on screen (FormActivate and FormClose are the card's).
    void FormCreate();
    void ECodigoExit();
    void ECodigoContableExit();
    bool IntroCampo(QWidget* campo);  // Enter in a field with a routine; false keeps the focus there
    void EDigitoControlEnter();
    void AActionExecute();  // Ctrl+B
    void CierraObservaciones4(bool copia);
    bool FormKeyDown(int tecla, Qt::KeyboardModifiers mods);  // true when the key was taken
    void BOkClick();

protected:
    void Activacion() override;
    bool TeclaFicha(QObject* destino, QKeyEvent& tecla) override;
    bool eventFilter(QObject* objeto, QEvent* e) override;

private:
    void CreaControles();
    QFrame* CreaPanel();
    QWidget* CreaFiscales();
    QWidget* CreaComerciales();
    QWidget* CreaObservaciones();
    QWidget* CreaFin();
    QWidget* CreaDatos();
    TIBGet* Enlaza(QWidget* padre, const char* nombre, const char* campo, const QString& titulo = QString());
    TIBDBComboGet* Lista(QWidget* padre, const char* nombre, const char* campo, const QStringList& items,
                         const QString& titulo = QString());
    TIBDataGet& Cuentas() const;
    bool Editando() const;
    void AbreFormasPago();

    FuenteDatos* SProveedores = nullptr;
    // The payment methods the list offers, read on the card's own transaction.
    std::unique_ptr<fb::Transaction> TFormasPago;
    std::unique_ptr<TIBDataGet> FFormasPago;
    FuenteDatos* SFormasPago = nullptr;
    std::unique_ptr<ReglasProveedores> reglas_;
    bool cerrandoObservaciones4_ = false;
};

// Puts the form in the form registry under "THPROVEEDORES".
void RegistraTHPROVEEDORES();
