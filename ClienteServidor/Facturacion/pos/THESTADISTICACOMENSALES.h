// "Estadística Comensales": the diners served on each day of a month of the period beside a
// comparison month (the same month a year before or the month before), as two rows of 31 day
// fields and as a bar chart of two series. Only reads; every change of a list recomputes both.
#pragma once

#include <QDialog>
#include <array>

#include "ClienteServidor/Facturacion/negocio/mostrador/EstadisticaComensales.h"

class QBarSet;
class QChart;
class QChartView;
class QComboBox;
class QTabWidget;
class TIBEditGet;

class THESTADISTICACOMENSALES : public QDialog {
    Q_OBJECT
public:
    explicit THESTADISTICACOMENSALES(QWidget* parent = nullptr);

    void FormCreate();
    void CMesesChange();
    void CComparativoMesesChange();  // also the change of CComensalesImportes

    void CargaEstadistica(int Mes);
    void PonComensalesMes(int Dia, double Valor);
    void PonComensalesComparativo(int Dia, double Valor);

    // The day field with that tag (100 + day: the chosen month; 200 + day: the comparison one).
    TIBEditGet* CampoDia(int Tag) const;
    ComparativoComensales Comparativo() const;

    QTabWidget* PEstadisticaComensales = nullptr;
    QWidget* TabDiaria = nullptr;
    QComboBox* CMeses = nullptr;
    QComboBox* CComparativoMeses = nullptr;
    QComboBox* CComensalesImportes = nullptr;
    QChart* Diagrama = nullptr;
    QChartView* Grafico = nullptr;
    QBarSet* Series1 = nullptr;  // the comparison month, red
    QBarSet* Series2 = nullptr;  // the chosen month, green

private:
    void LimpiaCampos(const QColor& color);
    void PonDia(int Tag, double Valor, bool FinDeSemana);

    std::array<TIBEditGet*, 31> diasMes_{};
    std::array<TIBEditGet*, 31> diasComparativo_{};
    MesComensales mes_, comparativo_;
};

void RegistraEstadisticaComensales();
