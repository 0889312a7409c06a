/*
 * Returns the program's ModulosDatos instance. It throws std::logic_error when
 * ModulosDatos::instancia() gives null, so callers never receive a null reference.
 */
#include "ClienteServidor/Facturacion/negocio/comun/ServicioModulos.h"

#include <stdexcept>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"

namespace negocio {

ModulosDatos& ModulosDelPrograma() {
    ModulosDatos* m = ModulosDatos::instancia();
    if (!m) throw std::logic_error("Los módulos de datos no existen");
    return *m;
}

}  // namespace negocio
