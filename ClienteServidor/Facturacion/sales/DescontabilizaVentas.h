// Un-posting a sales invoice: its headers' posted, closed and printed flags cleared, the journal
// lines of the issued invoice and credit-note concepts, its bills and its self-employed book lines
// deleted, all in one transaction. Refused to a user without the right "ModificaVentasCerrada" and
// while a bill of the invoice has money in circulation.
#pragma once

#include <QString>

namespace ventas {

enum class Descontabilizacion { Hecha, SinFactura, SinDerecho, EnCirculacion, Cancelada, Fallida };

// True when a bill issued for the invoice in the period's year (an amount due) has something
// collected or its payment document received.
bool CobrosEnCirculacion(const QString& Factura, const QString& Periodo);

// The whole command for the invoice of the header `Documento` in the period: the refusals and the
// question through the message boxes, a failure shown and nothing changed.
Descontabilizacion DescontabilizaFactura(const QString& Factura, double Documento, const QString& Periodo);

}  // namespace ventas
