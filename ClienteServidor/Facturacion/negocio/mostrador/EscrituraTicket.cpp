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
#include "ClienteServidor/Facturacion/negocio/ventas/NumeracionSeries.h"
#include "ClienteServidor/Facturacion/negocio/comun/RegistroNegocio.h"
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
    double Primario = 0, Documento = 0;
    QString Articulo, Denominacion, Tarifa, TipoIva, Talla, Color, Complemento1;
    double Unidades = 0, RestaUnidades = 0, Precio = 0, Descuento = 0, Importe = 0, CuotaIva = 0, Total = 0;
    double Iva = 0, TotalIvaIncluido = 0, PrecioIvaIncluido = 0, Canon = 0, Recuperado = 0;
    qint32 Usuario = 0, Comensales = 0, Chico = 0, Cliente = 0;
    QString Albaran, Factura, Datos;

    // A line of a table paid in parts whose units are all still unpaid is not written.
    bool SeEscribe() const { return !(Unidades == 0 && RestaUnidades != 0); }
    bool Marcador() const { return Denominacion.contains(QLatin1String(kRecuperado)); }
};

double Numero(const fb::Statement& s, const char* c) {
    const fb::Value& v = s.field(QLatin1String(c));
    return v.isNull() ? 0 : v.asDouble();
}
QString Texto(const fb::Statement& s, const char* c) {
    const fb::Value& v = s.field(QLatin1String(c));
    return v.isNull() ? QString() : v.asString().trimmed();
}

std::vector<LineaTrabajo> LeeLineas(fb::Transaction& tr, const TPuestoTicket& p, const TTicketAbierto& t) {
    fb::Statement s(tr.database(), &tr);
    QStringList sql{QStringLiteral("select * from Tickets"),
                    QStringLiteral(" where Documento in ( :InDocumento, :InSegundo )"),
                    QStringLiteral("   and Mesa = :InMesa")};
    // The counter's lines are the till's own; a numbered table's every till sees.
    if (t.Mesa == 0) sql << QStringLiteral("   and Z( Caja ) = :InCaja");
    sql << QStringLiteral(" order by Primario");
    s.setSql(sql);
    s.param(QStringLiteral("InDocumento")).setDouble(t.DocumentoActual);
    s.param(QStringLiteral("InSegundo")).setDouble(t.DocumentoSegundo != 0 ? t.DocumentoSegundo : t.DocumentoActual);
    s.param(QStringLiteral("InMesa")).setInteger(t.Mesa);
    if (t.Mesa == 0) s.param(QStringLiteral("InCaja")).setInteger(p.Caja);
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
    std::stable_sort(lineas.begin(), lineas.end(), [primero](const LineaTrabajo& a, const LineaTrabajo& b) {
        return (a.Documento == primero ? 0 : 1) < (b.Documento == primero ? 0 : 1);
    });
    return lineas;
}

double Clave(fb::Transaction& tr, const char* procedimiento) {
    fb::Statement s(tr.database(), &tr);
    s.setSql(QStringLiteral("execute procedure ") + QLatin1String(procedimiento));
    s.execQuery();
    return s.field(QStringLiteral("COD")).asDouble();
}

QString TomaSiguiente(fb::Transaction& tr, NumeracionSeries::Columna c, const QString& Serie, const QString& Periodo) {
    fb::Attachment& db = *tr.database();
    const NumeracionSeries::ColumnaNumerada col = NumeracionSeries::DeCabVentas(Periodo, c);
    return NumeracionSeries::TomaNumero(db, tr, col,
                                        FuncionesTexto::SiguienteDocumento(
                                            NumeracionSeries::Ultimo(db, tr, col, Serie)));
}

double Redondea2(double v) { return FuncionesTexto::Redondea(v, 2); }

