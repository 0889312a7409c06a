// The header grid's handlers on a copy of the template company, driven through a TIBGridGet on the
// shared headers dataset as the screen has it: the edit guard, the number columns, the customer,
// the exchange rate and the post of a new header with its key and free numbers.
#include <gtest/gtest.h>

#include <QApplication>
#include <QInputDialog>
#include <QTimer>
#include <memory>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/negocio/ventas/NumeracionSeries.h"
#include "ClienteServidor/Facturacion/sales/CabeceraVentasPantalla.h"
#include "tests/ClienteServidor/Facturacion/sales/PantallaVentasMinima.h"
#include "IBObjetos/core/FuenteDatos.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/Attachment.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"
#include "IBObjetos/ui/TIBGridGet.h"
#include "tests/support/BaseDatosPrueba.h"
#include "tests/support/CapturasPrueba.h"
#include "tests/support/ModulosPrueba.h"
#include "tests/support/RejillaPrueba.h"

namespace {

// The screen with nothing but its header grid.
class PantallaCabecera : public pruebas::PantallaVentasMinima {
public:
};

// Each test gets customers 77 and 78, four headers, and a header grid wired to the real handlers
// with the headers dataset open in key order.
class EmpresaCabeceraPantalla : public pruebas::ConModulosEmpresa {
protected:
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        periodo = TAp().Periodo;
        // Customer 77 takes delivery notes, has the equivalence surcharge and tariff R2; customer
        // 78 takes no delivery notes.
        empresa.ejecuta("insert into Cuentas( CodigoCuentas, Codigo, Denominacion, FormaPago, Tarifa, PermitirAlbaran,"
                        " RecEquivalencia, VerObservaciones ) values( '430000077', 77, 'Cliente Setenta', 1, 'R2',"
                        " 'Si', 'Si', 'No' )");
        empresa.ejecuta("insert into Cuentas( CodigoCuentas, Codigo, Denominacion, FormaPago, PermitirAlbaran )"
                        " values( '430000078', 78, 'Sin Albaranes', 1, 'No' )");
        // 1001 has delivery note and invoice, 1002 only a delivery note, 1003 neither, 1004
        // belongs to customer 78 with F00004; the next free numbers are therefore A00011 and
        // F00005.
        Cabecera(1001, "A00007", "F00003", "", 77);
        Cabecera(1002, "A00009", "", "", 77);
        Cabecera(1003, "", "", "", 77);
        Cabecera(1004, "A00010", "F00004", "", 78);

        // The grid reads the shared headers dataset through its own data source, so the dataset's
        // state is the grid's edit state.
        fuente = std::make_unique<FuenteDatos>();
        fuente->setDataSet(&Cab());
        grid = std::make_unique<TIBGridGet>();
        grid->SetDataSource(fuente.get());
        // Only these columns exist; Teclea and IndiceColumna look them up by these names.
        for (const char* c : {"Albaran", "Factura", "Ticket", "Codigo", "Denominacion", "FechaDocumento", "FormaPago",
                              "Cambio", "Exportacion"})
            grid->Columns.Add(QString::fromLatin1(c));
        grid->TipoInsercion = tiInsert;
        grid->TipoEdicion = teRapida;
        // The screen must hold the grid before the handlers are built and connected, since they
        // reach it through the screen.
        pantalla.BCabVentas = grid.get();
        cabecera = std::make_unique<CabeceraVentasPantalla>(pantalla);
        cabecera->Conecta();
        // The search always returns no result, so an unknown customer stays unknown and no dialog
        // blocks the test.
        cabecera->AbreBusqueda = [](const PeticionBusqueda&, const QString&) {
            return std::optional<ResultadoBusqueda>();
        };
        // Opened after Conecta and followed by Loaded, so the grid takes the rows with its
        // handlers in place.
        Cab().selectSql = QStringList{"Select * From CabVentas order by Documento"};
        Cab().open();
        grid->Loaded();
    }

    // Handlers go before the grid and the grid before its data source, each released while what it
    // points to still exists, and all before the company is closed.
    void TearDown() override {
        cabecera.reset();
        grid.reset();
        fuente.reset();
        ConModulosEmpresa::TearDown();
    }

    TIBDataGet& Cab() { return DMFactu().FCabVentas; }

