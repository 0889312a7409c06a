/*
 * Builds and runs the window that edits one agenda appointment. The constructor lays out date and
 * time pickers, a reminder check box with an advance field and its own up-down arrows, and the
 * subject line. It then fills them from the appointment given, or from a new one made from the day
 * view or the clock. Acepta checks the fields and writes them back: a new appointment goes to the
 * manager, which then holds it, and an edited one is reported through the manager's Avisa. accept
 * closes the window only when Acepta succeeds.
 */
#include "ClienteServidor/Facturacion/utilidades/THASUNTO.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimeEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include "ClienteServidor/Facturacion/utilidades/ManejadorAgenda.h"
#include "ClienteServidor/Facturacion/utilidades/VistasAgenda.h"
#include "IBObjetos/core/Reloj.h"
#include "IBObjetos/core/ServicioMensajes.h"

namespace {

// A date picker with a two-digit year, a calendar popup and Spanish month and day names.
QDateEdit* Fecha(QWidget* padre, const char* nombre) {
    auto* e = new QDateEdit(padre);
    e->setObjectName(QLatin1String(nombre));
    e->setDisplayFormat(QStringLiteral("dd/MM/yy"));
    e->setCalendarPopup(true);
    e->setLocale(QLocale(QLocale::Spanish, QLocale::Spain));
    return e;
}

// A 24-hour time picker to the minute.
QTimeEdit* Hora(QWidget* padre, const char* nombre) {
    auto* e = new QTimeEdit(padre);
    e->setObjectName(QLatin1String(nombre));
    e->setDisplayFormat(QStringLiteral("HH:mm"));
    return e;
}

}  // namespace

THASUNTO::THASUNTO(ManejadorAgenda& Manejador, const VistaDiaria* Vista, CitaAgenda* Cita, QWidget* parent)
    : QDialog(parent), manejador_(Manejador), cita_(Cita) {
    setObjectName(QStringLiteral("HASUNTO"));

    StartDatePicker = Fecha(this, "StartDatePicker");
    StartTimePicker = Hora(this, "StartTimePicker");
    EndDatePicker = Fecha(this, "EndDatePicker");
    EndTimePicker = Hora(this, "EndTimePicker");
    AlarmEnabledCheck = new QCheckBox(QStringLiteral("&Recuerda"), this);
    AlarmEnabledCheck->setObjectName(QStringLiteral("AlarmEnabledCheck"));
    AlarmAdvanceEdit = new QLineEdit(QStringLiteral("0"), this);
    AlarmAdvanceEdit->setObjectName(QStringLiteral("AlarmAdvanceEdit"));
    AlarmAdvanceEdit->setMaximumWidth(60);
    AlarmAdvanceEdit->setAlignment(Qt::AlignRight);
    // The up-down is drawn by hand from two arrow buttons stacked in one column.
    UpDown1 = new QWidget(this);
    UpDown1->setObjectName(QStringLiteral("UpDown1"));
    auto* flechas = new QVBoxLayout(UpDown1);
    flechas->setContentsMargins(0, 0, 0, 0);
    flechas->setSpacing(0);
    arriba_ = new QToolButton(UpDown1);
    arriba_->setArrowType(Qt::UpArrow);
    abajo_ = new QToolButton(UpDown1);
    abajo_->setArrowType(Qt::DownArrow);
    // The arrows take no focus, so they are left out of the tab order, and they repeat while held.
    for (QToolButton* b : {arriba_, abajo_}) {
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoRepeat(true);
        b->setFixedSize(18, 12);
        flechas->addWidget(b);
    }
    connect(arriba_, &QToolButton::clicked, this, [this] { UpDown1Click(1); });
    connect(abajo_, &QToolButton::clicked, this, [this] { UpDown1Click(-1); });
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setMinimumWidth(320);
    BOk = new QPushButton(QStringLiteral("OK"), this);
    BOk->setObjectName(QStringLiteral("BOk"));
    BOk->setDefault(true);
    BCancel = new QPushButton(QStringLiteral("Cancel"), this);
    BCancel->setObjectName(QStringLiteral("BCancel"));
    connect(BOk, &QPushButton::clicked, this, &THASUNTO::accept);
    connect(BCancel, &QPushButton::clicked, this, &THASUNTO::reject);

    auto* rejilla = new QGridLayout;
    const auto etiqueta = [this](const QString& texto, QWidget* companero) {
        auto* l = new QLabel(texto, this);
        l->setBuddy(companero);
        return l;
    };
    rejilla->addWidget(etiqueta(QStringLiteral("Inicio Hora:"), StartDatePicker), 0, 0);
    rejilla->addWidget(StartDatePicker, 0, 1);
    rejilla->addWidget(StartTimePicker, 0, 2);
    rejilla->addWidget(etiqueta(QStringLiteral("Fin Hora"), EndDatePicker), 1, 0);
    rejilla->addWidget(EndDatePicker, 1, 1);
    rejilla->addWidget(EndTimePicker, 1, 2);
    auto* aviso = new QHBoxLayout;
    aviso->addWidget(AlarmEnabledCheck);
    aviso->addSpacing(12);
    aviso->addWidget(AlarmAdvanceEdit);
    aviso->addWidget(UpDown1);
    aviso->addWidget(new QLabel(QStringLiteral("antes de "), this));
    aviso->addStretch();
    rejilla->addLayout(aviso, 2, 0, 1, 4);
    rejilla->addWidget(etiqueta(QStringLiteral("&Asunto:"), Edit1), 3, 0);
    rejilla->addWidget(Edit1, 3, 1, 1, 3);
    rejilla->setColumnStretch(3, 1);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(BOk);
    botones->addWidget(BCancel);
    auto* capa = new QVBoxLayout(this);
    capa->addLayout(rejilla);
    capa->addStretch();
    capa->addLayout(botones);
    QWidget* const orden[] = {StartDatePicker,  StartTimePicker, EndDatePicker, EndTimePicker, AlarmEnabledCheck,
                              AlarmAdvanceEdit, Edit1,           BOk,           BCancel};
    // Sets the tab order from each widget to the next, so Tab runs in the order of the array.
    for (size_t i = 1; i < std::size(orden); ++i) setTabOrder(orden[i - 1], orden[i]);

    // Without a view, the list stays empty and a new appointment gets an empty schedule.
    if (Vista) agendas_ << Vista->Agenda;
    if (cita_) {
        Rellena(*cita_);
        setWindowTitle(QStringLiteral("Edit Appointment"));
    } else {
        // The window owns the new appointment until OK hands it to the manager; Cancel destroys it
        // with the window.
        nueva_ = ManejadorAgenda::Crea();
        creada_ = true;
        if (Vista && Vista->SeleccionValida()) {
            nueva_->Inicio = Vista->InicioSeleccion();
            nueva_->Fin = Vista->FinSeleccion();
        } else {
            const QDateTime ahora = core::Reloj::ahora();
            // Seconds are dropped so the start falls on a whole minute: 10:07:42 becomes 10:07,
            // and with a 30-minute granularity the end is 10:37.
            nueva_->Inicio = QDateTime(ahora.date(), QTime(ahora.time().hour(), ahora.time().minute()));
            nueva_->Fin = nueva_->Inicio.addSecs(qint64(Vista ? Vista->Granularidad : 30) * 60);
        }
        nueva_->Alarma = true;
        // New appointments start with the reminder on, 15 before.
        nueva_->Avance = 15;
        Rellena(*nueva_);
        setWindowTitle(QStringLiteral("Add Appointment"));
    }
    // Focus goes to the subject field whichever way the window was opened.
    Edit1->setFocus(Qt::OtherFocusReason);
}

