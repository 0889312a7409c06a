// The designer against a company copy: a design saved and read back gives the same rows under new
// keys, the item rows of page and label designs, the body markers and the paper as read and saved,
// the format number, a save the server refuses, and a look at the designer with an invoice open.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <set>
#include <tuple>

#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/schema/AlmacenDisenos.h"
#include "ClienteServidor/Facturacion/designs/THDISENODOCUMENTOSVISUAL.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "tests/support/CapturasPrueba.h"
#include "tests/support/FilasPrueba.h"
#include "tests/support/ModulosPrueba.h"

namespace {

using D = THDISENODOCUMENTOSVISUAL;

class EmpresaDisenadorTest : public pruebas::ConModulosEmpresa {
protected:
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        CursorPantalla::Pon(Qt::ArrowCursor);
        empresa.ejecuta("delete from DisenosDocumentos");
    }
    void TearDown() override {
        CursorPantalla::Pon(Qt::ArrowCursor);
        ConModulosEmpresa::TearDown();
    }

    // The designer as the design list prepares it, with the design read as at its activation.
    std::unique_ptr<D> Abre(const QString& documento, const QString& formato, const QString& papel = "A4") {
        auto d = std::make_unique<D>();
        d->Genero = "Ventas";
        d->Documento = documento;
        d->Formato = formato;
        d->Papel = papel;
        d->CargaPagina();
        d->ReajustaFilas();
        d->CargaDiseno();
        return d;
    }

    std::vector<FilaDiseno> Guardadas(const QString& documento, int formato) {
        return AlmacenDisenos(DMFactu().DataFactu).Lee(ClaveDiseno{"Ventas", documento, formato});
    }

    static int Items(const std::vector<FilaDiseno>& filas) {
        return int(std::count_if(filas.begin(), filas.end(), [](const FilaDiseno& f) { return f.EsItem(); }));
    }

    // A small invoice laid out with the mouse: a title, a field, a body field, a footer text and a box.
    static void Maqueta(D& d) {
        const auto coloca = [&d](void (D::*orden)(), const QPoint& punto, const QString& texto) {
            (d.*orden)();
            TIBObjetoDisenos* o = d.Objeto(d.ObjetoActual);
            QTest::mouseClick(d.Cuadricula(), Qt::LeftButton, {}, punto);
            o->setText(texto);
            return o;
        };
        coloca(&D::BTextoClick, {300, 30}, "FACTURA");
        TIBObjetoDisenos* nombre = coloca(&D::BCampoClick, {40, 100}, "  NOMBRE<-TemCabVentas");
        nombre->PonTabla("TemCabVentas");
        nombre->PonCampo("NOMBRE");
        TIBObjetoDisenos* articulo = coloca(&D::BCampoClick, {40, 640}, "  ARTICULO<-TemLinVentas");
        articulo->PonTabla("TemLinVentas");
        articulo->PonCampo("ARTICULO");
        coloca(&D::BTextoClick, {500, 1000}, "TOTAL FACTURA");
        d.BCuadroClick();
        QTest::mousePress(d.Cuadricula(), Qt::LeftButton, {}, QPoint(20, 80));
        QTest::mouseMove(d.Cuadricula(), QPoint(420, 140));
        QTest::mouseRelease(d.Cuadricula(), Qt::LeftButton, {}, QPoint(420, 140));
    }
};

auto Orden(const FilaDiseno& f) {
    return std::tie(f.Parte, f.Objeto, f.Linea, f.Columna, f.Arriba, f.Izquierda, f.Texto);
}

std::vector<FilaDiseno> Ordenadas(std::vector<FilaDiseno> filas) {
    std::sort(filas.begin(), filas.end(), [](const FilaDiseno& a, const FilaDiseno& b) { return Orden(a) < Orden(b); });
    return filas;
}

