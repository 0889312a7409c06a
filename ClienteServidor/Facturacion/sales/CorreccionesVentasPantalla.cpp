/*
 * Puts five corrections on the sales window's menu and runs them against the current document.
 * Each action checks that the header, and where needed the lines, are only being browsed and that
 * the document is not locked, asks the user through Pide or a registered modal window, then calls
 * CorreccionesVentas or the processes module. Failures arrive as standard exceptions and go
 * through Falla, which logs and shows them. Apart from some early refusals, each action ends by
 * returning the focus to the header or lines grid.
 */
#include "ClienteServidor/Facturacion/sales/CorreccionesVentasPantalla.h"

#include <QAction>
#include <QCalendarWidget>
#include <QDialog>
#include <QInputDialog>
#include <exception>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProcesos.h"
#include "ClienteServidor/Facturacion/sales/BloqueoVentas.h"
#include "ClienteServidor/Facturacion/sales/ComandosVentasPantalla.h"
#include "ClienteServidor/Facturacion/sales/CorreccionesVentas.h"
#include "ClienteServidor/Facturacion/sales/RegistroVentas.h"
#include "ClienteServidor/Facturacion/sales/THALBARANESFACTURAS.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/db/DataSet.h"
#include "IBObjetos/ui/EntornoUI.h"
#include "IBObjetos/ui/THBUSCARFECHA.h"
#include "IBObjetos/ui/TIBEditGet.h"
#include "IBObjetos/ui/TIBGridGet.h"

using ventas::CorreccionesVentas;

namespace {

// Logs with the given prefix and shows the exception's text as an error.
void Falla(const char* que, const std::exception& e) {
    qCWarning(lcVentas) << que << e.what();
    core::mensaje(core::TipoMensaje::Error, QString::fromUtf8(e.what()));
}

QString Texto(const fb::DataSet& ds, const char* campo) {
    const fb::Field* f = ds.active() && !ds.isEmpty() ? ds.findField(QLatin1String(campo)) : nullptr;
    return f ? f->asString().trimmed() : QString();
}

}  // namespace

// Parented to the window, so it is deleted with it; the actions' lambdas capture this object.
CorreccionesVentasPantalla::CorreccionesVentasPantalla(THALBARANESFACTURAS& p) : QObject(&p), p_(p) {
    setObjectName(QStringLiteral("CorreccionesVentasPantalla"));
    p.AnadeAccion(QStringLiteral("Factura Origen"), [this] { FacturaOrigenExecute(); });
    p.AnadeAccion(QStringLiteral("Aplicar Orden Origen"), [this] { AplicarOrdenOrigenExecute(); });
    p.AnadeAccion(QStringLiteral("Abonar Factura"), [this] { AbonarFacturaExecute(); });
    p.AnadeAccion(QStringLiteral("Cambiar Nombre Factura"), [this] { CambiarNombreFacturaExecute(); });
    p.AnadeAccion(QStringLiteral("Cambiar Fecha Albarán"), [this] { CambiarFechaAlbaranExecute(); });
}

bool CorreccionesVentasPantalla::Pide(const QString& Titulo, const QString& Pregunta, QString& Valor) {
    // The screen's PideTexto hook answers when set, so tests drive these boxes too.
    if (p_.Comandos().PideTexto) return p_.Comandos().PideTexto(Titulo, Pregunta, Valor);
    bool ok = false;
    const QString r = QInputDialog::getText(&p_, Titulo, Pregunta, QLineEdit::Normal, Valor, &ok);
    // Valor changes only when the box is accepted.
    if (ok) Valor = r;
    return ok;
}

bool CorreccionesVentasPantalla::CabeceraEnConsulta() const {
    const fb::DataSet& c = p_.Contexto().Conjuntos().FCabVentas;
    // True only for an open, non-empty header that is being browsed.
    return c.active() && !c.isEmpty() && c.state() == fb::DataSetState::Browse;
}

bool CorreccionesVentasPantalla::LineasEnConsulta() const {
    const fb::DataSet& l = p_.Contexto().Conjuntos().FLinVentas;
    // A closed lines dataset counts as browsing.
    return !l.active() || l.state() == fb::DataSetState::Browse;
}

double CorreccionesVentasPantalla::Documento() const {
    // The header's Documento field as a number, used for the lock check.
    return p_.Contexto().Conjuntos().FCabVentas.fieldByName(QStringLiteral("Documento")).asFloat();
}

void CorreccionesVentasPantalla::FacturaOrigenExecute() {
    // Lines appended under a header or line being typed would lose what was typed.
    if (CabeceraEnConsulta() && LineasEnConsulta()) {
        const TRegistroAp& ap = TAp();
        try {
            // The totals are refreshed only when lines were appended; a failure shows its message.
            if (CorreccionesVentas(p_.Contexto().Factu())
                    .FacturaOrigen({ap.Periodo, OpVentas().ArticuloCertificacionLV, ap.Iva1, ap.Iva2}) > 0)
                p_.RefrescaTotales();
        } catch (const std::exception& e) {
            Falla("Factura a origen sin hacer:", e);
        }
    }
    // The lines grid takes the focus even when nothing was done.
    p_.BLinVentas->setFocus();
}

