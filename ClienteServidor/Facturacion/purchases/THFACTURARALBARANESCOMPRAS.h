// The purchase invoicing form: the run by ranges of its general page, the invoicing of chosen notes
// of one supplier, and the move of pending notes to the neighbouring period. Every command asks
// FacturacionCompras or ReubicacionCompras; the form only gathers what was typed and shows answers.
#pragma once

#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

#include "ClienteServidor/Facturacion/datamodules/modulos/PeticionBusqueda.h"
#include "ClienteServidor/Facturacion/negocio/compras/FacturacionCompras.h"
#include "ClienteServidor/Facturacion/shell/FormularioFacturacion.h"

class FuenteDatos;
class QTableWidget;
class TIBDataGet;
class TIBGridGet;

class THFACTURARALBARANESCOMPRAS : public TFormularioFacturacion {
    Q_OBJECT
public:
    explicit THFACTURARALBARANESCOMPRAS(QWidget* parent = nullptr);
    ~THFACTURARALBARANESCOMPRAS() override;

    TIBMenuCombo* MCFacturarAlbaranesCompras;
    QAction* Proveedores;

    // The general page, besides the shared ranges.
    TIBEditGet* EFechaEntrada;

    // The page of one supplier.
    QWidget *TProveedores, *TAlbaranesPendientes;
    QTableWidget *BProveedores, *BAlbaranesPendientes;
    TIBEditGet *EEntrada, *EFechaEntrada2, *ESuFecha, *ESuFactura, *ESeleccion, *EAjuste;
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
    void ProveedoresExecute();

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

    // The supplier search this form opens; tests put their own. It gives the chosen row, nothing on
    // a cancel.
    BuscadorGeneral AbreBusquedaProveedores;

    void done(int r) override;

protected:
    bool eventFilter(QObject* Objeto, QEvent* e) override;
    void VueltaGeneral() override;
    core::ComponentesFormulario Componentes() const override;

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

    std::vector<TProveedorPendiente> proveedores_;
    std::vector<TAlbaranPendiente> albaranes_;
    std::vector<bool> marcas_;
    QString cuentaAlbaranes_;  // the supplier whose notes are listed
    qint64 desdeProveedor_ = 0;
    bool cerrada_ = false;
};
