// The written tickets' list and its after-sale changes on a company: month and till of the list,
// a new number refused when the period has it, renumbering only the tickets of another series,
// the printed mark cleared, the dates changed where the list says, the customer of a ticket and of
// an invoice.
#include <gtest/gtest.h>

#include "ClienteServidor/Facturacion/datamodules/modulos/SentenciaSQL.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/negocio/mostrador/ClientesFinTicket.h"
#include "ClienteServidor/Facturacion/negocio/mostrador/ListaTickets.h"
#include "IBObjetos/db/DataSet.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/Transaction.h"
#include "IBObjetos/db/TransactionGuard.h"
#include "tests/support/ModulosPrueba.h"

namespace {

class ListaTicketsEmpresaTest : public pruebas::ConModulosEmpresa {
protected:
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        periodo = TAp().Periodo;
        // Ticket, month, till, invoice date.
        Ticket("T00001", 5, 1, false);
        Ticket("T00002", 5, 2, true);
        Ticket("T00003", 5, 1, false);
        Ticket("T00004", 6, 1, false);
        empresa.ejecuta(QString("insert into CabVentas (Documento, Periodo, Ticket, FechaTic, Caja) values "
                                "(900, '%1', 'T00002', '%2-05-02', 1)")
                            .arg(QString::number(periodo.toInt() - 1), QString::number(periodo.toInt() - 1)));
    }

    void Ticket(const QString& ticket, int mes, int caja, bool factura) {
        ++documento;
        empresa.ejecuta(QString("insert into CabVentas (Documento, Periodo, Ticket, FechaTic, FechaDocumento, Caja, "
                                "FechaFra) values (%1, '%2', '%3', '%2-%4-10', '10%4', %5, %6)")
                            .arg(documento)
                            .arg(periodo, ticket, QString::number(mes).rightJustified(2, u'0'))
                            .arg(caja)
                            .arg(factura ? QString("'%1-%2-10'").arg(periodo).arg(mes) : QString("null")));
        empresa.ejecuta(QString("update TotVentas set ListadoTicket = 'Si' where Documento = %1").arg(documento));
    }

    QStringList Lista(const FiltroListaTickets& f) {
        fb::Transaction tr(&empresa.db());
        fb::TransactionGuard lectura(tr);
        fb::DataSet ds(&empresa.db(), &tr);
        AsignaSentencia(ds, ListaTickets::Consulta(f));
        ds.open();
        QStringList tickets;
        for (; !ds.eof(); ds.next()) tickets << ds.fieldByName("Ticket").asString().trimmed();
        return tickets;
    }

    QString periodo;
    int documento = 0;
};

TEST_F(ListaTicketsEmpresaTest, LaListaEsDelMesDeLaCajaYDesdeElTicket) {
    FiltroListaTickets f;
    f.Periodo = periodo;
    f.Mes = 5;
    EXPECT_EQ(Lista(f), (QStringList{"T00001", "T00002", "T00003"}));
    f.Caja = 1;
    EXPECT_EQ(Lista(f), (QStringList{"T00001", "T00003"}));
    f.Desde = "T00002";
    EXPECT_EQ(Lista(f), (QStringList{"T00003"}));
    f = {};
    f.Periodo = periodo;
    f.Mes = 6;
    EXPECT_EQ(Lista(f), (QStringList{"T00004"}));
    // A quote in the start ticket is a value, not SQL.
    f.Desde = "Z' or '1'='1";
    EXPECT_TRUE(Lista(f).isEmpty());

    ListaTickets lista(empresa.db());
    EXPECT_EQ(lista.MesTicket("T00004", periodo), 6);
    EXPECT_EQ(lista.MesTicket("T09999", periodo), 0);
}

