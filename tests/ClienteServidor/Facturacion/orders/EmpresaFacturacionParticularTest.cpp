// Per-customer invoicing of delivery notes on a company copy: the customers list, marks by Space
// and double click that are the acting user's own, the invoice of the marked notes with its
// number, dates and the marks cleared, the refusals, a typed number, a failure half-way that
// changes nothing, and the touch station's flow with its keyboard.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/negocio/ventas/FacturacionParticular.h"
#include "ClienteServidor/Facturacion/orders/THFACTURARALBARANESVENTAS.h"
#include "IBObjetos/core/Reloj.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/ui/TIBEditGet.h"
#include "IBObjetos/ui/TIBGridGet.h"
#include "IBObjetos/ui/TIBPaginaControlGet.h"
#include "tests/ClienteServidor/Facturacion/orders/CamposFacturacionPrueba.h"
#include "tests/support/CapturasPrueba.h"
#include "tests/support/ModulosPrueba.h"

namespace {

using pruebas::Teclea;

class EmpresaFacturacionParticularTest : public pruebas::ConModulosEmpresa {
protected:
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        periodo = TAp().Periodo;
        TAp().CodigoUsuario = 7;
        Cliente(1, "Distribuciones Norte SL");
        Cliente(2, "Almacenes Sur SA");
        // An earlier invoice of the series.
        Nota(100, "A00000", 1, "03-01", "F00007");
        Nota(101, "A00001", 1, "03-15");
        Nota(102, "A00002", 1, "04-02");
        Nota(103, "A00003", 1, "03-20");
        Nota(104, "A00004", 2, "03-21");
    }

    void Cliente(int codigo, const QString& nombre) {
        empresa.ejecuta(QString("insert into Cuentas (CodigoCuentas, Codigo, TipoCuenta, Denominacion, "
                                "NombreComercial) values ('43000000%1', %1, 'CLI', '%2', 'Comercial %1')")
                            .arg(codigo)
                            .arg(QString(nombre).replace("'", "''")));
    }
    void Nota(int doc, const QString& albaran, int codigo, const QString& mesDia, const QString& factura = {}) {
        empresa.ejecuta(QString("insert into CabVentas (Documento, Periodo, Albaran, FechaAlb, Codigo, Cliente, "
                                "Factura) values (%1, '%2', '%3', '%2-%4', %5, '43000000%5', %6)")
                            .arg(doc)
                            .arg(periodo, albaran, mesDia)
                            .arg(codigo)
                            .arg(factura.isEmpty() ? "null" : "'" + factura + "'"));
    }
    QString Columna(const char* columna, int doc) {
        return empresa.texto(QString("select %1 from CabVentas where Documento = %2").arg(columna).arg(doc));
    }
    // The notes the list shows, by number.
    static QStringList Lista(THFACTURARALBARANESVENTAS& f) { return pruebas::ValoresColumna(*f.XAlbaranes, "ALBARAN"); }
    static bool Va(TIBDataGet& ds, const QString& albaran) {
        return ds.locate("ALBARAN", fb::Value(albaran));
    }
    // The form on the keyboard notes page of customer 1.
    void AbreCliente1(THFACTURARALBARANESVENTAS& f) {
        f.show();
        f.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
        f.FacturarParticularExecute();
        ASSERT_EQ(f.PParticular->currentWidget(), f.TClientes);
        ASSERT_TRUE(f.XClientes->locate("CODIGO", fb::Value(qint64(1))));
        QTest::keyClick(f.BClientes, Qt::Key_Return);
        ASSERT_EQ(f.PParticular->currentWidget(), f.TAlbaranesPendientes);
    }

    QString periodo;
};

TEST_F(EmpresaFacturacionParticularTest, ListaDeClientes) {
    empresa.ejecuta("update CabVentas set Factura = 'F00009' where Documento = 104");
    Cliente(3, "Nadie Pendiente SL");
    THFACTURARALBARANESVENTAS f;
    f.FacturarParticularExecute();
    EXPECT_EQ(f.PFacturarAlbaranes->currentWidget(), f.TParticular);
    // Only customers with something uninvoiced in the period.
    f.XClientes->fetchAllRows();
    EXPECT_EQ(f.XClientes->recordCount(), 1);
    EXPECT_EQ(f.XClientes->fieldByName("CODIGO").asInteger(), 1);

    // A code bound and a typed name (bound as a value, quotes and all).
    struct Caso {
        qint32 desde;
        QString nombre;
        int filas;
    };
    empresa.ejecuta("update CabVentas set Factura = null where Documento = 104");
    Cliente(4, "O'Brien Hermanos");
    Nota(105, "A00005", 4, "03-22");
    for (const Caso& c : {Caso{0, "", 3}, Caso{2, "", 2}, Caso{0, "norte", 1}, Caso{0, "O'BRIEN", 1}, Caso{0, "zz", 0}}) {
        SCOPED_TRACE(c.nombre.toStdString());
        DMFactu().ClienteBusqueda = c.desde;
        f.NombreBusqueda = c.nombre;
        f.CargaClientes();
        f.XClientes->fetchAllRows();
        EXPECT_EQ(f.XClientes->recordCount(), c.filas);
    }
    EXPECT_TRUE(mensajes->mensajes.empty()) << mensajes->textos().join('|').toStdString();
}

