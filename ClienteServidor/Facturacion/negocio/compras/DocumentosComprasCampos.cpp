// The look-ups and fills of the purchase screen's columns: the supplier of a header, the article
// of a line, the VAT class, the coded header columns and the supplier's payment method. Every
// typed code goes in as a parameter.
#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/negocio/compras/DocumentosCompras.h"
#include "ClienteServidor/Facturacion/negocio/compras/FilasCompras.h"
#include "ClienteServidor/Facturacion/negocio/comun/FilasConsulta.h"
#include "IBObjetos/db/Reintentos.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/Transaction.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace {

// Matches only the exact text "Si" once the blanks around it are trimmed: " Si " counts, "si",
// "SI" and an empty text do not.
bool Si(const QString& t) { return t.trimmed() == QLatin1String("Si"); }
using filascompras::Entero;

// Tabla and Clave are spliced into the SQL text by CodigoValido, and Mensaje is what MensajeCodigo
// returns. CentroCoste and SubCoste look in the same table and differ only in their message.
struct TTablaCodigo {
    const char* Tabla;
    const char* Clave;
    const char* Mensaje;
};

// In the order of CodigoCabecera; the names reach the statement from here only.
const TTablaCodigo kCodigos[] = {
    {"FormasPago", "CodigoFormasPago", "Forma Pago No Valido"},
    {"Representantes", "CodigoRepresentantes", "Representante No Valido"},
    {"Almacenes", "CodigoAlmacenes", "Almacen No Valido"},
    {"CentrosCoste", "CodigoCentrosCoste", "Centro Coste No Valido"},
    {"CentrosCoste", "CodigoCentrosCoste", "Sub Centro Coste No Valido"},
    {"AgenciasTTe", "CodigoAgenciasTTe", "Agencia de TTe No Valida"},
    {"Divisas", "CodigoDivisas", "Divisa No Valida"},
    {"Gastos", "CodigoGasto", "Gasto No Valido"},
    {"ReferenciasClientes", "CodigoReferenciasClientes", "Referencia Cliente No Valida .."},
};

}  // namespace

// Reads inside a guarded transaction and uses only the first row for the code. A supplier missing
// from VProveedores gives nothing rather than an empty record.
std::optional<TProveedorCompras> DocumentosCompras::CargaProveedor(qint32 Codigo) {
    fb::Attachment& db = Base();
    fb::TransactionGuard lectura(db);
    const auto filas =
        filas::Consulta(lectura.transaction(),
                        {QStringLiteral("Select * From VProveedores"), QStringLiteral("Where Codigo = :InCodigo")},
                        {{QStringLiteral("InCodigo"), fb::Value(Codigo)}});
    if (filas.empty()) return std::nullopt;
    const filas::Fila& f = filas.front();
    TProveedorCompras p;
    p.Codigo = Entero(f, "CODIGO");
    p.CodigoCuentas = f.T("CODIGOCUENTAS");
    p.Denominacion = f.T("DENOMINACION");
    p.VerObservaciones = f.T("VEROBSERVACIONES");
    // OBS1 to OBS4 go into Obs[0] to Obs[3] in that order.
    static const char* const obs[4] = {"OBS1", "OBS2", "OBS3", "OBS4"};
    for (int i = 0; i < 4; ++i) p.Obs[i] = f.T(obs[i]);
    p.FormaPago = Entero(f, "FORMAPAGO");
    p.Representante = Entero(f, "REPRESENTANTE");
    p.ZonaVenta = Entero(f, "ZONAVENTA");
    p.Divisa = Entero(f, "DIVISA");
    p.AgenciaTTe = Entero(f, "AGENCIATTE");
    // The screen keeps the trade discount as a whole number.
    p.DtoComercial = static_cast<double>(static_cast<qint64>(f.N("DTOCOMERCIAL")));
    p.DtoProntoPago = f.N("DTOPRONTOPAGO");
    p.Retencion = f.T("RETENCION");
    p.TipoIva = f.T("TIPOIVA");
    p.Cunicultor = f.T("CUNICULTOR");
    p.RecEquivalencia = f.T("RECEQUIVALENCIA");
    p.FormatoFactura = Entero(f, "FORMATOFACTURA");
    return p;
}

