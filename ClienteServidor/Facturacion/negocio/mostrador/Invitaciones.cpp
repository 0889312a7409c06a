/*
 * Gives away one unit of a counter ticket line inside a single write transaction. Invita reads the
 * line with Lee, checks the marker, night-hour, already-invited and unit rules, then moves a unit
 * into the invitation line of the same document, article and table: LineaInvitacion finds it,
 * SumaUnidad adds to it, or a new zero-priced line is inserted. Each changed line is recalculated
 * with LineaTicket::CalculaLinea before Graba writes it. The guard is committed only on the paths
 * that wrote, and the destination key is handed back only after that commit.
 */
#include "ClienteServidor/Facturacion/negocio/mostrador/Invitaciones.h"

#include <QStringList>

#include "ClienteServidor/Facturacion/negocio/comun/ColumnasConsulta.h"
#include "ClienteServidor/Facturacion/negocio/mostrador/EscrituraTicket.h"
#include "ClienteServidor/Facturacion/negocio/mostrador/LineaTrabajoTicket.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace Invitaciones {

namespace {

struct LineaInvitada {
    TLineaTicket Linea;
    QString Invitacion;
    int Comensales = 0;
    bool Existe = false;
};

// Reads the line by key. Existe stays false when no row matches, and then Linea keeps its
// defaults. Text columns are trimmed, so a comparison such as Invitacion == "Si" is not affected
// by padding.
LineaInvitada Lee(fb::Transaction& t, double Primario) {
    fb::Statement s(t.database(), &t);
    s.setSql(QStringList{
        QStringLiteral("select Documento, Articulo, Denominacion, Unidades, Precio, Descuento, Canon, Iva,"),
        QStringLiteral("  PrecioIvaIncluido, Mesa, Caja, Invitacion, Comensales, TipoIva, Tarifa from Tickets"),
        QStringLiteral(" where Primario = :InPrimario")});
    s.param(QStringLiteral("InPrimario")).setDouble(Primario);
    s.execQuery();
    LineaInvitada r;
    if (!s.eof()) {
        TLineaTicket& l = r.Linea;
        l.Primario = Primario;
        l.Documento = filas::Numero(s, 0);
        l.Articulo = s.field(1).asString().trimmed();
        l.Denominacion = s.field(2).asString().trimmed();
        l.Unidades = filas::Numero(s, 3);
        l.Precio = filas::Numero(s, 4);
        l.Descuento = filas::Numero(s, 5);
        l.Canon = filas::Numero(s, 6);
        l.Iva = filas::Numero(s, 7);
        l.PrecioIvaIncluido = filas::Numero(s, 8);
        l.Mesa = int(filas::Numero(s, 9));
        l.Caja = int(filas::Numero(s, 10));
        r.Invitacion = s.field(11).asString().trimmed();
        r.Comensales = int(filas::Numero(s, 12));
        l.TipoIva = s.field(13).asString().trimmed();
        l.Tarifa = s.field(14).asString().trimmed();
        r.Existe = true;
    }
    s.close();
    return r;
}

// Only units and prices are copied by hand. LineasTrabajo::PonImportes fills in the rest of the
// change from the recalculated line, so the line must go through CalculaLinea first.
void Graba(fb::Transaction& t, const TLineaTicket& l) {
    TLineaTrabajo cambios;
    cambios.Unidades = l.Unidades;
    cambios.Precio = l.Precio;
    cambios.PrecioIvaIncluido = l.PrecioIvaIncluido;
    LineasTrabajo::PonImportes(cambios, l);
    LineasTrabajo::Actualiza(t, l.Primario, cambios);
}

// The invitation line of the article at the line's table in the same ticket; 0 when none.
double LineaInvitacion(fb::Transaction& t, const TLineaTicket& l) {
    // The line's own key is excluded, so a line is never found as its own invitation target. When
    // several lines match, the lowest Primario wins.
    fb::Statement s(t.database(), &t);
    s.setSql(QStringList{QStringLiteral("select Primario from Tickets"),
                         QStringLiteral(" where Documento = :InDocumento"),
                         QStringLiteral("   and Articulo = :InArticulo"), QStringLiteral("   and z(Mesa) = :InMesa"),
                         QStringLiteral("   and TrimM( Invitacion ) = 'Si'"),
                         QStringLiteral("   and Primario <> :InPrimario"), QStringLiteral(" order by Primario")});
    s.param(QStringLiteral("InDocumento")).setDouble(l.Documento);
    s.param(QStringLiteral("InArticulo")).setString(l.Articulo);
    s.param(QStringLiteral("InMesa")).setInteger(l.Mesa);
    s.param(QStringLiteral("InPrimario")).setDouble(l.Primario);
    s.execQuery();
    const double p = s.eof() ? 0 : s.field(0).asDouble();
    s.close();
    return p;
}

// Adds one unit to an existing invitation line and recalculates its amounts before writing, all in
// the caller's transaction.
void SumaUnidad(fb::Transaction& t, double Primario) {
    LineaInvitada i = Lee(t, Primario);
    i.Linea.Unidades += 1;
    LineaTicket::CalculaLinea(i.Linea);
    Graba(t, i.Linea);
}

}  // namespace

