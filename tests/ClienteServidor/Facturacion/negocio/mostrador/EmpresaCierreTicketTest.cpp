// The counter's closing with a scripted end-of-ticket window: a three-part mixed payment, a ticket
// left unpaid, one of nothing written as a cash sale, the marker of an emptied reopened ticket; and
// the special lines of the closing (payment-method change and ticket discount).
#include <gtest/gtest.h>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/negocio/mostrador/CierreTicket.h"
#include "ClienteServidor/Facturacion/negocio/ventas/NumeracionSeries.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/Transaction.h"
#include "IBObjetos/db/TransactionGuard.h"
#include "tests/ClienteServidor/Facturacion/negocio/mostrador/TicketsTrabajoPrueba.h"
#include "tests/support/ModulosPrueba.h"

namespace {

// The fixture puts in CANA at 21% with stock, plus '$' and DTO at 10%. It points the open work
// ticket at document 900, where PonLinea puts the lines, and loads 21, 10 and 4 into the first
// three VAT slots.
class EmpresaCierreTicket : public pruebas::ConModulosEmpresa {
protected:
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        periodo = TAp().Periodo;
        pruebas::PonClienteContado(empresa);
        empresa.ejecuta(
            "insert into Articulos( CodigoArticulos, Denominacion, Iva, Stock, Periodo ) values( 'CANA', 'Caña', '21', "
            "'Si', '" +
            periodo + "' )");
        // '$' goes in with update or insert ... matching, so this step works whether or not the
        // base company already holds that article.
        empresa.ejecuta(
            "update or insert into Articulos( CodigoArticulos, Denominacion, Iva, Periodo ) values( '$', 'Varios', "
            "'10', '" +
            periodo + "' ) matching( CodigoArticulos )");
        empresa.ejecuta(
            "insert into Articulos( CodigoArticulos, Denominacion, Iva, Periodo ) values( 'DTO', 'Descuento', '10', '" +
            periodo + "' )");
        situacion.Ticket.DocumentoActual = 900;
        situacion.Ticket.FechaHoraTicket = QDateTime(QDate(2026, 3, 15), QTime(12, 0));
        // Slot 1 holds the 10% rate. The special lines below are written at that rate with TipoIva
        // "2", one more than the slot index.
        tasas.Iva[0] = 21;
        tasas.Iva[1] = 10;
        tasas.Iva[2] = 4;
    }

    // Every closing under test goes through this factory, which wires in two hooks. The print hook
    // appends each written ticket number to impresos, so the test can compare it with the result's
    // Impresos. The payment hook stands in for the payment documents service and is called once
    // for each extra payment method.
    CierreTicket Cierre(const TOpcionesCierre& o = {}) {
        CierreTicket c(empresa.db(), pruebas::PuestoPrueba(periodo), o, tasas);
        c.PonImpresion([this](const TTicketGrabado& g) { impresos << g.TicketActual; });
        c.PonDocumentoPago([this](fb::Transaction& t, const QString& origen, qint32 forma, double importe) {
            // The further document as the payment documents service makes it: a ticket copied from
            // the one before, paid with its own method.
            const auto col = NumeracionSeries::DeCabVentas(periodo, NumeracionSeries::Ticket);
            // The new number is taken from the ticket series after the origin's number, inside the
            // closing's transaction. It is returned so the closing can list it for printing.
            const QString n =
                NumeracionSeries::TomaNumero(empresa.db(), t, col, FuncionesTexto::SiguienteDocumento(origen));
            fb::Statement s(&empresa.db(), &t);
            s.setSql(
                "insert into CabVentas( Documento, Periodo, Ticket, FormaPago, ACuenta ) values( gen_id( GeCabVentas, "
                "1 ),"
                " :InPeriodo, :InTicket, :InFormaPago, :InACuenta )");
            s.param("InPeriodo").setString(periodo);
            s.param("InTicket").setString(n);
            s.param("InFormaPago").setInteger(forma);
            // The whole part paid with this method is stored as ACuenta of the new document.
            s.param("InACuenta").setDouble(importe);
            s.execQuery();
            return n;
        });
        return c;
    }

    QString periodo;
    TSituacionCierre situacion;
    TTasasIva tasas;
    QStringList impresos;
};

