// Maintenance and listing procedures around the sales and purchase documents, and the sales history
// of articles, on a copy of the company template through plain SQL as a second station.
#include <gtest/gtest.h>

#include "ClienteServidor/Facturacion/schema/ScriptsMantenimiento.h"
#include "ContabilidadPrueba.h"
#include "IBObjetos/db/Script.h"

namespace {

using pruebas::EmpresaContable;
using Filas = std::vector<QStringList>;

// Builds a CabVentas header with Periodo fixed to '2026' and Almacen 1. The column list and values
// are pasted in as raw SQL, so text values must arrive already quoted and in the same order as the
// columns.
void Cabecera(EmpresaContable& e, int documento, const QString& columnas, const QString& valores) {
    e.ejecuta(QStringLiteral("insert into CabVentas( Documento, Periodo, Almacen, %1 ) values( %2, '2026', 1, %3 )")
                  .arg(columnas)
                  .arg(documento)
                  .arg(valores));
}

// Builds a LinVentas line: Primario is the line's own key and Documento ties it to the header of
// the same number, always in period '2026'. Values are raw SQL, as in Cabecera.
void Linea(EmpresaContable& e, int primario, int documento, const QString& columnas, const QString& valores) {
    e.ejecuta(QStringLiteral("insert into LinVentas( Primario, Documento, Periodo, %1 ) values( %2, %3, '2026', %4 )")
                  .arg(columnas)
                  .arg(primario)
                  .arg(documento)
                  .arg(valores));
}

// The history columns the procedure fills, in a fixed order.
const char* const kHistorico =
    "select Tipo, Ano, Primario, Codigo, ClienteDenominacion, Factura, Albaran, FechaFra, FechaAlb, FormaPago,"
    " Representante, Matricula, Articulo, Producto, ArticuloDenominacion, Garantia, NumeroSerie, Unidades, Precio,"
    " Descuento, Importe, Iva, DtoCascada1, DtoCascada2, DtoCascada3, DtoCascada4, DtoCascada5, CodigoClinica,"
    " CodigoDoctor, CodigoPaciente, Lote from Historico order by Primario";

}  // namespace

