/*
 * Prices an order line from its article, customer and header, reading through a LecturasPedidos
 * over the factu_ module's database. The screen reads the article with LeeArticulo and lays it on
 * the line with AplicaArticulo. It then prices the line by tariff through PonPrecioTarifa or
 * BuscaPrecioRepresentante, both of which add cascade discounts on a new line. The options op_ and
 * the rates tipos_ steer discounts, VAT-inclusive prices and supplier. op_ is held by reference,
 * so the options must outlive this object; tipos_ is a member that PonTipos replaces. Most reads
 * log a failure and rethrow it.
 */
#include "ClienteServidor/Facturacion/orders/ReglasPreciosPedidos.h"

#include <cmath>
#include <exception>
#include <stdexcept>

#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/negocio/pedidos/LecturasPedidos.h"
#include "ClienteServidor/Facturacion/orders/RegistroPedidos.h"
#include "ClienteServidor/Facturacion/sales/ReglasPreciosVentas.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/core/ServicioMensajes.h"

namespace pedidos {

namespace {
bool EsSi(const QString& v) { return FuncionesTexto::EsSi(v); }
}  // namespace

ReglasPreciosPedidos::ReglasPreciosPedidos(TDMFactu& factu, const OpcionesVentas& opciones,
                                           const ventas::TTiposIva& tipos)
    : factu_(factu), op_(opciones), tipos_(tipos) {}

std::optional<TArticuloPedido> ReglasPreciosPedidos::LeeArticulo(const QString& codigo, const QString& periodo,
                                                                 int numeroAlmacenes, qint32 almacen) {
    // A failed read throws: no article and no answer are not the same.
    const auto l = LecturasPedidos(factu_.DataFactu).LeeArticulo(codigo, periodo, numeroAlmacenes, almacen);
    // Empty when no article matches. The nine tariff and discount slots are copied one by one,
    // with index 0 holding tariff 1.
    if (!l) return std::nullopt;
    TArticuloPedido a;
    a.Codigo = l->Codigo;
    a.Denominacion = l->Denominacion;
    a.DenIngles = l->DenIngles;
    a.DenFrances = l->DenFrances;
    for (int i = 0; i < 9; ++i) {
        a.Tarifas[i] = l->Tarifas[i];
        a.Dtos[i] = l->Dtos[i];
    }
    a.Canon = l->Canon;
    a.Retencion = l->Retencion;
    a.Iva = l->Iva;
    a.NombreUnidades = l->NombreUnidades;
    a.CajasPalet = l->CajasPalet;
    a.Peso = l->Peso;
    a.PiezasCaja = l->PiezasCaja;
    a.PiezasMetro = l->PiezasMetro;
    a.MetrosCaja = l->MetrosCaja;
    a.Minimos = l->Minimos;
    a.Actuales = l->Actuales;
    a.Producto = l->Producto;
    a.PrecioUltimaC = l->PrecioUltimaC;
    a.Proveedor1 = l->Proveedor1;
    a.TipoPro = l->TipoPro;
    a.Stock = l->Stock;
    a.PendientesServir = l->PendientesServir;
    a.PendientesRecibir = l->PendientesRecibir;
    return a;
}

void ReglasPreciosPedidos::AplicaArticulo(TLineaPedidoVentas& l, const TArticuloPedido& a,
                                          const TCabeceraPedidoLinea& cab, TCargaArticulo& c) const {
    // Only ARTICULO or PARTIDA take the code; any other column name leaves both as they were.
    if (c.Columna == QLatin1String("ARTICULO")) l.Articulo = a.Codigo;
    else if (c.Columna == QLatin1String("PARTIDA")) l.Partida = a.Codigo;
    c.TipoProductoLinea = ReglasLineasPedidos::TipoProducto(a.Producto, l.VariosB);
    // Without moulds, the name is always the article's, cut to 60. With moulds, it is replaced
    // only for articles that are not operations and for lines not coded "$": in English for
    // language 1, French for 2, and otherwise the base name.
    if (!c.MoldesCeramicos) {
        l.Denominacion = a.Denominacion.left(60);
    } else if (a.TipoPro != c.TipoArticuloOperacion.trimmed() && l.Articulo.trimmed() != QLatin1String("$")) {
        const QString& nombre = c.IdiomaCliente == 1 ? a.DenIngles : c.IdiomaCliente == 2 ? a.DenFrances : a.Denominacion;
        l.Denominacion = nombre.left(60);
    }
    l.Factor = a.NombreUnidades;
    // The factors are refreshed on every load, new line or not, so later unit conversions use this
    // article.
    c.Factores.PiezasMetro = a.PiezasMetro;
    c.Factores.PiezasCaja = a.PiezasCaja;
    c.Factores.CajasPalet = a.CajasPalet;
    c.Factores.Peso = a.Peso;
    c.Factores.MetrosCaja = a.MetrosCaja;
    c.Factores.NombreUnidades = a.NombreUnidades;
    // An existing line showing the same article keeps its tariff, cost, canon, supplier and VAT.
    if (!c.Nueva) return;

    if (c.TarifaVisible) {
        // A tariff used earlier overrides the line's, and the line's tariff is then remembered for
        // the next load, so one choice carries on to the following lines. A customer with letter
        // "R" shows "R" while UltimaTarifa keeps the number.
        if (c.UltimaTarifa > 0) l.Tarifa = QString::number(c.UltimaTarifa);
        c.UltimaTarifa = FuncionesTexto::TextoToEntero(l.Tarifa);
        if (c.TarifaLetraCliente == QLatin1String("R")) l.Tarifa = QStringLiteral("R");
    }
    // The VAT steps run in order and each can overwrite the last: the rate by order date, the
    // first company rate for "Rd" accounts, the 2010 first-half rate, then the class. Example:
    // with tipos_.Iva[0] at 18, an "Rd" account in period 2010 tramo 1 ends at 16.
    double iva = ReglasLineasPedidos::IvaFechaPedido(a.Iva, cab.FechaPedido);
    l.PrecioCompra = a.PrecioUltimaC;
    l.Canon = a.Canon;
    if (EsSi(op_.ProveedorLV)) l.Proveedor = a.Proveedor1;
    if (cab.TipoIvaCuenta == QLatin1String("Rd")) iva = tipos_.Iva[0];
    iva = ReglasLineasPedidos::IvaTramo2010(iva, c.Periodo, c.TramoPeriodo);
    l.Iva = iva;
    l.TipoIva = ReglasLineasPedidos::ClaseIva(iva, tipos_, l.TipoIva);
    // An exempt account clears both class and rate after they were worked out, so the line carries
    // no VAT whatever the article says.
    if (cab.TipoIvaCuenta == QLatin1String("Ex")) {
        l.TipoIva.clear();
        l.Iva.reset();
    }
}

void ReglasPreciosPedidos::PonPrecioTarifa(TLineaPedidoVentas& l, int n, const TArticuloPedido& a,
                                           const TCabeceraPedidoLinea& cab, bool nueva) {
    // Any "$" in the code leaves the price alone and also skips the cascade discounts.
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
    // Reference and vehicle are passed only when their options are "Si". The vehicle is the line's
    // text read as a number.
    try {
        const auto p =
            LecturasPedidos(factu_.DataFactu)
                .LeePrecioEspecial(cab.Codigo, l.Articulo,
                                   conReferencia ? std::optional<qint32>(cab.ReferenciaCliente) : std::nullopt,
                                   conVehiculo ? std::optional<qint32>(
                                                     static_cast<qint32>(FuncionesTexto::TextoToEntero(l.Vehiculo)))
                                               : std::nullopt);
        if (!p) return false;
        // A rate other than 1 means the row's price is in currency and goes to PrecioDivisa; a
        // rate of 0 also lands there.
        if (cab.Cambio != 1)
            l.PrecioDivisa = p->Precio;
        else
            l.Precio = p->Precio;
        // The row's discount replaces the line's when either the article or the customer discount
        // option is on.
        if (EsSi(op_.DescuentoArticuloLV) || EsSi(op_.DescuentoClienteLV)) l.Descuento = p->Descuento;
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
        // The sales rule gets a header with only the customer and the agent filled in.
        ventas::ReglasPreciosVentas(factu_, op_).BuscaPrecioRepresentante(l, c, false);
    } catch (const std::exception& e) {
        qCWarning(lcPedidos) << "Precio del representante" << cab.Representante << "artículo" << l.Articulo << ":"
                             << e.what();
        throw;
    }
    // Runs outside the try, so a cascade failure is logged under its own message.
    if (nueva) PonDescuentosCascada(l, cab.Codigo);
}

void ReglasPreciosPedidos::PonDescuentosCascada(TLineaPedidoVentas& l, qint32 cliente) {
    try {
        // The setting is asked for on each call; anything but "Si" leaves the discounts alone.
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
        // Decimals come from the price mask only when it has a decimal point; otherwise 2 are
        // used.
        const int d =
            mascara.contains(QLatin1Char('.')) ? ventas::ReglasPreciosVentas::DecimalesPrecio(mascara) : 2;
        // The typed gross price is kept before Precio is replaced, and PrecioParaEditar later puts
        // it back.
        l.PrecioIvaIncluido = l.Precio;
        const int clase = FuncionesTexto::TextoToEntero(l.TipoIva.trimmed());
        if (clase < 1 || clase > 5) return true;  // no class: the typed price is the net one
        // Example: class 2 with tipos_.Iva[1] at 21 gives a divisor of 1.21, so a typed 121
        // becomes 100.00 at two decimals. A rate of −100 would give a divisor of 0, which the next
        // check turns into an error.
        const double divisor = (tipos_.Iva[clase - 1] + 100) / 100;
        if (divisor == 0 || !std::isfinite(l.Precio)) throw std::domain_error("tipo de IVA sin divisor");
        l.Precio = FuncionesTexto::Redondea(l.PrecioIvaIncluido / divisor, d);
        return true;
    } catch (const std::exception& e) {
        qCWarning(lcPedidos) << "Precio con IVA del artículo" << l.Articulo << ":" << e.what();
        // Errors stop here instead of reaching the caller: the error box is shown and the caller
        // only sees false.
        core::mensaje(core::TipoMensaje::Error, QStringLiteral("Error Calculando Precio Iva Incluido ..."));
        return false;
    }
}

void ReglasPreciosPedidos::PrecioParaEditar(TLineaPedidoVentas& l) const {
    if (!EsSi(op_.IvaIncluidoLV)) return;
    const QString tarifa = l.Tarifa.trimmed();
    // Lines with a tariff keep their net price; only an empty or "0" tariff gets the gross price
    // back for editing.
    if (!tarifa.isEmpty() && tarifa != QLatin1String("0")) return;
    l.Precio = l.PrecioIvaIncluido;
}

void ReglasPreciosPedidos::CalculaPrecioDivisa(TLineaPedidoVentas& l, double cambio) {
    // Rates 0 and 1 mean no currency. Example: 110 at rate 1.1 gives 100.00.
    if (cambio == 1 || cambio == 0) return;
    l.Precio = FuncionesTexto::Redondea(l.PrecioDivisa / cambio, 2);
}

bool ReglasPreciosPedidos::PonPrecioTarifaComponente(TLineaPedidoVentas& l, const QString& codigo, int n) {
    // An n outside 1 to 8 returns false without a read.
    if (n < 1 || n > 8) return false;
    try {
        const auto t = LecturasPedidos(factu_.DataFactu).LeeTarifa(codigo, n);
        if (!t) return false;
        l.Precio = t->Precio;
        // The tariff's VAT comes as text and is read as a number before its class is found.
        l.Iva = FuncionesTexto::TextoToReal(t->Iva);
        l.TipoIva = ReglasLineasPedidos::ClaseIva(*l.Iva, tipos_, l.TipoIva);
        if (EsSi(op_.DescuentoArticuloLV)) l.Descuento = t->Dto;
    } catch (const std::exception& e) {
        // Never a component at price 0 for an unread rate.
        qCWarning(lcPedidos) << "Tarifa" << n << "del componente" << codigo << "sin leer:" << e.what();
        throw;
    }
    // The net price is worked out only once a tariff row was taken. The tariff number is then
    // stamped and true returned, whatever CalculaPrecioSinIva answered.
    if (EsSi(op_.IvaIncluidoLV)) CalculaPrecioSinIva(l);
    l.Tarifa = QString::number(n);
    return true;
}

void ReglasPreciosPedidos::GuardaPrecioEspecial(const TLineaPedidoVentas& l, qint32 cliente) {
    // A single write with no handling here, so a failure reaches the caller.
    LecturasPedidos(factu_.DataFactu).GuardaPrecioEspecial(cliente, l.Articulo, l.Precio, l.Descuento);
}

}  // namespace pedidos