TEST_F(EmpresaDisenadorTest, GrabaYLeeLasMismasFilasConClavesNuevas) {
    auto d = Abre("Factura", "7");
    Maqueta(*d);
    ASSERT_TRUE(d->GrabaDiseno());
    EXPECT_EQ(mensajes->textos(), QStringList{"Diseño Grabado Satisfactoriamente ..."});
    EXPECT_FALSE(d->Modificado);
    const auto primeras = Guardadas("Factura", 7);
    ASSERT_EQ(primeras.size(), 16u);  // four objects, the box, 5 options and 6 page items
    EXPECT_EQ(Items(primeras), 11);
    for (const FilaDiseno& f : primeras) EXPECT_EQ(f.Formato, 7);

    // In key order: objects, the box, the options, the page items.
    auto porClave = primeras;
    std::sort(porClave.begin(), porClave.end(),
              [](const FilaDiseno& a, const FilaDiseno& b) { return a.Primario < b.Primario; });
    QStringList orden;
    for (const FilaDiseno& f : porClave) orden << f.Objeto;
    EXPECT_EQ(orden,
              (QStringList{"Texto", "Campo Tabla", "Campo Tabla", "Texto", "Cuadro", "IncluirAlbaranes", "Acumular",
                           "OrdenarLineas", "IncluirContenedores", "ProteccionDatos", "AlturaPaginaPixels",
                           "AlturaPaginaFilas", "PrimeraLineas", "UltimaLineas", "AnchuraColumnas", "PapelImpresora"}));
    EXPECT_TRUE(porClave.front().Denominacion.isEmpty());

    // Read into a new designer and saved unchanged: the same rows under new keys.
    auto otro = Abre("Factura", "7");
    ASSERT_NE(otro->Objeto(4), nullptr);
    EXPECT_EQ(otro->Objeto(2)->Campo(), "NOMBRE");
    ASSERT_TRUE(otro->GrabaDiseno());
    const auto segundas = Guardadas("Factura", 7);
    const auto a = Ordenadas(primeras);
    const auto b = Ordenadas(segundas);
    ASSERT_EQ(a.size(), b.size());
    std::set<qint64> claves;
    for (const FilaDiseno& f : a) claves.insert(f.Primario);
    for (size_t i = 0; i < a.size(); ++i) {
        SCOPED_TRACE(a[i].Objeto.toStdString());
        EXPECT_TRUE(a[i].MismoContenido(b[i]));
        EXPECT_EQ(claves.count(b[i].Primario), 0u);
    }

    // A label design carries its six label items as well.
    auto etiqueta = Abre("EtiArticulo", "1");
    etiqueta->Etiqueta.CodigoBarras = "bcCodeEAN13";
    ASSERT_TRUE(etiqueta->GrabaDiseno());
    const auto filasEtiqueta = Guardadas("EtiArticulo", 1);
    EXPECT_EQ(Items(filasEtiqueta), 17);
    auto otraEtiqueta = Abre("EtiArticulo", "1");
    EXPECT_EQ(otraEtiqueta->Etiqueta.CodigoBarras, "bcCodeEAN13");
    EXPECT_EQ(otraEtiqueta->Etiqueta.Vertical, 9);
}

TEST_F(EmpresaDisenadorTest, MarcadoresYPapelComoSeLeenYSeGraban) {
    auto d = Abre("Factura", "1");
    QLabel* m = d->Cuadricula()->MarcadorPrimera;
    ASSERT_EQ(m->y(), 24 * 23 + 20);
    // The first-line marker dragged down to line 30 with the mouse.
    QTest::mousePress(m, Qt::LeftButton, {}, QPoint(8, 4));
    QTest::mouseMove(m, QPoint(8, 4 + 29 * 23 + 20 + 4 - m->y()));
    QTest::mouseRelease(m, Qt::LeftButton, {}, QPoint(8, 0));
    ASSERT_EQ(m->y(), 29 * 23 + 20);
    ASSERT_TRUE(d->GrabaDiseno());
    const auto filas = Guardadas("Factura", 1);
    const auto primera =
        std::find_if(filas.begin(), filas.end(), [](const FilaDiseno& f) { return f.Objeto == "PrimeraLineas"; });
    ASSERT_NE(primera, filas.end());
    EXPECT_EQ(primera->Ancho, 30);
    EXPECT_EQ(primera->Arriba, 29 * 23 + 20);

    // A design stored on A5 with its last body line at 40: 33 lines, the last line capped at 33.
    int primario = 0;
    const auto item = [&](const QString& objeto, int ancho, const QString& texto = QString()) {
        pruebas::InsertaFila(empresa.db(), "DisenosDocumentos",
                             {{"Primario", ++primario},
                              {"Genero", "Ventas"},
                              {"Documento", "Albaran"},
                              {"Formato", 2},
                              {"Parte", "Configuracion"},
                              {"Objeto", objeto},
                              {"Ancho", ancho},
                              {"Texto", texto},
                              {"Linea", 0},
                              {"Columna", 0}});
    };
    empresa.ejecuta("delete from DisenosDocumentos");
    item("PrimeraLineas", 12);
    item("UltimaLineas", 40);
    item("PapelImpresora", 0, "A5");
    auto a5 = Abre("Albaran", "2", "11 Pulgadas");
    EXPECT_EQ(a5->Cuadricula()->PapelImpresora(), piA5);
    EXPECT_EQ(a5->AlturaPaginaFilas, 33);
    EXPECT_EQ(a5->PrimeraLineas, 12);
    EXPECT_EQ(a5->UltimaLineas, 33);
    EXPECT_EQ(a5->Cuadricula()->MarcadorUltima->y(), 32 * 19 + 20);

    // A design with no page rows keeps the paper the list chose.
    auto nuevo = std::make_unique<D>();
    nuevo->Genero = "Ventas";
    nuevo->Documento = "Pedido";
    nuevo->Formato = "4";
    nuevo->Cuadricula()->PonPapelImpresora(pi11Pulgadas);
    nuevo->CargaDiseno();
    EXPECT_EQ(nuevo->Cuadricula()->PapelImpresora(), pi11Pulgadas);
    EXPECT_EQ(nuevo->AlturaPaginaFilas, 66);
}

