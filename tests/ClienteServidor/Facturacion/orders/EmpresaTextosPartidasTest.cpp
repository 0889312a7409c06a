// Long texts of budget items on a company copy: the master text of the customer's language copied
// into a new line's own text, the "Partidas" page showing a model's masters read-only and a quote
// line's own copy editable and saved, the warning for a line without item, and the memo's wrapping.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMPedidos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProcesos.h"
#include "ClienteServidor/Facturacion/orders/LineasPedidosPantalla.h"
#include "ClienteServidor/Facturacion/orders/TextosPartidas.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/ui/TIBPaginaControlGet.h"
#include "tests/ClienteServidor/Facturacion/orders/PantallaPedidosPrueba.h"
#include "tests/support/CapturasPrueba.h"

namespace {

class EmpresaTextosPartidas : public pruebas::ConPantallaPedidos {
protected:
    EmpresaTextosPartidas() { CrearAlEmpezar = false; }
    void SetUp() override {
        ConPantallaPedidos::SetUp();
        InsertaCliente(1, "Cliente Uno");
        InsertaArticulo("PA1", "Partida de Obra", 0);
        InsertaArticulo("PA2", "Partida sin Frances", 0);
        Maestro("Partidas", "PA1", "Excavación de zanja\nhasta un metro");
        Maestro("PartidasIn", "PA1", "Trench digging");
        Maestro("PartidasFr", "PA1", "Creusement de tranchée");
        Maestro("Partidas", "PA2", "Solo en español");
    }

    void Maestro(const QString& tipo, const QString& articulo, const QString& texto) {
        const QString fichero = QDir(empresa.carpeta().ruta()).filePath("maestro.txt");
        QFile f(fichero);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(texto.toUtf8());
        f.close();
        ASSERT_TRUE(DMProcesos().GrabaGrafico(tipo, articulo, true, fichero));
    }

    // A budget-item line (no article) of the document.
    void LineaPartida(int documento, int primario, const QString& partida, const QString& producto = QString()) {
        EjecutaConValores("insert into LinPedidosVentas (Primario, Documento, Partida, Producto, Denominacion, "
                          "Importe, Visible) values (:P1, :P2, :P3, :P4, 'Partida', 0, 'Si')",
                          {fb::Value(primario), fb::Value(documento), partida.isEmpty() ? fb::Value() : fb::Value(partida),
                           producto.isEmpty() ? fb::Value() : fb::Value(producto)});
    }
    void Situa(int primario) {
        ASSERT_TRUE(DMPedidos().FLinPedidosVentas.locate("PRIMARIO", fb::Value(double(primario))));
    }
};

// The line's copy is the master of the customer's language; an item without it gives an empty text.
TEST_F(EmpresaTextosPartidas, CopiaDelMaestroEnElIdiomaDelCliente) {
    TextosPartidas t(DMProcesos());
    const struct {
        const char* partida;
        int idioma;
        QStringList esperado;
    } casos[] = {{"PA1", 0, {"Excavación de zanja", "hasta un metro"}},
                 {"PA1", 1, {"Trench digging"}},
                 {"PA1", 2, {"Creusement de tranchée"}},
                 {"PA2", 2, {}}};
    double primario = 500;
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.partida) + " " + std::to_string(c.idioma));
        ++primario;
        ASSERT_TRUE(t.CopiaMaestro(c.partida, primario, c.idioma));
        EXPECT_EQ(t.LeeLinea(primario), c.esperado);
    }
    // The copy replaces the earlier one; the master stays as it was.
    ASSERT_TRUE(t.GuardaLinea(501, {"Texto propio"}));
    EXPECT_EQ(t.LeeLinea(501), QStringList{"Texto propio"});
    EXPECT_EQ(empresa.numero("select count(*) from Graficos where TipoGrafico = 'PartidaDoc' and Descripcion = '501'"), 1);
    EXPECT_EQ(t.LeeMaestro("PA1", 0).first(), "Excavación de zanja");
    EXPECT_EQ(TextosPartidas::TipoMaestro(7), "Partidas");
}

// After a new budget-item line the screen stores its copy (French customer).
TEST_F(EmpresaTextosPartidas, LineaNuevaDePresupuestoDeModelo) {
    InsertaCabecera(1, {{"Presupuesto", "P00001"}}, 1);
    LineaPartida(1, 10, "PA1");
    CreaFormulario(TTipoPedido::PresupuestoModelo);
    ASSERT_TRUE(f().Lineas().CopiaTextoPartida);
    f().Estado.IdiomaCliente = 2;
    Situa(10);
    f().Lineas().CopiaTextoPartida();
    EXPECT_EQ(TextosPartidas(DMProcesos()).LeeLinea(10), QStringList{"Creusement de tranchée"});
    EXPECT_EQ(f().MPartidaFrances->toPlainText(), "Creusement de tranchée");
}

