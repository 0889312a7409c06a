// The company data form on a copy of the template company: the defaults an empty company shows,
// Ok writing every item of the page loaded (and nothing of a page never loaded), the SMS password
// kept protected, the tax office and epigraph lists and their Ctrl+B search, the mail-domain
// warning, the page cycle, the scanned papers hidden without FactorLC, a refused save keeping the
// window open, and the menus' steps opening both modes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTest>
#include <QToolButton>
#include <memory>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/shell/MenuPrincipal.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "ClienteServidor/Facturacion/utilidades/PestanaEscaner.h"
#include "ClienteServidor/Facturacion/utilidades/THEMPRESAS.h"
#include "ClienteServidor/Facturacion/utilidades/THVARIOSFACTURACION.h"
#include "IBObjetos/core/PreguntaSalida.h"
#include "IBObjetos/core/SecretoProtegido.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBFunciones.h"
#include "IBObjetos/ui/TIBBoton.h"
#include "IBObjetos/ui/TIBEditGet.h"
#include "IBObjetos/ui/TIBPaginaControlGet.h"
#include "IBObjetos/ui/TIBXComboGet.h"
#include "tests/support/CapturasPrueba.h"
#include "tests/support/FilasPrueba.h"
#include "tests/support/ModulosPrueba.h"

namespace {

using Modo = ReglasEmpresas::Modo;

class EmpresaDatosEmpresa : public pruebas::ConModulosEmpresa {
protected:
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        // An empty company: none of the form's items stored.
        QStringList items;
        // Deletes every item listed for both modes, so that both pages load their defaults.
        for (Modo m : {Modo::Dalmuro, Modo::Kestrima})
            for (const auto& i : ReglasEmpresas::Items(m)) items << "'" + i.Item + "'";
        empresa.ejecuta("delete from Configuracion where CodigoItem in (" + items.join(',') + ")");
        // With FactorLC at "Si", the scanned-paper controls are shown; one test switches it to
        // "No".
        OpCompras().FactorLC = "Si";
    }
    void TearDown() override {
        // The form is destroyed before the base fixture's teardown runs.
        forma.reset();
        ConModulosEmpresa::TearDown();
    }

    // The form as the menu leaves it before showing it.
    THEMPRESAS& Abre(Modo modo, const QString& listas = QString()) {
        // Each call destroys the previous form, so a reference from an earlier Abre must not be
        // used after the next one.
        forma = std::make_unique<THEMPRESAS>();
        // The lists are loaded before the page, so loaded names can select their entries.
        if (!listas.isEmpty()) forma->CargaListas(listas);
        // Edit mark 1: without it, Ok closes without writing.
        forma->PonEdicion(1);
        // Only the page that was loaded gets written. Kestrima switches to the laboratory page
        // before loading it.
        if (modo == Modo::Kestrima) {
            forma->PEmpresa->setCurrentWidget(forma->TabKestrima);
            forma->CargaKestrima();
        } else {
            forma->CargaDalmuro();
        }
        return *forma;
    }
    // "USUARIO|valor" of the item's one row (an empty value is stored as null); "(ninguno)".
    std::string Item(const QString& item) {
        // Coalesce turns a null value into "", so an empty item reads "SYSDBA|". If more than one
        // row comes back, the check fails but the first row is still returned.
        const auto filas = pruebas::Textos(empresa.db(), "select Usuario, Coalesce(ValorItem, '') from Configuracion "
                                                         "where CodigoItem = '" + item + "'");
        if (filas.empty()) return "(ninguno)";
        EXPECT_EQ(filas.size(), 1u) << item.toStdString();
        return filas.front();
    }
    // "Admon.Tab" and "Epigrafe.Tab" in a folder of the test's; the folder.
    QString Listas() {
        const QString carpeta = empresa.carpeta().fichero("programa");
        QDir().mkpath(carpeta);
        // ASSERT_TRUE in this lambda ends only the lambda. Listas still returns the folder.
        const auto escribe = [&](const char* nombre, const QByteArray& datos) {
            QFile f(carpeta + "/" + nombre);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(datos);
        };
        // Each line is a five-character code followed by a name. The second line starts with a
        // blank, so it must be skipped. The third and fourth carry Latin-1 letters, read back as Ó
        // and ó.
        escribe("Admon.Tab",
                "28001ADMINISTRACION DE MADRID-CENTRO\r\n"
                " comentario que no es una entrada\r\n"
                "08002ADMINISTRACI\xd3N DE BARCELONA\r\n"
                "28003Administraci\xf3n Madrid-Retiro\r\n");
        // The first character is the key, the next four the epigraph, then the name.
        // "16531COMERCIO..." gives key 1 and epigraph 6531.
        escribe("Epigrafe.Tab", "16531COMERCIO MENOR FERRETERIA\n26591COMERCIO MENOR OTROS\n");
        return carpeta;
    }
    // Reads a combo's current text or a line edit's text. No other widget kind is handled.
    static QString Texto(const QWidget* w) {
        if (auto* l = qobject_cast<const TIBXComboGet*>(w)) return l->currentText();
        return qobject_cast<const QLineEdit*>(w)->text();
    }

