// Date and time texts of the shared utility component. Dates travel as short texts: typed as
// ddmm, ddmmyy or ddmmyyyy (slashes optional), shown as dd/mm/yy, stored year first (mmdd,
// yymmdd, yyyymmdd) so that they sort, and written into SQL month first (mm/dd/yy).
// Two-digit years, turned into date values, are the calendar years 1 to 99 themselves.
#pragma once

#include <QDate>
#include <QString>
#include <QTime>

class FuncionesFechas {
public:
    static QString PonBarrasFecha(const QString& fecha);
    static QString InvierteFecha(const QString& fecha);
    static bool EsFecha(const QString& fecha);
    static QString CompletaFecha(const QString& fecha, const QString& ano);
    static QString CompletaFechaSQL(const QString& fecha, const QString& ano);
    static QString AmpliaAno(const QString& fecha);
    static QString SacaAno(const QString& fecha);
    // Any year, in its own width ("24" -> "25", "2024" -> "2025", "99" -> "00"); a text that
    // is not a two- or four-digit year gives the empty text.
    static QString AnoSiguiente(const QString& ano);
    static QString AnoAnterior(const QString& ano);
    // Throws FuncionesTexto::ErrorConversion on an impossible date.
    static QDate StrToDate(const QString& fecha);
    static QDate SumaMes(const QDate& fecha, int meses);
    static QString SumaPeriodos(const QString& fecha, const QString& periodicidad, int cuantos);
    static QString NombreMes(int mes);
    static int Hora();
    // Throws FuncionesTexto::ErrorConversion on an impossible time.
    static QTime IntToHora(int horas, int minutos);
    static QString FechaFichero(const QString& fichero);

    // The short date text of the system, "dd/mm/yy".
    static QString FechaCorta(const QDate& fecha);
};

// A four-digit stored date (mmdd) kept as dd/mm, for printing.
class TFecha {
public:
    void PonFecha(const QString& mmdd);
    QString Fecha;
};
