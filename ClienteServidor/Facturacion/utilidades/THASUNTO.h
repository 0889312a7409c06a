// The appointment window "Asunto" of the agenda: start and end, the reminder and the subject of one
// appointment. It edits the appointment it is given, or makes a new one from the day view's
// selection; OK writes the values into it (a new one joins the schedule manager), Cancel leaves
// everything as it was. Storing it is the agenda's business.
#pragma once

#include <QDialog>
#include <QStringList>
#include <memory>

class ManejadorAgenda;
class VistaDiaria;
struct CitaAgenda;
class QCheckBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QTimeEdit;
class QToolButton;

class THASUNTO : public QDialog {
    Q_OBJECT
public:
    // Cita: the held appointment to edit; null to make one. Vista: the day view whose selection
    // and rows a new appointment takes (may be null).
    THASUNTO(ManejadorAgenda& Manejador, const VistaDiaria* Vista, CitaAgenda* Cita, QWidget* parent = nullptr);
    ~THASUNTO() override;

    QDateEdit* StartDatePicker = nullptr;
    QTimeEdit* StartTimePicker = nullptr;  // "Inicio Hora:"
    QDateEdit* EndDatePicker = nullptr;
    QTimeEdit* EndTimePicker = nullptr;      // "Fin Hora"
    QCheckBox* AlarmEnabledCheck = nullptr;  // "&Recuerda"
    QLineEdit* AlarmAdvanceEdit = nullptr;
    QWidget* UpDown1 = nullptr;
    QLineEdit* Edit1 = nullptr;  // "&Asunto:"
    QPushButton* BOk = nullptr;
    QPushButton* BCancel = nullptr;

    // Whether the window made the appointment.
    bool Creada() const { return creada_; }
    // The appointment edited; after OK on a new one, the one the manager now holds.
    CitaAgenda* Cita() const { return cita_; }

    // The up-down: the advance one step up or down (never below 0), written into the edit.
    void UpDown1Click(int Paso);
    // OK's work: the values into the appointment. False, with the message shown and nothing
    // changed, when the advance is not a whole number or the end comes before the start.
    bool Acepta();

    void accept() override;

private:
    void Rellena(const CitaAgenda& c);

    ManejadorAgenda& manejador_;
    std::unique_ptr<CitaAgenda> nueva_;
    CitaAgenda* cita_ = nullptr;
    bool creada_ = false;
    QStringList agendas_;  // the schedules of the day view's selected columns
    QToolButton* arriba_ = nullptr;
    QToolButton* abajo_ = nullptr;
};
