// Vouchers and advances as lines of the open ticket, and their used mark.
#include "ClienteServidor/Facturacion/negocio/mostrador/ValesAnticipos.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <vector>

#include "ClienteServidor/Facturacion/datamodules/modulos/FilasTabla.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProcesos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProcesosConta.h"
#include "ClienteServidor/Facturacion/negocio/comun/ClavesNuevas.h"
#include "ClienteServidor/Facturacion/negocio/comun/ColumnasConsulta.h"
#include "ClienteServidor/Facturacion/negocio/comun/RegistroNegocio.h"
#include "ClienteServidor/Facturacion/negocio/mostrador/LineaTicket.h"
#include "ClienteServidor/Facturacion/negocio/mostrador/LineaTrabajoTicket.h"
#include "ClienteServidor/Facturacion/negocio/mostrador/PagosMixtosTicket.h"
#include "ClienteServidor/Facturacion/negocio/mostrador/TicketAbierto.h"
#include "ClienteServidor/Facturacion/negocio/ventas/CabecerasTicket.h"
#include "ClienteServidor/Facturacion/negocio/ventas/DocumentosVentas.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/Transaction.h"
#include "IBObjetos/db/TransactionGuard.h"

// These warnings are returned as text, or put in TTicketTraido::Aviso, and an empty QString means
// the step was done; kVale and kCompensaVale are the Denominacion of the "$" lines that NuevoVale
// and CompensaVale write.
const QString ValesAnticipos::kTicketNoValido = QStringLiteral("Ticket NO VALIDO ...");
const QString ValesAnticipos::kValeGastado = QStringLiteral("No se puede Recuperar 2 veces un Vale Devolución ...");
const QString ValesAnticipos::kAnticipoUsado = QStringLiteral("No se puede Recuperar 2 veces una Entrega a Cuenta ...");
const QString ValesAnticipos::kArticuloACuenta = QStringLiteral("Articulo Entrega a Cuenta NO Valido ...");
const QString ValesAnticipos::kAbonoNoEncontrado = QStringLiteral("Ticket NO ENCONTRADO ACEPTO IGUAL EL ABONO ...");
const QString ValesAnticipos::kErrorBuscar = QStringLiteral("Error al Buscar Ticket ... ");
const QString ValesAnticipos::kFaseUsado = QStringLiteral("1");
const QString ValesAnticipos::kVale = QStringLiteral("VALE DEVOLUCION");
const QString ValesAnticipos::kCompensaVale = QStringLiteral("COMPENSA VALE DEVOLUCION");

