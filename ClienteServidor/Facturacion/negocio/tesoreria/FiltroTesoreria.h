// The bills filter of the treasury window: the choices of its dialog turned into the list's select
// (Tesoreria, with the pager's start line and the order line chosen from a fixed list) and into the
// payments-sum select of the balance listing. Every typed text, date and amount travels as a
// parameter, so nothing the user types reaches the text of either statement.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <utility>
#include <vector>

#include "ClienteServidor/Facturacion/datamodules/modulos/SentenciaSQL.h"

namespace fb {
class Attachment;
class DataSet;
}  // namespace fb

// The dialog's fields as typed. Dates are "dd/mm/yy" (empty: no bound); the list choices hold
// the texts of their items.
struct TFiltroTesoreria {
    QString FechaD, FechaH;
    QString CodigoD, CodigoH;
    QString FacturaD, FacturaH;
    double ImporteD = -99999999.99, ImporteH = 99999999.99;
    QString Observaciones = QStringLiteral("<Todos>");
    QString VencimientoD, VencimientoH;
    qint32 RemesaD = 0, RemesaH = 0;
    QString TesoreriaD, TesoreriaH;
    QString FechaRemesaD, FechaRemesaH;
    QString FechaCobroPagoD, FechaCobroPagoH;
    QString Orden = QStringLiteral("Vencimiento");
    QString CobrosPagos = QStringLiteral("Ambos");
    QString Estado = QStringLiteral("Pendiente");
    QString Contabilizado = QStringLiteral("No");
    QString EmiteRecibe = QStringLiteral("Todos");
    QString DocEmitido = QStringLiteral("Todos");
    std::optional<qint32> FormaPago;  // none: "Todas"
    QString MedioPago = QStringLiteral("Todos");
    std::optional<qint32> ReferenciaCliente;  // none: "Todas"
    // Only bills whose document is received or needs none; the two document choices are ignored.
    bool SoloDocumentosRecibidos = false;
    // The configuration's remark of promissory notes in advance (PagareAdelantadoTE).
    QString PagareAdelantado;
    // The bank balance typed for "Pagos Saldo".
    double SaldoBanco = 0;
};

struct TSeleccionTesoreria {
    SentenciaSQL Lista;  // the pager's start line among its conditions, the order line last
    SentenciaSQL
        Saldo;  // "select Sum( Pago ) + Cast( :InSaldo as Double Precision ) as Pago from Tesoreria" and its conditions
    qint32 OrdenListado = 0;  // 1 due date, 2 account, 3 treasury account or invoice, 4 payment method,
                              // 5 customer reference, 6 agent, 7 agent reference
    qint32 TipoListado = 0;   // 1 collections, 2 payments
};

namespace FiltroTesoreria {

// The items of the lists, in order.
extern const QStringList kOrdenes, kCobrosPagos, kEstados, kSiNo, kMediosPago;
inline const QString kFacturaHasta = QStringLiteral("ZZZZZZZZZZZZZZZZZZZ");
inline const QString kFechaNoCorrecta = QStringLiteral("Fecha No Correcta ...");
inline const QString kOrdenNoCorrecto = QStringLiteral("Orden No Correcto ...");

// Throws fb::Error with kFechaNoCorrecta for a date that is no date and kOrdenNoCorrecto for an
// order outside the list. Periodo completes a two-digit year.
TSeleccionTesoreria Monta(const TFiltroTesoreria& Filtro, const QString& Periodo);

// The list shows a filter's statement (not the window's own list).
bool MuestraFiltro(const fb::DataSet& Lista);

// The payment methods by code (code, name), for the "Forma Pago" list. A failed read throws.
std::vector<std::pair<qint32, QString>> FormasPago(fb::Attachment& Db);
// The name of a customer reference; empty when it has none.
QString NombreReferencia(fb::Attachment& Db, qint32 Codigo);

// The bank balance typed for "Pagos Saldo" ("1.234,56", "1234,56", "1234.56"); none when it is
// not a number.
std::optional<double> LeeSaldo(const QString& Texto);
inline const QString kSaldoNoValido = QStringLiteral("Saldo Bancario No Valido ...");

}  // namespace FiltroTesoreria
