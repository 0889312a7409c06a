// The supplier card on a copy of the template company: a new supplier through the card under the
// first free number and account, an edit that keeps its keys, the checks of the save, the list
// reselected from the saved supplier, the change notice received by a listener on the loopback
// address (or not sent, or with no listener), a save the database refuses, the pages and keys,
// the card as the search opens it, and pictures of it for a person to look at.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFrame>
#include <QHostAddress>
#include <QLabel>
#include <QMetaObject>
#include <QPlainTextEdit>
#include <QSettings>
#include <QTabBar>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/masters/THPROVEEDORES.h"
#include "ClienteServidor/Facturacion/negocio/maestros/ReglasProveedores.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/IniFile.h"
#include "IBObjetos/print/ComandosPdf.h"
#include "IBObjetos/ui/TCombo2011.h"
#include "IBObjetos/ui/TIBBoton.h"
#include "IBObjetos/ui/TIBDBComboGet.h"
#include "IBObjetos/ui/TIBDBSubeComboGet.h"
#include "IBObjetos/ui/TIBGet.h"
#include "IBObjetos/ui/TIBMenuCombo.h"
#include "IBObjetos/ui/TIBPaginaControlGet.h"
#include "tests/support/CapturasPrueba.h"
#include "tests/support/FilasPrueba.h"
#include "tests/support/ModulosPrueba.h"

namespace {

// Today's date from the tests' own clock, in the dd/MM/yy form that the saved UpStamp and the
// notice's date are compared in. It is computed once, when the program starts.
const std::string kHoy = pruebas::AhoraPrueba().date().toString("dd/MM/yy").toStdString();

// The hub's side: suppliers 905 and 906 beside those of the template, a bank account to pay from,
// one payment method, and the card opened as the hub opens it.
class EmpresaProveedores : public pruebas::ConModulosEmpresa {
protected:
    // Every test starts from this base. One rule holds for all of them: the user code set here
    // comes back as UpUsuario, so the saved rows are expected to carry 4.
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        // Both options are off, so the breeder field stays hidden unless a test turns Cunicultor
        // on, as the breeder test and the pictures do.
        TAp().Peluqueria = QStringLiteral("No");
        TAp().Cunicultor = QStringLiteral("No");
        TAp().CodigoUsuario = 4;
        // These two make 906 the highest supplier. The first new-supplier test asserts that, and
        // the number it expects, 907, rests on it.
        Proveedor(905, "400000905", "PROVEEDOR CINCO");
        Proveedor(906, "400000906", "PROVEEDOR SEIS");
        // Supplier 905 carries the route, postcode and town that the postcode lookup, the Ctrl+B
        // list of fourth lines and the edit test read back.
        empresa.ejecuta(
            "update Cuentas set Obs4 = 'RUTA NORTE', Postal = '46001', Poblacion = 'VALENCIA' "
            "where Codigo = 905");
        // This account exists, so it is accepted as a payment account. 572999999 is not inserted,
        // so it is refused.
        pruebas::InsertaFila(empresa.db(), "Cuentas", {{"CodigoCuentas", "572000001"}, {"Denominacion", "BANCO UNO"}});
        // The combo of payment methods must offer this method, and the edit test stores its number
        // 902 on supplier 905.
        empresa.ejecuta("insert into FormasPago( CodigoFormasPago, Denominacion ) values( 902, 'GIRO 30 DIAS' )");
    }
    void TearDown() override {
        // The card is destroyed before the base tears down the data modules and the company whose
        // dataset it is bound to.
        formulario.reset();
        ConModulosEmpresa::TearDown();
    }

    // Only these five columns are given here. Any other column of the row is left to what the
    // database does on insert.
    void Proveedor(int numero, const char* cuenta, const char* nombre) {
        pruebas::InsertaFila(empresa.db(), "Cuentas",
                             {{"Codigo", numero},
                              {"CodigoCuentas", cuenta},
                              {"Denominacion", nombre},
                              {"Visible", "Si"},
                              {"Obsoleto", "No"}});
    }
    void Configuracion(const char* item, const char* valor) {
        // The item is stored for user SYSDBA. The data module's configuration cache is then
        // emptied, so the next read of the item sees this value and not one cached earlier.
        empresa.ejecuta(QString("insert into Configuracion( Usuario, CodigoItem, ValorItem ) values( 'SYSDBA', '%1', "
                                "'%2' )")
                            .arg(item, valor));
        DMFactu().VaciaCacheConfiguracion();
    }
    // The workstation's listener port for the notice.
    static void Puerto(quint16 puerto) {
        // The system ini file is written with fb::IniFile's format. sync() puts the port on disk
        // before the card reads it on save.
        QSettings ini(TDMFactu::FicheroIniSistema(), fb::IniFile::format());
        ini.setValue("System/PuertoAvisoProveedores", puerto);
        ini.sync();
    }

    // This is the data module's dataset that every card and helper here works on. Nuevo and Edita
    // close and reopen it under a new card.
    TIBDataGet& Cuentas() { return DMFactu().FCuentas; }

