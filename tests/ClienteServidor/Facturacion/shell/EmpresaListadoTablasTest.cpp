// The table listing form on a copy of the template company: the definitions it keeps in the
// parameter table, a real table listed to PDF through the panel, the customer name of the
// references' "Obs2" column, and a picture of the form for a person to look at.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QListWidget>

#include "ClienteServidor/Facturacion/catalogo/Catalogo.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMTablas.h"
#include "ClienteServidor/Facturacion/shell/THLISTADOTABLAS.h"
#include "IBObjetos/core/FuenteDatos.h"
#include "IBObjetos/core/FuncionesFicheros.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/print/EntornoImpresion.h"
#include "IBObjetos/print/IBQReportGet.h"
#include "IBObjetos/print/SistemaImpresoras.h"
#include "IBObjetos/print/TIBListador.h"
#include "IBObjetos/print/TSETUPIMPRESORA.h"
#include "IBObjetos/ui/TIBEditGet.h"
#include "IBObjetos/ui/TIBListBoxGet.h"
#include "IBObjetos/ui/TIBXComboGet.h"
#include "tests/support/FilasPrueba.h"
#include "tests/support/HerramientasPdf.h"
#include "tests/support/ModulosPrueba.h"

namespace {

// Screenshots go to the folder named by DALMURO_CAPTURAS or, when that variable is unset or empty,
// to the test executable's own folder.
QString CarpetaCapturas() {
    const QString propia = qEnvironmentVariable("DALMURO_CAPTURAS");
    return propia.isEmpty() ? QCoreApplication::applicationDirPath() : propia;
}

// Collects the text of each row of the chosen-fields list in display order, so a test can compare
// the listing's fields as one QStringList.
QStringList Entradas(const TIBListador& l) {
    QStringList r;
    for (int i = 0; i < l.CamposDeListado->count(); ++i) r << l.CamposDeListado->item(i)->text();
    return r;
}

// The payment methods, as the code-table form hands them over: a data set of its own on the
// company, declared from the catalogue.
class EmpresaListadoTablas : public pruebas::ConModulosEmpresa {
protected:
    // Installs the test printers before any form is built, then inserts payment methods 901 and
    // 902. It declares a new data set from the catalogue's "FormasPago" entry on the company
    // connection, reading through a transaction of its own. The object name "FFormasPago" matches,
    // upper-cased, the Configuracion keys checked in the first test.
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        EntornoImpresion::reinicia(std::make_unique<ImpresorasPrueba>());
        empresa.ejecuta("insert into FormasPago (CodigoFormasPago, Denominacion) values (901, 'GIRO PRUEBA NOVENTA')");
        empresa.ejecuta("insert into FormasPago (CodigoFormasPago, Denominacion) values (902, 'PAGARE PRUEBA CIENTO')");
        tr = std::make_unique<fb::Transaction>(&DMFactu().DataFactu);
        ds = std::make_unique<TIBDataGet>(&DMFactu().DataFactu, tr.get());
        catalogo::Declara(*ds, *catalogo::Busca("FormasPago"));
        ds->setObjectName("FFormasPago");
        fuente.setDataSet(ds.get());
    }
    // The data set goes before the transaction it was built on. The printer environment is reset
    // before the base class removes the company.
    void TearDown() override {
        ds.reset();
        tr.reset();
        EntornoImpresion::reinicia();
        ConModulosEmpresa::TearDown();
    }

    // The calling protocol of the opening forms.
    std::unique_ptr<THLISTADOTABLAS> Abre() {
        // The data source, printer and report link are all set before Loaded is called last.
        auto f = std::make_unique<THLISTADOTABLAS>();
        f->setWindowTitle("Listado Fichero y Tablas ...");
        f->Etiqueta->setText("Formas de Pago ...");
        f->Listador->DataSource = &fuente;
        f->Impresor->DataSource = &fuente;
        f->Listador->QReport = f->Impresor;
        f->Impresor->Empresa = "EMPRESA DE PRUEBAS";
        f->Impresor->Periodo = "26";
        f->Listador->Loaded();
        return f;
    }

    // Picks the field by its visible label in the row's combo and fills both bounds. findText
    // gives -1 for an unknown label, which leaves the combo with no selection.
    void Condicion(TIBListador& l, int fila, const QString& etiqueta, const QString& desde, const QString& hasta) {
        TIBListador::FilaCondicion& c = l.Condiciones[size_t(fila)];
        c.Campo->setCurrentIndex(c.Campo->findText(etiqueta));
        c.Desde->setText(desde);
        c.Hasta->setText(hasta);
    }

