// The counter collection of a sales invoice and the choice of road of "Cobrar Documento".
#include "ClienteServidor/Facturacion/sales/CobroVentas.h"

#include <exception>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProcesos.h"
#include "ClienteServidor/Facturacion/negocio/ventas/CobrosVentas.h"
#include "ClienteServidor/Facturacion/sales/RegistroVentas.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/core/Reloj.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/db/DataSet.h"

namespace {

// Only these payment media allow collection at the counter. CobraDocumento compares the medium
// with them exactly, case included.
const QStringList& MediosMostrador() {
    static const QStringList medios{"A Crédito", "Efectivo Mostrador", "Mixto", "Tarjeta Crédito", "Efectivo"};
    return medios;
}

QString TextoDe(const fb::DataSet& ds, const char* campo) {
    // A closed or empty dataset, or a missing field, gives an empty string.
    const fb::Field* f = ds.active() && !ds.isEmpty() ? ds.findField(QLatin1String(campo)) : nullptr;
    return f ? f->asString().trimmed() : QString();
}

double NumeroDe(const fb::DataSet& ds, const char* campo) {
    const fb::Field* f = ds.active() && !ds.isEmpty() ? ds.findField(QLatin1String(campo)) : nullptr;
    // A null value counts as 0.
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

QString CobroVentas::MedioPago(qint32 FormaPago) { return CobrosVentas(DMFactu().DataFactu).MedioPago(FormaPago); }

TResultadoCobro CobroVentas::CobraImpreso(const TCabeceraImpresa& c, qint32 FormaPagoCabecera) {
    TResultadoCobro r;
    const bool formasPago = FuncionesTexto::EsSi(OpVentas().FormaPagoCV);
    // With payment methods not in use, or with a ticket number, nothing is done and both flags
    // stay false.
    if (!formasPago || !c.Ticket.isEmpty()) return r;
    TDMFactu& dm = DMFactu();

    // The end-of-ticket screen opens only when DocumentoCerrado is not exactly "Si".
    if (c.DocumentoCerrado != QLatin1String("Si")) {
        try {
            TPeticionFinTicket p;
            p.Importe = c.Totales;
            p.FormaPago = FormaPagoCabecera;
            p.Factura = c.Factura;
            // A method whose medium is "Mixto" asks the screen for a split payment.
            p.Mixto = MedioPago(FormaPagoCabecera) == QLatin1String("Mixto");
            dm.FacturaBusqueda = c.Factura;
            // With no FinTicket, or when it answers false, nothing is recorded and Cobrado stays
            // false.
            if (FinTicket && FinTicket(p)) {
                dm.FacturaBusqueda = c.Factura;
                dm.FacturaCobro = c.Factura;
                r.RecibosRegenerados = CobrosVentas(dm.DataFactu)
                                           .CobraMostrador(dm, DMProcesos(), TAp().Periodo, c.Factura, c.FechaFra,
                                                           c.Totales, core::Reloj::hoy());
                // ListaCobros is emptied after recording and also on failure, so a split payment
                // does not carry over to the next invoice.
                dm.ListaCobros.clear();
                r.Cobrado = true;
            }
        } catch (const std::exception& e) {
            dm.ListaCobros.clear();
            qCWarning(lcVentas) << "Cobro de la factura" << c.Factura << "no grabado:" << e.what();
            core::mensaje(core::TipoMensaje::Error, QString::fromUtf8(e.what()));
            // The result is reset, so a failure reports neither flag, even if the receivables were
            // already rewritten.
            r = {};
        }
    }

    // This warning depends only on the print header, not on whether a collection ran above.
    if (c.DocumentoCerrado == QLatin1String("Si") && c.MedioPago == QLatin1String("Efectivo Mostrador") &&
        c.Liquido != 0)
        core::mensaje(core::TipoMensaje::Aviso,
                      QStringLiteral("Factura Actualmente Cerrado Gestione el Cobro en Pantalla Cobros ..."));
    return r;
}

CobroVentas::Camino CobroVentas::CobraDocumento(const QString& Factura, double Documento, bool Navegando,
                                                qint32 FormaPago) {
    using core::TipoMensaje;
    // Refusals come in order: no invoice number (a delivery note), then a document still being
    // entered, then the database checks.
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
        const QString contabilizada = CobrosVentas(dm.DataFactu).Contabilizada(Factura, periodo);

        // Only an invoice marked "Si" as posted goes to treasury, and only while not yet collected
        // there.
        if (contabilizada == QLatin1String("Si")) {
            const bool cobrada = CobrosVentas(dm.DataFactu).CobradaEnTesoreria(Factura, periodo);
            if (cobrada) {
                core::mensaje(TipoMensaje::Aviso,
                              QStringLiteral("Factura ") + Factura + QStringLiteral(" ya COBRADA ..."));
                return Camino::Ninguno;
            }
            // Tesoreria is returned even when no CobroTesoreria is set.
            if (CobroTesoreria) CobroTesoreria(Factura);
            return Camino::Tesoreria;
        }

        // An empty medium is not in the list either, so a method with no medium is refused.
        if (!MediosMostrador().contains(MedioPago(FormaPago))) {
            core::mensaje(TipoMensaje::Aviso,
                          QStringLiteral(
                              "Forma de Pago Distinta de A CRÉDITO, EFECTIVO MOSTRADOR, TARJETA ó MIXTO ..."));
            return Camino::Ninguno;
        }
        // The document's printed mark for the period is cleared, so the invoice must be printed
        // again to be collected at the counter.
        CobrosVentas(dm.DataFactu).QuitaListada(periodo, Documento);
        dm.FacturaBusqueda = Factura;
        return Camino::Mostrador;
    } catch (const std::exception& e) {
        qCWarning(lcVentas) << "Cobrar la factura" << Factura << ":" << e.what();
        core::mensaje(TipoMensaje::Error, QString::fromUtf8(e.what()));
        return Camino::Ninguno;
    }
}
