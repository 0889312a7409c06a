/*
 * Generates purchase orders to suppliers, either for articles below their limit or for
 * replenishment from sales over a date range. Seleccion builds the SQL for either rule with its
 * range parameters; AbreListado and CierraListado show it in a dataset, and Filas reads it into
 * rows. Both rules order the rows by supplier. GeneraFilas relies on that order: it cuts each run
 * of consecutive rows with the same supplier into one order and writes it with EscribePedido in
 * its own transaction. Genera chains validation, reading and generation, and stops at the first
 * order that fails, leaving earlier ones committed.
 */
#include "ClienteServidor/Facturacion/negocio/compras/PedidosBajoMinimos.h"
#include "ClienteServidor/Facturacion/negocio/compras/FechasCompras.h"
#include "ClienteServidor/Facturacion/negocio/compras/FilasCompras.h"

#include <exception>
#include <utility>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/Procedimiento.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMPedidos.h"
#include "ClienteServidor/Facturacion/negocio/comun/RegistroNegocio.h"
#include "ClienteServidor/Facturacion/negocio/pedidos/PedidosProveedorVenta.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/Attachment.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/Reintentos.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/Transaction.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace PedidosBajoMinimos {

const QString kRevise = QStringLiteral("Revise datos ...");
const QString kErrorVista = QStringLiteral("Vista Articulos Bajo Minimos ... ");
const QString kCreados = QStringLiteral(" Pedidos Creados ...");

}  // namespace PedidosBajoMinimos

