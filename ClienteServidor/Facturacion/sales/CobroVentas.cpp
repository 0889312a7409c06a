// The counter collection of a sales invoice and the choice of road of "Cobrar Documento".
#include "ClienteServidor/Facturacion/sales/CobroVentas.h"

#include <exception>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProcesos.h"
#include "ClienteServidor/Facturacion/sales/RegistroVentas.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/core/Reloj.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/db/DataSet.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace {

const QStringList& MediosMostrador() {
    static const QStringList medios{"A Crédito", "Efectivo Mostrador", "Mixto", "Tarjeta Crédito", "Efectivo"};
    return medios;
}

// One statement on the guard's transaction, its parameters in order.
void Ejecuta(fb::TransactionGuard& g, const QStringList& sql, const std::vector<std::pair<QString, fb::Value>>& p) {
    fb::Statement s(g.transaction().database(), &g.transaction());
    s.setSql(sql);
    for (const auto& [nombre, valor] : p) s.param(nombre).setValue(valor);
    s.execQuery();
    s.close();
}

QString Primero(fb::TransactionGuard& g, const QStringList& sql, const QString& parametro, const fb::Value& valor) {
    fb::Statement s(g.transaction().database(), &g.transaction());
    s.setSql(sql);
    s.param(parametro).setValue(valor);
    s.execQuery();
    const QString r = s.eof() ? QString() : s.field(0).asString().trimmed();
    s.close();
    return r;
}

QString TextoDe(const fb::DataSet& ds, const char* campo) {
    const fb::Field* f = ds.active() && !ds.isEmpty() ? ds.findField(QLatin1String(campo)) : nullptr;
    return f ? f->asString().trimmed() : QString();
}

double NumeroDe(const fb::DataSet& ds, const char* campo) {
    const fb::Field* f = ds.active() && !ds.isEmpty() ? ds.findField(QLatin1String(campo)) : nullptr;
    return f && !f->isNull() ? f->asFloat() : 0;
}

}  // namespace

TCabeceraImpresa TCabeceraImpresa::De(const fb::DataSet& t) {
    TCabeceraImpresa c;
    c.Factura = TextoDe(t, "Factura");
    c.Ticket = TextoDe(t, "Ticket");
    c.DocumentoCerrado = TextoDe(t, "DocumentoCerrado");
    c.MedioPago = TextoDe(t, "MedioPago");
    c.Totales = NumeroDe(t, "Totales");
    c.Liquido = NumeroDe(t, "Liquido");
    if (const fb::Field* f = t.active() && !t.isEmpty() ? t.findField(QStringLiteral("FechaFra")) : nullptr;
        f && !f->isNull())
        c.FechaFra = f->asDateTime().date();
    return c;
}

QString CobroVentas::MedioPago(qint32 FormaPago) {
    fb::TransactionGuard lectura(DMFactu().DataFactu);
    return Primero(lectura,
                   {QStringLiteral("select MedioPago from FormasPago"),
                    QStringLiteral(" where CodigoFormasPago = :InCodigoFormasPago")},
                   QStringLiteral("InCodigoFormasPago"), fb::Value(FormaPago));
}

TResultadoCobro CobroVentas::CobraImpreso(const TCabeceraImpresa& c, qint32 FormaPagoCabecera) {
    TResultadoCobro r;
    const bool formasPago = FuncionesTexto::EsSi(OpVentas().FormaPagoCV);
    if (!formasPago || !c.Ticket.isEmpty()) return r;
    TDMFactu& dm = DMFactu();

    if (c.DocumentoCerrado != QLatin1String("Si")) {
        try {
            TPeticionFinTicket p;
            p.Importe = c.Totales;
            p.FormaPago = FormaPagoCabecera;
            p.Factura = c.Factura;
            p.Mixto = MedioPago(FormaPagoCabecera) == QLatin1String("Mixto");
            dm.FacturaBusqueda = c.Factura;
            if (FinTicket && FinTicket(p)) {
                dm.FacturaBusqueda = c.Factura;
                dm.FacturaCobro = c.Factura;
                const qint32 elegida = dm.FormaPagoCobro;
                const QString periodo = TAp().Periodo;
                const QString medio = MedioPago(elegida);

                fb::TransactionGuard g(dm.DataFactu);
                const QStringList sp =
                    medio == QLatin1String("Efectivo Mostrador")
                        ? QStringList{QStringLiteral("execute procedure PrCobrarDocumentosMostrador( :InPeriodo, "),
                                      QStringLiteral("                                           :InFactura, "),
                                      QStringLiteral("                                           :InEntrega )")}
                        : QStringList{QStringLiteral("execute procedure prCancelaCobroMostrador( :InPeriodo, "),
                                      QStringLiteral("                                           :InFactura, "),
                                      QStringLiteral("                                           :InEntrega )")};
                Ejecuta(g, sp,
                        {{QStringLiteral("InPeriodo"), periodo},
                         {QStringLiteral("InFactura"), c.Factura},
                         {QStringLiteral("InEntrega"), dm.EntregaCobro}});
                const auto formaPago = [&](qint32 codigo) {
                    Ejecuta(g,
                            {QStringLiteral("execute procedure PrActualizaFormaPagoVentas( :InPeriodo, :InFactura, "
                                            ":InFormaPago )")},
                            {{QStringLiteral("InPeriodo"), periodo},
                             {QStringLiteral("InFactura"), c.Factura},
                             {QStringLiteral("InFormaPago"), codigo}});
                };
                formaPago(elegida);

                // Collected on a later day: one payment dated today, and the invoice becomes a split one.
                const QDate hoy = core::Reloj::hoy();
                if (c.FechaFra != hoy && dm.ListaCobros.empty()) {
                    TCobroMixto cobro;
                    cobro.FormaPago = elegida;
                    cobro.Importe = c.Totales;
                    cobro.FechaCP = hoy.toString(QStringLiteral("dd/MM/yy"));
                    dm.ListaCobros.push_back(cobro);
                    const qint32 mixto = FuncionesTexto::TextoToEntero(
                        Primero(g,
                                {QStringLiteral("select CodigoFormasPago from FormasPago"),
                                 QStringLiteral(" where MedioPago = :InMedioPago")},
                                QStringLiteral("InMedioPago"), fb::Value(QStringLiteral("Mixto"))));
                    dm.FormaPagoCobro = static_cast<quint16>(mixto);
                    if (mixto != 0) formaPago(mixto);
                }
                // The receivables are rebuilt in this same transaction: all of the collection or none.
                if (!dm.ListaCobros.empty()) r.RecibosRegenerados = DMProcesos().RegeneraRecibosFactura(g.transaction());
                g.commit();
                dm.ListaCobros.clear();
                r.Cobrado = true;
            }
        } catch (const std::exception& e) {
            dm.ListaCobros.clear();
            qCWarning(lcVentas) << "Cobro de la factura" << c.Factura << "no grabado:" << e.what();
            core::mensaje(core::TipoMensaje::Error, QString::fromUtf8(e.what()));
            r = {};
        }
    }

    if (c.DocumentoCerrado == QLatin1String("Si") && c.MedioPago == QLatin1String("Efectivo Mostrador") &&
        c.Liquido != 0)
        core::mensaje(core::TipoMensaje::Aviso,
                      QStringLiteral("Factura Actualmente Cerrado Gestione el Cobro en Pantalla Cobros ..."));
    return r;
}

