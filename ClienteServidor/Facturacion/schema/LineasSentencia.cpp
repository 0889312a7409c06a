/*
 * Splits a statement's text into lines, with an optional trailing empty line.
 */
#include "ClienteServidor/Facturacion/schema/LineasSentencia.h"

#include <QString>

namespace esquema {

// Empty parts are kept, so a text ending in a line break already ends with an empty line.
QStringList LineasSentencia(const QString& texto) { return texto.split(QLatin1Char('\n')); }

QStringList LineasSentenciaConBlanco(const QString& texto) {
    QStringList lineas = LineasSentencia(texto);
    lineas << QString();
    return lineas;
}

}  // namespace esquema
