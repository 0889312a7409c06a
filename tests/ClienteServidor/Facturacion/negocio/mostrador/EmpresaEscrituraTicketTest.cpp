// The counter's open ticket written as sales documents: the columns of a ticket, a delivery note and
// an invoice, the business date before 06:00, the lines that are and are not written, the stock and
// the totals the triggers keep, the cash-customer data; and a writing that fails half-way, which
// leaves the ticket open and nothing written. The rows go in through the sales service's one insert:
// whole rows compared with what the counter wrote before, and a failure half-way leaves nothing.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <functional>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/negocio/mostrador/EscrituraTicket.h"
#include "ClienteServidor/Facturacion/negocio/mostrador/TicketsParque.h"
#include "ClienteServidor/Facturacion/negocio/mostrador/ValesAnticipos.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/FallosPrueba.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"
#include "tests/ClienteServidor/Facturacion/negocio/mostrador/TicketsTrabajoPrueba.h"
#include "tests/support/ModulosPrueba.h"

namespace {

using pruebas::LineaTrabajoPrueba;

// The fixture sets the till's temporary folder to the company's folder, where DatosContado.Txt is
// looked for. It inserts CANA and TAPA at 21% with stock and sales account 700000009, '$' at 10%,
// and customer account 430000051 with surcharge. The work ticket is document 900, timed at 01:30.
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

    // Every column a select gives that is not null, but the keys, as "NAME=value", row after row.
    QStringList Filas(const QString& sql) {
        QStringList r;
        fb::TransactionGuard g(empresa.db());
        fb::Statement s(&empresa.db(), &g.transaction());
        s.setSql(sql);
        for (s.execQuery(); !s.eof(); s.next()) {
            QStringList f;
            for (int i = 0; i < s.fieldCount(); ++i) {
                const QString n = s.columns()[size_t(i)].alias.trimmed().toUpper();
                // Keys and the server's stamp of the write vary from run to run.
                if (s.field(i).isNull() || n == "DOCUMENTO" || n == "PRIMARIO" || n == "UPSTAMP") continue;
                f << n + "=" + s.field(i).asString().trimmed();
            }
            r << f.join(';');
        }
        return r;
    }
    // Headers come first, then lines, each in write order. This is the same order as the expected
    // rows in LasFilasEscritasSonLasDeSiempre.
    QStringList Escrito() {
        return Filas("select * from CabVentas order by Documento") +
               Filas("select L.* from LinVentas L order by L.Documento, L.Primario");
    }
    // Headers, lines and work lines are counted as "a|b|c". Comparing this text before and after a
    // failed write shows that nothing changed.
    QString Estado() {
        return QString("%1|%2|%3")
            .arg(empresa.numero("select count(*) from CabVentas"))
            .arg(empresa.numero("select count(*) from LinVentas"))
            .arg(Tickets());
    }

    QString periodo;
    TPuestoTicket puesto;
    TTicketAbierto ticket;
};

// Written: CANA 2 × 1.50 = 3.00 + 0.63 VAT, and '$' 10 + 1.00 VAT. TotVentas holds 14.64 because
// CANA's rounded 1.82 counts twice. The 0-unit TAPA line and the line of document 901 at till 4
// are not written, so Lines is 2.
TEST_F(EmpresaEscrituraTicket, TicketConFechaDeNegocioLineasStockYTrabajoBorrado) {
    pruebas::PonLinea(empresa, 900, {"CANA", "Caña", 2, 1.50});
    pruebas::PonLinea(empresa, 900, {"$", "Un texto libre de mas de cuarenta caracteres", 1, 10, 10});
    pruebas::PonLinea(empresa, 900, {"TAPA", "Tapa pendiente", 0, 3, 21, 2});  // unpaid, table in parts
    pruebas::PonLinea(empresa, 901, {"TAPA", "Tapa de otra caja", 1, 3}, 4);
    TCobroTicket cobro;
    cobro.FormaPagoCobro = 1;
    cobro.VendedorTicket = 8;
    cobro.EntregaCobro = 20;
    // ACuenta is stored as Entrega minus Devuelta: 20 - 2.37 = 17.63.
    cobro.DevueltaCobro = 2.37;
    cobro.DenominacionContado = "Juan Nadie";
    const TTicketGrabado g = EscrituraTicket::GrabaTicket(empresa.db(), puesto, ticket, cobro);
    ASSERT_TRUE(g.Grabado());
    EXPECT_EQ(g.TicketActual, "T00001");
    EXPECT_EQ(g.TipoUltimoDocumento, 5);
    EXPECT_EQ(g.Lineas, 2);
    // The short date keeps the calendar day (150326). FechaDocumento and FechaTic below take the
    // business day, the 14th.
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
    // A successful write clears the handed-over amounts and the cash name, ready for the next
    // sale.
    EXPECT_EQ(cobro.EntregaCobro, 0);
    EXPECT_EQ(cobro.DevueltaCobro, 0);
    EXPECT_TRUE(cobro.DenominacionContado.isEmpty());
}

