/*
 * Reads, works out and saves the lines of purchase orders and quotes in LinPedidosCompras.
 * Screen-side helpers derive a line's fields before any save: amounts through TDMPedidos, square
 * metres or pieces turned into boxes, pallets and weight, prices from an article's rates, and the
 * VAT class from the company's five rates. Each read opens its own read transaction on Base().
 * GrabaLinea, PegaLineas and BorraLinea write through fb::runWrite, and the first two share
 * Escribe. Escribe reads the header to tell an order from a quote, recalculates and checks the
 * line, and then updates it or inserts it, moving keys when the line must go before another one.
 */
#include "ClienteServidor/Facturacion/negocio/compras/LineasPedidosCompras.h"

#include <cmath>

#include "ClienteServidor/Facturacion/datamodules/modulos/FilasTabla.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMPedidos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProcesos.h"
#include "ClienteServidor/Facturacion/negocio/compras/FilasCompras.h"
#include "ClienteServidor/Facturacion/negocio/comun/ClavesNuevas.h"
#include "ClienteServidor/Facturacion/negocio/comun/FilasConsulta.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/core/ImportesValidos.h"
#include "IBObjetos/db/Attachment.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/Transaction.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace {

// Only the exact text "Si", with the spaces around it trimmed, counts as yes. "si", "SI" or an
// empty flag are all no.
bool Si(const QString& t) { return t.trimmed() == QLatin1String("Si"); }
// Every conversion result is rounded to two decimals through FuncionesTexto::Redondea.
double R2(double v) { return FuncionesTexto::Redondea(v, 2); }
// A quantity as the conversions read it: the digits before the decimal separator.
double Entero(double v) { return std::trunc(v); }

// The order matches the line's Cantidades array. Columnas and LeeFila both index with the same k,
// so reordering the names would swap values between columns.
const char* const kCantidades[4] = {"Cantidad", "UnidadesA", "UnidadesB", "UnidadesC"};
// Index k is DtoCascada[k] on the line, both when writing and when reading.
const char* const kCascada[5] = {"DtoCascada1", "DtoCascada2", "DtoCascada3", "DtoCascada4", "DtoCascada5"};

// Blank text is stored as null, and other text is stored trimmed: "  AB " becomes "AB".
fb::Value Texto(const QString& t) { return t.trimmed().isEmpty() ? fb::Value() : fb::Value(t.trimmed()); }
// A code of 0 is stored as null, and any other value as it is.
fb::Value Codigo(qint32 c) { return c == 0 ? fb::Value() : fb::Value(c); }

// The columns a save writes (the key apart): each text trimmed, an empty one and a code of 0 as
// null (the article's foreign key accepts no empty code).
filas::Columnas Columnas(const TLineaPedidoCompras& l) {
    // The description is cut to 40 characters before it is trimmed.
    filas::Columnas c{{QStringLiteral("Documento"), fb::Value(l.Documento)},
                      {QStringLiteral("Articulo"), Texto(l.Articulo)},
                      {QStringLiteral("Denominacion"), Texto(l.Denominacion.left(40))},
                      {QStringLiteral("Texto"), Texto(l.Texto)},
                      {QStringLiteral("RefMultiCodigo"), Texto(l.RefMultiCodigo)},
                      {QStringLiteral("DenMultiCodigo"), Texto(l.DenMultiCodigo)},
                      {QStringLiteral("VariosA"), Texto(l.VariosA)},
                      {QStringLiteral("VariosB"), Texto(l.VariosB)},
                      {QStringLiteral("Tono"), Texto(l.Tono)},
                      {QStringLiteral("Calibre"), Texto(l.Calibre)},
                      {QStringLiteral("Parada"), Texto(l.Parada)},
                      {QStringLiteral("Unidades"), fb::Value(l.Unidades)},
                      {QStringLiteral("Pedidas"), fb::Value(l.Pedidas)},
                      {QStringLiteral("Servidas"), fb::Value(l.Servidas)}};
    for (int k = 0; k < 4; ++k) c.emplace_back(QString::fromLatin1(kCantidades[k]), fb::Value(l.Cantidades[k]));
    c.emplace_back(QStringLiteral("Factor"), Texto(l.Factor));
    // The first std::pair fixes the element type as a const char* name and a double value, and the
    // other braced entries convert to it.
    for (auto [n, v] : {std::pair{"MetrosCuadrados", l.MetrosCuadrados},
                        {"Piezas", l.Piezas},
                        {"Cajas", l.Cajas},
                        {"Palets", l.Palets},
                        {"Peso", l.Peso},
                        {"Precio", l.Precio},
                        {"Descuento", l.Descuento}})
        c.emplace_back(QString::fromLatin1(n), fb::Value(v));
    c.emplace_back(QStringLiteral("Tarifa"), Texto(l.Tarifa));
    for (int k = 0; k < 5; ++k) c.emplace_back(QString::fromLatin1(kCascada[k]), fb::Value(l.DtoCascada[k]));
    c.emplace_back(QStringLiteral("Iva"), fb::Value(l.Iva));
    c.emplace_back(QStringLiteral("TipoIva"), Texto(l.TipoIva));
    c.emplace_back(QStringLiteral("CentroCoste"), Codigo(l.CentroCoste));
    c.emplace_back(QStringLiteral("PiezaNumero"), Codigo(l.PiezaNumero));
    // The worked-out amounts are written as the struct holds them, which is why Escribe
    // recalculates the line before it calls Columnas.
    for (auto [n, v] : {std::pair{"TotalUnidades", l.TotalUnidades},
                        {"UnidadesPresupuesto", l.UnidadesPresupuesto},
                        {"Importe", l.Importe},
                        {"CuotaIva", l.CuotaIva},
                        {"Total", l.Total},
                        {"PrecioConIva", l.PrecioConIva}})
        c.emplace_back(QString::fromLatin1(n), fb::Value(v));
    // Primario is left out: an update uses it as the key, and an insert appends it.
    return c;
}

