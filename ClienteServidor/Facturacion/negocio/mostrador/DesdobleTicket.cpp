/*
 * Moves a table ticket's units between Unidades, the part being paid, and RestaUnidades, the part
 * still pending. Every move goes through Mueve. It reads the line's units and prices, applies a
 * change to the two counts, works the amounts out again with LineaTicket::CalculaLinea and writes
 * units and amounts back with LineasTrabajo::Actualiza. Lineas returns a snapshot that
 * PasaUnidadResta and QuedanUnidades search. The moves do not update that snapshot, so callers
 * must read it again to see them. The remaining functions read the ticket for the exit check and
 * the page's buttons, and open the split ticket's payment line.
 */
#include "ClienteServidor/Facturacion/negocio/mostrador/DesdobleTicket.h"

#include <QStringList>
#include <algorithm>
#include <functional>

#include "ClienteServidor/Facturacion/negocio/comun/ColumnasConsulta.h"
#include "ClienteServidor/Facturacion/negocio/comun/TransaccionLectura.h"
#include "ClienteServidor/Facturacion/negocio/mostrador/LineaTicket.h"
#include "ClienteServidor/Facturacion/negocio/mostrador/LineaTrabajoTicket.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace DesdobleTicket {

namespace {

using negocio::kSoloLectura;

// The units of a line changed with its amounts worked out again, as posting a work line does.
void Mueve(fb::Transaction& t, double Primario, const std::function<void(double&, double&)>& Cambio) {
    // Runs on the caller's transaction, so a batch of moves commits together.
    fb::Statement s(t.database(), &t);
    s.setSql(QStringList{
        QStringLiteral("select Unidades, RestaUnidades, Precio, Descuento, Canon, PrecioIvaIncluido, Iva from Tickets"),
        QStringLiteral(" where Primario = :InPrimario")});
    s.param(QStringLiteral("InPrimario")).setDouble(Primario);
    s.execQuery();
    // A key with no row changes nothing.
    if (s.eof()) return;
    TLineaTicket l;
    l.Unidades = filas::Numero(s, 0);
    double resta = filas::Numero(s, 1);
    l.Precio = filas::Numero(s, 2);
    l.Descuento = filas::Numero(s, 3);
    l.Canon = filas::Numero(s, 4);
    l.PrecioIvaIncluido = filas::Numero(s, 5);
    l.Iva = filas::Numero(s, 6);
    s.close();
    // The change comes before CalculaLinea so the amounts follow the new units. Example: 3 units
    // with none pending, when set aside, become 0 units and 3 pending, and the amounts are worked
    // out for 0 units.
    Cambio(l.Unidades, resta);
    LineaTicket::CalculaLinea(l);
    TLineaTrabajo cambios;
    cambios.Unidades = l.Unidades;
    cambios.RestaUnidades = resta;
    LineasTrabajo::PonImportes(cambios, l);
    LineasTrabajo::Actualiza(t, Primario, cambios);
}

void MueveTodas(fb::Attachment& db, const std::vector<double>& Primarios, bool AResta) {
    // One transaction covers all the keys. If any move throws before the commit, none of them is
    // committed.
    fb::TransactionGuard g(db);
    for (double p : Primarios)
        Mueve(g.transaction(), p, [&](double& u, double& r) {
            if (AResta) {
                r = u;
                u = 0;
            } else {
                // Coming back from pending, 0 units with 3 pending become 3 units with 0 pending.
                u = r;
                r = 0;
            }
        });
    g.commit();
}

}  // namespace

std::vector<TLineaResta> Lineas(fb::Attachment& db, const TIdentidadTicket& id) {
    // The rows of the open ticket, by the same conditions as the screen's lines.
    fb::TransactionGuard t(db, kSoloLectura);
    fb::Statement s(&db, &t.transaction());
    s.setSql(TicketAbierto::SentenciaLineas(
        QStringLiteral("select Primario, Articulo, Mesa, Unidades, RestaUnidades from Tickets"), id));
    // AsignaTicket binds the parameters that SentenciaLineas's conditions use, so both calls must
    // take the same id.
    TicketAbierto::AsignaTicket(s, id);
    std::vector<TLineaResta> r;
    for (s.execQuery(); !s.eof(); s.next()) {
        TLineaResta l;
        l.Primario = s.field(0).asDouble();
        l.Articulo = s.field(1).asString().trimmed();
        // A null table or null unit count reads as 0.
        l.Mesa = s.field(2).isNull() ? 0 : s.field(2).asInteger();
        l.Unidades = s.field(3).isNull() ? 0 : s.field(3).asDouble();
        l.RestaUnidades = s.field(4).isNull() ? 0 : s.field(4).asDouble();
        r.push_back(l);
    }
    s.close();
    t.commit();
    return r;
}

