// The views over accounts and articles, the tile key procedure and the pay summary, on a copy of
// the company template, read through an attachment of their own as another station would.
#include <gtest/gtest.h>

#include <QSet>

#include "EsquemaPrueba.h"
#include "tests/support/EmpresaPrueba.h"

using pruebas::Consulta;
using pruebas::Valor;

namespace {

// Rows as "a|b;c|d", as std::string so that a failure prints them.
std::string Filas(const std::vector<QStringList>& filas) {
    // Rows are joined with '|' and separated by ';', so a whole result compares as one printable
    // string.
    QStringList s;
    for (const QStringList& f : filas) s << f.join('|');
    return s.join(';').toStdString();
}

// The codes of a view among the ones the test made (they all end in "77").
QSet<QString> Codigos(const QString& ruta, const QString& vista, const QString& columna = "CodigoCuentas") {
    // The pattern keeps only the codes these tests insert. Since %77 is above the two lowest
    // placeholders, arg(columna, vista) fills %1 in both places and %2, and leaves %77 in the like
    // pattern. A set is returned, so neither order nor repeats affect the comparison.
    QSet<QString> s;
    for (const QStringList& f : Consulta(ruta, QStringLiteral("select %1 from %2 where %1 like '%77'").arg(columna, vista)))
        s << f.value(0);
    return s;
}

}  // namespace

TEST(EmpresaVistas, CadaVistaDeCuentasTomaLasSuyasPorElCodigoOElTipo) {
    pruebas::EmpresaPrueba e;
    // Sixteen accounts, one or more per prefix the views distinguish. 550000077 belongs to none of
    // the specific views and shows up only in VCuentas.
    for (const char* codigo : {"430000077", "440000077", "400000077", "410000077", "173000077", "179000077",
                               "520000077", "520000177", "520100077", "572000077", "465000077", "475000077",
                               "600000077", "700000077", "550000077", "430800077"})
        e.ejecuta(QStringLiteral("insert into Cuentas( CodigoCuentas, Denominacion ) values( '%1', 'Vista' )").arg(codigo));

    const QString r = e.ruta();
    // The 4308 account joins the customers by its code even though the agenda below leaves it out.
    EXPECT_EQ(Codigos(r, "VClientes"), (QSet<QString>{"430000077", "440000077", "430800077"}));
    EXPECT_EQ(Codigos(r, "VProveedores"), (QSet<QString>{"400000077", "410000077", "173000077", "179000077"}));
    EXPECT_EQ(Codigos(r, "VTesoreria"), (QSet<QString>{"520000077", "520000177", "520100077", "572000077"}));
    // VBanco exposes the account code as CodigoBanco, and it selects the same four accounts as
    // VTesoreria.
    EXPECT_EQ(Codigos(r, "VBanco", "CodigoBanco"), (QSet<QString>{"520000077", "520000177", "520100077", "572000077"}));
    EXPECT_EQ(Codigos(r, "VGastoIngreso"), (QSet<QString>{"475000077", "600000077", "700000077"}));
    EXPECT_EQ(Codigos(r, "VRemuneraciones"), QSet<QString>{"465000077"});
    // The agenda goes by type: the "4308" accounts have none.
    EXPECT_EQ(Codigos(r, "VAgenda"), (QSet<QString>{"430000077", "440000077", "400000077", "410000077", "173000077",
                                                    "179000077"}));
    EXPECT_EQ(Codigos(r, "VCuentas").size(), 16);
}

