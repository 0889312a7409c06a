/*
 * Cifra and DesCifra hand the text and 16-bit key straight to the stream routines of
 * core::Cifrado.
 */
#include "IBObjetos/core/TIBFunciones.h"

#include "IBObjetos/core/Cifrado.h"

QString TIBFunciones::Cifra(const QString& texto, quint16 clave) {
    return core::Cifrado::cifraFlujo(texto, clave);
}

QString TIBFunciones::DesCifra(const QString& texto, quint16 clave) {
    return core::Cifrado::descifraFlujo(texto, clave);
}