// A Hora of 0 switches the rule off. With Hora 22, 23:30 and 06:59 are night, and 07:00 is not.
bool HoraNocturna(const QDateTime& Momento, int Hora) {
    if (Hora == 0) return false;
    const int h = Momento.time().hour();
    return h >= Hora || h < 7;
}

TInvitacion Invita(fb::Attachment& db, const TIdentidadTicket& Id, double Primario, const QDateTime& Momento, int Hora,
                   const TReglasPrecio& Reglas, double* Destino) {
    // Checked before opening a transaction, so a missing key costs no database work.
    if (Primario == 0) return TInvitacion::Nada;
    fb::TransactionGuard g(db);
    fb::Transaction& t = g.transaction();
    LineaInvitada i = Lee(t, Primario);
    if (!i.Existe) return TInvitacion::Nada;
    TLineaTicket& l = i.Linea;
    // Lines that stand for documents are never given away.
    for (const char* marca : {"Ticket", "Factura", "Albaran"})
        if (l.Denominacion.contains(QLatin1String(marca), Qt::CaseInsensitive)) return TInvitacion::Nada;
    // This check comes after the marker rule and before the already-invited rule. A marker line
    // still answers Nada at night, and an invitation line answers NoPermitida at night.
    if (HoraNocturna(Momento, Hora)) return TInvitacion::NoPermitida;
    if (i.Invitacion == QLatin1String("Si") || l.Unidades == 0) return TInvitacion::Nada;

    // Example: a line of 3 units is left with 2, and the unit goes to the invitation line, either
    // one more unit on an existing line or a new line of 1 unit.
    if (l.Unidades > 1) {
        TArticuloTicket a;
        const double existente = LineaInvitacion(t, l);
        // The article is looked up before anything is written, and only when a new invitation line
        // has to be built. The lookup is needed to price and tax that new line.
        if (existente == 0) a = LineaTicket::BuscaArticulo(db, l.Articulo, Reglas.Periodo, 0, 0);
        l.Unidades -= 1;
        LineaTicket::CalculaLinea(l);
        Graba(t, l);
        double destino = existente;
        if (existente != 0) {
            SumaUnidad(t, existente);
        } else {
            TLineaTicket n;
            n.Articulo = l.Articulo;
            n.Denominacion = l.Denominacion;
            n.Unidades = 1;
            if (a.Encontrado) LineaTicket::AplicaArticulo(n, a, Reglas);
            // AplicaArticulo may have set a tariff price, so the price is zeroed afterwards. The
            // new line keeps the article's tariff, discount and VAT but costs nothing.
            n.Precio = 0;
            n.PrecioIvaIncluido = 0;
            LineaTicket::CalculaLinea(n);
            TLineaTrabajo w;
            w.Primario = EscrituraTicket::NuevaClaveTicket(t);
            w.Documento = l.Documento;
            w.Articulo = n.Articulo;
            w.Denominacion = n.Denominacion.left(50);
            w.Unidades = 1;
            w.Tarifa = n.Tarifa;
            w.Precio = 0;
            w.Descuento = n.Descuento;
            w.Iva = n.Iva;
            if (!n.TipoIva.isEmpty()) w.TipoIva = n.TipoIva;
            LineasTrabajo::PonImportes(w, n);
            w.PrecioIvaIncluido = 0;
            w.Mesa = l.Mesa;
            // A line without a till of its own takes the ticket identity's till.
            w.Caja = l.Caja != 0 ? l.Caja : Id.Caja;
            w.Comensales = i.Comensales;
            w.Invitacion = QStringLiteral("Si");
            destino = LineasTrabajo::Inserta(t, w);
        }
        // Destino is written only after the commit, so the caller never gets a key from work that
        // was not committed.
        g.commit();
        if (Destino) *Destino = destino;
        return TInvitacion::Invitada;
    }

    // Fractions and returns are not given away.
    if (l.Unidades != 1) return TInvitacion::Nada;
    // A single unit goes to price 0, and into the invitation line when there is one.
    l.Precio = 0;
    l.PrecioIvaIncluido = 0;
    LineaTicket::CalculaLinea(l);
    Graba(t, l);
    double destino = Primario;
    // The lookup runs after the write. It cannot return this line, because its own key is excluded
    // and its Invitacion is not "Si", as checked above.
    const double existente = LineaInvitacion(t, l);
    if (existente != 0) {
        SumaUnidad(t, existente);
        // The zero-priced line is deleted only when it has an article. Otherwise it stays in the
        // ticket at price 0, and the invitation line still gains the unit.
        if (!l.Articulo.isEmpty()) {
            fb::Statement s(&db, &t);
            s.setSql(QStringLiteral("delete from Tickets where Primario = :InPrimario"));
            s.param(QStringLiteral("InPrimario")).setDouble(Primario);
            s.execQuery();
        }
        destino = existente;
    }
    g.commit();
    if (Destino) *Destino = destino;
    return TInvitacion::PrecioCero;
}

}  // namespace Invitaciones
