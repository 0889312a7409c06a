// A small stock fixture on a company copy: warehouses, articles with their global and per-warehouse
// counters of the working period, written straight into the tables.
#pragma once

#include <QString>

#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "tests/support/ModulosPrueba.h"

namespace pruebas {

// Tests derive from this fixture and call its helpers after SetUp. Every helper writes or reads
// rows of the period stored in periodo.
class ConStockEmpresa : public ConModulosEmpresa {
protected:
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        // Runs after the base SetUp, so the period is the one the loaded modules hold.
        periodo = TAp().Periodo;
    }

    // The upsert on the code renames an existing warehouse rather than adding a second row.
    void Almacen(int codigo, const QString& nombre) {
        empresa.ejecuta(QString("update or insert into Almacenes( CodigoAlmacenes, Denominacion ) values( %1, '%2' ) "
                                "matching( CodigoAlmacenes )")
                            .arg(codigo)
                            .arg(nombre));
    }
    // A null denominacion becomes "Articulo <code>", while an empty one is kept as ''. Each
    // article is stocked, not obsolete, and gets the reference "R" followed by its code.
    void Articulo(const QString& codigo, const QString& familia = "F1", int proveedor = 1, const QString& ubicacion = "",
                  const QString& denominacion = QString()) {
        empresa.ejecuta(QString("insert into Articulos( CodigoArticulos, Denominacion, Periodo, Stock, Proveedor1, "
                                "Familia, Referencia, Ubicacion, Obsoleto ) values( '%1', '%2', '%3', 'Si', %4, '%5', "
                                "'R%1', '%6', 'No' )")
                            .arg(codigo, denominacion.isNull() ? "Articulo " + codigo : denominacion, periodo)
                            .arg(proveedor)
                            .arg(familia, ubicacion));
    }
    // The global counters of the article in the period.
    void Stock(const QString& articulo, double actuales, double precio = 2, double iniciales = 0) {
        // The stock value is units times price. For example -3 units at the default price of 2
        // store PrecioA -6.
        empresa.ejecuta(QString("update or insert into Stocks( CodigoStocks, Periodo, UnidadesA, PrecioUltimaC, "
                                "UnidadesI, PrecioA ) values( '%1', '%2', %3, %4, %5, %6 ) matching( CodigoStocks, Periodo )")
                            .arg(articulo, periodo)
                            .arg(actuales)
                            .arg(precio)
                            .arg(iniciales)
                            .arg(actuales * precio));
    }
    // Twice: a new warehouse row starts with its counters at zero, whatever it was given.
    void Multi(const QString& articulo, int almacen, double actuales, double minimos = 0) {
        // The first pass inserts the row. The second finds it by article, warehouse and period and
        // writes the given figures into it.
        for (int vez = 0; vez < 2; ++vez)
            empresa.ejecuta(QString("update or insert into MultiAlmacen( Articulo, Almacen, Periodo, Actuales, Minimos ) "
                                "values( '%1', %2, '%3', %4, %5 ) matching( Articulo, Almacen, Periodo )")
                            .arg(articulo)
                            .arg(almacen)
                            .arg(periodo)
                            .arg(actuales)
                            .arg(minimos));
    }
    // The global current units of the article in the working period.
    double Global(const QString& articulo) {
        return empresa.numero(QString("select UnidadesA from Stocks where CodigoStocks = '%1' and Periodo = '%2'")
                                  .arg(articulo, periodo));
    }
    // Only the working period's row counts, so a row of another period for the same article and
    // warehouse is ignored.
    double EnAlmacen(const QString& articulo, int almacen) {
        return empresa.numero(QString("select Actuales from MultiAlmacen where Articulo = '%1' and Almacen = %2 and "
                                      "Periodo = '%3'")
                                  .arg(articulo)
                                  .arg(almacen)
                                  .arg(periodo));
    }

    // Set in SetUp and spliced into every helper's SQL as text.
    QString periodo;
};

}  // namespace pruebas
