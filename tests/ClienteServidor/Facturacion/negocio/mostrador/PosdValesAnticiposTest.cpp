// Return vouchers and advances as lines of the open ticket: the voucher line's price by the VAT
// options, another ticket's lines brought in negated, the used mark checked again at writing, the
// compensation by amount, and the lines a sale paid with a voucher or given away receives.
#include <gtest/gtest.h>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/negocio/mostrador/ValesAnticipos.h"
#include "IBObjetos/db/Error.h"
#include "tests/ClienteServidor/Facturacion/negocio/mostrador/PosdVentasMostradorPrueba.h"

namespace {

// Each test starts with the settings a (five VAT rates, default class 2, the credit and on-account
// article codes), destination document 500 at till 2, and voucher ticket T00010 written as
// document 400 with two lines.
class EmpresaPosdValesAnticipos : public pruebas::VentasMostradorPrueba {
protected:
    void SetUp() override {
        VentasMostradorPrueba::SetUp();
        // The expected voucher lines below show class 1 taking 10, class 2 taking 21 and class 5
        // taking 7.5, so class n reads iva[n-1].
        const double iva[5] = {10, 21, 4, 2, 7.5};
        for (int i = 0; i < 5; ++i) a.Iva[i] = iva[i];
        a.IvaDefecto = 2;
        a.ArticuloAbono = "ABONO";
        a.ArticuloACuenta = "ACTA";
        d.Documento = 500;
        d.Caja = 2;
        // A voucher (or advance) ticket of two lines.
        Cabecera(400, "T00010");
        // A1 has 2 units at 10, which give Importe 20, CuotaIva 4.20 and Total 24.20, with a canon
        // of 0.5; A2 gives 5, 1.05 and 6.05.
        Linea(40, 400, "A1", 2, 10, "2", 0.5);
        Linea(41, 400, "A2", 1, 5, "2");
    }
    // Returns the ticket lines of one document in Primario order, as formatted by Filas; the
    // document is a double, so it is printed with no decimals.
    QStringList Trabajo(double documento) {
        return Filas(
            QString("select Articulo, Denominacion, Unidades, Tarifa, Precio, PrecioIvaIncluido, Iva, TipoIva, "
                    "Canon, Importe, CuotaIva, Total, TotalIvaIncluido, Mesa, Caja from Tickets "
                    "where Documento = %1 order by Primario")
                .arg(documento, 0, 'f', 0));
    }
    // Writes an open line of document 600 for a table and till, with VAT at 21 % rounded to cents:
    // 21.32 gives CuotaIva 4.48 and totals of 25.80, which with the 24.20 of 20 makes the 50.00 of
    // table 4 at till 2.
    void Abierta(int primario, int mesa, int caja, double importe) {
        empresa.ejecuta(QString("insert into Tickets (Primario, Documento, Articulo, Denominacion, Unidades, Precio, "
                                "Importe, CuotaIva, Total, TotalIvaIncluido, PrecioIvaIncluido, Iva, TipoIva, Mesa, "
                                "Caja) values (%1, 600, 'A1', 'Art A1', 1, %2, %2, %3, %4, %4, %4, 21, '2', %5, %6)")
                            .arg(primario)
                            .arg(importe)
                            .arg(importe * 0.21, 0, 'f', 2)
                            .arg(importe * 1.21, 0, 'f', 2)
                            .arg(mesa)
                            .arg(caja));
    }
    TAjustesVales a;
    TTicketDestino d;
};

TEST_F(EmpresaPosdValesAnticipos, PrecioDelValePorOpcionesDeIva) {
    const struct {
        bool incluido;
        int clase;
        const char* linea;
    } casos[] = {
        {true, 2, "$|VALE DEVOLUCION|1.00||24.79|30.00|21.00|2|0.00|24.79|5.21|30.00|30.00|0|2"},
        {false, 2, "$|VALE DEVOLUCION|1.00||24.79|0.00|21.00|2|0.00|24.79|5.21|30.00|0.00|0|2"},
        {false, 0, "$|VALE DEVOLUCION|1.00||24.79|0.00|21.00|2|0.00|24.79|5.21|30.00|0.00|0|2"},
        {false, 1, "$|VALE DEVOLUCION|1.00||27.27|0.00|10.00|1|0.00|27.27|2.73|30.00|0.00|0|2"},
        {true, 5, "$|VALE DEVOLUCION|1.00||27.91|30.00|7.50|5|0.00|27.91|2.09|30.00|30.00|0|2"},
    };
    // Each case writes into its own document, from 701 upward, so one case's line never shows in
    // another's.
    double documento = 700;
    for (const auto& c : casos) {
        a.IvaIncluido = c.incluido;
        a.IvaDefecto = c.clase;
        d.Documento = ++documento;
        // A negative amount makes the voucher: -30 becomes one line of 30.00 with VAT included,
        // split back by the class rate, e.g. 30 / 1.21 = 24.79 net and 5.21 VAT; without
        // IvaIncluido, PrecioIvaIncluido and TotalIvaIncluido stay 0.
        EXPECT_TRUE(ValesAnticipos::NuevoVale(empresa.db(), -30, d, a).isEmpty());
        EXPECT_EQ(Trabajo(documento), QStringList{c.linea}) << c.incluido << " " << c.clase;
    }
    d.Documento = 799;
    // Zero and positive amounts are refused with kTicketNoValido, and the check after them shows
    // document 799 gets no line.
    EXPECT_EQ(ValesAnticipos::NuevoVale(empresa.db(), 0, d, a), ValesAnticipos::kTicketNoValido);
    EXPECT_EQ(ValesAnticipos::NuevoVale(empresa.db(), 12, d, a), ValesAnticipos::kTicketNoValido);
    EXPECT_TRUE(Trabajo(799).isEmpty());
}

TEST_F(EmpresaPosdValesAnticipos, ValeAplicadoUnaSolaVez) {
    // The destination's table is what the brought lines carry in Mesa, beside till 2.
    d.Mesa = 3;
    const TTicketTraido r = ValesAnticipos::AplicaVale(empresa.db(), "T00010", periodo, d, a);
    EXPECT_TRUE(r.Aviso.isEmpty());
    EXPECT_EQ(r.Ticket, "T00010");
    EXPECT_EQ(r.Lineas, 2);
    // Units, canon and every amount are negated, while Precio, PrecioIvaIncluido, Tarifa and the
    // VAT class are copied, so the two lines subtract the voucher's 30.25 from the sale.
    EXPECT_EQ(Trabajo(500), (QStringList{"A1|Art A1|-2.00|1|10.00|12.10|21.00|2|-0.50|-20.00|-4.20|-24.20|-24.20|3|2",
                                         "A2|Art A2|-1.00|1|5.00|6.05|21.00|2|0.00|-5.00|-1.05|-6.05|-6.05|3|2"}));
    // A number with no ticket brings nothing and names no voucher.
    const TTicketTraido nada = ValesAnticipos::AplicaVale(empresa.db(), "T00099", periodo, d, a);
    EXPECT_TRUE(nada.Aviso.isEmpty());
    EXPECT_TRUE(nada.Ticket.isEmpty());
    EXPECT_EQ(nada.Lineas, 0);

    // The sale is written: the voucher is spent in its transaction.
    {
        fb::TransactionGuard g(DMFactu().DataFactu);
        // Vouchers go in the first list and advances in the second; marking sets Fase of the
        // voucher's header to 1, which Usado and a later AplicaVale then see.
        ValesAnticipos::MarcaUsados(g.transaction(), periodo, {r.Ticket}, {});
        g.commit();
    }
    EXPECT_EQ(empresa.texto("select Fase from CabVentas where Documento = 400"), "1");
    EXPECT_TRUE(ValesAnticipos::Usado(empresa.db(), "T00010", periodo));
    EXPECT_EQ(ValesAnticipos::AplicaVale(empresa.db(), "T00010", periodo, d, a).Aviso, ValesAnticipos::kValeGastado);
    // The refused second bring adds nothing to document 500.
    EXPECT_EQ(Trabajo(500).size(), 2);

    // A second till that brought it in before is refused at writing, and its sale writes nothing.
    Cabecera(401, "T00011");
    Linea(42, 401, "A1", 1, 1);
    {
        fb::TransactionGuard g(DMFactu().DataFactu);
        fb::Statement s(&DMFactu().DataFactu, &g.transaction());
        // This is another write in the same transaction; because the guard ends without commit
        // after the throw, header 402 and any mark on T00011 are undone, as the last two checks
        // show.
        s.setSql("insert into CabVentas (Documento, Periodo, Ticket) values (402, '" + periodo + "', 'T00012')");
        s.execQuery();
        try {
            ValesAnticipos::MarcaUsados(g.transaction(), periodo, {"T00011", "T00010"}, {});
            ADD_FAILURE() << "a spent voucher was marked again";
        } catch (const fb::Error& e) {
            EXPECT_EQ(e.message(), ValesAnticipos::kValeGastado);
        }
    }
    EXPECT_EQ(empresa.numero("select count(*) from CabVentas where Documento = 402"), 0);
    EXPECT_TRUE(empresa.texto("select Fase from CabVentas where Documento = 401").isEmpty());
}

TEST_F(EmpresaPosdValesAnticipos, DosCajasEscribenVentasConElMismoVale) {
    // Both tills brought the voucher in; the first writes its sale, the second meets its mark.
    ASSERT_EQ(ValesAnticipos::AplicaVale(empresa.db(), "T00010", periodo, d, a).Ticket, "T00010");
    // This transaction stays open, holding the mark uncommitted, while the second one tries.
    fb::TransactionGuard primera(DMFactu().DataFactu);
    ValesAnticipos::MarcaUsados(primera.transaction(), periodo, {"T00010"}, {});
    {
        fb::TransactionGuard segunda(empresa.db());
        // Against an uncommitted mark the test only expects some fb::Error; after the commit it
        // expects kValeGastado itself.
        EXPECT_THROW(ValesAnticipos::MarcaUsados(segunda.transaction(), periodo, {"T00010"}, {}), fb::Error);
    }
    primera.commit();
    fb::TransactionGuard despues(empresa.db());
    try {
        ValesAnticipos::MarcaUsados(despues.transaction(), periodo, {"T00010"}, {});
        ADD_FAILURE() << "the voucher was spent twice";
    } catch (const fb::Error& e) {
        EXPECT_EQ(e.message(), ValesAnticipos::kValeGastado);
    }
}

TEST_F(EmpresaPosdValesAnticipos, AnticipoDeducidoQuedaUsado) {
    // Without an on-account article, the advance is refused with kArticuloACuenta and nothing is
    // written.
    a.ArticuloACuenta.clear();
    EXPECT_EQ(ValesAnticipos::RecuperaEntregaACuenta(empresa.db(), "T00010", periodo, d, a).Aviso,
              ValesAnticipos::kArticuloACuenta);
    EXPECT_TRUE(Trabajo(500).isEmpty());
    a.ArticuloACuenta = "ACTA";
    a.Bascula = true;
    d.Cuenta = 7;
    // With the article set, both lines of T00010 come in, and each carries the destination's
    // Cuenta 7.
    const TTicketTraido r = ValesAnticipos::RecuperaEntregaACuenta(empresa.db(), "T00010", periodo, d, a);
    EXPECT_EQ(r.Lineas, 2);
    EXPECT_EQ(empresa.numero("select count(*) from Tickets where Documento = 500 and Cuenta = 7"), 2);
    {
        fb::TransactionGuard g(DMFactu().DataFactu);
        // The advance goes in the second list; once this is committed, a further recovery is
        // refused with kAnticipoUsado.
        ValesAnticipos::MarcaUsados(g.transaction(), periodo, {}, {r.Ticket});
        g.commit();
    }
    EXPECT_EQ(ValesAnticipos::RecuperaEntregaACuenta(empresa.db(), "T00010", periodo, d, a).Aviso,
              ValesAnticipos::kAnticipoUsado);
    fb::TransactionGuard g(DMFactu().DataFactu);
    // Both calls share the uncommitted transaction g; marking the spent advance again throws, and
    // so does marking a voucher that has no ticket.
    EXPECT_THROW(ValesAnticipos::MarcaUsados(g.transaction(), periodo, {}, {"T00010"}), fb::Error);
    EXPECT_THROW(ValesAnticipos::MarcaUsados(g.transaction(), periodo, {"T00077"}, {}), fb::Error);  // gone
}

TEST_F(EmpresaPosdValesAnticipos, CompensacionPorImporteUsaLaPrimeraLinea) {
    // Success returns an empty text; one line of article $ is written with -1 unit, priced from
    // the first voucher line only (A1 at 10.00, 12.10 with VAT) rather than from the voucher's
    // total.
    EXPECT_TRUE(ValesAnticipos::CompensaVale(empresa.db(), "T00010", periodo, d, a).isEmpty());
    EXPECT_EQ(Trabajo(500),
              QStringList{"$|COMPENSA VALE DEVOLUCION|-1.00||10.00|12.10|21.00|2|0.00|-10.00|-2.10|-12.10|-12.10|0|2"});
    // An unknown ticket returns kAbonoNoEncontrado and leaves the one line alone.
    EXPECT_EQ(ValesAnticipos::CompensaVale(empresa.db(), "T00099", periodo, d, a), ValesAnticipos::kAbonoNoEncontrado);
    EXPECT_EQ(Trabajo(500).size(), 1);
}

TEST_F(EmpresaPosdValesAnticipos, CobroConValeOInvitacion) {
    // Table 4 holds 50.00 with VAT; table 5 and another till share the document.
    Abierta(1, 4, 2, 20);
    Abierta(2, 4, 2, 21.32);
    Abierta(3, 5, 2, 10);
    Abierta(4, 4, 3, 10);
    d.Documento = 600;
    d.Mesa = 4;
    d.ModoMesas = true;
    // With 1 as the first argument, nothing is written and 0 comes back.
    EXPECT_EQ(ValesAnticipos::CompensaLineasTicket(empresa.db(), 1, 5, 6, d, a), 0);
    EXPECT_EQ(empresa.numero("select count(*) from Tickets"), 4);

    // With 5, a new document number comes back holding one ABONO line that cancels table 4 at till
    // 2: net -(20 + 21.32) = -41.32, VAT -(4.20 + 4.48) = -8.68, total -50.00; table 5 and till 3
    // are left out.
    const double segundo = ValesAnticipos::CompensaLineasTicket(empresa.db(), 5, 5, 6, d, a);
    ASSERT_GT(segundo, 0);
    EXPECT_EQ(Trabajo(segundo),
              QStringList{"ABONO|Art ABONO|1.00||-41.32|-50.00|21.00|2|0.00|-41.32|-8.68|-50.00|-50.00|4|2"});

    // With MesasTactil, the returned document stays empty and the ABONO lines are written in
    // document 600 on table 4 instead, bringing till 2 of that table to zero.
    a.MesasTactil = true;
    const double otro = ValesAnticipos::CompensaLineasTicket(empresa.db(), 6, 5, 6, d, a);
    EXPECT_GT(otro, segundo);
    EXPECT_EQ(empresa.numero("select count(*) from Tickets where Documento = " + QString::number(otro, 'f', 0)), 0);
    EXPECT_EQ(empresa.numero("select count(*) from Tickets where Documento = 600 and Articulo = 'ABONO' and Mesa = 4"),
              2);
    EXPECT_NEAR(empresa.numero(
                    "select sum(TotalIvaIncluido) from Tickets where Documento = 600 and Mesa = 4 and Caja = 2"),
                0, 1e-9);
    // Table 5 keeps its 10 at 21 %, which is 12.10.
    EXPECT_NEAR(empresa.numero("select sum(Total) from Tickets where Documento = 600 and Mesa = 5"), 12.10, 1e-9);
}

}  // namespace