// The row's columns are named in upper case, so each name is looked up that way.
TLineaPedidoCompras LeeFila(const filas::Fila& f) {
    TLineaPedidoCompras l;
    l.Primario = f.N("PRIMARIO");
    l.Documento = f.N("DOCUMENTO");
    l.Articulo = f.T("ARTICULO");
    l.Denominacion = f.T("DENOMINACION");
    l.Texto = f.T("TEXTO");
    l.RefMultiCodigo = f.T("REFMULTICODIGO");
    l.DenMultiCodigo = f.T("DENMULTICODIGO");
    l.VariosA = f.T("VARIOSA");
    l.VariosB = f.T("VARIOSB");
    l.Tono = f.T("TONO");
    l.Calibre = f.T("CALIBRE");
    l.Parada = f.T("PARADA");
    l.Unidades = f.N("UNIDADES");
    l.Pedidas = f.N("PEDIDAS");
    l.Servidas = f.N("SERVIDAS");
    // The shared names are upper-cased so they match the row's column names.
    for (int k = 0; k < 4; ++k) l.Cantidades[k] = f.N(QString::fromLatin1(kCantidades[k]).toUpper());
    l.Factor = f.T("FACTOR");
    l.MetrosCuadrados = f.N("METROSCUADRADOS");
    l.Piezas = f.N("PIEZAS");
    l.Cajas = f.N("CAJAS");
    l.Palets = f.N("PALETS");
    l.Peso = f.N("PESO");
    l.Tarifa = f.T("TARIFA");
    l.Precio = f.N("PRECIO");
    l.Descuento = f.N("DESCUENTO");
    for (int k = 0; k < 5; ++k) l.DtoCascada[k] = f.N(QString::fromLatin1(kCascada[k]).toUpper());
    l.Iva = f.N("IVA");
    l.TipoIva = f.T("TIPOIVA");
    // The two codes arrive as numbers and are cast to qint32, which drops any fraction.
    l.CentroCoste = static_cast<qint32>(f.N("CENTROCOSTE"));
    l.PiezaNumero = static_cast<qint32>(f.N("PIEZANUMERO"));
    l.TotalUnidades = f.N("TOTALUNIDADES");
    l.UnidadesPresupuesto = f.N("UNIDADESPRESUPUESTO");
    l.Importe = f.N("IMPORTE");
    l.CuotaIva = f.N("CUOTAIVA");
    l.Total = f.N("TOTAL");
    l.PrecioConIva = f.N("PRECIOCONIVA");
    return l;
}

// Nothing is written when an amount is not a number or does not fit its column.
void CompruebaImportes(const TLineaPedidoCompras& l) {
    // Escribe calls this after recalculating, so the worked-out totals are checked as well as the
    // typed values. The message names the line by its trimmed article code.
    core::CompruebaImportes({{"Unidades", l.Unidades},
                             {"Precio", l.Precio},
                             {"Descuento", l.Descuento},
                             {"TotalUnidades", l.TotalUnidades},
                             {"UnidadesPresupuesto", l.UnidadesPresupuesto},
                             {"Importe", l.Importe},
                             {"CuotaIva", l.CuotaIva},
                             {"Total", l.Total}},
                            QStringLiteral("Línea (%1)").arg(l.Articulo.trimmed()));
}

using filas::Ejecuta;

}  // namespace

// Every read and write here goes through this, so a lost connection fails before any transaction
// is opened.
fb::Attachment& LineasPedidosCompras::Base() {
    fb::Attachment& db = m_.DMFactu().DataFactu;
    if (!db.connected()) throw fb::Error(QStringLiteral("La base de datos no está conectada"));
    return db;
}

