/*
 * Runs the sales screen's three file-transfer commands against the screen that owns this object,
 * reaching data through p_.Contexto(). Each command first asks the user or checks the screen's
 * state, then does the work under a wait cursor. Any std::exception becomes a logged error
 * message, and success is reported only when the work finished. Sending needs an invoice number on
 * the current header, receiving needs a document on screen that is not locked and has no edit
 * pending, and recovering reopens the header list after it succeeds.
 */
#include "ClienteServidor/Facturacion/sales/VolcadosVentasPantalla.h"

#include <exception>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProcesos.h"
#include "ClienteServidor/Facturacion/negocio/ventas/RecuperacionFacturas.h"
#include "ClienteServidor/Facturacion/sales/BloqueoVentas.h"
#include "ClienteServidor/Facturacion/sales/ExtrasVentas.h"
#include "ClienteServidor/Facturacion/sales/RegistroVentas.h"
#include "ClienteServidor/Facturacion/sales/THALBARANESFACTURAS.h"
#include "ClienteServidor/Facturacion/sales/VolcadosVentas.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/db/DataSet.h"
#include "IBObjetos/ui/CursorEspera.h"
#include "IBObjetos/ui/TIBGridGet.h"

namespace {

// Any answer other than Ok counts as a refusal.
bool Confirma(const QString& pregunta) {
    return core::mensaje(core::TipoMensaje::Confirmacion, pregunta, core::Botones::OkCancel) == core::Respuesta::Ok;
}

// Logs the failure under its label and shows the exception text as an error. The exception is not
// rethrown, so the caller carries on.
void Falla(const char* que, const std::exception& e) {
    qCWarning(lcVentas) << que << e.what();
    core::mensaje(core::TipoMensaje::Error, QString::fromUtf8(e.what()));
}

const QString Satisfactoria = QStringLiteral("Operación Ocurrida Satisfactoriamente ...");

}  // namespace

// The screen is the QObject parent, so this object is deleted with it, and p_ stays valid for this
// object's whole life.
VolcadosVentasPantalla::VolcadosVentasPantalla(THALBARANESFACTURAS& p) : QObject(&p), p_(p) {
    setObjectName(QStringLiteral("VolcadosVentas"));
}

void VolcadosVentasPantalla::Sacar1DocumentoVentaExecute() {
    const fb::DataSet& cab = p_.Contexto().Conjuntos().FCabVentas;
    // A closed or empty header dataset, or one without a Factura column, is treated as having no
    // invoice.
    const fb::Field* f = cab.active() && !cab.isEmpty() ? cab.findField(QStringLiteral("Factura")) : nullptr;
    const QString factura = f ? f->asString().trimmed() : QString();
    // A header with a blank Factura is not an invoice, and only invoices are sent.
    if (factura.isEmpty()) {
        core::mensaje(core::TipoMensaje::Aviso, QStringLiteral("Solo Saca Facturas ..."));
        return;
    }
    if (Confirma(QStringLiteral("Esta Ud. Seguro de Sacar Factura ") + factura)) {
        bool escrita = false;
        try {
            // The cursor is scoped to the try block, so it is restored before any error or success
            // message appears.
            CursorEspera cursor;
            escrita = p_.Contexto().Procesos().SacaUnaFactura(factura);
        } catch (const std::exception& e) {
            Falla("Factura sin sacar:", e);
        }
        // A value that cannot travel has been told by the writer itself.
        if (escrita) core::mensaje(core::TipoMensaje::Aviso, Satisfactoria);
    }
    p_.BCabVentas->setFocus();
}

void VolcadosVentasPantalla::Recupera1DocumentoVentaExecute() {
    if (Confirma(QStringLiteral("Esta Ud. Seguro de Recuperar Factura .."))) {
        bool recuperada = false;
        {
            // The cursor's block closes before the messages, so the wait cursor is gone when they
            // show.
            CursorEspera cursor;
            try {
                // There is no result to check: success means no exception escaped.
                RecuperacionFacturas::RecuperaUnaFactura(p_.Contexto().Modulos(), {});
                recuperada = true;
            } catch (const std::exception& e) {
                Falla("Factura sin recuperar:", e);
            }
        }
        if (recuperada) {
            core::mensaje(core::TipoMensaje::Aviso, Satisfactoria);
            // The header list is opened again only after a successful recovery.
            p_.AbreCabecerasFactura();
        }
    }
    p_.BCabVentas->setFocus();
}

void VolcadosVentasPantalla::RecibeVentasExecute() {
    TDMFactu& f = p_.Contexto().Factu();
    // A document number of zero is taken to mean that no document is on screen.
    const double documento = ventas::ExtrasVentas(f).Documento();
    if (documento == 0) {
        core::mensaje(core::TipoMensaje::Aviso, QStringLiteral("No hay documento en pantalla para Recibir Ventas ..."));
        return;
    }
    // A locked document ends the command here, with no further message from this method.
    if (ventas::DocumentoBloqueado(documento, &p_)) return;
    // A line still being inserted and not yet posted is discarded. A line being edited is kept,
    // and it stops the reception in the check below.
    if (f.FLinVentas.state() == fb::DataSetState::Insert) f.FLinVentas.cancel();
    // The header must also be only browsing before lines are added.
    if (f.FLinVentas.state() == fb::DataSetState::Edit || f.FCabVentas.state() != fb::DataSetState::Browse) {
        core::mensaje(core::TipoMensaje::Aviso, QStringLiteral("Termine antes la edición del documento ..."));
        return;
    }
    try {
        CursorEspera cursor;
        // The whole file is read and checked before any line is added, so a bad record adds
        // nothing.
        const std::vector<ventas::TRegistroVentasExt> registros =
            ventas::VolcadosVentas::LeeFichero(ventas::VolcadosVentas::FicheroVentasExt());
        // The lines go to the current header, in the working period. AnadeLineas keeps all of them
        // or none.
        ventas::VolcadosVentas::AnadeLineas(f, registros, TAp().Periodo);
    } catch (const std::exception& e) {
        Falla("Ventas sin recibir:", e);
    }
    // These run after a failure as well as after success.
    p_.BLinVentas->setFocus();
    p_.RefrescaTotales();
}
