// The periodic invoicing screen: its frame of pages (the main menu presets one), the process menu,
// and the month-mask page whose "Procesar" lists, simulates or runs FacturacionPeriodica. The
// other pages carry their captions only; their runs come with their own work.
#pragma once

#include <QDialog>
#include <functional>
#include <memory>

#include "ClienteServidor/Facturacion/datamodules/modulos/PeticionBusqueda.h"
#include "ClienteServidor/Facturacion/negocio/ventas/FacturacionPeriodica.h"

class IBQReportGet;
class QAction;
class QLabel;
class QPushButton;
class TIBDataGet;
class TIBEditGet;
class TIBMenuCombo;
class TIBPaginaControlGet;
class TIBXComboGet;

class THFACTURACIONPERIODICA : public QDialog {
    Q_OBJECT
public:
    explicit THFACTURACIONPERIODICA(QWidget* parent = nullptr);
    ~THFACTURACIONPERIODICA() override;

    QLabel* Etiqueta;
    TIBMenuCombo* MCFacturacionPeriodica;
    QAction* FinContratos;
    TIBPaginaControlGet* PFacturacionPeriodica;
    QWidget *TFacturacionPeriodica, *TabFacturacionPeriodicaB, *TabAgenda, *TabProyeccionRepresentantes,
        *TabFinContratos;

    // The month-mask page.
    TIBEditGet *EClienteD, *EClienteH, *EArticuloD, *EArticuloH, *EFechaDocumento, *ESerieDocumento,
        *EObservaciones;
    TIBXComboGet *CTipoFacturacionCliente, *CMesesFacturacion, *CAlmacenes, *CRepresentantes, *CSubCoste,
        *CTipoDocumento, *CAccion;
    QPushButton *FBProcesar, *FBVolver;
    // The from-customer field of the projection page, where "Fin Contratos" leaves the cursor.
    TIBEditGet* EClienteRD = nullptr;

    // Listing dataset of the selection, on a transaction of its own.
    std::unique_ptr<TIBDataGet> QPeriodicos;

    QString SerieFactura, SerieAlbaran;  // items SerieFacturaPeriodicaCV, SerieAlbaranPeriodicaCV
    QString Agenda;                      // item "Agenda"

    // What the month-mask page holds now.
    TFiltroPeriodicos Filtro() const;

    void FormActivate();
    void FBProcesarClick();
    void AbrePeriodicos(const TFiltroPeriodicos& Filtro);
    void SimulaPeriodicos(const TFiltroPeriodicos& Filtro);
    void ListaPeriodicos(const TFiltroPeriodicos& Filtro);
    void FacturaPeriodicos(const TFiltroPeriodicos& Filtro);
    void CargaSeriesPeriodicas();
    void CargaAlmacenes();
    void CargaRepresentantes();
    void CargaSubCostes();
    void CTipoDocumentoExit();
    void CAccionKeyDown(int Tecla);
    void FinContratosExecute();
    void FBVolverClick();

    // The searches; tests put their own. The generic search gives the chosen row, nothing on a
    // cancel; the date picker leaves the day and month in the shared FechaBusqueda, true when
    // one was chosen.
    BuscadorGeneral AbreBusqueda;
    std::function<bool()> AbreFecha;
    // The listing's output choice; tests send it to a PDF. False: nothing is printed.
    std::function<bool(IBQReportGet&)> EligeSalida;

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* Objeto, QEvent* e) override;

private:
    QWidget* CreaPaginaMeses();
    // The next-charge page (THFACTURACIONPERIODICAB.cpp).
    QWidget* CreaPaginaB();
    // The agenda page (THFACTURACIONPERIODICAAgenda.cpp).
    QWidget* CreaPaginaAgenda();
    // The agent projection and contract-end page (THFACTURACIONPERIODICAProyeccion.cpp).
    QWidget* CreaPaginaProyeccion();
    void BuscaCliente(TIBEditGet* Campo, TIBEditGet* Hasta);
    void BuscaArticulo(TIBEditGet* Campo, TIBEditGet* Hasta);
    void BuscaFecha();
    void CargaCombo(TIBXComboGet* Combo, FacturacionPeriodica::Combo Lista);

    bool activada_ = false;
};
