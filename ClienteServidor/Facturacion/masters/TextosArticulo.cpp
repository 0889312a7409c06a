/*
 * Reads an article's three long texts by calling LeeTextoGrafico once per stored kind with the
 * article code, each call filling its own list. It also splits a memo's text into the lines that
 * are stored.
 */
#include "ClienteServidor/Facturacion/masters/TextosArticulo.h"

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProcesos.h"

TextosArticulo TextosArticulo::Lee(const QString& codigo) {
    TextosArticulo t;
    // No row leaves the list empty; the routine logs its own failures.
    DMProcesos().LeeTextoGrafico(QStringLiteral("Partidas"), codigo, t.Partidas);
    DMProcesos().LeeTextoGrafico(QStringLiteral("PartidasIn"), codigo, t.PartidasIn);
    DMProcesos().LeeTextoGrafico(QStringLiteral("PartidasFr"), codigo, t.PartidasFr);
    return t;
}

QStringList TextosArticulo::Lineas(const QString& texto) {
    // An empty text gives no lines rather than the single empty line that split would return.
    if (texto.isEmpty()) return {};
    return texto.split(QLatin1Char('\n'));
}
