// The small treasury a bills test starts from: a customer and a supplier account, a payment method,
// and bills written as another station would, through plain SQL.
#pragma once

#include <QString>

#include "tests/support/EmpresaPrueba.h"
#include "tests/support/FilasPrueba.h"

namespace pruebas {

inline void CuentasTesoreria(EmpresaPrueba& e) {
    e.ejecuta("insert into Cuentas( CodigoCuentas, Codigo, Denominacion, FormaPago ) "
              "values( '430000003', 3, 'Cliente Tres', 2 )");
    e.ejecuta("insert into Cuentas( CodigoCuentas, Codigo, Denominacion, FormaPago ) "
              "values( '400000007', 7, 'Talleres Siete', 2 )");
    e.ejecuta("insert into FormasPago( CodigoFormasPago, Denominacion, MedioPago, RecibeDocumento ) "
              "values( 2, 'Recibo 30 Dias', 'Recibo', 'Si' )");
    e.ejecuta("set generator GeTesoreria to 5000");
}

// A receivable of the customer (or a payable of the supplier when Pago), collected (paid) in full
// through the bank, remitted, posted and marked by user 9 when Cobrado.
inline void Vencimiento(EmpresaPrueba& e, int Primario, double Importe, bool Pago = false, bool Cobrado = false,
                        const QString& Factura = QStringLiteral("F00001"), const QString& FechaFra = "2026-03-01") {
    Columnas c{{"Primario", Primario},
               {"Factura", Factura},
               {"FechaFra", FechaFra},
               {"Vencimiento", "2026-04-01"},
               {"FormaPago", 2},
               {"MedioPago", "Recibo"},
               {"RecibidoDocumento", "No"}};
    c.insert("CodigoCuenta", Pago ? "400000007" : "430000003");
    c.insert("Tercero", Pago ? 7 : 3);
    c.insert("Denominacion", Pago ? "Talleres Siete" : "Cliente Tres");
    c.insert("EmitidoRecibido", Pago ? "Recibido" : "Emitido");
    c.insert(Pago ? "Pago" : "Cobro", QString::number(Importe, 'f', 2));
    if (Cobrado) {
        c.insert(Pago ? "Pagado" : "Cobrado", QString::number(Importe, 'f', 2));
        c.insert("FechaCP", "2026-04-02");
        c.insert("Tesoreria", "572000001");
        c.insert("Contabilizado", "Si");
        c.insert("NumeroRemesa", 12);
        c.insert("Grupo", "HP");
        c.insert("FechaRemesa", "2026-03-20");
        c.insert("Norma", "N19");
        c.insert("RecibidoDocumento", "Si");
        c.insert("ISeleccion", 9);
    }
    InsertaFila(e.db(), QStringLiteral("Tesoreria"), c);
}

}  // namespace pruebas