TEST(EmpresaVistas, LasColumnasReutilizadasSalenConElNombreQueEsperanLasFichas) {
    pruebas::EmpresaPrueba e;
    // Each bank field is stored in a general account column and read back through VBanco under
    // another name, in the same order as the select below. For example, PobEnvio comes out as
    // CuentaRiesgo and DirEnvio as Identificativo.
    e.ejecuta("insert into Cuentas( CodigoCuentas, Denominacion, EntidadBanco, SucursalBanco, CuentaBanco, PobEnvio,"
              " OtrEnvio, NombreComercial, CopiasFacturas, CopiasAlbaranes, Divisa, PaisEnvio, DirEnvio )"
              " values( '572000077', 'Banco', '2100', '0001', '1234567890', '43000', '001', 'Ana', '1', '2', 30,"
              " 'Pdte', 'ES12' )");
    EXPECT_EQ(Filas(Consulta(e.ruta(), "select CodigoBanco, Entidad, Sucursal, Cuenta, CuentaRiesgo, Sufijo, Autorizado,"
                                       " FormatoTalon, FormatoPagare, DiasRiesgo, PartidaPendiente, Identificativo"
                                       " from VBanco where CodigoBanco = '572000077'")),
              "572000077|2100|0001|1234567890|43000|001|Ana|1|2|30|Pdte|ES12");

    // The worker's data lives in the account columns listed here, and VRemuneraciones renames them
    // position by position. Rappel becomes Nomina, TantoRappel becomes Irpf and Obs1 becomes
    // FechaRevision.
    e.ejecuta("insert into Cuentas( CodigoCuentas, Denominacion, Rappel, TantoRappel, Colaborador, DenEnvio, DirEnvio,"
              " Riesgo, DtoProntoPago, Pais, Obs1 )"
              " values( '465000077', 'Operario', 1200, 15, 4, '01/02/80', '28/1234', 50, 20, 'Indefinido', '01/01/26' )");
    EXPECT_EQ(Filas(Consulta(e.ruta(), "select Nomina, Irpf, UltimaRef, FechaNacimiento, SeguridadSocial, Embargo,"
                                       " Incentivo, TipoContrato, FechaRevision from VRemuneraciones"
                                       " where CodigoCuentas = '465000077'")),
              "1200|15|4|01/02/80|28/1234|50|20|Indefinido|01/01/26");

    // The laboratory's accounts, by type, with their own code.
    e.ejecuta("insert into Cuentas( CodigoCuentas, Denominacion, TipoCuenta, CodigoP, Codigo, NombreComercial, Puerta,"
              " Divisa, FormatoNotaCarga, NombreBanco ) values( '430000177', 'Clinica Sur', 'ILC', 'CL77', 31, '2877',"
              " 'C2', 3, 5, 'Caja' )");
    // All three accounts match '%77', yet each of VClinica, VPaciente and VDoctor returns only the
    // one whose TipoCuenta is its own (ILC, PAC or DOC), and CodigoP becomes each view's own code
    // column.
    e.ejecuta("insert into Cuentas( CodigoCuentas, Denominacion, TipoCuenta, CodigoP, DenEnvio )"
              " values( '430000277', 'Paciente Uno', 'PAC', 'PA77', 'A2' )");
    e.ejecuta("insert into Cuentas( CodigoCuentas, Denominacion, TipoCuenta, CodigoP )"
              " values( '430000377', 'Doctor Dos', 'DOC', 'DO77' )");
    // VClinica renames NombreComercial as Colegiado, Puerta as Clinica, Codigo as CodigoCliente,
    // Divisa as ISeleccion, FormatoNotaCarga as Color and NombreBanco as Banco.
    EXPECT_EQ(Filas(Consulta(e.ruta(), "select CodigoClinica, Denominacion, Colegiado, Clinica, CodigoCliente, ISeleccion,"
                                       " Color, Banco from VClinica where CodigoCuentas like '%77'")),
              "CL77|Clinica Sur|2877|C2|31|3|5|Caja");
    EXPECT_EQ(Filas(Consulta(e.ruta(), "select CodigoPaciente, Denominacion, Color from VPaciente"
                                       " where CodigoCuentas like '%77'")),
              "PA77|Paciente Uno|A2");
    EXPECT_EQ(Filas(Consulta(e.ruta(), "select CodigoDoctor, Denominacion from VDoctor where CodigoCuentas like '%77'")),
              "DO77|Doctor Dos");
}

