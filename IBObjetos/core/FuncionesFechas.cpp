/*
 * Converts, checks and moves the short date texts between their typed, shown, stored and SQL
 * shapes. The private helpers do the shared work: removing slashes, reducing a year to two digits,
 * rolling months 13 to 18 into the next year, and turning "ddmmyy" or "dd/mm/yyyy" into a QDate.
 * Texts of an unexpected length give the empty text instead of a guess, while StrToDate and
 * IntToHora throw FuncionesTexto::ErrorConversion. SumaPeriodos chains PonBarrasFecha, StrToDate
 * and FechaCorta, so a date it adds periods to must survive all three.
 */
#include "IBObjetos/core/FuncionesFechas.h"

#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/core/Reloj.h"

#include <QFile>
#include <QFileInfo>

namespace {

const QChar kSeparadorFecha(u'/');

QString sinBarras(const QString& fecha) {
    QString t = fecha;
    t.remove(kSeparadorFecha);
    return t;
}

// Day and month of a typed date, the year as two digits (a four-digit year cut, an empty one
// taken from the end of the date as typed).
QString anoDosCifras(const QString& fecha, const QString& ano) {
    // "2024" gives "24"; with no year given, "150624" gives "24"; any other width is passed on
    // unchanged.
    if (ano.size() == 4) return ano.right(2);
    if (ano.isEmpty()) return fecha.right(2);
    return ano;
}

// A month typed as 13 to 18 is January to June of the next year.
void pasaDeAno(QString& mes, QString& ano) {
    // The months are compared as text, so "13" through "19" all sort after "12" and roll the year,
    // but only 13 to 18 are renumbered; a "19" stays and makes the date invalid later.
    if (QString::compare(mes, QStringLiteral("12")) > 0) {
        ano = FuncionesFechas::AnoSiguiente(ano);
        const int m = mes.size() == 2 ? FuncionesTexto::TextoToEntero(mes) : 0;
        if (m >= 13 && m <= 18) mes = QStringLiteral("0") + QString::number(m - 12);
    }
}

QString saltaAno(const QString& ano, int paso) {
    const QString t = ano.trimmed();
    if (t.size() != 2 && t.size() != 4) return QString();
    for (QChar c : t)
        if (c.unicode() < '0' || c.unicode() > '9') return QString();
    // Two-digit years wrap: "99" plus one gives "00" and "00" minus one gives "99".
    const int modulo = t.size() == 2 ? 100 : 10000;
    const int n = t.toInt() + paso;
    // A four-digit year does not wrap: "0000" minus one or "9999" plus one gives the empty text.
    if (t.size() == 4 && (n < 0 || n >= modulo)) return QString();
    return QString::number((n + modulo) % modulo).rightJustified(t.size(), u'0');
}

bool esFinDePeriodo(const QDate& d, const QString& periodicidad) {
    const int dia = d.day();
    const int mes = d.month();
    if (periodicidad == QStringLiteral("Mensual")) {
        // February always ends on the 28th here, so in a leap year the 28th counts as a month end,
        // matching SumaMes.
        static const int fin[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
        return dia == fin[mes - 1];
    }
    if (periodicidad == QStringLiteral("Trimestral"))
        return (mes == 3 && dia == 31) || (mes == 6 && dia == 30) || (mes == 9 && dia == 30) ||
               (mes == 12 && dia == 31);
    if (periodicidad == QStringLiteral("Semestral")) return (mes == 6 && dia == 30) || (mes == 12 && dia == 31);
    if (periodicidad == QStringLiteral("Anual")) return mes == 12 && dia == 31;
    return false;
}

// "ddmmaa" or "dd/mm/aaaa" as a date; invalid when there is no such day.
QDate fechaDe(const QString& fecha) {
    const QString t = sinBarras(fecha);
    const int dia = FuncionesTexto::TextoToEntero(t.left(2));
    const int mes = FuncionesTexto::TextoToEntero(t.mid(2, 2));
    // With two year digits the year is 1 to 99 itself, and "00" gives an invalid date through the
    // year check; QDate rejects day 31 of a 30-day month.
    const int ano = FuncionesTexto::TextoToEntero(t.mid(4, 4));
    return ano < 1 ? QDate() : QDate(ano, mes, dia);
}

}  // namespace

QString FuncionesFechas::FechaCorta(const QDate& fecha) {
    if (!fecha.isValid()) return QString();
    // Built by hand: the two-digit years are the years 1 to 99 themselves.
    return QStringLiteral("%1/%2/%3")
        .arg(fecha.day(), 2, 10, QChar(u'0'))
        .arg(fecha.month(), 2, 10, QChar(u'0'))
        .arg(fecha.year() % 100, 2, 10, QChar(u'0'));
}

QString FuncionesFechas::PonBarrasFecha(const QString& fecha) {
    QString t = sinBarras(fecha);
    static const QStringList cambiadas = {QStringLiteral("290201"), QStringLiteral("290202"), QStringLiteral("290203"),
                                          QStringLiteral("290204"), QStringLiteral("290205"), QStringLiteral("290206")};
    // Only the six listed "ddmmyy" texts have their day turned into "28"; any other text keeps its
    // day.
    if (cambiadas.contains(t)) t.replace(0, 2, QStringLiteral("28"));
    // Example: "150624" gives "15/06/24", "1506" gives "15/06", and a five-character text gives
    // the empty text.
    switch (t.size()) {
        case 4: return t.left(2) + kSeparadorFecha + t.mid(2, 2);
        case 6: return t.left(2) + kSeparadorFecha + t.mid(2, 2) + kSeparadorFecha + t.mid(4, 2);
        case 8: return t.left(2) + kSeparadorFecha + t.mid(2, 2) + kSeparadorFecha + t.mid(4, 4);
        default: return QString();
    }
}

QString FuncionesFechas::InvierteFecha(const QString& fecha) {
    const QString t = sinBarras(fecha);
    switch (t.size()) {
        // Example: "15/06/24" becomes "240615", year first, so that stored dates sort as texts.
        case 4: return t.mid(2, 2) + t.left(2);
        case 6: return t.mid(4, 2) + t.mid(2, 2) + t.left(2);
        case 8: return t.mid(4, 4) + t.mid(2, 2) + t.left(2);
        default: return QString();
    }
}

bool FuncionesFechas::EsFecha(const QString& fecha) {
    if (fecha.trimmed().isEmpty() || fecha.size() < 4) return false;
    QString t = fecha;
    // A blank becomes a zero, so " 5/06" is read as "05/06".
    t.replace(u' ', u'0');
    t.remove(kSeparadorFecha);
    if (t.size() != 6 && t.size() != 4) return true;  // other shapes pass unchecked
    const int dia = FuncionesTexto::TextoToEntero(t.left(2));
    const int mes = FuncionesTexto::TextoToEntero(t.mid(2, 2));
    // Only day and month are checked: "29/02/23" passes, since the year is never looked at.
    if (dia < 1 || dia > 31 || mes < 1 || mes > 12) return false;
    if (mes == 2) return dia <= 29;
    if (mes == 4 || mes == 6 || mes == 9 || mes == 11) return dia <= 30;
    return true;
}

QString FuncionesFechas::CompletaFecha(const QString& fecha, const QString& ano) {
    // Example: "1513" with the year "2024" gives day "15" and month "13", which rolls into
    // "15/01/25".
    QString a = anoDosCifras(fecha, ano);
    const QString t = sinBarras(fecha);
    const QString dia = t.left(2);
    QString mes = t.mid(2, 2);
    pasaDeAno(mes, a);
    const QString candidata = dia + kSeparadorFecha + mes + kSeparadorFecha + a;
    // A date that does not exist is no completion: the caller asks again.
    return fechaDe(candidata).isValid() ? candidata : QString();
}

QString FuncionesFechas::CompletaFechaSQL(const QString& fecha, const QString& ano) {
    QString a = anoDosCifras(fecha, ano);
    const QString t = sinBarras(fecha);
    const QString dia = t.left(2);
    QString mes = t.mid(2, 2);
    // Example: "15062024" gives "06/15/24" with its own year; a four-character date takes its year
    // from the argument and rolls months 13 to 18.
    if (t.size() == 6 || t.size() == 8)
        a = t.mid(4).right(2);  // the date's own year, no roll
    else
        pasaDeAno(mes, a);
    return mes + kSeparadorFecha + dia + kSeparadorFecha + a;
}

QString FuncionesFechas::AmpliaAno(const QString& fecha) {
    // Expects "dd/mm/yy": "15/06/24" becomes "15/06/2024".
    return fecha.left(6) + QStringLiteral("20") + fecha.mid(6, 2);
}

QString FuncionesFechas::SacaAno(const QString& fecha) {
    const QString a = sinBarras(fecha).mid(4, 4);
    // A two-digit year is taken as 20yy: "15/06/24" and "15062024" both give "2024".
    return a.size() < 4 ? QStringLiteral("20") + a : a;
}

QString FuncionesFechas::AnoSiguiente(const QString& ano) { return saltaAno(ano, 1); }

QString FuncionesFechas::AnoAnterior(const QString& ano) { return saltaAno(ano, -1); }

QDate FuncionesFechas::StrToDate(const QString& fecha) {
    // The date goes through fechaDe, so "31/04/24" or a year "00" throws rather than coming back
    // invalid.
    const QDate d = fechaDe(fecha);
    if (!d.isValid()) throw FuncionesTexto::ErrorConversion(QStringLiteral("'%1' no es una fecha válida").arg(fecha));
    return d;
}

QDate FuncionesFechas::SumaMes(const QDate& fecha, int meses) {
    // A count below one leaves the date as it is.
    if (!fecha.isValid() || meses < 1) return fecha;
    const int dia = fecha.day();
    // Anchoring on the 15th keeps addMonths from clamping the day; the day is then capped by the
    // target month, so 31/01 plus one month gives 28/02.
    QDate d(fecha.year(), fecha.month(), 15);
    d = d.addMonths(meses);
    int tope = 31;
    if (d.month() == 2)
        tope = 28;  // also in leap years, as the charges were always dated
    else if (d.month() == 4 || d.month() == 6 || d.month() == 9 || d.month() == 11)
        tope = 30;
    return QDate(d.year(), d.month(), std::min(dia, tope));
}

QString FuncionesFechas::SumaPeriodos(const QString& fecha, const QString& periodicidad, int cuantos) {
    // An unreadable date throws here, since PonBarrasFecha gives the empty text, which StrToDate
    // refuses.
    QDate d = StrToDate(PonBarrasFecha(fecha));
    if (cuantos <= 0) return FechaCorta(d);
    const bool conocida = periodicidad == QStringLiteral("Mensual") || periodicidad == QStringLiteral("Trimestral") ||
                          periodicidad == QStringLiteral("Semestral") || periodicidad == QStringLiteral("Anual");
    if (!conocida) return QString();  // no period end would ever be met
    int vistos = 0;
    // Only period ends after the start date count: "150124" plus one quarter gives "31/03/24", and
    // a start already on 31/03 gives "30/06".
    while (vistos < cuantos) {
        d = d.addDays(1);
        if (esFinDePeriodo(d, periodicidad)) ++vistos;
    }
    return FechaCorta(d);
}

QString FuncionesFechas::NombreMes(int mes) {
    static const char* const nombres[] = {"Enero", "Febrero", "Marzo",      "Abril",   "Mayo",      "Junio",
                                          "Julio", "Agosto",  "Septiembre", "Octubre", "Noviembre", "Diciembre"};
    if (mes < 1 || mes > 12) return QString();
    return QString::fromUtf8(nombres[mes - 1]);
}

// The hour, 0 to 23, of the moment core::Reloj::ahora reports.
int FuncionesFechas::Hora() { return core::Reloj::ahora().time().hour(); }

QTime FuncionesFechas::IntToHora(int horas, int minutos) {
    // QTime rejects hours outside 0 to 23 and minutes outside 0 to 59.
    const QTime t(horas, minutos);
    if (!t.isValid())
        throw FuncionesTexto::ErrorConversion(QStringLiteral("'%1:%2' no es una hora válida").arg(horas).arg(minutos));
    return t;
}

QString FuncionesFechas::FechaFichero(const QString& fichero) {
    QFile f(fichero);
    // A file that cannot be opened for reading, missing or not, gives the empty text instead of a
    // date.
    if (!f.open(QIODevice::ReadOnly)) return QString();
    f.close();
    return FechaCorta(QFileInfo(fichero).lastModified().date());
}

void TFecha::PonFecha(const QString& mmdd) {
    // Example: "0615" becomes "15/06"; any other length leaves the date empty.
    Fecha = mmdd.size() == 4 ? mmdd.mid(2, 2) + u'/' + mmdd.left(2) : QString();
}
