// The end-of-ticket window's controls as its pages make them: big touch buttons and fields.
#pragma once

#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QString>

namespace fintickets {

inline bool EsSi(const QString& v) { return v.trimmed() == QLatin1String("Si"); }

inline QFont Grande(QFont f, int Puntos) {
    f.setPointSize(Puntos);
    f.setBold(true);
    return f;
}

inline QWidget* Pagina(QStackedWidget* Paginas, const char* Nombre) {
    auto* p = new QWidget(Paginas);
    p->setObjectName(QLatin1String(Nombre));
    Paginas->addWidget(p);
    return p;
}

inline QLineEdit* Campo(QWidget* Padre, const char* Nombre, bool SoloLectura = false) {
    auto* e = new QLineEdit(Padre);
    e->setObjectName(QLatin1String(Nombre));
    e->setReadOnly(SoloLectura);
    e->setFont(Grande(e->font(), 16));
    if (SoloLectura) e->setFocusPolicy(Qt::NoFocus);
    return e;
}

inline QLabel* Etiqueta(QWidget* Padre, const QString& Texto) {
    auto* l = new QLabel(Texto, Padre);
    l->setFont(Grande(l->font(), 12));
    return l;
}

// A touch button: it leaves the focus where it was, like a picture button.
inline QPushButton* Boton(QWidget* Padre, const char* Nombre, const QString& Texto) {
    auto* b = new QPushButton(Texto, Padre);
    b->setObjectName(QLatin1String(Nombre));
    b->setFocusPolicy(Qt::NoFocus);
    b->setMinimumHeight(48);
    b->setFont(Grande(b->font(), 12));
    return b;
}

// A keypad key, named after its caption ("Tecla7", "TeclaR").
inline QPushButton* Tecla(QWidget* Padre, const QString& Texto) {
    auto* b = new QPushButton(Texto, Padre);
    b->setObjectName(QStringLiteral("Tecla") + Texto);
    b->setFocusPolicy(Qt::NoFocus);
    b->setMinimumSize(52, 48);
    b->setFont(Grande(b->font(), 14));
    return b;
}

}  // namespace fintickets