// The supplier's identity and withholding are applied on every call. Payment method, agent,
// currency, carrier, prompt-payment rate, surcharge and VAT nature are applied only when
// Insertando, so an edited header keeps what was typed there.
void DocumentosCompras::AplicaProveedor(TCabeceraCompras& c, const TProveedorCompras& p, bool Insertando) {
    const TRegistroAp& ap = m_.Ap();
    c.Codigo = p.Codigo;
    c.Proveedor = p.CodigoCuentas;
    c.Denominacion = p.Denominacion;
    // The order matters: a supplier marked both "Si" for withholding and "Ag" ends with
    // TantoRetencion 0 and the agriculture rate. A supplier with neither leaves both header rates
    // as they were.
    if (Si(p.Retencion)) c.TantoRetencion = ap.RetencionConstruccion;
    if (p.TipoIva.trimmed() == QLatin1String("Ag")) {
        c.TantoRetencion = 0;
        c.TantoRetAgricultura = ap.RetencionAgricultura;
    }
    if (!Insertando) return;
    c.FormaPago = p.FormaPago;
    c.Representante = p.Representante;
    c.Divisa = p.Divisa;
    c.AgenciaTTe = p.AgenciaTTe;
    c.TantoProntoPago = p.DtoProntoPago;
    // The surcharge is 1 when either the supplier or the company item says "Si", and 0 when
    // neither does.
    c.RecEquivalencia = Si(p.RecEquivalencia) || Si(ap.RecargoEquivalencia) ? 1 : 0;
    // A new header always starts with VAT nature "1", whatever the supplier.
    c.Exportacion = QStringLiteral("1");
}

// Two query shapes are used. With no warehouses (NumeroAlmacenes 0), Maximos and UnidadesA come
// from Articulos and Stocks, and Almacen is ignored. Otherwise they come from MultiAlmacen for the
// given warehouse. Either way, the article must have a stock row in the period, because the join
// drops it otherwise and the result is nothing.
std::optional<TArticuloCompras> DocumentosCompras::CargaArticulo(const QString& Codigo, const QString& Periodo,
                                                                 qint32 Almacen) {
    fb::Attachment& db = Base();
    fb::TransactionGuard lectura(db);
    QStringList sql;
    filas::Parametros p{{QStringLiteral("InCodigo"), fb::Value(Codigo.trimmed())},
                        {QStringLiteral("InPeriodo"), fb::Value(Periodo.trimmed())}};
    if (m_.Ap().NumeroAlmacenes == 0) {
        sql << QStringLiteral("Select Ar.CodigoArticulos, AR.Denominacion, AR.Iva,")
            << QStringLiteral(
                   "       AR.NombreUnidades, Ar.UnidadesCaja, Ar.PiezasMetro, Ar.PiezasCaja, Ar.CajasPalet, Ar.Peso, "
                   "Ar.MetrosCaja, Ar.PrecioCoste, Ar.DtoCoste,")
            << QStringLiteral(
                   "       AR.Maximos, ST.UnidadesA, ST.PrecioUltimaC, AR.Producto, AR.Retencion, AR.Compras, "
                   "Ar.Canon, Ar.StockPiezas, Ar.Lote")
            << QStringLiteral("From Articulos AR, Stocks ST")
            << QStringLiteral("Where AR.CodigoArticulos = St.CodigoStocks")
            << QStringLiteral("  and St.Periodo = :InPeriodo");
    } else {
        sql << QStringLiteral("Select Ar.CodigoArticulos, AR.Denominacion, AR.Iva,")
            << QStringLiteral(
                   "       AR.NombreUnidades, Ar.UnidadesCaja, Ar.CajasPalet, Ar.Peso, Ar.PiezasMetro, Ar.PiezasCaja, "
                   "Ar.MetrosCaja, Ar.PrecioCoste, Ar.DtoCoste,")
            << QStringLiteral(
                   "       MU.Maximos, MU.Actuales as UnidadesA, ST.PrecioUltimaC, AR.Producto, AR.Retencion, "
                   "AR.Compras, Ar.Canon, Ar.StockPiezas, Ar.Lote ")
            << QStringLiteral("From Articulos AR, Stocks ST, MultiAlmacen MU")
            << QStringLiteral("Where MU.Almacen = :InAlmacen")
            << QStringLiteral("  and AR.CodigoArticulos = ST.CodigoStocks")
            << QStringLiteral("  and AR.CodigoArticulos = MU.Articulo")
            << QStringLiteral("  and Mu.Periodo = :InPeriodo") << QStringLiteral("  and St.Periodo = :InPeriodo");
        // Bound only in this branch, since only this SQL names :InAlmacen.
        p.emplace_back(QStringLiteral("InAlmacen"), fb::Value(Almacen));
    }
    // The code, bar codes and reference are matched on Articulos alone, where each has its index: the
    // same alternatives inside the join let the engine walk the whole Stocks table instead.
    sql << QStringLiteral("  and AR.CodigoArticulos = ( select first 1 A.CodigoArticulos from Articulos A")
        << QStringLiteral("                              where A.CodigoArticulos = :InCodigo or A.Barras = :InCodigo")
        << QStringLiteral("                                 or A.Barras1 = :InCodigo or A.Barras2 = :InCodigo")
        << QStringLiteral("                                 or A.Referencia = :InCodigo )");
    // Only the first row is used; with several warehouse or stock rows joined, the rest are
    // ignored.
    const auto filas = filas::Consulta(lectura.transaction(), sql, p);
    if (filas.empty()) return std::nullopt;
    const filas::Fila& f = filas.front();
    TArticuloCompras a;
    a.CodigoArticulos = f.T("CODIGOARTICULOS");
    a.Denominacion = f.T("DENOMINACION");
    a.Iva = f.N("IVA");
    a.Factores = filascompras::LeeFactores(f);
    a.PrecioCoste = f.N("PRECIOCOSTE");
    a.DtoCoste = f.N("DTOCOSTE");
    a.Maximos = f.N("MAXIMOS");
    a.UnidadesA = f.N("UNIDADESA");
    a.PrecioUltimaC = f.N("PRECIOULTIMAC");
    a.Canon = f.N("CANON");
    a.Producto = f.T("PRODUCTO");
    a.Retencion = f.T("RETENCION");
    a.Compras = f.T("COMPRAS");
    a.StockPiezas = f.T("STOCKPIEZAS");
    a.Lote = f.T("LOTE");
    return a;
}

