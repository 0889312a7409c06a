// The purchase invoicing form on a company copy, driven by its fields and buttons: the run by
// ranges confirmed as the settings say, a note given back in the confirmation, typed input refused
// with nothing written, one supplier's ticked notes, the move to the next period, and the main
// menu's two items reaching the form.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/purchases/RegistroCompras.h"
#include "ClienteServidor/Facturacion/purchases/THCONFIRMARFACTURACIONCOMPRAS.h"
#include "ClienteServidor/Facturacion/purchases/THFACTURARALBARANESCOMPRAS.h"
#include "ClienteServidor/Facturacion/shell/MenuPrincipal.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/ui/TIBEditGet.h"
#include "IBObjetos/ui/TIBGridGet.h"
#include "IBObjetos/ui/TIBPaginaControlGet.h"
#include "IBObjetos/ui/TIBXComboGet.h"
#include "tests/support/CapturasPrueba.h"
#include "tests/support/ModulosPrueba.h"

namespace {

// Every test starts from a fresh company copy holding two suppliers and three pending notes. The
// expected entry numbers therefore always start again at E00001 in each test.
class EmpresaTHFACTURARALBARANESCOMPRASTest : public pruebas::ConModulosEmpresa {
protected:
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        // The period is read before any insert because every row below is keyed by it. The menu
        // test also compares stored periods against this text plus or minus one.
        periodo = TAp().Periodo;
        // Registers the purchase forms by name. The menu test checks that both names exist in the
        // registry.
        RegistraFormasCompras();
        // With codigo 1 the account becomes '400000001' of type 'PRO'. The same pattern produces
        // '400000002' for codigo 2.
        for (int codigo : {1, 2})
            empresa.ejecuta(QString("insert into Cuentas (CodigoCuentas, Codigo, TipoCuenta, Denominacion, Periodo) "
                                    "values ('40000000%1', %1, 'PRO', 'Proveedor %1', '%2')")
                                .arg(codigo)
                                .arg(periodo));
        // Supplier 1: two notes; supplier 2: one, in another warehouse.
        Nota(101, "A00001", 1, "03-01");
        // Notes 101 and 102 belong to supplier 1, so a general run gives both the same entry. Note
        // 103 belongs to supplier 2 and takes the next entry, which is why the usual result is
        // "E00001,E00001,E00002".
        Nota(102, "A00002", 1, "03-02");
        Nota(103, "A00003", 2, "03-01", 2);
        // The option is set after the rows exist and before any test builds its form.
        OpCompras().FormaPagoCC = QString("No");
    }

    // The multi-argument arg fills %2, %3 and %4 in one pass. The next two calls then fill %5,
    // used twice, and %6. The header is followed by a single line of one unit at 100 with a rate
    // of 21.
    void Nota(int doc, const QString& albaran, int proveedor, const QString& dia, int almacen = 1) {
        empresa.ejecuta(QString("insert into CabCompras (Documento, Periodo, Albaran, FechaAlb, Codigo, Proveedor, "
                                "Denominacion, FormaPago, Almacen) values (%1, '%2', '%3', '%2-%4', %5, "
                                "'40000000%5', 'Proveedor %5', 0, %6)")
                            .arg(doc)
                            .arg(periodo, albaran, dia)
                            .arg(proveedor)
                            .arg(almacen));
        empresa.ejecuta(QString("insert into LinCompras (Primario, Documento, Periodo, Unidades, TotalUnidades, "
                                "Precio, Importe, Iva, TipoIva) values (%1, %2, '%3', 1, 1, 100, 100, 21, '2')")
                            .arg(doc * 10)
                            .arg(doc)
                            .arg(periodo));
    }
    // The column name is spliced into the SQL, so only fixed column names are passed here.
    QString Columna(const char* columna, int doc) {
        return empresa.texto(QString("select %1 from CabCompras where Documento = %2").arg(columna).arg(doc));
    }
    // The entries of 101, 102 and 103 are joined in that order. A note without an entry leaves an
    // empty segment, so ",," means nothing was written.
    QString Entradas() {
        QStringList l;
        for (int doc : {101, 102, 103}) l << Columna("Entrada", doc);
        return l.join(',');
    }
    // Select-all followed by Backspace empties the field, and then the text is typed key by key so
    // the field's own key handling runs. An empty text just clears the field.
    static void Escribe(TIBEditGet* e, const QString& texto) {
        e->setFocus();
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Backspace);
        QTest::keyClicks(e, texto);
    }
    // Reads the text of column c in every row. Every cell of that column must hold an item,
    // because item() gives null for an empty cell.
    static QStringList Columna(const QTableWidget* t, int c) {
        QStringList r;
        for (int i = 0; i < t->rowCount(); ++i) r << t->item(i, c)->text();
        return r;
    }

    QString periodo;
};

