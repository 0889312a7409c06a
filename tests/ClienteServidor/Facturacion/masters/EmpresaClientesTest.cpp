// The customer card on a copy of the template company: a new customer under the first free number
// and code, an edit that keeps its keys, the checks of the save in their order, the code fields,
// the tax identifier's boxes as the user meets them, the van-sale and hairdresser saves, the
// cascade discounts in the save's transaction, a save the database refuses (the card stays open
// with what was typed) and pictures of the cards for a person to look at.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QMetaObject>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/negocio/maestros/ReglasClientes.h"
#include "ClienteServidor/Facturacion/masters/THCLIENTES.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/ui/TCombo2011.h"
#include "IBObjetos/ui/TIBBoton.h"
#include "IBObjetos/ui/TIBDBComboGet.h"
#include "IBObjetos/ui/TIBDBSubeComboGet.h"
#include "IBObjetos/ui/TIBEditGet.h"
#include "IBObjetos/ui/TIBGet.h"
#include "IBObjetos/ui/TIBMenuCombo.h"
#include "IBObjetos/ui/TIBPaginaControlGet.h"
#include "tests/support/CapturasPrueba.h"
#include "tests/support/FilasPrueba.h"
#include "tests/support/ModulosPrueba.h"

namespace {

// The hub's side: two customers 905 and 906 beside those of the template, one payment method, one
// cost centre and one invoice design, and the card opened as the hub opens it.
class EmpresaClientes : public pruebas::ConModulosEmpresa {
protected:
    // UpUsuario in the saved row comes from CodigoUsuario 4. FormaPagoCV is No here, and only the
    // van-sale test turns it on. Customer 905 has a NIF that the NIF test finds again, while 906
    // has none.
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        TAp().Peluqueria = QStringLiteral("No");
        TAp().CodigoUsuario = 4;
        OpVentas().FormaPagoCV = QStringLiteral("No");
        Cliente(905, "430000905", "CLIENTE CINCO", "12345678Z");
        Cliente(906, "430000906", "CLIENTE SEIS", "");
        // These values on 905 are the ones the edit test expects the lists to show and the save to
        // keep.
        empresa.ejecuta(
            "update Cuentas set MesVacaciones = '8', FormatoFactura = '25', FormatoAlbaran = '3', "
            "Idioma = 2, TipoFacturacion = '4', SubCoste = 907, Visible = 'Si', Obs4 = 'RUTA NORTE' "
            "where Codigo = 905");
        empresa.ejecuta("insert into FormasPago( CodigoFormasPago, Denominacion ) values( 902, 'GIRO 30 DIAS' )");
        empresa.ejecuta("insert into CentrosCoste( CodigoCentrosCoste, Denominacion ) values( 907, 'TIENDA CENTRO' )");
        // The stored design for format 3 is what renames the card's invoice-format item 3 to "3
        // Factura Azul".
        empresa.ejecuta(
            "insert into DisenosDocumentos( Primario, Genero, Documento, Formato, Denominacion ) "
            "values( 99001, 'Ventas', 'Factura', 3, 'Factura Azul' )");
    }
    void TearDown() override {
        // The card is destroyed before the modules are torn down, while the dataset it works on
        // still exists.
        formulario.reset();
        ConModulosEmpresa::TearDown();
    }

    void Cliente(int numero, const char* cuenta, const char* nombre, const char* nif) {
        pruebas::InsertaFila(empresa.db(), "Cuentas",
                             {{"Codigo", numero}, {"CodigoCuentas", cuenta}, {"Denominacion", nombre}, {"Nif", nif}});
    }
    void Configuracion(const char* item, const char* valor) {
        // Any row of the item, whatever its case, is deleted before the new value is inserted. The
        // cache is then emptied so that DMFactu reads the new value.
        empresa.ejecuta(QString("delete from Configuracion where Upper( CodigoItem ) = Upper( '%1' )").arg(item));
        empresa.ejecuta(QString("insert into Configuracion( Usuario, CodigoItem, ValorItem ) values( 'SYSDBA', '%1', "
                                "'%2' )")
                            .arg(item, valor));
        DMFactu().VaciaCacheConfiguracion();
    }

    TIBDataGet& Cuentas() { return DMFactu().FCuentas; }