    // A new supplier: the list on no row, a row inserted, both codes enabled.
    THPROVEEDORES& Nuevo() {
        // The earlier card is destroyed first, so no card is bound to the dataset while it is
        // closed and its SQL is replaced.
        formulario.reset();
        TIBDataGet& c = Cuentas();
        c.close();
        // "Codigo is null" opens an empty list, so the row appended next is the only one and the
        // card shows just that row.
        c.selectSql =
            QStringList{"Select * From Cuentas", "where Codigo is null", "  and TipoCuenta = 'PRO'", "Order By Codigo"};
        c.Abre();
        // Anade leaves the dataset in Insert. The checks of a refused save expect it to still be
        // there afterwards.
        c.Anade();
        // The card is built after the row is in Insert, so it opens on the new row.
        formulario = std::make_unique<THPROVEEDORES>();
        formulario->ECodigo->setEnabled(true);
        formulario->ECodigoContable->setEnabled(true);
        return *formulario;
    }
    // An edit: the list on the supplier, the row into edit, both codes disabled.
    THPROVEEDORES& Edita(int numero) {
        formulario.reset();
        TIBDataGet& c = Cuentas();
        c.close();
        // The row is selected by the :InCodigo parameter and must also be a PRO account.
        c.selectSql = QStringList{"select * from Cuentas", "where Codigo = :InCodigo", "  and TipoCuenta = 'PRO'"};
        c.param("InCodigo").setInteger(numero);
        c.Abre();
        // EXPECT rather than ASSERT: a supplier that is not found is reported, but the card is
        // still built and the test goes on.
        EXPECT_FALSE(c.isEmpty());
        // Modifica puts the row into edit. The key fields are disabled below, so the number and
        // account cannot be typed over.
        c.Modifica();
        formulario = std::make_unique<THPROVEEDORES>();
        formulario->ECodigo->setEnabled(false);
        formulario->ECodigoContable->setEnabled(false);
        return *formulario;
    }
    // The card on screen and active, so that the keys reach it.
    void Muestra(THPROVEEDORES& f) {
        // show() alone does not make the card the active window. Key events from QTest only reach
        // the focused widget of an active window, hence both calls and the wait. A failed ASSERT
        // here returns from this helper only.
        f.show();
        QApplication::setActiveWindow(&f);
        f.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    }
    void Pon(const char* campo, const QVariant& valor) {
        // This writes straight into the dataset field, through fb::Value::fromVariant. No widget
        // and none of its key handling is involved.
        Cuentas().fieldByName(campo).setValue(fb::Value::fromVariant(valor));
    }
    // Typed into a field and confirmed with Enter, as the user does.
    static void Teclea(QWidget* campo, const QString& texto) {
        // Focus is set first, so the field is the focus widget when the typing and the Enter
        // arrive. The field's own work, such as filling the town, happens on the Enter.
        campo->setFocus(Qt::OtherFocusReason);
        QTest::keyClicks(campo, texto);
        QTest::keyClick(campo, Qt::Key_Return);
    }
    std::string Uno(const QString& sql) {
        // The expectations show how a row comes back: its columns as one text joined by "|", with
        // a null as "null". "(nada)" stands for no row at all.
        const auto t = pruebas::Textos(empresa.db(), sql);
        return t.empty() ? std::string("(nada)") : t.front();
    }
    // std::stoi throws on "(nada)" or "null", so the query must return one row with a number. For
    // example, a maximum of 906 gives 907.
    int Siguiente(const char* sql) { return std::stoi(Uno(sql)) + 1; }

    // The card under test. Nuevo and Edita replace it, and later steps can still reach the last
    // one through it.
    std::unique_ptr<THPROVEEDORES> formulario;
};

