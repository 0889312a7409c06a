// The writing of the counter's open ticket: work lines read, headers and lines inserted, numbers
// taken under their series' lock, charge amounts and vouchers, work lines removed; one transaction.
#include "ClienteServidor/Facturacion/negocio/mostrador/EscrituraTicket.h"

#include "ClienteServidor/Facturacion/negocio/ventas/FicheroContado.h"

#include "ClienteServidor/Facturacion/negocio/mostrador/ValesAnticipos.h"

#include <algorithm>
#include <map>

#include "ClienteServidor/Facturacion/datamodules/modulos/ContadoProcesos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/negocio/comun/ClavesNuevas.h"
#include "ClienteServidor/Facturacion/negocio/comun/ColumnasConsulta.h"
#include "ClienteServidor/Facturacion/negocio/comun/RegistroNegocio.h"
#include "ClienteServidor/Facturacion/negocio/ventas/DocumentosVentas.h"
#include "ClienteServidor/Facturacion/negocio/ventas/NumeracionSeries.h"
#include "IBObjetos/core/FuncionesFicheros.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/core/RelojNegocio.h"
#include "IBObjetos/db/Attachment.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/Transaction.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace EscrituraTicket {

namespace {

// One work line as the writing reads it.
struct LineaTrabajo {
    // Primario is the line's key in Tickets, used afterwards to delete or zero it. Documento is
    // the work document, and each document gets its own header.
    double Primario = 0, Documento = 0;
    QString Articulo, Denominacion, Tarifa, TipoIva, Talla, Color, Complemento1;
    double Unidades = 0, RestaUnidades = 0, Precio = 0, Descuento = 0, Importe = 0, CuotaIva = 0, Total = 0;
    double Iva = 0, TotalIvaIncluido = 0, PrecioIvaIncluido = 0, Canon = 0, Recuperado = 0;
    qint32 Usuario = 0, Comensales = 0, Chico = 0, Cliente = 0;
    QString Albaran, Factura, Datos;

