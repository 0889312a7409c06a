/*
 * Builds ticket lines from articles. BuscaArticulo reads an article by code or bar code in a
 * read-only transaction. AplicaArticulo then sets the tariff, price, discount, promotion and VAT
 * of a line from that article and the till's TReglasPrecio, and TipoIva maps the VAT rate to its
 * class. CalculaLinea recalculates amounts with the sales-line settings, and PrecioSinIva derives
 * the net price from a VAT-included one before doing so. The special price by size, the scale's
 * weight and whether an article is weighed are separate reads.
 */
#include "ClienteServidor/Facturacion/negocio/mostrador/LineaTicket.h"

#include <QStringList>

#include "ClienteServidor/Facturacion/datamodules/modulos/LineasFactu.h"
#include "ClienteServidor/Facturacion/negocio/comun/ColumnasConsulta.h"
#include "ClienteServidor/Facturacion/negocio/comun/TransaccionLectura.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace LineaTicket {

namespace {

using negocio::kSoloLectura;

// Both variants keep the column names Minimos and UnidadesA, so BuscaArticulo reads them by name
// either way. With warehouses, they come from MultiAlmacen for :InAlmacen. Without warehouses,
// Minimos comes from the article and UnidadesA from Stocks.
QStringList SentenciaArticulo(int numeroAlmacenes) {
    QStringList sql{
        QStringLiteral("Select Ar.CodigoArticulos, AR.Denominacion, AR.Tarifa1, AR.Tarifa2, AR.Tarifa3, AR.Tarifa4, "
                       "AR.Tarifa5,"),
        QStringLiteral("       AR.Tarifa6, AR.Tarifa7, AR.Tarifa8, AR.Tarifa9, Ar.Retencion,"),
        QStringLiteral(
            "       AR.Dto1, AR.Dto2, AR.Dto3, AR.Dto4, AR.Dto5, AR.Dto6, AR.Dto7, AR.Dto8, AR.Dto9, AR.Iva,"),
        QStringLiteral("       AR.NombreUnidades, Ar.UnidadesCaja, Ar.CajasPalet, Ar.Peso, Ar.PrecioTarifaActiva, "
                       "AR.Obs4,")};
    if (numeroAlmacenes == 0) {
        sql << QStringLiteral(
                   "       AR.Minimos, Ar.Producto, AR.Ventas, Ar.Canon, Ar.Promocion, Ar.PrecioPromocion, "
                   "Ar.Familia, Ar.Estadistica,")
            << QStringLiteral(
                   "       ( select UnidadesA from Stocks where CodigoStocks = Ar.CodigoArticulos and "
                   "Periodo = :InPeriodo ) as UnidadesA,");
    } else {
        sql << QStringLiteral(
                   "       Ar.Producto, Ar.Ventas, Ar.Canon, Ar.Promocion, Ar.PrecioPromocion, Ar.Familia, "
                   "Ar.Estadistica,")
            << QStringLiteral(
                   "       ( select Minimos from MultiAlmacen where Articulo = Ar.CodigoArticulos and "
                   "Periodo = :InPeriodo and Almacen = :InAlmacen ) as Minimos,")
            << QStringLiteral(
                   "       ( select Actuales from MultiAlmacen where Articulo = Ar.CodigoArticulos and "
                   "Periodo = :InPeriodo and Almacen = :InAlmacen ) as UnidadesA,");
    }
    sql << QStringLiteral(
               "       ( select PrecioUltimaC from Stocks where CodigoStocks = Ar.CodigoArticulos and "
               "Periodo = :InPeriodo ) as PrecioUltimaC")
        << QStringLiteral("From Articulos AR")
        // One row even when a bar code repeats another article's code: the code itself first.
        << QStringLiteral(" where AR.CodigoArticulos = :InCodigo") << QStringLiteral("    or Ar.Barras = :InCodigo")
        << QStringLiteral("    or Ar.Barras1 = :InCodigo") << QStringLiteral("    or Ar.Barras2 = :InCodigo")
        << QStringLiteral(" order by case when AR.CodigoArticulos = :InCodigo then 0 else 1 end")
        << QStringLiteral(" rows 1");
    return sql;
}

using filas::Numero;
using filas::Texto;

}  // namespace

