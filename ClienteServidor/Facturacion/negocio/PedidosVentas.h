// The sales orders service: orders, quotes, offers, models, proformas and reservations on the
// order tables. Every writer of those tables (the order screen, its line tools, the serving and
// development runs, tests) goes through it. Writes run inside the caller's transaction, which
// decides; a failure throws.
#pragma once

class ModulosDatos;
namespace fb {
class Transaction;
}

class PedidosVentas {
public:
    explicit PedidosVentas(ModulosDatos& modulos) : m_(modulos) {}

    // A new order-line key from its key procedure, in t.
    double NuevaClaveLinea(fb::Transaction& t);

private:
    ModulosDatos& m_;
};