// PonLinea's delivery-note and invoice flags, with customer 51, choose the document. With neither,
// a cash ticket of type 5 is written; a delivery note alone gives type 1; an invoice, with or
// without a note, gives type 0. Only the ticket has FechaTic, and only customer 51 carries
// surcharge 1.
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
        // Each case writes a fresh work document, so the lines of an earlier case are never picked
        // up again.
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

// The TAPA line is tagged with 902, and DocumentoSegundo names that document. The work ticket is
// split into two numbered tickets, and T00001 keeps both CANA lines.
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
    // Marking the work lines with Datos = 'Si' asks for the cash-customer data read from
    // DatosContado.Txt.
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
    // After writing, the data file is deleted, voucher T00077's header gets Fase '1', and the
    // applied vouchers are cleared.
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
    // Spending advance T00088 sets its header's Fase to '1'. The applied list is emptied, so the
    // next sale starts without it.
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
        // The second use throws kAnticipoUsado, and the line of document 901 stays in Tickets; the
        // earlier sale's line was already removed.
        EXPECT_EQ(e.message(), ValesAnticipos::kAnticipoUsado);
    }
    EXPECT_EQ(Tickets(), 1);
}

// Voucher T00077 is already spent (Fase '1'), so the write throws kValeGastado. No line is
// written, no stock moves, the work line and the cobro values stay, and only the pre-inserted
// header is in CabVentas.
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
    // The next ticket number follows the existing T00077, so the failed write did not use up
    // T00078.
    EXPECT_EQ(EscrituraTicket::GrabaTicket(empresa.db(), puesto, ticket, cobro).TicketActual, "T00078");
}

// The work lines carry Recuperado = 800001, so the write reuses that document and its number
// T00010 instead of taking a new one. The old line is replaced, and the marker is not written.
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
    // FormaPago becomes the new method 2, and ACuenta is recomputed as 5 - 1.37 = 3.63.
    EXPECT_NEAR(empresa.numero("select ACuenta from CabVentas where Documento = 800001"), 3.63, 1e-9);
    EXPECT_EQ(empresa.numero("select count(*) from Tickets"), 0);
    EXPECT_EQ(cobro.EntregaCobro, 0);
}

