#include "IBObjetos/core/FilasAnteriores.h"

#include <limits>

#include "IBObjetos/core/TIBDataGet.h"

namespace core {

void IncluyeAnteriores(TIBDataGet& d) {
    if (!d.active() || d.master() || d.state() != fb::DataSetState::Browse || d.isEmpty()) return;
    // The probe for the boundary reads the table by its name.
    if (d.NombreTabla.isEmpty()) return;
    d.first();
    // The page before the first row, as Up on it reads it: reopened from a boundary, standing on
    // the row before the start one. FilasAtras is only set when there was such a row.
    constexpr quint16 kSinPagina = std::numeric_limits<quint16>::max();
    d.FilasAtras = kSinPagina;
    d.Anterior();
    if (d.FilasAtras == kSinPagina) {
        d.first();
        return;
    }
    d.next();
}

}  // namespace core