    // A new customer: the list on no row, a row inserted, both codes enabled.
    THCLIENTES& Nuevo() {
        // Nuevo returns a reference to the card held in formulario. It stays valid only until the
        // next Nuevo or Edita resets it.
        formulario.reset();  // the earlier card cancels its own row first
        TIBDataGet& c = Cuentas();
        c.close();
        c.selectSql =
            QStringList{"Select * From Cuentas", "where Codigo is null", "  and TipoCuenta = 'CLI'", "Order By Codigo"};
        // The condition "Codigo is null" opens the list with no rows, ready for Anade.
        c.Abre();
        c.Anade();
        formulario = std::make_unique<THCLIENTES>();
        formulario->ECodigo->setEnabled(true);
        formulario->ECodigoContable->setEnabled(true);
        return *formulario;
    }
    // An edit of a customer: the list on it, the row into edit, both codes disabled.
    THCLIENTES& Edita(int numero) {
        formulario.reset();
        TIBDataGet& c = Cuentas();
        c.close();
        c.selectSql = QStringList{"select * from Cuentas", "where Codigo = :InCodigo", "  and TipoCuenta = 'CLI'"};
        c.param("InCodigo").setInteger(numero);
        c.Abre();
        EXPECT_FALSE(c.isEmpty());
        c.Modifica();
        formulario = std::make_unique<THCLIENTES>();
        formulario->ECodigo->setEnabled(false);
        formulario->ECodigoContable->setEnabled(false);
        // These calls load the row's holiday month and formats into their lists before the card is
        // shown.
        formulario->MuestraMesVacaciones();
        formulario->MuestraFormatos();
        return *formulario;
    }
    // The card on screen and active, so that the keys reach it.
    static void Muestra(THCLIENTES& f) {
        f.show();
        QApplication::setActiveWindow(&f);
        f.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    }
    void Pon(const char* campo, const QVariant& valor) {
        // Writes straight into the dataset field, bypassing the card's widgets and their routines.
        Cuentas().fieldByName(campo).setValue(fb::Value::fromVariant(valor));
    }
    std::string Uno(const QString& sql) {
        const auto t = pruebas::Textos(empresa.db(), sql);
        // An empty result becomes "(nada)". Columns come joined by "|", as the expectations show.
        return t.empty() ? std::string("(nada)") : t.front();
    }
    int Siguiente4300() {
        // Takes the five characters after "4300" of every 4300 account, keeps the greatest as an
        // integer and adds one. For example, a greatest account of 430000906 gives 906 + 1 = 907.
        return std::stoi(Uno("select max( cast( substring( CodigoCuentas from 5 for 5 ) as integer ) ) from Cuentas "
                             "where CodigoCuentas starting with '4300'")) +
               1;
    }
    // The number is padded to five digits after "4300", so 27 becomes "430000027".
    static QString Cuenta4300(int n) { return QString("4300%1").arg(n, 5, 10, QChar('0')); }

    std::unique_ptr<THCLIENTES> formulario;
};

TEST_F(EmpresaClientes, UnClienteNuevoTomaElPrimerNumeroYLaPrimeraCuentaLibres) {
    THCLIENTES& f = Nuevo();
    // FormActivate is called directly here, since the card is not shown in this test.
    f.FormActivate();
    EXPECT_EQ(f.objectName(), "HCLIENTES");
    EXPECT_FALSE(f.PClientes->tabBar()->isVisible());
    EXPECT_EQ(f.PClientes->currentWidget(), f.TFiscales);
    // The lists: payment methods from their table, formats retitled after the stored designs, the
    // cost centres after "Ninguno".
    EXPECT_GE(f.CFormasPago->findText("GIRO 30 DIAS"), 0);
    // The invoice-format list has 30 items, and only item 3 carries a design name.
    EXPECT_EQ(f.CFormatoFactura->count(), 30);
    EXPECT_EQ(f.CFormatoFactura->itemText(3), "3 Factura Azul");
    EXPECT_EQ(f.CFormatoAlbaran->itemText(3), "3");
    EXPECT_EQ(f.CSubCoste->itemText(0), "Ninguno");
    EXPECT_EQ(f.CSubCoste->currentIndex(), 0);
    EXPECT_EQ(f.CVisible->currentText(), "Si");

    // Typed 905 while 905 and 906 exist, and an account another station has just taken.
    f.ECodigo->setText("905");
    f.ECodigoContable->setText("430000906");
    Pon("Denominacion", "CLIENTE NUEVO");
    Pon("FormaPago", 902);
    f.CFormatoFactura->setCurrentIndex(3);
    f.CMesVacaciones->setCurrentIndex(5);
    f.CTipoFacturacion->setCurrentIndex(2);
    f.CSubCoste->setCurrentIndex(1);
    f.CTarifa->setCurrentIndex(f.CTarifa->findText("R"));
    // BOkClick is the save. It must not stop on the typed number and account, which are already
    // taken.
    f.BOkClick();
    EXPECT_TRUE(mensajes->mensajes.empty()) << mensajes->textos().join('|').toStdString();
    EXPECT_EQ(f.result(), QDialog::Accepted);

    // The save takes the first free number and account, 907 and 430000907, instead of the typed
    // ones. The search fields hand both back.
    EXPECT_EQ(DMFactu().ClienteBusqueda, 907);
    EXPECT_EQ(QString(DMFactu().CuentaBusqueda), "430000907");
    EXPECT_EQ(Uno("select Codigo, CodigoCuentas, Detalle, TipoCuenta, Denominacion, Masa, UpUsuario, "
                  "cast( UpStamp as date ), FormaPago, FormatoFactura, MesVacaciones, TipoFacturacion, SubCoste, "
                  "Tarifa, Visible from Cuentas where Codigo = 907"),
              "907|430000907|000907|CLI|CLIENTE NUEVO|R|4|" +
                  pruebas::AhoraPrueba().date().toString("dd/MM/yy").toStdString() + "|902|3|5|2|907|R|Si");
    // The list on the saved customer, customers and clinics, with the rows before it read too.
    EXPECT_EQ(Cuentas().state(), fb::DataSetState::Browse);
    EXPECT_EQ(Cuentas().fieldByName("Codigo").asInteger(), 907);
    // After the save the list is built again with customers and clinics ('ILC'). Its TopePrimero
    // is below 907, which shows the rows before the saved one were read too.
    EXPECT_TRUE(Cuentas().selectSql.join(' ').contains("'ILC'"));
    EXPECT_LT(Cuentas().TopePrimero.toInt(), 907);
}