// The sales account of a line: the user's, the article's, or the company's default.
class CuentaVentas {
public:
    CuentaVentas(fb::Transaction& tr, const TPuestoTicket& p) : p_(p), s_(tr.database(), &tr) {
        s_.setSql(QStringList{QStringLiteral("select Ventas from Articulos"),
                              QStringLiteral("where CodigoArticulos = :InCodigoArticulos")});
    }
    QString De(const QString& Articulo) {
        if (!p_.CtaVentasUsuario.trimmed().isEmpty()) return p_.CtaVentasUsuario.trimmed();
        const auto i = cache_.find(Articulo);
        if (i != cache_.end()) return i->second;
        s_.param(QStringLiteral("InCodigoArticulos")).setString(Articulo);
        s_.execQuery();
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

void InsertaLinea(fb::Statement& s, ClavesLinea& Claves, const TPuestoTicket& p, const LineaTrabajo& l,
                  double Documento, CuentaVentas* Cuentas) {
    s.param(QStringLiteral("InPrimario")).setDouble(Claves.Nueva());
    s.param(QStringLiteral("InDocumento")).setDouble(Documento);
    s.param(QStringLiteral("InPeriodo")).setString(p.Periodo);
    s.param(QStringLiteral("InArticulo")).setString(l.Articulo);
    s.param(QStringLiteral("InDenominacion")).setString(l.Denominacion.left(kDenominacion));
    s.param(QStringLiteral("InUnidades")).setDouble(l.Unidades);
    s.param(QStringLiteral("InTotalUnidades")).setDouble(l.Unidades);
    s.param(QStringLiteral("InTarifa")).setString(l.Tarifa);
    s.param(QStringLiteral("InPrecio")).setDouble(l.Precio);
    s.param(QStringLiteral("InPrecioConIva")).setDouble(l.Unidades == 0 ? 0 : Redondea2(l.Total / l.Unidades));
    s.param(QStringLiteral("InDescuento")).setDouble(l.Descuento);
    s.param(QStringLiteral("InImporte")).setDouble(l.Importe);
    s.param(QStringLiteral("InCuotaIva")).setDouble(l.CuotaIva);
    s.param(QStringLiteral("InTotal")).setDouble(l.Total);
    s.param(QStringLiteral("InTipoIva")).setString(l.TipoIva);
    s.param(QStringLiteral("InIva")).setDouble(l.Iva);
    s.param(QStringLiteral("InTalla")).setString(l.Talla);
    s.param(QStringLiteral("InColor")).setString(l.Color);
    // A new document's amounts are rounded; a reopened one keeps them as they were.
    const bool redondea = Cuentas != nullptr;
    s.param(QStringLiteral("InTotalIvaIncluido"))
        .setDouble(redondea ? Redondea2(l.TotalIvaIncluido) : l.TotalIvaIncluido);
    s.param(QStringLiteral("InPrecioIvaIncluido"))
        .setDouble(redondea ? Redondea2(l.PrecioIvaIncluido) : l.PrecioIvaIncluido);
    s.param(QStringLiteral("InCanon")).setDouble(redondea ? Redondea2(l.Canon) : l.Canon);
    fb::Param& texto = s.param(QStringLiteral("InTexto"));
    texto.setNull();
    if (p.Peluqueria)
        texto.setString(l.Complemento1);
    else if (redondea && (l.Articulo.contains(QLatin1Char('$')) || l.Denominacion.contains(QLatin1Char('$'))))
        texto.setString(l.Denominacion.left(kDenominacion));
    fb::Param& operario = s.param(QStringLiteral("InOperario"));
    if (p.Peluqueria)
        operario.setInteger(l.Usuario);
    else
        operario.setNull();
    if (Cuentas) s.param(QStringLiteral("InContraPartida")).setString(Cuentas->De(l.Articulo));
    s.execQuery();
}

// The charge amounts on the last header: handed over, change, and on account what stayed.
void EscribeImportesCobro(fb::Transaction& tr, double Documento, const TCobroTicket& c, bool Redondeo,
                          bool ConFormaPago) {
    const double aCuenta = c.DevueltaCobro < 0 ? -c.DevueltaCobro : c.EntregaCobro - c.DevueltaCobro;
    fb::Statement s(tr.database(), &tr);
    QStringList sql{QStringLiteral("update CabVentas"),
                    Redondeo ? QStringLiteral("   set ACuenta = Round( :InACuenta, 2 ),")
                             : QStringLiteral("   set ACuenta = :InACuenta,"),
                    Redondeo ? QStringLiteral("       Entrega = Round( :InEntrega, 2 ),")
                             : QStringLiteral("       Entrega = :InEntrega,"),
                    Redondeo ? QStringLiteral("       Devuelta = Round( :InDevuelta, 2 )")
                             : QStringLiteral("       Devuelta = :InDevuelta")};
    if (ConFormaPago) sql.last() += QLatin1Char(','), sql << QStringLiteral("       FormaPago = :InFormaPago");
    sql << QStringLiteral(" where Documento = :InDocumento");
    s.setSql(sql);
    s.param(QStringLiteral("InACuenta")).setDouble(aCuenta);
    s.param(QStringLiteral("InEntrega")).setDouble(c.EntregaCobro);
    s.param(QStringLiteral("InDevuelta")).setDouble(c.DevueltaCobro);
    if (ConFormaPago) s.param(QStringLiteral("InFormaPago")).setInteger(c.FormaPagoCobro);
    s.param(QStringLiteral("InDocumento")).setDouble(Documento);
    s.execQuery();
}

// The work lines written: removed, or, for a line of a table paid in parts, left with its unpaid units.
void BorraLineasEscritas(fb::Transaction& tr, const std::vector<LineaTrabajo>& Lineas) {
    fb::Statement borra(tr.database(), &tr);
    borra.setSql(QStringList{QStringLiteral("delete from Tickets"), QStringLiteral(" where Primario = :InPrimario")});
    fb::Statement resta(tr.database(), &tr);
    // Nothing left being paid: the amounts go with the units, or the open part would count them again.
    resta.setSql(QStringList{QStringLiteral("update Tickets"),
                             QStringLiteral("   set Unidades = 0, Importe = 0, CuotaIva = 0, Total = 0,"),
                             QStringLiteral("       TotalIvaIncluido = 0"),
                             QStringLiteral(" where Primario = :InPrimario")});
    for (const LineaTrabajo& l : Lineas) {
        fb::Statement& s = l.RestaUnidades != 0 ? resta : borra;
        s.param(QStringLiteral("InPrimario")).setDouble(l.Primario);
        s.execQuery();
    }
}

const QStringList kInsertLinea{
    QStringLiteral(
        "Insert into LinVentas( Primario, Documento,Periodo,Articulo,Denominacion,Unidades,TotalUnidades,Tarifa,"
        "Precio,PrecioConIva,Descuento,Importe,CuotaIva,Total,TipoIva,ContraPartida,TotalIvaIncluido,"
        "PrecioIvaIncluido,Canon,Talla,Color,Texto,Operario,Iva )"),
    QStringLiteral(
        "values( :InPrimario, :InDocumento,:InPeriodo,:InArticulo,:InDenominacion,:InUnidades,:InTotalUnidades,"
        ":InTarifa,:InPrecio,:InPrecioConIva,:InDescuento,:InImporte,:InCuotaIva,:InTotal,:InTipoIva,"
        ":InContraPartida,:InTotalIvaIncluido,:InPrecioIvaIncluido,:InCanon,:InTalla,:InColor,:InTexto,"
        ":InOperario,:InIva )")};

const QStringList kInsertCabecera{
    QStringLiteral("Insert Into CabVentas( FechaTic, Periodo,FechaDocumento,Codigo,Cliente,Denominacion,Representante,"
                   "Documento,FormaPago,Almacen,ReferenciaCliente,Vehiculo,Mesa,Caja,Hora,Albaran,FechaAlb,Factura,"
                   "FechaFra,Comensales,Chico,RecEquivalencia,Ticket )"),
    QStringLiteral(
        "Values( :InFechaTic, :InPeriodo,:InFechaDocumento,:InCodigo,:InCliente,:InDenominacion,"
        ":InRepresentante,:InDocumento,:InFormaPago,:InAlmacen,:InReferenciaCliente,1,:InMesa,:InCaja,:InHora,"
        ":InAlbaran,:InFechaAlb,:InFactura,:InFechaFra,:InComensales,:InChico,:InRecEquivalencia,:InTicket )")};

// The cash customer the end-of-ticket window left for this ticket; nothing without a folder.
FicheroContado::TContadoLeido LeeDatosContado(const QString& Carpeta) {
    if (Carpeta.isEmpty()) return {};
    return FicheroContado::Lee(FicheroContado::Ruta(Carpeta));
}

// The header of a work document; its kind and numbers into r.
double EscribeCabecera(fb::Transaction& tr, const TPuestoTicket& p, const TTicketAbierto& t, const LineaTrabajo& l,
                       TCobroTicket& c, const QDate& negocio, TTicketGrabado& r) {
    fb::Statement s(tr.database(), &tr);
    s.setSql(kInsertCabecera);
    const double documento = Clave(tr, "PRNUEVACABECECERAVENTAS");
    const bool albaran = l.Albaran == QLatin1String("Si");
    const bool factura = l.Factura == QLatin1String("Si");
    s.param(QStringLiteral("InPeriodo")).setString(p.Periodo);
    s.param(QStringLiteral("InFechaDocumento")).setString(negocio.toString(QStringLiteral("ddMM")));
    s.param(QStringLiteral("InCodigo")).setInteger(p.CodigoClienteMostrador);
    s.param(QStringLiteral("InCliente")).setString(p.CuentaTpv);
    const QString nombre =
        c.DenominacionContado.trimmed().isEmpty() ? p.NombreClienteMostrador : c.DenominacionContado.trimmed();
    s.param(QStringLiteral("InDenominacion")).setString(nombre.left(kDenominacion));
    c.DenominacionContado.clear();
    s.param(QStringLiteral("InFormaPago")).setInteger(c.FormaPagoCobro);
    s.param(QStringLiteral("InRepresentante")).setInteger(p.Camarero != 0 ? p.Camarero : c.VendedorTicket);
    fb::Param& referencia = s.param(QStringLiteral("InReferenciaCliente"));
    referencia.setNull();
    if (l.Factura == QLatin1String("Ti")) referencia.setInteger(l.Cliente);
    if (p.Peluqueria) referencia.setInteger(l.Cliente);
    if (p.ReferenciaClienteCV) referencia.setInteger(1);
    s.param(QStringLiteral("InMesa")).setInteger(t.Mesa);
    s.param(QStringLiteral("InCaja")).setInteger(p.Caja);
    s.param(QStringLiteral("InHora")).setString(t.FechaHoraTicket.time().toString(QStringLiteral("HH:mm:ss")));
    s.param(QStringLiteral("InComensales")).setInteger(l.Comensales);
    s.param(QStringLiteral("InChico")).setInteger(l.Chico);
    s.param(QStringLiteral("InDocumento")).setDouble(documento);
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
    r.DocumentosGrabados << QString::number(documento, 'f', 0);
    if (p.Almacen != 0)
        s.param(QStringLiteral("InAlmacen")).setInteger(p.Almacen);
    else
        s.param(QStringLiteral("InAlmacen")).setNull();
    r.AlbaranBusqueda.clear();
    r.FacturaBusqueda.clear();
    r.TipoUltimoDocumento = 5;
    for (const char* n : {"InAlbaran", "InFechaAlb", "InFactura", "InFechaFra", "InRecEquivalencia"})
        s.param(QLatin1String(n)).setNull();
    s.param(QStringLiteral("InTicket")).setString(r.TicketActual);
    s.param(QStringLiteral("InFechaTic")).setValue(fb::Value(negocio));
    if (albaran || factura) {
        s.param(QStringLiteral("InTicket")).setNull();
        s.param(QStringLiteral("InFechaTic")).setNull();
        if (albaran) {
            r.TipoUltimoDocumento = 1;
            r.AlbaranBusqueda = TomaSiguiente(tr, NumeracionSeries::Albaran, QStringLiteral("0"), p.Periodo);
            s.param(QStringLiteral("InAlbaran")).setString(r.AlbaranBusqueda);
            s.param(QStringLiteral("InFechaAlb")).setValue(fb::Value(negocio));
        }
        if (factura) {
            r.TipoUltimoDocumento = 0;
            r.FacturaBusqueda = TomaSiguiente(tr, NumeracionSeries::Factura, p.SerieFactura, p.Periodo);
            s.param(QStringLiteral("InFactura")).setString(r.FacturaBusqueda);
            s.param(QStringLiteral("InFechaFra")).setValue(fb::Value(negocio));
        }
        s.param(QStringLiteral("InCodigo")).setInteger(l.Cliente);
        fb::Statement cli(tr.database(), &tr);
        cli.setSql(QStringList{QStringLiteral("select CodigoCuentas, Denominacion, RecEquivalencia"),
                               QStringLiteral("  from VClientes"), QStringLiteral(" where Codigo = :InCodigo")});
        cli.param(QStringLiteral("InCodigo")).setInteger(l.Cliente);
        cli.execQuery();
        if (cli.eof())
            throw fb::Error(QStringLiteral("Cliente ") + QString::number(l.Cliente) +
                            QStringLiteral(" No Encontrado ..."));
        const QString cuenta = cli.field(0).asString().trimmed();
        s.param(QStringLiteral("InCliente")).setString(cuenta);
        if (cuenta != p.CuentaTpv.trimmed())
            s.param(QStringLiteral("InDenominacion")).setString(cli.field(1).asString().trimmed().left(kDenominacion));
        if (!cli.field(2).isNull() && cli.field(2).asString().trimmed() == QLatin1String("Si"))
            s.param(QStringLiteral("InRecEquivalencia")).setInteger(1);
        cli.close();
    }
    s.execQuery();
    return documento;
}

}  // namespace

double NuevaClaveTicket(fb::Transaction& t) { return Clave(t, "PRNUEVOTICKET"); }

TTicketGrabado GrabaTicket(fb::Attachment& db, const TPuestoTicket& Puesto, const TTicketAbierto& Ticket,
                           TCobroTicket& Cobro, const fb::WritePolicy& Politica, const TExtrasEscritura& Extras) {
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
            c = Cobro;
            const std::vector<LineaTrabajo> lineas = LeeLineas(tr, Puesto, Ticket);
            // A reopened ticket is written back where it came from, with the caller's work there.
            if (!lineas.empty() && lineas.front().Recuperado > 0) {
                recuperado = lineas.front().Recuperado;
                return;
            }
            if (Extras.Antes) Extras.Antes(tr);
            const std::vector<LineaTrabajo> todas = Extras.Antes ? LeeLineas(tr, Puesto, Ticket) : lineas;
            if (todas.empty()) return;
            fb::Statement ins(&db, &tr);
            ins.setSql(kInsertLinea);
            CuentaVentas cuentas(tr, Puesto);
            ClavesLinea claves(tr);
            c.ClienteBusqueda = 0;
            double actual = -1;  // the work document of the header in hand
            std::vector<LineaTrabajo> escritas;
            for (const LineaTrabajo& l : todas) {
                if (!l.SeEscribe()) continue;
                if (l.Documento != actual || r.DocumentosGrabados.isEmpty()) {
                    r.UltimoDocumento = EscribeCabecera(tr, Puesto, Ticket, l, c, negocio, r);
                    actual = l.Documento;
                }
                InsertaLinea(ins, claves, Puesto, l, r.UltimoDocumento, &cuentas);
                ++r.Lineas;
                if (l.Chico != 0) c.ClienteBusqueda = l.Chico;
                escritas.push_back(l);
            }
            if (escritas.empty()) return;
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
                fb::Statement s(&db, &tr);
                s.setSql(QStringList{QStringLiteral("update CabVentas"),
                                     QStringLiteral("   set Fideliza = :InFideliza"),
                                     QStringLiteral(" where Documento = :InDocumento")});
                s.param(QStringLiteral("InFideliza")).setInteger(c.ClienteBusqueda);
                s.param(QStringLiteral("InDocumento")).setDouble(r.UltimoDocumento);
                s.execQuery();
                c.ClienteBusqueda = 0;
            }
            BorraLineasEscritas(tr, escritas);
            EscribeImportesCobro(tr, r.UltimoDocumento, c, true, false);
            ValesAnticipos::MarcaUsados(tr, Puesto.Periodo, c.ValesAplicados, c.AnticiposAplicados);
            if (Extras.Despues) Extras.Despues(tr, r);
        },
        {}, Politica);
    if (recuperado > 0) return RegrabaTicket(db, Puesto, Ticket, recuperado, Cobro, Politica, Extras);
    if (!r.Grabado()) return r;
    if (contado.Hay) FicheroContado::Borra(FicheroContado::Ruta(Puesto.CarpetaTemporal));
    c.EntregaCobro = 0;
    c.DevueltaCobro = 0;
    c.ValesAplicados.clear();
    c.AnticiposAplicados.clear();
    Cobro = c;
    qCInfo(lcNegocio, "Ticket %s grabado: %d lineas, documento %s", qUtf8Printable(r.TicketActual), r.Lineas,
           qUtf8Printable(r.DocumentosGrabados.join(QLatin1Char(','))));
    return r;
}