// Salary, advances, sundries and measured work of each worker between two dates.
TEST(EmpresaVistas, ElResumenDeNominasRepartePorTalonYEfectivo) {
    pruebas::EmpresaPrueba e;
    // Five accounts, of which only 410000002, 465000001 and 465000002 appear in the expected
    // result. 410000001 (Visible 'No') and 465100001 are left out.
    e.ejecuta("insert into Cuentas( CodigoCuentas, Denominacion, Rappel, TantoRappel, Riesgo, DtoProntoPago, Colaborador )"
              " values( '465000001', 'Destajista', 1000, 150, 50, 20, 3 )");
    e.ejecuta("insert into Cuentas( CodigoCuentas, Denominacion, Rappel, Colaborador )"
              " values( '465000002', 'Fijo', 800, 4 )");
    e.ejecuta("insert into Cuentas( CodigoCuentas, Denominacion, Rappel, Visible ) values( '410000001', 'Oculto', 500, 'No' )");
    e.ejecuta("insert into Cuentas( CodigoCuentas, Denominacion, Rappel ) values( '410000002', 'Autonomo', 300 )");
    e.ejecuta("insert into Cuentas( CodigoCuentas, Denominacion, Rappel ) values( '465100001', 'Fuera', 300 )");
    // Each article's code, name and family are the same word, matching the columns of the summary
    // that its lines fill.
    for (const char* familia : {"Anticipo", "Varios", "ManoObra"})
        e.ejecuta(QStringLiteral("insert into Articulos( CodigoArticulos, Denominacion, Familia ) values( '%1', '%1', '%1' )")
                      .arg(familia));
    // The first two purchases fall inside March and the third, on 1 May, falls outside it.
    e.ejecuta("insert into CabCompras( Documento, FechaAlb ) values( 1, '2026-03-10' )");
    e.ejecuta("insert into CabCompras( Documento, FechaAlb ) values( 2, '2026-03-20' )");
    e.ejecuta("insert into CabCompras( Documento, FechaAlb ) values( 3, '2026-05-01' )");
    // Each string fills Primario, Documento, Articulo, Importe and ReferenciaCliente, and the
    // statement below closes the tuple with the worker's account as Contrapartida.
    const char* lineas[] = {
        "1, 1, 'Anticipo', 200, 7", "2, 1, 'ManoObra', 900, 7", "3, 2, 'ManoObra', 600, 8",
        "4, 3, 'ManoObra', 5000, 9",  // out of the dates
    };
    for (const char* l : lineas)
        e.ejecuta(QStringLiteral("insert into LinCompras( Primario, Documento, Articulo, Importe, ReferenciaCliente,"
                                 " Contrapartida ) values( %1, '465000001' )").arg(l));

    // The measured work is 900 + 600 = 1500 from the two March lines, and the 5000 of May is
    // ignored. The worker's ExUltimaRef is 8, the reference of its 20 March line, while the fixed
    // worker shows its Colaborador, 4.
    const auto filas = Consulta(e.ruta(), "select ExCodigo, ExUltimaRef, ExNomina, ExAnticipo, ExVarios, ExMedicion, ExIrpf,"
                                          " ExTalonA, ExEfectivo, ExTalonB from prControlNominas( '', '', '2026-03-01',"
                                          " '2026-03-31', 0, 0 )");
    // TalonA = 1000 + 200 - 50; Efectivo = 1500 - 150 - 1000 + 20. The fixed worker has no measured
    // work: everything goes to the first cheque.
    EXPECT_EQ(Filas(filas), "410000002||300|0|0|0||300|0|0;"
                            "465000001|8|1000|200|0|1500|150|1150|370|0;"
                            "465000002|4|800|0|0|0||800|0|0");
}

TEST(EmpresaVistas, AzulejosSoloConFormatoCalidadYColorConocidos) {
    pruebas::EmpresaPrueba e;
    // Two reads in a row, each through its own attachment, give consecutive values, so every call
    // takes a new number.
    const qint64 a = Valor(e.ruta(), "select Cod from PrNuevoAzulejo").toLongLong();
    EXPECT_EQ(Valor(e.ruta(), "select Cod from PrNuevoAzulejo").toLongLong(), a + 1);
    e.ejecuta("insert into Azulejo( Primario, Codigo, Denominacion, Tipo ) values( 1, 'F1', '20x20', 'FOR' )");
    e.ejecuta("insert into Azulejo( Primario, Codigo, Denominacion, Tipo ) values( 2, 'Q1', 'Primera', 'CAL' )");
    e.ejecuta("insert into Azulejo( Primario, Codigo, Denominacion, Tipo ) values( 3, 'C1', 'Blanco', 'COL' )");
    // A new colour through its view, as the tile forms add them.
    e.ejecuta("insert into VColor( Primario, Codigo, Color, Tipo ) values( 4, 'C2', 'Negro', 'COL' )");
    e.ejecuta("insert into Articulos( CodigoArticulos, Denominacion, Formato, Calidad, Color, Modelo )"
              " values( 'AZ1', 'Blanco liso', 'F1', 'Q1', 'C1', 'Liso' )");
    // C9 is no known colour, so AZ2 is missing from VAzulejo. AZ3 appears, and its null Modelo
    // comes out empty.
    e.ejecuta("insert into Articulos( CodigoArticulos, Denominacion, Formato, Calidad, Color )"
              " values( 'AZ2', 'Sin color', 'F1', 'Q1', 'C9' )");
    e.ejecuta("insert into Articulos( CodigoArticulos, Denominacion, Formato, Calidad, Color )"
              " values( 'AZ3', 'Negro liso', 'F1', 'Q1', 'C2' )");
    EXPECT_EQ(Filas(Consulta(e.ruta(), "select Codigo, Color from VColor order by 1")), "C1|Blanco;C2|Negro");
    EXPECT_EQ(Filas(Consulta(e.ruta(), "select Codigo, Formato from VFormato")), "F1|20x20");
    EXPECT_EQ(Filas(Consulta(e.ruta(), "select CodigoArticulos, Formato, Calidad, Color, Modelo from VAzulejo order by 1")),
              "AZ1|20x20|Primera|Blanco|Liso;AZ3|20x20|Primera|Negro|");
}

