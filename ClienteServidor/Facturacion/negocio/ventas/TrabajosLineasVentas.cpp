/*
 * Pastes clipboard rows as new sales lines, and sets one discount on every line. Each job runs its
 * whole loop inside one call to the sales service's CambiaLineas, so the batch is written as a
 * unit. Every line is recomputed with CalculaLineaVentas before it is posted.
 */
#include "ClienteServidor/Facturacion/negocio/ventas/TrabajosLineasVentas.h"

#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/negocio/ventas/DocumentosVentas.h"
#include "IBObjetos/core/FilasPortapapeles.h"
#include "IBObjetos/db/DataSet.h"
#include "IBObjetos/db/Error.h"

namespace {

const QString kNoCorresponde =
    QStringLiteral("Las Lineas alojadas en el Portapapeles no corresponden a esta Tabla, no se ha Pegado ninguna ...");

// A numeric field of the current row. It gives 0 when the dataset is closed or empty, or has no
// such field.
double Numero(const fb::DataSet& ds, const char* campo) {
    const fb::Field* f = ds.active() && !ds.isEmpty() ? ds.findField(QLatin1String(campo)) : nullptr;
    return f ? f->asFloat() : 0;
}

// Only stored, non-calculated data fields take a pasted value; the others keep what append gave
// them.
bool Escribible(const fb::Field& f) { return f.kind() == fb::FieldKind::Data && !f.isCalculated(); }

}  // namespace

namespace ventas {

int PegaFilas(TDMFactu& f, fb::DataSet& lineas, const QStringList& filas, const QString& periodo) {
    const int campos = lineas.fieldCount();
    QList<QStringList> partes;
    for (const QString& fila : filas) {
        partes << FilasPortapapeles::Separa(fila);
        // Every row is split and checked before CambiaLineas starts, so a row of another layout
        // fails before any line is appended.
        if (partes.last().size() != campos) throw fb::Error(kNoCorresponde);
    }
    // The header's DOCUMENTO is read once, before the loop, and shared by every pasted line.
    const fb::Value documento = f.FCabVentas.fieldByName(QStringLiteral("DOCUMENTO")).value();
    DocumentosVentas::DelPrograma().CambiaLineas(lineas, [&](fb::Transaction&) {
        for (const QStringList& p : partes) {
            lineas.append();
            for (int i = 0; i < campos; ++i) {
                fb::Field& c = lineas.field(i);
                if (!Escribible(c)) continue;
                // An empty pasted part clears the field to null instead of storing an empty
                // string.
                if (p[i].isEmpty()) c.clear();
                else c.setString(p[i]);
            }
            // The key, DOCUMENTO and PERIODO are set after the copy, so they replace whatever the
            // copied row carried.
            lineas.fieldByName(QStringLiteral("PRIMARIO")).setFloat(DocumentosVentas::DelPrograma().NuevaClaveLinea());
            lineas.fieldByName(QStringLiteral("DOCUMENTO")).setValue(documento);
            lineas.fieldByName(QStringLiteral("PERIODO")).setString(periodo);
            f.CalculaLineaVentas(lineas);
            lineas.post();
        }
    });
    return static_cast<int>(partes.size());
}

void DescuentoTodasLineas(TDMFactu& f, fb::DataSet& lineas, double descuento) {
    // The current line's PRIMARIO is taken before the loop moves the cursor, and it is handed to
    // CambiaLineas as its third argument.
    const double vuelta = Numero(lineas, "PRIMARIO");
    DocumentosVentas::DelPrograma().CambiaLineas(
        lineas,
        [&](fb::Transaction&) {
            for (lineas.first(); !lineas.eof(); lineas.next()) {
                lineas.edit();
                lineas.fieldByName(QStringLiteral("DESCUENTO")).setFloat(descuento);
                f.CalculaLineaVentas(lineas);
                lineas.post();
            }
        },
        vuelta);
}

}  // namespace ventas