// Each setting is deleted case-insensitively before it is inserted, so exactly one row per item
// remains for the form to read.
TEST_F(EmpresaTHFACTURARALBARANESCOMPRASTest, MarcoYOpciones) {
    for (const auto& [item, valor] : {std::pair{"SerieFacturacionCC", "E"}, {"ConfirmacionCC", "SOLO AL FINAL"}}) {
        empresa.ejecuta(QString("delete from Configuracion where upper( CodigoItem ) = upper( '%1' )").arg(item));
        empresa.ejecuta(
            QString("insert into Configuracion (Usuario, CodigoItem, ValorItem) values ('SYSDBA', '%1', '%2')")
                .arg(item, valor));
    }
    // The form is built only after the settings are written, because the checks below read the
    // series and mode straight after construction.
    THFACTURARALBARANESCOMPRAS f;
    EXPECT_EQ(f.windowTitle(), "Facturar Albaranes Compras");
    EXPECT_EQ(f.Etiqueta->text(), "Facturar Albaranes Compras");
    for (const char* nombre : {"PFacturarAlbaranes", "TGeneral", "TParticular", "TabCambioPeriodo", "PParticular",
                               "TProveedores", "TAlbaranesPendientes", "MCFacturarAlbaranesCompras"})
        EXPECT_NE(f.findChild<QObject*>(nombre), nullptr) << nombre;
    EXPECT_EQ(f.PFacturarAlbaranes->currentWidget(), f.TGeneral);
    // The tab bar stays hidden, so pages change only through the form's own buttons and keys.
    EXPECT_FALSE(f.PFacturarAlbaranes->tabBar()->isVisibleTo(&f));
    // The configured series is not typed; the stored mode in capitals is understood.
    EXPECT_EQ(f.Serie->text(), "E");
    EXPECT_FALSE(f.Serie->isEnabled());
    EXPECT_FALSE(f.Serie2->isEnabled());
    EXPECT_EQ(f.ModoConfirmacion, ConfirmacionCompras::SoloAlFinal);
    EXPECT_EQ(f.CAlmacenes->itemText(0), "Todos");
    EXPECT_EQ(f.CAlmacenes->count(), 1 + int(empresa.numero("select count(*) from Almacenes")));
    EXPECT_EQ(f.CFormaPago->itemText(0), "La del Documento");
    // Building the form must raise no message at all.
    EXPECT_TRUE(mensajes->mensajes.empty()) << mensajes->textos().join('|').toStdString();
}

