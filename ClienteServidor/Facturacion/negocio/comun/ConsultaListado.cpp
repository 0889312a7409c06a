/*
 * Points a listing's own query at the given company database under the name DataFactu, prepares
 * it, and only then hands it the statement with its bound parameters.
 */
#include "ClienteServidor/Facturacion/negocio/comun/ConsultaListado.h"

#include "ClienteServidor/Facturacion/datamodules/modulos/SentenciaSQL.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/print/IBQReportGet.h"

namespace ConsultaListado {

void Prepara(IBQReportGet& Listado, fb::Attachment& Db, const SentenciaSQL& Sentencia) {
    Listado.PonBaseDatos(&Db);
    Listado.DataBase = QStringLiteral("DataFactu");
    Listado.PreparaConsulta();
    AsignaSentencia(*Listado.Consulta, Sentencia);
}

}  // namespace ConsultaListado
