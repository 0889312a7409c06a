// The repair rebuilds of the document totals: they take every figure from the lines and headers
// again, clear what no line holds any more, and give the same rows however often they run. On a
// copy of the company template through plain SQL, as a second station would.
#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <string>
#include <vector>

#include "tests/ClienteServidor/Facturacion/schema/EsquemaPrueba.h"
#include "tests/support/EmpresaPrueba.h"

namespace {

using pruebas::Consulta;

std::string Fila(pruebas::EmpresaPrueba& e, const QString& sql) {
    const auto filas = Consulta(e.ruta(), sql);
    return filas.empty() ? std::string("ninguna") : filas.front().join(QLatin1Char(' ')).toStdString();
}

void Articulo(pruebas::EmpresaPrueba& e) {
    e.ejecuta("insert into Articulos( CodigoArticulos, Denominacion, Periodo, Stock ) values( 'A1', 'Articulo', '2026', 'Si' )");
}

// Sales ("Ventas") or purchase ("Compras") documents of article A1 in warehouse 1.
void Cabecera(pruebas::EmpresaPrueba& e, int documento, double tantoGeneral, int recargo, const char* factura = "null",
              const char* lado = "Ventas") {
    e.ejecuta(QString("insert into Cab%1( Documento, Periodo, Almacen, %2, FechaFra, TantoGeneral, RecEquivalencia )"
                      " values( %3, '2026', 1, %4, '2026-04-02', %5, %6 )")
                  .arg(QLatin1String(lado), QLatin1String(QLatin1String(lado) == QLatin1String("Ventas") ? "Factura" : "Entrada"))
                  .arg(documento)
                  .arg(QLatin1String(factura))
                  .arg(tantoGeneral)
                  .arg(recargo));
}

// A line whose stored amount may differ from units x price, as an old or broken line would.
void Linea(pruebas::EmpresaPrueba& e, int primario, int documento, const char* clase, double iva, double unidades,
           double precio, double importe, const char* referencia = "null", const char* lado = "Ventas") {
    const bool ventas = QLatin1String(lado) == QLatin1String("Ventas");
    e.ejecuta(QString("insert into Lin%1( Primario, Documento, Periodo, Articulo, TipoIva, Iva, Unidades, TotalUnidades,"
                      " Precio, Importe, Fecha%2 ) values( %3, %4, '2026', 'A1', '%5', %6, %7, %7, %8, %9, '0402'%10 )")
                  .arg(QLatin1String(lado), QLatin1String(ventas ? ", Referencia" : ""))
                  .arg(primario)
                  .arg(documento)
                  .arg(QLatin1String(clase))
                  .arg(iva)
                  .arg(unidades)
                  .arg(precio)
                  .arg(importe)
                  .arg(ventas ? QStringLiteral(", ") + QLatin1String(referencia) : QString()));
}

// Warehouse 1 of A1 alone, with units bought; then 10 initial units. The warehouse rows are made
// first because a new one carries its initial units over to the stock row.
void Existencias(pruebas::EmpresaPrueba& e, double comprasAlmacen) {
    e.ejecuta("delete from MultiAlmacen where Articulo = 'A1'");
    e.ejecuta("insert into MultiAlmacen( Articulo, Almacen, Periodo ) values( 'A1', 1, '2026' )");
    e.ejecuta(QString("update MultiAlmacen set Compras = %1 where Articulo = 'A1'").arg(comprasAlmacen));
    e.ejecuta("update Stocks set UnidadesI = 10 where CodigoStocks = 'A1' and Periodo = '2026'");
}

const char* const kClases =
    "select Importe1, DtoGeneral1, Base1, Iva1, Re1, Total1, Importe2, DtoGeneral2, Base2, Iva2, Total2,"
    " Importe3, Base3, Total3, Importe5, Iva5, Re5, Total5, Ivas, Recs, Totales, Liquido, SumaUnidades"
    " from TotVentas where Documento = %1";

std::vector<QStringList> Todo(pruebas::EmpresaPrueba& e, const char* tabla = "TotVentas") {
    return Consulta(e.ruta(), QString("select * from %1 order by Documento").arg(QLatin1String(tabla)));
}

}  // namespace

