// The rows a working period needs.
#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/RegistroModulos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMConta.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/CierreProcesos.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace {

// One procedure call on the statement, inside the caller's transaction.
void Llama(fb::Statement& s, const QString& sql, const std::vector<std::pair<QString, fb::Value>>& parametros) {
    s.setSql(sql);
    for (const auto& [nombre, valor] : parametros) s.param(nombre).setValue(valor);
    s.execQuery();
    s.close();
}

}  // namespace

void CierreProcesos::PreparaNuevoPeriodo() {
    TDMFactu& factu = aplicacion_.DMFactu();
    const QString periodo = TAp().Periodo;
    const fb::Value enPeriodo(periodo);
    // One transaction: a period gets all its rows or none.
    fb::TransactionGuard tr(factu.DataFactu);
    fb::Statement s(&factu.DataFactu, &tr.transaction());
    Llama(s, QStringLiteral("execute procedure PrNuevaCuentaPeriodo( :InPeriodo )"),
          {{QStringLiteral("InPeriodo"), enPeriodo}});
    Llama(s, QStringLiteral("execute procedure PrNuevoStocksPeriodo( :InPeriodo )"),
          {{QStringLiteral("InPeriodo"), enPeriodo}});
    for (int almacen = 1; almacen <= TAp().NumeroAlmacenes; ++almacen)
        Llama(s, QStringLiteral("execute procedure PrNuevoMultiPeriodo( :InPeriodo, :InAlmacen )"),
              {{QStringLiteral("InPeriodo"), enPeriodo}, {QStringLiteral("InAlmacen"), fb::Value(qint64(almacen))}});
    // The two years of the change of chart mark each account by the chart it belongs to.
    if (periodo == QLatin1String("2008") || periodo == QLatin1String("2007"))
        Llama(s, QStringLiteral("execute procedure prPonPlan"), {});
    tr.commit();
}