TEST_F(ListaTicketsEmpresaTest, CambioDeNumeroYRenumeracion) {
    EXPECT_EQ(ListaTickets::NuevoNumero("T", "42"), "T00042");
    EXPECT_EQ(ListaTickets::NuevoNumero("T", "1234567"), "T23456");  // the first six, the last five digits
    EXPECT_EQ(ListaTickets::NuevoNumero("T", "0"), "");
    EXPECT_EQ(ListaTickets::NuevoNumero("T", "abc"), "");

    ListaTickets lista(empresa.db());
    // Used in this period: refused, nothing changes. Used only in the period before: allowed.
    EXPECT_FALSE(lista.CambiaNumero("T00001", "T00003", periodo));
    EXPECT_EQ(empresa.numero(
                  QString("select count(*) from CabVentas where Ticket = 'T00001' and Periodo = '%1'").arg(periodo)),
              1);
    EXPECT_TRUE(lista.CambiaNumero("T00001", "T00900", periodo));
    EXPECT_EQ(empresa.texto("select Ticket from CabVentas where Documento = 1"), "T00900");

    // Tickets already of the series stay; the others take its next numbers in order.
    empresa.ejecuta(QString("insert into CabVentas (Documento, Periodo, Ticket, FechaTic) values (50, '%1', 'R00007', "
                            "'%1-05-20')")
                        .arg(periodo));
    const QStringList nuevos = lista.Renumera({"T00002", "R00007", "T00003"}, "R", periodo);
    EXPECT_EQ(nuevos, (QStringList{"R00008", "", "R00009"}));
    EXPECT_EQ(empresa.texto("select Ticket from CabVentas where Documento = 2"), "R00008");
    EXPECT_EQ(empresa.texto("select Ticket from CabVentas where Documento = 900"), "T00002");  // another period
}

TEST_F(ListaTicketsEmpresaTest, MarcaYFechas) {
    ListaTickets lista(empresa.db());
    lista.QuitaMarca("T00002", periodo);
    EXPECT_EQ(empresa.texto("select ListadoTicket from TotVentas where Documento = 2"), "No");
    lista.QuitaMarca("", periodo);  // a blank number changes nothing
    EXPECT_EQ(empresa.texto("select ListadoTicket from TotVentas where Documento = 1"), "Si");

    lista.CambiaFechas({"T00001", "T00002"}, "03/07/" + periodo.right(2), periodo);
    EXPECT_EQ(empresa.texto("select FechaDocumento from CabVentas where Documento = 1"), "0307");
    EXPECT_EQ(empresa.numero("select Extract( Month from FechaTic ) from CabVentas where Documento = 2"), 7);
    EXPECT_EQ(empresa.texto("select FechaFra from CabVentas where Documento = 1"), "");  // had none
    EXPECT_EQ(empresa.numero("select Extract( Month from FechaFra ) from CabVentas where Documento = 2"), 7);

    lista.CambiaFechaTicket({3}, "01/08/" + periodo.right(2));
    EXPECT_EQ(empresa.numero("select Extract( Month from FechaTic ) from CabVentas where Documento = 3"), 8);
    EXPECT_EQ(empresa.texto("select FechaDocumento from CabVentas where Documento = 3"), "1005");  // untouched
    // An impossible date is refused before the database and changes nothing.
    EXPECT_ANY_THROW(lista.CambiaFechaTicket({3}, "31/02/26"));
    EXPECT_EQ(empresa.numero("select Extract( Month from FechaTic ) from CabVentas where Documento = 3"), 8);
}

TEST_F(ListaTicketsEmpresaTest, ClienteDelTicketYDeLaFactura) {
    ListaTickets lista(empresa.db());
    lista.AsignaCliente(" T00002 ", " 7 ", periodo);
    EXPECT_EQ(empresa.numero("select ReferenciaCliente from CabVentas where Documento = 2"), 7);
    EXPECT_EQ(empresa.numero("select Z( ReferenciaCliente ) from CabVentas where Documento = 900"),
              0);  // another period

    empresa.ejecuta(QString("update CabVentas set Factura = 'F00001' where Documento in ( 3, 900 )"));
    empresa.ejecuta(QString("insert into Cuentas ( CodigoCuentas, Denominacion ) values ( '430000012', 'Bar Central' )"));
    ClientesFinTicket::CambiaClienteFactura(empresa.db(), " F00001 ", periodo, {12, "Bar Central", "430000012", {}});
    EXPECT_EQ(empresa.texto("select Codigo || '|' || Denominacion || '|' || TrimM( Cliente ) from CabVentas "
                            "where Documento = 3"),
              "12|Bar Central|430000012");
    EXPECT_EQ(empresa.numero("select Z( Codigo ) from CabVentas where Documento = 900"), 0);
    // No invoice of that number in the period: refused.
    EXPECT_THROW(ClientesFinTicket::CambiaClienteFactura(empresa.db(), "F00002", periodo, {12, "Bar", "430000012", {}}),
                 fb::Error);
}

}  // namespace
