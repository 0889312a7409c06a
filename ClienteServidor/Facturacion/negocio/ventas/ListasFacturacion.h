// The reads the invoicing window makes around a run: the sales header reopened on the invoice just
// made, the listed mark of an invoice, the footer sums of its lines by unit, and the shared lines
// dataset lent as details of the window's header. The window names no statement of its own.
#pragma once

#include <QString>
#include <QStringList>

#include "ClienteServidor/Facturacion/datamodules/modulos/SentenciaSQL.h"

class TIBDataGet;
namespace fb {
class Attachment;
class DataSet;
}  // namespace fb

namespace ListasFacturacion {

// The sales header by its key, and by invoice number in the period.
SentenciaSQL CabeceraDeDocumento(double Documento);
SentenciaSQL CabeceraDeFactura(const QString& Factura, const QString& Periodo);

// The invoice's listed mark as its totals row holds it now. A failed read throws.
bool FacturaListada(fb::Attachment& db, double Documento);

// What the footer adds up over the invoice's lines of one unit.
enum class SumaPie { MetrosCuadrados, Piezas };
double SumaLineasFactor(fb::Attachment& db, SumaPie Suma, const QString& Factura, const QString& Periodo,
                        const QString& Factor);

// The lines dataset as it was before it was lent.
struct TLineasPrestadas {
    fb::DataSet* Maestro = nullptr;
    QStringList Select;
    bool Abiertas = false;
};
// The shared lines become details of Cabecera on Documento; what they were is handed back.
TLineasPrestadas PrestaLineas(TIBDataGet& Lineas, fb::DataSet* Cabecera);
// Given back as they were; reopened when they were open and their master is. A failure throws.
void DevuelveLineas(TIBDataGet& Lineas, const TLineasPrestadas& Antes);

}  // namespace ListasFacturacion
