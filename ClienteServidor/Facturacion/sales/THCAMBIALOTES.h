// "Cambia Lotes": the purchase lots of a stored sales line's article with units available; Enter
// moves the whole line to the current lot.
#pragma once

#include <QDialog>
#include <QString>
#include <vector>

#include "ClienteServidor/Facturacion/sales/ReglasLotes.h"

class ModulosDatos;
class QTableWidget;

class THCAMBIALOTES : public QDialog {
    Q_OBJECT
public:
    explicit THCAMBIALOTES(ModulosDatos& modulos, QWidget* parent = nullptr);

    void CargaLotes(double lineaVenta);
    QTableWidget* BLotes() const { return BLotes_; }

    double OrigenVenta = 0;
    QString Articulo;
    double TotalUnidades = 0;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void Cambia();

    ModulosDatos& modulos_;
    ReglasLotes reglas_;
    std::vector<LoteDisponible> lotes_;
    QTableWidget* BLotes_ = nullptr;
};
