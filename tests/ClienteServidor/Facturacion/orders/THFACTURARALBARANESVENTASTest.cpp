// The invoicing form on a company copy: its frame as the menu presets need it, the settings it
// applies, "Procesar" from the keyboard with its refusals and count, the reference and warehouse
// lists, the searches of the general page, Esc, and the user's marks cleared on closing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTimer>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/orders/THFACTURARALBARANESVENTAS.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/Transaction.h"
#include "IBObjetos/ui/EntornoUI.h"
#include "IBObjetos/ui/TIBEditGet.h"
#include "IBObjetos/ui/TIBComboBox.h"
#include "IBObjetos/ui/TIBMenuCombo.h"
#include "IBObjetos/ui/TIBPaginaControlGet.h"
#include "IBObjetos/ui/TIBXComboGet.h"
#include "tests/support/CapturasPrueba.h"
#include "tests/support/ModulosPrueba.h"

namespace {

// Fixture on a company copy. SetUp keeps the working period, which the helpers use as the year of
// the notes' dates. The helpers replace settings, seed delivery notes and read back invoice
// numbers through the test's own connection.
class EmpresaTHFACTURARALBARANESVENTASTest : public pruebas::ConModulosEmpresa {
protected:
    void SetUp() override {
        // The base setup runs first, and the period is read from TAp only after it.
        ConModulosEmpresa::SetUp();
        periodo = TAp().Periodo;
    }

    // Deletes the setting and then inserts it, so repeated calls leave one row for SYSDBA. The
    // delete compares against Upper(CodigoItem), so callers pass codes in upper case.
    void Item(const QString& item, const QString& valor) {
        empresa.ejecuta(QString("delete from Configuracion where Upper(CodigoItem) = '%1'").arg(item));
        empresa.ejecuta(
            QString("insert into Configuracion (Usuario, CodigoItem, ValorItem) values ('SYSDBA', '%1', '%2')")
                .arg(item, valor));
    }
    // update or insert matching CodigoCuentas keeps one account per customer, however many notes
    // share it. Because %2 appears twice, Nota(101, "A00001", 1) gives account 430000001 and
    // FechaAlb '<periodo>-03-01', with no invoice.
    void Nota(int doc, const QString& albaran, int codigo) {
        empresa.ejecuta(QString("update or insert into Cuentas (CodigoCuentas, Codigo, Denominacion, JuntaAlbaranes) "
                                "values ('43000000%1', %1, 'Cliente', 'No') matching (CodigoCuentas)")
                            .arg(codigo));
        empresa.ejecuta(QString("insert into CabVentas (Documento, Periodo, Albaran, FechaAlb, Codigo, Cliente) "
                                "values (%1, '%2', '%3', '%2-03-01', %4, '43000000%4')")
                            .arg(doc)
                            .arg(periodo, albaran)
                            .arg(codigo));
    }
    // Returns an empty string while the document has no invoice; the tests rely on that through
    // isEmpty().
    QString Factura(int doc) {
        return empresa.texto(QString("select Factura from CabVentas where Documento = %1").arg(doc));
    }
    // The text is selected first, so the typed text replaces the field's contents rather than
    // being appended. The keys reach the widget as a user's would.
    static void Escribe(TIBEditGet* e, const QString& texto) {
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, texto);
    }

    // The working period taken from TAp, used as the year of every seeded date.
    QString periodo;
};

