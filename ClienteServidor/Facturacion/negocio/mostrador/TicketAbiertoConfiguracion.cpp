/*
 * Gathers what a counter screen needs before it can make tickets and says what is missing.
 * LeeOpciones reads the TPV option items in a transaction of their own. Lee then reads the rest in
 * one transaction: series and till-customer account from the user's warehouse card or from the
 * user's card, other items, the last ticket number, the cash customer's card, the first salesman
 * and the payment-form codes. The origin fields Lee sets tell CompruebaConfiguracion which card or
 * item to name when it reports the first missing piece as a message.
 */
#include "ClienteServidor/Facturacion/negocio/mostrador/TicketAbiertoConfiguracion.h"

#include <QHash>
#include <QStringList>

#include "ClienteServidor/Facturacion/negocio/ventas/NumeracionSeries.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace ConfiguracionMostrador {

namespace {

// LeeOpciones asks for all of these names at once; they are matched upper-cased, as Items returns
// them.
const char* const kItemsTPV[] = {"TarifaTPV",        "CocinaTPV",           "DescuentoTPV",         "ParadaTPV",
                                 "TarifaActivaTPV",  "FuerzaImpresionTPV",  "NoImprimeTicketTPV",   "TicketComprimidoTPV",
                                 "NoImpresoraTicketTPV", "CortePapelTPV",   "CopiasTicketTPV",      "SinCambioTPV",
                                 "PantallaDescuentoTPV", "ComensalesTPV",   "BasculaTPV"};

// The items asked, upper-cased name to value: the "SYSDBA" row wins over another user's.
QHash<QString, QString> Items(fb::Transaction& tr, fb::Attachment& db, const QStringList& nombres) {
    // A single IN query carries one parameter per name. When an item has several rows, the first
    // row read is kept unless a later SYSDBA row replaces a non-SYSDBA one. Example: another
    // user's "5" read before SYSDBA's "3" gives "3"; in the opposite order "3" stays as well.
    // Among non-SYSDBA rows only, the first read wins.
    QHash<QString, QString> valores;
    QStringList params;
    for (int i = 0; i < nombres.size(); ++i) params << QStringLiteral(":InItem%1").arg(i);
    fb::Statement s(&db, &tr);
    s.setSql(QStringList{QStringLiteral("select Upper( CodigoItem ) as Item, ValorItem, Upper( Usuario ) as Usuario"),
                         QStringLiteral("  from Configuracion"),
                         QStringLiteral(" where Upper( CodigoItem ) in ( ") + params.join(QStringLiteral(", ")) +
                             QStringLiteral(" )")});
    for (int i = 0; i < nombres.size(); ++i) s.param(QStringLiteral("InItem%1").arg(i)).setString(nombres[i].toUpper());
    QHash<QString, bool> deSysdba;
    for (s.execQuery(); !s.eof(); s.next()) {
        const QString item = s.field(QStringLiteral("Item")).asString().trimmed();
        const bool sysdba = s.field(QStringLiteral("Usuario")).asString().trimmed() == QLatin1String("SYSDBA");
        // Skip a row if the item already has a SYSDBA value, or if this row is not SYSDBA.
        if (valores.contains(item) && (deSysdba.value(item) || !sysdba)) continue;
        valores[item] = s.field(QStringLiteral("ValorItem")).asString().trimmed();
        deSysdba[item] = sysdba;
    }
    s.close();
    return valores;
}

// Returns the first column of the first row as an integer, or 0 when the query returns no row. The
// optional callback binds parameters before execution.
qint32 PrimerEntero(fb::Transaction& tr, fb::Attachment& db, const QStringList& sql,
                    const std::function<void(fb::Statement&)>& asigna = {}) {
    fb::Statement s(&db, &tr);
    s.setSql(sql);
    if (asigna) asigna(s);
    s.execQuery();
    const qint32 v = s.eof() ? 0 : s.field(0).asInteger();
    s.close();
    return v;
}

// Gives the lowest payment-form code whose MedioPago contains the text, or 0 when none does.
qint32 FormaPago(fb::Transaction& tr, fb::Attachment& db, const QString& medio) {
    return PrimerEntero(tr, db,
                        {QStringLiteral("select first 1 CodigoFormasPago from FormasPago"),
                         QStringLiteral(" where MedioPago containing :InMedio"), QStringLiteral(" order by CodigoFormasPago")},
                        [&](fb::Statement& s) { s.param(QStringLiteral("InMedio")).setString(medio); });
}

}  // namespace

