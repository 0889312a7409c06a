/*
 * Runs the date picker dialog and reads typed date texts for it. The constructor shows today on
 * both the calendar and the field. Enter in the field goes through the event filter to
 * EFechaIntro, which moves the calendar to the typed date. Accepting by double-clicking or
 * pressing Enter on a day, the month button or OK goes through Acepta, which writes the selected
 * date into the EntornoUI fields and closes with OK.
 */
#include "IBObjetos/ui/THBUSCARFECHA.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include "IBObjetos/core/Reloj.h"
#include "IBObjetos/core/TIBFunciones.h"
#include "IBObjetos/ui/EntornoUI.h"
#include "IBObjetos/ui/TIBBoton.h"
#include "IBObjetos/ui/TIBEditGet.h"

namespace {

// Keeps only digits: trims, drops slashes and turns inner spaces into zeros, so "01/03/24" gives
// "010324"; any other character gives an empty string, which both callers treat as invalid.
QString Digitos(const QString& fecha) {
    QString t = fecha.trimmed();
    t.remove(u'/');
    t.replace(u' ', u'0');
    for (QChar c : t)
        if (!c.isDigit()) return QString();
    return t;
}

// Two-digit years as the rest of the system reads them: below 50 in the 2000s.
int AnioCompleto(int yy) { return yy < 50 ? 2000 + yy : 1900 + yy; }

// Keeps the last two figures, zero-padded: 5 gives "05" and 2024 gives "24".
QString DosCifras(int n) { return QStringLiteral("%1").arg(n % 100, 2, 10, QLatin1Char('0')); }

}  // namespace

bool THBUSCARFECHA::EsFechaReal(const QString& fecha) {
    const QString t = Digitos(fecha);
    // Day and month alone are checked against the leap year 2000, so "2902" passes here even
    // though LeeFecha builds it in the current year.
    if (t.size() == 4) return QDate(2000, t.mid(2, 2).toInt(), t.left(2).toInt()).isValid();
    return LeeFecha(t).isValid();
}

QDate THBUSCARFECHA::LeeFecha(const QString& fecha) {
    const QString t = Digitos(fecha);
    const int dia = t.left(2).toInt();
    const int mes = t.mid(2, 2).toInt();
    switch (t.size()) {
        // Four digits take today's year; "2902" is therefore an invalid date in a year that is not
        // a leap year.
        case 4: return QDate(core::Reloj::hoy().year(), mes, dia);
        // Six digits: "010324" gives 1 March 2024; "010350" gives 1 March 1950.
        case 6: return QDate(AnioCompleto(t.mid(4, 2).toInt()), mes, dia);
        case 8: {
            const int anio = t.mid(4, 4).toInt();
            // A four-figure year of 0000 is refused outright.
            return anio > 0 ? QDate(anio, mes, dia) : QDate();
        }
        default: return QDate();
    }
}

THBUSCARFECHA::THBUSCARFECHA(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Buscar y Seleccionar Fecha"));
    // Qt::Tool makes it a small tool window over its parent.
    setWindowFlags(windowFlags() | Qt::Tool);

    BCalendario = new QPushButton(this);
    BCalendario->setObjectName(QStringLiteral("BCalendario"));
    BCalendario->setFlat(true);
    BCalendario->setFocusPolicy(Qt::NoFocus);
    Calendario = new QCalendarWidget(this);
    Calendario->setObjectName(QStringLiteral("Calendario"));
    EFecha = new TIBEditGet(this, tpFecha6);
    EFecha->setObjectName(QStringLiteral("EFecha"));
    auto* ok = new TIBBoton(this);
    ok->setText(QStringLiteral("Ok"));
    ok->setObjectName(QStringLiteral("BOk"));
    BOk = ok;

    auto* pie = new QHBoxLayout;
    pie->addWidget(EFecha);
    pie->addStretch();
    pie->addWidget(BOk);
    auto* capas = new QVBoxLayout(this);
    capas->addWidget(BCalendario);
    capas->addWidget(Calendario);
    capas->addLayout(pie);

    connect(Calendario, &QCalendarWidget::currentPageChanged, this, &THBUSCARFECHA::MuestraMes);
    // Double-clicking a day (or Enter on it) accepts at once, like the month button and OK.
    connect(Calendario, &QCalendarWidget::activated, this, [this] { Acepta(); });
    connect(BCalendario, &QPushButton::clicked, this, [this] { Acepta(); });
    connect(BOk, &QPushButton::clicked, this, [this] { Acepta(); });
    EFecha->installEventFilter(this);

    const QDate hoy = core::Reloj::hoy();
    Calendario->setSelectedDate(hoy);
    Calendario->setCurrentPage(hoy.year(), hoy.month());
    // Called directly because currentPageChanged fires only when the page changes, and the button
    // needs the month's name from the start.
    MuestraMes(hoy.year(), hoy.month());
    EFecha->setText(TIBFunciones::FechaCorta(hoy));
}

void THBUSCARFECHA::MuestraMes(int, int mes) { BCalendario->setText(TIBFunciones::NombreMes(mes)); }

void THBUSCARFECHA::EFechaIntro() {
    const QDate d = LeeFecha(EFecha->text());
    // Text that does not make a date leaves the calendar as it is.
    if (!d.isValid()) return;
    Calendario->setSelectedDate(d);
    Calendario->setCurrentPage(d.year(), d.month());
}

bool THBUSCARFECHA::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == EFecha && evento->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(evento)->key();
        // Enter only moves the calendar; the key still goes on to the field, because the filter
        // does not consume it.
        if (k == Qt::Key_Return || k == Qt::Key_Enter) EFechaIntro();
    }
    return QDialog::eventFilter(objeto, evento);
}

void THBUSCARFECHA::Acepta() {
    QDate d = Calendario->selectedDate();
    // Only a year typed with two figures needs its century.
    if (d.year() < 100) d = d.addYears(2000);
    EntornoUI& e = Entorno();
    e.AnoDecodificado = static_cast<quint16>(d.year());
    e.MesDecodificado = static_cast<quint16>(d.month());
    e.DiaDecodificado = static_cast<quint16>(d.day());
    // Day then month, two figures each: 5 March 2024 gives "0503" and then "050324" below.
    e.FechaBusqueda = DosCifras(d.day()) + DosCifras(d.month());
    e.FechaCompletaBusqueda = e.FechaBusqueda + DosCifras(d.year());
    // The result fields are written before accept, so they are ready when exec returns.
    accept();
}
