/*
 * Each lot rule is forwarded to a LotesVentas built afresh on the data module's DataFactu for
 * every call. Only the balances also get a flag: lot dates are kept apart unless the configuration
 * item FechaFA is exactly "No", so an empty or missing item keeps them apart.
 */
#include "ClienteServidor/Facturacion/sales/ReglasLotes.h"

#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"

ReglasLotes::ReglasLotes(TDMFactu& dm) : dm_(dm) {}

LotesVentas ReglasLotes::Lotes() const { return LotesVentas(dm_.DataFactu); }

bool ReglasLotes::SeparaFechas() const { return dm_.SacaItemConfiguracion(QStringLiteral("FechaFA")) != QLatin1String("No"); }

std::vector<SaldoLote> ReglasLotes::SaldosLotes(const QString& articulo) const {
    return Lotes().SaldosLotes(articulo, SeparaFechas());
}

bool ReglasLotes::LeeLinea(double origenVenta, QString& articulo, double& totalUnidades) const {
    return Lotes().LeeLinea(origenVenta, articulo, totalUnidades);
}

std::vector<LoteDisponible> ReglasLotes::LotesDisponibles(const QString& articulo) const {
    return Lotes().LotesDisponibles(articulo);
}

void ReglasLotes::CambiaLote(double origenVenta, const LoteDisponible& lote, double totalUnidades) {
    Lotes().CambiaLote(origenVenta, lote, totalUnidades);
}