TEST_F(EmpresaProveedores, UnProveedorNuevoPorLaFichaTomaElPrimerNumeroYCuentaLibresConSusValores) {
    // 905 and 906 are the highest suppliers: the number typed moves on to 907.
    ASSERT_EQ(Uno("select max( Codigo ) from VProveedores"), "906");
    // 905 is typed below as the number, but it is taken, so the saved number is expected to move
    // on to the next free one, 907.
    const int numero = 907;
    // This is the highest five-digit suffix after "4000", plus one. For example, 400000906 has
    // substring 5 for 5 equal to "00906", that is 906, which gives 907.
    const int cuenta = Siguiente(
        "select max( cast( substring( CodigoCuentas from 5 for 5 ) as integer ) ) "
        "from Cuentas where CodigoCuentas starting with '4000'");
    THPROVEEDORES& f = Nuevo();
    Muestra(f);
    EXPECT_EQ(f.objectName(), "HPROVEEDORES");
    // The tab bar is hidden. Pages change through keys, the buttons and the process menu, as the
    // keys test shows.
    EXPECT_FALSE(f.PProveedores->tabBar()->isVisible());
    EXPECT_EQ(f.PProveedores->currentWidget(), f.TFiscales);
    EXPECT_GE(f.CFormasPago->findText("GIRO 30 DIAS"), 0);
    EXPECT_EQ(f.CVisible->currentText(), "Si");
    EXPECT_EQ(f.CObsoleto->currentText(), "No");
    EXPECT_EQ(f.CTipoNif->currentIndex(), 0);
    // Hidden because SetUp turned Cunicultor off.
    EXPECT_FALSE(f.CCunicultor->isVisibleTo(&f));

    // The ledger typed gives its next account; the number typed is taken already.
    Teclea(f.ECodigoContable, "4000");
    // The suffix is padded to five digits with zeros, so 907 becomes "400000907".
    EXPECT_EQ(Cuentas().fieldByName("CodigoCuentas").asString(), QString("4000%1").arg(cuenta, 5, 10, QChar('0')));
    Teclea(f.EDenominacion, "PROVEEDOR NUEVO");
    Teclea(f.ECodigo, "905");
    // The town of an earlier supplier's postcode.
    Teclea(f.ECodigoPostal, "46001");
    EXPECT_EQ(Cuentas().fieldByName("Poblacion").asString(), "VALENCIA");
    // Index 2 is stored as TipoNif "2", as the saved row shows.
    f.CTipoNif->setCurrentIndex(2);
    f.CClaveVia->setCurrentIndex(f.CClaveVia->findText("PSJ"));
    f.MMemo->setPlainText("Primera línea\nSegunda línea");
    f.BOkClick();
    // On failure the messages that were shown are printed, joined by "|".
    EXPECT_TRUE(mensajes->mensajes.empty()) << mensajes->textos().join('|').toStdString();
    EXPECT_EQ(f.result(), QDialog::Accepted);

    const QString guardada = QString("4000%1").arg(cuenta, 5, 10, QChar('0'));
    // After a save the data module keeps the saved supplier's number and account. The generic
    // search reads them back from there.
    EXPECT_EQ(DMFactu().ProveedorBusqueda, numero);
    EXPECT_EQ(QString(DMFactu().CuentaBusqueda), guardada);
    // Detalle is the account's last six characters ("000907"). Masa E, FormaPago 1 and UpUsuario 4
    // come from the save, and UpStamp is compared as today's date.
    EXPECT_EQ(Uno(QString("select Codigo, CodigoCuentas, Detalle, TipoCuenta, Masa, FormaPago, UpUsuario, "
                          "cast( UpStamp as date ), Denominacion, Postal, Poblacion, ClaveVia, TipoNif, Visible, "
                          "Obsoleto, VerObservaciones, Retencion, RecEquivalencia from Cuentas "
                          "where CodigoCuentas = '%1'")
                      .arg(guardada)),
              std::to_string(numero) + "|" + guardada.toStdString() + "|" + guardada.right(6).toStdString() +
                  "|PRO|E|1|4|" + kHoy + "|PROVEEDOR NUEVO|46001|VALENCIA|PSJ|2|Si|No|No|No|No");
    // The memo is read on its own, so its line break is compared exactly and not inside a text
    // joined by "|".
    const auto memo = pruebas::Filas(empresa.db(), "select Memo from Cuentas where CodigoCuentas = '" + guardada + "'");
    ASSERT_EQ(memo.size(), 1u);
    EXPECT_EQ(memo.front().front().asString(), "Primera línea\nSegunda línea");

    // Found again: the list of suppliers on the saved one, the rows before it read too.
    EXPECT_EQ(Cuentas().state(), fb::DataSetState::Browse);
    EXPECT_EQ(Cuentas().fieldByName("Codigo").asInteger(), numero);
    EXPECT_LT(Cuentas().TopePrimero.toInt(), numero);
}

// Enter in each address field fills the next one from earlier suppliers; a key no earlier
// supplier has leaves the next field as it was.
TEST_F(EmpresaProveedores, LasDireccionesDeProveedoresAnteriores) {
    empresa.ejecuta("update Cuentas set Provincia = 'VALENCIA', Pais = 'ESPAÑA' where Codigo = 905");
    struct Caso {
        // A pointer to member: each case names which field of the fresh card to type into.
        TIBGet* THPROVEEDORES::*campo;
        const char* tecleado;
        const char* columna;
        const char* esperado;
    };
    // The last two keys belong to no earlier supplier, so the next field must keep the "ANTES"
    // written before the Enter.
    const Caso casos[] = {
        {&THPROVEEDORES::ECodigoPostal, "46001", "Poblacion", "VALENCIA"},
        {&THPROVEEDORES::EPoblacion, "VALENCIA", "Provincia", "VALENCIA"},
        {&THPROVEEDORES::EProvincia, "VALENCIA", "Pais", "ESPAÑA"},
        {&THPROVEEDORES::ECodigoPostal, "99999", "Poblacion", "ANTES"},
        {&THPROVEEDORES::EProvincia, "NINGUNA", "Pais", "ANTES"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.columna) + " de " + c.tecleado);
        // Each case gets a fresh card and row, so a value filled by one case cannot be mistaken
        // for the result of the next.
        THPROVEEDORES& f = Nuevo();
        Muestra(f);
        Pon(c.columna, QStringLiteral("ANTES"));
        Teclea(f.*c.campo, QString::fromUtf8(c.tecleado));
        EXPECT_EQ(Cuentas().fieldByName(c.columna).asString().trimmed(), QString::fromUtf8(c.esperado));
    }
}