// The object names and method names below are looked up at run time, so a rename breaks the
// presets without a compile error.
TEST_F(EmpresaTHFACTURARALBARANESVENTASTest, MarcoYPresets) {
    THFACTURARALBARANESVENTAS f;
    EXPECT_EQ(f.windowTitle(), "Facturar Albaranes");
    EXPECT_EQ(f.Etiqueta->text(), "Facturar Albaranes Ventas");
    // What the main menu's presets name.
    for (const char* nombre : {"PFacturarAlbaranes", "TGeneral", "TParticular", "TabCambioPeriodo", "TabAlbaranesCarga",
                               "TabDesHacerFacturacion", "TabAlbaranesBloqueados", "TabDeshacerTickets", "PParticular",
                               "TClientes", "Etiqueta", "MCFacturarAlbaranesVentas"})
        EXPECT_NE(f.findChild<QObject*>(nombre), nullptr) << nombre;
    // The object found by that name must also be a TIBMenuCombo, not just any object.
    EXPECT_NE(qobject_cast<TIBMenuCombo*>(f.findChild<QObject*>("MCFacturarAlbaranesVentas")), nullptr);
    EXPECT_EQ(f.PFacturarAlbaranes->currentWidget(), f.TGeneral);
    // invokeMethod returns false when no invokable member has that name, so each preset entry must
    // stay reachable through the meta-object.
    for (const char* metodo :
         {"CargaControlAlbaranes", "CargaFacturasDesde", "CargaAlbaranesSinFacturar", "ModoFacturarTicketsCliente"})
        EXPECT_TRUE(QMetaObject::invokeMethod(&f, metodo)) << metodo;
    // Only the chosen page shows; a preset can choose a hidden one.
    EXPECT_FALSE(f.PFacturarAlbaranes->tabBar()->isVisibleTo(&f));
    // The tab bar is hidden, so this page can only be reached from code.
    f.PFacturarAlbaranes->setCurrentWidget(f.TabCambioPeriodo);
    EXPECT_EQ(f.PFacturarAlbaranes->currentWidget(), f.TabCambioPeriodo);
    // These two pages of the particular tab stay hidden.
    EXPECT_FALSE(f.PParticular->isTabVisible(f.PParticular->indexOf(f.TabAlfanumerico)));
    EXPECT_FALSE(f.PParticular->isTabVisible(f.PParticular->indexOf(f.TabTicketAlbaran)));
    EXPECT_EQ(f.MCFacturarAlbaranesVentas->Items,
              (QStringList{"Generales", "Particulares", "Buscar", "Renumera Albaranes"}));

    // The lists of the general page.
    EXPECT_EQ(f.CTipoFacturacion->count(), 11);
    // Index 10 is the last of the 11 entries.
    EXPECT_EQ(f.CTipoFacturacion->itemText(10), "Diaria");
    EXPECT_EQ(f.CTipoFacturacion->currentIndex(), 0);
    EXPECT_EQ(f.CAlmacenes->ListaCodigos, QStringList{"Todos"});
    EXPECT_EQ(f.CReferenciaCliente->currentText(), "Todas");
    EXPECT_EQ(f.CReferenciaCliente->CodigoSeleccionado(), "Todos");
}

TEST_F(EmpresaTHFACTURARALBARANESVENTASTest, AjustesDeLaEmpresa) {
    // The codes are upper case so that Item's delete matches them.
    Item("TIPOFACTURACIONCV", "No");
    Item("SERIEFACTURACIONCV", "G");
    Item("CONFIRMACIONCV", "Solo al Final");
    // The settings are written before Conecta, and the form is built after it; these assertions
    // depend on that order.
    Conecta();
    // This option is set directly on the document options, not through Configuracion.
    OpVentas().ReferenciaClienteCV = QString("No");
    THFACTURARALBARANESVENTAS f;
    EXPECT_FALSE(f.CTipoFacturacion->isEnabled());
    EXPECT_EQ(f.Serie->text(), "G");
    EXPECT_FALSE(f.Serie->isEnabled());
    EXPECT_EQ(f.ModoConfirmacion, "Solo al Final");
    EXPECT_FALSE(f.CReferenciaCliente->isEnabled());
    EXPECT_FALSE(f.Filtro().ReferenciasActivas);
    // The expectation follows the company's warehouse count rather than a fixed value.
    EXPECT_EQ(f.CAlmacenes->isEnabled(), TAp().NumeroAlmacenes != 0);
}

TEST_F(EmpresaTHFACTURARALBARANESVENTASTest, ProcesarConTeclado) {
    // Customer 1 has two notes and customer 2 has one; none of them is invoiced yet.
    Nota(101, "A00001", 1);
    Nota(102, "A00002", 1);
    Nota(103, "A00003", 2);
    THFACTURARALBARANESVENTAS f;
    f.show();
    pruebas::Captura(f, "THFACTURARALBARANESVENTAS");

    // Refused before anything runs: no series, then the empty invoice date.
    Escribe(f.Serie, "");
    // With an empty series the click is refused with a message, and nothing is processed.
    QTest::mouseClick(f.FBProcesar, Qt::LeftButton);
    Escribe(f.Serie, "F");
    Escribe(f.EFechaFactura, "");
    QTest::mouseClick(f.FBProcesar, Qt::LeftButton);
    // Both refusals are reported in order, and document 101 keeps no invoice.
    EXPECT_EQ(mensajes->textos(),
              (QStringList{"Serie de Facturación InCorrecta ...", "Fecha Factura Aparentemente Incorrecta ..."}));
    EXPECT_TRUE(Factura(101).isEmpty());

    mensajes->limpia();
    // Starting the range at A00002 leaves A00001, document 101, out.
    Escribe(f.EAlbaranD, "A00002");
    Escribe(f.EFechaFactura, "2003");
    f.FBProcesar->setFocus();
    // Space on the focused button triggers it as a click does.
    QTest::keyClick(f.FBProcesar, Qt::Key_Space);
    // Document 102 (customer 1) and document 103 (customer 2) give one invoice each, numbered in
    // series F as F00001 and F00002.
    EXPECT_EQ(mensajes->textos(), QStringList{"2 Facturas Creadas "});
    EXPECT_TRUE(Factura(101).isEmpty());
    EXPECT_EQ(Factura(102), "F00001");
    EXPECT_EQ(Factura(103), "F00002");
    EXPECT_EQ(empresa.texto("select FechaDocumento from CabVentas where Documento = 103"), "2003");
    // The fields are remembered for the next time.
    f.reject();
    THFACTURARALBARANESVENTAS otra;
    EXPECT_EQ(otra.EAlbaranD->text(), "A00002");
}