// ---- Amounts

void LineasPedidosCompras::CalculaLineaPedidoCompras(TLineaPedidoCompras& Linea, bool Presupuesto,
                                                     const LineasFactu::TAjustesLinea& Ajustes) {
    // Only the inputs of the calculation are copied in. Everything else on the line stays
    // untouched and is not seen by TDMPedidos.
    TDMPedidos::TLineaPedido l;
    l.Unidades = Linea.Unidades;
    for (int k = 0; k < 4; ++k) l.Cantidades[k] = Linea.Cantidades[k];
    l.Precio = Linea.Precio;
    l.Descuento = Linea.Descuento;
    for (int k = 0; k < 5; ++k) l.DtoCascada[k] = Linea.DtoCascada[k];
    l.Iva = Linea.Iva;
    TDMPedidos::ImportesLineaPedidoCompras(l, Presupuesto, Ajustes);
    Linea.TotalUnidades = l.TotalUnidades;
    // An order always stores 0 here, whatever the calculation gives. Only a quote keeps its quoted
    // units.
    Linea.UnidadesPresupuesto = Presupuesto ? l.UnidadesPresupuesto : 0;
    Linea.Importe = l.Importe;
    Linea.CuotaIva = l.CuotaIva;
    Linea.Total = l.Total;
    // When the calculation does not flag a price with VAT, the line keeps the one it had.
    if (l.ConPrecioConIva) Linea.PrecioConIva = l.PrecioConIva;
}

void LineasPedidosCompras::CalculaLineaPedidoCompras(TLineaPedidoCompras& Linea, bool Presupuesto) {
    // Uses the purchase settings returned by LineasFactu::AjustesLineaCompras.
    CalculaLineaPedidoCompras(Linea, Presupuesto, LineasFactu::AjustesLineaCompras());
}

// ---- Conversions

void LineasPedidosCompras::ConvierteMetros(TLineaPedidoCompras& l, const ReglasCompras::TFactoresArticulo& a,
                                           bool Insertando) {
    // On an edit, only units and total units follow the metres. On an insert, each later field is
    // derived only when its factor is non-zero, and otherwise it keeps its value. Each step uses
    // the whole part of the field worked out just before it. For example, with 10.7 m², 6.25
    // pieces per metre, 8 pieces per box, 28 boxes per pallet and weight 20: 10×6.25 = 62.5
    // pieces, 62/8 = 7.75 boxes, 7/28 = 0.25 pallets, and 10×20 = 200 weight.
    l.Unidades = l.TotalUnidades = l.MetrosCuadrados;
    if (!Insertando) return;
    if (a.PiezasMetro != 0) l.Piezas = R2(Entero(l.MetrosCuadrados) * a.PiezasMetro);
    if (a.PiezasCaja != 0) l.Cajas = R2(Entero(l.Piezas) / a.PiezasCaja);
    if (a.CajasPalet != 0) l.Palets = R2(Entero(l.Cajas) / a.CajasPalet);
    if (a.Peso != 0) l.Peso = R2(Entero(l.MetrosCuadrados) * a.Peso);
}

void LineasPedidosCompras::ConviertePiezas(TLineaPedidoCompras& l, const ReglasCompras::TFactoresArticulo& a,
                                           bool Insertando) {
    // The pieces typed are kept: the boxes, pallets and weight that follow are worked out from them.
    l.Unidades = l.TotalUnidades = l.Piezas;
    // An edit only carries the pieces into units. The derived fields are worked out only on
    // insert.
    if (!Insertando) return;
    // For example, 50 pieces with 12 per box gives 50/12, rounded to 4.17 boxes.
    if (a.PiezasCaja != 0) l.Cajas = R2(Entero(l.Piezas) / a.PiezasCaja);
    if (a.CajasPalet != 0) l.Palets = R2(Entero(l.Cajas) / a.CajasPalet);
    // Unlike ConvierteMetros, the weight here comes from the whole boxes. With 4.17 boxes and
    // weight 20 this gives 4×20 = 80.
    if (a.Peso != 0) l.Peso = R2(Entero(l.Cajas) * a.Peso);
}

void LineasPedidosCompras::ConvierteCajasPalets(TLineaPedidoCompras& l, const ReglasCompras::TFactoresArticulo& a) {
    // The goods receipt's own rule for packs.
    ReglasCompras::TCantidadesLinea q{l.Factor, l.Unidades};
    // Only Factor and Unidades pass through the rule and are copied back. Boxes, pallets and
    // amounts stay as they were.
    ReglasCompras::UnidadesEnvase(q, a);
    l.Factor = q.Factor;
    l.Unidades = q.Unidades;
}