TTicketGrabado RegrabaTicket(fb::Attachment& db, const TPuestoTicket& Puesto, const TTicketAbierto& Ticket,
                             double Recuperado, TCobroTicket& Cobro, const fb::WritePolicy& Politica,
                             const TExtrasEscritura& Extras) {
    TTicketGrabado r;
    fb::runWrite(
        db,
        [&](fb::Transaction& tr) {
            r = TTicketGrabado();
            r.FechaTicketCorta = core::RelojNegocio::FechaCorta(Ticket.FechaHoraTicket.date());
            if (Extras.Antes) Extras.Antes(tr);
            const std::vector<LineaTrabajo> lineas = LeeLineas(tr, Puesto, Ticket);
            fb::Statement s(&db, &tr);
            s.setSql(QStringList{QStringLiteral("select Ticket, Comensales from CabVentas"),
                                 QStringLiteral(" where Documento = :InDocumento")});
            s.param(QStringLiteral("InDocumento")).setDouble(Recuperado);
            s.execQuery();
            if (s.eof()) throw fb::Error(QStringLiteral("Documento Recuperado NO Encontrado ..."));
            r.TicketActual = s.field(0).isNull() ? QString() : s.field(0).asString().trimmed();
            const qint32 comensales = s.field(1).isNull() ? 0 : qint32(s.field(1).asDouble());
            s.close();
            s.setSql(
                QStringList{QStringLiteral("delete from LinVentas"), QStringLiteral("where Documento = :InDocumento")});
            s.param(QStringLiteral("InDocumento")).setDouble(Recuperado);
            s.execQuery();
            if (!lineas.empty() && lineas.front().Comensales != comensales) {
                s.setSql(QStringList{QStringLiteral("update CabVentas"),
                                     QStringLiteral("   set Comensales = :InComensales"),
                                     QStringLiteral(" where Documento = :InDocumento")});
                s.param(QStringLiteral("InComensales")).setInteger(lineas.front().Comensales);
                s.param(QStringLiteral("InDocumento")).setDouble(Recuperado);
                s.execQuery();
            }
            fb::Statement ins(&db, &tr);
            QStringList sql = kInsertLinea;
            sql[0].replace(QLatin1String("ContraPartida,"), QString());
            sql[1].replace(QLatin1String(":InContraPartida,"), QString());
            ins.setSql(sql);
            ClavesLinea claves(tr);
            std::vector<LineaTrabajo> escritas;
            for (const LineaTrabajo& l : lineas) {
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
            EscribeImportesCobro(tr, Recuperado, Cobro, false, true);
            ValesAnticipos::MarcaUsados(tr, Puesto.Periodo, Cobro.ValesAplicados, Cobro.AnticiposAplicados);
            r.UltimoDocumento = Recuperado;
            r.TicketsGrabados << r.TicketActual;
            r.DocumentosGrabados << QString::number(Recuperado, 'f', 0);
            if (Extras.Despues) Extras.Despues(tr, r);
        },
        {}, Politica);
    Cobro.EntregaCobro = 0;
    Cobro.DevueltaCobro = 0;
    Cobro.ValesAplicados.clear();
    Cobro.AnticiposAplicados.clear();
    return r;
}

}  // namespace EscrituraTicket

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
    p.Camarero = f.SacaItemCache(QStringLiteral("CAMARERO")).trimmed().toInt();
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
        if (!s.eof()) {
            p.CodigoClienteMostrador = qint32(s.field(0).asDouble());
            p.NombreClienteMostrador = s.field(1).asString().trimmed();
        }
        s.close();
        g.commit();
    }
    return p;
}
