// A fresh database with a "Configuracion" table as declared, and the parameter store on it.
#pragma once

#include "IBObjetos/core/TIBAplicacion.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "tests/support/BaseDatosPrueba.h"

namespace pruebas {

struct ConfiguracionPrueba {
    pruebas::BaseDatosPrueba b;
    TIBDataGet tabla{&b.db()};
    TIBAplicacion ap{tabla};

    explicit ConfiguracionPrueba(bool conIndice = false) {
        b.ejecuta("create table Configuracion (Usuario VarChar(15), CodigoItem VarChar(50), "
                  "ValorItem VarChar(2048), UpStamp TimeStamp default 'now', UpUsuario Integer)");
        if (conIndice) b.ejecuta("create asc index XConfig on Configuracion (CodigoItem)");
        tabla.Loaded();
        TIBAplicacion::DeclaraConfiguracion(tabla);
    }
};

}  // namespace pruebas