bool LineasPedidosCompras::AplicaTarifa(TLineaPedidoCompras& l, const TArticuloPedidoCompras& a,
                                        const QString& Tarifa) {
    bool ok = false;
    // The rate must be a whole number from 1 to 8, with surrounding spaces allowed. " 3 " takes
    // a.Tarifa[2], while "0", "9" or a letter return false and leave the price alone.
    const int n = Tarifa.trimmed().toInt(&ok);
    if (!ok || n < 1 || n > 8) return false;
    l.Precio = a.Tarifa[n - 1];
    return true;
}

// ---- VAT

QString LineasPedidosCompras::AsignaTipoIva(double Iva, const QString& Anterior) {
    // Each of the five company rates is compared exactly with Iva, and the loop does not stop at a
    // match, so if two rates are equal the later class wins. For example, Iva 10 with Iva2 = 10
    // gives "2". When nothing matches, the previous class is returned unchanged.
    const TRegistroAp& ap = m_.Ap();
    const double tipos[5] = {ap.Iva1, ap.Iva2, ap.Iva3, ap.Iva4, ap.Iva5};
    QString r = Anterior;
    for (int k = 0; k < 5; ++k)
        if (Iva == tipos[k]) r = QString::number(k + 1);
    return r;
}

std::optional<QString> LineasPedidosCompras::ValidaIva(double Iva, const QString& Anterior) {
    // A zero rate is always accepted and keeps the class the line had. Escribe clears that class
    // when the line is saved.
    if (Iva == 0) return Anterior;
    const TRegistroAp& ap = m_.Ap();
    const double tipos[5] = {ap.Iva1, ap.Iva2, ap.Iva3, ap.Iva4, ap.Iva5};
    bool definido = false;
    // A non-zero rate must equal one of the company's five rates exactly, or it is refused with
    // nullopt.
    for (double t : tipos) definido = definido || Iva == t;
    if (!definido) return std::nullopt;
    // Every accepted rate takes its own class, the fourth and fifth too, so that the totals by
    // class never count it under the class the line had before.
    return AsignaTipoIva(Iva, Anterior);
}

// ---- Articles

std::optional<TCodigoCompletado> LineasPedidosCompras::CompletaCodigo(const QString& Prefijo) {
    // The lookup is done by ArticulosLineaVentas on the invoicing database.
    return ArticulosLineaVentas(Base()).CompletaCodigo(Prefijo);
}

QString LineasPedidosCompras::ResuelveCodigoArticulo(const QString& TextoTecleado) {
    const QString t = TextoTecleado.trimmed();
    // Blank input returns an empty code without touching the database.
    if (t.isEmpty()) return {};
    fb::TransactionGuard lectura(Base());
    const filas::Parametros p{{QStringLiteral("InCodigo"), fb::Value(t)}};
    // The code, the bar code and the reference are tried in that order, one query each, and the
    // first match wins. Only these fixed column names go into the SQL text; the typed text is
    // passed as a parameter.
    for (const char* columna : {"CodigoArticulos", "Barras", "Referencia"}) {
        const auto f =
            filas::Consulta(lectura.transaction(),
                            {QStringLiteral("Select first 1 CodigoArticulos from Articulos"),
                             QStringLiteral("Where ") + QString::fromLatin1(columna) + QStringLiteral(" = :InCodigo")},
                            p);
        if (!f.empty()) return f.front().T("CODIGOARTICULOS");
    }
    return {};
}

