// "Pantalla Descuento TPV": before the counter closes a ticket, a discount as a percentage or as
// the resulting total, written as one negative line of the discount article; on the touch page
// also a customer card put on the ticket, with the card's written tickets. Result 1 when a
// discount may have been added (the caller recalculates), 2 when cancelled.
#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTableWidget;

class THPANTALLADESCUENTOTPV : public QDialog {
    Q_OBJECT
    Q_PROPERTY(double Documento MEMBER Documento)
    Q_PROPERTY(int Mesa MEMBER Mesa)
    Q_PROPERTY(int Cuenta MEMBER Cuenta)
    Q_PROPERTY(QString Importe READ Importe WRITE PonImporte)
public:
    static constexpr int kOk = 1, kCancelar = 2;

    explicit THPANTALLADESCUENTOTPV(QWidget* parent = nullptr);

    // Set by the caller before showing.
    double Documento = 0;  // the open ticket's work document
    int Mesa = 0;
    int Cuenta = 0;  // 0: none
    QString Importe() const;
    void PonImporte(const QString& Texto);

    // ---- handlers
    void FormActivate();
    void EDescuentoExit(QLineEdit* Descuento, QLineEdit* Importe, QLineEdit* Total);
    void BClienteTactilClick();
    void EClienteTactilExit();
    void BExtractoClick();
    void BVolverClick();
    void BOkClick();
    void TeclaClick(const QString& Tecla);

    QStackedWidget* PDescuento = nullptr;
    QWidget *TabNormal = nullptr, *TabTactil = nullptr, *TabClientes = nullptr;
    QLineEdit *EImporte = nullptr, *EDescuento = nullptr, *EResultado = nullptr;
    QPushButton *BOk = nullptr, *BCancelar = nullptr;
    QLineEdit *EImporteTactil = nullptr, *EDescuentoTactil = nullptr, *EResultadoTactil = nullptr,
              *EClienteTactil = nullptr;
    QLabel* LClienteTactil = nullptr;
    QPushButton *BTecladoDescuento = nullptr, *BTecladoTotal = nullptr, *BTecladoCliente = nullptr;
    QPushButton *BOkTactil = nullptr, *BCancelarTactil = nullptr, *BExtracto = nullptr;
    QWidget* PTeclado = nullptr;
    QTableWidget* GClientes = nullptr;
    QPushButton* BVolver = nullptr;

    // The card found for the card field; 0 when none.
    qint32 Chico() const { return chico_; }

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    bool Tactil() const;
    void BuscaTarjeta();  // the card field checked again: emptied when no card has it
    void Teclado(QLineEdit* Campo);
    QLineEdit* tecleado_ = nullptr;  // the field the keypad writes to
    bool armado_ = false;
    bool activado_ = false;
    bool dentro_ = false;
    qint32 chico_ = 0;
};
