// The counter's business day, read on the working clock: a sale rung up before 06:00 belongs to the
// day before (a bar's night runs on past midnight, and past New Year into the old year).
#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

namespace core {

class RelojNegocio {
public:
    static constexpr int kHoraCambioDia = 6;
    static QDate FechaNegocio(const QDateTime& momento);
    static QDate FechaNegocio();  // of the working clock's now
    // A date as the counter keeps it in short form: six digits "ddmmyy".
    static QString FechaCorta(const QDate& fecha);
};

}  // namespace core
