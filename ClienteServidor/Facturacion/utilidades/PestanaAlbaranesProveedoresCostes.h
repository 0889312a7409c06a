// A supplier's marked delivery notes given one purchase-invoice entry.
#pragma once

#include <memory>

#include "ClienteServidor/Facturacion/utilidades/PestanaVarios.h"
#include "ClienteServidor/Facturacion/negocio/compras/ReglasAlbaranesProveedoresCostes.h"

class FuenteDatos;
class TIBBoton;
class TIBEditGet;
class TIBGridGet;
class TIBXComboGet;

class PestanaAlbaranesProveedoresCostes : public PestanaVarios {
    Q_OBJECT
public:
    explicit PestanaAlbaranesProveedoresCostes(THVARIOSFACTURACION& Forma);
    ~PestanaAlbaranesProveedoresCostes() override;

    FuenteDatos* SProveedores = nullptr;
    FuenteDatos* SAlbaranes = nullptr;
    TIBGridGet* BProveedores = nullptr;
    TIBGridGet* BAlbaranesPendientes = nullptr;
    TIBEditGet* Serie2 = nullptr;
    TIBEditGet* EEntrada = nullptr;
    TIBEditGet* EFechaEntrada2 = nullptr;
    TIBEditGet* ESuFecha = nullptr;
    TIBXComboGet* CFormaPago = nullptr;
    TIBEditGet* ESuFactura = nullptr;
    TIBBoton* BFacturar = nullptr;

    // Step 3 of the window's creation: "La del Proveedor" and every payment method.
    void CargaFormasPago();
    // The opener's preset: the suppliers from NumeroProveedorBusqueda on, the tab shown.
    void AbreVistaProveedores();

    // Handlers, callable without the window on screen.
    void CargaAlbaranes();      // the current supplier's notes still without entry
    void EntraAlbaranes();      // the payment method of the supplier chosen
    void MarcaActual();         // double-click: the current note
    void MarcaSeleccionados();  // Space: the selected notes, or the current one
    void EFechaEntrada2Intro();
    void BuscaProveedor();
    // "Facturar": refused input is told and keeps the window; done, the receipts window, the
    // entry told and the window closed with OK; a failure is told and changes nothing.
    void BFacturarClick();

    qint32 ProveedorActual() const;
    TFacturaAlbaranes Datos() const;

protected:
    bool eventFilter(QObject* Objeto, QEvent* Evento) override;

private:
    ReglasAlbaranesProveedoresCostes& Reglas();
    void AbreProveedores(qint32 Desde);
    void MuestraRecibos(const QString& Entrada);
    void FormatoImporte();  // the amount of a note, which the header does not declare

    std::unique_ptr<ReglasAlbaranesProveedoresCostes> reglas_;
    qint32 proveedorAlbaranes_ = -1;  // the supplier whose notes the list shows
};
