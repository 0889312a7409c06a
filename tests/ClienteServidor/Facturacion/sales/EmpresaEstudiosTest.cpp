// The studies dialog on a copy of the template company with trucks, their articles, job
// references and a delivery note: a trip typed and saved as a line, the next trip of the same job
// on the pattern, a change and the navigator, the VAT class, the reference and truck look-ups,
// the plate completion, a truck created on the way, the refusals, a refused post, and its picture.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QTimer>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMTablas.h"
#include "ClienteServidor/Facturacion/sales/CabeceraVentasPantalla.h"
#include "ClienteServidor/Facturacion/sales/LineasVentasPantalla.h"
#include "ClienteServidor/Facturacion/sales/RegistroVentas.h"
#include "ClienteServidor/Facturacion/sales/ReglasEstudios.h"
#include "ClienteServidor/Facturacion/sales/THESTUDIOS.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "IBObjetos/core/FuenteDatos.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/ui/TIBEditGet.h"
#include "IBObjetos/ui/TIBGridGet.h"
#include "tests/ClienteServidor/Facturacion/sales/PantallaVentasMinima.h"
#include "tests/support/CapturasPrueba.h"
#include "tests/support/FilasPrueba.h"
#include "tests/support/ModulosPrueba.h"

namespace {

// Fixture for the studies tests. It sets the five VAT slots and replaces the trucks with two known
// ones. It adds customer 77 with two truck articles and two references, and header 5001 in the
// current period. It then opens that header and its lines, so every dialog works on document 5001.
class EmpresaEstudios : public pruebas::ConModulosEmpresa {
protected:
    void SetUp() override {
        // The base set-up runs first, so `empresa` and the data modules exist before anything
        // below touches them.
        ConModulosEmpresa::SetUp();
        TRegistroAp& ap = TAp();
        // The slots are filled in order 10, 21, 4, 5, 13. ClaseDeIva passes the same order, and
        // the dialog's VAT combo lists them this way, so class 1 means 10% and class 2 means 21%.
        ap.Iva1 = 10;
        ap.Iva2 = 21;
        ap.Iva3 = 4;
        ap.Iva4 = 5;
        ap.Iva5 = 13;
        const QString periodo = ap.Periodo;
        // All trucks are removed so only 1111-AAA and 2222-BBB exist. The plate completion cases
        // depend on this: "11" and "2" each match one plate and "9" matches none.
        empresa.ejecuta("delete from Vehiculo");
        empresa.ejecuta(
            "insert into Cuentas( CodigoCuentas, Codigo, Denominacion ) values( '430000077', 77, "
            "'ARIDOS DEL PUERTO' )");
        // PORTE1 carries sales account 705000001. PORTE2, inserted next, has none, which is what
        // the second trip uses to show the default account.
        empresa.ejecuta(
            "insert into Articulos( CodigoArticulos, Denominacion, Iva, Ventas ) values( 'PORTE1', "
            "'PORTE ARIDOS', '21', '705000001' )");
        empresa.ejecuta(
            "insert into Articulos( CodigoArticulos, Denominacion, Iva ) values( 'PORTE2', "
            "'PORTE GRANEL', '10' )");
        pruebas::InsertaFila(empresa.db(), "Vehiculo",
                             {{"CodigoFlota", 1},
                              {"Matricula", "1111-AAA"},
                              {"Denominacion", "TRANSPORTES NORTE"},
                              {"Articulo", "PORTE1"}});
        pruebas::InsertaFila(
            empresa.db(), "Vehiculo",
            {{"CodigoFlota", 2}, {"Matricula", "2222-BBB"}, {"Denominacion", "CAMIONES SUR"}, {"Articulo", "PORTE2"}});
        // Reference 50 has price 12.5, cost 9 and reduced VAT. Reference 51, inserted next, has
        // price 0; the tests use it to show that a zero-priced reference changes neither prices,
        // cost nor VAT.
        empresa.ejecuta(
            "insert into ReferenciasClientes( CodigoReferenciasClientes, Cliente, Denominacion, Precio, "
            "Coste, IvaReducido ) values( 50, 77, 'OBRA PUERTO', 12.5, 9, 'Si' )");
        empresa.ejecuta(
            "insert into ReferenciasClientes( CodigoReferenciasClientes, Cliente, Denominacion, Precio, "
            "Coste, IvaReducido ) values( 51, 77, 'OBRA CENTRO', 0, 3, 'Si' )");
        // The header belongs to customer 77. Every line query in these tests filters on `Documento
        // = 5001`.
        empresa.ejecuta(QString("insert into CabVentas( Documento, Periodo, Albaran, Codigo, Cliente, FechaAlb ) "
                                "values( 5001, '%1', 'A00001', 77, '430000077', '2026-02-10' )")
                            .arg(periodo));
        TIBDataGet& cab = DMFactu().FCabVentas;
        // The header set holds only document 5001, so `setMaster` binds `:Documento` of the lines
        // to 5001.
        cab.selectSql = QStringList{"Select * From CabVentas where Documento = 5001"};
        cab.open();
        // Ordering by Primario makes `Lin().first()` land on the earliest saved line and keeps the
        // `Lineas()` text in save order.
        Lin().selectSql = QStringList{"Select * From LinVentas where Documento = :Documento order by Primario"};
        Lin().setMaster(&cab);
        Lin().TipoTransaccion = ttNone;
        Lin().open();
    }
    void TearDown() override {
        // The dialog is released before the base tear-down runs.
        dialogo.reset();
        ConModulosEmpresa::TearDown();
    }

