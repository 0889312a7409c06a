// Units per storage location and the self-employed book summaries, on a copy of the company
// template, through plain SQL as the stations and the line triggers call them.
#include <gtest/gtest.h>

#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/Transaction.h"
#include "tests/support/EmpresaPrueba.h"
#include "tests/support/FilasPrueba.h"

namespace {

using pruebas::Filas;

// "location|article|units" per row of Ubicaciones, in order of location and article.
QStringList Ubicaciones(fb::Attachment& db) {
    QStringList r;
    for (const auto& f : Filas(db,
                               "select CodigoUbicacion, Articulo, Unidades from Ubicaciones"
                               " order by CodigoUbicacion, Articulo, Primario"))
        r << f[0].asString().trimmed() + "|" + f[1].asString().trimmed() + "|" +
                 (f[2].isNull() ? QString("null") : QString::number(f[2].asDouble()));
    return r;
}

}  // namespace

TEST(EmpresaUbicaciones, ElPrimerUsoCreaLaFilaYLuegoSumaYResta) {
    pruebas::EmpresaPrueba e;
    e.ejecuta("set generator GeUbicaciones to 40");
    // The first sale from a new location: a row with 0 units, left at minus the units sold.
    e.ejecuta("execute procedure PRRestaUbicacion( 'E1', 'ART1', 3 )");
    EXPECT_EQ(Ubicaciones(e.db()), QStringList{"E1|ART1|-3"});
    EXPECT_EQ(Filas(e.db(), "select Primario from Ubicaciones").at(0).at(0).asInt64(), 41);
    e.ejecuta("execute procedure PRSumaUbicacion( 'E1', 'ART1', 5.5 )");
    e.ejecuta("execute procedure PRSumaUbicacion( 'E1', 'ART2', 1 )");
    e.ejecuta("execute procedure PRSumaUbicacion( 'E2', 'ART1', 2 )");
    EXPECT_EQ(Ubicaciones(e.db()), (QStringList{"E1|ART1|2.5", "E1|ART2|1", "E2|ART1|2"}));
}

TEST(EmpresaUbicaciones, SinUbicacionNoSeTocaNada) {
    pruebas::EmpresaPrueba e;
    for (const char* ubicacion : {"null", "''", "'   '"}) {
        SCOPED_TRACE(ubicacion);
        e.ejecuta(QString("execute procedure PRSumaUbicacion( %1, 'ART1', 4 )").arg(ubicacion));
        e.ejecuta(QString("execute procedure PRRestaUbicacion( %1, 'ART1', 4 )").arg(ubicacion));
        EXPECT_TRUE(Ubicaciones(e.db()).isEmpty());
    }
}

TEST(EmpresaUbicaciones, UnidadesVaciasNoBorranElContador) {
    pruebas::EmpresaPrueba e;
    e.ejecuta("execute procedure PRSumaUbicacion( 'E1', 'ART1', 4 )");
    e.ejecuta("execute procedure PRSumaUbicacion( 'E1', 'ART1', null )");
    e.ejecuta("execute procedure PRRestaUbicacion( 'E1', 'ART1', null )");
    e.ejecuta("update Ubicaciones set Unidades = null");
    e.ejecuta("execute procedure PRRestaUbicacion( 'E1', 'ART1', 1 )");
    EXPECT_EQ(Ubicaciones(e.db()), QStringList{"E1|ART1|-1"});
    // A null units on a fresh location still leaves the new row at 0, not empty.
    e.ejecuta("execute procedure PRSumaUbicacion( 'E2', 'ART1', null )");
    EXPECT_EQ(Ubicaciones(e.db()), (QStringList{"E1|ART1|-1", "E2|ART1|0"}));
}

TEST(EmpresaUbicaciones, CualquierCodigoQueCabeEnLaColumnaSeCuenta) {
    pruebas::EmpresaPrueba e;
    const QString largo = "PASILLO-12-ESTANTE-04-BALDA-03";  // 30 characters, all the column holds
    ASSERT_EQ(largo.size(), 30);
    e.ejecuta("execute procedure PRSumaUbicacion( '" + largo + "', 'ART1', 6 )");
    e.ejecuta("execute procedure PRRestaUbicacion( '" + largo + "', 'ART1', 2 )");
    EXPECT_EQ(Ubicaciones(e.db()), QStringList{largo + "|ART1|4"});
}

TEST(EmpresaUbicaciones, DosFilasDelMismoSitioYArticuloNoParanLasLineas) {
    // Two stations using a new location at once can each make its row.
    pruebas::EmpresaPrueba e;
    e.ejecuta("insert into Ubicaciones( Primario, CodigoUbicacion, Articulo, Unidades ) values( 1, 'E1', 'ART1', 1 )");
    e.ejecuta("insert into Ubicaciones( Primario, CodigoUbicacion, Articulo, Unidades ) values( 2, 'E1', 'ART1', 2 )");
    e.ejecuta("execute procedure PRSumaUbicacion( 'E1', 'ART1', 3 )");
    EXPECT_EQ(Ubicaciones(e.db()), (QStringList{"E1|ART1|4", "E1|ART1|5"}));
}

