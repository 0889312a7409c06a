// A written ticket turned into a credit invoice and an invoice: signs, copied header, numbers after
// the highest of each series, the invoiced mark that refuses a second conversion, and a failure
// half-way that writes nothing.
#include <gtest/gtest.h>

#include "ClienteServidor/Facturacion/negocio/mostrador/TicketAFactura.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "tests/ClienteServidor/Facturacion/negocio/mostrador/PosdVentasMostradorPrueba.h"

namespace {

// Document 100 holds invoice F00007, so the new invoice of series F is F00008. Ticket T00001 is
// document 200 with three lines, the last an article '$'.
class EmpresaPosdTicketAFactura : public pruebas::VentasMostradorPrueba {
protected:
    void SetUp() override {
        VentasMostradorPrueba::SetUp();
        Cabecera(100, "", "F00007");  // an earlier invoice of the series
        Linea(1, 100, "A1", 1, 5);
        Cabecera(200, "T00001");
        Linea(10, 200, "A1", 2, 10);
        Linea(11, 200, "A2", 1, 5, "");
        Linea(12, 200, "$", 3, 2);
    }
    // The ticket's date 4 March reappears as FechaDocumento 0403, in the period's year.
    TTicketAFactura Datos(const QString& ticket = "T00001", const QString& abono = "R", const QString& factura = "F") {
        TTicketAFactura d;
        d.Ticket = ticket;
        d.SerieAbono = abono;
        d.SerieFactura = factura;
        d.FechaTicket = QDate(2025, 3, 4);
        return d;
    }
    QStringList Lineas(const QString& factura) {
        return Filas(
            "select L.Articulo, L.Denominacion, L.Unidades, L.TotalUnidades, L.Precio, L.Importe, L.CuotaIva, "
            "L.Total, L.TipoIva, L.TotalIvaIncluido from LinVentas L, CabVentas C where L.Documento = C.Documento "
            "and C.Factura = '" +
            factura + "' and C.Periodo = '" + periodo + "' order by L.Primario");
    }
    // Counts every sales header, so the tests can tell whether a conversion wrote anything.
    int Documentos() { return int(empresa.numero("select count(*) from CabVentas")); }
};

// The credit invoice repeats each line with negated units and amounts. R00001 is the first of
// series R, and F00008 follows F00007.
TEST_F(EmpresaPosdTicketAFactura, AbonoYFacturaQueSeAnulan) {
    const TFacturaDeTicket r = TicketAFactura::Convierte(Datos(), periodo);
    ASSERT_TRUE(r.Aviso.isEmpty()) << r.Aviso.toStdString();
    EXPECT_EQ(r.Abono, "R00001");
    EXPECT_EQ(r.Factura, "F00008");
    EXPECT_EQ(r.Lineas, 3);
    EXPECT_EQ(Lineas("R00001"), (QStringList{"A1|Art A1|-2.00|-2.00|10.00|-20.00|-4.20|-24.20|1|-24.20",
                                             "A2|Art A2|-1.00|-1.00|5.00|-5.00|-1.05|-6.05|0|-6.05",
                                             "$|Art $|-3.00|-3.00|2.00|-6.00|-1.26|-7.26|1|-7.26"}));
    EXPECT_EQ(Lineas("F00008"), (QStringList{"A1|Art A1|2.00|2.00|10.00|20.00|4.20|24.20|1|24.20",
                                             "A2|Art A2|1.00|1.00|5.00|5.00|1.05|6.05|0|6.05",
                                             "$|Art $|3.00|3.00|2.00|6.00|1.26|7.26|1|7.26"}));
    // Whatever the ticket's payment and charge, both invoices are payment 1 with nothing on account;
    // the ticket's day in the period's year, no warehouse with one warehouse.
    const QString cab =
        "select Codigo, Cliente, Denominacion, FormaPago, ACuenta, Representante, Caja, FechaDocumento, "
        "extract(year from FechaFra), Almacen, Ticket from CabVentas where Factura = '%1'";
    EXPECT_EQ(Filas(cab.arg("R00001")), QStringList{"99|430000099|CONTADO 200|1|0.00|3|2|0403|" + periodo + "||"});
    EXPECT_EQ(Filas(cab.arg("F00008")), QStringList{"99|430000099|CONTADO 200|1|0.00|3|2|0403|" + periodo + "||"});
    // Credit and invoice totals add up to 0.
    EXPECT_EQ(empresa.numero("select sum(T.Totales) from TotVentas T, CabVentas C where T.Documento = C.Documento "
                             "and C.Factura in ('R00001', 'F00008')"),
              0);
    // The ticket keeps its lines and is marked with its invoice.
    EXPECT_EQ(empresa.texto("select Fase from CabVentas where Documento = 200"), "Facturado F00008");
    EXPECT_EQ(empresa.numero("select count(*) from LinVentas where Documento = 200"), 3);
    // DocumentoFactura finds the same document number from the invoice number and period.
    EXPECT_DOUBLE_EQ(TicketAFactura::DocumentoFactura(empresa.db(), "F00008", periodo), r.DocumentoFactura);
}

// With one series for both, the credit takes F00008 and the invoice F00009. Two warehouses make
// the header take the user's warehouse, and ReferenciaCliente is stored as 1.
TEST_F(EmpresaPosdTicketAFactura, UnaSerieParaAmbasDaNumerosSeguidosYOpciones) {
    TTicketAFactura d = Datos("T00001", "F", "F");
    d.NumeroAlmacenes = 2;
    d.AlmacenUsuario = "3";
    d.ReferenciaCliente = true;
    const TFacturaDeTicket r = TicketAFactura::Convierte(d, periodo);
    EXPECT_EQ(r.Abono, "F00008");
    EXPECT_EQ(r.Factura, "F00009");
    EXPECT_EQ(Filas("select Almacen, ReferenciaCliente from CabVentas where Factura = 'F00009'"), QStringList{"3|1"});
}

// Every refusal comes back as Aviso text and adds no document.
TEST_F(EmpresaPosdTicketAFactura, SegundaVezYTicketsQueNoValenNoEscribenNada) {
    ASSERT_TRUE(TicketAFactura::Convierte(Datos(), periodo).Aviso.isEmpty());
    const int antes = Documentos();
    Cabecera(300, "T00002");  // no lines
    const struct {
        TTicketAFactura datos;
        QString aviso;
    } casos[] = {
        {Datos(), TicketAFactura::kYaFacturado},
        {Datos("T00099"), TicketAFactura::kNoEncontrado},
        {Datos(""), TicketAFactura::kNoEncontrado},
        {Datos("T00002"), TicketAFactura::kSinLineas},
        {Datos("T00001", "", "F"), "Serie o Factura No Correcta ..."},
        {Datos("T00001", "R", "FF"), "Serie o Factura No Correcta ..."},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(TicketAFactura::Convierte(c.datos, periodo).Aviso, c.aviso) << c.datos.Ticket.toStdString();
    }
    EXPECT_EQ(Documentos(), antes + 1);  // only the header without lines added above
    // The refusals post nothing through the message service.
    EXPECT_TRUE(mensajes->mensajes.empty());
}

// F99999 leaves series F no next number. The throw leaves no credit invoice written and no
// invoiced mark on the ticket.
TEST_F(EmpresaPosdTicketAFactura, SerieAgotadaAMitadNoDejaElAbono) {
    Cabecera(101, "", "F99999");
    const int antes = Documentos();
    EXPECT_THROW(TicketAFactura::Convierte(Datos(), periodo), FuncionesTexto::ErrorSerieAgotada);
    EXPECT_EQ(Documentos(), antes);
    EXPECT_TRUE(empresa.texto("select Fase from CabVentas where Documento = 200").isEmpty());
    // The ticket can still be invoiced in another series.
    EXPECT_TRUE(TicketAFactura::Convierte(Datos("T00001", "R", "G"), periodo).Aviso.isEmpty());
}

TEST_F(EmpresaPosdTicketAFactura, NombreTecleadoEnLaFactura) {
    const TFacturaDeTicket r = TicketAFactura::Convierte(Datos(), periodo);
    // PonDenominacion overwrites the header's Denominacion of the invoice found by number and
    // period.
    TicketAFactura::PonDenominacion(empresa.db(), r.Factura, periodo, "Juana Pérez Núñez");
    EXPECT_EQ(empresa.texto("select Denominacion from CabVentas where Factura = 'F00008'"), "Juana Pérez Núñez");
    EXPECT_EQ(TicketAFactura::Pregunta("T00001"), "Esta Ud. Seguro de Convertir el Ticket T00001 en Factura");
}

}  // namespace
