// The counter-sale invoices of the period (documents with an invoice number, no ticket number and a
// positive total), optionally of one till, and the payment methods a ticket's payment can change to.
#pragma once

#include <QString>
#include <vector>

#include "ClienteServidor/Facturacion/datamodules/modulos/SentenciaSQL.h"

namespace fb {
class Attachment;
}

struct TFacturaMostrador {
    QString Albaran, Factura, Denominacion;
    QString FechaDocumento;  // ddmm
    int Caja = 0;
    double TotalIvaIncluido = 0;
};

struct TFormaPagoMostrador {
    int Codigo = 0;
    QString Denominacion, MedioPago, Tesoreria;
};

class FacturasMostrador {
public:
    // Caja 0: every till ("Todas").
    static SentenciaSQL SentenciaFacturas(const QString& Periodo, int Caja);
    // In order of invoice date and number. A failed read throws.
    static std::vector<TFacturaMostrador> Facturas(fb::Attachment& db, const QString& Periodo, int Caja);
    // Every payment method whose MedioPago is set and is not "Mixto". A failed read throws.
    static SentenciaSQL SentenciaFormasPago();
    static std::vector<TFormaPagoMostrador> FormasPago(fb::Attachment& db);
    // "dd/mm" of a stored day and month.
    static QString Fecha(const QString& FechaDocumento);
};