// History rows come only from lines whose article has GeneraHistorico 'Si'. Either the invoice or
// the delivery note selects the headers. A repeated call must not duplicate rows, and the delete
// procedure removes rows by the same two numbers.
TEST(EmpresaMantenimiento, HistoricoDeVentasUnaVezPorLineaYSuBorrado) {
    EmpresaContable e;
    e.ejecuta("insert into Articulos( CodigoArticulos, Denominacion, GeneraHistorico ) values( 'H1', 'Con historia', 'Si' )");
    e.ejecuta("insert into Articulos( CodigoArticulos, Denominacion, GeneraHistorico ) values( 'H2', 'Sin historia', 'No' )");
    // Header 1 points at vehicle 7 through its Vehiculo column, which is where the expected plate
    // '1234-BCD' comes from.
    e.ejecuta("insert into Vehiculo( CodigoFlota, Matricula ) values( 7, '1234-BCD' )");
    Cabecera(e, 1,
             "Albaran, Factura, FechaAlb, FechaFra, Codigo, Denominacion, FormaPago, Representante, Vehiculo, Clinica,"
             " Doctor, Paciente",
             "'A00001', 'F00001', '2026-03-10', '2026-04-02', 5, 'Cliente Cinco', 1, 3, 7, 'CL1', 'DR1', 'PA1'");
    // A line name longer than the history column still enters, cut to it.
    const QString largo = QString(55, 'x');
    Linea(e, 10, 1,
          "Articulo, Producto, Denominacion, Garantia, NumeroSerie, TotalUnidades, Unidades, Precio, Descuento, Importe,"
          " Iva, TipoIva, DtoCascada1, DtoCascada2, DtoCascada3, DtoCascada4, DtoCascada5, Lote",
          QStringLiteral("'H1', 'PR1', '%1', '2 anos', 'NS-9', 2, 2, 12.5, 10, 22.5, 21, '1', 1, 2, 3, 4, 5, 'L7'").arg(largo));
    // Same header but article H2, so it is left out even though header 1 is selected.
    Linea(e, 11, 1, "Articulo, TotalUnidades, Importe, TipoIva", "'H2', 1, 5, '1'");
    // Another header without delivery note (empty number) and without invoice.
    Cabecera(e, 2, "Albaran, FechaAlb, Codigo", "'', '2026-03-11', 6");
    Linea(e, 20, 2, "Articulo, TotalUnidades, Importe, TipoIva", "'H1', 1, 9, '1'");
    // A delivery note of its own, of a customer without vehicle.
    Cabecera(e, 3, "Albaran, FechaAlb, Codigo", "'A00003', '2025-12-30', 8");
    // Header 3 is dated 2025-12-30, so its history row must carry Ano 2025, not the fixed Periodo
    // '2026'.
    Linea(e, 30, 3, "Articulo, TotalUnidades, Importe, TipoIva", "'H1', 4, 40, '1'");

    // Invoice given, delivery note empty: the empty number does not bring in header 2.
    e.ejecuta("execute procedure PRPonHistoricoVentas( 'F00001', '' )");
    const Filas esperado{{"V", "2026", "10", "5", "Cliente Cinco", "F00001", "A00001", "02/04/26", "10/03/26", "1", "3",
                          "1234-BCD", "H1", "PR1", QString(50, 'x'), "2 anos", "NS-9", "2", "12,5", "10", "22,5", "21",
                          "1", "2", "3", "4", "5", "CL1", "DR1", "PA1", "L7"}};
    EXPECT_EQ(e.filas(kHistorico), esperado);
    // A second run over the same invoice must leave exactly the same single row.
    e.ejecuta("execute procedure PRPonHistoricoVentas( 'F00001', '' )");
    EXPECT_EQ(e.filas(kHistorico), esperado);

    // By delivery note: the note's year, no plate without vehicle.
    e.ejecuta("execute procedure PRPonHistoricoVentas( '', 'A00003' )");
    // Ano comes from the header's 2025 date, the plate is empty, and Unidades is 4, taken from
    // TotalUnidades.
    EXPECT_EQ(e.filas("select Primario, Ano, Matricula, Unidades from Historico where Primario = 30"),
              (Filas{{"30", "2025", "", "4"}}));

    // Numbers no header carries change nothing.
    e.ejecuta("execute procedure PRPonHistoricoVentas( 'F09999', 'A09999' )");
    e.ejecuta("execute procedure PRBorraHistoricoVentas( 'F09999', 'A09999' )");
    // The count stays at 2 (rows 10 and 30), so neither the unknown insert nor the unknown delete
    // touched anything.
    EXPECT_EQ(e.num("select count(*) from Historico"), 2);

    // Deleting by invoice removes only the row that came from header 1.
    e.ejecuta("execute procedure PRBorraHistoricoVentas( 'F00001', '' )");
    EXPECT_EQ(e.filas("select Primario from Historico"), (Filas{{"30"}}));
    // Deleting by delivery note clears row 30, leaving the table empty.
    e.ejecuta("execute procedure PRBorraHistoricoVentas( '', 'A00003' )");
    EXPECT_EQ(e.num("select count(*) from Historico"), 0);
}

// The result is a difference of months that ignores the day. For example, 2024-03 to 2025-02 is
// 12·1 + (2−3) = 11, and Jan 31 to Feb 1 still counts 1.
TEST(EmpresaMantenimiento, NumeroCuotasCuentaMesesSinDias) {
    EmpresaContable e;
    const struct {
        const char* desde;
        const char* hasta;
        const char* cuotas;
    } casos[] = {
        {"2024-03-15", "2025-02-02", "11"},
        {"2026-01-31", "2026-02-01", "1"},
        {"2026-05-01", "2026-05-31", "0"},
        {"2025-11-20", "2026-11-01", "12"},
    };
    // On failure, the stream output prints both dates so the failing case can be identified.
    for (const auto& c : casos)
        EXPECT_EQ(e.valor(QStringLiteral("select OuCuotas from PrNumeroCuotas( '%1', '%2' )")
                              .arg(QLatin1String(c.desde), QLatin1String(c.hasta))),
                  QLatin1String(c.cuotas))
            << c.desde << " " << c.hasta;
}

