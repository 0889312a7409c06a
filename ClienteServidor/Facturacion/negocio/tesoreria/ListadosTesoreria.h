// The listings of the treasury window: which listing the chosen menu item prints, its title,
// columns, subtotal keys and computed columns over its own query (the list's select, or the
// claim meeting's, the special collections' or the promissory notes' in advance), the balance
// column of the payments listing, and the numbering of a claim meeting. Every value is bound.
#pragma once

#include <QDate>
#include <QString>
#include <optional>

#include "ClienteServidor/Facturacion/datamodules/modulos/SentenciaSQL.h"

class IBQReportGet;
namespace fb {
class Attachment;
}

enum class ListadoTesoreria {
    Generico,
    CobrosPendientes,
    PagosPendientes,
    RecibirDocumento,
    Negociar,
    RiesgoBancario,
    RiesgoClientes,
    Reunion,
    PagosSaldo,
    PagareAdelantado,
    EspecialCobros
};

// What a listing reads of the window and of the configuration.
struct TDatosListadoTesoreria {
    QString Empresa, Periodo;
    qint32 OrdenListado = 0;
    SentenciaSQL Lista;           // the list's select as the window holds it
    SentenciaSQL Saldo;           // the payments-sum select of the filter ("Pagos Saldo")
    double SaldoBanco = 0;
    qint32 NumeroReunion = 0;
    bool FacturaProveedor = false;  // the pending payments print the supplier's invoice
    int AnchoPantalla = 1024;
};

namespace ListadosTesoreria {

inline const QString kEspecialCobros = QStringLiteral("Especial Cobros");

// The listing of the selected menu item; none for the other items.
std::optional<ListadoTesoreria> DeMenu(const QString& Caption);
QString Titulo(ListadoTesoreria Listado);

// The listing made ready on its own query over Db: title, heading, condition lines, columns with
// their subtotal keys and computed columns. The special collections select joins the accounts;
// the claim meeting lists the bills of meeting NumeroReunion.
void Prepara(IBQReportGet& Listado, fb::Attachment& Db, ListadoTesoreria Tipo, const TDatosListadoTesoreria& Datos);

// The re-selections.
SentenciaSQL Reunion(qint32 Numero);
SentenciaSQL Especial(const SentenciaSQL& Lista);
SentenciaSQL PagaresAdelantados(const QString& Observaciones);

// Numbers the meeting of the bills gathered under "HP": the number drawn from GeReunion and the
// bills moved to it in one transaction. A failure changes nothing and throws.
qint32 NuevaReunion(fb::Attachment& Db);

// The balance column of "LISTADO PAGOS": the typed balance plus the pending payments of the
// filter due up to that date. A failed read throws.
double SaldoHasta(fb::Attachment& Db, const SentenciaSQL& Saldo, const QDate& Vencimiento);

}  // namespace ListadosTesoreria
