// The small pictures of the designer's tool bar, drawn in code so that no image file has to travel
// with the program.
#pragma once

#include <QIcon>

enum class IconoDisenador {
    Defecto,
    Campo,
    Texto,
    Cuadro,
    Horizontal,
    Vertical,
    Grafico,
    Ver,
    Modificar,
    Grabar,
    Cancelar,
    Configuracion,
    Cuadricula,
    AjustaCuadro,
    Fuentes,
};

QIcon IconoDeDisenador(IconoDisenador icono);
