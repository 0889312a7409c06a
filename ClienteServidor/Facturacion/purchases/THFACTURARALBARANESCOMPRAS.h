// The purchase invoicing form: the run by ranges of its general page, the invoicing of chosen notes
// of one supplier, and the move of pending notes to the neighbouring period. Every command asks
// FacturacionCompras or ReubicacionCompras; the form only gathers what was typed and shows answers.
#pragma once

#include <QDialog>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

#include "ClienteServidor/Facturacion/datamodules/modulos/PeticionBusqueda.h"
#include "ClienteServidor/Facturacion/negocio/FacturacionCompras.h"
#include "IBObjetos/core/ComponentesEntrada.h"

class FuenteDatos;
class QAction;
class QLabel;
class QPushButton;
class QTabWidget;
class QTableWidget;
class TIBDataGet;
class TIBEditGet;
class TIBGridGet;
class TIBMenuCombo;
class TIBPaginaControlGet;
class TIBXComboGet;

class THFACTURARALBARANESCOMPRAS : public QDialog {
    Q_OBJECT
public:
    explicit THFACTURARALBARANESCOMPRAS(QWidget* parent = nullptr);
    ~THFACTURARALBARANESCOMPRAS() override;

    QLabel* Etiqueta;
    TIBMenuCombo* MCFacturarAlbaranesCompras;
    QAction *FacturarGeneral, *FacturarParticular, *Proveedores;
    TIBPaginaControlGet* PFacturarAlbaranes;
    QWidget *TGeneral, *TParticular, *TabCambioPeriodo;

    // The general page.
    TIBEditGet *EAlbaranD, *EAlbaranH, *ECodigoD, *ECodigoH, *EFechaD, *EFechaH, *EFechaEntrada, *Serie;
    TIBXComboGet* CAlmacenes;
    QPushButton *FBProcesar, *FBVolver, *BParticulares;

    // The page of one supplier.
    QTabWidget* PParticular;
    QWidget *TProveedores, *TAlbaranesPendientes;
    QTableWidget *BProveedores, *BAlbaranesPendientes;
    TIBEditGet *Serie2, *EEntrada, *EFechaEntrada2, *ESuFecha, *ESuFactura, *ESeleccion, *EAjuste;
    TIBXComboGet* CFormaPago;
    QPushButton* BFacturar;

    // The move to another period.
    FuenteDatos* SAlbaranesPendientes;
    std::unique_ptr<TIBDataGet> XReubicar;
    TIBGridGet* BAlbaranesReubicar;
    QPushButton *BAnteriorPeriodo, *BSiguientePeriodo;

    ConfirmacionCompras ModoConfirmacion = ConfirmacionCompras::Ninguna;

    // What the general page holds now, and "Procesar": refused with its box, or run, confirmed as
    // the settings say and counted.
    TFiltroFacturacionCompras Filtro() const;
    void FBProcesarClick();
    void FBVolverClick();
    void FacturarGeneralExecute();
    void ProveedoresExecute();
    void FormKeyDown(int Tecla);

    // The page of one supplier: the suppliers with pending notes, the chosen one's notes with their
    // ticks, and "Facturar".
    void FacturarParticularExecute();
    void CargaProveedores();
    void CargaAlbaranesProveedor();
    void PParticularChange();
    void MarcaAlbaranes();
    void EFechaEntrada2Enter();
    void BFacturarClick();
    // The ticked notes of the list, in list order.
    std::vector<double> Marcados() const;
    const std::vector<TProveedorPendiente>& ListaProveedores() const { return proveedores_; }
    const std::vector<TAlbaranPendiente>& ListaAlbaranes() const { return albaranes_; }

    // The move: the list with the user's marks, a mark flipped, the move itself.
    Q_INVOKABLE void CargaAlbaranesSinFacturar();
    void MarcaAlbaranesReubicar();
    void BAnteriorPeriodoClick();
    void BSiguientePeriodoClick();

    // The searches this form opens; tests put their own. The supplier search gives the chosen row,
    // nothing on a cancel; the date picker leaves the day and month in the shared FechaBusqueda.
    BuscadorGeneral AbreBusquedaProveedores;
    std::function<bool()> AbreFecha;

    void done(int r) override;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* Objeto, QEvent* e) override;

private:
    QWidget* CreaPaginaGeneral();
    void CreaPaginaParticular();
    void CreaPaginaPeriodo();
    void CreaAcciones();
    void CargaOpciones();
    void CargaListas();
    void ConfirmaEntradas(const QStringList& Entradas);
    void MuestraAlbaranes();
    void MueveAlbaranes(const QString& Destino);
    core::ComponentesFormulario Componentes() const;
    void RecuperaFiltros();
    void GuardaFiltros();

    std::vector<TProveedorPendiente> proveedores_;
    std::vector<TAlbaranPendiente> albaranes_;
    std::vector<bool> marcas_;
    QString cuentaAlbaranes_;  // the supplier whose notes are listed
    qint64 desdeProveedor_ = 0;
    bool cerrada_ = false;
};
