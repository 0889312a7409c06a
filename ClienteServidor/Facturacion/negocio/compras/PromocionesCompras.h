// The promotion price of the articles of a purchase entry: every article on any document of the
// entry in the period is put on promotion at a percentage, or taken off it, in one statement.
#pragma once

#include <QString>
#include <optional>
#include "ClienteServidor/Facturacion/negocio/comun/ServicioModulos.h"

class PromocionesCompras : public negocio::ServicioModulos<PromocionesCompras> {
public:
    using ServicioModulos::ServicioModulos;

    static const QString kTitulo, kPregunta, kActivada, kRetirada, kEntradaEnBlanco, kTantoIncorrecto;

    // The typed percentage, its points read as decimal commas; nothing when it is not a number
    // above 0 and up to 100.
    static std::optional<double> LeeTanto(const QString& Texto);

    static QString PreguntaActivar(const QString& Tanto, const QString& Entrada);
    static QString PreguntaRetirar(const QString& Entrada);

    // The articles of the entry marked 'Si' with the percentage, or 'No' with 0; the number of
    // articles changed. One transaction; a blank entry throws (it would reach every pending
    // delivery note of the period), as does a database error.
    int Aplica(const QString& Entrada, const QString& Periodo, double Tanto);
    int Retira(const QString& Entrada, const QString& Periodo);
};