    // A line of a table paid in parts whose units are all still unpaid is not written.
    bool SeEscribe() const { return !(Unidades == 0 && RestaUnidades != 0); }
    // A line whose denomination contains kRecuperado marks a reopened ticket. RegrabaTicket
    // removes it from Tickets with the written lines but never inserts it.
    bool Marcador() const { return Denominacion.contains(QLatin1String(kRecuperado)); }
};

using filas::Numero;
using filas::Texto;

// Reads the ticket's work lines in key order and then groups them by document.
std::vector<LineaTrabajo> LeeLineas(fb::Transaction& tr, const TPuestoTicket& p, const TTicketAbierto& t) {
    fb::Statement s(tr.database(), &tr);
    SentenciaLineasCobro(s, QStringLiteral("select * from Tickets"), t, p.Caja, QStringLiteral(" order by Primario"));
    std::vector<LineaTrabajo> lineas;
    for (s.execQuery(); !s.eof(); s.next()) {
        LineaTrabajo l;
        l.Primario = Numero(s, "Primario");
        l.Documento = Numero(s, "Documento");
        l.Articulo = Texto(s, "Articulo");
        l.Denominacion = Texto(s, "Denominacion");
        l.Tarifa = Texto(s, "Tarifa");
        l.TipoIva = Texto(s, "TipoIva");
        l.Talla = Texto(s, "Talla");
        l.Color = Texto(s, "Color");
        l.Complemento1 = Texto(s, "Complemento1");
        l.Unidades = Numero(s, "Unidades");
        l.RestaUnidades = Numero(s, "RestaUnidades");
        l.Precio = Numero(s, "Precio");
        l.Descuento = Numero(s, "Descuento");
        l.Importe = Numero(s, "Importe");
        l.CuotaIva = Numero(s, "CuotaIva");
        l.Total = Numero(s, "Total");
        l.Iva = Numero(s, "Iva");
        l.TotalIvaIncluido = Numero(s, "TotalIvaIncluido");
        l.PrecioIvaIncluido = Numero(s, "PrecioIvaIncluido");
        l.Canon = Numero(s, "Canon");
        l.Recuperado = Numero(s, "Recuperado");
        l.Usuario = qint32(Numero(s, "Usuario"));
        l.Comensales = qint32(Numero(s, "Comensales"));
        l.Chico = qint32(Numero(s, "Chico"));
        l.Cliente = qint32(Numero(s, "Cliente"));
        l.Albaran = Texto(s, "Albaran");
        l.Factura = Texto(s, "Factura");
        l.Datos = Texto(s, "Datos");
        lineas.push_back(std::move(l));
    }
    s.close();
    // One header per work document, in the order their first lines came.
    if (lineas.empty()) return lineas;
    const double primero = lineas.front().Documento;
    // The query admits only two document numbers, so moving the first line's document ahead of the
    // other is enough to make each document's lines contiguous. For example, key order A, B, A
    // becomes A, A, B, and the stable sort keeps key order inside each group.
    std::stable_sort(lineas.begin(), lineas.end(), [primero](const LineaTrabajo& a, const LineaTrabajo& b) {
        return (a.Documento == primero ? 0 : 1) < (b.Documento == primero ? 0 : 1);
    });
    return lineas;
}

// Gets the next number of a series: the last number stored for Serie in the period's column is
// advanced by SiguienteDocumento, and TomaNumero claims it in this transaction.
QString TomaSiguiente(fb::Transaction& tr, NumeracionSeries::Columna c, const QString& Serie, const QString& Periodo) {
    fb::Attachment& db = *tr.database();
    const NumeracionSeries::ColumnaNumerada col = NumeracionSeries::DeCabVentas(Periodo, c);
    return NumeracionSeries::TomaNumero(db, tr, col,
                                        FuncionesTexto::SiguienteDocumento(
                                            NumeracionSeries::Ultimo(db, tr, col, Serie)));
}

// Two-decimal rounding, applied only to a new document's line amounts.
double Redondea2(double v) { return FuncionesTexto::Redondea(v, 2); }

// The sales account of a line: the user's, the article's, or the company's default.
class CuentaVentas {
public:
    // The query is prepared once per writing and reused for every article not yet cached.
    CuentaVentas(fb::Transaction& tr, const TPuestoTicket& p) : p_(p), s_(tr.database(), &tr) {
        s_.setSql(QStringList{QStringLiteral("select Ventas from Articulos"),
                              QStringLiteral("where CodigoArticulos = :InCodigoArticulos")});
    }
    QString De(const QString& Articulo) {
        // A user sales account overrides the article's account and the default, and skips the
        // query.
        if (!p_.CtaVentasUsuario.trimmed().isEmpty()) return p_.CtaVentasUsuario.trimmed();
        const auto i = cache_.find(Articulo);
        if (i != cache_.end()) return i->second;
        s_.param(QStringLiteral("InCodigoArticulos")).setString(Articulo);
        s_.execQuery();
        // A missing article, a null account or an empty account falls back to VentasDefecto. The
        // result, default included, is cached, so each article is queried at most once per
        // writing.
        QString cuenta = s_.eof() || s_.field(0).isNull() ? QString() : s_.field(0).asString().trimmed();
        if (cuenta.isEmpty()) cuenta = p_.VentasDefecto;
        s_.close();
        cache_[Articulo] = cuenta;
        return cuenta;
    }

private:
    const TPuestoTicket& p_;
    fb::Statement s_;
    std::map<QString, QString> cache_;
};

// The line keys of one writing: the key procedure prepared once.
class ClavesLinea {
public:
    // Each call of Nueva runs PRNUEVALINEAVENTAS again and returns its COD output as the line key.
    explicit ClavesLinea(fb::Transaction& tr) : s_(tr.database(), &tr) {
        s_.setSql(QStringLiteral("execute procedure PRNUEVALINEAVENTAS"));
    }
    double Nueva() {
        s_.execQuery();
        return s_.field(QStringLiteral("COD")).asDouble();
    }

private:
    fb::Statement s_;
};

// The named columns of one row, set one by one in the order the values are worked out.
class Fila {
public:
    // Columns keep the order they are put in. Nothing checks for repeated names, so each column
    // must be put only once.
    void pon(const char* nombre, const fb::Value& v) { c_.emplace_back(QLatin1String(nombre), v); }
    const filas::Columnas& columnas() const { return c_; }

private:
    filas::Columnas c_;
};

// Writes one sales line under the header Documento. A non-null Cuentas marks a new document: the
// counterpart account is set, amounts are rounded, and '$' text is copied. With a null Cuentas,
// for a reopened document, none of these is done.
void InsertaLinea(InsercionVentas& Lineas, ClavesLinea& Claves, const TPuestoTicket& p, const LineaTrabajo& l,
                  double Documento, CuentaVentas* Cuentas) {
    Fila f;
    f.pon("Primario", fb::Value(Claves.Nueva()));
    f.pon("Documento", fb::Value(Documento));
    f.pon("Periodo", fb::Value(p.Periodo));
    f.pon("Articulo", fb::Value(l.Articulo));
    f.pon("Denominacion", fb::Value(l.Denominacion.left(kDenominacion)));
    f.pon("Unidades", fb::Value(l.Unidades));
    f.pon("TotalUnidades", fb::Value(l.Unidades));
    f.pon("Tarifa", fb::Value(l.Tarifa));
    f.pon("Precio", fb::Value(l.Precio));
    // The VAT-included unit price comes from the line total. For example, a total of 12.10 over 3
    // units gives 4.03. Zero units gives 0 instead of dividing.
    f.pon("PrecioConIva", fb::Value(l.Unidades == 0 ? 0 : Redondea2(l.Total / l.Unidades)));
    f.pon("Descuento", fb::Value(l.Descuento));
    f.pon("Importe", fb::Value(l.Importe));
    f.pon("CuotaIva", fb::Value(l.CuotaIva));
    f.pon("Total", fb::Value(l.Total));
    f.pon("TipoIva", fb::Value(l.TipoIva));
    if (Cuentas) f.pon("ContraPartida", fb::Value(Cuentas->De(l.Articulo)));
    // A new document's amounts are rounded; a reopened one keeps them as they were.
    const bool redondea = Cuentas != nullptr;
    f.pon("TotalIvaIncluido", fb::Value(redondea ? Redondea2(l.TotalIvaIncluido) : l.TotalIvaIncluido));
    f.pon("PrecioIvaIncluido", fb::Value(redondea ? Redondea2(l.PrecioIvaIncluido) : l.PrecioIvaIncluido));
    f.pon("Canon", fb::Value(redondea ? Redondea2(l.Canon) : l.Canon));
    f.pon("Talla", fb::Value(l.Talla));
    f.pon("Color", fb::Value(l.Color));
    // Texto stays null unless a rule fills it. A hairdresser's line takes Complemento1. Otherwise,
    // only on a new document, the denomination is copied when the article or the denomination
    // contains '$'.
    fb::Value texto;
    if (p.Peluqueria)
        texto = fb::Value(l.Complemento1);
    else if (redondea && (l.Articulo.contains(QLatin1Char('$')) || l.Denominacion.contains(QLatin1Char('$'))))
        texto = fb::Value(l.Denominacion.left(kDenominacion));
    f.pon("Texto", texto);
    // Operario is the work line's user for a hairdresser and null otherwise.
    f.pon("Operario", p.Peluqueria ? fb::Value(l.Usuario) : fb::Value());
    f.pon("Iva", fb::Value(l.Iva));
    Lineas.Inserta(f.columnas());
}

// The charge amounts on the last header: handed over, change, and on account what stayed.
void EscribeImportesCobro(fb::Transaction& tr, double Documento, const TCobroTicket& c, bool Redondeo,
                          bool ConFormaPago) {
    DocumentosVentas::TImportesCobro i;
    // With negative change, the amount on account is the change's absolute value; otherwise it is
    // the amount handed over less the change. For example, 20 handed over and 5 back gives 15, and
    // -3 back gives 3.
    i.ACuenta = c.DevueltaCobro < 0 ? -c.DevueltaCobro : c.EntregaCobro - c.DevueltaCobro;
    i.Entrega = c.EntregaCobro;
    i.Devuelta = c.DevueltaCobro;
    i.Redondeo = Redondeo;
    // GrabaTicket asks without a payment method and RegrabaTicket with one, so only a rewrite sets
    // FormaPago here.
    if (ConFormaPago) i.FormaPago = c.FormaPagoCobro;
    DocumentosVentas::PonImportesCobro(tr, Documento, i);
}

// The work lines written: removed, or, for a line of a table paid in parts, left with its unpaid units.
void BorraLineasEscritas(fb::Transaction& tr, const std::vector<LineaTrabajo>& Lineas) {
    // Both statements are prepared once, and each line picks one of them by its RestaUnidades.
    fb::Statement borra(tr.database(), &tr);
    borra.setSql(QStringList{QStringLiteral("delete from Tickets"), QStringLiteral(" where Primario = :InPrimario")});
    fb::Statement resta(tr.database(), &tr);
    // Nothing left being paid: the amounts go with the units, or the open part would count them again.
    resta.setSql(QStringList{QStringLiteral("update Tickets"),
                             QStringLiteral("   set Unidades = 0, Importe = 0, CuotaIva = 0, Total = 0,"),
                             QStringLiteral("       TotalIvaIncluido = 0"),
                             QStringLiteral(" where Primario = :InPrimario")});
    for (const LineaTrabajo& l : Lineas) {
        // A line with RestaUnidades is kept with zero units and zero amounts; every other written
        // line is deleted. SeEscribe has already dropped the lines that had nothing paid.
        fb::Statement& s = l.RestaUnidades != 0 ? resta : borra;
        s.param(QStringLiteral("InPrimario")).setDouble(l.Primario);
        s.execQuery();
    }
}

// The cash customer the end-of-ticket window left for this ticket; nothing without a folder.
FicheroContado::TContadoLeido LeeDatosContado(const QString& Carpeta) {
    // An empty folder gives a default TContadoLeido, and GrabaTicket checks its Hay before using
    // it.
    if (Carpeta.isEmpty()) return {};
    return FicheroContado::Lee(FicheroContado::Ruta(Carpeta));
}

// The header of a work document; its kind and numbers into r.
double EscribeCabecera(fb::Transaction& tr, const TPuestoTicket& p, const TTicketAbierto& t, const LineaTrabajo& l,
                       TCobroTicket& c, const QDate& negocio, TTicketGrabado& r) {
    // Writes one sales header, draws its key from the header procedure, and returns that key so
    // the lines can point to it.
    const double documento = claves::Nueva(tr, QStringLiteral("PRNUEVACABECECERAVENTAS"));
    const bool albaran = l.Albaran == QLatin1String("Si");
    const bool factura = l.Factura == QLatin1String("Si");
    // The cash customer's name serves one header only. It is cleared from c, so later headers of
    // the same writing use the counter customer's name.
    const QString nombre =
        c.DenominacionContado.trimmed().isEmpty() ? p.NombreClienteMostrador : c.DenominacionContado.trimmed();
    c.DenominacionContado.clear();
    // Later rules override earlier ones: ReferenciaClienteCV gives 1 over the hairdresser's
    // customer, which in turn overrides a "Ti" line's customer.
    fb::Value referencia;
    if (l.Factura == QLatin1String("Ti")) referencia = fb::Value(l.Cliente);
    if (p.Peluqueria) referencia = fb::Value(l.Cliente);
    if (p.ReferenciaClienteCV) referencia = fb::Value(1);
    // A ticket number is drawn for every header; one written as a note or invoice does not carry it.
    // A note or invoice only shows it, so it is not taken from the series.
    if (albaran || factura) {
        const NumeracionSeries::ColumnaNumerada col =
            NumeracionSeries::DeCabVentas(p.Periodo, NumeracionSeries::Ticket);
        r.TicketActual =
            FuncionesTexto::SiguienteDocumento(NumeracionSeries::Ultimo(*tr.database(), tr, col, p.SerieTicket));
    } else {
        r.TicketActual = TomaSiguiente(tr, NumeracionSeries::Ticket, p.SerieTicket, p.Periodo);
    }
    r.TicketsGrabados << r.TicketActual;
    // The header key is written without decimals, for example 1234.0 becomes "1234".
    r.DocumentosGrabados << QString::number(documento, 'f', 0);
    r.AlbaranBusqueda.clear();
    r.FacturaBusqueda.clear();
    // 5 stays for a plain ticket, a note gives 1, and an invoice gives 0. When a line is both, the
    // invoice's 0 wins because it is set last.
    r.TipoUltimoDocumento = 5;
    fb::Value ticket(r.TicketActual), fechaTic(negocio), fechaAlb, fechaFra, recargo;
    fb::Value codigo(p.CodigoClienteMostrador), cliente(p.CuentaTpv), denominacion(nombre.left(kDenominacion));
    if (albaran || factura) {
        // A note or invoice header carries neither the ticket number nor the ticket date.
        ticket = fechaTic = fb::Value();
        if (albaran) {
            r.TipoUltimoDocumento = 1;
            // Notes are numbered in series "0"; invoices use the post's invoice series.
            r.AlbaranBusqueda = TomaSiguiente(tr, NumeracionSeries::Albaran, QStringLiteral("0"), p.Periodo);
            fechaAlb = fb::Value(negocio);
        }
        if (factura) {
            r.TipoUltimoDocumento = 0;
            r.FacturaBusqueda = TomaSiguiente(tr, NumeracionSeries::Factura, p.SerieFactura, p.Periodo);
            fechaFra = fb::Value(negocio);
        }
        // A note or invoice is made out to the work line's customer. An unknown customer throws,
        // which abandons the whole writing.
        codigo = fb::Value(l.Cliente);
        fb::Statement cli(tr.database(), &tr);
        cli.setSql(QStringList{QStringLiteral("select CodigoCuentas, Denominacion, RecEquivalencia"),
                               QStringLiteral("  from VClientes"), QStringLiteral(" where Codigo = :InCodigo")});
        cli.param(QStringLiteral("InCodigo")).setInteger(l.Cliente);
        cli.execQuery();
        if (cli.eof())
            throw fb::Error(QStringLiteral("Cliente ") + QString::number(l.Cliente) +
                            QStringLiteral(" No Encontrado ..."));
        const QString cuenta = cli.field(0).asString().trimmed();
        cliente = fb::Value(cuenta);
        // The customer's own name replaces the header name only when his account differs from the
        // till's. The till customer keeps the counter name or the cash name.
        if (cuenta != p.CuentaTpv.trimmed())
            denominacion = fb::Value(cli.field(1).asString().trimmed().left(kDenominacion));
        // The surcharge is set to 1 only when the customer's flag is "Si"; otherwise it is left
        // null.
        if (!cli.field(2).isNull() && cli.field(2).asString().trimmed() == QLatin1String("Si")) recargo = fb::Value(1);
        cli.close();
    }
    Fila f;
    f.pon("FechaTic", fechaTic);
    f.pon("Periodo", fb::Value(p.Periodo));
    f.pon("FechaDocumento", fb::Value(negocio.toString(QStringLiteral("ddMM"))));
    f.pon("Codigo", codigo);
    f.pon("Cliente", cliente);
    f.pon("Denominacion", denominacion);
    // The program's waiter, when set, is the representative; otherwise the ticket's seller is.
    f.pon("Representante", fb::Value(p.Camarero != 0 ? p.Camarero : c.VendedorTicket));
    f.pon("Documento", fb::Value(documento));
    f.pon("FormaPago", fb::Value(c.FormaPagoCobro));
    // A warehouse of 0, meaning none configured, is written as null.
    f.pon("Almacen", p.Almacen != 0 ? fb::Value(p.Almacen) : fb::Value());
    f.pon("ReferenciaCliente", referencia);
    f.pon("Vehiculo", fb::Value(1));
    f.pon("Mesa", fb::Value(t.Mesa));
    f.pon("Caja", fb::Value(p.Caja));
    // The hour comes from the ticket's own date and time, not from the moment of writing.
    f.pon("Hora", fb::Value(t.FechaHoraTicket.time().toString(QStringLiteral("HH:mm:ss"))));
    f.pon("Albaran", albaran ? fb::Value(r.AlbaranBusqueda) : fb::Value());
    f.pon("FechaAlb", fechaAlb);
    f.pon("Factura", factura ? fb::Value(r.FacturaBusqueda) : fb::Value());
    f.pon("FechaFra", fechaFra);
    f.pon("Comensales", fb::Value(l.Comensales));
    f.pon("Chico", fb::Value(l.Chico));
    f.pon("RecEquivalencia", recargo);
    f.pon("Ticket", ticket);
    InsercionVentas(tr, InsercionVentas::Tabla::Cabeceras).Inserta(f.columnas());
    return documento;
}

}  // namespace

