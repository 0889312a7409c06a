// The sales screen's grid layouts on a company copy: Ctrl+G stores the layout of the grid with the
// focus in place of its earlier row only, the next screen takes it, nothing is stored or said with
// the focus elsewhere, a failed store keeps the old row; the screen fitting runs once; "Cambia
// Lote" opens the lot change for the current line.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QTest>
#include <QTimer>

#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProcesos.h"
#include "ClienteServidor/Facturacion/sales/RegistroVentas.h"
#include "ClienteServidor/Facturacion/sales/THCAMBIALOTES.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/core/TIBFunciones.h"
#include "IBObjetos/ui/TIBGet.h"
#include "IBObjetos/ui/TIBGridGet.h"
#include "tests/ClienteServidor/Facturacion/sales/PantallaVentasPrueba.h"
#include "tests/support/CapturasPrueba.h"

namespace {

const QString kGrabado = QStringLiteral("Ajuste Parrilla Grabado Satisfactoriamente ...");

class EmpresaParrillasVentas : public pruebas::ConPantallaVentas {
protected:
    void SetUp() override {
        ConPantallaVentas::SetUp();
        // Layouts stored earlier: one per grid.
        empresa.ejecuta("insert into Graficos( Primario, TipoGrafico, Descripcion, Grafico, NombreFichero )"
                        " values( 901, 'PARRILLA', 'BVENTASCABVENTAS', 'cabecera', 'ParrillaCabVentas.win' )");
        empresa.ejecuta("insert into Graficos( Primario, TipoGrafico, Descripcion, Grafico, NombreFichero )"
                        " values( 902, 'PARRILLA', 'BVENTASLINVENTAS', 'lineas', 'ParrillaLinVentas.win' )");
    }

