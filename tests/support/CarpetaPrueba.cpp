/*
 * Points DALMURO_DIR at a fresh temporary folder for the object's life. Afterwards it puts the
 * previous value back, or unsets the variable if there was none.
 */
#include "tests/support/CarpetaPrueba.h"

#include <QDir>

namespace pruebas {

// QTemporaryDir replaces the XXXXXX with a unique suffix.
CarpetaPrueba::CarpetaPrueba() : dir_(QDir::tempPath() + "/dalmuro-prueba-XXXXXX") {
    habia_ = qEnvironmentVariableIsSet("DALMURO_DIR");
    anterior_ = qgetenv("DALMURO_DIR");
    qputenv("DALMURO_DIR", dir_.path().toLocal8Bit());
}

CarpetaPrueba::~CarpetaPrueba() {
    if (habia_) qputenv("DALMURO_DIR", anterior_);
    else qunsetenv("DALMURO_DIR");
}

}  // namespace pruebas
