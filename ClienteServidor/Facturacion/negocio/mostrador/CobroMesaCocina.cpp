/*
 * Runs the two presses of the kitchen-mode charge key. CobraTicketMesa reads the table through
 * LeePrimera and, from the first line's description, either shows the document window and calls
 * EmiteCuenta or shows the payment window and calls CobraCuenta. EmiteCuenta writes the document
 * through EscrituraTicket with a Despues hook that, inside the writing transaction, records the
 * document kind and number, totals it and inserts the "$" line naming it. CobraCuenta, in one
 * guard, notes the payment on the document header, chains any further payment documents, deletes
 * the table's lines and commits before printing. Every window, printing and waiter call is checked
 * for being set before it is made.
 */
#include "ClienteServidor/Facturacion/negocio/mostrador/CobroMesaCocina.h"

#include "ClienteServidor/Facturacion/negocio/comun/ColumnasConsulta.h"
#include "ClienteServidor/Facturacion/negocio/comun/RegistroNegocio.h"
#include "ClienteServidor/Facturacion/negocio/comun/TransaccionLectura.h"
#include "ClienteServidor/Facturacion/negocio/mostrador/LineaTrabajoTicket.h"
#include "ClienteServidor/Facturacion/negocio/ventas/CabecerasTicket.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/core/Reloj.h"
#include "IBObjetos/db/Attachment.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace {

// TotalDocumento treats every kind except kTicket as an invoice number, while
// DenominacionDocumento names every kind except kFactura as a ticket.
constexpr quint8 kTicket = 5, kAlbaran = 1, kFactura = 0;

// Hay stays false when the table has no matching line, and the other fields then keep their
// defaults.
struct PrimeraLinea {
    bool Hay = false;
    double Documento = 0;
    QString Denominacion;
    double Recuperado = 0;
    double TotalIvaIncluido = 0;
};

// The table's first work line in key order (of the cash account in scale mode), and what the
// table comes to.
PrimeraLinea LeePrimera(fb::Attachment& db, const TSituacionMesaCocina& s, double& total) {
    // The read runs in its own read-only transaction and commits it here. The writes that follow
    // happen later, in separate transactions.
    fb::TransactionGuard t(db, negocio::kSoloLectura);
    fb::Statement q(&db, &t.transaction());
    QStringList sql{QStringLiteral("select Documento, Denominacion, Recuperado, TotalIvaIncluido from Tickets"),
                    QStringLiteral(" where Mesa = :InMesa"), QStringLiteral("   and z(Documento) <> 0")};
    if (s.Cuenta != 0) sql << QStringLiteral("   and Cuenta = :InCuenta");
    sql << QStringLiteral(" order by Primario");
    q.setSql(sql);
    q.param(QStringLiteral("InMesa")).setInteger(s.Ticket.Mesa);
    if (s.Cuenta != 0) q.param(QStringLiteral("InCuenta")).setInteger(s.Cuenta);
    PrimeraLinea p;
    total = 0;
    // total sums TotalIvaIncluido over every matching line, not only the first, and is rounded to
    // two decimals after the loop.
    for (q.execQuery(); !q.eof(); q.next()) {
        total += filas::Numero(q, "TotalIvaIncluido");
        if (p.Hay) continue;
        p.Hay = true;
        p.Documento = filas::Numero(q, "Documento");
        const fb::Value& d = q.field(QStringLiteral("Denominacion"));
        // A null description becomes empty text, which NombraDocumento reads as naming no
        // document.
        p.Denominacion = d.isNull() ? QString() : d.asString().trimmed();
        p.Recuperado = filas::Numero(q, "Recuperado");
        p.TotalIvaIncluido = filas::Numero(q, "TotalIvaIncluido");
    }
    q.close();
    t.commit();
    total = FuncionesTexto::Redondea(total, 2);
    return p;
}

// What the written document comes to, VAT included.
// Net-price lines carry no VAT-inclusive amounts, so their bill is the total with VAT.
double TotalDocumento(fb::Transaction& tr, quint8 Tipo, const QString& Numero, const QString& Periodo,
                      bool IvaIncluido) {
    // Runs in the writing's own transaction, so the sum includes the document just written before
    // that transaction commits.
    fb::Statement s(tr.database(), &tr);
    s.setSql(
        QStringList{IvaIncluido
                        ? QStringLiteral("select Sum( TV.TotalIvaIncluido ) as Totales from CabVentas CV, TotVentas TV")
                        : QStringLiteral("select Sum( TV.Totales ) as Totales from CabVentas CV, TotVentas TV"),
                    QStringLiteral(" where TV.Documento = CV.Documento"),
                    Tipo == kTicket ? QStringLiteral("   and CV.Ticket = :InNumero")
                                    : QStringLiteral("   and CV.Factura = :InNumero"),
                    QStringLiteral("   and CV.Periodo = :InPeriodo")});
    s.param(QStringLiteral("InNumero")).setString(Numero);
    s.param(QStringLiteral("InPeriodo")).setString(Periodo);
    s.execQuery();
    const double total = filas::Numero(s, "Totales");
    s.close();
    return FuncionesTexto::Redondea(total, 2);
}

