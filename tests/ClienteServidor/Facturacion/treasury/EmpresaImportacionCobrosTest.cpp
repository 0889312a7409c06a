// The import of table Cobros on a company copy: a partial collection settles the invoice's first
// open bill and leaves the rest open, a larger one leaves a negative rest, two rows of one invoice
// settle one after the other, a posted invoice without open bills gets a collected bill, the rest
// stays pending; a failure carries nothing.
#include <gtest/gtest.h>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/negocio/tesoreria/ImportacionCobros.h"
#include "IBObjetos/db/FallosPrueba.h"
#include "tests/support/FilasPrueba.h"
#include "tests/support/ModulosPrueba.h"

namespace {

// Dates are shown as day-month text and absent values as `null`, so the whole table compares as
// text rows.
constexpr const char* kEfectos =
    "select Primario, Factura, Cobro, coalesce(Cobrado, 0), extract(day from Vencimiento) || '-' || "
    "extract(month from Vencimiento), coalesce(extract(day from FechaCP) || '-' || extract(month from FechaCP), "
    "'null'), coalesce(Tesoreria, 'null'), coalesce(Observaciones, 'null'), coalesce(MedioPago, 'null'), "
    "coalesce(CodigoCuenta, 'null') from Tesoreria order by Primario";

// Fixture for customer 3, with one bill or one import row per call of its helpers.
class EmpresaImportacionCobros : public pruebas::ConModulosEmpresa {
protected:
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        TAp().Periodo = QStringLiteral("2026");
        empresa.ejecuta("insert into Cuentas( CodigoCuentas, Codigo, Denominacion ) values( '430000003', 3, 'CLIENTE TRES' )");
        // Payment form 2 has the medium Efectivo. A bill created by the import takes it, while the
        // seeded bills say Recibo.
        empresa.ejecuta("insert into FormasPago( CodigoFormasPago, Denominacion, MedioPago, RecibeDocumento ) "
                        "values( 2, 'CONTADO', 'Efectivo', 'No' )");
        // The generator starts at 100, so bills the import creates are numbered from 101, apart
        // from the seeded ones.
        empresa.ejecuta("set generator GeTesoreria to 100");
    }

    void Efecto(int primario, const char* factura, double cobro, const char* vencimiento) {
        empresa.ejecuta(QStringLiteral("insert into Tesoreria( Primario, EmitidoRecibido, CodigoCuenta, Tercero, Factura, "
                                       "FechaFra, Vencimiento, Cobro, MedioPago, FormaPago ) values( %1, 'Emitido', "
                                       "'430000003', 3, '%2', '2026-03-01', '%3', %4, 'Recibo', 2 )")
                            .arg(primario)
                            .arg(QLatin1String(factura), QLatin1String(vencimiento))
                            .arg(cobro));
    }

    // The amount goes in as text, so both "200,00" and "80" forms are tried. The collection goes
    // to account 570000000.
    void Cobro(int primario, const char* factura, const char* importe, const char* fecha,
               const char* observaciones = "Cobrado") {
        empresa.ejecuta(QStringLiteral("insert into Cobros( Primario, Tercero, Factura, Periodo, Importe, FechaCobro, "
                                       "FormaPago, Tesoreria, Observaciones ) values( %1, 3, '%2', '2026', '%3', '%4', "
                                       "2, '570000000', '%5' )")
                            .arg(primario)
                            .arg(QLatin1String(factura), QLatin1String(importe), QLatin1String(fecha),
                                 QLatin1String(observaciones)));
    }

    // `update or insert` on TotVentas sets the posted flag whether or not the totals row already
    // exists.
    void Factura(int documento, const char* factura, const char* contabilizada) {
        empresa.ejecuta(QStringLiteral("insert into CabVentas( Documento, Periodo, Factura, FechaFra, Codigo ) "
                                       "values( %1, '2026', '%2', '2026-03-01', 3 )")
                            .arg(documento)
                            .arg(QLatin1String(factura)));
        empresa.ejecuta(QStringLiteral("update or insert into TotVentas( Documento, Contabilizada ) values( %1, '%2' ) "
                                       "matching( Documento )")
                            .arg(documento)
                            .arg(QLatin1String(contabilizada)));
    }

    pruebas::FilasTexto Textos(const QString& sql) { return pruebas::Textos(empresa.db(), sql); }
};

