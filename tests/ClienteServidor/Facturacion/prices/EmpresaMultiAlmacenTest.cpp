// Stock per warehouse on a copy of the template company: the grid lists the working period's
// warehouses that exist, Enter edits the current one, "Procesar" changes only that period's row
// and sums the warehouses into the article, and a failure is told with the dialog left open and
// nothing changed.
#include <gtest/gtest.h>

#include <QTest>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/prices/RegistroPrecios.h"
#include "ClienteServidor/Facturacion/prices/ReglasMultiAlmacen.h"
#include "ClienteServidor/Facturacion/prices/THARTICULOSALMACENES.h"
#include "ClienteServidor/Facturacion/prices/THARTICULOSMULTIALMACENESEDICION.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/ui/TIBEditGet.h"
#include "IBObjetos/ui/TIBGridGet.h"
#include "tests/support/CapturasPrueba.h"
#include "tests/support/FilasPrueba.h"
#include "tests/support/ModulosPrueba.h"

namespace {

using Lista = pruebas::FilasTexto;

// Article MA1 in warehouses 1 "CENTRAL" and 2 "NORTE" in 2026 and 2025, and in warehouse 9, which
// is no longer in Almacenes, in 2026. Minimums 3 and 4 in 2026, 30 and 40 in 2025.
class EmpresaMultiAlmacen : public pruebas::ConModulosEmpresa {
protected:
    // Builds the data each test expects: the forms registered by name, article MA1 with its stock
    // row, warehouses 1 and 2 present, warehouse 9 deleted, and five MultiAlmacen rows over two
    // periods. The article's older rows are cleared first, so counts and sums depend only on what
    // is inserted here.
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        RegistraFormasPrecios();
        empresa.ejecuta(
            "insert into Articulos( CodigoArticulos, Denominacion, Barras, Referencia, Periodo ) "
            "values( 'MA1', 'CEMENTO', '8400000000028', 'SU-REF', '2026' )");
        // Update-or-insert keeps the step working whether or not the template company already
        // holds this Stocks row.
        empresa.ejecuta(
            "update or insert into Stocks( CodigoStocks, Periodo ) values( 'MA1', '2026' ) "
            "matching( CodigoStocks, Periodo )");
        empresa.ejecuta("delete from MultiAlmacen where Articulo = 'MA1'");
        for (const auto& [codigo, nombre] : {std::pair{1, "CENTRAL"}, std::pair{2, "NORTE"}})
            empresa.ejecuta(QStringLiteral("update or insert into Almacenes( CodigoAlmacenes, Denominacion ) "
                                           "values( %1, '%2' ) matching( CodigoAlmacenes )")
                                .arg(codigo)
                                .arg(QLatin1String(nombre)));
        // Warehouse 9 is deleted before its row is added. Its MultiAlmacen row then has no match
        // in the grid's join with Almacenes, yet it still exists in the table.
        empresa.ejecuta("delete from Almacenes where CodigoAlmacenes = 9");
        Fila(1, "2026", 3);
        Fila(2, "2026", 4);
        Fila(9, "2026", 0);
        // The 2025 rows belong to another period. Processing must leave them untouched, and the
        // expected table after editing checks that.
        Fila(1, "2025", 30);
        Fila(2, "2025", 40);
    }
    void TearDown() override {
        ventana.reset();
        ConModulosEmpresa::TearDown();
    }
    // Writes a row in two steps: the upsert makes sure the key exists, and the update sets Minimos
    // and resets Maximos and Limite to 0. Placeholders are filled lowest-numbered first, so the
    // call for warehouse 2, 2026 and 4 becomes "... Minimos = 4 ... Almacen = 2 and Periodo =
    // '2026'".
    void Fila(int almacen, const char* periodo, double minimos) {
        empresa.ejecuta(QStringLiteral("update or insert into MultiAlmacen( Articulo, Almacen, Periodo ) "
                                       "values( 'MA1', %1, '%2' ) matching( Articulo, Almacen, Periodo )")
                            .arg(almacen)
                            .arg(QLatin1String(periodo)));
        empresa.ejecuta(QStringLiteral("update MultiAlmacen set Minimos = %3, Maximos = 0, Limite = 0 "
                                       "where Articulo = 'MA1' and Almacen = %1 and Periodo = '%2'")
                            .arg(almacen)
                            .arg(QLatin1String(periodo))
                            .arg(minimos));
    }
    // The grid as the masters hub opens it on article MA1.
    THARTICULOSALMACENES& Ventana() {
        // FArticulos is reopened on MA1 alone, so the master record the form reads (code MA1,
        // barcode) is this article whatever was open before.
        TDMFactu& f = DMFactu();
        f.FArticulos.close();
        f.FArticulos.selectSql = QStringList{"select * from Articulos where CodigoArticulos = 'MA1'"};
        f.FArticulos.open();
        TIBDataGet& m = f.FMultiAlmacen;
        m.close();
        // The inner join with Almacenes drops warehouse 9, and the rows come back ordered by
        // warehouse code.
        m.selectSql = QStringList{"select M.Almacen, M.Articulo, M.Iniciales, M.Compras, M.Ventas, M.Entradas,",
                                  "       M.Salidas, M.Actuales, M.Minimos, M.Maximos, M.Limite, M.Reguladas,",
                                  "       M.Periodo, A.Denominacion, M.AProducto, M.DeProducto",
                                  "  from MultiAlmacen M, Almacenes A",
                                  "where M.Articulo = :CodigoArticulos",
                                  "  and M.Almacen = A.CodigoAlmacenes",
                                  "  and M.Periodo = :InPeriodo",
                                  "order by M.Almacen"};
        // The period parameter is set before the form is built, so the grid shows only the working
        // period's rows.
        m.param("InPeriodo").setString(TAp().Periodo);
        ventana = std::make_unique<THARTICULOSALMACENES>();
        ventana->EActuales->PonValor(5);
        ventana->ESumaMulti->PonValor(5);
        return *ventana;
    }
    // Every period's rows of MA1 as "Periodo|Almacen|Iniciales|Minimos|Maximos|Limite", ordered by
    // period and then warehouse, to match the expected lists.
    Lista Minimos() {
        return pruebas::TextosConPunto(empresa.db(),
                                       "select Periodo, Almacen, Iniciales, Minimos, Maximos, Limite from MultiAlmacen "
                                       "where Articulo = 'MA1' order by Periodo, Almacen");
    }
    Lista Articulo() {
        return pruebas::TextosConPunto(empresa.db(),
                                       "select Minimos, Maximos, Limite from Articulos where CodigoArticulos = 'MA1'");
    }

