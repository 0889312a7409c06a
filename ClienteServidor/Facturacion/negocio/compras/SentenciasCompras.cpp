/*
 * Helpers for building purchase statements. Each appends a condition line ending in ":Parametro"
 * to a SentenciaSQL and binds that parameter. Fecha skips a blank bound and throws when Lee cannot
 * read the text as a valid date.
 */
#include "ClienteServidor/Facturacion/negocio/compras/SentenciasCompras.h"

#include "ClienteServidor/Facturacion/datamodules/modulos/SentenciaSQL.h"
#include "ClienteServidor/Facturacion/negocio/compras/FacturacionCompras.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/Value.h"

namespace sentenciascompras {

bool Dado(const QString& Texto) { return !Texto.trimmed().isEmpty(); }

void Con(SentenciaSQL& s, const QString& Linea, const QString& Parametro, const fb::Value& Valor) {
    // Linea must carry its own operator and spacing. For example, " and Fecha >= " with parameter
    // "InDesde" adds " and Fecha >= :InDesde".
    s << Linea + QLatin1Char(':') + Parametro;
    s.Parametro(Parametro, Valor);
}

void Fecha(SentenciaSQL& s, const QString& Linea, const QString& Parametro, const QString& Texto,
           const QString& Periodo, Lectura Lee) {
    if (!Dado(Texto)) return;
    const QDate d = Lee(Texto, Periodo);
    // The throw comes before anything is appended, so the statement is left unchanged.
    if (!d.isValid()) throw fb::Error(FacturacionCompras::kFechaNoCorrecta);
    Con(s, Linea, Parametro, fb::Value(d));
}

}  // namespace sentenciascompras