// The work ticket is 10 × 5.00 = 50.00 net plus 21%, giving 60.50. The window pays 30.50 with
// method 1, 20 with method 2 and 10 with method 3. The first part stays on T00001, and the other
// two become T00002 and T00003 through the payment hook.
TEST_F(EmpresaCierreTicket, PagoMixtoDeTresPartes) {
    pruebas::PonLinea(empresa, 900, {"CANA", "Caña", 10, 5});  // 50.00 + 10.50 = 60.50
    CierreTicket c = Cierre();
    situacion.Totales = c.TotalesTrabajo(situacion.Ticket);
    EXPECT_NEAR(situacion.Totales.ETotal, 60.5, 1e-9);
    TPreparacionFin visto;
    c.PonVentanaFin([&](const TPreparacionFin& p, TCobroTicket& cobro) {
        visto = p;
        cobro.EstadoCobro = 0;
        cobro.FormaPagoCobro = 1;
        cobro.VendedorTicket = 4;
        cobro.EntregaCobro = 40;
        cobro.DevueltaCobro = -0.5;
        cobro.PagosMixtos = {{1, 30.5}, {2, 20}, {3, 10}};
    });
    TCobroTicket cobro;
    const TResultadoCierre r = c.CierraTicket(situacion, cobro, true);
    EXPECT_NEAR(visto.EImporte, 60.5, 1e-9);
    ASSERT_TRUE(r.Escrito);
    ASSERT_EQ(r.Documentos.size(), 3u);
    EXPECT_EQ(r.Impresos, (QStringList{"T00001", "T00002", "T00003"}));
    EXPECT_EQ(impresos, r.Impresos);
    // The ticket keeps the part paid with the first method: a -1 "Cambio Forma Pago" of 30.00.
    const QString t1 = " from CabVentas where Ticket = 'T00001'";
    EXPECT_EQ(empresa.numero("select FormaPago" + t1), 1);
    EXPECT_EQ(empresa.numero("select Representante" + t1), 4);
    // T00001's total falls from 60.50 to 30.50. The -1 "Cambio Forma Pago" line of -30.00 takes
    // off the 20 + 10 carried by the other two documents.
    EXPECT_NEAR(empresa.numero(
                    "select TV.TotalIvaIncluido from TotVentas TV join CabVentas CV on CV.Documento = TV.Documento"
                    " where CV.Ticket = 'T00001'"),
                30.5, 0.011);
    // CierraTicket fills cobro.ImporteCobrado, and the ticket's ACuenta must match it.
    EXPECT_NEAR(empresa.numero("select ACuenta" + t1), cobro.ImporteCobrado, 1e-9);
    EXPECT_EQ(empresa.texto(
                  "select TrimM( l.Denominacion ) || ' ' || cast( l.Unidades as integer ) from LinVentas l"
                  " join CabVentas c on c.Documento = l.Documento where c.Ticket = 'T00001' and l.Articulo = '$'"),
              "Cambio Forma Pago -1");
    EXPECT_NEAR(empresa.numero(
                    "select l.TotalIvaIncluido from LinVentas l join CabVentas c on c.Documento = l.Documento"
                    " where c.Ticket = 'T00001' and l.Articulo = '$'"),
                -30, 1e-9);
    EXPECT_EQ(empresa.numero("select FormaPago from CabVentas where Ticket = 'T00002'"), 2);
    EXPECT_EQ(empresa.numero("select FormaPago from CabVentas where Ticket = 'T00003'"), 3);
    // Once all three documents are written, no work line is left for the till.
    EXPECT_EQ(empresa.numero("select count(*) from Tickets"), 0);
    // The summary shows what was handed over as the window left it.
    EXPECT_NEAR(r.Resumen.Total, 60.5, 1e-9);
}