namespace {

using R = FuncionesTexto;

using filas::Numero;

// One work line as written: what is read or set, then the amounts worked out.
struct LineaTrabajo {
    QString Articulo, Denominacion, TipoIva, Talla, Color;
    // Inserta writes Tarifa to the work line only when this holds a value; the lines built here
    // from scratch leave it empty.
    std::optional<int> Tarifa;
    double Unidades = 0, Precio = 0, Descuento = 0, Canon = 0, Iva = 0, PrecioIvaIncluido = 0;
    // These amounts are filled by Calcula, or set directly from sums and negated columns in
    // CompensaLineasTicket before Inserta copies them with LineasTrabajo::PonImportes.
    double Importe = 0, CuotaIva = 0, Total = 0, TotalIvaIncluido = 0;
};

// The amounts as the work table's own recompute gives them.
void Calcula(LineaTrabajo& l) { LineaTicket::PonImportesTrabajo(l, LineaTicket::AjustesTrabajo()); }

// A VAT-inclusive price in Precio made net by the line's class, then the amounts.
void CalculaSinIva(LineaTrabajo& l, const TAjustesVales& a) {
    // p keeps the VAT-inclusive price, because Precio is overwritten with the net one and
    // PrecioIvaIncluido must still get the original.
    const double p = l.Precio;
    const int n = R::TextoToEntero(l.TipoIva);
    // Net price = inclusive / (1 + rate/100), rounded to the company's price decimals. For
    // example, class "2" with Iva[1] = 21 and p = 12.10 gives 12.10 / 1.21 = 10.00. A TipoIva
    // outside 1..5 leaves Precio as the inclusive price.
    if (n >= 1 && n <= 5) l.Precio = R::Redondea(p / ((a.Iva[n - 1] + 100) / 100), a.DecimalesPrecio);
    l.PrecioIvaIncluido = p;
    Calcula(l);
}

void Inserta(fb::Transaction& tr, double Documento, const LineaTrabajo& l, int Mesa, int Caja,
             std::optional<int> Cuenta) {
    TLineaTrabajo w;
    // Each inserted line takes a fresh key from SPNuevoTicket inside the caller's transaction, so
    // copying n lines takes n keys.
    w.Primario = claves::Nueva(tr, DMProcesos().SPNuevoTicket);
    w.Documento = Documento;
    w.Articulo = l.Articulo;
    // The description is cut to its first 50 characters before it is stored.
    w.Denominacion = l.Denominacion.left(50);
    w.Unidades = l.Unidades;
    w.Precio = l.Precio;
    w.Descuento = l.Descuento;
    w.Canon = l.Canon;
    w.Iva = l.Iva;
    w.TipoIva = l.TipoIva;
    w.PrecioIvaIncluido = l.PrecioIvaIncluido;
    LineasTrabajo::PonImportes(w, l);
    w.Talla = l.Talla;
    w.Color = l.Color;
    w.Mesa = Mesa;
    w.Caja = Caja;
    if (l.Tarifa) w.Tarifa = QString::number(*l.Tarifa);
    // This is nullopt unless the screen is in scale mode (see CuentaDe).
    w.Cuenta = Cuenta;
    LineasTrabajo::Inserta(tr, w);
}

// The open ticket's account goes on a line only when a.Bascula is set. Otherwise the line gets no
// account.
std::optional<int> CuentaDe(const TTicketDestino& d, const TAjustesVales& a) {
    return a.Bascula ? std::optional<int>(d.Cuenta) : std::nullopt;
}

// Every line of the written document into the open ticket with units and canon negated.
int CopiaLineas(fb::Transaction& tr, double Documento, const TTicketDestino& d, const TAjustesVales& a) {
    fb::Statement s(tr.database(), &tr);
    s.setSql(
        QStringList{QStringLiteral("select Articulo, Unidades, Tarifa, Precio, Descuento, Canon, Denominacion, Iva,"),
                    QStringLiteral("       PrecioIvaIncluido, TotalIvaIncluido, TipoIva, Talla, Color"),
                    QStringLiteral("  from LinVentas"), QStringLiteral(" where Documento = :InDocumento"),
                    QStringLiteral(" order by Primario")});
    s.param(QStringLiteral("InDocumento")).setDouble(Documento);
    // All rows are read and the cursor is closed before any line is inserted on the same
    // transaction, so reading and writing never interleave.
    std::vector<LineaTrabajo> lineas;
    for (s.execQuery(); !s.eof(); s.next()) {
        LineaTrabajo l;
        l.Articulo = s.field(0).asString().trimmed();
        // Units and canon are negated while price and discount keep their sign, so the recomputed
        // line cancels the original. The copied lines go to the destination's Mesa and Caja, not
        // the source's.
        l.Unidades = -Numero(s.field(1));
        l.Tarifa = R::TextoToEntero(s.field(2).asString());
        l.Precio = Numero(s.field(3));
        l.Descuento = Numero(s.field(4));
        l.Canon = -Numero(s.field(5));
        l.Denominacion = s.field(6).asString().trimmed();
        l.Iva = Numero(s.field(7));
        l.PrecioIvaIncluido = Numero(s.field(8));
        l.TotalIvaIncluido = Numero(s.field(9));
        l.TipoIva = s.field(10).asString().trimmed();
        l.Talla = s.field(11).asString().trimmed();
        l.Color = s.field(12).asString().trimmed();
        Calcula(l);
        lineas.push_back(std::move(l));
    }
    s.close();
    for (const LineaTrabajo& l : lineas) Inserta(tr, d.Documento, l, d.Mesa, d.Caja, CuentaDe(d, a));
    // The count of copied lines is 0 when the written document has no lines.
    return int(lineas.size());
}

// The open ticket's lines: its document, the user's till and, in table mode, the table.
QStringList CondicionTicket(const TTicketDestino& d) {
    // The clause and ParametrosTicket must agree. InMesa appears in the SQL and is bound only in
    // table mode, so the two change together.
    QStringList w{QStringLiteral(" where Documento = :InDocumento"), QStringLiteral("   and Z( Caja ) = :InCaja")};
    if (d.ModoMesas) w << QStringLiteral("   and Z( Mesa ) = :InMesa");
    return w;
}
void ParametrosTicket(fb::Statement& s, const TTicketDestino& d) {
    s.param(QStringLiteral("InDocumento")).setDouble(d.Documento);
    s.param(QStringLiteral("InCaja")).setInteger(d.Caja);
    if (d.ModoMesas) s.param(QStringLiteral("InMesa")).setInteger(d.Mesa);
}

}  // namespace

