// The daily sales closing: the day to close, the pending tickets, the day's tickets turned into
// invoices, the cash count of the till, its printout, the day's statistics and the cash and sales
// reports.
#pragma once

#include <QDialog>
#include <QString>

class QTabWidget;

class THCIERREDIARIOVENTAS : public QDialog {
    Q_OBJECT
public:
    explicit THCIERREDIARIOVENTAS(QWidget* parent = nullptr);
    ~THCIERREDIARIOVENTAS() override;

    // ---- window, day's documents, invoicing, statistics, reports (cierre)
    // ---- (end)
    // ---- cash count, closing printout (cierre-caja)
    // ---- (end)

private:
    // The cash-count pages, built by their own area, called from the constructor.
    void MontaPaginasCaja();

    // ---- private: window, day's documents, statistics, reports (cierre)
    // ---- (end)
    // ---- private: cash count, closing printout (cierre-caja)
    // ---- (end)
};