TEST(EmpresaTotalesReparacion, ReconstruyeCadaFilaDeTotalesYBorraLoQueNingunaLineaSostiene) {
    pruebas::EmpresaPrueba e;
    Articulo(e);
    // Classes 1 and 2 with a general discount of 10 %.
    Cabecera(e, 1, 10, 0);
    Linea(e, 1, 1, "1", 21, 1, 100, 100);
    Linea(e, 2, 1, "2", 10, 1, 50, 50);
    // Surcharge customer, classes 1 and 5 each on the rate of its totals row; the class-1 line
    // was stored without its amount, which the rebuild works out again.
    Cabecera(e, 2, 0, 1);
    Linea(e, 3, 2, "1", 21, 2, 50, 0);
    Linea(e, 4, 2, "5", 4, 1, 200, 200);
    // The same lines without surcharge.
    Cabecera(e, 3, 0, 0);
    Linea(e, 5, 3, "1", 21, 2, 50, 100);
    Linea(e, 6, 3, "5", 4, 1, 200, 200);
    e.ejecuta("update TotVentas set TRe1 = 5.2, TRe5 = 0.5 where Documento in ( 2, 3 )");
    // A document without lines.
    Cabecera(e, 4, 0, 0);

    // Stale figures: a class-3 amount no line holds, a wrong class-1 amount, wrong unit sums, and
    // a document without lines that still shows totals.
    e.ejecuta("update TotVentas set Importe3 = 77, Base3 = 77, Total3 = 77, SumaUnidades = 99 where Documento in ( 1, 2 )");
    e.ejecuta("update TotVentas set Importe1 = 999 where Documento = 1");
    e.ejecuta("update TotVentas set Importe1 = 50, Base1 = 50, Total1 = 50, Totales = 50 where Documento = 4");

    std::vector<QStringList> primera;
    for (int vez = 0; vez < 2; ++vez) {
        SCOPED_TRACE(vez);
        e.ejecuta("execute procedure prTotalesTotVentas");
        EXPECT_EQ(Fila(e, QString(kClases).arg(1)),
                  "100 10 90 18,9 0 108,9 50 5 45 4,5 49,5 0 0 0 0 0 0 0 23,4 0 158,4 158,4 2");
        EXPECT_EQ(Fila(e, QString(kClases).arg(2)),
                  "100 0 100 21 5,2 126,2 0 0 0 0 0 0 0 0 200 8 1 209 29 6,2 335,2 335,2 3");
        EXPECT_EQ(Fila(e, QString(kClases).arg(3)),
                  "100 0 100 21 0 121 0 0 0 0 0 0 0 0 200 8 0 208 29 0 329 329 3");
        EXPECT_EQ(Fila(e, QString(kClases).arg(4)), "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0");
        EXPECT_EQ(Fila(e, "select Importe from LinVentas where Primario = 3"), "100");
        if (vez == 0)
            primera = Todo(e);
        else
            EXPECT_EQ(Todo(e), primera);
    }
}

TEST(EmpresaTotalesReparacion, LasCifrasDeVentasSeRehacenDesdeLasLineasYLaIdentidadDeStock) {
    pruebas::EmpresaPrueba e;
    Articulo(e);
    Existencias(e, 12);
    e.ejecuta("update Stocks set UnidadesC = 5 where CodigoStocks = 'A1' and Periodo = '2026'");
    e.ejecuta("insert into Stocks( CodigoStocks, Periodo ) values( 'A1', '2027' )");
    Cabecera(e, 1, 0, 0);
    Linea(e, 1, 1, "1", 21, 8, 5, 40);
    // Counters spoilt by hand, a class-3 amount without lines, and sales in the next period's row.
    e.ejecuta("update Stocks set UnidadesV = 99, PrecioV = 99, UnidadesA = 50 where CodigoStocks = 'A1' and Periodo = '2026'");
    e.ejecuta("update Stocks set UnidadesV = 3, PrecioV = 3 where CodigoStocks = 'A1' and Periodo = '2027'");
    e.ejecuta("update MultiAlmacen set Ventas = 99, Actuales = 50 where Articulo = 'A1'");
    e.ejecuta("update TotVentas set Importe1 = 999, Importe3 = 77 where Documento = 1");

    for (int vez = 0; vez < 2; ++vez) {
        SCOPED_TRACE(vez);
        e.ejecuta("execute procedure prTotalesVentas( 21, 10, 4, 0, 0 )");
        // 10 initial + 5 bought - 8 sold; the warehouse 12 bought - 8 sold.
        EXPECT_EQ(Fila(e, "select UnidadesV, PrecioV, UnidadesA from Stocks where CodigoStocks = 'A1' and Periodo = '2026'"),
                  "8 40 7");
        EXPECT_EQ(Fila(e, "select UnidadesV, PrecioV, UnidadesA from Stocks where CodigoStocks = 'A1' and Periodo = '2027'"),
                  "0 0 0");
        EXPECT_EQ(Fila(e, "select Ventas, Actuales from MultiAlmacen where Articulo = 'A1'"), "8 4");
        EXPECT_EQ(Fila(e, "select Importe1, TIva1, Importe3, Base1, Iva1, Totales from TotVentas where Documento = 1"),
                  "40 21 0 40 8,4 48,4");
    }
}