TTicketDestino TTicketDestino::De(const TIdentidadTicket& id) {
    TTicketDestino d;
    // The document number is held as a double because every Documento parameter here is bound with
    // setDouble.
    d.Documento = double(id.DocumentoActual);
    d.Mesa = id.MesaActual;
    d.Caja = id.Caja;
    d.Cuenta = id.CuentaActual;
    d.ModoMesas = id.ModoMesas;
    return d;
}

// Bascula is not read here; the screen sets it on the returned value.
TAjustesVales TAjustesVales::DelPrograma() {
    TAjustesVales a;
    const OpcionesVentas& op = OpVentas();
    a.IvaIncluido = R::EsSi(op.IvaIncluidoLV);
    a.IvaDefecto = TAp().IvaDefecto;
    const TTasasIva tasas = TTasasIva::DelPrograma();
    // All five VAT rates are copied, so Iva[i] is the rate of class i+1.
    std::copy(std::begin(tasas.Iva), std::end(tasas.Iva), a.Iva);
    a.ArticuloAbono = QString(op.ArticuloAbonoLV).trimmed();
    a.ArticuloACuenta = QString(op.ArticuloACuentaLV).trimmed();
    a.MesasTactil = R::EsSi(op.MesasTactilCV);
    // DecimalesPrecio is the rounding that CalculaSinIva uses for net prices.
    a.DecimalesPrecio = TDMFactu::AjustesLineaVentas().DecimalesPrecio;
    return a;
}

double ValesAnticipos::TasaClase(int Clase, const TAjustesVales& a) {
    // Any class outside 1..5 falls back to class 2's rate. For example, Clase 3 gives Iva[2],
    // while Clase 0 or 7 gives Iva[1].
    return Clase >= 1 && Clase <= 5 ? a.Iva[Clase - 1] : a.Iva[1];
}

QString ValesAnticipos::ClaseDeTasa(double Tasa, const TAjustesVales& a) {
    // The rate is compared exactly, and the lowest class wins when two classes share a rate. With
    // rates {21, 10, 4, 0, 0}, Tasa 0 gives "4".
    for (int i = 0; i < 5; ++i)
        if (a.Iva[i] == Tasa) return QString::number(i + 1);
    return QString();
}

