// The open ticket of the counter: its lines are rows of the work table Tickets until the ticket is
// written. Which rows form the ticket in front of the cashier depends on the till, the document,
// the table and (on scale counters) the cash account; every statement here binds those values.
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <vector>

namespace fb {
class Attachment;
class Statement;
class Transaction;
}  // namespace fb

// The identity of the ticket shown by one counter screen.
struct TIdentidadTicket {
    qint64 DocumentoActual = 0;
    qint64 DocumentoSegundo = 0;
    int MesaActual = 0;
    int CuentaActual = 0;  // scale mode: 1 to 5
    int Caja = 0;          // the till of the logged user
    bool ModoMesas = false;
    bool ModoBascula = false;
    bool PantallaTactil = false;
};

// One work line as the counter reads and writes it.
struct TLineaTicket {
    double Primario = 0;  // 0: not written yet
    double Documento = 0;
    QString Articulo, Denominacion, Talla, Color;
    QString Tarifa;   // "1" to "8"; "0" or empty: priced by hand
    QString TipoIva;  // "1" to "5"
    double Unidades = 0, Precio = 0, Descuento = 0, Promocion = 0, Canon = 0, Iva = 0;
    double Importe = 0, CuotaIva = 0, Total = 0, TotalIvaIncluido = 0, PrecioIvaIncluido = 0;
    int Mesa = 0, Caja = 0, Cuenta = 0, OrdenPlato = 0;
    double Recuperado = 0;

    bool Marcador() const;  // the first line of a reopened ticket, never edited nor deleted
    int NumeroTarifa() const;
};

// The totals panel: per VAT class the base and its quota at the company's rate.
struct TTotalesTicket {
    double Base[5] = {};
    double Cuota[5] = {};
    double Importes = 0;          // sum of the bases
    double Total = 0;             // bases plus quotas
    double TotalIvaIncluido = 0;  // the lines' own VAT-inclusive amounts
};

namespace TicketAbierto {

inline const QString kMarcaRecuperado = QStringLiteral("***RECUPERADO***");

// A new ticket document number, from its generator.
qint64 NuevoDocumento(fb::Attachment& db);
// A new line key.
double NuevoPrimario(fb::Attachment& db);

// The statement of the ticket's rows in key order: the Seleccion line ("select ... from Tickets")
// and the conditions of the till, document, table and account, whose values AsignaTicket binds.
QStringList SentenciaLineas(const QString& Seleccion, const TIdentidadTicket& id);
// The ticket's identity bound to the parameters the statement has (InDocumento, InSegundo, InMesa,
// InCaja, InCuenta).
void AsignaTicket(fb::Statement& s, const TIdentidadTicket& id);
// The lines of the ticket in key order; the reopened-ticket marker comes first when present.
std::vector<TLineaTicket> Lineas(fb::Attachment& db, const TIdentidadTicket& id);
// Lines of that document for this till (and account, table).
int CuentaLineas(fb::Attachment& db, const TIdentidadTicket& id, qint64 documento);
// Whether any work line of the installation belongs to a document (open tables).
bool HayTicketsAbiertos(fb::Attachment& db);

// Writes the line: inserted with a new key (returned in Primario) and the ticket's identity when
// it has none yet, updated otherwise.
void GrabaLinea(fb::Attachment& db, const TIdentidadTicket& id, TLineaTicket& linea);
// The same inside the caller's transaction, for a command of several statements.
void GrabaLinea(fb::Attachment& db, fb::Transaction& t, const TIdentidadTicket& id, TLineaTicket& linea);
// Deletes one line; the reopened-ticket marker is refused (false).
bool BorraLinea(fb::Attachment& db, const TLineaTicket& linea);
// Removes the ticket's lines from the work table (the normal, not split, mode).
void BorraLineasTicket(fb::Attachment& db, const TIdentidadTicket& id);
// A reopened ticket left empty: the written ticket of that number in this period (only) keeps no
// delivered, change or advance amount.
void AnulaEntregasRecuperado(fb::Attachment& db, const QString& ticket, const QString& periodo);

// The totals of the open ticket by VAT class with the company's rates Iva1 to Iva5.
TTotalesTicket Totales(fb::Attachment& db, const TIdentidadTicket& id, const double (&tipos)[5]);
// The same worked out from the per-class sums (base, VAT-inclusive amount); what Totales uses.
TTotalesTicket TotalesDeClases(const double (&bases)[5], double totalIvaIncluido, const double (&tipos)[5]);
// Whether the ticket may be charged: refused only when it has charged lines and a negative total
// (the return and discount articles left out of both).
bool CompruebaTotalTicket(fb::Attachment& db, const TIdentidadTicket& id, const QString& articuloAbono,
                          const QString& articuloDescuento);

// The moment given to a ticket: the last minute of the period's year in the first hours of New
// Year's Day (up to 06:59), the moment itself otherwise.
QDateTime FechaHoraTicket(const QDateTime& ahora, const QString& periodo);

}  // namespace TicketAbierto