    // Owned by the fixture. TearDown resets it before the base TearDown, so the form is gone
    // before the company is torn down.
    std::unique_ptr<THARTICULOSALMACENES> ventana;
};

TEST_F(EmpresaMultiAlmacen, ProcesarCambiaSoloElPeriodoYSumaEnElArticulo) {
    THARTICULOSALMACENES& v = Ventana();
    TIBDataGet& m = DMFactu().FMultiAlmacen;
    ASSERT_TRUE(m.active());
    EXPECT_EQ(m.recordCount(), 2);  // warehouse 9 is gone from Almacenes
    EXPECT_EQ(v.ECodigo->text(), "MA1");
    EXPECT_EQ(v.EBarras->text(), "8400000000028");
    v.show();
    pruebas::Captura(v, "THARTICULOSALMACENES");

    // Makes warehouse 2 the current row, so the Enter below edits that row and not the first one.
    ASSERT_TRUE(m.locate("Almacen", fb::Value(qint64(2))));
    bool abierta = false;
    // The hook stands in for running the edit dialog. It fills the fields, processes, and returns
    // the dialog's result as the grid's answer.
    v.EjecutaEdicion = [&](THARTICULOSMULTIALMACENESEDICION& d) {
        abierta = true;
        EXPECT_EQ(d.ECodigo->text(), "MA1");
        EXPECT_EQ(d.EAlmacen->text(), "NORTE");
        EXPECT_EQ(d.EDenominacion->text(), "CEMENTO");
        EXPECT_DOUBLE_EQ(d.EMinimos->Valor(), 4);
        d.show();
        pruebas::Captura(d, "THARTICULOSMULTIALMACENESEDICION");
        d.EMinimos->setText("7");
        d.EMaximos->setText("20");
        d.EIniciales->setText(QString());  // an empty edit stores 0
        // Typed with a decimal comma; the stored value is read back as 2.5.
        d.ELimite->setText("2,5");
        d.FBProcesarClick();
        return d.result();
    };
    // Enter on the row edits it.
    v.BMultiAlmacen->setFocus();
    QTest::keyClick(v.BMultiAlmacen, Qt::Key_Return);
    ASSERT_TRUE(abierta);
    EXPECT_TRUE(mensajes->mensajes.empty()) << mensajes->textos().join('|').toStdString();

    // Only 2026 warehouse 2 changes, to minimum 7, maximum 20 and limit 2.5, with Iniciales at 0
    // from the empty edit. The article then holds the sums over 2026's rows 1, 2 and 9: minimums 3
    // + 7 + 0 = 10, maximums 0 + 20 + 0 = 20, limits 0 + 2.5 + 0 = 2.5.
    EXPECT_EQ(Minimos(), (Lista{"2025|1|0|30|0|0", "2025|2|0|40|0|0", "2026|1|0|3|0|0", "2026|2|0|7|20|2.5",
                                "2026|9|0|0|0|0"}));
    // The article's limits are the sums of the period's warehouses (the gone one counts too).
    EXPECT_EQ(Articulo(), Lista{"10|20|2.5"});
    // The grid read the rows again and stays on the edited warehouse.
    EXPECT_EQ(m.fieldByName("Almacen").asInteger(), 2);
    EXPECT_DOUBLE_EQ(m.fieldByName("Minimos").value().asDouble(), 7);
}

