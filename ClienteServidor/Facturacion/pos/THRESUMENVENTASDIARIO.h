// "Resumen Ventas Diario": the counter sales summed up by article on a day, the tickets of a month
// with their lines, the VAT bands by day, month or ticket (printable), and the totals per payment
// method between two dates. The selects are the daily summary service's; the form only reads.
// A double click on a ticket closes it with OK, the ticket in the data module's TicketBusqueda
// and its month in ClienteBusqueda.
#pragma once

#include <QDialog>
#include <functional>

#include "IBObjetos/core/FuenteDatos.h"
#include "IBObjetos/core/TIBDataGet.h"

class IBQReportGet;
class QComboBox;
class QDateEdit;
class QLabel;
class QPainter;
class QPushButton;
class QRect;
class QStackedWidget;
class TIBEditGet;
class TIBGridGet;

class THRESUMENVENTASDIARIO : public QDialog {
    Q_OBJECT
public:
    explicit THRESUMENVENTASDIARIO(QWidget* parent = nullptr);
    ~THRESUMENVENTASDIARIO() override;

    int MesTickets = 1;

    void PonNombreMes();
    void CargaResumenArticulos();
    void CargaTicketsMes();
    void CargaLineas();
    void CargaResumenFormasPago();
    void BTResumenArticulosClick();
    void BTTablaTicketsClick();
    void BResumenVentasTrimestresClick();
    void CCalendarioDChange();
    void BMesAnteriorClick();
    void BMesPosteriorClick();
    void BTicketsDblClick();
    void BTResumenIvasClick();
    void CTipoResumenChange();
    void BTImprimirClick();
    void BCerrarClick();

    // The output of the VAT listing; false prints nothing. Tests choose a file.
    std::function<bool(IBQReportGet&)> EligeSalida;

    // Each list reads in its own private transaction: ending one read never closes another list,
    // and what a list still reads is rolled back when it goes with the form.
    TIBDataGet XResumenArticulos, XCabVentas, XLinVentas, XResumenIvas, XResumenFormasPago;
    FuenteDatos SResumenArticulos, SCabVentas, SLinVentas, SResumenIvas, SResumenFormasPago;

    QDateEdit *CCalendarioD = nullptr, *CCalendarioH = nullptr;
    QLabel *LCalendarioD = nullptr, *LCalendarioH = nullptr;
    QStackedWidget* PResumenDiarioVentas = nullptr;
    QWidget *TabGeneral = nullptr, *TabResumenArticulos = nullptr, *TabTickets = nullptr, *TabTrimestres = nullptr,
            *TabResumenFormasPago = nullptr, *TabResumenVentas = nullptr;
    QPushButton *BTResumenArticulos = nullptr, *BTTablaTickets = nullptr, *BResumenVentasTrimestres = nullptr,
                *IBBoton1 = nullptr;
    TIBGridGet *BResumenArticulos = nullptr, *BTickets = nullptr, *BLineasTicket = nullptr,
               *BResumenFormasPago = nullptr, *BResumenIvas = nullptr;
    QPushButton *BMesAnterior = nullptr, *BNombreMes = nullptr, *BMesPosterior = nullptr;
    TIBEditGet *EFechaD = nullptr, *EFechaH = nullptr;
    QComboBox* CTipoResumen = nullptr;
    QPushButton *BTResumenIvas = nullptr, *BTImprimir = nullptr, *BCerrar = nullptr;

protected:
    void reject() override;

private:
    void CreaControles();
    void FormCreate();
    void MuestraCalendarios(bool Visibles);
    bool PintaFechaMes(QPainter* Canvas, const QRect& Rect);
};

void RegistraTHRESUMENVENTASDIARIO();
