// The daily counter-sales summary: the articles sold on a day, the tickets of a month of the
// period with their lines, the VAT bands of the tickets between two days grouped by day, month or
// ticket (and its listing "RESUMEN VENTAS MOSTRADOR"), and the totals per payment method between
// two dates. Only reads the sales tables; every value travels as a bound parameter.
#pragma once

#include <QDate>
#include <QString>

#include "ClienteServidor/Facturacion/datamodules/modulos/SentenciaSQL.h"

class IBQReportGet;
namespace fb {
class Attachment;
class DataSet;
}  // namespace fb

namespace ResumenDiarioMostrador {

enum class Agrupacion { Dia, Mes, Ticket };

// The entry of the grouping list ("Dia", "Mes", "Ticket") and back; an unknown text is "Dia".
QString TextoAgrupacion(Agrupacion a);
Agrupacion AgrupacionDeTexto(const QString& texto);

// The Spanish name of a month 1 to 12; empty outside.
QString NombreMes(int Mes);

// A day-and-month field of the VAT summary as it is left after "Calcular": with its slashes, or
// "01/01" ("31/12" for the "to" field) when it is no date.
QString FechaResumen(const QString& Texto, bool Hasta);

// The articles of the documents whose ticket, delivery-note or invoice date is Dia, one row per
// article, description and price.
SentenciaSQL ConsultaArticulos(const QDate& Dia);
// The tickets of month Mes of the period by ticket number.
SentenciaSQL ConsultaTicketsMes(const QString& Periodo, int Mes);
// The lines of one document.
SentenciaSQL ConsultaLineas(double Documento);
// The five VAT bands of the period's tickets from FechaD to FechaH (day-and-month texts of the
// fields, completed with the period's year), grouped as asked; documents with no taxable amount
// in any band are left out.
SentenciaSQL ConsultaIvas(Agrupacion a, const QString& Periodo, const QString& FechaD, const QString& FechaH);
// The totals per payment method of the tickets dated Desde to Hasta, and apart those of the
// invoices without a ticket number dated so.
SentenciaSQL ConsultaFormasPago(const QDate& Desde, const QDate& Hasta);

// The dataset closed, its read ended, given the select and opened again. A failed read throws.
void Abre(fb::DataSet& Datos, const SentenciaSQL& Sentencia);

// The listing of the VAT summary ready for its output choice, on its own query.
void PreparaListado(IBQReportGet& Listado, fb::Attachment& Db, Agrupacion a, const QString& Periodo,
                    const QString& FechaD, const QString& FechaH, const QString& Empresa);

}  // namespace ResumenDiarioMostrador