TEST_F(EmpresaDisenadorTest, GrabacionRechazadaDejaElDisenoAnterior) {
    auto d = Abre("Factura", "3");
    Maqueta(*d);
    ASSERT_TRUE(d->GrabaDiseno());
    const auto antes = Ordenadas(Guardadas("Factura", 3));
    mensajes->limpia();

    // A text longer than its column holds: the server refuses the row.
    d->BTextoClick();
    TIBObjetoDisenos* largo = d->Objeto(d->ObjetoActual);
    QTest::mouseClick(d->Cuadricula(), Qt::LeftButton, {}, QPoint(40, 300));
    largo->setText(QString(200, QLatin1Char('x')));
    EXPECT_FALSE(d->GrabaDiseno());
    EXPECT_TRUE(d->Modificado);
    ASSERT_EQ(mensajes->mensajes.size(), 1u);
    EXPECT_EQ(mensajes->mensajes[0].tipo, core::TipoMensaje::Error);
    EXPECT_FALSE(mensajes->mensajes[0].texto.isEmpty());
    EXPECT_EQ(CursorPantalla::Actual(), Qt::ArrowCursor);

    const auto despues = Ordenadas(Guardadas("Factura", 3));
    ASSERT_EQ(despues.size(), antes.size());
    for (size_t i = 0; i < antes.size(); ++i) {
        EXPECT_EQ(despues[i].Primario, antes[i].Primario);
        EXPECT_TRUE(despues[i].MismoContenido(antes[i]));
    }
}

TEST_F(EmpresaDisenadorTest, ElClicDerechoAbreElDialogoDeSuClase) {
    auto d = Abre("Factura", "1");
    Maqueta(*d);
    TIBObjetoDisenos* grafico = nullptr;
    d->BGraficoClick();
    grafico = d->Objeto(d->ObjetoActual);
    QTest::mouseClick(d->Cuadricula(), Qt::LeftButton, {}, QPoint(600, 40));
    // Each dialog is closed as soon as it shows; its caption says which one opened.
    const auto abre = [](QWidget* w) {
        QString titulo;
        QTimer::singleShot(0, [&titulo] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                titulo = modal->windowTitle();
                modal->close();
            }
        });
        QTest::mouseClick(w, Qt::RightButton, {}, QPoint(3, 3));
        return titulo;
    };
    EXPECT_EQ(abre(d->Objeto(1)), "Componente Textos");
    EXPECT_EQ(abre(d->Objeto(2)), "Componente Base Datos");
    EXPECT_EQ(abre(grafico), "Componente Gráfico");
    EXPECT_EQ(abre(d->Dibujo(1)), "Componente Cuadro");
    // Cancelled: the object is where it was.
    EXPECT_EQ(d->Objeto(2)->Columna, 5);
    EXPECT_EQ(d->Objeto(2)->geometry().topLeft(), QPoint(56, 112));
}

TEST_F(EmpresaDisenadorTest, DisenadorConUnaFacturaAbierta) {
    {
        auto d = Abre("Factura", "1");
        Maqueta(*d);
        ASSERT_TRUE(d->GrabaDiseno());
    }
    // Prepared as the list does it, with another paper chosen: the stored paper wins at activation.
    D d;
    d.Genero = "Ventas";
    d.Documento = "Factura";
    d.Formato = "1";
    d.Papel = "11 Pulgadas";
    d.CargaPagina();
    d.ReajustaFilas();
    d.Cuadricula()->PonPapelImpresora(pi11Pulgadas);
    d.PonTituloPagina("Factura 1 11 Pulgadas");
    d.show();
    QApplication::setActiveWindow(&d);
    d.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    QTRY_VERIFY(d.Objeto(1) != nullptr);
    EXPECT_EQ(d.Cuadricula()->PapelImpresora(), piA4);
    EXPECT_EQ(d.ELineasPagina->text(), "50");
    EXPECT_EQ(d.Dibujo(1)->objectName(), "Cuadro001");
    // Activated again (after a dialog, say), the design is not read twice.
    d.activateWindow();
    QApplication::processEvents();
    EXPECT_EQ(d.Objeto(5), nullptr);
    EXPECT_NE(d.Objeto(4), nullptr);

    QTest::mouseClick(d.Objeto(3), Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_FALSE(pruebas::Captura(d, "DisenadorFactura").isEmpty());
    EXPECT_FALSE(pruebas::Captura(*d.Lienzo, "DisenadorFacturaPagina").isEmpty());  // the whole page

    // Delete reaches the form even with the focus inside the canvas.
    d.Caja->setFocus();
    QWidget* foco = QApplication::focusWidget();
    ASSERT_NE(foco, nullptr);
    QTest::keyClick(foco, Qt::Key_Delete);
    EXPECT_EQ(d.Objeto(3), nullptr);
    d.Modificado = false;
    d.close();
}

}  // namespace
