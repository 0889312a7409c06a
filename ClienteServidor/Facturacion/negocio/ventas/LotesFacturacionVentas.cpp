/*
 * Feeds the own-lot window: reopens the production dataset on LoteProduccion's shared statement,
 * and draws a production key from the counter procedure in a transaction committed at once.
 */
#include "ClienteServidor/Facturacion/negocio/ventas/LotesFacturacionVentas.h"

#include <QStringList>

#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProdu.h"
#include "ClienteServidor/Facturacion/negocio/ventas/LoteProduccion.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace LotesFacturacionVentas {

void AbreProduccion(TIBDataGet& p, const QString& Orden, const QString& Periodo) {
    p.NuevaSelect();
    p.selectSql = LoteProduccion::SentenciaProduccion();
    p.param(QStringLiteral("InOrden")).setString(Orden);
    // A period that is not a number binds year 0 and finds no rows.
    p.param(QStringLiteral("InPeriodo")).setInteger(Periodo.toInt());
    p.open();
    p.last();
}

fb::Value NuevoPrimarioProduccion(TDMProdu& produ) {
    fb::TransactionGuard tr(produ.TrNuevoProduccion);
    produ.SPNuevoProduccion.ExecProc();
    // The key goes back as it came, unconverted.
    const fb::Value clave = produ.SPNuevoProduccion.Salida(QStringLiteral("COD"));
    tr.commit();
    return clave;
}

}  // namespace LotesFacturacionVentas