// Counts as credit only when the payment method exists, its MedioPago is not null and, once
// trimmed, equals "A Crédito" exactly. An unknown code is not credit.
bool ACredito(fb::Transaction& tr, qint32 FormaPago) {
    fb::Statement s(tr.database(), &tr);
    s.setSql(QStringList{QStringLiteral("select MedioPago from FormasPago"),
                         QStringLiteral(" where CodigoFormasPago = :InCodigoFormasPago")});
    s.param(QStringLiteral("InCodigoFormasPago")).setInteger(FormaPago);
    s.execQuery();
    const bool credito =
        !s.eof() && !s.field(0).isNull() && s.field(0).asString().trimmed() == QStringLiteral("A Crédito");
    s.close();
    return credito;
}

}  // namespace

bool CobroMesaCocina::NombraDocumento(const QString& Denominacion) {
    // toUpper makes the test ignore case, and one of the words appearing anywhere in the
    // description is enough.
    const QString d = Denominacion.toUpper();
    return d.contains(QLatin1String("TICKET")) || d.contains(QLatin1String("FACTURA")) ||
           d.contains(QLatin1String("ALBARAN"));
}

QString CobroMesaCocina::NumeroDeLinea(const QString& Denominacion) {
    // 0x00BA is the "º" that DenominacionDocumento writes. The number starts two characters after
    // it, past the space. For example, "Ticket nº 000123" gives "000123", and text with no "º"
    // gives empty text.
    const qsizetype i = Denominacion.indexOf(QChar(0x00BA));
    // The rest of the text, not only six characters: a longer number stays whole.
    return i < 0 ? QString() : Denominacion.mid(i + 2).trimmed();
}

QString CobroMesaCocina::DenominacionDocumento(quint8 Tipo, const QString& Numero) {
    return (Tipo == kFactura ? QStringLiteral("Factura nº ") : QStringLiteral("Ticket nº ")) + Numero;
}

TResultadoMesaCocina CobroMesaCocina::CobraTicketMesa(const TSituacionMesaCocina& s, TCobroTicket& Cobro) {
    double total = 0;
    const PrimeraLinea p = LeePrimera(db_, s, total);
    // A table with no matching line gives an empty result whose Hecho is Ninguno.
    if (!p.Hay) return {};
    TSituacionMesaCocina situacion = s;
    // The table's lines keep the document they were rung up under, whichever till opened it.
    situacion.Ticket.DocumentoActual = p.Documento;
    // A first line that names no document means the bill has not been made yet, so this is the
    // first press.
    if (!NombraDocumento(p.Denominacion)) {
        if (camareros_) camareros_();
        situacion.Ticket.DocumentoSegundo = 0;
        Cobro.EstadoCobro = 1;
        Cobro.PagosMixtos.clear();
        Cobro.FormaPagoCobro = s.FormaPagoEfectivo;
        TPreparacionFin f;
        f.EImporte = total;
        // SoloTicket is set when the first line carries a positive Recuperado.
        f.SoloTicket = p.Recuperado > 0;
        f.PaginaDocumento = true;
        f.Documento = p.Documento;
        f.Mesa = s.Ticket.Mesa;
        f.Caja = puesto_.Caja;
        if (ventanaDocumento_) ventanaDocumento_(f, Cobro);
        // EstadoCobro was set to 1 above. So when no window is installed, or the window leaves any
        // value but 0, nothing is written.
        if (Cobro.EstadoCobro != 0) return {};
        return EmiteCuenta(situacion, Cobro);
    }
    // NombraDocumento ignores case and also accepts "ALBARAN", but only the exact-case "Ticket" or
    // "Factura" that DenominacionDocumento writes leads on to a payment. Any other named line
    // returns an empty result.
    if (!p.Denominacion.contains(QLatin1String("Ticket")) && !p.Denominacion.contains(QLatin1String("Factura")))
        return {};
    Cobro.EstadoCobro = 1;
    Cobro.PagosMixtos.clear();
    // The payment takes the first line's own amount, which EmiteCuenta wrote as the document's
    // total.
    Cobro.ImporteCobrado = p.TotalIvaIncluido;
    TPreparacionFin f;
    f.EImporte = p.TotalIvaIncluido;
    f.FormaPagoActiva = false;
    f.Documento = p.Documento;
    f.Mesa = s.Ticket.Mesa;
    f.Caja = puesto_.Caja;
    if (ventanaPago_) ventanaPago_(f, Cobro);
    if (Cobro.EstadoCobro != 0) return {};
    return CobraCuenta(situacion, p.Denominacion, p.TotalIvaIncluido, Cobro);
}

