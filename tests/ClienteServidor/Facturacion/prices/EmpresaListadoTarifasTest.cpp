// The rate list on a copy of the template company, printed to PDF and read back: the chosen
// rates over code and family ranges and the name filter, hidden articles left out, VAT added
// from each article's own rate, an upper bound never entered, and in the laboratory edition a
// product's rates as the sum of its bill of materials. Also the form's picture.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesModulos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMVistas.h"
#include "ClienteServidor/Facturacion/prices/RegistroPrecios.h"
#include "ClienteServidor/Facturacion/prices/TLTARIFAS.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/print/IBQReportGet.h"
#include "IBObjetos/print/TRolePDF.h"
#include "IBObjetos/ui/TIBEditGet.h"
#include "IBObjetos/ui/TIBListBoxGet.h"
#include "IBObjetos/ui/TIBXComboGet.h"
#include "tests/support/CapturasPrueba.h"
#include "tests/support/FilasPrueba.h"
#include "tests/support/HerramientasPdf.h"
#include "tests/support/ModulosPrueba.h"

namespace {

class EmpresaListadoTarifas : public pruebas::ConModulosEmpresa {
protected:
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        TAp().EdicionCompleta = 0;
        TAp().NombreEmpresa = QStringLiteral("Discos del Sur");
        // code, name, family, rate 1, rate 2, VAT, visible, obsolete, print
        Articulo("TL01", "disco azul", "F1", "10", "20", "21", "Si", "No", "Si");
        Articulo("TL02", "DISCO ROJO", "F2", "5", "6", "10", "Si", "No", "Si");
        Articulo("TL03", "DISCO OCULTO", "F1", "1", "1", "21", "No", "No", "Si");
        Articulo("TL04", "DISCO OBSOLETO", "F1", "1", "1", "21", "Si", "Si", "Si");
        Articulo("TL05", "DISCO SIN IMPRIMIR", "F1", "1", "1", "21", "Si", "No", "No");
        Articulo("TL06", "cinta verde", "F1", "3", "4", "21", "Si", "No", "Si");
    }

    void Articulo(const char* codigo, const char* nombre, const char* familia, const char* t1, const char* t2,
                  const char* iva, const char* visible, const char* obsoleto, const char* imprimir,
                  const char* producto = "No", const char* barras2 = "") {
        pruebas::InsertaFila(empresa.db(), "Articulos",
                             {{"CodigoArticulos", codigo},
                              {"Denominacion", nombre},
                              {"Familia", familia},
                              {"Tarifa1", t1},
                              {"Tarifa2", t2},
                              {"Iva", iva},
                              {"Visible", visible},
                              {"Obsoleto", obsoleto},
                              {"Imprimir", imprimir},
                              {"Producto", producto},
                              {"Barras2", barras2},
                              {"Periodo", TAp().Periodo}});
    }

    // The form with its output sent to a PDF in a temporary folder.
    std::unique_ptr<TLTARIFAS> Abre() {
        auto f = std::make_unique<TLTARIFAS>();
        f->EligeSalida = [this](IBQReportGet& l) {
            l.TipoSalidaImpresora = tsPDF;
            l.Pdf().FileName = pdf;
            l.Pdf().AutoLaunch = false;
            return true;
        };
        return f;
    }

    // Processed and read back; empty when nothing was printed.
    QString Imprime(TLTARIFAS& f) {
        QFile::remove(pdf);
        f.FBProcesarClick();
        if (!QFile::exists(pdf)) return QString();
        return pruebas::PdfATexto(pdf);
    }

    static void Rangos(TLTARIFAS& f, const QString& d, const QString& h, const QString& fd, const QString& fh) {
        f.EArticuloD->setText(d);
        f.EArticuloH->setText(h);
        f.EFamiliaD->setText(fd);
        f.EFamiliaH->setText(fh);
    }

    QTemporaryDir dir;
    const QString pdf = dir.filePath("tarifas.pdf");
};

TEST_F(EmpresaListadoTarifas, RangosFiltroYTarifasElegidas) {
    if (!pruebas::Hay("pdftotext")) GTEST_SKIP() << "sin pdftotext";
    auto f = Abre();
    // Family F1, the names holding "DISCO" in any case, rates 1 and 2 (Tárifa 2 ticked).
    Rangos(*f, "TL01", "TL99", "F1", "F1");
    f->EDenominacion->setText("Disco");
    f->CTarifasClick(2);
    EXPECT_EQ(f->MarcasTarifas, (QStringList{"Si", "Si", "Si", "No", "No", "No", "No", "No", "No"}));
    const QString texto = Imprime(*f);
    ASSERT_FALSE(texto.isEmpty());
    EXPECT_TRUE(texto.contains("LISTADO TARIFAS DE DISCOS DEL SUR")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("DISCO AZUL")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("Tarifa2")) << texto.toStdString();
    EXPECT_FALSE(texto.contains("Tarifa3")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("10,00")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("20,00")) << texto.toStdString();
    for (const char* fuera : {"ROJO", "OCULTO", "OBSOLETO", "SIN IMPRIMIR", "CINTA"})
        EXPECT_FALSE(texto.contains(fuera)) << fuera;
}