TEST(EmpresaTotalesReparacion, LaFacturaAgrupadaRedondeaCadaGrupoDeLineas) {
    struct Caso {
        const char* decimales;  // value of the item, null when there is none
        double precioSegunda;   // the second line's price: equal to the first one's keeps one group
        const char* importe1;
    };
    const Caso casos[] = {
        {nullptr, 1.004, "2,01"},  // one group: 2.008 rounded, not 1.00 + 1.00
        {nullptr, 2.008, "2"},     // two groups, each rounded on its own
        {"3", 1.004, "2,008"},
        {"0", 1.004, "2,01"},      // an item of 0 keeps the 2 decimals of the sales screens
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(QString("%1 %2").arg(QLatin1String(c.decimales ? c.decimales : "-")).arg(c.precioSegunda).toStdString());
        pruebas::EmpresaPrueba e;
        Articulo(e);
        if (c.decimales)
            e.ejecuta(QString("insert into Configuracion( Usuario, CodigoItem, ValorItem ) values( 'SYSDBA', 'DecimalImporteLV', '%1' )")
                          .arg(QLatin1String(c.decimales)));
        Cabecera(e, 1, 0, 0, "'F00001'");
        Linea(e, 1, 1, "1", 21, 1, 1.004, 1.004, "'R1'");
        Linea(e, 2, 1, "1", 21, 1, c.precioSegunda, 1.004, "'R1'");
        e.ejecuta("update TotVentas set Importe3 = 5 where Documento = 1");
        for (int vez = 0; vez < 2; ++vez) {
            e.ejecuta("execute procedure prTotalesAgrupados( '2026', 'F00001' )");
            EXPECT_EQ(Fila(e, "select Importe1, Importe3, Importes, Base1 from TotVentas where Documento = 1"),
                      QString("%1 0 %1 %1").arg(QLatin1String(c.importe1)).toStdString());
        }
    }
}

TEST(EmpresaTotalesReparacion, LasComprasSeRehacenComoLasVentas) {
    pruebas::EmpresaPrueba e;
    Articulo(e);
    Existencias(e, 0);
    Cabecera(e, 1, 10, 0, "'000001'", "Compras");
    Linea(e, 1, 1, "1", 21, 4, 25, 100, "null", "Compras");
    Linea(e, 2, 1, "2", 10, 1, 50, 50, "null", "Compras");
    Cabecera(e, 2, 0, 0, "'000002'", "Compras");
    e.ejecuta("update Stocks set UnidadesC = 99, PrecioC = 99, UnidadesA = 50 where CodigoStocks = 'A1'");
    e.ejecuta("update MultiAlmacen set Compras = 99, Actuales = 50 where Articulo = 'A1'");
    e.ejecuta("update TotCompras set Importe1 = 999, Importe3 = 77, Base3 = 77, Total3 = 77");

    const char* const kTotales = "select Importe1, DtoGeneral1, Base1, Iva1, Total1, Importe2, DtoGeneral2, Base2, Iva2, Total2,"
                                 " Importe3, Total3, Ivas, Totales, Liquido from TotCompras where Documento = %1";
    for (int vez = 0; vez < 2; ++vez) {
        SCOPED_TRACE(vez);
        e.ejecuta("execute procedure prTotalesCompras( 21, 10, 4, 0, 0 )");
        // 150 for 5 units: 30 each; 10 initial + 5 bought.
        EXPECT_EQ(Fila(e, "select UnidadesC, PrecioC, PrecioUltimaC, PrecioUltimaCP, PrecioMedioC, UnidadesA from Stocks"
                          " where CodigoStocks = 'A1' and Periodo = '2026'"),
                  "5 150 30 30 30 15");
        EXPECT_EQ(Fila(e, "select Compras, Actuales from MultiAlmacen where Articulo = 'A1'"), "5 5");
        EXPECT_EQ(Fila(e, QString(kTotales).arg(1)), "100 10 90 18,9 108,9 50 5 45 4,5 49,5 0 0 23,4 158,4 158,4");
        EXPECT_EQ(Fila(e, "select Importe3, Total3 from TotCompras where Documento = 2"), "0 0");
    }

    e.ejecuta("update TotCompras set Importe1 = 999, Importe3 = 77, Base3 = 77, Total3 = 77");
    std::vector<QStringList> primera;
    for (int vez = 0; vez < 2; ++vez) {
        SCOPED_TRACE(vez);
        e.ejecuta("execute procedure prTotalesTotCompras");
        EXPECT_EQ(Fila(e, QString(kTotales).arg(1)), "100 10 90 18,9 108,9 50 5 45 4,5 49,5 0 0 23,4 158,4 158,4");
        EXPECT_EQ(Fila(e, QString(kTotales).arg(2)), "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0");
        if (vez == 0)
            primera = Todo(e, "TotCompras");
        else
            EXPECT_EQ(Todo(e, "TotCompras"), primera);
    }
}