TEST_F(EmpresaTHFACTURARALBARANESCOMPRASTest, ProcesarConConfirmacion) {
    struct Caso {
        ConfirmacionCompras modo;
        bool devuelve;  // A00002 given back in the dialog
        QStringList vistas;
        QString entradas;
    };
    // Ninguna never opens the confirmation. EntradaAEntrada opens it once per entry, giving two
    // views, and SoloAlFinal opens it once with all three notes. A note given back loses its
    // entry, but the count message still reports 2.
    const Caso casos[] = {
        {ConfirmacionCompras::Ninguna, false, {}, "E00001,E00001,E00002"},
        {ConfirmacionCompras::EntradaAEntrada, false, {"A00001,A00002", "A00003"}, "E00001,E00001,E00002"},
        {ConfirmacionCompras::SoloAlFinal, false, {"A00001,A00002,A00003"}, "E00001,E00001,E00002"},
        {ConfirmacionCompras::SoloAlFinal, true, {"A00001,A00002,A00003"}, "E00001,,E00002"},
    };
    for (const Caso& c : casos) {
        // The trace value tells apart the two SoloAlFinal cases, which differ only in devuelve.
        SCOPED_TRACE(int(c.modo) * 10 + int(c.devuelve));
        // Entries, dates and the 'CE' counters are cleared, so each case numbers its entries from
        // E00001 again.
        empresa.ejecuta("update CabCompras set Entrada = null, FechaFra = null, FechaDocumento = null");
        empresa.ejecuta("delete from NumerosCuentas where Clase starting with 'CE'");
        QStringList vistas;
        // For this scope the confirmation form is swapped for a factory that builds the real
        // dialog. The factory queues a check that runs once the dialog's event loop is turning.
        RegistroFormularios::Temporal confirmar("THCONFIRMARFACTURACIONCOMPRAS", [&](QWidget* padre) -> QWidget* {
            auto* d = new THCONFIRMARFACTURACIONCOMPRAS(padre);
            QTimer::singleShot(0, d, [&, d] {
                // Column 1 holds the note numbers, and each time the dialog opens its list is
                // recorded as one text.
                vistas << Columna(d->BAlbaranesFacturados, 1).join(',');
                if (c.devuelve) {
                    // Row 1 is A00002. Keypad minus asks the question, the queued Ok accepts it,
                    // and that row's entry in column 0 goes blank.
                    d->BAlbaranesFacturados->selectRow(1);
                    mensajes->respuestas = {core::Respuesta::Ok};
                    QTest::keyClick(d->BAlbaranesFacturados, Qt::Key_Minus, Qt::KeypadModifier);
                    EXPECT_EQ(Columna(d->BAlbaranesFacturados, 0), (QStringList{"E00001", "", "E00002"}));
                }
                // Escape closes the dialog so the run can go on to finish.
                QTest::keyClick(d, Qt::Key_Escape);
            });
            return d;
        });
        THFACTURARALBARANESCOMPRAS f;
        // Setting the mode here overrides whatever the settings say.
        f.ModoConfirmacion = c.modo;
        f.show();
        Escribe(f.Serie, "E");
        Escribe(f.EFechaEntrada, "1503");
        // Messages raised while typing are dropped, so only the run's messages are compared.
        mensajes->limpia();
        QTest::mouseClick(f.FBProcesar, Qt::LeftButton);
        EXPECT_EQ(vistas, c.vistas);
        EXPECT_EQ(Entradas(), c.entradas);
        EXPECT_EQ(Columna("FechaDocumento", 103), "1503");
        QStringList textos{"2 Entradas Creadas "};
        // When a note is given back, the question comes before the count.
        if (c.devuelve) textos.prepend("Esta Ud. seguro de Recuperar el Albarán A00002");
        EXPECT_EQ(mensajes->textos(), textos);
        // The form is closed before the next case builds another one.
        f.reject();
    }
    // A note given back is pending again: the next run takes it.
    THFACTURARALBARANESCOMPRAS f;
    // Only A00002 is still pending. The counter kept running from the last case, so this run gives
    // it E00003.
    f.ModoConfirmacion = ConfirmacionCompras::Ninguna;
    Escribe(f.Serie, "E");
    Escribe(f.EFechaEntrada, "1603");
    QTest::mouseClick(f.FBProcesar, Qt::LeftButton);
    EXPECT_EQ(Entradas(), "E00001,E00003,E00002");
}

TEST_F(EmpresaTHFACTURARALBARANESCOMPRASTest, RangosYDatosIncorrectosNoGrabanNada) {
    struct Caso {
        const char *serie, *fechaEntrada, *fechaD, *mensaje;
    };
    const Caso casos[] = {
        {"", "1503", "", "Serie de Facturación InCorrecta ..."},
        {"E", "", "", "Fecha Entrada Aparentemente Incorrecta ..."},
        {"E", "0101", "", "Fecha Entrada Aparentemente Incorrecta ..."},
        {"E", "3102", "", "Fecha Entrada Aparentemente Incorrecta ..."},
        {"E", "1503", "3102", "Fecha No Correcta ..."},
    };
    // Any attempt to open the confirmation fails the test, because none of these runs should reach
    // invoicing.
    RegistroFormularios::Temporal confirmar("THCONFIRMARFACTURACIONCOMPRAS", [&](QWidget*) -> QWidget* {
        ADD_FAILURE() << "la confirmación no se abre sin facturar";
        return nullptr;
    });
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensaje);
        THFACTURARALBARANESCOMPRAS f;
        f.ModoConfirmacion = ConfirmacionCompras::SoloAlFinal;
        f.show();
        Escribe(f.Serie, c.serie);
        Escribe(f.EFechaEntrada, c.fechaEntrada);
        Escribe(f.EFechaD, c.fechaD);
        mensajes->limpia();
        QTest::mouseClick(f.FBProcesar, Qt::LeftButton);
        // Each refusal raises exactly its own single message.
        EXPECT_EQ(mensajes->textos(), QStringList{QString::fromUtf8(c.mensaje)});
        EXPECT_EQ(Entradas(), ",,");
        f.reject();
    }
    // A range that takes no note: nothing drawn, the count 0.
    THFACTURARALBARANESCOMPRAS f;
    f.ModoConfirmacion = ConfirmacionCompras::Ninguna;
    Escribe(f.Serie, "E");
    Escribe(f.EFechaEntrada, "1503");
    // Codes 7 to 9 match no supplier, since only 1 and 2 exist.
    Escribe(f.ECodigoD, "7");
    Escribe(f.ECodigoH, "9");
    mensajes->limpia();
    QTest::mouseClick(f.FBProcesar, Qt::LeftButton);
    EXPECT_EQ(mensajes->textos(), QStringList{"0 Entradas Creadas "});
    EXPECT_EQ(Entradas(), ",,");
}

