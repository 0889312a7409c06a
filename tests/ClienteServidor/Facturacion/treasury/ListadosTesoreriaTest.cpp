// The bills window's filter dialog and listings on a company copy: the dialog typed into as a
// user would and its picture, the preset filters, every listing printed to PDF with its title,
// headings and totals equal to plain SQL sums, the claim meeting numbered from its generator, and
// the balance of "Pagos Saldo" refused when it is not a number.
#include <gtest/gtest.h>

#include <QPointer>
#include <QPushButton>
#include <QTest>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMTeso.h"
#include "ClienteServidor/Facturacion/negocio/tesoreria/FiltroTesoreria.h"
#include "ClienteServidor/Facturacion/treasury/THTESORERIA.h"
#include "ClienteServidor/Facturacion/treasury/THTESORERIAFILTRO.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/FieldFormat.h"
#include "IBObjetos/print/IBQReportGet.h"
#include "IBObjetos/print/TRolePDF.h"
#include "IBObjetos/ui/TIBComboBox.h"
#include "IBObjetos/ui/TIBEditGet.h"
#include "IBObjetos/ui/TIBMenuCombo.h"
#include "IBObjetos/ui/TIBXComboGet.h"
#include "tests/ClienteServidor/Facturacion/treasury/FiltroTesoreriaPrueba.h"
#include "tests/support/CapturasPrueba.h"
#include "tests/support/HerramientasPdf.h"
#include "tests/support/ModulosPrueba.h"

namespace {

class EmpresaListadosTesoreria : public pruebas::ConModulosEmpresa {
protected:
    // DMTeso() is shared state, so its search key, order and balance are reset. Each test then
    // starts from the same values whatever an earlier test left.
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        pruebas::BillsFiltro(empresa);
        DMTeso().PrimarioBusqueda = 0;
        DMTeso().OrdenListado = 0;
        DMTeso().SaldoBanco = 0;
    }
    void TearDown() override {
        // data() is null once the window has been destroyed, and deleting null does nothing.
        delete ventana.data();
        ConModulosEmpresa::TearDown();
    }
    // Creates the window at a width of 1280. Its filter hook counts each dialog, runs alFiltrar if
    // one is set, presses Space on BProcesar and returns the dialog's result. Every print goes to
    // pdf.
    THTESORERIA& Ventana() {
        ventana = new THTESORERIA;
        ventana->AnchoPantalla = 1280;
        // The dialog as the user leaves it: "Procesar" pressed.
        ventana->MuestraFiltro = [this](THTESORERIAFILTRO& d) {
            ++filtros;
            if (alFiltrar) alFiltrar(d);
            QTest::keyClick(d.BProcesar, Qt::Key_Space);
            return d.result();
        };
        ventana->EligeSalida = [this](IBQReportGet& l) {
            l.TipoImpresora = tiWindows;
            l.TipoSalidaImpresora = tsPDF;
            l.Pdf().FileName = pdf;
            l.Pdf().AutoLaunch = false;
            return true;
        };
        return *ventana;
    }
    // Walks the window's Tesoreria dataset from first to eof, collecting Primario. This moves the
    // dataset's cursor.
    QStringList Lista() {
        QStringList r;
        TIBDataGet& t = ventana->Tesoreria();
        for (t.first(); !t.eof(); t.next()) r << QString::number(t.fieldByName("Primario").asInteger());
        return r;
    }
    void EligeItem(const QString& item) {
        const int i = ventana->MTesoreria->Lista()->findText(item);
        // ASSERT_GE fails the test and returns from this helper when the menu has no such item.
        ASSERT_GE(i, 0) << item.toStdString();
        ventana->MTesoreria->Lista()->setCurrentIndex(i);
    }
    double Suma(const QString& sql) {
        const pruebas::FilasTexto f = pruebas::TextosConPunto(empresa.db(), sql);
        // Takes the first field of the first row through std::stod. An empty result gives 0.
        return f.empty() ? 0 : std::stod(f.front());
    }
    // Uses the same pattern as the listing's amounts, so that a total can be searched for in the
    // PDF text.
    static QString Euros(double v) { return fb::formatNumber(v, "#,###,##0.00"); }