THASUNTO::~THASUNTO() = default;

void THASUNTO::Rellena(const CitaAgenda& c) {
    StartDatePicker->setDate(c.Inicio.date());
    StartTimePicker->setTime(c.Inicio.time());
    EndDatePicker->setDate(c.Fin.date());
    EndTimePicker->setTime(c.Fin.time());
    AlarmEnabledCheck->setChecked(c.Alarma);
    AlarmAdvanceEdit->setText(QString::number(c.Avance));
    Edit1->setText(c.Descripcion);
}

void THASUNTO::UpDown1Click(int Paso) {
    bool entero = false;
    const int actual = AlarmAdvanceEdit->text().trimmed().toInt(&entero);
    // Text that does not read as a whole number counts as 0, and the result never goes below 0:
    // "abc" with -1 gives 0, "5" with +1 gives 6.
    AlarmAdvanceEdit->setText(QString::number(std::max(0, (entero ? actual : 0) + Paso)));
}

bool THASUNTO::Acepta() {
    const QString texto = AlarmAdvanceEdit->text().trimmed();
    bool entero = false;
    const int avance = texto.toInt(&entero);
    // The checks run before anything is written, so a refusal leaves the appointment untouched.
    if (!entero) {
        core::mensaje(core::TipoMensaje::Error, QStringLiteral("'%1' no es un valor entero válido").arg(texto));
        AlarmAdvanceEdit->setFocus(Qt::OtherFocusReason);
        AlarmAdvanceEdit->selectAll();
        return false;
    }
    const QDateTime inicio(StartDatePicker->date(), StartTimePicker->time());
    const QDateTime fin(EndDatePicker->date(), EndTimePicker->time());
    // Only an end strictly before the start is refused; an equal end is accepted.
    if (fin < inicio) {
        core::mensaje(core::TipoMensaje::Aviso, QStringLiteral("El Fin del Asunto es Anterior a su Inicio ..."));
        EndTimePicker->setFocus(Qt::OtherFocusReason);
        return false;
    }
    CitaAgenda& c = nueva_ ? *nueva_ : *cita_;
    c.Inicio = inicio;
    c.Fin = fin;
    c.Alarma = AlarmEnabledCheck->isChecked();
    c.Avance = avance;
    c.Descripcion = Edit1->text();
    // Marks the appointment as changed for whoever stores it.
    c.Modificada = true;
    if (nueva_) {
        // The first schedule of the view, or an empty string when there was no view.
        c.Agenda = agendas_.value(0);
        // The manager takes ownership; nueva_ is empty afterwards, so from now on cita_ points at
        // the appointment the manager holds.
        cita_ = &manejador_.Anade(std::move(nueva_));
    } else {
        manejador_.Avisa();
    }
    return true;
}

void THASUNTO::accept() {
    // Closes the window only when the values were accepted; otherwise it stays open on the field
    // in error.
    if (Acepta()) QDialog::accept();
}
