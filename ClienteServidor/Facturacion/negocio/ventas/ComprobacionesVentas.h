// What the sales document screen looks up to check what is typed: the vehicle plate, the operator's
// account, the article's sales account, the customer reference of the lines, and whether an invoice
// gathers several delivery-note headers. Each read runs in a transaction of its own that it rolls
// back; a failed read throws, so that a value that could not be checked is never taken for one
// that does not exist.
#pragma once

#include <QString>
#include <optional>

namespace fb {
class Attachment;
}

// A row of ReferenciasClientes as the line takes it.
struct TReferenciaCliente {
    QString Denominacion, IvaReducido, VerObservaciones;
    QString Obs1, Obs2;  // untrimmed, as they are shown
    double Precio = 0;
};

class ComprobacionesVentas {
public:
    explicit ComprobacionesVentas(fb::Attachment& base) : base_(base) {}

    // The plate as Vehiculo has it; empty when there is none.
    QString Matricula(const QString& matricula);
    // The account as Cuentas has it; empty when there is none.
    QString Cuenta(const QString& cuenta);
    // The article's sales account (Ventas); empty without one or without the article.
    QString CuentaVentasArticulo(const QString& articulo);
    // The reference's IvaReducido, trimmed; nothing without the reference.
    std::optional<QString> IvaReducidoReferencia(qint32 referencia);
    std::optional<TReferenciaCliente> ReferenciaCliente(qint32 referencia);
    // How many headers of the period carry the invoice number.
    int CabecerasFactura(const QString& factura, const QString& periodo);

private:
    fb::Attachment& base_;
};