void CorreccionesVentasPantalla::AplicarOrdenOrigenExecute() {
    if (!CabeceraEnConsulta()) {
        core::mensaje(core::TipoMensaje::Aviso, QStringLiteral("Cancele EDICION ..."));
        return;
    }
    // The box starts from the header's current Pedido.
    QString orden = Texto(p_.Contexto().Conjuntos().FCabVentas, "Pedido");
    // A cancelled box or an empty answer changes nothing: an empty number would link every
    // repair order numbered "00000".
    if (Pide(QStringLiteral("Orden Reparación"), QStringLiteral("Introduce Orden Reparación"), orden) &&
        !orden.trimmed().isEmpty()) {
        try {
            // The answer is normalised first, so "A12" is applied as "A00012".
            CorreccionesVentas(p_.Contexto().Factu()).AplicaOrdenOrigen(ventas::NormalizaOrdenOrigen(orden));
        } catch (const std::exception& e) {
            Falla("Orden de reparación sin aplicar:", e);
        }
    }
    p_.BCabVentas->setFocus();
}

void CorreccionesVentasPantalla::AbonarFacturaExecute() {
    TDMFactu& f = p_.Contexto().Factu();
    // Only a header with an invoice number can be credited.
    const QString factura = Texto(f.FCabVentas, "Factura");
    if (factura.isEmpty()) {
        core::mensaje(core::TipoMensaje::Aviso, QStringLiteral("Abonar solo Facturas ..."));
        return;
    }
    if (core::mensaje(core::TipoMensaje::Confirmacion,
                      QStringLiteral("Esta Ud. Seguro de Generar Abono de la Factura ") + factura,
                      core::Botones::OkCancel) == core::Respuesta::Ok) {
        try {
            // Nothing more happens when SacaUnaFactura returns false.
            if (p_.Contexto().Procesos().SacaUnaFactura(factura)) {
                // The serving window belongs to the orders: reached through the registry.
                const int r = RegistroFormularios::instancia().EjecutaModal(
                    QStringLiteral("THALBARANARPEDIDOS"), &p_, [](QDialog& d) {
                        // The method is invoked by name through the meta-object system, so only
                        // its registered name links this code to the window's class.
                        QMetaObject::invokeMethod(&d, "ModoAbonarVentas", Qt::DirectConnection);
                    });
                if (r == QDialog::Accepted) {
                    // After acceptance the screen reopens on the invoice number left in
                    // FacturaBusqueda, with no delivery note.
                    f.FacturaActual = QString(f.FacturaBusqueda);
                    f.AlbaranActual = QString();
                    p_.AbreCabecerasFactura();
                    core::mensaje(core::TipoMensaje::Aviso, QStringLiteral("Operación Ocurrida Satisfactoriamente ..."));
                }
            }
        } catch (const std::exception& e) {
            Falla("Abono sin generar:", e);
        }
    }
    p_.BCabVentas->setFocus();
}

void CorreccionesVentasPantalla::CambiarNombreFacturaExecute() {
    // The name of a header being typed goes with the rest of it, through the grid.
    if (!CabeceraEnConsulta()) {
        p_.BCabVentas->setFocus();
        return;
    }
    // A locked document stops here, with the window passed along to the lock check.
    if (ventas::DocumentoBloqueado(Documento(), &p_)) return;
    QString nombre = Texto(p_.Contexto().Conjuntos().FCabVentas, "Denominacion");
    const QString titulo = QStringLiteral("Denominación");
    if (Pide(titulo, titulo, nombre)) {
        // A blank answer is refused with a notice; otherwise the name is stored trimmed.
        if (nombre.trimmed().isEmpty()) {
            core::mensaje(core::TipoMensaje::Aviso, QStringLiteral("Denominación en Blanco ..."));
        } else {
            try {
                CorreccionesVentas(p_.Contexto().Factu()).CambiaNombre(nombre.trimmed());
            } catch (const std::exception& e) {
                Falla("Denominación sin cambiar:", e);
            }
        }
    }
    p_.BCabVentas->setFocus();
}

void CorreccionesVentasPantalla::CambiarFechaAlbaranExecute() {
    TDMFactu& f = p_.Contexto().Factu();
    const fb::DataSet& c = f.FCabVentas;
    const fb::Field* campo = c.active() && !c.isEmpty() ? c.findField(QStringLiteral("FechaAlb")) : nullptr;
    // Needs a stored delivery-note date, a browsed header and lines, and an unlocked document;
    // otherwise only the focus moves.
    if (campo && !campo->isNull() && CabeceraEnConsulta() && LineasEnConsulta() &&
        !ventas::DocumentoBloqueado(Documento(), &p_)) {
        const QDate actual = campo->asDateTime().date();
        EntornoUI& ui = EntornoUI::instancia();
        // Cleared first, so an answer left by an earlier date search is not taken for this one.
        ui.FechaBusqueda.clear();
        const int r = RegistroFormularios::instancia().EjecutaModal(
            QStringLiteral("THBUSCARFECHA"), &p_, [actual](QDialog& d) {
                // The calendar and the text box start on the current date, the text as ddMMyy.
                if (auto* b = qobject_cast<THBUSCARFECHA*>(&d)) {
                    b->Calendario->setSelectedDate(actual);
                    b->EFecha->setText(actual.toString(QStringLiteral("ddMMyy")));
                }
            });
        if (r == QDialog::Accepted && !ui.FechaBusqueda.isEmpty()) {
            // The day and month answered take the working period's year; an invalid result is
            // refused by CambiaFechaAlbaran and reported through Falla.
            const QDate nueva = ventas::FechaAlbaranPeriodo(ui.FechaBusqueda, TAp().Periodo);
            try {
                CorreccionesVentas(f).CambiaFechaAlbaran(nueva);
                core::mensaje(core::TipoMensaje::Aviso, QStringLiteral("Fecha Albarán Cambiada Satisfactoriamente ..."));
            } catch (const std::exception& e) {
                Falla("Fecha de albarán sin cambiar:", e);
            }
        }
    }
    p_.BCabVentas->setFocus();
}
