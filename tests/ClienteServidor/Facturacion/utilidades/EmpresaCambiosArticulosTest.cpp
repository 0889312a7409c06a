// The article code change, the merge of an article into another and the valuation change on a copy
// of the template company: a rename needs its accepted check, a merge adds the origin's initial
// units and value to the destination's, and a merge or a valuation that fails half-way leaves every
// table as before with the window open.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "ClienteServidor/Facturacion/busqueda/THBUSCARGENERAL.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/utilidades/CambiosArticulos.h"
#include "ClienteServidor/Facturacion/utilidades/PestanaCambioArticulos.h"
#include "ClienteServidor/Facturacion/utilidades/PestanaCambioValoracion.h"
#include "ClienteServidor/Facturacion/utilidades/THVARIOSFACTURACION.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/ui/TIBBoton.h"
#include "IBObjetos/ui/TIBEditGet.h"
#include "IBObjetos/ui/TIBPaginaControlGet.h"
#include "tests/support/CapturasPrueba.h"
#include "tests/support/FilasPrueba.h"
#include "tests/support/ModulosPrueba.h"

namespace {

// Fixture whose helpers seed articles and their rows, snapshot every table a rename or merge
// touches, plant a failing trigger and open the article tab; each test starts from the base
// fixture's setup.
class EmpresaCambiosArticulos : public pruebas::ConModulosEmpresa {
protected:
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        // Every row, query and CambiosArticulos instance here uses period 2026, so the
        // application's current period is set to match.
        TAp().Periodo = "2026";
    }

    // An article with its stock of the period: initial units and value, last purchase price.
    void Articulo(const QString& codigo, double unidades, double valor, double precio = 0) {
        // The update that follows relies on a Stocks row for the article and period existing once
        // the article is inserted; the expectations read that row back.
        pruebas::InsertaFila(empresa.db(), "Articulos",
                             {{"CodigoArticulos", codigo},
                              {"Denominacion", "ARTICULO " + codigo},
                              {"Periodo", "2026"}});
        // For example, Articulo("A1", 4, 40, 10) leaves UnidadesI 4, PrecioI 40 and PrecioUltimaC
        // 10; the value goes into PrecioI, which the merge test sums as the initial value.
        empresa.ejecuta(QString("update Stocks set UnidadesI = %1, PrecioI = %2, PrecioUltimaC = %3 "
                                "where CodigoStocks = '%4' and Periodo = '2026'")
                            .arg(unidades)
                            .arg(valor)
                            .arg(precio)
                            .arg(codigo));
    }
    // Rows of every kind of table the merge moves, on the article.
    void Lineas(const QString& articulo) {
        // The keys are fixed (document 1, Primario 1 and 2), so this runs once per set of rows;
        // the merge test empties these tables before calling it again.
        empresa.ejecuta("insert into CabVentas( Documento, Periodo ) values( 1, '2026' )");
        empresa.ejecuta("insert into LinVentas( Primario, Documento, Articulo, Periodo ) values( 1, 1, '" + articulo +
                        "', '2026' )");
        // The article appears both as Producto here and as Articulo in the next row, so a merge
        // must rewrite both columns of Escandallos.
        empresa.ejecuta("insert into Escandallos( Primario, Producto, Articulo ) values( 1, '" + articulo +
                        "', 'OTRO' )");
        empresa.ejecuta("insert into Escandallos( Primario, Producto, Articulo ) values( 2, 'OTRO', '" + articulo +
                        "' )");
        empresa.ejecuta("insert into RegulaStocks( Primario, Articulo, Periodo ) values( 1, '" + articulo +
                        "', '2026' )");
        // Both columns name the article, so the merge must move Articulo and Material alike.
        empresa.ejecuta("insert into Produccion( Primario, Articulo, Material ) values( 1, '" + articulo + "', '" +
                        articulo + "' )");
    }
    // Each row comes back as its columns joined by '|', as in "A2|3".
    QStringList Textos(const QString& sql) {
        QStringList r;
        for (const std::string& f : pruebas::Textos(empresa.db(), sql)) r << QString::fromStdString(f);
        return r;
    }
    // Six lists are concatenated in a fixed order, so two snapshots compare equal only if every
    // table holds the same rows.
    QStringList Estado() {
        return Textos("select CodigoArticulos from Articulos order by 1")
               << Textos(
                      "select CodigoStocks, UnidadesI, PrecioI, PrecioUltimaC, PrecioUltimaR, PrecioA from Stocks "
                      "where Periodo = '2026' order by 1")
               << Textos("select Articulo from LinVentas")
               << Textos("select Producto, Articulo from Escandallos order by Primario")
               << Textos("select Articulo from RegulaStocks") << Textos("select Articulo, Material from Produccion");
    }
    // The trigger's name is fixed, so only one can exist at a time; a test drops it before
    // creating it again. With the default condition, every row operation of the given kind fails.
    void Falla(const QString& tabla, const QString& momento, const QString& condicion = "1 = 1") {
        empresa.ejecuta("create trigger TrFallaPrueba for " + tabla + " active before " + momento +
                        " position 0 as begin if ( " + condicion + " ) then exception EControl 'Fallo de prueba'; end");
    }
    // CodigoBusqueda is set to the origin so that the tests can see it follow a rename.
    PestanaCambioArticulos& Articulos(THVARIOSFACTURACION& v, const QString& origen) {
        v.Muestra(v.TabCambioArticulos);
        v.TabCambioArticulos->EArticuloOrigen->setText(origen);
        DMFactu().CodigoBusqueda = origen;
        return *v.TabCambioArticulos;
    }
};

}  // namespace

