/*
 * Turns dates typed on the purchase pages into QDates of the working period, whose year is the
 * period text's last four characters. Slashes are removed and any other non-digit rejects the
 * text. Four digits are day and month, completed with the period's year. Six digits are a day, a
 * month and a two-digit year, placed within fifty years of the period's year. Eight digits carry
 * their own four-digit year. Any other length gives an invalid QDate.
 */
#include "ClienteServidor/Facturacion/negocio/compras/FechasCompras.h"

#include "IBObjetos/core/FuncionesFechas.h"
#include "IBObjetos/core/FuncionesTexto.h"

namespace FechasCompras {

namespace {

int Anio(const QString& Periodo) { return FuncionesTexto::TextoToEntero(Periodo.trimmed().right(4)); }

// "dd/mm/yy" as the completion gives it; the two-digit year is taken nearest the period's.
QDate DeCompleta(const QString& ddmmyy, const QString& Periodo) {
    // Only an exact "dd/mm/yy" is read; any other length gives an invalid date.
    if (ddmmyy.size() != 8) return {};
    const int base = Anio(Periodo);
    // With a period of 2024, "97" first gives 2097, which is over 2074, so it becomes 1997; "30"
    // stays 2030.
    int anio = base / 100 * 100 + ddmmyy.mid(6, 2).toInt();
    if (anio < base - 50) anio += 100;
    if (anio > base + 50) anio -= 100;
    return QDate(anio, ddmmyy.mid(3, 2).toInt(), ddmmyy.left(2).toInt());
}

}  // namespace

QString Digitos(const QString& Texto) {
    QString t = Texto.trimmed();
    t.remove(u'/');
    for (const QChar c : t)
        if (!c.isDigit()) return QString();
    return t;
}

QDate DiaMes(const QString& Texto, const QString& Periodo) {
    const QString t = Digitos(Texto);
    if (t.size() != 4) return {};
    return DeCompleta(FuncionesFechas::CompletaFecha(t, Periodo.trimmed().right(4)), Periodo);
}

QDate DelPeriodo(const QString& Texto, const QString& Periodo) {
    const QString t = Digitos(Texto);
    if (t.size() == 4) return DiaMes(t, Periodo);
    // Eight digits are read as ddmmyyyy with no completion, so the year may lie outside the
    // period.
    if (t.size() == 8) return QDate(t.mid(4, 4).toInt(), t.mid(2, 2).toInt(), t.left(2).toInt());
    if (t.size() == 6) return Completa(t, Periodo);
    return {};
}

QDate Completa(const QString& Texto, const QString& Periodo) {
    const QString t = Digitos(Texto);
    if (t.size() == 4) return DiaMes(t, Periodo);
    if (t.size() != 6) return {};
    return DeCompleta(t.left(2) + u'/' + t.mid(2, 2) + u'/' + t.mid(4, 2), Periodo);
}

QDate PrimerDia(const QString& Periodo) { return QDate(Anio(Periodo), 1, 1); }
QDate UltimoDia(const QString& Periodo) { return QDate(Anio(Periodo), 12, 31); }

}  // namespace FechasCompras
