// The dialog that follows a purchase invoicing run: it lists the delivery notes that took an entry
// (one entry or a range of them) and lets the user give one note, or every listed note, back, so
// that it is pending again.
#pragma once

#include <QString>
#include <vector>

#include "ClienteServidor/Facturacion/negocio/compras/FacturacionCompras.h"
#include "ClienteServidor/Facturacion/shell/ConfirmacionFacturacion.h"

class QTableWidget;
class TIBNavegador;

class THCONFIRMARFACTURACIONCOMPRAS : public TConfirmacionFacturacion {
    Q_OBJECT
public:
    explicit THCONFIRMARFACTURACIONCOMPRAS(QWidget* parent = nullptr);

    TIBNavegador* NTemFacturasCompras;
    QTableWidget* BAlbaranesFacturados;

    // The notes of one entry (both the same) or of the entries Desde to Hasta of the period.
    Q_INVOKABLE void CargaEntradas(const QString& Desde, const QString& Hasta);
    // The rows as listed; a note given back stays with an empty entry.
    const std::vector<TAlbaranConfirmacion>& Filas() const { return filas_; }

    void NTemFacturasComprasAlBorrar();
    void RecuperaActual() override { NTemFacturasComprasAlBorrar(); }
    void Button1Click() override;

private:
    void Muestra();
    void Recupera(const std::vector<int>& Filas);
    int FilaActual() const;
    std::vector<TAlbaranConfirmacion> filas_;
};