TResultadoMesaCocina CobroMesaCocina::EmiteCuenta(const TSituacionMesaCocina& s, TCobroTicket& Cobro) {
    TResultadoMesaCocina r;
    TExtrasEscritura extras;
    // r is captured by reference and filled by this hook while the document is written, so its
    // kind, number and amount are ready when the write returns.
    extras.Despues = [&](fb::Transaction& tr, TTicketGrabado& g) {
        r.Tipo = g.TipoUltimoDocumento;
        r.Numero = g.TipoUltimoDocumento == kFactura   ? g.FacturaBusqueda
                   : g.TipoUltimoDocumento == kAlbaran ? g.AlbaranBusqueda
                                                       : g.TicketActual;
        // Returning here leaves ImporteCobrado at 0 for a delivery note and inserts no "$" line.
        if (g.TipoUltimoDocumento == kAlbaran) return;  // a delivery note frees the table at once
        r.ImporteCobrado = TotalDocumento(tr, g.TipoUltimoDocumento, r.Numero, puesto_.Periodo, s.IvaIncluidoLV);
        // The bill stays in the table as one line naming it, until it is paid.
        TLineaTrabajo l;
        // The "$" line reuses the work document taken from the first line in CobraTicketMesa. This
        // is what CobraCuenta's delete matches on the second press.
        l.Documento = double(s.Ticket.DocumentoActual);
        l.Articulo = QStringLiteral("$");
        l.Denominacion = DenominacionDocumento(g.TipoUltimoDocumento, r.Numero);
        l.Unidades = 1;
        l.PrecioIvaIncluido = r.ImporteCobrado;
        l.TotalIvaIncluido = r.ImporteCobrado;
        l.Mesa = s.Ticket.Mesa;
        l.Caja = puesto_.Caja;
        // In scale mode the line belongs to the charged account, so the payment finds it.
        if (s.Cuenta != 0) l.Cuenta = s.Cuenta;
        LineasTrabajo::Inserta(tr, l);
    };
    const TTicketGrabado g =
        s.DocumentoRecuperado != 0
            ? EscrituraTicket::RegrabaTicket(db_, puesto_, s.Ticket, s.DocumentoRecuperado, Cobro, {}, extras)
            : EscrituraTicket::GrabaTicket(db_, puesto_, s.Ticket, Cobro, {}, extras);
    // When nothing was written the result is empty and nothing is printed.
    if (!g.Grabado()) return {};
    r.Hecho = TResultadoMesaCocina::Paso::Factura;
    // Only a delivery note frees the table. A ticket or invoice leaves its "$" line waiting for
    // the second press.
    r.MesaLibre = r.Tipo == kAlbaran;
    Cobro.ImporteCobrado = r.ImporteCobrado;
    qCInfo(lcNegocio, "Mesa %d: cuenta %s emitida por %.2f", s.Ticket.Mesa, qUtf8Printable(r.Numero), r.ImporteCobrado);
    if (impresion_) impresion_(r.Tipo, r.Numero);
    return r;
}