    std::unique_ptr<THEMPRESAS> forma;
};

TEST_F(EmpresaDatosEmpresa, EmpresaVaciaMuestraPuertosYPrimeraEntradaYOkGrabaCadaItem) {
    THEMPRESAS& f = Abre(Modo::Dalmuro);
    EXPECT_EQ(f.PaginaActual(), "TabDalmuro");
    // The tab bar is hidden; the pages are changed with BAvPag.
    EXPECT_TRUE(f.PEmpresa->tabBar()->isHidden());
    EXPECT_EQ(f.EPuertoPop3->text(), "110");
    EXPECT_EQ(f.EPuertoSMTP->text(), "25");
    // Every combo among the items must start on its first entry.
    for (const auto& i : ReglasEmpresas::Items(Modo::Dalmuro)) {
        if (auto* l = qobject_cast<TIBXComboGet*>(f.Control(i.Control))) {
            EXPECT_EQ(l->currentIndex(), 0) << i.Control.toStdString();
        }
    }
    // Without the lists' files the lists hold their empty entry alone.
    EXPECT_EQ(f.CCodigos->count(), 1);
    EXPECT_EQ(f.CEpigrafes[3]->count(), 1);
    pruebas::Captura(f, "THEMPRESAS_Empresa");

    f.BOkClick();
    EXPECT_EQ(f.result(), int(QDialog::Accepted));
    EXPECT_TRUE(mensajes->textos().isEmpty());
    for (const auto& i : ReglasEmpresas::Items(Modo::Dalmuro)) {
        // Expected value: user SYSDBA and an empty value, except for the two ports (110, 25) and
        // items whose first entry is "No". An item with entries {"No","Si"} gives "SYSDBA|No".
        std::string esperado = "SYSDBA|";
        if (i.Item == "PUERTOPOP3") esperado += "110";
        if (i.Item == "PUERTOSMTP") esperado += "25";
        if (i.Entradas.size() && i.Entradas.first() == "No") esperado += "No";
        EXPECT_EQ(Item(i.Item), esperado) << i.Item.toStdString();
    }
    // The laboratory page was never loaded: nothing of it is written.
    for (const char* i : {"FAXEMPRESA", "RESPONSABLEEMPRESA", "LICENCIAEMPRESA"}) EXPECT_EQ(Item(i), "(ninguno)") << i;
}