// Example: " abc123 " is looked up as "ABC123", with at most 20 characters. A blank code returns
// not found without a query.
TArticuloTicket BuscaArticulo(fb::Attachment& db, const QString& codigo, const QString& periodo, int numeroAlmacenes,
                              int almacen) {
    TArticuloTicket a;
    const QString clave = codigo.trimmed().toUpper().left(20);
    if (clave.isEmpty()) return a;
    fb::TransactionGuard t(db, kSoloLectura);
    fb::Statement s(&db, &t.transaction());
    s.setSql(SentenciaArticulo(numeroAlmacenes));
    s.param(QStringLiteral("InCodigo")).setString(clave);
    s.param(QStringLiteral("InPeriodo")).setString(periodo);
    // InAlmacen exists only in the warehouse variant of the sentence, so it is bound only then.
    if (numeroAlmacenes > 0) s.param(QStringLiteral("InAlmacen")).setInteger(almacen);
    s.execQuery();
    if (!s.eof() && !Texto(s, "CodigoArticulos").isEmpty()) {
        a.Encontrado = true;
        a.Codigo = Texto(s, "CodigoArticulos");
        a.Denominacion = Texto(s, "Denominacion");
        // Tarifa1..Tarifa9 and Dto1..Dto9 land at indexes 0..8, so tariff n is Tarifa[n-1].
        for (int i = 0; i < 9; ++i) {
            a.Tarifa[i] = s.field(QStringLiteral("Tarifa%1").arg(i + 1)).asDouble();
            a.Dto[i] = s.field(QStringLiteral("Dto%1").arg(i + 1)).asDouble();
        }
        a.Iva = Numero(s, "Iva");
        a.Producto = Texto(s, "Producto");
        a.Canon = Numero(s, "Canon");
        a.Promocion = Texto(s, "Promocion");
        a.PrecioPromocion = Numero(s, "PrecioPromocion");
        a.PrecioTarifaActiva = Numero(s, "PrecioTarifaActiva");
        a.Familia = Texto(s, "Familia");
        a.Estadistica = Texto(s, "Estadistica");
        a.Obs4 = Texto(s, "Obs4");
        a.UnidadesA = Numero(s, "UnidadesA");
        a.Minimos = Numero(s, "Minimos");
        a.PrecioUltimaC = Numero(s, "PrecioUltimaC");
    }
    s.close();
    t.commit();
    return a;
}

// The tariff is chosen in this order, each later rule overriding earlier ones: the till's active
// tariff 1..8 when the line has none, the customer's tariff when the till has none, 101 for Disco,
// then the table. The table rule uses the character after '_' in table mode, for example
// "Terraza_3" gives "3", and the button's tariff for tables above 100.
void AplicaArticulo(TLineaTicket& l, const TArticuloTicket& a, const TReglasPrecio& r) {
    l.Articulo = a.Codigo;
    if (!l.Articulo.contains(QLatin1Char('$'))) l.Denominacion = a.Denominacion.left(40);

    if (r.TarifaActiva >= 1 && r.TarifaActiva <= 8 && l.NumeroTarifa() == 0) l.Tarifa = QString::number(r.TarifaActiva);
    // A till without a tariff of its own sells as the sales lines do to its customer.
    const bool delCliente = r.TarifaActiva == 0 && l.NumeroTarifa() == 0;
    if (delCliente && r.TarifaCliente >= 1 && r.TarifaCliente <= 8) l.Tarifa = QString::number(r.TarifaCliente);
    if (r.Disco) l.Tarifa = QStringLiteral("101");
    if (r.ModoMesas && r.MesaActual >= 1 && r.MesaActual <= 99) {
        const int guion = r.NombreMesa.indexOf(QLatin1Char('_'));
        if (guion >= 0 && guion + 1 < r.NombreMesa.size()) l.Tarifa = r.NombreMesa.mid(guion + 1, 1);
    } else if (r.MesaActual > 100) {
        l.Tarifa = r.TarifaBoton;
    }
    // Tariffs 1..8 price from the article's tariff. With no tariff and no till tariff, customer
    // tariff 9 uses the special price when there is one, and tariff 10 uses the last purchase
    // price.
    const int tarifa = l.NumeroTarifa();
    if (tarifa >= 1 && tarifa <= 8) {
        l.Precio = a.Tarifa[tarifa - 1];
        if (r.DescuentoTPV) l.Descuento = a.Dto[tarifa - 1];
    } else if (delCliente && tarifa == 0) {
        if (r.TarifaCliente == 9 && r.PrecioEspecial) l.Precio = *r.PrecioEspecial;
        if (r.TarifaCliente == 10) l.Precio = a.PrecioUltimaC;
    }
    // Example: price 10.00 with a 15% promotion gives 10.00 - 1.50 = 8.50.
    if (a.Promocion == QLatin1String("Si")) {
        l.Precio -= FuncionesTexto::Redondea(l.Precio * a.PrecioPromocion / 100.0, 2);
        l.Promocion = a.PrecioPromocion;
    }
    if (!r.TarifaVisible) l.Tarifa = QStringLiteral("0");
    if (r.Tactil) l.OrdenPlato = a.Estadistica.toInt();
    if (r.Canon) l.Canon = a.Canon;
    // Tariff 101 prices from PrecioTarifaActiva, and the line is left without a tariff.
    if (l.Tarifa == QLatin1String("101")) {
        l.Precio = a.PrecioTarifaActiva;
        l.Tarifa.clear();
    }
    l.Iva = a.Iva;
    // Period 2010, first stretch: rate 18 becomes 16 and rate 8 becomes 7, before the class is
    // chosen.
    if (r.Periodo == QLatin1String("2010") && r.TramoPeriodo == 1) {
        if (l.Iva == 18)
            l.Iva = 16;
        else if (l.Iva == 8)
            l.Iva = 7;
    }
    // An empty press family would match every article without a family: it means no press.
    if (!r.FamiliaPrensa.trimmed().isEmpty() && a.Familia == r.FamiliaPrensa.trimmed() && r.FechaTicket.isValid() &&
        r.FechaTicket.dayOfWeek() == Qt::Sunday)
        l.Precio = a.Tarifa[1];
    // On touch tills, an article marked MENU in Obs4 is free while a page whose name starts with
    // MENU is active.
    if (r.Tactil && a.Obs4.toUpper().contains(QLatin1String("MENU")) &&
        r.PaginaActiva.trimmed().toUpper().startsWith(QLatin1String("MENU")))
        l.Precio = 0;
    l.TipoIva = TipoIva(l.Iva, r.Iva, l.TipoIva);
}

