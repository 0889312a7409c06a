// Further payment documents, the change of a ticket's payment method and the split of its payment.
#include "ClienteServidor/Facturacion/negocio/mostrador/PagosTicket.h"

#include <algorithm>
#include <iterator>

#include "ClienteServidor/Facturacion/datamodules/modulos/FilasTabla.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/negocio/comun/ColumnasConsulta.h"
#include "ClienteServidor/Facturacion/negocio/comun/RegistroNegocio.h"
#include "ClienteServidor/Facturacion/negocio/mostrador/PagosMixtosTicket.h"
#include "ClienteServidor/Facturacion/negocio/mostrador/TicketAFactura.h"
#include "ClienteServidor/Facturacion/negocio/ventas/CabecerasTicket.h"
#include "ClienteServidor/Facturacion/negocio/ventas/DocumentosVentas.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/db/Attachment.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/Transaction.h"
#include "IBObjetos/db/TransactionGuard.h"

const QString PagosTicket::kCambioFormaPago = QStringLiteral("Cambio Forma Pago");
// The description of the negative "$" line that DesdoblaPagoTicket writes.
const QString PagosTicket::kDesdoble = QStringLiteral("Desboblar Pago Ticket");
const QString PagosTicket::kCambioRealizado = QStringLiteral("Cambio de Cobro Realizado Satisfactoriamente ...");
// These warnings are returned by CambiaFormaPago and DesdoblaPagoTicket; an empty string means the
// change was written.
const QString PagosTicket::kYaFacturado = QStringLiteral("Ticket YA FACTURADO ...");
const QString PagosTicket::kNoEncontrado = QStringLiteral("Ticket NO ENCONTRADO ...");
const QString PagosTicket::kImporteNoValido = QStringLiteral("Importe NO VALIDO ...");

namespace {

using R = FuncionesTexto;

using filas::Numero;

// Used only to name the column in DocumentoDe's not-found error.
const char* ColumnaNumero(PagosTicket::Clase k) { return k == PagosTicket::Ticket ? "Ticket" : "Factura"; }

// Looks up the CabVentas key of the ticket or invoice with the trimmed number in the period. A
// missing row and a key of 0 both throw fb::Error, for example "Ticket T12 NO ENCONTRADO ...", so
// callers get either a nonzero key or an exception before anything is written.
double DocumentoDe(fb::Transaction& tr, PagosTicket::Clase k, const QString& Numero_, const QString& Periodo) {
    fb::Statement s(tr.database(), &tr);
    s.setSql(QStringList{QStringLiteral("select Documento from CabVentas"),
                         QStringLiteral(" where Periodo = :InPeriodo"),
                         k == PagosTicket::Ticket ? QStringLiteral(" and Ticket = :InNumero")
                                                  : QStringLiteral(" and Factura = :InNumero")});
    s.param(QStringLiteral("InPeriodo")).setString(Periodo);
    s.param(QStringLiteral("InNumero")).setString(Numero_.trimmed());
    s.execQuery();
    // A missing row reads as 0 so that it falls into the same error as a zero key.
    const double d = s.eof() ? 0 : Numero(s.field(0));
    s.close();
    if (d == 0)
        throw fb::Error(
            QStringLiteral("%1 %2 NO ENCONTRADO ...").arg(QLatin1String(ColumnaNumero(k)), Numero_.trimmed()));
    return d;
}

// Either an invoice number on the header or a phase starting with the invoiced phase blocks any
// change of payment method or split.
bool Facturado(const CabecerasTicket::TCabeceraTicket& e) {
    return !e.Factura.isEmpty() || e.Fase.startsWith(TicketAFactura::kFaseFacturado);
}

}  // namespace

// Collects the settings the payment lines need: the default VAT class, the five rates copied from
// TTasasIva::DelPrograma, the trimmed default sales account used as contra-account, and whether
// the customer reference option is set.
TAjustesPagos TAjustesPagos::DelPrograma() {
    TAjustesPagos c;
    c.IvaDefecto = TAp().IvaDefecto;
    const TTasasIva tasas = TTasasIva::DelPrograma();
    std::copy(std::begin(tasas.Iva), std::end(tasas.Iva), c.Iva);
    c.ContraPartida = QString(TAp().VentasDefecto).trimmed();
    c.ReferenciaCliente = R::EsSi(OpVentas().ReferenciaClienteCV);
    return c;
}

