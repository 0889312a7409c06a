// A code-table card opened as its callers open it, over its dataset with the select already set: a
// new row appended, or the one row read put in edit; then the card of that class from the registry.
#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <memory>

#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "ClienteServidor/Facturacion/tables/FichaFamilia.h"
#include "IBObjetos/core/TIBDataGet.h"

namespace pruebas {

inline std::unique_ptr<FichaFamilia> AbreFichaFamilia(TIBDataGet& d, bool alta, const QString& clase) {
    d.Abre();
    if (alta) {
        d.Anade();
    } else {
        EXPECT_FALSE(d.isEmpty());
        d.Modifica();
    }
    std::unique_ptr<FichaFamilia> ficha(qobject_cast<FichaFamilia*>(RegistroFormularios::instancia().Crea(clase)));
    EXPECT_TRUE(ficha);
    return ficha;
}

}  // namespace pruebas
