// The van-sales keyboard and touch search on a company copy: the keys typed into the text and
// handed back on "Ret." only, the three searches by fragment (a document fragment made a number),
// and each page's choice in the data module's fields, which "ESC" leaves as they were.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/negocio/ventas/BusquedaAutoVenta.h"
#include "ClienteServidor/Facturacion/pos/THBUSCARAUTOVENTA.h"
#include "ClienteServidor/Facturacion/pos/THTECLADOAUTOVENTA.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/ui/EntornoUI.h"
#include "tests/support/CapturasPrueba.h"
#include "tests/support/ModulosPrueba.h"

namespace {

// Scans Teclas in order and returns the first button whose caption equals the text, or nullptr
// when none does; callers click the result directly, so each caption they pass must exist on the
// keyboard.
QPushButton* Tecla(THTECLADOAUTOVENTA& t, const QString& texto) {
    for (QPushButton* b : t.Teclas)
        if (b->text() == texto) return b;
    return nullptr;
}

// The keyboard as the search opens it: types its script and presses "Ret.", never shown.
class TecladoGuion : public THTECLADOAUTOVENTA {
public:
    using THTECLADOAUTOVENTA::THTECLADOAUTOVENTA;
    // Replaces the modal run: it records the label the search gave the keyboard, puts the scripted
    // text into ETotal and calls RetClick as if "Ret." were pressed, then returns the result
    // RetClick left, so a search can be driven without input.
    int exec() override {
        Etiquetas() << LEtiqueta->text();
        ETotal->setText(Guion());
        RetClick();
        return result();
    }
    // A function-local static shared by every instance, because the search builds its own keyboard
    // through the form registry and that object cannot be reached; SetUp clears it so labels from
    // earlier tests do not carry over.
    static QStringList& Etiquetas() {
        static QStringList e;
        return e;
    }
    // The text each opened keyboard types; it persists between tests, so every case that opens the
    // keyboard assigns it first.
    static QString& Guion() {
        static QString g;
        return g;
    }
};

// Seeds two customers, a supplier sharing code 7 with a customer, four articles and four sales,
// three of them in the current period.
class EmpresaBuscarAutoVentaTest : public pruebas::ConModulosEmpresa {
protected:
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        // Read once so the sales inserted and the searches run use the same period.
        periodo = TAp().Periodo;
        TecladoGuion::Etiquetas().clear();
        empresa.ejecuta(
            "insert into Cuentas (CodigoCuentas, Codigo, TipoCuenta, Denominacion) values "
            "('430000007', 7, 'CLI', 'Bar Siete')");
        empresa.ejecuta(
            "insert into Cuentas (CodigoCuentas, Codigo, TipoCuenta, Denominacion) values "
            "('430000012', 12, 'CLI', 'Panaderia Doce')");
        // The supplier with code 7 must stay out of the customer search, which is checked against
        // the count of 'CLI' accounts only.
        empresa.ejecuta(
            "insert into Cuentas (CodigoCuentas, Codigo, TipoCuenta, Denominacion) values "
            "('400000007', 7, 'PRO', 'Bar Proveedor')");
        empresa.ejecuta(
            "insert into Articulos (CodigoArticulos, Denominacion, Visible, Obsoleto) values "
            "('AGUA', 'Agua mineral', 'Si', 'No')");
        empresa.ejecuta(
            "insert into Articulos (CodigoArticulos, Denominacion, Visible, Obsoleto) values "
            "('OCULTO', 'Agua oculta', 'No', 'No')");
        // With OCULTO hidden and VIEJA obsolete, "agua" must match AGUA alone.
        empresa.ejecuta(
            "insert into Articulos (CodigoArticulos, Denominacion, Visible, Obsoleto) values "
            "('VIEJA', 'Agua vieja', 'Si', 'Si')");
        // Visible and Obsoleto are left to their defaults; the empty article search still expects
        // PAN.
        empresa.ejecuta("insert into Articulos (CodigoArticulos, Denominacion) values ('PAN', 'Pan de leña')");
        Venta(1, "F00007", "", 7, "Bar Siete", periodo);
        Venta(2, "F00017", "A00003", 12, "Panaderia Doce", periodo);
        Venta(3, "", "A00004", 12, "Panaderia Doce", periodo);
        // Sale 4 repeats F00007 in the previous period, so a search that ignored the period would
        // return two rows for "F7".
        Venta(4, "F00007", "", 7, "Bar Siete", QString::number(periodo.toInt() - 1));
    }
    // The three-argument arg fills %2, %3 and %4 in one call; FechaDocumento becomes "0", the
    // document number and "03", so document 1 gives "0103".
    void Venta(int doc, const QString& albaran, const QString& factura, int codigo, const QString& nombre,
               const QString& per) {
        empresa.ejecuta(QString("insert into CabVentas (Documento, Periodo, Albaran, Factura, Codigo, Denominacion, "
                                "FechaDocumento) values (%1, '%2', '%3', '%4', %5, '%6', '%7')")
                            .arg(doc)
                            .arg(per, albaran, factura)
                            .arg(codigo)
                            .arg(nombre)
                            .arg(QStringLiteral("0%1").arg(doc) + "03"));
    }
    QString periodo;
};

