// The instalments of a sales order: its total spread by the percentages of its payment method
// into ACuenta1 to ACuenta5 of the header.
#pragma once

#include <QString>
#include <array>
#include <optional>

class TDMFactu;
namespace fb {
class Statement;
}

class VencimientosPedidos {
public:
    using TTantos = std::array<double, 5>;
    using TPlazos = std::array<double, 5>;

    // Instalment n is Tanto0n percent of the total to 2 decimals; no payment method gives five
    // zeros. When the percentages add up to 100 the last one used takes the cents the rounding
    // left over, so that the instalments add up to the total.
    static TPlazos Reparte(double Total, const std::optional<TTantos>& Tantos);

    // The percentages of a payment method; none when it does not exist. On the caller's statement.
    static std::optional<TTantos> LeeTantos(fb::Statement& s, qint32 FormaPago);
    // Reads the header's total and payment method and writes its instalments, on the caller's
    // statement and transaction. False when there is no such header.
    static bool Escribe(fb::Statement& s, double Documento);

    // The header of the order number, else of the quote number; one transaction of its own.
    // False when neither finds a header. A database failure is thrown, nothing written.
    static bool CalculaVencimientos(TDMFactu& dm, const QString& Pedido, const QString& Presupuesto);
};
