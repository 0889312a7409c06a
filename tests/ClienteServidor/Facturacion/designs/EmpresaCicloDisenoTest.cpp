// A design's whole life through the forms, on a company copy: a new invoice design laid out in
// the designer by mouse and keys only and saved, then listed, printed, exported, deleted, imported
// back and printed again. The imported rows equal the saved ones in every column the ".for" file
// carries, and both prints give the same page pixels.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <tuple>

#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/schema/AlmacenDisenos.h"
#include "ClienteServidor/Facturacion/designs/THDISENODOCUMENTOSVISUAL.h"
#include "ClienteServidor/Facturacion/designs/THDOCUMENTOS.h"
#include "IBObjetos/core/FuenteDatos.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/db/DataSet.h"
#include "IBObjetos/print/EntornoImpresion.h"
#include "IBObjetos/print/SistemaImpresoras.h"
#include "IBObjetos/print/TIBReportDocGet.h"
#include "IBObjetos/print/TRolePDF.h"
#include "IBObjetos/ui/TCombo2011.h"
#include "tests/support/HerramientasPdf.h"
#include "tests/support/ModulosPrueba.h"

namespace {

const ClaveDiseno kClave{"Ventas", "Factura", 5};

class EmpresaCicloDisenoTest : public pruebas::ConModulosEmpresa {
protected:
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        EntornoImpresion::reinicia(std::make_unique<ImpresorasPrueba>());
        empresa.ejecuta("delete from DisenosDocumentos");
    }
    void TearDown() override {
        EntornoImpresion::reinicia();
        ConModulosEmpresa::TearDown();
    }

    // The stored rows in an order that does not hang on ties of Linea and Columna, without the
    // columns a ".for" file does not carry.
    std::vector<FilaDiseno> Guardadas() {
        auto filas = AlmacenDisenos(DMFactu().DataFactu).Lee(kClave);
        for (FilaDiseno& f : filas) {
            f.Primario = 0;
            f.Color.clear();
            f.Denominacion.clear();
            f.CambiaIva.clear();
        }
        std::sort(filas.begin(), filas.end(), [](const FilaDiseno& a, const FilaDiseno& b) {
            return std::tie(a.Parte, a.Objeto, a.Linea, a.Columna, a.Arriba, a.Izquierda, a.Texto) <
                   std::tie(b.Parte, b.Objeto, b.Linea, b.Columna, b.Arriba, b.Izquierda, b.Texto);
        });
        return filas;
    }

    std::unique_ptr<fb::DataSet> Conjunto(const QString& nombre, const QString& sql) {
        auto ds = std::make_unique<fb::DataSet>(&empresa.db());
        ds->setObjectName(nombre);
        ds->selectSql = QStringList{sql};
        return ds;
    }

    // The stored design printed to a PDF by the document printer, on small invented data.
    QString Imprime(const QString& nombre) {
        TIBReportDocGet r;
        bool existe = false;
        DMFactu().CargaDisenoDocumento(kClave.Genero, static_cast<qint16>(kClave.Formato), 0, r, existe);
        EXPECT_TRUE(existe);
        auto cab = Conjunto("TemCabVentas",
                            "select cast('A00001' as varchar(10)) as Documento, "
                            "cast('Distribuciones Norte SL' as varchar(40)) as Nombre "
                            "from rdb$database");
        auto lin = Conjunto("TemLinVentas",
                            "with recursive n as (select cast(1 as integer) as i from rdb$database union all "
                            "select cast(i + 1 as integer) from n where i < 5) "
                            "select cast('ART' || i as varchar(15)) as Articulo from n order by i");
        auto pie = Conjunto("TemPieVentas", "select 100.5 as Total from rdb$database");
        FuenteDatos fCab, fLin, fPie;
        fCab.setDataSet(cab.get());
        fLin.setDataSet(lin.get());
        fPie.setDataSet(pie.get());
        r.TablaCabecera = &fCab;
        r.TablaLinea = &fLin;
        r.TablaPie = &fPie;
        const QString pdf = empresa.carpeta().fichero(nombre + ".pdf");
        r.TipoSalida = tsPDF;
        r.Pdf().FileName = pdf;
        r.Imprime();
        EXPECT_TRUE(r.Terminado) << mensajes->textos().join('\n').toStdString();
        EXPECT_TRUE(QFile::exists(pdf));
        return pdf;
    }

    // A mouse button pressed at one point of a widget that stays, moved and released at another.
    static void Arrastra(QWidget* w, const QPoint& desde, const QPoint& hasta) {
        QTest::mousePress(w, Qt::LeftButton, {}, desde);
        QTest::mouseMove(w, (desde + hasta) / 2);
        QTest::mouseMove(w, hasta);
        QTest::mouseRelease(w, Qt::LeftButton, {}, hasta);
    }
    // The same on a widget that follows the pointer: after the move the pointer is where it was
    // pressed, in the widget's own pixels.
    static void Lleva(QWidget* w, const QPoint& desde, const QPoint& hasta) {
        QTest::mousePress(w, Qt::LeftButton, {}, desde);
        QTest::mouseMove(w, hasta);
        QTest::mouseRelease(w, Qt::LeftButton, {}, desde);
    }

