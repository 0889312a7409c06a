/*
 * Builds the DMProcesosConta module on the DataFactu connection of DMFactu, hands out its
 * procedure components, finishes its transaction when the module goes, and checks the agenda for
 * today's reminders. CompruebaAvisosAgenda works through the FAgenda dataset of DMConta and then
 * calls the MuestraAvisosAgenda viewer, so that viewer must be set before any reminder can show.
 */
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProcesosConta.h"

#include <QDateTime>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/PendientesModulo.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/RegistroModulos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMConta.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "IBObjetos/core/Reloj.h"
#include "IBObjetos/core/TIBDataGet.h"

// TrProcesosConta is bound to the DataFactu connection of DMFactu, so every procedure component of
// this module runs against that database.
TDMProcesosConta::TDMProcesosConta(ModulosDatos& aplicacion)
    : TrProcesosConta(&aplicacion.DMFactu().DataFactu), aplicacion_(aplicacion) {}

TDMProcesosConta::~TDMProcesosConta() { DataModuleDestroy(); }

void TDMProcesosConta::DataModuleDestroy() {
    // Every run commits its own work; what is still open when the module goes is rolled back.
    DeshacePendientes("DMProcesosConta", {}, {&TrProcesosConta});
}

// The pointers point into this object and stay valid only while the module lives.
std::vector<TProcedimiento*> TDMProcesosConta::Procedimientos() {
    return {&SPNuevoTesoreria, &SPNuevoApunte, &SPExtractos, &SPBorraExtractos, &SPNuevoAutonomos,
            &SPNuevoBanco, &SPCalculaSaldoBancos, &SPAsignaEfectos, &SPCuentaRiesgo, &SPNuevoAmortizacion,
            &SPRenumeraApuntes, &SPRemesasHistorico, &SPDiasRemesa, &SPExtractosCombinados, &SPNuevoAnterior,
            &SPNuevoMensaje, &SPInventarioSimpleAlmacen, &SPInventarioFechasAlmacen, &SPNuevoCaja,
            &SPNuevoDocumentoTicket, &SPNuevoCorreo, &SPNuevoInformacion, &SPNuevoAccesos,
            &SPNuevoRiesgoCliente};
}

// Replaces the select of the shared FAgenda dataset of DMConta, so any query it held before is
// lost.
void TDMProcesosConta::CompruebaAvisosAgenda() {
    TIBDataGet& agenda = aplicacion_.DMConta().FAgenda;
    agenda.NuevaSelect();
    agenda.selectSql = QStringList{QStringLiteral("select * from agenda"), QStringLiteral("where FechaAviso = :InFechaAviso"),
                                   QStringLiteral("  and Hora >= :InHora"), QStringLiteral("  and TrimM(Avisa) = :InAvisa"),
                                   QStringLiteral("Order By FechaAviso, Hora")};
    const QDateTime ahora = core::Reloj::ahora();
    // FechaAviso is compared with midnight of today, so only today's reminders match.
    agenda.param(QStringLiteral("InFechaAviso")).setDateTime(ahora.date().startOfDay());
    // Only the current hour is passed: at 14:35 InHora is 14, so rows whose Hora is 14 or more
    // pass.
    agenda.param(QStringLiteral("InHora")).setInteger(ahora.time().hour());
    agenda.param(QStringLiteral("InAvisa")).setString(QStringLiteral("Si"));
    agenda.Abre();
    // A dataset that did not open, or found no rows, shows nothing; the viewer is called only when
    // it is set.
    if (!agenda.active() || agenda.isEmpty()) return;
    if (MuestraAvisosAgenda) MuestraAvisosAgenda();
}