// Ctrl+B on a code field takes the chosen supplier into both codes; the run keeps to him and to
// the chosen warehouse.
TEST_F(EmpresaTHFACTURARALBARANESCOMPRASTest, BusquedaDeProveedorYAlmacen) {
    // The warehouses are replaced with codes 1 and 2, so the combo's code list is known in
    // advance.
    empresa.ejecuta("delete from Almacenes");
    empresa.ejecuta("insert into Almacenes (CodigoAlmacenes, Denominacion) values (1, 'Central')");
    empresa.ejecuta("insert into Almacenes (CodigoAlmacenes, Denominacion) values (2, 'Nave')");
    THFACTURARALBARANESCOMPRAS f;
    f.ModoConfirmacion = ConfirmacionCompras::Ninguna;
    f.show();
    // The search hook checks that the request is of kind 3 and returns supplier 1 without showing
    // any dialog.
    f.AbreBusquedaProveedores = [](const PeticionBusqueda& p) {
        EXPECT_EQ(p.TipoBusqueda, 3);
        ResultadoBusqueda r;
        r.EnteroBusqueda = 1;
        return std::optional(r);
    };
    f.activateWindow();
    // The window has to be active for the Ctrl+B shortcut to reach the focused field.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    f.ECodigoD->setFocus();
    QTest::keyClick(f.ECodigoD, Qt::Key_B, Qt::ControlModifier);
    EXPECT_EQ(f.ECodigoD->text().trimmed(), "1");
    EXPECT_EQ(f.ECodigoH->text().trimmed(), "1");
    Escribe(f.Serie, "E");
    Escribe(f.EFechaEntrada, "1503");
    QTest::mouseClick(f.FBProcesar, Qt::LeftButton);
    // Only supplier 1's notes receive an entry, and 103 stays pending.
    EXPECT_EQ(Entradas(), "E00001,E00001,");

    // Supplier 2's note is in warehouse 2: another warehouse leaves it pending.
    Escribe(f.ECodigoD, "");
    Escribe(f.ECodigoH, "");
    EXPECT_EQ(f.CAlmacenes->ListaCodigos, (QStringList{"0", "1", "2"}));
    f.CAlmacenes->setCurrentIndex(1);
    mensajes->limpia();
    QTest::mouseClick(f.FBProcesar, Qt::LeftButton);
    // The only pending note is 103, and it sits in warehouse 2, so the count is 0.
    EXPECT_EQ(mensajes->textos(), QStringList{"0 Entradas Creadas "});
    EXPECT_EQ(Entradas(), "E00001,E00001,");
}

