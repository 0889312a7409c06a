// The top of the hubs that browse many tables (the tables hub, the consultations hub): their
// column, and the navigator's row with the navigator, its caption and then the hub's own speed
// buttons. The hub ends the row itself and adds its menu and pages below it.
#pragma once

#include <QList>
#include <QStyle>

class QHBoxLayout;
class QLabel;
class QStatusBar;
class QString;
class QToolButton;
class QVBoxLayout;
class QWidget;
class TIBNavegador;

struct MarcoHub {
    QWidget* hub = nullptr;
    QVBoxLayout* raiz = nullptr;
    QHBoxLayout* fila = nullptr;
    TIBNavegador* navegador = nullptr;
    QLabel* etiqueta = nullptr;

    // The hub's column with the row; navegador is the navigator's object name, titulo the caption
    // beside it at least anchoTitulo wide.
    static MarcoHub Crea(QWidget* hub, const char* navegador, const QString& titulo, int anchoTitulo);
    // A speed button at the end of the row.
    QToolButton* Boton(const char* nombre, const QString& pista, QStyle::StandardPixmap dibujo) const;
    // The status bar at the foot of the column, its panels left to right in paneles ("Nivel",
    // "Usuario" and the blanks the data module fills).
    QStatusBar* Barra(QList<QLabel*>& paneles) const;
};