TEST_F(EmpresaDatosEmpresa, LoTecleadoSeGrabaYVuelveConLaPasswordProtegida) {
    // A company list already in the shared folder must be deleted by the save (checked further
    // on).
    const QString listaEmpresas = TIBFunciones::MisCompartidos() + "Empresas.Txt";
    {
        QFile f(listaEmpresas);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("VIEJA|EMPRESA26.FDB|0\n");
    }
    THEMPRESAS& f = Abre(Modo::Dalmuro, Listas());
    const std::vector<std::pair<const char*, const char*>> tecleado = {
        {"ENombreEmpresa", "FERRETERIA LA TUERCA S.L."}, {"ENif", "B12345678"},   {"EPuertoSMTP", "587"},
        {"EAutentificacionServidor", "Si"},              {"CClave", "AV"},        {"EDireccion", "DEL PUERTO"},
        {"CAlmacenes", "3"},                             {"EPasswordSMS", "Clave Sms"}, {"CDevolucionMensual", "Si"},
        {"CCodigos", "Administración Madrid-Retiro"},    {"ETributaria", "28003"}, {"EClave2", "1"},
        {"EEpigrafe2", "6531"},                          {"EPorPoderNIf3", "12345678Z"}, {"EPorPoderFecha1", "01/02/20"},
        {"EApellido2PersonaFisica", "GARCÍA"},
    };
    // Combos are set by finding the text. If findText gives -1, no entry is selected, and the
    // ASSERT catches that.
    for (const auto& [control, valor] : tecleado) {
        QWidget* w = f.Control(control);
        if (auto* l = qobject_cast<TIBXComboGet*>(w))
            l->setCurrentIndex(l->findText(valor));
        else
            qobject_cast<QLineEdit*>(w)->setText(valor);
        // The literals are UTF-8 ("GARCÍA", "Administración"), so they are compared through
        // fromUtf8.
        ASSERT_EQ(Texto(w), QString::fromUtf8(valor)) << control;
    }
    EXPECT_EQ(f.EPasswordSMS->echoMode(), QLineEdit::Password);
    f.BOkClick();
    ASSERT_EQ(f.result(), int(QDialog::Accepted)) << mensajes->textos().join('\n').toStdString();

    EXPECT_EQ(Item("NOMBREEMPRESA"), "SYSDBA|FERRETERIA LA TUERCA S.L.");
    EXPECT_EQ(Item("NUMEROALMACENES"), "SYSDBA|3");
    EXPECT_EQ(Item("NOMBRETRIBUTARIA"), "SYSDBA|Administración Madrid-Retiro");
    EXPECT_EQ(Item("EPORPODERNIF3EMPRESA"), "SYSDBA|12345678Z");
    // The raw stored value must be in protected form, without the plain text, and must unprotect
    // back to it.
    const QString clave = empresa.texto("select ValorItem from Configuracion where CodigoItem = 'PASSWORDSMS'");
    EXPECT_TRUE(core::SecretoProtegido::EsProtegido(clave));
    EXPECT_FALSE(clave.contains("Clave Sms"));
    EXPECT_EQ(core::SecretoProtegido::Desprotege(clave), "Clave Sms");
    // Closing hands the name and warehouses over; the company list is built again.
    EXPECT_EQ(TAp().NombreEmpresa, "FERRETERIA LA TUERCA S.L.");
    EXPECT_EQ(TAp().NumeroAlmacenes, 3);
    EXPECT_FALSE(QFile::exists(listaEmpresas));

    // Shown again as typed; saved untouched, the protected form stays as it was.
    THEMPRESAS& g = Abre(Modo::Dalmuro, Listas());
    for (const auto& [control, valor] : tecleado) EXPECT_EQ(Texto(g.Control(control)), QString::fromUtf8(valor)) << control;
    g.BOkClick();
    // Saving untouched must leave the exact protected string in place, not a newly protected one.
    EXPECT_EQ(empresa.texto("select ValorItem from Configuracion where CodigoItem = 'PASSWORDSMS'"), clave);
}

