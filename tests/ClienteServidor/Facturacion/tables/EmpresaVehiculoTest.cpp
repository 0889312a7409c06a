// The vehicle card on a copy of the template company: the customer of a vehicle, the vehicle
// types offered, a new vehicle and a change saved, the safety flags of a boat (written in the
// moorings mode only), the counter-sale customer of a boat, the refusals that keep the card open,
// and its picture.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QTest>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMTablas.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "ClienteServidor/Facturacion/tables/RegistroTablas.h"
#include "ClienteServidor/Facturacion/tables/ReglasVehiculo.h"
#include "ClienteServidor/Facturacion/tables/THVEHICULO.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/ui/TIBDBComboGet.h"
#include "IBObjetos/ui/TIBGet.h"
#include "IBObjetos/ui/TIBPaginaControlGet.h"
#include "tests/support/CapturasPrueba.h"
#include "tests/support/FilasPrueba.h"
#include "tests/support/ModulosPrueba.h"

namespace {

using Estado = fb::DataSetState;

// Two customers (10, and 20 of the counter sale's account), the vehicle types of the company and
// boat 5 with its hull and engine flags set.
class EmpresaVehiculo : public pruebas::ConModulosEmpresa {
protected:
    // Every test starts from the same state: no vehicles but boat 5, two customer accounts, a
    // vehicle-type list of exactly the two items the type selector is expected to show, and a
    // vehicle generator primed for the next code.
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        empresa.ejecuta("delete from Vehiculo");
        // Any earlier TIPOVEHICULOCV row is removed first, so the insert below leaves exactly one
        // list for the card to read.
        empresa.ejecuta("delete from Configuracion where CodigoItem = 'TIPOVEHICULOCV'");
        empresa.ejecuta(
            "insert into Configuracion( Usuario, CodigoItem, ValorItem ) values( 'SYSDBA', 'TIPOVEHICULOCV', "
            "'BAÑERA,GÓNDOLA' )");
        pruebas::InsertaFila(empresa.db(), "Cuentas",
                             {{"Codigo", 10}, {"CodigoCuentas", "430000010"}, {"Denominacion", "EXCAVACIONES RIBERA"}});
        pruebas::InsertaFila(empresa.db(), "Cuentas",
                             {{"Codigo", 20}, {"CodigoCuentas", "430000020"}, {"Denominacion", "CLIENTES CONTADO"}});
        // The counter-sale account is customer 20's, so a moorings save that takes the
        // counter-sale customer writes 20 into Cliente.
        OpVentas().CtaTpvCV = QStringLiteral("430000020");
        pruebas::InsertaFila(empresa.db(), "Vehiculo",
                             {{"CodigoFlota", 5},
                              {"Matricula", "1234-BCD"},
                              {"Denominacion", "VELERO ALBA"},
                              {"Casco", "Si"},
                              {"Motor", "Si"},
                              {"Averias", "No"}});
        // The next code the server hands out is 40. NuevoVehiculoTomaElCodigoDelServidor and
        // BarcoNuevoNoTomaElClienteDeContado read the saved row back as Fila(40).
        empresa.ejecuta("set generator GeVehiculo to 39");
    }
    void TearDown() override {
        // The card is released ahead of the base fixture's teardown, while the datasets it works
        // over are still in place.
        ficha.reset();
        ConModulosEmpresa::TearDown();
    }

