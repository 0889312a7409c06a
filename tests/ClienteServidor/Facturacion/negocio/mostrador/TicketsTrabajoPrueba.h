// Open tickets of the counter for the writing and closing tests: work lines put into Tickets by
// SQL, as the counter screen leaves them, and the till that writes them.
#pragma once

#include <QString>

#include "ClienteServidor/Facturacion/negocio/mostrador/EscrituraTicket.h"
#include "tests/support/EmpresaPrueba.h"

namespace pruebas {

struct LineaTrabajoPrueba {
    const char* Articulo;
    const char* Denominacion;
    double Unidades;
    double Precio;  // net
    double Iva = 21;
    double RestaUnidades = 0;
    const char* Albaran = "";
    const char* Factura = "";
    int Cliente = 0;
    double Documento = 0;  // 0: the ticket's own
};

// The till of the tests: series "T" for tickets and "F" for invoices, the cash account of customer 1.
inline TPuestoTicket PuestoPrueba(const QString& Periodo) {
    TPuestoTicket p;
    p.Periodo = Periodo;
    p.Caja = 3;
    p.SerieTicket = "T";
    p.SerieFactura = "F";
    p.CuentaTpv = "430000001";
    p.CodigoClienteMostrador = 1;
    p.NombreClienteMostrador = "Clientes Contado";
    p.VentasDefecto = "700000001";
    return p;
}

// The till's cash customer, whose account the tickets carry.
inline void PonClienteContado(EmpresaPrueba& e) {
    e.ejecuta(
        "insert into Cuentas( CodigoCuentas, Codigo, TipoCuenta, Denominacion ) values( '430000001', 1, 'CLI', "
        "'Clientes Contado' )");
}

// A work line of document Documento at the counter of till 3, amounts worked out from units,
// net price and rate; its key.
inline double PonLinea(EmpresaPrueba& e, double Documento, const LineaTrabajoPrueba& l, int Caja = 3, int Mesa = 0) {
    const double primario = e.numero("select gen_id( GeTickets, 1 ) from rdb$database");
    const double importe = qRound64(l.Unidades * l.Precio * 100) / 100.0;
    const double cuota = qRound64(importe * l.Iva) / 100.0;
    const double piva = qRound64(l.Precio * (1 + l.Iva / 100) * 100) / 100.0;
    e.ejecuta(
        QString("insert into Tickets( Primario, Documento, Articulo, Denominacion, Unidades, RestaUnidades, Precio,"
                " Importe, Iva, CuotaIva, Total, TipoIva, PrecioIvaIncluido, TotalIvaIncluido, Caja, Mesa,"
                " Albaran, Factura, Cliente, Comensales, Chico )"
                " values( %1, %2, '%3', '%4', %5, %6, %7, %8, %9, %10, %11, '1', %12, %13, %14, %15, '%16', '%17', "
                "%18, 0, 0 )")
            .arg(primario, 0, 'f', 0)
            .arg(l.Documento != 0 ? l.Documento : Documento, 0, 'f', 0)
            .arg(QString::fromUtf8(l.Articulo), QString::fromUtf8(l.Denominacion))
            .arg(l.Unidades)
            .arg(l.RestaUnidades)
            .arg(l.Precio)
            .arg(importe)
            .arg(l.Iva)
            .arg(cuota)
            .arg(importe + cuota)
            .arg(piva)
            .arg(qRound64(piva * l.Unidades * 100) / 100.0)
            .arg(Caja)
            .arg(Mesa)
            .arg(QString::fromLatin1(l.Albaran), QString::fromLatin1(l.Factura))
            .arg(l.Cliente));
    return primario;
}

}  // namespace pruebas
