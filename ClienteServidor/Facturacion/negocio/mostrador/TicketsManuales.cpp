/*
 * Keeps keypad tickets: each typed amount becomes one "$" / "Varios" line of the Tickets work
 * table, under a work document and the station's till. Lineas and Total read those lines back, and
 * BorraLinea and BorraLineas remove them. GrabaTicket hands the document to
 * EscrituraTicket::GrabaTicket, recording the payment, when given, through a hook run inside that
 * same write. RegistraPago records a payment afterwards in a write of its own. Every read and
 * write goes through Identidad or puesto_.Caja, so one till never sees another till's lines for
 * the same document number.
 */
#include "ClienteServidor/Facturacion/negocio/mostrador/TicketsManuales.h"

#include "ClienteServidor/Facturacion/datamodules/modulos/FormatosNumericos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/LineasFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/negocio/comun/ColumnasConsulta.h"
#include "ClienteServidor/Facturacion/negocio/comun/RegistroNegocio.h"
#include "ClienteServidor/Facturacion/negocio/mostrador/LineaTicket.h"
#include "ClienteServidor/Facturacion/negocio/mostrador/PagosMixtosTicket.h"
#include "ClienteServidor/Facturacion/negocio/ventas/CabecerasTicket.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/db/Attachment.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/Transaction.h"
#include "IBObjetos/db/TransactionGuard.h"

const QString TicketsManuales::kArticulo = QStringLiteral("$");
const QString TicketsManuales::kDenominacion = QStringLiteral("Varios");

namespace {

// Passes the payment's account, representative and payment form to AnotaCobro in that order; both
// the in-save hook and RegistraPago use it.
void EscribePago(fb::Transaction& tr, const CabecerasTicket::TCabecera& Cabecera, const TPagoManual& p) {
    CabecerasTicket::AnotaCobro(tr, Cabecera, {p.ACuenta, p.Representante, p.FormaPago});
}

}  // namespace

TicketsManuales::TicketsManuales(fb::Attachment& db, TPuestoTicket Puesto, int Decimales, const double (&Iva)[5])
    : db_(db), puesto_(std::move(Puesto)), decimales_(Decimales) {
    // The five rates are copied into iva_, so the object keeps no reference to the caller's array.
    for (int i = 0; i < 5; ++i) iva_[i] = Iva[i];
    // A manual ticket is signed by the clerk of the payment, never by the station's waiter.
    puesto_.Camarero = 0;
}

TicketsManuales TicketsManuales::DelPrograma(ModulosDatos& m) {
    const TTasasIva tasas = TTasasIva::DelPrograma();
    return TicketsManuales(m.DMFactu().DataFactu, TPuestoTicket::DelPrograma(m),
                           LineasFactu::DecimalesPicture(Formatos().TipoPicturePrecioLV), tasas.Iva);
}

double TicketsManuales::LeeImporte(const QString& Texto) { return FuncionesTexto::TextoToReal(Texto); }

// The work number fills both document fields; the till comes from the station.
TIdentidadTicket TicketsManuales::Identidad(qint64 Documento) const {
    TIdentidadTicket id;
    id.DocumentoActual = Documento;
    id.DocumentoSegundo = Documento;
    id.Caja = puesto_.Caja;
    return id;
}

qint64 TicketsManuales::NuevoDocumento() { return TicketAbierto::NuevoDocumento(db_); }

std::vector<TLineaTicket> TicketsManuales::Lineas(qint64 Documento) {
    return TicketAbierto::Lineas(db_, Identidad(Documento));
}

TTotalManual TicketsManuales::Total(qint64 Documento) {
    fb::TransactionGuard g(db_);
    fb::Statement s(&db_, &g.transaction());
    // An aggregate select always returns one row, so the four sums are read by position 0 to 3
    // without an eof check.
    s.setSql(QStringList{QStringLiteral("select sum( Total ) as Totales, sum( Importe ) as Importe, sum( CuotaIva ) as "
                                        "CuotaIva, sum( TotalIvaIncluido ) as TotalIvaIncluido from Tickets"),
                         QStringLiteral("where Documento = :InDocumento"), QStringLiteral("   and z(Caja) = :InCaja")});
    s.param(QStringLiteral("InDocumento")).setDouble(double(Documento));
    s.param(QStringLiteral("InCaja")).setInteger(puesto_.Caja);
    s.execQuery();
    TTotalManual t{filas::Numero(s, 0), filas::Numero(s, 1), filas::Numero(s, 2), filas::Numero(s, 3)};
    s.close();
    // Only sums were read; commit just ends the transaction.
    g.commit();
    return t;
}