void PasaUnidadesAResta(fb::Attachment& db, const std::vector<double>& Primarios) { MueveTodas(db, Primarios, true); }

void RecuperaUnidadesResta(fb::Attachment& db, const std::vector<double>& Primarios) {
    MueveTodas(db, Primarios, false);
}

double PasaUnidadResta(fb::Attachment& db, const std::vector<TLineaResta>& Lineas, const QString& Articulo, int Mesa) {
    // From the first line of the article at the table, forward to one with pending units.
    auto l = std::find_if(Lineas.begin(), Lineas.end(),
                          [&](const TLineaResta& x) { return x.Articulo == Articulo && x.Mesa == Mesa; });
    // The second search starts where the first stopped and checks only the article and the pending
    // units. If the article has no line at Mesa, both searches reach the end, and no transaction
    // is opened.
    l = std::find_if(l, Lineas.end(),
                     [&](const TLineaResta& x) { return x.Articulo == Articulo && x.RestaUnidades != 0; });
    if (l == Lineas.end()) return 0;
    fb::TransactionGuard g(db);
    Mueve(g.transaction(), l->Primario, [](double& u, double& r) {
        u += 1;
        // Moves one unit into the part paid, so 0 units with 3 pending become 1 and 2.
        r -= 1;
    });
    g.commit();
    // Lineas is left as it was, still showing the pending units from before this move.
    return l->Primario;
}

bool QuedanUnidades(const std::vector<TLineaResta>& Lineas, const QString& Articulo) {
    return std::any_of(Lineas.begin(), Lineas.end(),
                       [&](const TLineaResta& x) { return x.Articulo == Articulo && x.RestaUnidades != 0; });
}

bool PuedeSalir(fb::Attachment& db, const TIdentidadTicket& id) {
    fb::TransactionGuard t(db, kSoloLectura);
    fb::Statement s(&db, &t.transaction());
    s.setSql(QStringList{QStringLiteral("select Unidades from Tickets"), QStringLiteral("where Unidades <> 0"),
                         QStringLiteral("  and z(Caja) = :InCaja"), QStringLiteral("  and Mesa = :InMesa"),
                         QStringLiteral("  and Documento = :InDocumento"), QStringLiteral("order by Primario")});
    s.param(QStringLiteral("InCaja")).setInteger(id.Caja);
    s.param(QStringLiteral("InMesa")).setInteger(id.MesaActual);
    s.param(QStringLiteral("InDocumento")).setInteger(id.DocumentoActual);
    s.execQuery();
    // Only the first row by Primario with nonzero units decides. Positive units refuse leaving the
    // mode, while negative units or no row allow it.
    const bool pagando = !s.eof() && s.field(0).asDouble() > 0;
    s.close();
    t.commit();
    return !pagando;
}

std::vector<TArticuloResta> ArticulosResta(fb::Attachment& db, const TIdentidadTicket& id) {
    fb::TransactionGuard t(db, kSoloLectura);
    fb::Statement s(&db, &t.transaction());
    // The join leaves out ticket articles missing from Articulos. Distinct keeps each code and
    // name pair once.
    s.setSql(QStringList{QStringLiteral("select Distinct Ti.Articulo, Ar.Denominacion from Tickets Ti, Articulos Ar"),
                         QStringLiteral("where Mesa = :InMesa"), QStringLiteral("and Ti.Articulo = Ar.CodigoArticulos"),
                         QStringLiteral("and Ti.Documento = :InDocumento"),
                         QStringLiteral("and z(TI.Caja) = :InCaja")});
    s.param(QStringLiteral("InMesa")).setInteger(id.MesaActual);
    s.param(QStringLiteral("InDocumento")).setInteger(id.DocumentoActual);
    s.param(QStringLiteral("InCaja")).setInteger(id.Caja);
    std::vector<TArticuloResta> r;
    for (s.execQuery(); !s.eof(); s.next())
        r.push_back({s.field(0).asString().trimmed(), s.field(1).asString().trimmed()});
    s.close();
    t.commit();
    return r;
}

double AbreTicketDesdoblado(fb::Attachment& db, const TDestinoLinea& Destino, double Importe, const TTasasIva& Tasas) {
    fb::TransactionGuard g(db);
    // Writes the payment-change line for Importe with 1 unit, in its own transaction.
    const double primario = PagosMixtosTicket::LineaCambioFormaPago(g.transaction(), Destino, Importe, 1, Tasas);
    g.commit();
    return primario;
}

}  // namespace DesdobleTicket
