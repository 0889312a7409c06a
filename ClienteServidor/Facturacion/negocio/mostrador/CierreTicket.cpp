// The counter's closing: window, mixed payment, writing, charge update, further documents, printing.
#include "ClienteServidor/Facturacion/negocio/mostrador/CierreTicket.h"

#include "ClienteServidor/Facturacion/negocio/mostrador/Fidelizacion.h"

#include "ClienteServidor/Facturacion/negocio/comun/RegistroNegocio.h"
#include "ClienteServidor/Facturacion/negocio/mostrador/LineaTicket.h"
#include "ClienteServidor/Facturacion/negocio/mostrador/TicketAbierto.h"
#include "ClienteServidor/Facturacion/negocio/mostrador/ValesAnticipos.h"
#include "ClienteServidor/Facturacion/negocio/ventas/CabecerasTicket.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/db/Attachment.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"

const QString CierreTicket::kTicketIncorrecto = QStringLiteral(
    "Ticket INCORRECTO. Efectue primero la DEVOLUCIÓN, y haga NUEVO TICKET, recuperando la DEVOLUCIÓN despues ...");
// The prompt names 12% whatever discount the option holds.
const QString CierreTicket::kPideTarjeta = QStringLiteral(
    "     Pide el CARNET de Cliente, si lo tiene pasalo por el Lector de Código de Barras, \r"
    "                   saldrán los datos y aplicará el 12% de descuento\r"
    "Si no lo tiene ofrecelo, pulsa RETURN en Código de Barras y saldrá un número automático");

namespace {

// Builds the key of the open ticket's work lines for the TicketAbierto calls: its documents,
// table, cash account and till, with the station's modes; DescuentoTarjeta passes account 0.
TIdentidadTicket Identidad(const TTicketAbierto& t, const TPuestoTicket& p, const TOpcionesCierre& o, qint32 cuenta) {
    TIdentidadTicket id;
    id.DocumentoActual = qint64(t.DocumentoActual);
    id.DocumentoSegundo = qint64(t.DocumentoSegundo);
    id.MesaActual = t.Mesa;
    id.CuentaActual = cuenta;
    id.Caja = p.Caja;
    id.ModoMesas = o.MesasTactilCV;
    id.ModoBascula = o.BasculaTPV;
    id.PantallaTactil = o.PantallaTactilCV;
    return id;
}

// The charge as the window left it, written on the ticket: what it came to, the seller and the
// first method of a mixed payment.
double ActualizaCobro(fb::Transaction& tr, const TPuestoTicket& p, bool IvaIncluido, const TTicketGrabado& r,
                      const TCobroTicket& c) {
    fb::Statement s(tr.database(), &tr);
    s.setSql(QStringList{QStringLiteral("select Totales, TotalIvaIncluido from TotVentas"),
                         QStringLiteral(" where Documento = :InDocumento")});
    s.param(QStringLiteral("InDocumento")).setDouble(r.UltimoDocumento);
    s.execQuery();
    double cobrado = 0;
    if (!s.eof()) {
        // With prices including VAT the amount charged is TotalIvaIncluido, otherwise Totales; a
        // missing totals row or a null value gives 0.
        const fb::Value& v = s.field(IvaIncluido ? 1 : 0);
        cobrado = v.isNull() ? 0 : v.asDouble();
    }
    s.close();
    // A document written as an invoice or a note carries no ticket number: it is left as written.
    if (r.TipoUltimoDocumento != 5 || r.TicketActual.isEmpty()) return cobrado;
    // The seller is always written; the payment method is written only for a mixed payment, from
    // its first entry, and is otherwise left unset.
    CabecerasTicket::TCobroCabecera cobro{cobrado, c.VendedorTicket, std::nullopt};
    if (!c.PagosMixtos.empty()) cobro.FormaPago = c.PagosMixtos.front().FormaPago;
    CabecerasTicket::AnotaCobro(tr, CabecerasTicket::TCabecera::DeTicket(r.TicketActual, p.Periodo), cobro);
    return cobrado;
}

}  // namespace

