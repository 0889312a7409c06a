// Customer references on a copy of the template company: the reference editor (code proposal,
// refusals, the replayed save and what it keeps), the references window's copy and paste through
// the copied lines (a "|" inside a value, the window's customer, all or nothing), its door to the
// special prices of a reference, its listing and the pictures of both windows.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QTemporaryDir>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMTablas.h"
#include "ClienteServidor/Facturacion/prices/ReglasReferencias.h"
#include "ClienteServidor/Facturacion/prices/THMREFERENCIASCLIENTES.h"
#include "ClienteServidor/Facturacion/prices/THREFERENCIASCLIENTES.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/print/IBQReportGet.h"
#include "IBObjetos/print/TRolePDF.h"
#include "IBObjetos/ui/TIBGridGet.h"
#include "tests/support/CapturasPrueba.h"
#include "tests/support/FilasPrueba.h"
#include "tests/support/HerramientasPdf.h"
#include "tests/support/ModulosPrueba.h"
#include "tests/support/SalidaCodigoPrueba.h"

namespace {

using Estado = fb::DataSetState;

// Customers 5 and 6; customer 5 with references 3 "NAVE A|B" and 7 "OBRA NORTE"; agents 1 and 2;
// payment methods 1 and 2.
class EmpresaReferencias : public pruebas::ConModulosEmpresa {
protected:
    // References, agents and payment methods are emptied first, so lists and new codes depend only
    // on the rows added here.
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        empresa.ejecuta("delete from ReferenciasClientes");
        empresa.ejecuta("delete from Representantes");
        empresa.ejecuta("delete from FormasPago");
        // Accounts as in the special-prices tests: "43" plus the padded customer number, e.g.
        // 430000006 for customer 6.
        for (int c : {5, 6})
            empresa.ejecuta(QStringLiteral("insert into Cuentas (CodigoCuentas, Codigo, TipoCuenta, Denominacion) "
                                           "values ('43%1', %2, 'CLI', 'CLIENTE %2')")
                                .arg(c, 7, 10, QLatin1Char('0'))
                                .arg(c));
        for (int a : {1, 2})
            pruebas::InsertaFila(empresa.db(), "Representantes",
                                 {{"CodigoRepresentantes", a}, {"Denominacion", QString("AGENTE %1").arg(a)}});
        for (int p : {1, 2})
            pruebas::InsertaFila(empresa.db(), "FormasPago",
                                 {{"CodigoFormasPago", p}, {"Denominacion", QString("FORMA %1").arg(p)}});
        // Reference 3's name holds a "|" to show that a separator inside a value survives copy and
        // paste; both references get Ubicacion1 "CALLE MAYOR".
        Referencia(3, 5, "NAVE A|B", "12.5");
        Referencia(7, 5, "OBRA NORTE", "3");
        // Reference 7 gets agent 9, absent from Representantes, and an end date, so the editor can
        // be checked to keep values it cannot show.
        empresa.ejecuta(
            "update ReferenciasClientes set Colaborador = 9, FechaFin = '2026-01-31' "
            "where CodigoReferenciasClientes = 7");
        // The copied lines live in TAp and would outlast a test, so they are cleared on both sides
        // of it.
        TAp().PortapapelesFilas.clear();
    }
    void TearDown() override {
        // Editor first, then window, the reverse of how Editor() builds them.
        editor.reset();
        ventana.reset();
        TAp().PortapapelesFilas.clear();
        ConModulosEmpresa::TearDown();
    }

    void Referencia(int codigo, int cliente, const char* nombre, const char* precio) {
        pruebas::InsertaFila(empresa.db(), "ReferenciasClientes",
                             {{"CodigoReferenciasClientes", codigo},
                              {"Cliente", cliente},
                              {"Denominacion", nombre},
                              {"Precio", precio},
                              {"Ubicacion1", "CALLE MAYOR"}});
    }
    TIBDataGet& Refs() { return DMTablas().FReferenciasClientes; }
    pruebas::FilasTexto Textos(const QString& sql) { return pruebas::Textos(empresa.db(), sql); }