TEST_F(EmpresaTHFACTURARALBARANESCOMPRASTest, AlbaranesDeUnProveedor) {
    THFACTURARALBARANESCOMPRAS f;
    f.show();
    QTest::mouseClick(f.BParticulares, Qt::LeftButton);
    EXPECT_EQ(f.PFacturarAlbaranes->currentWidget(), f.TParticular);
    // The list shows supplier codes 1 and 2.
    EXPECT_EQ(Columna(f.BProveedores, 0), (QStringList{"1", "2"}));
    f.BProveedores->selectRow(0);
    // Return on row 0, which is supplier 1, opens that supplier's pending notes.
    QTest::keyClick(f.BProveedores, Qt::Key_Return);
    EXPECT_EQ(f.PParticular->currentWidget(), f.TAlbaranesPendientes);
    EXPECT_EQ(Columna(f.BAlbaranesPendientes, 0), (QStringList{"A00001", "A00002"}));
    // Space ticks the current note; the selection total follows the ticks.
    f.BAlbaranesPendientes->setFocus();
    f.BAlbaranesPendientes->selectRow(1);
    QTest::keyClick(f.BAlbaranesPendientes, Qt::Key_Space);
    // The ticked row 1 is note 102, which Marcados reports as a document number.
    EXPECT_EQ(f.Marcados(), std::vector<double>{102});
    EXPECT_FALSE(f.ESeleccion->text().isEmpty());
    pruebas::Captura(f, "THFACTURARALBARANESCOMPRAS_Particular");

    // Both series and entry: refused, nothing written.
    Escribe(f.Serie2, "E");
    // A series and an explicit entry together are refused.
    Escribe(f.EEntrada, "E00009");
    Escribe(f.EFechaEntrada2, "1503");
    QTest::keyClick(f.EFechaEntrada2, Qt::Key_Return);
    // Return on the date fills the supplier's date with the same day and month plus the period's
    // last two digits.
    EXPECT_EQ(f.ESuFecha->text().remove('/').trimmed(), "1503" + periodo.right(2));
    Escribe(f.ESuFactura, "FRA-9");
    mensajes->limpia();
    QTest::mouseClick(f.BFacturar, Qt::LeftButton);
    EXPECT_EQ(mensajes->textos(), QStringList{"Serie o Entrada No Correcta ..."});
    EXPECT_EQ(Entradas(), ",,");

    // With the entry cleared only the series remains, and the run accepts it.
    Escribe(f.EEntrada, "");
    mensajes->limpia();
    QTest::mouseClick(f.BFacturar, Qt::LeftButton);
    EXPECT_EQ(mensajes->textos(), QStringList{"E00001  Entrada Asignada Correctamente ..."});
    EXPECT_EQ(Entradas(), ",E00001,");
    EXPECT_EQ(Columna("SuFactura", 102), "FRA-9");
    // The list shows what is still pending, unticked.
    EXPECT_EQ(Columna(f.BAlbaranesPendientes, 0), QStringList{"A00001"});
    EXPECT_TRUE(f.Marcados().empty());
    // Esc goes back to the general page first.
    QTest::keyClick(&f, Qt::Key_Escape);
    EXPECT_EQ(f.PFacturarAlbaranes->currentWidget(), f.TGeneral);
    EXPECT_TRUE(f.isVisible());
}

