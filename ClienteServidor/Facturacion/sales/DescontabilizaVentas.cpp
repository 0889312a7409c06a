#include "ClienteServidor/Facturacion/sales/DescontabilizaVentas.h"

#include <QStringList>
#include <exception>
#include <functional>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/sales/BloqueoVentas.h"
#include "ClienteServidor/Facturacion/sales/RegistroVentas.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace ventas {

namespace {

const QStringList kCondicionesBillete{QStringLiteral("where Factura = :InFactura"), QStringLiteral("  and z(Cobro) <> 0"),
                                      QStringLiteral("  and EmitidoRecibido = 'Emitido'"),
                                      QStringLiteral("  and Extract( Year from FechaFra ) = :InPeriodo")};

bool EnCirculacion(fb::Transaction& tr, const QString& Factura, const QString& Periodo) {
    fb::Statement q(tr.database(), &tr);
    q.setSql(QStringList{QStringLiteral("select Cobrado, RecibidoDocumento from Tesoreria")} + kCondicionesBillete);
    q.param(QStringLiteral("InFactura")).setString(Factura);
    q.param(QStringLiteral("InPeriodo")).setInteger(Periodo.toInt());
    bool circula = false;
    for (q.execQuery(); !q.eof() && !circula; q.next())
        circula = q.field(0).asDouble() != 0 || q.field(1).asString().trimmed() == QLatin1String("Si");
    q.close();
    return circula;
}

void Ejecuta(fb::Transaction& tr, const QStringList& sql, const std::function<void(fb::Statement&)>& parametros) {
    fb::Statement s(tr.database(), &tr);
    s.setSql(sql);
    parametros(s);
    s.execQuery();
    s.close();
}

const QString kEnCirculacion = QStringLiteral("Imposible Descontabilizar Factura, cobros en circulación ...");

}  // namespace

bool CobrosEnCirculacion(const QString& Factura, const QString& Periodo) {
    fb::TransactionGuard g(DMFactu().DataFactu);
    const bool circula = EnCirculacion(g.transaction(), Factura, Periodo);
    g.rollback();
    return circula;
}

Descontabilizacion DescontabilizaFactura(const QString& Factura, double Documento, const QString& Periodo) {
    if (Factura.trimmed().isEmpty()) return Descontabilizacion::SinFactura;
    if (!DerechoModificarCerrada()) {
        core::mensaje(core::TipoMensaje::Aviso, QStringLiteral("Usuario No Autorizado ..."));
        return Descontabilizacion::SinDerecho;
    }
    try {
        if (CobrosEnCirculacion(Factura, Periodo)) {
            core::mensaje(core::TipoMensaje::Aviso, kEnCirculacion);
            return Descontabilizacion::EnCirculacion;
        }
    } catch (const std::exception& e) {
        qCWarning(lcVentas) << "Cobros de la factura" << Factura << "sin leer:" << e.what();
        core::mensaje(core::TipoMensaje::Error, QString::fromUtf8(e.what()));
        return Descontabilizacion::Fallida;
    }
    const QString pregunta = QStringLiteral("Esta Ud. Seguro de Descontabilizar Factura, Borrar Asiento Contable") +
                             QLatin1Char('\r') + QStringLiteral("y Anular Tesoreria de la Factura: ") + Factura;
    if (core::mensaje(core::TipoMensaje::Confirmacion, pregunta, core::Botones::OkCancel) != core::Respuesta::Ok)
        return Descontabilizacion::Cancelada;

    const TRegistroAp& ap = TAp();
    try {
        fb::TransactionGuard g(DMFactu().DataFactu);
        fb::Transaction& tr = g.transaction();
        // Asked again under the same transaction: a collection recorded meanwhile still refuses.
        if (EnCirculacion(tr, Factura, Periodo)) {
            g.rollback();
            core::mensaje(core::TipoMensaje::Aviso, kEnCirculacion);
            return Descontabilizacion::EnCirculacion;
        }
        Ejecuta(tr, {QStringLiteral("execute procedure prDesMarcaVentas( :InFacturaD, :InFacturaH, :InPeriodo )")},
                [&](fb::Statement& s) {
                    s.param(QStringLiteral("InFacturaD")).setString(Factura);
                    s.param(QStringLiteral("InFacturaH")).setString(Factura);
                    s.param(QStringLiteral("InPeriodo")).setString(Periodo);
                });
        Ejecuta(tr,
                {QStringLiteral("delete from Apuntes"), QStringLiteral("where Factura = :InFactura"),
                 QStringLiteral("  and (    Concepto = :InConcepto1"), QStringLiteral("        or Concepto = :InConcepto2 )"),
                 QStringLiteral("  and Periodo = :InPeriodo")},
                [&](fb::Statement& s) {
                    s.param(QStringLiteral("InFactura")).setString(Factura);
                    s.param(QStringLiteral("InConcepto1")).setInteger(ap.FacturaEmitida);
                    s.param(QStringLiteral("InConcepto2")).setInteger(ap.AbonoEmitido);
                    s.param(QStringLiteral("InPeriodo")).setString(Periodo);
                });
        Ejecuta(tr, QStringList{QStringLiteral("delete from Tesoreria")} + kCondicionesBillete, [&](fb::Statement& s) {
            s.param(QStringLiteral("InFactura")).setString(Factura);
            s.param(QStringLiteral("InPeriodo")).setInteger(Periodo.toInt());
        });
        Ejecuta(tr,
                {QStringLiteral("delete from Autonomos"), QStringLiteral(" where Factura = :InFactura"),
                 QStringLiteral("   and Periodo = :InPeriodo"), QStringLiteral("   and z(CodigoCliente) <> 0")},
                [&](fb::Statement& s) {
                    s.param(QStringLiteral("InFactura")).setString(Factura);
                    s.param(QStringLiteral("InPeriodo")).setString(Periodo);
                });
        Ejecuta(tr,
                {QStringLiteral("update TotVentas"), QStringLiteral("  set Contabilizada = 'No' "),
                 QStringLiteral(" where Documento = :InDocumento ")},
                [&](fb::Statement& s) { s.param(QStringLiteral("InDocumento")).setDouble(Documento); });
        g.commit();
    } catch (const std::exception& e) {
        qCWarning(lcVentas) << "Factura" << Factura << "sin descontabilizar:" << e.what();
        core::mensaje(core::TipoMensaje::Error, QString::fromUtf8(e.what()));
        return Descontabilizacion::Fallida;
    }
    return Descontabilizacion::Hecha;
}

}  // namespace ventas
