// The company every stock-movement test starts from: three warehouses, a few articles with their
// stock rows of the period and, per test, their warehouse counters; helpers that read the counters
// back with plain SQL.
#pragma once

#include <QString>
#include <QStringList>

#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "tests/support/ModulosPrueba.h"

namespace pruebas {

class EmpresaStock : public ConModulosEmpresa {
protected:
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        periodo = TAp().Periodo;
        for (int a = 1; a <= 3; ++a)
            empresa.ejecuta(QString("update or insert into Almacenes( CodigoAlmacenes, Denominacion ) values( %1, "
                                    "'Almacen %1' ) matching( CodigoAlmacenes )")
                                .arg(a));
    }
    // The article with its stock row of the period; warehouse rows only where a test puts them.
    void Articulo(const QString& codigo, const QString& barras = QString(), const QString& producto = "No") {
        empresa.ejecuta(QString("insert into Articulos( CodigoArticulos, Denominacion, Barras, Producto, Stock, Periodo )"
                                " values( '%1', 'Nombre %1', %2, '%3', 'Si', '%4' )")
                            .arg(codigo, barras.isEmpty() ? "null" : "'" + barras + "'", producto, periodo));
        empresa.ejecuta("delete from MultiAlmacen where Articulo = '" + codigo + "'");
        empresa.ejecuta(QString("update or insert into Stocks( CodigoStocks, Periodo ) values( '%1', '%2' ) "
                                "matching( CodigoStocks, Periodo )")
                            .arg(codigo, periodo));
    }
    // The warehouse row: the insert trigger zeroes the counters, so they are set after.
    void Almacen(const QString& articulo, int almacen, double actuales) {
        empresa.ejecuta(QString("insert into MultiAlmacen( Articulo, Almacen, Periodo ) values( '%1', %2, '%3' )")
                            .arg(articulo)
                            .arg(almacen)
                            .arg(periodo));
        empresa.ejecuta(QString("update MultiAlmacen set Actuales = %1 where Articulo = '%2' and Almacen = %3 and "
                                "Periodo = '%4'")
                            .arg(actuales)
                            .arg(articulo)
                            .arg(almacen)
                            .arg(periodo));
    }
    void Global(const QString& articulo, double unidades) {
        empresa.ejecuta(QString("update Stocks set UnidadesI = %1, UnidadesA = %1 where CodigoStocks = '%2' and "
                                "Periodo = '%3'")
                            .arg(unidades)
                            .arg(articulo, periodo));
    }
    double Actuales(const QString& articulo, int almacen) {
        return empresa.numero(QString("select Actuales from MultiAlmacen where Articulo = '%1' and Almacen = %2 and "
                                      "Periodo = '%3'")
                                  .arg(articulo)
                                  .arg(almacen)
                                  .arg(periodo));
    }
    // Entradas, Salidas and Actuales of the warehouse row, as "e|s|a".
    QString Contadores(const QString& articulo, int almacen) {
        QStringList r;
        for (const char* c : {"Entradas", "Salidas", "Actuales"})
            r << QString::number(empresa.numero(QString("select %1 from MultiAlmacen where Articulo = '%2' and Almacen = %3 "
                                                        "and Periodo = '%4'")
                                                    .arg(QLatin1String(c), articulo)
                                                    .arg(almacen)
                                                    .arg(periodo)));
        return r.join('|');
    }
    double UnidadesA(const QString& articulo) {
        return empresa.numero(
            QString("select UnidadesA from Stocks where CodigoStocks = '%1' and Periodo = '%2'").arg(articulo, periodo));
    }
    QString periodo;
};

}  // namespace pruebas
