// The agenda's schedule views over one schedule manager: the day (rows of a few minutes where
// appointments are selected, created, moved and opened), the week and the month. Each shows the
// appointments of one schedule, the user's, and repaints whenever the manager changes.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QPointer>
#include <QString>
#include <QTime>
#include <QWidget>

class ManejadorAgenda;
struct CitaAgenda;
class QLabel;
class QScrollArea;
class LienzoDiario;

class VistaAgenda : public QWidget {
    Q_OBJECT
public:
    VistaAgenda(ManejadorAgenda& Manejador, QWidget* parent);

    ManejadorAgenda& Manejador() const { return manejador_; }
    QString Agenda;  // the schedule shown

    QDate Fecha() const { return fecha_; }
    virtual void PonFecha(const QDate& Dia);

protected:
    ManejadorAgenda& manejador_;
    QDate fecha_;
};

class VistaDiaria : public VistaAgenda {
    Q_OBJECT
public:
    explicit VistaDiaria(ManejadorAgenda& Manejador, QWidget* parent = nullptr);
    ~VistaDiaria() override;

    // One row per Granularidad minutes from HoraInicio to HoraFin; the prime time paints lighter.
    int Granularidad = 30;
    QTime HoraInicio{8, 0};
    QTime HoraFin{23, 59};
    QTime InicioPrincipal{8, 0};
    QTime FinPrincipal{17, 0};

    // The day's column: its title (the day as date text) over the schedule's name.
    void PonTitulo(const QString& Titulo);
    QString Titulo() const;

    // Before the day changes, every held appointment with changes is stored.
    void PonFecha(const QDate& Dia) override;

    int Filas() const;
    QTime HoraFila(int Fila) const;
    int FilaDeHora(const QTime& Hora) const;  // the row the time falls in, clamped to the grid

    // The rows selected (a range); valid with at least one.
    bool SeleccionValida() const { return desde_ >= 0; }
    void SeleccionaFilas(int Desde, int Hasta);
    void QuitaSeleccion();
    int PrimeraFilaSeleccion() const { return desde_; }
    int UltimaFilaSeleccion() const { return hasta_; }
    // The day at the start of the first selected row, and at the end of the last one.
    QDateTime InicioSeleccion() const;
    QDateTime FinSeleccion() const;

    // The appointment selected, or null.
    CitaAgenda* CitaSeleccionada() const;
    void SeleccionaCita(const QString& Identificador);

    // Where a row and a held appointment are drawn, in the coordinates of the view's canvas.
    QWidget* Lienzo() const;
    QRect RectanguloFila(int Fila) const;
    QRect RectanguloCita(const QString& Identificador) const;

signals:
    // A double click or Enter on the day: open the appointment window.
    void Abre();

private:
    friend class LienzoDiario;
    QLabel* titulo_ = nullptr;
    QLabel* agenda_ = nullptr;
    QScrollArea* desplaza_ = nullptr;
    LienzoDiario* lienzo_ = nullptr;
    int desde_ = -1;
    int hasta_ = -1;
    QString cita_;  // identifier of the selected appointment
};

class VistaSemanal : public VistaAgenda {
    Q_OBJECT
public:
    explicit VistaSemanal(ManejadorAgenda& Manejador, QWidget* parent = nullptr);
    // Monday of the week shown.
    QDate Lunes() const;

protected:
    void paintEvent(QPaintEvent* e) override;
};

class VistaMensual : public VistaAgenda {
    Q_OBJECT
public:
    explicit VistaMensual(ManejadorAgenda& Manejador, QWidget* parent = nullptr);
    // The first day of the six weeks shown: the Monday on or before the 1st of the month.
    QDate PrimerDia() const;

protected:
    void paintEvent(QPaintEvent* e) override;
};