// The keyboard hands its text through the data module, so it runs with the modules.
class EmpresaTecladoAutoVentaTest : public pruebas::ConModulosEmpresa {};

TEST_F(EmpresaTecladoAutoVentaTest, TeclasYResultado) {
    THTECLADOAUTOVENTA t;
    // The keyboard is expected to have 43 keys.
    ASSERT_EQ(t.Teclas.size(), 43u);
    t.Prepara("Cliente", "");
    t.SPBorra->click();  // "<-" on nothing
    EXPECT_EQ(t.ETotal->text(), "");
    // Both "." and "," type a comma: 1, ".", 5, "," and Ñ give "1,5,Ñ"; the space and Q then make
    // "1,5,Ñ Q".
    for (const char* k : {"1", ".", "5", ",", "Ñ"}) Tecla(t, QString::fromUtf8(k))->click();
    t.SPEspacio->click();
    Tecla(t, "Q")->click();
    EXPECT_EQ(t.ETotal->text(), QString::fromUtf8("1,5,Ñ Q"));
    // Two presses of "<-" remove Q and then the space.
    t.SPBorra->click();
    t.SPBorra->click();
    EXPECT_EQ(t.ETotal->text(), QString::fromUtf8("1,5,Ñ"));
    pruebas::Captura(t, "TecladoAutoVenta");

    // "antes" is preset so the check after ESC can show that a cancel writes nothing; only "Ret."
    // copies the typed text into TextoTeclado.
    Entorno().TextoTeclado = QStringLiteral("antes");
    t.SPEsc->click();
    EXPECT_EQ(t.result(), THTECLADOAUTOVENTA::kCancel);
    EXPECT_EQ(Entorno().TextoTeclado, "antes");
    t.SPRet->click();
    EXPECT_EQ(t.result(), THTECLADOAUTOVENTA::kOk);
    EXPECT_EQ(Entorno().TextoTeclado, QString::fromUtf8("1,5,Ñ"));
}

TEST_F(EmpresaBuscarAutoVentaTest, LecturasPorFragmento) {
    fb::Attachment& db = modulos->DMFactu().DataFactu;
    // A letter and digits become the letter followed by the number padded to five digits: "F7"
    // gives "F00007".
    EXPECT_EQ(BusquedaAutoVenta::NumeroDocumento("F7"), "F00007");
    EXPECT_EQ(BusquedaAutoVenta::NumeroDocumento("A12"), "A00012");
    // Empty: every customer, visible article, sale of the period.
    EXPECT_EQ(double(BusquedaAutoVenta::Clientes(db, "").size()),
              empresa.numero("select count(*) from Cuentas where TipoCuenta = 'CLI'"));
    QStringList codigos;
    for (const TArticuloAutoVenta& a : BusquedaAutoVenta::Articulos(db, "")) codigos << a.CodigoArticulos;
    EXPECT_TRUE(codigos.contains("AGUA") && codigos.contains("PAN")) << codigos.join(' ').toStdString();
    EXPECT_FALSE(codigos.contains("OCULTO") || codigos.contains("VIEJA")) << codigos.join(' ').toStdString();
    // Three, because sale 4 belongs to the previous period.
    EXPECT_EQ(BusquedaAutoVenta::Ventas(db, "", periodo).size(), 3u);
    // A fragment with a quote is only text.
    EXPECT_TRUE(BusquedaAutoVenta::Clientes(db, "x' or ''='").empty());
    // Lower-case "panad" finds "Panaderia Doce", so the match ignores case.
    const auto c = BusquedaAutoVenta::Clientes(db, "panad");
    ASSERT_EQ(c.size(), 1u);
    EXPECT_EQ(c[0].Codigo, 12);
    const auto a = BusquedaAutoVenta::Articulos(db, "agua");
    ASSERT_EQ(a.size(), 1u);
    EXPECT_EQ(a[0].CodigoArticulos, "AGUA");
    // F7 finds F00007 and F00017 holds no F00007; the other period stays out.
    const auto v = BusquedaAutoVenta::Ventas(db, "F7", periodo);
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0].Albaran, "F00007");
    // "0103" is the date Venta built for document 1.
    EXPECT_EQ(v[0].FechaDocumento, "0103");
}

