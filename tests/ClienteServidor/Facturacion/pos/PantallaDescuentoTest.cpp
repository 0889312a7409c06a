// The counter's discount screen ending in the database: a percentage or a total on the keyboard
// page giving one negative line of the discount article; on the touch page a customer card found,
// registered or refused, carried by every line of the ticket, and its tickets; a total above the
// amount refused; and the counter opening the screen before it charges.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTest>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/negocio/mostrador/DescuentoTicket.h"
#include "ClienteServidor/Facturacion/pos/THPANTALLADESCUENTOTPV.h"
#include "ClienteServidor/Facturacion/pos/THTELEVENTAS.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "tests/ClienteServidor/Facturacion/negocio/mostrador/TicketsTrabajoPrueba.h"
#include "tests/ClienteServidor/Facturacion/pos/FinTicketsPrueba.h"
#include "tests/support/CapturasPrueba.h"
#include "tests/support/ModulosPrueba.h"

namespace {

// The touch box answering "No".
class MensajeTactilNo : public THMENSAJETACTIL {
public:
    using THMENSAJETACTIL::THMENSAJETACTIL;
    int exec() override {
        BNo->click();
        return result();
    }
};

// The card window as a clerk fills it: a name typed and "Si".
class FichaAceptada : public THTELEVENTAS {
public:
    static inline int Vistas = 0;
    using THTELEVENTAS::THTELEVENTAS;
    int exec() override {
        ++Vistas;
        EDenominacion->setText("Nuevo Cliente");
        BSiNoSi->click();
        return result();
    }
};

class EmpresaPantallaDescuento : public pruebas::ConModulosEmpresa {
protected:
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        empresa.ejecuta("delete from Tickets");
        empresa.ejecuta("delete from Chicos");
        empresa.ejecuta(
            "update or insert into Articulos( CodigoArticulos, Denominacion, Iva ) values( 'DTO', 'Descuento', 21 )"
            " matching( CodigoArticulos )");
        OpVentas().ArticuloDescuentoLV = "DTO";
        OpVentas().PantallaTactilCV = "No";
        TAp().Iva1 = 21;
        TAp().Iva2 = 10;
        TAp().Iva3 = 4;
        TAp().CajaUsuario = 3;
        pruebas::PonLinea(empresa, 900, {"A1", "Menu", 1, 41.32});  // 50,00 with VAT
        pruebas::PonLinea(empresa, 900, {"A2", "Cafe", 1, 1});
        FichaAceptada::Vistas = 0;
    }
    static void Prepara(THPANTALLADESCUENTOTPV& w, int Mesa = 0, int Cuenta = 0) {
        w.setProperty("Documento", 900.0);
        w.setProperty("Mesa", Mesa);
        w.setProperty("Cuenta", Cuenta);
        w.setProperty("Importe", QString("50,00"));
        w.FormActivate();
    }
    // The discount line: units, price with VAT, net price, rate, class, text, till, table, account.
    QString LineaDescuento() {
        const QString w = " from Tickets where Articulo = 'DTO'";
        QStringList r;
        for (const char* c : {"Unidades", "PrecioIvaIncluido", "Precio", "Iva"})
            r << QString::number(empresa.numero(QString("select %1").arg(c) + w));
        for (const char* c : {"TipoIva", "Denominacion"}) r << empresa.texto(QString("select %1").arg(c) + w);
        for (const char* c : {"Caja", "Z( Mesa )", "Z( Cuenta )"})
            r << QString::number(empresa.numero(QString("select %1").arg(c) + w));
        return r.join('|');
    }
    RegistroFormularios::Temporal ficha{"THTELEVENTAS", [](QWidget* p) { return new FichaAceptada(p); }};
};

TEST_F(EmpresaPantallaDescuento, PorcentajeOTotalEnLaPaginaDeTeclado) {
    struct Caso {
        const char* descuento;
        const char* total;
        const char* resulta;  // the total field after leaving the percentage
        const char* linea;    // empty: none written
    } casos[] = {
        {"10", "", "45,00", "-1|5|4.13|21|1|Descuento|3|0|2"},
        {"", "40", "40", "-1|10|8.26|21|1|Descuento|3|0|2"},
        {"", "", "", ""},
    };
    for (const Caso& c : casos) {
        empresa.ejecuta("delete from Tickets where Articulo = 'DTO'");
        THPANTALLADESCUENTOTPV w;
        Prepara(w, 7, 2);
        ASSERT_EQ(w.PDescuento->currentWidget(), w.TabNormal);
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        EXPECT_EQ(w.EImporte->text(), "50,00");
        w.EDescuento->setFocus();
        QTest::keyClicks(w.EDescuento, c.descuento);
        QTest::keyClick(w.EDescuento, Qt::Key_Tab);
        if (*c.total) QTest::keyClicks(w.EResultado, c.total);
        EXPECT_EQ(w.EResultado->text(), c.resulta) << c.descuento << c.total;
        if (*c.descuento) pruebas::Captura(w, "THPANTALLADESCUENTOTPV-teclado");
        w.BOk->click();
        EXPECT_EQ(w.result(), THPANTALLADESCUENTOTPV::kOk);
        if (*c.linea)
            EXPECT_EQ(LineaDescuento(), c.linea) << c.descuento << c.total;  // the keyboard page writes no table
        else
            EXPECT_EQ(empresa.numero("select count(*) from Tickets where Articulo = 'DTO'"), 0);
    }
}

