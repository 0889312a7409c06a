// Prices typed with VAT: the net price kept on the line, and the inclusive price given back for editing.
#include <cmath>
#include <exception>
#include <stdexcept>

#include "ClienteServidor/Facturacion/datamodules/modulos/FormatosNumericos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/sales/RegistroVentas.h"
#include "ClienteServidor/Facturacion/sales/ReglasPreciosVentas.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/core/ServicioMensajes.h"

namespace ventas {

int ReglasPreciosVentas::DecimalesPrecio(const QString& mascara) {
    const qsizetype punto = mascara.indexOf(QLatin1Char('.'));
    // Example: "0.000" has its point at 1 and size 5, so 3 decimals; "999" has no point, so 3;
    // "0.0000000" gives 7, which falls back to 2.
    const qsizetype d = punto < 0 ? mascara.size() : mascara.size() - punto - 1;
    return d > 6 ? 2 : static_cast<int>(d);
}

bool ReglasPreciosVentas::CalculaPrecioSinIva(TLineaVentas& l) {
    try {
        // A line without VAT divides by 1; 21 gives 1.21. The throw comes before any write, so a
        // failed line keeps its typed price.
        const double divisor = (l.Iva.value_or(0) + 100) / 100;
        if (divisor == 0 || !std::isfinite(l.Precio)) throw std::domain_error("tipo de IVA sin divisor");
        // A company without a price mask rounds as its price columns show, not to whole units.
        const QString mascara = factu_.SacaItemConfiguracion(QStringLiteral("MascaraPrecioLV"));
        const int d =
            mascara.isEmpty() ? TDMFactu::DecimalesPicture(Formatos().TipoPicturePrecioLV) : DecimalesPrecio(mascara);
        // The typed inclusive price is kept before Precio is overwritten, so PrecioParaEditar can
        // give it back; 121 at 21% to 2 decimals becomes 100.00.
        l.PrecioIvaIncluido = l.Precio;
        l.Precio = FuncionesTexto::Redondea(l.Precio / divisor, d);
        // The amount is recomputed from the new net price.
        ReglasLineasVentas::CalculaImporte(l, TDMFactu::AjustesLineaVentas());
        return true;
    } catch (const std::exception& e) {
        qCWarning(lcVentas) << "Precio con IVA del artículo" << l.Articulo << ":" << e.what();
        core::mensaje(core::TipoMensaje::Error, QStringLiteral("Error Calculando Precio Iva Incluido ..."));
        return false;
    }
}

void ReglasPreciosVentas::PrecioParaEditar(TLineaVentas& l) const {
    if (op_.IvaIncluidoLV != QLatin1String("Si")) return;
    const QString tarifa = l.Tarifa.trimmed();
    // A line priced from a tariff other than "0" keeps its price for editing.
    if (!tarifa.isEmpty() && tarifa != QLatin1String("0")) return;
    // PrecioConIva is the fallback when no inclusive price was typed.
    l.Precio = l.PrecioIvaIncluido != 0 ? l.PrecioIvaIncluido : l.PrecioConIva;
}

void ReglasPreciosVentas::CalculaPrecioDivisa(TLineaVentas& l, double cambio) {
    // Both zero checks keep the division away from zero; 110 at a rate of 1.1 gives 100.00.
    if (l.PrecioDivisa == 0 || cambio == 0) return;
    l.Precio = FuncionesTexto::Redondea(l.PrecioDivisa / cambio, 2);
}

}  // namespace ventas
