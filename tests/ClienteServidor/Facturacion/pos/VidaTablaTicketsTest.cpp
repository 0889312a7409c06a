// The ticket list's after-sale entries driven by keys: Delete deletes under the deletion key as
// each kind of station asks it (logged in Borrados, an invoiced ticket refused); Enter leads to
// the process list and Enter there runs the entry; Ctrl+B finds a ticket and its month; a ticket
// assigned to a customer; and a ticket reopened from the list into the counter screen and charged
// back over the same document. Pictures of the list and of the reopened ticket.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesModulos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/pos/CierreMostrador.h"
#include "ClienteServidor/Facturacion/pos/THMOSTRADOR.h"
#include "ClienteServidor/Facturacion/pos/THTABLATICKETS.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "IBObjetos/core/Reloj.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/ui/TIBGridGet.h"
#include "tests/ClienteServidor/Facturacion/pos/FinTicketsGuion.h"
#include "tests/support/CapturasPrueba.h"
#include "tests/support/ModulosPrueba.h"

namespace {

// Every case starts from three tickets T00001 to T00003 on till 1, each with one line of two
// coffees, and only ticket 2 marked as listed. SetUp also sets user 7 on till 1 and the TPV series
// "T". TearDown undoes the station options the cases change.
class VidaTablaTicketsTest : public pruebas::ConModulosEmpresa {
protected:
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        // The seeded headers and lines carry the company's current period, and FechaTic is today,
        // so a plain load of the list shows them.
        periodo = TAp().Periodo;
        // The keys the services draw stay clear of the rows written here by hand.
        for (const char* g : {"GeCabVentas", "GeLinVentas", "GeTickets", "GeDocumentoTicket"})
            empresa.ejecuta(QString("set generator %1 to 100000").arg(g));
        // A single article A1, at 1.2 with 10% VAT, is used by every seeded line.
        empresa.ejecuta("insert into Articulos (CodigoArticulos, Denominacion, Tarifa1, Iva) values ('A1', 'Café', 1.2, 10)");
        // With n running from 1 to 3, each ticket gets Documento n and Ticket 'T0000n'; for
        // example n = 2 gives document 2 and "T00002".
        for (int n = 1; n <= 3; ++n) {
            // Each header has Entrega 5 and ACuenta 2.64. The recovery test expects document 2's
            // Entrega to go from 5 to 0 once it is reopened.
            empresa.ejecuta(QString("insert into CabVentas (Documento, Periodo, Ticket, FechaTic, FechaDocumento, "
                                    "FormaPago, Caja, Almacen, Comensales, Entrega, ACuenta) values (%1, '%2', "
                                    "'T0000%1', '%3', '0403', 1, 1, 1, 2, 5, 2.64)")
                                .arg(n)
                                .arg(periodo, core::Reloj::hoy().toString("yyyy-MM-dd")));
            // One line per ticket, with Primario equal to the document. Two units at 1.2 give 2.4,
            // plus 10% is 0.24, for a total of 2.64 (1.32 each with VAT); "Nuevo 2.64" later reads
            // this total.
            empresa.ejecuta(QString("insert into LinVentas (Primario, Documento, Periodo, Articulo, Denominacion, "
                                    "Unidades, TotalUnidades, Precio, Iva, TipoIva, Importe, CuotaIva, Total, "
                                    "PrecioIvaIncluido, TotalIvaIncluido, Tarifa) values (%1, %1, '%2', 'A1', 'Café', "
                                    "2, 2, 1.2, 10, '2', 2.4, 0.24, 2.64, 1.32, 2.64, 1)")
                                .arg(n)
                                .arg(periodo));
        }
        // Only document 2's ListadoTicket is set to 'Si', through TotVentas.
        empresa.ejecuta("update TotVentas set ListadoTicket = 'Si' where Documento = 2");
        // The deletion log is expected to record this till and user: 7 and 1 appear in the
        // Borrados row checked below.
        TAp().CajaUsuario = 1;
        TAp().CodigoUsuario = 7;
        OpVentas().SerieTPVCV = QStringLiteral("T");
    }
    // The cases set the deletion key and the textile and touch flags, so they are cleared here and
    // the next test starts with none of them.
    void TearDown() override {
        OpVentas().ClaveBorraTicketCV.clear();
        OpVentas().PantallaTactilCV = QString();
        OpModulos().TextilTX = QString();
        ConModulosEmpresa::TearDown();
    }
    // The count is truncated to int, which is enough for the count(*) queries it is used with.
    int Cuenta(const QString& sql) { return int(empresa.numero(sql)); }
    QString periodo;
};