TEST_F(EmpresaClientes, UnaModificacionConservaNumeroCuentaYLoQueLasListasNoMuestran) {
    THCLIENTES& f = Edita(905);
    f.FormActivate();
    // The stored month '8' selects index 8. The stored language 2 shows as "Frances", and billing
    // type '4' shows as "Dia 5".
    EXPECT_EQ(f.CMesVacaciones->currentIndex(), 8);
    EXPECT_EQ(f.CFormatoFactura->currentText(), "25");
    EXPECT_EQ(f.CFormatoAlbaran->currentText(), "3");
    EXPECT_EQ(f.CIdioma->currentText(), "Frances");
    EXPECT_EQ(f.CTipoFacturacion->currentText(), "Dia 5");
    EXPECT_EQ(f.CSubCoste->currentText(), "TIENDA CENTRO");
    Pon("Denominacion", "CLIENTE CINCO BIS");
    f.BOkClick();
    EXPECT_TRUE(mensajes->mensajes.empty()) << mensajes->textos().join('|').toStdString();
    EXPECT_EQ(f.result(), QDialog::Accepted);
    // Number, account and the fields the card never touched, such as Obs4, are kept.
    EXPECT_EQ(Uno("select Codigo, CodigoCuentas, Denominacion, Masa, MesVacaciones, FormatoFactura, FormatoAlbaran, "
                  "Idioma, TipoFacturacion, SubCoste, Obs4 from Cuentas where CodigoCuentas = '430000905'"),
              "905|430000905|CLIENTE CINCO BIS|R|8|25|3|2|4|907|RUTA NORTE");
    // No extra row appears: there are still exactly two rows, 905 and 906.
    EXPECT_EQ(Uno("select count(*) from Cuentas where Codigo in (905, 906)"), "2");
    EXPECT_EQ(DMFactu().ClienteBusqueda, 905);
    EXPECT_EQ(QString(DMFactu().CuentaBusqueda), "430000905");
}

TEST_F(EmpresaClientes, LasComprobacionesDelGrabadoEnSuOrden) {
    const struct {
        const char* nombre;
        const char* numero;
        const char* cuenta;
        const char* mensaje;
    } casos[] = {
        {"", "", "", "Denominación Cuenta InCorrecta ..."},
        {"CON NOMBRE", "", "", "Código InCorrecto ..."},
        {"CON NOMBRE", "950", "", "Código Cuentas InCorrecto ..."},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.mensaje);
        mensajes->limpia();
        THCLIENTES& f = Nuevo();
        f.FormActivate();
        // The card starts on the last page so that the refusal's return to the first page can be
        // seen.
        f.PClientes->setCurrentWidget(f.TFin);
        Pon("Denominacion", c.nombre);
        f.ECodigo->setText(c.numero);
        f.ECodigoContable->setText(c.cuenta);
        f.BOkClick();
        EXPECT_EQ(mensajes->textos(), QStringList{c.mensaje});
        EXPECT_EQ(mensajes->mensajes.front().tipo, core::TipoMensaje::Error);
        // Refused: the card stays on the new row, back on the first page, nothing written.
        EXPECT_NE(f.result(), QDialog::Accepted);
        EXPECT_EQ(Cuentas().state(), fb::DataSetState::Insert);
        EXPECT_EQ(Cuentas().fieldByName("Denominacion").asString(), c.nombre);
        EXPECT_EQ(f.PClientes->currentWidget(), f.TFiscales);
        EXPECT_EQ(Uno("select count(*) from Cuentas where Denominacion = 'CON NOMBRE'"), "0");
    }
}

