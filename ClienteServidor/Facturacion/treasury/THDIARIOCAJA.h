// "Diario Caja": the posting of a range of days' collections to the journal, and the treasury day
// list. Opened modally through the form registry on its posting page, or on its list page through
// CargaTesorerias.
#pragma once

#include <QDialog>
#include <QStringList>
#include <functional>
#include <vector>

#include "ClienteServidor/Facturacion/negocio/tesoreria/DiarioCaja.h"

class IBQReportGet;
class QComboBox;
class QLabel;
class QPushButton;
class QTabWidget;
class TIBEditGet;
class TIBMenuCombo;

class THDIARIOCAJA : public QDialog {
    Q_OBJECT
public:
    explicit THDIARIOCAJA(QWidget* parent = nullptr);
    ~THDIARIOCAJA() override;

    void FormCreate();
    // The list page filled and shown.
    Q_INVOKABLE void CargaTesorerias();

    void BProcesarClick();
    void BProcesarDiarioTesoreriaClick();
    void BVolverClick();
    void ContabilizacionExecute();
    void DiarioResumenExecute();
    void EFechaDAlBuscar();
    void EFechaHAlBuscar();
    void LFechaDAlBuscar();
    void LFechaHAlBuscar();
    // The listing of the list page; false when the dates are wrong, the output was cancelled or it failed (told).
    bool ListaDiarioTesoreria();

    // The output choice of the listing; tests point it at a file.
    std::function<bool(IBQReportGet&)> EligeSalida;
    // The date picker; true when a date was chosen (left in the UI environment's search fields).
    std::function<bool()> AbreFecha;

    bool ExisteCobros = false;
    int NumeroContabilizados = 0;

    QLabel* LCabecera = nullptr;
    TIBMenuCombo* MCDiarioCaja = nullptr;
    QTabWidget* PDiarioCaja = nullptr;
    QWidget* TDiarioCaja = nullptr;
    QWidget* TabListaDiarioTesoreria = nullptr;
    TIBEditGet* EFechaD = nullptr;
    TIBEditGet* EFechaH = nullptr;
    QPushButton* BProcesar = nullptr;
    QPushButton* BVolver = nullptr;
    TIBEditGet* LFechaD = nullptr;
    TIBEditGet* LFechaH = nullptr;
    QComboBox* LTesoreria = nullptr;
    QComboBox* LTipoTesoreria = nullptr;
    QComboBox* LOrden = nullptr;
    QPushButton* BProcesarDiarioTesoreria = nullptr;
    QPushButton* BCancelarDiarioTesoreria = nullptr;

private:
    void PonFecha(TIBEditGet* desde, TIBEditGet* hasta, bool completa);
};

void RegistraTHDIARIOCAJA();
