// Types and includes that the column members of TIBGridGet need, and the plain rules behind
// them (what a cell shows, how the grid fits its parent, how copied lines are joined), kept as
// free functions so that they can be checked without a window.
#pragma once

#include <QPointer>
#include <QString>
#include <QStringList>
#include <vector>

#include "IBObjetos/db/Column.h"

class QLabel;
class QPainter;
class QRect;
class QStyleOptionViewItem;
class QModelIndex;
class FuenteDatos;

// What PintaCelda does with a cell once its field is known.
enum class TPintadoCelda {
    Normal,       // the grid's own drawing
    Vacia,        // zero: background only
    RojoDerecha,  // negative integer: drawn by hand in red, 2 px from the right edge
    Rojo          // negative float: the grid's own drawing in red
};

// tipo: the field's type; texto: its edit text.
TPintadoCelda DecisionPintaCelda(fb::FieldType tipo, const QString& texto, bool rojoNegativo);

// What AjustaTamano needs to know of the grid, its parent and the screen.
struct TDatosAjuste {
    struct Columna {
        QString campo;
        int ancho = 0;
        bool visible = true;
    };
    std::vector<Columna> columnas;
    QString columnaAjuste;
    int altoOtros = 0;  // heights of the parent's other visible controls
    int anchoPadre = 0;
    int altoPadre = 0;
    int anchoPantalla = 0;
    int izquierda = 0;  // the grid's geometry before fitting
    int ancho = 0;
    int alto = 0;
};

struct TResultadoAjuste {
    int izquierda = 0;
    int ancho = 0;
    int alto = 0;
    int columnaAncha = -1;  // the column that grew, -1 for none
    int anchoColumna = 0;   // its new width
};

TResultadoAjuste CalculaAjusteTamano(const TDatosAjuste& d);

// One copied record: the values with every "|" removed, joined by "|"; and back into pieces
// (empty pieces kept).
QString UneLineaCopiada(const QStringList& valores);
QStringList SeparaLineaCopiada(const QString& linea);
