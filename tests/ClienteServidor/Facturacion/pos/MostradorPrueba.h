// What the counter tests on a company share: the cash customer the counter charges its tickets
// to, the cash payment method, the clerk, and the till's options as the counter screen reads them.
#pragma once

#include <QString>

#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "tests/support/EmpresaPrueba.h"

namespace pruebas {

// The cash customer 430009999, paying with method formaPago; one there already goes first.
inline void PonClienteContadoMostrador(EmpresaPrueba& e, int formaPago = 1) {
    e.ejecuta("delete from Cuentas where CodigoCuentas = '430009999'");
    e.ejecuta(QString("insert into Cuentas (CodigoCuentas, Codigo, TipoCuenta, Denominacion, FormaPago) values "
                      "('430009999', 9999, 'C', 'CLIENTES CONTADO', %1)")
                  .arg(formaPago));
}

// Method 1 "Contado" in cash, the only one, and the cash customer paying with it.
inline void PonContadoMostrador(EmpresaPrueba& e) {
    e.ejecuta("delete from FormasPago");
    e.ejecuta("insert into FormasPago( CodigoFormasPago, Denominacion, MedioPago ) values( 1, 'Contado', 'Efectivo' )");
    PonClienteContadoMostrador(e);
}

// Clerk 3, Ana, the only one.
inline void PonVendedoraMostrador(EmpresaPrueba& e) {
    e.ejecuta("delete from Representantes");
    e.ejecuta("insert into Representantes( CodigoRepresentantes, Denominacion ) values( 3, 'Ana' )");
}

// No warehouses, and tickets of series "T" and invoices of series "F" charged to the cash customer.
inline void PonSeriesMostrador() {
    TAp().NumeroAlmacenes = 0;
    OpVentas().SerieTPVFraCV = "F";
    OpVentas().SerieTPVCV = "T";
    OpVentas().CtaTpvCV = "430009999";
}

// VAT rates 21, 10 and 4 %, and the series.
inline void PonCajaMostrador() {
    TAp().Iva1 = 21;
    TAp().Iva2 = 10;
    TAp().Iva3 = 4;
    PonSeriesMostrador();
}

}  // namespace pruebas