// The first closing returns EstadoCobro 1 from the window, so nothing is written and the work
// lines stay. After the -2 line the total is 0. The ticket is then written with the cash method
// from the options (FormaPagoEfectivo 1) and nothing is printed.
TEST_F(EmpresaCierreTicket, SinCobrarQuedaAbiertoYUnTicketDeCeroSeEscribeAlContado) {
    pruebas::PonLinea(empresa, 900, {"CANA", "Caña", 2, 5});
    TOpcionesCierre o;
    o.FormaPagoEfectivo = 1;
    o.NoImprimeTicketTPV = true;
    CierreTicket c = Cierre(o);
    c.PonVentanaFin([](const TPreparacionFin&, TCobroTicket& cobro) {
        cobro.EstadoCobro = 1;
        // Typed mixed parts are dropped when the window leaves the ticket unpaid; no CabVentas row
        // appears.
        cobro.PagosMixtos = {{1, 5}, {2, 7.1}};  // left half-typed: ignored
    });
    situacion.Totales = c.TotalesTrabajo(situacion.Ticket);
    TCobroTicket cobro;
    EXPECT_FALSE(c.CierraTicket(situacion, cobro, true).Escrito);
    EXPECT_EQ(empresa.numero("select count(*) from CabVentas"), 0);
    EXPECT_EQ(empresa.numero("select count(*) from Tickets"), 1);

    // A ticket whose lines cancel out is written unpaid, as a cash sale, and printed whatever the switch.
    pruebas::PonLinea(empresa, 900, {"CANA", "Caña devuelta", -2, 5});
    situacion.Totales = c.TotalesTrabajo(situacion.Ticket);
    const TResultadoCierre r = c.CierraTicket(situacion, cobro, false);
    ASSERT_TRUE(r.Escrito);
    EXPECT_EQ(empresa.numero("select FormaPago from CabVentas where Ticket = 'T00001'"), 1);
    EXPECT_TRUE(r.Impresos.isEmpty());  // NoImprimeTicketTPV holds
    EXPECT_EQ(empresa.numero("select count(*) from Tickets"), 0);
}

// The only work line is the "***RECUPERADO***" marker. CierraTicket reports SoloMarcador, never
// opens the end window and deletes the marker from Tickets.
TEST_F(EmpresaCierreTicket, ElMarcadorSoloDeUnTicketRecuperadoSeBorra) {
    const double marcador = pruebas::PonLinea(empresa, 900, {"$", "***RECUPERADO***", 0, 0});
    CierreTicket c = Cierre();
    bool abierta = false;
    c.PonVentanaFin([&](const TPreparacionFin&, TCobroTicket&) { abierta = true; });
    // These two fields tell the closing that the current line is the marker and which row it is,
    // using the Primario that PonLinea returned.
    situacion.LineaActualMarcador = true;
    situacion.PrimarioActual = marcador;
    TCobroTicket cobro;
    EXPECT_TRUE(c.CierraTicket(situacion, cobro, true).SoloMarcador);
    EXPECT_FALSE(abierta);
    EXPECT_EQ(empresa.numero("select count(*) from Tickets"), 0);
}

TEST_F(EmpresaCierreTicket, LineasDeCambioDeFormaDePagoYDeDescuento) {
    fb::TransactionGuard g(empresa.db());
    TDestinoLinea d{900, 0, 3, 0};
    // 12.10 at 10%: 11.00 net and 1.10 of VAT, with opposite signs for -1 unit.
    PagosMixtosTicket::LineaCambioFormaPago(g.transaction(), d, -12.10, -1, tasas);
    TCobroTicket cobro;
    // With DescuentoBusqueda still 0, nothing is written and 0 comes back; the second call writes
    // the line and resets the field to 0.
    EXPECT_EQ(PagosMixtosTicket::LineaDescuentoTicket(g.transaction(), d, "DTO", 45, cobro, tasas), 0);
    cobro.DescuentoBusqueda = 10;
    EXPECT_NE(PagosMixtosTicket::LineaDescuentoTicket(g.transaction(), d, "DTO", 45, cobro, tasas), 0);
    EXPECT_EQ(cobro.DescuentoBusqueda, 0);
    g.commit();
    struct Esperado {
        const char* articulo;
        double unidades, precio, piva, cuota, total;
    };
    const Esperado esperados[] = {{"$", -1, 11, 12.10, -1.10, -12.10}, {"DTO", -1, 4.09, 4.50, -0.41, -4.50}};
    for (const Esperado& e : esperados) {
        const QString w = QString(" from Tickets where Articulo = '%1'").arg(QString::fromLatin1(e.articulo));
        EXPECT_EQ(empresa.numero("select Unidades" + w), e.unidades) << e.articulo;
        EXPECT_NEAR(empresa.numero("select Precio" + w), e.precio, 1e-9) << e.articulo;
        EXPECT_NEAR(empresa.numero("select PrecioIvaIncluido" + w), e.piva, 1e-9) << e.articulo;
        EXPECT_NEAR(empresa.numero("select CuotaIva" + w), e.cuota, 1e-9) << e.articulo;
        EXPECT_NEAR(empresa.numero("select TotalIvaIncluido" + w), e.total, 1e-9) << e.articulo;
        EXPECT_EQ(empresa.texto("select TipoIva" + w), "2") << e.articulo;
    }
    // The summary's Total of 45.5 matches both 50 - 4.5 and the fourth argument.
    const TResumenCobro r = PagosMixtosTicket::MuestraResumenCobro(50, 4.5, 40, 45.5, true);
    EXPECT_EQ(r.Total, 45.5);
}

