// The price look-ups of a sales line: special, family, agent, discount tiers, last price and size.
#include "ClienteServidor/Facturacion/sales/ReglasPreciosVentas.h"

#include <array>
#include <exception>
#include <optional>

#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/negocio/ventas/PreciosLineaVentas.h"
#include "ClienteServidor/Facturacion/sales/RegistroVentas.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/db/Error.h"

namespace ventas {


ReglasPreciosVentas::ReglasPreciosVentas(TDMFactu& factu, const OpcionesVentas& opciones)
    : factu_(factu), op_(opciones) {}

bool ReglasPreciosVentas::ConDescuento() const { return FuncionesTexto::EsSi(op_.DescuentoArticuloLV) || FuncionesTexto::EsSi(op_.DescuentoClienteLV); }

bool ReglasPreciosVentas::BuscaPrecioEspecial(TLineaVentas& l, const TCabeceraPrecios& c) {
    const bool conReferencia = !FuncionesTexto::EsSi(op_.AridosCV) && FuncionesTexto::EsSi(op_.ReferenciaClienteCV);
    const bool conVehiculo = conReferencia && FuncionesTexto::EsSi(op_.VehiculoCV);
    PreciosLineaVentas precios(factu_.DataFactu);
    bool hallado = false;
    try {
        const std::optional<TPrecioEspecial> p =
            precios.PrecioEspecial(c.Codigo, l.Articulo, conReferencia ? std::optional<qint32>(c.Referencia) : std::nullopt,
                                   conVehiculo ? std::optional<qint32>(c.Vehiculo) : std::nullopt);
        if (p) {
            hallado = true;
            // In a foreign currency the special price is in that currency; carriage stays as it was.
            if (FuncionesTexto::EsSi(op_.CambioCV) && c.Cambio != 1) {
                l.PrecioDivisa = p->Precio;
            } else {
                l.Precio = p->Precio;
                l.PrecioPorte = p->Porte;
            }
            if (ConDescuento()) l.Descuento = p->Descuento;
        }
    } catch (const std::exception& e) {
        // Never the rate's price in place of an unread special one: the line's command shows the failure.
        qCWarning(lcVentas) << "Precio especial del cliente" << c.Codigo << "artículo" << l.Articulo << ":" << e.what();
        throw;
    }
    // A price kept without reference serves every reference of the customer. When the first search
    // found nothing the line kept its price, so it is tried again as well.
    if (!FuncionesTexto::EsSi(op_.ReferenciaClienteCV) || (hallado && l.Precio != 0)) return hallado;
    try {
        const std::optional<TPrecioEspecial> p = precios.PrecioEspecial(c.Codigo, l.Articulo);
        if (!p) return hallado;
        l.Precio = p->Precio;
        if (ConDescuento()) l.Descuento = p->Descuento;
        return true;
    } catch (const std::exception& e) {
        qCWarning(lcVentas) << "Precio especial sin referencia del cliente" << c.Codigo << "artículo" << l.Articulo
                            << ":" << e.what();
        throw;
    }
}

void ReglasPreciosVentas::BuscaPrecioFamilia(TLineaVentas& l, qint32 cliente, int n) {
    try {
        const std::optional<TPrecioFamilia> f = PreciosLineaVentas(factu_.DataFactu).PrecioFamilia(l.Articulo, cliente, n);
        if (!f) return;
        factu_.CodigoBusqueda = f->Familia;
        if (f->Precio) l.Precio = *f->Precio;
    } catch (const std::exception& e) {
        qCWarning(lcVentas) << "Precio de familia, tarifa" << n << "artículo" << l.Articulo << ":" << e.what();
        throw;
    }
}

void ReglasPreciosVentas::BuscaPrecioRepresentante(TLineaVentas& l, const TCabeceraPrecios& c, bool nueva) {
    // Of several rows that reach the line's units, the tightest tier.
    if (const std::optional<double> precio = PreciosLineaVentas(factu_.DataFactu)
                                                 .PrecioRepresentante(l.Articulo, c.Representante, l.UnidadesA, l.UnidadesB))
        l.Precio = *precio;
    if (nueva && FuncionesTexto::EsSi(factu_.SacaItemConfiguracion(QStringLiteral("DescuentoCascadaLV"))))
        AplicaTramosDescuento(l, c.Codigo);
}

void ReglasPreciosVentas::AplicaTramosDescuento(TLineaVentas& l, qint32 cliente) {
    const std::optional<std::array<double, 5>> tramos = PreciosLineaVentas(factu_.DataFactu).TramosDescuento(cliente);
    if (!tramos) return;
    for (int i = 0; i < 5; ++i) l.DtoCascada[i] = (*tramos)[i];
}

bool ReglasPreciosVentas::BuscaUltimoPrecio(TLineaVentas& l, qint32 cliente, bool nueva) {
    if (l.Articulo == QLatin1String("$")) return false;
    try {
        const std::optional<TUltimoPrecio> u = PreciosLineaVentas(factu_.DataFactu).UltimoPrecio(l.Articulo, cliente);
        if (!u) return false;
        if (nueva) l.Precio = FuncionesTexto::EsSi(op_.IvaIncluidoLV) ? u->PrecioConIva : u->Precio;
        return true;
    } catch (const std::exception& e) {
        // Shown once, by the line's command.
        qCWarning(lcVentas) << "Último precio del cliente" << cliente << "artículo" << l.Articulo << ":" << e.what();
        throw;
    }
}

void ReglasPreciosVentas::BuscaPrecioTalla(TLineaVentas& l) {
    const std::optional<double> precio = PreciosLineaVentas(factu_.DataFactu).PrecioTalla(l.Articulo, l.Talla);
    if (precio && *precio != 0) l.Precio = *precio;
}

}  // namespace ventas
