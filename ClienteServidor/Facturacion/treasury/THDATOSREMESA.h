// "Datos Remesa": the number, bank and date of a bank remittance, handed back on OK in the
// treasury module's remittance fields (RemesaNumero, RemesaFecha, RemesaTesoreria). The caller may
// preset the three texts before showing it.
#pragma once

#include <QDialog>
#include <functional>

class QComboBox;
class QLineEdit;
class QPushButton;

class THDATOSREMESA : public QDialog {
    Q_OBJECT
public:
    explicit THDATOSREMESA(QWidget* parent = nullptr);

    QLineEdit* ENumeroRemesa = nullptr;
    QComboBox* CBanco = nullptr;  // names shown, the bank's account as each entry's data
    QLineEdit* ETesoreria = nullptr;
    QLineEdit* EFechaRemesa = nullptr;
    QPushButton* BOk = nullptr;

    void CargaBancos();
    void CBancoEnter();
    void CBancoExit();
    void ETesoreriaExit();
    // Enter in the date; false when it was refused (the focus stays).
    bool EFechaRemesaEnter();
    void BOkClick();

protected:
    bool eventFilter(QObject* objeto, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void SeleccionaCuenta(const QString& Cuenta);
};
