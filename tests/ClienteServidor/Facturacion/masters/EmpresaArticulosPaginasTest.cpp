// The article card's secondary pages on a copy of the template company: the picture stored,
// replaced and deleted at once, the long texts in three languages stored at the article's save,
// the prices by size as special prices of customer 1, and the two stock views of their procedures.
#include <QApplication>
#include <QFile>
#include <QImage>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMTablas.h"
#include "ClienteServidor/Facturacion/masters/FotoArticulo.h"
#include "ClienteServidor/Facturacion/masters/THARTICULOS.h"
#include "ClienteServidor/Facturacion/masters/TextosArticulo.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/ui/TIBBoton.h"
#include "IBObjetos/ui/TIBDBComboGet.h"
#include "IBObjetos/ui/TIBGet.h"
#include "IBObjetos/ui/TIBGridGet.h"
#include "IBObjetos/ui/TIBPaginaControlGet.h"
#include "tests/support/CapturasPrueba.h"
#include "tests/support/FilasPrueba.h"
#include "tests/support/ModulosPrueba.h"
#include "tests/support/RejillaPrueba.h"

namespace {

// Each test starts from the template company with three accounts seeded, the application settings
// fixed and article PAG1 inserted; the fixture also owns the card being tested and a temporary
// folder for picture files.
class EmpresaArticulosPaginas : public pruebas::ConModulosEmpresa {
protected:
    void SetUp() override {
        // The base set-up runs before the statements below, which all go through empresa.
        ConModulosEmpresa::SetUp();
        // "update or insert … matching" lets the seeding run whether or not the accounts already
        // exist. 700000099 and 600000099 become the default sales and purchase accounts, and
        // 400000001, with Codigo 1 and type 'PRO', is supplier 1, which each article names as
        // Proveedor1.
        for (const char* sql :
             {"update or insert into Cuentas( CodigoCuentas, Denominacion, PlanGeneral ) "
              "values( '700000099', 'VENTAS PRUEBA', 'A' ) matching( CodigoCuentas )",
              "update or insert into Cuentas( CodigoCuentas, Denominacion, PlanGeneral ) "
              "values( '600000099', 'COMPRAS PRUEBA', 'A' ) matching( CodigoCuentas )",
              "update or insert into Cuentas( CodigoCuentas, Denominacion, PlanGeneral, Codigo, TipoCuenta ) "
              "values( '400000001', 'PROVEEDOR UNO', 'A', 1, 'PRO' ) matching( CodigoCuentas )"})
            empresa.ejecuta(sql);
        // The defaults here match the seeded rows: the two accounts above, and VAT rate 1 at 21,
        // which is the Iva "21" / TipoIva "1" pair that Articulo stores.
        TRegistroAp& ap = TAp();
        ap.ComprasDefecto = QStringLiteral("600000099");
        ap.VentasDefecto = QStringLiteral("700000099");
        ap.Iva1 = 21;
        ap.Iva2 = 10;
        ap.Iva3 = 4;
        ap.IvaDefecto = 1;
        ap.RaizArticulo = 0;
        ap.NumeroAlmacenes = 1;
        // Runs after the settings because Articulo reads TAp().Periodo.
        Articulo("PAG1", "ARTICULO PAGINAS");
    }
    void TearDown() override {
        // The card is released before the base class's tear-down runs.
        formulario.reset();
        ConModulosEmpresa::TearDown();
    }

    // The article dataset of the DMFactu module, which the card works on and which the tests drive
    // directly (Modifica, Cancela, Anade).
    TIBDataGet& Articulos() { return DMFactu().FArticulos; }

