// A kitchen table billed and then charged with a scripted end-of-ticket window: the bill's
// document line, the payment in cash, in two methods and on credit, the telesales order's
// reference, the scale account, a first line that names nothing; and two tills billing their
// tables at the same moment.
#include <gtest/gtest.h>

#include <QStringList>
#include <atomic>
#include <thread>

#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/negocio/mostrador/CobroMesaCocina.h"
#include "ClienteServidor/Facturacion/negocio/mostrador/MesasTactil.h"
#include "IBObjetos/db/Attachment.h"
#include "tests/ClienteServidor/Facturacion/negocio/mostrador/TicketsTrabajoPrueba.h"
#include "tests/support/BaseDatosPrueba.h"
#include "tests/support/ModulosPrueba.h"

namespace {

// Payment settings for every charge: VAT rates 21 and 10, default VAT index 1 and the counterpart
// account.
TAjustesPagos Ajustes() {
    TAjustesPagos a;
    a.IvaDefecto = 1;
    a.Iva[0] = 21;
    a.Iva[1] = 10;
    a.ContraPartida = "700000001";
    return a;
}

// The window as the cashier uses it: accepts with the given payment.
CobroMesaCocina::Ventana Acepta(qint32 forma, double entrega, std::vector<TPagoMixto> pagos = {},
                                TPreparacionFin* visto = nullptr) {
    // Captured by copy, including the visto pointer; when given, it receives the preparation the
    // window saw. EstadoCobro 0 accepts (1 abandons, see below), and seller 2 is expected back as
    // Representante.
    return [=](const TPreparacionFin& p, TCobroTicket& c) {
        if (visto) *visto = p;
        c.EstadoCobro = 0;
        c.FormaPagoCobro = forma;
        c.EntregaCobro = entrega;
        c.VendedorTicket = 2;
        c.PagosMixtos = pagos;
    };
}

// Fixture with a cash customer and the MENU and "$" articles in the current period; each test
// builds its charger through Cobro.
class EmpresaMesasCobroCocina : public pruebas::ConModulosEmpresa {
protected:
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        periodo = TAp().Periodo;
        pruebas::PonClienteContado(empresa);
        empresa.ejecuta("insert into Articulos( CodigoArticulos, Denominacion, Iva, Periodo ) values( 'MENU', "
                        "'Menu del dia', '10', '" + periodo + "' )");
        // "$" may already exist, hence update-or-insert matching the code.
        empresa.ejecuta("update or insert into Articulos( CodigoArticulos, Denominacion, Iva, Periodo ) values( '$', "
                        "'Varios', '10', '" + periodo + "' ) matching( CodigoArticulos )");
    }

    // The print callback records "type:number", e.g. "5:T00001", so tests can check what was
    // printed and in what order.
    CobroMesaCocina Cobro(fb::Attachment& db, int caja = 3) {
        TPuestoTicket p = pruebas::PuestoPrueba(periodo);
        p.Caja = caja;
        CobroMesaCocina c(db, p, Ajustes());
        c.PonImpresion([this](quint8 tipo, const QString& n) { impresos << QString::number(tipo) + ":" + n; });
        return c;
    }
    // Fixed date and time. Method 1 is cash, the method the tests' windows pay with.
    TSituacionMesaCocina Mesa(int mesa, double documento) {
        TSituacionMesaCocina s;
        s.Ticket.Mesa = mesa;
        s.Ticket.DocumentoActual = documento;
        s.Ticket.FechaHoraTicket = QDateTime(QDate(2026, 3, 15), QTime(21, 30));
        s.FormaPagoEfectivo = 1;
        s.IvaIncluidoLV = true;  // the dishes are priced with VAT
        return s;
    }
    // A line of 30.00 VAT included (no VAT) on the table.
    void Plato(double documento, int mesa, double importe, int caja = 3) {
        // One unit at importe, with VAT 0 as the last field.
        pruebas::LineaTrabajoPrueba l{"MENU", "Menu del dia", 1, importe, 0};
        pruebas::PonLinea(empresa, documento, l, caja, mesa);
    }
    QString Lineas(int mesa) {
        // Firebird's list() joins the table's lines with spaces; the tests compare it where a
        // single line is left.
        return empresa.texto(QString("select list( TrimM( Articulo ) || '|' || TrimM( Denominacion ) || '|' || "
                                     "cast( TotalIvaIncluido as numeric(9,2) ) || '|' || Caja, ' ' ) from Tickets "
                                     "where Mesa = %1")
                                 .arg(mesa));
    }

    QString periodo;
    QStringList impresos;
};

