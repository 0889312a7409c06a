/*
 * Ties the order header's six number columns to the shared series numbering. Numerada maps each
 * Columna to the CabPedidosVentas column and its two-letter class. TomaNumerosLibres moves every
 * given number on to the next free one. RegistraCambiados registers edited numbers as typed and
 * stops at the first taken one. Both work inside the caller's transaction.
 */
#include "ClienteServidor/Facturacion/orders/ReglasNumeracionPedidos.h"

#include <utility>

#include "ClienteServidor/Facturacion/orders/PantallaPedidos.h"
#include "ClienteServidor/Facturacion/negocio/NumeracionSeries.h"

namespace ReglasNumeracionPedidos {

namespace {

NumeracionSeries::ColumnaNumerada Numerada(Columna c) {
    struct Fija {
        const char* Columna;
        const char* Clase;
    };
    // Indexed by Columna, so the rows must stay in the enum's order: Pedido, Presupuesto, Modelo,
    // Orden, Proforma, Reserva.
    static const Fija kColumnas[] = {{"Pedido", "PE"}, {"Presupuesto", "PS"}, {"Modelo", "MO"},
                                     {"Orden", "OR"},  {"Proforma", "PF"},    {"Reserva", "RE"}};
    return {QStringLiteral("CabPedidosVentas"), QString::fromLatin1(kColumnas[c].Columna),
            QString::fromLatin1(kColumnas[c].Clase), QString()};
}

}  // namespace

QString TomaNumero(fb::Attachment& db, fb::Transaction& tr, Columna c, const QString& Numero) {
    return NumeracionSeries::TomaNumero(db, tr, Numerada(c), Numero);
}

void TomaNumerosLibres(fb::Attachment& db, fb::Transaction& tr, TNumerosPedido& n) {
    // The order the numbers are taken in is the screen's: order, quote, model, proforma, reservation.
    const std::pair<Columna, QString*> numeros[] = {{Pedido, &n.Pedido},   {Presupuesto, &n.Presupuesto},
                                                    {Modelo, &n.Modelo},   {Proforma, &n.Proforma},
                                                    {Reserva, &n.Reserva}, {Orden, &n.Orden}};
    for (const auto& [c, numero] : numeros) {
        *numero = numero->trimmed();
        if (!numero->isEmpty()) *numero = TomaNumero(db, tr, c, *numero);
    }
}

bool RegistraCambiados(fb::Attachment& db, fb::Transaction& tr, const TNumerosPedido& Antes,
                       const TNumerosPedido& Ahora, Columna& Tomada) {
    const std::pair<Columna, QString TNumerosPedido::*> columnas[] = {
        {Pedido, &TNumerosPedido::Pedido},     {Presupuesto, &TNumerosPedido::Presupuesto},
        {Modelo, &TNumerosPedido::Modelo},     {Proforma, &TNumerosPedido::Proforma},
        {Reserva, &TNumerosPedido::Reserva},   {Orden, &TNumerosPedido::Orden}};
    for (const auto& [c, miembro] : columnas) {
        const QString ahora = (Ahora.*miembro).trimmed();
        // Empty columns, and columns unchanged since the edit began (compared trimmed), are not
        // registered again.
        if (ahora.isEmpty() || ahora == (Antes.*miembro).trimmed()) continue;
        // The first refused number ends the loop; columns after it in the list are not registered.
        if (!NumeracionSeries::RegistraNumero(db, tr, Numerada(c), ahora)) {
            Tomada = c;
            return false;
        }
    }
    return true;
}

}  // namespace ReglasNumeracionPedidos