// prAcumulaProducto adds a product line's amount to the amounts of the visible text lines that
// follow it, until the next product line. prAcumulaProductos lists the visible product lines of an
// invoice.
TEST(EmpresaMantenimiento, ProductosDelLaboratorioConSusLineasDeTexto) {
    EmpresaContable e;
    // Barras2 'P1' is what links this article to the lines' Producto 'P1'; the expected
    // NombreProducto "Corona" comes from it.
    e.ejecuta("insert into Articulos( CodigoArticulos, Denominacion, Producto, Barras2 ) values( 'CORONA', 'Corona', 'Si', 'P1' )");
    Cabecera(e, 1, "Albaran, Factura, FechaAlb, Paciente", "'A00001', 'F00001', '2026-03-10', 'PA1'");
    Linea(e, 1, 1, "Producto, Denominacion, TotalUnidades, Importe, Descuento, TipoIva", "'P1', ' Corona ', 2, 50, 5, '0'");
    Linea(e, 2, 1, "Denominacion, Importe, TipoIva", "'Color A2', 10, '0'");
    // Visible is 'No ' with a trailing blank, and it is still hidden: 50 + 10 + 5 = 65 leaves out
    // its 7.
    Linea(e, 3, 1, "Denominacion, Importe, TipoIva, Visible", "'Oculta', 7, '0', 'No '");
    Linea(e, 4, 1, "Denominacion, Importe, TipoIva", "'Ajuste', 5, '0'");
    // A visible line with no amount adds nothing to the total.
    Linea(e, 5, 1, "Denominacion, TipoIva, Visible", "'Sin importe', '0', 'Si'");
    // A product missing from the view, with a name as long as the line's column.
    const QString largo = QString(60, 'n');
    Linea(e, 6, 1, "Producto, Denominacion, TotalUnidades, Importe, TipoIva",
          QStringLiteral("'P2', '%1', 1, 30, '0'").arg(largo));
    Linea(e, 7, 1, "Producto, Denominacion, Importe, TipoIva, Visible", "'P3', 'Oculto', 99, '0', 'No'");

    const auto acumulado = [&](int primario) {
        return e.valor(QStringLiteral("select ExImporte from prAcumulaProducto( 'A00001', %1, '2026' )").arg(primario));
    };
    EXPECT_EQ(acumulado(1), "65");
    EXPECT_EQ(acumulado(6), "30");
    // The right delivery note and line in another period yield 0, not an empty result.
    EXPECT_EQ(e.valor("select ExImporte from prAcumulaProducto( 'A00001', 1, '2025' )"), "0");

    // P1's name ' Corona ' is listed trimmed. P2 has no article behind it, so its NombreProducto
    // is empty, and its missing discount shows as "".
    EXPECT_EQ(e.filas("select Producto, TotalUnidades, NombreProducto, Importe, Denominacion, Primario, Albaran, Fecha,"
                      " Paciente, Descuento from prAcumulaProductos( 'F00001', '2026' )"),
              (Filas{{"P1", "2", "Corona", "65", "Corona", "1", "A00001", "10/03/26", "PA1", "5"},
                     {"P2", "1", "", "30", largo, "6", "A00001", "10/03/26", "PA1", ""}}));
}