TEST_F(VidaTablaTicketsTest, SuprimirBorraSegunPuestoYClave) {
    // The option holds CifraClaveTicket's form of "Llave7". The typed text must still be accepted
    // against it, in upper case too on a textile station.
    const QString clave = CifraClaveTicket("Llave7");
    // Each case sets the textile and touch flags and whether a key exists. tecleada is what the
    // key prompt returns, or nullptr when no prompt is expected. respuestas are the queued answers
    // to the confirmation, and borra and pregunta are the expected deletion and question.
    const struct {
        const char* caso;
        const char* textil;
        const char* tactil;
        bool conClave;
        const char* tecleada;  // nullptr: no key asked
        std::vector<core::Respuesta> respuestas;
        bool borra;
        bool pregunta;
    } casos[] = {
        {"sin clave, se confirma", "No", "No", false, nullptr, {core::Respuesta::Ok}, true, true},
        {"sin clave, se cancela", "No", "No", false, nullptr, {core::Respuesta::Cancel}, false, true},
        {"mostrador con clave mala", "No", "No", true, "otra", {core::Respuesta::Ok}, false, false},
        {"mostrador con clave", "No", "No", true, "Llave7", {core::Respuesta::Ok}, true, true},
        {"textil en otra caja de letra", "Si", "No", true, "LLAVE7", {core::Respuesta::Ok}, true, true},
        {"tactil con clave, sin pregunta", "No", "Si", true, "Llave7", {}, true, false},
        {"tactil con clave vacia", "No", "Si", true, "", {}, false, false},
        {"tactil sin clave", "No", "Si", false, nullptr, {core::Respuesta::Ok}, true, true},
    };
    // Each case inserts its own ticket: 101 for the first, then 102 and so on. These stay clear of
    // the seeded 1 to 3 and below the generators' 100000.
    int documento = 100;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        ++documento;
        // The number is padded to five digits with zeros, so 101 becomes "T00101".
        const QString ticket = QString("T%1").arg(documento, 5, 10, QLatin1Char('0'));
        // A bare header with till 1 and today's date and no lines. It must load as the list's last
        // row, which is asserted after the load.
        empresa.ejecuta(QString("insert into CabVentas (Documento, Periodo, Ticket, FechaTic, Caja) values (%1, '%2', "
                                "'%3', '%4', 1)")
                            .arg(documento)
                            .arg(periodo, ticket, core::Reloj::hoy().toString("yyyy-MM-dd")));
        OpModulos().TextilTX = c.textil;
        OpVentas().PantallaTactilCV = c.tactil;
        OpVentas().ClaveBorraTicketCV = c.conClave ? clave : QString();
        // A new list for each case, built after the options above are set.
        THTABLATICKETS t;
        t.CajaUsuario = 1;
        QStringList pedidas;
        // The key prompt stub records "title/label", hands back the typed text and reports the
        // dialog as accepted.
        t.PideClave = [&](const QString& titulo, const QString& etiqueta, QString& valor) {
            pedidas << titulo + "/" + etiqueta;
            valor = QString::fromUtf8(c.tecleada ? c.tecleada : "");
            return true;
        };
        // Loading with an empty ticket puts no ticket first; the row checked next is the one just
        // inserted.
        t.CargaTablaTickets(QString());
        ASSERT_EQ(t.TicketFila(), ticket);  // the last row
        // Old messages are cleared and this case's answers queued before the key press that may
        // ask.
        mensajes->limpia();
        mensajes->respuestas = c.respuestas;
        // The count is taken before the deletion so that only this case's addition to Borrados is
        // measured.
        const int borrados = Cuenta("select count(*) from Borrados");
        QTest::keyClick(t.BTablaTickets, Qt::Key_Delete);
        EXPECT_EQ(pedidas.size(), c.tecleada ? 1 : 0);
        if (c.tecleada) {
            // Only a touch station that is not textile asks with the "Palabra de Paso" prompt.
            // Every other keyed station uses "Borrar Registro".
            EXPECT_EQ(pedidas.front(), QString(c.tactil) == "Si" && QString(c.textil) != "Si"
                                           ? "Palabra de Paso/Palabra de Paso"
                                           : "Borrar Registro/Clave Borrado ...");
        }
        EXPECT_EQ(mensajes->textos().contains("Esta Ud. seguro de Borrar el Registro ..."), c.pregunta);
        // A refused or cancelled deletion leaves the header in place.
        EXPECT_EQ(Cuenta(QString("select count(*) from CabVentas where Documento = %1").arg(documento)), c.borra ? 0 : 1);
        EXPECT_EQ(Cuenta("select count(*) from Borrados") - borrados, c.borra ? 1 : 0);
        if (c.borra) {
            // The logged row holds the ticket, user 7, till 1 and an empty Articulo, since the
            // deleted ticket had no lines.
            EXPECT_EQ(empresa.texto("select Ticket || '|' || IUsuario || '|' || Caja || '|' || Articulo "
                                    "from Borrados order by Primario desc rows 1"),
                      ticket + "|7|1|");
            EXPECT_EQ(empresa.numero("select Unidades from Borrados order by Primario desc rows 1"), 1);
            // After a deletion the list is reloaded, so its last row is no longer the deleted
            // ticket.
            EXPECT_NE(t.TicketFila(), ticket);
        }
    }
    // An invoiced ticket is refused on any station, key or not.
    empresa.ejecuta("update CabVentas set Factura = 'F00001' where Documento = 3");
    OpVentas().ClaveBorraTicketCV.clear();
    THTABLATICKETS t;
    t.CajaUsuario = 1;
    // The list is loaded with T00003 put first, so the entry acts on ticket 3.
    t.CargaTablaTickets("T00003");
    mensajes->limpia();
    mensajes->respuestas = {core::Respuesta::Ok};
    // Here the deletion goes through the process list and the Process button rather than the
    // Delete key.
    t.COpcionTicket->setCurrentText("Borrar Ticket");
    t.BProcesar->click();
    EXPECT_TRUE(mensajes->textos().contains("Ticket ya Cerrado, Imposible Borrar"));
    EXPECT_EQ(Cuenta("select count(*) from CabVentas where Documento = 3"), 1);
}