// EImporte follows ImporteOfrecido: with ETotal 10 and ETotalIvaIncluido 12.1, 12.1 is offered
// when IvaIncluidoLV is set and 10 otherwise.
TPreparacionFin CierreTicket::Preparacion(const TSituacionCierre& s, bool Recuperado) const {
    TPreparacionFin f;
    f.EImporte = ImporteOfrecido(s.Totales);
    f.SoloTicket = Recuperado;
    f.Documento = s.Ticket.DocumentoActual;
    f.Mesa = s.Ticket.Mesa;
    f.Caja = puesto_.Caja;
    f.FormaPagoActiva = !opciones_.PantallaTactilCV;
    // With no change counted, the handed amount is preset to the amount offered and the payment
    // method is enabled even on a touch station; with exactly one seller that seller is taken.
    if (opciones_.SinCambioTPV) {
        f.EntregaPuesta = true;
        f.EEntrega = f.EImporte;
        f.FormaPagoActiva = true;
        f.UnSoloVendedor = opciones_.NumeroVendedores == 1;
    }
    return f;
}

bool CierreTicket::BorraMarcador(const TSituacionCierre& s) {
    fb::TransactionGuard g(db_);
    fb::Statement q(&db_, &g.transaction());
    q.setSql(QStringList{QStringLiteral("select Count(Primario) as Numero from Tickets"),
                         QStringLiteral(" where Documento = :InDocumento")});
    q.param(QStringLiteral("InDocumento")).setDouble(s.Ticket.DocumentoActual);
    q.execQuery();
    const double n = q.field(0).asDouble();
    q.close();
    // With two or more lines the marker stays and the closing goes on; only a marker left alone,
    // fewer than 2 lines, is deleted.
    if (n >= 2) return false;
    q.setSql(QStringList{QStringLiteral("delete from Tickets"), QStringLiteral(" where Primario = :InPrimario")});
    q.param(QStringLiteral("InPrimario")).setDouble(s.PrimarioActual);
    q.execQuery();
    g.commit();
    return true;
}

int CierreTicket::DescuentoTarjeta(const TTicketAbierto& t) {
    const TIdentidadTicket id = Identidad(t, puesto_, opciones_, 0);
    // The lines are read before the transaction below, and cambian keeps pointers into this
    // vector, so it must not be resized while those pointers are used.
    std::vector<TLineaTicket> lineas = TicketAbierto::Lineas(db_, id);
    std::vector<TLineaTicket*> cambian;
    {
        fb::TransactionGuard g(db_);
        fb::Statement q(&db_, &g.transaction());
        q.setSql(QStringList{QStringLiteral("select Promocion from Articulos"),
                             QStringLiteral("where CodigoArticulos = :InArticulo")});
        for (TLineaTicket& l : lineas) {
            // The marker, any line already discounted, and the return and advance articles
            // (compared trimmed) are skipped.
            if (l.Marcador() || l.Descuento != 0) continue;
            const QString articulo = l.Articulo.trimmed();
            if (articulo == opciones_.ArticuloAbonoLV.trimmed() || articulo == opciones_.ArticuloACuentaLV.trimmed())
                continue;
            q.param(QStringLiteral("InArticulo")).setString(articulo);
            q.execQuery();
            // An article counts as a promotion only when its row exists and its trimmed Promocion
            // is exactly Si; a missing article gets the discount.
            const bool promocion =
                !q.eof() && !q.field(0).isNull() && q.field(0).asString().trimmed() == QLatin1String("Si");
            q.close();
            if (!promocion) cambian.push_back(&l);
        }
        // The lookups commit before any line is written; each GrabaLinea below writes through
        // TicketAbierto on its own, outside this transaction.
        g.commit();
    }
    for (TLineaTicket* l : cambian) {
        l->Descuento = opciones_.DescuentoTarjetaClienteTX;
        LineaTicket::CalculaLinea(*l);
        TicketAbierto::GrabaLinea(db_, id, *l);
    }
    // The caller reads the totals again only when this count is above 0.
    return int(cambian.size());
}