TEST_F(EmpresaClientes, LosCamposDeCodigos) {
    const int siguiente = Siguiente4300();
    // The next customer number is the greatest in VClientes plus one.
    const int numero = std::stoi(Uno("select max( Codigo ) from VClientes")) + 1;
    const struct {
        const char* cuenta;  // typed, then Tab
        QString queda;
        const char* mensaje;
    } casos[] = {
        {"0", Cuenta4300(siguiente), nullptr},
        {"", Cuenta4300(siguiente), nullptr},
        {"4300", Cuenta4300(siguiente), nullptr},
        {"43009999", "430009999", nullptr},
        {"430000905", "430000905", "Cuenta ya Existe ..."},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.cuenta);
        mensajes->limpia();
        THCLIENTES& f = Nuevo();
        Muestra(f);
        f.ECodigoContable->setFocus();
        QTest::keyClicks(f.ECodigoContable, c.cuenta);
        QTest::keyClick(f.ECodigoContable, Qt::Key_Tab);
        EXPECT_EQ(Cuentas().fieldByName("CodigoCuentas").asString(), c.queda);
        if (c.mensaje) {
            EXPECT_EQ(mensajes->textos(), QStringList{c.mensaje});
            EXPECT_EQ(QApplication::focusWidget(), f.ECodigoContable);
        } else {
            EXPECT_TRUE(mensajes->mensajes.empty()) << mensajes->textos().join('|').toStdString();
        }
    }

    // The number: 0 or empty on leaving it is the next customer number, and Tab goes on to the page.
    mensajes->limpia();
    THCLIENTES& f = Nuevo();
    Muestra(f);
    f.ECodigo->setFocus();
    QTest::keyClicks(f.ECodigo, "0");
    QTest::keyClick(f.ECodigo, Qt::Key_Tab);
    EXPECT_TRUE(mensajes->mensajes.empty()) << mensajes->textos().join('|').toStdString();
    EXPECT_EQ(Cuentas().fieldByName("Codigo").asInteger(), numero);
    // Tab from the number goes to the NIF field, on the first page.
    EXPECT_EQ(QApplication::focusWidget(), f.ENif);

    // The hairdresser's account follows the number when Enter leaves the name.
    TAp().Peluqueria = QStringLiteral("Si");
    THCLIENTES& p = Nuevo();
    p.ModoPeluqueria();
    Muestra(p);
    EXPECT_FALSE(p.ECodigoContable->isEnabled());
    Pon("Codigo", 27);
    p.EDenominacion->setFocus();
    QTest::keyClicks(p.EDenominacion, "PELUQUERA");
    QTest::keyClick(p.EDenominacion, Qt::Key_Return);
    EXPECT_EQ(Cuentas().fieldByName("CodigoCuentas").asString(), "430000027");
}

TEST_F(EmpresaClientes, ElNifComoLoEncuentraElUsuario) {
    THCLIENTES& f = Nuevo();
    Muestra(f);
    Pon("CodigoCuentas", "430000950");
    f.ENif->setFocus();

    // A wrong letter: the text cleaned, the warning, the focus kept.
    QTest::keyClicks(f.ENif, "12.345.678-a");
    QTest::keyClick(f.ENif, Qt::Key_Return);
    EXPECT_EQ(mensajes->textos(), QStringList{"Letra Nif Erronea ..."});
    EXPECT_EQ(mensajes->mensajes.front().tipo, core::TipoMensaje::Aviso);
    EXPECT_EQ(f.ENif->text(), "12345678A");
    EXPECT_EQ(QApplication::focusWidget(), f.ENif);

    // Eight digits get their letter; the identifier of customer 905 is asked about: No keeps the
    // focus, OK goes on with it.
    mensajes->limpia();
    f.ENif->clear();
    QTest::keyClicks(f.ENif, "12345678");
    // The first answer is No, which keeps the focus on the field.
    mensajes->respuestas = {core::Respuesta::No};
    QTest::keyClick(f.ENif, Qt::Key_Return);
    EXPECT_EQ(f.ENif->text(), "12345678Z");
    EXPECT_EQ(mensajes->textos(), QStringList{"Nif ya Existe ..."});
    EXPECT_EQ(mensajes->mensajes.front().tipo, core::TipoMensaje::Confirmacion);
    EXPECT_EQ(QApplication::focusWidget(), f.ENif);
    mensajes->limpia();
    // With no answer queued, the second Return moves on and keeps the completed NIF in the row.
    QTest::keyClick(f.ENif, Qt::Key_Return);
    EXPECT_EQ(mensajes->textos(), QStringList{"Nif ya Existe ..."});
    EXPECT_NE(QApplication::focusWidget(), f.ENif);
    EXPECT_EQ(Cuentas().fieldByName("Nif").asString(), "12345678Z");

    // Seven digits are too short.
    mensajes->limpia();
    f.ENif->setFocus();
    f.ENif->clear();
    QTest::keyClicks(f.ENif, "1234567");
    QTest::keyClick(f.ENif, Qt::Key_Return);
    EXPECT_EQ(mensajes->textos(), QStringList{"Longitud NIF Erroneo ..."});
    EXPECT_EQ(QApplication::focusWidget(), f.ENif);

    // A French identifier on a new customer makes it exempt when the field is left.
    mensajes->limpia();
    f.ENif->clear();
    QTest::keyClicks(f.ENif, "fr40303265045");
    // The French identifier is uppercased when the field is left. TipoIva becomes "Ex" in both the
    // row and its list.
    QTest::keyClick(f.ENif, Qt::Key_Tab);
    EXPECT_EQ(Cuentas().fieldByName("Nif").asString(), "FR40303265045");
    EXPECT_EQ(Cuentas().fieldByName("TipoIva").asString(), "Ex");
    EXPECT_EQ(f.CTipoIva->currentText(), "Ex");
    EXPECT_EQ(mensajes->textos(), QStringList{"IVA Asignado a Exento ..."});
}