// Restricts a query to the ticket's two documents and its table. Only the counter, table 0, also
// filters by till.
void SentenciaLineasCobro(fb::Statement& s, const QString& Seleccion, const TTicketAbierto& t, qint32 Caja,
                          const QString& Orden) {
    QStringList sql{Seleccion, QStringLiteral(" where Documento in ( :InDocumento, :InSegundo )"),
                    QStringLiteral("   and Mesa = :InMesa")};
    // The counter's lines are the till's own; a numbered table's every till sees.
    if (t.Mesa == 0) sql << QStringLiteral("   and Z( Caja ) = :InCaja");
    if (!Orden.isEmpty()) sql << Orden;
    s.setSql(sql);
    s.param(QStringLiteral("InDocumento")).setDouble(t.DocumentoActual);
    // Without a second document, both IN parameters hold the current one, so the query matches
    // that document alone.
    s.param(QStringLiteral("InSegundo")).setDouble(t.DocumentoSegundo != 0 ? t.DocumentoSegundo : t.DocumentoActual);
    s.param(QStringLiteral("InMesa")).setInteger(t.Mesa);
    if (t.Mesa == 0) s.param(QStringLiteral("InCaja")).setInteger(Caja);
}

// Work-line keys come from PRNUEVOTICKET, not from the sales line procedure.
double NuevaClaveTicket(fb::Transaction& t) { return claves::Nueva(t, QStringLiteral("PRNUEVOTICKET")); }