    static int Ocupados(THDISENODOCUMENTOSVISUAL& d, bool objetos) {
        int n = 0;
        for (int s = 1; s <= THDISENODOCUMENTOSVISUAL::MaxSlots; ++s)
            n += objetos ? d.Objeto(s) != nullptr : d.Dibujo(s) != nullptr;
        return n;
    }

    // The layout, by the designer's own mouse and keys.
    void Disena(THDISENODOCUMENTOSVISUAL& d) {
        d.show();
        QApplication::setActiveWindow(&d);
        d.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
        EXPECT_EQ(d.TituloPagina(), "Factura 5 A4");
        EXPECT_EQ(d.Cuadricula()->PapelImpresora(), piA4);

        // The property dialogs are answered here: the slot's object gets what the test wants.
        std::function<void(TIBObjetoDisenos&)> propiedades;
        d.AbrePropiedadesObjeto = [&](TIBObjetoDisenos& o) {
            if (!propiedades) return false;
            propiedades(o);
            return true;
        };
        QWidget* rejilla = d.Cuadricula();
        // Places a new object of a kind at a grid point and gives it its properties by a right click.
        const auto coloca = [&](QToolButton* boton, const QPoint& donde,
                                std::function<void(TIBObjetoDisenos&)> pon) -> TIBObjetoDisenos* {
            std::vector<bool> antes(THDISENODOCUMENTOSVISUAL::MaxSlots + 1);
            for (int s = 1; s <= THDISENODOCUMENTOSVISUAL::MaxSlots; ++s) antes[s] = d.Objeto(s) != nullptr;
            QTest::mouseClick(boton, Qt::LeftButton);
            QTest::mouseClick(rejilla, Qt::LeftButton, {}, donde);
            TIBObjetoDisenos* o = nullptr;
            for (int s = 1; s <= THDISENODOCUMENTOSVISUAL::MaxSlots && !o; ++s)
                if (!antes[s] && d.Objeto(s)) o = d.Objeto(s);
            if (!o || !pon) return o;
            propiedades = std::move(pon);
            QTest::mouseClick(o, Qt::RightButton, {}, QPoint(4, 4));
            propiedades = nullptr;
            return o;
        };
        const auto texto = [](const QString& t) { return [t](TIBObjetoDisenos& o) { o.setText(t); }; };
        const auto campo = [](const QString& tabla, const QString& nombre) {
            return [tabla, nombre](TIBObjetoDisenos& o) {
                o.PonTabla(tabla);
                o.PonCampo(nombre);
                o.setText("  " + nombre + "<-" + tabla);
            };
        };
        const int cuerpo = (d.LineaPrimeraY() + d.LineaUltimaY()) / 2 - 20;
        const int pie = d.LineaUltimaY() + 30 - 20;

        TIBObjetoDisenos* titulo = coloca(d.BTexto, {100, 50}, texto("FACTURA"));
        ASSERT_NE(titulo, nullptr);
        EXPECT_EQ(titulo->text(), "FACTURA");
        TIBObjetoDisenos* nombre = coloca(d.BCampo, {100, 100}, campo("TemCabVentas", "NOMBRE"));
        ASSERT_NE(nombre, nullptr);
        EXPECT_EQ(nombre->Campo(), "NOMBRE");
        TIBObjetoDisenos* articulo = coloca(d.BCampo, {30, cuerpo}, campo("TemLinVentas", "Articulo"));
        ASSERT_NE(articulo, nullptr);
        EXPECT_EQ(articulo->Parte, tpLinea);
        TIBObjetoDisenos* total = coloca(d.BTexto, {500, pie}, texto("TOTAL"));
        ASSERT_NE(total, nullptr);
        EXPECT_EQ(total->Parte, tpPie);

        // A box drawn with the mouse in box mode.
        QTest::mouseClick(d.BCuadro, Qt::LeftButton);
        Arrastra(rejilla, {40, 150}, {700, 250});
        ASSERT_EQ(Ocupados(d, false), 1);
        TIBDibujoDisenos* cuadro = d.Dibujo(1);
        ASSERT_NE(cuadro, nullptr);
        EXPECT_EQ(cuadro->geometry().size(), QSize(660, 100));

        // The title dragged 90 pixels right: it lands on the grid, ten columns on.
        const int columna = titulo->Columna;
        Lleva(titulo, {5, 5}, {95, 5});
        EXPECT_EQ(titulo->Columna, columna + 10);

        // A throw-away text, selected by a click and deleted with the Delete key.
        TIBObjetoDisenos* sobra = coloca(d.BTexto, {300, 300}, texto("SOBRA"));
        ASSERT_NE(sobra, nullptr);
        QPointer<TIBObjetoDisenos> vigila(sobra);
        QTest::mouseClick(sobra, Qt::LeftButton, {}, QPoint(4, 4));
        EXPECT_EQ(sobra->Estado, ecMarcado);
        QWidget* foco = QApplication::focusWidget();
        QTest::keyClick(foco ? foco : &d, Qt::Key_Delete);
        EXPECT_TRUE(vigila.isNull());
        EXPECT_EQ(Ocupados(d, true), 4);

        mensajes->limpia();
        QTest::mouseClick(d.BGrabar, Qt::LeftButton);
        EXPECT_EQ(mensajes->textos(), QStringList{"Diseño Grabado Satisfactoriamente ..."});
        EXPECT_FALSE(d.Modificado);
        QTest::mouseClick(d.BCancelar, Qt::LeftButton);
        EXPECT_FALSE(d.isVisible());
        disenado = true;
    }

