/*
 * Builds the navigator row's widgets with shared settings. The tool button gets a standard style
 * icon and is added to the row at once. The bold label and the bold combo are returned for the
 * caller to place.
 */
#include "IBObjetos/ui/BotonesBarra.h"

#include <QBoxLayout>
#include <QLabel>
#include <QToolButton>

#include "IBObjetos/ui/TIBComboBox.h"

QToolButton* BotonBarra(QWidget* padre, QBoxLayout* fila, const char* nombre, const QString& pista,
                        QStyle::StandardPixmap dibujo) {
    auto* b = new QToolButton(padre);
    b->setObjectName(QLatin1String(nombre));
    b->setToolTip(pista);
    b->setIcon(padre->style()->standardIcon(dibujo));
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::NoFocus);
    fila->addWidget(b);
    return b;
}

QLabel* TituloBarra(QWidget* padre, const QString& texto, const char* nombre) {
    auto* l = new QLabel(texto, padre);
    l->setObjectName(QLatin1String(nombre));
    QFont negrita = l->font();
    negrita.setBold(true);
    // The point size is fixed at 12, whatever the parent's font.
    negrita.setPointSize(12);
    l->setFont(negrita);
    return l;
}

TIBComboBox* ComboBarra(QWidget* padre, const char* nombre) {
    auto* combo = new TIBComboBox(padre);
    combo->setObjectName(QLatin1String(nombre));
    // ClickFocus keeps the combo out of the Tab chain while a click still focuses it.
    combo->setFocusPolicy(Qt::ClickFocus);
    // At least 170 pixels wide, whatever the entries.
    combo->setMinimumWidth(170);
    QFont negrita = combo->font();
    negrita.setBold(true);
    combo->setFont(negrita);
    return combo;
}
