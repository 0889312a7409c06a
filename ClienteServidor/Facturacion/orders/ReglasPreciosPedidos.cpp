#include "ClienteServidor/Facturacion/orders/ReglasPreciosPedidos.h"

#include <cmath>
#include <exception>
#include <stdexcept>

#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/orders/RegistroPedidos.h"
#include "ClienteServidor/Facturacion/sales/ReglasPreciosVentas.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace pedidos {

namespace {
bool EsSi(const QString& v) { return FuncionesTexto::EsSi(v); }
}  // namespace

ReglasPreciosPedidos::ReglasPreciosPedidos(TDMFactu& factu, const OpcionesVentas& opciones,
                                           const ventas::TTiposIva& tipos)
    : factu_(factu), op_(opciones), tipos_(tipos) {}

std::optional<TArticuloPedido> ReglasPreciosPedidos::LeeArticulo(const QString& codigo, const QString& periodo,
                                                                 int numeroAlmacenes, qint32 almacen) {
    const bool almacenes = numeroAlmacenes != 0;
    QStringList sql{
        QStringLiteral("Select AR.CodigoArticulos, AR.Denominacion, AR.DenIngles, AR.DenFrances,"),
        QStringLiteral("AR.Tarifa1, AR.Tarifa2, AR.Tarifa3, AR.Tarifa4, AR.Tarifa5, AR.Tarifa6, AR.Tarifa7, AR.Tarifa8, "
                       "AR.Tarifa9,"),
        QStringLiteral("AR.Dto1, AR.Dto2, AR.Dto3, AR.Dto4, AR.Dto5, AR.Dto6, AR.Dto7, AR.Dto8, AR.Dto9,"),
        QStringLiteral("AR.Iva, AR.Retencion, AR.Canon, AR.NombreUnidades, AR.PiezasMetro, AR.PiezasCaja, "
                       "AR.CajasPalet, AR.Peso, AR.MetrosCaja,"),
        QStringLiteral("AR.Proveedor1, AR.Producto, AR.TipoPro, AR.Stock,"),
        QStringLiteral("ST.PendientesServir, ST.PendientesRecibir, ST.PrecioUltimaC,")};
    // The stock row of the period is joined loosely: an article not yet in the period's stock is
    // still an article.
    if (almacenes) {
        sql << QStringLiteral("MU.Minimos, MU.Actuales as UnidadesA")
            << QStringLiteral("From Articulos AR")
            << QStringLiteral("left join Stocks ST on ST.CodigoStocks = AR.CodigoArticulos and ST.Periodo = :InPeriodo")
            << QStringLiteral("left join MultiAlmacen MU on MU.Articulo = AR.CodigoArticulos and MU.Periodo = "
                              ":InPeriodoMu and MU.Almacen = :InAlmacen");
    } else {
        sql << QStringLiteral("AR.Minimos, ST.UnidadesA") << QStringLiteral("From Articulos AR")
            << QStringLiteral("left join Stocks ST on ST.CodigoStocks = AR.CodigoArticulos and ST.Periodo = :InPeriodo");
    }
    sql << QStringLiteral("where AR.CodigoArticulos = :InCodigo or AR.Barras1 = :InBarras1 or AR.Barras2 = :InBarras2");
    // A failed read throws: no article and no answer are not the same.
    {
        fb::TransactionGuard tr(factu_.DataFactu);
        fb::Statement q(&factu_.DataFactu, &tr.transaction());
        q.setSql(sql);
        q.param(QStringLiteral("InPeriodo")).setString(periodo);
        if (almacenes) {
            q.param(QStringLiteral("InPeriodoMu")).setString(periodo);
            q.param(QStringLiteral("InAlmacen")).setInteger(almacen);
        }
        for (const char* p : {"InCodigo", "InBarras1", "InBarras2"}) q.param(QString::fromLatin1(p)).setString(codigo);
        q.execQuery();
        if (q.eof()) return std::nullopt;
        auto texto = [&q](const char* c) { return q.field(QString::fromLatin1(c)).asString().trimmed(); };
        auto numero = [&q](const char* c) { return q.field(QString::fromLatin1(c)).asDouble(); };
        TArticuloPedido a;
        a.LeeColumnas(q);
        a.Proveedor1 = FuncionesTexto::TextoToEntero(texto("Proveedor1"));
        a.TipoPro = texto("TipoPro");
        a.Stock = texto("Stock");
        a.PendientesServir = numero("PendientesServir");
        a.PendientesRecibir = numero("PendientesRecibir");
        return a;  // read only: the guard rolls back
    }
}

