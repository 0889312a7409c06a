#include "ClienteServidor/Facturacion/datamodules/modulos/FilasTabla.h"
#include "ClienteServidor/Facturacion/orders/DesarrolloProductos.h"

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesModulos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMPedidos.h"
#include "ClienteServidor/Facturacion/orders/ReglasPreciosPedidos.h"
#include "ClienteServidor/Facturacion/sales/ComandosLineasVentas.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/db/DataSet.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/Statement.h"

namespace pedidos {

namespace {

bool EsSi(const QString& v) { return FuncionesTexto::EsSi(v); }

QString Texto(const fb::DataSet& ds, const char* campo) {
    const fb::Field* f = ds.findField(QLatin1String(campo));
    return f && !f->isNull() ? f->asString().trimmed() : QString();
}

double Numero(const fb::DataSet& ds, const char* campo) {
    const fb::Field* f = ds.findField(QLatin1String(campo));
    return f && !f->isNull() ? f->asFloat() : 0;
}

// Only the columns the lines dataset selects are written.
void Pon(fb::DataSet& ds, const char* campo, const fb::Value& v) {
    if (fb::Field* f = ds.findField(QLatin1String(campo))) f->setValue(v);
}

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

bool DesarrolloProductos::UnidadesPresupuesto(TTipoPedido tipo) {
    using T = TTipoPedido;
    return Entre(tipo, {T::Presupuesto, T::Modelo, T::PresupuestoModelo, T::ModeloMolde});
}

bool DesarrolloProductos::Unidades(TTipoPedido tipo) {
    using T = TTipoPedido;
    return !Entre(tipo, {T::Modelo, T::PresupuestoModelo, T::ModeloMolde});
}

int DesarrolloProductos::Desarrolla(TTipoPedido tipo, int idiomaCliente, int nivel) {
    fb::DataSet& ds = pedidos_.FLinPedidosVentas;
    if (!ds.active() || ds.isEmpty()) return 0;
    const double primario = Numero(ds, "PRIMARIO");
    int lineas = 0;
    bool cabecera = false;
    ventas::EnTransaccionLineas(
        ds,
        [&] {
            fb::Transaction* t = ds.transaction();
            const QString texto1 = Texto(pedidos_.FCabPedidosVentas, "TEXTO1");
            const QString formato = Texto(pedidos_.FCabPedidosVentas, "FORMATO");
            cabecera = tipo == TTipoPedido::PedidoMolde && (texto1.isEmpty() || formato.isEmpty());
            lineas = DesarrollaProducto(*t, tipo, idiomaCliente);
            if (nivel == 2) lineas += DesarrollaSubproductos(*t, tipo, idiomaCliente);
        },
        primario);
    // The header of a mould order may have taken the product's name and format.
    if (cabecera && pedidos_.FCabPedidosVentas.active()) pedidos_.FCabPedidosVentas.refresh();
    return lineas;
}

QString DesarrolloProductos::TipoIvaCliente(fb::Transaction& t) {
    fb::Statement q(&factu_.DataFactu, &t);
    q.setSql(QStringList{QStringLiteral("select TipoIva from VClientes"), QStringLiteral(" where Codigo = :InCodigo")});
    q.param(QStringLiteral("InCodigo")).setInteger(
        FuncionesTexto::TextoToEntero(Texto(pedidos_.FCabPedidosVentas, "CODIGO")));
    q.execQuery();
    const QString tipo = q.eof() || q.field(0).isNull() ? QString() : q.field(0).asString().trimmed();
    q.close();
    return tipo;
}

std::vector<TComponenteDesarrollo> DesarrolloProductos::Componentes(fb::Transaction& t, const QString& producto,
                                                                   TTipoPedido tipo, int idioma, bool segundoNivel) {
    using T = TTipoPedido;
    const OpcionesModulos& op = OpModulos();
    QStringList sql{
        QStringLiteral("select ES.Articulo, ES.Denominacion, ES.Unidades, ES.Linea, ES.Visible,"),
        QStringLiteral("       ES.ManoObra, ES.MaquinaPro, St.PrecioUltimaC, Ar.Estilo as Multiplicador,"),
        QStringLiteral("       ES.Tipo, ES.Medidas, ES.Observaciones, ES.Facturable, AR.Iva"),
        QStringLiteral("       from Escandallos Es, Stocks St, Articulos AR"),
        QStringLiteral(" where ES.Producto = :InProducto"),
        QStringLiteral("   and ES.Articulo = St.CodigoStocks"),
        QStringLiteral("   and Ar.CodigoArticulos = St.CodigoStocks"),
        QStringLiteral("   and St.Periodo = :InPeriodo")};
    const bool produccion = ModoProduccion();
    const bool presupuesto = Entre(tipo, {T::Presupuesto, T::Proforma});
    bool ventas = false, material = false, operacion = false;
    if (produccion && !segundoNivel) {
        if (presupuesto) {
            sql << QStringLiteral("   and (     Ar.TipoPro = :InVentas") << QStringLiteral("          or Es.Facturable = 'Si' )");
            ventas = true;
        } else if (tipo == T::PedidoMolde) {
            sql << QStringLiteral("   and (     Ar.TipoPro = :InMaterial")
                << QStringLiteral("          or Ar.TipoPro = :InOperacion )");
            material = operacion = true;
        }
    } else if (produccion) {
        if (presupuesto) {
            sql << QStringLiteral("   and TrimM( Ar.TipoPro ) <> :InOperacion") << QStringLiteral("   and TrimM( Ar.TipoPro ) <> :InVentas");
            ventas = operacion = true;
        } else if (tipo == T::PedidoMolde) {
            sql << QStringLiteral("   and TrimM( Ar.TipoPro ) <> :InVentas");
            ventas = true;
        }
    }
    // Without production the bills carry no language: every component takes part.
    const bool conIdioma = produccion && presupuesto;
    if (conIdioma) sql << QStringLiteral("   and z(ES.Idioma) = :InIdioma");
    sql << (Entre(tipo, {T::ModeloMolde, T::PedidoMolde}) ? QStringLiteral(" order by AR.TipoPro, ES.Primario")
                                                          : QStringLiteral(" order by ES.Primario"));

    fb::Statement q(&factu_.DataFactu, &t);
    q.setSql(sql);
    q.param(QStringLiteral("InProducto")).setString(producto);
    q.param(QStringLiteral("InPeriodo")).setString(TAp().Periodo);
    if (ventas) q.param(QStringLiteral("InVentas")).setString(QString(op.TipoArticuloVentasFA).trimmed());
    if (material) q.param(QStringLiteral("InMaterial")).setString(QString(op.TipoArticuloMaterialFA).trimmed());
    if (operacion) q.param(QStringLiteral("InOperacion")).setString(QString(op.TipoArticuloOperacionFA).trimmed());
    if (conIdioma) q.param(QStringLiteral("InIdioma")).setInteger(idioma == 1 || idioma == 2 ? idioma : 0);
    std::vector<TComponenteDesarrollo> filas;
    const auto s = [&q](int i) { return q.field(i).isNull() ? QString() : q.field(i).asString(); };
    for (q.execQuery(); !q.eof(); q.next()) {
        TComponenteDesarrollo c;
        c.Articulo = s(0).trimmed();
        c.Denominacion = s(1);
        c.Unidades = q.field(2).isNull() ? 0 : q.field(2).asDouble();
        c.Linea = s(3).trimmed();
        c.Visible = s(4).trimmed();
        c.ManoObra = s(5);
        c.MaquinaPro = s(6).trimmed();
        c.PrecioUltimaC = q.field(7).isNull() ? 0 : q.field(7).asDouble();
        c.Tipo = s(9);
        c.Medidas = s(10);
        c.Observaciones = s(11);
        c.Facturable = s(12).trimmed();
        c.Iva = FuncionesTexto::TextoToReal(s(13));
        filas.push_back(c);
    }
    q.close();
    return filas;
}

void DesarrolloProductos::PonUnidades(const QString& articulo, double unidades, TTipoPedido tipo) {
    fb::DataSet& ds = pedidos_.FLinPedidosVentas;
    const double veces = unidades * Multiplicador;
    if (tipo == TTipoPedido::PedidoMolde) {
        // The preparation is done once, whatever the units ordered.
        const bool preparacion = articulo == QString(OpModulos().ArticuloPreparacionFA).trimmed();
        Pon(ds, "UNIDADES", fb::Value(preparacion ? unidades : veces));
        return;
    }
    if (UnidadesPresupuesto(tipo)) Pon(ds, "UNIDADESPRESUPUESTO", fb::Value(veces));
    // A quote's budget units are worked out from its units when the line is saved.
    if (Unidades(tipo) || tipo == TTipoPedido::PresupuestoModelo) Pon(ds, "UNIDADES", fb::Value(veces));
}

void DesarrolloProductos::PonIva(double iva) {
    fb::DataSet& ds = pedidos_.FLinPedidosVentas;
    if (tipoIvaCliente_ == QLatin1String("Ex")) {
        Pon(ds, "IVA", fb::Value(0.0));
        Pon(ds, "TIPOIVA", fb::Value(QStringLiteral("0")));
        return;
    }
    if (tipoIvaCliente_ == QLatin1String("Rd")) iva = precios_.Tipos().Iva[0];
    Pon(ds, "IVA", fb::Value(iva));
    Pon(ds, "TIPOIVA", fb::Value(ReglasLineasPedidos::ClaseIva(iva, precios_.Tipos(), QString())));
}

void DesarrolloProductos::AnadeComponente(fb::Transaction& t, const TComponenteDesarrollo& c, TTipoPedido tipo,
                                          Precio precio) {
    using T = TTipoPedido;
    fb::DataSet& ds = pedidos_.FLinPedidosVentas;
    const fb::Value documento = pedidos_.FCabPedidosVentas.fieldByName(QStringLiteral("DOCUMENTO")).value();
    ds.append();
    Pon(ds, "DOCUMENTO", documento);
    Pon(ds, "ARTICULO", fb::Value(c.Articulo));
    Pon(ds, "DENOMINACION", fb::Value(c.Denominacion.left(60)));
    Pon(ds, "TIPO", fb::Value(c.Tipo.left(30)));
    Pon(ds, "MEDIDAS", fb::Value(c.Medidas));
    Pon(ds, "OBSERVACIONES", fb::Value(c.Observaciones));
    Pon(ds, "FACTURABLE", fb::Value(c.Facturable));
    Pon(ds, "VISIBLE", fb::Value(c.Visible));
    if (Entre(tipo, {T::Modelo, T::PresupuestoModelo})) Pon(ds, "INCLUIDO", fb::Value(incluido_));
    if (ModoProduccion() || tipo == T::OrdenProduccion) Pon(ds, "TEXTO", fb::Value(c.Denominacion));
    if (tipo == T::OrdenProduccion) Pon(ds, "MANOOBRA", fb::Value(c.ManoObra));
    PonUnidades(c.Articulo, c.Unidades, tipo);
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
    if (precio == Precio::TarifaLinea && precioLinea_ == 0) {
        TLineaPedidoVentas l = TLineaPedidoVentas::DeConjunto(ds);
        if (precios_.PonPrecioTarifaComponente(l, c.Articulo, tarifa_)) l.AlConjunto(ds);
    }
    // The customer's VAT type has the last word over the article's rate.
    PonIva(c.Iva);
    Pon(ds, "PRIMARIO", fb::Value(filas::NuevaClave(t, pedidos_.SPNuevaLinPedidosVentas)));
    pedidos_.CalculaLineaPedidoVentas();
    ds.post();
}

double DesarrolloProductos::TarifaArticulo(fb::Transaction& t, const QString& articulo, int n) {
    fb::Statement q(&factu_.DataFactu, &t);
    q.setSql(QStringList{
        QStringLiteral("select Tarifa1, Tarifa2, Tarifa3, Tarifa4, Tarifa5, Tarifa6, Tarifa7, Tarifa8 from Articulos"),
        QStringLiteral(" where CodigoArticulos = :InCodigoArticulos")});
    q.param(QStringLiteral("InCodigoArticulos")).setString(articulo);
    q.execQuery();
    const double precio = q.eof() || q.field(n - 1).isNull() ? 0 : q.field(n - 1).asDouble();
    q.close();
    return precio;
}

int DesarrolloProductos::DesarrollaProducto(fb::Transaction& t, TTipoPedido tipo, int idiomaCliente) {
    using T = TTipoPedido;
    fb::DataSet& ds = pedidos_.FLinPedidosVentas;
    const OpcionesModulos& op = OpModulos();
    tipoIvaCliente_ = TipoIvaCliente(t);
    tarifa_ = FuncionesTexto::TextoToEntero(Texto(ds, "TARIFA"));
    precioLinea_ = Numero(ds, "PRECIO");
    incluido_ = Texto(ds, "INCLUIDO");

    QString producto = tipo == T::PresupuestoModelo ? Texto(ds, "PRODUCTO") : Texto(ds, "ARTICULO");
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
    for (const TComponenteDesarrollo& c : Componentes(t, producto, tipo, idiomaCliente, false)) {
        AnadeComponente(t, c, tipo, Precio::TarifaLinea);
        ++lineas;
    }

    if (tipo == T::PedidoMolde) {
        const fb::DataSet& cab = pedidos_.FCabPedidosVentas;
        QString texto1 = Texto(cab, "TEXTO1"), formato = Texto(cab, "FORMATO");
        if (texto1.isEmpty() || formato.isEmpty()) {
            fb::Statement q(&factu_.DataFactu, &t);
            q.setSql(QStringList{QStringLiteral("select FormatoPro, Denominacion from Articulos"),
                                 QStringLiteral(" where CodigoArticulos = :InCodigoArticulos")});
            q.param(QStringLiteral("InCodigoArticulos")).setString(producto);
            q.execQuery();
            if (!q.eof()) {
                if (texto1.isEmpty()) texto1 = q.field(1).asString();
                if (formato.isEmpty()) formato = q.field(0).asString();
            }
            q.close();
            fb::Statement u(&factu_.DataFactu, &t);
            u.setSql(QStringLiteral("update CabPedidosVentas set Texto1 = :InTexto1, Formato = :InFormato "
                                    "where Documento = :InDocumento"));
            u.param(QStringLiteral("InTexto1")).setString(texto1);
            u.param(QStringLiteral("InFormato")).setString(formato);
            u.param(QStringLiteral("InDocumento")).setValue(cab.fieldByName(QStringLiteral("DOCUMENTO")).value());
            u.execQuery();
            u.close();
        }
    }
    return lineas;
}

int DesarrolloProductos::DesarrollaSubproductos(fb::Transaction& t, TTipoPedido tipo, int idiomaCliente) {
    using T = TTipoPedido;
    fb::DataSet& ds = pedidos_.FLinPedidosVentas;
    tipoIvaCliente_ = TipoIvaCliente(t);
    if (Partida.isEmpty()) return 0;
    const fb::Value documento = pedidos_.FCabPedidosVentas.fieldByName(QStringLiteral("DOCUMENTO")).value();
    int lineas = 0;
    for (const TComponenteDesarrollo& e : Componentes(t, Partida, tipo, idiomaCliente, true)) {
        QString denominacion, esProducto;
        {
            fb::Statement q(&factu_.DataFactu, &t);
            q.setSql(QStringList{QStringLiteral("select Denominacion, Producto from Articulos"),
                                 QStringLiteral(" where CodigoArticulos = :InCodigoArticulos")});
            q.param(QStringLiteral("InCodigoArticulos")).setString(e.Articulo);
            q.execQuery();
            if (!q.eof()) {
                denominacion = q.field(0).asString();
                esProducto = q.field(1).asString().trimmed();
            }
            q.close();
        }
        ds.append();
        Pon(ds, "DOCUMENTO", documento);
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
        Pon(ds, "PRIMARIO", fb::Value(filas::NuevaClave(t, pedidos_.SPNuevaLinPedidosVentas)));
        pedidos_.CalculaLineaPedidoVentas();
        ds.post();
        ++lineas;
        for (const TComponenteDesarrollo& c : Componentes(t, e.Articulo, tipo, idiomaCliente, false)) {
            AnadeComponente(t, c, tipo, Precio::Tarifa1);
            ++lineas;
        }
    }
    return lineas;
}

}  // namespace pedidos