    // The window of customer 5 as the masters hub opens it.
    THREFERENCIASCLIENTES& Ventana(int cliente = 5) {
        // The customer is handed over through DMFactu before the window is built.
        ventana.reset();
        DMFactu().ClienteReferencias = cliente;
        ventana = std::make_unique<THREFERENCIASCLIENTES>();
        return *ventana;
    }
    // The editor on a new row or on reference `codigo`, as the window opens it.
    THMREFERENCIASCLIENTES& Editor(int codigo = 0) {
        editor.reset();
        // The editor works on the current row of the window's dataset, so the window for customer
        // 5 is opened and the row placed before the editor exists.
        Ventana();
        if (codigo == 0) {
            Refs().Anade();
        } else {
            Refs().locate("CodigoReferenciasClientes", fb::Value(codigo));
            Refs().Modifica();
        }
        editor = std::make_unique<THMREFERENCIASCLIENTES>();
        // Activation reads the row just added or placed.
        editor->FormActivate();
        return *editor;
    }
    // Writes to the field of the current row without going through the editor's widgets.
    void Pon(const char* campo, const QString& valor) { Refs().fieldByName(campo).setString(valor); }

    std::unique_ptr<THREFERENCIASCLIENTES> ventana;
    std::unique_ptr<THMREFERENCIASCLIENTES> editor;
};

TEST_F(EmpresaReferencias, CodigoDeUnaReferenciaNueva) {
    // An empty code becomes 8, after the highest existing code 7; 3 is refused, kept and reported;
    // 20 is free and kept.
    pruebas::CompruebaSalidasFicha(
        *mensajes, Refs(), "CodigoReferenciasClientes",
        {
            {"", true, "8", {}},
            {"3", false, "3", {"Código Referencia Existe ...."}},
            {"20", true, "20", {}},
        },
        [this] { Editor(); }, [this] { return editor->Reglas().SalidaCodigo(); });
}

TEST_F(EmpresaReferencias, AltaGrabadaParaElClienteDeLaVentana) {
    THMREFERENCIASCLIENTES& e = Editor();
    // The new row already carries the window's customer 5.
    EXPECT_EQ(Refs().fieldByName("Cliente").asInteger(), 5);
    // Without a description nothing is saved and the row stays as typed.
    e.ECodigoExit();
    // Without Denominacion the save is refused and the dialog stays open with result 0.
    e.BOkClick();
    EXPECT_EQ(mensajes->textos(), QStringList{"Nombre Referencias InCorrecto ..."});
    EXPECT_EQ(Refs().state(), Estado::Insert);
    EXPECT_EQ(e.result(), 0);
    mensajes->limpia();
    Pon("Denominacion", "TALLER");
    // FechaFin is typed, yet the saved row shows it null.
    Pon("FechaFin", "2026-02-01");
    // Index 2 of the agent combo saves agent 2; the untouched payment method saves 0.
    e.CColaborador->setCurrentIndex(2);
    e.BOkClick();
    EXPECT_TRUE(mensajes->mensajes.empty()) << mensajes->textos().join('|').toStdString();
    EXPECT_EQ(e.result(), QDialog::Accepted);
    // EnteroBusqueda is set to the new code 8.
    EXPECT_EQ(DMFactu().EnteroBusqueda, 8);
    EXPECT_EQ(Textos("select Cliente, Denominacion, FormaPago, Colaborador, OtroColaborador, FechaFin "
                     "from ReferenciasClientes where CodigoReferenciasClientes = 8"),
              pruebas::FilasTexto{"5|TALLER|0|2|0|null"});
    // The list is the customer's, on the saved reference.
    EXPECT_EQ(Refs().state(), Estado::Browse);
    EXPECT_EQ(Refs().fieldByName("CodigoReferenciasClientes").asInteger(), 8);
}

