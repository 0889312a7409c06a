// The documents the document searches are tried on, seeded in a company copy: sales headers of
// every kind of number, purchase headers, sales and purchase orders, models, a transfer, a
// regularisation and a customer reference.
#pragma once

#include <QString>

#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "tests/support/EmpresaPrueba.h"

namespace pruebas {

inline void VentaPrueba(EmpresaPrueba& empresa, int documento, const char* pedido, const char* albaran,
                        const char* factura, const char* ticket, int codigo, const char* nombre, const QString& periodo,
                        const char* suPedido = "") {
    empresa.ejecuta(QString("insert into CabVentas (Documento, Pedido, Albaran, Factura, Ticket, Codigo, Denominacion, "
                            "Periodo, SuPedido) values (%1, '%2', '%3', '%4', '%5', %6, '%7', '%8', '%9')")
                        .arg(documento)
                        .arg(pedido, albaran, factura, ticket)
                        .arg(codigo)
                        .arg(QString::fromUtf8(nombre), periodo, suPedido));
    // The header's trigger made its totals row.
    empresa.ejecuta(
        QString("update TotVentas set Totales = %1 where Documento = %2").arg(documento * 10).arg(documento));
}

inline void SiembraDocumentos(EmpresaPrueba& empresa) {
    const QString p = TAp().Periodo;
    // Sales: a delivery note, an invoiced note with an order number, an invoiced ticket, an
    // invoice of the year before, a laboratory job (its order number kept as the ticket).
    VentaPrueba(empresa, 1, "", "000012", "", "", 7, "Peña Ñúñez", p, "BARCO AZUL");
    VentaPrueba(empresa, 2, "000100", "000013", "000005", "", 7, "Comercial Sur", p);
    VentaPrueba(empresa, 3, "", "", "000006", "000050", 8, "Contado", p);
    VentaPrueba(empresa, 4, "", "000001", "000001", "", 9, "Antiguo", "2025");
    VentaPrueba(empresa, 5, "", "", "", "000070", 10, "Laboratorio", p);
    empresa.ejecuta("update CabVentas set Obs3 = '   ' where Documento = 1");
    empresa.ejecuta("update CabVentas set Obs2 = 'Entregar tarde' where Documento = 2");
    empresa.ejecuta("update CabVentas set Clinica = 'CL1', Paciente = 'PA1' where Documento = 5");
    empresa.ejecuta("update CabVentas set ReferenciaCliente = 5 where Documento = 1");
    empresa.ejecuta("insert into LinVentas (Primario, Documento, Texto, Periodo) values (1, 1, 'SN-ABC-1', '" + p +
                    "')");
    empresa.ejecuta("insert into LinVentas (Primario, Documento, Texto, Periodo) values (2, 4, 'SN-XYZ', '2025')");
    empresa.ejecuta(
        "insert into ReferenciasClientes (CodigoReferenciasClientes, Cliente, Denominacion) "
        "values (5, 10, 'Obra Norte')");
    // Purchases: an entry with its delivery note, a delivery note alone.
    empresa.ejecuta(
        "insert into CabCompras (Documento, Albaran, Entrada, Codigo, Denominacion, Periodo, SuFactura) "
        "values (1, '000003', '000004', 12, 'Proveedor Uno', '" +
        p + "', 'F-77')");
    empresa.ejecuta(
        "insert into CabCompras (Documento, Albaran, Codigo, Denominacion, Periodo) "
        "values (2, '000009', 13, 'Proveedor Dos', '" +
        p + "')");
    // Sales orders and models: an order that is also a quote and a repair, a quote that is also a
    // reservation, a proforma and a production order.
    empresa.ejecuta(
        "insert into CabPedidosVentas (Documento, Pedido, Presupuesto, Modelo, Texto1, Denominacion, "
        "Codigo, Formato, Plano, Orden, Matricula) values (1, '000001', '000002', '000001', "
        "'Modelo azul', 'Cliente Uno', 7, 'F1', 'P1', '000010', '1234ABC')");
    empresa.ejecuta(
        "insert into CabPedidosVentas (Documento, Presupuesto, Reserva, Proforma, PedidoPro, Modelo, "
        "Texto1, Denominacion, Codigo, Formato, Plano) values (2, '000003', '000004', '000005', "
        "'000006', '000002', 'Modelo rojo', 'Cliente Dos', 8, 'F2', 'P2')");
    // Purchase orders: one without a number, one with a number and a quote, still pending.
    empresa.ejecuta("insert into CabPedidosCompras (Documento, Denominacion) values (1, 'Sin numero')");
    empresa.ejecuta(
        "insert into CabPedidosCompras (Documento, Pedido, Presupuesto, Denominacion, Pendiente) "
        "values (2, '000007', '000008', 'Con numero', 1)");
    empresa.ejecuta(
        "insert into Traspases (Primario, Traspase, Denominacion, Periodo) "
        "values (1, '000001', 'Traspaso Norte', '" +
        p + "')");
    empresa.ejecuta(
        "insert into RegulaStocks (Primario, Documento, Denominacion, Periodo) "
        "values (1, '000002', 'Regula', '" +
        p + "')");
}

}  // namespace pruebas