    // The list on one article, in browse as the picture opener leaves it.
    THARTICULOS& Abre(const char* codigo) {
        // Releasing the previous card first means a second Abre in one test leaves any reference
        // returned by the first one dangling; later tests use a new name (g) for the second card.
        formulario.reset();
        TIBDataGet& a = Articulos();
        // The dataset is closed so the new select and its parameter take effect on Abre, leaving
        // only the one article in the set.
        a.close();
        a.selectSql = QStringList{"Select * From Articulos", "where CodigoArticulos = :InCodigo"};
        a.param("InCodigo").setString(codigo);
        a.Abre();
        // EXPECT rather than ASSERT: a missing article is reported but the card is still built.
        EXPECT_FALSE(a.isEmpty());
        formulario = std::make_unique<THARTICULOS>();
        formulario->ECodigo->setEnabled(false);
        return *formulario;
    }
    // Showing and activating the window lets QTest key clicks reach the focused editor; the ASSERT
    // only leaves this helper, not the calling test.
    static void Muestra(THARTICULOS& f) {
        f.show();
        QApplication::setActiveWindow(&f);
        f.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    }
    // First row of the query as text, columns joined with '|' as the expectations show (e.g.
    // "15,5|Cañas|No"), or "(nada)" when there is no row.
    std::string Uno(const QString& sql) {
        const auto t = pruebas::Textos(empresa.db(), sql);
        return t.empty() ? std::string("(nada)") : t.front();
    }
    // Inserts the smallest article the card accepts: tax type 1 at 21, supplier 1, the default
    // accounts, visible and in the current period.
    void Articulo(const char* codigo, const char* nombre) {
        pruebas::InsertaFila(empresa.db(), "Articulos",
                             {{"CodigoArticulos", codigo},
                              {"Denominacion", nombre},
                              {"Iva", "21"},
                              {"TipoIva", "1"},
                              {"Proveedor1", 1},
                              {"Compras", "600000099"},
                              {"Ventas", "700000099"},
                              {"Visible", "Si"},
                              {"Periodo", TAp().Periodo}});
    }
    // Writes a 40 × 30 picture of one colour into the temporary folder, as BMP when the name ends
    // in ".bmp" and as JPEG otherwise, and returns its path.
    QString Imagen(const QString& nombre, const QColor& color) {
        const QString f = carpeta.filePath(nombre);
        QImage i(40, 30, QImage::Format_RGB32);
        i.fill(color);
        EXPECT_TRUE(i.save(f, nombre.endsWith(".bmp") ? "BMP" : "JPG"));
        return f;
    }