// Example: a=12.10, u=-1, r=21 gives Precio 10.00, Importe -10.00, CuotaIva -2.10, Total and
// TotalIvaIncluido -12.10, and PrecioConIva 12.10. Each figure is rounded to 2 decimals on its
// own, from the rounded net price.
TLineaPago PagosTicket::Importes(double a, double u, double r) {
    TLineaPago l;
    l.Precio = R::Redondea(a / ((100 + r) / 100), 2);
    l.Importe = R::Redondea(l.Precio * u, 2);
    l.CuotaIva = R::Redondea((a - l.Precio) * u, 2);
    l.Total = R::Redondea(a * u, 2);
    l.PrecioConIva = R::Redondea(a, 2);
    l.TotalIvaIncluido = R::Redondea(a * u, 2);
    return l;
}

// Floating values are compared for exact equality and the lowest class wins. With rates {21, 10,
// 4, 0, 0}, r=0 gives "4" and r=7 gives empty.
QString PagosTicket::ClaseDeTasa(double r, const TAjustesPagos& c) {
    for (int i = 0; i < 5; ++i)
        if (c.Iva[i] == r) return QString::number(i + 1);
    return QString();
}

// The document key is resolved first, so a missing document throws before the insert. The rate is
// that of article "$", and the line is priced by Importes. The return value is InsertaLinea's
// result for the new line.
double PagosTicket::LineaCambioFormaPagoDocumento(fb::Transaction& tr, Clase k, const QString& Numero_, double u,
                                                  double a, const QString& Periodo, const TAjustesPagos& c) {
    const double documento = DocumentoDe(tr, k, Numero_, Periodo);
    fb::Statement s(tr.database(), &tr);
    s.setSql(QStringList{QStringLiteral("select Iva from Articulos"),
                         QStringLiteral(" where CodigoArticulos = :InCodigoArticulos")});
    s.param(QStringLiteral("InCodigoArticulos")).setString(QStringLiteral("$"));
    s.execQuery();
    // When "$" is absent the rate is 0, so Precio equals a and CuotaIva is 0.
    const double r = s.eof() ? 0 : Numero(s.field(0));
    s.close();
    const TLineaPago l = Importes(a, u, r);
    // PrecioIvaIncluido repeats PrecioConIva. TipoIva is added below only when the rate matches a
    // class, and is left out otherwise.
    filas::Columnas col{
        {QStringLiteral("Documento"), fb::Value(documento)},
        {QStringLiteral("Articulo"), fb::Value(QStringLiteral("$"))},
        {QStringLiteral("Denominacion"), fb::Value(kCambioFormaPago)},
        {QStringLiteral("Unidades"), fb::Value(u)},
        {QStringLiteral("TotalUnidades"), fb::Value(u)},
        {QStringLiteral("Precio"), fb::Value(l.Precio)},
        {QStringLiteral("Importe"), fb::Value(l.Importe)},
        {QStringLiteral("Iva"), fb::Value(r)},
        {QStringLiteral("CuotaIva"), fb::Value(l.CuotaIva)},
        {QStringLiteral("Total"), fb::Value(l.Total)},
        {QStringLiteral("PrecioConIva"), fb::Value(l.PrecioConIva)},
        {QStringLiteral("TotalIvaIncluido"), fb::Value(l.TotalIvaIncluido)},
        {QStringLiteral("PrecioIvaIncluido"), fb::Value(l.PrecioConIva)},
        {QStringLiteral("Periodo"), fb::Value(Periodo)},
    };
    const QString clase = ClaseDeTasa(r, c);
    if (!clase.isEmpty()) col.emplace_back(QStringLiteral("TipoIva"), fb::Value(clase));
    return DocumentosVentas::Actual().InsertaLinea(tr, col);
}

