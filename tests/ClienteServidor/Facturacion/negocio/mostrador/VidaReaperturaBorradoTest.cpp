// Written tickets brought back and deleted: a reopened ticket copied into the work table (marker,
// skipped lines by station) and written back over the same document on the next charge; an
// invoiced or closed ticket neither reopened nor deleted; a deleted ticket or line logged in
// Borrados; the handheld reply row.
#include <gtest/gtest.h>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/negocio/mostrador/BorradoTicket.h"
#include "ClienteServidor/Facturacion/negocio/mostrador/EscrituraTicket.h"
#include "ClienteServidor/Facturacion/negocio/mostrador/ImpresionTicket.h"
#include "ClienteServidor/Facturacion/negocio/mostrador/MensajesPDA.h"
#include "ClienteServidor/Facturacion/negocio/mostrador/ReaperturaTicket.h"
#include "ClienteServidor/Facturacion/negocio/mostrador/TicketAbierto.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"
#include "tests/ClienteServidor/Facturacion/negocio/mostrador/PosdVentasMostradorPrueba.h"
#include "tests/ClienteServidor/Facturacion/negocio/mostrador/TicketsTrabajoPrueba.h"

namespace {

// Joining rows with newlines makes a failed comparison show one row per line.
std::string Junta(const QStringList& l) { return l.join(u'\n').toStdString(); }

class EmpresaVidaReapertura : public pruebas::VentasMostradorPrueba {
protected:
    void SetUp() override {
        VentasMostradorPrueba::SetUp();
        // A charged ticket: two sales and a credit line.
        Cabecera(400, "T00010", QString(), 3);
        empresa.ejecuta(
            "update CabVentas set Entrega = 50, Devuelta = 10.40, ACuenta = 39.60, Comensales = 4 "
            "where Documento = 400");
        Linea(40, 400, "A1", 2, 10);
        Linea(41, 400, "A2", 1, 5);
        Linea(42, 400, "ABONO", -1, 2);
        // The Estadistica of A2 reappears as its OrdenPlato in the copied work lines, which is why
        // A2 shows 3 in that column in the expected rows.
        empresa.ejecuta("update Articulos set Estadistica = '3' where CodigoArticulos = 'A2'");
        d.DocumentoActual = 500;
        d.Caja = 3;
        d.ArticuloAbono = "ABONO";
        d.ArticuloDescuento = "DTO";
    }
    QStringList Trabajo() {
        return Filas(
            "select Denominacion, Articulo, Unidades, Precio, Total, Recuperado, Comensales, OrdenPlato, Caja "
            "from Tickets order by Primario");
    }
    fb::Attachment& db() { return empresa.db(); }
    TDestinoReapertura d;
};

// Each expected row is
// Denominacion|Articulo|Unidades|Precio|Total|Recuperado|Comensales|OrdenPlato|Caja. For example,
// A1 is 2 × 10 = 20 net, plus 21% gives 24.20, and the credit line is -1 × 2 → -2.42. Every copied
// line carries Recuperado 400 and the 4 diners of the header.
TEST_F(EmpresaVidaReapertura, CopiaPorPuestoConMarcadorOSinEl) {
    const struct {
        const char* caso;
        bool textil, tactil;
        QStringList lineas;
    } casos[] = {
        {"mostrador",
         false,
         false,
         {"T00010 ***RECUPERADO***|||||400.00|4|0|3", "Art A1|A1|2.00|10.00|24.20|400.00|4|0|3",
          "Art A2|A2|1.00|5.00|6.05|400.00|4|3|3", "Art ABONO|ABONO|-1.00|2.00|-2.42|400.00|4|0|3"}},
        {"textil sin marcador",
         true,
         false,
         {"Art A1|A1|2.00|10.00|24.20|400.00|4|0|3", "Art A2|A2|1.00|5.00|6.05|400.00|4|3|3",
          "Art ABONO|ABONO|-1.00|2.00|-2.42|400.00|4|0|3"}},
        {"tactil sin abono",
         false,
         true,
         {"T00010 ***RECUPERADO***|||||400.00|4|0|3", "Art A1|A1|2.00|10.00|24.20|400.00|4|0|3",
          "Art A2|A2|1.00|5.00|6.05|400.00|4|3|3"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // Reabre adds rows to Tickets, so each case starts from an empty work table.
        empresa.ejecuta("delete from Tickets");
        d.Textil = c.textil;
        d.PantallaTactil = c.tactil;
        const TResultadoReapertura r = ReaperturaTicket::Reabre(db(), "T00010", periodo, d);
        EXPECT_FALSE(r.Cerrado);
        EXPECT_EQ(r.Documento, 400);
        // The ticket is dated 4 March, which the Borrados test below shows as 04/03; here it reads
        // day then month.
        EXPECT_EQ(r.FechaTicketRecuperado, "0403");
        EXPECT_EQ(Junta(Trabajo()), Junta(c.lineas));
    }
    // The charge amounts are cleared, the document itself is not touched.
    EXPECT_EQ(Filas("select Ticket, Entrega, Devuelta, ACuenta from CabVentas where Documento = 400"),
              QStringList{"T00010|0.00|0.00|0.00"});
    // Reopening only copies: the three sale lines stay in LinVentas until the next charge rewrites
    // them.
    EXPECT_EQ(empresa.numero("select count(*) from LinVentas where Documento = 400"), 3);

    // A ticket made only of credit lines comes back empty on a touch station: no marker either.
    Cabecera(401, "T00011", QString(), 3);
    Linea(44, 401, "ABONO", -1, 2);
    empresa.ejecuta("delete from Tickets");
    // PantallaTactil is still true from the last loop case, so the lone credit line is dropped.
    // That leaves no article line, and so no marker either.
    EXPECT_EQ(ReaperturaTicket::Reabre(db(), "T00011", periodo, d).Lineas, 0);
    EXPECT_TRUE(Trabajo().isEmpty());
    // An unknown number copies nothing and clears nothing.
    EXPECT_EQ(ReaperturaTicket::Reabre(db(), "T09999", periodo, d).Documento, 0);
    EXPECT_TRUE(Trabajo().isEmpty());
}

TEST_F(EmpresaVidaReapertura, ElCobroReescribeElMismoDocumentoConSuNumero) {
    ASSERT_EQ(ReaperturaTicket::Reabre(db(), "T00010", periodo, d).Lineas, 3);
    // The cashier sells one more A1 and drops the credit line.
    empresa.ejecuta(
        "update Tickets set Unidades = 3, Importe = 30, CuotaIva = 6.3, Total = 36.3 where Articulo = 'A1'");
    empresa.ejecuta("delete from Tickets where Articulo = 'ABONO'");
    TTicketAbierto t;
    t.DocumentoActual = 500;
    // Periodo holds the year, so the charge is dated 4 March of that year at noon.
    t.FechaHoraTicket = QDateTime(QDate(periodo.toInt(), 3, 4), QTime(12, 0));
    TCobroTicket cobro;
    cobro.FormaPagoCobro = 2;
    cobro.EntregaCobro = 50;
    // The work lines carry Recuperado 400, so the charge rewrites document 400 and keeps its
    // number, even though DocumentoActual is 500.
    const TTicketGrabado g = EscrituraTicket::GrabaTicket(db(), pruebas::PuestoPrueba(periodo), t, cobro);
    EXPECT_EQ(g.TicketActual, "T00010");
    EXPECT_EQ(g.DocumentosGrabados, QStringList{"400"});
    // In place: one header still, the same number, the new lines; the work table empty.
    EXPECT_EQ(Filas("select Documento, Ticket from CabVentas where Ticket = 'T00010'"), QStringList{"400.00|T00010"});
    EXPECT_EQ(Filas("select Articulo, Unidades from LinVentas where Documento = 400 order by Articulo"),
              (QStringList{"A1|3.00", "A2|1.00"}));
    EXPECT_EQ(empresa.numero("select count(*) from Tickets"), 0);
    // A single header proves that no new document was created next to the rewritten one.
    EXPECT_EQ(empresa.numero("select count(*) from CabVentas"), 1);
}

TEST_F(EmpresaVidaReapertura, FacturadoOCerradoNiSeRecuperaNiSeBorra) {
    const struct {
        const char* caso;
        const char* sql;
    } casos[] = {
        {"facturado", "update CabVentas set Factura = 'F00001' where Documento = 400"},
        {"cerrado", "update TotVentas set DocumentoCerrado = 'Si' where Documento = 400"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // Both flags are reset before each case, so only the case's own update makes the ticket
        // closed.
        empresa.ejecuta("update CabVentas set Factura = null where Documento = 400");
        empresa.ejecuta("update TotVentas set DocumentoCerrado = 'No' where Documento = 400");
        empresa.ejecuta(c.sql);
        EXPECT_TRUE(ReaperturaTicket::LeeCabecera(db(), "T00010", periodo).Cerrado());
        EXPECT_TRUE(ReaperturaTicket::Reabre(db(), "T00010", periodo, d).Cerrado);
        // Arguments 7 and 3 are the user and till that the Borrados test below finds in IUsuario
        // and Caja. A closed ticket is refused.
        EXPECT_EQ(BorradoTicket::Borra(db(), 400, 7, 3, QDateTime::currentDateTime()), ResultadoBorrado::Cerrado);
        EXPECT_EQ(empresa.numero("select count(*) from Tickets"), 0);
        // The amount on account is untouched, unlike a reopen of an open ticket, which clears it
        // to 0.
        EXPECT_EQ(Filas("select ACuenta from CabVentas where Documento = 400"), QStringList{"39.60"});
        EXPECT_EQ(empresa.numero("select count(*) from LinVentas where Documento = 400"), 3);
        EXPECT_EQ(empresa.numero("select count(*) from Borrados"), 0);
    }
}

TEST_F(EmpresaVidaReapertura, BorradoDeTicketYDeLineasEnElRegistro) {
    // The total is read before deletion because the log row for the whole ticket records it as its
    // Precio.
    const double total = empresa.numero("select TotalIvaIncluido from TotVentas where Documento = 400");
    const QDateTime ahora(QDate(periodo.toInt(), 3, 5), QTime(10, 30));
    EXPECT_EQ(BorradoTicket::Borra(db(), 400, 7, 3, ahora), ResultadoBorrado::Borrado);
    // A second deletion of the same document finds nothing and reports NoExiste rather than
    // failing.
    EXPECT_EQ(BorradoTicket::Borra(db(), 400, 7, 3, ahora), ResultadoBorrado::NoExiste);
    EXPECT_EQ(empresa.numero("select count(*) from CabVentas where Documento = 400"), 0);
    EXPECT_EQ(empresa.numero("select count(*) from LinVentas where Documento = 400"), 0);
    EXPECT_EQ(empresa.numero("select count(*) from TotVentas where Documento = 400"), 0);

    // A line brought back from a written ticket names it; an ordinary one does not.
    Cabecera(402, "T00012", QString(), 3);
    Linea(45, 402, "A1", 1, 10);
    TLineaTicket recuperada;
    // PonLinea stores 3 units at 10 net, which gives a total of 36.30, and returns the key that
    // QuitaUnidad uses to find the row.
    recuperada.Primario = pruebas::PonLinea(empresa, 500, {"A1", "Art A1", 3, 10});
    recuperada.Articulo = "A1";
    recuperada.Denominacion = "Art A1";
    recuperada.PrecioIvaIncluido = 12.1;
    recuperada.Descuento = 5;
    recuperada.Recuperado = 402;
    recuperada.Unidades = 2;
    recuperada.Importe = 20;
    recuperada.CuotaIva = 4.2;
    recuperada.Total = 24.2;
    recuperada.TotalIvaIncluido = 24.2;
    BorradoTicket::QuitaUnidad(db(), recuperada, 7, 3, ahora);
    // The row now holds the 2 units and 24.20 carried by the struct, down from 3 units and 36.30.
    EXPECT_EQ(Filas("select Unidades, Total from Tickets"), QStringList{"2.00|24.20"});
    TLineaTicket suelta;
    suelta.Primario = pruebas::PonLinea(empresa, 500, {"A2", "Art A2", 1.5, 4});
    suelta.Articulo = "A2";
    suelta.Denominacion = "Art A2";
    suelta.PrecioIvaIncluido = 4.84;
    // This line has no Recuperado, so its log row leaves FechaDoc and Ticket empty, and it is
    // removed from Tickets.
    BorradoTicket::BorraLinea(db(), suelta, true, 7, 3, ahora);
    TLineaTicket marcador;
    marcador.Primario = pruebas::PonLinea(empresa, 500, {"", "T00012 ***RECUPERADO***", 0, 0});
    marcador.Denominacion = "T00012 ***RECUPERADO***";
    BorradoTicket::BorraLinea(db(), marcador, true, 7, 3, ahora);  // never deleted
    // The two rows left are the reduced recovered line and the marker, and the marker gets no
    // Borrados row.
    EXPECT_EQ(empresa.numero("select count(*) from Tickets"), 2);

    // Three log rows: the whole ticket (no article, Precio = total), one unit of the recovered
    // line naming T00012 with its 5 discount, and the loose line. Dates are formatted dd/mm/yy.
    EXPECT_EQ(Junta(Filas("select Naturaleza, FechaDoc, Ticket, Factura, IUsuario, FechaBorrado, Caja, Articulo, "
                          "Denominacion, Unidades, Precio, Descuento from Borrados order by Primario")),
              Junta(QStringList{
                  QString("|04/03/%1|T00010||7|05/03/%1 10:30:00|3|||1.00|%2|0.00")
                      .arg(periodo.right(2))
                      .arg(total, 0, 'f', 2),
                  QString("|04/03/%1|T00012||7|05/03/%1 10:30:00|3|A1|Art A1|1.00|12.10|5.00").arg(periodo.right(2)),
                  QString("||||7|05/03/%1 10:30:00|3|A2|Art A2|1.00|4.84|0.00").arg(periodo.right(2))}));
}

TEST_F(EmpresaVidaReapertura, PasosDeCadaPuestoConYSinClave) {
    const struct {
        bool textil, tactil, clave;
        bool pide, teclado, pregunta;
    } casos[] = {
        {false, false, false, false, false, true}, {false, false, true, true, false, true},
        {true, false, false, false, false, true},  {true, false, true, true, false, true},
        {false, true, false, false, false, true},  {false, true, true, true, true, false},
        {true, true, true, true, false, true},  // a textile shop on a touch screen: one dialog, the textile one
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(QString("textil %1 tactil %2 clave %3").arg(c.textil).arg(c.tactil).arg(c.clave).toStdString());
        // In every case PideClave follows the key flag. Only a non-textile touch station with a
        // key uses the touch keypad and skips the question.
        const TPasosBorrado p = BorradoTicket::Pasos(BorradoTicket::Puesto(c.textil, c.tactil), c.clave);
        EXPECT_EQ(p.PideClave, c.pide);
        EXPECT_EQ(p.TecladoTactil, c.teclado);
        EXPECT_EQ(p.Pregunta, c.pregunta);
    }
}

TEST_F(EmpresaVidaReapertura, RespuestaAlTerminalDeMano) {
    std::vector<TMensajePDA> pendientes{{"Mesa 4", 12}, {"Mesa 7", 13}, {"Mesa 4", 14}};
    // The label must match with the same case, so a lowercase "mesa 4" matches nothing and nothing
    // is sent.
    EXPECT_FALSE(MensajesPDA::Responde(db(), pendientes, "mesa 4", 7));  // exactly the label
    EXPECT_TRUE(MensajesPDA::Responde(db(), pendientes, "Mesa 4", 7));
    // Only the first "Mesa 4" entry (origin 12) is answered and removed; the later one with origin
    // 14 stays pending.
    EXPECT_EQ(pendientes.size(), 2u);
    EXPECT_EQ(pendientes.front().Origen, 13);
    EXPECT_EQ(pendientes.back().Origen, 14);
    EXPECT_EQ(Filas("select Origen, Destino, NemoTecnico, Leido, NombreOrigen, NombreDestino, Mensaje, Ordenador "
                    "from Mensajes"),
              QStringList{"7|12|Mesa 4|||||Ba"});
}

TEST_F(EmpresaVidaReapertura, TicketTactilSumadoPorArticuloYPrecio) {
    Cabecera(403, "T00013");
    Linea(50, 403, "A1", 1, 10);
    Linea(51, 403, "A1", 2, 10);
    Linea(52, 403, "A1", 1, 12);   // another price: a line of its own
    Linea(53, 403, "A2", 1, 0);    // price 0: left out
    Linea(54, 403, "ACTA", 1, 3);  // sold and returned in full: left out
    Linea(55, 403, "ACTA", -1, 3);
    QStringList filas;
    // Statement runs inside the guard's transaction, which is committed after the statement is
    // closed.
    fb::TransactionGuard g(db());
    fb::Statement s(&db(), &g.transaction());
    AsignaSentencia(s, ImpresionTicket::ConsultaLineasPorArticulo(modulos->DMFactu(), "T00013", periodo, false));
    for (s.execQuery(); !s.eof(); s.next())
        filas << QString("%1|%2|%3")
                     .arg(s.field(QStringLiteral("Articulo")).asString().trimmed())
                     .arg(s.field(QStringLiteral("TotalUnidades")).asDouble())
                     .arg(s.field(QStringLiteral("Precio")).asDouble());
    s.close();
    g.commit();
    // The query's row order is not part of the check, so rows are sorted first.
    filas.sort();
    // The two A1 lines at 10 add up to 1 + 2 = 3 units, while the A1 line at 12 stays a row of its
    // own.
    EXPECT_EQ(filas, (QStringList{"A1|1|12", "A1|3|10"}));
}

}  // namespace
