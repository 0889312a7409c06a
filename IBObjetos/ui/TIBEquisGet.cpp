/*
 * A check box whose caption follows its object name and whose keys move the focus: Enter and '+'
 * go forward, '-' goes back. Other characters go first to OnKeyPress, which can swallow a key by
 * clearing it; the rest reach QCheckBox. OnEnter fires on every focus gain.
 */
#include "IBObjetos/ui/TIBEquisGet.h"

#include <QKeyEvent>

#include "IBObjetos/ui/ControlesComunes.h"
#include "IBObjetos/ui/EtiquetaControl.h"

TIBEquisGet::TIBEquisGet(QWidget* parent) : QCheckBox(parent) {
    QFont f = font();
    f.setBold(false);
    f.setPointSize(10);
    setFont(f);
    // Naming the component names its caption; a caption set afterwards prevails.
    connect(this, &QObject::objectNameChanged, this,
            [this](const QString& nombre) { setText(TituloDeNombre(nombre)); });
}

QString TIBEquisGet::TituloDeNombre(const QString& nombre) {
    // The cut comes before the replacement. The replacement keeps the length, since "ción" has as
    // many characters as "cion".
    return nombre.mid(1).left(50).replace(QStringLiteral("cion"), QStringLiteral("ción"));
}

void TIBEquisGet::keyPressEvent(QKeyEvent* e) {
    QChar c = CaracterTecla(e);
    if (c == QChar('\r') || c == QChar('+') || c == QChar('-')) {
        e->accept();
        MueveFoco(this, c != QChar('-'));
        QChar nada;
        // OnKeyPress is told of the focus move with a null character, so it has no key to act on.
        if (OnKeyPress) OnKeyPress(this, nada);
        return;
    }
    if (!c.isNull() && OnKeyPress) {
        OnKeyPress(this, c);
        // A handler that cleared the character has consumed the key.
        if (c.isNull()) {
            e->accept();
            return;
        }
    }
    QCheckBox::keyPressEvent(e);
}

void TIBEquisGet::focusInEvent(QFocusEvent* e) {
    QCheckBox::focusInEvent(e);
    if (OnEnter) OnEnter(this);
}
