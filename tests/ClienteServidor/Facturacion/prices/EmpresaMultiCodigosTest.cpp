// Extra article codes on a copy of the template company: the window lists only its article's
// codes by reference, a new row takes its key and the article before it is saved, the search is
// not offered, and the listing carries the article and its codes.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTemporaryDir>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/prices/RegistroPrecios.h"
#include "ClienteServidor/Facturacion/prices/THMULTICODIGOS.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/print/IBQReportGet.h"
#include "IBObjetos/print/TRolePDF.h"
#include "IBObjetos/ui/TIBGridGet.h"
#include "IBObjetos/ui/TIBNavegador.h"
#include "tests/support/CapturasPrueba.h"
#include "tests/support/FilasPrueba.h"
#include "tests/support/HerramientasPdf.h"
#include "tests/support/ModulosPrueba.h"

namespace {

using Lista = pruebas::FilasTexto;

// Article MC1 with codes "ZZ-9" and "AB-1", article OTRO with "XX".
class EmpresaMultiCodigos : public pruebas::ConModulosEmpresa {
protected:
    // Empties MultiCodigos, adds articles MC1 and OTRO, and inserts three codes with keys 1 to 3.
    // The generator is then set to 10, so any key it hands out is above 10 and tells new rows
    // apart from these.
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        RegistraFormasPrecios();
        empresa.ejecuta("delete from MultiCodigos");
        for (const char* a : {"MC1", "OTRO"})
            pruebas::InsertaFila(empresa.db(), "Articulos",
                                 {{"CodigoArticulos", a}, {"Denominacion", QStringLiteral("ARTICULO %1").arg(a)}});
        // Inserted before AB-1 on purpose: the window lists AB-1 first, which shows the rows are
        // ordered by reference and not by key.
        Codigo(1, "MC1", "ZZ-9", "CODIGO ANTIGUO");
        Codigo(2, "MC1", "AB-1", "REFERENCIA CLIENTE");
        Codigo(3, "OTRO", "XX", "OTRO ARTICULO");
        empresa.ejecuta("set generator GeMultiCodigo to 10");
    }
    void TearDown() override {
        ventana.reset();
        ConModulosEmpresa::TearDown();
    }
    void Codigo(int primario, const char* articulo, const char* referencia, const char* descripcion) {
        pruebas::InsertaFila(empresa.db(), "MultiCodigos",
                             {{"Primario", primario},
                              {"Articulo", articulo},
                              {"Referencia", referencia},
                              {"Descripcion", descripcion}});
    }
    // The window as the masters hub opens it.
    THMULTICODIGOS& Ventana() {
        // The previous window is destroyed before the article is set. ArticuloMultiCodigos must be
        // set before construction, because the new window lists that article's codes.
        ventana.reset();
        DMFactu().ArticuloMultiCodigos = QStringLiteral("MC1");
        ventana = std::make_unique<THMULTICODIGOS>();
        ventana->setWindowTitle("Mantenimiento Multi Códigos ...");
        // The article name the hub would show. The listing test looks for "ARTICULO MC1" in the
        // PDF.
        ventana->EArticulo->setText("ARTICULO MC1");
        return *ventana;
    }
    TIBDataGet& Codigos() { return DMFactu().FMultiCodigos; }

    std::unique_ptr<THMULTICODIGOS> ventana;
};

TEST_F(EmpresaMultiCodigos, ListaLosDelArticuloYDaClaveALosNuevos) {
    THMULTICODIGOS& v = Ventana();
    TIBDataGet& m = Codigos();
    ASSERT_TRUE(m.active());
    m.first();
    QStringList referencias;
    // Walks the whole dataset. OTRO's "XX" must not appear, which shows the list is limited to
    // MC1.
    for (; !m.eof(); m.next()) referencias << m.fieldByName("Referencia").asString().trimmed();
    EXPECT_EQ(referencias, (QStringList{"AB-1", "ZZ-9"}));

    // A new row: the key from the generator and the window's article, whatever was typed.
    m.append();
    m.fieldByName("Referencia").setString("PROV-77");
    m.fieldByName("Descripcion").setString("CODIGO PROVEEDOR");
    // The hook runs before the row is saved. It fills the key from the generator and the article
    // from the window, so the row can be saved without either being typed.
    v.BMultiCodigosAntesValidarRegistro();
    m.Graba();
    EXPECT_TRUE(mensajes->mensajes.empty()) << mensajes->textos().join('|').toStdString();
    // Primario > 10 picks only rows keyed by the generator, which is the one just saved.
    const Lista filas = pruebas::Textos(empresa.db(),
                                        "select Articulo, Referencia, Descripcion from MultiCodigos "
                                        "where Primario > 10");
    EXPECT_EQ(filas, Lista{"MC1|PROV-77|CODIGO PROVEEDOR"});

    v.show();
    pruebas::Captura(v, "THMULTICODIGOS");
}

TEST_F(EmpresaMultiCodigos, BuscarNoDisponibleYListado) {
    THMULTICODIGOS& v = Ventana();
    // Called with no sender; the only effect checked is the "not available" message.
    v.NMultiCodigos->AlBuscar(nullptr);
    EXPECT_EQ(mensajes->textos(), QStringList{"Opción no Disponible ..."});

    QTemporaryDir dir;
    const QString pdf = dir.filePath("multicodigos.pdf");
    // Sends the listing to a PDF in the temporary folder instead of a printer, and returns true so
    // printing goes ahead.
    v.EligeSalida = [&pdf](IBQReportGet& l) {
        l.TipoSalidaImpresora = tsPDF;
        l.Pdf().FileName = pdf;
        l.Pdf().AutoLaunch = false;
        return true;
    };
    // Printing runs before the pdftotext check, so the listing is produced even where its text
    // cannot be read back.
    v.NMultiCodigosAlImprimir();
    if (!pruebas::Hay("pdftotext")) GTEST_SKIP() << "sin pdftotext";
    const QString texto = pruebas::PdfATexto(pdf);
    for (const char* t : {"LISTADO MULTICODIGOS", "Articulo:", "MC1", "ARTICULO MC1", "AB-1", "ZZ-9",
                          "REFERENCIA CLIENTE"})
        EXPECT_TRUE(texto.contains(QLatin1String(t))) << t << "\n" << texto.toStdString();
    // Another article's code description must stay out of the listing.
    EXPECT_FALSE(texto.contains("OTRO ARTICULO")) << texto.toStdString();
}

TEST_F(EmpresaMultiCodigos, EscapeCierra) {
    THMULTICODIGOS& v = Ventana();
    v.show();
    v.reject();
    EXPECT_FALSE(v.isVisible());
    EXPECT_TRUE(RegistroFormularios::instancia().Existe("THMULTICODIGOS"));
}

}  // namespace