// Copies the source header into a new document numbered next in the source's series. The +1 line
// for amount a is then added through LineaCambioFormaPagoDocumento, which looks the document up by
// its new number.
QString PagosTicket::CreaDocumentoPago(fb::Transaction& tr, Clase k, const QString& Origen, int FormaPago, double a,
                                       const QString& Periodo, const QString& Hora, const TAjustesPagos& c) {
    fb::Statement s(tr.database(), &tr);
    s.setSql(QStringList{QStringLiteral("select Factura, Codigo, Cliente, Denominacion, Mesa, Ticket, FechaDocumento,"),
                         QStringLiteral("       FechaFra, FechaTic, FormaPago, Caja, Representante"),
                         QStringLiteral("  from CabVentas"), QStringLiteral(" where Periodo = :InPeriodo"),
                         k == Ticket ? QStringLiteral("   and Ticket = :InNumero")
                                     : QStringLiteral("   and Factura = :InNumero")});
    s.param(QStringLiteral("InPeriodo")).setString(Periodo);
    s.param(QStringLiteral("InNumero")).setString(Origen.trimmed());
    s.execQuery();
    // The indexes follow the select's column order: 1 Codigo, 2 Cliente, 3 Denominacion, 4 Mesa, 6
    // FechaDocumento, 7 FechaFra, 8 FechaTic, 9 FormaPago, 10 Caja, 11 Representante. If the
    // source is absent, all twelve entries stay default values.
    std::vector<fb::Value> o(12);
    if (!s.eof()) o = s.row();
    s.close();

    // The source's series is its number's first character.
    const QString serie = Origen.trimmed().left(1).toUpper();
    // The number comes from the ticket or invoice counter of that series and period, inside the
    // caller's transaction.
    DocumentosVentas ventas = DocumentosVentas::Actual();
    const QString numero =
        ventas.TomaSiguiente(tr, k == Ticket ? NumeracionSeries::Ticket : NumeracionSeries::Factura, serie, Periodo);
    filas::Columnas cab{
        {QStringLiteral("Codigo"), fb::Value(qint64(Numero(o[1])))},
        {QStringLiteral("Cliente"), o[2]},
        {QStringLiteral("Denominacion"), o[3]},
        {QStringLiteral("Mesa"), o[4]},
        {QStringLiteral("FechaDocumento"), o[6]},
        {QStringLiteral("Caja"), o[10]},
        {QStringLiteral("Representante"), o[11]},
        {QStringLiteral("Periodo"), fb::Value(Periodo)},
        {QStringLiteral("FormaPago"), FormaPago != 0 ? fb::Value(qint64(FormaPago)) : o[9]},
        {QStringLiteral("Comensales"), fb::Value(qint64(0))},
        {QStringLiteral("Hora"), fb::Value(Hora)},
        {QStringLiteral("ReferenciaCliente"), fb::Value(qint64(c.ReferenciaCliente ? 1 : 0))},
    };
    // A ticket takes its number, the ticket date and ACuenta = a. An invoice takes its number and
    // the invoice date, with no ACuenta.
    if (k == Ticket) {
        cab.emplace_back(QStringLiteral("Ticket"), fb::Value(numero));
        cab.emplace_back(QStringLiteral("FechaTic"), o[8]);
        cab.emplace_back(QStringLiteral("ACuenta"), fb::Value(a));
    } else {
        cab.emplace_back(QStringLiteral("Factura"), fb::Value(numero));
        cab.emplace_back(QStringLiteral("FechaFra"), o[7]);
    }
    // The header must be inserted before the line. The line finds its document by number, so
    // reversing the order would throw NO ENCONTRADO.
    ventas.InsertaCabecera(tr, cab);
    LineaCambioFormaPagoDocumento(tr, k, numero, 1, a, Periodo, c);
    return numero;
}

// Both warning returns happen before the commit, and nothing has been written by then. Success
// returns an empty string.
QString PagosTicket::CambiaFormaPago(fb::Attachment& db, const QString& Ticket_, int FormaPago,
                                     const QString& Periodo) {
    fb::TransactionGuard g(db);
    const std::optional<CabecerasTicket::TCabeceraTicket> e = CabecerasTicket::Lee(g.transaction(), Ticket_, Periodo);
    if (!e) return kNoEncontrado;
    if (Facturado(*e)) return kYaFacturado;
    CabecerasTicket::PonFormaPago(g.transaction(), Ticket_, Periodo, FormaPago);
    g.commit();
    qCInfo(lcNegocio, "Ticket %s: forma de pago %d", qUtf8Printable(Ticket_.trimmed()), FormaPago);
    return QString();
}