// Each text option is cut to its first 2 characters. Active tariff and copies are read whole as
// integers, and copies that are missing, non-numeric or not positive become 1, so "0" gives one
// copy.
TOpcionesTPV LeeOpciones(fb::Attachment& db) {
    QStringList nombres;
    for (const char* n : kItemsTPV) nombres << QLatin1String(n);
    fb::TransactionGuard t(db);
    const QHash<QString, QString> v = Items(t.transaction(), db, nombres);
    t.commit();
    auto texto = [&](const char* n) { return v.value(QString::fromLatin1(n).toUpper()).left(2); };
    TOpcionesTPV o;
    o.TarifaTPV = texto("TarifaTPV");
    o.CocinaTPV = texto("CocinaTPV");
    o.DescuentoTPV = texto("DescuentoTPV");
    o.ParadaTPV = texto("ParadaTPV");
    o.FuerzaImpresionTPV = texto("FuerzaImpresionTPV");
    o.NoImprimeTicketTPV = texto("NoImprimeTicketTPV");
    o.TicketComprimidoTPV = texto("TicketComprimidoTPV");
    o.NoImpresoraTicketTPV = texto("NoImpresoraTicketTPV");
    o.CortePapelTPV = texto("CortePapelTPV");
    o.SinCambioTPV = texto("SinCambioTPV");
    o.PantallaDescuentoTPV = texto("PantallaDescuentoTPV");
    o.ComensalesTPV = texto("ComensalesTPV");
    o.BasculaTPV = texto("BasculaTPV");
    o.TarifaActiva = v.value(QStringLiteral("TARIFAACTIVATPV")).toInt();
    o.CopiasTicket = v.value(QStringLiteral("COPIASTICKETTPV")).toInt();
    if (o.CopiasTicket <= 0) o.CopiasTicket = 1;
    return o;
}

