// The dialog that follows an invoicing run: it lists the notes of the new invoice (or of a range
// of them) and lets the user take one note, or every listed note, back out of its invoice.
#pragma once

#include <QString>
#include <memory>
#include <vector>

#include "ClienteServidor/Facturacion/shell/ConfirmacionFacturacion.h"

class FuenteDatos;
class TIBDataGet;
class TIBGridGet;
class TIBNavegador;
namespace fb {
class Transaction;
}

class THCONFIRMARFACTURACIONVENTAS : public TConfirmacionFacturacion {
    Q_OBJECT
public:
    explicit THCONFIRMARFACTURACIONVENTAS(QWidget* parent = nullptr);
    ~THCONFIRMARFACTURACIONVENTAS() override;

    TIBNavegador* NTemFacturasVentas;
    TIBGridGet* BAlbaranesFacturados;
    FuenteDatos* STemFacturasVentas;
    std::unique_ptr<TIBDataGet> FTemFacturasVentas;

    // The notes of one invoice, or of the invoices from Desde to Hasta, of the working period.
    void ConfirmaFactura(const QString& Factura);
    void ConfirmaFacturas(const QString& Desde, const QString& Hasta);
    // What the invoicing run calls: one invoice when both numbers are the same.
    Q_INVOKABLE void CargaFacturas(const QString& Desde, const QString& Hasta);

    void NTemFacturasVentasAlBorrar();
    void RecuperaActual() override { NTemFacturasVentasAlBorrar(); }
    void Button1Click() override;

private:
    void Carga();
    // Takes the notes out of their invoice and shows the list as it is now.
    void Recupera(const std::vector<double>& Documentos);
    QString desde_, hasta_;
};

void RegistraTHCONFIRMARFACTURACIONVENTAS();