    QString Filas(const char* descripcion) {
        return empresa.texto(QString("select list( cast( Primario as integer ) ) from Graficos where TipoGrafico = 'PARRILLA'"
                                     " and Descripcion = '%1'")
                                 .arg(QLatin1String(descripcion)));
    }
    QString Guardado(const char* descripcion) {
        return empresa.texto(QString("select Grafico from Graficos where TipoGrafico = 'PARRILLA'"
                                     " and Descripcion = '%1'")
                                 .arg(QLatin1String(descripcion)));
    }
    // The screen on show with the focus in the given control, as the user leaves it.
    void Enfoca(QWidget* w) {
        f().show();
        QApplication::setActiveWindow(&f());
        w->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
        ASSERT_EQ(f().focusWidget(), w);
    }
    // The columns of a grid by field, in the order the user sees them, with their widths.
    static QStringList Orden(TIBGridGet& g) {
        QStringList r;
        const QHeaderView* h = g.horizontalHeader();
        for (int v = 0; v < h->count(); ++v) {
            const int l = h->logicalIndex(v);
            if (!g.isColumnHidden(l)) r << g.Columns[l]->FieldName.toUpper();
        }
        return r;
    }
    static int Ancho(TIBGridGet& g, const char* campo) {
        return g.horizontalHeader()->sectionSize(g.IndiceColumna(QLatin1String(campo)));
    }
};

TEST_F(EmpresaParrillasVentas, ControlGEnLasLineasSustituyeSuFilaYLaProximaPantallaLaAplica) {
    TIBGridGet& g = *f().BLinVentas;
    QHeaderView* h = g.horizontalHeader();
    // The user widens the units and drags the price to the front.
    h->resizeSection(g.IndiceColumna("Unidades"), 133);
    h->moveSection(h->visualIndex(g.IndiceColumna("Precio")), 0);
    const QStringList orden = Orden(g);
    ASSERT_EQ(orden.value(0), "PRECIO");
    Enfoca(&g);

    QTest::keyClick(&g, Qt::Key_G, Qt::ControlModifier);

    EXPECT_EQ(mensajes->textos(), QStringList{kGrabado});
    EXPECT_EQ(Filas("BVENTASCABVENTAS"), "901");  // the header layout is untouched
    const QString filas = Filas("BVENTASLINVENTAS");
    EXPECT_FALSE(filas.isEmpty());
    EXPECT_FALSE(filas.contains(',')) << filas.toStdString();  // one row
    EXPECT_NE(filas, "902");
    EXPECT_TRUE(Guardado("BVENTASLINVENTAS").contains("\t133\t")) << Guardado("BVENTASLINVENTAS").toStdString();
    // The file only carried the layout into the store.
    EXPECT_FALSE(QFile::exists(TIBFunciones::TemporalDalmuro() + "ParrillaLinVentas.win"));

    // Another workstation, another user: the next screen has the same columns.
    TAp().CodigoUsuario = 77;
    CreaFormulario();
    EXPECT_EQ(Orden(*f().BLinVentas), orden);
    EXPECT_EQ(Ancho(*f().BLinVentas, "Unidades"), 133);
    pruebas::Captura(f(), "THALBARANESFACTURAS_parrilla");
}

TEST_F(EmpresaParrillasVentas, ControlGEnLaCabeceraSoloTocaLaCabecera) {
    Enfoca(f().BCabVentas);
    ASSERT_TRUE(f().RedimensionarParrillaExecute());
    EXPECT_NE(Filas("BVENTASCABVENTAS"), "901");
    EXPECT_FALSE(Filas("BVENTASCABVENTAS").contains(','));
    EXPECT_EQ(Filas("BVENTASLINVENTAS"), "902");
    EXPECT_EQ(mensajes->textos(), QStringList{kGrabado});
}

TEST_F(EmpresaParrillasVentas, ConElFocoFueraDeLasParrillasNiSeGrabaNiSeDice) {
    QWidget* fuera = f().CamposPie.isEmpty() ? nullptr : static_cast<QWidget*>(f().CamposPie.first());
    ASSERT_NE(fuera, nullptr);
    fuera->setFocusPolicy(Qt::StrongFocus);
    Enfoca(fuera);
    EXPECT_FALSE(f().RedimensionarParrillaExecute());
    EXPECT_EQ(Filas("BVENTASCABVENTAS"), "901");
    EXPECT_EQ(Filas("BVENTASLINVENTAS"), "902");
    EXPECT_TRUE(mensajes->textos().isEmpty()) << mensajes->textos().join(" | ").toStdString();
}

TEST_F(EmpresaParrillasVentas, UnFalloAlGrabarDejaElAjusteAnteriorYSeDice) {
    empresa.ejecuta("create exception ExPruebaParrilla 'Fallo de prueba'");
    empresa.ejecuta("create trigger TrPruebaParrilla for Graficos before insert as begin exception ExPruebaParrilla; end");
    Enfoca(f().BLinVentas);
    EXPECT_FALSE(f().RedimensionarParrillaExecute());
    // The delete went back with the failed insert.
    EXPECT_EQ(Filas("BVENTASLINVENTAS"), "902");
    EXPECT_EQ(Guardado("BVENTASLINVENTAS"), "lineas");
    EXPECT_FALSE(mensajes->textos().contains(kGrabado));
    ASSERT_EQ(mensajes->mensajes.size(), 1u);
    EXPECT_EQ(mensajes->mensajes[0].tipo, core::TipoMensaje::Error);
    EXPECT_FALSE(QFile::exists(TIBFunciones::TemporalDalmuro() + "ParrillaLinVentas.win"));
}

TEST_F(EmpresaParrillasVentas, AjustarLaPantallaDosVecesEsAjustarlaUna) {
    EXPECT_EQ(f().property("Tag").toInt(), 0);
    f().AjustaPantalla();
    const int letra = f().BLinVentas->font().pointSize();
    const QSize tamano = f().size();
    EXPECT_EQ(f().property("Tag").toInt(), 1);
    f().resize(700, 500);  // the user makes it smaller afterwards
    f().AjustaPantalla();
    EXPECT_EQ(f().BLinVentas->font().pointSize(), letra);
    EXPECT_EQ(f().size(), QSize(700, 500));
    EXPECT_NE(tamano, QSize(700, 500));
    // A new screen is fitted again.
    CreaFormulario();
    EXPECT_EQ(f().property("Tag").toInt(), 0);
}

TEST_F(EmpresaParrillasVentas, CambiaLoteAbreLaVentanaDeLotesDeLaLineaActual) {
    RegistraFormasVentas();
    InsertaCliente(7, "Siete");
    InsertaArticulo("AZ01", "Azulejo", 10);
    InsertaCabecera(4001, "A00001", "", 7);
    InsertaLinea(4001, 61, "AZ01", 2, 10);
    CreaFormulario();
    DMFactu().AlbaranActual = QStringLiteral("A00001");
    f().AbreCabecerasAlbaran();
    TIBDataGet& lineas = DMFactu().FLinVentas;
    ASSERT_TRUE(lineas.active());
    ASSERT_FALSE(lineas.isEmpty());
    const double primario = lineas.fieldByName("Primario").asFloat();
    double vista = -1;
    QTimer::singleShot(0, [&] {
        if (auto* d = qobject_cast<THCAMBIALOTES*>(QApplication::activeModalWidget())) {
            vista = d->OrigenVenta;
            d->reject();
        }
    });
    QAction* accion = f().findChild<QAction*>("ACambiaLote");
    ASSERT_NE(accion, nullptr);
    EXPECT_EQ(accion->text(), "Cambia Lote");
    accion->trigger();
    EXPECT_EQ(vista, primario);
}

}  // namespace
