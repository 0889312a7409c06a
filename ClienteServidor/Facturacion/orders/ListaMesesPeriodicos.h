// The month check list of the periodic items ("Facturar en "): a drop-down of the twelve month
// names, each with a check box ticked when the item is charged that month. Choosing a month flips
// it; the caption stays "Facturar en ".
#pragma once

#include <QComboBox>

#include "ClienteServidor/Facturacion/negocio/ventas/ReglasPeriodicos.h"

class QStandardItemModel;

class ListaMesesPeriodicos : public QComboBox {
    Q_OBJECT
public:
    explicit ListaMesesPeriodicos(QWidget* parent = nullptr);

    void PonMeses(const ReglasPeriodicos::Meses& meses);
    ReglasPeriodicos::Meses Meses() const;
    // Month 0..11 flipped, as a click on it does.
    void Cambia(int mes);

signals:
    void Cambiado();

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    void Pinta(int mes);

    QStandardItemModel* modelo_ = nullptr;
    ReglasPeriodicos::Meses meses_{};
};
