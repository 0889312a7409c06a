// The counter-sale invoice list ("Listado Facturas TPV"): the period's invoices, of one till or
// all, reprinted on the ticket printer; and, in its other mode, the payment method a written
// ticket changes to, or the amount split off its payment. Touch sized; its tabs are hidden and
// each mode shows its page.
#pragma once

#include <QDialog>
#include <functional>
#include <vector>

#include "ClienteServidor/Facturacion/negocio/mostrador/FacturasMostrador.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QTabWidget;

class THLISTADOFACTURASTPV : public QDialog {
    Q_OBJECT
public:
    explicit THLISTADOFACTURASTPV(QWidget* parent = nullptr);

    // What the reprint calls in place of the ticket printing's invoice print (tests set it).
    static std::function<void(const QString& Factura)>& ImprimeFactura();
    // The amount to split off, asked on a numeric pad; false when cancelled. Tests replace it.
    std::function<bool(double& Importe)> PideImporte;

    void FormCreate();
    Q_INVOKABLE void MuestraFacturas();
    Q_INVOKABLE void MuestraFacturasCambioCobro();
    void CargaFacturas();
    void CargaFormasPago();

    void SBFacturaArribaClick();
    void SBFacturaAbajoClick();
    void SBFacturaImprimirClick();
    void SBFormaPagoArribaClick();
    void SBFormaPagoAbajoClick();
    void SBAplicarClick();
    void BSeleccionaFormasPagoClick();
    void SBDesdoblarTicketClick();
    void SBCancelaClick();

    // The results: the payment method chosen, and the amount to split off (0: the whole ticket).
    int FormaPagoCambio = 0;
    double DescuentoBusqueda = 0;
    // The invoice of the current row; empty without rows.
    QString FacturaActual() const;

    QLabel* LCabecera = nullptr;
    QTabWidget* PFacturasTPV = nullptr;
    QWidget* TabFacturas = nullptr;
    QWidget* TabFormasPago = nullptr;
    QWidget* TabOpciones = nullptr;
    QTableWidget* BFacturas = nullptr;
    QComboBox* CCaja = nullptr;
    QPushButton *SBFacturaArriba = nullptr, *SBFacturaAbajo = nullptr, *SBFacturaImprimir = nullptr,
                *SBFacturaSalida = nullptr;
    QTableWidget* BFormasPago = nullptr;
    QPushButton *SBFormaPagoArriba = nullptr, *SBFormaPagoAbajo = nullptr, *SBAplicar = nullptr, *SpeedButton5 = nullptr;
    QLineEdit* ETicket = nullptr;
    QPushButton *BSeleccionaFormasPago = nullptr, *SBDesdoblarTicket = nullptr, *SBCancela = nullptr;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void CreaFacturas();
    void CreaFormasPago();
    void CreaOpciones();
    static void Mueve(QTableWidget* t, int paso);

    std::vector<TFacturaMostrador> facturas_;
    std::vector<TFormaPagoMostrador> formas_;
};

void RegistraTHLISTADOFACTURASTPV();