    // The transaction ds reads through; it is released after ds in TearDown.
    std::unique_ptr<fb::Transaction> tr;
    std::unique_ptr<TIBDataGet> ds;
    // One source shared by every form Abre builds, so a reopened form sees the same data set.
    FuenteDatos fuente;
};

TEST_F(EmpresaListadoTablas, LaDefinicionSeGuardaAlProcesarYVuelveAlPulsarSuTitulo) {
    QString linea;
    {
        // The first form is destroyed at the end of this block, before the Configuracion rows are
        // read.
        auto f = Abre();
        f->FormActivate();
        EXPECT_TRUE(mensajes->textos().isEmpty()) << mensajes->textos().join('\n').toStdString();
        TIBListador& l = *f->Listador;
        // Limpia empties the chosen fields, so the two Anade calls leave exactly Denominacion then
        // Código.
        l.Limpia();
        l.ListaCampos->setCurrentRow(1);  // Denominacion
        l.Anade();
        l.ListaCampos->setCurrentRow(0);  // Código
        l.Anade();
        Condicion(l, 0, "Código", "901", "950");
        // Title slot 3 is current when processing, so the definition is stored under
        // "3FFORMASPAGO" and its title under "TITULO03FFORMASPAGO".
        l.ListaTitulos->setCurrentRow(3);
        l.ListaTitulos->item(3)->setText("Formas de Pago Nuevas");
        // The print setup dialog is answered Rejected without being shown on screen.
        EntornoImp().EjecutaDialogo = [](TSETUPIMPRESORA&) { return int(QDialog::Rejected); };
        l.Procesar();
        linea = l.DefinicionListado(3);
        // Each chosen field is stored as name,width, joined by ':'. After the '|' comes the
        // condition row, which carries the bounds 901 and 950.
        EXPECT_TRUE(linea.startsWith("Denominacion,100:Código,11|2:901:950:0::")) << linea.toStdString();
        f->done(QDialog::Rejected);
    }
    // Exactly one row per key is expected, stored for the connected user SYSDBA.
    EXPECT_EQ(pruebas::Textos(empresa.db(),
                              "select Usuario, ValorItem from Configuracion where CodigoItem = "
                              "'3FFORMASPAGO'"),
              pruebas::FilasTexto{"SYSDBA|" + linea.toStdString()});
    EXPECT_EQ(pruebas::Textos(empresa.db(),
                              "select ValorItem from Configuracion where CodigoItem = "
                              "'TITULO03FFORMASPAGO'"),
              pruebas::FilasTexto{"Formas de Pago Nuevas"});

    auto f = Abre();
    f->FormActivate();
    TIBListador& l = *f->Listador;
    // Slot 0 holds nothing: all the fields stay; the stored titles come back.
    EXPECT_EQ(l.CamposDeListado->count(), ds->IBCamposGet.Count());
    EXPECT_EQ(l.ListaTitulos->item(3)->text(), "Formas de Pago Nuevas");
    l.ListaTitulos->setCurrentRow(3);
    // Clicking title 3 loads that slot's definition back into the chosen fields, in the order they
    // were saved.
    l.PulsaTitulo();
    EXPECT_EQ(Entradas(l), (QStringList{"Denominacion,100", "Código,11"}));
    // The click's Refresh leaves the conditions empty.
    EXPECT_EQ(l.Condiciones[0].Campo->currentIndex(), 0);
    EXPECT_TRUE(mensajes->textos().isEmpty()) << mensajes->textos().join('\n').toStdString();
}

