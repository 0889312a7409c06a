// The pending collections and payments lists printed to PDF from their page: the Enter defaults of
// the ranges, the subtotals per customer, the totals against plain SQL, the telephone column, the
// payables paid without a payment date, and the empty list of empty dates.
#include <gtest/gtest.h>

#include <QComboBox>
#include <optional>
#include <vector>
#include <QTabWidget>
#include <QTest>

#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/ui/TIBEditGet.h"
#include "tests/ClienteServidor/Facturacion/treasury/ExtractosTesoreriaPrueba.h"
#include "tests/support/CapturasPrueba.h"

namespace {

class EmpresaPendientesTesoreria : public pruebas::ConExtractosTesoreria {
protected:
    void SetUp() override {
        ConExtractosTesoreria::SetUp();
        empresa.ejecuta("update Cuentas set Telefono = '911222333' where CodigoCuentas = '430000001'");
        empresa.ejecuta("update Cuentas set Telefono = '', Movil = '600111222' where CodigoCuentas = '430000004'");
        FacturaCobro(1, 100, "2026-04-10", "A00001", 1);
        FacturaCobro(2, 30, "2026-05-01", "A00002", 1, {{"RecibeDocumento", "Si"}, {"RecibidoDocumento", "Si"}});
        FacturaCobro(3, 60, "2026-04-10", "A00003", 1, {{"Cobrado", 20}});  // partly collected: out
        FacturaCobro(4, 11.5, "2026-06-01", "A00004", 4);
        FacturaCobro(5, 40, "2026-02-01", "A00005", 2, {{"Cobrado", 40}});
        FacturaPago(11, 200, "2026-04-01", "E00001", 1);
        FacturaPago(12, 70, "2026-04-01", "E00002", 1, {{"Tesoreria", "572000001"}});
        FacturaPago(13, 15, "2026-04-01", "E00003", 2, {{"Pagado", 15}});  // paid, no payment date: in
        FacturaPago(14, 9, "2026-04-01", "E00004", 2, {{"Pagado", 9}, {"FechaCP", "2026-03-01"}});
    }
    // Enter in every empty range field, as a user takes the defaults.
    static void Intro(THTESORERIAEXTRACTOS& w) {
        for (TIBEditGet* e : {w.EFechaFacturaD, w.EFechaFacturaH, w.ETerceroD, w.ETerceroH, w.EVencimientoD,
                              w.EVencimientoH}) {
            e->setFocus();
            QTest::keyClick(e, Qt::Key_Return);
        }
    }
    QString Imprime(THTESORERIAEXTRACTOS& w, const QString& nombre) {
        const QString pdf = Pdf(nombre);
        APdf(w, pdf);
        EXPECT_TRUE(w.BListaCobrosClick()) << mensajes->textos().join('\n').toStdString();
        return pruebas::PdfATexto(pdf);
    }
};

TEST_F(EmpresaPendientesTesoreria, CobrosPendientesPorClienteConSubtotales) {
    if (!pruebas::Hay("pdftotext")) GTEST_SKIP() << "sin pdftotext";
    THTESORERIAEXTRACTOS w;
    ASSERT_TRUE(QMetaObject::invokeMethod(&w, "ModoCobros"));
    EXPECT_EQ(w.TipoLista, 0);
    EXPECT_EQ(w.PTesoreriaExtractos->currentWidget(), w.TabCobrosPagos);
    w.show();

    // Dates left empty: a null date matches no bill.
    EXPECT_FALSE(Imprime(w, "vacia").contains("TERCERO"));

    Intro(w);
    EXPECT_EQ(w.EFechaFacturaD->text(), "01/01/01");
    EXPECT_EQ(w.EVencimientoH->text(), "31/12/50");
    EXPECT_EQ(w.ETerceroD->text(), "1");
    EXPECT_EQ(FuncionesTexto::TextoToEntero(w.ETerceroH->text()), 99999999);
    w.COrden->setCurrentText("Código");
    const QString texto = Imprime(w, "cobros");
    const QString pendientes = "from Tesoreria where Z(Cobro) <> 0 and Z(Pago) = 0 and Z(Cobrado) = 0";
    for (const QString& p :
         {QString("LISTADO COBROS PENDIENTES"), QString("Factura"), QString("Vto."), QString("Medio Pago"),
          QString("Teléfono"), QString("Códigos:"), QString("TERCERO 1"), QString("TERCERO 4"), QString("911222333"),
          QString("600111222"), Euros(Suma("select sum( Cobro ) " + pendientes + " and Tercero = 1")),
          Euros(Suma("select sum( Cobro ) " + pendientes))})
        EXPECT_TRUE(texto.contains(p)) << p.toStdString() << "\n" << texto.toStdString();
    EXPECT_FALSE(texto.contains("TERCERO 2")) << texto.toStdString();
    EXPECT_FALSE(texto.contains("A00003")) << texto.toStdString();

    // Leaving out the bills whose document has been received.
    w.CPagares->setCurrentIndex(1);
    const QString sinRecibidos = Imprime(w, "sinrecibidos");
    EXPECT_FALSE(sinRecibidos.contains("A00002")) << sinRecibidos.toStdString();
    EXPECT_TRUE(sinRecibidos.contains(Euros(111.5))) << sinRecibidos.toStdString();
    pruebas::Captura(w, "pendientes_cobros");
    EXPECT_TRUE(mensajes->textos().isEmpty()) << mensajes->textos().join('\n').toStdString();
}

TEST_F(EmpresaPendientesTesoreria, PagosPendientesConPagadoSinFecha) {
    if (!pruebas::Hay("pdftotext")) GTEST_SKIP() << "sin pdftotext";
    THTESORERIAEXTRACTOS w;
    ASSERT_TRUE(QMetaObject::invokeMethod(&w, "ModoPagos"));
    EXPECT_EQ(w.TipoLista, 1);
    w.show();
    Intro(w);
    const QString texto = Imprime(w, "pagos");
    const double total = Suma("select sum( Pago ) from Tesoreria where Z(Pago) <> 0 and Z(Cobro) = 0 and "
                              "( Z(Pagado) = 0 or FechaCP is null )");
    for (const QString& p : {QString("LISTADO PAGOS PENDIENTES"), QString("Entrada"), QString("Su Factura"),
                             QString("E00003"), Euros(total)})
        EXPECT_TRUE(texto.contains(p)) << p.toStdString() << "\n" << texto.toStdString();
    EXPECT_FALSE(texto.contains("E00004")) << texto.toStdString();

    // Excluding: the bills that already have a cash or bank account.
    w.CPagares->setCurrentIndex(1);
    const QString sinCuenta = Imprime(w, "sincuenta");
    EXPECT_FALSE(sinCuenta.contains("E00002")) << sinCuenta.toStdString();
    EXPECT_TRUE(sinCuenta.contains(Euros(total - 70))) << sinCuenta.toStdString();

    // Only one account field: no account condition; both: the range.
    w.CPagares->setCurrentIndex(0);
    w.ETesoreriaCPD->setText("572000001");
    EXPECT_TRUE(Imprime(w, "unacuenta").contains("E00001"));
    w.ETesoreriaCPH->setText("572999999");
    const QString rango = Imprime(w, "rangocuenta");
    EXPECT_TRUE(rango.contains("E00002")) << rango.toStdString();
    EXPECT_FALSE(rango.contains("E00001")) << rango.toStdString();

    // A typed date that is no day is told and nothing printed.
    w.EVencimientoH->setText("32/13/26");
    mensajes->respuestas = {core::Respuesta::Ok};
    const int antes = dialogos;
    EXPECT_FALSE(w.BListaCobrosClick());
    EXPECT_EQ(dialogos, antes);
    EXPECT_EQ(mensajes->textos(), QStringList{"Fecha Incorrecta ..."});
}

}  // namespace