std::optional<TArticuloPedidoCompras> LineasPedidosCompras::CargaArticulo(const QString& Codigo, const QString& Periodo,
                                                                          qint32 Almacen) {
    // All of the article's data is read in one query, which is built differently depending on
    // whether the company has several stores. No row, for example when the Stocks row for the
    // period is missing, gives nullopt.
    fb::TransactionGuard lectura(Base());
    QStringList sql{
        QStringLiteral("Select AR.CodigoArticulos, AR.Denominacion, AR.Tarifa1, AR.Tarifa2, AR.Tarifa3, AR.Tarifa4, "
                       "AR.Tarifa5,"),
        QStringLiteral("       AR.Tarifa6, AR.Tarifa7, AR.Tarifa8, AR.Tarifa9,"),
        QStringLiteral(
            "       AR.Dto1, AR.Dto2, AR.Dto3, AR.Dto4, AR.Dto5, AR.Dto6, AR.Dto7, AR.Dto8, AR.Dto9, AR.Iva,"),
        QStringLiteral("       AR.NombreUnidades, AR.UnidadesCaja, AR.PiezasMetro, AR.PiezasCaja, AR.CajasPalet, "
                       "AR.Peso, AR.Proveedor1, AR.MetrosCaja,")};
    filas::Parametros p{{QStringLiteral("InCodigo"), fb::Value(Codigo.trimmed())},
                        {QStringLiteral("InPeriodo"), fb::Value(Periodo.trimmed())}};
    // With a single store, stock, pending quantities and last purchase price come from Stocks for
    // the period.
    if (m_.Ap().NumeroAlmacenes == 0) {
        // The code and the bar codes are matched on Articulos alone, where each has its index.
        sql << QStringLiteral(
                   "       AR.Minimos, ST.UnidadesA, ST.PendientesServir, ST.PendientesRecibir, "
                   "ST.PrecioUltimaC, AR.StockPiezas, AR.Stock, AR.PrecioCoste, AR.DtoCoste")
            << QStringLiteral("From Articulos AR, Stocks ST")
            << QStringLiteral("Where AR.CodigoArticulos = ( select first 1 A.CodigoArticulos from Articulos A")
            << QStringLiteral(
                   "                              where A.CodigoArticulos = :InCodigo or A.Barras = :InCodigo")
            << QStringLiteral("                                 or A.Barras1 = :InCodigo or A.Barras2 = :InCodigo )")
            << QStringLiteral("  and AR.CodigoArticulos = ST.CodigoStocks")
            << QStringLiteral("  and ST.Periodo = :InPeriodo");
    } else {
        // With several stores, the code must match exactly. Minimums and current units come from
        // MultiAlmacen for the store and period, and renaming Actuales to UnidadesA lets both
        // queries be read the same way.
        sql << QStringLiteral(
                   "       MU.Minimos, MU.Actuales as UnidadesA, ST.PendientesServir, ST.PendientesRecibir, "
                   "ST.PrecioUltimaC, AR.StockPiezas, AR.Stock, AR.PrecioCoste, AR.DtoCoste")
            << QStringLiteral("From Articulos AR, Stocks ST, MultiAlmacen MU")
            << QStringLiteral("Where AR.CodigoArticulos = :InCodigo") << QStringLiteral("  and MU.Almacen = :InAlmacen")
            << QStringLiteral("  and AR.CodigoArticulos = ST.CodigoStocks")
            << QStringLiteral("  and AR.CodigoArticulos = MU.Articulo")
            << QStringLiteral("  and ST.Periodo = :InPeriodo") << QStringLiteral("  and MU.Periodo = :InPeriodo");
        // The store parameter is bound only here, because only this query names it.
        p.emplace_back(QStringLiteral("InAlmacen"), fb::Value(Almacen));
    }
    const auto filas = filas::Consulta(lectura.transaction(), sql, p);
    if (filas.empty()) return std::nullopt;
    const filas::Fila& f = filas.front();
    TArticuloPedidoCompras a;
    a.CodigoArticulos = f.T("CODIGOARTICULOS");
    a.Denominacion = f.T("DENOMINACION");
    // All nine rates and nine discounts are read, as TARIFA1 to TARIFA9 and DTO1 to DTO9.
    for (int k = 0; k < 9; ++k) {
        a.Tarifa[k] = f.N(QStringLiteral("TARIFA%1").arg(k + 1));
        a.Dto[k] = f.N(QStringLiteral("DTO%1").arg(k + 1));
    }
    a.Iva = f.N("IVA");
    // The conversion factors are taken from this same row by filascompras::LeeFactores.
    a.Factores = filascompras::LeeFactores(f);
    a.UnidadesCaja = f.N("UNIDADESCAJA");
    a.Proveedor1 = f.T("PROVEEDOR1");
    a.Minimos = f.N("MINIMOS");
    a.UnidadesA = f.N("UNIDADESA");
    a.PendientesServir = f.N("PENDIENTESSERVIR");
    a.PendientesRecibir = f.N("PENDIENTESRECIBIR");
    a.PrecioUltimaC = f.N("PRECIOULTIMAC");
    // These two flags are kept as text.
    a.StockPiezas = f.T("STOCKPIEZAS");
    a.Stock = f.T("STOCK");
    a.PrecioCoste = f.N("PRECIOCOSTE");
    a.DtoCoste = f.N("DTOCOSTE");
    return a;
}

