// The print routine of the sales document screen and what it calls: the cash customer, the risk
// window, the print query, the design and its output, the printed marks, the list form.
#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QDialog>
#include <QMetaObject>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProcesos.h"
#include "ClienteServidor/Facturacion/negocio/comun/TransaccionesPantalla.h"
#include "ClienteServidor/Facturacion/negocio/ventas/ConsultasImpresionVentas.h"
#include "ClienteServidor/Facturacion/sales/CabeceraVentasPantalla.h"
#include "ClienteServidor/Facturacion/sales/CobroVentas.h"
#include "ClienteServidor/Facturacion/sales/ComandosVentasPantalla.h"
#include "ClienteServidor/Facturacion/sales/ImpresionDocumentoVentas.h"
#include "ClienteServidor/Facturacion/sales/ImpresionVentas.h"
#include "ClienteServidor/Facturacion/sales/PantallaVentas.h"
#include "ClienteServidor/Facturacion/sales/RegistroVentas.h"
#include "ClienteServidor/Facturacion/sales/THCONTADO.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/core/TIBFunciones.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/print/TIBReportDocGet.h"
#include "IBObjetos/ui/TIBGridGet.h"

namespace {

// A closed or empty dataset, or a missing field, gives an empty string instead of failing, so
// callers test emptiness alone.
QString Texto(const fb::DataSet& ds, const QString& campo) {
    const fb::Field* f = ds.active() && !ds.isEmpty() ? ds.findField(campo) : nullptr;
    return f ? f->asString().trimmed() : QString();
}

// Same guards as Texto, and a null field also reads as 0. For example, a header without Codigo
// yields 0.
int Entero(const fb::DataSet& ds, const QString& campo) {
    const fb::Field* f = ds.active() && !ds.isEmpty() ? ds.findField(campo) : nullptr;
    return f && !f->isNull() ? f->asInteger() : 0;
}

// True only when some column bound to the field, matched without regard to case, is visible. No
// grid gives false.
bool ColumnaVisible(TIBGridGet* grid, const QString& campo) {
    if (!grid) return false;
    for (const auto& c : grid->Columns)
        if (c->FieldName.compare(campo, Qt::CaseInsensitive) == 0 && c->Visible()) return true;
    return false;
}

}  // namespace