TEST_F(EmpresaClientes, LasRutinasDeLosCampos) {
    // Customer 906's postcode, town, province and country are the earlier values that Enter fills
    // in from.
    empresa.ejecuta(
        "update Cuentas set Postal = '03201', Poblacion = 'ELCHE', Provincia = 'ALICANTE', "
        "Pais = 'ESPANA' where Codigo = 906");
    THCLIENTES& f = Nuevo();
    Muestra(f);

    // Enter in the postcode, the town and the province fills the next one from earlier customers.
    f.ECodigoPostal->setFocus();
    QTest::keyClicks(f.ECodigoPostal, "03201");
    QTest::keyClick(f.ECodigoPostal, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), f.EPoblacion);
    QTest::keyClick(f.EPoblacion, Qt::Key_Return);
    QTest::keyClick(f.EProvincia, Qt::Key_Return);
    EXPECT_EQ(Cuentas().fieldByName("Poblacion").asString(), "ELCHE");
    EXPECT_EQ(Cuentas().fieldByName("Provincia").asString(), "ALICANTE");
    EXPECT_EQ(Cuentas().fieldByName("Pais").asString(), "ESPANA");

    // The check digits on entering their field, the IBAN from the button.
    f.AComerciales->trigger();
    Pon("EntidadBanco", "2100");
    Pon("SucursalBanco", "0418");
    Pon("CuentaBanco", "0200051332");
    f.EDigitoControl->setFocus();
    // The check digits appear in the row as soon as their field gets the focus, computed from the
    // three bank fields set just above.
    EXPECT_EQ(Cuentas().fieldByName("DigitoControl").asString(), "45");
    f.BIban->click();
    EXPECT_EQ(Cuentas().fieldByName("CodigoIban").asString(), "ES9121000418450200051332");

    // Ctrl+B in the fourth line: the earlier lines over it, leaving it copies the one chosen.
    f.AFiscales->trigger();
    f.EObservaciones4->setFocus();
    QTest::keyClick(f.EObservaciones4, Qt::Key_B, Qt::ControlModifier);
    ASSERT_TRUE(f.CObs4->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), f.CObs4);
    // The line list is placed over the fourth line, starting at the same left edge.
    EXPECT_EQ(f.CObs4->geometry().left(), f.EObservaciones4->geometry().left());
    f.CObs4->setCurrentIndex(f.CObs4->findText("RUTA NORTE"));
    f.EAmpliacion->setFocus();
    // Leaving the list hides it and copies the chosen line into Obs4.
    EXPECT_FALSE(f.CObs4->isVisible());
    EXPECT_EQ(Cuentas().fieldByName("Obs4").asString(), "RUTA NORTE");

    // The country list: the Spanish entry chosen, its name and code into the fields.
    QTemporaryDir datos;
    QFile fichero(datos.filePath("CodigosPaises.Txt"));
    ASSERT_TRUE(fichero.open(QIODevice::WriteOnly));
    // Three lines of number, two-letter code and name, separated by CRLF.
    fichero.write("250 FR         FRANCIA\r\n724 ES         ESPANA\r\n380 IT         ITALIA\r\n");
    fichero.close();
    const QByteArray antes = qgetenv("DALMURO_DATOS_INICIALES");
    // The data-folder variable points at the temporary file only for the Ctrl+B, and is restored
    // straight after it.
    qputenv("DALMURO_DATOS_INICIALES", datos.path().toUtf8());
    f.ECodigoPais->setFocus();
    QTest::keyClick(f.ECodigoPais, Qt::Key_B, Qt::ControlModifier);
    qputenv("DALMURO_DATOS_INICIALES", antes);
    ASSERT_TRUE(f.CPaises->isVisible());
    // Four entries come from the three lines, and the current one is shown as name,code.
    EXPECT_EQ(f.CPaises->count(), 4);
    EXPECT_EQ(f.CPaises->currentText(), "ESPANA,ES");
    f.CPaises->setCurrentIndex(f.CPaises->findText("ITALIA,IT"));
    QTest::keyClick(f.CPaises, Qt::Key_Return);
    EXPECT_FALSE(f.CPaises->isVisible());
    EXPECT_EQ(Cuentas().fieldByName("Pais").asString(), "ITALIA");
    EXPECT_EQ(Cuentas().fieldByName("CodigoPais").asString(), "IT");
    EXPECT_TRUE(mensajes->mensajes.empty()) << mensajes->textos().join('|').toStdString();
}

