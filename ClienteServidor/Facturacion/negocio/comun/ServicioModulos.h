// What every service of this layer holds: the data modules it works on, and the way to have it on
// the program's own (the screens' and runs' way in; tests build it on theirs).
#pragma once

class ModulosDatos;

namespace negocio {

// The program's data modules; std::logic_error while there are none.
ModulosDatos& ModulosDelPrograma();

template <class Servicio>
class ServicioModulos {
public:
    explicit ServicioModulos(ModulosDatos& modulos) : m_(modulos) {}
    // The service on the program's data modules; std::logic_error while there are none.
    static Servicio DelPrograma() { return Servicio(ModulosDelPrograma()); }

protected:
    ModulosDatos& m_;
};

}  // namespace negocio
