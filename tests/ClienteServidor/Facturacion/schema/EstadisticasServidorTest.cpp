// The sales and production statistics on a copy of the company template, with invoices, orders,
// production orders and production rows written through plain SQL as a second station would: the
// rows each procedure gives and the groups the statistics screens make of them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ContabilidadPrueba.h"

namespace {

using pruebas::EmpresaContable;
using Lista = std::vector<std::string>;

// Rows of a query, each as its columns joined by "|", with "." as decimal separator.
Lista Texto(EmpresaContable& e, const QString& sql) {
    // The comma swap runs on the whole joined line, so a comma inside a text column turns into a
    // point too.
    Lista r;
    for (const QStringList& f : e.filas(sql))
        r.push_back(f.join(QLatin1Char('|')).replace(QLatin1Char(','), QLatin1Char('.')).toStdString());
    return r;
}

// Builds a YYYY-MM-DD text from the column, so dates compare as strings whatever format the row
// reader uses. A null column makes the whole expression null, which reads back as an empty field,
// as in the Moldes detail rows.
QString Dia(const char* columna) {
    return QStringLiteral("extract( year from %1 ) || '-' || lpad( extract( month from %1 ), 2, '0' ) || '-' ||"
                          " lpad( extract( day from %1 ), 2, '0' )")
        .arg(QLatin1String(columna));
}

// A sales header of 2026 unless told otherwise; the columns and values are appended as given.
void Cabecera(EmpresaContable& e, int documento, const QString& columnas, const QString& valores,
              const char* periodo = "2026") {
    // Columns and values are spliced in verbatim, so text values must carry their own quotes;
    // Documento and Periodo always come first.
    e.ejecuta(QStringLiteral("insert into CabVentas( Documento, Periodo, %1 ) values( %2, '%3', %4 )")
                  .arg(columnas)
                  .arg(documento)
                  .arg(QString::fromLatin1(periodo), valores));
}

// Units go into both Unidades and TotalUnidades, and Precio and Importe both receive importe
// divided by unidades, e.g. 10 units for 100 give 10 in each; unidades must not be zero.
void Linea(EmpresaContable& e, int primario, int documento, const char* articulo, double unidades, double importe,
           const char* texto = "Linea", const char* periodo = "2026") {
    e.ejecuta(QStringLiteral("insert into LinVentas( Primario, Documento, Periodo, Articulo, Denominacion, TipoIva, Iva,"
                             " Unidades, TotalUnidades, Precio, Importe ) values( %1, %2, '%3', '%4', '%5', '1', 21,"
                             " %6, %6, %7, %7 )")
                  .arg(primario)
                  .arg(documento)
                  .arg(QString::fromLatin1(periodo), QString::fromLatin1(articulo), QString::fromLatin1(texto))
                  .arg(unidades)
                  .arg(importe / unidades));
}

// A SYSDBA row is the company's own item, while a row under another user is that user's, as SetUp
// sets both to show.
void Item(EmpresaContable& e, const char* usuario, const char* item, const char* valor) {
    e.ejecuta(QStringLiteral("insert into Configuracion( Usuario, CodigoItem, ValorItem ) values( '%1', '%2', '%3' )")
                  .arg(QString::fromLatin1(usuario), QString::fromLatin1(item), QString::fromLatin1(valor)));
}

}  // namespace