TEST_F(EmpresaReferencias, CambioConservaAgenteYPrecioAnterior) {
    THMREFERENCIASCLIENTES& e = Editor(7);
    // The agent 9 is not in the list: nothing is chosen and the row keeps it.
    EXPECT_EQ(e.CColaborador->currentIndex(), -1);
    e.CFormasPago->setCurrentIndex(2);
    // The price goes 3 -> 4 -> 5 with an exit after each; Anterior ends at 3, the price the row
    // had when the editor opened, not the intermediate 4.
    Pon("Precio", "4");
    e.EPrecioExit();
    Pon("Precio", "5");
    e.EPrecioExit();
    // No account number: no check digits.
    Pon("DigitoControl", "99");
    // With no account number the entered check digits are dropped, leaving DigitoControl null.
    e.EDigitoControlEnter();
    EXPECT_TRUE(Refs().fieldByName("DigitoControl").isNull());
    e.BOkClick();
    EXPECT_EQ(e.result(), QDialog::Accepted);
    // The date 2026-01-31 written in SetUp reads back as 31/01/26, untouched by the save.
    EXPECT_EQ(Textos("select Precio, Anterior, FormaPago, Colaborador, FechaFin from ReferenciasClientes "
                     "where CodigoReferenciasClientes = 7"),
              pruebas::FilasTexto{"5|3|2|9|31/01/26"});
}

TEST_F(EmpresaReferencias, FalloAlGrabarDejaLoTecleado) {
    empresa.ejecuta("create exception EPruebaReferencias 'referencia rota'");
    // The trigger refuses every insert into ReferenciasClientes.
    empresa.ejecuta(
        "create trigger TPruebaReferencias for ReferenciasClientes before insert as "
        "begin exception EPruebaReferencias; end");
    THMREFERENCIASCLIENTES& e = Editor();
    Pon("Denominacion", "TALLER");
    e.ECodigoExit();
    e.BOkClick();
    // The refused save leaves the dialog unaccepted with one error, the row in insert state with
    // the typed name, and the table at its two rows.
    EXPECT_NE(e.result(), QDialog::Accepted);
    ASSERT_EQ(mensajes->mensajes.size(), 1u);
    EXPECT_EQ(mensajes->mensajes.front().tipo, core::TipoMensaje::Error);
    EXPECT_EQ(Refs().state(), Estado::Insert);
    EXPECT_EQ(Refs().fieldByName("Denominacion").asString(), "TALLER");
    EXPECT_EQ(Textos("select count(*) from ReferenciasClientes"), pruebas::FilasTexto{"2"});
}

TEST_F(EmpresaReferencias, CopiarYPegarParaElClienteDeLaVentana) {
    // A paste with nothing copied changes nothing.
    Ventana(6).SPPegarClick();
    // Nothing was copied, so customer 6's paste adds no row.
    EXPECT_EQ(Textos("select count(*) from ReferenciasClientes"), pruebas::FilasTexto{"2"});

    THREFERENCIASCLIENTES& w = Ventana(5);
    ASSERT_EQ(Refs().recordCount(), 2);
    Refs().first();
    // Bookmarks of both rows of customer 5 pick what Copia puts into TAp, one copied line per row.
    const int primera = Refs().bookmark();
    Refs().next();
    const int segunda = Refs().bookmark();
    w.Reglas().Copia({primera, segunda});
    EXPECT_EQ(TAp().PortapapelesFilas.size(), 2);

    // A search in between leaves the data module's customer at 0: the paste goes on for the window's.
    THREFERENCIASCLIENTES& destino = Ventana(6);
    // The paste goes to the window's customer 6, not to DMFactu's 0.
    DMFactu().ClienteReferencias = 0;
    destino.SPPegarClick();
    EXPECT_TRUE(mensajes->mensajes.empty()) << mensajes->textos().join('|').toStdString();
    // New codes 8 and 9 follow the highest code 7; "NAVE A|B" comes back whole, Ubicacion1 is
    // copied, and Precio prints with a comma in this text form.
    EXPECT_EQ(Textos("select CodigoReferenciasClientes, Cliente, Denominacion, Precio, Ubicacion1 "
                     "from ReferenciasClientes where Cliente = 6 order by 1"),
              (pruebas::FilasTexto{"8|6|NAVE A|B|12,5|CALLE MAYOR", "9|6|OBRA NORTE|3|CALLE MAYOR"}));
    // After the paste the window's list holds customer 6's two new references.
    EXPECT_EQ(Refs().recordCount(), 2);

    // A failure half-way pastes none.
    empresa.ejecuta("create exception EPruebaPegar 'pegado roto'");
    empresa.ejecuta(
        "create trigger TPruebaPegar for ReferenciasClientes before insert as "
        "begin if (new.Denominacion = 'OBRA NORTE') then exception EPruebaPegar; end");
    // Pega fails on the OBRA NORTE insert and returns -1; the count stays 4 (two from SetUp, two
    // pasted above), so the NAVE A|B copy of this paste was undone too.
    EXPECT_EQ(destino.Reglas().Pega(6), -1);
    EXPECT_EQ(Textos("select count(*) from ReferenciasClientes"), pruebas::FilasTexto{"4"});
}

