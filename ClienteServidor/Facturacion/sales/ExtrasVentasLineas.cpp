// The line extras of a sales document: text-only lines from the text window and the withholding of
// every line.
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/negocio/ventas/DocumentosVentas.h"
#include "ClienteServidor/Facturacion/sales/ComandosLineasVentas.h"
#include "ClienteServidor/Facturacion/sales/ExtrasVentas.h"
#include "ClienteServidor/Facturacion/sales/ExtrasVentasTramo.h"
#include "ClienteServidor/Facturacion/sales/ReglasLineasVentas.h"
#include "IBObjetos/db/DataSet.h"

namespace ventas {

void ExtrasVentas::AnadeTextos(const QStringList& textos, const QString& periodo,
                               const std::function<void(TLineaVentas&)>& carga) {
    if (textos.isEmpty()) return;
    fb::DataSet& ds = f_.FLinVentas;
    EnTramo(ds, [&] {
        for (const QString& texto : textos) {
            const double clave = DocumentosVentas::DelPrograma().NuevaClaveLinea();
            ds.append();
            TLineaVentas l;
            l.Articulo = QStringLiteral("$");
            l.Texto = texto;
            if (carga) carga(l);
            // A text line is priced by nobody: what the article load gave stays, but not over these.
            l.Articulo = QStringLiteral("$");
            l.Texto = texto;
            l.Unidades = 0;
            l.Precio = 0;
            l.AlConjunto(ds);
            // Zero, not empty: the line is counted and printed as a line of nothing.
            ds.fieldByName(QStringLiteral("UNIDADES")).setFloat(0);
            ds.fieldByName(QStringLiteral("PRECIO")).setFloat(0);
            ds.fieldByName(QStringLiteral("PRIMARIO")).setFloat(clave);
            ds.fieldByName(QStringLiteral("PERIODO")).setString(periodo);
            ds.post();
        }
    });
}

void ExtrasVentas::AplicaRetencion(double profesionales, double alquileres) {
    fb::DataSet& ds = f_.FLinVentas;
    if (!ds.active() || ds.isEmpty()) return;
    EnTramo(ds, [&] {
        ds.first();
        while (!ds.eof()) {
            ds.edit();
            const bool alquiler =
                ds.fieldByName(QStringLiteral("Denominacion")).asString().toUpper().contains(QLatin1String("ALQUILER"));
            ds.fieldByName(QStringLiteral("TantoRetencion")).setFloat(alquiler ? alquileres : profesionales);
            // The calculation works on the line being edited, so it runs before the post.
            f_.CalculaLineaVentas(ds);
            ds.post();
            ds.next();
        }
    });
}

}  // namespace ventas