void LineasPedidosCompras::AplicaArticulo(TLineaPedidoCompras& l, const TArticuloPedidoCompras& a,
                                          const TContextoLineaPedidoCompras& c) {
    const OpcionesCompras& op = m_.OpCompras();
    // The code and description are always copied, even on an edit.
    l.Articulo = a.CodigoArticulos;  // a bar code or reference becomes the code
    l.Denominacion = a.Denominacion.left(40);
    // A line edited keeps what was typed unless its article changed.
    if (!c.Insertando && a.CodigoArticulos == c.ArticuloAnterior.trimmed()) return;
    // The starting price is the last purchase price, except for codes containing '$', which start
    // at 0.
    l.Precio = a.CodigoArticulos.contains(QLatin1Char('$')) ? 0 : a.PrecioUltimaC;
    // A non-zero cost price replaces that starting price. Its discount goes to the linear discount
    // when that option is "Si", otherwise to the first cascade discount when that option is "Si",
    // otherwise nowhere.
    if (a.PrecioCoste != 0) {
        l.Precio = a.PrecioCoste;
        if (Si(op.DescuentoLinealLC))
            l.Descuento = a.DtoCoste;
        else if (Si(op.DescuentoCascadaLC))
            l.DtoCascada[0] = a.DtoCoste;
    }
    const QString tarifa = c.TarifaProveedor.trimmed();
    // The supplier's rate is copied only when the rate column is on and the rate is neither blank
    // nor "0". Otherwise the line keeps its previous rate.
    if (c.ColumnaTarifa && !tarifa.isEmpty() && tarifa != QLatin1String("0")) l.Tarifa = tarifa;
    l.Iva = a.Iva;
    l.Factor = a.Factores.NombreUnidades;
    const QString tipoCuenta = c.TipoIvaCuenta.trimmed();
    // An account of type "Rd" replaces the article's VAT with the company's first rate before the
    // class is looked up, so the class becomes "1" or the later class with the same rate.
    if (tipoCuenta == QLatin1String("Rd")) l.Iva = m_.Ap().Iva1;
    l.TipoIva = AsignaTipoIva(l.Iva, l.TipoIva);
    // "Ex" is checked after the class is assigned, so an exempt supplier always ends with no VAT
    // and no class.
    if (tipoCuenta == QLatin1String("Ex")) {
        l.Iva = 0;
        l.TipoIva.clear();
    }
}

std::optional<TPendientesArticulo> LineasPedidosCompras::Pendientes(const QString& Articulo, qint32 Almacen) {
    // Reads the article's minimums, pending quantities and last purchase price. No row gives
    // nullopt.
    fb::TransactionGuard lectura(Base());
    filas::Parametros p{{QStringLiteral("InArticulo"), fb::Value(Articulo.trimmed())}};
    QStringList sql;
    const bool varios = m_.Ap().NumeroAlmacenes != 0;
    // With a single store, both tables are joined on the article code without a period, and first
    // 1 keeps a single row.
    if (!varios) {
        sql << QStringLiteral("Select first 1 AR.Minimos as Minimos, ST.PendientesServir as Servir,")
            << QStringLiteral("       ST.PendientesRecibir as Recibir, ST.PrecioUltimaC as PUC, AR.Stock")
            << QStringLiteral("From Articulos AR, Stocks ST")
            << QStringLiteral("Where AR.CodigoArticulos = :InArticulo")
            << QStringLiteral("  and AR.CodigoArticulos = ST.CodigoStocks");
    } else {
        // With several stores, minimums and current units come from MultiAlmacen for the store.
        // This query has no Stock column.
        sql << QStringLiteral("Select first 1 MU.Minimos as Minimos, MU.Actuales as Actuales,")
            << QStringLiteral(
                   "       ST.PendientesRecibir as Recibir, ST.PendientesServir as Servir, ST.PrecioUltimaC as PUC")
            << QStringLiteral("From Stocks ST, MultiAlmacen MU")
            << QStringLiteral("Where ST.CodigoStocks = :InArticulo") << QStringLiteral("  and MU.Almacen = :InAlmacen")
            << QStringLiteral("  and ST.CodigoStocks = MU.Articulo");
        p.emplace_back(QStringLiteral("InAlmacen"), fb::Value(Almacen));
    }
    const auto filas = filas::Consulta(lectura.transaction(), sql, p);
    if (filas.empty()) return std::nullopt;
    const filas::Fila& f = filas.front();
    TPendientesArticulo r;
    r.Minimos = f.N("MINIMOS");
    r.Servir = f.N("SERVIR");
    r.Recibir = f.N("RECIBIR");
    r.PUC = f.N("PUC");
    // With several stores the figures are always shown, and the short-circuit means Stock, which
    // that query lacks, is never read. With a single store they are hidden only when Stock is
    // exactly "No".
    r.Mostrar = varios || f.T("STOCK") != QLatin1String("No");
    return r;
}

QString LineasPedidosCompras::TipoIvaCuenta(const QString& Proveedor) {
    // A blank supplier returns an empty type without a query.
    if (Proveedor.trimmed().isEmpty()) return {};
    fb::TransactionGuard lectura(Base());
    const auto f = filas::Consulta(lectura.transaction(),
                                   {QStringLiteral("select TipoIva from Cuentas"),
                                    QStringLiteral("where CodigoCuentas = :InCodigo")},
                                   {{QStringLiteral("InCodigo"), fb::Value(Proveedor.trimmed())}});
    // An unknown account also gives an empty type. The text is returned as stored, and
    // AplicaArticulo trims it.
    return f.empty() ? QString() : f.front().T("TIPOIVA");
}

// ---- Lines