    TIBDataGet& Lin() { return DMFactu().FLinVentas; }
    // Each call destroys the previous dialog and builds a new one. A reference obtained from an
    // earlier call must not be used after the next call.
    THESTUDIOS& Dialogo() {
        dialogo = std::make_unique<THESTUDIOS>();
        // Searches are stubbed: the type asked for is recorded in `busquedas` and no result comes
        // back, so no search window ever opens.
        dialogo->BuscaGeneral = [this](const PeticionBusqueda& p) -> std::optional<ResultadoBusqueda> {
            busquedas << p.TipoBusqueda;
            return std::nullopt;
        };
        return *dialogo;
    }
    // The trip typed as a user would, field after field.
    void Teclea(THESTUDIOS& f, const char* fecha, const char* albaran, const char* referencia, const char* matricula,
                const char* toneladas) {
        f.EFecha->setText(QLatin1String(fecha));
        f.EAlbaran->setText(QLatin1String(albaran));
        // A null reference means the dialog already carries one from its pattern. When one is
        // given, `EReferenciaIntro` must accept it.
        if (referencia) {
            f.EReferencia->setText(QLatin1String(referencia));
            // This ASSERT sits in a void helper, so a failure only returns from `Teclea`; the test
            // goes on and reports it.
            ASSERT_TRUE(f.EReferenciaIntro());
        }
        f.EVehiculo->setText(QLatin1String(matricula));
        // Accepting the plate is what fills the carrier and the article from that truck's row.
        ASSERT_TRUE(f.EVehiculoIntro());
        f.EToneladas->setText(QLatin1String(toneladas));
    }
    // Returns each LinVentas row of document 5001 as one line of '|'-joined fields, in Primario
    // order, with decimals written with a point. A whole save can then be compared as one string.
    QString Lineas() {
        return QString::fromStdString([&] {
            std::string t;
            for (const std::string& f : pruebas::TextosConPunto(
                     empresa.db(),
                     "select Fecha, Albaran, Referencia, Texto, Vehiculo, Unidades, UltimaCompra, Precio, "
                     "Articulo, ContraPartida, Denominacion, Iva, TipoIva, VariosA, Importe from LinVentas "
                     "where Documento = 5001 order by Primario"))
                t += f + "\n";
            return t;
        }());
    }

