// The users form on a copy of the template company: new users and their codes, the checks of the
// save, the passwords as stored (hashed, the mail one protected, an empty field keeping either on
// a change), the till, warehouse and agent lists, a save the database refuses, the keys of the
// form, and a picture of it for a person to look at.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProcesos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMTablas.h"
#include "ClienteServidor/Facturacion/schema/PalabraPaso.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "ClienteServidor/Facturacion/shell/ReglasUsuarios.h"
#include "ClienteServidor/Facturacion/shell/THUSUARIOS.h"
#include "IBObjetos/core/SecretoProtegido.h"
#include "IBObjetos/core/PreguntaSalida.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/ui/TCombo2011.h"
#include "IBObjetos/ui/TIBBoton.h"
#include "IBObjetos/ui/TIBDBComboGet.h"
#include "IBObjetos/ui/TIBEditGet.h"
#include "IBObjetos/ui/TIBGet.h"
#include "IBObjetos/ui/TIBPaginaControlGet.h"
#include "tests/support/FilasPrueba.h"
#include "tests/support/ModulosPrueba.h"

namespace {

// An unset or empty DALMURO_CAPTURAS falls back to the folder of the test program.
QString CarpetaCapturas() {
    const QString propia = qEnvironmentVariable("DALMURO_CAPTURAS");
    return propia.isEmpty() ? QCoreApplication::applicationDirPath() : propia;
}

// The code-tables screen's side: the users dataset open, one warehouse and one agent beside
// those of the template, and the form as that screen opens it.
class EmpresaUsuarios : public pruebas::ConModulosEmpresa {
protected:
    // EdicionCompleta 0 keeps the till, warehouse and agent lists in view. Warehouse 905 and agent
    // 907 give those lists codes to choose. The users dataset must be open before any form
    // prepares a row on it.
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        TAp().EdicionCompleta = 0;
        empresa.ejecuta("insert into Almacenes (CodigoAlmacenes, Denominacion) values (905, 'ALMACEN NORTE')");
        empresa.ejecuta("insert into Representantes (CodigoRepresentantes, Denominacion) values (907, 'AGENTE SIETE')");
        Usuarios().Abre();
    }
    void TearDown() override {
        // The form is destroyed before the base teardown, while the modules and database it uses
        // still exist.
        formulario.reset();
        ConModulosEmpresa::TearDown();
    }

    // The form and the tests work on this one shared dataset, so the tests read the form's row
    // state from it.
    TIBDataGet& Usuarios() { return DMTablas().FUsuarios; }

    // Each call destroys the previous form. An alta puts the dataset in Insert, and a change needs
    // a current row to edit. FormActivate fills the lists as they are when the form is shown.
    THUSUARIOS& Abre(bool alta) {
        formulario = std::make_unique<THUSUARIOS>();
        if (alta)
            formulario->PreparaAlta();
        else
            EXPECT_TRUE(formulario->PreparaCambio());
        formulario->FormActivate();
        return *formulario;
    }

    // One value read back as another station would.
    QString Uno(const QString& sql) {
        const auto filas = pruebas::Filas(empresa.db(), sql);
        return filas.empty() ? QString("sin filas") : filas.front().front().asString();
    }
    int Cuenta(const QString& donde) { return Uno("select count(*) from Usuarios where " + donde).toInt(); }

    // Writes straight to the dataset field and bypasses the form's widgets.
    void Pon(const char* campo, const QString& valor) { Usuarios().fieldByName(campo).setString(valor); }

    // A second user as an earlier save left it: password "Vieja", mail password protected.
    void UsuarioDos() {
        // The row is inserted directly in the database, so the dataset is reopened to see it and
        // then positioned on code 2, which a change edits.
        pruebas::InsertaFila(empresa.db(), "Usuarios",
                             {{"CodigoUsuarios", 2},
                              {"Denominacion", "CAJERO"},
                              {"PalabraPaso", esquema::CifraPalabraPaso("Vieja")},
                              {"Nivel", "Venta Mostrador"},
                              {"PalabraPasoMail", core::SecretoProtegido::Protege("CorreoViejo")},
                              {"Almacen", 905},
                              {"Caja", 3},
                              {"Colaborador", 907}});
        Usuarios().close();
        Usuarios().Abre();
        // A failed ASSERT returns only from this helper, and the calling test goes on.
        ASSERT_TRUE(Usuarios().locate("CodigoUsuarios", fb::Value(2)));
    }

