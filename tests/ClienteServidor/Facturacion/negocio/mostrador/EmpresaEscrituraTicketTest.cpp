// The counter's open ticket written as sales documents: the columns of a ticket, a delivery note and
// an invoice, the business date before 06:00, the lines that are and are not written, the stock and
// the totals the triggers keep, the cash-customer data; and a writing that fails half-way, which
// leaves the ticket open and nothing written.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/negocio/mostrador/EscrituraTicket.h"
#include "ClienteServidor/Facturacion/negocio/mostrador/ValesAnticipos.h"
#include "IBObjetos/db/Error.h"
#include "tests/ClienteServidor/Facturacion/negocio/mostrador/TicketsTrabajoPrueba.h"
#include "tests/support/ModulosPrueba.h"

namespace {

using pruebas::LineaTrabajoPrueba;

class EmpresaEscrituraTicket : public pruebas::ConModulosEmpresa {
protected:
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        periodo = TAp().Periodo;
        pruebas::PonClienteContado(empresa);
        puesto = pruebas::PuestoPrueba(periodo);
        puesto.CarpetaTemporal = empresa.carpeta().ruta();
        for (const char* a : {"CANA", "TAPA"})
            empresa.ejecuta(
                QString("insert into Articulos( CodigoArticulos, Denominacion, Iva, Stock, Ventas, Periodo )"
                        " values( '%1', 'Articulo %1', '21', 'Si', '700000009', '%2' )")
                    .arg(QString::fromLatin1(a), periodo));
        empresa.ejecuta(
            "update or insert into Articulos( CodigoArticulos, Denominacion, Iva, Periodo ) values( '$', 'Varios', "
            "'10', '" +
            periodo + "' ) matching( CodigoArticulos )");
        empresa.ejecuta(
            "insert into Cuentas( CodigoCuentas, Codigo, TipoCuenta, Denominacion, RecEquivalencia )"
            " values( '430000051', 51, 'CLI', 'Bar Los Pinos SL', 'Si' )");
        ticket.DocumentoActual = 900;
        ticket.FechaHoraTicket = QDateTime(QDate(2026, 3, 15), QTime(1, 30));
    }

    std::string Fila(const QString& sql) { return empresa.texto(sql).toStdString(); }
    double Tickets() { return empresa.numero("select count(*) from Tickets"); }

    QString periodo;
    TPuestoTicket puesto;
    TTicketAbierto ticket;
};