TEST_F(EmpresaMultiAlmacen, UnErrorSeDiceYElDialogoSigueAbierto) {
    // The trigger raises the exception only when an update sets Limite to 666, so the write fails
    // on the server after the dialog has sent it.
    empresa.ejecuta("create exception ExPruebaMultiAlmacen 'fallo de prueba'");
    empresa.ejecuta(
        "create trigger TrPruebaMultiAlmacen for MultiAlmacen before update as begin "
        "if ( new.Limite = 666 ) then exception ExPruebaMultiAlmacen; end");
    Conecta();
    // Snapshot taken before both failing attempts; the table must equal it after each one.
    const Lista antes = Minimos();
    THARTICULOSMULTIALMACENESEDICION d;
    d.ECodigo->setText("MA1");
    // Warehouse 1 has a 2026 row for MA1, so this first failure comes from the trigger and not
    // from a missing row.
    d.Almacen = 1;
    d.show();
    d.EMinimos->setText("9");
    d.ELimite->setText("666");
    EXPECT_FALSE(d.FBProcesarClick());
    EXPECT_TRUE(d.isVisible());
    EXPECT_NE(d.result(), QDialog::Accepted);
    ASSERT_EQ(mensajes->mensajes.size(), 1u);
    EXPECT_TRUE(mensajes->textos().front().startsWith(ReglasMultiAlmacen::ErrorGrabando));
    EXPECT_DOUBLE_EQ(d.EMinimos->Valor(), 9);  // what was typed stays
    EXPECT_EQ(Minimos(), antes);

    // A warehouse the article has no row for in the period is an error too, not a silent OK.
    mensajes->limpia();
    // MA1 has no row for warehouse 5. The limit is set to 1 so the trigger stays quiet and the
    // only cause of failure is the missing row.
    d.Almacen = 5;
    d.ELimite->setText("1");
    EXPECT_FALSE(d.FBProcesarClick());
    EXPECT_EQ(mensajes->mensajes.size(), 1u);
    EXPECT_EQ(Minimos(), antes);
}

TEST_F(EmpresaMultiAlmacen, EscapeCierraYSueltaElArticulo) {
    THARTICULOSALMACENES& v = Ventana();
    v.show();
    // Rejecting is what Escape does. After it, FMultiAlmacen must no longer have a master dataset.
    v.reject();
    EXPECT_FALSE(v.isVisible());
    EXPECT_EQ(DMFactu().FMultiAlmacen.master(), nullptr);
    EXPECT_TRUE(RegistroFormularios::instancia().Existe("THARTICULOSALMACENES"));
    EXPECT_TRUE(RegistroFormularios::instancia().Existe("THARTICULOSMULTIALMACENESEDICION"));
}

}  // namespace