// Writes the open ticket's work lines as sales documents in one write transaction, or hands a
// reopened ticket to RegrabaTicket. Cobro is only updated after the write has gone through.
TTicketGrabado GrabaTicket(fb::Attachment& db, const TPuestoTicket& Puesto, const TTicketAbierto& Ticket,
                           TCobroTicket& Cobro, const fb::WritePolicy& Politica, const TExtrasEscritura& Extras) {
    // All headers take the business date worked out from the ticket's time, not the calendar date.
    const QDate negocio = core::RelojNegocio::FechaNegocio(Ticket.FechaHoraTicket);
    TTicketGrabado r;
    TCobroTicket c;
    FicheroContado::TContadoLeido contado;
    double recuperado = 0;
    fb::runWrite(
        db,
        [&](fb::Transaction& tr) {
            r = TTicketGrabado();
            r.FechaTicketCorta = core::RelojNegocio::FechaCorta(Ticket.FechaHoraTicket.date());
            // r and c are reset at each run of the body, and the work is done on the copy c. A
            // throw therefore leaves the caller's Cobro as it was.
            c = Cobro;
            const std::vector<LineaTrabajo> lineas = LeeLineas(tr, Puesto, Ticket);
            // A reopened ticket is written back where it came from, with the caller's work there.
            if (!lineas.empty() && lineas.front().Recuperado > 0) {
                // The document to reopen is kept and the body ends without writing. RegrabaTicket
                // runs after this transaction, in its own.
                recuperado = lineas.front().Recuperado;
                return;
            }
            if (Extras.Antes) Extras.Antes(tr);
            // Antes may add or change work lines, so they are read again after it.
            const std::vector<LineaTrabajo> todas = Extras.Antes ? LeeLineas(tr, Puesto, Ticket) : lineas;
            if (todas.empty()) return;
            InsercionVentas ins(tr, InsercionVentas::Tabla::Lineas);
            CuentaVentas cuentas(tr, Puesto);
            ClavesLinea claves(tr);
            c.ClienteBusqueda = 0;
            // No document is -1. The empty check still forces a header for the first written line.
            double actual = -1;  // the work document of the header in hand
            std::vector<LineaTrabajo> escritas;
            for (const LineaTrabajo& l : todas) {
                if (!l.SeEscribe()) continue;
                // A new header opens whenever the document changes. For example, lines of A, A, B
                // give two headers, with B's lines under the second. Lines that are skipped open
                // none.
                if (l.Documento != actual || r.DocumentosGrabados.isEmpty()) {
                    r.UltimoDocumento = EscribeCabecera(tr, Puesto, Ticket, l, c, negocio, r);
                    actual = l.Documento;
                }
                InsertaLinea(ins, claves, Puesto, l, r.UltimoDocumento, &cuentas);
                ++r.Lineas;
                // The last line with a non-zero Chico sets the loyalty customer.
                if (l.Chico != 0) c.ClienteBusqueda = l.Chico;
                escritas.push_back(l);
            }
            if (escritas.empty()) return;
            // Cash customer data is read only when the last written line's Datos is "Si", and it
            // goes on the last header.
            contado = escritas.back().Datos == QLatin1String("Si") ? LeeDatosContado(Puesto.CarpetaTemporal)
                                                                   : FicheroContado::TContadoLeido();
            if (contado.Hay) {
                ContadoProcesos::TDatosContado d;
                d.Documento = r.UltimoDocumento;
                d.Nif = contado.Nif;
                d.Denominacion = contado.Denominacion;
                d.Direccion = contado.Direccion;
                d.Tipo = QStringLiteral("N");
                fb::Statement s(&db, &tr);
                ContadoProcesos::EscribeContado(s, d);
            }
            if (Puesto.Fideliza && c.ClienteBusqueda != 0) {
                DocumentosVentas::PonFideliza(tr, r.UltimoDocumento, c.ClienteBusqueda);
                c.ClienteBusqueda = 0;
            }
            // Order matters: the lines are cleared first, then the charge amounts go on the last
            // header, then vouchers and advances are marked used, and finally Despues sees the
            // finished result.
            BorraLineasEscritas(tr, escritas);
            EscribeImportesCobro(tr, r.UltimoDocumento, c, true, false);
            ValesAnticipos::MarcaUsados(tr, Puesto.Periodo, c.ValesAplicados, c.AnticiposAplicados);
            if (Extras.Despues) Extras.Despues(tr, r);
        },
        {}, Politica);
    // The rewrite gets the caller's Cobro, not the copy c.
    if (recuperado > 0) return RegrabaTicket(db, Puesto, Ticket, recuperado, Cobro, Politica, Extras);
    // When nothing was written, Cobro is left untouched and nothing is logged.
    if (!r.Grabado()) return r;
    // The cash file is deleted only after the transaction succeeded, so a failed write keeps it
    // for another try.
    if (contado.Hay) FicheroContado::Borra(FicheroContado::Ruta(Puesto.CarpetaTemporal));
    // The amounts handed over and the applied vouchers belong to this charge only, so they are
    // cleared before Cobro is replaced.
    c.EntregaCobro = 0;
    c.DevueltaCobro = 0;
    c.ValesAplicados.clear();
    c.AnticiposAplicados.clear();
    Cobro = c;
    qCInfo(lcNegocio, "Ticket %s grabado: %d lineas, documento %s", qUtf8Printable(r.TicketActual), r.Lineas,
           qUtf8Printable(r.DocumentosGrabados.join(QLatin1Char(','))));
    return r;
}

