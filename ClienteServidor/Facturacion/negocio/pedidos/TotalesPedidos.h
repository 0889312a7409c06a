// The header totals of a sales order, worked out from its stored lines: order documents have no
// database rule that keeps them. The sums by VAT class with the prompt-payment discount, the rates
// of the order date, the charges of the header; and, when asked, the instalments of its payment
// method. Everything is written in one transaction: a failure leaves the header as it was.
#pragma once

#include <QDate>
#include <array>

#include "ClienteServidor/Facturacion/negocio/comun/ServicioModulos.h"

namespace fb {
class Statement;
}

// The sums of a document's lines; ImporteClase[0] the exempt lines (no class), 1 to 5 each class.
struct TSumasLineasPedido {
    double Unidades = 0, Importe = 0, Iva = 0, Total = 0, BaseDivisa = 0;
    std::array<double, 6> ImporteClase{};
};

// What the header receives. Index 0 of the class arrays is the exempt base (no VAT).
struct TTotalesPedido {
    double TotalUnidades = 0, TotalImporte = 0, TotalIva = 0, Total = 0;
    double BaseDivisa = 0, DescuentoDivisa = 0, TotalDivisa = 0;
    std::array<double, 6> Base{}, Iva{}, Descuento{};
    // Base and VAT of classes 3 to 5, which the header has no columns for but its total includes.
    double OtrasClases = 0;
};

class TotalesPedidos : public negocio::ServicioModulos<TotalesPedidos> {
public:
    using ServicioModulos::ServicioModulos;

    // The rate of a VAT class on the order date: class 1 is 7 before 30/06/10 and 8 before
    // 1/9/12, class 2 16 and 18; after that, and for classes 3 to 5 always, the company's rate.
    static double TantoIvaClase(int Clase, const QDate& Fecha, const std::array<double, 5>& IvasEmpresa);
    // The header's figures from its line sums, prompt-payment rate and date (charges aside).
    static TTotalesPedido Calcula(const TSumasLineasPedido& Sumas, double ProntoPago, const QDate& Fecha,
                                  const std::array<double, 5>& IvasEmpresa);

    // Recomputes the header of Documento and, with Vencimientos, its instalments, all in one
    // transaction. False, nothing written, when the header has no order date or does not exist.
    // Total receives the header's new total. A database failure is thrown, nothing written.
    bool Recalcula(double Documento, bool Vencimientos, double* Total = nullptr);
};
