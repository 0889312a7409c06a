// What a customer owes against its granted risk: the risk page of one customer (open receivables,
// bank risk, invoices not posted and delivery notes not invoiced, in every period and in the
// earlier ones), the aged risk listing of the customers with a granted risk, and the
// credit-and-surety listing of the insured customers' receipts by days to maturity.
#pragma once

#include <QDate>
#include <QString>
#include <array>

#include "ClienteServidor/Facturacion/datamodules/modulos/SentenciaSQL.h"

class IBQReportGet;
namespace fb {
class Attachment;
}

namespace RiesgoClientes {

// The lines of the risk page, in the page's order.
enum Linea { EnCobros, Cobrado, Pendiente, RiesgoBancario, PendienteContabilizar, Albaranes, NumeroLineas };

struct TRiesgoCliente {
    std::array<double, NumeroLineas> Total{};     // every period, the earlier ones included
    std::array<double, NumeroLineas> Anterior{};  // the periods other than the working one
    double SumaTotal = 0;     // bank risk + pending + not posted + delivery notes, "Total"
    double SumaAnterior = 0;  // the same of "Per. Anterior"
    double Otorgado = 0;
    // The granted risk less what the "Total" column adds up: the earlier periods are in it already.
    double Disponible = 0;
};

// The figures of customer Codigo. Reads only; a failed read throws.
TRiesgoCliente Calcula(fb::Attachment& Db, qint32 Codigo, double Otorgado, const QString& Periodo);

// The aged risk listing of customers Desde..Hasta with a granted risk, their receivables due
// after Hoy and, per account, those due after 30, 60 and 90 days before it.
SentenciaSQL ConsultaAntiguedad(qint32 Desde, qint32 Hasta, const QDate& Hoy);
void PreparaAntiguedad(IBQReportGet& Listado, fb::Attachment& Db, qint32 Desde, qint32 Hasta, const QDate& Hoy,
                       const QString& Empresa, const QString& Periodo);

// The ranges of the credit-and-surety page, as typed: an empty invoice is the whole series.
struct TRangoCaucion {
    QString FacturaD, FacturaH;
    qint32 ClienteD = 0, ClienteH = 0;
    QDate FechaD, FechaH;
    qint32 DiasD = 0, DiasH = 0;
};
inline const QString kFacturasPendientes = QStringLiteral("Repase su Enlace, Algunas Facturas Pendientes de Listar ...");

// Invoices of the range neither posted, nor closed, nor listed.
qint64 FacturasPendientes(fb::Attachment& Db, const TRangoCaucion& Rango);
SentenciaSQL ConsultaCaucion(const TRangoCaucion& Rango);
// The listing, a subtotal each time the days change; its condition lines are the typed dates.
void PreparaCaucion(IBQReportGet& Listado, fb::Attachment& Db, const TRangoCaucion& Rango,
                    const QString& TextoFechaD, const QString& TextoFechaH, const QString& Empresa,
                    const QString& Periodo);

}  // namespace RiesgoClientes
