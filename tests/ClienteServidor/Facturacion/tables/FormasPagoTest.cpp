// Payment methods: the percentage rule (extended-precision sum, "Mixto" exempt, its place before
// the name and code checks), the documented Enter moves and media, the code of a new method on the
// template company, and the card's save as the tables hub opens it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QTest>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProcesos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMTablas.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "ClienteServidor/Facturacion/masters/CamposFicha.h"
#include "ClienteServidor/Facturacion/tables/RegistroTablas.h"
#include "ClienteServidor/Facturacion/tables/ReglasFormasPago.h"
#include "ClienteServidor/Facturacion/tables/THFORMASDEPAGO.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/ui/TIBBoton.h"
#include "IBObjetos/ui/TIBDBComboGet.h"
#include "IBObjetos/ui/TIBGet.h"
#include "IBObjetos/ui/TIBPaginaControlGet.h"
#include "tests/support/CapturasPrueba.h"
#include "tests/support/FilasPrueba.h"
#include "tests/support/ModulosPrueba.h"
#include "tests/support/SalidaCodigoPrueba.h"

namespace {

using F = ReglasFormasPago::Fallo;

// Builds the percentage list the rules take: the given texts, then empty strings up to
// ReglasFormasPago::Vencimientos. Cases thus write only the filled instalments. Vencimientos is at
// least 16, since one case fills sixteen.
QStringList Tantos(std::initializer_list<const char*> dados) {
    QStringList l;
    for (const char* t : dados) l << QString::fromUtf8(t);
    while (l.size() < ReglasFormasPago::Vencimientos) l << QString();
    return l;
}

TEST(ReglasFormasPago, LaSumaDeLosPorcentajes) {
    struct Caso {
        QStringList tantos;
        const char* medio;
        bool valida;
    };
    // Commas are decimal separators. Three times 33,33 gives 99,99 and fails; 33,33 + 33,33 +
    // 33,34 gives 100 and passes. Empty slots add nothing. "Mixto" passes any sum, even none.
    // Sixteen times 6,25 reaches 100.
    const Caso casos[] = {
        {Tantos({"50", "50"}), "Recibo", true},
        {Tantos({"33,33", "33,33", "33,34"}), "Recibo", true},
        {Tantos({"33,33", "33,33", "33,33"}), "Recibo", false},
        {Tantos({"100"}), "Talón", true},
        {Tantos({"", "", "100"}), "Recibo", true},
        {Tantos({"60", "50"}), "Recibo", false},
        {Tantos({}), "Recibo", false},
        {Tantos({}), "Mixto", true},
        {Tantos({"33,33"}), "Mixto", true},
        {Tantos({"10", "10", "10", "10", "10", "10", "10", "10", "10", "10"}), "Giro", true},
        {Tantos({"6,25", "6,25", "6,25", "6,25", "6,25", "6,25", "6,25", "6,25", "6,25", "6,25", "6,25", "6,25", "6,25",
                 "6,25", "6,25", "6,25"}),
         "Recibo", true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE((c.tantos.join('+') + " " + c.medio).toStdString());
        EXPECT_EQ(ReglasFormasPago::PorcentajesValidos(c.tantos, QString::fromUtf8(c.medio)), c.valida);
    }
    // Compared exactly, with no tolerance: the three parts must add up to 100.0 itself.
    EXPECT_EQ(ReglasFormasPago::SumaPorcentajes(Tantos({"33,33", "33,33", "33,34"})), 100.0);
}

TEST(ReglasFormasPago, ElOrdenDeLasComprobaciones) {
    struct Caso {
        QStringList tantos;
        const char* medio;
        const char* nombre;
        const char* codigo;
        F fallo;
        const char* texto;
    };
    // The order is sum, then name, then code. A name of spaces counts as missing. "Mixto" skips
    // the sum, so its blank code is what fails.
    const Caso casos[] = {
        // The sum is told first, even with no name and no code.
        {Tantos({"40"}), "Recibo", "", "", F::Porcentajes, "El sumatorio de los % es Diferente de 100 ..."},
        {Tantos({"100"}), "Recibo", "  ", "", F::Nombre, "Nombre FormasPago InCorrecto ..."},
        {Tantos({}), "Mixto", "MIXTO", "  ", F::Codigo, "Código FormasPago InCorrecto ..."},
        {Tantos({"100"}), "Recibo", "CONTADO", "3", F::Ninguno, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        const F f = ReglasFormasPago::Valida(c.tantos, QString::fromUtf8(c.medio), QString::fromUtf8(c.nombre),
                                             QString::fromUtf8(c.codigo));
        EXPECT_EQ(f, c.fallo);
        // Ninguno maps to an empty text.
        EXPECT_EQ(ReglasFormasPago::TextoFallo(f), QString::fromUtf8(c.texto));
    }
}

TEST(ReglasFormasPago, MediosYSaltosDeIntro) {
    EXPECT_EQ(ReglasFormasPago::MediosPago().size(), 20);
    EXPECT_EQ(ReglasFormasPago::MediosPago().first(), "Recibo");
    EXPECT_EQ(ReglasFormasPago::MediosPago().at(9), "Efectivo Mostrador");
    EXPECT_EQ(ReglasFormasPago::MediosPago().last(), "Mixto");
    // Talón and Pagaré issue a document and Recibo does not; the form test shows Talón setting
    // RecibeDocumento to "Si".
    EXPECT_TRUE(ReglasFormasPago::EmiteDocumento("Talón"));
    EXPECT_TRUE(ReglasFormasPago::EmiteDocumento("Pagaré"));
    EXPECT_FALSE(ReglasFormasPago::EmiteDocumento("Recibo"));
    struct Caso {
        int vencimiento;
        const char* dia;
        bool salta;
    };
    // Instalments 2, 3 and 8 jump with an empty, "0" or blank day. Instalments 1 and 9 with an
    // empty day do not jump, nor 3 with day 30, nor 16 with "0".
    const Caso casos[] = {{1, "", false}, {2, "", true},    {3, "0", true},  {8, " ", true},
                          {9, "", false}, {3, "30", false}, {16, "0", false}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.vencimiento);
        EXPECT_EQ(ReglasFormasPago::SaltaAlUltimo(c.vencimiento, c.dia), c.salta);
    }
}

// ---- On the template company.

class EmpresaFormasPago : public pruebas::ConModulosEmpresa {
protected:
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        // The exception is raised only by the trigger one test creates.
        empresa.ejecuta("create exception PruebaRehusa 'Forma rehusada por la prueba'");
        // The table is emptied and reseeded with codes 1, 2 and 5. The highest code is 5, and 3
        // and 4 are gaps.
        empresa.ejecuta("delete from FormasPago");
        for (int codigo : {1, 2, 5})
            pruebas::InsertaFila(empresa.db(), "FormasPago",
                                 {{"CodigoFormasPago", codigo},
                                  {"Denominacion", "FORMA " + QString::number(codigo)},
                                  {"Dia01", 30},
                                  {"Tanto01", "100"}});
    }
    void TearDown() override {
        formulario.reset();
        ConModulosEmpresa::TearDown();
    }
    TIBDataGet& Formas() { return DMTablas().FFormasPago; }

    // As the hub opens it: a new row appended, the four selectors on their first items.
    THFORMASDEPAGO& Alta() {
        // The old card is destroyed before the data set under it is closed and reopened.
        formulario.reset();
        Formas().close();
        // The where clause matches no row, so the set opens empty and Anade appends the single new
        // row.
        Formas().selectSql = QStringList{"Select * From FormasPago", "where CodigoFormasPago is null"};
        Formas().Abre();
        Formas().Anade();
        formulario = std::make_unique<THFORMASDEPAGO>();
        // Each combo starts on its first item, which is what gets stored if left alone;
        // ListaRecibo is saved as "No" and Contabiliza as "Si".
        for (TIBDBComboGet* c :
             {formulario->CMedioPago, formulario->CListaRecibo, formulario->CRecibeDocumento, formulario->CContabiliza})
            c->SeleccionaPrimero();
        // The code is editable for a new row and disabled for a change.
        formulario->ECodigo->setEnabled(true);
        return *formulario;
    }
    THFORMASDEPAGO& Cambio(int codigo) {
        formulario.reset();
        Formas().close();
        Formas().selectSql =
            QStringList{"Select * From FormasPago", "where CodigoFormasPago = " + QString::number(codigo)};
        Formas().Abre();
        Formas().Modifica();
        formulario = std::make_unique<THFORMASDEPAGO>();
        formulario->ECodigo->setEnabled(false);
        return *formulario;
    }
    void Pon(const char* campo, const QString& valor) { Formas().fieldByName(campo).setString(valor); }
    // Writes both the widget and its bound field, so the card sees the value whichever one it
    // reads.
    void PonTexto(TIBGet* e, const QString& valor) {
        e->setText(valor);
        Formas().fieldByName(e->DataField()).setString(valor);
    }
    // The save is reached by name through Qt's meta-object system, so it must be a slot or
    // invokable.
    void Grabar(THFORMASDEPAGO& f) { QMetaObject::invokeMethod(&f, "Grabar"); }
    pruebas::FilasTexto Textos(const QString& sql) { return pruebas::Textos(empresa.db(), sql); }

    std::unique_ptr<THFORMASDEPAGO> formulario;
};

TEST_F(EmpresaFormasPago, ElCodigoDeUnAltaAlSalirDelCampo) {
    ReglasFormasPago r(DMFactu());
    // Each entry holds the typed text, the proposed code (or none) and the messages. Zero, empty
    // and non-numeric text get one above the highest code, 6. An existing 2 is refused with a
    // message. The free codes 9 and -4 are kept as typed.
    pruebas::CompruebaSalidasCodigo(*mensajes, r,
                                    {
                                        {"0", QString("6"), {}},
                                        {"", QString("6"), {}},
                                        {"abc", QString("6"), {}},
                                        {"2", std::nullopt, {"Forma de Pago ya Existe ..."}},
                                        {"9", QString("9"), {}},
                                        {"-4", QString("-4"), {}},
                                    });
    // Codes taken meanwhile are stepped over at the save.
    EXPECT_EQ(r.Libera("5"), "6");
    // Libera steps upward past taken codes: 5 becomes 6, 1 passes 2 and becomes 3, and a free 7
    // stays.
    EXPECT_EQ(r.Libera("1"), "3");
    EXPECT_EQ(r.Libera("7"), "7");
    empresa.ejecuta("delete from FormasPago");
    // With the table empty the proposal is 1.
    EXPECT_EQ(r.SalidaCodigo("0"), QString("1"));
}

TEST_F(EmpresaFormasPago, UnAltaSeGrabaConSusSelectoresYElCodigoLibre) {
    THFORMASDEPAGO& f = Alta();
    // 5 is taken, so the save stores 6.
    PonTexto(f.ECodigo, "5");  // taken since it was checked
    PonTexto(f.EDenominacion, "TALON 30 60");
    PonTexto(f.EDias[0], "30");
    PonTexto(f.ETantos[0], "50");
    PonTexto(f.EDias[1], "60");
    PonTexto(f.ETantos[1], "50");
    f.CMedioPago->setCurrentIndex(f.CMedioPago->findText("Talón"));
    // Leaving the medium with Talón selected sets RecibeDocumento to "Si".
    f.CMedioPagoExit();
    EXPECT_EQ(f.CRecibeDocumento->currentText(), "Si");
    Grabar(f);
    EXPECT_TRUE(mensajes->mensajes.empty()) << mensajes->textos().join('|').toStdString();
    EXPECT_TRUE(f.Guardada());
    EXPECT_EQ(f.result(), QDialog::Accepted);
    // Visible and Prevision were never touched: nothing stored although both show "Si".
    EXPECT_EQ(Textos("select CodigoFormasPago, Denominacion, Dia01, Tanto01, Dia02, Tanto02, MedioPago, ListaRecibo, "
                     "RecibeDocumento, Contabiliza, Visible, Prevision from FormasPago where CodigoFormasPago = 6"),
              pruebas::FilasTexto{"6|TALON 30 60|30|50|60|50|Talón|No|Si|Si|null|null"});
    // After the save the set browses the stored row, which holds 6 rather than the typed 5.
    EXPECT_EQ(Formas().state(), fb::DataSetState::Browse);
    EXPECT_EQ(Formas().fieldByName("CodigoFormasPago").asInteger(), 6);
}

TEST_F(EmpresaFormasPago, UnaSumaMalaDejaLaFichaAbiertaConLoTecleado) {
    THFORMASDEPAGO& f = Alta();
    PonTexto(f.ECodigo, "8");
    PonTexto(f.ETantos[0], "33,33");
    PonTexto(f.ETantos[1], "33,33");
    PonTexto(f.ETantos[2], "33,33");
    Grabar(f);
    // Only the sum message appears even though the name is empty, because the sum is checked
    // first.
    EXPECT_EQ(mensajes->textos(), QStringList{"El sumatorio de los % es Diferente de 100 ..."});
    EXPECT_FALSE(f.Guardada());
    EXPECT_EQ(Formas().state(), fb::DataSetState::Insert);
    // The card returns to the TGeneral page, where the percentages are.
    EXPECT_EQ(f.Paginas->currentWidget(), f.TGeneral);
    EXPECT_EQ(pruebas::Textos(empresa.db(), "select count(*) from FormasPago"), pruebas::FilasTexto{"3"});

    // "Mixto" saves whatever the percentages.
    mensajes->limpia();
    PonTexto(f.EDenominacion, "MIXTA");
    // With "Mixto" the 99,99 sum is accepted, and code 8 typed earlier is still in the row.
    f.CMedioPago->setCurrentIndex(f.CMedioPago->findText("Mixto"));
    Grabar(f);
    EXPECT_TRUE(mensajes->mensajes.empty()) << mensajes->textos().join('|').toStdString();
    EXPECT_EQ(Textos("select MedioPago, Contabiliza from FormasPago where CodigoFormasPago = 8"),
              pruebas::FilasTexto{"Mixto|Si"});
}

TEST_F(EmpresaFormasPago, UnPostRehusadoDejaLaFichaAbiertaSinGrabarNada) {
    // A before-insert trigger refuses one name, so the failure comes at the database post, after
    // every card check has passed.
    empresa.ejecuta(
        "create trigger PruebaRehusaForma for FormasPago before insert as "
        "begin if (new.Denominacion = 'RECHAZADA') then exception PruebaRehusa; end");
    THFORMASDEPAGO& f = Alta();
    PonTexto(f.ECodigo, "9");
    PonTexto(f.EDenominacion, "RECHAZADA");
    PonTexto(f.ETantos[0], "100");
    Grabar(f);
    // The refused post produces exactly one message.
    EXPECT_EQ(mensajes->mensajes.size(), 1u);
    EXPECT_FALSE(f.Guardada());
    EXPECT_NE(f.result(), QDialog::Accepted);
    EXPECT_EQ(Formas().state(), fb::DataSetState::Insert);
    // The typed values stay in the row so they can be corrected and saved again.
    EXPECT_EQ(Formas().fieldByName("Denominacion").asString(), "RECHAZADA");
    EXPECT_EQ(Textos("select count(*) from FormasPago"), pruebas::FilasTexto{"3"});
}

TEST_F(EmpresaFormasPago, UnCambioReescribeLaFormaYSuMemo) {
    // A change on code 2, with its code field disabled.
    THFORMASDEPAGO& f = Cambio(2);
    PonTexto(f.EDenominacion, "FORMA DOS");
    f.MMemo->setPlainText("Linea 1\nLinea 2");
    f.CListaRecibo->setCurrentIndex(f.CListaRecibo->findText("Nc"));
    Grabar(f);
    EXPECT_TRUE(mensajes->mensajes.empty()) << mensajes->textos().join('|').toStdString();
    EXPECT_EQ(Textos("select Denominacion, Dia01, Tanto01, ListaRecibo, Contabiliza from FormasPago "
                     "where CodigoFormasPago = 2"),
              pruebas::FilasTexto{"FORMA DOS|30|100|Nc|Si"});
    // The memo is read as a field value and compared with its line break intact.
    EXPECT_EQ(pruebas::Filas(empresa.db(), "select Memo from FormasPago where CodigoFormasPago = 2")
                  .front()
                  .front()
                  .asString(),
              "Linea 1\nLinea 2");
    // The row count is unchanged: the save updated the row and inserted nothing.
    EXPECT_EQ(pruebas::Textos(empresa.db(), "select count(*) from FormasPago"), pruebas::FilasTexto{"3"});
}

TEST_F(EmpresaFormasPago, LaImagenSeGuardaYSeBorraAlMomento) {
    THFORMASDEPAGO& f = Cambio(5);
    QImage i(30, 20, QImage::Format_RGB32);
    i.fill(Qt::red);
    const QString ruta = QDir(empresa.carpeta().ruta()).filePath("forma.jpg");
    ASSERT_TRUE(i.save(ruta, "JPG"));
    // EligeImagen returns this path, so no file dialog opens.
    f.EligeImagen = [ruta](QWidget*) { return ruta; };
    // The double-click loads the picture and stores it in Graficos at once, under FormaPago with
    // the code as its description; no save is needed.
    f.IImagenDblClick();
    EXPECT_FALSE(f.IImagen->pixmap().isNull());
    EXPECT_EQ(Textos("select count(*) from Graficos where TipoGrafico = 'FormaPago' and Descripcion = '5'"),
              pruebas::FilasTexto{"1"});
    // Removing the picture deletes its row at once as well.
    f.BSuprimeImagenClick();
    EXPECT_TRUE(f.IImagen->pixmap().isNull());
    EXPECT_EQ(Textos("select count(*) from Graficos where TipoGrafico = 'FormaPago' and Descripcion = '5'"),
              pruebas::FilasTexto{"0"});
}

TEST_F(EmpresaFormasPago, IntroEnUnDiaVacioSaltaAlUltimoPorcentaje) {
    THFORMASDEPAGO& f = Alta();
    f.show();
    QApplication::setActiveWindow(&f);
    // Waits until the window is active so the key events reach the focused field.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    f.EDias[2]->setFocus();
    // Day 3 is empty, so Return jumps to the last percentage field.
    QTest::keyClick(f.EDias[2], Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), f.ETantos.last());
    f.EDias[8]->setFocus();
    // Day 9 is not among the jumping instalments, so focus goes elsewhere.
    QTest::keyClick(f.EDias[8], Qt::Key_Return);
    EXPECT_NE(QApplication::focusWidget(), f.ETantos.last());
    // The capture's result is not checked here.
    pruebas::Captura(f, "THFORMASDEPAGO");
}

TEST_F(EmpresaFormasPago, SeRegistraConSuNombre) {
    // Registration makes the card known to the form registry by its class name.
    RegistraTHFORMASDEPAGO();
    EXPECT_TRUE(RegistroFormularios::instancia().Existe("THFORMASDEPAGO"));
}

}  // namespace
