// The collections and payments window driven through its controls on a company copy: the sales
// caller's way in, the filters, the marks by key, collecting through the treasury-data dialog, the
// keys of the filter fields, the warnings of opening and closing, and the hand-over to the
// treasury maintenance window.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <optional>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMTeso.h"
#include "ClienteServidor/Facturacion/sales/CobroVentas.h"
#include "ClienteServidor/Facturacion/sales/THDATOSTESORERIA.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "ClienteServidor/Facturacion/treasury/RegistroTesoreria.h"
#include "ClienteServidor/Facturacion/treasury/THCOBROPAGO.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/FallosPrueba.h"
#include "IBObjetos/ui/TIBComboBox.h"
#include "IBObjetos/ui/TIBEditGet.h"
#include "IBObjetos/ui/TIBGridGet.h"
#include "IBObjetos/ui/TIBMenuCombo.h"
#include "tests/ClienteServidor/Facturacion/treasury/CobroPagoPrueba.h"
#include "tests/support/CapturasPrueba.h"

namespace {

using pruebas::FilasTexto;

class EmpresaCobroPagoVentana : public pruebas::ConFacturasTesoreria {
protected:
    void SetUp() override {
        ConFacturasTesoreria::SetUp();
        RegistraFormasTesoreria();
        FacturaCobro(1, 100, "2026-03-01", "A00001", 1);
        FacturaCobro(2, -30, "2026-03-02", "A00001", 1);
        FacturaCobro(3, 50, "2026-03-03", "A00002", 2);
        FacturaPago(4, 40, "2026-03-04", "E00001", 1, {{"SuFactura", "SU-77"}, {"Observaciones", "PORTES"}});
    }

    // The window as the sales invoice opens it: "Cobros", the invoice in both limits, the search.
    std::unique_ptr<THCOBROPAGO> AbreComoVentas(const QString& factura) {
        std::unique_ptr<THCOBROPAGO> f(
            qobject_cast<THCOBROPAGO*>(RegistroFormularios::instancia().Crea(QStringLiteral("THCOBROPAGO"))));
        if (!f) return f;
        auto* mc = f->findChild<TIBMenuCombo*>(QStringLiteral("MCCobroPago"));
        EXPECT_NE(mc, nullptr);
        if (mc) mc->EjecutaAccion(QStringLiteral("Cobros"));
        for (const char* n : {"EFacturaCobroD", "EFacturaCobroH"}) {
            auto* e = f->findChild<QLineEdit*>(QLatin1String(n));
            EXPECT_NE(e, nullptr) << n;
            if (e) e->setText(factura);
        }
        auto* b = f->findChild<QAbstractButton*>(QStringLiteral("BBuscarCobros"));
        EXPECT_NE(b, nullptr);
        if (b) b->click();
        return f;
    }

    static std::vector<int> Primarios(TIBDataGet& d) {
        std::vector<int> r;
        if (!d.active()) return r;
        const int actual = d.recNo();
        for (d.first(); !d.eof(); d.next()) r.push_back(d.fieldByName("PRIMARIO").asInteger());
        if (actual > 0) d.setRecNo(actual);
        return r;
    }