TTotalesCierre CierreTicket::TotalesTrabajo(const TTicketAbierto& t) {
    fb::TransactionGuard g(db_);
    fb::Statement s(&db_, &g.transaction());
    // The sums run over the lines that SentenciaLineasCobro picks for this ticket and till.
    EscrituraTicket::SentenciaLineasCobro(
        s, QStringLiteral("select sum( Importe ), sum( Total ), sum( TotalIvaIncluido ) from Tickets"), t,
        puesto_.Caja);
    s.execQuery();
    // Each sum is rounded to 2 decimals; a null sum, as with no lines, gives 0.
    auto n = [&](int i) { return s.field(i).isNull() ? 0.0 : FuncionesTexto::Redondea(s.field(i).asDouble(), 2); };
    TTotalesCierre r{n(0), n(1), n(2)};
    s.close();
    g.commit();
    return r;
}

bool CierreTicket::AplicaFidelizacion(const TSituacionCierre& s, TCobroTicket& Cobro) {
    // The window is shown with the ticket's points, the amount times points per euro rounded to 4
    // decimals: 23.45 at 0.1 gives 2.345. An answer of 0 means no card, and nothing is changed.
    const qint32 tarjeta =
        fidelizacion_.Ventana(FuncionesTexto::Redondea(s.Totales.EImportes * fidelizacion_.Valores.PuntosEuros, 4));
    if (tarjeta == 0) return false;
    // The card's balance is read before the transaction that writes the points lines.
    const double saldo = ::Fidelizacion::PuntosAcumulados(db_, tarjeta);
    Cobro.ClienteBusqueda = tarjeta;
    fb::TransactionGuard g(db_);
    const TDestinoLinea d{s.Ticket.DocumentoActual, s.Ticket.Mesa, puesto_.Caja, s.Cuenta};
    PagosMixtosTicket::AplicaPuntosFidelizacion(g.transaction(), d, Cobro, fidelizacion_.Valores, saldo,
                                                opciones_.IvaIncluidoLV, tasas_, fidelizacion_.Cancela);
    g.commit();
    // The writing marks the header with the card; without it no point would ever count.
    Cobro.ClienteBusqueda = tarjeta;
    return true;
}

void CierreTicket::QuitaPuntos(const TSituacionCierre& s, TCobroTicket& Cobro) {
    fb::TransactionGuard g(db_);
    fb::Statement q(&db_, &g.transaction());
    // Only the points line is deleted: article '$' with the points denomination in the ticket's
    // work document. The card is then cleared, so the next charge asks for it again.
    q.setSql(QStringList{QStringLiteral("delete from Tickets"), QStringLiteral(" where Documento = :InDocumento"),
                         QStringLiteral("   and Articulo = '$' "),
                         QStringLiteral("   and Denominacion = :InDenominacion")});
    q.param(QStringLiteral("InDocumento")).setDouble(s.Ticket.DocumentoActual);
    q.param(QStringLiteral("InDenominacion")).setString(QLatin1String(PagosMixtosTicket::kPuntos));
    q.execQuery();
    g.commit();
    Cobro.ClienteBusqueda = 0;
}