TEST_F(EmpresaListadoTablas, UnaTablaSeImprimeEnPdfConSusFilas) {
    // Without pdftotext the PDF's text can't be read back, so the test is skipped.
    if (!pruebas::Hay("pdftotext")) GTEST_SKIP() << "pdftotext no está instalado";
    auto f = Abre();
    f->FormActivate();
    TIBListador& l = *f->Listador;
    l.Limpia();
    l.ListaCampos->setCurrentRow(0);
    l.Anade();  // Código, then Denominacion
    l.Anade();
    // The range 900 to 999 takes in both inserted codes, 901 and 902.
    Condicion(l, 0, "Código", "900", "999");
    // Slot 0 holds the default title, which the PDF shows as "Cambie Titulo con DblClick".
    l.ListaTitulos->setCurrentRow(0);
    // Accepting the setup with the PDF box ticked sends the listing to a file. PideTexto then
    // supplies its name, and AbreFichero records the path instead of opening the file.
    EntornoImp().EjecutaDialogo = [](TSETUPIMPRESORA& d) {
        d.KPdf->setChecked(true);
        return int(QDialog::Accepted);
    };
    EntornoImp().PideTexto = [](const QString&, const QString& pregunta, QString& valor) {
        EXPECT_EQ(pregunta, "Nombre Fichero Pdf");
        valor = "FormasPago";
        return true;
    };
    QString abierto;
    EntornoImp().AbreFichero = [&](const QString& fichero) {
        abierto = fichero;
        return true;
    };
    l.Procesar();
    EXPECT_TRUE(mensajes->textos().isEmpty()) << mensajes->textos().join('\n').toStdString();
    // The name given, plus ".pdf", is expected in the user's documents folder.
    const QString pdf = FuncionesFicheros::MisDocumentos() + "/FormasPago.pdf";
    ASSERT_TRUE(QFile::exists(pdf));
    EXPECT_EQ(abierto, pdf);
    const QString texto = pruebas::PdfATexto(pdf);
    EXPECT_TRUE(texto.contains("Cambie Titulo con DblClick")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("GIRO PRUEBA NOVENTA")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("PAGARE PRUEBA CIENTO")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("901")) << texto.toStdString();
    // The condition left the template's own methods out.
    EXPECT_EQ(ds->recordCount(), 2);
    EXPECT_TRUE(l.QReport->TituloListado.isEmpty());

    // Pictures of the listing's page and of the form with the table loaded, for a person to look at.
    if (pruebas::Hay("pdftoppm")) {
        const QStringList paginas = pruebas::PdfAPng(pdf, empresa.carpeta().ruta(), 80);
        ASSERT_FALSE(paginas.isEmpty());
        // QFile::copy does not overwrite an existing file, so an earlier capture is removed first.
        QFile::remove(CarpetaCapturas() + "/ListadoTablasPdf.png");
        QFile::copy(paginas.first(), CarpetaCapturas() + "/ListadoTablasPdf.png");
    }
    // A fixed size keeps the captures comparable; processEvents lets the form lay out and paint
    // before it is grabbed.
    f->resize(900, 520);
    f->show();
    QApplication::processEvents();
    f->grab().save(CarpetaCapturas() + "/ListadoTablas.png");
}

TEST_F(EmpresaListadoTablas, LaColumnaObs2DeLasReferenciasMuestraElCliente) {
    // Account Codigo 77 is the customer that the reference row's Cliente 77 points at.
    empresa.ejecuta(
        "insert into Cuentas (CodigoCuentas, Denominacion, Codigo) values "
        "('430000077', 'FERRETERIA GARCIA', 77)");
    empresa.ejecuta(
        "insert into ReferenciasClientes (CodigoReferenciasClientes, Cliente, Denominacion, Obs2) "
        "values (1, 77, 'OBRA NORTE', 'nota')");
    // The form is wired by hand, without Abre, because its source is the references data set.
    TIBDataGet& referencias = DMTablas().FReferenciasClientes;
    FuenteDatos fuenteRef;
    fuenteRef.setDataSet(&referencias);
    THLISTADOTABLAS f;
    f.Listador->DataSource = &fuenteRef;
    f.Impresor->DataSource = &fuenteRef;
    f.Listador->QReport = f.Impresor;
    f.Listador->Loaded();
    referencias.close();
    // The data set is reopened on a plain select, so the inserted row is the current record when
    // the column is painted.
    referencias.selectSql = QStringList{"Select * From ReferenciasClientes"};
    referencias.open();
    ASSERT_FALSE(referencias.isEmpty());

    QString valor = "nota";
    // "obs2", lower-cased, still gets the customer name, while Obs1 keeps its value.
    f.ImpresorPintarCadaCampo(f.Impresor, "obs2", valor);
    EXPECT_EQ(valor, "FERRETERIA GARCIA");
    valor = "nota";
    f.ImpresorPintarCadaCampo(f.Impresor, "Obs1", valor);
    EXPECT_EQ(valor, "nota");

    // Another data set keeps its own Obs2.
    THLISTADOTABLAS otra;
    // A form loaded on the payment methods' source leaves Obs2 untouched. The replacement
    // therefore depends on the data set as well as the column name.
    otra.Listador->DataSource = &fuente;
    otra.Listador->Loaded();
    valor = "nota";
    otra.ImpresorPintarCadaCampo(otra.Impresor, "Obs2", valor);
    EXPECT_EQ(valor, "nota");
    // The module's shared data set is closed rather than left open on the test's select.
    referencias.close();
}

}  // namespace
