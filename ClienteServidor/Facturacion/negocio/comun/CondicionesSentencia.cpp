/*
 * Adds a condition only when the user gave a bound. Each condition line ends in a parameter that
 * is bound right after, so typed text never joins the statement's text.
 */
#include "ClienteServidor/Facturacion/negocio/comun/CondicionesSentencia.h"

#include "ClienteServidor/Facturacion/datamodules/modulos/SentenciaSQL.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/Value.h"

namespace condiciones {

bool Dado(const QString& Texto) { return !Texto.trimmed().isEmpty(); }

void Con(SentenciaSQL& s, const QString& Linea, const QString& Parametro, const fb::Value& Valor) {
    // Linea ends where the value belongs: "and Fecha >= " with Desde gives "and Fecha >= :Desde".
    s << Linea + QLatin1Char(':') + Parametro;
    s.Parametro(Parametro, Valor);
}

void Texto(SentenciaSQL& s, const QString& Linea, const QString& Parametro, const QString& Texto) {
    if (Dado(Texto)) Con(s, Linea, Parametro, fb::Value(Texto.trimmed()));
}

void Fecha(SentenciaSQL& s, const QString& Linea, const QString& Parametro, const QString& Texto,
           const QString& Periodo, Lectura Lee) {
    if (!Dado(Texto)) return;
    const QDate d = Lee(Texto, Periodo);
    // A date that cannot be read stops building the statement, instead of dropping the bound and
    // widening the search.
    if (!d.isValid()) throw fb::Error(kFechaNoCorrecta);
    Con(s, Linea, Parametro, fb::Value(d));
}

}  // namespace condiciones
