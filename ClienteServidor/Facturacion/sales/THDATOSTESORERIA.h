// "Datos Tesoreria": how a collection or payment is settled (date, the cash or bank account that
// receives or pays it, remarks, amount and payment method). It stores nothing: on OK it leaves the
// values in DMTeso()'s treasury fields and the payment method's code in DMFactu().EnteroBusqueda.
// The caller sets the caption ("Cobrar", "Pagar"), presets what it knows, hides what it does not
// want (TIBEditGet::Oculta), runs it modally and reads the results.
#pragma once

#include <QDialog>
#include <QString>


class QPushButton;
class TIBEditGet;
class TIBXComboGet;

class THDATOSTESORERIA : public QDialog {
    Q_OBJECT
public:
    explicit THDATOSTESORERIA(QWidget* parent = nullptr);

    // The cash and bank accounts and the payment methods, the first of each chosen. A database
    // failure is shown and leaves the list empty.
    void FormCreate();

    // Keeping the account code and the list in step, as the focus moves.
    void CBancoEnter();      // the account of the code, none when it is not listed
    void CBancoExit();       // the chosen account's code into "Código"
    void ETesoreriaExit();   // the account of the code typed
    void CFormasPagoExit();  // the method's treasury account, or the first account

    // The first visible field that is wrong, with its message; empty when all can go.
    QString Comprueba() const;
    // "Ok": checks, writes the results from the fields' texts and closes with OK. False, with the
    // message shown and the focus on the field, when a field is wrong.
    bool BOkClick();

    TIBEditGet* EFecha = nullptr;
    TIBEditGet* ETesoreria = nullptr;
    TIBXComboGet* CBanco = nullptr;
    TIBEditGet* EObservaciones = nullptr;
    TIBEditGet* ECobradoPagado = nullptr;
    TIBXComboGet* CFormasPago = nullptr;
    QPushButton* BOk = nullptr;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    // Selects the listed account of that code; none when it is not listed.
    void SeleccionaCuenta(const QString& codigo);
    QWidget* CampoErroneo() const;
};