TEST_F(EmpresaReferencias, PreciosEspecialesDeLaReferenciaYCapturas) {
    THREFERENCIASCLIENTES& v = Ventana(5);
    v.ECliente->setText("CLIENTE 5");
    Refs().locate("CodigoReferenciasClientes", fb::Value(7));
    QVariant cliente, referencia;
    QString titulo, nombre;
    // While t exists, the name builds a dialog that on finishing records its Cliente and
    // ReferenciaFiltro properties, title and ECliente text, and rejects itself through a queued
    // call so the opener's wait ends.
    RegistroFormularios::Temporal t("THPRECIOSESPECIALES", [&](QWidget* padre) -> QWidget* {
        auto* d = new QDialog(padre);
        auto* e = new QLineEdit(d);
        e->setObjectName("ECliente");
        QObject::connect(d, &QDialog::finished, d, [&, d, e] {
            cliente = d->property("Cliente");
            referencia = d->property("ReferenciaFiltro");
            titulo = d->windowTitle();
            nombre = e->text();
        });
        QMetaObject::invokeMethod(
            d, [d] { d->reject(); }, Qt::QueuedConnection);
        return d;
    });
    // The data module's customer is 0, so only the window can supply customer 5 and the current
    // reference 7.
    DMFactu().ClienteReferencias = 0;
    v.PreciosEspecialesExecute();
    EXPECT_EQ(cliente.toInt(), 5);
    EXPECT_EQ(referencia.toInt(), 7);
    // The title and the customer's name are carried from the window into the one it opens.
    EXPECT_EQ(titulo, "Manteminimiento Precios Especiales ...");
    EXPECT_EQ(nombre, "CLIENTE 5");

    QTemporaryDir dir;
    const QString pdf = dir.filePath("referencias.pdf");
    // Sends the listing to a PDF in the temporary directory without opening it.
    v.EligeSalida = [&pdf](IBQReportGet& l) {
        l.TipoSalidaImpresora = tsPDF;
        l.Pdf().FileName = pdf;
        l.Pdf().AutoLaunch = false;
        return true;
    };
    v.NReferenciasClientesAlImprimir();
    if (pruebas::Hay("pdftotext")) {
        const QString texto = pruebas::PdfATexto(pdf);
        EXPECT_TRUE(texto.contains("LISTADO REFERENCIAS CLIENTES")) << texto.toStdString();
        // The "|" inside a name prints as typed.
        EXPECT_TRUE(texto.contains("NAVE A|B")) << texto.toStdString();
    }
    v.show();
    pruebas::Captura(v, "THREFERENCIASCLIENTES");
    // Hidden before the editor is opened on reference 7 for its own picture.
    v.hide();
    // Editor() rebuilds the window, so this editor sits on reference 7 of a fresh window.
    THMREFERENCIASCLIENTES& e = Editor(7);
    e.show();
    pruebas::Captura(e, "THMREFERENCIASCLIENTES");
}

}  // namespace
