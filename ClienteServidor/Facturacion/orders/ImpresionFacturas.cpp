// The print routine of the invoicing form and its header-change step.
#include "ClienteServidor/Facturacion/orders/ImpresionFacturas.h"

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProcesos.h"
#include "ClienteServidor/Facturacion/negocio/comun/ListasPantalla.h"
#include "ClienteServidor/Facturacion/negocio/comun/TransaccionesPantalla.h"
#include "ClienteServidor/Facturacion/negocio/ventas/ConsultasImpresionVentas.h"
#include "ClienteServidor/Facturacion/negocio/ventas/ListasFacturacion.h"
#include "ClienteServidor/Facturacion/orders/RegistroPedidos.h"
#include "ClienteServidor/Facturacion/sales/ImpresionDocumentoVentas.h"
#include "ClienteServidor/Facturacion/sales/ImpresionDocumentoVentasCampos.h"
#include "ClienteServidor/Facturacion/sales/ImpresionVentas.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/Error.h"

namespace {

// Trimmed text of a field of the current row. It is empty when the dataset is closed or empty, or
// when the field is missing or null.
QString Texto(const fb::DataSet& ds, const QString& campo) {
    const fb::Field* f = ds.active() && !ds.isEmpty() ? ds.findField(campo) : nullptr;
    return f && !f->isNull() ? f->asString().trimmed() : QString();
}

}  // namespace

ImpresionFacturas::ImpresionFacturas(std::function<bool()> EnTickets) : enTickets_(std::move(EnTickets)) {
    STemCabVentas.setObjectName(QStringLiteral("STemCabVentas"));
    STemLinVentas.setObjectName(QStringLiteral("STemLinVentas"));
    // The sales print answers are bound to RDocumento. The rules below choose the form's variants
    // before Conecta installs the handlers.
    respuestas_ = std::make_unique<ImpresionDocumentoVentas>(RDocumento);
    ImpresionDocumentoVentas::TReglas& r = respuestas_->Reglas;
    r.NombreMesa = false;
    r.Embarque = false;
    r.PoblacionPostalRecortada = false;
    r.TextosEnModelo = false;
    r.DenominacionSin = false;
    r.AvisaErrorLinea = false;
    r.OrdenTipoArticulo = true;
    r.IdiomaCabecera = true;
    r.FuentesSinCopia = true;
    r.NetoAntesBruto = true;
    r.PaletsDecimales = true;
    r.EpigrafeOrden = false;
    // Assigned before Conecta, so the connected header change can call it.
    respuestas_->AntesCambioCabecera = [this] { AntesCambioCabecera(); };
    respuestas_->Conecta();
    // Set after Conecta, so this assignment replaces any footer handler installed there.
    // AlPintarPie still forwards the remaining fields to the answers' own footer handler.
    RDocumento.AlPintarPie = [this](TIBReportDocGet&, const QString& c, QVariant& v) { AlPintarPie(c, v); };
}

ImpresionFacturas::~ImpresionFacturas() = default;

void ImpresionFacturas::AbreCabecera(const QString& Factura) {
    TIBDataGet& tem = DMFactu().FTemCabVentas;
    negocio::ReabreLista(tem, ConsultasImpresionVentas::Cabecera(DMFactu(), true, Factura, TAp().Periodo));
}