std::vector<TLineaPedidoCompras> LineasPedidosCompras::Lee(double Documento) {
    fb::TransactionGuard lectura(Base());
    // Lines come back in key order, which is the order that the key moves in Escribe keep.
    const auto filas =
        filas::Consulta(lectura.transaction(),
                        {QStringLiteral("select * from LinPedidosCompras"),
                         QStringLiteral("where Documento = :InDocumento"), QStringLiteral("order by Primario")},
                        {{QStringLiteral("InDocumento"), fb::Value(Documento)}});
    std::vector<TLineaPedidoCompras> r;
    r.reserve(filas.size());
    for (const filas::Fila& f : filas) r.push_back(LeeFila(f));
    return r;
}

std::optional<TLineaPedidoCompras> LineasPedidosCompras::LeeLinea(double Primario) {
    fb::TransactionGuard lectura(Base());
    // A missing key gives nullopt.
    const auto filas = filas::Consulta(lectura.transaction(),
                                       {QStringLiteral("select * from LinPedidosCompras where Primario = :InPrimario")},
                                       {{QStringLiteral("InPrimario"), fb::Value(Primario)}});
    if (filas.empty()) return std::nullopt;
    return LeeFila(filas.front());
}

void LineasPedidosCompras::Escribe(fb::Transaction& t, TLineaPedidoCompras& grabada, double InsertaAntes,
                                   const LineasFactu::TAjustesLinea& ajustes) {
    TDMPedidos& dp = m_.DMPedidos();
    TDMProcesos& pr = m_.DMProcesos();
    // The header is read in the write's own transaction, so a header deleted in the meantime stops
    // the save.
    const auto cab =
        filas::Consulta(t, {QStringLiteral("select Pedido from CabPedidosCompras where Documento = :InDocumento")},
                        {{QStringLiteral("InDocumento"), fb::Value(grabada.Documento)}});
    if (cab.empty()) throw fb::Error(QStringLiteral("Documento Inexistente ..."));
    // A header without an order number is a quote: its lines are not pending to receive.
    const bool presupuesto = cab.front().T("PEDIDO").isEmpty();
    // A line without VAT is saved without a VAT class, so the totals by class do not count it
    // under one.
    if (grabada.Iva == 0) grabada.TipoIva.clear();
    const bool nueva = grabada.Primario == 0;
    // A new line starts with its ordered units equal to its units, before the amounts are
    // recalculated.
    if (nueva) grabada.Pedidas = grabada.Unidades;
    // The stored amounts always come from this recalculation, never from the values passed in.
    CalculaLineaPedidoCompras(grabada, presupuesto, ajustes);
    CompruebaImportes(grabada);
    // An edit is written under its own key, and it gets no key move and no new piece number.
    if (!nueva) {
        filas::Actualiza(t, QStringLiteral("LinPedidosCompras"), QStringLiteral("Primario"),
                         fb::Value(grabada.Primario), Columnas(grabada));
        return;
    }
    // The key comes from the SPNuevaLinPedidosCompras generator through claves::Nueva.
    grabada.Primario = claves::Nueva(t, dp.SPNuevaLinPedidosCompras);
    if (InsertaAntes > 0) {
        // The lines from InsertaAntes on each take the next one's key, the last the new key, so
        // the freed key puts the new line before them; from the last back, so a key is always
        // free before another line takes it.
        const auto siguientes =
            filas::Consulta(t,
                            {QStringLiteral("select Primario from LinPedidosCompras"),
                             QStringLiteral("where Documento = :InDocumento and Primario >= :InPrimario"),
                             QStringLiteral("order by Primario")},
                            {{QStringLiteral("InDocumento"), fb::Value(grabada.Documento)},
                             {QStringLiteral("InPrimario"), fb::Value(InsertaAntes)}});
        // When no line has a key from InsertaAntes on, the new line keeps its generated key and
        // goes last.
        if (!siguientes.empty()) {
            std::vector<double> claves;
            for (const auto& f : siguientes) claves.push_back(f.N("PRIMARIO"));
            double destino = grabada.Primario;
            for (auto k = claves.rbegin(); k != claves.rend(); ++k) {
                Ejecuta(t,
                        {QStringLiteral("update LinPedidosCompras set Primario = :InNuevo"),
                         QStringLiteral("where Primario = :InPrimario")},
                        {{QStringLiteral("InNuevo"), fb::Value(destino)},
                         {QStringLiteral("InPrimario"), fb::Value(*k)}});
                destino = *k;
            }
            // The new line takes the first key that was moved, which is the lowest one.
            grabada.Primario = claves.front();
        }
    }
    // Only a new line with an article kept by pieces ("Si") gets a piece number, which comes from
    // SPNuevoNumeroPieza.
    if (!grabada.Articulo.trimmed().isEmpty()) {
        const auto art =
            filas::Consulta(t, {QStringLiteral("select StockPiezas from Articulos where CodigoArticulos = :InCodigo")},
                            {{QStringLiteral("InCodigo"), fb::Value(grabada.Articulo.trimmed())}});
        if (!art.empty() && Si(art.front().T("STOCKPIEZAS")))
            grabada.PiezaNumero = static_cast<qint32>(claves::Nueva(t, pr.SPNuevoNumeroPieza));
    }
    filas::Columnas c = Columnas(grabada);
    // The key is appended here because Columnas leaves it out.
    c.emplace_back(QStringLiteral("Primario"), fb::Value(grabada.Primario));
    filas::Inserta(t, QStringLiteral("LinPedidosCompras"), c);
}

