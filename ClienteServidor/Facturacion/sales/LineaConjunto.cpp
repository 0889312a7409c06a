// A sales line between the lines dataset and the plain values the rules work on.
#include "ClienteServidor/Facturacion/sales/LineaConjunto.h"

#include "ClienteServidor/Facturacion/sales/ReglasLineasVentas.h"
#include "IBObjetos/db/DataSet.h"

namespace ventas {

// Each reader leaves v unchanged when the dataset lacks the column, so the line keeps its default
// value for it.
void LeeCampo(const fb::DataSet& ds, const char* campo, QString& v) {
    if (const fb::Field* f = ds.findField(QLatin1String(campo))) v = f->asString();
}
void LeeCampo(const fb::DataSet& ds, const char* campo, double& v) {
    if (const fb::Field* f = ds.findField(QLatin1String(campo))) v = f->asFloat();
}
void LeeCampo(const fb::DataSet& ds, const char* campo, qint32& v) {
    if (const fb::Field* f = ds.findField(QLatin1String(campo))) v = f->asInteger();
}
void EscribeCampo(fb::DataSet& ds, const char* campo, const QString& v) {
    // Writes only on a real change, so an unchanged value does not mark the row modified.
    if (fb::Field* f = ds.findField(QLatin1String(campo)); f && f->asString() != v) f->setString(v);
}
void EscribeCampo(fb::DataSet& ds, const char* campo, double v) {
    fb::Field* f = ds.findField(QLatin1String(campo));
    // For example, a null field with v 0 writes nothing, a null field with v 2.5 writes 2.5, and a
    // field holding 2.5 with v 2.5 writes nothing.
    if (!f || (f->isNull() ? v == 0 : f->asFloat() == v)) return;
    f->setFloat(v);
}

namespace {

// The columns of both directions, so that reading and writing never drift apart.
template <typename DS, typename L, typename F>
void Recorre(DS& ds, L& l, F&& f) {
    f(ds, "ARTICULO", l.Articulo);
    f(ds, "DENOMINACION", l.Denominacion);
    f(ds, "TEXTO", l.Texto);
    f(ds, "VISIBLE", l.Visible);
    f(ds, "CONTRAPARTIDA", l.Contrapartida);
    f(ds, "TARIFA", l.Tarifa);
    f(ds, "PRECIO", l.Precio);
    f(ds, "DESCUENTO", l.Descuento);
    f(ds, "TIPOIVA", l.TipoIva);
    f(ds, "TANTORETENCION", l.TantoRetencion);
    f(ds, "CANON", l.Canon);
    f(ds, "ULTIMACOMPRA", l.UltimaCompra);
    f(ds, "FACTOR", l.Factor);
    f(ds, "UNIDADES", l.Unidades);
    f(ds, "TOTALUNIDADES", l.TotalUnidades);
    f(ds, "METROSCUADRADOS", l.MetrosCuadrados);
    f(ds, "CAJAS", l.Cajas);
    f(ds, "PIEZAS", l.Piezas);
    f(ds, "PALETS", l.Palets);
    f(ds, "PESO", l.Peso);
    f(ds, "LOTE", l.Lote);
    f(ds, "REGISTRO", l.Registro);
    f(ds, "VEHICULO", l.Vehiculo);
    f(ds, "IMPORTE", l.Importe);
    f(ds, "PRECIOA", l.PrecioA);
    f(ds, "PRECIOB", l.PrecioB);
    f(ds, "PRECIODIVISA", l.PrecioDivisa);
    f(ds, "PRECIOPORTE", l.PrecioPorte);
    f(ds, "PRECIOIVAINCLUIDO", l.PrecioIvaIncluido);
    f(ds, "PRECIOCONIVA", l.PrecioConIva);
    f(ds, "DTOCASCADA1", l.DtoCascada[0]);
    f(ds, "DTOCASCADA2", l.DtoCascada[1]);
    f(ds, "DTOCASCADA3", l.DtoCascada[2]);
    f(ds, "DTOCASCADA4", l.DtoCascada[3]);
    f(ds, "DTOCASCADA5", l.DtoCascada[4]);
    f(ds, "TALLA", l.Talla);
    f(ds, "COLOR", l.Color);
    f(ds, "TONO", l.Tono);
    f(ds, "PARTIDA", l.Partida);
    f(ds, "REFERENCIA", l.Referencia);
    f(ds, "UNIDADESA", l.UnidadesA);
    f(ds, "UNIDADESB", l.UnidadesB);
    f(ds, "UNIDADESC", l.UnidadesC);
    f(ds, "FECHALOTE", l.FechaLote);
}

}  // namespace

// Builds a line from the current row: every shared column through Recorre, then IVA only when not
// null, so a null IVA leaves Iva unset. Operator, supplier and key are read apart.
TLineaVentas TLineaVentas::DeConjunto(const fb::DataSet& ds) {
    TLineaVentas l;
    Recorre(ds, l, [](const fb::DataSet& d, const char* c, auto& v) { LeeCampo(d, c, v); });
    if (const fb::Field* f = ds.findField(QStringLiteral("IVA")); f && !f->isNull()) l.Iva = f->asFloat();
    LeeCampo(ds, "OPERARIO", l.Operario);
    LeeCampo(ds, "PROVEEDOR", l.Proveedor);
    LeeCampo(ds, "PRIMARIO", l.Primario);  // the key is given by the post, never written back from here
    return l;
}

void TLineaVentas::AlConjunto(fb::DataSet& ds) const {
    TLineaVentas l = *this;
    Recorre(ds, l, [](fb::DataSet& d, const char* c, const auto& v) { EscribeCampo(d, c, v); });
    if (fb::Field* f = ds.findField(QStringLiteral("IVA"))) {
        // An unset Iva clears a non-null field. A set one is written only when the field is null
        // or differs, keeping the write-on-change rule for this optional value.
        if (!Iva) {
            if (!f->isNull()) f->clear();
        } else if (f->isNull() || f->asFloat() != *Iva) {
            f->setFloat(*Iva);
        }
    }
    // Operator and supplier follow the same write-on-change test outside Recorre, and Primario is
    // not written.
    if (fb::Field* f = ds.findField(QStringLiteral("OPERARIO")); f && f->asInteger() != Operario) f->setInteger(Operario);
    if (fb::Field* f = ds.findField(QStringLiteral("PROVEEDOR")); f && f->asInteger() != Proveedor)
        f->setInteger(Proveedor);
}

}  // namespace ventas