void ImpresionFacturas::ImprimeFacturaGenerada() {
    TDMFactu& dm = DMFactu();
    TIBDataGet& cab = dm.FCabVentas;
    const QString factura = Texto(cab, QStringLiteral("Factura"));
    // A warehouse profile may not print a row that already has an invoice number; the warning ends
    // the call.
    if (!factura.isEmpty() && TAp().PerfilUsuario.trimmed() == QLatin1String("Almacenero")) {
        core::mensaje(core::TipoMensaje::Aviso, QStringLiteral("Usuario NO AUTORIZADO ..."));
        return;
    }
    try {
        const fb::Field* documento =
            cab.active() && !cab.isEmpty() ? cab.findField(QStringLiteral("Documento")) : nullptr;
        // Read before printing, and so before AntesCambioCabecera marks the invoice listed. A
        // first print therefore still sees it as unlisted.
        const bool listada = documento && ListasFacturacion::FacturaListada(DMFactu().DataFactu, documento->asFloat());
        dm.FacturaBusqueda = factura;
        dm.AlbaranBusqueda = Texto(cab, QStringLiteral("Albaran"));
        dm.TicketBusqueda = Texto(cab, QStringLiteral("Ticket"));

        STemCabVentas.setDataSet(&dm.FTemCabVentas);
        STemLinVentas.setDataSet(&dm.FTemLinVentas);
        RDocumento.TablaCabecera = RDocumento.TablaPie = &STemCabVentas;
        RDocumento.TablaLinea = &STemLinVentas;

        AbreCabecera(factura);
        if (OpVentas().FormaPagoCV == QLatin1String("Si")) {
            negocio::ConfirmaRetenida(cab);
            // Only the first print makes the receivables; later prints leave them as they are.
            if (!listada) DMProcesos().ActualizaRecibosFacturaVentas(factura);
            // Reopened so the print reads the header as it stands after ConfirmaRetenida and the
            // receivables update.
            AbreCabecera(factura);
        }
        // The format comes from the printed header's customer code, or from code 0 when there is
        // no row. A format of 0 becomes 1.
        Formato = DMProcesos().SacaFormatoFactura(
            static_cast<qint32>(dm.FTemCabVentas.active() && !dm.FTemCabVentas.isEmpty()
                                    ? dm.FTemCabVentas.fieldByName(QStringLiteral("Codigo")).asInteger()
                                    : 0));
        if (Formato == 0) Formato = 1;

        // Runs the header change once here, for the first copy. The handler may be unset.
        if (RDocumento.AlCambioCabecera) RDocumento.AlCambioCabecera(RDocumento);
        bool existe = false;
        // Uses document kind 0 with the chosen format. Without a design the invoice is not
        // printed.
        dm.CargaDisenoDocumento(QStringLiteral("Ventas"), static_cast<qint16>(Formato), 0, RDocumento, existe);
        if (!existe) {
            qCInfo(lcPedidos, "Factura %s sin diseño de Ventas %d: no se imprime", qUtf8Printable(factura), Formato);
            return;
        }
        // The option check can stop before the output dialog is shown.
        if (!respuestas_->CompruebaOpciones()) return;
        RDocumento.SeleccionaSalida();
        if (RDocumento.Cancelado) return;
        RDocumento.Imprime();
        if (RDocumento.EsGrafico()) DMProcesos().EnviaImpresionTerminal(TAp().CodigoUsuario);
    } catch (const fb::Error& e) {
        // Only fb::Error is caught here; other exceptions leave the method.
        dm.TrataErrorBaseDatos(e.message(), &dm.FTemCabVentas, nullptr);
    }
}

void ImpresionFacturas::AntesCambioCabecera() {
    TDMFactu& dm = DMFactu();
    const QString factura = Texto(dm.FTemCabVentas, QStringLiteral("Factura"));
    if (!factura.isEmpty()) {
        negocio::ConfirmaRetenida(dm.FTotVentas);
        // An empty enTickets_ counts as not being on the tickets page, so the invoice is marked
        // listed.
        if (!enTickets_ || !enTickets_()) {
            DMProcesos().Ejecuta(DMProcesos().SPListadaFacturaCabVentas, [&](TProcedimiento& sp) {
                sp.ParamByName(QStringLiteral("InFactura")).setString(factura);
                sp.ParamByName(QStringLiteral("InPeriodo")).setString(TAp().Periodo);
            });
        }
    }
    bool existe = false;
    // The design is loaded again with Formato for each copy.
    dm.CargaDisenoDocumento(QStringLiteral("Ventas"), static_cast<qint16>(Formato), 0, RDocumento, existe);
}

void ImpresionFacturas::AlPintarPie(const QString& Campo, QVariant& Value) {
    const QString campo = Campo.toUpper();
    // These three footer fields keep the value the printer gave them.
    for (const char* propio : {"TOTALCERTIFICACIONACTUAL", "TOTALCERTIFICACIONANTERIOR", "PARTIDAESTADISTICA"})
        if (campo == QLatin1String(propio)) return;
    // Sums the printed invoice's lines in the working period, counting only lines whose factor is
    // the given unit.
    const auto suma = [](ListasFacturacion::SumaPie Suma, const QString& Factor) {
        return ListasFacturacion::SumaLineasFactor(DMFactu().DataFactu, Suma,
                                                   Texto(DMFactu().FTemCabVentas, QStringLiteral("Factura")),
                                                   TAp().Periodo, Factor);
    };
    if (campo == QLatin1String("SUMAMETROSCUADRADOS")) {
        Value = suma(ListasFacturacion::SumaPie::MetrosCuadrados, QStringLiteral("Mts."));
        return;
    }
    if (campo == QLatin1String("SUMAPIEZAS")) {
        Value = suma(ListasFacturacion::SumaPie::Piezas, QStringLiteral("Pzs."));
        return;
    }
    // For fields starting with TANTOIVA, such as TANTOIVA1, the value from before the answers ran
    // is restored. Every other field keeps the answers' result.
    const QVariant antes = Value;
    respuestas_->AlPintarPie(Campo, Value);
    if (campo.startsWith(QLatin1String("TANTOIVA"))) Value = antes;
}