TEST_F(EmpresaProveedores, UnaModificacionConservaNumeroYCuentaYReescribeLoDelProveedor) {
    // Masa 'X' is set beforehand, so the expected 'E' shows that the save rewrites it. The memo
    // and Obs4 are expected back as they were.
    empresa.ejecuta(
        "update Cuentas set Masa = 'X', FormaPago = 902, Memo = 'Antes' "
        "where Codigo = 905");
    THPROVEEDORES& f = Edita(905);
    Muestra(f);
    EXPECT_EQ(f.CFormasPago->currentText(), "GIRO 30 DIAS");
    EXPECT_EQ(f.MMemo->toPlainText(), "Antes");
    Pon("Denominacion", "PROVEEDOR CINCO BIS");
    Pon("CuentaPago", "572000001");
    f.BOkClick();
    EXPECT_TRUE(mensajes->mensajes.empty()) << mensajes->textos().join('|').toStdString();
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(Uno("select Codigo, CodigoCuentas, Denominacion, Masa, TipoCuenta, FormaPago, CuentaPago, UpUsuario, "
                  "Obs4, Memo from Cuentas where CodigoCuentas = '400000905'"),
              "905|400000905|PROVEEDOR CINCO BIS|E|PRO|902|572000001|4|RUTA NORTE|Antes");
    // Still exactly two rows for 905 and 906: the edit rewrote the row and added none.
    EXPECT_EQ(Uno("select count(*) from Cuentas where Codigo in (905, 906)"), "2");
    EXPECT_EQ(DMFactu().ProveedorBusqueda, 905);
    EXPECT_EQ(QString(DMFactu().CuentaBusqueda), "400000905");
}

TEST_F(EmpresaProveedores, LasComprobacionesDelGrabadoDejanLaFichaAbiertaEnFiscales) {
    const struct {
        const char* nombre;
        const char* cuenta;
        const char* pago;
        const char* mensaje;
        const char* foco;
    } casos[] = {
        {"", "400000950", "", "Denominación Cuenta InCorrecta ...", "EDenominacion"},
        {"SIN CUENTA", "", "", "Código Cuenta InCorrecto ...", "ECodigo"},
        {"PAGO MAL", "400000950", "572999999", "Código Cuenta Pago InCorrecto ...", "ECodigo"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.mensaje);
        mensajes->limpia();
        THPROVEEDORES& f = Nuevo();
        Muestra(f);
        // The card is moved off the fiscal page first, so the check that a refused save brings it
        // back to Fiscales means something.
        f.PProveedores->setCurrentWidget(f.TComerciales);
        Pon("Denominacion", c.nombre);
        Pon("CodigoCuentas", c.cuenta);
        Pon("CuentaPago", c.pago);
        f.BOkClick();
        // Exactly one message per case. The payment account is checked against Cuentas: 572999999
        // does not exist.
        EXPECT_EQ(mensajes->textos(), QStringList{QString::fromUtf8(c.mensaje)});
        EXPECT_NE(f.result(), QDialog::Accepted);
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(f.PProveedores->currentWidget(), f.TFiscales);
        // Focus goes to the field to put right: the name for a missing name, the number field for
        // both account faults.
        EXPECT_EQ(QApplication::focusWidget(), f.findChild<QWidget*>(c.foco));
        // What was typed is still there to be put right.
        EXPECT_EQ(Cuentas().state(), fb::DataSetState::Insert);
        EXPECT_EQ(Cuentas().fieldByName("Denominacion").asString(), QString::fromUtf8(c.nombre));
    }
    // None of the three refused saves wrote the account.
    EXPECT_EQ(Uno("select count(*) from Cuentas where CodigoCuentas = '400000950'"), "0");

    // An existing payment account is accepted.
    mensajes->limpia();
    // The loop's last card, "PAGO MAL" on 400000950, is still open, so formulario is used here.
    Pon("CuentaPago", "572000001");
    formulario->BOkClick();
    EXPECT_TRUE(mensajes->mensajes.empty()) << mensajes->textos().join('|').toStdString();
    EXPECT_EQ(Uno("select Denominacion, CuentaPago from Cuentas where CodigoCuentas = '400000950'"),
              "PAGO MAL|572000001");
}