    // This is the single dataset the card edits and that Pon and the state checks read.
    TIBDataGet& Vehiculos() { return DMTablas().FVehiculo; }
    void Abre(const QString& donde) {
        TIBDataGet& v = Vehiculos();
        v.close();
        // A transaction that is already running is kept; one is started only when none is active,
        // so the dataset can open.
        if (!v.transaction()->active()) v.transaction()->start();
        // The select is held as statement and condition. Each helper swaps only the condition.
        v.selectSql = QStringList{QStringLiteral("Select * From Vehiculo"), donde};
        v.open();
    }
    // As the hub opens it: a new row, or the vehicle read again and put into edit.
    THVEHICULO& Nuevo() {
        // No row has a null code, so the list opens empty and the insert below is its only row.
        Abre(QStringLiteral("where CodigoFlota is null"));
        ficha = std::make_unique<THVEHICULO>();
        Vehiculos().insert();
        return *ficha;
    }
    THVEHICULO& Existente(int flota, bool amarres = false) {
        Abre(QStringLiteral("where CodigoFlota = %1").arg(flota));
        ficha = std::make_unique<THVEHICULO>();
        // The moorings mode is set on the card before the row goes into edit.
        if (amarres) ficha->ModoAmarres();
        Vehiculos().edit();
        return *ficha;
    }
    // The value is written straight into the dataset field, not through the card's widgets.
    void Pon(const char* campo, const QString& valor) {
        Vehiculos().fieldByName(QLatin1String(campo)).setString(valor);
    }
    QString Fila(int flota) {
        // Each row comes back as its columns joined by '|', with null columns shown as "null". For
        // example, boat 5 before any change reads "1234-BCD|VELERO
        // ALBA|null|No|Si|null|Si|null|null|null|null".
        const auto t = pruebas::Textos(
            empresa.db(), QStringLiteral("select Matricula, Denominacion, Cliente, Averias, Casco, Itb, Motor, Amarre, "
                                         "Balsa, Pirotecnia, RadioBaliza from Vehiculo where CodigoFlota = %1")
                              .arg(flota));
        // An empty string stands for "no such vehicle".
        return t.empty() ? QString() : QString::fromStdString(t.front());
    }

    // Each call to Nuevo or Existente replaces this card, destroying the previous one.
    std::unique_ptr<THVEHICULO> ficha;
};

TEST_F(EmpresaVehiculo, ClienteDelVehiculo) {
    struct Caso {
        const char* tecleado;
        bool acepta;
        const char* nombre;
        const char* cliente;  // "null" when cleared
    };
    // Empty and -1 both clear the customer and show "Propio". A known code shows its name. An
    // unknown code is refused with a message but still left in the field with no name.
    const Caso casos[] = {
        {"", true, "Propio", "null"},
        {"-1", true, "Propio", "null"},
        {"10", true, "EXCAVACIONES RIBERA", "10"},
        {"99", false, "", "99"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tecleado);
        // Each case gets a fresh card and row. Cliente is preset to 7, so every case proves
        // PonCliente overwrote it. Messages from opening are dropped first.
        THVEHICULO& f = Nuevo();
        mensajes->limpia();
        Pon("Cliente", QStringLiteral("7"));
        EXPECT_EQ(f.Reglas().PonCliente(QLatin1String(c.tecleado)), c.acepta);
        EXPECT_EQ(Vehiculos().fieldByName("NombreCliente").asString().trimmed(), QLatin1String(c.nombre));
        const fb::Field& cliente = Vehiculos().fieldByName("Cliente");
        EXPECT_EQ(cliente.isNull() ? QStringLiteral("null") : cliente.asString(), QLatin1String(c.cliente));
        EXPECT_EQ(mensajes->textos(), c.acepta ? QStringList() : QStringList{"Cliente No Valido ..."});
    }
}

TEST_F(EmpresaVehiculo, TiposDeVehiculoYRecorrido) {
    // The configured text is split at commas. An empty text gives no types.
    EXPECT_EQ(ReglasVehiculo::TiposVehiculo("CAMION,FURGONETA"), (QStringList{"CAMION", "FURGONETA"}));
    EXPECT_TRUE(ReglasVehiculo::TiposVehiculo("").isEmpty());
    THVEHICULO& f = Nuevo();
    QStringList tipos, recorridos;
    for (int i = 0; i < f.CTipoVehiculo->count(); ++i) tipos << f.CTipoVehiculo->itemText(i);
    for (int i = 0; i < f.CRecorrido->count(); ++i) recorridos << f.CRecorrido->itemText(i);
    EXPECT_EQ(tipos, (QStringList{"BAÑERA", "GÓNDOLA"}));
    // The route choices are fixed and start with a blank entry.
    EXPECT_EQ(recorridos, (QStringList{"", "Planta", "Reparto"}));
    // Outside the studies the sales article is not offered; every flag starts at "No".
    EXPECT_TRUE(f.EArticulo->isHidden());
    // New cards show "No" in all eight safety selectors.
    for (QComboBox* c : f.CSeguridad) EXPECT_EQ(c->currentText(), "No");
}

