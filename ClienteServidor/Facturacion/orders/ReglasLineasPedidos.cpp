/*
 * Holds the order-line rules that need no screen: the line read from and written to a data set,
 * unit conversions from packing factors, the visibility switch, VAT class and old-rate
 * adjustments, product kind, and the post's decisions. Most rules are static and work only on
 * their arguments. The two code look-ups build a LecturasPedidos over the factu_ module's database
 * on each call. ReglasPreciosPedidos calls TipoProducto, IvaFechaPedido, IvaTramo2010 and ClaseIva
 * in that order when it lays an article on a line.
 */
#include "ClienteServidor/Facturacion/orders/ReglasLineasPedidos.h"

#include <QDate>
#include <exception>

#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/negocio/pedidos/LecturasPedidos.h"
#include "ClienteServidor/Facturacion/orders/RegistroPedidos.h"
#include "ClienteServidor/Facturacion/sales/LineaConjunto.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/db/DataSet.h"

namespace pedidos {

namespace {

double R2(double v) { return FuncionesTexto::Redondea(v, 2); }

// One list of the order's own columns serves both DeConjunto and AlConjunto, so a column added
// here is read and written alike; f gets the data set, the column name and the field.
template <typename DS, typename L, typename F>
void Recorre(DS& ds, L& l, F&& f) {
    f(ds, "VARIOSB", l.VariosB);
    f(ds, "PRODUCTO", l.Producto);
    f(ds, "FACTURABLE", l.Facturable);
    f(ds, "REFMULTICODIGO", l.RefMultiCodigo);
    f(ds, "DENMULTICODIGO", l.DenMultiCodigo);
    f(ds, "PRECIOCOMPRA", l.PrecioCompra);
}

}  // namespace

TLineaPedidoVentas TLineaPedidoVentas::DeConjunto(const fb::DataSet& ds) {
    TLineaPedidoVentas l;
    // The shared sales columns are read first through the base type, then the order's own columns
    // are read on top of them.
    static_cast<ventas::TLineaVentas&>(l) = ventas::TLineaVentas::DeConjunto(ds);
    Recorre(ds, l, [](const fb::DataSet& d, const char* c, auto& v) { ventas::LeeCampo(d, c, v); });
    return l;
}

void TLineaPedidoVentas::AlConjunto(fb::DataSet& ds) const {
    ventas::TLineaVentas::AlConjunto(ds);
    TLineaPedidoVentas l = *this;
    Recorre(ds, l, [](fb::DataSet& d, const char* c, const auto& v) { ventas::EscribeCampo(d, c, v); });
}

ReglasLineasPedidos::ReglasLineasPedidos(TDMFactu& factu) : factu_(factu) {}

void ReglasLineasPedidos::ConvierteUnidades(TLineaPedidoVentas& l, const TFactoresArticulo& f) {
    // The sales conversion is the same but for the metres of a quantity in pieces.
    ventas::TArticuloLinea a;
    a.MetrosCaja = f.MetrosCaja;
    a.PiezasCaja = f.PiezasCaja;
    a.CajasPalet = f.CajasPalet;
    a.Peso = f.Peso;
    ventas::ReglasLineasVentas::ConvierteUnidades(l, a);
    // Runs after the sales conversion, so for a quantity in pieces it replaces the metres worked
    // out there. Example: 25 pieces at 4 per metre give 6.25. A PiezasMetro of 0 leaves the sales
    // value.
    if (l.Factor.trimmed() == QLatin1String("Pzs.") && f.PiezasMetro != 0) l.MetrosCuadrados = R2(l.Piezas / f.PiezasMetro);
}

bool ReglasLineasPedidos::UnidadesCajasPalets(TLineaPedidoVentas& l, const TFactoresArticulo& f) {
    const QString factor = l.Factor.trimmed();
    double por = 0;
    if (factor == QLatin1String("Cajas"))
        por = f.MetrosCaja;
    else if (factor == QLatin1String("Palets"))
        por = f.MetrosCaja * f.CajasPalet;
    else
        return false;
    // Example: 3 Palets with 1.5 metres a box and 40 boxes a palet give 3 × 60 = 180 units.
    if (por == 0) return false;
    l.Unidades = l.Unidades * por;
    l.Factor = f.NombreUnidades;
    return true;
}

TCambioVisible ReglasLineasPedidos::CambioVisible(bool enConsulta, const QString& visible, double importe) {
    TCambioVisible c;
    // The checks run in this order: editing blocks everything, a hidden line (anything but "Si")
    // can always be shown, and a visible line is hidden only with a zero amount.
    if (!enConsulta) {
        c.Aviso = QStringLiteral("No Disponible Editando Registro ...");
        return c;
    }
    if (visible.trimmed() != QLatin1String("Si")) {
        c.Palabra = QStringLiteral("VISIBLE");
        c.Nuevo = QStringLiteral("Si");
        return c;
    }
    if (importe != 0) {
        c.Aviso = QStringLiteral("Imposible hacer INVISIBLE una linea CON IMPORTE ...");
        return c;
    }
    c.Palabra = QStringLiteral("INVISIBLE");
    c.Nuevo = QStringLiteral("No");
    return c;
}

QString ReglasLineasPedidos::ClaseIva(double iva, const ventas::TTiposIva& tipos, const QString& actual) {
    QString clase = actual;
    // Later matches overwrite earlier ones, so when two classes share a rate, the one later in 4,
    // 1, 2, 3, 5 wins; the fixed 8 and 18 then override any of them. Example: a rate equal to both
    // Iva[0] and Iva[4] gives class 5.
    for (int i : {4, 1, 2, 3, 5})
        if (iva == tipos.Iva[i - 1]) clase = QString::number(i);
    if (iva == 8) clase = QStringLiteral("1");
    if (iva == 18) clase = QStringLiteral("2");
    return clase;
}

double ReglasLineasPedidos::IvaFechaPedido(double iva, const QString& fechaPedido) {
    // Qt reads "yy" as a year of the 1900s, so the year is moved into 2000 to 2099 before the rate
    // is looked up; "15/03/11" reads as 1911 and is passed on as 2011.
    const QDate d = QDate::fromString(fechaPedido.trimmed(), QStringLiteral("dd/MM/yy"));
    if (!d.isValid()) return iva;
    // Two-digit years of the orders are this century's.
    return ventas::ReglasLineasVentas::IvaEnFecha(iva, QDate(2000 + d.year() % 100, d.month(), d.day()));
}

double ReglasLineasPedidos::IvaTramo2010(double iva, const QString& periodo, int tramo) {
    // Only period "2010" with tramo 1 changes a rate; any other rate passes through unchanged.
    if (periodo.trimmed() != QLatin1String("2010") || tramo != 1) return iva;
    if (iva == 18) return 16;
    if (iva == 8) return 7;
    return iva;
}

int ReglasLineasPedidos::TipoProducto(const QString& producto, QString& variosB) {
    const QString p = producto.trimmed();
    // "Pn" gives kind 5 without touching variosB; an unknown or empty Producto gives kind 1 and
    // also leaves variosB as it was.
    if (p == QLatin1String("Pn")) return 5;
    if (p == QLatin1String("Pa")) {
        variosB = QStringLiteral("Pa");
        return 3;
    }
    if (p == QLatin1String("Ep")) {
        variosB = QStringLiteral("Ep");
        return 4;
    }
    if (p == QLatin1String("Si")) {
        variosB = QStringLiteral("Pr");
        return 2;
    }
    return 1;
}

bool ReglasLineasPedidos::TonoValido(const QString& tono, const QStringList& lista) {
    const QString t = tono.trimmed();
    // An empty tone is accepted. List entries are trimmed before comparing, so padded column
    // values still match.
    if (t.isEmpty()) return true;
    for (const QString& e : lista)
        if (e.trimmed() == t) return true;
    return false;
}

void ReglasLineasPedidos::FacturableMolde(TLineaPedidoVentas& l) {
    // Only ever sets "Si": a line with neither value keeps whatever Facturable it had.
    if (!l.Partida.trimmed().isEmpty() || !l.Producto.trimmed().isEmpty()) l.Facturable = QStringLiteral("Si");
}

bool ReglasLineasPedidos::OfreceDesarrollo(int tipoProductoLinea, const QString& escandalloPedidosVentasFa,
                                           TTipoPedido tipo) {
    // Kinds 2 and 5 are the ones TipoProducto gives for "Si" and "Pn". Any setting other than
    // "No", the empty one included, allows the offer.
    return (tipoProductoLinea == 2 || tipoProductoLinea == 5) &&
           escandalloPedidosVentasFa.trimmed() != QLatin1String("No") && tipo != TTipoPedido::Modelo;
}

bool ReglasLineasPedidos::IvaSegundoPresupuestoModelo(TTipoPedido tipo, double importe) {
    return tipo == TTipoPedido::PresupuestoModelo && importe != 0;
}

QString ReglasLineasPedidos::ResuelveCodigoArticulo(const QString& codigo) {
    // A failed read throws: the typed text as it stands could be taken for an unknown article.
    return LecturasPedidos(factu_.DataFactu).ResuelveCodigoArticulo(codigo);
}

std::optional<ReglasLineasPedidos::TCodigoArticulo> ReglasLineasPedidos::PrimerCodigoDesde(const QString& prefijo) {
    try {
        const auto a = LecturasPedidos(factu_.DataFactu).PrimerArticuloDesde(prefijo);
        // An empty optional means the read succeeded and found nothing; a failure is logged and
        // rethrown, so the two cases never mix.
        if (!a) return std::nullopt;
        return TCodigoArticulo{a->Codigo, a->Denominacion};
    } catch (const std::exception& e) {
        // A failed read is not "no article from there on": the key that asked shows it.
        qCWarning(lcPedidos) << "Búsqueda de artículos desde" << prefijo << "fallida:" << e.what();
        throw;
    }
}

}  // namespace pedidos
