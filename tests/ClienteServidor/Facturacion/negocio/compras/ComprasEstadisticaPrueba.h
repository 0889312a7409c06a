// Five purchase documents for the article purchase statistics, shared by the service and screen
// tests. Within the period they hold 13 units for 61.00 (documents 1, 2, 3 and 5); document 4 is
// invoiced in January of the next year (100.00). What each document stands for:
//   1  supplier 7, note 10/02, invoice 05/03, agent 3, warehouse 1, "1234ABC": AB1 2 x 10, AB2 1 x 5
//   2  supplier 8, note 20/01, no invoice, warehouse 2, "1234ABC": AB1 "Tornillo largo" 3 x 30,
//      AC1 4 x 8 (customer reference 5)
//   3  supplier 7, note 30/12 of the year before, invoice 02/01, "9999XYZ": AC1 1 x 2
//   4  supplier 7, note 01/05, invoice 15/01 of the next year, no number: AB1 1 x 100
//   5  supplier 8, note 01/04, invoice 02/04, "1234ABC": AB2 2 x 6
// Articles AB1 and AB2 are of family F1 ("Familia Uno") and reference R1; AC1 of F2 (no name) and R2.
#pragma once

#include <QString>

#include "IBObjetos/core/FuncionesFechas.h"
#include "tests/support/EmpresaPrueba.h"

namespace pruebas {

inline void ComprasEstadistica(EmpresaPrueba& e, const QString& periodo) {
    const QString anterior = FuncionesFechas::AnoAnterior(periodo);
    const QString siguiente = FuncionesFechas::AnoSiguiente(periodo);
    for (int c : {7, 8})
        e.ejecuta(QString("insert into Cuentas( CodigoCuentas, Codigo, TipoCuenta, Denominacion, Periodo ) values"
                          " ( '40000000%1', %1, 'PRO', 'Proveedor %1', '%2' )")
                      .arg(c)
                      .arg(periodo));
    e.ejecuta("insert into Representantes( CodigoRepresentantes, Denominacion ) values( 3, 'Agente Tres' )");
    e.ejecuta("insert into TarifasFamilia( CodigoTarifa, Familia, Denominacion ) values( 901, 'F1', 'Familia Uno' )");
    const auto articulo = [&](const char* codigo, const char* familia, const char* referencia) {
        e.ejecuta(QString("insert into Articulos( CodigoArticulos, Denominacion, Periodo, Stock, Familia, Referencia )"
                          " values( '%1', 'Articulo %1', '%2', 'Si', '%3', '%4' )")
                      .arg(QLatin1String(codigo), periodo, QLatin1String(familia), QLatin1String(referencia)));
    };
    articulo("AB1", "F1", "R1");
    articulo("AB2", "F1", "R1");
    articulo("AC1", "F2", "R2");
    const auto documento = [&](int doc, int proveedor, const QString& alb, const QString& fra, int almacen,
                               const char* matricula, const char* representante) {
        e.ejecuta(
            QString("insert into CabCompras( Documento, Periodo, Albaran, Entrada, FechaAlb, FechaFra, FechaDocumento,"
                    " Codigo, Proveedor, Denominacion, Almacen, SuAlbaran, Representante ) values( %1, '%2', 'A0000%1',"
                    " %3, '%4', %5, '%6', %7, '40000000%7', 'Proveedor %7', %8, %9, %10 )")
                .arg(doc)
                .arg(periodo, fra.isEmpty() ? QStringLiteral("null") : QString("'E0000%1'").arg(doc), alb,
                     fra.isEmpty() ? QStringLiteral("null") : "'" + fra + "'", alb.mid(8, 2) + alb.mid(5, 2))
                .arg(proveedor)
                .arg(almacen)
                .arg(matricula ? QString("'%1'").arg(QLatin1String(matricula)) : QStringLiteral("null"),
                     QLatin1String(representante)));
    };
    const auto linea = [&](int primario, int doc, const char* articulo, const char* texto, double unidades,
                           double importe, int referencia = 0) {
        e.ejecuta(
            QString("insert into LinCompras( Primario, Documento, Periodo, Articulo, Denominacion, Unidades,"
                    " TotalUnidades, Precio, Importe, Cajas, ReferenciaCliente ) values( %1, %2, '%3', '%4', '%5',"
                    " %6, %6, %7, %8, %9, %10 )")
                .arg(primario)
                .arg(doc)
                .arg(periodo, QLatin1String(articulo), QLatin1String(texto))
                .arg(unidades)
                .arg(importe / unidades)
                .arg(importe)
                .arg(primario % 3 + 1)
                .arg(referencia));
    };
    documento(1, 7, periodo + "-02-10", periodo + "-03-05", 1, "1234ABC", "3");
    linea(11, 1, "AB1", "Tornillo", 2, 10);
    linea(12, 1, "AB2", "Tuerca", 1, 5);
    documento(2, 8, periodo + "-01-20", QString(), 2, "1234ABC", "null");
    linea(21, 2, "AB1", "Tornillo largo", 3, 30);
    linea(22, 2, "AC1", "Arandela", 4, 8, 5);
    documento(3, 7, anterior + "-12-30", periodo + "-01-02", 1, "9999XYZ", "null");
    linea(31, 3, "AC1", "Arandela", 1, 2);
    documento(4, 7, periodo + "-05-01", siguiente + "-01-15", 1, nullptr, "null");
    linea(41, 4, "AB1", "Tornillo", 1, 100);
    documento(5, 8, periodo + "-04-01", periodo + "-04-02", 1, "1234ABC", "null");
    linea(51, 5, "AB2", "Tuerca", 2, 6);
}

}  // namespace pruebas
