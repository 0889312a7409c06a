// The date picker: a month calendar, the month's name on a button above it and a date field that
// moves the calendar. Accepting hands the chosen date back through the shared result fields of
// EntornoUI (FechaBusqueda, FechaCompletaBusqueda and the decoded year, month and day).
#pragma once

#include <QDate>
#include <QDialog>

class QCalendarWidget;
class QPushButton;
class TIBEditGet;

class THBUSCARFECHA : public QDialog {
    Q_OBJECT
public:
    explicit THBUSCARFECHA(QWidget* parent = nullptr);

    QCalendarWidget* Calendario;
    QPushButton* BCalendario;  // shows the displayed month's name; a click accepts
    TIBEditGet* EFecha;
    QPushButton* BOk;

    // The calendar's date into the result fields, then close with OK.
    void Acepta();
    // Enter in the date field: a typed date moves the calendar; anything else leaves it.
    void EFechaIntro();

    // A date text (ddmm, ddmmyy or ddmmyyyy, slashes allowed) that exists on the calendar: a day
    // and month alone allow 29 February, a two-digit year counts as 20yy below 50 and 19yy above.
    static bool EsFechaReal(const QString& fecha);
    // The date of such a text, with two-digit years in the 2000s; invalid when it is none.
    static QDate LeeFecha(const QString& fecha);

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void MuestraMes(int anio, int mes);
};
