/*
 * Ties a listing's read to a scope. The constructor closes the dataset, quietly rolls back any
 * transaction it has, assigns the sentence and opens it. The destructor closes it and rolls back
 * again. Only a reference is held, so the TIBDataGet must outlive this object.
 */
#include "ClienteServidor/Facturacion/negocio/comun/LecturaListado.h"

#include "ClienteServidor/Facturacion/datamodules/modulos/SentenciaSQL.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/Transaction.h"

namespace {

void Cierra(TIBDataGet& d) {
    d.close();
    if (d.transaction()) fb::rollbackQuietly(*d.transaction());
}

}  // namespace

LecturaListado::LecturaListado(TIBDataGet& Datos, const SentenciaSQL& Sentencia) : datos_(Datos) {
    Cierra(datos_);
    AsignaSentencia(datos_, Sentencia);
    datos_.open();
}

LecturaListado::~LecturaListado() { Cierra(datos_); }