QString ValesAnticipos::NuevoVale(fb::Attachment& db, double Totales, const TTicketDestino& d, const TAjustesVales& a) {
    // Only a return (a negative total) makes a voucher. A total of 0 is refused as well.
    if (Totales >= 0) return kTicketNoValido;
    const double tasa = TasaClase(a.IvaDefecto, a);
    LineaTrabajo l;
    l.Articulo = QStringLiteral("$");
    l.Denominacion = kVale;
    l.Unidades = 1;
    l.Iva = tasa;
    l.TipoIva = ClaseDeTasa(tasa, a);
    // With VAT included, Totales -12.10 gives Precio 12.10, made net to 10.00 at 21%. Without it,
    // the net is worked out directly: -(-12.10 / 1.21) rounded to 2 decimals = 10.00, always to
    // two decimals here and not to DecimalesPrecio.
    if (a.IvaIncluido) {
        l.Precio = -Totales;
        CalculaSinIva(l, a);
    } else {
        l.Precio = -R::Redondea(Totales / (1 + tasa / 100), 2);
        Calcula(l);
    }
    // The voucher line gets a transaction of its own, committed right after the single insert.
    fb::TransactionGuard g(db);
    Inserta(g.transaction(), d.Documento, l, d.Mesa, d.Caja, CuentaDe(d, a));
    g.commit();
    return QString();
}

namespace {

// The lines of a written ticket brought into the open one, in one transaction; a ticket already
// used (any mark in Fase) brings nothing and answers the warning given.
TTicketTraido TraeTicket(fb::Attachment& db, const QString& Ticket, const QString& Periodo, const TTicketDestino& d,
                         const TAjustesVales& a, const QString& AvisoUsado) {
    TTicketTraido r;
    fb::TransactionGuard g(db);
    // The header is read in the same transaction that copies its lines, so the used check and the
    // copy see the same data.
    const std::optional<CabecerasTicket::TCabeceraTicket> t = CabecerasTicket::Lee(g.transaction(), Ticket, Periodo);
    // This check only keeps an already spent ticket out now. MarcaUsados checks again when the
    // sale is written, because another till may spend it meanwhile.
    if (t && !t->Fase.isEmpty()) {
        r.Aviso = AvisoUsado;
        return r;
    }
    // An unknown ticket still commits, and it answers an empty Ticket with 0 lines and no warning.
    if (t) {
        r.Ticket = t->Ticket;
        r.Lineas = CopiaLineas(g.transaction(), t->Documento, d, a);
    }
    g.commit();
    return r;
}

}  // namespace

TTicketTraido ValesAnticipos::AplicaVale(fb::Attachment& db, const QString& Ticket, const QString& Periodo,
                                         const TTicketDestino& d, const TAjustesVales& a) {
    return TraeTicket(db, Ticket, Periodo, d, a, kValeGastado);
}

TTicketTraido ValesAnticipos::RecuperaEntregaACuenta(fb::Attachment& db, const QString& Ticket, const QString& Periodo,
                                                     const TTicketDestino& d, const TAjustesVales& a) {
    TTicketTraido r;
    // A missing advance article refuses before the database is touched.
    if (a.ArticuloACuenta.trimmed().isEmpty()) {
        r.Aviso = kArticuloACuenta;
        return r;
    }
    // An advance deducted by a written sale is used up, as a spent voucher is.
    return TraeTicket(db, Ticket, Periodo, d, a, kAnticipoUsado);
}

QString ValesAnticipos::CompensaVale(fb::Attachment& db, const QString& Ticket, const QString& Periodo,
                                     const TTicketDestino& d, const TAjustesVales& a) {
    fb::TransactionGuard g(db);
    // The query runs inside the guard's transaction, so the later insert shares it.
    fb::Statement s(&db, &g.transaction());
    s.setSql(QStringList{QStringLiteral("select LV.Precio, LV.Descuento, LV.PrecioIvaIncluido, LV.Iva, LV.TipoIva"),
                         QStringLiteral("  from LinVentas LV, CabVentas CV"),
                         QStringLiteral(" where LV.Documento = CV.Documento"),
                         QStringLiteral("   and CV.Ticket = :InTicket"),
                         QStringLiteral("   and CV.Periodo = :InPeriodo"), QStringLiteral(" order by LV.Primario")});
    s.param(QStringLiteral("InTicket")).setString(Ticket.trimmed());
    s.param(QStringLiteral("InPeriodo")).setString(Periodo);
    s.execQuery();
    // With no line found, the function returns before commit and nothing is inserted.
    if (s.eof()) {
        s.close();
        return kAbonoNoEncontrado;
    }
    // Only the first line by Primario is read; the rest of the ticket is ignored.
    LineaTrabajo l;
    l.Articulo = QStringLiteral("$");
    l.Denominacion = kCompensaVale;
    // Units -1 with the line's own price makes this line the negative of one unit of the voucher's
    // first line.
    l.Unidades = -1;
    l.Precio = Numero(s.field(0));
    l.Descuento = Numero(s.field(1));
    l.PrecioIvaIncluido = Numero(s.field(2));
    l.Iva = Numero(s.field(3));
    l.TipoIva = s.field(4).asString().trimmed();
    s.close();
    if (a.IvaIncluido)
        CalculaSinIva(l, a);
    else
        Calcula(l);
    Inserta(g.transaction(), d.Documento, l, d.Mesa, d.Caja, CuentaDe(d, a));
    g.commit();
    return QString();
}

