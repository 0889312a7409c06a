/*
 * Fills the invoice on screen with the lines of its customer reference's order, then discounts
 * what earlier invoices of that reference already billed. LeeOrigen reads the order number, its
 * lines, and the earlier bases in the transaction it is given. FacturaOrigen calls it inside
 * ventas::EnTramo, using the lines dataset's own transaction, and appends, calculates and posts
 * each line there. EnlazaOrden writes an invoice number onto an order.
 */
#include "ClienteServidor/Facturacion/negocio/ventas/CorreccionesDocumentoVentas.h"

#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/negocio/ventas/DocumentosVentas.h"
#include "ClienteServidor/Facturacion/negocio/ventas/TramoVentas.h"
#include "IBObjetos/db/DataSet.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/Transaction.h"

namespace CorreccionesDocumentoVentas {

TOrigen LeeOrigen(fb::Transaction& t, qint32 Referencia, const fb::Value& FechaFra) {
    fb::Attachment* db = t.database();
    TOrigen o;
    // With no order for the reference, pedido stays 0 and the lines query runs for Documento 0.
    // When several orders match, only the first row read is used.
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
        // Only invoices of the reference dated strictly before this one's FechaFra are summed, so
        // the current invoice is not counted in its own discount.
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
    // Every order row with that Orden gets the invoice number.
    u.setSql(QStringList{QStringLiteral("update CabPedidosVentas"), QStringLiteral("   set Factura = :InFactura"),
                         QStringLiteral(" where Orden = :InOrden")});
    u.param(QStringLiteral("InFactura")).setString(Factura);
    u.param(QStringLiteral("InOrden")).setString(Orden);
    u.execQuery();
}

namespace {

// A column the dataset lacks is skipped without error, so the remaining fields are still set.
void Pon(fb::DataSet& ds, const char* campo, const fb::Value& v) {
    if (fb::Field* f = ds.findField(QLatin1String(campo))) f->setValue(v);
}

}  // namespace

int FacturaOrigen(TDMFactu& f, const TFacturaOrigen& Datos) {
    fb::DataSet& cab = f.FCabVentas;
    // Without a header on screen nothing can be added, and the call throws instead of returning 0.
    if (!cab.active() || cab.isEmpty()) throw fb::Error(QStringLiteral("No hay documento en pantalla"));
    const qint32 referencia = cab.fieldByName(QStringLiteral("ReferenciaCliente")).asInteger();
    // An invoice without a customer reference adds nothing and returns 0.
    if (referencia == 0) return 0;
    const fb::Value fechaFra = cab.fieldByName(QStringLiteral("FechaFra")).value();
    fb::DataSet& lin = f.FLinVentas;
    int anadidas = 0;
    ventas::EnTramo(lin, [&] {
        // The order of the reference and its lines, read before any line is appended.
        const TOrigen origen = LeeOrigen(*lin.transaction(), referencia, fechaFra);

        // The key is taken before append, and Primario and Periodo are set first on each new line.
        const auto nueva = [&] {
            const double clave = DocumentosVentas::DelPrograma().NuevaClaveLinea();
            lin.append();
            Pon(lin, "PRIMARIO", fb::Value(clave));
            Pon(lin, "PERIODO", fb::Value(Datos.Periodo));
        };
        // CalculaLineaVentas runs before post, so the line is stored with its computed values;
        // anadidas counts each posted line.
        const auto graba = [&] {
            f.CalculaLineaVentas(lin);
            lin.post();
            ++anadidas;
        };
        for (const TLineaPedido& l : origen.Lineas) {
            nueva();
            Pon(lin, "ARTICULO", fb::Value(l.Articulo));
            Pon(lin, "DENOMINACION", fb::Value(l.Denominacion));
            Pon(lin, "TEXTO", fb::Value(l.Texto));
            Pon(lin, "PRECIO", l.Precio);
            Pon(lin, "DESCUENTO", l.Descuento);
            Pon(lin, "IVA", l.Iva);
            Pon(lin, "TIPOIVA", fb::Value(l.TipoIva));
            graba();
        }
        // The discount line uses the certification article, or "$" when none is set.
        const QString articulo = Datos.ArticuloCertificacion.trimmed().isEmpty()
                                     ? QStringLiteral("$")
                                     : Datos.ArticuloCertificacion.trimmed();
        // A zero base adds nothing. Otherwise it adds two "$" lines with an empty name, then one
        // line of -1 units priced at the base. For example, Base2 1000 gives a -1 × 1000 line
        // carrying Datos.Iva2 and type "2".
        const auto descuenta = [&](double base, double iva, const QString& tipo) {
            if (base == 0) return;
            for (int i = 0; i < 2; ++i) {
                nueva();
                Pon(lin, "ARTICULO", fb::Value(QStringLiteral("$")));
                Pon(lin, "DENOMINACION", fb::Value(QString()));
                graba();
            }
            nueva();
            Pon(lin, "ARTICULO", fb::Value(articulo));
            Pon(lin, "DENOMINACION", fb::Value(QStringLiteral("Facturado a Origen")));
            Pon(lin, "UNIDADES", fb::Value(-1.0));
            Pon(lin, "PRECIO", fb::Value(base));
            Pon(lin, "IVA", fb::Value(iva));
            Pon(lin, "TIPOIVA", fb::Value(tipo));
            graba();
        };
        descuenta(origen.Base2, Datos.Iva2, QStringLiteral("2"));
        descuenta(origen.Base1, Datos.Iva1, QStringLiteral("1"));
    });
    // The count includes the spacer lines. An order of 3 lines with only Base2 non-zero returns 3
    // + 3 = 6.
    return anadidas;
}

}  // namespace CorreccionesDocumentoVentas