TEST(EmpresaVistas, ProductosYMaterialesDelLaboratorio) {
    pruebas::EmpresaPrueba e;
    // Only the Producto 'No' articles appear in VMaterial. There Obs1 reads as UltimoLote, Peso as
    // Merma and Metros as Coste, and M2's empty ones come out blank.
    e.ejecuta("insert into Articulos( CodigoArticulos, Denominacion, Producto, Tarifa1, Tarifa2, Obs1, Peso, Metros )"
              " values( 'M1', 'Resina', 'No', 10, 20, 'L-12', 0.5, 3 )");
    e.ejecuta("insert into Articulos( CodigoArticulos, Denominacion, Producto, Tarifa1, Tarifa2 )"
              " values( 'M2', 'Cromo', 'No', 4, 8 )");
    e.ejecuta("insert into Articulos( CodigoArticulos, Denominacion, Producto, Barras2, Tarifa1, Obs1 )"
              " values( 'P1', 'Corona', 'Si', 'PR1', 100, 'Fija' )");
    e.ejecuta("insert into Articulos( CodigoArticulos, Denominacion, Producto, Barras2 )"
              " values( 'P2', 'Ferula', 'Si', 'PR2' )");
    // The bill of materials is keyed by the product's Barras2 code (PR1), not by its article code
    // P1.
    e.ejecuta("insert into Escandallos( Primario, Producto, Articulo, Denominacion, Unidades, Idioma )"
              " values( 1, 'PR1', 'M1', 'Resina', 2, 7 )");
    e.ejecuta("insert into Escandallos( Primario, Producto, Articulo, Denominacion, Unidades )"
              " values( 2, 'PR1', 'M2', 'Cromo', 0.5 )");

    EXPECT_EQ(Filas(Consulta(e.ruta(), "select CodigoMaterial, UltimoLote, Merma, Coste from VMaterial"
                                       " where CodigoMaterial in ( 'M1', 'M2', 'P1' ) order by 1")),
              "M1|L-12|0,5|3;M2|||");
    // A product without a bill of materials has no material prices.
    EXPECT_EQ(Filas(Consulta(e.ruta(), "select CodigoProducto, CodigoArticulos, Terapeutica, MTarifa1, MTarifa2, MTarifa3"
                                       " from VProducto where CodigoArticulos in ( 'P1', 'P2', 'M1' ) order by 1")),
              "PR1|P1|Fija|22|44|;PR2|P2||||");
    // Articulo appears as Material and Idioma as Operario, so the line without Idioma has no
    // operario.
    EXPECT_EQ(Filas(Consulta(e.ruta(), "select Producto, Material, Unidades, Operario from VEscandallo order by Primario")),
              "PR1|M1|2|7;PR1|M2|0,5|");
}