// The ticket's 50.00 net at 0.1 points per unit gives the 5 points that AplicaPuntosFidelizacion
// returns. Card 7 already holds 12 points, from a '$' "Puntos_Ticket" line on an earlier ticket.
TEST_F(EmpresaCierreTicket, PuntosDeLaTarjetaYSuCanjeSobreElNeto) {
    pruebas::PonLinea(empresa, 900, {"CANA", "Caña", 10, 5});  // 50.00 net
    // Points already given to card 7 on an earlier ticket.
    empresa.ejecuta("insert into CabVentas( Documento, Periodo, Ticket, Fideliza ) values( 800001, '" + periodo +
                    "', 'T00050', 7 )");
    empresa.ejecuta(
        "insert into LinVentas( Primario, Documento, Periodo, Articulo, Denominacion, Unidades, TotalUnidades )"
        " values( gen_id( GeLinVentas, 1 ), 800001, '" +
        periodo + "', '$', 'Puntos_Ticket', 12, 12 )");
    const PagosMixtosTicket::TValoresPuntos valores{0.1, 0.05, 3};
    TDestinoLinea d{900, 0, 3, 0};
    struct Caso {
        double saldo;
        bool pregunta;  // the question is asked only above the minimum
    };
    // Each pass first deletes the '$' work lines, so the counts below belong to that pass alone.
    // With balance -3 there is no question and only the +5 points line is written. With balance 0
    // the question is asked and answered yes by the lambda, which adds the redemption line.
    for (const Caso c : {Caso{-3, false}, Caso{0, true}}) {
        empresa.ejecuta("delete from Tickets where Articulo = '$'");
        TCobroTicket cobro;
        cobro.ClienteBusqueda = 7;
        bool preguntado = false;
        fb::TransactionGuard g(empresa.db());
        EXPECT_NEAR(PagosMixtosTicket::AplicaPuntosFidelizacion(g.transaction(), d, cobro, valores, c.saldo, false,
                                                                tasas, [&] { return preguntado = true; }),
                    5, 1e-9);
        g.commit();
        EXPECT_EQ(preguntado, c.pregunta);
        EXPECT_EQ(cobro.ClienteBusqueda, 0);
        // The Chico column of the points lines carries the card number taken from ClienteBusqueda,
        // which is then reset to 0.
        EXPECT_EQ(empresa.numero("select count(*) from Tickets where Articulo = '$' and Chico = 7"),
                  c.pregunta ? 2 : 1);
        EXPECT_NEAR(empresa.numero("select Unidades from Tickets where Articulo = '$' and Unidades > 0"), 5, 1e-9);
        // The line that awards points carries no amount; only the redemption line has an Importe.
        EXPECT_NEAR(empresa.numero(
                        "select coalesce( sum( Importe ), 0 ) from Tickets where Articulo = '$' and Unidades > 0"),
                    0, 1e-9);
    }
    // The redemption: every point ever given (12) and today's (5), at 0.05 each.
    EXPECT_NEAR(empresa.numero("select Unidades from Tickets where Articulo = '$' and Unidades < 0"), -17, 1e-9);
    EXPECT_NEAR(empresa.numero("select Importe from Tickets where Articulo = '$' and Unidades < 0"), -0.85, 1e-9);
}

}  // namespace
