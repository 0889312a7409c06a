/*
 * Turns the product line that is current in FLinPedidosVentas into new lines, one per
 * bill-of-materials component. Desarrolla reads the line's PRIMARIO and runs the work inside
 * PedidosVentas::DeModulos().CambiaLineas. DesarrollaProducto first copies the product line's VAT
 * type, tariff, price, included flag and multiplier into members. It then fills each component's
 * row through AnadeComponente, PonUnidades and PonIva, and Pon writes only the columns the dataset
 * has. DesarrollaSubproductos reads the Partida and Multiplicador that DesarrollaProducto left
 * behind, so it must run after it on the same line.
 */
#include "ClienteServidor/Facturacion/orders/DesarrolloProductos.h"

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesModulos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMPedidos.h"
#include "ClienteServidor/Facturacion/negocio/pedidos/PedidosVentas.h"
#include "ClienteServidor/Facturacion/orders/ReglasPreciosPedidos.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/db/DataSet.h"
#include "IBObjetos/db/Error.h"

namespace pedidos {

namespace {

bool EsSi(const QString& v) { return FuncionesTexto::EsSi(v); }

// A missing column and a null value both read as empty text, and the text is trimmed.
QString Texto(const fb::DataSet& ds, const char* campo) {
    const fb::Field* f = ds.findField(QLatin1String(campo));
    return f && !f->isNull() ? f->asString().trimmed() : QString();
}

// A missing or null column reads as 0. A product line with no units therefore sets Multiplicador
// to 0, and every component gets 0 units.
double Numero(const fb::DataSet& ds, const char* campo) {
    const fb::Field* f = ds.findField(QLatin1String(campo));
    return f && !f->isNull() ? f->asFloat() : 0;
}

// Only the columns the lines dataset selects are written.
void Pon(fb::DataSet& ds, const char* campo, const fb::Value& v) {
    if (fb::Field* f = ds.findField(QLatin1String(campo))) f->setValue(v);
}

// Production mode is on when either of the two module options reads as yes. It changes the
// component filter, and it makes AnadeComponente fill TEXTO.
bool ModoProduccion() {
    const OpcionesModulos& op = OpModulos();
    return EsSi(op.ProduccionPR) || EsSi(op.MoldesCeramicosPR);
}

bool Entre(TTipoPedido t, std::initializer_list<TTipoPedido> tipos) {
    for (TTipoPedido x : tipos)
        if (x == t) return true;
    return false;
}

}  // namespace

DesarrolloProductos::DesarrolloProductos(TDMFactu& factu, TDMPedidos& pedidos, ReglasPreciosPedidos& precios)
    : factu_(factu), pedidos_(pedidos), precios_(precios) {}

// Budget units are filled for Presupuesto, Modelo, PresupuestoModelo and ModeloMolde.
bool DesarrolloProductos::UnidadesPresupuesto(TTipoPedido tipo) {
    using T = TTipoPedido;
    return Entre(tipo, {T::Presupuesto, T::Modelo, T::PresupuestoModelo, T::ModeloMolde});
}

// False only for the three model kinds. A Presupuesto fills both columns. PonUnidades still writes
// UNIDADES for a PresupuestoModelo through its own extra check.
bool DesarrolloProductos::Unidades(TTipoPedido tipo) {
    using T = TTipoPedido;
    return !Entre(tipo, {T::Modelo, T::PresupuestoModelo, T::ModeloMolde});
}

int DesarrolloProductos::Desarrolla(TTipoPedido tipo, int idiomaCliente, int nivel) {
    fb::DataSet& ds = pedidos_.FLinPedidosVentas;
    // With no active or non-empty dataset nothing is developed: the result is 0 lines and no work
    // is started.
    if (!ds.active() || ds.isEmpty()) return 0;
    // The key is read before any append moves the current row off the product line, and it is
    // handed to CambiaLineas.
    const double primario = Numero(ds, "PRIMARIO");
    int lineas = 0;
    bool cabecera = false;
    PedidosVentas::DeModulos().CambiaLineas(
        ds,
        [&](PedidosVentas::TrabajoLineas& t) {
            const QString texto1 = Texto(pedidos_.FCabPedidosVentas, "TEXTO1");
            const QString formato = Texto(pedidos_.FCabPedidosVentas, "FORMATO");
            // The header refresh is needed only when DesarrollaProducto will write the header.
            // That happens for a mould order whose header lacks TEXTO1 or FORMATO.
            cabecera = tipo == TTipoPedido::PedidoMolde && (texto1.isEmpty() || formato.isEmpty());
            lineas = DesarrollaProducto(t, tipo, idiomaCliente);
            // Level 2 is added to the first level's count, and it relies on the Partida and
            // Multiplicador that DesarrollaProducto has just set.
            if (nivel == 2) lineas += DesarrollaSubproductos(t, tipo, idiomaCliente);
        },
        primario);
    // The header of a mould order may have taken the product's name and format.
    if (cabecera && pedidos_.FCabPedidosVentas.active()) pedidos_.FCabPedidosVentas.refresh();
    return lineas;
}

QString DesarrolloProductos::TipoIvaCliente(PedidosVentas::TrabajoLineas& t) {
    // The header's CODIGO is passed as an integer. PonIva acts on the "Ex" and "Rd" results.
    return t.TipoIvaCliente(FuncionesTexto::TextoToEntero(Texto(pedidos_.FCabPedidosVentas, "CODIGO")));
}

std::vector<TComponenteDesarrollo> DesarrolloProductos::Componentes(PedidosVentas::TrabajoLineas& t,
                                                                    const QString& producto, TTipoPedido tipo,
                                                                    int idioma, bool segundoNivel) {
    using T = TTipoPedido;
    using Tipos = ComponentesPedidos::TFiltro::Tipos;
    const OpcionesModulos& op = OpModulos();
    ComponentesPedidos::TFiltro f;
    f.Ventas = QString(op.TipoArticuloVentasFA);
    f.Material = QString(op.TipoArticuloMaterialFA);
    f.Operacion = QString(op.TipoArticuloOperacionFA);
    // In production mode the first level of a quote or proforma keeps sales or billable
    // components, and a mould order keeps material or operations. At the second level these become
    // NiOperacionNiVentas and NoVentas. Other kinds, and any kind outside production mode, get no
    // type filter.
    const bool produccion = ModoProduccion();
    const bool presupuesto = Entre(tipo, {T::Presupuesto, T::Proforma});
    if (produccion && !segundoNivel) {
        if (presupuesto)
            f.Tipo = Tipos::VentasOFacturables;
        else if (tipo == T::PedidoMolde)
            f.Tipo = Tipos::MaterialUOperacion;
    } else if (produccion) {
        if (presupuesto)
            f.Tipo = Tipos::NiOperacionNiVentas;
        else if (tipo == T::PedidoMolde)
            f.Tipo = Tipos::NoVentas;
    }
    // Without production the bills carry no language: every component takes part.
    if (produccion && presupuesto) f.Idioma = idioma == 1 || idioma == 2 ? idioma : 0;
    // The mould kinds get their components ordered by type and then by primary key.
    if (Entre(tipo, {T::ModeloMolde, T::PedidoMolde})) f.Por = ComponentesPedidos::TFiltro::Orden::TipoYPrimario;
    return t.Componentes(producto, TAp().Periodo, f);
}

void DesarrolloProductos::PonUnidades(const QString& articulo, double unidades, TTipoPedido tipo) {
    fb::DataSet& ds = pedidos_.FLinPedidosVentas;
    // For example, a component of 2 units on a product line of 1.5 units gets 3.
    const double veces = unidades * Multiplicador;
    if (tipo == TTipoPedido::PedidoMolde) {
        // The preparation is done once, whatever the units ordered.
        const bool preparacion = articulo == QString(OpModulos().ArticuloPreparacionFA).trimmed();
        // The preparation article is matched against the trimmed option value, and its units are
        // not multiplied.
        Pon(ds, "UNIDADES", fb::Value(preparacion ? unidades : veces));
        return;
    }
    // Traced: Modelo and ModeloMolde fill only UNIDADESPRESUPUESTO, while Presupuesto and
    // PresupuestoModelo fill both columns. Every other kind fills only UNIDADES.
    if (UnidadesPresupuesto(tipo)) Pon(ds, "UNIDADESPRESUPUESTO", fb::Value(veces));
    // A quote's budget units are worked out from its units when the line is saved.
    if (Unidades(tipo) || tipo == TTipoPedido::PresupuestoModelo) Pon(ds, "UNIDADES", fb::Value(veces));
}

void DesarrolloProductos::PonIva(double iva) {
    fb::DataSet& ds = pedidos_.FLinPedidosVentas;
    // An "Ex" customer gets rate 0 and type "0", whatever the article's rate.
    if (tipoIvaCliente_ == QLatin1String("Ex")) {
        Pon(ds, "IVA", fb::Value(0.0));
        Pon(ds, "TIPOIVA", fb::Value(QStringLiteral("0")));
        return;
    }
    // An "Rd" customer takes the first rate of the price rules' table instead of the article's
    // rate. The VAT class is then derived from whichever rate remains.
    if (tipoIvaCliente_ == QLatin1String("Rd")) iva = precios_.Tipos().Iva[0];
    Pon(ds, "IVA", fb::Value(iva));
    Pon(ds, "TIPOIVA", fb::Value(ReglasLineasPedidos::ClaseIva(iva, precios_.Tipos(), QString())));
}

void DesarrolloProductos::AnadeComponente(PedidosVentas::TrabajoLineas& t, const TComponenteDesarrollo& c,
                                          TTipoPedido tipo, Precio precio) {
    using T = TTipoPedido;
    fb::DataSet& ds = pedidos_.FLinPedidosVentas;
    // The header's document is read before the append, because every new row carries it.
    const fb::Value documento = pedidos_.FCabPedidosVentas.fieldByName(QStringLiteral("DOCUMENTO")).value();
    // Each Pon below writes into the row just appended.
    ds.append();
    Pon(ds, "DOCUMENTO", documento);
    Pon(ds, "ARTICULO", fb::Value(c.Articulo));
    Pon(ds, "DENOMINACION", fb::Value(c.Denominacion.left(60)));
    Pon(ds, "TIPO", fb::Value(c.Tipo.left(30)));
    Pon(ds, "MEDIDAS", fb::Value(c.Medidas));
    Pon(ds, "OBSERVACIONES", fb::Value(c.Observaciones));
    Pon(ds, "FACTURABLE", fb::Value(c.Facturable));
    Pon(ds, "VISIBLE", fb::Value(c.Visible));
    // INCLUIDO is copied from the product line, which DesarrollaProducto captured before any
    // append.
    if (Entre(tipo, {T::Modelo, T::PresupuestoModelo})) Pon(ds, "INCLUIDO", fb::Value(incluido_));
    if (ModoProduccion() || tipo == T::OrdenProduccion) Pon(ds, "TEXTO", fb::Value(c.Denominacion));
    if (tipo == T::OrdenProduccion) Pon(ds, "MANOOBRA", fb::Value(c.ManoObra));
    PonUnidades(c.Articulo, c.Unidades, tipo);
    // Only billable components get a price. Tarifa1 takes the article's tariff 1. TarifaLinea
    // copies the line's tariff number, and it sets a price only for tariffs 1 to 8. For example,
    // tariff 0 writes "0" and no price.
    if (EsSi(c.Facturable)) {
        if (precio == Precio::Tarifa1) {
            Pon(ds, "PRECIO", fb::Value(TarifaArticulo(t, c.Articulo, 1)));
        } else {
            Pon(ds, "TARIFA", fb::Value(QString::number(tarifa_)));
            if (tarifa_ >= 1 && tarifa_ <= 8) Pon(ds, "PRECIO", fb::Value(TarifaArticulo(t, c.Articulo, tarifa_)));
        }
    }
    if (!c.Linea.isEmpty()) Pon(ds, "LINEAPRODUCCION", fb::Value(c.Linea));
    Pon(ds, "MAQUINAPRODUCCION", fb::Value(FuncionesTexto::TextoToEntero(c.MaquinaPro)));
    if (tipo == T::PresupuestoModelo) Pon(ds, "PRECIOCOMPRA", fb::Value(c.PrecioUltimaC));
    // This runs whenever the product line had a zero price, whether or not the component is
    // billable. The row is rewritten only when the price rules report that they set a price.
    if (precio == Precio::TarifaLinea && precioLinea_ == 0) {
        TLineaPedidoVentas l = TLineaPedidoVentas::DeConjunto(ds);
        if (precios_.PonPrecioTarifaComponente(l, c.Articulo, tarifa_)) l.AlConjunto(ds);
    }
    // The customer's VAT type has the last word over the article's rate.
    PonIva(c.Iva);
    // The key is taken, the row is calculated, and only then is it saved.
    Pon(ds, "PRIMARIO", fb::Value(t.NuevaClaveLinea()));
    pedidos_.CalculaLineaPedidoVentas();
    t.GuardaLinea();
}

double DesarrolloProductos::TarifaArticulo(PedidosVentas::TrabajoLineas& t, const QString& articulo, int n) {
    const std::optional<ComponentesPedidos::TArticulo> a = t.LeeArticulo(articulo);
    // A missing article, or an n outside 1 to 8, gives 0. The value of n counts from 1 into
    // Tarifas.
    return a && n >= 1 && n <= 8 ? a->Tarifas[n - 1] : 0;
}

int DesarrolloProductos::DesarrollaProducto(PedidosVentas::TrabajoLineas& t, TTipoPedido tipo, int idiomaCliente) {
    using T = TTipoPedido;
    fb::DataSet& ds = pedidos_.FLinPedidosVentas;
    const OpcionesModulos& op = OpModulos();
    // These values are taken from the product line while it is still the current row. Every
    // component of this development uses them.
    tipoIvaCliente_ = TipoIvaCliente(t);
    tarifa_ = FuncionesTexto::TextoToEntero(Texto(ds, "TARIFA"));
    precioLinea_ = Numero(ds, "PRECIO");
    incluido_ = Texto(ds, "INCLUIDO");

    // Later assignments override earlier ones. With ceramic moulds and an empty PRODUCTO, the
    // PARTIDA becomes the product and also Partida, which enables level 2.
    QString producto = tipo == T::PresupuestoModelo ? Texto(ds, "PRODUCTO") : Texto(ds, "ARTICULO");
    // Partida is cleared so that the budget item of an earlier development cannot trigger level 2.
    Partida.clear();
    if (EsSi(op.MoldesCeramicosPR)) {
        producto = Texto(ds, "PRODUCTO");
        if (producto.isEmpty()) {
            producto = Texto(ds, "PARTIDA");
            Partida = producto;
        }
    }
    if (EsSi(op.ProduccionPR)) producto = Texto(ds, "PRODUCTO");
    if (tipo == T::Modelo) producto = Texto(ds, "PRODUCTO");

    // The real units ordered: half a product takes half of each component.
    if (Entre(tipo, {T::ModeloMolde, T::Modelo}))
        Multiplicador = Numero(ds, "UNIDADESPRESUPUESTO");
    else
        Multiplicador = Numero(ds, "UNIDADES");

    int lineas = 0;
    // First-level components use the line's own tariff and price.
    for (const TComponenteDesarrollo& c : Componentes(t, producto, tipo, idiomaCliente, false)) {
        AnadeComponente(t, c, tipo, Precio::TarifaLinea);
        ++lineas;
    }

    if (tipo == T::PedidoMolde) {
        const fb::DataSet& cab = pedidos_.FCabPedidosVentas;
        QString texto1 = Texto(cab, "TEXTO1"), formato = Texto(cab, "FORMATO");
        if (texto1.isEmpty() || formato.isEmpty()) {
            // Values the header lacks are taken from the product's article. If the article cannot
            // be read they stay as they were, and the header is still updated.
            if (const auto a = t.LeeArticulo(producto)) {
                if (texto1.isEmpty()) texto1 = a->Denominacion;
                if (formato.isEmpty()) formato = a->FormatoPro;
            }
            t.ActualizaCabecera(cab.fieldByName(QStringLiteral("DOCUMENTO")).asFloat(),
                                {{QStringLiteral("Texto1"), fb::Value(texto1)},
                                 {QStringLiteral("Formato"), fb::Value(formato)}});
        }
    }
    return lineas;
}

int DesarrolloProductos::DesarrollaSubproductos(PedidosVentas::TrabajoLineas& t, TTipoPedido tipo, int idiomaCliente) {
    using T = TTipoPedido;
    fb::DataSet& ds = pedidos_.FLinPedidosVentas;
    // Without a budget item there is no second level, so the result is 0 lines.
    tipoIvaCliente_ = TipoIvaCliente(t);
    if (Partida.isEmpty()) return 0;
    const fb::Value documento = pedidos_.FCabPedidosVentas.fieldByName(QStringLiteral("DOCUMENTO")).value();
    int lineas = 0;
    // Each element of the budget item gets its own line, followed by lines for its own components.
    for (const TComponenteDesarrollo& e : Componentes(t, Partida, tipo, idiomaCliente, true)) {
        QString denominacion, esProducto;
        if (const auto a = t.LeeArticulo(e.Articulo)) {
            denominacion = a->Denominacion;
            esProducto = a->Producto;
        }
        ds.append();
        Pon(ds, "DOCUMENTO", documento);
        // An element whose article is flagged as a product goes in PRODUCTO, and anything else
        // goes in ARTICULO. An unreadable article also lands in ARTICULO, with an empty
        // denomination.
        Pon(ds, EsSi(esProducto) ? "PRODUCTO" : "ARTICULO", fb::Value(e.Articulo));
        Pon(ds, "DENOMINACION", fb::Value(denominacion.left(60)));
        PonUnidades(e.Articulo, e.Unidades, tipo);
        PonIva(e.Iva);
        Pon(ds, "FACTURABLE", fb::Value(e.Facturable));
        Pon(ds, "VISIBLE", fb::Value(e.Visible));
        if (EsSi(e.Facturable)) {
            Pon(ds, "PRECIO", fb::Value(TarifaArticulo(t, e.Articulo, 1)));
            if (tipo == T::Presupuesto) Pon(ds, "UNIDADES", fb::Value(e.Unidades * Multiplicador));
        }
        Pon(ds, "PRIMARIO", fb::Value(t.NuevaClaveLinea()));
        pedidos_.CalculaLineaPedidoVentas();
        t.GuardaLinea();
        ++lineas;
        // The element's components are filtered as at the first level and priced at tariff 1.
        for (const TComponenteDesarrollo& c : Componentes(t, e.Articulo, tipo, idiomaCliente, false)) {
            AnadeComponente(t, c, tipo, Precio::Tarifa1);
            ++lineas;
        }
    }
    return lineas;
}

}  // namespace pedidos