TEST_F(EmpresaProveedores, UnGrabadoQueLaBaseRechazaDejaLaFichaAbiertaConLoTecleado) {
    empresa.ejecuta("create exception ExPruebaProveedor 'Proveedor rechazado'");
    // The trigger fires before insert and raises the exception only for the name RECHAZADO, so the
    // database itself refuses that save.
    empresa.ejecuta(
        "create trigger TrPruebaProveedor for Cuentas active before insert position 5 as "
        "begin if (new.Denominacion = 'RECHAZADO') then exception ExPruebaProveedor; end");
    THPROVEEDORES& f = Nuevo();
    Muestra(f);
    Pon("Denominacion", "RECHAZADO");
    Pon("CodigoCuentas", "400000960");
    Pon("Nif", "B12345674");
    f.MMemo->setPlainText("Nota");
    f.BOkClick();
    // The database's exception text must reach the user as the single message.
    ASSERT_EQ(mensajes->mensajes.size(), 1u);
    EXPECT_TRUE(mensajes->mensajes.front().texto.contains("Proveedor rechazado"))
        << mensajes->textos().join('|').toStdString();
    EXPECT_NE(f.result(), QDialog::Accepted);
    EXPECT_TRUE(f.isVisible());
    // After the refusal the row is still in Insert with what was typed, including the memo written
    // into MMemo, and nothing was stored.
    EXPECT_EQ(Cuentas().state(), fb::DataSetState::Insert);
    EXPECT_EQ(Cuentas().fieldByName("Nif").asString(), "B12345674");
    EXPECT_EQ(Cuentas().fieldByName("Memo").asString(), "Nota");
    EXPECT_EQ(Uno("select count(*) from Cuentas where CodigoCuentas = '400000960'"), "0");

    // Put right, the same card saves.
    mensajes->limpia();
    // The same row, renamed, passes the trigger and stores the Nif and memo typed before the
    // refusal.
    Pon("Denominacion", "ACEPTADO");
    f.BOkClick();
    EXPECT_TRUE(mensajes->mensajes.empty()) << mensajes->textos().join('|').toStdString();
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(Uno("select Denominacion, Nif, Memo from Cuentas where CodigoCuentas = '400000960'"),
              "ACEPTADO|B12345674|Nota");
}

// Everything one connection brought until the sender closed it.
QByteArray Recibe(QTcpServer& servidor) {
    // The wait is up to 2 s. "(sin conexión)" makes a missing notice fail its comparison with
    // readable text.
    if (!servidor.hasPendingConnections() && !servidor.waitForNewConnection(2000)) return "(sin conexión)";
    QTcpSocket* s = servidor.nextPendingConnection();
    QByteArray datos;
    // Reading goes on while the sender keeps the connection open or bytes remain buffered. It
    // stops once 2 s pass with no data.
    while (s->state() == QAbstractSocket::ConnectedState || s->bytesAvailable() > 0) {
        if (s->bytesAvailable() == 0 && !s->waitForReadyRead(2000)) break;
        datos += s->readAll();
    }
    // The accepted socket is deleted here, so each call leaves none behind for the next
    // connection.
    delete s;
    return datos;
}

// The columns of Cuentas in the table's order, as the database declares them.
QStringList ColumnasCuentas(fb::Attachment& db) {
    QStringList nombres;
    // Firebird stores unquoted names in upper case and pads the system columns, hence 'CUENTAS'
    // and trim(). rdb$field_position gives the table's column order.
    for (const auto& f : pruebas::Filas(db,
                                        "select trim( rdb$field_name ) from rdb$relation_fields "
                                        "where rdb$relation_name = 'CUENTAS' order by rdb$field_position"))
        nombres << f.front().asString();
    return nombres;
}