namespace {

// The code searches ask customers for collections and suppliers for payments; the From field
// fills both ends, the To field only itself; a cancelled search changes nothing.
TEST_F(EmpresaPendientesTesoreria, BusquedasDeCodigos) {
    THTESORERIAEXTRACTOS w;
    std::vector<int> tipos;
    bool cancela = false;
    w.AbreBusqueda = [&](const PeticionBusqueda& p) -> std::optional<ResultadoBusqueda> {
        tipos.push_back(p.TipoBusqueda);
        if (cancela) return std::nullopt;
        ResultadoBusqueda r;
        r.ClienteBusqueda = 4;
        r.ProveedorBusqueda = 2;
        return r;
    };
    w.ModoCobros();
    w.ETerceroD->AlBuscar(w.ETerceroD);
    EXPECT_EQ(w.ETerceroD->text(), "4");
    EXPECT_EQ(w.ETerceroH->text(), "4");
    w.ModoPagos();
    w.ETerceroH->AlBuscar(w.ETerceroH);
    EXPECT_EQ(w.ETerceroD->text(), "4");
    EXPECT_EQ(w.ETerceroH->text(), "2");
    cancela = true;
    w.ETerceroD->AlBuscar(w.ETerceroD);
    EXPECT_EQ(w.ETerceroD->text(), "4");
    // The statements page follows its "Cobros/Pagos" choice.
    cancela = false;
    w.CCobroPago->setCurrentText("Pago");
    w.ECodigoD->AlBuscar(w.ECodigoD);
    EXPECT_EQ(w.ECodigoH->text(), "2");
    EXPECT_EQ(tipos, (std::vector<int>{0, 3, 3, 3}));
}

}  // namespace
