// "Cierre Diario Compras": the purchase entries closed up to a day, or by a range, with their
// payables carried to the treasury, and the entries still open. The closing is the service's.
#pragma once

#include <QDate>
#include <QDialog>
#include <functional>
#include <vector>

#include "ClienteServidor/Facturacion/negocio/compras/CierreDiarioCompras.h"

class QDateEdit;
class QLabel;
class QPushButton;
class QTabWidget;
class QTableWidget;
class TIBEditGet;
class TIBMenuCombo;

class THCIERREDIARIOCOMPRAS : public QDialog {
    Q_OBJECT
public:
    explicit THCIERREDIARIOCOMPRAS(QWidget* parent = nullptr);

    QLabel* LCabecera = nullptr;
    TIBMenuCombo* MCCierreDiarioFacturacion = nullptr;
    QTabWidget* PCierreDiarioFacturacion = nullptr;
    QWidget *TCierreGeneral = nullptr, *TPendientesCierre = nullptr, *TCierreDiario = nullptr;
    QDateEdit* DiaCierre = nullptr;
    QPushButton* BCierreGeneral = nullptr;
    QTableWidget* BCabCompras = nullptr;
    TIBEditGet *EFacturaD = nullptr, *EFacturaH = nullptr, *ECodigoD = nullptr, *ECodigoH = nullptr,
               *EFechaD = nullptr, *EFechaH = nullptr;
    QPushButton *FBProcesar = nullptr, *FBVolver = nullptr;

    void FormCreate();
    void DiaCierreChange();
    void BCierreGeneralClick();
    void PCierreGeneralExecute();
    void DocumentosPendientesdeCierreExecute();
    void CierreDiarioFacturacionExecute();
    void FBProcesarClick2();
    void FBVolverClick2();
    void EFacturaDExit();
    void EFacturaHExit2();

    // The closes and the list; a failure is passed on to the command that ran them.
    void CierreGeneral();
    void CierraRango();
    void CargaPendientes();

    // The rows the pending grid shows.
    const std::vector<TPendienteCompras>& Pendientes() const { return pendientes_; }

protected:
    void keyPressEvent(QKeyEvent* Evento) override;

private:
    void CreaGeneral();
    void CreaPendientes();
    void CreaRango();
    std::vector<TPendienteCompras> pendientes_;
};