// The entry's series and account are the defaults. With warehouses, a found warehouse row replaces
// them, series cut to 1 character and account to 9, and marks both origins as the warehouse. If
// that row is missing, the entry values stay with their default origins.
TConfiguracionMostrador Lee(fb::Attachment& db, const TEntradaMostrador& e) {
    TConfiguracionMostrador c;
    c.Opciones = LeeOpciones(db);
    c.SerieFactura = e.SerieTPVFraCV;
    c.SerieTicket = e.SerieTPVCV;
    c.CtaTpv = e.CtaTpvCV;
    c.Caja = e.CajaUsuario;
    c.EdicionCompleta = e.EdicionCompleta;

    fb::TransactionGuard t(db);
    fb::Transaction& tr = t.transaction();
    if (e.NumeroAlmacenes > 0) {
        fb::Statement s(&db, &tr);
        s.setSql(QStringList{QStringLiteral("Select SerieFacturaTPV, SerieTicketTPV, CuentaTPV From Almacenes"),
                             QStringLiteral("where CodigoAlmacenes = :InAlmacen")});
        s.param(QStringLiteral("InAlmacen")).setString(e.AlmacenUsuario.trimmed());
        s.execQuery();
        if (!s.eof()) {
            c.SerieFactura = s.field(QStringLiteral("SerieFacturaTPV")).asString().trimmed().left(1);
            c.SerieTicket = s.field(QStringLiteral("SerieTicketTPV")).asString().trimmed().left(1);
            c.CtaTpv = s.field(QStringLiteral("CuentaTPV")).asString().trimmed().left(9);
            c.OrigenSeries = c.OrigenCuenta = OrigenMostrador::Almacen;
            c.Almacen = e.AlmacenUsuario.trimmed();
        }
        s.close();
    } else {
        fb::Statement s(&db, &tr);
        s.setSql(QStringList{QStringLiteral("Select CtaCliente, CtaVentas from Usuarios"),
                             QStringLiteral("where CodigoUsuarios = :InCaja")});
        s.param(QStringLiteral("InCaja")).setInteger(e.CajaUsuario);
        s.execQuery();
        if (!s.eof()) {
            const QString cliente = s.field(QStringLiteral("CtaCliente")).asString().trimmed();
            const QString ventas = s.field(QStringLiteral("CtaVentas")).asString().trimmed();
            // An empty customer account on the user's card keeps the entry's account and its
            // origin.
            if (!cliente.isEmpty()) {
                c.CtaTpv = cliente.left(9);
                c.OrigenCuenta = OrigenMostrador::Usuario;
            }
            if (!ventas.isEmpty()) c.CtaVentasUsuario = ventas.left(9);
        }
        s.close();
    }

    const QHash<QString, QString> items =
        Items(tr, db, {QStringLiteral("SerieAbonoCV"), QStringLiteral("ControlCamareroTPV"), QStringLiteral("FamiliaCombinados")});
    c.SerieAbono = items.value(QStringLiteral("SERIEABONOCV"));
    // With SerieAbonoCV empty or absent, credit invoices use the invoice series.
    if (c.SerieAbono.isEmpty()) c.SerieAbono = c.SerieFactura;
    c.ControlCamarero = items.value(QStringLiteral("CONTROLCAMAREROTPV"));
    c.FamiliaCombinados = items.value(QStringLiteral("FAMILIACOMBINADOS"));

    // The last ticket is read only when a ticket series exists; otherwise UltimoTicket keeps its
    // default.
    if (!c.SerieTicket.isEmpty())
        c.UltimoTicket = NumeracionSeries::Ultimo(db, tr, NumeracionSeries::DeCabVentas(e.Periodo, NumeracionSeries::Ticket),
                                                  c.SerieTicket);
    {
        fb::Statement s(&db, &tr);
        s.setSql(QStringList{QStringLiteral("select Codigo, Denominacion, FormaPago from Cuentas"),
                             QStringLiteral("where CodigoCuentas = :InCuenta")});
        // The lookup uses the account after any warehouse or user replacement; no row leaves
        // ExisteClienteMostrador false and the customer fields at their defaults.
        s.param(QStringLiteral("InCuenta")).setString(c.CtaTpv);
        s.execQuery();
        c.ExisteClienteMostrador = !s.eof();
        if (!s.eof()) {
            c.CodigoClienteMostrador = s.field(QStringLiteral("Codigo")).asInteger();
            c.NombreClienteMostrador = s.field(QStringLiteral("Denominacion")).asString().trimmed().left(30);
            c.FormaPagoMostrador = s.field(QStringLiteral("FormaPago")).asInteger();
        }
        s.close();
    }
    // The lowest salesman code, or 0 with no salesman, which CompruebaConfiguracion refuses.
    c.VendedorTicket = PrimerEntero(tr, db, {QStringLiteral("select first 1 CodigoRepresentantes from Representantes"),
                                             QStringLiteral(" order by CodigoRepresentantes")});
    // Salesmen are counted only when c.Si accepts the SinCambioTPV option.
    if (c.Si(c.Opciones.SinCambioTPV))
        c.NumeroVendedores = PrimerEntero(
            tr, db, {QStringLiteral("select count( CodigoRepresentantes ) as Numero from Representantes")});
    // Each code comes from a text match in MedioPago, 0 when nothing matches.
    c.FormaPagoEfectivo = FormaPago(tr, db, QStringLiteral("Efectivo"));
    c.FormaPagoTarjeta = FormaPago(tr, db, QStringLiteral("Tarjeta"));
    c.FormaPagoTalon = FormaPago(tr, db, QStringLiteral("Talón"));
    c.FormaPagoVale = FormaPago(tr, db, QStringLiteral("Vale"));
    c.FormaPagoInvitacion = FormaPago(tr, db, QStringLiteral("Invitación"));
    t.commit();
    return c;
}