void ReglasPreciosPedidos::AplicaArticulo(TLineaPedidoVentas& l, const TArticuloPedido& a,
                                          const TCabeceraPedidoLinea& cab, TCargaArticulo& c) const {
    if (c.Columna == QLatin1String("ARTICULO")) l.Articulo = a.Codigo;
    else if (c.Columna == QLatin1String("PARTIDA")) l.Partida = a.Codigo;
    c.TipoProductoLinea = ReglasLineasPedidos::TipoProducto(a.Producto, l.VariosB);
    if (!c.MoldesCeramicos) {
        l.Denominacion = a.Denominacion.left(60);
    } else if (a.TipoPro != c.TipoArticuloOperacion.trimmed() && l.Articulo.trimmed() != QLatin1String("$")) {
        const QString& nombre = c.IdiomaCliente == 1 ? a.DenIngles : c.IdiomaCliente == 2 ? a.DenFrances : a.Denominacion;
        l.Denominacion = nombre.left(60);
    }
    l.Factor = a.NombreUnidades;
    c.Factores.PiezasMetro = a.PiezasMetro;
    c.Factores.PiezasCaja = a.PiezasCaja;
    c.Factores.CajasPalet = a.CajasPalet;
    c.Factores.Peso = a.Peso;
    c.Factores.MetrosCaja = a.MetrosCaja;
    c.Factores.NombreUnidades = a.NombreUnidades;
    if (!c.Nueva) return;

    if (c.TarifaVisible) {
        if (c.UltimaTarifa > 0) l.Tarifa = QString::number(c.UltimaTarifa);
        c.UltimaTarifa = FuncionesTexto::TextoToEntero(l.Tarifa);
        if (c.TarifaLetraCliente == QLatin1String("R")) l.Tarifa = QStringLiteral("R");
    }
    double iva = ReglasLineasPedidos::IvaFechaPedido(a.Iva, cab.FechaPedido);
    l.PrecioCompra = a.PrecioUltimaC;
    l.Canon = a.Canon;
    if (EsSi(op_.ProveedorLV)) l.Proveedor = a.Proveedor1;
    if (cab.TipoIvaCuenta == QLatin1String("Rd")) iva = tipos_.Iva[0];
    iva = ReglasLineasPedidos::IvaTramo2010(iva, c.Periodo, c.TramoPeriodo);
    l.Iva = iva;
    l.TipoIva = ReglasLineasPedidos::ClaseIva(iva, tipos_, l.TipoIva);
    if (cab.TipoIvaCuenta == QLatin1String("Ex")) {
        l.TipoIva.clear();
        l.Iva.reset();
    }
}

void ReglasPreciosPedidos::PonPrecioTarifa(TLineaPedidoVentas& l, int n, const TArticuloPedido& a,
                                           const TCabeceraPedidoLinea& cab, bool nueva) {
    if (l.Articulo.contains(QLatin1Char('$'))) return;
    if (n >= 1 && n <= 8) {
        l.Precio = a.Tarifas[n - 1];
        if (EsSi(op_.DescuentoArticuloLV)) l.Descuento = a.Dtos[n - 1];
    } else if (n == 9) {
        BuscaPrecioEspecial(l, cab);
    }
    if (nueva) PonDescuentosCascada(l, cab.Codigo);
}