// Prints the current header as an invoice when it has an invoice number, else as a delivery note.
// Modo goes to CobraAlImprimir, where 0 and 1 choose which payment media collect on print. Every
// early return prints nothing, and database errors from the try block go to the module's error
// handler.
void ComandosVentasPantalla::ImprimeDocumento(int Modo) {
    TDMFactu& dm = p_.Contexto().Factu();
    TIBDataGet& cab = dm.FCabVentas;
    const QString factura = Texto(cab, QStringLiteral("Factura"));
    const QString albaran = Texto(cab, QStringLiteral("Albaran"));
    const QString ticket = Texto(cab, QStringLiteral("Ticket"));
    const QString cuenta = Texto(cab, QStringLiteral("Cliente"));
    const qint32 codigo = Entero(cab, QStringLiteral("Codigo"));

    // Checked before anything is set, so a refusal only shows the warning and leaves the module's
    // current numbers untouched.
    const QString negado = ImpresionVentas::Autorizacion(factura, albaran, TAp().PerfilUsuario);
    if (!negado.isEmpty()) {
        core::mensaje(core::TipoMensaje::Aviso, negado);
        return;
    }
    try {
        if (OpVentas().AzulejoCV == QLatin1String("Si") && p_.RDocumento) p_.RDocumento->ColumnaLineaVirtual = 40;

        // Read before this print can mark the invoice listed, so it says whether this is its first
        // print. It then governs both collection and receivables.
        const bool listada = Texto(dm.FTotVentas, QStringLiteral("ListadaFactura")) == QLatin1String("Si");
        dm.FacturaActual = factura;
        dm.AlbaranActual = albaran;
        dm.TicketActual = ticket;

        // Only when the header carries both an invoice and a delivery-note number and the print
        // came from the print button.
        if (!factura.isEmpty() && !albaran.isEmpty() && desdeBotonImprimir_) CompruebaFacturaAgrupada();
        p_.RefrescaTotales();

        // The customer's risk is shown only when printing a delivery note.
        if (factura.isEmpty()) RiesgoCliente(codigo);
        // For the counter-sale account on a header without a ticket, the cash customer's data must
        // be entered first, and cancelling that dialog ends the print.
        if (!cuenta.isEmpty() && cuenta == QString(OpVentas().CtaTpvCV).trimmed() && ticket.isEmpty() &&
            !PideDatosContado(factura, albaran))
            return;

        cabecera_.CargaCliente();

        // The print query fills FTemCabVentas, which the collection, the format and the branch
        // below read. It is opened for the invoice number when there is one, else for the delivery
        // note.
        const bool esFactura = !factura.isEmpty();
        AbreConsultaImpresion(esFactura, esFactura ? factura : albaran);
        TIBDataGet& tem = dm.FTemCabVentas;
        if (esFactura) {
            const bool formaPago = OpVentas().FormaPagoCV == QLatin1String("Si");
            bool recibosCobro = false;
            if (ImpresionVentas::CobraAlImprimir(Modo, listada, formaPago, Texto(tem, QStringLiteral("MedioPago"))))
                recibosCobro = CobraDocumentoImpreso();
            if (formaPago) {
                negocio::ConfirmaRetenida(cab);
                // Only the first print makes the receivables; later prints leave them as they are.
                // Those the collection just wrote from its split payment stay.
                if (!listada && !recibosCobro && !p_.Contexto().Procesos().ActualizaRecibosFacturaVentas(factura))
                    return;
            }
            // Reopened after collection and receivables so the print query reflects what they
            // wrote.
            AbreConsultaImpresion(true, factura);
        }
        p_.Estado.Impresion.Factura = esFactura;

        const TClienteDocumento& cliente = p_.Estado.Cliente;
        // For example, a delivery note with customer format 0 and no load note gives 1.
        // FormatoFacturaCab only counts for invoices.
        const int formato =
            ImpresionVentas::Formato(esFactura, cliente.FormatoFactura, cliente.FormatoAlbaran,
                                     p_.Estado.NotaDeCargaActiva, Entero(tem, QStringLiteral("FormatoFacturaCab")));
        p_.Estado.Impresion.Formato = formato;
        const int formatoConsulta = Entero(tem, QStringLiteral("FormatoFactura"));
        // A query format below 21 prints through a report design. From 21 up it goes to the list
        // form with the computed format.
        if (formatoConsulta < 21)
            ImprimeDiseno(esFactura, factura, albaran, cuenta, formato);
        else
            ImprimeListaFormato(formato);
        // Cleared only when a print path ran to its end without an exception.
        dm.TextoResultado = QString();
    } catch (const fb::Error& e) {
        dm.TrataErrorBaseDatos(e.message(), &dm.FTemCabVentas, nullptr);
    }
}

