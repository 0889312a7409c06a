// The steps the periodic-invoicing runs share: the run's settings from the typed date and series,
// the number of each document in its series, the header and the priced line written through the
// sales documents service, and the whole run as one transaction under the series' lock. The
// month-mask run, the next-charge-date run and the agenda run choose their items and call these.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "ClienteServidor/Facturacion/datamodules/modulos/FilasTabla.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/SentenciaSQL.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"

class DocumentosVentas;
namespace fb {
class Statement;
class Transaction;
}  // namespace fb

namespace periodicos {

// What the runs' checks answer, each the same for every run.
inline const QString kFechaIncorrecta = QStringLiteral("Formato Fecha Incorrecto ... ");
inline const QString kSerieObligatoria = QStringLiteral("Obligatorio Serie Factura ... ");

// Column widths of the sales tables: longer names are cut, as the document screens do.
constexpr int kDenominacionCabecera = 40;
constexpr int kDenominacionLinea = 60;

// A day as the runs write their dates: at midnight.
inline QDateTime Momento(const QDate& d) { return QDateTime(d, QTime(0, 0)); }

struct Contexto {
    QString Periodo, Serie, FechaDocumento;  // FechaDocumento: "ddMM" of Fecha
    QDate Fecha;
    bool Factura = true;       // invoices; false: delivery notes
    bool Retenciones = false;  // "RetencionCV"
    TDMFactu::TAjustesLinea Ajustes;
};

// The settings of a run in the working period; the series is its first character.
Contexto Prepara(const QString& Serie, const QString& FechaDocumento, bool Factura);

// The customer a document is made for.
struct Cliente {
    qint64 Codigo = 0;
    QString Cuenta, Nombre, RecEquivalencia;
    fb::Value FormaPago, Representante, Colaborador;
};
// The customer's code, account, name and payment of the statement's row (Cliente, CodigoCuentas,
// the name under ColumnaNombre, FormaPago); the other members are left as they are.
Cliente LeeCliente(const fb::Statement& s, const char* ColumnaNombre);

// What every selection of recurring items brings: the customer (CodigoCuentas, DenominacionN,
// RecEquivalencia, FormaPago, Representante, Colaborador of VClientes, Cliente of the item) and
// the charged article (Articulo, Texto, Unidades, Precio, Descuento; Iva, Ventas, Retencion of
// Articulos).
struct Item {
    Cliente Cli;
    QString Articulo, Texto, Ventas, Retencion;
    double Iva = 0, Unidades = 0, Precio = 0, Descuento = 0;
};
// The selection read in tr; Lee takes each row (the shared columns already in i) into the run's own
// item.
void LeeItems(fb::Transaction& tr, const SentenciaSQL& Seleccion,
              const std::function<void(const fb::Statement& s, const Item& i)>& Lee);
// The total of a simulation's query, on a read of its own; empty when nothing is selected.
std::optional<double> Suma(const SentenciaSQL& q);

// The next number of Serie (an invoice or a delivery note as the run makes), taken in tr.
QString TomaNumero(DocumentosVentas& Ventas, fb::Transaction& tr, const Contexto& c, const QString& Serie);

// A document of the run: its number in Serie, then the header with the customer's columns and
// Extra. Returns the key; the number is left in Numero.
double Cabecera(DocumentosVentas& Ventas, fb::Transaction& tr, const Contexto& c, const QString& Serie,
                const Cliente& p, const filas::Columnas& Extra, QString& Numero);

// A line of a recurring item, priced as the sales lines are.
struct Linea {
    QString Articulo, Denominacion, Texto, Ventas;
    double Iva = 0, Unidades = 0, Precio = 0, Descuento = 0, TantoRetencion = 0;
    std::vector<fb::Value> Niveles;  // UnidadesA to UnidadesC when the item has them; else none
};
void EscribeLinea(DocumentosVentas& Ventas, fb::Transaction& tr, const Contexto& c, double Documento, const Linea& l);

// Trabajo in one transaction under the lock of the series of the period; run again whole after
// another workstation's lock. Returns the message when nothing was written (a series used up or a
// database error, logged under Nombre), empty when it was committed. Other exceptions pass.
QString Corre(const QString& Periodo, const QString& Serie, const char* Nombre,
              const std::function<void(fb::Transaction&)>& Trabajo);

}  // namespace periodicos