bool ReglasPreciosPedidos::BuscaPrecioEspecial(TLineaPedidoVentas& l, const TCabeceraPedidoLinea& cab) {
    const bool conReferencia = EsSi(op_.ReferenciaClienteCV);
    const bool conVehiculo = EsSi(op_.VehiculoLV);
    try {
        fb::TransactionGuard tr(factu_.DataFactu);
        fb::Statement q(&factu_.DataFactu, &tr.transaction());
        QStringList sql{QStringLiteral("select Precio, Descuento from PreciosEspeciales"),
                        QStringLiteral("where Cliente = :InCliente"), QStringLiteral("  and Articulo = :InArticulo")};
        if (conReferencia) sql << QStringLiteral("  and Referencia = :InReferencia");
        if (conVehiculo) sql << QStringLiteral("  and Vehiculo = :InVehiculo");
        q.setSql(sql);
        q.param(QStringLiteral("InCliente")).setInteger(cab.Codigo);
        q.param(QStringLiteral("InArticulo")).setString(l.Articulo);
        if (conReferencia) q.param(QStringLiteral("InReferencia")).setInteger(cab.ReferenciaCliente);
        if (conVehiculo) q.param(QStringLiteral("InVehiculo")).setInteger(FuncionesTexto::TextoToEntero(l.Vehiculo));
        q.execQuery();
        if (q.eof()) return false;
        if (cab.Cambio != 1) l.PrecioDivisa = q.field(0).asDouble();
        else l.Precio = q.field(0).asDouble();
        if (EsSi(op_.DescuentoArticuloLV) || EsSi(op_.DescuentoClienteLV)) l.Descuento = q.field(1).asDouble();
        return true;
    } catch (const std::exception& e) {
        // Never the rate's price in place of an unread special one: the line's command shows the failure.
        qCWarning(lcPedidos) << "Precio especial del cliente" << cab.Codigo << "artículo" << l.Articulo << ":"
                             << e.what();
        throw;
    }
}

void ReglasPreciosPedidos::BuscaPrecioRepresentante(TLineaPedidoVentas& l, const TCabeceraPedidoLinea& cab,
                                                    bool nueva) {
    try {
        ventas::TCabeceraPrecios c;
        c.Codigo = cab.Codigo;
        c.Representante = cab.Representante;
        ventas::ReglasPreciosVentas(factu_, op_).BuscaPrecioRepresentante(l, c, false);
    } catch (const std::exception& e) {
        qCWarning(lcPedidos) << "Precio del representante" << cab.Representante << "artículo" << l.Articulo << ":"
                             << e.what();
        throw;
    }
    if (nueva) PonDescuentosCascada(l, cab.Codigo);
}

void ReglasPreciosPedidos::PonDescuentosCascada(TLineaPedidoVentas& l, qint32 cliente) {
    try {
        if (!EsSi(factu_.SacaItemConfiguracion(QStringLiteral("DescuentoCascadaLV")))) return;
        ventas::ReglasPreciosVentas(factu_, op_).AplicaTramosDescuento(l, cliente);
    } catch (const std::exception& e) {
        qCWarning(lcPedidos) << "Descuentos en cascada del cliente" << cliente << "sin leer:" << e.what();
        throw;
    }
}

bool ReglasPreciosPedidos::CalculaPrecioSinIva(TLineaPedidoVentas& l) const {
    try {
        const QString mascara = factu_.SacaItemConfiguracion(QStringLiteral("MascaraPrecioLV"));
        const int d =
            mascara.contains(QLatin1Char('.')) ? ventas::ReglasPreciosVentas::DecimalesPrecio(mascara) : 2;
        l.PrecioIvaIncluido = l.Precio;
        const int clase = FuncionesTexto::TextoToEntero(l.TipoIva.trimmed());
        if (clase < 1 || clase > 5) return true;  // no class: the typed price is the net one
        const double divisor = (tipos_.Iva[clase - 1] + 100) / 100;
        if (divisor == 0 || !std::isfinite(l.Precio)) throw std::domain_error("tipo de IVA sin divisor");
        l.Precio = FuncionesTexto::Redondea(l.PrecioIvaIncluido / divisor, d);
        return true;
    } catch (const std::exception& e) {
        qCWarning(lcPedidos) << "Precio con IVA del artículo" << l.Articulo << ":" << e.what();
        core::mensaje(core::TipoMensaje::Error, QStringLiteral("Error Calculando Precio Iva Incluido ..."));
        return false;
    }
}