// prControlCajas gives, per supplier, lot and Partida, the boxes and units bought less those that
// supplier sold. For L1 that is 6 + 4 − 3 = 7 boxes and 60 + 40 − 30 = 70 units.
TEST(EmpresaMantenimiento, ControlCajasPorProveedorLoteYPartida) {
    EmpresaContable e;
    // The last argument, 40, is the supplier code that sales lines carry in Proveedor, and the
    // account name is listed as ExDenominacion.
    e.cuenta("400000001", "Proveedor Uno", "", "", 40);
    e.ejecuta("insert into Articulos( CodigoArticulos, Denominacion ) values( 'CAJA', 'Caja' )");
    e.ejecuta("insert into CabCompras( Documento, Periodo, Codigo, Proveedor, Almacen ) values( 1, '2026', 40, '400000001', 1 )");
    // Update-or-insert leaves exactly one totals row for purchase 1, whether or not one already
    // existed.
    e.ejecuta("update or insert into TotCompras( Documento ) values( 1 ) matching( Documento )");
    // Each purchase line puts boxes in Cantidad and units in TotalUnidades, all under Partida 'P1'
    // and at zero amount.
    const auto compra = [&](int primario, const char* lote, double cajas, double unidades) {
        e.ejecuta(QStringLiteral("insert into LinCompras( Primario, Documento, Periodo, Articulo, Lote, Partida, Cantidad,"
                                 " TotalUnidades, Importe, TipoIva ) values( %1, 1, '2026', 'CAJA', '%2', 'P1', %3, %4, 0, '0' )")
                      .arg(primario)
                      .arg(QLatin1String(lote))
                      .arg(cajas)
                      .arg(unidades));
    };
    compra(1, "L1", 6, 60);
    compra(2, "L1", 4, 40);
    compra(3, "L2", 5, 50);
    Cabecera(e, 1, "Albaran", "'A00001'");
    // Sold from the first lot only; the trailing blank of the lot does not matter.
    Linea(e, 1, 1, "Articulo, Proveedor, Lote, Partida, Cantidad, TotalUnidades, Importe, TipoIva",
          "'CAJA', 40, 'L1 ', 'P1', 3, 30, 0, '0'");
    // Another supplier's sale of the same lot is not this supplier's.
    Linea(e, 2, 1, "Articulo, Proveedor, Lote, Partida, Cantidad, TotalUnidades, Importe, TipoIva",
          "'CAJA', 41, 'L1', 'P1', 1, 10, 0, '0'");

    EXPECT_EQ(e.filas("select ExCajasD, ExUnidadesD, ExProveedor, ExDenominacion, ExLote, ExPartida"
                      " from prControlCajas( 'CAJA' ) order by ExLote"),
              (Filas{{"7", "70", "40", "Proveedor Uno", "L1", "P1"}, {"5", "50", "40", "Proveedor Uno", "L2", "P1"}}));
    // An article with no purchases returns no rows at all.
    EXPECT_TRUE(e.filas("select * from prControlCajas( 'OTRO' )").empty());
}

// Each delivery note within every range gives four rows. Obs1 fills the first and Obs2 the second,
// and a null note reads as "". ExFecha is the invoice date when there is one, otherwise the
// delivery date.
TEST(EmpresaMantenimiento, IncidenciasProtesisCuatroFilasPorTrabajo) {
    EmpresaContable e;
    const QString columnas = "Albaran, Factura, FechaAlb, FechaFra, Clinica, Doctor, Paciente, Obs1, Obs2";
    Cabecera(e, 1, columnas, "'A00001', 'F00001', '2026-03-10', '2026-04-02', 'CL1', 'DR1', 'PA1', 'Rota', null");
    // Header 2 has a null invoice and still passes the F00001–F99999 range.
    Cabecera(e, 2, columnas, "'A00002', null, '2026-03-12', null, 'CL1', 'DR1', 'PA2', 'Color', 'Prisa'");
    // Out of the clinic range, and a delivery note out of the dates.
    Cabecera(e, 3, columnas, "'A00003', null, '2026-03-12', null, 'CL9', 'DR1', 'PA1', 'No', null");
    // Dated January, so outside the 2026-03-01 to 2026-04-30 range. Header 3 fails on clinic CL9,
    // outside CL1–CL5.
    Cabecera(e, 4, columnas, "'A00004', null, '2026-01-12', null, 'CL1', 'DR1', 'PA1', 'No', null");

    EXPECT_EQ(e.filas("select ExAlbaran, ExFactura, ExIncidencia, ExFecha, ExClinica, ExDoctor, ExPaciente"
                      " from prIncidenciasProtesis( 'A00001', 'A99999', 'F00001', 'F99999', '2026-03-01', '2026-04-30',"
                      " 'CL1', 'CL5', 'A', 'Z', 'A', 'Z' )"),
              (Filas{{"A00001", "F00001", "Rota", "02/04/26", "CL1", "DR1", "PA1"},
                     {"A00001", "F00001", "", "02/04/26", "CL1", "DR1", "PA1"},
                     {"A00001", "F00001", "", "02/04/26", "CL1", "DR1", "PA1"},
                     {"A00001", "F00001", "", "02/04/26", "CL1", "DR1", "PA1"},
                     {"A00002", "", "Color", "12/03/26", "CL1", "DR1", "PA2"},
                     {"A00002", "", "Prisa", "12/03/26", "CL1", "DR1", "PA2"},
                     {"A00002", "", "", "12/03/26", "CL1", "DR1", "PA2"},
                     {"A00002", "", "", "12/03/26", "CL1", "DR1", "PA2"}}));
}

