// The price look-ups of a sales line: special, family, agent, discount tiers, last price and size.
#include "ClienteServidor/Facturacion/sales/ReglasPreciosVentas.h"

#include <exception>

#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/sales/RegistroVentas.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace ventas {


ReglasPreciosVentas::ReglasPreciosVentas(TDMFactu& factu, const OpcionesVentas& opciones)
    : factu_(factu), op_(opciones) {}

bool ReglasPreciosVentas::ConDescuento() const { return FuncionesTexto::EsSi(op_.DescuentoArticuloLV) || FuncionesTexto::EsSi(op_.DescuentoClienteLV); }

bool ReglasPreciosVentas::BuscaPrecioEspecial(TLineaVentas& l, const TCabeceraPrecios& c) {
    const bool conReferencia = !FuncionesTexto::EsSi(op_.AridosCV) && FuncionesTexto::EsSi(op_.ReferenciaClienteCV);
    const bool conVehiculo = conReferencia && FuncionesTexto::EsSi(op_.VehiculoCV);
    bool hallado = false;
    try {
        fb::TransactionGuard tr(factu_.DataFactu);
        fb::Statement q(&factu_.DataFactu, &tr.transaction());
        QStringList sql{QStringLiteral(
                            "select PE.Precio, PE.Descuento, PE.Porte, AR.Familia from PreciosEspeciales PE, "
                            "Articulos AR"),
                        QStringLiteral("where PE.Cliente = :InCliente"),
                        QStringLiteral("  and PE.Articulo = :InArticulo"),
                        QStringLiteral("  and PE.Articulo = AR.CodigoArticulos")};
        if (conReferencia) sql << QStringLiteral("  and z(PE.Referencia) = :InReferencia");
        if (conVehiculo) sql << QStringLiteral("  and Vehiculo = :InVehiculo");
        q.setSql(sql);
        q.param(QStringLiteral("InCliente")).setInteger(c.Codigo);
        q.param(QStringLiteral("InArticulo")).setString(l.Articulo);
        if (conReferencia) q.param(QStringLiteral("InReferencia")).setInteger(c.Referencia);
        if (conVehiculo) q.param(QStringLiteral("InVehiculo")).setInteger(c.Vehiculo);
        q.execQuery();
        if (!q.eof()) {
            hallado = true;
            const double precio = q.field(0).asDouble();
            // In a foreign currency the special price is in that currency; carriage stays as it was.
            if (FuncionesTexto::EsSi(op_.CambioCV) && c.Cambio != 1) {
                l.PrecioDivisa = precio;
            } else {
                l.Precio = precio;
                l.PrecioPorte = q.field(2).asDouble();
            }
            if (ConDescuento()) l.Descuento = q.field(1).asDouble();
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
        fb::TransactionGuard tr(factu_.DataFactu);
        fb::Statement q(&factu_.DataFactu, &tr.transaction());
        q.setSql(QStringList{QStringLiteral("select PE.Precio, PE.Descuento, PE.Porte, AR.Familia from "
                                            "PreciosEspeciales PE, Articulos AR"),
                             QStringLiteral("where PE.Cliente = :InCliente"),
                             QStringLiteral("  and PE.Articulo = :InArticulo"),
                             QStringLiteral("  and PE.Articulo = AR.CodigoArticulos")});
        q.param(QStringLiteral("InCliente")).setInteger(c.Codigo);
        q.param(QStringLiteral("InArticulo")).setString(l.Articulo);
        q.execQuery();
        if (q.eof()) return hallado;
        l.Precio = q.field(0).asDouble();
        if (ConDescuento()) l.Descuento = q.field(1).asDouble();
        return true;
    } catch (const std::exception& e) {
        qCWarning(lcVentas) << "Precio especial sin referencia del cliente" << c.Codigo << "artículo" << l.Articulo
                            << ":" << e.what();
        throw;
    }
}

void ReglasPreciosVentas::BuscaPrecioFamilia(TLineaVentas& l, qint32 cliente, int n) {
    try {
        fb::TransactionGuard tr(factu_.DataFactu);
        fb::Statement q(&factu_.DataFactu, &tr.transaction());
        q.setSql(QStringList{QStringLiteral("select Familia from Articulos"),
                             QStringLiteral(" where CodigoArticulos = :InCodigoArticulos")});
        q.param(QStringLiteral("InCodigoArticulos")).setString(l.Articulo);
        q.execQuery();
        if (q.eof()) return;
        const QString familia = q.field(0).asString().trimmed().left(20);
        factu_.CodigoBusqueda = familia;
        q.close();
        if (n == 9) {
            q.setSql(QStringList{QStringLiteral("select Precio, Descuento from PreciosEspeciales"),
                                 QStringLiteral("where Cliente = :InCliente"),
                                 QStringLiteral("  and Articulo = :InArticulo")});
            q.param(QStringLiteral("InCliente")).setInteger(cliente);
            q.param(QStringLiteral("InArticulo")).setString(familia);
            q.execQuery();
            if (!q.eof()) l.Precio = q.field(0).asDouble();
        } else if (n >= 1 && n <= 8) {
            // The family's rates are kept on an article whose code is the family's.
            q.setSql(QStringList{QStringLiteral("select Tarifa1, Tarifa2, Tarifa3, Tarifa4, Tarifa5, Tarifa6, Tarifa7, "
                                                "Tarifa8 from Articulos"),
                                 QStringLiteral(" where CodigoArticulos = :InCodigoArticulos")});
            q.param(QStringLiteral("InCodigoArticulos")).setString(familia);
            q.execQuery();
            if (!q.eof()) l.Precio = q.field(n - 1).asDouble();
        }
    } catch (const std::exception& e) {
        qCWarning(lcVentas) << "Precio de familia, tarifa" << n << "artículo" << l.Articulo << ":" << e.what();
        throw;
    }
}

void ReglasPreciosVentas::BuscaPrecioRepresentante(TLineaVentas& l, const TCabeceraPrecios& c, bool nueva) {
    {
        fb::TransactionGuard tr(factu_.DataFactu);
        fb::Statement q(&factu_.DataFactu, &tr.transaction());
        // Of several rows that reach the line's units, the tightest tier.
        q.setSql(QStringList{QStringLiteral("select Precio, Descuento from PreciosEspeciales"),
                             QStringLiteral(" where Articulo = :InArticulo"),
                             QStringLiteral("   and Representante = :InRepresentante"),
                             QStringLiteral("   and UnidadesA >= :InUnidadesA"),
                             QStringLiteral("   and UnidadesB >= :InUnidadesB"),
                             QStringLiteral(" order by UnidadesA, UnidadesB")});
        q.param(QStringLiteral("InArticulo")).setString(l.Articulo);
        q.param(QStringLiteral("InRepresentante")).setInteger(c.Representante);
        q.param(QStringLiteral("InUnidadesA")).setDouble(l.UnidadesA);
        q.param(QStringLiteral("InUnidadesB")).setDouble(l.UnidadesB);
        q.execQuery();
        if (!q.eof()) l.Precio = FuncionesTexto::TextoToReal(q.field(0).asString());
    }
    if (nueva && FuncionesTexto::EsSi(factu_.SacaItemConfiguracion(QStringLiteral("DescuentoCascadaLV"))))
        AplicaTramosDescuento(l, c.Codigo);
}

void ReglasPreciosVentas::AplicaTramosDescuento(TLineaVentas& l, qint32 cliente) {
    fb::TransactionGuard tr(factu_.DataFactu);
    fb::Statement q(&factu_.DataFactu, &tr.transaction());
    q.setSql(
        QStringList{QStringLiteral("select * from TramosDescuentos"), QStringLiteral(" where Cliente = :InCliente")});
    q.param(QStringLiteral("InCliente")).setInteger(cliente);
    q.execQuery();
    if (q.eof()) return;
    for (int i = 0; i < 5; ++i)
        l.DtoCascada[i] = FuncionesTexto::TextoToReal(q.field(QStringLiteral("Cascada%1").arg(i + 1)).asString());
}

bool ReglasPreciosVentas::BuscaUltimoPrecio(TLineaVentas& l, qint32 cliente, bool nueva) {
    if (l.Articulo == QLatin1String("$")) return false;
    try {
        fb::TransactionGuard tr(factu_.DataFactu);
        fb::Statement q(&factu_.DataFactu, &tr.transaction());
        q.setSql(QStringList{
            QStringLiteral("select LV.Articulo, LV.Precio, LV.PrecioConIva, CV.Codigo from LinVentas LV, CabVentas CV"),
            QStringLiteral("where LV.Articulo = :InArticulo and CV.Codigo = :InCodigo and LV.Documento = CV.Documento"),
            QStringLiteral(" order by LV.Primario desc")});
        q.param(QStringLiteral("InArticulo")).setString(l.Articulo);
        q.param(QStringLiteral("InCodigo")).setInteger(cliente);
        q.execQuery();
        if (q.eof()) return false;
        if (nueva) l.Precio = q.field(FuncionesTexto::EsSi(op_.IvaIncluidoLV) ? 2 : 1).asDouble();
        return true;
    } catch (const std::exception& e) {
        // Shown once, by the line's command.
        qCWarning(lcVentas) << "Último precio del cliente" << cliente << "artículo" << l.Articulo << ":" << e.what();
        throw;
    }
}

void ReglasPreciosVentas::BuscaPrecioTalla(TLineaVentas& l) {
    fb::TransactionGuard tr(factu_.DataFactu);
    fb::Statement q(&factu_.DataFactu, &tr.transaction());
    q.setSql(QStringList{QStringLiteral("select Precio from PreciosEspeciales"),
                         QStringLiteral("where Articulo = :InArticulo"), QStringLiteral("  and Talla = :InTalla")});
    q.param(QStringLiteral("InArticulo")).setString(l.Articulo);
    q.param(QStringLiteral("InTalla")).setString(l.Talla);
    q.execQuery();
    if (q.eof()) return;
    const double precio = q.field(0).asDouble();
    if (precio != 0) l.Precio = precio;
}

}  // namespace ventas
