// The label pages on a small company: the price texts and copies, the rows each page selects, and
// a sheet of article labels whose bar codes a reader decodes from the page rendered to PNG.
#include <QDialog>
#include <QTemporaryDir>

#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesModulos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/negocio/stock/EtiquetasStock.h"
#include "ClienteServidor/Facturacion/stock/PaginasEtiquetas.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/DataSet.h"
#include "IBObjetos/print/EntornoImpresion.h"
#include "IBObjetos/print/SistemaImpresoras.h"
#include "IBObjetos/print/TIBReportEtiGet.h"
#include "IBObjetos/print/TLienzo.h"
#include "IBObjetos/print/TREPORTPANTALLA.h"
#include "IBObjetos/print/TVistaPrevia.h"
#include "IBObjetos/ui/TIBEditGet.h"
#include "IBObjetos/ui/TIBXComboGet.h"
#include "tests/ClienteServidor/Facturacion/stock/ListadosStockPrueba.h"
#include "tests/support/CapturasPrueba.h"
#include "tests/support/FilasPrueba.h"

namespace {

TEST(EtiquetasStock, TextosDePrecio) {
    struct Caso {
        const char* campo;
        const char* valor;
        const char* texto;
    };
    // Field names match regardless of case, and both "." and "," are read as the decimal
    // separator. Tariff fields come out as "P.V.P." plus thousands dots, two decimals and ".-".
    // PVP9 and plain text pass through unchanged.
    for (const Caso& c : {Caso{"PVP1", "1234.5", "P.V.P.   1.234,50.-"}, Caso{"pvpiva3", "12,1", "P.V.P.   12,10.-"},
                          Caso{"PVPIVA8", "0", "P.V.P.   0,00.-"}, Caso{"PVP9", "5", "5"},
                          Caso{"PrecioTalla", " T: 42 P_V_P_ 19.5000 ", "T: 42 P.V.P. 19,50"},
                          Caso{"Denominacion", "Tornillo 3.5", "Tornillo 3.5"}}) {
        SCOPED_TRACE(c.campo);
        EXPECT_EQ(EtiquetasStock::CampoEtiqueta(QString::fromLatin1(c.campo), QString::fromLatin1(c.valor)),
                  QString::fromUtf8(c.texto));
    }
}

TEST(EtiquetasStock, Copias) {
    const QString actuales = EtiquetasStock::kUnidadesActuales;
    // With the current-units choice the count rounds half to even: 3.5 gives 4 but 2.5 gives 2.
    EXPECT_EQ(EtiquetasStock::CopiasArticulo(actuales, 3.5), 4);
    EXPECT_EQ(EtiquetasStock::CopiasArticulo(actuales, 2.5), 2);
    EXPECT_EQ(EtiquetasStock::CopiasArticulo(actuales, 2.4), 2);
    // Any other choice is read as a fixed number, so "25" gives 25 labels whatever the units.
    EXPECT_EQ(EtiquetasStock::CopiasArticulo(QStringLiteral("25"), 3.5), 25);
    // Customer copies apply only when the flag is true; otherwise each customer gets one label.
    EXPECT_EQ(EtiquetasStock::CopiasCliente(false, QStringLiteral("50")), 1);
    EXPECT_EQ(EtiquetasStock::CopiasCliente(true, QStringLiteral("50")), 50);
}

class EmpresaEtiquetasStock : public pruebas::ListadosStock {
protected:
    void SetUp() override {
        ListadosStock::SetUp();
        // A single fake printer records the jobs instead of printing them. The fixture keeps a raw
        // pointer because EntornoImpresion takes ownership.
        auto imp = std::make_unique<ImpresorasPrueba>(QStringList{"Laser Oficina"}, 0);
        impresoras = imp.get();
        EntornoImpresion::reinicia(std::move(imp));
        // A screen report is not shown. Its document is copied into hoja so the test can render it
        // to PDF.
        EntornoImp().MuestraVentana = [this](QDialog& ventana) {
            if (auto* v = qobject_cast<TREPORTPANTALLA*>(&ventana))
                hoja = std::make_unique<TDocumentoImpreso>(v->QrPrever->Documento());
        };
        // The designs table is emptied so each test starts without a label design and sees the
        // "Configure Diseño" warning until it adds one.
        empresa.ejecuta("delete from DisenosDocumentos");
        formulario = std::make_unique<QDialog>();
        // The pages are parented to formulario, so resetting formulario in TearDown deletes them.
        paginas = new PaginasEtiquetas(formulario.get());
        // Output selection is replaced by the fixture's salida and always proceeds, so no dialog
        // opens.
        paginas->EligeSalidaEtiquetas = [this](TIBReportEtiGet& r) {
            r.TipoSalida = salida;
            return true;
        };
    }
    void TearDown() override {
        // The pages are destroyed before the print environment they used is reset.
        formulario.reset();
        EntornoImpresion::reinicia();
        ListadosStock::TearDown();
    }

