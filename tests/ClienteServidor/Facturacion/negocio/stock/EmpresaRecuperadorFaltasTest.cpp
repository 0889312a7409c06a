// The shortage recovery between warehouses on a company copy: the units moved as a table of
// surplus and shortage, one transfer number for the screen's runs, the working period's counters,
// the refusals, and the printed transfer.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "ClienteServidor/Facturacion/negocio/stock/RecuperadorFaltas.h"
#include "IBObjetos/core/FuncionesFechas.h"
#include "IBObjetos/print/IBQReportGet.h"
#include "IBObjetos/print/TRolePDF.h"
#include "tests/support/HerramientasPdf.h"
#include "tests/ClienteServidor/Facturacion/negocio/stock/StockPrueba.h"

namespace {

using namespace RecuperadorFaltas;

// The units are the smaller of surplus and shortage, never below zero. For example 7 and 3 give 3,
// 2 and 3 give 2, and a negative surplus (-1, 4) gives 0.
TEST(RecuperadorFaltas, UnidadesSonElMenorDeSobranteYFalta) {
    struct Caso {
        double sobran, faltan, unidades;
    };
    for (const Caso& c : {Caso{7, 3, 3}, Caso{2, 3, 2}, Caso{3, 3, 3}, Caso{0, 3, 0}, Caso{5, 0, 0}, Caso{-1, 4, 0}})
        EXPECT_DOUBLE_EQ(Unidades(c.sobran, c.faltan), c.unidades) << c.sobran << " " << c.faltan;
}

// The "Z" and 99999 bounds default the ranges to everything. Comprueba reports equal warehouses
// before anything else. A missing series or an impossible date such as 31/02 gives "Revise datos
// ...". A valid day/month takes its year from Periodo, so 15/03 becomes 15 March 2026.
TEST(RecuperadorFaltas, HastaPorDefectoYRechazos) {
    TFiltroRecuperador f;
    f.Periodo = "2026";
    PonHastaDefecto(f);
    EXPECT_EQ(f.ArticuloH, "ZZZZZZZZZZZZZZZ");
    EXPECT_EQ(f.FamiliaH, "ZZZZZZZZZZZZZZZ");
    EXPECT_EQ(f.ProveedorH, 99999);
    f.Origen = f.Destino = 1;
    EXPECT_EQ(Comprueba(f), "Numero de Almacen Iguales ...");
    f.Destino = 2;
    EXPECT_EQ(Comprueba(f), "Revise datos ...");
    f.Serie = "R";
    f.Fecha = "31/02";
    EXPECT_EQ(Comprueba(f), "Revise datos ...");
    f.Fecha = "15/03";
    EXPECT_EQ(Comprueba(f), "");
    EXPECT_EQ(FechaTraspase(f), QDate(2026, 3, 15));
}

class EmpresaRecuperadorFaltas : public pruebas::ConStockEmpresa {
protected:
    void SetUp() override {
        ConStockEmpresa::SetUp();
        Almacen(1, "Central");
        Almacen(2, "Tienda");
        // origin stock, minimum; destination stock, minimum
        Linea("RC01", 12, 5, 1, 4);  // surplus 7, shortage 3: 3
        Linea("RC02", 7, 5, 1, 4);   // surplus 2, shortage 3: 2
        Linea("RC03", 8, 5, 1, 4);   // 3 and 3: 3
        Linea("RC04", 5, 5, 1, 4);   // no surplus
        Linea("RC05", 9, 5, 4, 4);   // no shortage
        // RC06 has no warehouse rows at all, so it can have neither surplus nor shortage.
        Articulo("RC06");            // no warehouse rows
        // An older period's rows must not count.
        empresa.ejecuta(QString("insert into MultiAlmacen( Articulo, Almacen, Periodo, Actuales, Minimos ) values( "
                                "'RC04', 1, '%1', 100, 0 )")
                            .arg(FuncionesFechas::AnoAnterior(periodo)));
    }
    // The origin stock and minimum go to warehouse 1, the destination's to warehouse 2.
    void Linea(const QString& a, double so, double mo, double sd, double md) {
        Articulo(a);
        Multi(a, 1, so, mo);
        Multi(a, 2, sd, md);
    }
    // A filter that passes Comprueba: series R, 15/03, from warehouse 1 to warehouse 2, with the
    // full article, family and supplier ranges.
    TFiltroRecuperador Filtro() const {
        TFiltroRecuperador f;
        f.Serie = "R";
        f.Fecha = "15/03";
        f.Origen = 1;
        f.Destino = 2;
        f.Periodo = periodo;
        PonHastaDefecto(f);
        return f;
    }
    // Adds up every transfer line of the article, whatever transfer number it carries.
    double Movido(const QString& a) {
        return empresa.numero(QString("select sum( Unidades ) from Traspases where Articulo = '%1'").arg(a));
    }
    QTemporaryDir carpeta;
};

TEST_F(EmpresaRecuperadorFaltas, UnaLineaPorArticuloConFaltaYSobrante) {
    QString numero;
    // Only RC01, RC02 and RC03 have both a surplus and a shortage, so three lines are written
    // under the first number of series R.
    EXPECT_EQ(Recupera(empresa.db(), Filtro(), numero), 3);
    EXPECT_EQ(numero, "R00001");
    struct Caso {
        const char* articulo;
        double unidades;
    };
    for (const Caso& c : {Caso{"RC01", 3}, Caso{"RC02", 2}, Caso{"RC03", 3}, Caso{"RC04", 0}, Caso{"RC05", 0},
                          Caso{"RC06", 0}})
        EXPECT_DOUBLE_EQ(Movido(c.articulo), c.unidades) << c.articulo;
    EXPECT_EQ(empresa.texto("select count( distinct Traspase ) from Traspases"), "1");
    // The transfer date is stored as day and month, so 15/03 reads "1503".
    EXPECT_EQ(empresa.texto("select FechaTraspase from Traspases where Articulo = 'RC01'"), "1503");
    EXPECT_EQ(empresa.texto("select Denominacion from Traspases where Articulo = 'RC01'"), "Articulo RC01");
    // The triggers moved the warehouses: the destination is at its minimum now.
    EXPECT_DOUBLE_EQ(EnAlmacen("RC01", 2), 4);
    // The origin loses the 3 units sent: 12 - 3 = 9.
    EXPECT_DOUBLE_EQ(EnAlmacen("RC01", 1), 9);

    // A second run of the same screen joins the same transfer; nothing is short any more.
    Linea("RC07", 10, 0, 0, 2);
    EXPECT_EQ(Recupera(empresa.db(), Filtro(), numero), 1);
    EXPECT_EQ(numero, "R00001");
    EXPECT_EQ(empresa.texto("select Traspase from Traspases where Articulo = 'RC07'"), "R00001");

    // The printed total adds RC07's 2 to the first run's 8.
    if (pruebas::Hay("pdftotext")) {
        IBQReportGet l;
        PreparaListado(l, empresa.db(), numero, periodo, "Empresa de Prueba");
        l.TipoSalidaImpresora = tsPDF;
        l.Pdf().FileName = carpeta.filePath("traspase.pdf");
        l.Imprime();
        const QString t = pruebas::PdfATexto(l.Pdf().FileName);
        EXPECT_TRUE(t.contains("LISTADO TRASPASES"));
        EXPECT_TRUE(t.contains("R00001"));
        EXPECT_TRUE(t.contains("Central") && t.contains("Tienda"));
        EXPECT_TRUE(t.contains("10,00")) << "3 + 2 + 3 + 2: " << t.toStdString();
    }
}

// ArticuloH is compared as a plain string. "RC02' or ''='" sorts after RC02 but before RC03, so
// the range holds RC02 alone.
TEST_F(EmpresaRecuperadorFaltas, RangosComoParametrosYFalloSinEscribir) {
    TFiltroRecuperador f = Filtro();
    f.ArticuloD = "RC02";
    f.ArticuloH = "RC02' or ''='";
    const auto filas = Propuesta(empresa.db(), f);
    ASSERT_EQ(filas.size(), 1u);
    EXPECT_EQ(filas.front().Articulo, "RC02");

    // The trigger refuses RC03, which comes after RC01 and RC02. The whole run must leave no
    // transfer lines, an empty number, and RC01's destination still at 1.
    empresa.ejecuta("create exception ExPruebaRec 'fallo de prueba'");
    empresa.ejecuta("create trigger TrPruebaRec for Traspases active before insert position 9 as begin "
                    "if ( new.Articulo = 'RC03' ) then exception ExPruebaRec; end");
    QString numero;
    EXPECT_ANY_THROW(Recupera(empresa.db(), Filtro(), numero));
    EXPECT_TRUE(numero.isEmpty());
    EXPECT_EQ(empresa.numero("select count(*) from Traspases"), 0);
    EXPECT_DOUBLE_EQ(EnAlmacen("RC01", 2), 1);
}

}  // namespace