CobroVentas::Camino CobroVentas::CobraDocumento(const QString& Factura, double Documento, bool Navegando,
                                                qint32 FormaPago) {
    using core::TipoMensaje;
    if (Factura.trimmed().isEmpty()) {
        core::mensaje(TipoMensaje::Aviso, QStringLiteral("Imposible COBRAR ALBARAN ..."));
        return Camino::Ninguno;
    }
    if (!Navegando) {
        core::mensaje(TipoMensaje::Aviso, QStringLiteral("Acabe Documento ..."));
        return Camino::Ninguno;
    }
    TDMFactu& dm = DMFactu();
    const QString periodo = TAp().Periodo;
    try {
        QString contabilizada;
        {
            fb::TransactionGuard lectura(dm.DataFactu);
            fb::Statement s(&dm.DataFactu, &lectura.transaction());
            s.setSql(QStringList{QStringLiteral("select TV.Contabilizada "),
                                 QStringLiteral("  from CabVentas CV, TotVentas TV"),
                                 QStringLiteral(" where CV.Documento = TV.Documento"),
                                 QStringLiteral("   and CV.Factura = :InFactura"),
                                 QStringLiteral("   and CV.Periodo = :InPeriodo")});
            s.param(QStringLiteral("InFactura")).setString(Factura);
            s.param(QStringLiteral("InPeriodo")).setString(periodo);
            s.execQuery();
            if (!s.eof()) contabilizada = s.field(0).asString().trimmed();
            s.close();
        }

        if (contabilizada == QLatin1String("Si")) {
            bool cobrada = false;
            {
                fb::TransactionGuard lectura(dm.DataFactu);
                fb::Statement s(&dm.DataFactu, &lectura.transaction());
                s.setSql(
                    QStringList{QStringLiteral("select sum( round(Cobro,2) ), sum( round(Cobrado, 2) ) from Tesoreria"),
                                QStringLiteral(" where Factura = :InFactura"),
                                QStringLiteral("   and Extract( Year from FechaFra ) = :InPeriodo"),
                                QStringLiteral("having sum( round( Cobro, 2 ) ) = sum( round( Cobrado, 2 ) )")});
                s.param(QStringLiteral("InFactura")).setString(Factura);
                s.param(QStringLiteral("InPeriodo")).setInteger(periodo.toInt());
                s.execQuery();
                cobrada = !s.eof();
                s.close();
            }
            if (cobrada) {
                core::mensaje(TipoMensaje::Aviso,
                              QStringLiteral("Factura ") + Factura + QStringLiteral(" ya COBRADA ..."));
                return Camino::Ninguno;
            }
            if (CobroTesoreria) CobroTesoreria(Factura);
            return Camino::Tesoreria;
        }

        if (!MediosMostrador().contains(MedioPago(FormaPago))) {
            core::mensaje(TipoMensaje::Aviso,
                          QStringLiteral(
                              "Forma de Pago Distinta de A CRÉDITO, EFECTIVO MOSTRADOR, TARJETA ó MIXTO ..."));
            return Camino::Ninguno;
        }
        fb::TransactionGuard g(dm.DataFactu);
        Ejecuta(g, {QStringLiteral("execute procedure prListadaFacturaNoCabVentas( :InPeriodo, :InDocumento )")},
                {{QStringLiteral("InPeriodo"), periodo}, {QStringLiteral("InDocumento"), Documento}});
        g.commit();
        dm.FacturaBusqueda = Factura;
        return Camino::Mostrador;
    } catch (const std::exception& e) {
        qCWarning(lcVentas) << "Cobrar la factura" << Factura << ":" << e.what();
        core::mensaje(TipoMensaje::Error, QString::fromUtf8(e.what()));
        return Camino::Ninguno;
    }
}
