/*
 * Brings a written counter ticket back as work lines of the open ticket. Cabecera copies the
 * stored header into a TCabeceraReabierta, and LeeLineas reads the document's sales lines joined
 * to their articles. Reabre rereads the header and refuses a closed one, calls
 * DocumentosVentas::AnulaEntregas, and then writes a marker line plus one work line per copied
 * line. All of these writes go through a single LineasTrabajo::Escritor inside one
 * TransactionGuard that is committed at the end. BorraRecuperados removes a till's reopened rows
 * from Tickets, and DejaCobrado drops a marker row and settles the written ticket with its stored
 * total.
 */
#include "ClienteServidor/Facturacion/negocio/mostrador/ReaperturaTicket.h"

#include <QStringList>
#include <vector>

#include "ClienteServidor/Facturacion/datamodules/modulos/LineasFactu.h"
#include "ClienteServidor/Facturacion/negocio/comun/ColumnasConsulta.h"
#include "ClienteServidor/Facturacion/negocio/comun/RegistroNegocio.h"
#include "ClienteServidor/Facturacion/negocio/mostrador/EscrituraTicket.h"
#include "ClienteServidor/Facturacion/negocio/mostrador/LineaTicket.h"
#include "ClienteServidor/Facturacion/negocio/mostrador/LineaTrabajoTicket.h"
#include "ClienteServidor/Facturacion/negocio/mostrador/TicketAbierto.h"
#include "ClienteServidor/Facturacion/negocio/ventas/CabecerasTicket.h"
#include "ClienteServidor/Facturacion/negocio/ventas/DocumentosVentas.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/db/Attachment.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/Transaction.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace {

using filas::Numero;
using filas::Texto;

// Copies only the fields the reopening needs. When CabecerasTicket::Lee finds nothing, the result
// keeps its defaults: Existe is false, Documento is 0 and Cerrado() is false.
TCabeceraReabierta Cabecera(fb::Transaction& tr, const QString& Ticket, const QString& Periodo) {
    TCabeceraReabierta c;
    if (const std::optional<CabecerasTicket::TCabeceraTicket> l = CabecerasTicket::Lee(tr, Ticket, Periodo)) {
        c.Existe = true;
        c.Documento = l->Documento;
        c.DocumentoCerrado = l->DocumentoCerrado;
        c.Ticket = l->Ticket;
        c.Factura = l->Factura;
        c.Comensales = l->Comensales;
        c.FormaPago = l->FormaPago;
        c.FechaDocumento = l->FechaDocumento;
        c.Chico = l->Chico;
    }
    return c;
}

struct LineaCopiada {
    QString Articulo, Tarifa, Denominacion, TipoIva, Talla, Color, Texto;
    double Unidades = 0, Precio = 0, Descuento = 0, Canon = 0, Iva = 0, PrecioIvaIncluido = 0, TotalIvaIncluido = 0;
    qint32 OrdenPlato = 0, Operario = 0;
};

// The lines of the document whose article still exists, with the article's dish order.
std::vector<LineaCopiada> LeeLineas(fb::Transaction& tr, double Documento) {
    fb::Statement s(tr.database(), &tr);
    // The inner join drops any line whose Articulo has no row in Articulos, and ordering by
    // L.Primario keeps the copies in Primario order.
    s.setSql(QStringList{
        QStringLiteral("select L.Articulo, L.Unidades, L.Tarifa, L.Precio, L.Descuento, L.Canon, L.Iva, L.TipoIva,"),
        QStringLiteral("       L.Denominacion, L.PrecioIvaIncluido, L.Talla, L.Color, L.TotalIvaIncluido,"),
        QStringLiteral("       L.Texto, L.Operario, A.Estadistica"),
        QStringLiteral("  from LinVentas L join Articulos A on A.CodigoArticulos = L.Articulo"),
        QStringLiteral(" where L.Documento = :InDocumento"), QStringLiteral(" order by L.Primario")});
    s.param(QStringLiteral("InDocumento")).setDouble(Documento);
    std::vector<LineaCopiada> r;
    for (s.execQuery(); !s.eof(); s.next()) {
        LineaCopiada l;
        l.Articulo = Texto(s.field(0));
        l.Unidades = Numero(s.field(1));
        l.Tarifa = Texto(s.field(2));
        l.Precio = Numero(s.field(3));
        l.Descuento = Numero(s.field(4));
        l.Canon = Numero(s.field(5));
        l.Iva = Numero(s.field(6));
        l.TipoIva = Texto(s.field(7));
        l.Denominacion = Texto(s.field(8));
        l.PrecioIvaIncluido = Numero(s.field(9));
        l.Talla = Texto(s.field(10));
        l.Color = Texto(s.field(11));
        l.TotalIvaIncluido = Numero(s.field(12));
        l.Texto = Texto(s.field(13));
        l.Operario = qint32(Numero(s.field(14)));
        l.OrdenPlato = FuncionesTexto::TextoToEntero(Texto(s.field(15)));
        r.push_back(std::move(l));
    }
    s.close();
    return r;
}

}  // namespace

