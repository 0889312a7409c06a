// The range fields, lists and buttons of the serial-number and third-party listings, and the
// Enter default of a range field left empty.
#pragma once

#include <QString>

#include "IBObjetos/core/TipoPicture.h"

class QEvent;
class QGridLayout;
class QWidget;
class TIBBoton;
class TIBEditGet;
class TIBXComboGet;

namespace CamposSerieTerceros {

TIBEditGet* Campo(QWidget* padre, const char* nombre, TTipoPicture picture, bool permiteBlanco);
TIBXComboGet* Lista(QWidget* padre, const char* nombre);
TIBBoton* Boton(QWidget* padre, const char* nombre, const QString& texto);
// A caption and one or two fields in a row of the grid.
void Fila(QGridLayout* g, int fila, const QString& titulo, QWidget* a, QWidget* b = nullptr);
// The event is Enter or Return pressed.
bool EsIntro(const QEvent* e);
// An empty field takes the text.
void PorDefecto(TIBEditGet* campo, const QString& texto);

}  // namespace CamposSerieTerceros
