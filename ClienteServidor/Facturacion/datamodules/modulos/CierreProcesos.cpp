// The stock carry-over of the year end. The year-end entries are the journal service's.
#include <utility>
#include <vector>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/CierreProcesos.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/core/TIBFunciones.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace {

using Parametros = std::vector<std::pair<QString, fb::Value>>;

// The statements of the carry-over, all on the internal transaction of the stock dataset: the
// guard commits them together or none of them. Nothing else may prepare that dataset's statement
// kit meanwhile: preparing commits what is active, which would commit half the work.
class Operacion {
public:
    explicit Operacion(TIBDataGet& apuntes) : s_(apuntes.database(), &apuntes.TRSQLInterno) {}

    void Ejecuta(const QStringList& lineas, const Parametros& parametros) {
        s_.setSql(lineas);
        for (const auto& [nombre, valor] : parametros) s_.param(nombre).setValue(valor);
        s_.execQuery();
        s_.close();
    }

private:
    fb::Statement s_;
};

}  // namespace

CierreProcesos::CierreProcesos(ModulosDatos& Aplicacion) : aplicacion_(Aplicacion) {}

void CierreProcesos::HazExistenciasIniciales() {
    TIBDataGet& stocks = aplicacion_.DMFactu().FSTocks;
    const QString periodo = TAp().Periodo;
    const QString siguiente = TIBFunciones::AnoSiguiente(periodo);
    const Parametros origenDestino{{QStringLiteral("InOrigen"), fb::Value(periodo)},
                                   {QStringLiteral("InDestino"), fb::Value(siguiente)}};
    {
        // The carry-over is one transaction: a failure leaves the next period's stock untouched.
        stocks.PreparaSQL();
        fb::TransactionGuard traspaso(stocks.TRSQLInterno);
        Operacion op(stocks);
        op.Ejecuta({QStringLiteral("execute procedure PrStocksArticulos( :InPeriodo )")},
                   {{QStringLiteral("InPeriodo"), fb::Value(periodo)}});
        for (int i = 1; i <= 5; ++i)
            op.Ejecuta({QStringLiteral("execute procedure PrExistenciasIniciales0%1( :InOrigen, :InDestino )").arg(i)},
                       origenDestino);
        op.Ejecuta({QStringLiteral("execute procedure PrEconomicosIniciales( :InOrigen, :InDestino )")}, origenDestino);
        op.Ejecuta({QStringLiteral("execute procedure PrPedidasIniciales( :InDestino )")},
                   {{QStringLiteral("InDestino"), fb::Value(siguiente)}});
        traspaso.commit();
    }
    core::mensaje(core::TipoMensaje::Aviso, QStringLiteral("Vuelva a cargar la Aplicación ..."));
    aplicacion_.DMFactu().TerminaAplicacion();
}