    // Answers the treasury-data dialog as a user would: the date and account typed, OK.
    static void Responde(THCOBROPAGO& f, const QString& fecha, const QString& cuenta, const QString& importe = {}) {
        f.EjecutaDatos = [=](THDATOSTESORERIA& d) {
            d.EFecha->setText(fecha);
            d.ETesoreria->setText(cuenta);
            if (!importe.isEmpty()) d.ECobradoPagado->setText(importe);
            return d.BOkClick();
        };
    }
};

TEST_F(EmpresaCobroPagoVentana, DesdeVentasMarcarYCobrar) {
    std::unique_ptr<THCOBROPAGO> f = AbreComoVentas("A00001");
    ASSERT_TRUE(f);
    EXPECT_EQ(f->windowTitle(), "Cobros o Pagos");
    EXPECT_EQ(f->PCobroPago->currentWidget(), f->TabCobro);
    EXPECT_TRUE(f->PCobroPago->tabBar()->isHidden());
    EXPECT_EQ(Primarios(*f->XCobrosPendientes), std::vector<int>({1, 2}));
    EXPECT_EQ(f->CFormaCobro->count(), f->CFormaPago->count());
    EXPECT_EQ(f->CFormaCobro->itemText(0), "Todas");
    EXPECT_EQ(f->CMedioCobro->count(), 14);
    EXPECT_EQ(f->CMedioPago->count(), 15);

    // Space marks the current row, keypad + the next; Space again unmarks.
    f->BCobroPendiente->setFocus();
    QTest::keyClick(f->BCobroPendiente, Qt::Key_Space);
    QTest::keyClick(f->BCobroPendiente, Qt::Key_Down);
    QTest::keyClick(f->BCobroPendiente, Qt::Key_Plus, Qt::KeypadModifier);
    EXPECT_EQ(pruebas::Textos(empresa.db(), "select Primario, ISeleccion from Tesoreria order by Primario"),
              FilasTexto({"1|7", "2|7", "3|null", "4|null"}));
    QTest::keyClick(f->BCobroPendiente, Qt::Key_Space);
    EXPECT_EQ(pruebas::Textos(empresa.db(), "select ISeleccion from Tesoreria where Primario = 2"),
              FilasTexto({"null"}));
    QTest::keyClick(f->BCobroPendiente, Qt::Key_Space);
    pruebas::Captura(*f, "THCOBROPAGO");

    // "Cobrar": a wrong date stops it, then the marked bills are collected and leave the list.
    mensajes->limpia();
    f->EjecutaDatos = [](THDATOSTESORERIA& d) {
        d.EFecha->clear();
        d.EFecha->Oculta();  // the dialog lets a hidden date through; the window does not
        d.ETesoreria->setText("572000001");
        return d.BOkClick();
    };
    f->ToolButton4->click();
    EXPECT_EQ(mensajes->textos(), QStringList({CobrosPagos::kCobroIncorrecto}));
    EXPECT_EQ(pruebas::Textos(empresa.db(), "select count(*) from Tesoreria where Cobrado is not null"),
              FilasTexto({"0"}));
    Responde(*f, "05/03/26", "572000001");
    f->ToolButton4->click();
    EXPECT_EQ(pruebas::TextosConPunto(empresa.db(),
                                      "select Primario, Cobrado, Tesoreria, TipoCobro, ISeleccion from Tesoreria "
                                      "where Cobrado is not null order by Primario"),
              FilasTexto({"1|100|572000001|MA|null", "2|-30|572000001|MA|null"}));
    EXPECT_TRUE(Primarios(*f->XCobrosPendientes).empty());

    // The collected bills waiting to be posted; there "Cobrar" only warns.
    f->BPendientesContabilizar->click();
    EXPECT_EQ(Primarios(*f->XCobrosPendientes), std::vector<int>({1, 2}));
    QTest::keyClick(f->BCobroPendiente, Qt::Key_Space);
    pruebas::Captura(*f, "THCOBROPAGO-contabilizar");
    QTest::keyClick(f->BCobroPendiente, Qt::Key_Space);
    mensajes->limpia();
    f->ToolButton4->click();
    f->BCobroParcial->click();
    EXPECT_EQ(mensajes->textos(), QStringList({CobrosPagos::kCobrosEfectuados, CobrosPagos::kCobrosEfectuados}));
}

// The sales invoice's own caller, through the registry: the window opens modally on that invoice's
// pending bills.
TEST_F(EmpresaCobroPagoVentana, ElCobroDeVentasAbreLaVentanaEnSuFactura) {
    std::vector<int> listadas;
    QString pagina;
    QTimer::singleShot(0, [&] {
        auto* f = qobject_cast<THCOBROPAGO*>(QApplication::activeModalWidget());
        ASSERT_NE(f, nullptr);
        listadas = Primarios(*f->XCobrosPendientes);
        pagina = f->PCobroPago->currentWidget()->objectName();
        f->reject();
    });
    CobroVentas cobro;
    cobro.CobroTesoreria("A00002");
    EXPECT_EQ(listadas, std::vector<int>({3}));
    EXPECT_EQ(pagina, "TabCobro");
}

TEST_F(EmpresaCobroPagoVentana, FiltrosTeclasYCobroParcial) {
    std::unique_ptr<THCOBROPAGO> f = AbreComoVentas("");
    ASSERT_TRUE(f);
    EXPECT_EQ(Primarios(*f->XCobrosPendientes), std::vector<int>({1, 2, 3}));
    f->show();
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));

    // Rows chosen together are marked together, and the choice is cleared.
    const auto eligeFilas = [&](std::initializer_list<int> filas) {
        for (int fila : filas)
            f->BCobroPendiente->selectionModel()->select(f->BCobroPendiente->model()->index(fila, 0),
                                                         QItemSelectionModel::Select | QItemSelectionModel::Rows);
    };
    eligeFilas({0, 2});
    f->BCobroPendiente->setFocus();
    QTest::keyClick(f->BCobroPendiente, Qt::Key_Space);
    EXPECT_EQ(pruebas::Textos(empresa.db(), "select Primario from Tesoreria where ISeleccion = 7 order by Primario"),
              FilasTexto({"1", "3"}));
    EXPECT_TRUE(f->BCobroPendiente->SelectedRows().isEmpty());
    eligeFilas({0, 2});
    QTest::keyClick(f->BCobroPendiente, Qt::Key_Space);
    EXPECT_EQ(CobrosPagos::SeleccionadosUsuario(kUsuario), 0);

    // The customer search (Ctrl+B): from "Desde" into both fields, from "Hasta" into it alone.
    f->AbreBusqueda = [](const PeticionBusqueda& p) {
        EXPECT_EQ(p.TipoBusqueda, 0);
        ResultadoBusqueda r;
        r.ClienteBusqueda = p.ClienteBusqueda == 0 ? 1 : 9;
        return std::optional<ResultadoBusqueda>(r);
    };
    f->EClienteD->setFocus();
    QTest::keyClick(f->EClienteD, Qt::Key_B, Qt::ControlModifier);
    EXPECT_EQ(f->EClienteD->text().trimmed(), "1");
    EXPECT_EQ(f->EClienteH->text().trimmed(), "1");
    f->EClienteH->setFocus();
    QTest::keyClick(f->EClienteH, Qt::Key_B, Qt::ControlModifier);
    EXPECT_EQ(f->EClienteD->text().trimmed(), "1");
    EXPECT_EQ(f->EClienteH->text().trimmed(), "9");
    f->EClienteD->clear();
    f->EClienteH->clear();

    // A list that cannot be read is reported, naming the list.
    {
        mensajes->limpia();
        fb::FalloPruebaArmado fallo("Order by Vencimiento, Tercero");
        f->BBuscarCobros->click();
        ASSERT_EQ(mensajes->textos().size(), 1);
        EXPECT_TRUE(mensajes->textos()[0].startsWith("Generado Reporte de Error en Tabla XCobrosPendientes"));
    }

    // Enter in a "Desde" field copies it into its "Hasta"; a "Desde" alone is emptied by the search.
    f->EClienteD->setFocus();
    QTest::keyClicks(f->EClienteD, "2");
    QTest::keyClick(f->EClienteD, Qt::Key_Return);
    EXPECT_EQ(f->EClienteH->text().trimmed(), "2");
    f->EImporteCobroD->setText("40");
    f->BBuscarCobros->click();
    EXPECT_EQ(f->EImporteCobroD->text(), "");
    EXPECT_EQ(Primarios(*f->XCobrosPendientes), std::vector<int>({3}));
    // End on the due date goes to the search button.
    f->EVencimientoCobroD->setFocus();
    QTest::keyClick(f->EVencimientoCobroD, Qt::Key_End);
    EXPECT_TRUE(f->BBuscarCobros->hasFocus());
    // Esc in the list goes back to the filters, the window stays.
    f->BCobroPendiente->setFocus();
    QTest::keyClick(f->BCobroPendiente, Qt::Key_Escape);
    EXPECT_TRUE(f->EImporteCobroD->hasFocus());
    EXPECT_TRUE(f->isVisible());

    // A partial collection of the current bill: 20 of 50, the rest a new pending bill.
    mensajes->limpia();
    Responde(*f, "05/03/26", "572000001", "20");
    f->BCobroParcial->click();
    EXPECT_EQ(mensajes->textos(), QStringList({CobrosPagos::kCobroParcialGenerado}));
    EXPECT_EQ(pruebas::TextosConPunto(
                  empresa.db(), "select Cobro, Cobrado from Tesoreria where Factura = 'A00002' order by Primario"),
              FilasTexto({"20|20", "30|null"}));
    EXPECT_EQ(f->XCobrosPendientes->fieldByName("COBRO").asFloat(), 30);

    // Enter in the list changes the group of the current bill; only the group is written.
    f->PideGrupo = [](QString& g) {
        EXPECT_EQ(g, "");
        g = "G7";
        return true;
    };
    f->BCobroPendiente->setFocus();
    QTest::keyClick(f->BCobroPendiente, Qt::Key_Return);
    EXPECT_EQ(pruebas::Textos(empresa.db(), "select Grupo, Cobrado from Tesoreria where Primario > 1000"),
              FilasTexto({"G7|null"}));
    f->hide();
}