void DocumentosCompras::AplicaArticulo(TLineaCompras& l, const TArticuloCompras& a, const TContextoLineaCompras& c) {
    const TRegistroAp& ap = m_.Ap();
    const OpcionesCompras& op = m_.OpCompras();
    const QString tipoProveedor = c.TipoIvaProveedor.trimmed();
    // The line takes the found article's real code, so a typed bar code or reference is replaced
    // by the article code.
    l.Articulo = a.CodigoArticulos;  // a bar code or reference becomes the code
    // Names longer than 40 characters are cut to their first 40.
    l.Denominacion = a.Denominacion.left(40);
    // An article without a purchase account leaves the line's ContraPartida untouched.
    if (!a.Compras.isEmpty()) l.ContraPartida = a.Compras;
    // A line edited keeps its typed price unless its article changed.
    if (c.Insertando || a.CodigoArticulos != c.ArticuloAnterior.trimmed()) {
        l.Canon = a.Canon;
        // A zero cost price leaves the typed price and discounts alone. Otherwise DtoCoste goes to
        // the single discount when the linear option is "Si"; failing that, it goes to the first
        // cascade step if cascades are "Si".
        if (a.PrecioCoste != 0) {
            l.Precio = a.PrecioCoste;
            if (Si(op.DescuentoLinealLC))
                l.Descuento = a.DtoCoste;
            else if (Si(op.DescuentoCascadaLC))
                l.DtoCascada[0] = a.DtoCoste;
        }
        // Runs after the article's discount, so a shown column and a non-zero trade discount
        // override it. For example, DtoCoste 5 with DtoComercial 10 leaves Descuento 10.
        if (c.ColumnaDescuento && c.DtoComercial != 0) l.Descuento = c.DtoComercial;
        l.Iva = ReglasCompras::IvaAnterior(a.Iva, c.FechaFra);
        // Suppliers of type "Di" or "Ag" take the company's fourth rate, whatever rate the article
        // has.
        if (tipoProveedor == QLatin1String("Di") || tipoProveedor == QLatin1String("Ag")) l.Iva = ap.Iva4;
        l.TipoIva = TipoIva(l.Iva);
    }
    // The last purchase price is refreshed even on an edited line whose article did not change.
    l.UltimaCompra = a.PrecioUltimaC;
    // Only articles marked for withholding are affected. The company's rabbit-farmer switch is
    // checked last and overrides the "Di"/"Ag" rate: 0 for a supplier marked "No", and the
    // purchase option's rate for any other. With none of these, TantoRetencion keeps its value.
    if (Si(a.Retencion)) {
        if (tipoProveedor == QLatin1String("Di")) l.TantoRetencion = ap.RetencionConstruccion;
        if (tipoProveedor == QLatin1String("Ag")) l.TantoRetencion = ap.RetencionAgricultura;
        if (Si(ap.Cunicultor))
            l.TantoRetencion = c.CunicultorProveedor.trimmed() == QLatin1String("No") ? 0 : op.RetencionCunicultorLC;
    }
    // An article without a unit name leaves the line's Factor as it was.
    if (!a.Factores.NombreUnidades.isEmpty()) l.Factor = a.Factores.NombreUnidades;
    const QString tipoCuenta = c.TipoIvaCuenta.trimmed();
    // The account's type is applied last, so it overrides every rate set above: "Rd" forces the
    // first company rate, "Ex" forces 0 with no class.
    if (tipoCuenta == QLatin1String("Rd")) {
        l.Iva = ap.Iva1;
        l.TipoIva = TipoIva(l.Iva);
    } else if (tipoCuenta == QLatin1String("Ex")) {
        l.Iva = 0;
        l.TipoIva.clear();
    }
}