TEST_F(EmpresaFacturacionParticularTest, MarcasYFacturaConTeclado) {
    // Another user's mark on a note of the same customer.
    empresa.ejecuta("update CabVentas set Seleccion = 8 where Documento = 103");
    THFACTURARALBARANESVENTAS f;
    ASSERT_NO_FATAL_FAILURE(AbreCliente1(f));
    EXPECT_EQ(Lista(f), (QStringList{"A00001", "A00002", "A00003"}));
    EXPECT_EQ(f.IBGet1->text(), "Distribuciones Norte SL");
    EXPECT_EQ(QApplication::focusWidget(), f.BAlbaranesPendientes);

    // Space flips the current note; a double click too; Space twice leaves it as it was.
    TIBDataGet& a = *f.XAlbaranes;
    ASSERT_TRUE(Va(a, "A00001"));
    QTest::keyClick(f.BAlbaranesPendientes, Qt::Key_Space);
    ASSERT_TRUE(Va(a, "A00002"));
    QTest::keyClick(f.BAlbaranesPendientes, Qt::Key_Space);
    QTest::keyClick(f.BAlbaranesPendientes, Qt::Key_Space);
    f.BAlbaranesPendientes->OnDblClick(f.BAlbaranesPendientes);
    EXPECT_EQ(Columna("Seleccion", 101), "7");
    EXPECT_EQ(Columna("Seleccion", 102), "7");
    EXPECT_EQ(Columna("Seleccion", 103), "8");
    pruebas::Captura(f, "THFACTURARALBARANESVENTASParticular");

    // Refusals: nothing written, the cursor where the fault is. The date field itself refuses a
    // day that does not exist when it is left, so that one is tried from the field.
    Teclea(f.Serie2, "");
    Teclea(f.EFactura, "");
    Teclea(f.EFechaFactura2, "2003");
    QTest::mouseClick(f.BFacturar, Qt::LeftButton);
    EXPECT_EQ(QApplication::focusWidget(), f.Serie2);
    Teclea(f.Serie2, "F");
    Teclea(f.EFechaFactura2, "3102");
    f.BFacturarClick();
    EXPECT_EQ(mensajes->textos(), (QStringList{"Serie o Factura No Correcta ...", "Fecha No Correcta ..."}));
    EXPECT_EQ(QApplication::focusWidget(), f.EFechaFactura2);
    EXPECT_TRUE(Columna("Factura", 101).isEmpty());

    // Only this user's marks are invoiced: the next number of the series for both.
    mensajes->limpia();
    Teclea(f.EFechaFactura2, "2003");
    QTest::mouseClick(f.BFacturar, Qt::LeftButton);
    EXPECT_EQ(mensajes->textos(), QStringList{"Factura F00008 Generada Satisfactoriamente ..."});
    for (int doc : {101, 102}) {
        SCOPED_TRACE(doc);
        EXPECT_EQ(Columna("Factura", doc), "F00008");
        EXPECT_EQ(Columna("FechaDocumento", doc), "2003");
        EXPECT_EQ(Columna("extract(year from FechaFra) || '-' || extract(month from FechaFra) || '-' || "
                          "extract(day from FechaFra)",
                          doc),
                  periodo + "-3-20");
        EXPECT_TRUE(Columna("Seleccion", doc).isEmpty());
    }
    EXPECT_TRUE(Columna("Factura", 103).isEmpty());
    EXPECT_EQ(Columna("Seleccion", 103), "8");
    EXPECT_EQ(Lista(f), QStringList{"A00003"});
    // The shared header stands on the new invoice.
    EXPECT_EQ(DMFactu().FCabVentas.fieldByName("Factura").asString().trimmed(), "F00008");

    // Nothing marked: nothing written, nothing said.
    mensajes->limpia();
    f.BFacturarClick();
    EXPECT_TRUE(mensajes->mensajes.empty());
    EXPECT_TRUE(Columna("Factura", 103).isEmpty());
}