namespace {

using filascompras::Numero;
using filascompras::Texto;

// Stored by CompletaRangos into empty "to" bounds of article, family and reference.
const QString kHastaTexto = QStringLiteral("ZZZZZZZZZZZZZZZ");

// The order date in the working period; invalid when the day and month are not a date of it.
QDate FechaPedido(const QString& Fecha, const QString& Periodo) { return FechasCompras::DiaMes(Fecha, Periodo); }

using FechasCompras::Digitos;

// The supplier's data the header copies; empty texts and payment method 0 when it has no row.
struct Proveedor {
    QString Cuenta, Nombre, Contacto;
    qint32 FormaPago = 0;
};

// Supplier 0 returns the empty data without querying. The account is cut to 9 characters, and the
// payment method is read as text and converted to an integer.
Proveedor LeeProveedor(fb::Transaction& t, qint32 Codigo) {
    Proveedor p;
    if (Codigo == 0) return p;
    fb::Statement s(t.database(), &t);
    s.setSql(QStringList{QStringLiteral("select CodigoCuentas, Denominacion, Contacto, FormaPago from VProveedores"),
                         QStringLiteral(" where Codigo = :InCodigo")});
    s.param(QStringLiteral("InCodigo")).setInteger(Codigo);
    s.execQuery();
    if (!s.eof()) {
        p.Cuenta = Texto(s, "CodigoCuentas").left(9);
        p.Nombre = Texto(s, "Denominacion");
        p.Contacto = Texto(s, "Contacto");
        p.FormaPago = FuncionesTexto::TextoToEntero(Texto(s, "FormaPago"));
    }
    s.close();
    return p;
}

// Runs the key procedure and reads its COD output, closing the statement before returning.
double Clave(fb::Statement& s) {
    s.execQuery();
    const double v = s.field(QStringLiteral("COD")).asDouble();
    s.close();
    return v;
}

// One supplier's order: its number, header and lines, in the caller's transaction. The
// statements of the lines are prepared once for all of them.
QString EscribePedido(fb::Transaction& t, const TFilaBajoMinimos* Desde, const TFilaBajoMinimos* Hasta,
                      const TCondicionesBajoMinimos& c, const TContextoBajoMinimos& x) {
    // Desde to Hasta is a half-open range of rows, all of one supplier, and it must not be empty:
    // the supplier is taken from Desde. GeneraFilas only passes non-empty runs.
    fb::Attachment* db = t.database();
    const qint32 Codigo = Desde->Proveedor;
    const Proveedor p = LeeProveedor(t, Codigo);
    TDMPedidos& dp = DMPedidos();

    fb::Statement claveCab(db, &t);
    claveCab.setSql(QStringLiteral("execute procedure ") + dp.SPNuevaCabPedidosCompras.StoredProcName);
    const double Documento = Clave(claveCab);
    // The series is the first character of the trimmed Serie, uppercased: " a" gives "A".
    const QString numero = PedidosProveedorVenta::NuevoNumeroPedido(t, c.Serie.trimmed().left(1).toUpper());

    const QDate fecha = FechaPedido(c.FechaPedido, x.Periodo);
    // The same digits feed both text date columns. If Digitos gives "1503" and Periodo is "2024",
    // Fecha is "1503" and FechaEntrega is "150324".
    const QString ddmm = Digitos(c.FechaPedido);
    fb::Statement cab(db, &t);
    cab.setSql(QStringList{
        QStringLiteral(
            "insert into CabPedidosCompras( Documento, Pedido, Codigo, Proveedor, Denominacion, AtencionDe,"),
        QStringLiteral("  Fecha, FechaPedido, FechaEntrega, FechaEntregaPedido, Almacen, FormaPago )"),
        QStringLiteral("values( :InDocumento, :InPedido, :InCodigo, :InProveedor, :InDenominacion, :InAtencionDe, "),
        QStringLiteral(
            "  :InFecha, :InFechaPedido, :InFechaEntrega, :InFechaEntregaPedido, :InAlmacen, :InFormaPago )")});
    cab.param(QStringLiteral("InDocumento")).setDouble(Documento);
    cab.param(QStringLiteral("InPedido")).setString(numero);
    cab.param(QStringLiteral("InCodigo")).setInteger(Codigo);
    // Without a supplier's account the column stays empty: it refers to an account.
    if (p.Cuenta.isEmpty())
        cab.param(QStringLiteral("InProveedor")).setNull();
    else
        cab.param(QStringLiteral("InProveedor")).setString(p.Cuenta);
    // Name and contact are cut to 40 and 30 characters before binding.
    cab.param(QStringLiteral("InDenominacion")).setString(p.Nombre.left(40));
    cab.param(QStringLiteral("InAtencionDe")).setString(p.Contacto.left(30));
    cab.param(QStringLiteral("InFecha")).setString(ddmm);
    cab.param(QStringLiteral("InFechaPedido")).setValue(fb::Value(fecha));
    cab.param(QStringLiteral("InFechaEntrega")).setString(ddmm + x.Periodo.right(2));
    cab.param(QStringLiteral("InFechaEntregaPedido")).setValue(fb::Value(fecha));
    cab.param(QStringLiteral("InAlmacen")).setInteger(x.Almacen);
    // A supplier with no payment method, or none found, gets method 1.
    cab.param(QStringLiteral("InFormaPago")).setInteger(p.FormaPago ? p.FormaPago : 1);
    cab.execQuery();

    // The key drawn in the insert itself: one trip to the engine a line.
    fb::Statement lin(db, &t);
    // Prepared once for all the lines. The parameter pointers are fetched once and refilled for
    // each row, and the document key stays bound across rows.
    lin.setSql(QStringList{
        QStringLiteral("insert into LinPedidosCompras( Primario, Documento, Articulo, Denominacion, Unidades, Pedidas, "
                       "TotalUnidades, Iva, Precio, TipoIva, Descuento, Importe )"),
        QStringLiteral("  values( Gen_Id( GeLinPedidosCompras, 1 ), :InDocumento, :InArticulo, :InDenominacion, "
                       ":InUnidades, :InPedidas, :InTotalUnidades, :InIva, :InPrecio, :InTipoIva, :InDescuento, "
                       ":InImporte )")});
    lin.prepare();
    fb::Param* const pArticulo = &lin.param(QStringLiteral("InArticulo"));
    fb::Param* const pDenominacion = &lin.param(QStringLiteral("InDenominacion"));
    // Units, ordered units and total units all receive the row's quantity.
    fb::Param* const pUnidades[] = {&lin.param(QStringLiteral("InUnidades")), &lin.param(QStringLiteral("InPedidas")),
                                    &lin.param(QStringLiteral("InTotalUnidades"))};
    fb::Param* const pIva = &lin.param(QStringLiteral("InIva"));
    fb::Param* const pPrecio = &lin.param(QStringLiteral("InPrecio"));
    fb::Param* const pTipoIva = &lin.param(QStringLiteral("InTipoIva"));
    fb::Param* const pDescuento = &lin.param(QStringLiteral("InDescuento"));
    fb::Param* const pImporte = &lin.param(QStringLiteral("InImporte"));
    lin.param(QStringLiteral("InDocumento")).setDouble(Documento);
    for (const TFilaBajoMinimos* f = Desde; f != Hasta; ++f) {
        pArticulo->setString(f->Articulo);
        pDenominacion->setString(f->Denominacion.left(40));
        for (fb::Param* u : pUnidades) u->setDouble(f->Unidades);
        pIva->setDouble(f->Iva);
        pPrecio->setDouble(f->Precio);
        // An empty VAT type is stored as null.
        if (f->TipoIva.isEmpty())
            pTipoIva->setNull();
        else
            pTipoIva->setString(f->TipoIva);
        pDescuento->setDouble(f->Descuento);
        const double bruto = f->Precio * f->Unidades;
        // Importe is the gross amount less the discount percent of it. Price 2.5 and 10 units give
        // 25; a 10 discount gives 25 - 2.5 = 22.5.
        pImporte->setDouble(bruto - f->Descuento / 100 * bruto);
        lin.execQuery();
    }
    return numero;
}

}  // namespace