TEST(EmpresaEstadisticas, ComisionDeMontadoresPorCategoriaYNumeroDeMontadores) {
    EmpresaContable e;
    // Fitters 01 (Oficial), 02 (Peon) and 03 (neither: the article's commission).
    for (const char* m : {"1|Oficial", "2|Peon", "3|Ayudante"}) {
        const QStringList p = QString::fromLatin1(m).split(QLatin1Char('|'));
        // PobEnvio carries each fitter's category, which the procedure gives back as ExCategoria.
        e.ejecuta(QStringLiteral("insert into Cuentas( CodigoCuentas, Denominacion, PobEnvio, Periodo )"
                                 " values( '46500000%1', 'Montador %1', '%2', '2026' )")
                      .arg(p[0], p[1]));
    }
    // Only A1 applies its commission of 2, so B1's line never appears, and fitter 03, whose
    // category is neither Oficial nor Peon, takes the article's 2.
    e.ejecuta("insert into Articulos( CodigoArticulos, Denominacion, Comision, AplicaComision )"
              " values( 'A1', 'Puerta', 2, 'Si' )");
    e.ejecuta("insert into Articulos( CodigoArticulos, Denominacion, Comision, AplicaComision )"
              " values( 'B1', 'Sin comision', 2, 'No' )");
    // Two fitters on the first invoice, three on the second; the third is out of the dates.
    Cabecera(e, 1, "Factura, FechaFra, Montadores", "'000001', '2026-02-10', '0102'");
    Cabecera(e, 2, "Factura, FechaFra, Montadores", "'000002', '2026-02-11', '010203'");
    Cabecera(e, 3, "Factura, FechaFra, Montadores", "'000003', '2026-04-01', '01'");
    // Invoice 2 splits A1 over lines of 6 and 4 units, and the expected output has one row per
    // fitter for that invoice with their sum, 10.
    Linea(e, 1, 1, "A1", 10, 100, "Puerta");
    Linea(e, 2, 1, "B1", 5, 50, "Sin comision");
    Linea(e, 3, 2, "A1", 6, 60, "Puerta");
    Linea(e, 4, 2, "A1", 4, 40, "Puerta");
    Linea(e, 5, 3, "A1", 1, 10, "Puerta");

    // Traced: 10 units at 1.3 with ratio 1 give 13 on invoice 1. On invoice 2, with three fitters,
    // the ratio 0.8 gives 10.4 for 01, 9.6 for 02 and 16 for 03 at the article's 2. The April
    // invoice falls outside the dates.
    EXPECT_EQ(Texto(e, "select ExMontador, ExNombreMontador, ExArticulo, ExDenominacion, ExTotalUnidades, ExComision,"
                       " ExFactura, ExRatio, Round( ExImporte, 2 ), ExCategoria"
                       " from PrComisionMontador( '2026-01-01', '2026-03-31' ) order by ExMontador, ExFactura"),
              (Lista{"01|Montador 1|A1|Puerta|10|1.3|000001|1|13|Oficial",
                           "01|Montador 1|A1|Puerta|10|1.3|000002|0.8|10.4|Oficial",
                           "02|Montador 2|A1|Puerta|10|1.2|000001|1|12|Peon",
                           "02|Montador 2|A1|Puerta|10|1.2|000002|0.8|9.6|Peon",
                           "03|Montador 3|A1|Puerta|10|2|000002|0.8|16|Ayudante"}));
}

// One order of the mould P1 with its production: an operation of 90 minutes at 20.00 an hour on
// the press, a typed material on no machine and an untyped one on the press.
class EmpresaEstadisticasProduccion : public ::testing::Test {
protected:
    void SetUp() override {
        // Only the SYSDBA item marks OPE as the operation type; OP1 keeps that type in the results
        // despite user 1's row.
        Item(e, "SYSDBA", "TipoArticuloOperacionFA", "OPE");
        Item(e, "1", "TipoArticuloOperacionFA", "OTRO");  // a user's own row is not the company's
        e.ejecuta("insert into Articulos( CodigoArticulos, Denominacion, TipoPro ) values( 'OP1', 'Prensado', 'OPE' )");
        e.ejecuta("insert into Articulos( CodigoArticulos, Denominacion, TipoPro ) values( 'M1', 'Chapa', 'MAT' )");
        e.ejecuta("insert into Articulos( CodigoArticulos, Denominacion ) values( 'M2', 'Tornillos' )");
        e.ejecuta("insert into Articulos( CodigoArticulos, Denominacion ) values( 'P1', 'Molde' )");
        // Rows made on machine 4 show the machine's name in place of the article's, as OP1 and M2
        // do in the Moldes output, while M1 on machine 0 keeps Chapa.
        e.ejecuta("insert into MaquinasPro( CodigoMaquina, Denominacion ) values( 4, 'Prensa' )");

        // Order 000010 supplies the customer and the production and delivery dates repeated on its
        // rows.
        e.ejecuta("insert into CabPedidosVentas( Documento, Pedido, Codigo, Denominacion, FechaDeProduccion,"
                  " FechaEntregaPedido ) values( 1, '000010', 7, 'Cliente Moldes', '2026-03-01', '2026-03-20' )");
        e.ejecuta("insert into LinPedidosVentas( Primario, Documento, Producto, Denominacion, Pedidas )"
                  " values( 1, 1, 'P1', 'Molde grande', 2 )");
        // An order raised from it, outside the dates: it prices the mould and is not listed.
        e.ejecuta("insert into CabPedidosVentas( Documento, Pedido, PedidoPro, Codigo, FechaDeProduccion,"
                  " FechaEntregaPedido ) values( 2, '000020', '000010', 7, '2026-06-01', '2026-06-20' )");
        e.ejecuta("insert into LinPedidosVentas( Primario, Documento, Producto, Importe ) values( 2, 2, 'P1', 150 )");

        // Each row is InUnidades at PrecioCoste on a line and machine. The last row belongs to
        // production order 000002, which Moldes leaves out with its order range 000001 to 000001,
        // and which SoloPro takes in with 000001 to 000002.
        const char* const produccion =
            "insert into Produccion( Primario, PedidoOrigen, OrdenProduccion, Producto, Material, Denominacion,"
            " InUnidades, PrecioCoste, Linea, Maquina ) values( %1 )";
        for (const char* v : {"1, '000010', '000001', 'P1', 'OP1', 'Prensado', 90, 20, 1, 4",
                              "2, '000010', '000001', 'P1', 'M1', 'Chapa', 3, 2.5, 1, 0",
                              "3, '000010', '000001', 'P1', 'M2', 'Tornillos', 1, 4, 1, 4",
                              "4, '000010', '000002', 'P1', 'M2', 'Tornillos', 100, 4, 1, 4"})
            e.ejecuta(QString::fromLatin1(produccion).arg(QString::fromLatin1(v)));
    }