TEST_F(EmpresaFacturacionParticularTest, NumeroTecleado) {
    THFACTURARALBARANESVENTAS f;
    ASSERT_NO_FATAL_FAILURE(AbreCliente1(f));
    QTest::keyClick(f.BAlbaranesPendientes, Qt::Key_Space);
    f.Serie2->setText("G");
    f.EFechaFactura2->setText("1503");

    // Another customer's invoice is not joined.
    empresa.ejecuta("update CabVentas set Factura = 'F00005' where Documento = 104");
    f.EFactura->setText("F00005");
    f.BFacturarClick();
    EXPECT_EQ(mensajes->textos(), QStringList{FacturacionParticular::kOtroCliente});
    EXPECT_TRUE(Columna("Factura", 101).isEmpty());
    EXPECT_EQ(Columna("Seleccion", 101), "7");

    // The customer's own earlier invoice, whatever the series field says.
    mensajes->limpia();
    f.EFactura->setText("F00007");
    f.BFacturarClick();
    EXPECT_EQ(mensajes->textos(), QStringList{"Factura F00007 Generada Satisfactoriamente ..."});
    EXPECT_EQ(Columna("Factura", 101), "F00007");
    EXPECT_EQ(Columna("FechaDocumento", 101), "1503");
}

TEST_F(EmpresaFacturacionParticularTest, UnFalloAMitadNoDejaNada) {
    // The database refuses the second marked note's invoicing.
    empresa.ejecuta("create exception EPRUEBAPARTICULAR 'Fallo de prueba'");
    empresa.ejecuta(
        "create trigger TRPRUEBAPARTICULAR for CabVentas active before update position 99 as begin "
        "if (new.Documento = 103 and new.Factura is not null) then exception EPRUEBAPARTICULAR; end");
    Conecta();
    TAp().CodigoUsuario = 7;
    THFACTURARALBARANESVENTAS f;
    ASSERT_NO_FATAL_FAILURE(AbreCliente1(f));
    TIBDataGet& a = *f.XAlbaranes;
    for (const char* n : {"A00001", "A00003"}) {
        ASSERT_TRUE(Va(a, n));
        QTest::keyClick(f.BAlbaranesPendientes, Qt::Key_Space);
    }
    f.Serie2->setText("F");
    f.EFechaFactura2->setText("2003");
    f.BFacturarClick();
    EXPECT_EQ(mensajes->textos(), QStringList{FacturacionParticular::kCancelada});
    for (int doc : {101, 103}) {
        SCOPED_TRACE(doc);
        EXPECT_TRUE(Columna("Factura", doc).isEmpty());
        EXPECT_EQ(Columna("Seleccion", doc), "7");
    }
    EXPECT_EQ(empresa.numero("select count(*) from NumerosCuentas where Clase = 'VFF'"), 0);
    EXPECT_EQ(Lista(f), (QStringList{"A00001", "A00002", "A00003"}));

    // Closing clears what this user still marks.
    f.reject();
    EXPECT_EQ(Columna("Seleccion", 101), "0");
    EXPECT_EQ(Columna("Seleccion", 103), "0");
}