TResultadoCierre CierreTicket::CierraTicket(const TSituacionCierre& Situacion, TCobroTicket& Cobro, bool Imprimir) {
    TResultadoCierre r;
    // A reopened ticket reduced to its marker line is not charged: the marker is deleted and
    // nothing else happens.
    if (Situacion.LineaActualMarcador && BorraMarcador(Situacion)) {
        r.SoloMarcador = true;
        return r;
    }
    TSituacionCierre s = Situacion;
    if (opciones_.TextilTX) {
        // The voucher check runs only for textile shops with vouchers, and its throw comes before
        // any window, so nothing is written.
        if (opciones_.ValesTX &&
            !TicketAbierto::CompruebaTotalTicket(db_, Identidad(s.Ticket, puesto_, opciones_, s.Cuenta),
                                                 opciones_.ArticuloAbonoLV, opciones_.ArticuloDescuentoLV))
            throw fb::Error(kTicketIncorrecto);
        // The card prompt runs only with a discount set and a prompt given; the totals are read
        // again only when some line changed.
        if (opciones_.DescuentoTarjetaClienteTX != 0 && tarjeta_ && tarjeta_() && DescuentoTarjeta(s.Ticket) > 0)
            s.Totales = TotalesTrabajo(s.Ticket);
    }
    // The points and a redemption are lines of the ticket: the totals are read again.
    if (fidelizacion_.Ventana && AplicaFidelizacion(s, Cobro)) s.Totales = TotalesTrabajo(s.Ticket);
    // Charged only when the window says so.
    Cobro.EstadoCobro = 1;
    // Mixed payments from before are cleared. Without a window the state stays 1, so the ticket
    // stays open unless its total rounds to 0.
    Cobro.PagosMixtos.clear();
    if (ventana_) ventana_(Preparacion(s, s.DocumentoRecuperado != 0), Cobro);

    // Printing needs the caller's request and a till that prints tickets; a charge from a table's
    // split page prints whatever NoImprimeTicketTPV says.
    bool imprime = Imprimir && (!opciones_.NoImprimeTicketTPV || s.PaginaResta);
    if (Cobro.EstadoCobro != 0) {
        // A ticket of nothing is written all the same, as a cash sale, and printed.
        if (FuncionesTexto::Redondea(s.Totales.ETotal, 2) != 0) {
            // The next charge asks for the card again: its points are not given twice.
            if (Cobro.ClienteBusqueda != 0) QuitaPuntos(s, Cobro);
            return r;
        }
        // The zero ticket is forced to cash with no mixed payment, and its printing follows only
        // the till option, even when Imprimir was false.
        Cobro.FormaPagoCobro = opciones_.FormaPagoEfectivo;
        Cobro.PagosMixtos.clear();
        imprime = !opciones_.NoImprimeTicketTPV;
    }
    const TResumenCobro resumen =
        PagosMixtosTicket::MuestraResumenCobro(Cobro.EntregaCobro, Cobro.DevueltaCobro, s.Totales.ETotal,
                                               s.Totales.ETotalIvaIncluido, opciones_.IvaIncluidoLV);

    // The ticket keeps only the part paid with the first method; the rest become documents of their own.
    TCobroTicket cobro = Cobro;
    // ImporteOtrasFormas's amount for the mixed methods goes into a change-of-method line of sign
    // -1, written before the ticket.
    const double otras = PagosMixtosTicket::ImporteOtrasFormas(cobro.PagosMixtos);
    const bool mixto = cobro.PagosMixtos.size() > 1;
    // A mixed payment needs the call that creates the further documents; without it the closing
    // throws before anything is written.
    if (mixto && !documentoPago_) throw fb::Error(QStringLiteral("Cobro con Varias Formas de Pago NO Disponible ..."));
    // In a mixed payment no handed amount is recorded on the ticket itself.
    if (mixto) cobro.EntregaCobro = 0;
    // A sale paid with a voucher or given away is cancelled by lines written with it; nothing is
    // handed over. A voucher's credit line goes in a second work document, which the writing then
    // reads with the ticket (it holds this object by reference).
    TTicketAbierto ticket = s.Ticket;
    // Compensation applies in a textile shop, or in table mode only for a ticket not reopened, and
    // only for the methods ValesAnticipos::Compensa accepts.
    const bool compensa =
        (opciones_.TextilTX || (opciones_.MesasTactilCV && s.DocumentoRecuperado == 0)) &&
        ValesAnticipos::Compensa(cobro.FormaPagoCobro, opciones_.FormaPagoVale, opciones_.FormaPagoInvitacion);
    if (compensa) {
        cobro.EntregaCobro = 0;
        cobro.DevueltaCobro = 0;
    }
    TExtrasEscritura extras;
    if (mixto || compensa)
        extras.Antes = [&](fb::Transaction& tr) {
            if (mixto) {
                TDestinoLinea d{s.Ticket.DocumentoActual, s.Ticket.Mesa, puesto_.Caja, s.Cuenta};
                PagosMixtosTicket::LineaCambioFormaPago(tr, d, otras, -1, tasas_);
            }
            if (compensa) {
                TTicketDestino d;
                d.Documento = s.Ticket.DocumentoActual;
                d.Mesa = s.Ticket.Mesa;
                d.Caja = puesto_.Caja;
                d.Cuenta = s.Cuenta;
                d.ModoMesas = opciones_.MesasTactilCV;
                TAjustesVales a;
                a.ArticuloAbono = opciones_.ArticuloAbonoLV;
                a.MesasTactil = opciones_.MesasTactilCV;
                a.Bascula = opciones_.BasculaTPV;
                const double segundo =
                    ValesAnticipos::CompensaLineasTicket(tr, cobro.FormaPagoCobro, opciones_.FormaPagoVale,
                                                         opciones_.FormaPagoInvitacion, d, a);
                // Only a voucher payment that produced a second document sets it, on the copy the
                // writing reads.
                if (segundo != 0 && cobro.FormaPagoCobro == opciones_.FormaPagoVale) ticket.DocumentoSegundo = segundo;
            }
        };
    // The methods and the seller are copied before the writing, so the after step reads them as
    // charged.
    const std::vector<TPagoMixto> pagos = cobro.PagosMixtos;
    const qint32 vendedor = cobro.VendedorTicket;
    std::vector<TTicketGrabado> siguientes;
    double cobrado = 0;
    // Runs after the ticket is written, in the same transaction: first the charge update, then one
    // further document for each method after the first.
    extras.Despues = [&](fb::Transaction& tr, TTicketGrabado& g) {
        siguientes.clear();
        TCobroTicket c;
        c.PagosMixtos = pagos;
        c.VendedorTicket = vendedor;
        cobrado = ActualizaCobro(tr, puesto_, opciones_.IvaIncluidoLV, g, c);
        QString origen = g.TicketActual;
        for (size_t i = 1; i < pagos.size(); ++i) {
            TTicketGrabado d;
            // Each further document is copied from the one before it: with three methods, the
            // first comes from the ticket with pagos[1], the second from the first with pagos[2].
            d.TicketActual = documentoPago_(tr, origen, pagos[i].FormaPago, pagos[i].Importe);
            d.TicketsGrabados << d.TicketActual;
            origen = d.TicketActual;
            siguientes.push_back(d);
        }
    };
    // A reopened document is written again over its number, otherwise a new ticket is written;
    // both run the before and after steps.
    const TTicketGrabado g =
        s.DocumentoRecuperado != 0
            ? EscrituraTicket::RegrabaTicket(db_, puesto_, ticket, s.DocumentoRecuperado, cobro, {}, extras)
            : EscrituraTicket::GrabaTicket(db_, puesto_, ticket, cobro, {}, extras);
    // When nothing was written, the caller's Cobro stays as the window left it and Escrito stays
    // false.
    if (!g.Grabado()) return r;
    cobro.ImporteCobrado = cobrado;
    // The caller gets the charge as written, with the handed amount as adjusted and the amount
    // read from the totals.
    Cobro = cobro;
    r.Escrito = true;
    r.Resumen = resumen;
    r.Documentos.push_back(g);
    for (const TTicketGrabado& d : siguientes) r.Documentos.push_back(d);
    qCInfo(lcNegocio, "Ticket %s cobrado: forma de pago %d, %d documentos", qUtf8Printable(g.TicketActual),
           Cobro.FormaPagoCobro, int(r.Documentos.size()));
    // Without a printing call the result comes back with Impresos empty.
    if (!impresion_) return r;
    auto imprimeDocumento = [&](const TTicketGrabado& d) {
        impresion_(d);
        r.Impresos << d.TicketActual;
    };
    if (imprime) imprimeDocumento(g);
    // Further documents print only when the caller asked and the till prints tickets; the
    // split-page rule does not reach them.
    if (Imprimir && !opciones_.NoImprimeTicketTPV)
        for (const TTicketGrabado& d : siguientes) imprimeDocumento(d);
    return r;
}
