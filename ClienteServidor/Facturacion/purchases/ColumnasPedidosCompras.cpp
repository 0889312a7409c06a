/*
 * Static tables of the header and line columns of the purchase-order grids, plus the conversion
 * between a header column's text and the TCabeceraPedidoCompras member it points to. Each header
 * entry sets exactly one of its three member pointers, and Texto and Toma choose their branch by
 * whichever is set. Fecha and FechaEntrega hold bare digits: Texto adds the slashes for display
 * and Toma strips them on input. The tables are built on first use and then reused, so the
 * pointers BuscaCabecera returns stay valid.
 */
#include "ClienteServidor/Facturacion/purchases/ColumnasPedidosCompras.h"

#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/db/FieldFormat.h"

namespace ColumnasPedidosCompras {

namespace {
using T = TCabeceraPedidoCompras;
// Tx, Re and En each fill one member pointer and leave the other two null, which is what Texto and
// Toma branch on.
Cabecera Tx(const char* c, const char* t, QString T::*m) { return {c, t, m, nullptr, nullptr}; }
Cabecera Re(const char* c, const char* t, double T::*m) { return {c, t, nullptr, m, nullptr}; }
Cabecera En(const char* c, const char* t, qint32 T::*m) { return {c, t, nullptr, nullptr, m}; }
}  // namespace

const std::vector<Cabecera>& DeCabecera() {
    // This is a function-local static, built on the first call; every later call returns the same
    // vector.
    static const std::vector<Cabecera> c{
        Tx("PRESUPUESTO", "Presup.", &T::Presupuesto),
        Tx("PEDIDO", "Pedido", &T::Pedido),
        En("CODIGO", "Código", &T::Codigo),
        Tx("DENOMINACION", "Denominación", &T::Denominacion),
        Tx("FECHA", "Fecha", &T::Fecha),
        Tx("FECHAENTREGA", "Fec.Ent.", &T::FechaEntrega),
        Tx("PLAZOENTREGA", "Plazo Entrega", &T::PlazoEntrega),
        Tx("ATENCIONDE", "A la Atencion de", &T::AtencionDe),
        Tx("PEDIDOVENTAS", "PedidoVentas", &T::PedidoVentas),
        Tx("CLIENTEORIGEN", "Cliente Origen Pedido", &T::ClienteOrigen),
        En("FORMAPAGO", "FP", &T::FormaPago),
        En("REPRESENTANTE", "Rep.", &T::Representante),
        Tx("TIPOCOMPRA", "Tipo Compra", &T::TipoCompra),
        Tx("GESTORCOMPRA", "Gestor Compra", &T::GestorCompra),
        En("CENTROCOSTE", "Ccs.", &T::CentroCoste),
        En("DIVISA", "Div.", &T::Divisa),
        Re("CAMBIO", "Cam.", &T::Cambio),
        En("AGENCIATTE", "TTe.", &T::AgenciaTTe),
        En("OPERARIO", "Op.", &T::Operario),
        Tx("TIPOPORTE", "Tipo Porte", &T::TipoPorte),
        Re("TANTOPRONTOPAGO", "P.P.", &T::TantoProntoPago),
        Re("TANTOGENERAL", "Dto.", &T::TantoGeneral),
        Re("PORTES", "Portes", &T::Portes),
        En("ALMACEN", "Al", &T::Almacen),
        Tx("PARADA", "*", &T::Parada),
    };
    return c;
}

const std::vector<Linea>& DeLineas() {
    // Line columns carry only a field and a title, with no member pointers, so Texto and Toma do
    // not apply to them.
    static const std::vector<Linea> c{
        {"ARTICULO", "Articulo"},       {"DENOMINACION", "Denominación"}, {"REFMULTICODIGO", "Ref.MultiCodigo"},
        {"DENMULTICODIGO", "Den.MultiCódigo"}, {"VARIOSA", "VariosA"},   {"VARIOSB", "VariosB"},
        {"TEXTO", "Texto"},             {"CENTROCOSTE", "C.Coste"},       {"TONO", "Tono"},
        {"CALIBRE", "Calibre"},         {"UNIDADES", "Unid."},            {"FACTOR", "Factor"},
        {"METROSCUADRADOS", "Metros"},  {"PIEZAS", "Piezas"},             {"CAJAS", "Cajas"},
        {"PALETS", "Palets"},           {"PESO", "Peso"},                 {"PEDIDAS", "Pedidas"},
        {"CANTIDAD", "C"},              {"UNIDADESA", "A"},               {"UNIDADESB", "B"},
        {"UNIDADESC", "C"},             {"SERVIDAS", "Servidas"},         {"PRECIO", "Precio"},
        {"DESCUENTO", "Dto."},          {"DTOCASCADA1", "Dto.Cas1"},      {"DTOCASCADA2", "Dto.Cas2"},
        {"DTOCASCADA3", "Dto.Cas3"},    {"DTOCASCADA4", "Dto.Cas4"},      {"DTOCASCADA5", "Dto.Cas5"},
        {"IMPORTE", "Importe"},         {"IVA", "Iva"},                   {"PARADA", "*"},
    };
    return c;
}

// A case-insensitive linear search by field name. The first match wins, and null is returned when
// no column has that name.
const Cabecera* BuscaCabecera(const QString& Campo) {
    for (const Cabecera& c : DeCabecera())
        if (Campo.compare(QLatin1String(c.Campo), Qt::CaseInsensitive) == 0) return &c;
    return nullptr;
}

namespace {
// The typed day-month(-year) digits shown with their slashes, as the short dates show.
bool EsFecha(const Cabecera& c) { return c.Texto == &T::Fecha || c.Texto == &T::FechaEntrega; }
// Only 4- or 6-character texts are split: "0312" becomes "03/12" and "031224" becomes "03/12/24".
// Any other length, including text that already has slashes, comes back unchanged.
QString ConBarras(const QString& t) {
    if (t.size() != 4 && t.size() != 6) return t;
    QString r = t.left(2) + QLatin1Char('/') + t.mid(2, 2);
    if (t.size() == 6) r += QLatin1Char('/') + t.mid(4);
    return r;
}
}  // namespace

QString Texto(const Cabecera& c, const TCabeceraPedidoCompras& x) {
    if (c.Texto) return EsFecha(c) ? ConBarras(x.*c.Texto) : x.*c.Texto;
    // Zero shows as an empty text. Any other value uses the grouped two-decimal format.
    if (c.Real) return x.*c.Real == 0 ? QString() : fb::formatNumber(x.*c.Real, QStringLiteral("###,###,##0.00"));
    if (c.Entero) return x.*c.Entero == 0 ? QString() : QString::number(x.*c.Entero);
    return {};
}

// The text is trimmed, and for the two date columns the slashes are removed, so "03/12/24" is
// stored as "031224".
bool Toma(const Cabecera& c, TCabeceraPedidoCompras& x, const QString& Texto) {
    QString t = Texto.trimmed();
    if (EsFecha(c)) t.remove(QLatin1Char('/'));
    if (c.Texto) {
        x.*c.Texto = t;
        return true;
    }
    if (c.Entero) {
        bool ok = true;
        // An empty text counts as 0. Text that toInt rejects, such as "12a", returns false and
        // leaves the member untouched.
        const qint32 v = t.isEmpty() ? 0 : t.toInt(&ok);
        if (!ok) return false;
        x.*c.Entero = v;
        return true;
    }
    if (c.Real) {
        // Real columns never report failure: whatever TextoToReal makes of the text is stored.
        x.*c.Real = t.isEmpty() ? 0 : FuncionesTexto::TextoToReal(t);
        return true;
    }
    // A column with no member pointer is accepted and nothing is stored.
    return true;
}

const QStringList& TiposPorte() {
    // The first entry is empty, so a header may have no carriage type.
    static const QStringList l{QString(), QStringLiteral("Pagados"), QStringLiteral("Debidos"),
                               QStringLiteral("En Factura")};
    return l;
}

const QStringList& Factores() {
    static const QStringList l{QStringLiteral("Mts."),  QStringLiteral("Pzs."),  QStringLiteral("Unid."),
                               QStringLiteral("Kgs."),  QStringLiteral("ML."),   QStringLiteral("Cajas"),
                               QStringLiteral("Palets")};
    return l;
}

}  // namespace ColumnasPedidosCompras