    // Owns the dialog built by the latest `Dialogo()` call.
    std::unique_ptr<THESTUDIOS> dialogo;
    // Search types requested through the stub, in order.
    QList<int> busquedas;
};

TEST_F(EmpresaEstudios, ViajesDeUnaObraSeGrabanComoLineas) {
    THESTUDIOS& f = Dialogo();
    f.NuevaLinea();
    EXPECT_FALSE(f.Reglas().Patron);  // an empty document starts blank
    // Tonnes are typed with a decimal comma: "24,5" is stored as 24.5.
    Teclea(f, "31/01", "ALB-1", "50", "1111-AAA", "24,5");
    EXPECT_EQ(f.ENombreReferencia->text(), "OBRA PUERTO");
    EXPECT_EQ(f.ETransportista->text(), "TRANSPORTES NORTE");
    EXPECT_EQ(f.EArticulo->text(), "PORTE1");
    f.CCobrado->setCurrentText("Si");
    // Saving puts any refusal into `mensajes`, which the assertion prints on failure.
    f.BGrabarClick();
    ASSERT_TRUE(f.Guardada()) << mensajes->textos().join(" | ").toStdString();
    // The reference's price and cost, and its reduced VAT whatever the truck's article says.
    EXPECT_EQ(Lineas().toStdString(),
              "3101|ALB-1|50|OBRA PUERTO|1111-AAA|24.5|9|12.5|PORTE1|705000001|PORTE ARIDOS|10|1|Si|306.25\n");
    // After saving, the lines' current row is the new line: its Primario equals what `Guardada()`
    // reports.
    EXPECT_EQ(Lin().fieldByName("Primario").asFloat(), f.Reglas().Guardada());

    // The next trip of the job starts from it: only the trip is typed again.
    THESTUDIOS& g = Dialogo();
    g.NuevaLinea();
    // With a line already in the document, the new line takes it as its pattern. The trip fields
    // (date, truck, tonnes) start empty, while the job fields (reference, name, price, Cobrado)
    // are carried over.
    EXPECT_TRUE(g.Reglas().Patron);
    EXPECT_EQ(g.EFecha->text(), "");
    EXPECT_EQ(g.EVehiculo->text(), "");
    EXPECT_EQ(g.EToneladas->text(), "");
    EXPECT_EQ(g.EReferencia->text(), "50");
    EXPECT_EQ(g.ENombreReferencia->text(), "OBRA PUERTO");
    // The carried price is shown with a decimal comma and two decimals.
    EXPECT_EQ(g.EVenta->text(), "12,50");
    EXPECT_EQ(g.CCobrado->currentText(), "Si");
    // The carried reference only takes focus on a click, so tabbing does not stop on it.
    EXPECT_EQ(g.EReferencia->focusPolicy(), Qt::ClickFocus);
    Teclea(g, "01/02", "ALB-2", nullptr, "2222-BBB", "10");
    g.BGrabarClick();
    ASSERT_TRUE(g.Guardada()) << mensajes->textos().join(" | ").toStdString();
    // A truck whose article has no sales account books to the default one.
    EXPECT_TRUE(
        Lineas().endsWith("0102|ALB-2|50|OBRA PUERTO|2222-BBB|10|9|12.5|PORTE2|700000001|PORTE GRANEL|10|1|Si|125\n"));
    EXPECT_TRUE(mensajes->textos().isEmpty()) << mensajes->textos().join(" | ").toStdString();
}

TEST_F(EmpresaEstudios, CambioYNavegadorMuestranLaLineaAlcanzada) {
    // Two lines on reference 51, each using the same text for albarán and tonnes, so the albarán
    // also tells what tonnage was stored.
    for (const char* t : {"5", "7"}) {
        THESTUDIOS& f = Dialogo();
        f.NuevaLinea();
        f.VaciaDatosExecute();
        Teclea(f, "02/02", t, "51", "1111-AAA", t);
        f.BGrabarClick();
        ASSERT_TRUE(f.Guardada());
    }
    // The cursor is put on the albarán 5 line, which is the line `ModificaLinea` loads.
    Lin().first();
    THESTUDIOS& f = Dialogo();
    f.ModificaLinea();
    EXPECT_EQ(f.EAlbaran->text(), "5");
    // `Navega(3)` moves the lines to the albarán 7 line, and the dialog reloads its fields from
    // there.
    f.Navega(3);
    EXPECT_EQ(f.EAlbaran->text(), "7");  // the fields follow the line reached
    f.EToneladas->setText("8");
    f.BGrabarClick();
    ASSERT_TRUE(f.Guardada());
    // Editing adds no row. Only the line reached takes the 8 tonnes, and the first line keeps its
    // 5.
    EXPECT_EQ(empresa.numero("select count(*) from LinVentas where Documento = 5001"), 2);
    EXPECT_EQ(empresa.numero("select Unidades from LinVentas where Documento = 5001 and Albaran = '7'"), 8);
    EXPECT_EQ(empresa.numero("select Unidades from LinVentas where Documento = 5001 and Albaran = '5'"), 5);
    // A reference priced at 0 leaves the prices and the VAT as the truck's article gives them.
    EXPECT_EQ(empresa.numero("select Iva from LinVentas where Documento = 5001 and Albaran = '7'"), 21);
}

// The sales screen's line grid in studies mode: inserting and editing open the dialog (new line,
// change of the current one) instead of the grid's own edit; a closed document, and the screen
// outside studies, leave the grid to edit the line itself.
TEST_F(EmpresaEstudios, LaParrillaDeVentasAbreElDialogo) {
    // The line is written straight to the table, and the set is reopened so it shows up as the
    // current line, albarán ALB-9.
    empresa.ejecuta(QString("insert into LinVentas( Primario, Documento, Periodo, Articulo, Albaran, Vehiculo ) "
                            "values( 1, 5001, '%1', 'PORTE1', 'ALB-9', '1111-AAA' )")
                        .arg(TAp().Periodo));
    Lin().close();
    Lin().open();
    TIBDataGet& tot = DMFactu().FTotVentas;
    // The totals row is where DocumentoCerrado lives. `update or insert` guarantees the row exists
    // before each case updates it.
    tot.selectSql = QStringList{"Select * From TotVentas where Documento = :Documento"};
    tot.setMaster(&DMFactu().FCabVentas);
    empresa.ejecuta("update or insert into TotVentas( Documento ) values( 5001 )");
    tot.open();

    // A minimal sales screen whose line grid edits `Lin()` with three columns. `Conecta()` hooks
    // the grid's insert and edit to the screen.
    pruebas::PantallaVentasMinima pantalla;
    FuenteDatos fuente;
    fuente.setDataSet(&Lin());
    TIBGridGet grid;
    grid.SetDataSource(&fuente);
    for (const char* c : {"Articulo", "Albaran", "Unidades"}) grid.Columns.Add(QString::fromLatin1(c));
    grid.Loaded();
    pantalla.BLinVentas = &grid;
    CabeceraVentasPantalla cabecera(pantalla);
    LineasVentasPantalla lineas(pantalla, cabecera);
    lineas.Conecta();

    // Each dialog shown: its mode and the delivery note it loaded; then closed.
    QStringList abiertos;
    // While this registration lives, the screen's THESTUDIOS is built by this factory. Each dialog
    // records its mode and albarán, then rejects itself.
    RegistroFormularios::Temporal estudios("THESTUDIOS", [&](QWidget* padre) -> QWidget* {
        auto* d = new THESTUDIOS(padre);
        // The zero timer fires once the dialog's own event loop is running, so the record is taken
        // after the dialog loaded its data.
        QTimer::singleShot(0, d, [&, d] {
            abiertos << QString("%1 %2").arg(d->Reglas().Modo).arg(d->EAlbaran->text());
            d->reject();
        });
        return d;
    });
    // Per the cases, editing opens mode 2 with the current line's albarán and inserting opens mode
    // 3 with an empty albarán.
    const struct {
        const char* nombre;
        bool estudios;
        const char* cerrado;
        bool inserta;
        const char* dialogo;  // null: the grid goes on itself
    } casos[] = {
        {"editar en estudios", true, "No", false, "2 ALB-9"},
        {"insertar en estudios", true, "No", true, "3 "},
        // A closed document: a user with the right goes on to the studies dialog.
        {"editar un documento cerrado", true, "Si", false, "2 ALB-9"},
        {"editar fuera de estudios", false, "No", false, nullptr},
    };
    const QString perfil = TAp().PerfilUsuario;
    // The Administrador profile is what lets the closed-document case reach the dialog. The
    // previous profile is restored after the loop.
    TAp().PerfilUsuario = QStringLiteral("Administrador");
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        abiertos.clear();
        pantalla.Estado.ModoEstudiosActivo = c.estudios;
        // The totals set is reopened after the update, because the screen reads the closed flag
        // from it.
        empresa.ejecuta(QString("update TotVentas set DocumentoCerrado = '%1' where Documento = 5001").arg(c.cerrado));
        tot.close();
        tot.open();
        // Each case starts on the ALB-9 line, so editing targets it.
        Lin().first();
        if (c.inserta) grid.InsertaLinea();
        else grid.EditaLinea();
        if (c.dialogo) {
            EXPECT_EQ(abiertos, QStringList{QLatin1String(c.dialogo)});
            // When the dialog handled the action, the lines stay in Browse and the grid never
            // entered its own edit.
            EXPECT_EQ(Lin().state(), fb::DataSetState::Browse);
        } else {
            EXPECT_TRUE(abiertos.isEmpty());
            EXPECT_EQ(Lin().state(), fb::DataSetState::Edit);
            // Cancelling leaves the lines in Browse for the next case.
            Lin().cancel();
        }
    }
    TAp().PerfilUsuario = perfil;
    EXPECT_TRUE(mensajes->textos().isEmpty()) << mensajes->textos().join(" | ").toStdString();
}

