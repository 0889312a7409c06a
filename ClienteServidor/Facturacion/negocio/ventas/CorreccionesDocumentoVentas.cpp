#include "ClienteServidor/Facturacion/negocio/ventas/CorreccionesDocumentoVentas.h"

#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/Transaction.h"

namespace CorreccionesDocumentoVentas {

TOrigen LeeOrigen(fb::Transaction& t, qint32 Referencia, const fb::Value& FechaFra) {
    fb::Attachment* db = t.database();
    TOrigen o;
    double pedido = 0;
    {
        fb::Statement q(db, &t);
        q.setSql(QStringList{QStringLiteral("select Documento from CabPedidosVentas"),
                             QStringLiteral("where ReferenciaCliente = :InReferenciaCliente")});
        q.param(QStringLiteral("InReferenciaCliente")).setInteger(Referencia);
        q.execQuery();
        if (!q.eof()) pedido = q.field(0).asDouble();
        q.close();
    }
    {
        fb::Statement q(db, &t);
        q.setSql(QStringList{QStringLiteral("select * from LinPedidosVentas"),
                             QStringLiteral("where Documento = :InDocumento"), QStringLiteral("order by Primario")});
        q.param(QStringLiteral("InDocumento")).setDouble(pedido);
        for (q.execQuery(); !q.eof(); q.next()) {
            TLineaPedido l;
            l.Articulo = q.field(QStringLiteral("Articulo")).asString();
            l.Denominacion = q.field(QStringLiteral("Denominacion")).asString();
            l.Texto = q.field(QStringLiteral("Texto")).asString();
            l.TipoIva = q.field(QStringLiteral("TipoIva")).asString();
            l.Precio = q.field(QStringLiteral("Precio"));
            l.Descuento = q.field(QStringLiteral("Descuento"));
            l.Iva = q.field(QStringLiteral("Iva"));
            o.Lineas.push_back(l);
        }
        q.close();
    }
    {
        fb::Statement q(db, &t);
        q.setSql(QStringList{
            QStringLiteral("select sum( TV.base2 ) as Base2, Sum( TV.Base1 ) as Base1 from CabVentas CV, TotVentas TV"),
            QStringLiteral("where TV.Documento = CV.Documento"), QStringLiteral("  and CV.ReferenciaCliente = :InReferencia"),
            QStringLiteral("  and CV.FechaFra < :InFechaFra")});
        q.param(QStringLiteral("InReferencia")).setInteger(Referencia);
        q.param(QStringLiteral("InFechaFra")).setValue(FechaFra);
        q.execQuery();
        if (!q.eof()) {
            o.Base2 = q.field(0).asDouble();
            o.Base1 = q.field(1).asDouble();
        }
        q.close();
    }
    return o;
}

void EnlazaOrden(fb::Transaction& t, const QString& Orden, const QString& Factura) {
    fb::Statement u(t.database(), &t);
    u.setSql(QStringList{QStringLiteral("update CabPedidosVentas"), QStringLiteral("   set Factura = :InFactura"),
                         QStringLiteral(" where Orden = :InOrden")});
    u.param(QStringLiteral("InFactura")).setString(Factura);
    u.param(QStringLiteral("InOrden")).setString(Orden);
    u.execQuery();
}

}  // namespace CorreccionesDocumentoVentas
