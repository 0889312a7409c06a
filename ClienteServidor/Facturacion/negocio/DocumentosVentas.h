// The sales documents service: delivery notes, invoices, tickets and credit notes on CabVentas and
// LinVentas. Every writer of those tables (the sales screen, the runs that make documents from
// orders, receipts, tickets and contracts, the dump reader, tests and benchmarks) goes through it,
// so that keys, numbers and rows are taken one way. Writes run inside the caller's transaction,
// which decides; a failure throws and leaves the transaction to the caller.
#pragma once

#include <QString>

#include "ClienteServidor/Facturacion/datamodules/modulos/FilasTabla.h"
#include "ClienteServidor/Facturacion/negocio/NumeracionSeries.h"

class ModulosDatos;
namespace fb {
class Transaction;
}

class DocumentosVentas {
public:
    explicit DocumentosVentas(ModulosDatos& modulos) : m_(modulos) {}

    // The number after the highest of the series in the period ("A00000" style when it has none):
    // a proposal to show. A failed read throws; it never answers as an empty series.
    QString ProponeNumero(NumeracionSeries::Columna c, const QString& Serie, const QString& Periodo);
    // The first free number from Numero on, registered in t under the series' lock.
    QString TomaNumero(fb::Transaction& t, NumeracionSeries::Columna c, const QString& Numero,
                       const QString& Periodo);

    // New keys from the key procedures, in t.
    double NuevaClaveCabecera(fb::Transaction& t);
    double NuevaClaveLinea(fb::Transaction& t);

    // A header or line row of named columns inserted in t. The header takes a new key when
    // "Documento" is not among the columns, and the line when "Primario" is not; the key is
    // returned.
    double InsertaCabecera(fb::Transaction& t, filas::Columnas c);
    double InsertaLinea(fb::Transaction& t, filas::Columnas c);

    // For the runs that make documents (DocumentosVentasRuns.cpp).
    // The service of the data modules in use.
    static DocumentosVentas Actual();
    // The number after the highest of the series in the period, read in t so that the documents t
    // has written count, then taken in t under the series' lock (the first free from there on).
    QString TomaSiguiente(fb::Transaction& t, NumeracionSeries::Columna c, const QString& Serie,
                          const QString& Periodo);

private:
    ModulosDatos& m_;
};