TEST_F(EmpresaDatosEmpresa, ConElTecladoEnterAvanzaYEscNoGraba) {
    THEMPRESAS& f = Abre(Modo::Dalmuro);
    f.show();
    f.activateWindow();
    // Makes the form the active window so that typed keys and focus moves reach it.
    QApplication::setActiveWindow(&f);
    f.ENombreEmpresa->setFocus();
    QTest::keyClicks(f.ENombreEmpresa, "Talleres Nandu, S.L.");
    // Enter moves the focus forward: ENombreEmpresa, then ENif, then EDominio.
    QTest::keyClick(f.ENombreEmpresa, Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), f.Control("ENif"));
    QTest::keyClicks(f.Control("ENif"), "B99999999");
    QTest::keyClick(f.Control("ENif"), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), f.EDominio);
    // A key takes one character and an epigraph four.
    QTest::keyClicks(f.EClave[0], "AB");
    QTest::keyClicks(f.EEpigrafe[0], "123456");
    EXPECT_EQ(f.EClave[0]->text(), "A");
    EXPECT_EQ(f.EEpigrafe[0]->text(), "1234");

    // Esc with typing asks, as the close button does: "Cancelar" stays with what was typed,
    // "No" leaves without writing.
    mensajes->respuestas = {core::Respuesta::Cancel};
    QTest::keyClick(f.EDominio, Qt::Key_Escape);
    EXPECT_EQ(mensajes->textos(), QStringList{core::TextoPreguntaSalida()});
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(f.ENombreEmpresa->text(), "Talleres Nandu, S.L.");
    mensajes->limpia();
    mensajes->respuestas = {core::Respuesta::No};
    QTest::keyClick(f.EDominio, Qt::Key_Escape);
    EXPECT_EQ(mensajes->textos().size(), 1);
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(f.result(), int(QDialog::Rejected));
    EXPECT_EQ(Item("NOMBREEMPRESA"), "(ninguno)");

    // "Si" saves through Ok: what was typed in the fields, the window closed as by Ok.
    THEMPRESAS& e = Abre(Modo::Dalmuro);
    e.show();
    QApplication::setActiveWindow(&e);
    const std::vector<std::pair<const char*, const char*>> campos = {
        {"ENombreEmpresa", "Talleres Nandu, S.L."}, {"ENif", "B99999999"}, {"EDireccion", "MAYOR"},
        {"ENumero", "12"}, {"EPostal", "03201"}, {"EPoblacion", "ELCHE"}, {"EProvincia", "ALICANTE"},
        {"ETelefono", "965000000"}, {"EDominio", "nandu.es"}};
    for (const auto& [control, valor] : campos) {
        auto* campo = qobject_cast<QLineEdit*>(e.Control(control));
        ASSERT_TRUE(campo) << control;
        campo->setFocus();
        QTest::keyClicks(campo, QString::fromUtf8(valor));
    }
    mensajes->limpia();
    mensajes->respuestas = {core::Respuesta::Si};
    // Esc goes to whatever field has focus; the answer "Si" takes the Ok path.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_EQ(mensajes->textos(), QStringList{core::TextoPreguntaSalida()});
    EXPECT_FALSE(e.isVisible());
    EXPECT_EQ(e.result(), int(QDialog::Accepted));
    EXPECT_EQ(Item("NOMBREEMPRESA"), "SYSDBA|Talleres Nandu, S.L.");
    EXPECT_EQ(Item("NIFEMPRESA"), "SYSDBA|B99999999");
    EXPECT_EQ(Item("DOMINIOEMPRESA"), "SYSDBA|nandu.es");
    EXPECT_EQ(Item("POSTALEMPRESA"), "SYSDBA|03201");

    // The same typed again and Ok pressed with the space bar: written as typed.
    THEMPRESAS& g = Abre(Modo::Dalmuro);
    g.show();
    QApplication::setActiveWindow(&g);
    g.ENombreEmpresa->setFocus();
    QTest::keyClicks(g.ENombreEmpresa, "Talleres Nandu, S.L.");
    g.BOk->setFocus();
    // Space on the focused Ok button clicks it.
    QTest::keyClick(g.BOk, Qt::Key_Space);
    EXPECT_EQ(g.result(), int(QDialog::Accepted));
    EXPECT_EQ(Item("NOMBREEMPRESA"), "SYSDBA|Talleres Nandu, S.L.");
}

