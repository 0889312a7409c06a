/*
 * Read-side lookups for the order screen, each opening its own short transaction through a
 * TransactionGuard. Each returns plain values, or an optional value where the row may be missing.
 * Header lookups check codes typed into header columns and read customer, reference and vehicle
 * rows. Line lookups resolve typed article codes and read article, tariff and special-price rows;
 * order lookups total the order's lines. GuardaPrecioEspecial is the only method that writes and
 * commits; nothing else is kept between calls.
 */
#include "ClienteServidor/Facturacion/negocio/pedidos/LecturasPedidos.h"

#include <QStringList>
#include <stdexcept>

#include "ClienteServidor/Facturacion/negocio/comun/ColumnasConsulta.h"
#include "ClienteServidor/Facturacion/negocio/comun/FilasConsulta.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/db/Attachment.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace pedidos {

namespace {

// The table and column names in an entry are fixed texts spliced into SQL; only the code travels,
// as the :InCodigo parameter.
struct TablaCodigo {
    const char* Columna;
    const char* Select;  // the table's key column, restricted to :InCodigo
    const char* Where;
};

// REPRESENTANTE and COLABORADOR both check the representatives table.
const TablaCodigo kTablasCodigo[] = {
    {"ALMACEN", "Select CodigoAlmacenes From Almacenes", "Where CodigoAlmacenes = :InCodigo"},
    {"FORMAPAGO", "Select CodigoFormasPago From FormasPago", "Where CodigoFormasPago = :InCodigo"},
    {"REPRESENTANTE", "Select CodigoRepresentantes From Representantes", "Where CodigoRepresentantes = :InCodigo"},
    {"COLABORADOR", "Select CodigoRepresentantes From Representantes", "Where CodigoRepresentantes = :InCodigo"},
    {"CENTROCOSTE", "Select CodigoCentrosCoste From CentrosCoste", "Where CodigoCentrosCoste = :InCodigo"},
    {"ZONAVENTA", "Select CodigoZonasVentas From ZonasVenta", "Where CodigoZonasVentas = :InCodigo"},
    {"AGENCIATTE", "Select CodigoAgenciasTTe From AgenciasTTe", "Where CodigoAgenciasTTe = :InCodigo"},
    {"DIVISA", "Select CodigoDivisas From Divisas", "Where CodigoDivisas = :InCodigo"},
    {"FORMATO", "Select CodigoFormato From FormatosPro", "Where CodigoFormato = :InCodigo"},
};

// Trims and upper-cases, so " formaPago " finds FORMAPAGO; an unlisted column gives null.
const TablaCodigo* DeColumna(const QString& Columna) {
    const QString c = Columna.trimmed().toUpper();
    for (const TablaCodigo& t : kTablasCodigo)
        if (c == QLatin1String(t.Columna)) return &t;
    return nullptr;
}

using filas::PrimeraPorCodigo;

using filas::Numero;

// The field is read as text and converted with TextoToEntero, not through the field's integer
// reading.
qint32 Entero(const fb::Statement& s, const char* c) {
    return static_cast<qint32>(FuncionesTexto::TextoToEntero(s.field(QString::fromLatin1(c)).asString()));
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Header

bool LecturasPedidos::EsColumnaCodigo(const QString& Columna) { return DeColumna(Columna) != nullptr; }

bool LecturasPedidos::ExisteCodigoCabecera(const QString& Columna, const fb::Value& Codigo) {
    const TablaCodigo* t = DeColumna(Columna);
    // An unlisted column throws before any transaction opens; EsColumnaCodigo lets a caller test
    // first.
    if (!t) throw std::invalid_argument("columna sin tabla de códigos: " + Columna.toStdString());
    fb::TransactionGuard g(db_);
    fb::Statement s(&db_, &g.transaction());
    // True when the table holds the code.
    return PrimeraPorCodigo(s, {QString::fromLatin1(t->Select), QString::fromLatin1(t->Where)}, Codigo);
}

std::optional<TReferenciaPedido> LecturasPedidos::LeeReferenciaCliente(qint32 Codigo) {
    fb::TransactionGuard g(db_);
    fb::Statement s(&db_, &g.transaction());
    if (!PrimeraPorCodigo(s,
                          {QStringLiteral("Select CodigoReferenciasClientes, Retencion, FormaPago, TantoRetencion "
                                          "From ReferenciasClientes"),
                           QStringLiteral("Where CodigoReferenciasClientes = :InCodigo")},
                          fb::Value(static_cast<qint64>(Codigo))))
        return std::nullopt;
    // Only the key and the payment form are copied into the result.
    TReferenciaPedido r;
    r.Codigo = static_cast<qint32>(s.field(QStringLiteral("CodigoReferenciasClientes")).asInteger());
    r.FormaPago = static_cast<qint32>(s.field(QStringLiteral("FormaPago")).asInteger());
    return r;
}

std::optional<TVehiculoPedido> LecturasPedidos::LeeVehiculo(qint32 Flota) {
    fb::TransactionGuard g(db_);
    fb::Statement s(&db_, &g.transaction());
    if (!PrimeraPorCodigo(s,
                          {QStringLiteral("Select CodigoFlota, Cliente, Matricula From Vehiculo"),
                           QStringLiteral("Where CodigoFlota = :InCodigo")},
                          fb::Value(static_cast<qint64>(Flota))))
        return std::nullopt;
    // The vehicle's customer and its trimmed plate are returned; the fleet code itself is not.
    TVehiculoPedido v;
    v.Cliente = static_cast<qint32>(s.field(QStringLiteral("Cliente")).asInteger());
    v.Matricula = s.field(QStringLiteral("Matricula")).asString().trimmed();
    return v;
}

std::optional<TClientePedido> LecturasPedidos::LeeCliente(qint32 Codigo) {
    fb::TransactionGuard g(db_);
    fb::Statement s(&db_, &g.transaction());
    // The customer is looked up by Codigo, while Cuenta is filled from CodigoCuentas.
    if (!PrimeraPorCodigo(
            s,
            {QStringLiteral(
                 "Select CodigoCuentas, Denominacion, FormaPago, Representante, ZonaVenta, Divisa, AgenciaTTe,"),
             QStringLiteral(
                 "       Tarifa, FormatoFactura, DtoProntoPago, DtoComercial, RecEquivalencia, FormatoPedido,"),
             QStringLiteral("       FormatoPresupuesto, FormatoProforma, FormatoNotaCarga, FormatoAlbaran, Idioma,"),
             QStringLiteral("       VerObservaciones, Obs1, Obs2, Obs3, Obs4"), QStringLiteral("From VClientes"),
             QStringLiteral("Where Codigo = :InCodigo")},
            fb::Value(static_cast<qint64>(Codigo))))
        return std::nullopt;
    // Text fields come back trimmed and whole-number fields go through Entero; the two discounts
    // are read as doubles.
    const auto t = [&s](const char* c) { return s.field(QString::fromLatin1(c)).asString().trimmed(); };
    const auto n = [&s](const char* c) { return Entero(s, c); };
    TClientePedido c;
    c.Cuenta = t("CodigoCuentas");
    c.Denominacion = t("Denominacion");
    c.FormaPago = n("FormaPago");
    c.Representante = n("Representante");
    c.ZonaVenta = n("ZonaVenta");
    c.Divisa = n("Divisa");
    c.AgenciaTTe = n("AgenciaTTe");
    c.Tarifa = t("Tarifa");
    c.DtoProntoPago = s.field(QStringLiteral("DtoProntoPago")).asDouble();
    c.DtoComercial = s.field(QStringLiteral("DtoComercial")).asDouble();
    // Formatos keeps this fixed order, which callers index by position: invoice, order, quote, pro
    // forma, loading note, delivery note.
    const char* const formatos[6] = {"FormatoFactura",  "FormatoPedido",    "FormatoPresupuesto",
                                     "FormatoProforma", "FormatoNotaCarga", "FormatoAlbaran"};
    for (int i = 0; i < 6; ++i) c.Formatos[i] = n(formatos[i]);
    c.Idioma = n("Idioma");
    c.VerObservaciones = t("VerObservaciones");
    c.Obs1 = t("Obs1");
    c.Obs2 = t("Obs2");
    c.Obs3 = t("Obs3");
    c.Obs4 = t("Obs4");
    return c;
}

double LecturasPedidos::RiesgoCliente(qint32 Codigo) {
    fb::TransactionGuard g(db_);
    fb::Statement q(&db_, &g.transaction());
    q.setSql(QStringList{QStringLiteral("select Riesgo from VClientes"), QStringLiteral("where Codigo = :InCodigo")});
    q.param(QStringLiteral("InCodigo")).setInteger(Codigo);
    q.execQuery();
    // A customer not found has a risk of 0.
    return q.eof() ? 0 : Numero(q, "Riesgo");
}

// ---------------------------------------------------------------------------------------------
// Lines

bool LecturasPedidos::ExisteProveedor(qint32 Codigo) {
    fb::TransactionGuard g(db_);
    fb::Statement q(&db_, &g.transaction());
    q.setSql(
        QStringList{QStringLiteral("Select Codigo From VProveedores"), QStringLiteral("Where Codigo = :InCodigo")});
    q.param(QStringLiteral("InCodigo")).setInteger(Codigo);
    q.execQuery();
    // Checks presence only; nothing of the row is read.
    return !q.eof();
}

QString LecturasPedidos::ResuelveCodigoArticulo(const QString& Codigo) {
    const QString buscado = Codigo.trimmed();
    // Blank input comes back as given, untrimmed, and no query runs.
    if (buscado.isEmpty()) return Codigo;
    fb::TransactionGuard tr(db_);
    fb::Statement q(&db_, &tr.transaction());
    q.setSql(QStringList{QStringLiteral("Select CodigoArticulos from Articulos"),
                         QStringLiteral("Where CodigoArticulos = :InCodigo")});
    q.param(QStringLiteral("InCodigo")).setString(buscado);
    q.execQuery();
    // The exact article code wins, compared against the trimmed stored value.
    if (!q.eof() && q.field(0).asString().trimmed() == buscado) return buscado;
    // Then the bar code and the reference, each only when it gives the typed text back.
    for (const char* columna : {"Barras", "Referencia"}) {
        q.close();
        // The column name comes from the fixed pair above, never from input. For example, typed "
        // 8412 " matching a bar code "8412" returns that article's code.
        q.setSql(QStringList{QStringLiteral("Select CodigoArticulos, %1 from Articulos").arg(QLatin1String(columna)),
                             QStringLiteral("Where %1 = :InCodigo").arg(QLatin1String(columna))});
        q.param(QStringLiteral("InCodigo")).setString(buscado);
        q.execQuery();
        if (!q.eof() && q.field(1).asString().trimmed() == buscado) return q.field(0).asString().trimmed();
    }
    // Nothing matched, so the text comes back as typed, untrimmed.
    return Codigo;
}

std::optional<TCodigoNombre> LecturasPedidos::PrimerArticuloDesde(const QString& Codigo) {
    fb::TransactionGuard tr(db_);
    fb::Statement q(&db_, &tr.transaction());
    q.setSql(QStringList{QStringLiteral("select CodigoArticulos, Denominacion from Articulos"),
                         QStringLiteral("where CodigoArticulos >= :InCodigoArticulos"),
                         QStringLiteral("order by CodigoArticulos")});
    // The first code at or after the text, in code order. "AB" gives "AB" itself when it exists,
    // else the next code such as "ABA". The name is cut to 50 characters.
    q.param(QStringLiteral("InCodigoArticulos")).setString(Codigo);
    q.execQuery();
    if (q.eof()) return std::nullopt;
    return TCodigoNombre{q.field(0).asString().trimmed(), q.field(1).asString().left(50)};
}

bool LecturasPedidos::ExisteProduccion(TTablaProduccionPedido Tabla, int Codigo) {
    fb::TransactionGuard tr(db_);
    fb::Statement q(&db_, &tr.transaction());
    // Linea checks production lines and any other value checks machines; only presence counts.
    q.setSql(Tabla == TTablaProduccionPedido::Linea
                 ? QStringList{QStringLiteral("select Denominacion from LineasPro"),
                               QStringLiteral("where CodigoLinea = :InCodigo")}
                 : QStringList{QStringLiteral("select Denominacion from MaquinasPro"),
                               QStringLiteral("where CodigoMaquina = :InCodigo")});
    q.param(QStringLiteral("InCodigo")).setInteger(Codigo);
    q.execQuery();
    return !q.eof();
}

std::optional<TArticuloLeidoPedido> LecturasPedidos::LeeArticulo(const QString& Codigo, const QString& Periodo,
                                                                 int NumeroAlmacenes, qint32 Almacen) {
    // Any non-zero warehouse count takes the multi-warehouse columns.
    const bool almacenes = NumeroAlmacenes != 0;
    QStringList sql{
        QStringLiteral("Select AR.CodigoArticulos, AR.Denominacion, AR.DenIngles, AR.DenFrances,"),
        QStringLiteral(
            "AR.Tarifa1, AR.Tarifa2, AR.Tarifa3, AR.Tarifa4, AR.Tarifa5, AR.Tarifa6, AR.Tarifa7, AR.Tarifa8, "
            "AR.Tarifa9,"),
        QStringLiteral("AR.Dto1, AR.Dto2, AR.Dto3, AR.Dto4, AR.Dto5, AR.Dto6, AR.Dto7, AR.Dto8, AR.Dto9,"),
        QStringLiteral("AR.Iva, AR.Retencion, AR.Canon, AR.NombreUnidades, AR.PiezasMetro, AR.PiezasCaja, "
                       "AR.CajasPalet, AR.Peso, AR.MetrosCaja,"),
        QStringLiteral("AR.Proveedor1, AR.Producto, AR.TipoPro, AR.Stock,"),
        QStringLiteral("ST.PendientesServir, ST.PendientesRecibir, ST.PrecioUltimaC,")};
    // The stock row of the period is joined loosely: an article not yet in the period's stock is
    // still an article.
    if (almacenes) {
        // Minimums and current units then come from the MultiAlmacen row for the warehouse and
        // period, joined loosely like the stock row.
        sql << QStringLiteral("MU.Minimos, MU.Actuales as UnidadesA") << QStringLiteral("From Articulos AR")
            << QStringLiteral("left join Stocks ST on ST.CodigoStocks = AR.CodigoArticulos and ST.Periodo = :InPeriodo")
            << QStringLiteral(
                   "left join MultiAlmacen MU on MU.Articulo = AR.CodigoArticulos and MU.Periodo = "
                   ":InPeriodoMu and MU.Almacen = :InAlmacen");
    } else {
        // Without warehouses, minimums come from the article and units from the period's stock
        // row.
        sql << QStringLiteral("AR.Minimos, ST.UnidadesA") << QStringLiteral("From Articulos AR")
            << QStringLiteral(
                   "left join Stocks ST on ST.CodigoStocks = AR.CodigoArticulos and ST.Periodo = :InPeriodo");
    }
    // The typed text may be the code or either bar code; the first row returned is read.
    sql << QStringLiteral("where AR.CodigoArticulos = :InCodigo or AR.Barras1 = :InBarras1 or AR.Barras2 = :InBarras2");
    fb::TransactionGuard tr(db_);
    fb::Statement q(&db_, &tr.transaction());
    q.setSql(sql);
    // InPeriodo is bound on both paths; the warehouse parameters exist only in the multi-warehouse
    // text.
    q.param(QStringLiteral("InPeriodo")).setString(Periodo);
    if (almacenes) {
        q.param(QStringLiteral("InPeriodoMu")).setString(Periodo);
        q.param(QStringLiteral("InAlmacen")).setInteger(Almacen);
    }
    for (const char* p : {"InCodigo", "InBarras1", "InBarras2"}) q.param(QString::fromLatin1(p)).setString(Codigo);
    q.execQuery();
    if (q.eof()) return std::nullopt;
    const auto texto = [&q](const char* c) { return q.field(QString::fromLatin1(c)).asString().trimmed(); };
    const auto numero = [&q](const char* c) { return q.field(QString::fromLatin1(c)).asDouble(); };
    TArticuloLeidoPedido a;
    a.Codigo = texto("CodigoArticulos");
    // The three names are kept untrimmed, unlike the other text fields.
    a.Denominacion = q.field(QStringLiteral("Denominacion")).asString();
    a.DenIngles = q.field(QStringLiteral("DenIngles")).asString();
    a.DenFrances = q.field(QStringLiteral("DenFrances")).asString();
    // Tariff and discount columns 1 to 9 fill indexes 0 to 8.
    for (int i = 0; i < 9; ++i) {
        a.Tarifas[i] = q.field(QStringLiteral("Tarifa%1").arg(i + 1)).asDouble();
        a.Dtos[i] = q.field(QStringLiteral("Dto%1").arg(i + 1)).asDouble();
    }
    a.Canon = numero("Canon");
    a.Retencion = texto("Retencion");
    // VAT and the first supplier are read as text and then converted to numbers.
    a.Iva = FuncionesTexto::TextoToReal(texto("Iva"));
    a.NombreUnidades = texto("NombreUnidades");
    a.CajasPalet = numero("CajasPalet");
    a.Peso = numero("Peso");
    a.PiezasCaja = numero("PiezasCaja");
    a.PiezasMetro = numero("PiezasMetro");
    a.MetrosCaja = numero("MetrosCaja");
    a.Minimos = numero("Minimos");
    a.Actuales = numero("UnidadesA");
    a.Producto = texto("Producto");
    a.PrecioUltimaC = numero("PrecioUltimaC");
    a.Proveedor1 = static_cast<qint32>(FuncionesTexto::TextoToEntero(texto("Proveedor1")));
    a.TipoPro = texto("TipoPro");
    a.Stock = texto("Stock");
    a.PendientesServir = numero("PendientesServir");
    a.PendientesRecibir = numero("PendientesRecibir");
    return a;
}

std::optional<TPrecioEspecialPedido> LecturasPedidos::LeePrecioEspecial(qint32 Cliente, const QString& Articulo,
                                                                        std::optional<qint32> Referencia,
                                                                        std::optional<qint32> Vehiculo) {
    fb::TransactionGuard tr(db_);
    fb::Statement q(&db_, &tr.transaction());
    QStringList sql{QStringLiteral("select Precio, Descuento from PreciosEspeciales"),
                    QStringLiteral("where Cliente = :InCliente"), QStringLiteral("  and Articulo = :InArticulo")};
    // Reference and vehicle narrow the search only when given. Without them, any special price of
    // the customer and article may be the row read.
    if (Referencia) sql << QStringLiteral("  and Referencia = :InReferencia");
    if (Vehiculo) sql << QStringLiteral("  and Vehiculo = :InVehiculo");
    q.setSql(sql);
    q.param(QStringLiteral("InCliente")).setInteger(Cliente);
    q.param(QStringLiteral("InArticulo")).setString(Articulo);
    if (Referencia) q.param(QStringLiteral("InReferencia")).setInteger(*Referencia);
    if (Vehiculo) q.param(QStringLiteral("InVehiculo")).setInteger(*Vehiculo);
    q.execQuery();
    if (q.eof()) return std::nullopt;
    return TPrecioEspecialPedido{q.field(0).asDouble(), q.field(1).asDouble()};
}

std::optional<TTarifaPedido> LecturasPedidos::LeeTarifa(const QString& Articulo, int n) {
    // Only tariffs 1 to 8 can be asked for; any other n throws before a transaction opens.
    if (n < 1 || n > 8) throw std::invalid_argument("tarifa fuera de 1 a 8");
    fb::TransactionGuard tr(db_);
    fb::Statement q(&db_, &tr.transaction());
    // n is one of the eight declared columns, never typed text.
    q.setSql(QStringList{QStringLiteral("select Tarifa%1 as Precio, Dto%1 as Dto, Iva from Articulos").arg(n),
                         QStringLiteral("where CodigoArticulos = :InCodigo")});
    q.param(QStringLiteral("InCodigo")).setString(Articulo);
    q.execQuery();
    if (q.eof()) return std::nullopt;
    // VAT comes back as its stored text.
    return TTarifaPedido{q.field(0).asDouble(), q.field(1).asDouble(), q.field(2).asString()};
}

void LecturasPedidos::GuardaPrecioEspecial(qint32 Cliente, const QString& Articulo, double Precio, double Descuento) {
    fb::TransactionGuard tr(db_);
    fb::Statement q(&db_, &tr.transaction());
    q.setSql(QStringList{QStringLiteral("select count(*) from PreciosEspeciales"),
                         QStringLiteral("where Cliente = :InCliente and Articulo = :InArticulo")});
    q.param(QStringLiteral("InCliente")).setInteger(Cliente);
    q.param(QStringLiteral("InArticulo")).setString(Articulo);
    q.execQuery();
    // An existing price for this customer and article is left as it is. The method returns before
    // the commit, so nothing is written.
    if (q.field(0).asInteger() > 0) return;
    q.close();
    // The key comes from the GePreciosEspeciales generator inside the insert itself.
    q.setSql(QStringList{QStringLiteral("insert into PreciosEspeciales( CodigoPrecio, Cliente, Articulo, Precio, "
                                        "Descuento )"),
                         QStringLiteral("values( gen_id( GePreciosEspeciales, 1 ), :InCliente, :InArticulo, :InPrecio, "
                                        ":InDescuento )")});
    q.param(QStringLiteral("InCliente")).setInteger(Cliente);
    q.param(QStringLiteral("InArticulo")).setString(Articulo);
    q.param(QStringLiteral("InPrecio")).setDouble(Precio);
    q.param(QStringLiteral("InDescuento")).setDouble(Descuento);
    q.execQuery();
    tr.commit();
}

// ---------------------------------------------------------------------------------------------
// The order

double LecturasPedidos::PedidasProveedor(double Documento) {
    fb::TransactionGuard lectura(db_);
    fb::Statement s(&db_, &lectura.transaction());
    // The total to order from suppliers, summed over all of the document's lines.
    s.setSql(QStringList{QStringLiteral("select sum( PedidasProveedor ) as TotalPedir from LinPedidosVentas"),
                         QStringLiteral("where Documento = :InDocumento")});
    s.param(QStringLiteral("InDocumento")).setDouble(Documento);
    s.execQuery();
    // Gives 0 when no row comes back.
    return s.eof() ? 0 : s.field(0).asDouble();
}

LecturasPedidos::TUnidades LecturasPedidos::UnidadesPedido(double Documento) {
    fb::TransactionGuard lectura(db_);
    fb::Statement s(&db_, &lectura.transaction());
    s.setSql(
        QStringLiteral("select sum( Servidas ), sum( Unidades ) from LinPedidosVentas "
                       "where Documento = :InDocumento"));
    s.param(QStringLiteral("InDocumento")).setDouble(Documento);
    s.execQuery();
    TUnidades u;
    // With no lines the sums are null and count as 0, so an empty order gives 0 served of 0.
    if (!s.eof()) {
        u.Servidas = s.field(0).isNull() ? 0 : s.field(0).asDouble();
        u.Unidades = s.field(1).isNull() ? 0 : s.field(1).asDouble();
    }
    return u;
}

std::vector<TCodigoNombre> LecturasPedidos::Lista(TListaPedido Tabla) {
    QString sql;
    // Each kind selects its own table's key and name. No order is asked for, so rows come in
    // whatever order the server returns them.
    switch (Tabla) {
        case TListaPedido::FormasPago:
            sql = QStringLiteral("select CodigoFormasPago, Denominacion  from FormasPago");
            break;
        case TListaPedido::Representantes:
            sql = QStringLiteral("select CodigoRepresentantes, Denominacion  from Representantes");
            break;
        case TListaPedido::CentrosCoste:
            sql = QStringLiteral("select CodigoCentrosCoste, Denominacion  from CentrosCoste");
            break;
        case TListaPedido::AgenciasTTe:
            sql = QStringLiteral("select CodigoAgenciasTTe, Denominacion  from AgenciasTTe");
            break;
        case TListaPedido::ZonasVenta:
            sql = QStringLiteral("select CodigoZonasVentas, Denominacion  from ZonasVenta");
            break;
    }
    fb::TransactionGuard lectura(db_);
    fb::Statement s(&db_, &lectura.transaction());
    s.setSql(sql);
    s.execQuery();
    std::vector<TCodigoNombre> filas;
    while (!s.eof()) {
        // Key and name are both trimmed.
        filas.push_back({s.field(0).asString().trimmed(), s.field(1).asString().trimmed()});
        s.next();
    }
    return filas;
}

}  // namespace pedidos