TEST_F(EmpresaEstudios, ClaseDeIva) {
    const double tasas[5] = {10, 21, 4, 5, 13};
    struct Caso {
        double iva;
        const char* anterior;
        const char* clase;
    };
    // An exact rate gives its slot number: 10 gives 1, 21 gives 2, 13 gives 5. Rate 0 gives "0"
    // even after class 2. Rates in no slot map as listed: 8 to 1, 18 to 2, and 7 keeps a previous
    // class 3.
    const Caso casos[] = {{10, "", "1"}, {21, "", "2"}, {13, "", "5"}, {0, "2", "0"},
                          {8, "", "1"},  {18, "", "2"}, {7, "3", "3"}};
    for (const Caso& c : casos)
        EXPECT_EQ(ReglasEstudios::ClaseIva(c.iva, tasas, QLatin1String(c.anterior)), QLatin1String(c.clase)) << c.iva;
    THESTUDIOS& f = Dialogo();
    QStringList items;
    for (int i = 0; i < f.CIva->count(); ++i) items << f.CIva->itemText(i);
    // The combo starts with an empty item and then the five rates in slot order. `ItemIva`
    // therefore maps 0 to the empty item 0, 21 to item 2, and an unlisted 7 to -1.
    EXPECT_EQ(items, (QStringList{"", "10", "21", "4", "5", "13"}));
    EXPECT_EQ(f.Reglas().ItemIva(0), 0);
    EXPECT_EQ(f.Reglas().ItemIva(21), 2);
    EXPECT_EQ(f.Reglas().ItemIva(7), -1);
}