TEST_F(EmpresaDatosEmpresa, PasswordEnClaroDeAntesSeProtegeAlGrabar) {
    empresa.ejecuta("insert into Configuracion (Usuario, CodigoItem, ValorItem) values ('SYSDBA', 'PASSWORDSMS', "
                    "'vieja')");
    THEMPRESAS& f = Abre(Modo::Dalmuro);
    EXPECT_EQ(f.EPasswordSMS->text(), "vieja");
    f.BOkClick();
    const QString clave = empresa.texto("select ValorItem from Configuracion where CodigoItem = 'PASSWORDSMS'");
    EXPECT_TRUE(core::SecretoProtegido::EsProtegido(clave));
    EXPECT_EQ(core::SecretoProtegido::Desprotege(clave), "vieja");
    // Cleared, it is stored empty.
    THEMPRESAS& g = Abre(Modo::Dalmuro);
    // A cleared password is stored as an empty value, with no protected form.
    g.EPasswordSMS->clear();
    g.BOkClick();
    EXPECT_EQ(Item("PASSWORDSMS"), "SYSDBA|");
}

TEST_F(EmpresaDatosEmpresa, ListasDeFicherosYBusquedaConCtrlB) {
    THEMPRESAS& f = Abre(Modo::Dalmuro, Listas());
    // The empty entry first, then the lines in order; a line opening with a blank is skipped.
    ASSERT_EQ(f.CCodigos->count(), 4);
    EXPECT_EQ(f.CCodigos->itemText(0), "");
    EXPECT_EQ(f.CCodigos->itemText(2), "ADMINISTRACIÓN DE BARCELONA");  // a Latin-1 file
    // ListaCodigos runs parallel to the entries; index 2 holds code "08002".
    EXPECT_EQ(f.CCodigos->ListaCodigos, (QStringList{"", "28001", "08002", "28003"}));
    EXPECT_EQ(f.CCodigos->currentIndex(), 0);

    QString respuesta;
    // Replaces the search's prompt: it hands back respuesta and returns true.
    f.PideTexto = [&](QString& texto) {
        texto = respuesta;
        return true;
    };
    f.show();
    // The search ignores case. "madrid-ret" finds "Administración Madrid-Retiro", whose code 28003
    // goes into ETributaria.
    respuesta = "madrid-ret";
    QTest::keyClick(f.CCodigos, Qt::Key_B, Qt::ControlModifier);
    EXPECT_EQ(f.CCodigos->currentText(), "Administración Madrid-Retiro");
    EXPECT_EQ(f.ETributaria->text(), "28003");
    respuesta = "barcelona";
    QTest::keyClick(f.CCodigos, Qt::Key_B, Qt::ControlModifier);
    EXPECT_EQ(f.ETributaria->text(), "08002");
    // Nothing matches: nothing changes.
    respuesta = "sevilla";
    QTest::keyClick(f.CCodigos, Qt::Key_B, Qt::ControlModifier);
    EXPECT_EQ(f.ETributaria->text(), "08002");
    EXPECT_EQ(f.CCodigos->currentIndex(), 2);

    // An epigraph fills the key and the epigraph of its own row.
    respuesta = "otros";
    QTest::keyClick(f.CEpigrafes[2], Qt::Key_B, Qt::ControlModifier);
    EXPECT_EQ(f.CEpigrafes[2]->currentText(), "COMERCIO MENOR OTROS");
    EXPECT_EQ(f.EClave[2]->text(), "2");
    EXPECT_EQ(f.EEpigrafe[2]->text(), "6591");
    EXPECT_TRUE(f.EClave[1]->text().isEmpty());
    // Choosing with the mouse does the same.
    f.CEpigrafes[0]->setCurrentIndex(1);
    // setCurrentIndex does not emit activated, so the signal is emitted here, as a mouse choice
    // would.
    emit f.CEpigrafes[0]->activated(1);
    EXPECT_EQ(f.EClave[0]->text(), "1");
    EXPECT_EQ(f.EEpigrafe[0]->text(), "6531");
    f.PEmpresa->setCurrentWidget(f.TabFiscales);
    pruebas::Captura(f, "THEMPRESAS_Fiscales");

    // A name loaded from the database selects its entry without touching the stored code.
    f.BOkClick();
    // The stored code is changed by hand. On reload, the saved name still selects Barcelona while
    // ETributaria shows 99999.
    empresa.ejecuta("update Configuracion set ValorItem = '99999' where CodigoItem = 'CODIGOTRIBUTARIA'");
    THEMPRESAS& g = Abre(Modo::Dalmuro, Listas());
    EXPECT_EQ(g.CCodigos->currentText(), "ADMINISTRACIÓN DE BARCELONA");
    EXPECT_EQ(g.ETributaria->text(), "99999");
}