    void Cabecera(int doc, const QString& alb, const QString& fra, const QString& tic, int cod) {
        // An empty text is written as SQL null, so a header without a number has none.
        auto texto = [](const QString& t) { return t.isEmpty() ? QString("null") : "'" + t + "'"; };
        // Every header gets the fixture's period and the same fixed invoice date.
        empresa.ejecuta(QString("insert into CabVentas( Documento, Periodo, Albaran, Factura, Ticket, Codigo,"
                                " FechaFra ) values( %1, '%2', %3, %4, %5, %6, '2026-02-10' )")
                            .arg(doc)
                            .arg(periodo, texto(alb), texto(fra), texto(tic))
                            .arg(cod));
    }

    QString Texto(const QString& sql) { return empresa.texto(sql); }

    // Leaves the column with the text typed: the grid's own check and then the handler's.
    bool Teclea(const char* columna, const QString& texto) {
        // True only when both checks accept; a refusal leaves its text in MensajeValidacion or in
        // the message service.
        return pruebas::TecleaColumna(*grid, Cab(), columna, texto);
    }

    // The edit goes through the grid, so the handler's guard decides and the dataset state shows
    // the answer.
    void Edita(int documento) {
        ASSERT_TRUE(Cab().locate("Documento", fb::Value(documento)));
        grid->EditaLinea();
    }

    QString periodo;
    PantallaCabecera pantalla;
    std::unique_ptr<FuenteDatos> fuente;
    std::unique_ptr<TIBGridGet> grid;
    std::unique_ptr<CabeceraVentasPantalla> cabecera;
};

