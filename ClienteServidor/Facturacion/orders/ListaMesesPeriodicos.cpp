/*
 * Builds the "Facturar en " combo: a model of twelve month-name items whose check boxes mirror
 * meses_. The combo's activated signal flips the clicked month instead of just selecting it.
 * PonMeses replaces the whole set and repaints every item, while Cambia flips one month, repaints
 * it and emits Cambiado.
 */
#include "ClienteServidor/Facturacion/orders/ListaMesesPeriodicos.h"

#include <QListView>
#include <QStandardItemModel>
#include <QStylePainter>
#include <QStyledItemDelegate>

#include "IBObjetos/core/FuncionesFechas.h"

ListaMesesPeriodicos::ListaMesesPeriodicos(QWidget* parent) : QComboBox(parent) {
    modelo_ = new QStandardItemModel(this);
    for (int mes = 1; mes <= 12; ++mes) {
        auto* item = new QStandardItem(FuncionesFechas::NombreMes(mes));
        // Not user-checkable: the click itself flips the month, once.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        modelo_->appendRow(item);
    }
    setModel(modelo_);
    // The plain delegate draws the check boxes, whatever the style's menu look.
    view()->setItemDelegate(new QStyledItemDelegate(view()));
    // Every item takes its check state from meses_ now, so each box shows a state before PonMeses
    // is ever called.
    for (int mes = 0; mes < 12; ++mes) Pinta(mes);
    connect(this, QOverload<int>::of(&QComboBox::activated), this, [this](int mes) { Cambia(mes); });
}

void ListaMesesPeriodicos::PonMeses(const ReglasPeriodicos::Meses& meses) {
    meses_ = meses;
    for (int mes = 0; mes < 12; ++mes) Pinta(mes);
}

ReglasPeriodicos::Meses ListaMesesPeriodicos::Meses() const { return meses_; }

void ListaMesesPeriodicos::Cambia(int mes) {
    // Indexes outside 0..11 are ignored, because meses_ and the model are indexed without further
    // checks.
    if (mes < 0 || mes > 11) return;
    meses_[static_cast<size_t>(mes)] = !meses_[static_cast<size_t>(mes)];
    Pinta(mes);
    emit Cambiado();
}

void ListaMesesPeriodicos::Pinta(int mes) {
    modelo_->item(mes)->setData(meses_[static_cast<size_t>(mes)] ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
    update();
}

void ListaMesesPeriodicos::paintEvent(QPaintEvent*) {
    QStylePainter pintor(this);
    QStyleOptionComboBox opcion;
    initStyleOption(&opcion);
    // The face always draws the fixed caption with no icon, so the last month clicked never
    // appears as the combo's text.
    opcion.currentText = QStringLiteral("Facturar en ");
    opcion.currentIcon = QIcon();
    pintor.drawComplexControl(QStyle::CC_ComboBox, opcion);
    pintor.drawControl(QStyle::CE_ComboBoxLabel, opcion);
}
