// "Recalificación Deuda": the bills the user has marked in the collections window, replaced by a
// new series of bills with another payment method, number of instalments and interval, and the
// entry that records the change. Opened modally through the form registry, which makes it on each opening and frees it on closing.
#pragma once

#include <QDialog>
#include <QString>
#include <vector>

#include "ClienteServidor/Facturacion/negocio/tesoreria/RecalificacionDeuda.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;

class THRECALIFICACIONDEUDA : public QDialog {
    Q_OBJECT
public:
    explicit THRECALIFICACIONDEUDA(QWidget* parent = nullptr);

    // The payment methods, the marked bills, their total and the defaults. A failed read is shown.
    void FormCreate();
    // The new bills from the new terms; the list is emptied first. False, with the message shown,
    // when the first due date is no day.
    bool BGeneraRecibosClick();
    // Writes everything and closes. False, with the message shown and nothing written, when the
    // marks are refused, a typed value is wrong or the database fails.
    bool BRecalificarClick();

    // The bills as loaded and the new ones as the list shows them now.
    const std::vector<RecalificacionDeuda::TEfecto>& Marcados() const { return marcados_; }
    std::vector<RecalificacionDeuda::TNuevoEfecto> NuevosDeLaLista() const;  // throws on a wrong value
    // A cell of the new bills is being edited.
    bool EditandoNuevos() const;

    QLabel* LCabecera = nullptr;
    QComboBox* MCRecalificacionDeuda = nullptr;
    QTabWidget* PRecalificacion = nullptr;
    QComboBox* CNuevoFormaPago = nullptr;
    QComboBox* CNumeroRecibos = nullptr;
    QComboBox* CDias = nullptr;
    QLineEdit* EFechaInicio = nullptr;
    QPushButton* BGeneraRecibos = nullptr;
    QTableWidget* BCobroPago = nullptr;
    QLineEdit* ETercero = nullptr;
    QLineEdit* ECodigoCuenta = nullptr;
    QLineEdit* EDenominacion = nullptr;
    QLineEdit* ETotal = nullptr;
    QTableWidget* BPendientes = nullptr;
    QComboBox* CAsientoContable = nullptr;
    QLineEdit* EFechaAsiento = nullptr;
    QLineEdit* ESerieAsiento = nullptr;
    QLineEdit* EReferencia = nullptr;
    QPushButton* BRecalificar = nullptr;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;

private:
    void MuestraActual();
    void SiguienteColumna(int fila, int columna);
    const RecalificacionDeuda::TEfecto* Actual() const;

    std::vector<RecalificacionDeuda::TEfecto> marcados_;
    std::vector<RecalificacionDeuda::TNuevoEfecto> nuevos_;  // the hidden columns of the list's rows
    double total_ = 0;
};

void RegistraTHRECALIFICACIONDEUDA();
