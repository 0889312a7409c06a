// "Manterimiento Referencias Clientes": the editor of one customer reference, on the current row
// of the shared references dataset that the caller has put into insert or edit. Modal; "Grabar"
// replays the typed values on a fresh transaction and closes with OK, leaving the saved code in
// EnteroBusqueda; any other close cancels the pending row. The rules are in ReglasReferencias.
#pragma once

#include "ClienteServidor/Facturacion/datamodules/modulos/PeticionBusqueda.h"

#include <QDialog>
#include <functional>
#include <memory>
#include <vector>

class FuenteDatos;
class QAction;
class QComboBox;
class QToolButton;
class ReglasReferencias;
class TIBBoton;
class TIBDataGet;
class TIBDBComboGet;
class TIBGet;
class TIBMenuCombo;
class TIBPaginaControlGet;

class THMREFERENCIASCLIENTES : public QDialog {
    Q_OBJECT
public:
    explicit THMREFERENCIASCLIENTES(QWidget* parent = nullptr);
    ~THMREFERENCIASCLIENTES() override;

    // The generic search, modal: the chosen row, nothing on a cancel. Tests put their own.
    BuscadorGeneral BuscaGeneral;

    ReglasReferencias& Reglas() const { return *reglas_; }
    TIBDataGet& Referencias() const;

    // Components.
    TIBMenuCombo* MCReferencias = nullptr;
    TIBGet* ECodigo = nullptr;
    TIBGet* EDenominacion = nullptr;
    TIBPaginaControlGet* PReferencias = nullptr;
    QWidget* TGeneral = nullptr;
    QWidget* TFin = nullptr;
    QWidget* TReducida = nullptr;
    TIBGet* ECliente = nullptr;
    QToolButton* BCliente = nullptr;
    TIBGet* EResponsable = nullptr;
    TIBGet* EMovil = nullptr;
    TIBGet* EUbicacion1 = nullptr;
    TIBGet* EUbicacion2 = nullptr;
    TIBGet* EUbicacion3 = nullptr;
    TIBDBComboGet* ETrayecto = nullptr;
    QToolButton* BTrayecto = nullptr;
    TIBGet* EPrecio = nullptr;
    TIBGet* EAnterior = nullptr;
    TIBGet* ECoste = nullptr;
    TIBDBComboGet* CRetencion = nullptr;
    TIBGet* ETantoRetencion = nullptr;
    TIBGet* ECuentaRetencion = nullptr;
    TIBDBComboGet* CIvaReducido = nullptr;
    QComboBox* CFormasPago = nullptr;
    TIBDBComboGet* CCertificacion = nullptr;
    TIBGet* EComision = nullptr;
    TIBGet* EObs1 = nullptr;
    TIBGet* EObs2 = nullptr;
    TIBGet* EEMail = nullptr;
    TIBGet* EEntidadBanco = nullptr;
    TIBGet* ESucursalBanco = nullptr;
    TIBGet* EDigitoControl = nullptr;
    TIBGet* ECuentaBanco = nullptr;
    TIBDBComboGet* CVisible = nullptr;
    TIBDBComboGet* CVerObservaciones = nullptr;
    QComboBox* CColaborador = nullptr;
    QComboBox* COtroColaborador = nullptr;
    TIBGet* LCliente = nullptr;
    TIBGet* LPedido = nullptr;
    TIBBoton* BAvPag = nullptr;
    TIBBoton* BOk = nullptr;

    // Handlers, callable without the window on screen.
    void FormActivate();  // once, at the first show unless called before
    void ECodigoExit();
    void EPrecioExit();
    void EDigitoControlEnter();
    void BuscaCliente(TIBGet* campo, bool avanza);
    void TrayectoZona();
    void BOkClick();
    void ModoReducido();
    bool FormKeyDown(int tecla);  // Escape and End; true when taken
    void FormClose();

    void done(int resultado) override;

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* e) override;

private:
    void CreaControles();
    QWidget* CreaGeneral();
    QWidget* CreaFin();
    QWidget* CreaReducida();
    void Pagina(QWidget* pagina, QWidget* foco);
    qint32 CodigoElegido(const QComboBox* combo, const std::vector<qint32>& codigos) const;
    void EligeCodigo(QComboBox* combo, const std::vector<qint32>& codigos, const char* campo);

    FuenteDatos* SReferencias = nullptr;
    std::unique_ptr<ReglasReferencias> reglas_;
    std::vector<qint32> codigosFormasPago_, codigosColaborador_;
    double precioInicial_ = 0;
    bool activada_ = false;
    bool cerrada_ = false;
};

void RegistraTHMREFERENCIASCLIENTES();