    QPointer<THTESORERIA> ventana;
    int filtros = 0;
    std::function<void(THTESORERIAFILTRO&)> alFiltrar;
    // One file in the company folder. Each print overwrites it.
    QString pdf = empresa.carpeta().fichero("listado.pdf");
};

// The keys a user presses: account range typed, End to "Procesar", Space; the list shows the
// supplier's bills only, and the next dialog brings the values back. "Cerrar" changes nothing.
TEST_F(EmpresaListadosTesoreria, ElDialogoTecleadoFiltraLaLista) {
    THTESORERIA& v = Ventana();
    EXPECT_EQ(Lista().size(), 7);
    // Replaces the fixture's hook. Tab moves from ECodigoD on, and selectAll makes the typed text
    // replace ECodigoH's value. End must leave the focus on BProcesar before Space presses it.
    v.MuestraFiltro = [](THTESORERIAFILTRO& d) {
        d.show();
        d.ECodigoD->setFocus();
        QTest::keyClicks(d.ECodigoD, "400000000");
        QTest::keyClick(d.ECodigoD, Qt::Key_Tab);
        d.ECodigoH->selectAll();
        QTest::keyClicks(d.ECodigoH, "419999999");
        QTest::keyClick(d.ECodigoH, Qt::Key_End);
        EXPECT_EQ(d.focusWidget(), d.BProcesar);
        QTest::keyClick(d.BProcesar, Qt::Key_Space);
        return d.result();
    };
    v.Filtra();
    // Only the payables remain, 7 (due 01/04) before 5 (20/04). OrdenListado 1 is the default
    // due-date order.
    EXPECT_EQ(Lista(), (QStringList{"7", "5"}));
    EXPECT_EQ(DMTeso().OrdenListado, 1);

    // The next dialog must show the kept from-code and order. Pressing Cerrar leaves the list as
    // it was.
    v.MuestraFiltro = [](THTESORERIAFILTRO& d) {
        EXPECT_EQ(d.ECodigoD->text().trimmed(), "400000000");
        EXPECT_EQ(d.COrden->currentText(), "Vencimiento");
        QTest::keyClick(d.BCerrar, Qt::Key_Space);
        return d.result();
    };
    v.Filtra();
    EXPECT_EQ(Lista(), (QStringList{"7", "5"}));
    // Neither dialog may have shown any message.
    EXPECT_TRUE(mensajes->textos().isEmpty()) << mensajes->textos().join('|').toStdString();
}

TEST_F(EmpresaListadosTesoreria, UnaFechaImposibleSeRechazaYElDialogoSigueAbierto) {
    THTESORERIA& v = Ventana();
    v.MuestraFiltro = [](THTESORERIAFILTRO& d) {
        // BProcesarClick is called directly. The test expects kFechaNoCorrecta as the only message
        // and all 7 bills still listed.
        d.EVencimientoD->setText("31/02/26");
        d.BProcesarClick();
        return d.result();
    };
    v.Filtra();
    EXPECT_EQ(mensajes->textos(), QStringList{FiltroTesoreria::kFechaNoCorrecta});
    EXPECT_EQ(Lista().size(), 7);
}

TEST_F(EmpresaListadosTesoreria, CapturaDelDialogo) {
    THTESORERIAFILTRO d;
    d.ECodigoD->setText("430000000");
    d.ECodigoH->setText("449999999");
    // Only checks that the capture of the dialog, with two fields filled, is not empty.
    EXPECT_FALSE(pruebas::Captura(d, "THTESORERIAFILTRO").isEmpty());
}