TEST_F(EmpresaCambiosArticulos, CambioDeCodigoTrasComprobar) {
    Articulo("OTRO", 0, 0);
    Articulo("A1", 3, 30);
    Lineas("A1");
    THVARIOSFACTURACION v;
    PestanaCambioArticulos& p = Articulos(v, "A1");

    p.EArticuloDestino->setText("A2");
    const QStringList antes = Estado();
    // Pressing "Realizar" before any check must change nothing and show no message.
    p.BRealizarClick();
    EXPECT_EQ(Estado(), antes);
    EXPECT_TRUE(mensajes->textos().isEmpty());

    // The check only accepts the new code; nothing is renamed until "Realizar".
    p.BComprobarClick();
    EXPECT_EQ(mensajes->textos(), QStringList{"Código Articulo comprobado, Ejecute Cambio ..."});
    mensajes->limpia();
    p.BRealizarClick();
    EXPECT_EQ(mensajes->textos(), QStringList{"Operación Ocurrida Satisfactoriamente ..."});
    EXPECT_EQ(Textos("select CodigoArticulos from Articulos order by 1"), (QStringList{"A2", "OTRO"}));
    EXPECT_EQ(Textos("select CodigoStocks, UnidadesI from Stocks where Periodo = '2026' order by 1"),
              (QStringList{"A2|3", "OTRO|0"}));
    EXPECT_EQ(Textos("select Articulo from LinVentas"), QStringList{"A2"});
    // The search code follows the rename from A1 to A2.
    EXPECT_EQ(QString(DMFactu().CodigoBusqueda), "A2");

    // The new code is the origin of the next rename.
    EXPECT_EQ(p.EArticuloOrigen->text(), "A2");
    EXPECT_TRUE(p.EArticuloDestino->text().isEmpty());
    p.EArticuloDestino->setText("A3");
    p.BComprobarClick();
    p.BRealizarClick();
    EXPECT_EQ(Textos("select CodigoArticulos from Articulos order by 1"), (QStringList{"A3", "OTRO"}));
}

