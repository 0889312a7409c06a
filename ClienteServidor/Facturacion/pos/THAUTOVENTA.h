// "Auto Ventas": a salesman's sales from the van on a small touch screen, by route customer, each
// new document filled with the customer's previous lines. The rules and the SQL are the van-sales
// services'; the window wires the grids and the touch buttons to them.
#pragma once

#include <QDialog>

class THAUTOVENTA : public QDialog {
    Q_OBJECT
public:
    explicit THAUTOVENTA(QWidget* parent = nullptr);
    ~THAUTOVENTA() override;

    // ---- document entry and lines (furgoneta): THAUTOVENTA.cpp, THAUTOVENTALineas.cpp
    // ---- (end)
    // ---- printing (furgonetaimp): THAUTOVENTAImpresion.cpp
    // Prints the current header of the sales data module's header dataset on the customer's design.
    void ImprimeDocumento();
    // ---- (end)
};