    EmpresaContable e;
};

TEST_F(EmpresaEstadisticasProduccion, MoldesDaElPedidoSusOperacionesYSusMateriales) {
    // The header row carries the order date, the mould amount and type V, while the production
    // rows carry only the delivery date. Costs come out negative: 90 minutes at 20 an hour give
    // -30, 3 × 2.5 give -7.5 and 1 × 4 give -4.
    EXPECT_EQ(Texto(e, "select ExPedido, " + Dia("ExFecha") + ", ExCodigo, ExNombreCliente, ExArticulo, ExNombreArticulo,"
                       " ExUnidades, ExImporte, ExTipo, ExLinea, ExMaquina, " + Dia("ExFechaEntrega") +
                       " from prEstadisticaMoldes( '000001', '000015', 'A', 'Z', '2026-01-01', '2026-12-31',"
                       " '2026-01-01', '2026-12-31', 1, 9, '000001', '000001' )"),
              (Lista{"000010|2026-03-01|7|Cliente Moldes|P1|P--Molde grande|2|150|V|||2026-03-20",
                           "000010||7|Cliente Moldes|OP1|Prensa|90|-30|OPE|1|4|2026-03-20",
                           "000010||7|Cliente Moldes|M1|Chapa|3|-7.5|MAT|1|0|2026-03-20",
                           "000010||7|Cliente Moldes|M2|Prensa|1|-4||1|4|2026-03-20"}));

    // SoloPro sums each material over both production orders without turning minutes into hours:
    // 90 × 20 give -1800, and M2's 1 + 100 units at 4 give -404. Names stay those of the articles
    // and order and type stay empty.
    EXPECT_EQ(Texto(e, "select ExArticulo, ExNombreArticulo, ExUnidades, ExImporte, ExPedido, ExTipo"
                       " from prEstadisticaMoldesSoloPro( '', '', 'P1', 'P1', null, null, 0, 0, '000001', '000002' )"
                       " order by ExArticulo"),
              (Lista{"M1|Chapa|3|-7.5||", "M2|Tornillos|101|-404||", "OP1|Prensado|90|-1800||"}));
}

TEST_F(EmpresaEstadisticasProduccion, LineasYMaquinasComparanLoPedidoConLoProducido) {
    // HoraEntrega 9.5 comes back unchanged as ExHora.
    e.ejecuta("insert into CabOrdenPro( Documento, Orden, PedidoOrigen, Codigo, Denominacion, FechaEntrega, HoraEntrega )"
              " values( 1, '000001', '000010', 7, 'Cliente Moldes', '2026-03-20', 9.5 )");
    const char* const linea = "insert into LinOrdenPro( Primario, Documento, Producto, Denominacion, Linea, Maquina,"
                              " Unidades, Acabada ) values( %1 )";
    // The expected row counts 91 produced, OP1's 90 plus M2's 1 on machine 4 in production order
    // 000001; M1 on machine 0 and the 100 of order 000002 are not in it.
    for (const char* v : {"1, 1, 'P1', 'Molde grande', 1, 4, 2, 'No'", "2, 1, 'P1', 'Molde grande', 1, 4, 3, null",
                          "3, 1, 'P1', 'Acabado', 1, 4, 5, 'Si'", "4, 1, 'P1', 'Otra linea', 2, 4, 1, ''"})
        e.ejecuta(QString::fromLatin1(linea).arg(QString::fromLatin1(v)));

    EXPECT_EQ(Texto(e, "select ExPedido, ExPedidas, ExLinea, ExMaquina, ExReales, ExCodigo, " + Dia("ExFecha") +
                       ", ExHora, ExOrden, ExDenominacion, ExProducto, ExNombreProducto"
                       " from prEstadisticaLineasMaquinas( '000001', '000099', 1, 9, '000001', '000001', '', '',"
                       " '2026-03-01', '2026-03-31', 1, 1, 0, 9 )"),
              Lista{"000010|5|1|4|91|7|2026-03-20|9.5|000001|Cliente Moldes|P1|Molde grande"});
}