TEST_F(EmpresaImportacionCobros, LiquidaElPrimerEfectoAbiertoYDejaElResto) {
    // The worked example: 200 of two bills of 300.
    Efecto(1, "A00012", 300, "2026-03-10");
    Efecto(2, "A00012", 300, "2026-04-10");
    // 200 of bill 1's 300 marks bill 1 as 200 collected on 5 March and puts the 100 left into bill
    // 101 with the same due date. Bill 2 is untouched.
    Cobro(1, "A00012", "200,00", "2026-03-05");
    // More than the bill asked.
    Efecto(3, "B00001", 50, "2026-03-20");
    // 80 on a bill of 50 marks bill 3 as 80 collected and leaves a rest of 80 − 50 = −30 in bill
    // 102.
    Cobro(2, "B00001", "80", "2026-03-06");
    // Two rows of one invoice in one run; the second finds the first one's rest.
    Efecto(4, "C00001", 100, "2026-03-15");
    Cobro(3, "C00001", "60", "2026-03-07");
    // The first row turns bill 4 into 60 collected with a rest of 40 in bill 103. The second row
    // then settles bill 103.
    Cobro(4, "C00001", "40", "2026-03-08");
    // No open bill: a posted invoice gets a collected bill, one not posted waits.
    Factura(501, "D00001", "Si");
    // Invoice D00001 is posted but has no open bill, so bill 104 is created already collected,
    // with Efectivo from form 2 and no observations.
    Cobro(5, "D00001", "25,5", "2026-03-09");
    Factura(502, "E00001", "No");
    Cobro(6, "E00001", "10", "2026-03-09");
    // Outside the range, nothing collected: pending.
    Efecto(5, "F00001", 70, "2026-03-10");
    Cobro(7, "F00001", "70", "2026-04-02");
    // A collection dated outside March and a zero collection both leave bill 5 open. Neither row
    // is marked as carried.
    Cobro(8, "F00001", "0", "2026-03-09");
    // An empty bill goes.
    empresa.ejecuta("insert into Tesoreria( Primario, EmitidoRecibido, Factura ) values( 6, 'Emitido', 'VACIO' )");

    ImportacionCobros s(*modulos);
    // `Liquidados` counts bills 1, 3, 4 and 103. `Restos` counts bills 101, 102 and 103. `Creados`
    // counts bill 104.
    const auto r = s.TraspasaCobros(QDate(2026, 3, 1), QDate(2026, 3, 31));
    EXPECT_TRUE(r.HayTabla);
    EXPECT_EQ(r.Liquidados, 4);
    EXPECT_EQ(r.Restos, 3);
    EXPECT_EQ(r.Creados, 1);
    EXPECT_EQ(r.Pendientes, 2);
    // Bill 6, which has no amount, is missing from the result.
    EXPECT_EQ(Textos(kEfectos),
              pruebas::FilasTexto({
                  "1|A00012|200|200|10-3|5-3|570000000|Cobrado|Recibo|430000003",
                  "2|A00012|300|0|10-4|null|null|null|Recibo|430000003",
                  "3|B00001|80|80|20-3|6-3|570000000|Cobrado|Recibo|430000003",
                  "4|C00001|60|60|15-3|7-3|570000000|Cobrado|Recibo|430000003",
                  "5|F00001|70|0|10-3|null|null|null|Recibo|430000003",
                  "101|A00012|100|0|10-3|null|null|null|Recibo|430000003",
                  "102|B00001|-30|0|20-3|null|null|null|Recibo|430000003",
                  "103|C00001|40|40|15-3|8-3|570000000|Cobrado|Recibo|430000003",
                  "104|D00001|25,5|25,5|9-3|9-3|570000000|null|Efectivo|430000003",
              }));
    // Carried rows are marked `Contabilizado` Si. Rows 6, 7 and 8 stay unmarked.
    EXPECT_EQ(Textos("select Primario, coalesce(Contabilizado, 'null') from Cobros order by Primario"),
              pruebas::FilasTexto({"1|Si", "2|Si", "3|Si", "4|Si", "5|Si", "6|null", "7|null", "8|null"}));
    // Nothing is carried twice.
    const auto efectos = Textos(kEfectos);
    // A second run over the same range finds every carried row already marked and changes no bill.
    EXPECT_EQ(s.TraspasaCobros(QDate(2026, 3, 1), QDate(2026, 3, 31)).Liquidados, 0);
    EXPECT_EQ(Textos(kEfectos), efectos);
}

TEST_F(EmpresaImportacionCobros, UnFalloNoTraspasaNada) {
    Efecto(1, "A00012", 300, "2026-03-10");
    Efecto(2, "B00001", 50, "2026-03-20");
    Cobro(1, "A00012", "200", "2026-03-05");
    // Longer than the bill's 50 characters of observations.
    Cobro(2, "B00001", "50", "2026-03-06", "0123456789012345678901234567890123456789012345678901234567890");
    const auto efectos = Textos(kEfectos);
    EXPECT_THROW(ImportacionCobros(*modulos).TraspasaCobros(QDate(2026, 3, 1), QDate(2026, 3, 31)), std::exception);
    // The first row's collection is undone as well, so the bills and the import flags stay as they
    // were.
    EXPECT_EQ(Textos(kEfectos), efectos);
    EXPECT_EQ(Textos("select count(*) from Cobros where Contabilizado = 'Si'"), pruebas::FilasTexto({"0"}));
}

}  // namespace