    bool disenado = false;
};

TEST_F(EmpresaCicloDisenoTest, DisenaListaExportaBorraImportaEImprimeIgual) {
    THDOCUMENTOS f;
    f.MuestraDisenador = [this](THDISENODOCUMENTOSVISUAL& d) {
        Disena(d);
        return 0;
    };
    QString fichero;
    f.GuardarFichero = [&](const QString&, const QString&, const QString&) { return fichero; };
    f.AbrirFichero = [&](const QString&, const QString&, const QString&) { return fichero; };
    ASSERT_TRUE(f.Lineas().empty());

    // 1. A new design of the fifth invoice format on A4.
    f.NuevoDiseno();
    f.CFormato->setCurrentText("5");
    f.CImpresora->setCurrentText("A4");
    f.BDisenoClick();
    ASSERT_TRUE(disenado);
    const auto guardadas = Guardadas();
    ASSERT_FALSE(guardadas.empty());
    // Four objects, the box, five options and six page items.
    EXPECT_EQ(guardadas.size(), 16u);

    // 2. The list shows it; printed, exported, deleted, gone from the list.
    f.BCerrarClick();
    ASSERT_EQ(f.Lineas().size(), 1u);
    EXPECT_EQ(f.BDisenos->item(0, 3)->text(), "A4");
    const QString antes = Imprime("antes");
    fichero = empresa.carpeta().fichero("ciclo.for");
    f.SeleccionaLinea(0);
    f.ExportaDiseno();
    ASSERT_TRUE(QFile::exists(fichero));
    mensajes->limpia();
    mensajes->respuestas = {core::Respuesta::Si};
    f.NDisenosAlBorrar();
    EXPECT_EQ(mensajes->textos(), QStringList{"Esta Ud. Seguro de Borrar el Diseno ..."});
    EXPECT_TRUE(f.Lineas().empty());
    EXPECT_EQ(f.BDisenos->rowCount(), 0);
    EXPECT_TRUE(AlmacenDisenos(DMFactu().DataFactu).Lee(kClave).empty());

    // Imported back into the same key: the same rows in every carried column.
    mensajes->limpia();
    f.ImportaDiseno(kClave);
    EXPECT_TRUE(mensajes->mensajes.empty()) << mensajes->textos().join('\n').toStdString();
    const auto importadas = Guardadas();
    ASSERT_EQ(importadas.size(), guardadas.size());
    for (size_t i = 0; i < guardadas.size(); ++i)
        EXPECT_TRUE(importadas[i].MismoContenido(guardadas[i])) << i << " " << guardadas[i].Objeto.toStdString();
    ASSERT_EQ(f.Lineas().size(), 1u);

    // 3. Printed again: the same pages, pixel for pixel.
    const QString despues = Imprime("despues");
    if (!pruebas::Hay("pdftoppm")) GTEST_SKIP() << "sin pdftoppm";
    const auto pngs = [&](const QString& pdf, const QString& carpeta) {
        const QString ruta = empresa.carpeta().fichero(carpeta);
        QDir().mkpath(ruta);
        return pruebas::PdfAPng(pdf, ruta, 72);
    };
    const QStringList a = pngs(antes, "png_antes");
    const QStringList b = pngs(despues, "png_despues");
    ASSERT_FALSE(a.isEmpty());
    ASSERT_EQ(a.size(), b.size());
    for (int p = 0; p < a.size(); ++p) {
        const QImage ia(a[p]), ib(b[p]);
        ASSERT_FALSE(ia.isNull());
        EXPECT_EQ(ia.convertToFormat(QImage::Format_RGB32), ib.convertToFormat(QImage::Format_RGB32)) << p;
    }
    // The page is not blank: the title and the box are on it.
    const QImage pagina = QImage(a[0]).convertToFormat(QImage::Format_RGB32);
    int oscuros = 0;
    for (int y = 0; y < pagina.height(); ++y)
        for (int x = 0; x < pagina.width(); ++x) oscuros += qGray(pagina.pixel(x, y)) < 128;
    EXPECT_GT(oscuros, 200);
}

}  // namespace