TResultadoMesaCocina CobroMesaCocina::CobraCuenta(const TSituacionMesaCocina& s, const QString& Denominacion,
                                                  double Importe, TCobroTicket& Cobro) {
    TResultadoMesaCocina r;
    // Kind and number are recovered from the line's description: "Ticket" gives kTicket, and
    // anything else gives kFactura.
    r.Tipo = Denominacion.contains(QLatin1String("Ticket")) ? kTicket : kFactura;
    r.Numero = NumeroDeLinea(Denominacion);
    r.ImporteCobrado = Importe;
    // A payment counts as mixed only with two or more entries. f holds what ImporteOtrasFormas
    // returns for them, and 0 otherwise.
    const bool mixto = Cobro.PagosMixtos.size() > 1;
    const double f = mixto ? PagosMixtosTicket::ImporteOtrasFormas(Cobro.PagosMixtos) : 0;

    fb::TransactionGuard g(db_);
    fb::Transaction& tr = g.transaction();
    const PagosTicket::Clase clase = r.Tipo == kTicket ? PagosTicket::Ticket : PagosTicket::Factura;
    // Before the header is charged, a mixed payment gets a change-of-payment-method line built
    // from -1 and f.
    if (mixto) PagosTicket::LineaCambioFormaPagoDocumento(tr, clase, r.Numero, -1, f, puesto_.Periodo, ajustes_);
    const bool ticket = r.Tipo == kTicket;
    // A ticket is never treated as credit. An invoice on credit is charged 0; any other document
    // is charged Importe less f, rounded to two decimals. For example, Importe 50 and f 20 give
    // 30.
    const bool credito = !ticket && ACredito(tr, Cobro.FormaPagoCobro);
    CabecerasTicket::TCobroCabecera cobro{credito ? 0 : FuncionesTexto::Redondea(Importe - f, 2), Cobro.VendedorTicket,
                                          std::nullopt};
    // A ticket paid in several ways keeps FormaPago unset (nullopt). Every other case takes the
    // chosen payment method.
    if (!ticket || Cobro.PagosMixtos.empty()) cobro.FormaPago = Cobro.FormaPagoCobro;
    const CabecerasTicket::TCabecera cabecera = ticket
                                                    ? CabecerasTicket::TCabecera::DeTicket(r.Numero, puesto_.Periodo)
                                                    : CabecerasTicket::TCabecera::DeFactura(r.Numero, puesto_.Periodo);
    // A result of 0 is taken to mean no header matched. Throwing before the commit also discards
    // the change-of-method line.
    if (CabecerasTicket::AnotaCobro(tr, cabecera, cobro) == 0)
        throw fb::Error(
            QStringLiteral("No Existe el Documento %1 en el Periodo %2 ...").arg(r.Numero, puesto_.Periodo));
    QString origen = r.Numero;
    const QString hora = core::Reloj::ahora().time().toString(QStringLiteral("HH:mm:ss"));
    // Entry 0 is the amount charged on the document itself. Each further payment document is
    // created from the number of the previous one, so they chain from the charged document, and
    // all of them share one time string.
    for (size_t i = 1; mixto && i < Cobro.PagosMixtos.size(); ++i) {
        origen = PagosTicket::CreaDocumentoPago(tr, clase, origen, Cobro.PagosMixtos[i].FormaPago,
                                                Cobro.PagosMixtos[i].Importe, puesto_.Periodo, hora, ajustes_);
        r.DocumentosPago << origen;
    }
    // The table is freed: its lines of that document (of the account in scale mode).
    fb::Statement q(&db_, &tr);
    // The delete matches the work document and the table, so every line of that document on the
    // table goes, not only the "$" line.
    QStringList borra{QStringLiteral("delete from Tickets"), QStringLiteral("where Documento = :InDocumento"),
                      QStringLiteral("  and Mesa = :InMesa")};
    if (s.Cuenta != 0) borra << QStringLiteral("  and Cuenta = :InCuentaActiva");
    q.setSql(borra);
    q.param(QStringLiteral("InDocumento")).setDouble(s.Ticket.DocumentoActual);
    q.param(QStringLiteral("InMesa")).setInteger(s.Ticket.Mesa);
    if (s.Cuenta != 0) q.param(QStringLiteral("InCuentaActiva")).setInteger(s.Cuenta);
    q.execQuery();
    q.close();
    // Only a telesales order has a customer reference of its number.
    if (s.Ticket.Mesa >= 101) {
        q.setSql(QStringList{QStringLiteral("delete from ReferenciasClientes"),
                             QStringLiteral(" where CodigoReferenciasClientes = :InCodigoReferenciasClientes")});
        q.param(QStringLiteral("InCodigoReferenciasClientes")).setInteger(s.Ticket.Mesa);
        q.execQuery();
        q.close();
    }
    // A single commit covers the header, the payment documents and the deletions. Printing happens
    // only after it.
    g.commit();
    r.Hecho = TResultadoMesaCocina::Paso::Cobro;
    r.MesaLibre = true;
    Cobro.ImporteCobrado = Importe;
    Cobro.EntregaCobro = f;
    qCInfo(lcNegocio, "Mesa %d: %s cobrado, %d documentos de pago", s.Ticket.Mesa, qUtf8Printable(r.Numero),
           int(r.DocumentosPago.size()));
    // Printing here happens only for a mixed payment: the charged document first, then each
    // further document in the order it was created.
    if (impresion_ && mixto) {
        impresion_(r.Tipo, r.Numero);
        for (const QString& d : r.DocumentosPago) impresion_(r.Tipo, d);
    }
    return r;
}
