// The schedule manager of the agenda: it holds the user's appointments while the agenda is open,
// asks its owner for them in one batch, and hands each new or changed one to its owner to store.
// The day, week and month views show what it holds and repaint when it changes.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

// One appointment of a schedule.
struct CitaAgenda {
    QString Identificador;  // unique among every user's appointments
    QString Agenda;         // the schedule it belongs to: the user's name
    QDateTime Inicio;
    QDateTime Fin;
    QString Descripcion;
    bool Alarma = false;
    int Avance = 0;           // minutes the reminder goes before the start
    bool Modificada = false;  // changes not stored yet
};

class ManejadorAgenda : public QObject {
    Q_OBJECT
public:
    explicit ManejadorAgenda(QObject* parent = nullptr);
    ~ManejadorAgenda() override;

    // Asked for the appointments in one batch: the owner adds those Busca does not know yet.
    std::function<void(ManejadorAgenda&)> AlCargarLote;
    // Stores a new or changed appointment; false when it could not (it stays marked as changed).
    std::function<bool(const CitaAgenda&)> AlGrabarCita;

    void CargaLote();

    CitaAgenda* Busca(const QString& Identificador) const;
    // A new appointment with a fresh identifier, not held until Anade.
    static std::unique_ptr<CitaAgenda> Crea();
    CitaAgenda& Anade(std::unique_ptr<CitaAgenda> Cita);
    void Quita(const QString& Identificador);
    void Vacia();

    // Stores the appointment through AlGrabarCita; the mark of changes goes when it worked.
    bool Graba(CitaAgenda& Cita);
    // Stores every held appointment with changes.
    void GrabaPendientes();

    const std::vector<std::unique_ptr<CitaAgenda>>& Citas() const { return citas_; }
    // The appointments of the schedule that touch the day, by start.
    std::vector<const CitaAgenda*> DelDia(const QString& Agenda, const QDate& Dia) const;

    // A held appointment was changed in place: the views repaint.
    void Avisa() { emit Cambiado(); }

signals:
    void Cambiado();

private:
    std::vector<std::unique_ptr<CitaAgenda>> citas_;
};