    void Diseno(const QString& genero, const QString& documento, const QStringList& campos) {
        int primario = 0;
        // Primario keeps counting across every row of the design, so the keys stay unique.
        const auto fila = [&](const QString& objeto, pruebas::Columnas extra) {
            extra.insert("Primario", ++primario);
            extra.insert("Objeto", objeto);
            extra.insert("Documento", documento);
            extra.insert("Genero", genero);
            extra.insert("Formato", 1);
            pruebas::InsertaFila(empresa.db(), "DisenosDocumentos", extra);
        };
        int linea = 0;
        // Each field gets its own line, starting at 1, in column 0 with width 28.
        for (const QString& c : campos)
            fila("Campo Tabla", {{"Linea", ++linea}, {"Columna", 0}, {"Ancho", 28}, {"NombreCampo", c}});
        for (const auto& [objeto, valor] : {std::pair{"EtiquetaHorizontal", "3"},
                                            {"EtiquetaVertical", "8"},
                                            {"EtiquetaLinea", "8"},
                                            {"EtiquetaColumna", "30"},
                                            {"CodigoBarras", "bcCode128B"}})
            fila(objeto, {{"Texto", valor}, {"NombreCampo", objeto}, {"Linea", 0}});
    }
    // The codes of the label rows a statement selects.
    QStringList Codigos(const SentenciaSQL& s, const char* campo = "CODIGO") {
        TIBDataGet& d = DMFactu().FEtiquetas;
        EtiquetasStock::Abre(d, s);
        QStringList r;
        // Values are trimmed because the field can come back padded.
        for (d.first(); !d.eof(); d.next()) r << d.findField(QString::fromLatin1(campo))->asString().trimmed();
        // Closing the dataset lets the next call open it again with another statement.
        d.close();
        return r;
    }
    void Cliente(int codigo, const char* obs3, const char* clinica = "") {
        // CodigoCuentas is "43" followed by the code padded to seven digits: customer 1 becomes
        // 430000001 and is named "Cliente 1".
        empresa.ejecuta(QStringLiteral("insert into Cuentas( CodigoCuentas, Codigo, TipoCuenta, Denominacion, Obs3, "
                                       "CodigoP ) values( '43%1', %2, 'CLI', 'Cliente %2', '%3', '%4' )")
                            .arg(codigo, 7, 10, QLatin1Char('0'))
                            .arg(codigo)
                            .arg(QLatin1String(obs3), QLatin1String(clinica)));
    }