// Both cases start the destination at 5 units and value 25. An origin of 10 and 50 yields 15 and
// 75; an origin of 0 and 0 leaves 5 and 25.
TEST_F(EmpresaCambiosArticulos, SustitucionSumaLasExistenciasIniciales) {
    struct Caso {
        double unidades, valor;
        QString destino;
    } casos[] = {{10, 50, "DEST|15|75"}, {0, 0, "DEST|5|25"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.destino.toStdString());
        mensajes->limpia();
        // Tables are emptied from the rows that name an article up to the articles themselves, so
        // each case starts with only the rows it seeds.
        empresa.ejecuta("delete from Escandallos");
        empresa.ejecuta("delete from Produccion");
        empresa.ejecuta("delete from RegulaStocks");
        empresa.ejecuta("delete from LinVentas");
        empresa.ejecuta("delete from CabVentas");
        empresa.ejecuta("delete from Articulos");
        Articulo("OTRO", 0, 0);
        Articulo("ORIG", c.unidades, c.valor);
        Articulo("DEST", 5, 25);
        Lineas("ORIG");
        THVARIOSFACTURACION v;
        PestanaCambioArticulos& p = Articulos(v, "ORIG");
        p.EArticuloDestino->setText("DEST");

        // Refused, nothing changes.
        const QStringList antes = Estado();
        // The queued answer replies to the "already exists" question. Cancel refuses the merge,
        // and the question is still the only message.
        mensajes->respuestas = {core::Respuesta::Cancel};
        p.BComprobarClick();
        EXPECT_EQ(mensajes->textos(), QStringList{"Articulo ya Existe, desea Sustitución ..."});
        EXPECT_EQ(Estado(), antes);

        mensajes->limpia();
        mensajes->respuestas = {core::Respuesta::Ok};
        // With Ok, the merge happens during the check itself; no "Realizar" is pressed.
        p.BComprobarClick();
        EXPECT_EQ(mensajes->textos(), QStringList{"Articulo ya Existe, desea Sustitución ..."});
        EXPECT_EQ(Textos("select CodigoArticulos from Articulos order by 1"), (QStringList{"DEST", "OTRO"}));
        EXPECT_EQ(Textos("select CodigoStocks, UnidadesI, PrecioI from Stocks where CodigoStocks = 'DEST'"),
                  QStringList{c.destino});
        EXPECT_EQ(Textos("select Articulo from LinVentas"), QStringList{"DEST"});
        EXPECT_EQ(Textos("select Producto, Articulo from Escandallos order by Primario"),
                  (QStringList{"DEST|OTRO", "OTRO|DEST"}));
        EXPECT_EQ(Textos("select Articulo from RegulaStocks"), QStringList{"DEST"});
        EXPECT_EQ(Textos("select Articulo, Material from Produccion"), QStringList{"DEST|DEST"});
        // A merge is no rename: nothing is left for "Realizar".
        EXPECT_FALSE(p.EArticuloDestino->property("Tag").toInt() == 1);
    }
}

TEST_F(EmpresaCambiosArticulos, SustitucionQueFallaAMitadNoDejaNadaCambiado) {
    Articulo("OTRO", 0, 0);
    Articulo("ORIG", 10, 50);
    Articulo("DEST", 5, 25);
    Lineas("ORIG");
    // The origin goes last: every move and the stock before it are undone.
    Falla("Articulos", "delete");
    const QStringList antes = Estado();
    THVARIOSFACTURACION v;
    // Showing the window makes the final isVisible check meaningful.
    v.show();
    PestanaCambioArticulos& p = Articulos(v, "ORIG");
    p.EArticuloDestino->setText("DEST");
    mensajes->respuestas = {core::Respuesta::Ok};
    p.BComprobarClick();
    EXPECT_EQ(Estado(), antes);
    // The two messages are the confirmation question and then the error carrying the trigger's
    // text.
    ASSERT_EQ(mensajes->mensajes.size(), 2u);
    EXPECT_EQ(mensajes->mensajes.back().tipo, core::TipoMensaje::Error);
    EXPECT_TRUE(mensajes->mensajes.back().texto.contains("Fallo de prueba"));
    EXPECT_TRUE(v.isVisible());
}