TEST(EmpresaEstadisticas, NegativosComparaElAnoConElAnteriorHastaElMes) {
    EmpresaContable e;
    e.ejecuta("insert into Articulos( CodigoArticulos, Denominacion ) values( 'A1', 'Uno' )");
    struct Venta {
        int documento;
        int cliente;
        const char* periodo;
        const char* factura;
        const char* fechaFra;
        const char* fechaAlb;
        double importe;
    };
    // Customer 7 fell from 100 to 60 + 20 (a delivery note not invoiced); customer 8 rose from 80
    // to 100, its May invoice of last year being out of the months.
    for (const Venta& v : {Venta{1, 7, "2025", "000001", "2025-02-10", "2025-02-09", 100},
                           Venta{2, 7, "2026", "000001", "2026-02-10", "2026-02-09", 60},
                           Venta{3, 7, "2026", "", "null", "2026-03-05", 20},
                           Venta{4, 8, "2025", "000002", "2025-02-10", "2025-02-09", 80},
                           Venta{5, 8, "2025", "000003", "2025-05-10", "2025-05-09", 500},
                           Venta{6, 8, "2026", "000002", "2026-03-31", "2026-03-30", 100},
                           Venta{7, 8, "2026", "", "null", "2026-04-01", 900}}) {
        // The text "null" becomes an unquoted SQL null, so delivery notes not invoiced get no
        // invoice date; any other date is quoted.
        const QString fra = QString::fromLatin1(v.fechaFra) == "null" ? QStringLiteral("null")
                                                                      : QStringLiteral("'%1'").arg(QString::fromLatin1(v.fechaFra));
        Cabecera(e, v.documento, "Codigo, Denominacion, ReferenciaCliente, Factura, FechaFra, FechaAlb",
                 QStringLiteral("%1, 'Cliente %1', 3, '%2', %3, '%4'")
                     .arg(v.cliente)
                     .arg(QString::fromLatin1(v.factura), fra, QString::fromLatin1(v.fechaAlb)),
                 v.periodo);
        // One unit per line, so Precio and Importe each equal the sale's amount.
        Linea(e, v.documento, v.documento, "A1", 1, v.importe, "Uno", v.periodo);
    }
    // %1 takes an optional having clause. Customer 7 sums 60 + 20 = 80 against 100, and customer 8
    // sums 100 against 80, since April's 900 also falls past month 3.
    const QString grupos = "select ExCodigoCliente, ExDenominacion, ExReferenciaCliente, ExCodigoArticulos,"
                           " ExNombreArticulo, sum( ExImporteActual ), sum( ExImporteAnterior )"
                           " from prNegativos( '2026', 3 ) group by 1, 2, 3, 4, 5 %1 order by 1";
    EXPECT_EQ(Texto(e, grupos.arg("")), (Lista{"7|Cliente 7|3|A1|Uno|80|100", "8|Cliente 8|3|A1|Uno|100|80"}));
    // The listing keeps the drops.
    EXPECT_EQ(Texto(e, grupos.arg("having sum( ExImporteActual ) < sum( ExImporteAnterior )")),
              Lista{"7|Cliente 7|3|A1|Uno|80|100"});
    // Every row carries its amount in one column and 0 in the other.
    EXPECT_EQ(e.valor("select count(*) from prNegativos( '2026', 3 ) where ExImporteActual <> 0 and ExImporteAnterior <> 0"
                      " or ExImporteActual is null or ExImporteAnterior is null"),
              QStringLiteral("0"));
}