TEST(EmpresaVistas, AlbaranesPendientesYControlDeLotesDelLaboratorio) {
    pruebas::EmpresaPrueba e;
    // The header names these accounts by CodigoP, and the views look up their names through it.
    e.ejecuta("insert into Cuentas( CodigoCuentas, Denominacion, TipoCuenta, CodigoP ) values( '430000177', 'Clinica Sur', 'ILC', 'CL77' )");
    e.ejecuta("insert into Cuentas( CodigoCuentas, Denominacion, TipoCuenta, CodigoP ) values( '430000277', 'Paciente Uno', 'PAC', 'PA77' )");
    e.ejecuta("insert into Cuentas( CodigoCuentas, Denominacion, TipoCuenta, CodigoP ) values( '430000377', 'Doctor Dos', 'DOC', 'DO77' )");
    e.ejecuta("insert into Articulos( CodigoArticulos, Denominacion, Producto ) values( 'M1', 'Resina', 'No' )");
    e.ejecuta("insert into Articulos( CodigoArticulos, Denominacion, Producto, Barras2 ) values( 'P1', 'Corona', 'Si', 'PR1' )");
    e.ejecuta("insert into CabVentas( Documento, Ticket, Albaran, Clinica, Paciente, Doctor, Periodo, Fase )"
              " values( 1, '7', '12', 'CL77', 'PA77', 'DO77', '2026', 'Prueba' )");
    // An unknown clinic still leaves document 2 in the list, with empty names and an amount of 0.
    e.ejecuta("insert into CabVentas( Documento, Albaran, Clinica ) values( 2, '13', 'XX' )");
    e.ejecuta("insert into LinVentas( Primario, Documento, Producto, Articulo, Lote ) values( 1, 1, 'PR1', 'M1', 'L1' )");
    e.ejecuta("insert into LinVentas( Primario, Documento, Articulo ) values( 2, 1, 'M1' )");
    // After the lines, whose triggers recompute the totals row the header made.
    e.ejecuta("update or insert into TotVentas( Documento, Totales, DocumentoCerrado ) values( 1, 123.5, 'No' ) matching( Documento )");

    // Ticket appears as Orden, and the amount is the Totales written just above.
    EXPECT_EQ(Filas(Consulta(e.ruta(), "select Documento, Orden, Albaran, NombrePaciente, NombreClinica, NombreDoctor,"
                                       " Importe, DocumentoCerrado, Fase from VAlbPendiente order by 1")),
              "1|7|12|Paciente Uno|Clinica Sur|Doctor Dos|123,5|No|Prueba;2||13||||0||");
    // One row per sales line. The line without product or lot has those columns and the product
    // name empty, and it sorts first by Producto.
    EXPECT_EQ(Filas(Consulta(e.ruta(), "select Documento, NombreClinica, Importe, Periodo, Producto, Material, Lote,"
                                       " NombreProducto, NombreMaterial from VControlLote order by Producto")),
              "1|Clinica Sur|123,5|2026||M1|||Resina;1|Clinica Sur|123,5|2026|PR1|M1|L1|Corona|Resina");
}

// The fixture's EmpresaPrueba member is built before SetUp runs, and every test receives a new
// one.
class EmpresaVistasStock : public ::testing::Test {
protected:
    // One article with its stock rows and its two warehouses, in two periods; whatever the article
    // trigger made is replaced by these.
    void SetUp() override {
        // The upsert makes sure both warehouses exist under these names, whatever the template
        // holds.
        e.ejecuta("update or insert into Almacenes( CodigoAlmacenes, Denominacion ) values( 1, 'Centro' ) matching( CodigoAlmacenes )");
        e.ejecuta("update or insert into Almacenes( CodigoAlmacenes, Denominacion ) values( 2, 'Puerto' ) matching( CodigoAlmacenes )");
        e.ejecuta("insert into Articulos( CodigoArticulos, Denominacion, Minimos, Limite, Proveedor1, FechaAlta )"
                  " values( 'D1', 'Disco', 2, 10, 400, '2026-02-03 10:30' )");
        // Removing what the article triggers created leaves exactly the two periods and two
        // warehouses built below.
        e.ejecuta("delete from MultiAlmacen where Articulo = 'D1'");
        e.ejecuta("delete from Stocks where CodigoStocks = 'D1'");
        // The insert triggers start every counter at zero, so the figures go in afterwards.
        for (const char* periodo : {"2025", "2026"}) {
            // marca tells the two periods apart: PrecioI is 5 or 6, and Actuales is 10/20 in 2025
            // and 11/21 in 2026.
            const int marca = QString(periodo) == "2026" ? 1 : 0;
            e.ejecuta(QStringLiteral("insert into Stocks( CodigoStocks, Periodo ) values( 'D1', '%1' )").arg(periodo));
            // 3 on hand, 1 to receive and 2 to serve, which the minimum-stock view turns into
            // Reales = 2.
            e.ejecuta(QStringLiteral("update Stocks set UnidadesA = 3, PendientesRecibir = 1, PendientesServir = 2,"
                                     " PrecioI = %2 where CodigoStocks = 'D1' and Periodo = '%1'")
                          .arg(periodo)
                          .arg(5 + marca));
            for (int almacen = 1; almacen <= 2; ++almacen) {
                e.ejecuta(QStringLiteral("insert into MultiAlmacen( Articulo, Almacen, Periodo ) values( 'D1', %1, '%2' )")
                              .arg(almacen)
                              .arg(periodo));
                // Actuales is almacen × 10 + marca, so a row's value shows which warehouse and
                // period it came from.
                e.ejecuta(QStringLiteral("update MultiAlmacen set Actuales = %3, Minimos = 1, VentasH = 4"
                                         " where Articulo = 'D1' and Almacen = %1 and Periodo = '%2'")
                              .arg(almacen)
                              .arg(periodo)
                              .arg(almacen * 10 + marca));
            }
        }
    }
    pruebas::EmpresaPrueba e;
};