TEST_F(EmpresaTHFACTURARALBARANESVENTASTest, ConfirmacionTrasLaFacturacion) {
    struct Caso {
        const char* modo;
        int dialogos;
    };
    // With three customers there are three invoices: "Factura a Factura" opens the dialog once per
    // invoice, "Solo al Final" once, and "Sin Confirmación" never.
    for (const Caso& c : {Caso{"Sin Confirmación", 0}, Caso{"Factura a Factura", 3}, Caso{"Solo al Final", 1}}) {
        SCOPED_TRACE(c.modo);
        // Each pass starts from empty headers, so the invoice numbers and the count restart.
        empresa.ejecuta("delete from CabVentas");
        Nota(101, "A00001", 1);
        Nota(102, "A00002", 2);
        Nota(103, "A00003", 3);
        // The dialog opens on committed invoices only.
        QStringList vistas;
        // For this scope the factory replaces the form registered under that name. It records the
        // invoiced count as the dialog opens. singleShot(0) accepts the dialog on the next turn of
        // the event loop, so the wait on it ends without a user.
        RegistroFormularios::Temporal confirmar("THCONFIRMARFACTURACIONVENTAS", [&](QWidget* padre) -> QWidget* {
            vistas << empresa.texto("select count(*) from CabVentas where Factura is not null");
            auto* d = new QDialog(padre);
            QTimer::singleShot(0, d, &QDialog::accept);
            return d;
        });
        THFACTURARALBARANESVENTAS f;
        f.ModoConfirmacion = c.modo;
        f.Serie->setText("F");
        f.EFechaFactura->setText("2003");
        mensajes->limpia();
        // The handler is called directly, without showing the form.
        f.FBProcesarClick();
        // QStringList(n, "3") is n copies of "3", so the list is empty when no dialog opens.
        EXPECT_EQ(vistas, QStringList(c.dialogos, "3"));
        EXPECT_EQ(mensajes->textos(), QStringList{"3 Facturas Creadas "});
    }
}

TEST_F(EmpresaTHFACTURARALBARANESVENTASTest, ReferenciasYAlmacenesAlEntrar) {
    // References 71 and 72 belong to customer 1 and reference 73 to customer 5, which lies outside
    // the range set below.
    empresa.ejecuta(
        "insert into ReferenciasClientes (CodigoReferenciasClientes, Cliente, Denominacion) values (71, 1, 'Obra B')");
    empresa.ejecuta(
        "insert into ReferenciasClientes (CodigoReferenciasClientes, Cliente, Denominacion) values (72, 1, 'Obra A')");
    empresa.ejecuta(
        "insert into ReferenciasClientes (CodigoReferenciasClientes, Cliente, Denominacion) values (73, 5, 'Otra')");
    const int almacenes = int(empresa.numero("select count(*) from Almacenes"));
    THFACTURARALBARANESVENTAS f;
    f.ECodigoD->setText("1");
    f.ECodigoH->setText("1");
    // Entering twice must not add the entries again.
    f.CReferenciaClienteEnter();
    f.CReferenciaClienteEnter();
    EXPECT_EQ(f.CReferenciaCliente->ListaCodigos, (QStringList{"Todos", "72", "71"}));
    EXPECT_EQ(f.CReferenciaCliente->currentIndex(), 0);
    EXPECT_EQ(f.CAlmacenes->count(), 1 + almacenes);  // each warehouse once
    EXPECT_TRUE(mensajes->mensajes.empty());
}

