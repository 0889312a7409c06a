// Lots of a sales line on a copy of the template company: the lot balance of an article from its
// purchases, sales, production and consumption (one row per lot, or per lot and date), and the
// change of a stored line's lot, whole or not at all.
#include <gtest/gtest.h>

#include <QTableWidget>
#include <QTest>
#include <algorithm>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/sales/ReglasLotes.h"
#include "ClienteServidor/Facturacion/sales/THCAMBIALOTES.h"
#include "ClienteServidor/Facturacion/sales/THLOTESFACTURACION.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/db/Error.h"
#include "tests/support/CapturasPrueba.h"
#include "tests/support/FilasPrueba.h"
#include "tests/support/ModulosPrueba.h"

namespace {

class EmpresaLotes : public pruebas::ConModulosEmpresa {
protected:
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        empresa.ejecuta("insert into Articulos( CodigoArticulos, Denominacion, Periodo ) values( 'A1', 'Queso', '2026' )");
        empresa.ejecuta("insert into Articulos( CodigoArticulos, Denominacion, Periodo ) values( 'B1', 'Leche', '2026' )");
        empresa.ejecuta("insert into Articulos( CodigoArticulos, Denominacion, Periodo ) values( 'P1', 'Tarta', '2026' )");
        empresa.ejecuta("insert into CabCompras( Documento, Periodo, FechaAlb ) values( 1, '2026', '2026-02-01' )");
        empresa.ejecuta("insert into CabCompras( Documento, Periodo, FechaAlb ) values( 2, '2026', '2026-02-10' )");
        // L1 received on two dates, L2 sold out, L3 oversold, P9 made here, L4 of another article.
        Compra(1, 1, "A1", "L1", 10);
        Compra(2, 2, "A1", "L1", 5);
        Compra(3, 1, "A1", "L2", 10);
        Compra(4, 1, "A1", "L3", 10);
        Compra(5, 1, "B1", "L4", 7);
        Compra(6, 1, "A1", " ", 3);
        empresa.ejecuta("insert into CabVentas( Documento, Periodo ) values( 1, '2026' )");
        Venta(1, "L2", 10);
        Venta(2, "L3", 12);
        empresa.ejecuta("insert into Produccion( Primario, Articulo, Material, LoteProduccion, InUnidades, FechaPro )"
                        " values( 1, 'P1', 'A1', 'L1', 1, '2026-02-01' )");
        empresa.ejecuta("insert into Produccion( Primario, Articulo, Lote, ExUnidades, FechaPro )"
                        " values( 2, 'A1', 'P9', 4, '2026-03-01' )");
    }
    void Compra(int primario, int documento, const char* articulo, const char* lote, double unidades) {
        empresa.ejecuta(QString("insert into LinCompras( Primario, Documento, Periodo, Articulo, Lote, TotalUnidades )"
                                " values( %1, %2, '2026', '%3', '%4', %5 )")
                            .arg(primario).arg(documento).arg(articulo, lote).arg(unidades));
    }
    void Venta(int primario, const char* lote, double unidades) {
        empresa.ejecuta(QString("insert into LinVentas( Primario, Documento, Periodo, Articulo, Lote, FechaLote, TotalUnidades )"
                                " values( %1, 1, '2026', 'A1', '%2', '2026-02-01', %3 )")
                            .arg(primario).arg(lote).arg(unidades));
    }
    void FechaFA(const char* valor) {
        empresa.ejecuta("delete from Configuracion where Upper( CodigoItem ) = 'FECHAFA'");
        empresa.ejecuta(QString("insert into Configuracion( Usuario, CodigoItem, ValorItem ) values( 'SYSDBA', 'FechaFA', '%1' )").arg(valor));
        modulos->DMFactu().VaciaCacheConfiguracion();
    }
    static std::vector<std::string> Resumen(const std::vector<SaldoLote>& saldos) {
        std::vector<std::string> r;
        for (const auto& s : saldos)
            r.push_back(QString("%1|%2|%3|%4|%5|%6|%7")
                            .arg(s.ExLote, s.ExFecha.date().toString("yyyy-MM-dd"))
                            .arg(s.ExCompras).arg(s.ExVentas).arg(s.ExProducidas).arg(s.ExConsumidas).arg(s.ExActuales)
                            .toStdString());
        return r;
    }
};