TEST_F(EmpresaFacturacionParticularTest, PuestoTactil) {
    core::Reloj::fija(QDateTime(QDate(periodo.toInt(), 3, 25), QTime(10, 0)));
    THFACTURARALBARANESVENTAS f;
    f.resize(1000, 640);
    f.show();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    // The touch button's preset: the choice page alone.
    ASSERT_TRUE(QMetaObject::invokeMethod(&f, "ModoTicketAlbaran"));
    EXPECT_EQ(f.PFacturarAlbaranes->currentWidget(), f.TParticular);
    EXPECT_EQ(f.PParticular->currentWidget(), f.TabTicketAlbaran);
    for (QWidget* p : {f.TClientes, f.TAlbaranesPendientes, f.TabTickets, f.TabAlbaranesPendientesTactil})
        EXPECT_FALSE(f.PParticular->isTabVisible(f.PParticular->indexOf(p)));
    pruebas::Captura(f, "THFACTURARALBARANESVENTASTicketAlbaran");

    // "Albaranes": the customers with big fonts and the arrows, today's date for the invoice.
    QTest::mouseClick(f.JvXPButton2, Qt::LeftButton);
    EXPECT_EQ(f.PParticular->currentWidget(), f.TClientes);
    EXPECT_TRUE(f.PanelFlechas->isVisible());
    EXPECT_EQ(f.BClientes->font().pointSize(), 14);
    EXPECT_EQ(f.EFechaTactil->text().remove('/'), "2503");
    EXPECT_TRUE(f.PParticular->isTabVisible(f.PParticular->indexOf(f.TabAlbaranesPendientesTactil)));
    EXPECT_FALSE(f.PParticular->isTabVisible(f.PParticular->indexOf(f.TAlbaranesPendientes)));
    pruebas::Captura(f, "THFACTURARALBARANESVENTASClientesTactil");

    // The on-screen keyboard narrows the customers by name.
    QTest::mouseClick(f.BitBtn2, Qt::LeftButton);
    EXPECT_EQ(f.PParticular->currentWidget(), f.TabAlfanumerico);
    QTest::mouseClick(f.Button42, Qt::LeftButton);  // nothing to remove
    for (const char* t : {"TeclaS", "TeclaU", "TeclaX"})
        QTest::mouseClick(f.findChild<QPushButton*>(t), Qt::LeftButton);
    QTest::mouseClick(f.Button42, Qt::LeftButton);
    QTest::mouseClick(f.Button34, Qt::LeftButton);  // the blank key does nothing
    EXPECT_EQ(f.EAlfaNumerico->text(), "SU");
    pruebas::Captura(f, "THFACTURARALBARANESVENTASAlfanumerico");
    QTest::mouseClick(f.JvXPButton1, Qt::LeftButton);
    EXPECT_EQ(f.PParticular->currentWidget(), f.TClientes);
    f.XClientes->fetchAllRows();
    EXPECT_EQ(f.XClientes->recordCount(), 1);
    EXPECT_EQ(f.XClientes->fieldByName("CODIGO").asInteger(), 2);
    f.EAlfaNumerico->clear();
    QTest::mouseClick(f.JvXPButton1, Qt::LeftButton);
    f.XClientes->fetchAllRows();
    EXPECT_EQ(f.XClientes->recordCount(), 2);

    // The customer's notes on the touch page; "Selecciona Mes" marks March and keeps other marks.
    f.XClientes->first();
    QTest::mouseClick(f.BSelectCliente, Qt::LeftButton);
    EXPECT_EQ(f.PParticular->currentWidget(), f.TabAlbaranesPendientesTactil);
    EXPECT_EQ(Lista(f), (QStringList{"A00001", "A00002", "A00003"}));
    EXPECT_EQ(f.IBGet5->text(), "Distribuciones Norte SL");
    ASSERT_TRUE(Va(*f.XAlbaranes, "A00001"));
    QTest::mouseClick(f.IBBoton2, Qt::LeftButton);
    EXPECT_EQ(Columna("Seleccion", 101), "7");
    EXPECT_EQ(Columna("Seleccion", 103), "7");
    EXPECT_TRUE(Columna("Seleccion", 102).isEmpty());
    QTest::mouseClick(f.IBBoton2, Qt::LeftButton);
    EXPECT_EQ(Columna("Seleccion", 101), "7");
    // "Selecciona 1 " flips the current one, the arrows move between notes.
    QTest::mouseClick(f.SpeedButton6, Qt::LeftButton);
    QTest::mouseClick(f.SpeedButton2, Qt::LeftButton);
    EXPECT_EQ(Columna("Seleccion", 102), "7");
    QTest::mouseClick(f.SpeedButton2, Qt::LeftButton);
    EXPECT_TRUE(Columna("Seleccion", 102).isEmpty());
    pruebas::Captura(f, "THFACTURARALBARANESVENTASTactil");

    // No series: refused, the cursor on it; then the invoice of the series.
    f.ESerieTactil->setText("");
    QTest::mouseClick(f.IBBoton1, Qt::LeftButton);
    EXPECT_EQ(mensajes->textos(), QStringList{"Serie o Factura No Correcta ..."});
    EXPECT_EQ(QApplication::focusWidget(), f.ESerieTactil);
    mensajes->limpia();
    Teclea(f.ESerieTactil, "F");
    QTest::mouseClick(f.IBBoton1, Qt::LeftButton);
    EXPECT_EQ(mensajes->textos(), QStringList{"Factura F00008 Generada Satisfactoriamente ..."});
    EXPECT_EQ(Columna("Factura", 101), "F00008");
    EXPECT_EQ(Columna("Factura", 103), "F00008");
    EXPECT_EQ(Columna("FechaDocumento", 103), "2503");
    EXPECT_TRUE(Columna("Factura", 102).isEmpty());
    EXPECT_EQ(Lista(f), QStringList{"A00002"});

    // "Volver" to the customers, "Cancelar" to the choice page, "Volver" there closes.
    QTest::mouseClick(f.SpeedButton23, Qt::LeftButton);
    EXPECT_EQ(f.PParticular->currentWidget(), f.TClientes);
    QTest::mouseClick(f.BitBtn3, Qt::LeftButton);
    EXPECT_EQ(f.PParticular->currentWidget(), f.TabTicketAlbaran);
    QTest::mouseClick(f.JvXPButton4, Qt::LeftButton);
    EXPECT_FALSE(f.isVisible());
}

}  // namespace