// The class is the 1-based position of the rate among the five. The last match wins, and actual is
// kept when none match. Example: rates {21,10,4,0,5} with iva 10 give "2".
QString TipoIva(double iva, const double (&tipos)[5], const QString& actual) {
    QString clase = actual;
    for (int n = 0; n < 5; ++n)
        if (iva == tipos[n]) clase = QString::number(n + 1);
    return clase;
}

// Example: p 12.10 with class 1 at 21% gives 12.10 / 1.21 = 10.00. PrecioIvaIncluido is set after
// CalculaLinea, so the entered price stays exactly as given. A class outside 1..5 leaves Precio as
// it was.
void PrecioSinIva(TLineaTicket& l, double p, int decimales, const double (&tipos)[5]) {
    const int n = l.TipoIva.toInt();
    if (n >= 1 && n <= 5) l.Precio = FuncionesTexto::Redondea(p / ((tipos[n - 1] + 100.0) / 100.0), decimales);
    CalculaLinea(l);
    l.PrecioIvaIncluido = p;
}

void CalculaLinea(TLineaTicket& l) { PonImportesTrabajo(l, AjustesTrabajo()); }

LineasFactu::TAjustesLinea AjustesTrabajo() {
    LineasFactu::TAjustesLinea a = LineasFactu::AjustesLineaVentas();
    if (a.DecimalImporte == 0) a.DecimalImporte = 2;  // a company without the setting works in cents
    return a;
}

// With a promotion, the size's price is discounted even when it is 0. Without a promotion, a zero
// special price leaves the line's price alone. Example: base 20 at 10% gives 18.
void PrecioEspecialTalla(fb::Attachment& db, TLineaTicket& l) {
    fb::TransactionGuard t(db, kSoloLectura);
    fb::Statement s(&db, &t.transaction());
    s.setSql(QStringList{
        QStringLiteral("select PE.Precio, AR.Promocion, AR.PrecioPromocion from PreciosEspeciales PE, Articulos AR"),
        QStringLiteral("where PE.Articulo = :InArticulo"), QStringLiteral("  and TrimM( PE.Talla ) = :InTalla"),
        QStringLiteral("  and Ar.CodigoArticulos = PE.Articulo")});
    s.param(QStringLiteral("InArticulo")).setString(l.Articulo);
    s.param(QStringLiteral("InTalla")).setString(l.Talla.trimmed());
    s.execQuery();
    if (!s.eof()) {
        const double base = Numero(s, "Precio");
        if (Texto(s, "Promocion") == QLatin1String("Si")) {
            const double promocion = Numero(s, "PrecioPromocion");
            l.Precio = base - FuncionesTexto::Redondea(base * promocion / 100.0, 2);
            l.Promocion = promocion;
        } else if (base != 0) {
            l.Precio = base;
        }
    }
    s.close();
    t.commit();
}

// The six characters from position 3 are ten-thousandths. For example, "012500" gives 1.25. Text
// that does not parse as a number gives 0.
double PesoRespuesta(const QString& respuesta, int decimales) {
    bool ok = false;
    const double diezmilesimas = respuesta.mid(3, 6).trimmed().toDouble(&ok);
    if (!ok) return 0;
    return FuncionesTexto::Redondea(diezmilesimas / 10000.0, decimales);
}

bool ArticuloPesado(fb::Attachment& db, const QString& codigo) {
    fb::TransactionGuard t(db, kSoloLectura);
    fb::Statement s(&db, &t.transaction());
    s.setSql(QStringList{QStringLiteral("select Barras from Articulos"),
                         QStringLiteral(" where CodigoArticulos = :InCodigoArticulos")});
    s.param(QStringLiteral("InCodigoArticulos")).setString(codigo);
    s.execQuery();
    bool pesado = false;
    if (!s.eof()) {
        // Barras holding an integer from 1 to 998 marks a weighed article. Text that is not
        // numeric reads as 0, and a missing article gives false.
        const int barras = s.field(QStringLiteral("Barras")).asString().trimmed().toInt();
        pesado = barras >= 1 && barras <= 998;
    }
    s.close();
    t.commit();
    return pesado;
}

}  // namespace LineaTicket