// Loads the design, lets the user choose the output, prints, and marks the document listed only
// when the report says it was printed. It returns early with no report, no design, failed options
// or a cancelled output choice.
void ComandosVentasPantalla::ImprimeDiseno(bool EsFactura, const QString& Factura, const QString& Albaran,
                                           const QString& Cuenta, int Formato) {
    TIBReportDocGet* r = p_.RDocumento;
    if (!r) return;
    TDMFactu& dm = p_.Contexto().Factu();
    ImpresionDocumentoVentas* impresion = Impresion();

    // The design first, so that the first line query already follows its options.
    bool existe = false;
    // The last argument selects the invoice (0) or delivery-note (1) design, and existe comes back
    // false when none matches.
    dm.CargaDisenoDocumento(QStringLiteral("Ventas"), static_cast<qint16>(Formato), EsFactura ? 0 : 1, *r, existe);
    if (!existe) {
        qCInfo(lcVentas) << "Sin diseño de Ventas" << Formato << (EsFactura ? "Factura" : "Albaran");
        core::mensaje(core::TipoMensaje::Aviso, ImpresionVentas::SinDiseno(EsFactura, Formato));
        return;
    }
    if (impresion) {
        impresion->ColorLV = p_.Estado.ColorLV;
        // A failed options check stops before the output is chosen.
        if (!impresion->CompruebaOpciones()) return;
    }
    if (r->AlCambioCabecera) r->AlCambioCabecera(*r);
    if (impresion) impresion->Reinicia();

    // Only for invoices to customers notified by e-mail: their address goes to the clipboard and
    // output is forced to PDF for this one selection.
    const bool correo = p_.Estado.Cliente.NotificaViaEMail.trimmed() == QLatin1String("Si") && EsFactura;
    if (correo) {
        if (QClipboard* c = QGuiApplication::clipboard()) c->setText(p_.Estado.Cliente.EMail.trimmed());
        r->PDFForzado = true;
    }
    r->SeleccionaSalida();
    // Reset right after the selection so the forced PDF never carries over to another print.
    r->PDFForzado = false;
    if (r->Cancelado) return;

    // Taken before the headers are reopened below, from the lines dataset as it stands now.
    const QString albaranCabecera = Texto(dm.FTemLinVentas, QStringLiteral("AlbaranCabecera"));
    if (EsFactura)
        p_.AbreCabecerasFactura();
    else
        p_.AbreCabecerasAlbaran();
    // With No Acumular, the print state receives the first six characters of that delivery note.
    if (impresion && QString(OpVentas().AcumularLV).trimmed() == QLatin1String("No Acumular"))
        impresion->AlbaranEnCurso = albaranCabecera.left(6);

    r->Imprime();
    // A graphic report also notifies the terminal print process with the user's code.
    if (r->EsGrafico()) p_.Contexto().Procesos().EnviaImpresionTerminal(TAp().CodigoUsuario);

    // A cancelled or failed print leaves the document unmarked, so the next print of an invoice
    // still counts as its first.
    if (r->Impreso) {
        if (!EsFactura)
            MarcaAlbaranListado(Albaran);
        else
            MarcaFacturaListada(Factura);
        p_.RefrescaTotales();
        // Once printed, the PrecioB column is switched off if the grid shows it.
        if (ColumnaVisible(p_.BLinVentas, QStringLiteral("PrecioB"))) p_.DesactivaPrecioB();
    }
    // The SMS window opens for delivery notes whenever the option is on, printed or not.
    if (!EsFactura && QString(OpVentas().EnvioSMSCV).trimmed() == QLatin1String("Si")) EnviaSMS(Cuenta);
}

// Each call reopens the print header for the session's period. ImprimeDocumento calls it again for
// invoices after collection.
void ComandosVentasPantalla::AbreConsultaImpresion(bool Factura, const QString& Numero) {
    ConsultasImpresionVentas::AbreCabecera(p_.Contexto().Factu(), p_.Contexto().Conjuntos().FTemCabVentas, Factura,
                                           Numero, TAp().Periodo);
}

// Returns false when the cash-customer dialog is not accepted, which makes ImprimeDocumento stop.
// The denomination passed is cut to its first 40 characters.
bool ComandosVentasPantalla::PideDatosContado(const QString& Factura, const QString& Albaran) {
    TIBDataGet& cab = p_.Contexto().Conjuntos().FCabVentas;
    THCONTADO d(Padre());
    d.DatosContado.Documento = cab.fieldByName(QStringLiteral("Documento")).asFloat();
    d.DatosContado.Denominacion = Texto(cab, QStringLiteral("Denominacion")).left(40);
    d.DatosContado.Tipo = QStringLiteral("N");
    // 1 for a document without an invoice number, 0 for an invoice.
    d.TipoDocumento = Factura.isEmpty() ? 1 : 0;
    d.Actuales.Factura = Factura;
    d.Actuales.Albaran = Albaran;
    // EjecutaContado, when set, runs the dialog in place of exec.
    const int r = EjecutaContado ? EjecutaContado(d) : d.exec();
    if (r != QDialog::Accepted) return false;
    QCoreApplication::processEvents();
    return true;
}

// A customer with zero risk gets no window. Otherwise the extracts form opens modally and is asked
// by method name to compute the risk, and a form without that method only logs a warning.
void ComandosVentasPantalla::RiesgoCliente(qint32 Codigo) {
    const double riesgo = ConsultasImpresionVentas::RiesgoCliente(p_.Contexto().Factu().DataFactu, Codigo);
    if (riesgo == 0) return;
    RegistroFormularios::instancia().EjecutaModal(QStringLiteral("THTESORERIAEXTRACTOS"), Padre(), [&](QDialog& f) {
        if (!QMetaObject::invokeMethod(&f, "CalculaRiesgoCliente", Q_ARG(double, riesgo), Q_ARG(int, Codigo)))
            qCWarning(lcVentas) << "THTESORERIAEXTRACTOS sin CalculaRiesgoCliente: riesgo no calculado";
    });
}