void ReglasPreciosPedidos::PrecioParaEditar(TLineaPedidoVentas& l) const {
    if (!EsSi(op_.IvaIncluidoLV)) return;
    const QString tarifa = l.Tarifa.trimmed();
    if (!tarifa.isEmpty() && tarifa != QLatin1String("0")) return;
    l.Precio = l.PrecioIvaIncluido;
}

void ReglasPreciosPedidos::CalculaPrecioDivisa(TLineaPedidoVentas& l, double cambio) {
    if (cambio == 1 || cambio == 0) return;
    l.Precio = FuncionesTexto::Redondea(l.PrecioDivisa / cambio, 2);
}

bool ReglasPreciosPedidos::PonPrecioTarifaComponente(TLineaPedidoVentas& l, const QString& codigo, int n) {
    if (n < 1 || n > 8) return false;
    try {
        fb::TransactionGuard tr(factu_.DataFactu);
        fb::Statement q(&factu_.DataFactu, &tr.transaction());
        // n is one of the eight declared columns, never typed text.
        q.setSql(QStringList{QStringLiteral("select Tarifa%1 as Precio, Dto%1 as Dto, Iva from Articulos").arg(n),
                             QStringLiteral("where CodigoArticulos = :InCodigo")});
        q.param(QStringLiteral("InCodigo")).setString(codigo);
        q.execQuery();
        if (q.eof()) return false;
        l.Precio = q.field(0).asDouble();
        l.Iva = FuncionesTexto::TextoToReal(q.field(2).asString());
        l.TipoIva = ReglasLineasPedidos::ClaseIva(*l.Iva, tipos_, l.TipoIva);
        if (EsSi(op_.DescuentoArticuloLV)) l.Descuento = q.field(1).asDouble();
    } catch (const std::exception& e) {
        // Never a component at price 0 for an unread rate.
        qCWarning(lcPedidos) << "Tarifa" << n << "del componente" << codigo << "sin leer:" << e.what();
        throw;
    }
    if (EsSi(op_.IvaIncluidoLV)) CalculaPrecioSinIva(l);
    l.Tarifa = QString::number(n);
    return true;
}

void ReglasPreciosPedidos::GuardaPrecioEspecial(const TLineaPedidoVentas& l, qint32 cliente) {
    fb::TransactionGuard tr(factu_.DataFactu);
    fb::Statement q(&factu_.DataFactu, &tr.transaction());
    q.setSql(QStringList{QStringLiteral("select count(*) from PreciosEspeciales"),
                         QStringLiteral("where Cliente = :InCliente and Articulo = :InArticulo")});
    q.param(QStringLiteral("InCliente")).setInteger(cliente);
    q.param(QStringLiteral("InArticulo")).setString(l.Articulo);
    q.execQuery();
    if (q.field(0).asInteger() > 0) return;
    q.close();
    q.setSql(QStringList{QStringLiteral("insert into PreciosEspeciales( CodigoPrecio, Cliente, Articulo, Precio, "
                                        "Descuento )"),
                         QStringLiteral("values( gen_id( GePreciosEspeciales, 1 ), :InCliente, :InArticulo, :InPrecio, "
                                        ":InDescuento )")});
    q.param(QStringLiteral("InCliente")).setInteger(cliente);
    q.param(QStringLiteral("InArticulo")).setString(l.Articulo);
    q.param(QStringLiteral("InPrecio")).setDouble(l.Precio);
    q.param(QStringLiteral("InDescuento")).setDouble(l.Descuento);
    q.execQuery();
    tr.commit();
}

}  // namespace pedidos
