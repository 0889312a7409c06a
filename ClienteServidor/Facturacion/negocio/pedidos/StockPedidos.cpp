/*
 * Reads, for the order page, an article's stock figures, its minimum and limit, and the names and
 * customer details behind the codes of an order header. The stock and minimum reads share
 * AbreStock, which picks the plain article and stock join or the per-warehouse join by the number
 * of warehouses. AbreStock leaves the statement on the row for the caller to read and close. Each
 * read runs in a transaction of its own on DataFactu that is rolled back afterwards. LeeDatosExtra
 * runs each lookup apart, so a failing query only leaves its own fields empty.
 */
#include "ClienteServidor/Facturacion/negocio/pedidos/StockPedidos.h"

#include <QStringList>
#include <exception>
#include <functional>

#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/negocio/comun/ColumnasConsulta.h"
#include "ClienteServidor/Facturacion/negocio/comun/RegistroNegocio.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace pedidos {

namespace {

using filas::Numero;
using filas::Texto;

// The article's row of the period's stock, joined with its warehouse's row when there are
// warehouses, selecting the columns of either case (aliases AR, ST and MU). False without a row.
bool AbreStock(fb::Statement& q, QStringList Columnas, QStringList ColumnasAlmacen, const QString& articulo,
               const QString& periodo, int numeroAlmacenes, qint32 almacen) {
    // Without warehouses, stock and minimum come from Articulos and Stocks; with any warehouse the
    // MultiAlmacen row of almacen for the same period is also required, so an article missing
    // there gives no row.
    if (numeroAlmacenes == 0) {
        q.setSql(Columnas << QStringLiteral("From Articulos AR, Stocks ST")
                          << QStringLiteral("Where AR.CodigoArticulos = :InArticulo")
                          << QStringLiteral("  and AR.CodigoArticulos = ST.CodigoStocks")
                          << QStringLiteral("  and ST.Periodo = :InPeriodo"));
    } else {
        q.setSql(ColumnasAlmacen << QStringLiteral("From Stocks ST, MultiAlmacen MU, Articulos AR")
                                 << QStringLiteral("Where ST.CodigoStocks = :InArticulo")
                                 << QStringLiteral("  and MU.Almacen = :InAlmacen")
                                 << QStringLiteral("  and MU.Articulo = ST.CodigoStocks")
                                 << QStringLiteral("  and AR.CodigoArticulos = ST.CodigoStocks")
                                 << QStringLiteral("  and ST.Periodo = :InPeriodo")
                                 << QStringLiteral("  and MU.Periodo = :InPeriodoMu"));
        q.param(QStringLiteral("InAlmacen")).setInteger(almacen);
        q.param(QStringLiteral("InPeriodoMu")).setString(periodo);
    }
    // The article code is trimmed before matching; the period is bound as given, once for Stocks
    // and, with warehouses, again for MultiAlmacen.
    q.param(QStringLiteral("InArticulo")).setString(articulo.trimmed());
    q.param(QStringLiteral("InPeriodo")).setString(periodo);
    q.execQuery();
    // On true the statement stays on the row, and the caller reads it and closes it.
    return !q.eof();
}

// The code tables whose name the page shows: field, table and key (fixed names, never typed).
struct TablaNombre {
    const char* campo;
    const char* tabla;
    const char* clave;
    // Picks the TCabeceraExtra code each entry looks up; a code of 0 skips the entry.
    qint32 TCabeceraExtra::*valor;
};
const TablaNombre kTablas[] = {
    {"ENombreRepresentante", "Representantes", "CodigoRepresentantes", &TCabeceraExtra::Representante},
    {"ENombreDivisa", "Divisas", "CodigoDivisas", &TCabeceraExtra::Divisa},
    {"ENombreZonaVenta", "ZonasVenta", "CodigoZonasVentas", &TCabeceraExtra::ZonaVenta},
    {"EFormaPago", "FormasPago", "CodigoFormasPago", &TCabeceraExtra::FormaPago},
    {"ENombreAgenciaTTe", "AgenciasTte", "CodigoAgenciasTte", &TCabeceraExtra::AgenciaTTe},
    {"ENombreAlmacen", "Almacenes", "CodigoAlmacenes", &TCabeceraExtra::Almacen},
    {"ENombreCentroCoste", "CentrosCoste", "CodigoCentrosCoste", &TCabeceraExtra::CentroCoste},
    {"ENombreReferenciaCliente", "ReferenciasClientes", "CodigoReferenciasClientes",
     &TCabeceraExtra::ReferenciaCliente},
};

// Every field the result can carry, 19 in all; LeeDatosExtra first puts each one in as empty, so
// the map always holds all of them, whatever fails or is not found.
const char* const kCamposExtra[] = {"ENombreRepresentante",
                                    "ENombreZonaVenta",
                                    "ENombreDivisa",
                                    "ENombreAgenciaTTe",
                                    "ENombreAlmacen",
                                    "ENombreCentroCoste",
                                    "ENombreReferenciaCliente",
                                    "EFormaPago",
                                    "EFactura",
                                    "EDireccion",
                                    "EPoblacion",
                                    "EProvincia",
                                    "ETelefonos",
                                    "EContacto",
                                    "ENombreComercial",
                                    "EDireccionEnvio",
                                    "EPoblacionEnvio",
                                    "EBanco",
                                    "ECtaCte"};

}  // namespace

