// "Cobros y Pagos": pending receivables and payables filtered, marked per user, collected or paid
// in full, in part or spread, and posted to the journal.
#pragma once

#include <QDialog>
#include <QString>

class THCOBROPAGO : public QDialog {
    Q_OBJECT
public:
    explicit THCOBROPAGO(QWidget* parent = nullptr);
    ~THCOBROPAGO() override;

    // ---- window, filters, marks, collecting and paying (cobropago)
    // ---- (end)
    // ---- posting collections and payments (contabiliza)
    // The menu's posting of the collected receivables and of the paid payables of the list.
    void ContabilizaCobros();
    void ContabilizaPagos();
    // ---- (end)

private:
    // ---- private: window, collecting and paying (cobropago)
    // ---- (end)
    // ---- private: posting (contabiliza)
    // One run of either kind, caught and shown here; then the entry in the journal viewer.
    void Contabiliza(bool Cobros);
    void MuestraAsiento();
    // ---- (end)
};