TEST_F(EmpresaTHFACTURARALBARANESVENTASTest, BusquedasDeLaPaginaGeneral) {
    THFACTURARALBARANESVENTAS f;
    f.show();
    // The search hook returns customer 27 without opening a search window.
    f.AbreBusquedaClientes = [](const PeticionBusqueda&) {
        ResultadoBusqueda r;
        r.ClienteBusqueda = 27;
        return std::optional(r);
    };
    // The date hook sets the searched date to "0704" and reports success.
    f.AbreFecha = [] {
        Entorno().FechaBusqueda = "0704";
        return true;
    };
    f.activateWindow();
    // The shortcut is sent only after the window is active, since the test waits for that before
    // pressing keys.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    f.ECodigoD->setFocus();
    // Ctrl+B on the from-customer field fills both ends of the range with the customer found.
    QTest::keyClick(f.ECodigoD, Qt::Key_B, Qt::ControlModifier);
    EXPECT_EQ(f.ECodigoD->text(), "27");
    EXPECT_EQ(f.ECodigoH->text(), "27");
    f.EFechaH->setFocus();
    // With the to-date focused, the search completes the date with the period's last two digits;
    // for period "2003" the field reads "070403" once the slashes are removed.
    f.BuscarExecute();
    EXPECT_EQ(f.EFechaH->text().remove('/'), "0704" + periodo.right(2));
    f.EFechaFacturaAlBuscar();
    EXPECT_EQ(f.EFechaFactura->text().remove('/'), "0704");
}

// While the form is open the shared lines follow the shared header on Documento, what the module
// left open is committed, and the per-customer dataset has a transaction of its own; closing gives
// the lines back as the sales screen had them.
TEST_F(EmpresaTHFACTURARALBARANESVENTASTest, LineasDelModuloYTransacciones) {
    TDMFactu& dm = DMFactu();
    // Sets the lines up as another screen might leave them: no master and a fixed query. The end
    // of the test checks that this state comes back.
    const QStringList antes{"Select * From LinVentas where Documento = 0"};
    dm.FLinVentas.close();
    dm.FLinVentas.setMaster(nullptr);
    dm.FLinVentas.selectSql = antes;
    dm.FLinVentas.open();
    // Articulos is opened so the test can show that the form leaves it open.
    dm.FArticulos.open();
    ASSERT_TRUE(dm.TArticulos.active());
    {
        THFACTURARALBARANESVENTAS f;
        // What another screen has open stays open with its rows.
        EXPECT_TRUE(dm.FArticulos.active());
        // The form closes the lines and relinks them to the header through a :Documento parameter.
        EXPECT_FALSE(dm.FLinVentas.active());
        EXPECT_EQ(dm.FLinVentas.master(), &dm.FCabVentas);
        EXPECT_TRUE(dm.FLinVentas.selectSql.join(' ').contains(":Documento"));
        // The assertion stops the test here rather than dereferencing a null pointer below.
        ASSERT_NE(f.XAlbaranes, nullptr);
        EXPECT_NE(f.XAlbaranes->transaction(), nullptr);
        for (fb::Transaction* t : {&dm.TCabVentas, &dm.TLinVentas, &dm.TransaccionAuxiliar})
            EXPECT_NE(f.XAlbaranes->transaction(), t);

        // Lines of the header the shared header stands on, and no others.
        Nota(101, "A00001", 1);
        Nota(102, "A00002", 1);
        empresa.ejecuta("insert into LinVentas (Documento, Primario) values (101, 1)");
        empresa.ejecuta("insert into LinVentas (Documento, Primario) values (101, 2)");
        empresa.ejecuta("insert into LinVentas (Documento, Primario) values (102, 3)");
        dm.FCabVentas.selectSql = QStringList{"Select * From CabVentas where Documento = 101"};
        dm.FCabVentas.open();
        dm.FLinVentas.open();
        // last() fetches every row, so recordCount counts all the lines of the header.
        dm.FLinVentas.last();
        // Document 101 has two lines; document 102's line is left out.
        EXPECT_EQ(dm.FLinVentas.recordCount(), 2);
        dm.FCabVentas.close();

        f.reject();
        // reject releases the per-customer dataset.
        EXPECT_EQ(f.XAlbaranes, nullptr);
    }
    EXPECT_EQ(dm.FLinVentas.master(), nullptr);
    EXPECT_EQ(dm.FLinVentas.selectSql, antes);
    EXPECT_TRUE(dm.FLinVentas.active());
    EXPECT_TRUE(mensajes->mensajes.empty()) << mensajes->textos().join("|").toStdString();
}

