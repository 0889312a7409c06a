// What the listing and process forms build their pages from: a named range field, a list of
// choices, a captioned row of the page's grid, the row of buttons at the bottom, and the Enter
// hook of a field. Each form used to carry its own copy of these.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <initializer_list>

#include "IBObjetos/core/TipoPicture.h"
#include "IBObjetos/ui/CampoTecleadoTipos.h"

class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLayout;
class QWidget;
class TIBEditGet;
class TIBXComboGet;

namespace montaje {

// Set by name: OpcionesCampo().Peticion(tpHasta).Ancho(120).
struct OpcionesCampo {
    TTipoPeticion peticion = tpSinPeticion;
    bool blanco = true;   // PermiteBlanco
    int largo = 0;        // maximum length, when above 0
    int ancho = 0;        // fixed width, when above 0
    int anchoMinimo = 0;  // minimum width, when above 0
    QString mascara;      // the picture of a kind the field's table does not know

    OpcionesCampo& Peticion(TTipoPeticion v) { peticion = v; return *this; }
    OpcionesCampo& Blanco(bool v) { blanco = v; return *this; }
    OpcionesCampo& Largo(int v) { largo = v; return *this; }
    OpcionesCampo& Ancho(int v) { ancho = v; return *this; }
    OpcionesCampo& AnchoMinimo(int v) { anchoMinimo = v; return *this; }
    OpcionesCampo& Mascara(const QString& v) { mascara = v; return *this; }
};

TIBEditGet* Campo(QWidget* Padre, const char* Nombre, TTipoPicture Picture, const OpcionesCampo& o = OpcionesCampo());

// A list of choices, not editable unless asked, on its first entry when it has any.
TIBXComboGet* Lista(QWidget* Padre, const char* Nombre, const QStringList& Entradas = {}, int AnchoMinimo = 0,
                    bool Editable = false);

// A row of the grid: the caption (the buddy of the first control, which it returns) and one or
// two controls; a lone control spans both columns when Extiende.
QLabel* Fila(QGridLayout* g, int n, const QString& Titulo, QWidget* Desde, QWidget* Hasta = nullptr,
             bool Extiende = false);

// The buttons at the bottom right of a page.
QHBoxLayout* Botones(std::initializer_list<QWidget*> Lista);
// A page: its rows above, its buttons at the bottom right.
void Pagina(QWidget* Pagina, QLayout* Contenido, std::initializer_list<QWidget*> Lista);

// Enter in the field runs Accion before the field confirms its text and moves on, which is where
// a form fills the default of an empty range field (the field's own key event hands the form a
// null key after Enter).
void AlPulsarIntro(QWidget* Campo, std::function<void()> Accion);

}  // namespace montaje