bool TMinimosArticulo::BajoMinimos() const {
    // Worked example: Multiplicador "Si", Minimos 10 and Actuales 10 counts as under minimum,
    // while Actuales 11 does not; a Minimos of 0 or a trimmed Multiplicador other than "Si" never
    // counts.
    return Multiplicador.trimmed() == QLatin1String("Si") && Minimos != 0 && !(Actuales > Minimos);
}

std::optional<double> TMinimosArticulo::Faltas() const {
    // Limite 50 against Reales 30 gives 20; a result below 0 gives no value, while exactly 0 gives
    // 0.
    const double faltas = Limite - Reales();
    if (faltas < 0) return std::nullopt;
    return faltas;
}

// The stock row is the working period's: every period keeps its own.
std::optional<TStockArticulo> StockPedidos::LeeStock(const QString& articulo, const QString& periodo,
                                                     int numeroAlmacenes, qint32 almacen) {
    // The row is only read, and the transaction is rolled back afterwards.
    fb::TransactionGuard g(f_.DataFactu);
    fb::Statement q(&f_.DataFactu, &g.transaction());
    // Without warehouses, Actuales is the stock's UnidadesA and the minimum is the article's; with
    // warehouses both come from MultiAlmacen.
    const QStringList columnas{
        QStringLiteral(
            "Select AR.Minimos as Minimos, ST.PendientesServir as Servir, ST.PendientesRecibir as Recibir, "),
        QStringLiteral(
            "       ST.PrecioUltimaC as PUC, St.UnidadesA as Actuales, Ar.Producto, ST.Reservadas, AR.Stock")};
    const QStringList columnasAlmacen{
        QStringLiteral("Select MU.Minimos as Minimos, MU.Actuales as Actuales, ST.PendientesRecibir as Recibir, "),
        QStringLiteral("       ST.PendientesServir as Servir, ST.PrecioUltimaC as PUC, ST.UnidadesA, "
                       "ST.Reservadas, AR.Stock")};
    // When the article has no stock row in the period the result is empty rather than zeros.
    if (!AbreStock(q, columnas, columnasAlmacen, articulo, periodo, numeroAlmacenes, almacen)) return std::nullopt;
    TStockArticulo s;
    // Only the text "No" marks an article as not kept in stock; any other value, empty included,
    // counts as kept.
    s.ConStock = Texto(q, "Stock") != QLatin1String("No");
    s.Servir = Numero(q, "Servir");
    s.Recibir = Numero(q, "Recibir");
    s.Actuales = Numero(q, "Actuales");
    s.Reservadas = Numero(q, "Reservadas");
    q.close();
    g.rollback();
    return s;
}

std::optional<TMinimosArticulo> StockPedidos::LeeMinimos(const QString& articulo, const QString& periodo,
                                                         int numeroAlmacenes, qint32 almacen) {
    fb::TransactionGuard g(f_.DataFactu);
    fb::Statement q(&f_.DataFactu, &g.transaction());
    // Limite follows the same split as the minimum, AR.Limite without warehouses and MU.Limite
    // with them; Multiplicador is read from AR.Estilo in both cases.
    const QStringList columnas{
        QStringLiteral("Select AR.Minimos as Minimos, ST.PendientesServir as Servir, ST.PendientesRecibir as "
                       "Recibir, ST.PrecioUltimaC as PUC, St.UnidadesA as Actuales, Ar.Stock as Stock, Ar.Limite "
                       "as Limite,"),
        QStringLiteral("       AR.Estilo as Multiplicador")};
    // The warehouse's stock is the one compared with its minimum.
    const QStringList columnasAlmacen{
        QStringLiteral("Select MU.Minimos as Minimos, MU.Actuales as Actuales, ST.PendientesRecibir as Recibir, "
                       "ST.PendientesServir as Servir, ST.PrecioUltimaC as PUC, St.UnidadesA as UnidadesA, "
                       "MU.Limite as Limite,"),
        QStringLiteral("       AR.Estilo as Multiplicador")};
    if (!AbreStock(q, columnas, columnasAlmacen, articulo, periodo, numeroAlmacenes, almacen)) return std::nullopt;
    TMinimosArticulo m;
    m.Servir = Numero(q, "Servir");
    m.Recibir = Numero(q, "Recibir");
    m.Actuales = Numero(q, "Actuales");
    m.Minimos = Numero(q, "Minimos");
    m.Limite = Numero(q, "Limite");
    m.Multiplicador = Texto(q, "Multiplicador");
    q.close();
    g.rollback();
    return m;
}