    ImpresorasPrueba* impresoras = nullptr;
    std::unique_ptr<TDocumentoImpreso> hoja;
    std::unique_ptr<QDialog> formulario;
    PaginasEtiquetas* paginas = nullptr;
    // Printer output is the default; the bar code check switches it to the screen.
    TTipoSalida salida = tsImpresora;
};

// The rows of the article page: every order opens, the supplier order goes by the first supplier,
// and a size without a colour adds no size condition.
TEST_F(EmpresaEtiquetasStock, ArticulosPorOrdenYTalla) {
    Articulo("A1", "F1", 9);
    Articulo("A2", "F1", 3);
    EtiquetasStock::TFiltroArticulos f;
    // Upper bounds of twenty 'z' characters let every code, family, reference and location
    // through.
    f.ArticuloH = f.FamiliaH = f.ReferenciaH = f.UbicacionH = QString(20, QLatin1Char('z'));
    f.ProveedorD = QStringLiteral("1");
    f.ProveedorH = QStringLiteral("999999");
    for (const char* orden : {"Articulo", "Denominación", "Familia", "Referencia", "Proveedor", "Ubicación"}) {
        SCOPED_TRACE(orden);
        f.Orden = QString::fromUtf8(orden);
        const QStringList codigos = Codigos(EtiquetasStock::SentenciaArticulos(DMFactu(), f));
        EXPECT_EQ(codigos.size(), 2);
        // Only the supplier order has a fixed result; for the other orders the test checks only
        // that both articles come back.
        if (f.Orden == "Proveedor") {
            EXPECT_EQ(codigos, QStringList({"A2", "A1"}));
        }
    }
    f.Textil = true;
    f.Talla = QStringLiteral("42");
    // A size with no colour adds no size condition; once a colour is set, the size is bound as
    // :InTalla.
    EXPECT_FALSE(EtiquetasStock::SentenciaArticulos(DMFactu(), f).Lineas.join('\n').contains("LC.Talla"));
    f.Color = QStringLiteral("AZUL");
    EXPECT_TRUE(EtiquetasStock::SentenciaArticulos(DMFactu(), f).Lineas.join('\n').contains("and LC.Talla = :InTalla"));
}

// Customers by an observation field: only the trimmed exact text; clinics by their code range.
TEST_F(EmpresaEtiquetasStock, ClientesPorObservacionYClinicas) {
    // " VIP " matches the filter "VIP" once trimmed, "VIPS" does not, and the empty observation
    // does not either.
    Cliente(1, " VIP ", "C01");
    Cliente(2, "VIPS", "C02");
    Cliente(3, "", "C03");
    EtiquetasStock::TFiltroClientes f;
    f.ClienteD = QStringLiteral("1");
    f.ClienteH = QStringLiteral("999999");
    EXPECT_EQ(Codigos(EtiquetasStock::SentenciaClientes(DMFactu(), f)), QStringList({"1", "2", "3"}));
    f.CampoFiltro = QStringLiteral("Observación 3");
    f.Filtro = QStringLiteral("VIP");
    EXPECT_EQ(Codigos(EtiquetasStock::SentenciaClientes(DMFactu(), f)), QStringList({"1"}));
    // Clinics are selected by the CodigoP range, inclusive at both ends.
    EXPECT_EQ(Codigos(EtiquetasStock::SentenciaClinicas(DMFactu(), QStringLiteral("C02"), QStringLiteral("C03"))),
              QStringList({"2", "3"}));
}

// Without a design: the warning and nothing printed. With one: as many labels as units, the price
// text of the first tariff, and bar codes a reader decodes from the rendered page.
TEST_F(EmpresaEtiquetasStock, HojaDeEtiquetasDeArticulos) {
    // Each article gets a bar code text and a first-tariff price through the extra columns.
    Articulo("A1", "F1", 0, QString(), QStringLiteral(", Barras, Tarifa1"), QStringLiteral(", 'ART-0001', 1234.5"));
    Articulo("A2", "F1", 0, QString(), QStringLiteral(", Barras, Tarifa1"), QStringLiteral(", 'ART-0002', 3"));
    empresa.ejecuta(QStringLiteral("update Stocks set UnidadesA = 2.5 where CodigoStocks = 'A1'"));
    empresa.ejecuta(QStringLiteral("update Stocks set UnidadesA = 3.5 where CodigoStocks = 'A2'"));
    // The page's upper bounds are widened so both articles fall inside the range.
    paginas->TArticuloH->setText(QString(20, QLatin1Char('z')));
    paginas->TFamiliaH->setText(QString(20, QLatin1Char('z')));
    paginas->TReferenciaH->setText(QString(20, QLatin1Char('z')));
    paginas->TProveedorH->setText(QStringLiteral("999999"));

    paginas->ImprimeEtiquetasArticulos();
    // With no design, printing stops at the warning and sends nothing to the printer.
    EXPECT_EQ(mensajes->textos(), QStringList{QStringLiteral("Configure Diseño ...")});
    EXPECT_TRUE(impresoras->Trabajos.empty());

    // The earlier warning is cleared so the next check sees only messages from the second print.
    mensajes->limpia();
    Diseno("Compras", "EtiArticulo", {"Codigo", "PVP1", "DibujoBarras"});
    paginas->ImprimeEtiquetasArticulos();
    EXPECT_TRUE(mensajes->textos().isEmpty()) << mensajes->textos().join('|').toStdString();
    ASSERT_EQ(impresoras->Trabajos.size(), 1u);
    const QStringList textos = impresoras->Trabajos.back().textos;
    // The counts follow CopiasArticulo's rounding: A1 has 2.5 units and gets two labels, A2 has
    // 3.5 and gets four.
    EXPECT_EQ(textos.count("A1"), 2);  // 2.5 units: two labels
    EXPECT_EQ(textos.count("A2"), 4);  // 3.5 units: four
    EXPECT_TRUE(textos.contains("P.V.P.   1.234,50.-")) << textos.join('|').toStdString();

    // A fixed number of labels, on the screen, rendered and read back.
    if (!pruebas::Hay("zbarimg") || !pruebas::Hay("pdftoppm")) GTEST_SKIP() << "sin zbarimg o pdftoppm";
    // A fixed count of one makes the page carry exactly one bar code per article.
    paginas->CNumeroEtiqueta->setCurrentText(QStringLiteral("1"));
    salida = tsPantalla;
    paginas->ImprimeEtiquetasArticulos();
    ASSERT_TRUE(hoja);
    const QString pdf = carpeta.filePath("etiquetas.pdf");
    QString error;
    ASSERT_TRUE(hoja->EscribePdf(pdf, &error)) << error.toStdString();
    // The page is rasterized at 300 dpi so the reader can resolve the bars.
    const QStringList png = pruebas::PdfAPng(pdf, carpeta.path(), 300);
    ASSERT_FALSE(png.isEmpty());
    QStringList leidos = pruebas::LeeCodigos(png.first());
    // The codes are sorted because the reader's output order is not fixed.
    leidos.sort();
    EXPECT_EQ(leidos, QStringList({"ART-0001", "ART-0002"}));
}

// Customer labels print one label a customer unless the full edition asks the clinic page's copies.
TEST_F(EmpresaEtiquetasStock, EtiquetasDeClientesUnaPorCliente) {
    Cliente(1, "", "C01");
    Cliente(2, "", "C02");
    Diseno("Ventas", "EtiCliente", {"Denominacion"});
    paginas->TClienteD->setText(QStringLiteral("1"));
    paginas->TClienteH->setText(QStringLiteral("999999"));
    // Five copies are asked on the page but take effect only in the full edition: customer 2 then
    // gets five labels.
    paginas->PCopias->setCurrentText(QStringLiteral("5"));
    TAp().EdicionCompleta = 0;
    paginas->ImprimeEtiquetasClientes();
    ASSERT_EQ(impresoras->Trabajos.size(), 1u) << mensajes->textos().join('|').toStdString();
    EXPECT_EQ(impresoras->Trabajos.back().textos.count("Cliente 1"), 1);
    TAp().EdicionCompleta = 1;
    paginas->ImprimeEtiquetasClientes();
    ASSERT_EQ(impresoras->Trabajos.size(), 2u);
    EXPECT_EQ(impresoras->Trabajos.back().textos.count("Cliente 2"), 5);
}

TEST_F(EmpresaEtiquetasStock, PaginasALaVista) {
    for (QWidget* p : {paginas->TEtiquetasArticulos, paginas->TEtiquetasClientes, paginas->TabEtiquetasClinicas}) {
        p->resize(620, 420);
        EXPECT_FALSE(pruebas::Captura(*p, p->objectName()).isEmpty());
    }
    // The size and colour are hidden outside the textile trade; leaving the colour fills an empty
    // location bound.
    EXPECT_FALSE(paginas->TTalla->isVisible());
    paginas->TColorExit();
    // Leaving the colour field fills the empty upper location bound with nineteen uppercase 'Z'
    // characters.
    EXPECT_EQ(paginas->TUbicacionH->text(), QString(19, QLatin1Char('Z')));
}

}  // namespace