TEST_F(EmpresaProveedores, ElAvisoLlevaElProveedorGuardadoAunqueLaListaNoLoMuestre) {
    // With ProveedoresPG on, a save sends the notice to the port in the system ini file.
    Configuracion("ProveedoresPG", "Si");
    QTcpServer servidor;
    // The server listens on loopback on any free port, and that port is what the card is told.
    ASSERT_TRUE(servidor.listen(QHostAddress::LocalHost));
    Puerto(servidor.serverPort());

    // Saved obsolete under a free number below the others: the list starts at 905, the notice
    // still tells of the one saved.
    THPROVEEDORES& f = Nuevo();
    Muestra(f);
    // 900 is free and below 905 and 906. The row is also saved as obsolete, and the reselected
    // list stands on 905, yet the notice must name 900.
    Pon("Codigo", 900);
    Pon("CodigoCuentas", "400000900");
    // The name holds both separators of the notice, "|" and "¦". The checks below show they travel
    // unescaped.
    Pon("Denominacion", "ACME | HERMANOS ¦ CÍA");
    Pon("Nif", "B12345674");
    Pon("DtoComercial", 2.5);
    Pon("Riesgo", 1500);
    Pon("Aniversario", QDateTime(QDate(2026, 1, 31), QTime(0, 0)));
    f.CObsoleto->setCurrentIndex(f.CObsoleto->findText("Si"));
    // A memo of the Windows programs, its line breaks as they were stored.
    Pon("Memo", "Primera línea\r\nSegunda línea");
    f.BOkClick();
    EXPECT_TRUE(mensajes->mensajes.empty()) << mensajes->textos().join('|').toStdString();
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(Cuentas().fieldByName("Codigo").asInteger(), 905);
    EXPECT_EQ(DMFactu().ProveedorBusqueda, 900);

    // Written by hand: every column of the table in its order, empty but for these.
    const QMap<QString, QString> valores{
        {"CODIGO", "900"},
        {"CODIGOCUENTAS", "400000900"},
        {"DENOMINACION", "ACME | HERMANOS ¦ CÍA"},
        {"MASA", "E"},
        {"NIF", "B12345674"},
        {"FORMAPAGO", "1"},
        {"VEROBSERVACIONES", "No"},
        {"DTOCOMERCIAL", "2,5"},
        {"RIESGO", "1500"},
        {"DETALLE", "000900"},
        {"UPUSUARIO", "4"},
        {"UPSTAMP", QString::fromStdString(kHoy)},
        {"TIPOCUENTA", "PRO"},
        {"AUXILIAR", "400000900"},
        {"MEMO", "Primera línea\r\nSegunda línea"},
        {"VISIBLE", "Si"},
        {"RETENCION", "No"},
        {"RECEQUIVALENCIA", "No"},
        {"ANIVERSARIO", "31/01/26"},
        {"TIPONIF", "0"},
        {"EXCLUIR347", "No"},
        {"OBSOLETO", "Si"},
    };
    QStringList elementos;
    // Each element is the column name, U+00A6 "¦", then the value. QMap::value gives an empty text
    // for a column not listed. Elements are joined by "|".
    for (const QString& c : ColumnasCuentas(empresa.db())) elementos << c + QChar(0xA6) + valores.value(c);
    // The text is the database file's name, "#", then the elements, encoded by CodificaWindows.
    // For example, "¦" becomes the single byte 0xA6.
    const QByteArray esperado = ComandosPdf::CodificaWindows("PROVEMPRESA26.FDB#" + elementos.join('|'));
    const QByteArray recibido = Recibe(servidor);
    EXPECT_EQ(recibido, esperado);
    // The separators as bytes: "¦" is 0xA6, the "|" of the name went as it was.
    EXPECT_TRUE(
        recibido.startsWith(QByteArray("PROVEMPRESA26.FDB#CODIGO\xA6"
                                       "900|CODIGOCUENTAS\xA6"
                                       "400000900|"
                                       "DENOMINACION\xA6"
                                       "ACME | HERMANOS \xA6 C\xCD"
                                       "A|")));
    EXPECT_TRUE(recibido.contains(QByteArray("MEMO\xA6Primera l\xEDnea\r\nSegunda l\xEDnea|")));

    // Saving it again is a second connection with the whole notice.
    THPROVEEDORES& g = Edita(900);
    g.BOkClick();
    EXPECT_EQ(g.result(), QDialog::Accepted);
    EXPECT_EQ(Recibe(servidor), esperado);
}

TEST_F(EmpresaProveedores, SinProveedoresPGNoHayConexion) {
    Configuracion("ProveedoresPG", "No");
    QTcpServer servidor;
    ASSERT_TRUE(servidor.listen(QHostAddress::LocalHost));
    Puerto(servidor.serverPort());
    THPROVEEDORES& f = Edita(905);
    f.BOkClick();
    EXPECT_EQ(f.result(), QDialog::Accepted);
    // No connection within 300 ms, and no message either: with the option off nothing is sent.
    EXPECT_FALSE(servidor.waitForNewConnection(300));
    EXPECT_TRUE(mensajes->mensajes.empty()) << mensajes->textos().join('|').toStdString();
}

TEST_F(EmpresaProveedores, SinNadieEscuchandoAvisaYLaFichaSeCierraGrabada) {
    Configuracion("ProveedoresPG", "Si");
    {
        // The server picks a free port and is destroyed at the end of the block, so nothing
        // listens on the port written to the ini.
        QTcpServer libre;
        ASSERT_TRUE(libre.listen(QHostAddress::LocalHost));
        Puerto(libre.serverPort());
    }
    THPROVEEDORES& f = Nuevo();
    Muestra(f);
    Pon("Denominacion", "SIN ESCUCHA");
    Pon("CodigoCuentas", "400000970");
    // The failed notice must not hold the save back for 3 s or more.
    QElapsedTimer reloj;
    reloj.start();
    f.BOkClick();
    EXPECT_LT(reloj.elapsed(), 3000);
    // A refused connection gives one warning, yet the card closes accepted and the row is stored.
    ASSERT_EQ(mensajes->mensajes.size(), 1u);
    EXPECT_EQ(mensajes->mensajes.front().tipo, core::TipoMensaje::Aviso);
    EXPECT_TRUE(mensajes->mensajes.front().texto.startsWith("Aviso Proveedor No Enviado ..."));
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(Uno("select Denominacion, TipoCuenta from Cuentas where CodigoCuentas = '400000970'"), "SIN ESCUCHA|PRO");
}

