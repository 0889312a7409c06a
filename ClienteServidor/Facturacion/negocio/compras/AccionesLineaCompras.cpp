/*
 * Runs the follow-up actions of a saved purchase line inside the caller's transaction t, and never
 * commits. It reads article flags and company items, writes special and sale prices, and splits a
 * line into component lines or cost-centre lines. Every new line goes through NuevaLinea: it draws
 * a key with the TEntorno key procedure, lets the optional Calcula rule fill the line, and inserts
 * it into LinCompras. The splitting functions return the keys of the lines they created, so the
 * caller can tell which lines are new.
 */
#include "ClienteServidor/Facturacion/negocio/compras/AccionesLineaCompras.h"

#include "ClienteServidor/Facturacion/datamodules/modulos/FilasTabla.h"
#include "ClienteServidor/Facturacion/negocio/compras/FilasCompras.h"
#include "ClienteServidor/Facturacion/negocio/comun/ClavesNuevas.h"
#include "ClienteServidor/Facturacion/negocio/comun/FilasConsulta.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/db/Transaction.h"

namespace AccionesLineaCompras {

namespace {

using filas::Consulta;

// Wraps a text as a statement parameter so the parameter lists below stay short.
fb::Value V(const QString& t) { return fb::Value(t); }

using filas::Ejecuta;

// One column of the article (a program constant); empty when there is no such article.
QString DelArticulo(fb::Transaction& t, const char* Columna, const QString& Articulo) {
    // Only the column name is formatted into the SQL text; the article goes as a bound parameter.
    // The value is read back under the same name Columna.
    const auto f = Consulta(
        t, {QStringLiteral("select %1 from Articulos where CodigoArticulos = :InArticulo").arg(QLatin1String(Columna))},
        {{QStringLiteral("InArticulo"), V(Articulo)}});
    // When more than one row matches, the first row is used.
    return f.empty() ? QString() : f.front().T(Columna);
}

bool MarcaArticulo(fb::Transaction& t, const char* Columna, const QString& Articulo) {
    // Only text equal to "Si" counts. A missing article gives an empty text, so it reads as false.
    return DelArticulo(t, Columna, Articulo) == QLatin1String("Si");
}

// A new line of the document written in t with its key.
double NuevaLinea(fb::Transaction& t, TLineaCompras& l, const TEntorno& e) {
    // The key is drawn first so that both Calcula and the insert see it. e.NuevaLinea is
    // dereferenced, so it must be set; e.Calcula may be left empty.
    l.Primario = claves::Nueva(t, *e.NuevaLinea);
    // The rule runs before the columns are gathered, so what it computes is written with the row.
    if (e.Calcula) e.Calcula(l);
    filas::Columnas c = filascompras::ColumnasLinea(l);
    c.emplace_back(QStringLiteral("Primario"), fb::Value(l.Primario));
    filas::Inserta(t, QStringLiteral("LinCompras"), c);
    return l.Primario;
}

}  // namespace

// Only the SYSDBA row of the item counts, and "first 1" keeps a single value when there are
// duplicates.
QString Item(fb::Transaction& t, const QString& Codigo) {
    const auto f = Consulta(t,
                            {QStringLiteral("select first 1 ValorItem from Configuracion"),
                             QStringLiteral(" where CodigoItem = :InItem and upper( Usuario ) = 'SYSDBA'")},
                            {{QStringLiteral("InItem"), V(Codigo)}});
    return f.empty() ? QString() : f.front().T("VALORITEM");
}

bool EsProducto(fb::Transaction& t, const QString& Articulo) { return MarcaArticulo(t, "Producto", Articulo); }

qint32 NumeroPieza(fb::Transaction& t, const QString& Articulo, const TProcedimiento& NuevoNumeroPieza) {
    // The generator is called only for articles whose StockPiezas is "Si", so other articles
    // consume no piece numbers.
    if (!MarcaArticulo(t, "StockPiezas", Articulo)) return 0;
    return static_cast<qint32>(claves::Nueva(t, NuevoNumeroPieza));
}

QString LoteArticulo(fb::Transaction& t, const QString& Articulo) { return DelArticulo(t, "Lote", Articulo); }

bool Caduca(fb::Transaction& t, const QString& Articulo) { return MarcaArticulo(t, "Caduca", Articulo); }

std::vector<double> DesglosaEscandallo(fb::Transaction& t, const TLineaCompras& Linea, const TEntorno& e) {
    // The units bought read as a whole number, as the screen reads them.
    const double unidades = static_cast<double>(static_cast<qint64>(Linea.TotalUnidades));
    std::vector<double> nuevas;
    const auto componentes =
        Consulta(t,
                 {QStringLiteral("select Articulo, Denominacion, Unidades, Visible from Escandallos"),
                  QStringLiteral("where Producto = :InProducto order by Articulo")},
                 {{QStringLiteral("InProducto"), V(Linea.Articulo)}});
    // One new line per component row, created in article order. A product with no components
    // creates nothing and returns an empty list.
    for (const filas::Fila& f : componentes) {
        TLineaCompras l;
        l.Documento = Linea.Documento;
        l.Periodo = Linea.Periodo;
        l.Articulo = f.T("ARTICULO");
        l.Denominacion = f.T("DENOMINACION");
        l.Visible = f.T("VISIBLE");
        // Example: a component with Unidades 3 on a line of 2.7 units gives 3 × 2 = 6 units.
        l.Unidades = f.N("UNIDADES") * unidades;
        nuevas.push_back(NuevaLinea(t, l, e));
    }
    return nuevas;
}

void GrabaPrecioTalla(fb::Transaction& t, const TLineaCompras& Linea) {
    // Both the size parameter and the size column are trimmed (trimmed() and TrimM), so padded
    // sizes still match. The lookup passes only the first two parameters because the price is not
    // part of it.
    const filas::Parametros p{{QStringLiteral("InArticulo"), V(Linea.Articulo)},
                              {QStringLiteral("InTalla"), V(Linea.Talla.trimmed())},
                              {QStringLiteral("InPrecio"), fb::Value(Linea.PrecioVenta)}};
    const auto f =
        Consulta(t,
                 {QStringLiteral("select Precio from PreciosEspeciales"),
                  QStringLiteral("where Articulo = :InArticulo"), QStringLiteral("  and TrimM( Talla ) = :InTalla")},
                 {p[0], p[1]});
    // Inserts a row when the article and size have none, with its key from GePreciosEspeciales and
    // customer 1. Otherwise it updates every row of that article and size, whatever its customer.
    if (f.empty())
        Ejecuta(t,
                {QStringLiteral("Insert Into PreciosEspeciales( CodigoPrecio, Cliente, Articulo, Talla, Precio )"),
                 QStringLiteral("Values( Gen_Id( GePreciosEspeciales, 1 ), 1, :InArticulo, :InTalla, :InPrecio )")},
                p);
    else
        Ejecuta(t,
                {QStringLiteral("update PreciosEspeciales"), QStringLiteral("set Precio = :InPrecio"),
                 QStringLiteral("where Articulo = :InArticulo and TrimM( Talla ) = :InTalla")},
                p);
}

void GrabaPrecioVenta(fb::Transaction& t, const TLineaCompras& Linea) {
    // Overwrites Tarifa1; when no article has the code, no row changes.
    Ejecuta(t,
            {QStringLiteral("update Articulos"), QStringLiteral("set Tarifa1 = :InTarifa1"),
             QStringLiteral("where CodigoArticulos = :InCodigoArticulos")},
            {{QStringLiteral("InTarifa1"), fb::Value(Linea.PrecioVenta)},
             {QStringLiteral("InCodigoArticulos"), V(Linea.Articulo)}});
}

std::vector<double> DesglosaCentrosCoste(fb::Transaction& t, TLineaCompras& Linea, const TEntorno& e) {
    std::vector<double> nuevas;
    // Reads the shares of the line's counterpart account in centre order. An account with no
    // shares leaves the line untouched and returns an empty list.
    const auto centros =
        Consulta(t,
                 {QStringLiteral("select CentroCoste, Tanto from CosteNivel"),
                  QStringLiteral(" where CodigoCuentas = :InCodigoCuentas"), QStringLiteral(" order by CentroCoste")},
                 {{QStringLiteral("InCodigoCuentas"), V(Linea.ContraPartida)}});
    // The price is kept before the loop because the first share overwrites Linea.Precio, and later
    // shares must be taken from the original price.
    const double precio = Linea.Precio;
    int fila = 0;
    for (const filas::Fila& f : centros) {
        ++fila;  // skipped shares count too
        const double tanto = f.N("TANTO");
        // A share of 0 or 100 is skipped, but it still used up its row number. If the first row is
        // skipped, the line keeps its full price and every later share becomes a new line.
        // Example: shares 0, 40 and 60 on a price of 100 leave the line at 100 and add lines at 40
        // and 60.
        if (tanto == 100 || tanto == 0) continue;
        // Each share is rounded on its own, so the parts need not add up to the price. Example: a
        // price of 10 with shares 33.33, 33.33 and 33.34 gives 3.33 three times, which totals
        // 9.99.
        const double parte = FuncionesTexto::Redondea(tanto * precio / 100, 2);
        const qint32 centro = static_cast<qint32>(f.N("CENTROCOSTE"));
        // The first share rewrites the existing row by its key, with the new price and centre
        // after Calcula has recomputed the line.
        if (fila == 1) {
            Linea.Precio = parte;
            Linea.CentroCoste = centro;
            if (e.Calcula) e.Calcula(Linea);
            filas::Actualiza(t, QStringLiteral("LinCompras"), QStringLiteral("Primario"), fb::Value(Linea.Primario),
                             filascompras::ColumnasLinea(Linea));
            continue;
        }
        TLineaCompras l;
        l.Documento = Linea.Documento;
        l.Periodo = Linea.Periodo;
        l.Texto = Linea.Texto;
        l.ContraPartida = Linea.ContraPartida;
        // Each later share becomes one unit of the environment's cost article at the share price.
        // It copies the document, text, account, discount and VAT from the line; every other field
        // keeps its default.
        l.Articulo = e.ArticuloCostes;
        l.Unidades = 1;
        l.CentroCoste = centro;
        l.Precio = parte;
        l.Descuento = Linea.Descuento;
        l.TipoIva = Linea.TipoIva;
        l.Iva = Linea.Iva;
        nuevas.push_back(NuevaLinea(t, l, e));
    }
    return nuevas;
}

}  // namespace AccionesLineaCompras