TEST_F(EmpresaEstudios, ReferenciasYMatriculas) {
    THESTUDIOS& f = Dialogo();
    f.NuevaLinea();
    ReglasEstudios& r = f.Reglas();
    // Prices are preset so the next look-up can show what reference 51 leaves alone. Its zero
    // price keeps 30 and 20, its cost of 3 is not taken, and its reduced VAT is not applied.
    r.Datos.Venta = 30;
    r.Datos.Coste = 20;
    EXPECT_TRUE(r.BuscaReferencia("51"));
    EXPECT_EQ(r.Datos.NombreReferencia, "OBRA CENTRO");
    EXPECT_EQ(r.Datos.Venta, 30);
    EXPECT_EQ(r.Datos.Coste, 20);
    EXPECT_EQ(r.IvaReducido, "");
    // An unknown reference is refused with exactly one message.
    EXPECT_FALSE(r.BuscaReferencia("99"));
    EXPECT_EQ(mensajes->textos(), QStringList{"Referencia NO Valida ..."});
    // An empty reference opens the references of the document's customer first.
    f.EReferencia->clear();
    // Entering an empty reference refuses the field. It also asks for search type 19 after setting
    // `ClienteReferencias` to the header's customer, 77.
    EXPECT_FALSE(f.EReferenciaIntro());
    EXPECT_EQ(busquedas, QList<int>{19});
    EXPECT_EQ(DMFactu().ClienteReferencias, 77);

    // Completion by prefix of the plate: "11" finds 1111-AAA, "2" finds 2222-BBB, and no match
    // gives an empty string.
    EXPECT_EQ(r.CompletaMatricula("11"), "1111-AAA");
    EXPECT_EQ(r.CompletaMatricula("2"), "2222-BBB");
    EXPECT_EQ(r.CompletaMatricula("9"), "");
    f.EVehiculo->clear();
    // After typing "22", the field shows the whole plate with the untyped rest selected: 2222-BBB
    // minus "22" leaves "22-BBB".
    f.EVehiculoTecla('2');
    f.EVehiculoTecla('2');
    EXPECT_EQ(f.EVehiculo->text(), "2222-BBB");
    EXPECT_EQ(f.EVehiculo->selectedText(), "22-BBB");
}

