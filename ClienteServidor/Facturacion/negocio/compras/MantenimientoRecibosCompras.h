// The quick maintenance of a purchase entry's receipts (its payables in RecibosTesoreria, issued
// "Recibido"): the list the form shows, and the saving of one row edited, added or deleted, each
// in a writing transaction of its own. Only the columns the form lets the user type change; the
// entry's other receipts are never recomputed. Refusals and failures throw fb::Error with the
// system's message; a failed read throws.
#pragma once

#include <QDate>
#include <QString>
#include <vector>
#include "ClienteServidor/Facturacion/negocio/comun/ServicioModulos.h"

struct TReciboCompras {
    double Primario = 0;  // 0: a new receipt
    QString Periodo;
    QString Factura;  // the entry
    QDate FechaFra;
    qint32 FormaPago = 0;
    QString MedioPago, SeLista, RecibeDocumento;
    // What the user may type.
    QString SuFactura;
    QDate SuFecha;
    qint32 NumeroRecibo = 0;
    QDate Vencimiento;
    double Importe = 0;
    QString Tesoreria;  // the treasury account that pays it
    // Where the payable stands, as the receipts page shows it.
    QString Contabilizado, Remesado, Pagado, Listado;
};

class MantenimientoRecibosCompras : public negocio::ServicioModulos<MantenimientoRecibosCompras> {
public:
    using ServicioModulos::ServicioModulos;

    static const QString kReciboNoExiste, kEntradaNoExiste, kCuentaNoExiste;

    // The numbered receipts of the entry, of any period (or of Periodo when given), by number.
    std::vector<TReciboCompras> Lee(const QString& Entrada, const QString& Periodo = QString());
    // What refuses a row before it is saved; empty when it may be ("Fecha No Correcta ..." without
    // a due date).
    static QString Valida(const TReciboCompras& r);
    // The typed columns of a receipt of an entry stored again.
    void Graba(const TReciboCompras& r);
    // A new receipt of the entry Factura of the period Periodo: it takes a key and, from the
    // entry's header and payment method, its invoice date, supplier, warehouse and payment data.
    // On return r holds what was stored.
    void Anade(TReciboCompras& r);
    // A receipt of an entry deleted.
    void Borra(double Primario);
};