TEST_F(EmpresaBuscarAutoVentaTest, VentanaEligePorPagina) {
    // Registers a factory that builds TecladoGuion under the keyboard's form name, so the keyboard
    // the search opens is the scripted one.
    RegistroFormularios::Temporal teclado("THTECLADOAUTOVENTA", [](QWidget* p) { return new TecladoGuion(p); });
    {
        // Preset to 99 so that closing with ESC can be shown to leave it untouched.
        DMFactu().ClienteBusqueda = 99;
        THBUSCARAUTOVENTA b;
        b.ModoClientes();
        EXPECT_EQ(b.CBuscar->count(), 1);
        EXPECT_GE(b.XClientes->rowCount(), 2);
        pruebas::Captura(b, "BuscarAutoVentaClientes");
        // "ESC" focuses the kind list; a second one closes, nothing set.
        b.show();
        // The window must be active before ESC, because the first press moves focus to the kind
        // list instead of closing.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&b));
        b.SBEsc->click();
        EXPECT_TRUE(b.isVisible());
        b.SBEsc->click();
        EXPECT_FALSE(b.isVisible());
        EXPECT_EQ(DMFactu().ClienteBusqueda, 99);
    }
    {
        THBUSCARAUTOVENTA b;
        b.ModoClientes();
        // Scripted text for the keyboard that EBuscarEnter opens; the label it records and the
        // text copied into EBuscar are then checked, and the single matching row gives code 12.
        TecladoGuion::Guion() = "doce";
        b.EBuscarEnter();
        EXPECT_EQ(TecladoGuion::Etiquetas(), QStringList{"Cualquier Cliente"});
        EXPECT_EQ(b.EBuscar->text(), "doce");
        ASSERT_EQ(b.XClientes->rowCount(), 1);
        b.SBElegir->click();
        EXPECT_EQ(b.result(), QDialog::Accepted);
        EXPECT_EQ(DMFactu().ClienteBusqueda, 12);
    }
    {
        THBUSCARAUTOVENTA b;
        b.ModoArticulos();
        ASSERT_GE(b.XArticulos->rowCount(), 2);
        // Last, then First, then Down leaves row 1 current, so Return on the table accepts row 1
        // and CodigoBusqueda takes its first column.
        b.SBUltimoClick();
        b.SBPrimeroClick();
        b.SBAbajoClick();
        QKeyEvent intro(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(b.XArticulos, &intro);
        EXPECT_EQ(b.result(), QDialog::Accepted);
        EXPECT_EQ(QString(DMFactu().CodigoBusqueda), b.XArticulos->item(1, 0)->text());
    }
    // Sales by kind: "Denominación" takes what the row has; an invoice without delivery note
    // sets only the invoice.
    struct Caso {
        const char* Tipo;
        int Fila;
        const char* Factura;
        const char* Albaran;
    } casos[] = {{"Denominación", 2, "A00004", ""},
                 {"Denominación", 1, "A00003", "F00017"},
                 {"Albaran", 1, "", "F00017"},
                 {"Factura", 1, "A00003", ""}};
    for (const Caso& c : casos) {
        // Old values are preset so each case shows that Elige empties the field it does not fill:
        // on kind "Albaran" row 1 the invoice A00003 is not carried.
        DMFactu().FacturaBusqueda = QStringLiteral("X00001");
        DMFactu().AlbaranBusqueda = QStringLiteral("X00002");
        THBUSCARAUTOVENTA b;
        b.ModoVentas();
        EXPECT_EQ(b.CBuscar->count(), 3);
        // Row 1 holds F00017 with A00003 and row 2 holds A00004 without a delivery note, as the
        // cases expect.
        ASSERT_EQ(b.XCabVentas->rowCount(), 3);
        if (c.Fila == 2 && QString::fromUtf8(c.Tipo) == QString::fromUtf8("Denominación"))
            pruebas::Captura(b, "BuscarAutoVentaVentas");
        b.CBuscar->setCurrentText(QString::fromUtf8(c.Tipo));
        b.XCabVentas->setCurrentCell(c.Fila, 0);
        // Called directly, with the kind and row set just above.
        b.Elige();
        EXPECT_EQ(QString(DMFactu().FacturaBusqueda), c.Factura) << c.Tipo << c.Fila;
        EXPECT_EQ(QString(DMFactu().AlbaranBusqueda), c.Albaran) << c.Tipo << c.Fila;
    }
}

}  // namespace
