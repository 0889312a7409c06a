// The header columns checked against another table: customer reference, vehicle, shipper and
// consignee. A lookup only reads: it ends by rollback, and a failed read throws.
#include <optional>
#include <vector>

#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/sales/FilaCodigo.h"
#include "ClienteServidor/Facturacion/sales/RegistroVentas.h"
#include "ClienteServidor/Facturacion/sales/ReglasCabeceraVentas.h"
#include "IBObjetos/core/ServicioMensajes.h"

namespace {

std::optional<std::vector<fb::Value>> UnaFila(TDMFactu& dm, const QStringList& sql, qint32 codigo) {
    return FilaCodigo(dm, sql, codigo);
}

}  // namespace

TCampoCabecera ReglasCabeceraVentas::ValidaReferenciaCliente(qint32 Codigo, double retencionConstruccion,
                                                             TCabeceraVentas& c, double& TantoRetencion,
                                                             QString& IvaReducido) {
    const auto fila = UnaFila(dm_,
                              {QStringLiteral("Select CodigoReferenciasClientes, Retencion, "),
                               QStringLiteral("       FormaPago, TantoRetencion, IvaReducido From ReferenciasClientes"),
                               QStringLiteral("Where CodigoReferenciasClientes = :InCodigo")},
                              Codigo);
    if (!fila || (*fila)[0].asInteger() == 0)
        return TCampoCabecera::Rechazo(QStringLiteral("Referencia Cliente No Valido"));
    const QString retencion = (*fila)[1].asString().trimmed();
    const double tanto = (*fila)[3].asDouble() != 0 ? (*fila)[3].asDouble() : retencionConstruccion;
    if (retencion == QLatin1String("Si")) TantoRetencion = tanto;
    if (retencion == QLatin1String("Ba")) c.TantoGeneral = tanto;
    if ((*fila)[2].asInteger() != 0) c.FormaPago = static_cast<qint32>((*fila)[2].asInteger());
    IvaReducido = (*fila)[4].asString().trimmed();
    return {};
}

TCampoCabecera ReglasCabeceraVentas::ValidaVehiculo(qint32 Flota, bool ponMatricula, qint32& Codigo,
                                                    QString& SuPedido) {
    const auto fila = UnaFila(dm_,
                              {QStringLiteral("Select CodigoFlota, Cliente, Matricula From Vehiculo"),
                               QStringLiteral("Where CodigoFlota = :InCodigo")},
                              Flota);
    if (!fila) return TCampoCabecera::Rechazo(QStringLiteral("Vehiculo No Valido"));
    if ((*fila)[1].asInteger() != 0) Codigo = static_cast<qint32>((*fila)[1].asInteger());
    if (ponMatricula) SuPedido = (*fila)[2].asString().trimmed();
    return {};
}

TCampoCabecera ReglasCabeceraVentas::ValidaShipper(qint32 Codigo, bool consignee) {
    if (UnaFila(dm_, {QStringLiteral("select Codigo from VClientes"), QStringLiteral(" where Codigo = :InCodigo")},
                Codigo))
        return {};
    core::mensaje(core::TipoMensaje::Aviso,
                  consignee ? QStringLiteral("Consignee NO CORRECTO") : QStringLiteral("Shipper NO CORRECTO"));
    return TCampoCabecera::Rechazo();
}