    std::unique_ptr<THUSUARIOS> formulario;
};

TEST_F(EmpresaUsuarios, UnAltaConElCodigoVacioTomaElSiguienteYGuardaLaPalabraPasoCifrada) {
    THUSUARIOS& f = Abre(true);
    EXPECT_EQ(f.windowTitle(), "Altas Usuarios ...");
    EXPECT_EQ(Usuarios().state(), fb::DataSetState::Insert);
    EXPECT_TRUE(f.ECodigo->isEnabled());
    // Leaving an empty code proposes the next free one. The template holds user 1, so the new user
    // gets 2.
    f.ECodigoExit2();
    EXPECT_EQ(Usuarios().fieldByName("CodigoUsuarios").asInteger(), 2);

    Pon("Denominacion", "VENDEDORA");
    f.EPalabraPaso->setText("Secreta");
    f.EPalabraPasoMail->setText("CorreoNuevo1");
    f.CCaja->setCurrentIndex(f.CCaja->findText("4"));
    // ListaCodigos runs parallel to the combo items, so the index of a code is the index of its
    // item.
    f.CAlmacen->setCurrentIndex(static_cast<int>(f.CAlmacen->ListaCodigos.indexOf("905")));
    f.CColaboradores->setCurrentIndex(static_cast<int>(f.CColaboradores->ListaCodigos.indexOf("907")));
    f.BOkClick();
    EXPECT_TRUE(mensajes->mensajes.empty()) << mensajes->textos().join('|').toStdString();
    EXPECT_EQ(f.result(), QDialog::Accepted);

    const QString guardada = Uno("select PalabraPaso from Usuarios where CodigoUsuarios = 2");
    EXPECT_TRUE(esquema::EsPalabraPasoCifrada(guardada));
    // The check ignores case: all three spellings match the hash stored for "Secreta".
    for (const char* p : {"Secreta", "SECRETA", "secreta"}) EXPECT_TRUE(esquema::CompruebaPalabraPaso(p, guardada));
    EXPECT_FALSE(esquema::CompruebaPalabraPaso("Otra", guardada));
    const QString mail = Uno("select PalabraPasoMail from Usuarios where CodigoUsuarios = 2");
    EXPECT_TRUE(core::SecretoProtegido::EsProtegido(mail));
    // The stored mail password is the protected form, not the typed text, and only Desprotege
    // gives it back.
    EXPECT_FALSE(mail.contains("CorreoNuevo1"));
    EXPECT_EQ(core::SecretoProtegido::Desprotege(mail), "CorreoNuevo1");
    // Textos joins each row's columns with '|'.
    EXPECT_EQ(pruebas::Textos(empresa.db(),
                              "select Denominacion, Caja, Almacen, Colaborador from Usuarios "
                              "where CodigoUsuarios = 2"),
              pruebas::FilasTexto{"VENDEDORA|4|905|907"});

    // The shared dataset reopened from the saved user on, and that user remembered as the top.
    EXPECT_EQ(Usuarios().state(), fb::DataSetState::Browse);
    EXPECT_EQ(Usuarios().fieldByName("CodigoUsuarios").asInteger(), 2);
    // After the save the dataset is back in Browse on the saved user, and TopePrimero holds its
    // code as text.
    EXPECT_EQ(Usuarios().TopePrimero, "2");

    // A new user with nothing typed gets the empty password, which the login takes.
    Abre(true);
    formulario->ECodigoExit2();
    EXPECT_EQ(Usuarios().fieldByName("CodigoUsuarios").asInteger(), 3);
    Pon("Denominacion", "SIN CLAVE");
    formulario->BOkClick();
    const QString vacia = Uno("select PalabraPaso from Usuarios where CodigoUsuarios = 3");
    // An empty password is still stored as a hash that verifies against "". The mail password
    // stays null, which coalesce shows as 'null'.
    EXPECT_TRUE(esquema::CompruebaPalabraPaso("", vacia));
    EXPECT_EQ(Uno("select coalesce(PalabraPasoMail, 'null') from Usuarios where CodigoUsuarios = 3"), "null");
}

