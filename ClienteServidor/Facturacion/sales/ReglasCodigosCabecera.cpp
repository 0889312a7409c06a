// The header columns checked against another table: customer reference, vehicle, shipper and
// consignee. A lookup only reads: it ends by rollback, and a failed read throws.
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/negocio/ventas/CodigosCabeceraVentas.h"
#include "ClienteServidor/Facturacion/sales/RegistroVentas.h"
#include "ClienteServidor/Facturacion/sales/ReglasCabeceraVentas.h"
#include "IBObjetos/core/ServicioMensajes.h"

TCampoCabecera ReglasCabeceraVentas::ValidaReferenciaCliente(qint32 Codigo, double retencionConstruccion,
                                                             TCabeceraVentas& c, double& TantoRetencion,
                                                             QString& IvaReducido) {
    const auto r = CodigosCabeceraVentas::LeeReferenciaCliente(dm_, Codigo);
    if (!r || r->Codigo == 0) return TCampoCabecera::Rechazo(QStringLiteral("Referencia Cliente No Valido"));
    const double tanto = r->TantoRetencion != 0 ? r->TantoRetencion : retencionConstruccion;
    if (r->Retencion == QLatin1String("Si")) TantoRetencion = tanto;
    if (r->Retencion == QLatin1String("Ba")) c.TantoGeneral = tanto;
    if (r->FormaPago != 0) c.FormaPago = r->FormaPago;
    IvaReducido = r->IvaReducido;
    return {};
}

TCampoCabecera ReglasCabeceraVentas::ValidaVehiculo(qint32 Flota, bool ponMatricula, qint32& Codigo,
                                                    QString& SuPedido) {
    const auto v = CodigosCabeceraVentas::LeeVehiculo(dm_, Flota);
    if (!v) return TCampoCabecera::Rechazo(QStringLiteral("Vehiculo No Valido"));
    if (v->Cliente != 0) Codigo = v->Cliente;
    if (ponMatricula) SuPedido = v->Matricula;
    return {};
}

TCampoCabecera ReglasCabeceraVentas::ValidaShipper(qint32 Codigo, bool consignee) {
    if (CodigosCabeceraVentas::ExisteCliente(dm_, Codigo)) return {};
    core::mensaje(core::TipoMensaje::Aviso,
                  consignee ? QStringLiteral("Consignee NO CORRECTO") : QStringLiteral("Shipper NO CORRECTO"));
    return TCampoCabecera::Rechazo();
}

TCampoCabecera ReglasCabeceraVentas::ValidaPedido(const QString& Numero) {
    // An empty order links nothing; a number must be an order that exists, or the invoice would be
    // written into no order (or into one typed by mistake) when the totals are calculated.
    if (Numero.trimmed().isEmpty() || CodigosCabeceraVentas::ExistePedido(dm_, Numero)) return {};
    return TCampoCabecera::Rechazo(QStringLiteral("Pedido No Valido"));
}