TEST_F(EmpresaMesasCobroCocina, CuentaYDespuesCobroEnEfectivo) {
    // 18 + 12 = 30.00 on table 4 under document 900.
    Plato(900, 4, 18);
    Plato(900, 4, 12);
    // A customer reference numbered like the table, to show that a plain table leaves it in place.
    empresa.ejecuta("insert into ReferenciasClientes( CodigoReferenciasClientes ) values( 4 )");
    CobroMesaCocina c = Cobro(empresa.db());
    TPreparacionFin visto;
    c.PonVentanaDocumento(Acepta(1, 0, {}, &visto));
    bool pagoAbierto = false;
    c.PonVentanaPago([&](const TPreparacionFin& p, TCobroTicket& cobro) {
        pagoAbierto = true;
        visto = p;
        cobro.EstadoCobro = 1;  // abandoned: the table stays billed
    });
    // The waiters' choice comes before the bill only.
    int camareros = 0;
    c.PonCamareros([&] { ++camareros; });
    TCobroTicket cobro;
    // No bill line yet, so the document window opens: the lines become one "$" bill line of 30.00
    // under the same document, T00001 is printed with type 5, and the table shows as pending.
    TResultadoMesaCocina r = c.CobraTicketMesa(Mesa(4, 900), cobro);
    ASSERT_EQ(r.Hecho, TResultadoMesaCocina::Paso::Factura);
    EXPECT_EQ(camareros, 1);
    EXPECT_NEAR(visto.EImporte, 30, 1e-9);
    EXPECT_EQ(r.Numero, "T00001");
    EXPECT_NEAR(r.ImporteCobrado, 30, 1e-9);
    EXPECT_EQ(impresos, QStringList{"5:T00001"});
    EXPECT_EQ(Lineas(4), QString::fromUtf8("$|Ticket nº T00001|30.00|3"));
    EXPECT_EQ(empresa.numero("select Documento from Tickets where Mesa = 4"), 900);
    EXPECT_EQ(MesasTactil::Estados(empresa.db(), 3, {4})[4].Estado, EstadoMesa::Pendiente);

    // The payment abandoned in the window leaves the bill as it was.
    r = c.CobraTicketMesa(Mesa(4, 900), cobro);
    // The bill line now exists, so the payment window opens instead; the waiters' choice is not
    // asked again and the active payment method flag comes false.
    EXPECT_TRUE(pagoAbierto);
    EXPECT_EQ(camareros, 1);
    EXPECT_FALSE(visto.FormaPagoActiva);
    EXPECT_NEAR(visto.EImporte, 30, 1e-9);
    EXPECT_EQ(r.Hecho, TResultadoMesaCocina::Paso::Ninguno);
    EXPECT_EQ(empresa.numero("select count(*) from Tickets where Mesa = 4"), 1);

    // 30.00 paid in cash with 50.00 handed over: 30.00 on account, the table free.
    c.PonVentanaPago(Acepta(1, 50));
    // 50.00 handed over still books ACuenta 30, the bill's amount. FormaPago 1 and Representante 2
    // come from the window, and every work line goes.
    r = c.CobraTicketMesa(Mesa(4, 900), cobro);
    ASSERT_EQ(r.Hecho, TResultadoMesaCocina::Paso::Cobro);
    EXPECT_TRUE(r.MesaLibre);
    EXPECT_EQ(empresa.numero("select ACuenta from CabVentas where Ticket = 'T00001'"), 30);
    EXPECT_EQ(empresa.texto("select FormaPago || '|' || Representante from CabVentas where Ticket = 'T00001'"), "1|2");
    EXPECT_EQ(empresa.numero("select count(*) from Tickets"), 0);
    // Table 4 is no telesales order: its customer reference stays.
    EXPECT_EQ(empresa.numero("select count(*) from ReferenciasClientes where CodigoReferenciasClientes = 4"), 1);
    EXPECT_EQ(impresos.size(), 1);  // a single payment prints nothing more
}

