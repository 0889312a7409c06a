/*
 * Points the listing at the given database under the name DataFactu, builds its query object, and
 * then copies the statement's text and parameters into it. PreparaConsulta must run first, because
 * AsignaSentencia writes into Consulta.
 */
#include "ClienteServidor/Facturacion/negocio/stock/ConsultaListadoStock.h"

#include "ClienteServidor/Facturacion/datamodules/modulos/SentenciaSQL.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/print/IBQReportGet.h"

namespace ConsultaListadoStock {

void Prepara(IBQReportGet& Listado, fb::Attachment& Db, const SentenciaSQL& Sentencia) {
    Listado.PonBaseDatos(&Db);
    Listado.DataBase = QStringLiteral("DataFactu");
    Listado.PreparaConsulta();
    AsignaSentencia(*Listado.Consulta, Sentencia);
}

}  // namespace ConsultaListadoStock
