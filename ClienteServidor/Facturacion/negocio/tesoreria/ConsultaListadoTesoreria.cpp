/*
 * Thin helpers over IBQReportGet for the treasury listings: opening the query, adding columns and
 * setting the subtotal callback.
 */
#include "ClienteServidor/Facturacion/negocio/tesoreria/ConsultaListadoTesoreria.h"

#include "ClienteServidor/Facturacion/datamodules/modulos/SentenciaSQL.h"
#include "IBObjetos/core/TIBDataGet.h"

namespace ConsultaListadoTesoreria {

void Abre(IBQReportGet& l, fb::Attachment& Db, const SentenciaSQL& s) {
    Prepara(l, Db, s);
    l.Consulta->open();
}

void Columna(IBQReportGet& l, const char* Campo, const char* Titulo, TTipoPicture Picture, int Ancho, bool Suma,
             bool UnaVez) {
    // The fifth argument is always false here, and UnaVez goes in negated as the last one.
    l.AnadeColumna(QString::fromLatin1(Campo), QString::fromUtf8(Titulo), Picture, Ancho, false, Suma, !UnaVez);
}

void SubTotalPor(IBQReportGet& l, const char* Campo) {
    TIBDataGet* consulta = l.Consulta;
    // The lambda keeps the query and the Campo pointer, so Campo must outlive the listing; a field
    // not found gives an empty subtotal value.
    l.SubTotal = [consulta, Campo](QObject* q) {
        const fb::Field* c = consulta->findField(QString::fromLatin1(Campo));
        static_cast<IBQReportGet*>(q)->ValorSubTotal = c ? c->asString().trimmed() : QString();
    };
}

}  // namespace ConsultaListadoTesoreria