TEST_F(EmpresaDatosEmpresa, DominioDeCorreoGratuitoAvisaTrasGrabar) {
    // Each domain is paired with the warnings it must raise. Case does not matter ("GMail"), one
    // domain raises two, and an empty domain raises none.
    const std::vector<std::pair<QString, int>> casos = {
        {"mail.GMail.com", 1}, {"hotmail-terra.es", 2}, {"mitienda.es", 0}, {"", 0}};
    for (const auto& [dominio, avisos] : casos) {
        mensajes->limpia();
        THEMPRESAS& f = Abre(Modo::Kestrima);
        EXPECT_EQ(f.EPuertoPop3P->text(), "110");
        EXPECT_EQ(f.EPuertoSmtpP->text(), "25");
        f.EDominioP->setText(dominio);
        f.ENombreEmpresaP->setText("LABORATORIO DENTAL");
        // The warnings come after the save, which is still accepted and stores the domain.
        f.BOkClick();
        EXPECT_EQ(f.result(), int(QDialog::Accepted));
        EXPECT_EQ(Item("DOMINIOEMPRESA"), "SYSDBA|" + dominio.toStdString());
        // QStringList(n, text) builds n copies of the warning.
        EXPECT_EQ(mensajes->textos(), QStringList(avisos, " Servidor de Correo No Valido ...")) << dominio.toStdString();
        EXPECT_EQ(TAp().NombreEmpresa, "LABORATORIO DENTAL");
    }
    // The standard page was never loaded: nothing of it is written.
    EXPECT_EQ(Item("EXPORTADORES"), "(ninguno)");
    pruebas::Captura(*forma, "THEMPRESAS_Laboratorio");
}