// The class comes from comparing the rate with the company's five configured rates.
QString DocumentosCompras::TipoIva(double Iva) {
    const TRegistroAp& ap = m_.Ap();
    return ReglasCompras::AsignaTipoIva(Iva, {{ap.Iva1, ap.Iva2, ap.Iva3, ap.Iva4, ap.Iva5}});
}

// A rate is valid exactly when it maps to a non-empty class.
bool DocumentosCompras::IvaValido(double Iva) { return !TipoIva(Iva).isEmpty(); }

// A static lookup by the enum's position in kCodigos, with no database access.
QString DocumentosCompras::MensajeCodigo(CodigoCabecera c) {
    return QString::fromUtf8(kCodigos[static_cast<int>(c)].Mensaje);
}

// One read in a guarded transaction; the code is valid when any row of the mapped table has it as
// its key.
bool DocumentosCompras::CodigoValido(CodigoCabecera c, qint32 Codigo) {
    // An expense below 2 is none the header may take, even when it exists.
    if (c == CodigoCabecera::Gasto && Codigo < 2) return false;
    const TTablaCodigo& t = kCodigos[static_cast<int>(c)];
    fb::Attachment& db = Base();
    fb::TransactionGuard lectura(db);
    const QString clave = QString::fromLatin1(t.Clave);
    // Only the names from kCodigos enter the SQL text; the typed code is always bound as
    // :InCodigo.
    return !filas::Consulta(lectura.transaction(),
                            {QStringLiteral("Select ") + clave + QStringLiteral(" From ") +
                                 QString::fromLatin1(t.Tabla),
                             QStringLiteral("Where ") + clave + QStringLiteral(" = :InCodigo")},
                            {{QStringLiteral("InCodigo"), fb::Value(Codigo)}})
                .empty();
}

// A single write under the default policy. An unknown supplier code updates no row, and nothing
// here reports it.
void DocumentosCompras::ActualizaFormaPagoProveedor(qint32 Codigo, qint32 FormaPago) {
    fb::runWrite(Base(), [&](fb::Transaction& t) {
        fb::Statement s(t.database(), &t);
        s.setSql(QStringList{QStringLiteral("update VProveedores"), QStringLiteral("set FormaPago = :InFormaPago"),
                             QStringLiteral("where Codigo = :InCodigo")});
        s.param(QStringLiteral("InFormaPago")).setInteger(FormaPago);
        s.param(QStringLiteral("InCodigo")).setInteger(Codigo);
        s.execQuery();
    });
}
