// Lots on a copy of the company template: the lot-control listing over purchases and sales, the
// summary of production lots, an article's movements per lot and the lots a sales line can draw
// from. One small history of article A1 serves them all.
#include <gtest/gtest.h>

#include "ContabilidadPrueba.h"

namespace {

using pruebas::EmpresaContable;
using Filas = std::vector<QStringList>;

void Cabecera(EmpresaContable& e, const char* tabla, int documento, const QString& albaran, const QString& factura,
              const QString& fechaAlb, const QString& fechaFra, int codigo, const char* columnaFactura) {
    e.ejecuta(QStringLiteral("insert into %1( Documento, Periodo, Almacen, Codigo, Denominacion, Albaran, %2, FechaAlb, FechaFra )"
                             " values( %3, '2026', 1, %4, 'Tercero %4 con un nombre bastante largo', %5, %6, %7, %8 )")
                  .arg(QLatin1String(tabla), QLatin1String(columnaFactura))
                  .arg(documento)
                  .arg(codigo)
                  .arg(albaran, factura, fechaAlb, fechaFra));
}

void Linea(EmpresaContable& e, const char* tabla, int primario, int documento, const QString& lote, double unidades,
           const QString& articulo = "A1", const QString& fechaLote = "null") {
    const bool venta = QLatin1String(tabla) == QLatin1String("LinVentas");
    e.ejecuta(QStringLiteral("insert into %1( Primario, Documento, Periodo, Articulo, Denominacion, TipoIva, Iva, Unidades,"
                             " TotalUnidades, Precio, Importe, Lote%2 ) values( %3, %4, '2026', '%5',"
                             " 'Articulo con un texto de linea largo', '1', 21, %6, %6, 1, %6, %7%8 )")
                  .arg(QLatin1String(tabla), venta ? QStringLiteral(", FechaLote") : QString())
                  .arg(primario)
                  .arg(documento)
                  .arg(articulo)
                  .arg(unidades)
                  .arg(lote, venta ? ", " + fechaLote : QString()));
}

void Produccion(EmpresaContable& e, int primario, const char* articulo, const char* material, double in, double ex,
                const char* lote, const char* loteProduccion, const char* fecha) {
    e.ejecuta(QStringLiteral("insert into Produccion( Primario, Articulo, Material, InUnidades, ExUnidades, Lote,"
                             " LoteProduccion, FechaPro ) values( %1, '%2', '%3', %4, %5, '%6', '%7', '%8' )")
                  .arg(primario)
                  .arg(QLatin1String(articulo), QLatin1String(material))
                  .arg(in)
                  .arg(ex)
                  .arg(QLatin1String(lote), QLatin1String(loteProduccion), QLatin1String(fecha)));
}

// Lot L1 of A1 received on two dates (a delivery note later invoiced with an entry number, and an
// invoice without delivery note), L2 and a lot LZ that nets to zero on a delivery note, L9 on an
// invoice with neither entry nor supplier's number; sold from L1 on both receipt dates; used and
// made by production.
class EmpresaLotes : public ::testing::Test {
protected:
    EmpresaContable e;

