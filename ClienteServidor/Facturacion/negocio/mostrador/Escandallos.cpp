/*
 * Reads a product's bill of materials and writes one work line per component. Lee joins each kit
 * row to its article and keeps the article's VAT, eight tariff prices and eight discounts, ordered
 * by the kit row's key. EsProducto checks the article's Producto flag in its own read-only
 * transaction. Desarrolla reads the kit and inserts every component line in one guarded
 * transaction, committed only after the last insert.
 */
#include "ClienteServidor/Facturacion/negocio/mostrador/Escandallos.h"

#include <QStringList>
#include <cmath>
#include <vector>

#include "ClienteServidor/Facturacion/negocio/comun/ColumnasConsulta.h"
#include "ClienteServidor/Facturacion/negocio/comun/TransaccionLectura.h"
#include "ClienteServidor/Facturacion/negocio/mostrador/EscrituraTicket.h"
#include "ClienteServidor/Facturacion/negocio/mostrador/LineaTicket.h"
#include "ClienteServidor/Facturacion/negocio/mostrador/LineaTrabajoTicket.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace Escandallos {

namespace {

// Tarifa and Dto are indexed from 0 for tariff 1, so tariff 3 reads Tarifa[2] and Dto[2].
struct Componente {
    QString Articulo, Denominacion;
    double Unidades = 0, Iva = 0;
    double Tarifa[8] = {}, Dto[8] = {};
};

std::vector<Componente> Lee(fb::Transaction& t, const QString& Producto) {
    fb::Statement s(t.database(), &t);
    // Lee reads fields by position: tariffs from 5 to 12 and discounts from 13 to 20. The select
    // list must keep this order.
    s.setSql(QStringList{
        QStringLiteral("select Es.Articulo, Es.Denominacion, ES.Unidades, ES.Visible, Ar.Iva, "),
        QStringLiteral(
            "Ar.Tarifa1, Ar.Tarifa2, Ar.Tarifa3, Ar.Tarifa4, Ar.Tarifa5, Ar.Tarifa6, Ar.Tarifa7, Ar.Tarifa8,"),
        QStringLiteral("Ar.Dto1, Ar.Dto2, Ar.Dto3, Ar.Dto4, Ar.Dto5, Ar.Dto6, Ar.Dto7, Ar.Dto8"),
        QStringLiteral("from Escandallos ES, Articulos AR"), QStringLiteral("where ES.Producto = :InProducto"),
        QStringLiteral("and Es.Articulo = Ar.CodigoArticulos"), QStringLiteral("order by ES.Primario")});
    s.param(QStringLiteral("InProducto")).setString(Producto.trimmed());
    std::vector<Componente> r;
    for (s.execQuery(); !s.eof(); s.next()) {
        Componente c;
        c.Articulo = s.field(0).asString().trimmed();
        c.Denominacion = s.field(1).asString().trimmed();
        c.Unidades = filas::Numero(s, 2);
        c.Iva = filas::Numero(s, 4);
        for (int i = 0; i < 8; ++i) {
            c.Tarifa[i] = filas::Numero(s, 5 + i);
            c.Dto[i] = filas::Numero(s, 13 + i);
        }
        r.push_back(c);
    }
    s.close();
    return r;
}

}  // namespace

bool EsProducto(fb::Attachment& db, const QString& Articulo) {
    fb::TransactionGuard t(db, negocio::kSoloLectura);
    fb::Statement s(&db, &t.transaction());
    s.setSql(QStringList{QStringLiteral("select TrimM( Producto ) from Articulos"),
                         QStringLiteral(" where CodigoArticulos = :InCodigoArticulos")});
    s.param(QStringLiteral("InCodigoArticulos")).setString(Articulo.trimmed());
    s.execQuery();
    // An article with no row counts as not a product. The trimmed flag must equal "Si" exactly.
    const bool producto = !s.eof() && s.field(0).asString() == QLatin1String("Si");
    s.close();
    t.commit();
    return producto;
}

int Desarrolla(fb::Attachment& db, const TIdentidadTicket& Id, const TLineaTicket& Linea, const QString& Producto,
               const TPrecioComponentes& Precios) {
    // The product's tariff and units are whole numbers; a product without price nor tariff takes tariff 1.
    const bool conPrecio = Linea.Precio != 0;
    int tarifa = Linea.NumeroTarifa();
    // Product units are rounded to the nearest whole number. For example, 2.6 becomes 3, so a
    // component of 0.5 units per product is written with 1.5.
    const double unidades = double(std::lround(Linea.Unidades));
    if (!conPrecio && tarifa == 0) tarifa = 1;

    // Every key drawn, read and insert goes through this one transaction, which is committed only
    // after the last component line.
    fb::TransactionGuard g(db);
    fb::Transaction& t = g.transaction();
    const std::vector<Componente> componentes = Lee(t, Producto);
    LineasTrabajo::Escritor escritor(t);
    for (const Componente& c : componentes) {
        TLineaTicket l;
        l.Primario = EscrituraTicket::NuevaClaveTicket(t);
        l.Articulo = c.Articulo;
        l.Denominacion = c.Denominacion.left(50);
        l.Tarifa = QString::number(tarifa);
        l.Unidades = c.Unidades * unidades;
        // A priced product leaves each component's Precio and Descuento at their defaults, so the
        // charge stays on the product line. A tariff outside 1 to 8 also leaves them unset.
        if (!conPrecio && tarifa >= 1 && tarifa <= 8) {
            l.Precio = c.Tarifa[tarifa - 1];
            l.Descuento = c.Dto[tarifa - 1];
        }
        l.Iva = c.Iva;
        l.TipoIva = LineaTicket::TipoIva(l.Iva, Precios.Iva, QString());
        // With VAT-included tariffs, the price is turned into a net price at Precios.Decimales.
        // Otherwise the line's amounts are worked out from the price as it stands.
        if (Precios.IvaIncluido)
            LineaTicket::PrecioSinIva(l, l.Precio, Precios.Decimales, Precios.Iva);
        else
            LineaTicket::CalculaLinea(l);
        TLineaTrabajo w;
        w.Primario = l.Primario;
        w.Documento = double(Id.DocumentoActual);
        // The work line's article is cut to 20 characters; the denomination was already cut to 50.
        w.Articulo = l.Articulo.left(20);
        w.Denominacion = l.Denominacion;
        w.Tarifa = l.Tarifa;
        w.Unidades = l.Unidades;
        w.Precio = l.Precio;
        w.Descuento = l.Descuento;
        w.Iva = l.Iva;
        if (!l.TipoIva.isEmpty()) w.TipoIva = l.TipoIva;
        LineasTrabajo::PonImportes(w, l);
        w.PrecioIvaIncluido = l.PrecioIvaIncluido;
        // The kit's lines stay with the product's table, till and account, or the ticket would not show them.
        w.Mesa = Linea.Mesa;
        w.Caja = Linea.Caja != 0 ? Linea.Caja : Id.Caja;
        w.Cuenta = Linea.Cuenta;
        escritor.Inserta(w);
    }
    g.commit();
    // The count is the number of kit rows read. A product without components writes nothing,
    // commits, and gives 0.
    return int(componentes.size());
}

}  // namespace Escandallos