TEST_F(EmpresaUsuarios, LosCodigosYLasComprobacionesDelGrabado) {
    struct Caso {
        const char* que;
        const char* codigo;  // typed before leaving the field
        const char* denominacion;
        bool saleBien;  // leaving the code field
        const char* codigoTrasSalir;
        const char* mensajeGrabar;
    };
    // Leaving code 1 is refused and the 1 stays. "0" is replaced by the next code, 2, and 57 is
    // kept. The save then fails on the duplicate code or, for the other two, on the empty name.
    const Caso casos[] = {
        {"existente", "1", "OTRO", false, "1", "Codigo Usuario Ya Existe ..."},
        {"cero", "0", "", true, "2", "Nombre Usuario InCorrecto ..."},
        {"nuevo", "57", "", true, "57", "Nombre Usuario InCorrecto ..."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        mensajes->limpia();
        THUSUARIOS& f = Abre(true);
        Pon("CodigoUsuarios", c.codigo);
        Pon("Denominacion", c.denominacion);
        f.ECodigoExit2();
        EXPECT_EQ(mensajes->textos(), c.saleBien ? QStringList{} : QStringList{"Usuario ya Existe ..."});
        EXPECT_EQ(Usuarios().fieldByName("CodigoUsuarios").asString(), c.codigoTrasSalir);
        mensajes->limpia();
        f.BOkClick();
        EXPECT_EQ(mensajes->textos(), QStringList{c.mensajeGrabar});
        EXPECT_EQ(mensajes->mensajes.front().tipo, core::TipoMensaje::Error);
        // Refused: the form stays open on the new row, nothing written.
        EXPECT_EQ(Usuarios().state(), fb::DataSetState::Insert);
        EXPECT_EQ(Usuarios().fieldByName("Denominacion").asString(), c.denominacion);
        EXPECT_EQ(f.PUsuarios->currentWidget(), f.TGeneral);
        // Only the template's user 1 remains, so no refused save wrote a row.
        EXPECT_EQ(Cuenta("CodigoUsuarios <> 1"), 0);
    }

    // A code left empty by the time of the save.
    mensajes->limpia();
    Abre(true);
    Pon("Denominacion", "ALGUIEN");
    formulario->BOkClick();
    // With no ECodigoExit2 call the code is still empty, and the save refuses it with its own
    // message.
    EXPECT_EQ(mensajes->textos(), QStringList{"Código Usuario InCorrecto ..."});
    EXPECT_EQ(Cuenta("CodigoUsuarios <> 1"), 0);
}

TEST_F(EmpresaUsuarios, UnCambioConLosCamposVaciosConservaLasPalabrasPasoGuardadas) {
    UsuarioDos();
    const QString clave = Uno("select PalabraPaso from Usuarios where CodigoUsuarios = 2");
    const QString mail = Uno("select PalabraPasoMail from Usuarios where CodigoUsuarios = 2");
    THUSUARIOS& f = Abre(false);
    EXPECT_EQ(f.windowTitle(), "Mantenimiento Usuarios ...");
    EXPECT_EQ(Usuarios().state(), fb::DataSetState::Edit);
    EXPECT_FALSE(f.ECodigo->isEnabled());
    // Never the stored hash or secret on screen: empty fields that say what empty means.
    EXPECT_TRUE(f.EPalabraPaso->text().isEmpty());
    EXPECT_TRUE(f.EPalabraPasoMail->text().isEmpty());
    EXPECT_FALSE(f.EPalabraPaso->placeholderText().isEmpty());
    EXPECT_FALSE(f.EPalabraPasoMail->placeholderText().isEmpty());
    EXPECT_EQ(f.CCaja->currentText(), "3");
    EXPECT_EQ(f.CColaboradores->CodigoSeleccionado(), "907");
    EXPECT_EQ(f.ENivel->currentText(), "Venta Mostrador");

    Pon("Denominacion", "CAJERO MAÑANA");
    f.BOkClick();
    EXPECT_TRUE(mensajes->mensajes.empty()) << mensajes->textos().join('|').toStdString();
    // A change that leaves both fields empty writes back exactly the stored hash and protected
    // value.
    EXPECT_EQ(Uno("select PalabraPaso from Usuarios where CodigoUsuarios = 2"), clave);
    EXPECT_EQ(Uno("select PalabraPasoMail from Usuarios where CodigoUsuarios = 2"), mail);
    EXPECT_EQ(core::SecretoProtegido::Desprotege(mail), "CorreoViejo");
    EXPECT_EQ(pruebas::Textos(empresa.db(),
                              "select Denominacion, Caja, Colaborador from Usuarios "
                              "where CodigoUsuarios = 2"),
              pruebas::FilasTexto{"CAJERO MAÑANA|3|907"});
    // Two rows in all: the change updated user 2 and inserted nothing.
    EXPECT_EQ(Cuenta("1 = 1"), 2);

    // Typed ones replace them.
    ASSERT_TRUE(Usuarios().locate("CodigoUsuarios", fb::Value(2)));
    THUSUARIOS& g = Abre(false);
    g.EPalabraPaso->setText("nueva");
    g.EPalabraPasoMail->setText("CorreoNuevo");
    g.BOkClick();
    const QString nueva = Uno("select PalabraPaso from Usuarios where CodigoUsuarios = 2");
    // The typed "nueva" is hashed anew; "NUEVA" matches it and the old "Vieja" no longer does.
    EXPECT_TRUE(esquema::CompruebaPalabraPaso("NUEVA", nueva));
    EXPECT_FALSE(esquema::CompruebaPalabraPaso("Vieja", nueva));
    EXPECT_EQ(core::SecretoProtegido::Desprotege(Uno("select PalabraPasoMail from Usuarios where CodigoUsuarios = 2")),
              "CorreoNuevo");
}

TEST_F(EmpresaUsuarios, ElAlmacenSoloSeElijeConVariosAlmacenes) {
    // One warehouse (NumeroAlmacenes 0): the row's warehouse is not offered, and 0 is saved.
    for (const int numero : {0, 2}) {
        SCOPED_TRACE(numero);
        UsuarioDos();
        // With 0 warehouses the save stores 0 in place of the user's 905; with 2 warehouses it
        // keeps 905.
        TAp().NumeroAlmacenes = static_cast<quint16>(numero);
        THUSUARIOS& f = Abre(false);
        EXPECT_EQ(f.CAlmacen->itemText(0), "Ninguno");
        f.BOkClick();
        EXPECT_EQ(Uno("select Almacen from Usuarios where CodigoUsuarios = 2"), numero == 0 ? "0" : "905");
        // The row is deleted so that UsuarioDos can insert user 2 again in the next pass.
        empresa.ejecuta("delete from Usuarios where CodigoUsuarios = 2");
    }
}

TEST_F(EmpresaUsuarios, UnGrabadoQueLaBaseRechazaDejaLaFilaComoEstaba) {
    // A database the version adjustment has not widened yet: the protected mail password does not
    // fit its old width.
    DMFactu().DataFactu.disconnect();
    empresa.ejecuta("alter table Usuarios drop PalabraPasoMail");
    empresa.ejecuta("alter table Usuarios add PalabraPasoMail varchar( 50 )");
    Conecta();
    Usuarios().Abre();
    THUSUARIOS& f = Abre(true);
    f.ECodigoExit2();
    Pon("Denominacion", "CORREO LARGO");
    f.EPalabraPasoMail->setText("UnaClaveDeCorreoLarga");
    f.BOkClick();
    // Exactly one error message. The dialog stays unaccepted, no row is written, and the typed row
    // and field survive for a retry.
    ASSERT_EQ(mensajes->mensajes.size(), 1u);
    EXPECT_EQ(mensajes->mensajes[0].tipo, core::TipoMensaje::Error);
    EXPECT_NE(f.result(), QDialog::Accepted);
    EXPECT_EQ(Cuenta("CodigoUsuarios = 2"), 0);
    EXPECT_EQ(Usuarios().state(), fb::DataSetState::Insert);
    EXPECT_EQ(Usuarios().fieldByName("Denominacion").asString(), "CORREO LARGO");
    EXPECT_EQ(f.EPalabraPasoMail->text(), "UnaClaveDeCorreoLarga");

    // The adjustment widens the column, and the same save goes through.
    formulario.reset();
    // The form is closed and the pending insert undone before the adjustment works on the table.
    Usuarios().Deshace();
    DMProcesos().EnsanchaColumnas(999);
    // Reads the column's declared length from the Firebird system tables after the adjustment.
    EXPECT_EQ(Uno("select f.RDB$FIELD_LENGTH from RDB$RELATION_FIELDS r join RDB$FIELDS f "
                  "on f.RDB$FIELD_NAME = r.RDB$FIELD_SOURCE where r.RDB$RELATION_NAME = 'USUARIOS' "
                  "and r.RDB$FIELD_NAME = 'PALABRAPASOMAIL'"),
              "200");
    // The program starts again after an adjustment.
    Conecta();
    Usuarios().Abre();
    THUSUARIOS& g = Abre(true);
    g.ECodigoExit2();
    Pon("Denominacion", "CORREO LARGO");
    g.EPalabraPasoMail->setText("UnaClaveDeCorreoLarga");
    mensajes->limpia();
    g.BOkClick();
    EXPECT_TRUE(mensajes->mensajes.empty()) << mensajes->textos().join('|').toStdString();
    EXPECT_EQ(core::SecretoProtegido::Desprotege(Uno("select PalabraPasoMail from Usuarios where CodigoUsuarios = 2")),
              "UnaClaveDeCorreoLarga");

    // A mail password whose protected form would not fit even the wide column is refused first.
    Abre(true);
    formulario->ECodigoExit2();
    Pon("Denominacion", "DEMASIADO");
    // The length limit is raised to 200 so that the 120 characters reach the field without being
    // cut.
    formulario->EPalabraPasoMail->setMaxLength(200);
    formulario->EPalabraPasoMail->setText(QString(120, 'x'));
    mensajes->limpia();
    formulario->BOkClick();
    // The check runs before the database: the protected form of 120 characters would not fit in
    // 200, and no row is written.
    EXPECT_EQ(mensajes->textos(), QStringList{"Password Mail demasiado larga ..."});
    EXPECT_EQ(Cuenta("CodigoUsuarios = 3"), 0);
}

TEST_F(EmpresaUsuarios, LasTeclasYLosBotonesDelFormulario) {
    THUSUARIOS& f = Abre(true);
    f.show();
    QApplication::setActiveWindow(&f);
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    f.ECodigo->setFocus();
    // The page tabs are hidden, so pages change only through keys and actions.
    EXPECT_EQ(f.PUsuarios->tabBar()->isVisible(), false);
    EXPECT_EQ(f.ENivel->itemText(0), "Administrador");
    EXPECT_EQ(f.ENivel->count(), 12);
    EXPECT_EQ(f.CCaja->count(), 10);

    // Enter on the empty code moves on and the code is proposed.
    QTest::keyClick(f.ECodigo, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), f.EDenominacion);
    EXPECT_EQ(f.ECodigo->text(), "2");
    QTest::keyClicks(f.EDenominacion, "TECLADO");
    QTest::keyClick(f.EDenominacion, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), f.EPalabraPaso);
    QTest::keyClicks(f.EPalabraPaso, "abc");
    EXPECT_EQ(f.EPalabraPaso->echoMode(), QLineEdit::Password);
    // SpeedButton3 switches the password field between hidden and plain text.
    f.SpeedButton3->click();
    EXPECT_EQ(f.EPalabraPaso->echoMode(), QLineEdit::Normal);
    f.SpeedButton3->click();
    EXPECT_EQ(f.EPalabraPaso->echoMode(), QLineEdit::Password);

    // The pickers write the chosen program's path; a cancelled dialog leaves the field alone.
    QStringList titulos;
    QString elegido = "/usr/bin/libreoffice";
    // EligeFichero replaces the file dialog; an empty path means cancelled.
    f.EligeFichero = [&](QWidget*, const QString& titulo) {
        titulos << titulo;
        return elegido;
    };
    f.SpeedButton1->click();
    elegido = "/usr/bin/gnumeric";
    f.SpeedButton2->click();
    elegido.clear();
    // The cancelled third pick leaves Word at the libreoffice path; SpeedButton1 fills Word and
    // SpeedButton2 fills Excel.
    f.SpeedButton1->click();
    EXPECT_EQ(titulos, QStringList(3, "Abrir Fichero"));
    EXPECT_EQ(Usuarios().fieldByName("Word").asString(), "/usr/bin/libreoffice");
    EXPECT_EQ(Usuarios().fieldByName("Excel").asString(), "/usr/bin/gnumeric");

    // End: the save page with the focus on "Grabar"; the menu's "Generales" comes back.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
    EXPECT_EQ(f.PUsuarios->currentWidget(), f.TFin);
    EXPECT_EQ(QApplication::focusWidget(), f.BOk);
    f.AGenerales->trigger();
    EXPECT_EQ(f.PUsuarios->currentWidget(), f.TGeneral);
    EXPECT_EQ(QApplication::focusWidget(), f.EPalabraPaso);
    f.grab().save(CarpetaCapturas() + "/Usuarios.png");

    f.AFin->trigger();
    // Space presses the focused BOk, which saves and hides the form. The typed "abc" then matches
    // as "ABC".
    QTest::keyClick(f.BOk, Qt::Key_Space);
    EXPECT_TRUE(mensajes->mensajes.empty()) << mensajes->textos().join('|').toStdString();
    EXPECT_FALSE(f.isVisible());
    EXPECT_TRUE(esquema::CompruebaPalabraPaso("ABC", Uno("select PalabraPaso from Usuarios where CodigoUsuarios = 2")));
    EXPECT_EQ(Uno("select Denominacion || '|' || Word from Usuarios where CodigoUsuarios = 2"),
              "TECLADO|/usr/bin/libreoffice");
}