TEST_F(EmpresaLotes, SaldoPorLoteConSuUltimaFechaOPorLoteYFecha) {
    ReglasLotes reglas(modulos->DMFactu());
    // "No": one row per lot with its latest date; sold-out lots and rows without lot never show,
    // an oversold lot shows negative.
    FechaFA("No");
    auto saldos = Resumen(reglas.SaldosLotes("A1"));
    std::sort(saldos.begin(), saldos.end());
    EXPECT_EQ(saldos, (std::vector<std::string>{"L1|2026-02-10|15|0|0|1|14", "L3|2026-02-01|10|12|0|0|-2",
                                                "P9|2026-03-01|0|0|4|0|4"}));
    // Anything else keeps dates apart, in date order.
    FechaFA("Si");
    const auto porFecha = Resumen(reglas.SaldosLotes("A1"));
    ASSERT_EQ(porFecha.size(), 4u);
    EXPECT_EQ(porFecha[0].substr(0, 13), "L1|2026-02-01");
    EXPECT_EQ(porFecha[0], "L1|2026-02-01|10|0|0|1|9");
    EXPECT_EQ(porFecha[2], "L1|2026-02-10|5|0|0|0|5");
    EXPECT_EQ(porFecha[3], "P9|2026-03-01|0|0|4|0|4");
    EXPECT_TRUE(reglas.SaldosLotes("ZZ").empty());
}

TEST_F(EmpresaLotes, ElDialogoDevuelveElLoteElegidoOVacioAlCancelar) {
    FechaFA("No");
    THLOTESFACTURACION dialogo(*modulos);
    dialogo.CargaLotes("A1");
    pruebas::Captura(dialogo, "THLOTESFACTURACION");
    QTest::keyClick(dialogo.BLotes(), Qt::Key_Down);
    QTest::keyClick(dialogo.BLotes(), Qt::Key_Return);
    EXPECT_EQ(dialogo.result(), QDialog::Accepted);
    EXPECT_FALSE(dialogo.TextoResultado.isEmpty());
    EXPECT_EQ(dialogo.TextoResultado2.size(), 8);  // "dd/mm/yy"

    THLOTESFACTURACION vacio(*modulos);
    vacio.CargaLotes("ZZ");
    QTest::keyClick(vacio.BLotes(), Qt::Key_Return);
    EXPECT_EQ(vacio.result(), QDialog::Accepted);
    EXPECT_TRUE(vacio.TextoResultado.isEmpty());
    EXPECT_TRUE(vacio.TextoResultado2.isEmpty());

    THLOTESFACTURACION cancela(*modulos);
    cancela.CargaLotes("A1");
    QTest::keyClick(cancela.BLotes(), Qt::Key_Escape);
    EXPECT_EQ(cancela.result(), QDialog::Rejected);
    EXPECT_TRUE(cancela.TextoResultado.isEmpty());
}