// Each warehouse row comes once, with the stock row of its own period.
TEST_F(EmpresaVistasStock, MultiAlmacenUnaFilaPorAlmacenYPeriodo) {
    // Four rows, one per warehouse and period, each carrying the PrecioI of its own period.
    EXPECT_EQ(Filas(Consulta(e.ruta(), "select Almacen, Periodo, Actuales, PrecioI from VMultiAlmacen"
                                       " where CodigoArticulos = 'D1' order by 2, 1")),
              "1|2025|10|5;2|2025|20|5;1|2026|11|6;2|2026|21|6");
}

TEST_F(EmpresaVistasStock, BajoMinimoCuentaLoQueLlegaYLoQueSale) {
    // Reales = 3 + 1 - 2; APedir = the limit less that.
    EXPECT_EQ(Filas(Consulta(e.ruta(), "select Periodo, Minimos, Reales, APedir, Proveedor from VArticuloPedidoBajoMinimo"
                                       " where CodigoArticulos = 'D1' order by 1")),
              "2025|10|2|8|400;2026|10|2|8|400");
    // With Minimos null the article drops out of the view in both periods.
    e.ejecuta("update Articulos set Minimos = null where CodigoArticulos = 'D1'");
    EXPECT_EQ(Valor(e.ruta(), "select count(*) from VArticuloPedidoBajoMinimo where CodigoArticulos = 'D1'"), "0");
}

// Sales of each month count the headers of their own warehouse only, July and October as well.
TEST_F(EmpresaVistasStock, DiscosVentasPorMesYAlmacen) {
    // Each sale is a header with a warehouse and a month string, plus one line of D1 units.
    const struct {
        int documento;
        int almacen;
        const char* mes;
        double unidades;
    } ventas[] = {{1, 1, "7", 3}, {2, 2, "7", 5}, {3, 1, "10", 2}, {4, 2, "10", 4}, {5, 1, "01", 1}, {6, 2, "12", 6}};
    for (const auto& v : ventas) {
        e.ejecuta(QStringLiteral("insert into CabVentas( Documento, Almacen, Mes ) values( %1, %2, '%3' )")
                      .arg(v.documento)
                      .arg(v.almacen)
                      .arg(v.mes));
        // Primario and Documento both take %1, so each header has exactly one line.
        e.ejecuta(QStringLiteral("insert into LinVentas( Primario, Documento, Articulo, TotalUnidades ) values( %1, %1, 'D1', %2 )")
                      .arg(v.documento)
                      .arg(v.unidades));
    }
    // The headers have no period, so both period rows show the same monthly sales. Only the
    // Actuales figures differ, since they come from each period's MultiAlmacen rows. Historico1 is
    // the VentasH of 4, and FechaAlta is shown as day/month/two-digit year.
    EXPECT_EQ(Filas(Consulta(e.ruta(), "select Julio1, Julio2, Octubre1, Octubre2, Enero1, Enero2, Diciembre1, Diciembre2,"
                                       " Actuales1, Actuales2, Historico1, FechaAlta from VDiscos"
                                       " where CodigoArticulos = 'D1' order by Actuales1")),
              "3|5|2|4|1|||6|10|20|4|03/02/26;3|5|2|4|1|||6|11|21|4|03/02/26");
}

TEST_F(EmpresaVistasStock, TraspasesConNombresDeAlmacenYExistencias) {
    // Moving 3 units from warehouse 1 to 2 in 2026 leaves Actuales 11 - 3 = 8 and 21 + 3 = 24, and
    // Minimos1 keeps the 1 set in SetUp.
    e.ejecuta("insert into Traspases( Primario, Traspase, Articulo, Origen, Destino, Unidades, Periodo )"
              " values( 1, '000001', 'D1', 1, 2, 3, '2026' )");
    EXPECT_EQ(Filas(Consulta(e.ruta(), "select Traspase, Denominacion, NombreOrigen, NombreDestino, Unidades, Actuales1,"
                                       " Actuales2, Minimos1 from VTraspasesDisco")),
              "000001|Disco|Centro|Puerto|3|8|24|1");  // the transfer's own trigger moved 3 units
}