    void SetUp() override {
        for (const char* a : {"A1", "P1", "M1"})
            e.ejecuta(QStringLiteral("insert into Articulos( CodigoArticulos, Denominacion, Stock, Periodo )"
                                     " values( '%1', 'Nombre %1', 'Si', '2026' )")
                          .arg(QLatin1String(a)));
        Cabecera(e, "CabCompras", 1, "'A00001'", "'E00001'", "'2026-01-10'", "'2026-02-10'", 7, "Entrada");
        Linea(e, "LinCompras", 1, 1, "'L1'", 5);
        Cabecera(e, "CabCompras", 2, "'A00002'", "null", "'2026-01-20'", "null", 7, "Entrada");
        Linea(e, "LinCompras", 2, 2, "'L2'", 4);
        Linea(e, "LinCompras", 3, 2, "''", 3);
        Linea(e, "LinCompras", 4, 2, "'LZ'", 2);
        Linea(e, "LinCompras", 5, 2, "'LZ'", -2);
        Cabecera(e, "CabCompras", 3, "null", "'E00003'", "null", "'2026-03-01'", 8, "Entrada");
        Linea(e, "LinCompras", 6, 3, "'L1'", 2);
        Cabecera(e, "CabCompras", 4, "null", "null", "null", "'2026-03-05'", 8, "Entrada");
        Linea(e, "LinCompras", 7, 4, "'L9'", 1);

        // A delivery note invoiced in April, and one not invoiced.
        Cabecera(e, "CabVentas", 1, "'V00001'", "'F00001'", "'2026-01-25'", "'2026-04-01'", 40, "Factura");
        Linea(e, "LinVentas", 1, 1, "'L1'", 3, "A1", "'2026-01-10'");
        Cabecera(e, "CabVentas", 2, "'V00002'", "null", "'2026-02-05'", "null", 41, "Factura");
        Linea(e, "LinVentas", 2, 2, "'L1'", 1, "A1", "'2026-03-01'");
        Linea(e, "LinVentas", 3, 2, "''", 6, "A1", "'2026-03-01'");

        Produccion(e, 1, "P1", "A1", 2, 4, "LP1", "L1", "2026-03-10");
        Produccion(e, 2, "P1", "M1", 3, 1, "LP1", "LM", "2026-03-10");
        Produccion(e, 3, "A1", "M1", 1, 6, "LA", "", "2026-03-12");
    }
};

// The header and line texts as the listing gets them: their first 30 characters.
const QString kNombre = "Tercero %1 con un nombre bastante largo";
const QString kArticulo = "Articulo con un texto de linea";

QStringList Control(const char* tipo, const char* albaran, const char* factura, const char* fecha, int codigo,
                    const char* lote, const char* unidades) {
    return {tipo, albaran, factura, fecha, QString::number(codigo), kNombre.arg(codigo).left(30), "A1", kArticulo, lote, unidades};
}

}  // namespace

TEST_F(EmpresaLotes, ControlUneComprasYVentasPorSusFechas) {
    // Delivery notes of January and February, invoices of January to March: the purchase with an
    // entry number goes by its invoice date; the sale invoiced in April is out even though its
    // delivery note is in.
    const QString rangos = "'2026-01-01', '2026-02-28', '2026-01-01', '2026-03-31', 0, 99, '', 'ZZ', '', 'ZZ'";
    EXPECT_EQ(e.filas(QStringLiteral("select * from prControlLotesCompras( %1 ) union all"
                                     " select * from prControlLotesVentas( %1 ) order by 9, 4, 10")
                          .arg(rangos)),
              (Filas{Control("V", "V00002", "", "05/02/26", 41, "L1", "1"),
                     Control("C", "A00001", "E00001", "10/02/26", 7, "L1", "5"),
                     Control("C", "", "E00003", "01/03/26", 8, "L1", "2"),
                     Control("C", "A00002", "", "20/01/26", 7, "L2", "4"),
                     Control("C", "A00002", "", "20/01/26", 7, "LZ", "-2"),
                     Control("C", "A00002", "", "20/01/26", 7, "LZ", "2")}));

    // Once its invoice date is in range the invoiced sale counts by that date.
    EXPECT_EQ(e.filas("select * from prControlLotesVentas( '2026-01-01', '2026-01-31', '2026-04-01', '2026-04-30',"
                      " 0, 99, '', 'ZZ', '', 'ZZ' )"),
              (Filas{Control("V", "V00001", "F00001", "01/04/26", 40, "L1", "3")}));
    // Purchase lot bounds are trimmed; customer and supplier bounds apply.
    EXPECT_EQ(e.filas(QStringLiteral("select ExLote, ExCodigo from prControlLotesCompras( '2026-01-01', '2026-02-28',"
                                     " '2026-01-01', '2026-03-31', 8, 8, '', 'ZZ', ' L1', ' L1' )")),
              (Filas{{"L1", "8"}}));
    EXPECT_EQ(e.filas("select count(*) from prControlLotesVentas( '2026-01-01', '2026-12-31', '2026-01-01', '2026-12-31',"
                      " 40, 40, '', 'ZZ', '', 'ZZ' )"),
              (Filas{{"1"}}));
}