TEST_F(EmpresaEscrituraTicket, TicketConFechaDeNegocioLineasStockYTrabajoBorrado) {
    pruebas::PonLinea(empresa, 900, {"CANA", "Caña", 2, 1.50});
    pruebas::PonLinea(empresa, 900, {"$", "Un texto libre de mas de cuarenta caracteres", 1, 10, 10});
    pruebas::PonLinea(empresa, 900, {"TAPA", "Tapa pendiente", 0, 3, 21, 2});  // unpaid, table in parts
    pruebas::PonLinea(empresa, 901, {"TAPA", "Tapa de otra caja", 1, 3}, 4);
    TCobroTicket cobro;
    cobro.FormaPagoCobro = 1;
    cobro.VendedorTicket = 8;
    cobro.EntregaCobro = 20;
    cobro.DevueltaCobro = 2.37;
    cobro.DenominacionContado = "Juan Nadie";
    const TTicketGrabado g = EscrituraTicket::GrabaTicket(empresa.db(), puesto, ticket, cobro);
    ASSERT_TRUE(g.Grabado());
    EXPECT_EQ(g.TicketActual, "T00001");
    EXPECT_EQ(g.TipoUltimoDocumento, 5);
    EXPECT_EQ(g.Lineas, 2);
    EXPECT_EQ(g.FechaTicketCorta, "150326");
    const QString doc = QString::number(g.UltimoDocumento, 'f', 0);
    // 01:30 of the 15th is the 14th's business day.
    EXPECT_EQ(
        Fila("select Ticket || '|' || FechaDocumento || '|' || extract( day from FechaTic ) || '|' || Codigo || '|' ||"
             " TrimM( Cliente ) || '|' || TrimM( Denominacion ) || '|' || FormaPago || '|' || Representante || '|' ||"
             " Caja || '|' || Mesa || '|' || Hora || '|' || coalesce( Albaran, '-' ) || '|' || coalesce( Factura, '-' )"
             " from CabVentas where Documento = " +
             doc),
        "T00001|1403|14|1|430000001|Juan Nadie|1|8|3|0|01:30:00|-|-");
    const QString cab = " from CabVentas where Documento = " + doc;
    EXPECT_NEAR(empresa.numero("select Entrega" + cab), 20, 1e-9);
    EXPECT_NEAR(empresa.numero("select Devuelta" + cab), 2.37, 1e-9);
    EXPECT_NEAR(empresa.numero("select ACuenta" + cab), 17.63, 1e-9);
    EXPECT_EQ(
        Fila("select list( TrimM( Denominacion ) || '/' || TrimM( Texto ) || '/' || TrimM( ContraPartida ),"
             " ';' ) from ( select * from LinVentas where Documento = " +
             doc + " order by Primario )"),
        "Caña//700000009;Un texto libre de mas de cuarenta caract/Un texto libre de mas de cuarenta caract/700000001");
    EXPECT_NEAR(empresa.numero("select sum( PrecioConIva ) from LinVentas where Documento = " + doc), 1.82 + 11, 1e-9);
    EXPECT_DOUBLE_EQ(empresa.numero("select UnidadesV from Stocks where CodigoStocks = 'CANA' and Periodo = '" +
                                    periodo + "'"),
                     2);
    EXPECT_NEAR(empresa.numero("select TotalIvaIncluido from TotVentas where Documento = " + doc), 14.64, 0.001);
    // The written lines are gone; the unpaid one and the other till's stay.
    EXPECT_EQ(Fila("select list( TrimM( Denominacion ), ';' ) from Tickets"), "Tapa pendiente;Tapa de otra caja");
    EXPECT_EQ(cobro.EntregaCobro, 0);
    EXPECT_EQ(cobro.DevueltaCobro, 0);
    EXPECT_TRUE(cobro.DenominacionContado.isEmpty());
}

TEST_F(EmpresaEscrituraTicket, ColumnasSegunLaClaseDeDocumento) {
    struct Caso {
        const char* albaran;
        const char* factura;
        int tipo;
        const char* fila;  // Ticket|Albaran|Factura|Codigo|Cliente|Denominacion|RecEquivalencia|FechaTic
    };
    const Caso casos[] = {
        {"", "", 5, "T00001|-|-|1|430000001|Clientes Contado|-|14"},
        {"Si", "", 1, "-|000001|-|51|430000051|Bar Los Pinos SL|1|-"},
        {"", "Si", 0, "-|-|F00001|51|430000051|Bar Los Pinos SL|1|-"},
        {"Si", "Si", 0, "-|000002|F00002|51|430000051|Bar Los Pinos SL|1|-"},
    };
    double documento = 900;
    for (const Caso& c : casos) {
        pruebas::PonLinea(empresa, documento, {"CANA", "Caña", 1, 1.5, 21, 0, c.albaran, c.factura, 51});
        ticket.DocumentoActual = documento++;
        TCobroTicket cobro;
        const TTicketGrabado g = EscrituraTicket::GrabaTicket(empresa.db(), puesto, ticket, cobro);
        ASSERT_TRUE(g.Grabado());
        EXPECT_EQ(g.TipoUltimoDocumento, c.tipo);
        EXPECT_EQ(Fila("select coalesce( Ticket, '-' ) || '|' || coalesce( Albaran, '-' ) || '|' || coalesce( Factura, "
                       "'-' ) || '|' ||"
                       " Codigo || '|' || TrimM( Cliente ) || '|' || TrimM( Denominacion ) || '|' || coalesce( "
                       "RecEquivalencia, '-' )"
                       " || '|' || coalesce( extract( day from FechaTic ), '-' ) from CabVentas where Documento = " +
                       QString::number(g.UltimoDocumento, 'f', 0)),
                  c.fila)
            << c.albaran << c.factura;
    }
}