TEST_F(EmpresaCambiosArticulos, DestinoIgualAlOrigenNoSeSustituye) {
    Articulo("ORIG", 10, 50);
    // The class is driven directly, without the window, to reach the comparisons the tab performs
    // before calling it.
    CambiosArticulos r(DMFactu(), "2026");
    EXPECT_EQ(r.Comprueba("ORIG", "ORIG"), CambiosArticulos::Comprobacion::Rechazada);
    EXPECT_EQ(mensajes->textos(), QStringList{"Código Destino igual al Origen ..."});
    EXPECT_EQ(r.SustituyeArticulo("ORIG", "ORIG"), CambiosArticulos::Resultado::Nada);
    EXPECT_EQ(Textos("select CodigoStocks, UnidadesI, PrecioI from Stocks"), QStringList{"ORIG|10|50"});
    mensajes->limpia();
    // A blank destination is rejected without any message.
    EXPECT_EQ(r.Comprueba("ORIG", "  "), CambiosArticulos::Comprobacion::Rechazada);
    EXPECT_TRUE(mensajes->textos().isEmpty());
}

TEST_F(EmpresaCambiosArticulos, BusquedaDeArticuloDesdeElDestino) {
    Articulo("ORIG", 0, 0);
    Articulo("DEST", 0, 0);
    THVARIOSFACTURACION v;
    PestanaCambioArticulos& p = Articulos(v, "ORIG");
    QString buscado;
    // The hook replaces running the search dialog. It records the request, expects search type 2,
    // answers DEST and returns 1 as the dialog's result.
    v.EjecutaDialogo = [&](QDialog& d) {
        auto& b = dynamic_cast<THBUSCARGENERAL&>(d);
        buscado = b.Peticion.CodigoBusqueda;
        EXPECT_EQ(b.Peticion.TipoBusqueda, 2);
        b.Resultado.CodigoBusqueda = "DEST";
        return 1;
    };
    v.show();
    // The window is made active so that the key events reach the focused edit.
    QApplication::setActiveWindow(&v);
    p.EArticuloDestino->setFocus();
    QTest::keyClicks(p.EArticuloDestino, "DE");
    // Ctrl+B starts a search seeded with the text typed so far ("DE").
    QTest::keyClick(p.EArticuloDestino, Qt::Key_B, Qt::ControlModifier);
    EXPECT_EQ(buscado, "DE");
    EXPECT_EQ(p.EArticuloDestino->text(), "DEST");
    EXPECT_EQ(p.EArticuloDestino->selectedText(), "DEST");
    // Elsewhere the key searches nothing.
    buscado.clear();
    // Buscar answers false for a widget other than the destination edit and never opens the
    // dialog.
    EXPECT_FALSE(p.Buscar(p.BComprobar));
    EXPECT_TRUE(buscado.isEmpty());
}