TEST(EmpresaAutonomos, ResumenesDelMesPorCodigoDeGastoOPorProveedorOCliente) {
    pruebas::EmpresaPrueba e;
    e.ejecuta("execute procedure PrNuevoAutonomos");  // the key family works on this table too
    // Expense book (Orden, supplier) and income book (Factura, customer).
    const char* const lineas[] = {
        "1, '000001', null, 10, null, 600, '2026-01-15 10:30:00', 100",
        "2, '000002', null, 11, null, 600, '2026-01-31 23:00:00', 50",
        "3, '000003', null, 10, null, 601, '2026-01-20 00:00:00', 25",
        "4, '000004', null, 10, null, 600, '2026-02-01 00:00:00', 7",
        "5, '000005', null, 12, null, 600, '2026-01-10 00:00:00', 9",
        "6, null, 'F00001', null, 20, 700, '2026-01-05 00:00:00', 200",
        "7, null, 'F00002', null, 21, 700, '2026-01-06 00:00:00', 30",
        "8, null, 'F00003', null, 20, 701, '2026-01-07 00:00:00', 5",
    };
    for (const char* l : lineas)
        e.ejecuta(QString("insert into Autonomos( Primario, Orden, Factura, CodigoProveedor, CodigoCliente, Gasto,"
                          " FechaAutonomos, Importe ) values( %1 )")
                      .arg(l));

    const struct {
        const char* procedimiento;
        const char* argumentos;  // book range, code range, dates, expense codes, month
        const char* importe;     // empty: no line
    } casos[] = {
        // One expense code over a range of suppliers; the 23:00 of the last day still counts.
        {"prResumenAutonomosGastosGastos", "'000001', '999999', 10, 11, '2026-01-01', '2026-01-31', 600, 600, 1",
         "150"},
        {"prResumenAutonomosGastosGastos", "'000001', '999999', 10, 10, '2026-01-01', '2026-01-31', 600, 600, 1",
         "100"},
        {"prResumenAutonomosGastosGastos", "'000002', '999999', 10, 12, '2026-01-01', '2026-01-30', 600, 600, 1", "9"},
        // The dates are days: a time on the bounds does not cut the first or the last day off.
        {"prResumenAutonomosGastosGastos",
         "'000001', '999999', 10, 11, '2026-01-15 12:00:00', '2026-01-31 08:00:00', 600, 600, 1", "150"},
        // The expense code must equal both bounds.
        {"prResumenAutonomosGastosGastos", "'000001', '999999', 10, 12, '2026-01-01', '2026-01-31', 600, 601, 1", ""},
        // A month the date range does not reach, and a month with no line.
        {"prResumenAutonomosGastosGastos", "'000001', '999999', 10, 12, '2026-01-01', '2026-01-31', 600, 600, 2", ""},
        {"prResumenAutonomosGastosGastos", "'000001', '999999', 10, 12, '2026-03-01', '2026-03-31', 600, 600, 3", ""},
        // One supplier over a range of expense codes.
        {"prResumenAutonomosCodigosGastos", "'000001', '999999', 10, 10, '2026-01-01', '2026-02-28', 600, 601, 1",
         "125"},
        {"prResumenAutonomosCodigosGastos", "'000001', '999999', 10, 10, '2026-01-01', '2026-02-28', 600, 601, 2", "7"},
        {"prResumenAutonomosCodigosGastos", "'000001', '999999', 10, 11, '2026-01-01', '2026-02-28', 600, 601, 1", ""},
        // The income book by invoice number and customer.
        {"prResumenAutonomosGastosVentas", "'F00001', 'F99999', 20, 21, '2026-01-01', '2026-01-31', 700, 700, 1",
         "230"},
        {"prResumenAutonomosGastosVentas", "'F00002', 'F99999', 20, 21, '2026-01-01', '2026-01-31', 700, 700, 1", "30"},
        {"prResumenAutonomosCodigosVentas", "'F00001', 'F99999', 20, 20, '2026-01-01', '2026-01-31', 700, 701, 1",
         "205"},
        {"prResumenAutonomosCodigosVentas", "'000001', '999999', 20, 20, '2026-01-01', '2026-01-31', 700, 701, 1", ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(QString("%1( %2 )").arg(c.procedimiento, c.argumentos).toStdString());
        const auto filas =
            Filas(e.db(), QString("select Importe from %1( %2, '2026' )").arg(c.procedimiento, c.argumentos));
        ASSERT_EQ(filas.size(), 1u);  // one row, empty when no line counts
        if (*c.importe == 0)
            EXPECT_TRUE(filas[0][0].isNull());
        else
            EXPECT_EQ(filas[0][0].asDouble(), QString(c.importe).toDouble());
    }
}