TEST_F(EmpresaEscrituraTicket, LasFilasEscritasSonLasDeSiempre) {
    // A ticket, an invoice to a customer with surcharge, and a park ticket: every column they write.
    pruebas::PonLinea(empresa, 900, {"CANA", "Caña", 2, 1.50});
    pruebas::PonLinea(empresa, 900, {"$", "Un texto libre de mas de cuarenta caracteres", 1, 10, 10});
    pruebas::PonLinea(empresa, 901, {"TAPA", "Tapa", 1, 3, 21, 0, "Si", "Si", 51});
    TCobroTicket cobro;
    cobro.FormaPagoCobro = 1;
    cobro.VendedorTicket = 8;
    cobro.EntregaCobro = 20;
    cobro.DevueltaCobro = 2.37;
    // Almacen 1 shows in both counter headers but not in the park header, which GrabaNuevo writes
    // on its own.
    puesto.Almacen = 1;
    ASSERT_TRUE(EscrituraTicket::GrabaTicket(empresa.db(), puesto, ticket, cobro).Grabado());
    ticket.DocumentoActual = 901;
    ASSERT_TRUE(EscrituraTicket::GrabaTicket(empresa.db(), puesto, ticket, cobro).Grabado());
    // The park ticket takes its number, 000001, from a series of its own. Its price of 6 includes
    // VAT at 10%, and its line is written with TipoIva 2.
    TicketsParque::TPuestoParque parque{periodo, QDate(2026, 3, 5), "430000001", "TAPA", 10};
    TicketsParque::TTicketParque chico;
    chico.Chico = 4;
    chico.Pulsera = "P1";
    chico.Entrada = "10:5";
    chico.Entrega = "Madre";
    chico.DNIEntrega = "12345678Z";
    chico.Concepto = "Entrada Parque";
    chico.Precio = 6;
    EXPECT_EQ(TicketsParque::GrabaNuevo(empresa.db(), parque, chico), "000001");
    // As the counter wrote them with statements of its own: headers, then lines.
    const QStringList antes{
         "CLIENTE=430000001;DENOMINACION=Clientes Contado;FORMAPAGO=1;REPRESENTANTE=8;ALMACEN=1;"
         "TANTOPRONTOPAGO=0;ABSPRONTOPAGO=0;TANTOGENERAL=0;ABSGENERAL=0;CODIGO=1;PORTES=0;"
         "ACUENTA=17,63;TANTORETENCION=0;TICKET=T00001;FECHADOCUMENTO=1403;MES=3;FECHATIC=14/03/26;"
         "ENTREGA=20;DEVUELTA=2,37;VEHICULO=1;HORA=01:30:00;PERIODO=2026;MESA=0;CHICO=0;CAJA=3;"
         "COMENSALES=0",
         "ALBARAN=000001;FACTURA=F00001;CLIENTE=430000051;DENOMINACION=Bar Los Pinos SL;"
         "FECHAFRA=14/03/26;FECHAALB=14/03/26;FORMAPAGO=1;REPRESENTANTE=8;ALMACEN=1;"
         "TANTOPRONTOPAGO=0;ABSPRONTOPAGO=0;TANTOGENERAL=0;ABSGENERAL=0;CODIGO=51;PORTES=0;ACUENTA=0;"
         "TANTORETENCION=0;RECEQUIVALENCIA=1;FECHADOCUMENTO=1403;MES=3;ENTREGA=0;DEVUELTA=0;"
         "VEHICULO=1;HORA=01:30:00;PERIODO=2026;MESA=0;CHICO=0;CAJA=3;COMENSALES=0",
         "CLIENTE=430000001;DENOMINACION=Clientes Contado;FORMAPAGO=0;TANTOPRONTOPAGO=0;"
         "ABSPRONTOPAGO=0;TANTOGENERAL=0;ABSGENERAL=0;CODIGO=1;PORTES=0;ACUENTA=0;TANTORETENCION=0;"
         "TICKET=000001;FECHADOCUMENTO=0503;MES=3;FECHATIC=05/03/26;OBS1=Madre;OBS2=;OBS3=12345678Z;"
         "OBS4=;TERAPEUTICA=P1;PERIODO=2026;CONTENEDOR=10:5;PRECINTO=;CHICO=4",
         "ARTICULO=CANA;DENOMINACION=Caña;UNIDADES=2;TOTALUNIDADES=2;TARIFA=;PRECIO=1,5;DESCUENTO=0;"
         "IMPORTE=3;IVA=21;CUOTAIVA=0,63;TOTAL=3,63;TIPOIVA=1;PRECIOCONIVA=1,82;"
         "TOTALIVAINCLUIDO=3,64;PRECIOIVAINCLUIDO=1,82;CONTRAPARTIDA=700000009;PERIODO=2026;TALLA=;"
         "COLOR=;CANON=0",
         "ARTICULO=$;DENOMINACION=Un texto libre de mas de cuarenta caract;"
         "TEXTO=Un texto libre de mas de cuarenta caract;UNIDADES=1;TOTALUNIDADES=1;TARIFA=;"
         "PRECIO=10;DESCUENTO=0;IMPORTE=10;IVA=10;CUOTAIVA=1;TOTAL=11;TIPOIVA=1;PRECIOCONIVA=11;"
         "TOTALIVAINCLUIDO=11;PRECIOIVAINCLUIDO=11;CONTRAPARTIDA=700000001;PERIODO=2026;TALLA=;"
         "COLOR=;CANON=0",
         "ARTICULO=TAPA;DENOMINACION=Tapa;UNIDADES=1;TOTALUNIDADES=1;TARIFA=;PRECIO=3;DESCUENTO=0;"
         "IMPORTE=3;IVA=21;CUOTAIVA=0,63;TOTAL=3,63;TIPOIVA=1;PRECIOCONIVA=3,63;"
         "TOTALIVAINCLUIDO=3,63;PRECIOIVAINCLUIDO=3,63;CONTRAPARTIDA=700000009;PERIODO=2026;TALLA=;"
         "COLOR=;CANON=0",
         "ARTICULO=TAPA;DENOMINACION=Entrada Parque;UNIDADES=1;TOTALUNIDADES=1;PRECIO=5,45;IMPORTE=5;"
         "IVA=10;CUOTAIVA=0,5;TOTAL=5,5;TIPOIVA=2;PRECIOCONIVA=6;TOTALIVAINCLUIDO=6;"
         "PRECIOIVAINCLUIDO=6;PERIODO=2026",
    };
    const QStringList escrito = Escrito();
    // Values come out with a decimal comma through asString. The CANA line has TOTAL 3,63 but
    // TOTALIVAINCLUIDO 3,64 (2 × the rounded 1.82), and both are kept.
    ASSERT_EQ(escrito.size(), antes.size()) << escrito.join('\n').toStdString();
    for (qsizetype i = 0; i < antes.size(); ++i) EXPECT_EQ(escrito[i], antes[i]) << "row " << i;
}