TEST_F(EmpresaUsuarios, EscapeDeshaceLaFilaYCierra) {
    UsuarioDos();
    THUSUARIOS& f = Abre(false);
    f.show();
    QApplication::setActiveWindow(&f);
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    f.EDenominacion->setFocus();
    QTest::keyClicks(f.EDenominacion, " CAMBIADO");
    // Typing pending: Escape asks; "Cancelar" stays with it, "No" drops it and leaves.
    mensajes->respuestas = {core::Respuesta::Cancel};
    QTest::keyClick(f.EDenominacion, Qt::Key_Escape);
    EXPECT_EQ(mensajes->textos(), QStringList{core::TextoPreguntaSalida()});
    EXPECT_TRUE(f.isVisible());
    EXPECT_TRUE(f.EDenominacion->text().endsWith(" CAMBIADO"));
    mensajes->respuestas = {core::Respuesta::No};
    QTest::keyClick(f.EDenominacion, Qt::Key_Escape);
    // "No" drops the typed change: the dataset returns to Browse and the stored name is still
    // "CAJERO".
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(f.result(), QDialog::Rejected);
    EXPECT_EQ(Usuarios().state(), fb::DataSetState::Browse);
    EXPECT_EQ(Uno("select Denominacion from Usuarios where CodigoUsuarios = 2"), "CAJERO");
}

