// The end-of-ticket window as a script, registered in its place while a test charges a ticket:
// what the cashier would do in it.
#pragma once

#include <QDialog>
#include <functional>

#include "ClienteServidor/Facturacion/pos/CierreMostrador.h"

namespace pruebas {

class FinTicketsGuion : public QDialog, public TContratoFinTickets {
public:
    static inline std::function<void(const TPreparacionFin&, TCobroTicket&)> guion;
    // The customer page of a textile shop's card prompt: whether a card is read (OK).
    static inline std::function<bool()> tarjeta;
    void PreparaCobro(const TPreparacionFin& p, TCobroTicket& c) override {
        preparacion_ = p;
        cobro_ = &c;
    }
    void PreparaTarjetaCliente() override { tarjeta_ = true; }
    int exec() override {
        if (tarjeta_) return tarjeta && tarjeta() ? QDialog::Accepted : QDialog::Rejected;
        if (guion && cobro_) guion(preparacion_, *cobro_);
        return QDialog::Accepted;
    }

private:
    TPreparacionFin preparacion_;
    TCobroTicket* cobro_ = nullptr;
    bool tarjeta_ = false;
};

}  // namespace pruebas
