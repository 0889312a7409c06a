// The treasury statements of customers and suppliers: the receivables and payables statements
// (one line per customer or supplier over PRTesoreriaExtractoVentas / PRTesoreriaExtractoCompras)
// and the yearly balances of their accounts over four periods (prExtractoAnual). Each is prepared
// here on a listing's own query, every value bound; the caller shows the output dialog and prints.
#pragma once

#include <QString>
#include <QStringList>

#include "ClienteServidor/Facturacion/datamodules/modulos/SentenciaSQL.h"

class IBQReportGet;
namespace fb {
class Attachment;
}

// What the statements read of the program and of the window.
struct TDatosExtracto {
    QString Empresa;       // NombreEmpresa
    QString Periodo;       // working period, "2026"
    qint32 CodigoD = 0;    // customer or supplier range; an empty field is 0
    qint32 CodigoH = 0;
    // The journal concepts of the yearly statement.
    qint32 FacturaEmitida = 0, AbonoEmitido = 0, FacturaRecibida = 0, AbonoRecibido = 0;
};

namespace ExtractosTesoreria {

// The receivables statement: customers whose pending, charged or collected sum is not zero,
// with their granted risk ("Asegurado") and what is left of it after the bank risk ("Diferencia").
SentenciaSQL ConsultaCobros(qint32 CodigoD, qint32 CodigoH);
// The payables statement: every supplier the procedure gives.
SentenciaSQL ConsultaPagos(qint32 CodigoD, qint32 CodigoH);
// The four years of the yearly statement: the period and the three before it.
QStringList Anos(const QString& Periodo);
// The yearly balances of customers (Cobro) or suppliers, without the all-zero ones.
SentenciaSQL ConsultaAnual(bool Cobro, const TDatosExtracto& Datos);

// The listings, their own query open. A failed read throws.
void PreparaCobros(IBQReportGet& Listado, fb::Attachment& Db, const TDatosExtracto& Datos);
void PreparaPagos(IBQReportGet& Listado, fb::Attachment& Db, const TDatosExtracto& Datos);
void PreparaAnual(IBQReportGet& Listado, fb::Attachment& Db, bool Cobro, const TDatosExtracto& Datos);

}  // namespace ExtractosTesoreria