namespace {

// The card of the warehouse read, with the field named.
QString FichaAlmacen(const TConfiguracionMostrador& c, const char* campo) {
    return QStringLiteral("Tablas → Almacenes → Almacen %1 → %2").arg(c.Almacen, QLatin1String(campo));
}

// Where the series the screen asks for is kept: with several warehouses the user's warehouse card,
// else the company's item, which the logged user's own card overrides.
QString DondeSerie(const TConfiguracionMostrador& c, const char* campoAlmacen, const char* itemEmpresa) {
    // With the series taken from the warehouse, the message points at that warehouse's card;
    // otherwise at the company item and the per-user override.
    if (c.OrigenSeries == OrigenMostrador::Almacen)
        return QStringLiteral("Con Varios Almacenes Vale la del Almacen del Usuario: Póngala en ") +
               FichaAlmacen(c, campoAlmacen) + QStringLiteral(" ...");
    return QStringLiteral("Póngala en Configuración → Cabeceras Ventas → ") + QLatin1String(itemEmpresa) +
           QStringLiteral(", o Sólo para un Usuario en Tablas → Usuarios → Serie TPV Ticket/Fra ...");
}

// Where the till customer's account is named.
QString DondeCuenta(const TConfiguracionMostrador& c) {
    // Empresa, and any origin not listed, points at the company item.
    switch (c.OrigenCuenta) {
        case OrigenMostrador::Almacen: return FichaAlmacen(c, "CuentaTPV");
        case OrigenMostrador::Usuario:
            return QStringLiteral("Tablas → Usuarios → Usuario %1 → Cuenta Cliente TPV").arg(c.Caja);
        case OrigenMostrador::Empresa: break;
    }
    return QStringLiteral("Configuración → Cabeceras Ventas → Cta Cliente TPV");
}

// Picks one of three causes in this order: no account, no customer with that account, or a
// customer without a payment form.
QString DondeFormaPago(const TConfiguracionMostrador& c) {
    const QString cuenta = c.CtaTpv.trimmed();
    if (cuenta.isEmpty())
        return QStringLiteral("Falta la Cuenta del Cliente de Contado: Póngala en ") + DondeCuenta(c) +
               QStringLiteral(" ...");
    if (!c.ExisteClienteMostrador)
        return QStringLiteral(
                   "No Existe el Cliente de Contado %1 (%2): Créelo en Clientes con esa Cuenta y "
                   "su Forma de Pago en la Página Comerciales ...")
            .arg(cuenta, DondeCuenta(c));
    return QStringLiteral(
               "El Cliente de Contado %1 %2 no Tiene Forma de Pago: Póngala en Clientes → Cliente %3 → "
               "Comerciales → Formas Pago ...")
        .arg(cuenta, c.NombreClienteMostrador)
        .arg(c.CodigoClienteMostrador);
}

QString Falta(const char* texto, const QString& donde) {
    return QStringLiteral("Imposible Confeccionar Tickets, ") + QString::fromUtf8(texto) + QLatin1Char('\n') + donde;
}

}  // namespace

// The checks run in a fixed order (invoice series, ticket series, payment form, salesman) and only
// the first failure is reported; an empty string means every check passed.
QString CompruebaConfiguracion(const TConfiguracionMostrador& c) {
    if (c.SerieFactura.trimmed().isEmpty())
        return Falta("SerieFacturaTPV Erronea", DondeSerie(c, "SerieFacturaTPV", "Serie Fra. TPV"));
    if (c.SerieTicket.trimmed().isEmpty())
        return Falta("SerieTicketTPV Erronea", DondeSerie(c, "SerieTicketTPV", "Serie TPV"));
    // DondeFormaPago says which of its three causes left the code at 0.
    if (c.FormaPagoMostrador == 0) return Falta("Forma de Pago Erronea", DondeFormaPago(c));
    if (c.VendedorTicket == 0)
        return Falta("Necesita por los Menos 1 Vendedor Activo",
                     QStringLiteral("Dé de Alta un Vendedor en Tablas → ") +
                         (c.EdicionCompleta ? QStringLiteral("Operarios") : QStringLiteral("Representantes")) +
                         QStringLiteral(" ..."));
    return {};
}

}  // namespace ConfiguracionMostrador