// Table Lotes and the allocations of sales lines, on the company copy.
class EmpresaLotesCambio : public EmpresaLotes {
protected:
    void SetUp() override {
        EmpresaLotes::SetUp();
        if (pruebas::Textos(empresa.db(), "select count(*) from rdb$relations where rdb$relation_name = 'LOTES'")[0] == "0") {
            empresa.ejecuta("create table Lotes( Primario integer not null primary key, Seccion varchar( 10 ),"
                            " Proveedor integer, Compradas double precision, Producidas double precision,"
                            " Vendidas double precision, Usadas double precision, Disponibles double precision,"
                            " LoteCompra varchar( 20 ), Fecha timestamp, Articulo varchar( 20 ) )");
            empresa.ejecuta("create table LotVentas( Primario integer not null primary key, OrigenLote integer,"
                            " Seccion varchar( 10 ), Unidades double precision, OrigenVenta double precision,"
                            " Articulo varchar( 20 ), Lote varchar( 20 ) )");
            empresa.ejecuta("create generator GELotVentas");
        }
        for (int i = 1; i <= 4; ++i)
            empresa.ejecuta(QString("insert into Lotes( Primario, Seccion, Proveedor, Compradas, Disponibles, LoteCompra,"
                                    " Fecha, Articulo ) values( %1, 'S%1', 40, 10, %2, 'LC%1', '2026-02-01', 'A1' )")
                                .arg(i).arg(i == 4 ? 0 : 10));
        empresa.ejecuta("update LinVentas set TotalUnidades = 9 where Primario = 2");
        // Line 2 split over three lots.
        for (int i = 1; i <= 3; ++i)
            empresa.ejecuta(QString("insert into LotVentas( Primario, OrigenLote, Seccion, Unidades, OrigenVenta, Articulo,"
                                    " Lote ) values( gen_id( GELotVentas, 1 ), %1, 'S%1', 3, 2, 'A1', 'LC%1' )")
                                .arg(i));
    }
    pruebas::FilasTexto Asignaciones() {
        return pruebas::Textos(empresa.db(),
                               "select OrigenLote, Seccion, Unidades, OrigenVenta, Articulo, Lote from LotVentas order by Primario");
    }
};

TEST_F(EmpresaLotesCambio, LaLineaPasaEnteraAlLoteElegido) {
    ReglasLotes reglas(modulos->DMFactu());
    QString articulo;
    double unidades = 0;
    ASSERT_TRUE(reglas.LeeLinea(2, articulo, unidades));
    EXPECT_EQ(articulo, "A1");
    EXPECT_EQ(unidades, 9);
    EXPECT_FALSE(reglas.LeeLinea(999, articulo, unidades));
    const auto lotes = reglas.LotesDisponibles("A1");
    ASSERT_EQ(lotes.size(), 3u);  // the lot with nothing left is not offered

    THCAMBIALOTES dialogo(*modulos);
    dialogo.CargaLotes(2);
    pruebas::Captura(dialogo, "THCAMBIALOTES");
    QTest::keyClick(dialogo.BLotes(), Qt::Key_Down);
    QTest::keyClick(dialogo.BLotes(), Qt::Key_Return);
    EXPECT_EQ(dialogo.result(), QDialog::Accepted);
    const auto elegido = lotes[1];
    EXPECT_EQ(Asignaciones(), (pruebas::FilasTexto{QString("%1|%2|9|2|A1|%3")
                                                        .arg(elegido.Primario)
                                                        .arg(elegido.Seccion, elegido.LoteCompra)
                                                        .toStdString()}));
}

TEST_F(EmpresaLotesCambio, UnFalloAlGrabarDejaLasAsignacionesAnteriores) {
    // The next key is taken by another line's allocation: the insert fails after the delete.
    empresa.ejecuta("insert into LotVentas( Primario, OrigenLote, Seccion, Unidades, OrigenVenta, Articulo, Lote )"
                    " values( 100, 1, 'S1', 1, 1, 'A1', 'LC1' )");
    empresa.ejecuta("set generator GELotVentas to 99");
    const auto antes = Asignaciones();
    ReglasLotes reglas(modulos->DMFactu());
    EXPECT_THROW(reglas.CambiaLote(2, reglas.LotesDisponibles("A1").front(), 9), fb::Error);
    EXPECT_EQ(Asignaciones(), antes);

    // The dialog says so and stays open (the failed try used the generator's value up).
    empresa.ejecuta("set generator GELotVentas to 99");
    THCAMBIALOTES dialogo(*modulos);
    dialogo.CargaLotes(2);
    QTest::keyClick(dialogo.BLotes(), Qt::Key_Return);
    EXPECT_NE(dialogo.result(), QDialog::Accepted);
    EXPECT_FALSE(mensajes->textos().isEmpty());
    EXPECT_EQ(Asignaciones(), antes);
}

}  // namespace
