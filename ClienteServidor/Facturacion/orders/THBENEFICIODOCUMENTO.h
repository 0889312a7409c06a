// The profit view of the order screen's current order: each line's amount, cost and margin, and
// the document's totals. Shown modally; the lines are loaded at every activation and costed on
// "Calcular".
#pragma once

#include <QDialog>
#include <vector>

#include "ClienteServidor/Facturacion/negocio/pedidos/BeneficioDocumento.h"

class FuenteDatos;
class QAction;
class QLabel;
class QPushButton;
class QTableWidget;
class TIBEditGet;
class TIBGridGet;
class TIBMenuCombo;
class TIBPaginaControlGet;

class THBENEFICIODOCUMENTO : public QDialog {
    Q_OBJECT
public:
    explicit THBENEFICIODOCUMENTO(QWidget* parent = nullptr);

    QLabel* LTitulo;
    TIBMenuCombo* MCBeneficio;
    TIBPaginaControlGet* PBeneficio;
    QWidget* TBeneficio;
    TIBGridGet* BCabPedidosVentas;
    QTableWidget* BBeneficio;
    TIBEditGet *EImporte, *ECoste, *EDiferencia, *ETanto;
    QPushButton* BCalcular;

    void FormActivate();
    void BitBtn1Click();
    void BCabPedidosVentasEnter();
    // The lines shown now (tests read them).
    const std::vector<TLineaBeneficio>& Lineas() const { return lineas_; }

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void MuestraLineas();
    FuenteDatos* SCabPedidosVentas;
    std::vector<TLineaBeneficio> lineas_;
};
