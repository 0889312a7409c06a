// An invoice design stored in DisenosDocumentos, loaded by the data module and printed by the
// document printer to PDF: two pages that an outside checker finds sound and whose text, read
// back, shows the header, the lines and the footer where the design puts them.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QMap>
#include <QRegularExpression>
#include <QVariant>

#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "IBObjetos/core/FuenteDatos.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/db/DataSet.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/Transaction.h"
#include "IBObjetos/print/EntornoImpresion.h"
#include "IBObjetos/print/SistemaImpresoras.h"
#include "IBObjetos/print/TIBReportDocGet.h"
#include "IBObjetos/print/TLienzo.h"
#include "IBObjetos/print/TRolePDF.h"
#include "tests/support/HerramientasPdf.h"
#include "tests/support/FilasPrueba.h"
#include "tests/support/ModulosPrueba.h"

namespace {

using pruebas::Columnas;

// Fixture: the printing environment gets ImpresorasPrueba and the designs table is emptied, so
// only rows written here exist; TearDown puts the default environment back.
class EmpresaImpresionDocumentoTest : public pruebas::ConModulosEmpresa {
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

    // One design row of the invoice, placed on the 9 x 18 pixel grid by its row and column.
    void Fila(const QString& parte, const QString& objeto, int linea, int columna, int ancho, Columnas extra = {}) {
        extra.insert("Primario", ++primario);
        extra.insert("Genero", "Ventas");
        extra.insert("Formato", 1);
        extra.insert("Documento", "Factura");
        extra.insert("Parte", parte);
        extra.insert("Objeto", objeto);
        extra.insert("Linea", linea);
        extra.insert("Columna", columna);
        extra.insert("Ancho", ancho);
        if (!extra.contains("Izquierda")) extra.insert("Izquierda", columna * 9);
        if (!extra.contains("Derecha")) extra.insert("Derecha", (columna + ancho) * 9);
        if (!extra.contains("Arriba")) extra.insert("Arriba", linea * 18);
        if (!extra.contains("Abajo")) extra.insert("Abajo", linea * 18 + 18);
        pruebas::InsertaFila(empresa.db(), "DisenosDocumentos", extra);
    }

    // A page setting is a Configuracion row with its number in Ancho and any text in Texto.
    void Configuracion(const QString& objeto, int ancho, const QString& texto = QString()) {
        Fila("Configuracion", objeto, 0, 0, ancho, {{"Texto", texto}});
    }

    // The dataset is named after the table the design refers to and is only given its select here,
    // not opened.
    std::unique_ptr<fb::DataSet> Conjunto(const QString& nombre, const QString& sql) {
        auto ds = std::make_unique<fb::DataSet>(&empresa.db());
        ds->setObjectName(nombre);
        ds->selectSql = QStringList{sql};
        return ds;
    }

