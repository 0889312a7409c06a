// Further payments of a counter sale and the counter invoice list: the "Cambio Forma Pago" line,
// the further ticket and invoice copied from the source, the change of payment method, the split of
// part of a ticket's payment with its net price, and which invoices and payment methods are listed.
#include <gtest/gtest.h>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/negocio/mostrador/FacturasMostrador.h"
#include "ClienteServidor/Facturacion/negocio/mostrador/PagosTicket.h"
#include "ClienteServidor/Facturacion/negocio/mostrador/TicketAFactura.h"
#include "IBObjetos/db/Error.h"
#include "tests/ClienteServidor/Facturacion/negocio/mostrador/PosdVentasMostradorPrueba.h"

namespace {

class EmpresaPosdPagosTicket : public pruebas::VentasMostradorPrueba {
protected:
    void SetUp() override {
        VentasMostradorPrueba::SetUp();
        // The five VAT rates are stored by position, and ClaseDeTasa numbers them from 1, so 7.5
        // at index 4 is class "5". IvaDefecto 2 picks the 21 rate at index 1, which is the TipoIva
        // 2 and 21.00 seen on every '$' line below.
        const double iva[5] = {10, 21, 4, 2, 7.5};
        for (int i = 0; i < 5; ++i) c.Iva[i] = iva[i];
        c.IvaDefecto = 2;
        // The split of a ticket's payment copies this account to its '$' line, as checked after
        // DesdoblaPagoTicket.
        c.ContraPartida = "700000000";
        Cabecera(200, "T00004");
        // 24.79 × 1.21 = 29.9959, so the ticket totals 30.00, the figure TotalTicket returns and
        // the split limit below.
        Linea(10, 200, "A1", 1, 24.79);  // 30.00 with VAT
        // A ticket with no lines whose number is T00007: the further tickets made below come out
        // as T00008 and T00009.
        Cabecera(201, "T00007");
        // The invoice that CreaDocumentoPago copies as F00004, and the till 2 entry in the invoice
        // list (10 × 1.21 = 12.10).
        Cabecera(300, "", "F00003");
        Linea(30, 300, "A1", 1, 10);
    }
    // The '$' payment lines of the documents matched by donde, in line order, with their fields
    // joined by '|'.
    QStringList Linea_(const QString& donde) {
        return Filas(
            "select L.Articulo, L.Denominacion, L.Unidades, L.Precio, L.Importe, L.Iva, L.CuotaIva, L.Total, "
            "L.TipoIva, L.PrecioConIva, L.TotalIvaIncluido, L.PrecioIvaIncluido from LinVentas L, CabVentas C "
            "where L.Documento = C.Documento and " +
            donde + " and L.Articulo = '$' order by L.Primario");
    }
    TAjustesPagos c;
};

TEST_F(EmpresaPosdPagosTicket, ImportesDeLaLineaDeCambio) {
    const struct {
        double a, u, r;
        double precio, importe, cuota, total;
    } casos[] = {
        {12.10, 1, 10, 11.00, 11.00, 1.10, 12.10},
        {12.10, -1, 10, 11.00, -11.00, -1.10, -12.10},
        {30.00, -1, 21, 24.79, -24.79, -5.21, -30.00},
        {10.00, 1, 0, 10.00, 10.00, 0.00, 10.00},
    };
    for (const auto& k : casos) {
        const TLineaPago l = PagosTicket::Importes(k.a, k.u, k.r);
        EXPECT_DOUBLE_EQ(l.Precio, k.precio) << k.a << " " << k.u << " " << k.r;
        EXPECT_DOUBLE_EQ(l.Importe, k.importe);
        EXPECT_DOUBLE_EQ(l.CuotaIva, k.cuota);
        EXPECT_DOUBLE_EQ(l.Total, k.total);
        EXPECT_DOUBLE_EQ(l.TotalIvaIncluido, k.total);
    }
    EXPECT_EQ(PagosTicket::ClaseDeTasa(7.5, c), "5");
    // A rate missing from the settings' table gives empty text, not a class.
    EXPECT_TRUE(PagosTicket::ClaseDeTasa(16, c).isEmpty());
}

TEST_F(EmpresaPosdPagosTicket, DocumentosDeUnPagoMixto) {
    {
        // All the calls share one transaction. EXPECT_THROW catches the failing call, so the
        // commit still keeps the lines and documents written before it.
        fb::TransactionGuard g(DMFactu().DataFactu);
        // One unit taken off 17.10 on T00004: price 17.10 / 1.21 = 14.13, quota −2.97, total
        // −17.10.
        PagosTicket::LineaCambioFormaPagoDocumento(g.transaction(), PagosTicket::Ticket, "T00004", -1, 12.10 + 5,
                                                   periodo, c);
        // The further ticket copies T00004 with method 4 and a one-unit '$' line of 12.10 (net
        // 10.00).
        EXPECT_EQ(PagosTicket::CreaDocumentoPago(g.transaction(), PagosTicket::Ticket, "T00004", 4, 12.10, periodo,
                                                 "12:00", c),
                  "T00008");
        // Method 0 here: T00009 takes the method of its source T00008, which is 4.
        EXPECT_EQ(PagosTicket::CreaDocumentoPago(g.transaction(), PagosTicket::Ticket, "T00008", 0, 5, periodo, "12:00",
                                                 c),
                  "T00009");
        EXPECT_EQ(PagosTicket::CreaDocumentoPago(g.transaction(), PagosTicket::Factura, "F00003", 3, 2, periodo,
                                                 "12:01", c),
                  "F00004");
        // An invoice that does not exist makes the call throw fb::Error.
        EXPECT_THROW(PagosTicket::LineaCambioFormaPagoDocumento(g.transaction(), PagosTicket::Factura, "F00099", 1, 1,
                                                                periodo, c),
                     fb::Error);
        g.commit();
    }
    EXPECT_EQ(Linea_("C.Ticket = 'T00004'"),
              QStringList{"$|Cambio Forma Pago|-1.00|14.13|-14.13|21.00|-2.97|-17.10|2|17.10|-17.10|17.10"});
    EXPECT_EQ(Linea_("C.Ticket = 'T00008'"),
              QStringList{"$|Cambio Forma Pago|1.00|10.00|10.00|21.00|2.10|12.10|2|12.10|12.10|12.10"});
    // A further ticket copies the source's ticket date and has its amount on account; a further
    // invoice the invoice date, no ticket date and nothing on account.
    const QString cab =
        "select Codigo, Cliente, Denominacion, FormaPago, Caja, Representante, Comensales, Hora, "
        "ACuenta, FechaTic, FechaFra from CabVentas where %1";
    // FechaTic is compared with the source's own date read back from document 200. The trailing
    // '|' is the empty FechaFra.
    EXPECT_EQ(Filas(cab.arg("Ticket = 'T00008'")),
              QStringList{"99|430000099|CONTADO 200|4|2|3|0|12:00|12.10|" +
                          Filas("select FechaTic from CabVentas where Documento = 200")[0] + "|"});
    EXPECT_EQ(Filas(cab.arg("Ticket = 'T00009'")).value(0).section('|', 3, 3),
              "4");  // the source's method, the one before
    const QStringList factura = Filas(cab.arg("Factura = 'F00004'"));
    ASSERT_EQ(factura.size(), 1);
    EXPECT_EQ(factura[0].section('|', 3, 3), "3");
    // Fields 8 and 9 are ACuenta and FechaTic: 0.00 and empty.
    EXPECT_EQ(factura[0].section('|', 8, 9), "0.00|");
    EXPECT_FALSE(factura[0].section('|', 10, 10).isEmpty());
}

TEST_F(EmpresaPosdPagosTicket, CambioYDesdobleDelPagoDeUnTicket) {
    // CambiaFormaPago reports success with empty text, otherwise with one of PagosTicket's message
    // constants.
    EXPECT_TRUE(PagosTicket::CambiaFormaPago(empresa.db(), "T00004", 4, periodo).isEmpty());
    EXPECT_EQ(empresa.texto("select FormaPago from CabVentas where Documento = 200"), "4");
    EXPECT_EQ(PagosTicket::CambiaFormaPago(empresa.db(), "T00099", 4, periodo), PagosTicket::kNoEncontrado);

    bool existe = false;
    EXPECT_NEAR(PagosTicket::TotalTicket(empresa.db(), "T00004", periodo, &existe), 30.00, 0.005);
    EXPECT_TRUE(existe);
    // Only amounts strictly between 0 and the 30.00 total are accepted. 0, a negative amount, the
    // whole total and more are refused without writing a line.
    for (double a : {0.0, -1.0, 30.0, 45.0})
        EXPECT_EQ(PagosTicket::DesdoblaPagoTicket(empresa.db(), "T00004", a, periodo, c), PagosTicket::kImporteNoValido)
            << a;
    EXPECT_TRUE(Linea_("C.Ticket = 'T00004'").isEmpty());

    EXPECT_TRUE(PagosTicket::DesdoblaPagoTicket(empresa.db(), "T00004", 10, periodo, c).isEmpty());
    // The net price is the amount less its VAT: 10 / 1.21.
    EXPECT_EQ(Linea_("C.Ticket = 'T00004'"),
              QStringList{"$|Desboblar Pago Ticket|-1.00|8.26|-8.26|21.00|-1.74|-10.00|2|10.00|-10.00|10.00"});
    // The amount on account drops by the split part: 30.00 − 10.00 = 20.00.
    EXPECT_NEAR(empresa.numero("select ACuenta from CabVentas where Documento = 200"), 20.00, 0.005);
    EXPECT_EQ(empresa.texto("select ContraPartida from LinVentas where Documento = 200 and Articulo = '$'"),
              "700000000");

    // An invoiced ticket keeps its payment.
    TTicketAFactura d;
    d.Ticket = "T00004";
    d.SerieAbono = "R";
    d.SerieFactura = "F";
    d.FechaTicket = QDate(2026, 3, 4);
    // Once the ticket is converted it is marked as invoiced, and both payment changes are refused
    // with kYaFacturado.
    ASSERT_TRUE(TicketAFactura::Convierte(d, periodo).Aviso.isEmpty());
    EXPECT_EQ(PagosTicket::CambiaFormaPago(empresa.db(), "T00004", 1, periodo), PagosTicket::kYaFacturado);
    EXPECT_EQ(PagosTicket::DesdoblaPagoTicket(empresa.db(), "T00004", 5, periodo, c), PagosTicket::kYaFacturado);
}

TEST_F(EmpresaPosdPagosTicket, ListaDeFacturasYFormasDePago) {
    // Beside the set-up's invoice of till 2, invoices of till 3 and of none; a ticket, a document without an invoice
    // number, one of total 0 and one of another period are not listed.
    Cabecera(1, "", "F00002", 3);
    Linea(1, 1, "A1", 1, 10);
    Cabecera(2, "", "F00001", 1);
    Linea(2, 2, "A1", 1, 20);
    // An invoice with no till is listed with Caja 0.
    empresa.ejecuta("update CabVentas set Caja = null where Documento = 2");
    Cabecera(3, "T00001", "", 3);
    Linea(3, 3, "A1", 1, 5);
    Cabecera(4, "", "", 3);
    Linea(4, 4, "A1", 1, 5);
    Cabecera(5, "", "F00005", 3);
    Cabecera(6, "", "F00006", 3);
    Linea(6, 6, "A1", 1, 5);
    empresa.ejecuta("update CabVentas set Periodo = '1999' where Documento = 6");
    // The list shows FechaDocumento, so moving FechaFra back a day leaves F00001 still shown as
    // 04/03.
    empresa.ejecuta("update CabVentas set FechaFra = FechaFra - 1 where Documento = 2");

    // Lists the invoices as "number|till|total|date". Till 0 lists every till, and any other value
    // only that till's invoices.
    auto lista = [&](int caja) {
        QStringList l;
        for (const TFacturaMostrador& f : FacturasMostrador::Facturas(empresa.db(), periodo, caja))
            l << f.Factura + "|" + QString::number(f.Caja) + "|" + QString::number(f.TotalIvaIncluido, 'f', 2) + "|" +
                     FacturasMostrador::Fecha(f.FechaDocumento);
        return l;
    };
    // F00001's 20.00 with 21% VAT gives 24.20. Documents 3, 4, 5 and 6 are not listed (ticket, no
    // number, no lines, another period).
    EXPECT_EQ(lista(0), (QStringList{"F00001|0|24.20|04/03", "F00002|3|12.10|04/03", "F00003|2|12.10|04/03"}));
    EXPECT_EQ(lista(3), QStringList{"F00002|3|12.10|04/03"});
    EXPECT_TRUE(lista(7).isEmpty());

    // Payment methods 93 ("Mixto") and 94 (empty medium) are left out of the list checked below.
    const char* medios[] = {"Efectivo Mostrador", "Tarjeta Crédito", "Mixto", "", "Talón"};
    for (int i = 0; i < 5; ++i)
        empresa.ejecuta(
            QString("insert into FormasPago (CodigoFormasPago, Denominacion, MedioPago) values (%1, 'FP %1', %2)")
                .arg(i + 91)
                .arg(Texto(medios[i])));
    QStringList formas;
    // Only the codes inserted here, above 90, are compared, and they are sorted because the order
    // the list comes in is not checked.
    for (const TFormaPagoMostrador& f : FacturasMostrador::FormasPago(empresa.db()))
        if (f.Codigo > 90) formas << QString::number(f.Codigo) + "|" + f.MedioPago;
    formas.sort();
    EXPECT_EQ(formas, (QStringList{"91|Efectivo Mostrador", "92|Tarjeta Crédito", "95|Talón"}));
}

}  // namespace