TEST_F(EmpresaClientes, LasTarjetasDeAutoventaYPeluqueria) {
    // Registering the card lets EjecutaModal build it by its name.
    RegistraTHCLIENTES();
    OpVentas().FormaPagoCV = QStringLiteral("Si");
    const int numero = std::stoi(Uno("select max( Codigo ) from VClientes")) + 1;
    const int cuenta = Siguiente4300();
    const struct {
        const char* modo;
        const char* nombre;
        // A formaPago of 0 leaves the row's payment method unset.
        int formaPago;  // in the row before the save
        const char* guardado;
    } casos[] = {
        // Van-sale: no payment method becomes 1 with FormaPagoCV; the card's own selectors.
        {"ModoAutoVenta", "AUTOVENTA", 0, "1|CL|No|Si|Si"},
        // Hairdresser: always 1.
        {"ModoPeluqueria", "PELUQUERIA", 902, "1|AV|Si|Si|Si"},
    };
    // Each save takes the next number and account, so both move on by one per case.
    int n = numero, c = cuenta;
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.modo);
        mensajes->limpia();
        TIBDataGet& d = Cuentas();
        d.close();
        d.selectSql = QStringList{"Select * From Cuentas", "where Codigo is null", "  and TipoCuenta = 'CLI'"};
        d.Abre();
        // The hub's way: by registry name, object names and invokable operations only.
        const int r = RegistroFormularios::instancia().EjecutaModal("THCLIENTES", nullptr, [&](QDialog& form) {
            d.Anade();
            if (caso.formaPago) Pon("FormaPago", caso.formaPago);
            form.findChild<QWidget*>("ECodigo")->setEnabled(true);
            form.findChild<QWidget*>("ECodigoContable")->setEnabled(true);
            // The mode is called by name, so ModoAutoVenta and ModoPeluqueria must be invokable.
            ASSERT_TRUE(QMetaObject::invokeMethod(&form, caso.modo));
            auto& f = static_cast<THCLIENTES&>(form);
            QTimer::singleShot(0, &f, [&f, &caso, this] {
                Muestra(f);
                // A visible PanelClientes marks the hairdresser mode.
                if (f.PanelClientes->isVisible()) {
                    // Hairdresser: the number and account by hand, its own selectors.
                    Pon("Codigo", 0);
                    f.ECodigo->setFocus();
                    QTest::keyClick(f.ECodigo, Qt::Key_Tab);
                    f.ECodigoContable->setText("4300");
                    f.ECodigoContable->setFocus();
                    QTest::keyClick(f.ECodigoContable, Qt::Key_Tab);
                    f.CPClaveVia->setCurrentIndex(f.CPClaveVia->findText("AV"));
                    f.CPVerObservaciones->setCurrentIndex(1);
                    f.CPVisible->setCurrentIndex(0);
                    Pon("RecEquivalencia", "Si");
                } else {
                    EXPECT_EQ(f.PClientes->currentWidget(), f.TabAutoVenta);
                    EXPECT_FALSE(f.CMClientes->isVisible());
                    f.ACodigo->setFocus();
                    QTest::keyClick(f.ACodigo, Qt::Key_Tab);
                    f.AClaveVia->setCurrentIndex(0);
                    f.AVerObservaciones->setCurrentIndex(0);
                    f.AVisible->setCurrentIndex(0);
                    f.ARecargoEquivalencia->setCurrentIndex(1);
                }
                Pon("Denominacion", caso.nombre);
                // Space presses the save button of the mode that is shown.
                QTest::keyClick(f.PanelClientes->isVisible() ? static_cast<QWidget*>(f.BGrabarPeluqueria)
                                                             : static_cast<QWidget*>(f.BGrabar),
                                Qt::Key_Space);
                if (f.isVisible()) f.reject();  // a failed save fails the test, never hangs it
            });
        });
        EXPECT_EQ(r, QDialog::Accepted);
        EXPECT_TRUE(mensajes->mensajes.empty()) << mensajes->textos().join('|').toStdString();
        EXPECT_EQ(DMFactu().ClienteBusqueda, n);
        EXPECT_EQ(Uno(QString("select CodigoCuentas from Cuentas where Codigo = %1").arg(n)),
                  Cuenta4300(c).toStdString());
        EXPECT_EQ(Uno(QString("select FormaPago, ClaveVia, VerObservaciones, Visible, RecEquivalencia from Cuentas "
                              "where Codigo = %1")
                          .arg(n)),
                  caso.guardado);
        // Their list holds customers only.
        EXPECT_FALSE(Cuentas().selectSql.join(' ').contains("'ILC'"));
        EXPECT_EQ(Cuentas().fieldByName("Codigo").asInteger(), n);
        ++n;
        ++c;
    }
    // The registration is removed so that it does not reach other tests.
    RegistroFormularios::instancia().Quita("THCLIENTES");
}

