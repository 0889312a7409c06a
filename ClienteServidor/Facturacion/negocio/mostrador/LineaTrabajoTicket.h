// The one writer of the work table Tickets: a line of the open ticket, with every column of the
// table, inserted by one statement. The counter's commands (articles, complements, kits,
// invitations, discounts, bills left at a table, reopened tickets, vouchers...) each set the
// columns they fill and call it; a column left unset is written as null, as the insert that left
// it out did, so each kind of line keeps the row it always had. A line's plain column changes go
// through the same struct: only the columns set are written.
#pragma once

#include <QString>
#include <QtGlobal>
#include <memory>
#include <optional>

namespace fb {
class Attachment;
class Transaction;
}  // namespace fb

struct TLineaTrabajo {
    double Primario = 0;  // 0: a new key is drawn (PrNuevoTicket) and left here
    std::optional<double> Documento;
    std::optional<QString> Fecha, CuentaTpv;
    std::optional<QString> Articulo, Talla, Color, Tarifa, TipoIva, Denominacion;
    std::optional<double> Unidades, RestaUnidades, Precio, Descuento, Promocion, Canon, Iva;
    std::optional<double> Importe, CuotaIva, Total, TotalIvaIncluido, PrecioIvaIncluido;
    std::optional<QString> Parada, FormaPago, Cocina, Albaran, Factura, Cobrado, Invitacion, Datos, Cocinado, Servido;
    std::optional<qint32> Almacen, Usuario, Mesa, Caja, Cliente, Comensales, Chico, OrdenPlato, Cuenta;
    std::optional<QString> Complemento1, Complemento2, Complemento3, Complemento4, Complemento5;
    std::optional<double> Recuperado;
};

namespace LineasTrabajo {

// Inserts the line in the caller's writing transaction; its key.
double Inserta(fb::Transaction& t, TLineaTrabajo& Linea);
// The same in a transaction of its own, committed when the row is written.
double Inserta(fb::Attachment& db, TLineaTrabajo& Linea);

// The columns set in Cambios rewritten on the line of key Primario, in the caller's transaction;
// the others are left as they are. Nothing set, nothing written.
void Actualiza(fb::Transaction& t, double Primario, const TLineaTrabajo& Cambios);

// The diners the table's lines of that document already have (null when none has them), which a
// line added to a table takes.
std::optional<qint32> ComensalesMesa(fb::Transaction& t, double Documento, qint32 Mesa);

// The amounts a line's calculation works out (net amount, VAT, total, total with VAT), set to be
// written together.
template <class Linea>
void PonImportes(TLineaTrabajo& w, const Linea& l) {
    w.Importe = l.Importe;
    w.CuotaIva = l.CuotaIva;
    w.Total = l.Total;
    w.TotalIvaIncluido = l.TotalIvaIncluido;
}

// Several lines in one transaction on one prepared statement (a kit's components, a reopened
// ticket's lines).
class Escritor {
public:
    explicit Escritor(fb::Transaction& t);
    ~Escritor();
    Escritor(const Escritor&) = delete;
    Escritor& operator=(const Escritor&) = delete;

    double Inserta(TLineaTrabajo& Linea);

private:
    struct Sentencia;
    fb::Transaction& t_;
    std::unique_ptr<Sentencia> s_;
};

}  // namespace LineasTrabajo
