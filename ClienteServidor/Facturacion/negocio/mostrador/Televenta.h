// Telesales orders and the customer cards they use. An order is a row of ReferenciasClientes
// numbered from 101 upwards whose goods are the work lines of Tickets with that Mesa; its customer
// is a card of Chicos. Order numbers and card codes are drawn and stored in one transaction that
// steps past a number another workstation holds, so a save is never refused by the key.
#pragma once

#include <QString>
#include <optional>
#include <vector>

namespace fb {
class Attachment;
class Transaction;
}  // namespace fb

// An order as the orders grid lists it.
struct TPedidoTeleventa {
    qint32 Codigo = 0;      // CodigoReferenciasClientes, also the Mesa of its lines
    qint32 Cliente = 0;     // the card's CodigoChico
    QString Movil;          // "Teléfono"
    QString Responsable;    // "Contacto"
    QString Ubicacion1;     // "Dirección"
    QString Certificacion;  // "", "No" or "Si"
};

// A card of Chicos as the telesales windows use it.
struct TFichaCliente {
    qint32 CodigoChico = 0;
    QString Nombre, Direccion, Postal, Poblacion, Provincia, Telefono, Movil, EMail, Tarjeta;
};

namespace Televenta {

inline constexpr qint32 kPrimerPedido = 101;
inline constexpr const char* kPreguntaAlta = "Teléfono de Cliente no encontrado Desea dar de Alta el Cliente ...";
inline constexpr const char* kPreguntaBorraPedido = "Esta Ud. Seguro de Borrar Pedido ...";
inline constexpr const char* kPreguntaBorraFicha = "Esta Ud. Seguro de Borrar la Ficha ";

// What "Traer Últimos Datos" copies from the last card, in this order: not the name, the birth
// date or the card number.
inline constexpr const char* kDatosUltimos[] = {
    "Direccion",  "Postal",  "Poblacion", "Provincia",  "Pais",           "Telefono",       "Movil",
    "Colegio",    "NombrePapa", "DNIPapa", "MovilPapa", "NombreMama",     "DNIMama",        "MovilMama",
    "EMail",      "Observaciones1", "Observaciones2", "Observaciones3", "Observaciones4"};
// Those columns of the card with the highest code, trimmed; empty when there is no card.
std::vector<QString> UltimosDatosFicha(fb::Attachment& db);

// Every row of ReferenciasClientes by number.
std::vector<TPedidoTeleventa> Pedidos(fb::Attachment& db);

// The state of an order from the first work line found with its number: empty (no line or an empty
// description), "No" (goods ordered) or "Si" (its ticket issued: the description holds "º").
QString EstadoDescripcion(const std::optional<QString>& Descripcion);

// Recomputes Certificacion of the telesales orders (101 and above) in one transaction; rows below
// keep theirs, which other parts of the system give a meaning of their own.
void RefrescaEstados(fb::Attachment& db);

// The first card whose Telefono or Movil is the number.
std::optional<TFichaCliente> BuscaTelefono(fb::Attachment& db, const QString& Numero);
// The card with that code; none when absent.
std::optional<TFichaCliente> LeeFicha(fb::Attachment& db, qint32 CodigoChico);

// A new order for the card: its telephone, name (first 20 characters) and address copied; the
// number is the highest + 1 (101 at least), past any number another workstation is storing. The
// number given. A card that is absent throws.
qint32 CreaPedido(fb::Attachment& db, qint32 CodigoChico);

// The card's telephone, name and address copied again into the order (after the card changed).
void CopiaFichaEnPedido(fb::Attachment& db, qint32 Pedido, qint32 CodigoChico);

// The order and every work line with its number (whatever document or till), in one transaction.
void BorraPedido(fb::Attachment& db, qint32 Pedido);

// The card list: cards with a name and a card number, by card number.
std::vector<TFichaCliente> Fichas(fb::Attachment& db);

// The card search: the first non-empty of card number, name and mobile gives the only condition
// (a case-insensitive substring). The Tarjeta of the first card found, empty when none matches;
// none when all three are empty (nothing searched).
std::optional<QString> BuscaFicha(fb::Attachment& db, const QString& Tarjeta, const QString& Nombre,
                                  const QString& Movil);

// The next card code to propose: the highest + 1 (1 with no card).
qint32 ProponeCodigoFicha(fb::Attachment& db);

// Saves a card: a new one (Nueva) is stored at its code or, when that is taken or being stored by
// another workstation, the next free one; an existing one is updated by code. The code stored.
qint32 GrabaFicha(fb::Attachment& db, TFichaCliente Ficha, bool Nueva);

// Deletes the card; its orders are not touched.
void BorraFicha(fb::Attachment& db, qint32 CodigoChico);

// The card a customer reference points to through its Cliente; none when the reference or the
// card is absent.
std::optional<TFichaCliente> FichaDeReferencia(fb::Attachment& db, qint32 CodigoReferencia);

// The card updated by code and, in the same transaction, the reference that points to it given the
// card's telephone (in its Movil), name and address.
void GrabaFichaReferencia(fb::Attachment& db, const TFichaCliente& Ficha, qint32 CodigoReferencia);

// One row of the dishes summary: the open lines of a table of one dish order, grouped.
struct TPlatoResumen {
    QString Articulo, Denominacion;
    double Unidades = 0, PrecioIvaIncluido = 0, TotalIvaIncluido = 0;
};
// The dishes of the table's open lines by dish order 0 to 8 (index = order), each empty when the
// order has no line.
std::vector<std::vector<TPlatoResumen>> ResumenPlatos(fb::Attachment& db, qint32 Mesa);

}  // namespace Televenta