TEST_F(EmpresaListadoTarifas, IvaDeCadaArticuloYSinMarcas) {
    if (!pruebas::Hay("pdftotext")) GTEST_SKIP() << "sin pdftotext";
    auto f = Abre();
    Rangos(*f, "TL01", "TL02", "", "ZZ");
    f->CAplicarIva->setCurrentIndex(1);
    const QString conIva = Imprime(*f);
    // 10 + 21 % and 5 + 10 %: each article its own VAT.
    EXPECT_TRUE(conIva.contains("12,10")) << conIva.toStdString();
    EXPECT_TRUE(conIva.contains("5,50")) << conIva.toStdString();
    EXPECT_FALSE(conIva.contains("10,00")) << conIva.toStdString();

    // With every tick cleared only code and name remain.
    for (int i : {0, 1}) f->CTarifasClick(i);
    const QString sinMarcas = Imprime(*f);
    EXPECT_TRUE(sinMarcas.contains("DISCO ROJO")) << sinMarcas.toStdString();
    EXPECT_FALSE(sinMarcas.contains("Tarifa1")) << sinMarcas.toStdString();
    EXPECT_FALSE(sinMarcas.contains("Familia")) << sinMarcas.toStdString();
}

TEST_F(EmpresaListadoTarifas, TopeSuperiorVacioYSalidaDelCampo) {
    auto f = Abre();
    f->show();
    Rangos(*f, "TL01", "", "", "");
    f->FBProcesarClick();
    // The upper bounds never entered are empty: nothing at all is listed.
    EXPECT_TRUE(DMVistas().VArticulos.isEmpty());
    // Leaving an upper field empty fills it.
    for (TIBEditGet* e : {f->EArticuloH, f->EFamiliaH}) e->OnExit(e);
    EXPECT_EQ(f->EArticuloH->text(), QString(20, 'Z'));
    EXPECT_EQ(f->EFamiliaH->text(), QString(20, 'Z'));
    f->FBProcesarClick();
    EXPECT_FALSE(DMVistas().VArticulos.isEmpty());
    pruebas::Captura(*f, "TLTARIFAS");
}

TEST_F(EmpresaListadoTarifas, LaboratorioProductoComoSumaDelEscandallo) {
    if (!pruebas::Hay("pdftotext")) GTEST_SKIP() << "sin pdftotext";
    TAp().EdicionCompleta = 1;
    OpModulos().ValoracionDocumentoPR = QStringLiteral("Materiales");
    Articulo("TLPROD", "CORONA", "F1", "99", "0", "21", "Si", "No", "Si", "Si", "PR1");
    Articulo("TLMAT", "RESINA", "F1", "3.5", "0", "21", "Si", "No", "Si");
    pruebas::InsertaFila(empresa.db(), "Escandallos",
                         {{"Primario", 1}, {"Producto", "PR1"}, {"Articulo", "TLMAT"}, {"Unidades", "2"}});
    auto f = Abre();
    Rangos(*f, "PR1", "PR1", "", "ZZ");
    const QString producto = Imprime(*f);
    EXPECT_TRUE(producto.contains("CORONA")) << producto.toStdString();
    EXPECT_TRUE(producto.contains("7,00")) << producto.toStdString();
    EXPECT_FALSE(producto.contains("99,00")) << producto.toStdString();

    // Materials list their own rates.
    f->CProductoMaterial->setCurrentIndex(1);
    Rangos(*f, "TLMAT", "TLMAT", "", "ZZ");
    const QString material = Imprime(*f);
    EXPECT_TRUE(material.contains("RESINA")) << material.toStdString();
    EXPECT_TRUE(material.contains("3,50")) << material.toStdString();
}

TEST_F(EmpresaListadoTarifas, RegistradoPorSuNombre) {
    RegistraFormasPrecios();
    std::unique_ptr<QWidget> w(RegistroFormularios::instancia().Crea("TLTARIFAS"));
    ASSERT_NE(qobject_cast<TLTARIFAS*>(w.get()), nullptr);
    EXPECT_EQ(w->windowTitle(), "Listado Tarifas");
}

}  // namespace