// Each preset, confirmed, reloads the list with its selection and prints its listing with the
// sum the plain SQL gives.
TEST_F(EmpresaListadosTesoreria, CadaListadoAPdfConSuTituloYSuTotal) {
    // The test is skipped when the pdftotext tool is absent, since every case reads the printed
    // PDF as text.
    if (!pruebas::Hay("pdftotext")) GTEST_SKIP() << "sin pdftotext";
    struct Caso {
        const char* menu;     // preset run first; empty: none
        const char* imprime;  // the item selected when printing
        QStringList claves;
        const char* titulo;
        QStringList cabeceras;
        const char* suma;
    } const casos[] = {
        {"", "Tesoreria", {"1", "2", "3", "4", "5", "6", "7"}, "LISTADO GENERICO",
         {"Factura", "Código", "Denominación", "Vtos.", "Cobro", "Pago"}, "select sum(Cobro) from Tesoreria"},
        {"TalonesPagarés Pendientes Recibir", "TalonesPagarés Pendientes Recibir", {"2"},
         "LISTADO COBROS PENDIENTES RECIBIR DOCUMENTO", {"Factura", "Fecha Fra.", "Teléfono"},
         "select sum(Cobro) from Tesoreria where Primario = 2"},
        {"Pendiente Negociar", "Pendiente Negociar", {"3", "6", "1"}, "LISTADO COBROS PENDIENTES NEGOCIAR",
         {"Factura", "Cobro"}, "select sum(Cobro) from Tesoreria where Primario in (1, 3, 6)"},
        {"Riesgo Bancario", "Riesgo Bancario", {"4"}, "LISTADO RIESGO BANCARIO", {"Tesoreria", "Cobro"},
         "select sum(Cobro) from Tesoreria where Tesoreria between '520000000' and '572999999' and Pago is null"},
        {"Riesgo Clientes", "Riesgo Clientes", {"4"}, "LISTADO RIESGO CLIENTES", {"Código", "Tesoreria"},
         "select sum(Cobro) from Tesoreria where Tesoreria between '520000000' and '572999999' and Pago is null"},
        {"Especial Cobros", "Especial Cobros", {"3", "2"}, "LISTADO COBROS ESPECIAL", {"Contacto", "Telefono"},
         "select sum(Cobro) from Tesoreria where Primario in (2, 3)"},
        {"", "Cobros Pendientes", {"1", "2", "3", "4", "5", "6", "7"}, "LISTADO COBROS PENDIENTES",
         {"Factura", "Cobro", "Im"}, "select sum(Cobro) from Tesoreria"},
        {"", "Pagos Pendientes", {"1", "2", "3", "4", "5", "6", "7"}, "LISTADO PAGOS PENDIENTES",
         {"Fecha Fra.", "Pago", "Observ."}, "select sum(Pago) from Tesoreria"},
    };
    THTESORERIA& v = Ventana();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.imprime);
        // Reloads the list before each case so that a preset from the previous case does not
        // narrow the next one.
        v.CargaTesoreria();
        // An empty menu string means no preset. With a preset, the filter hook must run exactly
        // once.
        if (*c.menu) {
            const int antes = filtros;
            v.EjecutaMenu(QString::fromUtf8(c.menu));
            EXPECT_EQ(filtros, antes + 1);
        }
        QStringList claves = Lista();
        // Without a preset the keys are compared sorted, so their listing order does not matter.
        // Preset lists are compared in their own order.
        if (!*c.menu) claves.sort();
        EXPECT_EQ(claves, c.claves);
        EligeItem(QString::fromUtf8(c.imprime));
        // Removes the previous file so that a print that produced nothing cannot pass on an
        // earlier case's text.
        QFile::remove(pdf);
        v.Imprime();
        const QString texto = pruebas::PdfATexto(pdf);
        EXPECT_TRUE(texto.contains(QString::fromUtf8(c.titulo))) << texto.toStdString();
        for (const QString& h : c.cabeceras) EXPECT_TRUE(texto.contains(h)) << h.toStdString() << "\n" << texto.toStdString();
        const double total = Suma(QString::fromUtf8(c.suma));
        // Requiring a positive total keeps a zero or empty sum from passing by chance.
        EXPECT_GT(total, 0);
        EXPECT_TRUE(texto.contains(Euros(total))) << Euros(total).toStdString() << "\n" << texto.toStdString();
    }
    EXPECT_TRUE(mensajes->textos().isEmpty()) << mensajes->textos().join('|').toStdString();
}

