// What the header, line and command parts of a document screen reach of it whatever the family
// (sales documents, sales orders): the form itself and the widgets both screens have. Each family's
// interface adds its own; a test may implement it with just the grids it needs.
#pragma once

#include "ClienteServidor/Facturacion/datamodules/modulos/ContextoPantalla.h"

class QComboBox;
class QFrame;
class QWidget;
class TIBPaginaControlGet;

class PartesDocumento {
public:
    virtual ~PartesDocumento() = default;

    // What the screen was given to work with: the data modules' parts, the connection and the
    // option records. The screen's parts reach them only through here.
    virtual const ContextoPantalla& Contexto() const = 0;

    // Widgets; null where a test does without them.
    QWidget* Ventana = nullptr;  // the form itself, parent of its boxes
    QComboBox* CEstadoDocumento = nullptr;
    TIBPaginaControlGet* PLineas = nullptr;
    QWidget *TLineas = nullptr, *TExtra = nullptr;  // the lines page and the extra data page
    QFrame* PPie = nullptr;
};