TEST_F(EmpresaProveedores, PaginasYTeclasDeLaFicha) {
    THPROVEEDORES& f = Nuevo();
    Muestra(f);
    // End goes to "Fin" and its button; "Av.Pag." of both pages too; the process menu by caption.
    f.ENif->setFocus();
    // End jumps to the last page and puts focus on BOk.
    QTest::keyClick(f.ENif, Qt::Key_End);
    EXPECT_EQ(f.PProveedores->currentWidget(), f.TFin);
    EXPECT_EQ(QApplication::focusWidget(), f.BOk);
    // The process menu is driven by caption, and each page puts focus on its first field.
    f.MCProveedores->EjecutaAccion("Comerciales");
    EXPECT_EQ(f.PProveedores->currentWidget(), f.TComerciales);
    EXPECT_EQ(QApplication::focusWidget(), f.EObservaciones1);
    f.BAvanza2->click();
    EXPECT_EQ(f.PProveedores->currentWidget(), f.TFin);
    f.MCProveedores->EjecutaAccion("Fiscales");
    EXPECT_EQ(QApplication::focusWidget(), f.ENif);
    f.BAvanza1->click();
    EXPECT_EQ(f.PProveedores->currentWidget(), f.TFin);
    f.MCProveedores->EjecutaAccion("Observaciones");
    EXPECT_EQ(QApplication::focusWidget(), f.MMemo);

    // Enter in the identifier: cleaned, refused for its letter, the focus kept.
    f.MCProveedores->EjecutaAccion("Fiscales");
    // Enter cleans the dots and dash to "12345678A" before checking the letter. The letter is
    // refused, and focus stays on the field.
    Teclea(f.ENif, "12.345.678-A");
    EXPECT_EQ(mensajes->textos(), QStringList{"Letra Nif Erronea ..."});
    EXPECT_EQ(QApplication::focusWidget(), f.ENif);
    EXPECT_EQ(Cuentas().fieldByName("Nif").asString(), "12345678A");

    // Ctrl+B: the earlier fourth lines over the field; Enter takes the one chosen.
    QTest::keyClick(f.ENif, Qt::Key_B, Qt::ControlModifier);
    EXPECT_EQ(f.PProveedores->currentWidget(), f.TComerciales);
    ASSERT_TRUE(f.CObservaciones4->isVisible());
    EXPECT_EQ(f.CObservaciones4->itemText(0), "");
    const int ruta = f.CObservaciones4->findText("RUTA NORTE");
    ASSERT_GE(ruta, 0);
    f.CObservaciones4->setCurrentIndex(ruta);
    // Enter takes the chosen line into both the field and the edit, then hides the list.
    QTest::keyClick(f.CObservaciones4, Qt::Key_Return);
    EXPECT_FALSE(f.CObservaciones4->isVisible());
    EXPECT_EQ(Cuentas().fieldByName("Obs4").asString(), "RUTA NORTE");
    EXPECT_EQ(f.EObservaciones4->text(), "RUTA NORTE");
    // Escape closes the drop-down only.
    QTest::keyClick(f.EObservaciones4, Qt::Key_B, Qt::ControlModifier);
    ASSERT_TRUE(f.CObservaciones4->isVisible());
    QTest::keyClick(f.CObservaciones4, Qt::Key_Escape);
    EXPECT_FALSE(f.CObservaciones4->isVisible());
    EXPECT_TRUE(f.isVisible());

    // Escape asks about what was typed; No cancels the new row and closes the card.
    mensajes->respuestas = {core::Respuesta::No};
    QTest::keyClick(f.EObservaciones4, Qt::Key_Escape);
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(f.result(), QDialog::Rejected);
    EXPECT_EQ(Cuentas().state(), fb::DataSetState::Browse);

    // On a row being browsed (the summary), Escape does nothing.
    TIBDataGet& c = Cuentas();
    c.close();
    // The dataset is opened in Browse on supplier 905, with no insert or edit.
    c.selectSql = QStringList{"select * from Cuentas where Codigo = 905 and TipoCuenta = 'PRO'"};
    c.Abre();
    formulario = std::make_unique<THPROVEEDORES>();
    THPROVEEDORES& r = *formulario;
    // MuestraDatos is called by name through the meta-object system, so it must be a slot or
    // invokable. It puts the card on the summary page.
    ASSERT_TRUE(QMetaObject::invokeMethod(&r, "MuestraDatos"));
    Muestra(r);
    EXPECT_EQ(r.PProveedores->currentWidget(), r.TabDatos);
    EXPECT_EQ(r.findChild<QLabel*>("DDenominacion")->text(), "PROVEEDOR CINCO");
    QWidget* foco = QApplication::focusWidget();
    // Escape goes to the focused widget, or to the card if nothing has focus. On a browsed row the
    // card stays open.
    QTest::keyClick(foco ? foco : &r, Qt::Key_Escape);
    EXPECT_TRUE(r.isVisible());
}