// Example: Totales 50 and a=20 give a line of -1 unit worth -20.00 at the default rate, and the
// header's ACuenta becomes 30.00. The line and the header update are committed together.
QString PagosTicket::DesdoblaPagoTicket(fb::Attachment& db, const QString& Ticket_, double a, const QString& Periodo,
                                        const TAjustesPagos& c) {
    fb::TransactionGuard g(db);
    fb::Transaction& tr = g.transaction();
    const std::optional<CabecerasTicket::TCabeceraTicket> e = CabecerasTicket::Lee(tr, Ticket_, Periodo);
    if (!e) return kNoEncontrado;
    if (Facturado(*e)) return kYaFacturado;
    // The negated comparisons also reject a NaN amount. Both bounds are exclusive, so a equal to
    // the total is refused.
    if (!(a > 0) || !(a < e->Totales)) return kImporteNoValido;
    // Any default class has its rate; class 0 takes class 2's, as the voucher lines do.
    const double r = c.IvaDefecto >= 1 && c.IvaDefecto <= 5 ? c.Iva[c.IvaDefecto - 1] : c.Iva[1];
    // With u=-1, Importe, CuotaIva and Total come out negative. For example, a=12.10 at 21 gives
    // -10.00, -2.10 and -12.10.
    const TLineaPago l = Importes(a, -1, r);
    DocumentosVentas::Actual().InsertaLinea(tr, {
                                                    {QStringLiteral("Documento"), fb::Value(e->Documento)},
                                                    {QStringLiteral("Periodo"), fb::Value(Periodo)},
                                                    {QStringLiteral("Articulo"), fb::Value(QStringLiteral("$"))},
                                                    {QStringLiteral("Denominacion"), fb::Value(kDesdoble)},
                                                    {QStringLiteral("Unidades"), fb::Value(-1.0)},
                                                    {QStringLiteral("TotalUnidades"), fb::Value(-1.0)},
                                                    {QStringLiteral("Precio"), fb::Value(l.Precio)},
                                                    {QStringLiteral("PrecioConIva"), fb::Value(l.PrecioConIva)},
                                                    {QStringLiteral("Descuento"), fb::Value(0.0)},
                                                    {QStringLiteral("Importe"), fb::Value(l.Importe)},
                                                    {QStringLiteral("CuotaIva"), fb::Value(l.CuotaIva)},
                                                    {QStringLiteral("Total"), fb::Value(l.Total)},
                                                    {QStringLiteral("TipoIva"),
                                                     fb::Value(QString::number(
                                                         c.IvaDefecto >= 1 && c.IvaDefecto <= 5 ? c.IvaDefecto : 2))},
                                                    {QStringLiteral("ContraPartida"), fb::Value(c.ContraPartida)},
                                                    {QStringLiteral("TotalIvaIncluido"), fb::Value(l.TotalIvaIncluido)},
                                                    {QStringLiteral("PrecioIvaIncluido"), fb::Value(l.PrecioConIva)},
                                                    {QStringLiteral("Canon"), fb::Value(0.0)},
                                                    {QStringLiteral("Talla"), fb::Value(QString())},
                                                    {QStringLiteral("Color"), fb::Value(QString())},
                                                    {QStringLiteral("Iva"), fb::Value(r)},
                                                });
    // ACuenta is set to Totales minus a, rounded, and not to the previous ACuenta minus a.
    CabecerasTicket::PonACuenta(tr, Ticket_, Periodo, R::Redondea(e->Totales - a, 2));
    g.commit();
    qCInfo(lcNegocio, "Ticket %s: desdoblado %.2f", qUtf8Printable(Ticket_.trimmed()), a);
    return QString();
}

// Returns 0 both for a missing ticket and for a zero total. Only Existe, when it is given, tells
// the two cases apart.
double PagosTicket::TotalTicket(fb::Attachment& db, const QString& Ticket_, const QString& Periodo, bool* Existe) {
    fb::TransactionGuard g(db);
    const std::optional<CabecerasTicket::TCabeceraTicket> e = CabecerasTicket::Lee(g.transaction(), Ticket_, Periodo);
    g.commit();
    if (Existe) *Existe = e.has_value();
    return e ? e->Totales : 0;
}