TEST_F(EmpresaLotes, ResumenDeProduccionConSusMateriales) {
    const QString columnas = "ExFechaPro, ExArticulo, ExNombreArticulo, ExMaterial, ExNombreMaterial, ExGastadas,"
                             " ExProducidas, ExLoteProduccion, ExLote";
    // Only the first material row of a lot carries the units produced; each lot closes with a row
    // without article.
    EXPECT_EQ(e.filas(QStringLiteral("select %1 from prResumenLotes( '2026-01-01', '2026-12-31', '', 'ZZ', '', 'ZZ', '', 'ZZ' )")
                          .arg(columnas)),
              (Filas{{"10/03/26", "P1", "Nombre P1", "A1", "Nombre A1", "2", "5", "L1", "LP1"},
                     {"10/03/26", "P1", "Nombre P1", "M1", "Nombre M1", "3", "0", "LM", "LP1"},
                     {"10/03/26", "", "Nombre P1", "M1", "Nombre M1", "3", "0", "LM", "LP1"},
                     {"12/03/26", "A1", "Nombre A1", "M1", "Nombre M1", "1", "6", "", "LA"},
                     {"12/03/26", "", "Nombre A1", "M1", "Nombre M1", "1", "0", "", "LA"}}));
    // The material range narrows both the production records and the materials listed.
    EXPECT_EQ(e.filas(QStringLiteral("select %1 from prResumenLotes( '2026-01-01', '2026-12-31', '', 'ZZ', 'P1', 'P1',"
                                     " 'M1', 'M1' ) where ExArticulo <> ''")
                          .arg(columnas)),
              (Filas{{"10/03/26", "P1", "Nombre P1", "M1", "Nombre M1", "3", "1", "LM", "LP1"}}));
}

TEST_F(EmpresaLotes, MovimientosDeUnArticuloPorLote) {
    // Purchases in invoice-date order (the delivery note not invoiced first), dated by delivery note
    // where there is one; LZ nets to zero and is left out. The first row leaves the other
    // quantities empty, the rest read 0.
    EXPECT_EQ(e.filas("select ExArticulo, ExFecha, ExLote, ExCompras, ExVentas, ExProducidas, ExConsumidas"
                      " from prLotes( 'A1' )"),
              (Filas{{"A1", "20/01/26", "L2", "4", "", "", ""},
                     {"A1", "10/01/26", "L1", "5", "0", "0", "0"},
                     {"A1", "01/03/26", "L1", "2", "0", "0", "0"},
                     {"A1", "05/03/26", "L9", "1", "0", "0", "0"},
                     {"A1", "10/01/26", "L1", "0", "3", "0", "0"},
                     {"A1", "01/03/26", "L1", "0", "1", "0", "0"},
                     {"A1", "10/03/26", "L1", "0", "0", "0", "2"},
                     {"A1", "12/03/26", "LA", "0", "0", "6", "0"}}));
}

TEST_F(EmpresaLotes, ParaVenderPorFechaDeEntrada) {
    // L1 received on two dates is two lots, each matched only by the sales of its date; L9, invoiced
    // with neither entry nor supplier's number, is no lot to serve from.
    EXPECT_EQ(e.filas("select ExFecha, ExLote, ExCompras, ExVentas from prSacaLote( 'A1' )"),
              (Filas{{"10/01/26", "L1", "5", "3"},
                     {"20/01/26", "L2", "4", "0"},
                     {"20/01/26", "LZ", "0", "0"},
                     {"01/03/26", "L1", "2", "1"}}));
    // A supplier's invoice number is enough.
    e.ejecuta("update CabCompras set SuFactura = 'SU-9' where Documento = 4");
    EXPECT_EQ(e.valor("select ExCompras from prSacaLote( 'A1' ) where ExLote = 'L9'"), "1");
    // Units sold are read from Unidades, not TotalUnidades.
    e.ejecuta("update LinVentas set TotalUnidades = 9 where Primario = 2");
    EXPECT_EQ(e.valor("select ExVentas from prSacaLote( 'A1' ) where ExLote = 'L1' and ExFecha = '2026-03-01'"), "1");
}