// Writes the work lines back into the reopened document. Its old lines are deleted, the diners are
// updated, and the lines are inserted without rounding or counterpart account. The document's
// ticket number is kept.
TTicketGrabado RegrabaTicket(fb::Attachment& db, const TPuestoTicket& Puesto, const TTicketAbierto& Ticket,
                             double Recuperado, TCobroTicket& Cobro, const fb::WritePolicy& Politica,
                             const TExtrasEscritura& Extras) {
    TTicketGrabado r;
    fb::runWrite(
        db,
        [&](fb::Transaction& tr) {
            r = TTicketGrabado();
            r.FechaTicketCorta = core::RelojNegocio::FechaCorta(Ticket.FechaHoraTicket.date());
            // Unlike GrabaTicket, Antes runs before the single read of the work lines.
            if (Extras.Antes) Extras.Antes(tr);
            const std::vector<LineaTrabajo> lineas = LeeLineas(tr, Puesto, Ticket);
            fb::Statement s(&db, &tr);
            s.setSql(QStringList{QStringLiteral("select Ticket, Comensales from CabVentas"),
                                 QStringLiteral(" where Documento = :InDocumento")});
            s.param(QStringLiteral("InDocumento")).setDouble(Recuperado);
            s.execQuery();
            // A document that has been deleted aborts the rewrite, and nothing is written.
            if (s.eof()) throw fb::Error(QStringLiteral("Documento Recuperado NO Encontrado ..."));
            r.TicketActual = s.field(0).isNull() ? QString() : s.field(0).asString().trimmed();
            const qint32 comensales = s.field(1).isNull() ? 0 : qint32(s.field(1).asDouble());
            s.close();
            // The old lines go before the new ones are inserted, so the document ends up holding
            // only the current work lines.
            DocumentosVentas::BorraLineasDocumento(tr, Recuperado);
            // The diners come from the first work line and are written only when they changed.
            if (!lineas.empty() && lineas.front().Comensales != comensales)
                DocumentosVentas::PonComensales(tr, Recuperado, lineas.front().Comensales);
            InsercionVentas ins(tr, InsercionVentas::Tabla::Lineas);
            ClavesLinea claves(tr);
            std::vector<LineaTrabajo> escritas;
            for (const LineaTrabajo& l : lineas) {
                // Marker lines are not inserted, but they are deleted from Tickets with the rest.
                if (l.Marcador()) {
                    escritas.push_back(l);
                    continue;
                }
                if (!l.SeEscribe()) continue;
                InsertaLinea(ins, claves, Puesto, l, Recuperado, nullptr);
                ++r.Lineas;
                escritas.push_back(l);
            }
            BorraLineasEscritas(tr, escritas);
            // The caller's Cobro is used directly, with its payment method and without the
            // rounding flag.
            EscribeImportesCobro(tr, Recuperado, Cobro, false, true);
            ValesAnticipos::MarcaUsados(tr, Puesto.Periodo, Cobro.ValesAplicados, Cobro.AnticiposAplicados);
            r.UltimoDocumento = Recuperado;
            r.TicketsGrabados << r.TicketActual;
            r.DocumentosGrabados << QString::number(Recuperado, 'f', 0);
            if (Extras.Despues) Extras.Despues(tr, r);
        },
        {}, Politica);
    // These resets run only when runWrite returns; a throw leaves Cobro as it was.
    Cobro.EntregaCobro = 0;
    Cobro.DevueltaCobro = 0;
    Cobro.ValesAplicados.clear();
    Cobro.AnticiposAplicados.clear();
    return r;
}

}  // namespace EscrituraTicket