fb::WriteOutcome LineasPedidosCompras::GrabaLinea(TLineaPedidoCompras& Linea, double InsertaAntes,
                                                  const fb::WritePolicy& Politica) {
    const LineasFactu::TAjustesLinea ajustes = LineasFactu::AjustesLineaCompras();
    // Each attempt starts again from a copy of the typed line, because Escribe changes keys and
    // amounts and a failed attempt must not carry them over.
    const TLineaPedidoCompras tecleada = Linea;
    TLineaPedidoCompras grabada;
    auto Graba = [&](fb::Transaction& t) {
        grabada = tecleada;
        Escribe(t, grabada, InsertaAntes, ajustes);
    };
    // A commit whose outcome was lost is not done twice: the new line is there already.
    auto YaEsta = [&](fb::Transaction& t) {
        // The check holds only for a new line saved without InsertaAntes. After a key move, the
        // key found could belong to a line that already existed, so its presence would prove
        // nothing. It also needs Graba to have got as far as giving the line a key.
        return tecleada.Primario == 0 && InsertaAntes <= 0 && grabada.Primario != 0 &&
               !filas::Consulta(t,
                                {QStringLiteral("select Primario from LinPedidosCompras where Primario = :InPrimario")},
                                {{QStringLiteral("InPrimario"), fb::Value(grabada.Primario)}})
                    .empty();
    };
    // The outcome of the write under the given policy is returned to the caller.
    const fb::WriteOutcome w = fb::runWrite(Base(), Graba, YaEsta, Politica);
    // The caller gets the line as saved, with its key, piece number and recalculated amounts.
    Linea = grabada;
    // The database stores the ordered units as the counted ones on insert.
    if (tecleada.Primario == 0) Linea.Pedidas = Linea.TotalUnidades;
    return w;
}

std::vector<TLineaPedidoCompras> LineasPedidosCompras::PegaLineas(double Documento,
                                                                  const std::vector<TLineaPedidoCompras>& Copiadas,
                                                                  const fb::WritePolicy& Politica) {
    // All the pasted lines are written in one transaction t, each added at the end of the
    // document.
    const LineasFactu::TAjustesLinea ajustes = LineasFactu::AjustesLineaCompras();
    std::vector<TLineaPedidoCompras> grabadas;
    auto Graba = [&](fb::Transaction& t) {
        // The list is emptied at the start of each attempt, so a repeated attempt does not list
        // lines twice.
        grabadas.clear();
        for (const TLineaPedidoCompras& c : Copiadas) {
            TLineaPedidoCompras l = c;
            // A pasted line is a new line of this document: its own key, and a piece number of
            // its own when the article is kept by pieces.
            l.Primario = 0;
            // Each line is moved to the target document, whatever document it was copied from.
            l.Documento = Documento;
            l.PiezaNumero = 0;
            Escribe(t, l, 0, ajustes);
            grabadas.push_back(l);
        }
    };
    // A commit whose outcome was lost is not done twice: its first line is there already.
    auto YaEsta = [&](fb::Transaction& t) {
        // The check looks only at the first pasted line's key, which exists only once Graba has
        // saved it.
        return !grabadas.empty() &&
               !filas::Consulta(t,
                                {QStringLiteral("select Primario from LinPedidosCompras where Primario = :InPrimario")},
                                {{QStringLiteral("InPrimario"), fb::Value(grabadas.front().Primario)}})
                    .empty();
    };
    // An empty paste does not touch the database and returns an empty list.
    if (!Copiadas.empty()) fb::runWrite(Base(), Graba, YaEsta, Politica);
    // The saved lines come back in the order they were given, each with its new key and amounts.
    return grabadas;
}

void LineasPedidosCompras::BorraLinea(double Primario, const fb::WritePolicy& Politica) {
    // No already-done check is passed: a repeated delete finds no row. The remaining lines keep
    // their keys, so their order does not change.
    fb::runWrite(
        Base(),
        [&](fb::Transaction& t) {
            Ejecuta(t, {QStringLiteral("delete from LinPedidosCompras where Primario = :InPrimario")},
                    {{QStringLiteral("InPrimario"), fb::Value(Primario)}});
        },
        {}, Politica);
}
