// Diners served per day of a month of the period, read from every sales document of the period
// whatever its kind, beside a comparison month: the same month a year before or the month before.
// Only reads.
#pragma once

#include <QString>
#include <array>
#include <optional>

#include "ClienteServidor/Facturacion/datamodules/modulos/SentenciaSQL.h"

namespace fb {
class Attachment;
}

enum class ComparativoComensales { AnoAnterior, MesAnterior };

// One month of a period; Periodo is empty when there is no such period (nothing is read).
struct MesComensales {
    QString Periodo;
    int Mes = 1;  // 1..12
};

// Entry d - 1 belongs to day d; a day without documents has no value.
using ComensalesDiarios = std::array<std::optional<double>, 31>;

class EstadisticaComensales {
public:
    explicit EstadisticaComensales(fb::Attachment& Db) : db_(Db) {}

    // The month the chosen one is compared with.
    static MesComensales MesComparativo(int Mes, const QString& Periodo, ComparativoComensales Comparativo);
    // The select of the sums per day, bound to the period and the month as two digits.
    static SentenciaSQL Consulta(const MesComensales& Mes);
    // Whether day Dia of the month falls on a Saturday or a Sunday (false for a day it lacks).
    static bool FinDeSemana(const MesComensales& Mes, int Dia);

    // The sums of diners per day. A day text that is not 01 to 31 has no place and is left out.
    ComensalesDiarios Diarios(const MesComensales& Mes);

private:
    fb::Attachment& db_;
};