TEST_F(EmpresaCobroPagoVentana, PagosAvisosYTesoreria) {
    empresa.ejecuta("update Tesoreria set ISeleccion = 8 where Primario = 3");
    mensajes->limpia();
    auto f = std::make_unique<THCOBROPAGO>();
    EXPECT_EQ(mensajes->textos(), QStringList({"Recuerde que dispone ya de 1 SELECCIONADOS ..."}));
    for (QAction* a : f->actions())
        if (a->text() == "Pagos") a->trigger();
    EXPECT_EQ(f->PCobroPago->currentWidget(), f->TabPago);
    EXPECT_EQ(f->MCCobroPago->Lista()->currentText(), "Pagos");
    f->BBuscarPagos->click();
    EXPECT_EQ(Primarios(*f->XPagosPendientes), std::vector<int>({4}));
    EXPECT_EQ(f->ESuFactura->text(), "SU-77");
    EXPECT_EQ(f->EObservaciones->text(), "PORTES");
    pruebas::Captura(*f, "THCOBROPAGO-pagos");

    // Marking another user's bill unmarks it; a payment marked and paid from its page.
    f->BPagoPendiente->setFocus();
    QTest::keyClick(f->BPagoPendiente, Qt::Key_Space);
    Responde(*f, "06/03/26", "570000001");
    f->ToolButton9->click();
    EXPECT_EQ(pruebas::TextosConPunto(empresa.db(),
                                      "select Pagado, Tesoreria, ISeleccion from Tesoreria "
                                      "where Primario = 4"),
              FilasTexto({"40|570000001|null"}));

    // Closing counts this user's marks only.
    empresa.ejecuta("update Tesoreria set ISeleccion = 7 where Primario = 1");
    mensajes->limpia();
    f->reject();
    EXPECT_EQ(mensajes->textos(), QStringList({"Recuerda que Tienes Registros en SELECCION ..."}));

    // Re-qualification: only from its own page, and only with marks; the window rebuilds its list.
    {
        int abiertas = 0;
        RegistroFormularios::Temporal recalifica(QStringLiteral("THRECALIFICACIONDEUDA"), [&](QWidget* padre) {
            ++abiertas;
            auto* d = new QDialog(padre);
            QTimer::singleShot(0, d, &QDialog::accept);
            return d;
        });
        auto h = std::make_unique<THCOBROPAGO>();
        mensajes->limpia();
        h->MenuItem4Click();  // the payments' entry on the collections page: nothing
        empresa.ejecuta("update Tesoreria set ISeleccion = null");
        h->Recalificacin1Click();
        EXPECT_EQ(mensajes->textos(), QStringList({CobrosPagos::kNingunoSeleccionado}));
        empresa.ejecuta("update Tesoreria set ISeleccion = 7 where Primario = 3");
        h->Recalificacin1Click();
        EXPECT_EQ(abiertas, 1);
        EXPECT_EQ(Primarios(*h->XCobrosPendientes), std::vector<int>({1, 2, 3}));
        mensajes->respuestas.clear();
    }

    // Payables known by the supplier's own number: the entry number goes below, under "Entrada".
    {
        TAp().FraProveedor = QStringLiteral("Si");
        auto h = std::make_unique<THCOBROPAGO>();
        EXPECT_FALSE(h->BPagoPendiente->Columns[9]->Visible());
        EXPECT_TRUE(h->BPagoPendiente->Columns[10]->Visible());
        h->IBBoton2->click();
        EXPECT_EQ(Primarios(*h->XPagosPendientes), std::vector<int>({4}));
        EXPECT_EQ(h->ESuFactura->text(), "E00001");
        EXPECT_EQ(h->LSuFactura->text(), "Entrada");
        TAp().FraProveedor = QStringLiteral("No");
    }

    // A double click keeps the bill's key for the treasury window and closes this one.
    auto g = std::make_unique<THCOBROPAGO>();
    g->BBuscarCobros->click();
    g->show();
    DMTeso().PrimarioBusqueda = 0;
    g->BCobroPendiente->OnDblClick(g->BCobroPendiente);
    EXPECT_EQ(DMTeso().PrimarioBusqueda, 1);
    EXPECT_FALSE(g->isVisible());
}

}  // namespace