// A closed period holds only headers with an invoice; a header with neither number is refused; a
// posted invoice is refused to every profile tried, a closed one only to the empty profile.
TEST_F(EmpresaCabeceraPantalla, QuienPuedeEditarUnaCabecera) {
    struct Caso {
        int documento;
        const char* cierre;
        const char* contabilizada;
        const char* cerrado;
        const char* perfil;
        bool edita;
        const char* mensaje;
    };
    const Caso casos[] = {
        {1001, "Si", "No", "No", "Administrador", false, "Contabilidad CERRADA ..."},
        {1002, "Si", "No", "No", "Administrador", true, ""},  // a delivery note is not held by the closing
        {1003, "No", "No", "No", "Administrador", false, "Operación no Aplicable, Albaran y Factura no Validos ..."},
        {1001, "No", "Si", "No", "Administrador", false,
         "Factura Actualmente Contabilizada, DESCONTABILICELA para Modificarla "},
        {1001, "No", "Si", "No", "", false, "Factura Bloqueada, Usuario no Autorizado a Modificar ..."},
        {1001, "No", "No", "Si", "", false, "Factura Bloqueada, Operacion no Aplicable ..."},
        {1001, "No", "No", "Si", "Administrador", true, ""},
        {1001, "No", "No", "No", "", true, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(QString("%1 %2 %3 %4 %5").arg(c.documento).arg(c.cierre, c.contabilizada, c.cerrado, c.perfil)
                         .toStdString());
        // matching(Documento) updates the row when the document already has one, so the cases on
        // 1001 overwrite each other's flags.
        empresa.ejecuta(QString("update or insert into TotVentas( Documento, Contabilizada, DocumentoCerrado )"
                                " values( %1, '%2', '%3' ) matching( Documento )")
                            .arg(c.documento)
                            .arg(c.contabilizada, c.cerrado));
        TIBDataGet& tot = DMFactu().FTotVentas;
        // Reopened on that one document, so the guard reads the flags just written.
        tot.close();
        tot.selectSql = QStringList{QString("Select * From TotVentas where Documento = %1").arg(c.documento)};
        tot.open();
        pantalla.Estado.CierreContable = c.cierre;
        TAp().PerfilUsuario = c.perfil;
        mensajes->mensajes.clear();
        Edita(c.documento);
        EXPECT_EQ(Cab().state() == fb::DataSetState::Edit, c.edita);
        EXPECT_EQ(mensajes->textos().join("|"), QString(c.mensaje));
        if (c.edita) {
            // A granted edit keeps the current invoice number, trimmed, as the previous one.
            EXPECT_EQ(pantalla.Estado.Anteriores.Factura, Cab().fieldByName("Factura").asString().trimmed());
        }
        // Cancelled after refusals too, so each case starts from browsing.
        grid->CancelaEdicion();
    }
}

TEST_F(EmpresaCabeceraPantalla, LosNumerosSeComprueban) {
    // A series letter on a new header takes the next number of the series.
    grid->InsertaLinea();
    ASSERT_EQ(Cab().state(), fb::DataSetState::Insert);
    // F00003 and F00004 are stored, so the letter F gives F00005.
    EXPECT_TRUE(Teclea("Factura", "F"));
    EXPECT_EQ(Cab().fieldByName("Factura").asString().trimmed(), "F00005");
    // A00009 is the delivery note of 1002.
    EXPECT_FALSE(Teclea("Albaran", "A00009"));
    EXPECT_EQ(grid->MensajeValidacion, "Albaran ya Existe ...");
    EXPECT_FALSE(Teclea("Factura", "F00003"));
    EXPECT_EQ(grid->MensajeValidacion, "Ya Existe una Factura con este Número ...");
    grid->CancelaEdicion();

    // An existing invoice of the same customer takes in a delivery note being edited.
    TAp().PerfilUsuario = "Administrador";
    // 1002 has no invoice, so the administrator's edit is let through.
    Edita(1002);
    ASSERT_EQ(Cab().state(), fb::DataSetState::Edit);
    // F00003 belongs to 1001 of the same customer 77, so it is taken in rather than refused as
    // existing.
    EXPECT_TRUE(Teclea("Factura", "F00003"));
    EXPECT_EQ(Cab().fieldByName("Factura").asString().trimmed(), "F00003");
    // F00004 is the invoice of 1004, customer 78.
    EXPECT_FALSE(Teclea("Factura", "F00004"));  // another customer's
    EXPECT_EQ(grid->MensajeValidacion, "Distinto Código Cliente ...");
    grid->CancelaEdicion();
}

TEST_F(EmpresaCabeceraPantalla, ElClienteLlenaLaCabecera) {
    grid->InsertaLinea();
    // FormaPago is made visible before the customer is typed, and the check below then expects it
    // filled.
    grid->Columns[grid->IndiceColumna("FormaPago")]->SetVisible(true);
    EXPECT_TRUE(Teclea("Codigo", "77"));
    // Account, name, surcharge and payment come from customer 77's row; the surcharge Si becomes 1
    // and the tariff letter is the first character of R2.
    EXPECT_EQ(Cab().fieldByName("Cliente").asString().trimmed(), "430000077");
    EXPECT_EQ(Cab().fieldByName("Denominacion").asString().trimmed(), "Cliente Setenta");
    EXPECT_EQ(Cab().fieldByName("RecEquivalencia").asInteger(), 1);
    EXPECT_EQ(Cab().fieldByName("FormaPago").asInteger(), 1);
    EXPECT_EQ(pantalla.Estado.Cliente.Codigo, 77);
    EXPECT_EQ(pantalla.Estado.Cliente.LetraTarifa, "R");
    EXPECT_EQ(pantalla.Estado.Cliente.PermitirAlbaran, "Si");

    // A customer that takes no delivery notes, on a header without invoice.
    mensajes->mensajes.clear();
    // The new header has no invoice, so customer 78, with PermitirAlbaran No, is refused with a
    // message.
    EXPECT_FALSE(Teclea("Codigo", "78"));
    EXPECT_EQ(mensajes->textos(), QStringList{"Obligado a este Cliente Factura Directa ..."});
    // One that does not exist, and nobody creates it.
    EXPECT_FALSE(Teclea("Codigo", "79"));

    // A rate of 0 is stored as 1.
    Cab().fieldByName("Cambio").setFloat(0);
    // The column is validated directly, so the handler sees the 0 set on the field without typing.
    grid->SetSelectedIndex(grid->IndiceColumna("Cambio"));
    grid->ValidaCampo();
    EXPECT_EQ(Cab().fieldByName("Cambio").asFloat(), 1.0);
    grid->CancelaEdicion();
}

// With the options a new company starts with, the first customer a firm makes (number 1, account
// 430000001) fills the header like any other; only the counter-sale account keeps the name typed.
TEST_F(EmpresaCabeceraPantalla, SoloElClienteDeContadoConservaElNombreTecleado) {
    // Dropping the loaded application and reloading the sales options gives the options a new
    // company starts with, counter-sale account included.
    DMFactu().Aplicacion.reset();
    DMFactu().CargaOpcionesVentas();
    const QString contado = OpVentas().CtaTpvCV.texto().trimmed();
    // It must be a customer account so that a customer row can be made for it.
    ASSERT_TRUE(contado.startsWith("430")) << contado.toStdString();
    empresa.ejecuta(
        "insert into Cuentas( CodigoCuentas, Codigo, Denominacion, Nif, FormaPago ) "
        "values( '430000001', 1, 'Reformas Levante SL', 'B98765432', 1 )");
    empresa.ejecuta(QString("insert into Cuentas( CodigoCuentas, Codigo, Denominacion, FormaPago ) "
                            "values( '%1', 2, 'CONTADO', 1 )")
                        .arg(contado));
    const struct {
        const char* codigo;
        QString cliente;
        const char* nombre;
    } casos[] = {
        {"1", "430000001", "Reformas Levante SL"},
        {"2", contado, "Ana Ruiz"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.codigo);
        grid->InsertaLinea();
        // The name is typed before the code; the counter-sale customer keeps it, customer 1
        // replaces it with its stored name.
        Cab().fieldByName("Denominacion").setString("Ana Ruiz");
        EXPECT_TRUE(Teclea("Codigo", c.codigo));
        EXPECT_EQ(Cab().fieldByName("Cliente").asString().trimmed(), c.cliente);
        EXPECT_EQ(Cab().fieldByName("Denominacion").asString().trimmed(), c.nombre);
        grid->CancelaEdicion();
    }
}

TEST_F(EmpresaCabeceraPantalla, UnaCabeceraNuevaTomaClaveYNumerosLibresAlGrabar) {
    grid->InsertaLinea();
    // A00007, A00009 and A00010 are stored, so the letter A gives A00011.
    EXPECT_TRUE(Teclea("Albaran", "A"));
    EXPECT_EQ(Cab().fieldByName("Albaran").asString().trimmed(), "A00011");
    ASSERT_TRUE(Teclea("Codigo", "77"));
    // Entering the date of a new header offers today's day and month.
    cabecera->BCabVentasAlCogerColumna("FECHADOCUMENTO");
    const QDate hoy = pruebas::AhoraPrueba().date();
    EXPECT_EQ(Cab().fieldByName("FechaDocumento").asString(), hoy.toString("ddMM"));
    // Another workstation stored A00011 meanwhile: this header takes the next one, silently.
    Cabecera(1005, "A00011", "", "", 77);
    mensajes->mensajes.clear();
    // The save moves a taken delivery note to the next free number without a message and stores
    // the key, period, customer and the delivery-note date from the typed day and month.
    grid->GrabaRegistro();
    EXPECT_TRUE(mensajes->mensajes.empty()) << mensajes->textos().join("|").toStdString();
    ASSERT_EQ(Cab().state(), fb::DataSetState::Browse);
    const QString doc = Cab().fieldByName("Documento").asString();
    EXPECT_FALSE(doc.isEmpty());
    EXPECT_EQ(Texto("select Albaran from CabVentas where Documento = " + doc), "A00012");
    EXPECT_EQ(Texto("select Periodo from CabVentas where Documento = " + doc), periodo);
    EXPECT_EQ(Texto("select Codigo from CabVentas where Documento = " + doc), "77");
    EXPECT_EQ(Texto("select extract(day from FechaAlb) || '/' || extract(month from FechaAlb) from CabVentas"
                    " where Documento = " + doc),
              QString("%1/%2").arg(hoy.day()).arg(hoy.month()));
}

TEST_F(EmpresaCabeceraPantalla, UnaFacturaNuevaTomaSuNumeroYLaFechaDeFactura) {
    // F00003 and F00004 are stored: the invoice takes F00005 and the typed date as its own.
    grid->InsertaLinea();
    // A taken invoice number is not refused on save: the next free one, F00005, is stored instead.
    Cab().fieldByName("Factura").setString("F00003");
    Cab().fieldByName("Codigo").setInteger(77);
    // 0503 becomes an invoice date of day 5, month 3; no delivery note or delivery-note date is
    // stored.
    Cab().fieldByName("FechaDocumento").setString("0503");
    grid->GrabaRegistro();
    EXPECT_TRUE(mensajes->mensajes.empty()) << mensajes->textos().join("|").toStdString();
    ASSERT_EQ(Cab().state(), fb::DataSetState::Browse);
    const QString donde = " from CabVentas where Documento = " + Cab().fieldByName("Documento").asString();
    EXPECT_EQ(Texto("select Factura" + donde), "F00005");
    EXPECT_EQ(Texto("select FechaDocumento" + donde), "0503");
    EXPECT_EQ(Texto("select extract(day from FechaFra) || '/' || extract(month from FechaFra)" + donde), "5/3");
    EXPECT_EQ(Texto("select count(*)" + donde + " and FechaAlb is null and Albaran is null"), "1");
}

TEST_F(EmpresaCabeceraPantalla, DosPuestosNuncaGrabanElMismoNumero) {
    // Another workstation in the middle of its save, holding A00011.
    fb::Attachment otro;
    // A second connection to the same company file stands for the other workstation.
    otro.setDatabaseName(empresa.ruta());
    pruebas::credencialesPrueba(otro);
    otro.connect();
    // Its transaction stays open, so its number and header are uncommitted while this workstation
    // saves.
    fb::TransactionGuard suya(otro);
    // The other workstation takes A00011 exactly as typed.
    ASSERT_EQ(NumeracionSeries::TomaNumero(otro, suya.transaction(), periodo, NumeracionSeries::Albaran, "A00011"),
              "A00011");
    {
        fb::Statement s(&otro, &suya.transaction());
        s.setSql("insert into CabVentas( Documento, Periodo, Albaran ) values( 1090, :InPeriodo, 'A00011' )");
        s.param("InPeriodo").setString(periodo);
        s.execQuery();
    }
    auto graba = [this](const char* albaran) {
        grid->InsertaLinea();
        Cab().fieldByName("Albaran").setString(albaran);
        Cab().fieldByName("Codigo").setInteger(77);
        Cab().fieldByName("FechaDocumento").setString("0503");
        grid->GrabaRegistro();
        EXPECT_EQ(Cab().state(), fb::DataSetState::Browse) << mensajes->textos().join("|").toStdString();
        return Texto("select Albaran from CabVentas where Documento = " + Cab().fieldByName("Documento").asString());
    };
    // The uncommitted hold on A00011 already counts, so this save stores A00012.
    EXPECT_EQ(graba("A00011"), "A00012");
    // After the commit both A00011 and A00012 are taken, so the next save of A00011 gets A00013.
    suya.commit();
    // Neither the number the other one stored nor this one's is given again.
    EXPECT_EQ(graba("A00011"), "A00013");
    otro.disconnect();
}

TEST_F(EmpresaCabeceraPantalla, UnaSerieAgotadaAlGrabarDejaLaCabeceraComoSeTecleo) {
    // Z99999 is stored and is the last number of series Z, so the new header has no next number.
    Cabecera(1006, "Z99999", "", "", 77);
    grid->InsertaLinea();
    Cab().fieldByName("Albaran").setString("Z99999");
    Cab().fieldByName("Codigo").setInteger(77);
    Cab().fieldByName("FechaDocumento").setString("1502");
    // The save fails: the header stays in insert as typed with no key, only the earlier Z99999 is
    // stored, and the message names the series and its last number.
    grid->GrabaRegistro();
    EXPECT_EQ(Cab().state(), fb::DataSetState::Insert);
    EXPECT_EQ(Cab().fieldByName("Albaran").asString().trimmed(), "Z99999");
    EXPECT_TRUE(Cab().fieldByName("Documento").isNull());
    EXPECT_EQ(Texto("select count(*) from CabVentas where Albaran = 'Z99999'"), "1");
    EXPECT_TRUE(mensajes->textos().contains(
        "La serie Z ha llegado a su último número (Z99999), no se puede numerar otro documento en ella ..."));
    grid->CancelaEdicion();
}

TEST_F(EmpresaCabeceraPantalla, LaExportacionVaciaPideLaNaturaleza) {
    grid->InsertaLinea();
    bool vista = false;
    // The zero timer fires once the dialog's own event loop runs; any other modal window is closed
    // so the test cannot hang.
    QTimer::singleShot(0, [&] {
        QWidget* w = QApplication::activeModalWidget();
        if (auto* d = qobject_cast<QInputDialog*>(w)) {
            vista = true;
            d->setTextValue("3");
            // Keeps a picture of the dialog under the name NaturalezaIva.
            pruebas::Captura(*d, "NaturalezaIva");
            d->accept();
        } else if (w) {
            w->close();
        }
    });
    // Leaving the column empty opens the dialog, and its answer 3 is the value stored.
    EXPECT_TRUE(Teclea("Exportacion", ""));
    EXPECT_TRUE(vista);
    EXPECT_EQ(Cab().fieldByName("Exportacion").asString().trimmed(), "3");
    // Out of 1 to 9: refused with no text.
    EXPECT_FALSE(Teclea("Exportacion", "12"));
    EXPECT_TRUE(grid->MensajeValidacion.isEmpty());
    grid->CancelaEdicion();
}

}  // namespace