// Gathers the post's settings from the program's modules. When a till account is set, it also
// looks up the customer whose ledger account that is.
TPuestoTicket TPuestoTicket::DelPrograma(ModulosDatos& m) {
    TPuestoTicket p;
    const TRegistroAp& ap = m.Ap();
    const OpcionesVentas& op = m.OpVentas();
    TDMFactu& f = m.DMFactu();
    p.Periodo = ap.Periodo;
    p.Caja = ap.CajaUsuario;
    p.SerieTicket = QString(op.SerieTPVCV).trimmed();
    p.SerieFactura = QString(op.SerieTPVFraCV).trimmed();
    p.CuentaTpv = QString(op.CtaTpvCV).trimmed();
    p.VentasDefecto = f.SacaItemConfiguracion(QStringLiteral("VentasDefecto")).trimmed();
    // A waiter item that is not a number gives 0, which means no waiter.
    p.Camarero = f.SacaItemCache(QStringLiteral("CAMARERO")).trimmed().toInt();
    // Without warehouses Almacen stays 0, and the header writes it as null.
    if (ap.NumeroAlmacenes != 0) p.Almacen = QString(ap.AlmacenUsuario).trimmed().toInt();
    p.Peluqueria = FuncionesTexto::EsSi(ap.Peluqueria);
    p.ReferenciaClienteCV = FuncionesTexto::EsSi(op.ReferenciaClienteCV);
    p.Fideliza = FuncionesTexto::EsSi(op.Fideliza);
    p.CarpetaTemporal = FuncionesFicheros::TemporalDalmuro();
    // The till account's customer: the customer whose ledger account is the till's.
    if (!p.CuentaTpv.isEmpty()) {
        fb::Attachment& db = f.DataFactu;
        fb::TransactionGuard g(db);
        fb::Statement s(&db, &g.transaction());
        s.setSql(QStringList{QStringLiteral("select Codigo, Denominacion from VClientes"),
                             QStringLiteral(" where CodigoCuentas = :InCuenta")});
        s.param(QStringLiteral("InCuenta")).setString(p.CuentaTpv);
        s.execQuery();
        // With no matching customer, the counter customer's code stays 0 and the name stays empty.
        if (!s.eof()) {
            p.CodigoClienteMostrador = qint32(s.field(0).asDouble());
            p.NombreClienteMostrador = s.field(1).asString().trimmed();
        }
        s.close();
        g.commit();
    }
    return p;
}