    QTemporaryDir carpeta;
    std::unique_ptr<THARTICULOS> formulario;
};

// Colour match with a margin below 40 per channel, because JPEG storage shifts colours; e.g. a
// stored pixel 250,3,2 still counts as Qt::red (255,0,0).
bool Parecido(QRgb a, const QColor& b) {
    return qAbs(qRed(a) - b.red()) < 40 && qAbs(qGreen(a) - b.green()) < 40 && qAbs(qBlue(a) - b.blue()) < 40;
}

TEST_F(EmpresaArticulosPaginas, LaFotografiaSeGuardaSeSustituyeYSeBorraAlMomento) {
    const QString fotos = "select count(*) from Graficos where TipoGrafico = 'FotoArtic' and Descripcion = 'PAG1'";
    THARTICULOS& f = Abre("PAG1");
    // The picture page is made current before showing, so the card opens on it.
    f.PArticulos->setCurrentWidget(f.TFotografia);
    f.show();
    EXPECT_TRUE(f.IFotoArticulo->pixmap().isNull());

    QString elegido = Imagen("rojo.jpg", Qt::red);
    // Replaces the file dialog; capturing elegido by reference makes each later assignment the
    // file picked on the next double click.
    f.EligeFoto = [&] { return elegido; };
    // The first change goes through a real double click; the later ones call the handler directly.
    QTest::mouseDClick(f.IFotoArticulo, Qt::LeftButton);
    EXPECT_TRUE(mensajes->mensajes.empty()) << mensajes->textos().join('|').toStdString();
    EXPECT_FALSE(f.IFotoArticulo->pixmap().isNull());
    // Counts the picture rows of PAG1; 1 means the picture is stored the moment it is chosen,
    // without saving the article.
    EXPECT_EQ(Uno(fotos), "1");
    EXPECT_TRUE(Parecido(FotoArticulo::Lee("PAG1").pixel(5, 5), Qt::red));

    // A bitmap in its place: still one row.
    elegido = Imagen("azul.bmp", Qt::blue);
    f.IFotoArticuloDblClick();
    EXPECT_EQ(Uno(fotos), "1");
    EXPECT_TRUE(Parecido(FotoArticulo::Lee("PAG1").pixel(5, 5), Qt::blue));

    // A file that is no picture is refused and the stored one stays.
    elegido = carpeta.filePath("falsa.jpg");
    // A file with a picture's extension but text content, to reach the refusal path.
    QFile falsa(elegido);
    ASSERT_TRUE(falsa.open(QIODevice::WriteOnly));
    falsa.write("no soy una imagen");
    falsa.close();
    f.IFotoArticuloDblClick();
    ASSERT_EQ(mensajes->mensajes.size(), 1u);
    EXPECT_TRUE(mensajes->textos().front().startsWith("Imagen no Válida ..."));
    EXPECT_TRUE(Parecido(FotoArticulo::Lee("PAG1").pixel(5, 5), Qt::blue));
    // Messages are cleared so the empty checks further down see only new ones.
    mensajes->limpia();

    // The colour swatch: 100 x 100 points of the colour chosen, stored at once.
    f.EligeColor = [] { return QColor(Qt::green); };
    // With the stub returning green, the swatch is stored at once and replaces the blue bitmap in
    // the same single row.
    f.BColorera->click();
    const QImage muestra = FotoArticulo::Lee("PAG1");
    EXPECT_EQ(muestra.size(), QSize(100, 100));
    EXPECT_TRUE(Parecido(muestra.pixel(50, 50), Qt::green));
    EXPECT_EQ(Uno(fotos), "1");
    EXPECT_FALSE(pruebas::Captura(f, "ArticulosFotografia").isEmpty());
    // A cancelled colour dialog changes nothing.
    f.EligeColor = [] { return QColor(); };
    // An invalid QColor stands for the cancelled dialog; the row count stays 1.
    f.BColorera->click();
    EXPECT_EQ(Uno(fotos), "1");

    // Deleting removes the row immediately, so the count drops to 0 with no save.
    f.BBorraFoto->click();
    EXPECT_TRUE(f.IFotoArticulo->pixmap().isNull());
    EXPECT_EQ(Uno(fotos), "0");
    EXPECT_TRUE(mensajes->mensajes.empty()) << mensajes->textos().join('|').toStdString();
}

TEST_F(EmpresaArticulosPaginas, LaFotografiaSoloSeMuestraYGuardaDeUnArticuloGrabado) {
    // The picture is stored through FotoArticulo before the card opens, so the card only has to
    // show it.
    ASSERT_TRUE(FotoArticulo::GrabaImagen("PAG1", FotoArticulo::Muestra(Qt::red)));
    THARTICULOS& f = Abre("PAG1");
    Articulos().Modifica();
    f.PArticulos->setCurrentWidget(f.TFotografia);
    EXPECT_TRUE(f.IFotoArticulo->pixmap().isNull());  // edit state: no picture
    Articulos().Cancela();
    // After Cancela the picture is not shown until CargaFotografia is called.
    f.CargaFotografia();
    EXPECT_FALSE(f.IFotoArticulo->pixmap().isNull());

    // A new row's code is not an article yet: nothing is stored under it.
    Articulos().Anade();
    // A row in insert with an existing article's code: the card refuses with "Opción no Disponible
    // ..." before asking for a file, and PAG1 keeps its red picture.
    Articulos().fieldByName("CodigoArticulos").setString("PAG1");
    bool elegida = false;
    f.EligeFoto = [&] {
        elegida = true;
        return Imagen("verde.jpg", Qt::green);
    };
    f.IFotoArticuloDblClick();
    EXPECT_FALSE(elegida);
    EXPECT_EQ(mensajes->textos(), QStringList{"Opción no Disponible ..."});
    EXPECT_TRUE(Parecido(FotoArticulo::Lee("PAG1").pixel(5, 5), Qt::red));
}

TEST_F(EmpresaArticulosPaginas, LasPartidasEnTresIdiomasSeGuardanAlGrabarElArticulo) {
    THARTICULOS& f = Abre("PAG1");
    f.PArticulos->setCurrentWidget(f.TabPartidas);
    // The long texts are loaded by CargaPartidas; an article with no stored texts leaves all three
    // memos empty.
    f.CargaPartidas();
    for (QPlainTextEdit* m : {f.MArticulo, f.MArticuloIngles, f.MArticuloFrances}) EXPECT_TRUE(m->toPlainText().isEmpty());
    Articulos().Modifica();
    // The window must be active for the key clicks below to reach MArticulo.
    Muestra(f);
    f.MArticulo->setFocus();
    QTest::keyClicks(f.MArticulo, "Partida de obra");
    // Return splits the memo, and each line is stored as one entry of Partidas, giving the
    // two-entry list checked below.
    QTest::keyClick(f.MArticulo, Qt::Key_Return);
    QTest::keyClicks(f.MArticulo, "segunda ");
    f.MArticulo->insertPlainText("línea");
    f.MArticuloIngles->setPlainText("Work item");
    f.MArticuloFrances->setPlainText("Article");
    // Chosen from the lists, as a user does: "No", optional items only.
    for (auto [lista, texto] : {std::pair{f.PVisible, "No"}, {f.CFactorMultiplicador, "Cañas"}}) {
        const int i = lista->findText(QString::fromUtf8(texto));
        lista->setCurrentIndex(i);
        emit lista->activated(i);
    }
    EXPECT_EQ(f.CVisible->currentText(), "No");  // the general page's list shows the same
    f.EPrecioVenta->setFocus();
    f.EPrecioVenta->selectAll();
    // Typed with a decimal comma; the price is read back from Tarifa1 as "15,5".
    QTest::keyClicks(f.EPrecioVenta, "15,5");
    EXPECT_FALSE(pruebas::Captura(f, "ArticulosPartidas").isEmpty());
    // Saving the article is what stores the three memos and accepts the dialog.
    f.BOkClick();
    EXPECT_TRUE(mensajes->mensajes.empty()) << mensajes->textos().join('|').toStdString();
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(Uno("select Tarifa1, Estilo, Visible from Articulos where CodigoArticulos = 'PAG1'"), "15,5|Cañas|No");
    const TextosArticulo t = TextosArticulo::Lee("PAG1");
    EXPECT_EQ(t.Partidas, (QStringList{"Partida de obra", "segunda línea"}));
    EXPECT_EQ(t.PartidasIn, QStringList{"Work item"});
    EXPECT_EQ(t.PartidasFr, QStringList{"Article"});

    // Loaded again; an emptied memo keeps what is stored, a changed one replaces it.
    THARTICULOS& g = Abre("PAG1");
    g.PArticulos->setCurrentWidget(g.TabPartidas);
    g.CargaPartidas();
    EXPECT_EQ(g.MArticulo->toPlainText(), "Partida de obra\nsegunda línea");
    EXPECT_EQ(g.MArticuloFrances->toPlainText(), "Article");
    Articulos().Modifica();
    // An empty memo leaves the stored Spanish lines as they were, while the English one is
    // replaced by "Other work".
    g.MArticulo->clear();
    g.MArticuloIngles->setPlainText("Other work");
    g.BOkClick();
    EXPECT_EQ(TextosArticulo::Lee("PAG1").Partidas.size(), 2);
    EXPECT_EQ(TextosArticulo::Lee("PAG1").PartidasIn, QStringList{"Other work"});
    // Exactly three rows whose type starts with 'Partidas' are expected after both saves.
    EXPECT_EQ(Uno("select count(*) from Graficos where Descripcion = 'PAG1' and TipoGrafico starting with 'Partidas'"),
              "3");
}

TEST_F(EmpresaArticulosPaginas, LosIdiomasSeGuardanConElArticulo) {
    THARTICULOS& f = Abre("PAG1");
    Articulos().Modifica();
    f.PArticulos->setCurrentWidget(f.TabIdiomas);
    Muestra(f);
    f.EDenIngles->setFocus();
    QTest::keyClicks(f.EDenIngles, "PAGES ITEM");
    f.EDenFrances->setFocus();
    QTest::keyClicks(f.EDenFrances, "ARTICLE PAGES");
    EXPECT_FALSE(pruebas::Captura(f, "ArticulosIdiomas").isEmpty());
    f.BAvPag4->click();
    EXPECT_EQ(f.PArticulos->currentWidget(), f.TFin);
    f.BOk->click();
    EXPECT_EQ(Uno("select DenIngles, DenFrances from Articulos where CodigoArticulos = 'PAG1'"),
              "PAGES ITEM|ARTICLE PAGES");
}

TEST_F(EmpresaArticulosPaginas, LosPreciosPorTallaSonPreciosEspecialesDelCliente1) {
    // A price of article 'OTRO' for customer 1, so that the set being empty on the card shows it
    // is filtered by article, and the distinct-key count below starts from 1.
    empresa.ejecuta("insert into PreciosEspeciales( CodigoPrecio, Cliente, Articulo, Talla, Precio ) "
                    "values( Gen_Id( GePreciosEspeciales, 1 ), 1, 'OTRO', 'M', 9 )");
    THARTICULOS& f = Abre("PAG1");
    Articulos().Modifica();
    f.show();
    // Switches to the sizes page and opens FPreciosEspeciales for the article being edited.
    f.PreciosTallasExecute();
    EXPECT_EQ(f.PArticulos->currentWidget(), f.TabPreciosTallas);
    TIBDataGet& p = DMTablas().FPreciosEspeciales;
    EXPECT_TRUE(p.isEmpty());  // only this article's rows
    TIBGridGet& g = *f.BPreciosTallas;
    for (auto [talla, precio] : {std::pair{"XL", "12,5"}, {"S", "10"}}) {
        // Each pass inserts a line, types size and price, and saves; a row still in insert after
        // the save is cancelled so the next pass begins from a fresh InsertaLinea.
        g.InsertaLinea();
        ASSERT_EQ(p.state(), fb::DataSetState::Insert);
        ASSERT_TRUE(pruebas::TecleaColumna(g, p, "Talla", talla));
        ASSERT_TRUE(pruebas::TecleaColumna(g, p, "Precio", precio));
        g.GrabaRegistro();
        ASSERT_TRUE(mensajes->mensajes.empty()) << mensajes->textos().join('|').toStdString();
        if (p.state() == fb::DataSetState::Insert) g.CancelaEdicion();
    }
    // Customer 1 is filled in by the card; ordered by size, S comes before XL.
    EXPECT_EQ(pruebas::Textos(empresa.db(), "select Cliente, Talla, Precio from PreciosEspeciales "
                                            "where Articulo = 'PAG1' order by Talla"),
              (std::vector<std::string>{"1|S|10", "1|XL|12,5"}));
    // Three distinct keys: the row of OTRO plus one new key for each size saved.
    EXPECT_EQ(Uno("select count(distinct CodigoPrecio) from PreciosEspeciales"), "3");
    // After reloading, the current row is S, the first of the two in size order.
    f.CargaPreciosTallas();
    EXPECT_EQ(p.fieldByName("Talla").asString(), "S");
    EXPECT_FALSE(pruebas::Captura(f, "ArticulosPreciosTallas").isEmpty());

}

TEST_F(EmpresaArticulosPaginas, UnaTallaSinClaveNoSeGrabaYQuedaTecleada) {
    // The key procedure refuses (changed before anything has used it).
    empresa.ejecuta("create exception ExSinClave 'sin clave'");
    // The key procedure now raises ExSinClave, so every new price row fails when its key is
    // requested.
    empresa.ejecuta("create or alter procedure PrNuevoPreciosEspeciales returns( Cod integer ) as "
                    "begin exception ExSinClave; end");
    THARTICULOS& f = Abre("PAG1");
    Articulos().Modifica();
    f.show();
    f.PreciosTallasExecute();
    TIBDataGet& p = DMTablas().FPreciosEspeciales;
    TIBGridGet& g = *f.BPreciosTallas;
    g.InsertaLinea();
    ASSERT_TRUE(pruebas::TecleaColumna(g, p, "Talla", "XXL"));
    // The failed save shows the error message but keeps the row in insert with "XXL" still typed,
    // and writes nothing.
    g.GrabaRegistro();
    ASSERT_FALSE(mensajes->textos().isEmpty());
    EXPECT_EQ(mensajes->textos().front(), "Error Grabando Precios Especiales ...");
    EXPECT_EQ(p.state(), fb::DataSetState::Insert);
    EXPECT_EQ(p.fieldByName("Talla").asString(), "XXL");
    EXPECT_EQ(Uno("select count(*) from PreciosEspeciales where Talla = 'XXL'"), "0");
    // Esc does not close the card while the row is being typed.
    f.FormKeyDown(Qt::Key_Escape);
    EXPECT_TRUE(f.isVisible());
    // The pending row is cancelled before the fixture tears down.
    g.CancelaEdicion();
}

TEST_F(EmpresaArticulosPaginas, ElStockPorPiezasVaDeMasAMenosUnidades) {
    const QString periodo = TAp().Periodo;
    // Header 901 exists so that the purchase lines below can name a document.
    empresa.ejecuta("insert into CabCompras( Documento, Periodo ) values( 901, '" + periodo + "' )");
    int primario = 9000;
    // Each line gets its own Primario from 9001 upwards; only LinCompras rows carry Documento 901.
    const auto linea = [&](const char* tabla, int pieza, double unidades) {
        pruebas::Columnas c{{"Primario", ++primario},
                            {"Articulo", "PAG1"},
                            {"PiezaNumero", pieza},
                            {"TotalUnidades", unidades},
                            {"Periodo", periodo}};
        if (QString(tabla) == "LinCompras") c.insert("Documento", 901);
        pruebas::InsertaFila(empresa.db(), tabla, c);
    };
    // Piece 1: 10 bought, 8 sold → 2. Piece 2: 5 bought, 1 used in production → 4.
    linea("LinCompras", 1, 10);
    linea("LinCompras", 2, 5);
    linea("LinVentas", 1, 8);
    pruebas::InsertaFila(empresa.db(), "Produccion",
                         {{"Primario", 1}, {"Material", "PAG1"}, {"PiezaNumero", 2}, {"InUnidades", 1}});
    THARTICULOS& f = Abre("PAG1");
    Articulos().Modifica();
    f.show();
    f.MuestraStockPiezas();
    EXPECT_TRUE(mensajes->mensajes.empty()) << mensajes->textos().join('|').toStdString();
    EXPECT_EQ(f.PArticulos->currentWidget(), f.TabPiezasNumero);
    // While the stock-by-piece page is shown, code, name, family and product are locked.
    for (QWidget* w : std::initializer_list<QWidget*>{f.ECodigo, f.EDenominacion, f.EFamilia, f.CProducto})
        EXPECT_FALSE(w->isEnabled());
    TIBDataGet& x = *f.XStockPiezas;
    QStringList filas;
    // Each row is written as piece:current/purchases/sales/production.
    for (x.first(); !x.eof(); x.next())
        filas << QStringLiteral("%1:%2/%3/%4/%5")
                     .arg(x.fieldByName("ExPiezaNumero").asInteger())
                     .arg(x.fieldByName("ExActuales").asFloat())
                     .arg(x.fieldByName("ExCompras").asFloat())
                     .arg(x.fieldByName("ExVentas").asFloat())
                     .arg(x.fieldByName("ExProduccion").asFloat());
    // Piece 2 (4 units) comes before piece 1 (2 units), more units first.
    EXPECT_EQ(filas, (QStringList{"2:4/5/0/1", "1:2/10/8/0"}));
    EXPECT_FALSE(pruebas::Captura(f, "ArticulosStockPiezas").isEmpty());
}

TEST_F(EmpresaArticulosPaginas, ElStockFifoSumaSusCapasYSoloSeVeEnEdicion) {
    const QString periodo = TAp().Periodo;
    // Initial stock of 10 units at 25.
    empresa.ejecuta("update Stocks set UnidadesI = 10, PrecioI = 25 where CodigoStocks = 'PAG1' and Periodo = '" +
                    periodo + "'");
    empresa.ejecuta("insert into CabCompras( Documento, Albaran, FechaAlb, Periodo ) values( 902, 'A1', '01.03." +
                    periodo + "', '" + periodo + "' )");
    empresa.ejecuta("insert into CabCompras( Documento, Albaran, FechaAlb, Periodo ) values( 903, 'A2', '01.04." +
                    periodo + "', '" + periodo + "' )");
    int primario = 9100;
    // Note 902: 4 units for 12 → 3 each; note 903: 1.5 units for 4.5 → 3 each.
    for (auto [documento, unidades, importe] : {std::tuple{902, 4.0, 12.0}, {903, 1.5, 4.5}})
        pruebas::InsertaFila(empresa.db(), "LinCompras",
                             {{"Primario", ++primario},
                              {"Documento", documento},
                              {"Articulo", "PAG1"},
                              {"TotalUnidades", unidades},
                              {"Importe", importe},
                              {"Periodo", periodo}});
    // The sale of 12 uses up the initial 10 and 2 of note 902, leaving 2 at 3 and all 1.5 of note
    // 903.
    pruebas::InsertaFila(empresa.db(), "LinVentas",
                         {{"Primario", 9200}, {"Articulo", "PAG1"}, {"TotalUnidades", 12}, {"Periodo", periodo}});
    THARTICULOS& f = Abre("PAG1");
    f.show();
    // Only with the article in edit.
    f.AStockFifo->trigger();
    EXPECT_NE(f.PArticulos->currentWidget(), f.TabStockFifo);
    Articulos().Modifica();
    f.AStockFifo->trigger();
    EXPECT_TRUE(mensajes->mensajes.empty()) << mensajes->textos().join('|').toStdString();
    EXPECT_EQ(f.PArticulos->currentWidget(), f.TabStockFifo);
    // The initial stock and the first note are sold; 2 of 4 and the second note remain.
    TIBDataGet& x = *f.XStockFifo;
    // After the view is filled, the first layer is the current row.
    EXPECT_EQ(x.recNo(), 1);
    QStringList filas;
    for (x.first(); !x.eof(); x.next())
        filas << x.fieldByName("ExUnidades").displayText() + " " + x.fieldByName("ExPrecio").displayText() + " " +
                     x.fieldByName("ExImporte").displayText();
    // Layers show two decimals: 2 × 3 = 6 and 1.5 × 3 = 4.5.
    EXPECT_EQ(filas, (QStringList{"2,00 3,00 6,00", "1,50 3,00 4,50"}));
    // Totals 2 + 1.5 = 3.5 units and 6 + 4.5 = 10.5, shown without padding.
    EXPECT_EQ(f.FUnidades->text(), "3,5");
    EXPECT_EQ(f.FImporte->text(), "10,5");
    EXPECT_FALSE(pruebas::Captura(f, "ArticulosStockFifo").isEmpty());

    // An article without layers: an empty grid and totals 0.
    Articulo("PAG2", "SIN CAPAS");
    THARTICULOS& g = Abre("PAG2");
    Articulos().Modifica();
    // Called directly rather than through AStockFifo; with no layers both totals read "0".
    g.MuestraStockFifo();
    EXPECT_TRUE(g.XStockFifo->isEmpty());
    EXPECT_EQ(g.FUnidades->text(), "0");
    EXPECT_EQ(g.FImporte->text(), "0");
}

}  // namespace