TEST_F(EmpresaClientes, LosDescuentosEnCascadaSeInsertanYLuegoSeActualizan) {
    // Not kept without the item.
    THCLIENTES& a = Nuevo();
    a.FormActivate();
    Pon("Denominacion", "SIN CASCADA");
    a.ECodigo->setText("950");
    a.ECodigoContable->setText("430000950");
    a.EDtoCascada1->setText("10");
    a.BOkClick();
    // Without DescuentoCascadaLV the discount typed on the card is not stored.
    EXPECT_EQ(Uno("select count(*) from TramosDescuentos where Cliente = 950"), "0");

    Configuracion("DescuentoCascadaLV", "Si");
    THCLIENTES& f = Nuevo();
    f.FormActivate();
    Pon("Denominacion", "CON CASCADA");
    f.ECodigo->setText("951");
    f.ECodigoContable->setText("430000951");
    f.EDtoCascada1->setText("10");
    // "5,5" is read as 5.5. The empty third field is stored as 0.
    f.EDtoCascada2->setText("5,5");
    f.BOkClick();
    EXPECT_TRUE(mensajes->mensajes.empty()) << mensajes->textos().join('|').toStdString();
    EXPECT_EQ(pruebas::TextosConPunto(empresa.db(),
                                      "select Cascada1, Cascada2, Cascada3 from TramosDescuentos "
                                      "where Cliente = 951"),
              pruebas::FilasTexto{"10|5.5|0"});

    // The edit shows them and a second save updates the same row.
    THCLIENTES& g = Edita(951);
    g.FormActivate();
    EXPECT_DOUBLE_EQ(g.EDtoCascada1->Valor(), 10);
    EXPECT_DOUBLE_EQ(g.EDtoCascada2->Valor(), 5.5);
    g.EDtoCascada3->setText("2");
    g.BOkClick();
    EXPECT_TRUE(mensajes->mensajes.empty()) << mensajes->textos().join('|').toStdString();
    EXPECT_EQ(pruebas::TextosConPunto(empresa.db(),
                                      "select Cascada1, Cascada2, Cascada3 from TramosDescuentos "
                                      "where Cliente = 951"),
              pruebas::FilasTexto{"10|5.5|2"});
}

TEST_F(EmpresaClientes, UnGrabadoQueLaBaseRechazaDejaLaFichaAbiertaConLoTecleado) {
    // Discounts the database refuses: the customer is not stored either.
    DMFactu().DataFactu.disconnect();
    empresa.ejecuta("alter table TramosDescuentos add constraint DtoMaximo check( Cascada1 <= 100 )");
    Conecta();
    TAp().Peluqueria = QStringLiteral("No");
    Configuracion("DescuentoCascadaLV", "Si");
    RegistraTHCLIENTES();
    TIBDataGet& d = Cuentas();
    d.close();
    d.selectSql = QStringList{"Select * From Cuentas", "where Codigo is null", "  and TipoCuenta = 'CLI'"};
    d.Abre();
    bool abierta = false;
    QString nombre, escrito;
    int segundo = -1;
    const int r = RegistroFormularios::instancia().EjecutaModal("THCLIENTES", nullptr, [&](QDialog& form) {
        d.Anade();
        auto& f = static_cast<THCLIENTES&>(form);
        QTimer::singleShot(0, &f, [&] {
            Muestra(f);
            f.ECodigo->setText("960");
            f.ECodigoContable->setText("430000960");
            f.EDenominacion->setFocus();
            QTest::keyClicks(f.EDenominacion, "RECHAZADO");
            // A discount of 150 breaks the new constraint, so the database refuses the save.
            f.EDtoCascada1->setText("150");
            f.AFin->trigger();
            QTest::keyClick(f.BOk, Qt::Key_Space);
            // The state is recorded inside the modal loop because the checks after EjecutaModal
            // see only the final card.
            abierta = f.isVisible();
            nombre = d.fieldByName("Denominacion").asString();
            escrito = f.EDtoCascada1->text();
            EXPECT_EQ(d.state(), fb::DataSetState::Insert);
            EXPECT_EQ(Uno("select count(*) from Cuentas where Codigo = 960"), "0");
            // Put right, the same card saves.
            f.EDtoCascada1->setText("15");
            mensajes->limpia();
            QTest::keyClick(f.BOk, Qt::Key_Space);
            segundo = f.result();
            if (f.isVisible()) f.reject();
        });
    });
    EXPECT_TRUE(abierta);
    EXPECT_EQ(nombre, "RECHAZADO");
    EXPECT_EQ(escrito, "150");
    EXPECT_EQ(r, QDialog::Accepted);
    EXPECT_EQ(segundo, QDialog::Accepted);
    // Only the second save is stored, with the name typed before the refusal and a discount of 15.
    EXPECT_EQ(Uno("select Denominacion from Cuentas where Codigo = 960"), "RECHAZADO");
    EXPECT_EQ(Uno("select Cascada1 from TramosDescuentos where Cliente = 960"), "15");

    // A refused save closed with Escape asks about the typing; No is no save.
    d.close();
    d.Abre();
    mensajes->limpia();
    const int r2 = RegistroFormularios::instancia().EjecutaModal("THCLIENTES", nullptr, [&](QDialog& form) {
        d.Anade();
        auto& f = static_cast<THCLIENTES&>(form);
        QTimer::singleShot(0, &f, [&] {
            Muestra(f);
            f.ECodigo->setText("961");
            f.ECodigoContable->setText("430000961");
            Pon("Denominacion", "NO SE GUARDA");
            f.EDtoCascada1->setText("200");
            // The save is refused with 200. Escape then asks the question, which is answered No.
            f.BOkClick();
            mensajes->respuestas = {core::Respuesta::No};
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &f, Qt::Key_Escape);
            // done(99) runs only if Escape left the card open. That makes r2 differ from Rejected,
            // so the expectation below catches it.
            if (f.isVisible()) f.done(99);
        });
    });
    EXPECT_EQ(r2, QDialog::Rejected);
    // The constraint is told by the table it guards.
    EXPECT_EQ(mensajes->textos(),
              (QStringList{"Error de Relación TRAMOSDESCUENTOS", "Desea Ud. Grabar las Modificaciones Realizadas ..."}));
    // The search number is 961 even though no row with that number was stored.
    EXPECT_EQ(DMFactu().ClienteBusqueda, 961);
    EXPECT_EQ(Cuentas().state(), fb::DataSetState::Browse);
    EXPECT_EQ(Uno("select count(*) from Cuentas where Codigo = 961"), "0");
    RegistroFormularios::instancia().Quita("THCLIENTES");
}