TEST_F(EmpresaVehiculo, ArticuloDeLosEstudios) {
    pruebas::InsertaFila(empresa.db(), "Articulos", {{"CodigoArticulos", "PORTE1"}, {"Denominacion", "PORTE"}});
    // With studies on, the customer field is disabled and the article field appears.
    OpVentas().EstudiosCV = QStringLiteral("Si");
    THVEHICULO& f = Nuevo();
    EXPECT_FALSE(f.ECliente->isEnabled());
    EXPECT_FALSE(f.EArticulo->isHidden());
    // The card is shown so focus and key presses reach the field as on screen.
    f.show();
    f.EArticulo->setFocus();
    f.EArticulo->setText("NOEXISTE");
    QTest::keyClick(f.EArticulo, Qt::Key_Return);
    EXPECT_EQ(mensajes->textos(), QStringList{"Articulo NO Valido ..."});
    EXPECT_EQ(f.focusWidget(), f.EArticulo);  // the key was kept: the field holds the focus
    mensajes->limpia();
    f.EArticulo->setText("PORTE1");
    QTest::keyClick(f.EArticulo, Qt::Key_Return);
    EXPECT_TRUE(mensajes->textos().isEmpty());
}

TEST_F(EmpresaVehiculo, NuevoVehiculoTomaElCodigoDelServidor) {
    THVEHICULO& f = Nuevo();
    Pon("Matricula", "9876-XYZ");
    Pon("Denominacion", "CAMION BAÑERA");
    f.Reglas().PonCliente("10");
    // The server's generator gives 40. All eight flags are written as "No" on a new row, and the
    // plate and code are handed over through DMFactu.
    f.Grabar();
    ASSERT_TRUE(f.Guardada());
    EXPECT_EQ(Fila(40), "9876-XYZ|CAMION BAÑERA|10|No|No|No|No|No|No|No|No");
    EXPECT_EQ(DMFactu().EnteroBusqueda, 40);
    EXPECT_EQ(QString(DMFactu().TextoResultado2), "9876-XYZ");
    // The saved vehicle's search type is handed over in TipoBusqueda.
    EXPECT_EQ(DMFactu().TipoBusqueda, 37);
    // The list starts at the saved vehicle and stands on it.
    EXPECT_EQ(Vehiculos().state(), Estado::Browse);
    EXPECT_EQ(Vehiculos().fieldByName("CodigoFlota").asInteger(), 40);
}

TEST_F(EmpresaVehiculo, CambioFueraDeAmarresNoTocaLasSeguridades) {
    THVEHICULO& f = Existente(5);
    // The selectors the user never saw are at "No"; the stored flags stay.
    Pon("Denominacion", "VELERO ALBA II");
    f.Grabar();
    ASSERT_TRUE(f.Guardada());
    // Only the name changed. Averias, Casco and Motor keep their stored values, and the null flags
    // stay null rather than becoming "No".
    EXPECT_EQ(Fila(5), "1234-BCD|VELERO ALBA II|null|No|Si|null|Si|null|null|null|null");
    EXPECT_EQ(DMFactu().EnteroBusqueda, 5);
}

TEST_F(EmpresaVehiculo, AmarresCargaYGrabaLasSeguridadesConElClienteDeContado) {
    THVEHICULO& f = Existente(5, true);
    EXPECT_EQ(f.windowTitle(), "Amarres");
    QStringList cargadas;
    // The selectors follow the order Averias, Casco, Itb, Motor, Amarre, Balsa, Pirotecnia,
    // RadioBaliza. Null flags load as "No".
    for (QComboBox* c : f.CSeguridad) cargadas << c->currentText();
    EXPECT_EQ(cargadas, (QStringList{"No", "Si", "No", "Si", "No", "No", "No", "No"}));
    f.CSeguridad[5]->setCurrentText("Si");  // Balsa
    f.CSeguridad[1]->setCurrentText("No");  // Casco
    f.Grabar();
    ASSERT_TRUE(f.Guardada());
    // All eight flags are written, with Casco now No and Balsa Si. The customer becomes 20, the
    // counter-sale account set in SetUp.
    EXPECT_EQ(Fila(5), "1234-BCD|VELERO ALBA|20|No|No|No|Si|No|Si|No|No");
}

