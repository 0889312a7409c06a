// The question of a window closed with typing not yet saved: save it, drop it, or stay. Every
// window that holds typing asks it the same way, through the message service.
#pragma once

#include <QString>

namespace core {

enum class Salida { Grabar, Descartar, Quedarse };

// The question's text (buttons Si, No and Cancelar).
QString TextoPreguntaSalida();
// Si: save first; No: leave without saving; Cancelar or the box closed: stay.
Salida PreguntaSalida();

}  // namespace core
