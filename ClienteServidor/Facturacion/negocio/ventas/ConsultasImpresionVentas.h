// What printing a sales document reads: the print header of an invoice or delivery note, the
// printed lines as the print options group and order them, the headers that carry an invoice
// number, and the single values the print handlers look up while they print. Numbers and period
// travel as parameters, the connection or the main module is the caller's; a failed read throws.
#pragma once

#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

#include "ClienteServidor/Facturacion/datamodules/modulos/SentenciaSQL.h"

class TDMFactu;
class TIBDataGet;
namespace fb {
class Attachment;
class DataSet;
}  // namespace fb

namespace ConsultasImpresionVentas {

// The print header: one row for the invoice of the period, or one per delivery note of the
// period.
SentenciaSQL Cabecera(TDMFactu& dm, bool Factura, const QString& Numero, const QString& Periodo);
// The printed lines of the document: of the invoice by Acumular and OrdenarLineas, else of the
// delivery note (by line date or entry order), else none (a query with no rows, so the printer
// never reopens a former document's lines). A value the print cannot build (an unknown Acumular, a
// column the grouping or order needs missing from the base query) leaves the statement empty and
// says why in Error. OrdenTipoArticulo: "Tipo Articulo" orders by article type and note date.
SentenciaSQL Lineas(TDMFactu& dm, const QString& Factura, const QString& Albaran, const QString& Acumular,
                    const QString& OrdenarLineas, QString* Error = nullptr, bool OrdenTipoArticulo = false);

// A print dataset reopened on the print header, or on the printed lines (closed first).
void AbreCabecera(TDMFactu& dm, TIBDataGet& Tem, bool Factura, const QString& Numero, const QString& Periodo);
void AbreLineas(fb::DataSet& Lineas, const SentenciaSQL& s);
// The print lines of the document reopened; an option the print cannot build prints no lines and
// gives back why (empty when it could).
QString AbreLineas(TDMFactu& dm, fb::DataSet& Lineas, const QString& Factura, const QString& Albaran,
                   const QString& Acumular, const QString& OrdenarLineas, bool OrdenTipoArticulo);

// The values a print handler looks up; empty or 0 when the row is not there.
QString ValorConfiguracion(fb::Attachment& db, const QString& CodigoItem);
// The article's name in language 1 (English) or 2 (French); empty otherwise or when it has none.
QString NombreArticuloIdioma(fb::Attachment& db, const QString& Articulo, int Idioma);
QString NombreFamilia(fb::Attachment& db, const QString& Familia);
QString NombreArticulo(fb::Attachment& db, const QString& Articulo);  // as stored, not trimmed
QString NombreReferencia(fb::Attachment& db, int Referencia);
// A header value of one delivery note of the period (Expresion over CabVentas C and TotVentas T).
double ValorCabeceraAlbaran(fb::Attachment& db, const QString& Expresion, const QString& Albaran,
                            const QString& Periodo);
// A sum over the lines of the document (Expresion over LinVentas L and CabVentas C): by invoice,
// else by delivery note; 0 with neither. Condicion: one more "and" line, or empty.
double SumaDocumento(fb::Attachment& db, const QString& Factura, const QString& Albaran, const QString& Expresion,
                     const QString& Condicion, const QString& Periodo);
// Whether the company has a saved design of that kind, document and format.
bool HayDiseno(fb::Attachment& db, const QString& Genero, const QString& Documento, int Formato);
// The customer's risk, 0 without a customer.
double RiesgoCliente(fb::Attachment& db, qint32 Codigo);

}  // namespace ConsultasImpresionVentas