TEST_F(EmpresaEscrituraTicket, DosDocumentosDeTrabajoDanDosTicketsSeguidos) {
    pruebas::PonLinea(empresa, 900, {"CANA", "Caña", 1, 1.5});
    pruebas::PonLinea(empresa, 900, {"TAPA", "Tapa", 1, 3, 21, 0, "", "", 0, 902});
    pruebas::PonLinea(empresa, 900, {"CANA", "Caña", 1, 1.5});
    ticket.DocumentoSegundo = 902;
    TCobroTicket cobro;
    const TTicketGrabado g = EscrituraTicket::GrabaTicket(empresa.db(), puesto, ticket, cobro);
    EXPECT_EQ(g.TicketsGrabados, (QStringList{"T00001", "T00002"}));
    EXPECT_EQ(
        empresa.numero(
            "select count(*) from LinVentas l join CabVentas c on c.Documento = l.Documento where c.Ticket = 'T00001'"),
        2);
    EXPECT_EQ(Tickets(), 0);
}

TEST_F(EmpresaEscrituraTicket, DatosDeContadoDelFicheroYValeGastado) {
    // A voucher of an earlier sale, still to be spent.
    empresa.ejecuta("insert into CabVentas( Documento, Periodo, Ticket ) values( 800001, '" + periodo +
                    "', 'T00077' )");
    pruebas::PonLinea(empresa, 900, {"CANA", "Caña", 1, 1.5});
    empresa.ejecuta("update Tickets set Datos = 'Si'");
    QFile f(QDir(puesto.CarpetaTemporal).filePath("DatosContado.Txt"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The Windows code page, as the screens write it.
    f.write("12345678Z\r\nMar\xED""a N\xFA\xF1""ez Ib\xE1\xF1""ez\r\nCalle Mayor 1\r\n");
    f.close();
    TCobroTicket cobro;
    cobro.ValesAplicados << "T00077";
    const TTicketGrabado g = EscrituraTicket::GrabaTicket(empresa.db(), puesto, ticket, cobro);
    const QString doc = QString::number(g.UltimoDocumento, 'f', 0);
    EXPECT_EQ(Fila("select TrimM( Nif ) || '|' || TrimM( Denominacion ) || '|' || TrimM( Direccion ) || '|' || Tipo"
                   " from Contado where Documento = " +
                   doc),
              "12345678Z|María Núñez Ibáñez|Calle Mayor 1|N");
    EXPECT_FALSE(f.exists());
    EXPECT_EQ(Fila("select TrimM( Fase ) from CabVentas where Documento = 800001"), "1");
    EXPECT_TRUE(cobro.ValesAplicados.isEmpty());
}

TEST_F(EmpresaEscrituraTicket, UnaEntregaACuentaDescontadaQuedaUsadaYNoSirveOtraVez) {
    empresa.ejecuta("insert into CabVentas( Documento, Periodo, Ticket ) values( 800002, '" + periodo +
                    "', 'T00088' )");
    pruebas::PonLinea(empresa, 900, {"CANA", "Caña", 1, 1.5});
    TCobroTicket cobro;
    cobro.AnticiposAplicados << "T00088";
    EscrituraTicket::GrabaTicket(empresa.db(), puesto, ticket, cobro);
    EXPECT_EQ(Fila("select TrimM( Fase ) from CabVentas where Documento = 800002"), "1");
    EXPECT_TRUE(cobro.AnticiposAplicados.isEmpty());
    // The same advance on the next sale: refused, nothing of that sale written.
    pruebas::PonLinea(empresa, 901, {"CANA", "Caña", 1, 1.5});
    ticket.DocumentoActual = 901;
    cobro.AnticiposAplicados << "T00088";
    try {
        EscrituraTicket::GrabaTicket(empresa.db(), puesto, ticket, cobro);
        FAIL() << "una entrega a cuenta usada se aceptó";
    } catch (const fb::Error& e) {
        EXPECT_EQ(e.message(), ValesAnticipos::kAnticipoUsado);
    }
    EXPECT_EQ(Tickets(), 1);
}

TEST_F(EmpresaEscrituraTicket, UnValeYaGastadoNoDejaNadaEscritoYElTicketSigueAbierto) {
    empresa.ejecuta("insert into CabVentas( Documento, Periodo, Ticket, Fase ) values( 800001, '" + periodo +
                    "', 'T00077', '1' )");
    pruebas::PonLinea(empresa, 900, {"CANA", "Caña", 3, 1.5});
    TCobroTicket cobro;
    cobro.EntregaCobro = 5;
    cobro.DenominacionContado = "Juan Nadie";
    cobro.ValesAplicados << "T00077";
    try {
        EscrituraTicket::GrabaTicket(empresa.db(), puesto, ticket, cobro);
        FAIL() << "un vale gastado se aceptó";
    } catch (const fb::Error& e) {
        EXPECT_EQ(e.message(), ValesAnticipos::kValeGastado);
    }
    EXPECT_EQ(empresa.numero("select count(*) from CabVentas"), 1);
    EXPECT_EQ(empresa.numero("select count(*) from LinVentas"), 0);
    EXPECT_EQ(empresa.numero("select coalesce( sum( UnidadesV ), 0 ) from Stocks where CodigoStocks = 'CANA'"), 0);
    EXPECT_EQ(Tickets(), 1);
    EXPECT_EQ(cobro.EntregaCobro, 5);
    EXPECT_EQ(cobro.DenominacionContado, "Juan Nadie");
    // The number it would have taken is still free.
    pruebas::PonLinea(empresa, 901, {"CANA", "Caña", 1, 1.5});
    cobro.ValesAplicados.clear();
    ticket.DocumentoActual = 901;
    EXPECT_EQ(EscrituraTicket::GrabaTicket(empresa.db(), puesto, ticket, cobro).TicketActual, "T00078");
}

TEST_F(EmpresaEscrituraTicket, UnTicketRecuperadoSeReescribeEnSuDocumento) {
    empresa.ejecuta("insert into CabVentas( Documento, Periodo, Ticket, FormaPago ) values( 800001, '" + periodo +
                    "', 'T00010', 1 )");
    empresa.ejecuta(
        "insert into LinVentas( Primario, Documento, Periodo, Articulo, Denominacion, Unidades, TotalUnidades )"
        " values( gen_id( GeLinVentas, 1 ), 800001, '" +
        periodo + "', 'TAPA', 'Tapa vieja', 4, 4 )");
    pruebas::PonLinea(empresa, 900, {"$", "***RECUPERADO***", 0, 0});
    pruebas::PonLinea(empresa, 900, {"CANA", "Caña", 2, 1.5});
    empresa.ejecuta("update Tickets set Recuperado = 800001");
    TCobroTicket cobro;
    cobro.FormaPagoCobro = 2;
    cobro.EntregaCobro = 5;
    cobro.DevueltaCobro = 1.37;
    const TTicketGrabado g = EscrituraTicket::GrabaTicket(empresa.db(), puesto, ticket, cobro);
    EXPECT_EQ(g.TicketActual, "T00010");
    EXPECT_EQ(g.UltimoDocumento, 800001);
    EXPECT_EQ(Fila("select list( TrimM( Denominacion ), ';' ) from LinVentas where Documento = 800001"), "Caña");
    EXPECT_EQ(empresa.numero("select count(*) from CabVentas"), 1);
    EXPECT_EQ(empresa.numero("select FormaPago from CabVentas where Documento = 800001"), 2);
    EXPECT_NEAR(empresa.numero("select ACuenta from CabVentas where Documento = 800001"), 3.63, 1e-9);
    EXPECT_EQ(empresa.numero("select count(*) from Tickets"), 0);
    EXPECT_EQ(cobro.EntregaCobro, 0);
}

TEST_F(EmpresaEscrituraTicket, SinLineasNoSeEscribeNada) {
    TCobroTicket cobro;
    EXPECT_FALSE(EscrituraTicket::GrabaTicket(empresa.db(), puesto, ticket, cobro).Grabado());
    EXPECT_EQ(empresa.numero("select count(*) from CabVentas"), 0);
}

}  // namespace