TEST_F(EmpresaEstudios, CamionDesconocidoSeDaDeAlta) {
    THESTUDIOS& f = Dialogo();
    QStringList abiertas;
    bool graba = false;
    f.AbreFicha = [&](const QString& clase, const std::function<void(QDialog&)>& prepara) {
        abiertas << clase;
        QDialog d;
        auto* matricula = new QLineEdit(&d);
        matricula->setObjectName("EMatricula");
        prepara(d);
        TIBDataGet& v = DMTablas().FVehiculo;
        EXPECT_EQ(v.state(), fb::DataSetState::Insert);
        EXPECT_EQ(v.fieldByName("Matricula").asString().trimmed(), "3333-CCC");
        EXPECT_FALSE(matricula->isEnabled());
        if (!graba) return int(QDialog::Rejected);
        v.fieldByName("CodigoFlota").setInteger(3);
        v.fieldByName("Denominacion").setString("GRUAS ESTE");
        v.fieldByName("Articulo").setString("PORTE2");
        v.post();
        v.transaction()->commit();
        return int(QDialog::Accepted);
    };
    f.NuevaLinea();
    f.EVehiculo->setText("3333-CCC");
    // Cancel on the unknown-truck question refuses the plate without opening the card.
    mensajes->respuestas = {core::Respuesta::Cancel};
    EXPECT_FALSE(f.EVehiculoIntro());
    EXPECT_TRUE(abiertas.isEmpty());
    // Ok opens the card, but the card is rejected, so the plate is still refused.
    mensajes->respuestas = {core::Respuesta::Ok};
    EXPECT_FALSE(f.EVehiculoIntro());  // the card cancelled
    graba = true;
    mensajes->respuestas = {core::Respuesta::Ok};
    // With the card saved, the plate is accepted and the carrier and article come from the new
    // truck.
    EXPECT_TRUE(f.EVehiculoIntro());
    EXPECT_EQ(abiertas, (QStringList{"THVEHICULO", "THVEHICULO"}));
    // The question is asked on each of the three attempts, while the card opened only on the two
    // Ok answers.
    EXPECT_EQ(mensajes->textos().count("Vehiculo NO Valido, Dar de ALTA ..."), 3);
    EXPECT_EQ(f.ETransportista->text(), "GRUAS ESTE");
    EXPECT_EQ(f.EArticulo->text(), "PORTE2");
}

TEST_F(EmpresaEstudios, RehusosNoGrabanNada) {
    THESTUDIOS& f = Dialogo();
    f.NuevaLinea();
    // 31/02 is refused before anything is written, with only the date message.
    Teclea(f, "31/02", "ALB-9", "50", "1111-AAA", "3");
    f.BGrabarClick();
    EXPECT_FALSE(f.Guardada());
    EXPECT_EQ(mensajes->textos(), QStringList{"Fecha InCorrecta ..."});

    // The database refuses the line: nothing is written, the lines stay open, the dialog keeps it.
    empresa.ejecuta("create exception ExLineaPrueba 'Linea rechazada'");
    // A trigger refuses any line with albarán MALO, so this time the refusal comes from the
    // database itself.
    empresa.ejecuta(
        "create trigger TrLineaPrueba for LinVentas before insert as begin "
        "if (new.Albaran = 'MALO') then exception ExLineaPrueba; end");
    mensajes->limpia();
    f.EFecha->setText("28/02");
    f.EAlbaran->setText("MALO");
    f.BGrabarClick();
    EXPECT_FALSE(f.Guardada());
    // Exactly one message appears, carrying the database's exception text.
    ASSERT_EQ(mensajes->mensajes.size(), 1u);
    EXPECT_TRUE(mensajes->mensajes[0].texto.contains("Linea rechazada"));
    // Neither refusal left a row behind.
    EXPECT_EQ(empresa.numero("select count(*) from LinVentas where Documento = 5001"), 0);
    EXPECT_TRUE(Lin().active());
    EXPECT_EQ(f.EAlbaran->text(), "MALO");
}

TEST_F(EmpresaEstudios, EnElRegistroYEnPantalla) {
    // Registering the sales forms must include the studies dialog.
    RegistraFormasVentas();
    EXPECT_TRUE(RegistroFormularios::instancia().Existe("THESTUDIOS"));
    THESTUDIOS& f = Dialogo();
    f.NuevaLinea();
    Teclea(f, "31/01", "ALB-1", "50", "1111-AAA", "24,5");
    // The dialog is pictured with a typed trip. The test only checks that `Captura` returns a
    // non-empty string.
    EXPECT_FALSE(pruebas::Captura(f, "Estudios").isEmpty());
}

}  // namespace