void ComandosVentasPantalla::EnviaSMS(const QString& Cuenta) {
    RegistroFormularios::instancia().EjecutaModal(QStringLiteral("THENVIOSMS"), Padre(), [&](QDialog& f) {
        // The same account is passed as both arguments.
        if (!QMetaObject::invokeMethod(&f, "PreparaEnvioCuentas", Q_ARG(QString, Cuenta), Q_ARG(QString, Cuenta)))
            qCWarning(lcVentas) << "THENVIOSMS sin PreparaEnvioCuentas: cuentas no preparadas";
    });
}

// Runs the listing procedure for the note in the session's period. A database error is logged, not
// rethrown, so ImprimeDiseno still refreshes the totals.
void ComandosVentasPantalla::MarcaAlbaranListado(const QString& Albaran) {
    try {
        p_.Contexto().Procesos().Ejecuta(p_.Contexto().Procesos().SPListadoAlbaranCabVentas, [&](TProcedimiento& sp) {
            sp.ParamByName(QStringLiteral("InAlbaran")).setString(Albaran);
            sp.ParamByName(QStringLiteral("InPeriodo")).setString(TAp().Periodo);
        });
    } catch (const fb::Error& e) {
        // The mark is left unset; printing went on regardless.
        qCWarning(lcVentas) << "Albarán" << Albaran << "sin marca de listado:" << e.message();
    }
}

void ComandosVentasPantalla::MarcaFacturaListada(const QString& Factura) {
    try {
        p_.Contexto().Procesos().Ejecuta(p_.Contexto().Procesos().SPListadaFacturaCabVentas, [&](TProcedimiento& sp) {
            sp.ParamByName(QStringLiteral("InFactura")).setString(Factura);
            sp.ParamByName(QStringLiteral("InPeriodo")).setString(TAp().Periodo);
        });
    } catch (const fb::Error& e) {
        // As the note's: printing went on regardless.
        qCWarning(lcVentas) << "Factura" << Factura << "sin marca de listada:" << e.message();
    }
}

// Collects the just-printed invoice from the print header, using the header's payment form. On
// success, the headers reopen on that invoice. Returns whether the collection rewrote the
// receivables, which makes ImprimeDocumento skip regenerating them.
bool ComandosVentasPantalla::CobraDocumentoImpreso() {
    TDMFactu& dm = p_.Contexto().Factu();
    const TCabeceraImpresa impresa = TCabeceraImpresa::De(dm.FTemCabVentas);
    cobro_->Padre = Padre();
    const TResultadoCobro r =
        cobro_->CobraImpreso(impresa, TIBFunciones::TextoToEntero(Texto(dm.FCabVentas, QStringLiteral("FormaPago"))));
    if (r.Cobrado) {
        dm.FacturaActual = impresa.Factura;
        p_.AbreCabecerasFactura();
    }
    return r.RecibosRegenerados;
}

// Asks the collection service which path to take, passing 0 when the header or its Documento field
// is missing. Only the counter path prints again with mode 1, the mode that collects for every
// counter medium.
void ComandosVentasPantalla::CobraDocumento() {
    TDMFactu& dm = p_.Contexto().Factu();
    TIBDataGet& cab = dm.FCabVentas;
    const QString factura = Texto(cab, QStringLiteral("Factura"));
    // Browsing means neither header nor lines are being edited and the header dataset is in browse
    // state.
    const bool navegando = !EditandoCabecera() && !EditandoLineas() && cab.state() == fb::DataSetState::Browse;
    const fb::Field* documento = cab.active() && !cab.isEmpty() ? cab.findField(QStringLiteral("Documento")) : nullptr;
    cobro_->Padre = Padre();
    const CobroVentas::Camino camino =
        cobro_->CobraDocumento(factura, documento ? documento->asFloat() : 0, navegando,
                               TIBFunciones::TextoToEntero(Texto(cab, QStringLiteral("FormaPago"))));
    if (camino == CobroVentas::Camino::Mostrador) {
        p_.RefrescaTotales();
        dm.FacturaActual = factura;
        // Printed again as a reprint, which collects it.
        ImprimeDocumento(1);
    }
    // Focus returns to the header grid on every path.
    if (p_.BCabVentas) p_.BCabVentas->setFocus();
}
