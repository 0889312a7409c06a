// The lot rules of a sales line without their windows: the lot balance of an article as the
// company keeps lot dates, the purchase lots with units left, and the change of a stored line's lot
// allocation. The reads and writes are the sales lots service's.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "ClienteServidor/Facturacion/negocio/ventas/LotesVentas.h"

class TDMFactu;

class ReglasLotes {
public:
    explicit ReglasLotes(TDMFactu& dm);

    // Lot dates kept apart unless "FechaFA" is "No".
    bool SeparaFechas() const;
    std::vector<SaldoLote> SaldosLotes(const QString& articulo) const;

    // The article and total units of a stored sales line; false when the line does not exist.
    bool LeeLinea(double origenVenta, QString& articulo, double& totalUnidades) const;
    // The purchase lots of the article with units available.
    std::vector<LoteDisponible> LotesDisponibles(const QString& articulo) const;
    // The whole line goes to the one lot, all or nothing. Throws fb::Error.
    void CambiaLote(double origenVenta, const LoteDisponible& lote, double totalUnidades);

private:
    LotesVentas Lotes() const;

    TDMFactu& dm_;
};