bool TicketsManuales::AnadeLinea(qint64 Documento, double Importe) {
    // The comparison is exact, so any non-zero amount, even a tiny one, is added as a line.
    if (Importe == 0) return false;
    TLineaTicket l;
    l.Articulo = kArticulo;
    l.Denominacion = kDenominacion;
    l.Unidades = 1;
    l.Precio = Importe;
    l.PrecioIvaIncluido = Importe;
    l.TotalIvaIncluido = Importe;
    // The net price by the line's VAT class (none for a new line: the amount stays as typed).
    LineaTicket::PrecioSinIva(l, Importe, decimales_, iva_);
    TicketAbierto::GrabaLinea(db_, Identidad(Documento), l);
    return true;
}

bool TicketsManuales::BorraLinea(const TLineaTicket& Linea) { return TicketAbierto::BorraLinea(db_, Linea); }

void TicketsManuales::BorraLineas(qint64 Documento) {
    fb::TransactionGuard g(db_);
    fb::Statement s(&db_, &g.transaction());
    // Deletes only the lines of this till; another till's lines under the same document number
    // stay.
    s.setSql(QStringList{QStringLiteral("delete from Tickets"), QStringLiteral("where Documento = :InDocumento"),
                         QStringLiteral("   and z(Caja) = :InCaja")});
    s.param(QStringLiteral("InDocumento")).setDouble(double(Documento));
    s.param(QStringLiteral("InCaja")).setInteger(puesto_.Caja);
    s.execQuery();
    g.commit();
}

TTicketGrabado TicketsManuales::GrabaTicket(qint64 Documento, const QDateTime& Momento, TCobroTicket& Cobro,
                                            const TPagoManual* Pago, const fb::WritePolicy& Politica) {
    TTicketAbierto t;
    t.DocumentoActual = double(Documento);
    t.Mesa = 0;
    t.FechaHoraTicket = Momento;
    // The header is written as cash and by clerk 1; the payment, when known, replaces both.
    TCobroTicket c;
    c.FormaPagoCobro = 1;
    c.VendedorTicket = 1;
    c.EntregaCobro = Cobro.EntregaCobro;
    c.DevueltaCobro = Cobro.DevueltaCobro;
    TExtrasEscritura extras;
    if (Pago) {
        // The payment is copied into the hook by value, so the hook does not depend on the
        // caller's pointer when it runs during the write.
        const TPagoManual p = *Pago;
        extras.Despues = [p](fb::Transaction& tr, TTicketGrabado& r) {
            // The header is found by r.UltimoDocumento, the document the write has just produced.
            EscribePago(tr, CabecerasTicket::TCabecera::DeDocumento(r.UltimoDocumento), p);
        };
    }
    const TTicketGrabado r = EscrituraTicket::GrabaTicket(db_, puesto_, t, c, Politica, extras);
    // Cobro is cleared only after a real write; an empty result keeps the cash given and change
    // for another attempt.
    if (r.Grabado()) {
        Cobro.EntregaCobro = 0;
        Cobro.DevueltaCobro = 0;
        qCInfo(lcNegocio, "Ticket manual %s grabado", qUtf8Printable(r.TicketActual));
    }
    return r;
}

void TicketsManuales::RegistraPago(const QString& Ticket, const TPagoManual& Pago) {
    fb::runWrite(db_, [&](fb::Transaction& tr) {
        // The saved header is looked up by its ticket number within the station's period.
        EscribePago(tr, CabecerasTicket::TCabecera::DeTicket(Ticket, puesto_.Periodo), Pago);
    });
}
