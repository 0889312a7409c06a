// The caption under a touch page's picture button: boxed, wrapped and on the pages' pale colour.
#pragma once

#include <QColor>
#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QPalette>

inline QLabel* EtiquetaTactil(QWidget* Padre, const QFont& Letra, const QString& Texto = QString()) {
    auto* e = new QLabel(Texto, Padre);
    e->setFont(Letra);
    e->setAlignment(Qt::AlignCenter);
    e->setWordWrap(true);
    e->setFrameShape(QFrame::Box);
    e->setAutoFillBackground(true);
    QPalette p = e->palette();
    p.setColor(QPalette::Window, QColor(0xDD, 0xEE, 0xEE));
    e->setPalette(p);
    return e;
}