TEST_F(EmpresaProveedores, ElCampoCunicultorSoloConSuOpcion) {
    TAp().Cunicultor = QStringLiteral("Si");
    THPROVEEDORES& f = Nuevo();
    Muestra(f);
    // isHidden is used because the Nuevo card at the end is never shown, and isVisible would be
    // false for it in any case.
    EXPECT_FALSE(f.CCunicultor->isHidden());
    EXPECT_EQ(f.CCunicultor->currentText(), "Si");
    // Opening an existing supplier that holds none changes nothing of it.
    THPROVEEDORES& e = Edita(905);
    Muestra(e);
    // Index -1: supplier 905 holds no breeder value.
    EXPECT_EQ(e.CCunicultor->currentIndex(), -1);
    e.BOkClick();
    EXPECT_EQ(e.result(), QDialog::Accepted);
    // Cunicultor and Excluir347 stay null after the save.
    EXPECT_EQ(Uno("select Cunicultor, Excluir347 from Cuentas where Codigo = 905"), "null|null");
    TAp().Cunicultor = QStringLiteral("No");
    EXPECT_TRUE(Nuevo().CCunicultor->isHidden());
}

// As the generic search opens it: through the registry by name, on an appended row, its number
// read back from the data module.
TEST_F(EmpresaProveedores, LaBusquedaLaAbrePorElRegistroYLeeElNumeroGuardado) {
    // Whatever was registered before comes back at the end.
    RegistroFormularios::Temporal anterior("THPROVEEDORES", {});
    RegistraTHPROVEEDORES();
    TIBDataGet& c = Cuentas();
    c.close();
    c.selectSql = QStringList{"Select * From Cuentas", "where Codigo is null", "  and TipoCuenta = 'PRO'"};
    c.Abre();
    bool nombres = false;
    // EjecutaModal builds the card by its registered name and hands it to the callback. There the
    // title is set, the row appended and the number enabled, and the widget names the search
    // relies on are checked.
    const int r = RegistroFormularios::instancia().EjecutaModal("THPROVEEDORES", nullptr, [&](QDialog& form) {
        form.setWindowTitle("Altas Proveedores");
        c.Anade();
        form.findChild<QWidget*>("ECodigo")->setEnabled(true);
        nombres = form.findChild<QWidget*>("ECodigoContable") && form.findChild<QWidget*>("EDenominacion") &&
                  form.findChild<QFrame*>("PanelProveedores") && form.findChild<TIBMenuCombo*>("MCProveedores") &&
                  form.findChild<TIBPaginaControlGet*>("PProveedores");
        for (const char* p : {"TFiscales", "TComerciales", "TObservaciones", "TFin", "TabDatos"})
            nombres = nombres && form.findChild<QWidget*>(p);
        // The zero timer fires from the event loop that runs the card modally. The fill and
        // BOkClick happen inside that loop, so the accept ends it and EjecutaModal returns
        // Accepted.
        QTimer::singleShot(0, &form, [&form, &c] {
            c.fieldByName("Denominacion").setString("DESDE LA BUSQUEDA");
            c.fieldByName("CodigoCuentas").setString("400000980");
            static_cast<THPROVEEDORES&>(form).BOkClick();
        });
    });
    EXPECT_TRUE(nombres);
    EXPECT_EQ(r, QDialog::Accepted);
    EXPECT_EQ(QString(DMFactu().CuentaBusqueda), "400000980");
    // The saved number is read back from the data module, as the search does, and it must find the
    // row just saved.
    EXPECT_EQ(Uno(QString("select Denominacion from Cuentas where Codigo = %1").arg(DMFactu().ProveedorBusqueda)),
              "DESDE LA BUSQUEDA");
}

TEST_F(EmpresaProveedores, ImagenesDeLaFicha) {
    TAp().Cunicultor = QStringLiteral("Si");
    // Supplier 905 is filled on every page, so each picture shows filled fields.
    empresa.ejecuta(
        "update Cuentas set Nif = 'B12345674', Direccion = 'MAYOR', Numero = '12', Postal = '46001', "
        "Poblacion = 'VALENCIA', Provincia = 'VALENCIA', Pais = 'ESPAÑA', Telefono = '961234567', "
        "EMail = 'compras@cinco.es', Contacto = 'ANA', ClaveVia = 'CL', FormaPago = 902, "
        "DtoComercial = 2.5, CuentaBanco = '0123456789', EntidadBanco = '2100', "
        "SucursalBanco = '0418', DigitoControl = '45', DirEnvio = 'POLIGONO SUR 4', "
        "Obs1 = 'ENTREGAS POR LA MAÑANA', Memo = 'Servir siempre antes de las diez.' "
        "where Codigo = 905");
    THPROVEEDORES& f = Edita(905);
    Muestra(f);
    for (const auto& [pagina, nombre] :
         {std::pair{f.TFiscales, "ProveedoresFiscales"}, std::pair{f.TComerciales, "ProveedoresComerciales"},
          std::pair{f.TObservaciones, "ProveedoresObservaciones"}, std::pair{f.TFin, "ProveedoresFin"},
          std::pair{f.TabDatos, "ProveedoresDatos"}}) {
        f.PProveedores->setCurrentWidget(pagina);
        // Only checks that each page gave a picture. Its content is for a person to look at.
        EXPECT_FALSE(pruebas::Captura(f, nombre).isEmpty());
    }
}

}  // namespace