QMap<QString, QString> StockPedidos::LeeDatosExtra(const TCabeceraExtra& c, bool reparacion) {
    QMap<QString, QString> r;
    for (const char* campo : kCamposExtra) r.insert(QLatin1String(campo), QString());
    // Each part on its own: one that fails leaves the rest of the page filled (names shown only, the
    // document keeps its codes); the log keeps which part failed.
    const auto lee = [](const char* que, const std::function<void()>& paso) {
        try {
            paso();
        } catch (const std::exception& e) {
            qCWarning(lcNegocio, "Pedidos: datos extra sin leer (%s): %s", que, e.what());
        }
    };
    for (const TablaNombre& t : kTablas) {
        const qint32 codigo = c.*(t.valor);
        // A code of 0 keeps its empty name and runs no query.
        if (codigo == 0) continue;
        lee(t.tabla, [&] {
            // Each lookup opens and rolls back a transaction of its own, so a failed query cannot
            // spoil the next one.
            fb::TransactionGuard g(f_.DataFactu);
            fb::Statement q(&f_.DataFactu, &g.transaction());
            q.setSql(QStringList{QStringLiteral("select Denominacion"),
                                 QStringLiteral("  from %1").arg(QLatin1String(t.tabla)),
                                 QStringLiteral(" where %1 = :InCodigo").arg(QLatin1String(t.clave))});
            q.param(QStringLiteral("InCodigo")).setInteger(codigo);
            q.execQuery();
            // A code with no row keeps the empty name.
            if (!q.eof()) r[QLatin1String(t.campo)] = Texto(q, "Denominacion");
            q.close();
            g.rollback();
        });
    }
    // The customer's details come from one VClientes row by Codigo; a code of 0 or a missing row
    // leaves all ten of these fields empty.
    if (c.Codigo != 0) {
        lee("VClientes", [&] {
            fb::TransactionGuard g(f_.DataFactu);
            fb::Statement q(&f_.DataFactu, &g.transaction());
            q.setSql(
                QStringList{QStringLiteral("select * from VClientes"), QStringLiteral(" where Codigo = :InCodigo")});
            q.param(QStringLiteral("InCodigo")).setInteger(c.Codigo);
            q.execQuery();
            if (!q.eof()) {
                const auto t = [&q](const char* campo) { return Texto(q, campo); };
                r[QStringLiteral("EDireccion")] =
                    (t("ClaveVia") + QLatin1Char(' ') + t("Direccion") + QStringLiteral(", ") + t("Numero")).trimmed();
                r[QStringLiteral("EPoblacion")] = (t("Postal") + QLatin1Char(' ') + t("Poblacion")).trimmed();
                r[QStringLiteral("EProvincia")] = t("Provincia");
                // Parts are joined with spaces and then trimmed: Telefono "1" with empty Movil and
                // Fax gives "1".
                r[QStringLiteral("ETelefonos")] =
                    (t("Telefono") + QLatin1Char(' ') + t("Movil") + QLatin1Char(' ') + t("Fax")).trimmed();
                r[QStringLiteral("EContacto")] = t("Contacto");
                r[QStringLiteral("ENombreComercial")] = t("NombreComercial");
                r[QStringLiteral("EDireccionEnvio")] = t("DirEnvio");
                r[QStringLiteral("EPoblacionEnvio")] = t("PobEnvio");
                r[QStringLiteral("EBanco")] = t("NombreBanco");
                // The entity and branch are joined with no space between them, unlike the other
                // parts.
                r[QStringLiteral("ECtaCte")] = (t("CuentaBanco") + QLatin1Char(' ') + t("EntidadBanco") +
                                                t("SucursalBanco") + QLatin1Char(' ') + t("DigitoControl"))
                                                   .trimmed();
            }
            q.close();
            g.rollback();
        });
    }
    // The invoice is looked up only for a repair order with a non-blank Orden, matched after
    // trimming against CabVentas.Pedido; the first row found gives EFactura.
    if (reparacion && !c.Orden.trimmed().isEmpty()) {
        lee("CabVentas", [&] {
            fb::TransactionGuard g(f_.DataFactu);
            fb::Statement q(&f_.DataFactu, &g.transaction());
            q.setSql(QStringList{QStringLiteral("select Factura from CabVentas"),
                                 QStringLiteral(" where Pedido = :InPedido")});
            q.param(QStringLiteral("InPedido")).setString(c.Orden.trimmed());
            q.execQuery();
            if (!q.eof()) r[QStringLiteral("EFactura")] = Texto(q, "Factura");
            q.close();
            g.rollback();
        });
    }
    return r;
}

}  // namespace pedidos