TEST_F(EmpresaCambiosArticulos, CambioDeValoracion) {
    // A1 starts with 4 initial units, value 40 and last purchase price 10. The next line sets 4
    // units on UnidadesA, which is what the revaluation multiplies.
    Articulo("A1", 4, 40, 10);
    empresa.ejecuta("update Stocks set UnidadesA = 4 where CodigoStocks = 'A1'");
    const auto stock = [&] {
        return Textos("select PrecioUltimaC, PrecioUltimaR, UnidadesA, PrecioA from Stocks where CodigoStocks = 'A1'");
    };
    THVARIOSFACTURACION v;
    DMFactu().CodigoBusqueda = "A1";
    // The tab is prepared from DMFactu().CodigoBusqueda, so that code is set first.
    v.PreparaCambioValoracion();
    v.show();
    PestanaCambioValoracion& p = *v.TabCambioValoracion;
    EXPECT_EQ(v.PVariosFacturacion->currentWidget(), &p);
    EXPECT_EQ(p.ECodigoCambioValoracion->text(), "A1");
    EXPECT_EQ(p.EDenominacionCambioValoracion->text(), "ARTICULO A1");
    // The current price shown is the article's PrecioUltimaC of 10.
    EXPECT_EQ(p.EActualCambioValoracion->Valor(), 10);

    // A price of 0 leaves everything as it was and the window open.
    const QStringList antes = stock();
    p.BRealizarClick();
    EXPECT_EQ(stock(), antes);
    EXPECT_TRUE(v.isVisible());
    EXPECT_TRUE(mensajes->textos().isEmpty());

    // A failure half-way, at the revaluation, leaves the prices as they were.
    Falla("Stocks", "update", "new.PrecioA is distinct from old.PrecioA");
    p.ENuevoCambioValoracion->PonValor(12.5);
    p.BRealizarClick();
    EXPECT_EQ(stock(), antes);
    EXPECT_TRUE(v.isVisible());
    // The error is the only message: nothing claims success.
    ASSERT_EQ(mensajes->mensajes.size(), 1u);
    EXPECT_EQ(mensajes->mensajes.front().tipo, core::TipoMensaje::Error);
    empresa.ejecuta("drop trigger TrFallaPrueba");

    mensajes->limpia();
    // No new check is needed before retrying after the failure.
    p.BRealizarClick();
    EXPECT_EQ(mensajes->textos(), QStringList{"Cambio Efectuado Satisfactoriamente ..."});
    EXPECT_FALSE(v.isVisible());
    EXPECT_EQ(v.result(), QDialog::Accepted);
    // New price 12.5 goes to PrecioUltimaC, the old 10 is kept in PrecioUltimaR, and PrecioA
    // becomes 4 × 12.5 = 50. The decimal comma is how the text comes back.
    EXPECT_EQ(stock(), QStringList{"12,5|10|4|50"});

    // A second change keeps the price kept by the first.
    CambiosArticulos r(DMFactu(), "2026");
    EXPECT_EQ(r.CambiaValoracion("A1", 20), CambiosArticulos::Resultado::Hecho);
    // 20 replaces PrecioUltimaC, PrecioUltimaR stays 10, and PrecioA becomes 4 × 20 = 80.
    EXPECT_EQ(stock(), QStringList{"20|10|4|80"});
}

TEST_F(EmpresaCambiosArticulos, ValoracionMuestraElArticuloBuscado) {
    Articulo("A1", 0, 0, 10);
    Articulo("B2", 0, 0, 7);
    THVARIOSFACTURACION v;
    DMFactu().CodigoBusqueda = "A1";
    v.PreparaCambioValoracion();
    PestanaCambioValoracion& p = *v.TabCambioValoracion;
    v.EjecutaDialogo = [&](QDialog& d) {
        dynamic_cast<THBUSCARGENERAL&>(d).Resultado.CodigoBusqueda = "B2";
        return 1;
    };
    // A search started from the description field loads code, description and current price of the
    // article found.
    EXPECT_TRUE(p.Buscar(p.EDenominacionCambioValoracion));
    EXPECT_EQ(p.ECodigoCambioValoracion->text(), "B2");
    EXPECT_EQ(p.EDenominacionCambioValoracion->text(), "ARTICULO B2");
    // 7 is B2's last purchase price.
    EXPECT_EQ(p.EActualCambioValoracion->Valor(), 7);
}

TEST_F(EmpresaCambiosArticulos, CapturaCambioArticulosYValoracion) {
    Articulo("A1", 4, 40, 10.25);
    THVARIOSFACTURACION v;
    PestanaCambioArticulos& p = Articulos(v, "A1");
    p.EArticuloDestino->setText("A2");
    // Only a non-empty result is checked; the content is not compared.
    EXPECT_FALSE(pruebas::Captura(v, "UtilidadesCambioArticulos").isEmpty());
    DMFactu().CodigoBusqueda = "A1";
    v.PreparaCambioValoracion();
    v.TabCambioValoracion->ENuevoCambioValoracion->PonValor(12.5);
    EXPECT_FALSE(pruebas::Captura(v, "UtilidadesCambioValoracion").isEmpty());
}