TEST_F(EmpresaMesasCobroCocina, PagoEnEfectivoYTarjetaDejaUnSegundoTicket) {
    Plato(901, 2, 30);
    // The further ticket is written through the program's modules, on their connection.
    CobroMesaCocina c = Cobro(DMFactu().DataFactu);
    // DMFactu's connection is used here, the one the further ticket is written on.
    c.PonVentanaDocumento(Acepta(1, 0));
    TCobroTicket cobro;
    ASSERT_EQ(c.CobraTicketMesa(Mesa(2, 901), cobro).Hecho, TResultadoMesaCocina::Paso::Factura);
    // 30.00 split into 20 cash and 10 with method 2. T00001 keeps 20 on account plus a "$" line
    // "Cambio Forma Pago" of -1 unit; T00002 takes method 2 and total 10.00 (within 0.011).
    c.PonVentanaPago(Acepta(1, 20, {{1, 20}, {2, 10}}));
    const TResultadoMesaCocina r = c.CobraTicketMesa(Mesa(2, 901), cobro);
    ASSERT_EQ(r.Hecho, TResultadoMesaCocina::Paso::Cobro);
    EXPECT_EQ(r.DocumentosPago, QStringList{"T00002"});
    EXPECT_EQ(empresa.numero("select ACuenta from CabVentas where Ticket = 'T00001'"), 20);
    EXPECT_EQ(empresa.texto("select TrimM( l.Denominacion ) || ' ' || cast( l.Unidades as integer ) from LinVentas l"
                            " join CabVentas c on c.Documento = l.Documento where c.Ticket = 'T00001' and "
                            "l.Articulo = '$'"),
              "Cambio Forma Pago -1");
    EXPECT_EQ(empresa.numero("select FormaPago from CabVentas where Ticket = 'T00002'"), 2);
    EXPECT_NEAR(empresa.numero("select TV.TotalIvaIncluido from TotVentas TV join CabVentas CV on CV.Documento = "
                               "TV.Documento where CV.Ticket = 'T00002'"),
                10, 0.011);
    // The bill, then the ticket again and the further ticket.
    EXPECT_EQ(impresos, (QStringList{"5:T00001", "5:T00001", "5:T00002"}));
    EXPECT_EQ(empresa.numero("select count(*) from Tickets"), 0);
}

TEST_F(EmpresaMesasCobroCocina, FacturaACreditoDeUnPedidoDeTeleventa) {
    // Method 9 is defined with MedioPago 'A Crédito'.
    empresa.ejecuta(QString::fromUtf8(
        "insert into FormasPago( CodigoFormasPago, Denominacion, MedioPago ) values( 9, 'Fiado', 'A Crédito' )"));
    // Invoice F00007 already has 5 on account; paid on credit, it is expected to go down to 0.
    empresa.ejecuta("insert into CabVentas( Documento, Periodo, Factura, FormaPago, ACuenta ) values( 777, '" +
                    periodo + "', 'F00007', 1, 5 )");
    // Reference 101 equals the table number, which makes the table a telesales order; its
    // reference is expected to be deleted after the charge.
    empresa.ejecuta("insert into ReferenciasClientes( CodigoReferenciasClientes ) values( 101 )");
    // The first line already names the invoice, so the document window must not open.
    pruebas::PonLinea(empresa, 950, {"$", "Factura nº F00007", 1, 50, 0}, 3, 101);
    CobroMesaCocina c = Cobro(empresa.db());
    c.PonVentanaDocumento([](const TPreparacionFin&, TCobroTicket&) { ADD_FAILURE() << "ya tiene su cuenta"; });
    c.PonVentanaPago(Acepta(9, 0));
    TCobroTicket cobro;
    const TResultadoMesaCocina r = c.CobraTicketMesa(Mesa(101, 950), cobro);
    ASSERT_EQ(r.Hecho, TResultadoMesaCocina::Paso::Cobro);
    EXPECT_EQ(r.Numero, "F00007");
    EXPECT_EQ(empresa.numero("select ACuenta from CabVentas where Factura = 'F00007'"), 0);
    EXPECT_EQ(empresa.numero("select FormaPago from CabVentas where Factura = 'F00007'"), 9);
    EXPECT_EQ(empresa.numero("select count(*) from ReferenciasClientes where CodigoReferenciasClientes = 101"), 0);
    EXPECT_EQ(empresa.numero("select count(*) from Tickets"), 0);
}

TEST_F(EmpresaMesasCobroCocina, CuentaDeBasculaYPrimeraLineaQueNoNombraNada) {
    // T00009 exists, so the bill line for account 1 can be charged.
    empresa.ejecuta("insert into CabVentas( Documento, Periodo, Ticket ) values( 778, '" + periodo + "', 'T00009' )");
    pruebas::PonLinea(empresa, 960, {"$", "Ticket nº T00009", 1, 12, 0}, 3, 5);
    pruebas::PonLinea(empresa, 960, {"MENU", "Menu del dia", 1, 8, 0}, 3, 5);
    // Accounts 1 and 2 split the table. s.Cuenta = 1 charges only the 12.00 bill line and leaves
    // MENU in account 2.
    empresa.ejecuta("update Tickets set Cuenta = 1 where Articulo = '$'");
    empresa.ejecuta("update Tickets set Cuenta = 2 where Articulo = 'MENU'");
    CobroMesaCocina c = Cobro(empresa.db());
    c.PonVentanaPago(Acepta(1, 12));
    TSituacionMesaCocina s = Mesa(5, 960);
    s.Cuenta = 1;
    TCobroTicket cobro;
    EXPECT_EQ(c.CobraTicketMesa(s, cobro).Hecho, TResultadoMesaCocina::Paso::Cobro);
    EXPECT_EQ(Lineas(5), "MENU|Menu del dia|8.00|3");  // the other account's line stays
    EXPECT_EQ(empresa.numero("select ACuenta from CabVentas where Ticket = 'T00009'"), 12);

    // "ticket" in lower case only: neither a bill nor a payment.
    pruebas::PonLinea(empresa, 970, {"$", "ticket regalo", 1, 3, 0}, 3, 6);
    bool abierta = false;
    c.PonVentanaDocumento([&](const TPreparacionFin&, TCobroTicket&) { abierta = true; });
    c.PonVentanaPago([&](const TPreparacionFin&, TCobroTicket&) { abierta = true; });
    // Neither window opens and the line stays.
    EXPECT_EQ(c.CobraTicketMesa(Mesa(6, 970), cobro).Hecho, TResultadoMesaCocina::Paso::Ninguno);
    EXPECT_FALSE(abierta);
    EXPECT_EQ(empresa.numero("select count(*) from Tickets where Mesa = 6"), 1);

    // A bill whose document is not there is refused and the table keeps its line.
    c.PonVentanaPago(Acepta(1, 3));
    pruebas::PonLinea(empresa, 980, {"$", "Ticket nº T99999", 1, 3, 0}, 3, 7);
    // T99999 has no CabVentas row, so the charge throws and the line stays.
    EXPECT_THROW(c.CobraTicketMesa(Mesa(7, 980), cobro), fb::Error);
    EXPECT_EQ(empresa.numero("select count(*) from Tickets where Mesa = 7"), 1);
}

