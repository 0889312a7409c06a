// What the end-of-ticket tests share: the touch message box answered at once (its texts kept), and
// the company's payment methods, clerks and month-end customers.
#pragma once

#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QStringList>

#include "ClienteServidor/Facturacion/pos/THMENSAJETACTIL.h"
#include "tests/support/EmpresaPrueba.h"

namespace pruebas {

// The touch box that answers with the first button of the page shown (Si, Ok, Imprimir).
class MensajeTactilRespondido : public THMENSAJETACTIL {
public:
    static inline QStringList textos;
    using THMENSAJETACTIL::THMENSAJETACTIL;
    int exec() override {
        for (QObject* o : PMensajeTactil->currentWidget()->children())
            if (auto* m = qobject_cast<QPlainTextEdit*>(o)) textos << m->toPlainText();
        for (QObject* o : PMensajeTactil->currentWidget()->children())
            if (auto* b = qobject_cast<QPushButton*>(o)) {
                b->click();
                break;
            }
        return result();
    }
};

// Methods 1 Contado (counter cash), 2 Tarjeta, 3 Pago Mixto, 4 A Fin Mes, 5 Devolución Vale,
// 9 Invitación; 6 is a bank receipt and 7 has no name: neither is offered. Clerk 3 Ana; customer
// 51 pays at month end, 52 in cash.
inline void PonDatosFinTickets(EmpresaPrueba& e) {
    e.ejecuta("delete from FormasPago");
    const char* formas[] = {
        "1, 'Contado', 'Efectivo Mostrador'", "2, 'Tarjeta', 'Tarjeta Crédito'", "3, 'Pago Mixto', 'Mixto'",
        "4, 'A Fin Mes', 'A Crédito'",        "5, 'Devolución Vale', 'Efectivo'", "9, 'Invitación', 'Efectivo'",
        "6, 'Recibo Banco', 'Recibo'",        "7, '', 'Efectivo'"};
    for (const char* f : formas)
        e.ejecuta(QStringLiteral("insert into FormasPago( CodigoFormasPago, Denominacion, MedioPago ) values( %1 )")
                      .arg(QString::fromUtf8(f)));
    e.ejecuta("delete from Representantes");
    e.ejecuta("insert into Representantes( CodigoRepresentantes, Denominacion ) values( 3, 'Ana' )");
    e.ejecuta(
        "insert into Cuentas( CodigoCuentas, Codigo, TipoCuenta, Denominacion, FormaPago ) values( '430000051', 51, "
        "'CLI', 'Bar Los Pinos SL', 4 )");
    e.ejecuta(
        "insert into Cuentas( CodigoCuentas, Codigo, TipoCuenta, Denominacion, FormaPago ) values( '430000052', 52, "
        "'CLI', 'Casa Pepe', 1 )");
}

}  // namespace pruebas
