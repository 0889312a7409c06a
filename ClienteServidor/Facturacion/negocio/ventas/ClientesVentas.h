// The customer as the sales and order headers load it from its code, and the payment methods the
// sales header looks up. Each read is a one-row lookup in a transaction of its own that only reads;
// "none" means no row, and a failed read throws fb::Error for the command that asked to show.
#pragma once

#include <QString>
#include <optional>

#include "IBObjetos/db/Value.h"

namespace fb {
class Attachment;
}

namespace ClientesVentas {

// A customer of VClientes, by column name. The columns a new header takes over as they are stored
// (a null stays null on the header) are kept as values.
struct TClienteVentas {
    qint32 Codigo = 0;
    QString Cuenta;  // CodigoCuentas
    QString Denominacion;
    fb::Value FormaPago, Representante, Colaborador, ZonaVenta, Divisa, AgenciaTTe;
    QString Tarifa;
    qint32 FormatoFactura = 0, FormatoAlbaran = 0, FormatoPedido = 0, FormatoPresupuesto = 0, FormatoProforma = 0,
           FormatoNotaCarga = 0;
    fb::Value DtoProntoPago, DtoComercial;
    QString RecEquivalencia, VerObservaciones, Obs1, Obs2, Obs3, Obs4, PermitirAlbaran;
    double Riesgo = 0;
    qint32 Idioma = 0;
    QString NotificaViaEMail, EMail;
    fb::Value SubCoste;
    // Read only with its payment method (conFormaPago): its medium.
    QString MedioPago;
};

// The customer of that code. With conFormaPago the read joins its payment method, so that a
// customer whose method is missing from FormasPago is not found, as the header has always read it.
std::optional<TClienteVentas> LeeCliente(fb::Attachment& db, qint32 Codigo, bool conFormaPago);

// The tariff that prices a sale to a customer when nothing more particular does (no last price, no
// till tariff): the customer's own, 1 to 10, otherwise tariff 1. The sales lines and the counter
// take it from here alike, so that an article costs the same on both.
int TarifaPropuesta(int TarifaCliente);

// A payment method: code and medium (trimmed).
struct TFormaPago {
    qint32 Codigo = 0;
    QString Medio;
};
// The first method of that medium; of that code.
std::optional<TFormaPago> FormaPagoDeMedio(fb::Attachment& db, const QString& Medio);
std::optional<TFormaPago> FormaPagoDeCodigo(fb::Attachment& db, qint32 Codigo);

}  // namespace ClientesVentas