    int primario = 0;
};

TEST_F(EmpresaImpresionDocumentoTest, FacturaDeDosPaginasAPdf) {
    // Header: a box, the title, the customer and the page number.
    Fila("Cabeceras", "Cuadro", 1, 3, 84,
         {{"Arriba", 10}, {"Abajo", 90}, {"CuadroEstilo", "RectoSinSombra"}, {"CuadroLapiz", 2}});
    Fila("Cabeceras", "Texto", 1, 5, 30,
         {{"Texto", "FACTURA"}, {"FontName", "Arial"}, {"FontSize", 14}, {"FontStyle", "Negrita"}});
    Fila("Cabeceras", "Campo Tabla", 3, 5, 40, {{"NombreCampo", "Nombre"}, {"TablaFuente", "TemCab"}});
    Fila("Cabeceras", "Texto", 3, 60, 8, {{"Texto", "Pagina"}});
    Fila("Cabeceras", "Campo Tabla", 3, 70, 4, {{"NombreCampo", "NumeroPagina"}});
    // Lines: code, description and amount, under their column titles.
    Fila("Cabeceras", "Texto", 13, 2, 10, {{"Texto", "Codigo"}});
    Fila("Cabeceras", "Texto", 13, 14, 30, {{"Texto", "Descripcion"}});
    Fila("Cabeceras", "Texto", 13, 64, 8, {{"Texto", "Importe"}});
    Fila("Lineas", "Campo Tabla", 15, 2, 10, {{"NombreCampo", "Articulo"}, {"TablaFuente", "TemLin"}});
    Fila("Lineas", "Campo Tabla", 15, 14, 30, {{"NombreCampo", "Denominacion"}, {"TablaFuente", "TemLin"}});
    Fila("Lineas", "Campo Tabla", 15, 60, 12,
         {{"NombreCampo", "Importe"}, {"TablaFuente", "TemLin"}, {"TipoPicture", "Euros"}, {"Justificado", "Derecha"}});
    // Footer: the total and the amount in words.
    Fila("Pie", "Texto", 45, 44, 14, {{"Texto", "TOTAL FACTURA"}});
    Fila("Pie", "Campo Tabla", 45, 60, 12,
         {{"NombreCampo", "Total"}, {"TablaFuente", "TemPie"}, {"TipoPicture", "Euros"}, {"Justificado", "Derecha"}});
    Fila("Pie", "Campo Tabla", 47, 5, 80, {{"NombreCampo", "ImporteLetrasA"}, {"TablaFuente", "TemPie"}});
    Configuracion("AlturaPaginaPixels", 1169);
    Configuracion("AlturaPaginaFilas", 64);
    // The body runs from row 15 to row 39, which the checks below pair with 24 lines on the first
    // page: ART1 to ART24.
    Configuracion("PrimeraLineas", 15);
    Configuracion("UltimaLineas", 39);
    Configuracion("AnchuraColumnas", 88);
    Configuracion("PapelImpresora", 0, "A4");

    TIBReportDocGet r;
    bool existe = false;
    // Loads the Ventas design with format 1 into the report; existe tells whether any design was
    // found.
    DMFactu().CargaDisenoDocumento("Ventas", 1, 0, r, existe);
    ASSERT_TRUE(existe);
    ASSERT_EQ(r.GetCamposLinea.Count(), 3);

    // One invoice of 30 lines: 24 fit the body of the first page.
    auto cab = Conjunto("TemCabVentas", "select cast('A00001' as varchar(10)) as Documento, "
                                        "cast('Distribuciones Norte SL' as varchar(40)) as Nombre "
                                        "from rdb$database");
    // A recursive query builds 30 lines with Importe = i * 10.5: ART1 is 10,50, ART25 is 262,50,
    // ART30 is 315,00, and the sum is 10.5 * 465 = 4882.5.
    auto lin = Conjunto("TemLinVentas",
                        "with recursive n as (select cast(1 as integer) as i from rdb$database union all "
                        "select cast(i + 1 as integer) from n where i < 30) "
                        "select cast('ART' || i as varchar(15)) as Articulo, "
                        "cast('Tornillo de ' || i || ' mm' as varchar(40)) as Denominacion, "
                        "i * 10.5 as Importe from n order by i");
    // The total equals the sum of the 30 amounts.
    auto pie = Conjunto("TemPieVentas", "select 4882.5 as Total, 4882.5 as ImporteLetrasA from rdb$database");
    FuenteDatos fCab, fLin, fPie;
    fCab.setDataSet(cab.get());
    fLin.setDataSet(lin.get());
    fPie.setDataSet(pie.get());
    // The report reads through FuenteDatos wrappers, so the datasets and the wrappers must live
    // until Imprime has run.
    r.TablaCabecera = &fCab;
    r.TablaLinea = &fLin;
    r.TablaPie = &fPie;

    const QString pdf = empresa.carpeta().fichero("factura.pdf");
    r.TipoSalida = tsPDF;
    r.Pdf().FileName = pdf;
    r.Imprime();
    // On failure, every message shown is printed as the reason.
    ASSERT_TRUE(r.Terminado) << mensajes->textos().join('\n').toStdString();
    EXPECT_TRUE(mensajes->mensajes.empty()) << mensajes->textos().join('\n').toStdString();
    ASSERT_TRUE(QFile::exists(pdf));

    // Without the outside tools the test is skipped, after the checks on the printed file have
    // already run.
    if (!pruebas::Hay("qpdf") || !pruebas::Hay("pdftotext")) GTEST_SKIP() << "sin qpdf o pdftotext";
    QString informe;
    EXPECT_TRUE(pruebas::PdfCorrecto(pdf, &informe)) << informe.toStdString();
    EXPECT_EQ(pruebas::PaginasPdf(pdf), 2);

    const QStringList paginas = pruebas::PdfATexto(pdf, true).split('\f');
    ASSERT_GE(paginas.size(), 2);
    // Returns the index and text of the first text row containing the string, or -1 with an empty
    // string.
    const auto fila = [](const QString& pagina, const QString& texto) {
        const QStringList filas = pagina.split('\n');
        for (int i = 0; i < filas.size(); ++i)
            if (filas[i].contains(texto)) return std::make_pair(i, filas[i]);
        return std::make_pair(-1, QString());
    };
    for (int p = 0; p < 2; ++p) {
        SCOPED_TRACE(p);
        const auto titulo = fila(paginas[p], "FACTURA");
        const auto cliente = fila(paginas[p], "Distribuciones Norte SL");
        const auto titulos = fila(paginas[p], "Descripcion");
        ASSERT_GE(titulo.first, 0);
        ASSERT_GT(cliente.first, titulo.first);
        ASSERT_GT(titulos.first, cliente.first);
        EXPECT_TRUE(cliente.second.contains(QRegularExpression(QString("Pagina +%1").arg(p + 1))));
        // Columns: code, description, amount, left to right under their titles.
        const QString primera = p == 0 ? "ART1 " : "ART25";
        const auto linea = fila(paginas[p], primera);
        ASSERT_GT(linea.first, titulos.first);
        EXPECT_LT(linea.second.indexOf("ART"), linea.second.indexOf("Tornillo"));
        EXPECT_LT(linea.second.indexOf("Tornillo"), linea.second.indexOf(p == 0 ? "10,50" : "262,50"));
        // The description starts within two characters of its column title.
        EXPECT_NEAR(linea.second.indexOf("Tornillo"), titulos.second.indexOf("Descripcion"), 2);
    }
    EXPECT_GE(fila(paginas[0], "ART24").first, 0);
    EXPECT_LT(fila(paginas[0], "ART25").first, 0);
    EXPECT_GE(fila(paginas[1], "ART30").first, 0);
    // The footer on the last page only, below the lines, the total in the amounts' column.
    EXPECT_LT(fila(paginas[0], "TOTAL FACTURA").first, 0);
    const auto total = fila(paginas[1], "TOTAL FACTURA");
    ASSERT_GT(total.first, fila(paginas[1], "ART30").first);
    EXPECT_TRUE(total.second.contains("4.882,50"));
    const QString ultima = fila(paginas[1], "ART30").second;
    // Right alignment: 8 and 6 are the lengths of "4.882,50" and "315,00", so the two amounts must
    // end within two characters of each other.
    EXPECT_NEAR(total.second.indexOf("4.882,50") + 8, ultima.indexOf("315,00") + 6, 2);
    const auto letras = fila(paginas[1], "CUATRO MIL OCHOCIENTOS OCHENTA Y DOS");
    EXPECT_GT(letras.first, total.first);

    // The first page as a picture, for a look (the pixels under the title are dark).
    const QImage imagen = r.Pdf().Documento().Imagen(0, 100);
    ASSERT_FALSE(imagen.isNull());
    // If the variable is set, the picture is also saved to that path.
    const QByteArray destino = qgetenv("DALMURO_PNG_DOCUMENTO");
    if (!destino.isEmpty()) imagen.save(QString::fromLocal8Bit(destino));
    int oscuros = 0;
    for (int y = 18; y < 40; ++y)
        for (int x = 45; x < 150; ++x) oscuros += qGray(imagen.pixel(x, y)) < 128;
    EXPECT_GT(oscuros, 50);
}

}  // namespace