TEST_F(EmpresaPantallaDescuento, UnTotalMayorQueElImporteNoEscribeNada) {
    THPANTALLADESCUENTOTPV w;
    Prepara(w);
    w.EResultado->setText("60");
    w.BOk->click();
    EXPECT_EQ(mensajes->textos(), QStringList{DescuentoTicket::kTotalMayor});
    EXPECT_NE(w.result(), THPANTALLADESCUENTOTPV::kOk);
    EXPECT_EQ(empresa.numero("select count(*) from Tickets where Articulo = 'DTO'"), 0);
    w.BCancelar->click();
    EXPECT_EQ(w.result(), THPANTALLADESCUENTOTPV::kCancelar);
}

TEST_F(EmpresaPantallaDescuento, TarjetaDeClienteEnLaPaginaTactil) {
    OpVentas().PantallaTactilCV = "Si";
    empresa.ejecuta("insert into Chicos( CodigoChico, Nombre, Tarjeta ) values( 4, 'Ana', 'T4' )");
    {
        // A card no one has, not registered: the field is emptied and nothing is written.
        RegistroFormularios::Temporal no{"THMENSAJETACTIL", [](QWidget* p) { return new MensajeTactilNo(p); }};
        THPANTALLADESCUENTOTPV w;
        Prepara(w, 7);
        ASSERT_EQ(w.PDescuento->currentWidget(), w.TabTactil);
        EXPECT_EQ(w.EImporteTactil->text(), "50,00");
        w.BTecladoCliente->click();
        for (const char* t : {"9", "9"}) w.TeclaClick(t);
        w.EClienteTactilExit();
        EXPECT_TRUE(w.EClienteTactil->text().isEmpty());
        EXPECT_EQ(FichaAceptada::Vistas, 0);
    }
    {
        // Registered ("Si"): the card window saves it with the number typed.
        RegistroFormularios::Temporal si{"THMENSAJETACTIL",
                                         [](QWidget* p) { return new pruebas::MensajeTactilRespondido(p); }};
        THPANTALLADESCUENTOTPV w;
        Prepara(w, 7);
        w.BTecladoCliente->click();
        w.TeclaClick("8");
        w.TeclaClick("8");
        w.EClienteTactilExit();
        EXPECT_EQ(FichaAceptada::Vistas, 1);
        EXPECT_EQ(w.EClienteTactil->text(), "88");
        EXPECT_EQ(empresa.texto("select Nombre from Chicos where Tarjeta = '88'"), "Nuevo Cliente");
        // "Ok" with no discount: no line, but the card on every line of the ticket.
        w.BOkTactil->click();
        EXPECT_EQ(w.result(), THPANTALLADESCUENTOTPV::kOk);
        EXPECT_EQ(empresa.numero("select count(*) from Tickets where Articulo = 'DTO'"), 0);
        EXPECT_EQ(empresa.texto("select list( distinct Chico ) from Tickets where Documento = 900"),
                  QString::number(w.Chico()));
    }
    // Opened again: the ticket's card is shown; a card found opens its window to be corrected.
    empresa.ejecuta("update Tickets set Chico = 4 where Documento = 900");
    empresa.ejecuta("insert into CabVentas( Documento, Periodo, Ticket, FechaTic, Chico ) values( 77001, '" +
                    TAp().Periodo + "', 'T00001', '2026-03-01', 4 )");
    empresa.ejecuta("update or insert into TotVentas( Documento, Totales ) values( 77001, 12.5 ) matching( Documento )");
    THPANTALLADESCUENTOTPV w;
    Prepara(w, 7);
    EXPECT_EQ(w.EClienteTactil->text(), "T4");
    w.EDescuentoTactil->setText("10");
    w.EDescuentoExit(w.EDescuentoTactil, w.EImporteTactil, w.EResultadoTactil);
    EXPECT_EQ(w.EResultadoTactil->text(), "45,00");
    w.BExtractoClick();
    EXPECT_EQ(w.PDescuento->currentWidget(), w.TabClientes);
    ASSERT_EQ(w.GClientes->rowCount(), 1);
    EXPECT_EQ(w.GClientes->item(0, 0)->text(), "T00001");
    w.BVolverClick();
    pruebas::Captura(w, "THPANTALLADESCUENTOTPV-tactil");
    w.BOkTactil->click();
    // The touch page writes the table on the line; the card stays on every line.
    EXPECT_EQ(LineaDescuento(), "-1|5|4.13|21|1|Descuento|3|7|0");
    EXPECT_EQ(empresa.texto("select list( distinct Chico ) from Tickets where Documento = 900"), "4");
}

}  // namespace
