// The frame the change tabs of the utilities window share: a titled box with two column headings
// ("Origen" and "Destino", or "Actual" and "Nuevo") over rows of an origin field, whose caption
// sits on its left, and its destination field; the buttons go under it.
#pragma once

#include <QString>

#include "IBObjetos/core/TipoPicture.h"

class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QWidget;
class TIBBoton;
class TIBEditGet;

class MarcoCambio {
public:
    MarcoCambio(QWidget* Pestana, const QString& Titulo, const QString& Columna1, const QString& Columna2);

    void Fila(QWidget* Origen, QWidget* Destino = nullptr);
    // A field as wide as both columns.
    void FilaAncha(QWidget* Campo);
    // A button of the row under the box.
    TIBBoton* Boton(const char* Nombre, const QString& Texto);
    // "Volver": closes the window with Cancel.
    TIBBoton* BotonVolver();

    // A field of the box; a read-only one takes no focus.
    TIBEditGet* Campo(const char* Nombre, TTipoPicture Picture, const QString& Etiqueta = QString(),
                      bool SoloLectura = false);

    QGroupBox* Grupo = nullptr;

private:
    QGridLayout* rejilla_ = nullptr;
    QHBoxLayout* botones_ = nullptr;
    int fila_ = 1;
};