TEST_F(EmpresaTHFACTURARALBARANESCOMPRASTest, MenuAbreLaFacturacionYLaReubicacion) {
    TAp().PerfilUsuario = "Administrador";
    // The user code is what Space writes into Seleccion, so it reads "3" for note 101.
    TAp().CodigoUsuario = 3;
    // Another user's mark: not shown as this user's, not moved by him.
    empresa.ejecuta("update CabCompras set Seleccion = 5 where Documento = 103");
    EXPECT_TRUE(RegistroFormularios::instancia().Existe("THFACTURARALBARANESCOMPRAS"));
    EXPECT_TRUE(RegistroFormularios::instancia().Existe("THCONFIRMARFACTURACIONCOMPRAS"));
    QWidget principal;
    DespachoMenu despacho(DMFactu(), &principal);
    QStringList vistas;
    // Forms are handed to this hook instead of being shown modally, and returning 0 ends each
    // call.
    despacho.MuestraModal = [&](QWidget* w) {
        auto* f = qobject_cast<THFACTURARALBARANESCOMPRAS*>(w);
        if (!f) {
            ADD_FAILURE() << "otro formulario: " << w->metaObject()->className();
            return 0;
        }
        vistas << f->PFacturarAlbaranes->currentWidget()->objectName() + "|" + f->Etiqueta->text();
        // The form opened on the general page needs no further checks.
        if (f->PFacturarAlbaranes->currentWidget() != f->TabCambioPeriodo) return 0;
        // The move page: the list of pending notes, a note marked with Space, moved to the next year.
        EXPECT_EQ(f->BAnteriorPeriodo->text(), QString::number(periodo.toInt() - 1));
        EXPECT_EQ(f->BSiguientePeriodo->text(), QString::number(periodo.toInt() + 1));
        f->XReubicar->fetchAllRows();
        // All three pending notes are listed, including the one marked by another user.
        EXPECT_EQ(f->XReubicar->recordCount(), 3);
        f->show();
        f->BAlbaranesReubicar->setFocus();
        QTest::keyClick(f->BAlbaranesReubicar, Qt::Key_Space);
        // Space marks the current row, note 101, with this user's code 3.
        EXPECT_EQ(Columna("Seleccion", 101), "3");
        pruebas::Captura(*f, "THFACTURARALBARANESCOMPRAS_Reubicar");
        // Only 101, marked by this user, moves, which leaves two rows in the list.
        QTest::mouseClick(f->BSiguientePeriodo, Qt::LeftButton);
        f->XReubicar->fetchAllRows();
        EXPECT_EQ(f->XReubicar->recordCount(), 2);
        return 0;
    };
    ASSERT_TRUE(despacho.Ejecuta("MMenuFacturacion", "FacturarAlbaranesCompras"));
    ASSERT_TRUE(despacho.Ejecuta("MMenuFacturacion", "ReubicarAlbaranes2"));
    EXPECT_EQ(vistas,
              (QStringList{"TGeneral|Facturar Albaranes Compras", "TabCambioPeriodo|Reubicar Albaranes Compras"}));
    // The header and its line both carry the next period. The other two notes keep theirs, and
    // 101's mark is reset to 0.
    EXPECT_EQ(Columna("Periodo", 101), QString::number(periodo.toInt() + 1));
    EXPECT_EQ(empresa.texto("select Periodo from LinCompras where Documento = 101"),
              QString::number(periodo.toInt() + 1));
    EXPECT_EQ(Columna("Periodo", 102), periodo);
    EXPECT_EQ(Columna("Periodo", 103), periodo);
    EXPECT_EQ(Columna("Seleccion", 101), "0");
    EXPECT_TRUE(mensajes->mensajes.empty()) << mensajes->textos().join('|').toStdString();

    // A profile without the right: the warning, and no form.
    TAp().PerfilUsuario = "Fichaje";
    vistas.clear();
    ASSERT_TRUE(despacho.Ejecuta("MMenuFacturacion", "FacturarAlbaranesCompras"));
    EXPECT_TRUE(vistas.isEmpty());
    EXPECT_EQ(mensajes->textos(), QStringList{"Usuario No Autorizado ..."});
}

TEST_F(EmpresaTHFACTURARALBARANESCOMPRASTest, Capturas) {
    // Two notes are given entry E00001, so the dialog has an entry to load.
    empresa.ejecuta("update CabCompras set Entrada = 'E00001' where Documento in (101, 102)");
    THFACTURARALBARANESCOMPRAS f;
    f.show();
    EXPECT_FALSE(pruebas::Captura(f, "THFACTURARALBARANESCOMPRAS").isEmpty());
    THCONFIRMARFACTURACIONCOMPRAS d;
    EXPECT_EQ(d.windowTitle(), QString::fromUtf8("Confirmar Facturación Compras"));
    // Giving the same entry as both bounds lists only that entry's notes.
    d.CargaEntradas("E00001", "E00001");
    EXPECT_EQ(Columna(d.BAlbaranesFacturados, 1), (QStringList{"A00001", "A00002"}));
    d.show();
    EXPECT_FALSE(pruebas::Captura(d, "THCONFIRMARFACTURACIONCOMPRAS").isEmpty());
    // "No" to the whole entry changes nothing; "Ok" gives every listed note back.
    mensajes->respuestas = {core::Respuesta::Cancel, core::Respuesta::Ok};
    QTest::mouseClick(d.Button1, Qt::LeftButton);
    EXPECT_EQ(Columna("Entrada", 101), "E00001");
    QTest::mouseClick(d.Button1, Qt::LeftButton);
    // Both clicks ask the same question, but only the second gives every note back.
    EXPECT_EQ(mensajes->textos(),
              QStringList(2, "Esta Ud. Seguro de Recuperar todos los Albaranes del Documento E00001"));
    EXPECT_EQ(Entradas(), ",,");
}

}  // namespace
