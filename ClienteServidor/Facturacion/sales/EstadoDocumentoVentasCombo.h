// The drawing of the sales screen's state combo: each entry a check box, ticked for "Si", with its
// caption beside it; an entry without a value (entry 0) has no box. The closed combo shows its
// current entry the same way. The value of an entry is its Qt::UserRole text.
#pragma once

#include <QStyledItemDelegate>

class QComboBox;

class DelegadoEstadoDocumento : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    static constexpr int AltoEntrada = 16;

    void paint(QPainter* p, const QStyleOptionViewItem& opcion, const QModelIndex& indice) const override;
    QSize sizeHint(const QStyleOptionViewItem& opcion, const QModelIndex& indice) const override;

    // One entry in the rectangle: the background, the box when the value is not empty, the caption
    // from x = 20 at the top.
    static void Pinta(QPainter* p, const QRect& r, const QString& caption, const QString& valor, const QPalette& paleta,
                      bool elegida, const QWidget* w);
};

// Puts the drawing on the combo (its list and its closed face).
void PreparaComboEstado(QComboBox* combo);