TEST_F(EmpresaVehiculo, BarcoNuevoNoTomaElClienteDeContado) {
    THVEHICULO& f = Nuevo();
    Pon("Matricula", "7-VA-12");
    f.Grabar();
    ASSERT_TRUE(f.Guardada());
    // Section 2 is the Cliente column. A new vehicle saved outside moorings mode keeps it null.
    EXPECT_EQ(Fila(40).section('|', 2, 2), "null");
}

TEST_F(EmpresaVehiculo, RehusosDejanLaFichaAbiertaConLoTecleado) {
    // No plate.
    {
        THVEHICULO& f = Nuevo();
        Pon("Denominacion", "SIN MATRICULA");
        f.Grabar();
        EXPECT_FALSE(f.Guardada());
        EXPECT_EQ(mensajes->textos(), QStringList{"Matrícula InCorrecta ..."});
        EXPECT_EQ(Vehiculos().state(), Estado::Insert);
        // The refusal sends the card back to the vehicle page, still in insert.
        EXPECT_EQ(f.Paginas->currentWidget(), f.TVehiculo);
    }
    // The database refuses the row: nothing is saved, the typed row is still there to correct.
    empresa.ejecuta("create exception ExVehiculoPrueba 'Vehiculo rechazado'");
    empresa.ejecuta(
        "create trigger TrVehiculoPrueba for Vehiculo before insert as begin "
        "if (new.Denominacion = 'RECHAZADO') then exception ExVehiculoPrueba; end");
    // The plate refusal's message is cleared so the database refusal is the only one counted.
    mensajes->limpia();
    THVEHICULO& f = Nuevo();
    Pon("Matricula", "0000-AAA");
    Pon("Denominacion", "RECHAZADO");
    f.Grabar();
    EXPECT_FALSE(f.Guardada());
    ASSERT_EQ(mensajes->mensajes.size(), 1u);
    // The database's exception text reaches the user's message.
    EXPECT_TRUE(mensajes->mensajes[0].texto.contains("Vehiculo rechazado"));
    EXPECT_EQ(Vehiculos().state(), Estado::Insert);
    EXPECT_EQ(Vehiculos().fieldByName("Matricula").asString().trimmed(), "0000-AAA");
    // Only boat 5 remains, so the refused row was not written.
    EXPECT_EQ(empresa.numero("select count(*) from Vehiculo"), 1);
}

TEST_F(EmpresaVehiculo, MatriculaRepetidaAvisa) {
    THVEHICULO& f = Nuevo();
    f.EMatricula->setText("1234-BCD");
    // The exit handler is called directly. 1234-BCD is boat 5's plate.
    f.EMatriculaExit();
    EXPECT_EQ(mensajes->textos(), QStringList{"Matrícula ya Existe ..."});
    mensajes->limpia();
    f.EMatricula->setText("5555-NEW");
    f.EMatriculaExit();
    EXPECT_TRUE(mensajes->textos().isEmpty());
}

TEST_F(EmpresaVehiculo, EnElRegistroYEnPantalla) {
    // Registration lets the card be created by its class name.
    RegistraTHVEHICULO();
    EXPECT_TRUE(RegistroFormularios::instancia().Existe("THVEHICULO"));
    THVEHICULO& f = Existente(5);
    f.setWindowTitle("Mantenimiento Vehiculos ...");
    EXPECT_FALSE(pruebas::Captura(f, "Vehiculo").isEmpty());
    // One picture is taken per page: general, bodywork and boat.
    f.Paginas->setCurrentWidget(f.TCarrocerias);
    EXPECT_FALSE(pruebas::Captura(f, "VehiculoCarrocerias").isEmpty());
    f.Paginas->setCurrentWidget(f.TabBarco);
    EXPECT_FALSE(pruebas::Captura(f, "VehiculoBarco").isEmpty());
    // End goes to "Fin" and its save button.
    f.show();
    f.ECliente->setFocus();
    // The End key jumps to the Fin page from any field.
    QTest::keyClick(f.ECliente, Qt::Key_End);
    EXPECT_EQ(f.Paginas->currentWidget(), f.TFin);
}

}  // namespace
