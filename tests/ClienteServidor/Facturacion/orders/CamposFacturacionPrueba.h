// What the invoicing pages' tests read and type: a list's column as it shows, and a field typed as
// a user does.
#pragma once

#include <QString>
#include <QStringList>
#include <QTest>

#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/ui/TIBEditGet.h"

namespace pruebas {

// The column's trimmed values, every row in order; the list stays on its row.
inline QStringList ValoresColumna(TIBDataGet& d, const char* columna) {
    QStringList l;
    if (!d.active()) return l;
    const int actual = d.bookmark();
    for (d.first(); !d.eof(); d.next()) l << d.fieldByName(QString::fromLatin1(columna)).asString().trimmed();
    d.gotoBookmark(actual);
    return l;
}

// The field takes the focus, its text is selected and replaced; an empty text is a Backspace.
inline void Teclea(TIBEditGet* e, const QString& texto) {
    e->setFocus(Qt::OtherFocusReason);
    e->selectAll();
    if (texto.isEmpty())
        QTest::keyClick(e, Qt::Key_Backspace);
    else
        QTest::keyClicks(e, texto);
}

}  // namespace pruebas
