// The rows a working period needs, and the end of the processes module.
#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMConta.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProcesos.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/Error.h"

namespace {

// One procedure call on the dataset's internal statement, committed; a failure rolls it back
// and reaches the caller, the steps before it staying committed.
void Llama(TIBDataGet& conjunto, const QString& sql, const std::vector<std::pair<QString, fb::Value>>& parametros) {
    conjunto.PreparaSQL();
    fb::Statement& s = conjunto.IBSQLInterno;
    try {
        s.setSql(sql);
        for (const auto& [nombre, valor] : parametros) s.param(nombre).setValue(valor);
        s.execQuery();
        conjunto.ConfirmaSQL();
    } catch (...) {
        if (s.transaction() && s.transaction()->active()) s.transaction()->rollback();
        throw;
    }
}

}  // namespace

TDMProcesos::~TDMProcesos() { DataModuleDestroy(); }

void TDMProcesos::DataModuleDestroy() {
    if (!TProcesos.active()) return;
    try {
        TProcesos.commit();
    } catch (const fb::Error&) {
        try {
            TProcesos.rollback();
        } catch (const fb::Error&) {
            // Nothing more can be done while the program ends.
        }
    }
}

void TDMProcesos::PreparaNuevoPeriodo() {
    TDMFactu& factu = aplicacion_.DMFactu();
    const QString periodo = TAp().Periodo;
    const fb::Value enPeriodo(periodo);
    Llama(aplicacion_.DMConta().FTotCuentas, QStringLiteral("execute procedure PrNuevaCuentaPeriodo( :InPeriodo )"),
          {{QStringLiteral("InPeriodo"), enPeriodo}});
    Llama(factu.FSTocks, QStringLiteral("execute procedure PrNuevoStocksPeriodo( :InPeriodo )"),
          {{QStringLiteral("InPeriodo"), enPeriodo}});
    for (int almacen = 1; almacen <= TAp().NumeroAlmacenes; ++almacen)
        Llama(factu.FMultiAlmacen, QStringLiteral("execute procedure PrNuevoMultiPeriodo( :InPeriodo, :InAlmacen )"),
              {{QStringLiteral("InPeriodo"), enPeriodo}, {QStringLiteral("InAlmacen"), fb::Value(qint64(almacen))}});
    // The two years of the change of chart mark each account by the chart it belongs to.
    if (periodo == QLatin1String("2008") || periodo == QLatin1String("2007"))
        Llama(factu.FCuentas, QStringLiteral("execute procedure prPonPlan"), {});
}