// A quote from a model shows the line's own copy, editable, and "Guarda Partidas" keeps the edit.
TEST_F(EmpresaTextosPartidas, VerYGuardarEnPresupuestoDeModelo) {
    InsertaCabecera(1, {{"Presupuesto", "P00001"}}, 1);
    LineaPartida(1, 10, "PA1");
    TextosPartidas(DMProcesos()).GuardaLinea(10, {"Trench digging", "one metre"});
    CreaFormulario(TTipoPedido::PresupuestoModelo);
    f().Estado.IdiomaCliente = 1;
    Situa(10);
    f().VerPartidasExecute();
    EXPECT_EQ(f().PLineas->currentWidget(), f().TabPartidas);
    EXPECT_EQ(f().PPartidas->currentWidget(), f().TabIngles);
    EXPECT_FALSE(f().MPartidaIngles->isReadOnly());
    EXPECT_EQ(f().MPartidaIngles->toPlainText(), "Trench digging\none metre");
    EXPECT_TRUE(f().MPartida->toPlainText().isEmpty());

    f().MPartidaIngles->setPlainText("Trench digging\ntwo metres\nby hand");
    pruebas::Captura(f(), "THPEDIDOSVENTASPartidas");
    f().BGuardaPartidas->click();
    EXPECT_EQ(TextosPartidas(DMProcesos()).LeeLinea(10), (QStringList{"Trench digging", "two metres", "by hand"}));
    EXPECT_EQ(f().PLineas->currentWidget(), f().TLineas);
    EXPECT_TRUE(mensajes->textos().isEmpty()) << mensajes->textos().join('\n').toStdString();
}

// A model shows the item's three masters, read-only; saving does nothing there.
TEST_F(EmpresaTextosPartidas, VerEnModeloMuestraLosMaestros) {
    InsertaCabecera(1, {{"Modelo", "M00001"}}, 1);
    LineaPartida(1, 10, "PA1");
    CreaFormulario(TTipoPedido::Modelo);
    Situa(10);
    f().VerPartidasExecute();
    EXPECT_EQ(f().MPartida->toPlainText(), "Excavación de zanja\nhasta un metro");
    EXPECT_EQ(f().MPartidaIngles->toPlainText(), "Trench digging");
    EXPECT_EQ(f().MPartidaFrances->toPlainText(), "Creusement de tranchée");
    for (QPlainTextEdit* m : {f().MPartida, f().MPartidaIngles, f().MPartidaFrances}) EXPECT_TRUE(m->isReadOnly());
    f().BGuardaPartidasClick();
    EXPECT_EQ(empresa.numero("select count(*) from Graficos where TipoGrafico = 'PartidaDoc'"), 0);
}

// A line with neither budget item nor product is refused with a warning.
TEST_F(EmpresaTextosPartidas, LineaSinPartidaAvisa) {
    InsertaCabecera(1, {{"Presupuesto", "P00001"}}, 1);
    LineaPartida(1, 10, QString());
    CreaFormulario(TTipoPedido::PresupuestoModelo);
    Situa(10);
    mensajes->limpia();
    f().VerPartidasExecute();
    ASSERT_EQ(mensajes->textos().size(), 1);
    EXPECT_EQ(mensajes->textos().first(), "Partida No CORRESPONDE ...");
    EXPECT_EQ(f().PLineas->currentWidget(), f().TLineas);
}

// The memo's width breaks long lines at a space; a word wider than the memo is cut.
TEST(TextosPartidas, PartirLineas) {
    const struct {
        QStringList texto;
        int ancho;
        QStringList esperado;
    } casos[] = {{{"uno dos tres"}, 0, {"uno dos tres"}},
                 {{"uno dos tres"}, 7, {"uno dos", "tres"}},
                 {{"uno dos tres", "", "cuatro"}, 20, {"uno dos tres", "", "cuatro"}},
                 {{"supercalifragilistico"}, 8, {"supercal", "ifragili", "stico"}}};
    for (const auto& c : casos) EXPECT_EQ(TextosPartidas::PartirLineas(c.texto, c.ancho), c.esperado);
}

}  // namespace
