/*
 * Wraps the schema's procedure PrControlCajas for one article. SentenciaLista returns the list
 * statement with its parameter bound, for a dataset to open. Totales runs its own summing query in
 * a read transaction on the company attachment, reached through the data modules given at
 * construction.
 */
#include "ClienteServidor/Facturacion/utilidades/ReglasControlCajas.h"

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/SentenciaSQL.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"

ReglasControlCajas::ReglasControlCajas(ModulosDatos& modulos) : modulos_(modulos) {}

SentenciaSQL ReglasControlCajas::SentenciaLista(const QString& Articulo) {
    SentenciaSQL s;
    s << QStringLiteral("select * from PrControlCajas( :InArticulo )")
      << QStringLiteral(" where Z(ExCajasD) <> 0 and Z(ExUnidadesD) <> 0");
    s.Parametro(QStringLiteral("InArticulo"), Articulo);
    return s;
}

TTotalesCajas ReglasControlCajas::Totales(const QString& Articulo) {
    fb::Attachment& db = modulos_.DMFactu().DataFactu;
    fb::TransactionGuard lectura(db);  // a read: rolled back on the way out
    fb::Statement s(&db, &lectura.transaction());
    // The sums run over every row the procedure returns, without the list's condition on ExCajasD
    // and ExUnidadesD, so the totals may count rows the list leaves out.
    s.setSql(QStringLiteral("select sum( ExCajasD ), sum( ExUnidadesD ) from PrControlCajas( :InArticulo )"));
    s.param(QStringLiteral("InArticulo")).setString(Articulo);
    s.execQuery();
    TTotalesCajas t;
    if (!s.eof()) {
        t.Cajas = s.field(0).asDouble();
        t.Kilos = s.field(1).asDouble();
    }
    return t;
}