// prArreglaContados renames every header except the one on the configured cash-sale account.
// PRNOMBRESCABVENTAS renames every header that has an account, and headers without an account are
// never touched.
TEST(EmpresaMantenimiento, NombresDeCuentasYArticulosYContados) {
    EmpresaContable e;
    e.cuenta("430000001", "Nombre Nuevo");
    e.cuenta("430000009", "Clientes Contado");
    e.cuenta("400000001", "Proveedor Nuevo");
    // Removing any CtaTPVCV row in any letter case leaves only the two rows inserted below.
    e.ejecuta("delete from Configuracion where upper( CodigoItem ) = 'CTATPVCV'");
    e.ejecuta("insert into Configuracion( Usuario, CodigoItem, ValorItem ) values( 'SYSDBA', 'CtaTPVCV', '430000009' )");
    // The SYSDBA row is the one that counts here. Had user '1's row applied, header 1 (430000001)
    // would have kept "Nombre Viejo".
    e.ejecuta("insert into Configuracion( Usuario, CodigoItem, ValorItem ) values( '1', 'CtaTPVCV', '430000001' )");
    Cabecera(e, 1, "Cliente, Denominacion", "'430000001', 'Nombre Viejo'");
    Cabecera(e, 2, "Cliente, Denominacion", "'430000009', 'Juan Comprador'");
    Cabecera(e, 3, "Cliente, Denominacion", "null, 'Sin Cuenta'");
    const char* const kNombres = "select Denominacion from CabVentas order by Documento";

    e.ejecuta("execute procedure prArreglaContados( '2026' )");
    EXPECT_EQ(e.filas(kNombres), (Filas{{"Nombre Nuevo"}, {"Juan Comprador"}, {"Sin Cuenta"}}));
    e.ejecuta("execute procedure PRNOMBRESCABVENTAS");
    EXPECT_EQ(e.filas(kNombres), (Filas{{"Nombre Nuevo"}, {"Clientes Contado"}, {"Sin Cuenta"}}));

    e.ejecuta("insert into Articulos( CodigoArticulos, Denominacion ) values( 'ART1', 'Articulo Bueno' )");
    Linea(e, 10, 1, "Articulo, Denominacion, TipoIva", "'ART1', 'Nombre a mano', '0'");
    Linea(e, 20, 2, "Articulo, Denominacion, TipoIva", "'ART1', 'Articulo Bueno', '0'");
    // Both lines take the article's current name, whether it was typed by hand or already matched.
    e.ejecuta("execute procedure PRNOMBRESLINVENTAS");
    EXPECT_EQ(e.filas("select Denominacion from LinVentas order by Primario"), (Filas{{"Articulo Bueno"}, {"Articulo Bueno"}}));

    // The purchase refreshes, compiled here as their step does.
    fb::Script script(&e.empresa.db());
    script.setScript(QStringList{"set term ^;"} + esquema::ObjetosMantenimientoCabCompras() +
                     esquema::ObjetosMantenimientoLinCompras());
    script.execute();
    e.ejecuta("insert into CabCompras( Documento, Periodo, Proveedor, Denominacion, Almacen ) values( 1, '2026', '400000001', 'Viejo', 1 )");
    e.ejecuta("update or insert into TotCompras( Documento ) values( 1 ) matching( Documento )");
    e.ejecuta("insert into LinCompras( Primario, Documento, Periodo, Articulo, Denominacion, TipoIva )"
              " values( 1, 1, '2026', 'ART1', 'Viejo', '0' )");
    // Header and line renames are separate procedures, and each is called once.
    e.ejecuta("execute procedure PRNOMBRESCABCOMPRAS");
    e.ejecuta("execute procedure PRNOMBRESLINCOMPRAS");
    EXPECT_EQ(e.valor("select Denominacion from CabCompras"), "Proveedor Nuevo");
    EXPECT_EQ(e.valor("select Denominacion from LinCompras"), "Articulo Bueno");
}
