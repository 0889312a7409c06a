// The utility component, the most called routines of the system, made of one class per
// subject; every member is static, so TIBFunciones::TextoToReal(...) and an instance both serve.
#pragma once

#include "IBObjetos/core/FuncionesAeat.h"
#include "IBObjetos/core/FuncionesFechas.h"
#include "IBObjetos/core/FuncionesFicheros.h"
#include "IBObjetos/core/FuncionesIdentificadores.h"
#include "IBObjetos/core/FuncionesImpresion.h"
#include "IBObjetos/core/FuncionesTexto.h"

class TIBFunciones : public FuncionesTexto,
                     public FuncionesFechas,
                     public FuncionesIdentificadores,
                     public FuncionesAeat,
                     public FuncionesImpresion,
                     public FuncionesFicheros {
public:
    using FuncionesFicheros::MontaSQLMultiple;

    // Scrambles a text with a 16-bit key, for what the program keeps less readable; never for
    // passwords. DesCifra with the same key restores it.
    static QString Cifra(const QString& texto, quint16 clave);
    static QString DesCifra(const QString& texto, quint16 clave);
};