TEST_F(EmpresaDatosEmpresa, AvPagDaLaVueltaYEnterRellenaPuertos) {
    THEMPRESAS& f = Abre(Modo::Dalmuro);
    f.show();
    QStringList paginas;
    // Three clicks go through Fiscales and Otros and back to the company page; focus then returns
    // to ENombreEmpresa.
    for (int i = 0; i < 3; ++i) {
        f.BAvPag->click();
        paginas << f.PaginaActual();
        if (paginas.last() == "TabOtros") pruebas::Captura(f, "THEMPRESAS_Otros");
    }
    EXPECT_EQ(paginas, (QStringList{"TabFiscales", "TabOtros", "TabDalmuro"}));
    EXPECT_EQ(f.focusWidget(), f.ENombreEmpresa);

    f.EPuertoPop3->clear();
    f.EPuertoPop3->setFocus();
    // Enter on an empty port fills its default; a port already typed is kept.
    QTest::keyClick(f.EPuertoPop3, Qt::Key_Return);
    EXPECT_EQ(f.EPuertoPop3->text(), "110");
    f.EPuertoSMTP->setText("465");
    f.EPuertoSMTP->setFocus();
    QTest::keyClick(f.EPuertoSMTP, Qt::Key_Return);
    EXPECT_EQ(f.EPuertoSMTP->text(), "465");

    // The laboratory page stays where it is; its ports fill the same way.
    THEMPRESAS& g = Abre(Modo::Kestrima);
    g.show();
    // On the laboratory page, BAvPag leaves the page unchanged.
    g.BAvPagClick();
    EXPECT_EQ(g.PaginaActual(), "TabKestrima");
    g.EPuertoSmtpP->clear();
    g.EPuertoSmtpP->setFocus();
    // The keypad Enter fills the empty port the same way Return does.
    QTest::keyClick(g.EPuertoSmtpP, Qt::Key_Enter);
    EXPECT_EQ(g.EPuertoSmtpP->text(), "25");
}

TEST_F(EmpresaDatosEmpresa, SinFactorLCNoHayDocumentosYConElEscaneaElPapel) {
    OpCompras().FactorLC = "No";
    THEMPRESAS& f = Abre(Modo::Dalmuro);
    EXPECT_TRUE(f.CDocumento->isHidden());
    EXPECT_TRUE(f.SBEscanearDocumento->isHidden());

    OpCompras().FactorLC = "Si";
    THEMPRESAS& g = Abre(Modo::Dalmuro);
    EXPECT_FALSE(g.CDocumento->isHidden());
    EXPECT_FALSE(g.SBEscanearDocumento->isHidden());
    // 23 document kinds, with "TC1" shown first.
    EXPECT_EQ(g.CDocumento->count(), 23);
    EXPECT_EQ(g.CDocumento->currentText(), "TC1");
    g.CDocumento->setCurrentIndex(g.CDocumento->findText("Certificado S.S."));
    QString pagina, tipo, descripcion;
    // Runs in place of the modal scan window. It records the tab, picture type and description it
    // got, and rejects.
    g.EjecutaDialogo = [&](QDialog& d) {
        auto& v = dynamic_cast<THVARIOSFACTURACION&>(d);
        pagina = v.PestanaActiva()->objectName();
        tipo = v.TabEscaner->ETipoGrafico->text();
        descripcion = v.TabEscaner->EDescripcionGrafico->text();
        return int(QDialog::Rejected);
    };
    g.SBEscanearDocumento->click();
    EXPECT_EQ(pagina, "TabEscaner");
    EXPECT_EQ(tipo, "Documentos");
    // The description comes from the chosen document: "Certificado S.S." gives "CertificadoSS".
    EXPECT_EQ(descripcion, "CertificadoSS");
}

TEST_F(EmpresaDatosEmpresa, UnaGrabacionRechazadaNoCierraNiEscribeNada) {
    empresa.ejecuta("create exception ENifRechazado 'Nif rechazado por la prueba'");
    // The trigger refuses only the NIFEMPRESA row. Yet NOMBREEMPRESA must not be written either,
    // so the whole save is undone together.
    empresa.ejecuta(
        "create trigger TNifRechazado for Configuracion before insert or update as begin "
        "if (new.CodigoItem = 'NIFEMPRESA') then exception ENifRechazado; end");
    THEMPRESAS& f = Abre(Modo::Dalmuro);
    f.ENombreEmpresa->setText("NO SE GRABA");
    f.show();
    f.BOkClick();
    EXPECT_TRUE(f.isVisible());
    EXPECT_NE(f.result(), int(QDialog::Accepted));
    ASSERT_EQ(mensajes->textos().size(), 1);
    // The message must carry the database's exception text.
    EXPECT_TRUE(mensajes->textos().first().contains("Nif rechazado por la prueba")) << mensajes->textos().first().toStdString();
    EXPECT_EQ(Item("NOMBREEMPRESA"), "(ninguno)");
    EXPECT_EQ(f.ENombreEmpresa->text(), "NO SE GRABA");
}

