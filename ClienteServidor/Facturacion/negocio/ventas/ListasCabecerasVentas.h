// The lists the sales screen opens its header dataset on, and the details that follow the header:
// the period's headers by a number column from a first number, a customer's uninvoiced delivery
// notes, the lines and totals of the current header. A failed open throws.
#pragma once

#include <QString>

class TDMFactu;
class TIBDataGet;
namespace fb {
class DataSet;
}

namespace ListasCabecerasVentas {

// Lines and totals as details of the header on Documento, opened when the header is; the lines'
// transaction is ended by the screen itself, not by each save.
void EnlazaDetalles(TDMFactu& f);

// What the user's settings restrict the list to.
struct TRestricciones {
    int Almacen = 0;          // not 0: only that warehouse's headers
    bool SinTickets = false;  // only headers without a ticket number
};

// The period's headers with Columna (Factura, Albaran or Ticket) from Desde on, paged, in the
// number's order; with no Desde the list opens on its last header, whose number is given back.
QString AbreCabeceras(TIBDataGet& Cabeceras, const QString& Columna, const QString& Desde, const TRestricciones& r,
                      const QString& Periodo);
// The period's highest number of Columna under the restrictions; empty when there is none.
QString UltimoNumero(fb::DataSet& Cabeceras, const QString& Columna, const TRestricciones& r, const QString& Periodo);
// The customer's delivery notes without invoice, over all periods, read whole, on the last one.
void AbreAlbaranesCliente(TIBDataGet& Cabeceras, qint64 Cliente);
// The read the header dataset holds ended by rollback: a list only reads.
void TerminaLectura(fb::DataSet& Cabeceras);
// The number column the open list is ordered by ("Factura", "Albaran"); empty for another order.
QString OrdenLista(const fb::DataSet& Cabeceras);

// The totals read again in a fresh read, when there is a header.
void RefrescaTotales(TIBDataGet& Totales, bool ConCabecera);

}  // namespace ListasCabecerasVentas
