// The sales header's look-ups of the codes it is given: the row a code selects in its table, the
// customer reference, vehicle and shipping party, the collections of an invoice and the latest
// invoice date of a series. Each only reads, in a transaction of its own that ends by rollback;
// "none" means no row, and a failed read throws fb::Error for the command that asked to show.
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "IBObjetos/db/Value.h"

class TDMFactu;
namespace fb {
class Attachment;
}

// The first row the statement selects with :InCodigo; none when no row matches, a text code
// longer than the column included.
std::optional<std::vector<fb::Value>> FilaCodigo(TDMFactu& dm, const QStringList& sql, const fb::Value& codigo);

namespace CodigosCabeceraVentas {

struct TReferenciaCliente {
    qint32 Codigo = 0;
    QString Retencion;  // "Si", "Ba" or other (trimmed)
    qint32 FormaPago = 0;
    double TantoRetencion = 0;
    QString IvaReducido;
};
std::optional<TReferenciaCliente> LeeReferenciaCliente(TDMFactu& dm, qint32 Codigo);

struct TVehiculo {
    qint32 Cliente = 0;
    QString Matricula;
};
std::optional<TVehiculo> LeeVehiculo(TDMFactu& dm, qint32 Flota);

bool ExisteCliente(TDMFactu& dm, qint32 Codigo);
// Whether a sales order carries that number, as its order or as its repair order.
bool ExistePedido(TDMFactu& dm, const QString& Numero);

// Whether the issued receivables of that invoice and date have anything collected.
bool FacturaConCobros(fb::Attachment& db, const QDate& FechaFra, const QString& Factura);
// The latest invoice date of the period in the series (the first character); null without one.
QDate UltimaFechaFactura(fb::Attachment& db, const QString& Periodo, const QString& Serie);

// A customer as the shipping page shows it, shipper or consignee; empty when there is none.
struct TParteNaviera {
    QString Denominacion, Direccion, Poblacion, Postal, Provincia, Pais;
};
TParteNaviera LeeParteNaviera(fb::Attachment& db, qint32 Codigo);
// The period's highest delivery note; empty when it has none.
QString UltimoAlbaran(fb::Attachment& db, const QString& Periodo);

}  // namespace CodigosCabeceraVentas
