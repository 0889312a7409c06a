// The touch keypad's lines and the till's cash payments: the units, price and text keyed into a
// work line, the "Varios" line of any amount, and the rows of Bancos that record money taken out
// of the till, dated by the business day (before 06:00 the day before).
#pragma once

#include <QDateTime>
#include <QString>
#include <vector>

#include "ClienteServidor/Facturacion/negocio/mostrador/PagosMixtosTicket.h"
#include "ClienteServidor/Facturacion/negocio/mostrador/TicketAbierto.h"

namespace fb {
class Attachment;
}

// One cash payment of the till (a Bancos row).
struct TPagoCaja {
    double Primario = 0;
    QString Observaciones;
    double Importe = 0;
    QString FechaEmision;  // "dd/mm/yy"
};

// The dates a payment line takes from the ticket's moment.
struct TFechasPago {
    QString FechaTicketCorta;  // "ddmmyy" of the calendar day
    QString FechaEmision;      // "dd/mm/yy" of the business day
};

// A hairdresser's service line: the dye, and the operator who did it.
struct TExtrasPeluqueria {
    QString Tinte;      // Complemento1
    qint32 Operario = 0;  // Usuario
};

namespace LineasTactil {

inline const QString kVarios = QStringLiteral("Varios");
inline const QString kObservacionPrimero = QStringLiteral("Introduzca Primero una Observación ...");
inline const QString kAnadirLinea = QStringLiteral("Quiere Ud. AÑADIR, una Linea ...");

// The number keyed ("12,50"); 0 when it is not one.
double Numero(const QString& Valor);

// Units keyed into a line; its amounts follow.
void PonUnidades(TLineaTicket& Linea, double Unidades);
// A price keyed into a line: VAT-inclusive when IvaIncluido (the net price worked out at its class).
void PonPrecio(TLineaTicket& Linea, double Precio, bool IvaIncluido, int Decimales, const double (&Tipos)[5]);
// The "Varios" line: article "$" already priced by the rule, 1 unit at the price keyed.
void PonVarios(TLineaTicket& Linea, double Precio, bool IvaIncluido, int Decimales, const double (&Tipos)[5]);

// The special lines of the closing, each in a transaction of its own: the amount paid with another
// method ("Cambio Forma Pago", +1 or -1 unit) and the ticket discount of Descuento percent of Total
// (Descuento back to 0). Their keys; the discount's 0 when there was none.
double LineaCambioFormaPago(fb::Attachment& db, const TDestinoLinea& Destino, double Importe, int Unidades,
                            const TTasasIva& Tasas);
double LineaDescuentoTicket(fb::Attachment& db, const TDestinoLinea& Destino, const QString& Articulo, double Total,
                            double& Descuento, const TTasasIva& Tasas);

// The dates of a payment entered at Momento.
TFechasPago FechasPago(const QDateTime& Momento);

// The payments of the business day of Momento in the treasury cash account, key order.
std::vector<TPagoCaja> Pagos(fb::Attachment& db, const QDateTime& Momento, const QString& Tesoreria);
// A new payment row with its text, dated from Momento, in the treasury cash account; its key.
double NuevoPago(fb::Attachment& db, const QString& Observaciones, const QDateTime& Momento, const QString& Tesoreria,
                 int Caja);
void CambiaObservaciones(fb::Attachment& db, double Primario, const QString& Observaciones);
void PonImportePago(fb::Attachment& db, double Primario, double Importe);
void BorraPago(fb::Attachment& db, double Primario);

// The dye and operator of a work line; and both written on it.
TExtrasPeluqueria ExtrasPeluqueria(fb::Attachment& db, double Primario);
void PonExtrasPeluqueria(fb::Attachment& db, double Primario, const TExtrasPeluqueria& Extras);

}  // namespace LineasTactil