TEST_F(EmpresaMesasCobroCocina, DosCajasQueCobranALaVezNoMezclanSusTickets) {
    // 3 × 10 = 30.00 on table 1 under document 901 at till 3; 2 × 7 = 14.00 on table 2 under
    // document 902 at till 4.
    for (int i = 0; i < 3; ++i) Plato(901, 1, 10);      // table 1 at till 3: 30.00
    for (int i = 0; i < 2; ++i) Plato(902, 2, 7, 4);    // table 2 at till 4: 14.00
    // A second connection to the same file, so each thread works on its own attachment.
    fb::Attachment otra;
    otra.setDatabaseName(empresa.ruta());
    pruebas::credencialesPrueba(otra);
    otra.connect();
    std::atomic<int> listos{0};
    // Exceptions are caught into a string because one escaping a std::thread would call
    // std::terminate.
    auto cobra = [&](fb::Attachment& db, int caja, int mesa, double documento, TResultadoMesaCocina& r,
                     QString& error) {
        try {
            TPuestoTicket p = pruebas::PuestoPrueba(periodo);
            p.Caja = caja;
            CobroMesaCocina c(db, p, Ajustes());
            c.PonVentanaDocumento(Acepta(1, 0));
            // Each thread counts itself ready and spins until both are, so the two charges start
            // together.
            ++listos;
            while (listos < 2) std::this_thread::yield();
            TCobroTicket cobro;
            r = c.CobraTicketMesa(Mesa(mesa, documento), cobro);
        } catch (const std::exception& e) {
            error = QString::fromUtf8(e.what());
        }
    };
    TResultadoMesaCocina r1, r2;
    QString e1, e2;
    std::thread una([&] { cobra(empresa.db(), 3, 1, 901, r1, e1); });
    std::thread dos([&] { cobra(otra, 4, 2, 902, r2, e2); });
    una.join();
    dos.join();
    otra.disconnect();
    ASSERT_EQ(e1, "");
    ASSERT_EQ(e2, "");
    ASSERT_EQ(r1.Hecho, TResultadoMesaCocina::Paso::Factura);
    ASSERT_EQ(r2.Hecho, TResultadoMesaCocina::Paso::Factura);
    // Which till takes which number depends on timing; only the pair T00001/T00002 is fixed.
    EXPECT_EQ(QStringList({r1.Numero, r2.Numero}).join(',') == "T00001,T00002" ||
                  QStringList({r1.Numero, r2.Numero}).join(',') == "T00002,T00001",
              true)
        << r1.Numero.toStdString() << " " << r2.Numero.toStdString();
    EXPECT_EQ(Lineas(1), QString::fromUtf8("$|Ticket nº %1|30.00|3").arg(r1.Numero));
    EXPECT_EQ(Lineas(2), QString::fromUtf8("$|Ticket nº %1|14.00|4").arg(r2.Numero));
    // Each ticket must carry its own till and exactly its own plate lines (3 and 2), so no line of
    // the other till got mixed in.
    for (const auto& [r, caja, lineas] : {std::tuple{&r1, 3, 3}, std::tuple{&r2, 4, 2}}) {
        const QString w = " from CabVentas where Ticket = '" + r->Numero + "'";
        EXPECT_EQ(empresa.numero("select Caja" + w), caja);
        EXPECT_EQ(empresa.numero("select count(*) from LinVentas where Documento = ( select Documento" + w + " )"),
                  lineas);
    }
}

}  // namespace