TEST_F(EmpresaClientes, LasPaginasYLasTeclas) {
    THCLIENTES& f = Nuevo();
    Muestra(f);
    f.EDenominacion->setFocus();
    QTest::keyClicks(f.EDenominacion, "POR TECLADO");
    // PageDown on the name goes to the next page.
    QTest::keyClick(f.EDenominacion, Qt::Key_PageDown);
    EXPECT_EQ(f.PClientes->currentWidget(), f.TComerciales);
    f.BAvanza2->click();
    EXPECT_EQ(f.PClientes->currentWidget(), f.TOtrosComerciales);
    // The menu's "Fiscales" action puts the focus on the NIF field.
    f.CMClientes->EjecutaAccion("Fiscales");
    EXPECT_EQ(QApplication::focusWidget(), f.ENif);
    f.BAvanza1->click();
    EXPECT_EQ(f.PClientes->currentWidget(), f.TComerciales);
    f.BAvanza2->click();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageUp);
    EXPECT_EQ(f.PClientes->currentWidget(), f.TComerciales);
    f.APaginaObservaciones->trigger();
    EXPECT_EQ(QApplication::focusWidget(), f.EMemo);
    QTest::keyClicks(f.EMemo, "Llamar antes");
    // End: page "Fin", its button filling the page and focused.
    QTest::keyClick(f.EMemo, Qt::Key_End);
    EXPECT_EQ(f.PClientes->currentWidget(), f.TFin);
    EXPECT_EQ(QApplication::focusWidget(), f.BOk);
    // The save button must be wider than half of its page.
    EXPECT_GT(f.BOk->width(), f.TFin->width() / 2);
    f.ECodigo->setText("970");
    f.ECodigoContable->setText("430000970");
    QTest::keyClick(f.BOk, Qt::Key_Space);
    EXPECT_TRUE(mensajes->mensajes.empty()) << mensajes->textos().join('|').toStdString();
    EXPECT_FALSE(f.isVisible());
    // Memo is cast so that its text joins the name in one column.
    EXPECT_EQ(Uno("select Denominacion || '|' || cast( Memo as varchar( 50 ) ) from Cuentas where Codigo = 970"),
              "POR TECLADO|Llamar antes");
}

// The pictures a person looks at: the full card's first two pages, the van-sale card, the summary.
TEST_F(EmpresaClientes, Captura) {
    THCLIENTES& f = Edita(905);
    f.setWindowTitle(DMFactu().MontaTitulo("Mantenimiento Clientes "));
    Muestra(f);
    // It fits a 1024 x 768 screen (a bare system's fallback fonts run a little wider).
    EXPECT_LE(f.minimumSizeHint().width(), 1040);
    EXPECT_LE(f.minimumSizeHint().height(), 700);
    f.resize(1010, 690);
    EXPECT_FALSE(pruebas::Captura(f, "ClientesFiscales").isEmpty());
    f.AComerciales->trigger();
    EXPECT_FALSE(pruebas::Captura(f, "ClientesComerciales").isEmpty());
    f.AOtrosComerciales->trigger();
    EXPECT_FALSE(pruebas::Captura(f, "ClientesOtrosComerciales").isEmpty());
    f.MuestraDatos();
    EXPECT_FALSE(pruebas::Captura(f, "ClientesDatos").isEmpty());
    // The card is hidden before it is destroyed. Each mode's picture is taken from a fresh edit of
    // 905.
    f.hide();
    formulario.reset();

    THCLIENTES& a = Edita(905);
    a.ModoAutoVenta();
    EXPECT_FALSE(pruebas::Captura(a, "ClientesAutoVenta").isEmpty());
    a.hide();
    formulario.reset();
    THCLIENTES& p = Edita(905);
    p.ModoPeluqueria();
    EXPECT_FALSE(pruebas::Captura(p, "ClientesPeluqueria").isEmpty());
}

}  // namespace