TEST_F(VidaTablaTicketsTest, EntradasTeclasBusquedaYCliente) {
    THTABLATICKETS t;
    // A fixed size keeps the picture of the list the same from run to run.
    t.resize(1000, 420);
    t.CajaUsuario = 1;
    t.CargaTablaTickets(QString());
    // Every entry of the process list, in its order, the first chosen.
    QStringList entradas;
    // The list is expected to hold 13 entries, in this order.
    for (int i = 0; i < t.COpcionTicket->count(); ++i) entradas << t.COpcionTicket->itemText(i);
    EXPECT_EQ(entradas, (QStringList{"Visualizar", "Borrar Ticket", "Facturar", "Recuperar", "Aplicar Vale Devolución",
                                     "Invitación", "Recupera Entrega a Cuenta", "Cambia Número Ticket",
                                     "Asigna Ticket a Cliente", "Quitar Marca Listado", "Nuevo Vale Devolución",
                                     "Nuevo Compensa Vale Devolución", "Cambiar Fecha Ticket"}));
    EXPECT_EQ(t.COpcionTicket->currentIndex(), 0);
    t.show();
    // The second row, T00002, is made current; every entry run below acts on it.
    t.XTablaTickets.setRecNo(2);
    EXPECT_FALSE(pruebas::Captura(t, "vida_tabla_tickets").isEmpty());

    // Enter on the list chooses the entry; Enter on the entry runs it on the row.
    QStringList llamadas;
    // The stubs record each call. RecuperaTicket returns false, so nothing is reopened and the
    // list stays as it is.
    t.RecuperaTicket = [&](const QString& ticket) {
        llamadas << "Recuperar " + ticket;
        return false;
    };
    // AplicaVale is expected to get ticket T00002 and its document number 2. NuevoVale gets the
    // row's total, 2.64.
    t.AplicaVale = [&](const QString& ticket, double documento) {
        llamadas << QString("Vale %1 %2").arg(ticket).arg(documento);
    };
    t.NuevoVale = [&](double totales) { llamadas << QString("Nuevo %1").arg(totales); };
    t.BTablaTickets->setFocus();
    // Return on the grid moves focus to the process list instead of running anything.
    QTest::keyClick(t.BTablaTickets, Qt::Key_Return);
    EXPECT_TRUE(t.COpcionTicket->hasFocus());
    // Each entry is chosen and then run with Return on the list. All three act on T00002.
    for (const char* entrada : {"Recuperar", "Aplicar Vale Devolución", "Nuevo Vale Devolución"}) {
        t.COpcionTicket->setCurrentText(QString::fromUtf8(entrada));
        QTest::keyClick(t.COpcionTicket, Qt::Key_Return);
    }
    EXPECT_EQ(llamadas, (QStringList{"Recuperar T00002", "Vale T00002 2", "Nuevo 2.64"}));
    // After these runs, DMFactu's TicketBusqueda is left at the row's ticket.
    EXPECT_EQ(QString(DMFactu().TicketBusqueda), "T00002");
    // Without the counter an entry says so, and does nothing.
    mensajes->limpia();
    // This list is not connected to a counter, so "Recupera Entrega a Cuenta" only reports that it
    // is not available.
    t.COpcionTicket->setCurrentText("Recupera Entrega a Cuenta");
    t.BProcesar->click();
    EXPECT_EQ(mensajes->textos(), QStringList{"Recupera Entrega a Cuenta NO Disponible ..."});

    // Ctrl+B: the ticket found shows its month, the list starting at it.
    empresa.ejecuta("update CabVentas set FechaTic = '" + periodo + "-02-10' where Documento = 3");
    PeticionBusqueda pedida;
    // The search stub keeps the request and answers T00003 of class 2.
    t.BuscaGeneral = [&](const PeticionBusqueda& p) {
        pedida = p;
        ResultadoBusqueda r;
        r.ClaseDocumentoBusqueda = 2;
        r.TicketBusqueda = QStringLiteral("T00003");
        return std::optional<ResultadoBusqueda>(r);
    };
    // Ctrl+B is expected to ask a search of type 5 and class 2. The list then shows February
    // ("FEBRERO"), with ticket 3 as its only row.
    QTest::keyClick(t.BTablaTickets, Qt::Key_B, Qt::ControlModifier);
    EXPECT_EQ(pedida.TipoBusqueda, 5);
    EXPECT_EQ(pedida.ClaseDocumentoBusqueda, 2);
    EXPECT_EQ(t.MesTablaTickets, 2);
    EXPECT_EQ(t.BMes->text(), "FEBRERO");
    EXPECT_EQ(t.Filas(), 1);
    EXPECT_EQ(t.TicketFila(), "T00003");

    // The customer: the entry refuses an invoiced ticket, the button does not.
    empresa.ejecuta("update CabVentas set Factura = 'F00009' where Documento = 3");
    t.CargaTablaTickets("T00003");
    // The customer stub picks account 430000077 and reports acceptance.
    t.EligeCliente = [](const QString&, QString& cliente) {
        cliente = "430000077";
        return true;
    };
    mensajes->limpia();
    t.COpcionTicket->setCurrentText("Asigna Ticket a Cliente");
    t.BProcesar->click();
    // The process list entry refuses the invoiced ticket and writes nothing.
    EXPECT_EQ(mensajes->textos(), QStringList{"Ticket Ya FACTURADO ..."});
    // The button assigns anyway and stores the account in ReferenciaCliente.
    t.BAsignarCliente->click();
    EXPECT_TRUE(mensajes->textos().contains("Ticket Asignado Satisfactoriamente ..."));
    EXPECT_EQ(empresa.texto("select ReferenciaCliente from CabVentas where Documento = 3"), "430000077");
}

