// The review of the user's last record-shop proposal: the buyer corrects the quantity to order and
// the article's minimum of each row, prints the proposal, and turns it whole into one purchase
// order. Every read and save goes through PropuestaDisco.
#pragma once

#include <QDialog>
#include <QString>
#include <functional>
#include <vector>

#include "ClienteServidor/Facturacion/negocio/compras/PropuestaDisco.h"
#include "ClienteServidor/Facturacion/purchases/THDATOSPEDIDODISCO.h"

class QLineEdit;
class QTableWidget;
class QToolButton;
class IBQReportGet;

class THPEDIDOBAJOMINIMOSDISCO : public QDialog {
    Q_OBJECT
public:
    explicit THPEDIDOBAJOMINIMOSDISCO(QWidget* parent = nullptr);

    QToolButton *BImprimir, *BProcesar;
    QWidget* DBNavigator1;
    QToolButton *BPrimero, *BAnterior, *BSiguiente, *BUltimo;
    QTableWidget* BPedidosBajoMinimos;
    // The statistics of the current row.
    QLineEdit *EActual, *EMinimos, *EHistoricoVenta, *EM11, *EM12, *EM13;

    // The grid's columns, by field name, in the order they show.
    static const QStringList& Campos();
    int Columna(const QString& Campo) const { return int(Campos().indexOf(Campo)); }

    // The proposal of the user read again into the grid.
    void AbrePropuesta();
    const std::vector<TFilaPropuestaDisco>& Filas() const { return filas_; }
    qint32 Usuario = 0;

    // A cell of "Fal." or "Min." typed on row Fila: the quantity saved to the proposal, or the
    // minimum to the article with its box. A value that is not a number is refused with its box
    // and the cell shows what the row holds.
    bool GrabaCelda(int Fila, int ColumnaGrid, const QString& Texto);
    // Esc: closes the form unless a cell is being edited (the edit is cancelled then). True when
    // the form closes.
    bool FormKeyDown(int Tecla);

    void BImprimirClick();
    void BProcesarClick();
    // The order data asked before the order is written; what the dialog answered last.
    TDatosPedidoDisco DatosPedido;
    // Unset, the real ones: the order-data dialog run modally and the output choice of the print.
    // Tests answer through them.
    std::function<int(THDATOSPEDIDODISCO&)> EjecutaDatos;
    std::function<bool(IBQReportGet&)> EligeSalida;
    // The order made by the last BProcesarClick.
    TResultadoPedidoPropuesta UltimoPedido;

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void Muestra();
    void MuestraEstadisticas(int Fila);
    void Ve(int Fila);
    std::vector<TFilaPropuestaDisco> filas_;
    bool cargando_ = false;
};
