// The agents card "Mantenimiento Representantes": one row of the shared agents dataset, which
// the caller has put into insert or edit, with the agent's photograph and special prices, modal.
// The same rows serve as waiters and workshop operators; the caller sets the caption. The rules
// are in ReglasRepresentantes; the form wires its controls to them.
#pragma once

#include <functional>
#include <memory>

#include "ClienteServidor/Facturacion/masters/FichaDialogo.h"

class FuenteDatos;
class QAction;
class QLabel;
class ReglasRepresentantes;
class TIBBoton;
class TIBDBComboGet;
class TIBEditGet;
class TIBGet;
class TIBGridGet;
class TIBMenuCombo;
class TIBPaginaControlGet;
struct TBuscar;
class TDMFactu;

class THREPRESENTANTES : public FichaDialogo {
    Q_OBJECT
public:
    explicit THREPRESENTANTES(QWidget* parent = nullptr);
    ~THREPRESENTANTES() override;

    // Picks the photograph's file; a file dialog by default, tests put their own (empty: none).
    std::function<QString(QWidget* padre)> EligeFoto;
    // The quick search of an empty article; the chosen code, empty when cancelled. The quick
    // search form by default; tests put their own.
    std::function<QString(TBuscar& busqueda)> BuscaArticulo;

    ReglasRepresentantes& Reglas() const { return *reglas_; }
    // The quick search of the article column.
    static TBuscar BusquedaArticulos(TDMFactu& dm);

    // Components.
    TIBMenuCombo* MCRepresentantes = nullptr;
    QAction* AIdentificador = nullptr;
    QAction* APreciosEspeciales = nullptr;
    QAction* AFin = nullptr;
    QAction* AGeneraTarifa = nullptr;
    QWidget* PanelRepresentantes = nullptr;
    TIBGet* ECodigo = nullptr;
    TIBGet* EDenominacion = nullptr;
    TIBPaginaControlGet* PRepresentantes = nullptr;
    QWidget* TGeneral = nullptr;
    QWidget* TFin = nullptr;
    QWidget* TPreciosEspeciales = nullptr;
    QLabel* IFotoRepresentante = nullptr;
    TIBGet* EDireccion = nullptr;
    TIBGet* EPoblacion = nullptr;
    TIBGet* ENif = nullptr;
    TIBGet* ETelefono = nullptr;
    TIBGet* EMovil = nullptr;
    TIBGet* EFax = nullptr;
    TIBGet* EMail = nullptr;
    TIBGet* EWeb = nullptr;
    TIBDBComboGet* CVisible = nullptr;
    TIBBoton* BAvPag = nullptr;
    TIBBoton* BSuprimeFoto = nullptr;
    TIBBoton* BOk = nullptr;
    TIBGridGet* BPreciosEspeciales = nullptr;
    TIBEditGet* EDenominacionEspeciales = nullptr;

    // Handlers, callable without the window on screen (FormActivate and FormClose are the card's).
    void FormCreate();
    void ECodigoExit2();
    void BOkClick();
    void PreciosEspecialesClick();
    void GeneraTarifaClick();
    void IFotoRepresentanteDblClick();
    void BSuprimeFotoClick();
    // The article column of the special prices: the quick search when empty, then the check.
    void ValidaArticulo();
    void MuestraDenominacionEspeciales();
    bool FormKeyDown(int tecla);  // Escape and End; true when the key was taken

protected:
    void Activacion() override;
    void Cierre() override;
    bool TeclaFicha(QObject* destino, QKeyEvent& tecla) override;
    bool eventFilter(QObject* objeto, QEvent* e) override;

private:
    void CreaControles();
    QWidget* CreaGeneral();
    QWidget* CreaFin();
    QWidget* CreaPrecios();
    void MuestraFoto();
    bool EnRejilla() const;

    FuenteDatos* SRepresentantes = nullptr;
    FuenteDatos* SPreciosEspeciales = nullptr;
    std::unique_ptr<ReglasRepresentantes> reglas_;
};

// Puts the form in the form registry under "THREPRESENTANTES".
void RegistraTHREPRESENTANTES();