TEST_F(VidaTablaTicketsTest, RecuperarDesdeLaListaYCobrarEnElMismoDocumento) {
    // One representative, a cash payment form, the counter account 430009999 (which CtaTpvCV
    // names) and the active rate are seeded. The counter's configuration check must then pass,
    // which is asserted further down.
    empresa.ejecuta("delete from Representantes");
    empresa.ejecuta("insert into Representantes( CodigoRepresentantes, Denominacion ) values( 3, 'Ana' )");
    empresa.ejecuta("delete from FormasPago");
    empresa.ejecuta("insert into FormasPago( CodigoFormasPago, Denominacion, MedioPago ) values( 1, 'Contado', 'Efectivo' )");
    empresa.ejecuta("insert into Cuentas (CodigoCuentas, Codigo, TipoCuenta, Denominacion, FormaPago) values "
                    "('430009999', 9999, 'C', 'CLIENTES CONTADO', 1)");
    empresa.ejecuta("insert into Configuracion (Usuario, CodigoItem, ValorItem) values ('SYSDBA', 'TarifaActivaTPV', '1')");
    // Ticket 1 is invoiced, so reopening it must be refused.
    empresa.ejecuta("update CabVentas set Factura = 'F00001' where Documento = 1");
    TAp().Iva1 = 21;
    TAp().Iva2 = 10;
    TAp().NumeroAlmacenes = 0;
    OpVentas().SerieTPVFraCV = "F";
    OpVentas().CtaTpvCV = "430009999";
    // While `ventana` lives, the ticket-finish window is the scripted FinTicketsGuion. Its script
    // answers each charge with EstadoCobro 0 and 10 handed over.
    RegistroFormularios::Temporal ventana(CierreMostrador::kFinTickets,
                                          [](QWidget*) { return new pruebas::FinTicketsGuion; });
    pruebas::FinTicketsGuion::guion = [](const TPreparacionFin&, TCobroTicket& c) {
        c.EstadoCobro = 0;
        c.EntregaCobro = 10;
    };
    THMOSTRADOR m;
    // On failure the assertion prints the messages of the configuration check.
    ASSERT_TRUE(m.CompruebaConfiguracion()) << mensajes->textos().join(" / ").toStdString();
    m.show();
    THTABLATICKETS t;
    t.CajaUsuario = 1;
    // Connecting the list to the counter is expected to select "Recuperar" as the list's entry.
    m.ConectaTablaTickets(t, "Recuperar");
    EXPECT_EQ(t.COpcionTicket->currentText(), "Recuperar");
    t.CargaTablaTickets(QString());

    // Invoiced: refused, nothing brought back.
    t.XTablaTickets.setRecNo(1);
    // Row 1 is ticket 1, which is invoiced. It is refused and nothing is written to Tickets.
    mensajes->limpia();
    t.BRecuperar->click();
    EXPECT_EQ(mensajes->textos(), QStringList{"Ticket ya Cerrado, Imposible Recuperar"});
    EXPECT_EQ(Cuenta("select count(*) from Tickets"), 0);
    // A No to the question changes nothing.
    t.XTablaTickets.setRecNo(2);
    // A Cancel to the confirmation leaves Tickets empty and document 2's Entrega still at 5.
    mensajes->respuestas = {core::Respuesta::Cancel};
    t.BRecuperar->click();
    EXPECT_EQ(Cuenta("select count(*) from Tickets"), 0);
    EXPECT_EQ(empresa.numero("select Entrega from CabVentas where Documento = 2"), 5);

    // With Ok queued, Return on the grid and then Return on the list reopen row 2, T00002, into
    // the counter.
    mensajes->respuestas = {core::Respuesta::Ok};
    t.BTablaTickets->setFocus();
    QTest::keyClick(t.BTablaTickets, Qt::Key_Return);
    QTest::keyClick(t.COpcionTicket, Qt::Key_Return);
    // The counter then holds a marker line first and the reopened line second. The second line's
    // Recuperado is document 2.
    ASSERT_EQ(m.Lineas.size(), 2u);
    EXPECT_TRUE(m.Lineas[0].Marcador());
    EXPECT_EQ(m.Lineas[1].Recuperado, 2);
    EXPECT_EQ(m.BTickets->currentRow(), 1);  // never on the marker
    // Reopening clears document 2's Entrega, from 5 to 0.
    EXPECT_EQ(empresa.numero("select Entrega from CabVentas where Documento = 2"), 0);
    EXPECT_FALSE(pruebas::Captura(m, "vida_ticket_recuperado").isEmpty());

    // While the marker is current no other ticket is reopened.
    m.BTickets->setCurrentCell(0, 0);
    mensajes->limpia();
    EXPECT_FALSE(m.RecuperaTicket("T00003"));
    EXPECT_EQ(mensajes->textos(), QStringList{"Acabe Ticket ..."});

    // One more coffee and the charge: the same document, its number kept.
    m.CambiaUnidades(1, 3);
    // The charge writes back over document 2. There are still 3 headers, the ticket number T00002
    // is kept, the line holds 3 units, and Tickets is emptied.
    ASSERT_TRUE(m.CobraTicket());
    EXPECT_EQ(Cuenta("select count(*) from CabVentas"), 3);
    EXPECT_EQ(empresa.texto("select Ticket from CabVentas where Documento = 2"), "T00002");
    EXPECT_EQ(empresa.numero("select sum(Unidades) from LinVentas where Documento = 2"), 3);
    EXPECT_EQ(Cuenta("select count(*) from Tickets"), 0);
}

}  // namespace