double ValesAnticipos::CompensaLineasTicket(fb::Attachment& db, int FormaPagoCobro, int FormaPagoVale,
                                            int FormaPagoInvitacion, const TTicketDestino& d, const TAjustesVales& a) {
    // A payment method that compensates nothing returns before opening a transaction, so no
    // document number is spent.
    if (!Compensa(FormaPagoCobro, FormaPagoVale, FormaPagoInvitacion)) return 0;
    fb::TransactionGuard g(db);
    const double segundo =
        CompensaLineasTicket(g.transaction(), FormaPagoCobro, FormaPagoVale, FormaPagoInvitacion, d, a);
    g.commit();
    return segundo;
}

bool ValesAnticipos::Compensa(int FormaPagoCobro, int FormaPagoVale, int FormaPagoInvitacion) {
    // A code of 0 is a method the company does not have.
    return (FormaPagoVale != 0 && FormaPagoCobro == FormaPagoVale) ||
           (FormaPagoInvitacion != 0 && FormaPagoCobro == FormaPagoInvitacion);
}

double ValesAnticipos::CompensaLineasTicket(fb::Transaction& tr, int FormaPagoCobro, int FormaPagoVale,
                                            int FormaPagoInvitacion, const TTicketDestino& d, const TAjustesVales& a) {
    if (!Compensa(FormaPagoCobro, FormaPagoVale, FormaPagoInvitacion)) return 0;
    // When the voucher and giveaway codes coincide and match, the voucher branch wins.
    const bool vale = FormaPagoVale != 0 && FormaPagoCobro == FormaPagoVale;
    fb::Attachment& db = *tr.database();
    // A new document number is taken whenever compensation applies. In the giveaway branch the
    // twins still go into d.Documento, and this number is only returned.
    const double segundo = claves::Nueva(tr, DMProcesosConta().SPNuevoDocumentoTicket);
    fb::Statement s(&db, &tr);
    if (vale) {
        QString denominacion;
        s.setSql(QStringList{QStringLiteral("select Denominacion from Articulos"),
                             QStringLiteral(" where CodigoArticulos = :InCodigoArticulos")});
        s.param(QStringLiteral("InCodigoArticulos")).setString(a.ArticuloAbono);
        s.execQuery();
        // An unknown credit article leaves the denomination empty, and the line is written anyway.
        if (!s.eof()) denominacion = s.field(0).asString().trimmed();
        s.close();
        // An aggregate query always returns one row, so no eof check is made. With mixed classes,
        // max() gives the line the highest TipoIva and Iva of the ticket.
        s.setSql(QStringList{QStringLiteral("select sum( Importe ), sum( Total ), sum( TotalIvaIncluido ),"),
                             QStringLiteral("       sum( CuotaIva ), max( TipoIva ), max( Iva )"),
                             QStringLiteral("  from Tickets")} +
                 CondicionTicket(d));
        ParametrosTicket(s, d);
        s.execQuery();
        LineaTrabajo l;
        l.Articulo = a.ArticuloAbono;
        l.Denominacion = denominacion;
        l.Unidades = 1;
        l.Importe = -Numero(s.field(0));
        // The line is a single unit whose price equals the total, e.g. lines with Importe 10 and 5
        // give Importe and Precio -15. Its VAT-inclusive price is the negated VAT-inclusive total.
        l.Precio = l.Importe;
        l.Total = -Numero(s.field(1));
        l.TotalIvaIncluido = -Numero(s.field(2));
        l.PrecioIvaIncluido = l.TotalIvaIncluido;
        l.CuotaIva = -Numero(s.field(3));
        l.TipoIva = s.field(4).asString().trimmed();
        l.Iva = Numero(s.field(5));
        s.close();
        // The cancelling line goes into the second document with no account, unlike the giveaway
        // twins.
        Inserta(tr, segundo, l, d.Mesa, d.Caja, std::nullopt);
    } else {
        s.setSql(
            QStringList{QStringLiteral("select Denominacion, Descuento, Precio, Iva, TipoIva, PrecioIvaIncluido,"),
                        QStringLiteral("       Talla, Color, Unidades, Importe, Canon, TotalIvaIncluido, CuotaIva,"),
                        QStringLiteral("       Total, Mesa"), QStringLiteral("  from Tickets")} +
            CondicionTicket(d) + QStringList{QStringLiteral(" order by Primario")});
        ParametrosTicket(s, d);
        // Each twin is kept with its table number until the cursor is closed, because the twins
        // are inserted into Tickets under the same condition being read.
        std::vector<std::pair<LineaTrabajo, int>> gemelas;
        for (s.execQuery(); !s.eof(); s.next()) {
            LineaTrabajo l;
            l.Articulo = a.ArticuloAbono;
            l.Denominacion = s.field(0).asString().trimmed();
            l.Descuento = Numero(s.field(1));
            l.Precio = Numero(s.field(2));
            l.Iva = Numero(s.field(3));
            l.TipoIva = s.field(4).asString().trimmed();
            l.PrecioIvaIncluido = Numero(s.field(5));
            l.Talla = s.field(6).asString().trimmed();
            l.Color = s.field(7).asString().trimmed();
            l.Unidades = -Numero(s.field(8));
            l.Importe = -Numero(s.field(9));
            l.Canon = -Numero(s.field(10));
            l.TotalIvaIncluido = -Numero(s.field(11));
            l.CuotaIva = -Numero(s.field(12));
            l.Total = -Numero(s.field(13));
            // The twin keeps the source line's Mesa only with touch tables (MesasTactil);
            // otherwise it gets 0, not d.Mesa.
            gemelas.emplace_back(std::move(l), a.MesasTactil ? int(Numero(s.field(14))) : 0);
        }
        s.close();
        for (const auto& [l, mesa] : gemelas) Inserta(tr, d.Documento, l, mesa, d.Caja, CuentaDe(d, a));
    }
    return segundo;
}