TEST_F(EmpresaDatosEmpresa, SinMarcaOSinCargarNoSeGrabaNada) {
    TAp().NombreEmpresa = "LA DE ANTES";
    // Without the edit mark Ok closes and writes nothing.
    THEMPRESAS& f = Abre(Modo::Dalmuro);
    // Clearing the edit mark makes Ok accept without writing.
    f.PonEdicion(0);
    f.ENombreEmpresa->setText("SIN MARCA");
    f.BOkClick();
    EXPECT_EQ(f.result(), int(QDialog::Accepted));
    EXPECT_EQ(Item("NOMBREEMPRESA"), "(ninguno)");

    // A page never loaded is not written over, and leaves the company's name alone.
    TAp().NombreEmpresa = "LA DE ANTES";
    // The form is built without loading any page. Ok then refuses with a message and stays open,
    // and Cancel leaves the company name as it was.
    forma = std::make_unique<THEMPRESAS>();
    forma->PonEdicion(1);
    forma->show();
    forma->BOkClick();
    EXPECT_TRUE(forma->isVisible());
    EXPECT_EQ(mensajes->textos().last(), "Los Datos de la Empresa no se han Leído, no se Graban ...");
    forma->BCancelar->click();
    EXPECT_EQ(TAp().NombreEmpresa, "LA DE ANTES");
    EXPECT_EQ(Item("NOMBREEMPRESA"), "(ninguno)");
}

TEST_F(EmpresaDatosEmpresa, LosMenusAbrenCadaModo) {
    TAp().PerfilUsuario = "Administrador";
    QWidget principal;
    DespachoMenu despacho(DMFactu(), &principal);
    // Registers a factory under "THEMPRESAS" so the menu steps can build the form.
    RegistroFormularios::Temporal registro("THEMPRESAS", [](QWidget* p) -> QWidget* { return new THEMPRESAS(p); });
    struct Visto {
        QString Pagina, Foco, Nombre;
        int Edicion = 0;
    };
    std::vector<Visto> vistos;
    // Runs in place of the modal show. It records the page, focused field, POP3 port text and edit
    // mark, then rejects.
    despacho.MuestraModal = [&](QWidget* w) {
        auto* f = qobject_cast<THEMPRESAS*>(w);
        EXPECT_NE(f, nullptr);
        if (!f) return 0;
        const bool lab = f->PaginaActual() == "TabKestrima";
        vistos.push_back({f->PaginaActual(), f->focusWidget() ? f->focusWidget()->objectName() : QString(),
                          (lab ? f->EPuertoPop3P : f->EPuertoPop3)->text(), f->Edicion()});
        return int(QDialog::Rejected);
    };
    EXPECT_TRUE(despacho.Ejecuta("MMenuFacturacion", "DatosEmpresa1"));
    EXPECT_TRUE(despacho.Ejecuta("MMenuKestrima", "DatosEmpresa2"));
    ASSERT_EQ(vistos.size(), 2u) << mensajes->textos().join('\n').toStdString();
    EXPECT_EQ(vistos[0].Pagina, "TabDalmuro");
    EXPECT_EQ(vistos[0].Foco, "ENombreEmpresa");
    // A port of 110 shows the page was loaded before the form was shown.
    EXPECT_EQ(vistos[0].Nombre, "110");  // loaded
    EXPECT_EQ(vistos[0].Edicion, 1);
    EXPECT_EQ(vistos[1].Pagina, "TabKestrima");
    EXPECT_EQ(vistos[1].Foco, "ENombreEmpresaP");
    EXPECT_EQ(vistos[1].Nombre, "110");
}

}  // namespace