// Opening the form ends no other screen's work: a change the sales screen holds in its transaction
// stays uncommitted (invisible to others) until that screen saves or drops it.
TEST_F(EmpresaTHFACTURARALBARANESVENTASTest, AbrirNoTerminaElTrabajoDeOtraPantalla) {
    TDMFactu& dm = DMFactu();
    Nota(101, "A00001", 1);
    fb::Transaction& t = dm.TCabVentas;
    // The transaction is started only if it is not already active, so a running one is reused.
    if (!t.active()) t.start();
    {
        // The update runs inside TCabVentas and stays uncommitted.
        fb::Statement q(t.database(), &t);
        q.setSql("update CabVentas set SuPedido = 'PENDIENTE' where Documento = 101");
        q.execQuery();
        q.close();
    }
    const QString suPedido = "select coalesce(SuPedido, '') from CabVentas where Documento = 101";
    {
        THFACTURARALBARANESVENTAS f;
        EXPECT_TRUE(t.active());
        // The test's own connection still sees no 'PENDIENTE', so opening the form committed
        // nothing.
        EXPECT_EQ(empresa.texto(suPedido).trimmed(), "");
        f.reject();
    }
    EXPECT_TRUE(t.active());
    // The screen drops its change: nothing of it was made permanent on the way.
    t.rollback();
    EXPECT_EQ(empresa.texto(suPedido).trimmed(), "");
    EXPECT_TRUE(mensajes->mensajes.empty()) << mensajes->textos().join("|").toStdString();
}

// Enter (after running the chosen entry) and the keypad "+" leave the process menu for the next
// control; the ordinary "+" is a character like any other there.
TEST_F(EmpresaTHFACTURARALBARANESVENTASTest, EnterYMasSalenDelMenu) {
    THFACTURARALBARANESVENTAS f;
    f.show();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    // The list inside the menu combo receives the keys.
    auto* lista = f.MCFacturarAlbaranesVentas->Lista();
    struct Caso {
        Qt::Key tecla;
        Qt::KeyboardModifiers modificadores;
    };
    // The three cases are Return, keypad Enter and keypad "+".
    for (const Caso& c : {Caso{Qt::Key_Return, Qt::NoModifier}, Caso{Qt::Key_Enter, Qt::KeypadModifier},
                          Caso{Qt::Key_Plus, Qt::KeypadModifier}}) {
        SCOPED_TRACE(int(c.tecla));
        // The entry is chosen again on each pass, because the previous key moved the focus away.
        lista->setCurrentIndex(lista->findText("Buscar"));
        lista->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), lista);
        QTest::keyClick(lista, c.tecla, c.modificadores);
        QWidget* foco = QApplication::focusWidget();
        ASSERT_NE(foco, nullptr);
        // The focus has left the menu but stays inside the form.
        EXPECT_FALSE(f.MCFacturarAlbaranesVentas->isAncestorOf(foco)) << foco->objectName().toStdString();
        EXPECT_TRUE(f.isAncestorOf(foco));
    }
    // Enter runs the entry too: "Generales" puts the cursor on the first field.
    lista->setCurrentIndex(lista->findText("Generales"));
    lista->setFocus();
    QTest::keyClick(lista, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), f.EAlbaranD);
}

TEST_F(EmpresaTHFACTURARALBARANESVENTASTest, EscYCierreLimpiaLasMarcas) {
    Nota(101, "A00001", 1);
    Nota(102, "A00002", 1);
    // The current user is 7; below, document 101 is marked by user 7 and document 102 by user 8.
    TAp().CodigoUsuario = 7;
    empresa.ejecuta("update CabVentas set Seleccion = 7 where Documento = 101");
    empresa.ejecuta("update CabVentas set Seleccion = 8 where Documento = 102");
    THFACTURARALBARANESVENTAS f;
    f.show();
    f.FacturarParticularExecute();
    // The first Esc returns from the particular page to the general page instead of closing.
    QTest::keyClick(&f, Qt::Key_Escape);
    EXPECT_EQ(f.PFacturarAlbaranes->currentWidget(), f.TGeneral);
    EXPECT_TRUE(f.isVisible());
    // The second Esc closes the form as rejected.
    QTest::keyClick(&f, Qt::Key_Escape);
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(f.result(), QDialog::Rejected);
    // Only the current user's mark is reset to 0; user 8's mark stays.
    EXPECT_EQ(empresa.texto("select Seleccion from CabVentas where Documento = 101"), "0");
    EXPECT_EQ(empresa.texto("select Seleccion from CabVentas where Documento = 102"), "8");
}

}  // namespace