// With FacturaProveedor the pending payments print the supplier's invoice; with promissory notes
// in advance configured the pending collections go on with those still to receive.
TEST_F(EmpresaListadosTesoreria, FacturaProveedorYPagaresAdelantados) {
    if (!pruebas::Hay("pdftotext")) GTEST_SKIP() << "sin pdftotext";
    // Bill 7's supplier invoice is set. With FacturaProveedor "Si" the payments listing must show
    // SU777 and not the own number C00007.
    empresa.ejecuta("update Tesoreria set SuFactura = 'SU777' where Primario = 7");
    TAp().FacturaProveedor = QStringLiteral("Si");
    // TAp() is shared across tests, so both settings are cleared at the end. EXPECT failures do
    // not return early, so the clearing still runs when a check fails.
    TAp().PagareAdelantadoTE = QStringLiteral("ADELANTO");
    THTESORERIA& v = Ventana();
    EligeItem("Pagos Pendientes");
    v.Imprime();
    QString texto = pruebas::PdfATexto(pdf);
    EXPECT_TRUE(texto.contains("SU777")) << texto.toStdString();
    EXPECT_FALSE(texto.contains("C00007")) << texto.toStdString();

    QStringList titulos;
    v.EligeSalida = [&](IBQReportGet& l) {
        titulos << l.TituloListado;
        l.TipoImpresora = tiWindows;
        l.TipoSalidaImpresora = tsPDF;
        l.Pdf().FileName = pdf;
        l.Pdf().AutoLaunch = false;
        return true;
    };
    EligeItem("Cobros Pendientes");
    v.Imprime();
    texto = pruebas::PdfATexto(pdf);
    // With PagareAdelantadoTE set, "Cobros Pendientes" prints the notes in advance still to
    // receive: bill 6 is listed and bill 2 is not.
    EXPECT_TRUE(texto.contains("LISTADO PAGARES ANTICIPADOS PENDIENTES RECIBIR")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("F00006")) << texto.toStdString();
    EXPECT_FALSE(texto.contains("F00002")) << texto.toStdString();
    TAp().FacturaProveedor = QString();
    TAp().PagareAdelantadoTE = QString();
}

// By treasury account the subtotals break on it: one subtotal per bank.
TEST_F(EmpresaListadosTesoreria, SubtotalesPorCuentaDeTesoreria) {
    if (!pruebas::Hay("pdftotext")) GTEST_SKIP() << "sin pdftotext";
    empresa.ejecuta("insert into Cuentas( CodigoCuentas, Codigo, Denominacion ) values( '572000002', 0, 'Banco Dos' )");
    // Bills 1 and 2 are now collected through Banco Dos on 11/04 and not posted, so they join bill
    // 4 in the bank risk.
    empresa.ejecuta("update Tesoreria set Tesoreria = '572000002', FechaCP = '2026-04-11', Cobrado = Cobro, "
                    "Contabilizado = 'No' where Primario in (1, 2)");
    THTESORERIA& v = Ventana();
    v.EjecutaMenu("Riesgo Bancario");
    // The preset leaves the listing in treasury account order, value 3, which the subtotal breaks
    // follow.
    EXPECT_EQ(DMTeso().OrdenListado, 3);
    EligeItem("Riesgo Bancario");
    v.Imprime();
    const QString texto = pruebas::PdfATexto(pdf);
    EXPECT_TRUE(texto.contains("Banco Dos")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("Banco Uno")) << texto.toStdString();
    // Banco Dos 300, Banco Uno 400, 700 in all.
    for (double s : {300.0, 400.0, 700.0}) EXPECT_TRUE(texto.contains(Euros(s))) << s << "\n" << texto.toStdString();
}

// Cancelling a preset leaves the list as it was.
TEST_F(EmpresaListadosTesoreria, CancelarUnPresetNoCambiaLaLista) {
    THTESORERIA& v = Ventana();
    // Pressing Cerrar in the preset's dialog cancels it, and the list keeps all 7 bills.
    v.MuestraFiltro = [](THTESORERIAFILTRO& d) {
        QTest::keyClick(d.BCerrar, Qt::Key_Space);
        return d.result();
    };
    v.EjecutaMenu("Pendiente Negociar");
    EXPECT_EQ(Lista().size(), 7);
}

