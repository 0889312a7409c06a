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
    void PreparaCobro(const TPreparacionFin& p, TCobroTicket& c) override {
        preparacion_ = p;
        cobro_ = &c;
    }
    int exec() override {
        if (guion) guion(preparacion_, *cobro_);
        return QDialog::Accepted;
    }

private:
    TPreparacionFin preparacion_;
    TCobroTicket* cobro_ = nullptr;
};

}  // namespace pruebas
