// The inner pages of the masters hub's clinics page in the laboratory edition: the clinics list,
// the clinic's pending delivery notes, invoices, pending orders, collections and monthly chart.
// The hub builds them (CreaPaginasClinica) and owns them; their handlers are the hub's.
#pragma once

#include <QObject>
#include <array>

class FuenteDatos;
class QBarCategoryAxis;
class QBarSeries;
class QBarSet;
class QChart;
class QChartView;
class QLabel;
class QMenu;
class QPushButton;
class QTabWidget;
class QWidget;
class TIBEditGet;
class TIBGet;
class TIBGridGet;

class PaginasClinica : public QObject {
    Q_OBJECT
public:
    explicit PaginasClinica(QObject* padre) : QObject(padre) {}

    QTabWidget* PKestrima = nullptr;
    QWidget* TBClinicas = nullptr;  // holds the hub's BClinica

    FuenteDatos* SAlbaranesPendientes = nullptr;  // DMKestrima().VAlbPendiente
    FuenteDatos* SCobros = nullptr;               // DMTeso().FBanco

    QWidget* TBAlbaranesPendientes = nullptr;
    TIBGridGet* BAlbaranPendiente = nullptr;
    QWidget* TBFacturas = nullptr;
    TIBGridGet* BFactura = nullptr;
    QWidget* TBOrdenes = nullptr;
    TIBGridGet* BOrden = nullptr;
    // The clinic of the current pending row, under the notes' and the invoices' lists.
    std::array<TIBGet*, 2> EClinica{};
    std::array<TIBGet*, 2> ENombreClinica{};

    QWidget* TBCobros = nullptr;
    TIBGet* EDenominacion = nullptr;  // the clinic's name, from SClinica
    TIBGridGet* BCobros = nullptr;
    QPushButton* BCalculaSaldo = nullptr;
    TIBEditGet* EAlbaranes = nullptr;
    TIBEditGet* EFacturas = nullptr;
    TIBEditGet* ECobros = nullptr;
    TIBEditGet* ESaldo = nullptr;

    QWidget* TabGrafico = nullptr;
    QChartView* Grafico = nullptr;
    QChart* Diagrama = nullptr;
    QBarSeries* Serie = nullptr;
    QBarCategoryAxis* EjeMeses = nullptr;
    QMenu* MGrafico = nullptr;
    QWidget* PanelPie = nullptr;
    std::array<TIBEditGet*, 12> EMeses{};  // EEnero .. EDiciembre
    TIBEditGet* ETotal = nullptr;
    QLabel* EGraficoClinica = nullptr;

    // The hub's pop-up menu in the laboratory edition.
    QMenu* PMenu = nullptr;

    // The bars of the last load, in month order.
    QBarSet* Barras = nullptr;
};