// Each case arms a failure on the first statement containing the given text, after letting
// `saltando` such statements through. The cases fail at the ticket's second line, at the second
// document's header, and at the park ticket's line. The work ticket is split in two (documents 900
// and 902), so a second header exists.
TEST_F(EmpresaEscrituraTicket, UnFalloAMitadNoDejaNadaEscrito) {
    const TicketsParque::TPuestoParque parque{periodo, QDate(2026, 3, 5), "430000001", "TAPA", 10};
    TicketsParque::TTicketParque chico;
    chico.Chico = 4;
    chico.Concepto = "Entrada Parque";
    chico.Precio = 6;
    const struct {
        const char* caso;
        const char* falla;
        int saltando;  // the writes of the kind that go through first
        std::function<QString()> escribe;  // the number given
    } casos[] = {
        {"segunda línea del ticket", "into LinVentas", 1,
         [&] {
             TCobroTicket cobro;
             return EscrituraTicket::GrabaTicket(empresa.db(), puesto, ticket, cobro).TicketsGrabados.join(',');
         }},
        {"cabecera del segundo documento", "into CabVentas", 1,
         [&] {
             TCobroTicket cobro;
             return EscrituraTicket::GrabaTicket(empresa.db(), puesto, ticket, cobro).TicketsGrabados.join(',');
         }},
        {"línea del ticket de parque", "into LinVentas", 0,
         [&] { return TicketsParque::GrabaNuevo(empresa.db(), parque, chico); }},
    };
    pruebas::PonLinea(empresa, 900, {"CANA", "Caña", 2, 1.50});
    pruebas::PonLinea(empresa, 900, {"TAPA", "Tapa", 1, 3, 21, 0, "", "", 0, 902});
    ticket.DocumentoSegundo = 902;
    const QString antes = Estado();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        {
            // The armed failure lives only inside this block. It is disarmed before Estado runs,
            // and before the later writes that must succeed.
            fb::FalloPruebaArmado fallo(QString::fromUtf8(c.falla), -1, c.saltando);
            EXPECT_THROW(c.escribe(), fb::Error);
            EXPECT_GT(fb::FallosPrueba::disparados(), 0) << "the write went through the fault point";
        }
        EXPECT_EQ(Estado(), antes) << "nothing written, the work lines still there";
    }
    // Once the database answers, the numbers the failed writes would have taken are still free.
    EXPECT_EQ(casos[0].escribe(), "T00001,T00002");
    EXPECT_EQ(casos[2].escribe(), "000001");
}

// With no work lines, GrabaTicket reports nothing written and no header appears.
TEST_F(EmpresaEscrituraTicket, SinLineasNoSeEscribeNada) {
    TCobroTicket cobro;
    EXPECT_FALSE(EscrituraTicket::GrabaTicket(empresa.db(), puesto, ticket, cobro).Grabado());
    EXPECT_EQ(empresa.numero("select count(*) from CabVentas"), 0);
}

}  // namespace