// The meeting's number comes from its generator; the bills under "HP" move to it and are the
// ones listed, in one go. The next meeting takes the next number and lists only its own bills.
TEST_F(EmpresaListadosTesoreria, ReunionNumeradaPorSuGenerador) {
    if (!pruebas::Hay("pdftotext")) GTEST_SKIP() << "sin pdftotext";
    // The generator is set to 41, so the meeting takes 42 as its next value.
    empresa.ejecuta("set generator GeReunion to 41");
    empresa.ejecuta("update Tesoreria set Grupo = 'HP' where Primario in (2, 6)");
    THTESORERIA& v = Ventana();
    v.EjecutaMenu("Listar Reunión");
    EXPECT_EQ(v.NumeroReunion, 42);
    EXPECT_EQ(pruebas::Textos(empresa.db(), "select Primario, Grupo from Tesoreria where Grupo is not null order by 1"),
              (pruebas::FilasTexto{"2|42", "6|42"}));
    QString texto = pruebas::PdfATexto(pdf);
    EXPECT_TRUE(texto.contains("PAGARES RECLAMADOS")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("Reunión Numero:")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("42")) << texto.toStdString();
    // The two bills under "HP" are 2 (200) and 6 (50), which total 250.
    EXPECT_TRUE(texto.contains(Euros(250))) << texto.toStdString();

    // Bills 2 and 6 now carry group 42, so the second meeting, numbered 43, lists only bill 3
    // (300).
    empresa.ejecuta("update Tesoreria set Grupo = 'HP' where Primario = 3");
    v.EjecutaMenu("Listar Reunión");
    EXPECT_EQ(v.NumeroReunion, 43);
    texto = pruebas::PdfATexto(pdf);
    EXPECT_TRUE(texto.contains(Euros(300))) << texto.toStdString();
    EXPECT_FALSE(texto.contains(Euros(250))) << texto.toStdString();

    // A cancelled output numbers nothing.
    empresa.ejecuta("update Tesoreria set Grupo = 'HP' where Primario = 1");
    // An output choice that returns false cancels the print. Bill 1 must keep "HP" and take no
    // meeting number.
    v.EligeSalida = [](IBQReportGet&) { return false; };
    v.EjecutaMenu("Listar Reunión");
    EXPECT_EQ(pruebas::Textos(empresa.db(), "select Grupo from Tesoreria where Primario = 1"), (pruebas::FilasTexto{"HP"}));
}

// The balance is a number or nothing happens but the message; a number lists the payments with
// the balance plus what is due up to each bill.
TEST_F(EmpresaListadosTesoreria, PagosSaldoConSuSaldoYSoloSiEsUnNumero) {
    THTESORERIA& v = Ventana();
    // The bad inputs are text, empty, and an SQL-shaped string. Each must show only kSaldoNoValido
    // and open no filter dialog.
    for (const char* malo : {"abc", "", "0) as Pago from Tesoreria --"}) {
        mensajes->limpia();
        v.PideSaldo = [malo](QString& t) {
            t = QString::fromUtf8(malo);
            return true;
        };
        v.EjecutaMenu("Pagos Saldo");
        EXPECT_EQ(filtros, 0) << malo;
        EXPECT_EQ(mensajes->textos(), QStringList{FiltroTesoreria::kSaldoNoValido}) << malo;
    }
    // The checks above need no PDF. The listing checks below are skipped without pdftotext.
    if (!pruebas::Hay("pdftotext")) GTEST_SKIP() << "sin pdftotext";
    mensajes->limpia();
    v.PideSaldo = [](QString& t) {
        // A point for thousands and a comma for decimals, read as 1000.5 as in LeeSaldo's table.
        t = "1.000,50";
        return true;
    };
    v.EjecutaMenu("Pagos Saldo");
    EXPECT_EQ(DMTeso().SaldoBanco, 1000.5);
    // Only the payables are listed, 7 (due 01/04) before 5 (20/04).
    EXPECT_EQ(Lista(), (QStringList{"7", "5"}));
    EligeItem("Pagos Saldo");
    v.Imprime();
    const QString texto = pruebas::PdfATexto(pdf);
    EXPECT_TRUE(texto.contains("LISTADO PAGOS")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("Saldo Bancario:")) << texto.toStdString();
    // Due 01/04: 1.000,50 + 70; due 20/04: + 500 more; the payments total 570.
    for (double s : {1070.5, 1570.5, 570.0}) EXPECT_TRUE(texto.contains(Euros(s))) << s << "\n" << texto.toStdString();
    EXPECT_TRUE(mensajes->textos().isEmpty()) << mensajes->textos().join('|').toStdString();
}

}  // namespace