void ValesAnticipos::MarcaUsados(fb::Transaction& tr, const QString& Periodo, const QStringList& Vales,
                                 const QStringList& Anticipos) {
    auto marca = [&](const QString& ticket, const QString& aviso) {
        // Blank entries in either list are skipped rather than refused.
        if (ticket.trimmed().isEmpty()) return;
        // Nothing marked: another sale spent it after it was brought in, or it is gone.
        if (DocumentosVentas::MarcaFaseLibre(tr, ticket.trimmed(), Periodo, kFaseUsado) == 0) throw fb::Error(aviso);
    };
    // Vouchers are marked before advances, each list in its given order.
    for (const QString& v : Vales) marca(v, kValeGastado);
    for (const QString& t : Anticipos) marca(t, kAnticipoUsado);
}

bool ValesAnticipos::Usado(fb::Attachment& db, const QString& Ticket, const QString& Periodo) {
    // This is a read-only check in a transaction of its own. Its answer can go stale before the
    // sale is written, which is why MarcaUsados checks again.
    fb::TransactionGuard g(db);
    const std::optional<CabecerasTicket::TCabeceraTicket> t = CabecerasTicket::Lee(g.transaction(), Ticket, Periodo);
    g.commit();
    return t && !t->Fase.isEmpty();
}
