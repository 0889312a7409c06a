// "Datos Contables ImPagado": the expenses, the new due date and the remarks of a receivable that
// came back unpaid, and whether its entry is written. OK checks what posting needs and stays open
// on a refusal.
#pragma once

#include <QDialog>

#include "ClienteServidor/Facturacion/datamodules/modulos/PeticionBusqueda.h"
#include "ClienteServidor/Facturacion/negocio/tesoreria/ImpagadosTesoreria.h"

class QComboBox;
class QPushButton;
class TIBEditGet;

class THDATOSIMPAGADO : public QDialog {
    Q_OBJECT
public:
    explicit THDATOSIMPAGADO(QWidget* parent = nullptr);

    TIBEditGet *EImporteOrigen = nullptr, *ETantoGastos = nullptr, *ETotalGastos = nullptr,
               *ECuentaImpago = nullptr, *ECuentaGastos = nullptr, *EFecha = nullptr, *EImporteTotal = nullptr,
               *ENuevoVencimiento = nullptr, *EObservaciones = nullptr;
    QComboBox* CContabiliza = nullptr;
    QPushButton *BOk = nullptr, *BSalida = nullptr;

    // The account search of "Cuenta Gastos" (THBUSCARGENERAL by default).
    BuscadorGeneral Busca;

    // Filled from the unpaid bill.
    void Rellena(double Cobro, const QString& Tesoreria, const QDate& Vencimiento);
    ImpagadosTesoreria::TDatos Datos() const;

    // Enter in "Tanto Gastos" and in "Total Gastos".
    void TantoGastosIntro();
    void TotalGastosIntro();
    // "Contabiliza" changed: "Si" opens the posting date and the expense account.
    void ContabilizaCambio();
    void BuscaCuentaGastos();
    // The checks; OK only when they pass.
    void BOkClick();

protected:
    bool eventFilter(QObject* objeto, QEvent* e) override;
};