TEST(EmpresaEstadisticas, VentasPorHorasDaLaComidaPorLaHoraDeLaFactura) {
    EmpresaContable e;
    e.ejecuta("insert into Articulos( CodigoArticulos, Denominacion ) values( 'A1', 'Uno' )");
    struct Caso {
        const char* hora;
        const char* comida;
    };
    // The expected meal for each Hora text as the procedure gives it, with an empty hour giving
    // Comida.
    const Caso casos[] = {{"21:05", "Cena"}, {"13:30", "Comida"}, {"10:15", "Almuerzo"}, {"09:00", "Comida"},
                          {":7", "Almuerzo"}, {":3", "Cena"}, {"", "Comida"}};
    int documento = 0;
    Lista esperado;
    // The document number fills both the invoice code and the day, so the cases run from
    // 2026-02-11 to 2026-02-17 and must stay fewer than ten.
    for (const Caso& c : casos) {
        ++documento;
        Cabecera(e, documento, "Factura, FechaFra, Hora",
                 QStringLiteral("'00000%1', '2026-02-1%1', '%2'").arg(documento).arg(QString::fromLatin1(c.hora)));
        Linea(e, documento, documento, "A1", 1, 10);
        esperado.push_back(
            QStringLiteral("00000%1|2026-02-1%1|%2").arg(documento).arg(QString::fromLatin1(c.comida)).toStdString());
    }
    // Ordered by invoice code, so the rows line up with the cases in their order.
    EXPECT_EQ(Texto(e, "select ExFactura, " + Dia("ExFecha") + ", ExTipo from prVentasHoras( '2026-02-01', '2026-02-28' )"
                       " order by ExFactura"),
              esperado);
    // The amount is the invoice's total, rounded.
    EXPECT_DOUBLE_EQ(e.num("select ExImporte from prVentasHoras( '2026-02-11', '2026-02-11' )"),
                     e.num("select Round( Totales, 2 ) from TotVentas where Documento = 1"));
    // Checked apart, since two zeros would also pass the comparison above.
    EXPECT_GT(e.num("select ExImporte from prVentasHoras( '2026-02-11', '2026-02-11' )"), 0);
}

TEST(EmpresaEstadisticas, ZonasDanLosMesesDeCadaReferenciaYArticulo) {
    EmpresaContable e;
    e.ejecuta("insert into Articulos( CodigoArticulos, Denominacion ) values( 'A1', 'Uno' )");
    // The zone filters 'norte' and 'SUR' pick 'Zona Norte' and 'zona sur' but not Este, so the
    // match ignores case and takes part of the text.
    for (const char* r : {"1, 'Ref Norte', 'Zona Norte'", "2, 'Ref Sur', 'zona sur'", "3, 'Ref Este', 'Este'"})
        e.ejecuta(QStringLiteral("insert into ReferenciasClientes( CodigoReferenciasClientes, Denominacion, Ubicacion2 )"
                                 " values( %1 )")
                      .arg(QString::fromLatin1(r)));
    struct Venta {
        int documento;
        int referencia;
        const char* fecha;
        const char* texto;
        double importe;
    };
    // Document numbers fill the invoice codes and must stay below ten; reference 1 sells 10 in
    // January and 5 in March under Uno, and 1 in January under another text.
    for (const Venta& v : {Venta{1, 1, "2026-01-10", "Uno", 10}, Venta{2, 1, "2026-03-10", "Uno", 5},
                           Venta{3, 2, "2026-02-10", "Uno", 7}, Venta{4, 3, "2026-01-10", "Uno", 4},
                           Venta{5, 1, "2026-01-20", "Otro texto", 1}}) {
        Cabecera(e, v.documento, "ReferenciaCliente, FechaFra, Factura",
                 QStringLiteral("%1, '%2', '00000%3'").arg(v.referencia).arg(QString::fromLatin1(v.fecha)).arg(v.documento));
        Linea(e, v.documento, v.documento, "A1", 1, v.importe, v.texto);
    }
    // The same month under two line texts gives each text its own months.
    EXPECT_EQ(Texto(e, "select ExCodigoReferenciasClientes, ExDenominacion, ExArticulo, ExNombreArticulo, ExEnero,"
                       " ExFebrero, ExMarzo, ExAbril, ExDiciembre from prEstadisticaZonas( 'norte', '', '', '', 'SUR',"
                       " '2026' ) order by 1, 4"),
              (Lista{"1|Ref Norte|A1|Otro texto|1|0|0|0|0", "1|Ref Norte|A1|Uno|10|0|5|0|0",
                           "1|Ref Norte|A1|Uno|10|0|5|0|0", "2|Ref Sur|A1|Uno|0|7|0|0|0"}));
    // With every filter empty nothing is listed, and 2025, a year without sales, gives nothing
    // either.
    EXPECT_TRUE(Texto(e, "select * from prEstadisticaZonas( '', '', '', '', '', '2026' )").empty());
    EXPECT_TRUE(Texto(e, "select * from prEstadisticaZonas( 'Norte', '', '', '', '', '2025' )").empty());
}
