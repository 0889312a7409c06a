/*
 * Overrides the value about to print for one sales-line field and leaves Value as the caller set
 * it when no rule matches. Each rule reads the line's numeric columns through Numero. The piece
 * rules also need a non-zero Piezas, so a line with 0 pieces prints its ordinary price and units.
 */
#include "ClienteServidor/Facturacion/sales/ImpresionLineaPiezas.h"

#include "ClienteServidor/Facturacion/datamodules/modulos/ConsultasImpresion.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/sales/ImpresionDocumentoVentasCampos.h"

namespace impresion_ventas {

void CampoLineaPiezas(const fb::DataSet* lin, const QString& campo, QVariant& Value) {
    const auto n = [&](const char* c) { return Numero(lin, QString::fromLatin1(c)); };
    if (campo == QLatin1String("TIPOVEHICULO") && EsSi(OpVentas().AridosCV) && n("PrecioPorte") == 0)
        Value = QStringLiteral("PLANTA");
    if (EsSi(OpVentas().PrecioPiezaLV)) {
        const double piezas = n("Piezas");
        // The price has its own test: a line with pieces but PrecioPieza 0 keeps its normal price,
        // while its other unit columns still print empty.
        if (campo == QLatin1String("PRECIO") && n("PrecioPieza") != 0) Value = n("PrecioPieza");
        if (campo == QLatin1String("UNIDADES") && piezas != 0) Value = piezas;
        static const QStringList vacios{"UNIDADESA", "UNIDADESB", "UNIDADESC", "CANTIDAD", "TOTALUNIDADES"};
        if (vacios.contains(campo) && piezas != 0) Value = VacioNumerico();
    }
}

}  // namespace impresion_ventas
