/*
 * Draws the state combo's entries as check boxes with captions. Pinta paints one entry. The
 * delegate calls it in bold for each list row, and the CaraComboEstado filter calls it in place of
 * the closed combo's own painting. PreparaComboEstado attaches both to the combo, parenting them
 * to it, and makes its font bold so the closed face matches the list.
 */
#include "ClienteServidor/Facturacion/sales/EstadoDocumentoVentasCombo.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QPainter>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStylePainter>

namespace {

// Paints the closed combo: its frame and arrow, then the current entry as the list draws it.
class CaraComboEstado : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* objeto, QEvent* e) override {
        auto* combo = qobject_cast<QComboBox*>(objeto);
        // Only paint events of a QComboBox are handled here; any other event goes to the default
        // filter.
        if (!combo || e->type() != QEvent::Paint) return QObject::eventFilter(objeto, e);
        QStylePainter p(combo);
        QStyleOptionComboBox o;
        o.initFrom(combo);
        o.editable = false;
        o.frame = true;
        o.subControls = QStyle::SC_All;
        p.drawComplexControl(QStyle::CC_ComboBox, o);
        const QRect campo =
            combo->style()->subControlRect(QStyle::CC_ComboBox, &o, QStyle::SC_ComboBoxEditField, combo);
        const int i = combo->currentIndex();
        if (i >= 0) {
            p.setFont(combo->font());
            // The 16-pixel entry is centred vertically in the field: a 22-pixel field puts its top
            // 3 pixels below the field's.
            QRect r(campo.left(), campo.top() + (campo.height() - DelegadoEstadoDocumento::AltoEntrada) / 2,
                    campo.width(), DelegadoEstadoDocumento::AltoEntrada);
            DelegadoEstadoDocumento::Pinta(&p, r, combo->itemText(i), combo->itemData(i, Qt::UserRole).toString(),
                                           combo->palette(), false, combo);
        }
        // Returning true suppresses the combo's own paint, so its plain text is not drawn over the
        // entry.
        return true;
    }
};

}  // namespace

void DelegadoEstadoDocumento::Pinta(QPainter* p, const QRect& r, const QString& caption, const QString& valor,
                                    const QPalette& paleta, bool elegida, const QWidget* w) {
    p->save();
    p->fillRect(r, elegida ? paleta.highlight() : paleta.base());
    if (!valor.isEmpty()) {
        QStyleOptionButton caja;
        // The box is a square AltoEntrada wide, narrowed to the rectangle's width when that is
        // smaller.
        caja.rect = QRect(r.left(), r.top(), qMin(AltoEntrada, r.width()), r.height());
        // Only the exact text "Si" ticks the box; any other non-empty value shows it unticked.
        caja.state = QStyle::State_Enabled | (valor == QLatin1String("Si") ? QStyle::State_On : QStyle::State_Off);
        caja.palette = paleta;
        const QStyle* estilo = w ? w->style() : QApplication::style();
        estilo->drawPrimitive(QStyle::PE_IndicatorCheckBox, &caja, p, w);
    }
    p->setPen(elegida ? paleta.highlightedText().color() : paleta.text().color());
    // The caption always starts 20 pixels in, even for the box-less entry 0; its width is floored
    // at 0 for narrow rectangles.
    p->drawText(QRect(r.left() + 20, r.top(), qMax(0, r.width() - 20), r.height()), Qt::AlignLeft | Qt::AlignTop,
                caption);
    p->restore();
}

void DelegadoEstadoDocumento::paint(QPainter* p, const QStyleOptionViewItem& opcion, const QModelIndex& indice) const {
    QFont negrita = opcion.font;
    negrita.setBold(true);
    // The bold font is set between save and restore, so the view's painter gets its own font back.
    p->save();
    p->setFont(negrita);
    Pinta(p, opcion.rect, indice.data(Qt::DisplayRole).toString(), indice.data(Qt::UserRole).toString(), opcion.palette,
          opcion.state & QStyle::State_Selected, opcion.widget);
    p->restore();
}

QSize DelegadoEstadoDocumento::sizeHint(const QStyleOptionViewItem& opcion, const QModelIndex& indice) const {
    QSize s = QStyledItemDelegate::sizeHint(opcion, indice);
    // Every row is AltoEntrada high, whatever the base hint says; the width stays the base one.
    s.setHeight(AltoEntrada);
    return s;
}

void PreparaComboEstado(QComboBox* combo) {
    if (!combo) return;
    // Both helpers are parented to the combo, so they are deleted with it.
    combo->setItemDelegate(new DelegadoEstadoDocumento(combo));
    combo->installEventFilter(new CaraComboEstado(combo));
    QFont negrita = combo->font();
    negrita.setBold(true);
    combo->setFont(negrita);
    combo->setFocusPolicy(Qt::ClickFocus);  // not a tab stop
}