// Fills only the empty upper bounds of article, family and reference. The supplier range is left
// as given.
void TCondicionesBajoMinimos::CompletaRangos() {
    for (QString* h : {&ArticuloH, &FamiliaH, &ReferenciaH})
        if (h->trimmed().isEmpty()) *h = kHastaTexto;
}

TContextoBajoMinimos TContextoBajoMinimos::DelPrograma() {
    const TRegistroAp& ap = TAp();
    TContextoBajoMinimos x;
    x.Periodo = ap.Periodo;
    // With no warehouses configured the warehouse is 0; otherwise it is the user's warehouse text
    // as an integer.
    x.Almacen = ap.NumeroAlmacenes != 0 ? FuncionesTexto::TextoToEntero(ap.AlmacenUsuario.texto()) : 0;
    const double tasas[] = {ap.Iva1, ap.Iva2, ap.Iva3, ap.Iva4, ap.Iva5};
    // Copies the program's five VAT rates, in order, for TipoIva to match against.
    for (int i = 0; i < 5; ++i) x.Iva[i] = tasas[i];
    return x;
}

namespace PedidosBajoMinimos {

QString Valida(const TCondicionesBajoMinimos& c, const QString& Periodo) {
    // Both a blank series and a day and month that is no date of the period give kRevise.
    if (c.Serie.trimmed().isEmpty() || !FechaPedido(c.FechaPedido, Periodo).isValid()) return kRevise;
    // Only the replenishment rule needs the sales range, and it needs both ends valid.
    if (c.Regla == TReglaBajoMinimos::Reposicion && (!c.VentasD.isValid() || !c.VentasH.isValid())) return kRevise;
    return {};
}

// Returns the 1-based position of the rate equal to Iva, as text, compared exactly. A later match
// overwrites an earlier one, and no match gives empty. With rates {21, 10, 4, 0, 0}, 10 gives "2"
// and 0 gives "5".
QString TipoIva(double Iva, const double (&Tasas)[5]) {
    QString t;
    for (int i = 0; i < 5; ++i)
        if (Iva == Tasas[i]) t = QString::number(i + 1);
    return t;
}

// Builds the SQL for the chosen rule. Below-minimum: Reales = UnidadesA + PendientesRecibir -
// PendientesServir, and APedir = Limite - Reales. Limite 50, stock 20, 5 to receive and 10 to
// serve give Reales 15 and APedir 35. A row is kept only with a nonzero Minimos, a positive Limite
// and a positive APedir. Both rules sort by supplier, null as 0, which the grouping depends on.
SentenciaSQL Seleccion(const TCondicionesBajoMinimos& c, const QString& Periodo) {
    SentenciaSQL s;
    // Built-in trim and coalesce say what TrimM and Z say, without a call per row.
    if (c.Regla == TReglaBajoMinimos::BajoMinimos) {
        // The below-minimum view's rows, read from its tables: the same columns and rule, without a
        // server function call per article.
        s << QStringLiteral(" select A.CodigoArticulos, A.Denominacion, A.Familia, A.Referencia,")
          << QStringLiteral("   A.Proveedor1 as Proveedor, S.PrecioUltimaC, A.Iva, S.Periodo, A.Limite as Minimos,")
          << QStringLiteral("   coalesce( S.UnidadesA, 0 ) + coalesce( S.PendientesRecibir, 0 ) -")
          << QStringLiteral("     coalesce( S.PendientesServir, 0 ) as Reales,")
          << QStringLiteral(
                 "   coalesce( A.Limite, 0 ) - ( coalesce( S.UnidadesA, 0 ) + coalesce( S.PendientesRecibir, 0 ) -")
          << QStringLiteral("     coalesce( S.PendientesServir, 0 ) ) as APedir")
          << QStringLiteral("  from Articulos A join Stocks S on S.CodigoStocks = A.CodigoArticulos")
          << QStringLiteral("where A.CodigoArticulos >= :InArticuloD")
          << QStringLiteral("  and A.CodigoArticulos <= :InArticuloH")
          << QStringLiteral("  and trim( coalesce( A.Familia, '' ) ) >= :InFamiliaD")
          << QStringLiteral("  and trim( coalesce( A.Familia, '' ) ) <= :InFamiliaH")
          << QStringLiteral("  and trim( coalesce( A.Referencia, '' ) ) >= :InReferenciaD")
          << QStringLiteral("  and trim( coalesce( A.Referencia, '' ) ) <= :InReferenciaH")
          << QStringLiteral("  and coalesce( A.Proveedor1, 0 ) >= :InCodigoD")
          << QStringLiteral("  and coalesce( A.Proveedor1, 0 ) <= :InCodigoH")
          << QStringLiteral("  and coalesce( A.Minimos, 0 ) <> 0 and coalesce( A.Limite, 0 ) > 0")
          << QStringLiteral(
                 "  and coalesce( A.Limite, 0 ) - ( coalesce( S.UnidadesA, 0 ) + coalesce( S.PendientesRecibir, 0 ) -")
          << QStringLiteral("     coalesce( S.PendientesServir, 0 ) ) > 0")
          << QStringLiteral("  and S.Periodo = :InPeriodo")
          << QStringLiteral("  order by coalesce( A.Proveedor1, 0 ), A.CodigoArticulos");
        // The period is bound as its text, compared with Stocks.Periodo.
        s.Parametro(QStringLiteral("InPeriodo"), fb::Value(Periodo));
    } else {
        s << QStringLiteral(" select * from PrArticuloReposicion( :InFecha1D, :InFecha1H, :InFecha2D, :InFecha2H )")
          << QStringLiteral("where ExArticulo >= :InArticuloD") << QStringLiteral("  and ExArticulo <= :InArticuloH")
          << QStringLiteral("  and trim( coalesce( ExFamilia, '' ) ) >= :InFamiliaD")
          << QStringLiteral("  and trim( coalesce( ExFamilia, '' ) ) <= :InFamiliaH")
          << QStringLiteral("  and trim( coalesce( ExReferencia, '' ) ) >= :InReferenciaD")
          << QStringLiteral("  and trim( coalesce( ExReferencia, '' ) ) <= :InReferenciaH")
          << QStringLiteral("  and coalesce( ExProveedorCompras, 0 ) >= :InCodigoD")
          << QStringLiteral("  and coalesce( ExProveedorCompras, 0 ) <= :InCodigoH")
          << QStringLiteral("  order by coalesce( ExProveedorCompras, 0 ), ExArticulo");
        // The same range for invoice dates and delivery-note dates.
        const fb::Value desde(c.VentasD), hasta(c.VentasH);
        // Both date pairs of the procedure take the same from and to dates.
        s.Parametro(QStringLiteral("InFecha1D"), desde).Parametro(QStringLiteral("InFecha2D"), desde);
        s.Parametro(QStringLiteral("InFecha1H"), hasta).Parametro(QStringLiteral("InFecha2H"), hasta);
    }
    // Family and reference bounds are trimmed to match the trimmed columns they bound. Article
    // bounds go as typed, and supplier codes are bound as 64-bit integers.
    s.Parametro(QStringLiteral("InArticuloD"), fb::Value(c.ArticuloD))
        .Parametro(QStringLiteral("InArticuloH"), fb::Value(c.ArticuloH))
        .Parametro(QStringLiteral("InFamiliaD"), fb::Value(c.FamiliaD.trimmed()))
        .Parametro(QStringLiteral("InFamiliaH"), fb::Value(c.FamiliaH.trimmed()))
        .Parametro(QStringLiteral("InReferenciaD"), fb::Value(c.ReferenciaD.trimmed()))
        .Parametro(QStringLiteral("InReferenciaH"), fb::Value(c.ReferenciaH.trimmed()))
        .Parametro(QStringLiteral("InCodigoD"), fb::Value(qint64(c.CodigoD)))
        .Parametro(QStringLiteral("InCodigoH"), fb::Value(qint64(c.CodigoH)));
    return s;
}

void AbreListado(TIBDataGet& Destino, const TCondicionesBajoMinimos& c, const QString& Periodo) {
    Destino.close();
    // A fresh snapshot: what other workstations saved since the last run counts.
    if (fb::Transaction* t = Destino.transaction(); t && t->active()) t->commit();
    AsignaSentencia(Destino, Seleccion(c, Periodo));
    Destino.open();
}

// Commits the dataset's transaction after closing, so no snapshot stays open between runs.
void CierraListado(TIBDataGet& Destino) {
    Destino.close();
    if (fb::Transaction* t = Destino.transaction(); t && t->active()) t->commit();
}

// The rows come from the same selection as the listing, read in a guarded transaction committed
// once all rows are read. Below-minimum rows take the last purchase price and derive the VAT type
// from the program's rates, with no discount set here. Replenishment rows take price, discount,
// VAT and VAT type from the procedure.
std::vector<TFilaBajoMinimos> Filas(fb::Attachment& db, const TCondicionesBajoMinimos& c,
                                    const TContextoBajoMinimos& x) {
    std::vector<TFilaBajoMinimos> filas;
    fb::TransactionGuard t(db);
    fb::Statement s(&db, &t.transaction());
    AsignaSentencia(s, Seleccion(c, x.Periodo));
    const bool minimos = c.Regla == TReglaBajoMinimos::BajoMinimos;
    for (s.execQuery(); !s.eof(); s.next()) {
        TFilaBajoMinimos f;
        if (minimos) {
            f.Proveedor = static_cast<qint32>(Numero(s, "Proveedor"));
            f.Articulo = Texto(s, "CodigoArticulos");
            f.Denominacion = Texto(s, "Denominacion");
            f.Unidades = Numero(s, "APedir");
            f.Precio = Numero(s, "PrecioUltimaC");
            // The below-minimum VAT column is read as text and converted to a real before
            // matching.
            f.Iva = FuncionesTexto::TextoToReal(Texto(s, "Iva"));
            f.TipoIva = TipoIva(f.Iva, x.Iva);
        } else {
            f.Proveedor = static_cast<qint32>(Numero(s, "ExProveedorCompras"));
            f.Articulo = Texto(s, "ExArticulo");
            f.Denominacion = Texto(s, "ExDenominacion");
            f.Unidades = Numero(s, "ExUnidades");
            f.Precio = Numero(s, "ExPrecioCompras");
            f.Descuento = Numero(s, "ExDescuentoCompras");
            f.Iva = Numero(s, "ExIva");
            f.TipoIva = Texto(s, "ExTipoIva");
        }
        filas.push_back(std::move(f));
    }
    s.close();
    t.commit();
    return filas;
}

// Empty when the code is 0 or the supplier has no row.
QString NombreProveedor(fb::Attachment& db, qint32 Codigo) {
    fb::TransactionGuard t(db);
    return LeeProveedor(t.transaction(), Codigo).Nombre;
}

TResultadoBajoMinimos GeneraFilas(fb::Attachment& db, const std::vector<TFilaBajoMinimos>& filas,
                                  const TCondicionesBajoMinimos& c, const TContextoBajoMinimos& x) {
    TResultadoBajoMinimos r;
    // Each pass consumes one run of equal suppliers. For suppliers 3, 3, 7, the first pass covers
    // rows 0 to 2, the second row 2 to 3: two orders and three lines.
    for (size_t i = 0; i < filas.size();) {
        size_t fin = i;
        while (fin < filas.size() && filas[fin].Proveedor == filas[i].Proveedor) ++fin;
        QString numero;
        try {
            // Each supplier's order commits on its own, so orders already written stay when a
            // later one fails.
            fb::runWrite(db,
                         [&](fb::Transaction& t) { numero = EscribePedido(t, &filas[i], filas.data() + fin, c, x); });
        } catch (const FuncionesTexto::ErrorSerieAgotada& e) {
            // The exhausted-series error passes its message on unlogged. Database and other errors
            // are logged with the supplier and turned into the result's message.
            r.Error = e.mensaje();
        } catch (const fb::Error& e) {
            r.Error = fb::saveFailedText(e.message());
            qCWarning(lcNegocio, "Pedido bajo mínimos del proveedor %d sin escribir: %s", filas[i].Proveedor,
                      qUtf8Printable(e.message()));
        } catch (const std::exception& e) {
            r.Error = QString::fromUtf8(e.what());
            qCWarning(lcNegocio, "Pedido bajo mínimos del proveedor %d sin escribir: %s", filas[i].Proveedor, e.what());
        }
        // Returns at the first failure, with the counts and numbers of the orders already written.
        if (!r.Error.isEmpty()) return r;
        ++r.PedidosCreados;
        r.Pedidos << numero;
        r.Lineas += static_cast<int>(fin - i);
        i = fin;
    }
    return r;
}

// A validation refusal returns before any read. A failed read is logged and reported as
// kErrorVista. An empty selection writes no orders and returns no error.
TResultadoBajoMinimos Genera(fb::Attachment& db, const TCondicionesBajoMinimos& c, const TContextoBajoMinimos& x) {
    TResultadoBajoMinimos r;
    r.Error = Valida(c, x.Periodo);
    if (!r.Error.isEmpty()) return r;
    std::vector<TFilaBajoMinimos> filas;
    try {
        filas = Filas(db, c, x);
    } catch (const fb::Error& e) {
        qCWarning(lcNegocio, "Selección bajo mínimos sin leer: %s", qUtf8Printable(e.message()));
        r.Error = kErrorVista;
        return r;
    }
    return GeneraFilas(db, filas, c, x);
}

}  // namespace PedidosBajoMinimos
