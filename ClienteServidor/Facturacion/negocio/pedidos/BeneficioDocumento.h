// The profit of a sales order: each line's amount against the purchase cost of its units, as the
// database's FIFO procedure values it, and the document's totals.
#pragma once

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

namespace fb {
class Attachment;
}

struct TLineaBeneficio {
    QString Articulo, Denominacion;
    double Unidades = 0, Precio = 0, Descuento = 0, Importe = 0;
    std::optional<double> Coste;  // empty until calculated
    std::optional<double> Tanto;  // margin in %; empty until calculated or when the amount is 0
};

struct TTotalesBeneficio {
    double Importe = 0, Coste = 0, Diferencia = 0;
    std::optional<double> Tanto;  // empty when the amount is 0
};

class BeneficioDocumento {
public:
    // The lines of the order whose CabPedidosVentas key is Documento, by Primario, without costs.
    static std::vector<TLineaBeneficio> CargaLineas(fb::Attachment& db, double Documento);
    // Costs and margins of every line at the order's date (every sale counts as earlier), and the
    // totals. Throws fb::Error when the database cannot answer; the lines are then as before.
    static TTotalesBeneficio Calcula(fb::Attachment& db, std::vector<TLineaBeneficio>& Lineas,
                                     const QDate& FechaPedido);
    // (Importe - Coste) x 100 / Importe to 2 decimals; none for an amount of 0.
    static std::optional<double> Margen(double Importe, double Coste);
};
