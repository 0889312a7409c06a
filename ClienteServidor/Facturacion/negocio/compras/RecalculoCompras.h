// Repairs of a purchase document's totals, without the screen: the totals rebuilt from the lines
// (each line's VAT class re-derived from its rate first), the move of the lines of classes 1 and 2
// to another pair of rates, and the manual total of a delivery note or of a whole entry. Each runs
// in one transaction: a failure changes nothing.
#pragma once

#include <QString>
#include <array>
#include "ClienteServidor/Facturacion/negocio/comun/ServicioModulos.h"

class RecalculoCompras : public negocio::ServicioModulos<RecalculoCompras> {
public:
    using ServicioModulos::ServicioModulos;

    static const QString kPreguntaRecalcula, kTituloAjuste, kImporteAjustado;

    // The class of a rate among the configured rates of classes 1 to 5: 0 for rate 0 (a class at 0
    // is not configured), else the highest class with that rate; -1 when none has it (the line
    // keeps its class).
    static int ClaseDeTasa(double Iva, const std::array<double, 5>& Tasas);

    // Re-derives each line's class from its rate, then rebuilds the totals row from every class
    // 0 to 5 of the lines, the rates applied being the configured ones, and runs the totals
    // procedure. Throws fb::Error.
    void RecalculaTotales(double Documento, const std::array<double, 5>& Tasas);

    // Lines of class 1 to Reducido and of class 2 to General, each worked out again; the totals'
    // rates of both classes the same; the totals procedure. Throws fb::Error.
    void AjustaIva(double Documento, double Reducido, double General);

    // The input box's prompt and its proposal: the highest adjustment of the entry (when Entrada
    // is given) or of the delivery note. A failed read throws.
    static QString PromptAjuste(const QString& Albaran, const QString& Entrada);
    double AjusteActual(const QString& Albaran, const QString& Entrada, const QString& Periodo);
    // Writes Ajuste into every totals row of the entry's headers of the period (or of the note's,
    // when there is no entry). Throws fb::Error.
    void AjustaImporte(const QString& Albaran, const QString& Entrada, const QString& Periodo, double Ajuste);
};