TEST_F(EmpresaUsuarios, SeAbreDesdeElRegistroYLaEdicionLaboratorioOcultaLasListas) {
    RegistraTHUSUARIOS();
    ASSERT_TRUE(RegistroFormularios::instancia().Existe("THUSUARIOS"));
    // EdicionCompleta 1 hides the till, warehouse and agent lists and leaves the name field in
    // view.
    TAp().EdicionCompleta = 1;
    bool oculto = false;
    const int r = RegistroFormularios::instancia().EjecutaModal("THUSUARIOS", nullptr, [&](QDialog& d) {
        auto& f = static_cast<THUSUARIOS&>(d);
        f.PreparaAlta();
        // The zero-delay timer runs only once the modal loop is running and the form is shown. It
        // checks visibility there and then closes the form with Escape.
        QTimer::singleShot(0, &f, [&f, &oculto] {
            oculto = !f.CAlmacen->isVisible() && !f.CCaja->isVisible() && !f.CColaboradores->isVisible() &&
                     f.EDenominacion->isVisible();
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &f, Qt::Key_Escape);
        });
    });
    // Escape with nothing typed closes the form as Rejected, undoes the insert and writes no row.
    EXPECT_EQ(r, QDialog::Rejected);
    EXPECT_TRUE(oculto);
    EXPECT_EQ(Usuarios().state(), fb::DataSetState::Browse);
    EXPECT_EQ(Cuenta("CodigoUsuarios <> 1"), 0);
    // Unregistering leaves the registry without THUSUARIOS for the later tests.
    RegistroFormularios::instancia().Quita("THUSUARIOS");
}

// The picture a person looks at: a change of a user with every list in view.
TEST_F(EmpresaUsuarios, Captura) {
    UsuarioDos();
    THUSUARIOS& f = Abre(false);
    f.show();
    QApplication::setActiveWindow(&f);
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    f.EDenominacion->setFocus();
    // The save result is checked, so a folder that cannot be written fails the test.
    EXPECT_TRUE(f.grab().save(CarpetaCapturas() + "/UsuariosCambio.png"));
    // AFin shows the last page so that it can be captured too.
    f.AFin->trigger();
    EXPECT_TRUE(f.grab().save(CarpetaCapturas() + "/UsuariosFin.png"));
}

}  // namespace