// The DocumentoCerrado test ignores case, so "SI" or "si" also counts as closed, and any non-empty
// Factura closes the ticket whatever DocumentoCerrado says.
bool TCabeceraReabierta::Cerrado() const {
    return !Factura.isEmpty() || DocumentoCerrado.compare(QLatin1String("Si"), Qt::CaseInsensitive) == 0;
}

namespace ReaperturaTicket {

// Reads in a transaction of its own and commits it. Reabre does not trust this result; it reads
// the header again inside its writing transaction.
TCabeceraReabierta LeeCabecera(fb::Attachment& db, const QString& Ticket, const QString& Periodo) {
    fb::TransactionGuard g(db);
    TCabeceraReabierta c = Cabecera(g.transaction(), Ticket, Periodo);
    g.commit();
    return c;
}

// The ticket is trimmed before the mark is appended and the whole text is cut to 23 characters, so
// a long ticket number can cut the mark short.
QString TextoMarcador(const QString& Ticket) {
    return (Ticket.trimmed() + QLatin1Char(' ') + TicketAbierto::kMarcaRecuperado).left(23);
}

TResultadoReapertura Reabre(fb::Attachment& db, const QString& Ticket, const QString& Periodo,
                            const TDestinoReapertura& d) {
    TResultadoReapertura r;
    fb::TransactionGuard g(db);
    fb::Transaction& tr = g.transaction();
    // Read again under the writing: another till may have invoiced it since it was asked.
    const TCabeceraReabierta c = Cabecera(tr, Ticket, Periodo);
    // Returns before the commit, so none of the rest runs: AnulaEntregas is not called and no line
    // is written.
    if (c.Cerrado()) {
        r.Cerrado = true;
        return r;
    }
    r.Documento = c.Documento;
    r.Comensales = c.Comensales;
    // Only the slashes go: a FechaDocumento of "12/05/2024" becomes "12052024".
    r.FechaTicketRecuperado = QString(c.FechaDocumento).remove(QLatin1Char('/'));
    // Uses the stored number c.Ticket, and only when the header exists. An unknown ticket goes on
    // with no lines and its transaction is still committed.
    if (c.Existe) DocumentosVentas::AnulaEntregas(tr, c.Ticket, Periodo);
    const std::vector<LineaCopiada> lineas = c.Existe ? LeeLineas(tr, c.Documento) : std::vector<LineaCopiada>();
    const LineasFactu::TAjustesLinea ajustes = LineaTicket::AjustesTrabajo();
    // Every work line, the marker included, starts from these values, so each carries the reopened
    // document in Recuperado along with the destination's table, till and account.
    auto comunes = [&] {
        TLineaTrabajo w;
        w.Documento = d.DocumentoActual;
        w.Recuperado = c.Documento;
        w.Comensales = c.Comensales;
        w.Chico = c.Chico;
        w.Mesa = d.Mesa;
        w.Caja = d.Caja;
        w.Cuenta = d.Cuenta;
        return w;
    };
    LineasTrabajo::Escritor escritor(tr);
    // With Textil the marker counts as already written. Otherwise it is written just before the
    // first line that passes the filter, so a ticket whose lines are all skipped gets no marker
    // and Lineas stays 0.
    bool marcador = d.Textil;
    for (const LineaCopiada& l : lineas) {
        // On a touch screen, lines of the credit or discount article are not copied. The
        // configured codes are trimmed but the line's code is not, and an empty Articulo never
        // matches.
        if (d.PantallaTactil && !l.Articulo.isEmpty() &&
            (l.Articulo == d.ArticuloAbono.trimmed() || l.Articulo == d.ArticuloDescuento.trimmed()))
            continue;
        if (!marcador) {
            TLineaTrabajo m = comunes();
            m.Denominacion = TextoMarcador(c.Ticket);
            m.OrdenPlato = 0;
            escritor.Inserta(m);
            marcador = true;
        }
        // The amounts as the work table's own recompute gives them.
        const LineasFactu::TLineaImportes i = LineaTicket::ImportesTrabajo(l, ajustes);
        TLineaTrabajo w = comunes();
        // Texts are cut to fixed lengths before insertion, so an over-long value is shortened
        // rather than refused.
        w.Articulo = l.Articulo.left(20);
        w.Denominacion = l.Denominacion.left(50);
        w.Unidades = l.Unidades;
        w.Tarifa = l.Tarifa.left(10);
        w.Precio = l.Precio;
        w.Descuento = l.Descuento;
        w.Canon = l.Canon;
        w.Iva = l.Iva;
        w.TipoIva = l.TipoIva.left(2);
        w.PrecioIvaIncluido = l.PrecioIvaIncluido;
        w.Talla = l.Talla.left(10);
        w.Color = l.Color.left(10);
        LineasTrabajo::PonImportes(w, i);
        w.OrdenPlato = l.OrdenPlato;
        // Only with Peluqueria do the line's text go into Complemento1 (30 characters at most) and
        // its operator into Usuario; otherwise both keep the values from comunes().
        if (d.Peluqueria) {
            w.Complemento1 = l.Texto.left(30);
            w.Usuario = l.Operario;
        }
        escritor.Inserta(w);
        ++r.Lineas;
    }
    // The log line is written only after the commit returns.
    g.commit();
    qCInfo(lcNegocio, "Ticket %s recuperado: %d lineas del documento %.0f", qUtf8Printable(Ticket.trimmed()), r.Lineas,
           r.Documento);
    return r;
}

// Deletes from Tickets every row of till Caja with a non-zero Recuperado, in one committed
// transaction. Returns how many rows went, 0 when there were none.
int BorraRecuperados(fb::Attachment& db, qint32 Caja) {
    fb::TransactionGuard g(db);
    fb::Statement s(&db, &g.transaction());
    s.setSql(QStringList{QStringLiteral("delete from Tickets"), QStringLiteral(" where z( Recuperado ) <> 0"),
                         QStringLiteral("   and z( Caja ) = :InCaja")});
    s.param(QStringLiteral("InCaja")).setInteger(Caja);
    s.execQuery();
    const int filas = int(s.rowsAffected());
    g.commit();
    return filas;
}

void DejaCobrado(fb::Attachment& db, double PrimarioMarcador, const QString& Ticket, const QString& Periodo,
                 bool IvaIncluido) {
    fb::TransactionGuard g(db);
    fb::Statement s(&db, &g.transaction());
    s.setSql(QStringList{QStringLiteral("delete from Tickets where Primario = :InPrimario")});
    s.param(QStringLiteral("InPrimario")).setDouble(PrimarioMarcador);
    // The marker row goes first, in the same transaction as the total lookup and
    // CabecerasTicket::DejaCobrado, so when the ticket is not found the throw comes before the
    // commit.
    s.execQuery();
    s.close();
    // IvaIncluido picks TotVentas.TotalIvaIncluido, otherwise Totales. The ticket is matched
    // trimmed.
    s.setSql(QStringList{IvaIncluido ? QStringLiteral("select TV.TotalIvaIncluido as Importe")
                                     : QStringLiteral("select TV.Totales as Importe"),
                         QStringLiteral("  from TotVentas TV, CabVentas CV"),
                         QStringLiteral(" where CV.Ticket = :InTicket"),
                         QStringLiteral("   and CV.Periodo = :InPeriodo"),
                         QStringLiteral("   and CV.Documento = TV.Documento")});
    s.param(QStringLiteral("InTicket")).setString(Ticket.trimmed());
    s.param(QStringLiteral("InPeriodo")).setString(Periodo);
    s.execQuery();
    // When several headers share the ticket and period, only the first row read supplies the
    // amount.
    if (s.eof()) throw fb::Error(QStringLiteral("No Existe el Ticket %1 en el Periodo %2 ...").arg(Ticket, Periodo));
    const double importe = Numero(s.field(0));
    s.close();
    CabecerasTicket::DejaCobrado(g.transaction(), Ticket, Periodo, importe);
    g.commit();
}

}  // namespace ReaperturaTicket
