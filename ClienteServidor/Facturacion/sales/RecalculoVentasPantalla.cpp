/*
 * Runs the recalculation commands of the sales screen on the document whose header is current.
 * Documento reads that header's key. Every command except the un-posting goes through EnDocumento:
 * it checks the key, checks the document lock when asked, refuses while the header or lines are in
 * edit, freezes the line grid, runs the rule passed as a lambda and then rereads lines and totals
 * through Reabre. A rule that throws is logged and shown, and the lines are still reread because
 * Reabre runs after the catch. The tariff change asks for its value and a confirmation before it
 * reaches EnDocumento.
 */
#include "ClienteServidor/Facturacion/sales/RecalculoVentasPantalla.h"

#include <QInputDialog>
#include <QLineEdit>
#include <exception>
#include <optional>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/sales/BloqueoVentas.h"
#include "ClienteServidor/Facturacion/sales/CabeceraVentasPantalla.h"
#include "ClienteServidor/Facturacion/sales/ComandosVentasPantalla.h"
#include "ClienteServidor/Facturacion/sales/DescontabilizaVentas.h"
#include "ClienteServidor/Facturacion/sales/LineasVentasPantalla.h"
#include "ClienteServidor/Facturacion/sales/PantallaVentas.h"
#include "ClienteServidor/Facturacion/sales/RecalculoVentas.h"
#include "ClienteServidor/Facturacion/sales/RegistroVentas.h"
#include "ClienteServidor/Facturacion/sales/TarifaDocumentoVentas.h"
#include "IBObjetos/core/FuncionesFicheros.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/DataSet.h"
#include "IBObjetos/ui/TIBGridGet.h"

namespace {

// Only Edit and Insert count as typing; browse and every other state let the commands run.
bool EnEdicion(const fb::DataSet& ds) {
    return ds.state() == fb::DataSetState::Edit || ds.state() == fb::DataSetState::Insert;
}

void Enfoca(QWidget* w) {
    if (w) w->setFocus();
}

// The line grid stays still while its rows are written and read again.
class Congelado {
public:
    // Freezes on construction and thaws on destruction, so the grid is thawed on every way out of
    // the scope, a thrown exception included. Copying is deleted so that no copy can thaw a second
    // time.
    explicit Congelado(QObject* ventana) { FuncionesFicheros::Congela(ventana); }
    ~Congelado() { FuncionesFicheros::DesCongela(); }
    Congelado(const Congelado&) = delete;
    Congelado& operator=(const Congelado&) = delete;
};

}  // namespace

RecalculoVentasPantalla::RecalculoVentasPantalla(PantallaVentas& p, CabeceraVentasPantalla& cabecera,
                                                 LineasVentasPantalla& lineas, ComandosVentasPantalla& comandos,
                                                 QObject* padre)
    : QObject(padre), p_(p), cabecera_(cabecera), lineas_(lineas), comandos_(comandos) {}

double RecalculoVentasPantalla::Documento() const {
    const fb::DataSet& c = p_.Contexto().Conjuntos().FCabVentas;
    // A closed header, an empty one or a row in Insert all give 0, and every caller treats 0 as
    // "no document" and does nothing.
    if (!c.active() || c.isEmpty() || c.state() == fb::DataSetState::Insert) return 0;
    return c.fieldByName(QStringLiteral("Documento")).asFloat();
}

void RecalculoVentasPantalla::Reabre() {
    // The refresh failure is caught here so that the totals below are refreshed even when the
    // lines could not be reread.
    try {
        TIBDataGet& lin = p_.Contexto().Conjuntos().FLinVentas;
        if (lin.active()) lin.refresh();
    } catch (const std::exception& e) {
        qCWarning(lcVentas) << "Líneas sin releer:" << e.what();
        core::mensaje(core::TipoMensaje::Error, QString::fromUtf8(e.what()));
    }
    p_.RefrescaTotales();
}

void RecalculoVentasPantalla::EnDocumento(bool conBloqueo, const char* que, const std::function<void(double)>& regla) {
    TDMFactu& f = p_.Contexto().Factu();
    const double documento = Documento();
    // With no usable header the command ends silently, without a message.
    if (documento == 0) return;
    // The lock is checked only when conBloqueo is true; RecalculaTotales and the tariff change
    // pass false, and the tariff change checks the lock itself before asking for a value.
    if (conBloqueo && ventas::DocumentoBloqueado(documento, p_.Ventana)) return;
    // What is being typed is neither lost nor written half: the user ends it first.
    if (EnEdicion(f.FCabVentas) || EnEdicion(f.FLinVentas)) {
        core::mensaje(core::TipoMensaje::Aviso, QStringLiteral("Cancele EDICION ..."));
        return;
    }
    {
        // The freeze ends when this block closes, after Reabre, so the grid thaws once and already
        // shows the reread rows.
        Congelado congelado(p_.BLinVentas);
        try {
            regla(documento);
        } catch (const std::exception& e) {
            // que names the command in the log, so the line reads, for example, "Iva sin ajustar",
            // then the document key, then the error text.
            qCWarning(lcVentas) << que << documento << ":" << e.what();
            core::mensaje(core::TipoMensaje::Error, QString::fromUtf8(e.what()));
        }
        Reabre();
    }
}

// Does not go through EnDocumento: it takes no lock and freezes no grid, and on success it reopens
// the invoice headers before rereading the lines.
void RecalculoVentasPantalla::DesContabilizaFacturaExecute() {
    TDMFactu& f = p_.Contexto().Factu();
    const fb::DataSet& cab = f.FCabVentas;
    const double documento = Documento();
    // The browse is reopened afterwards: a header or line being typed would be lost.
    if (documento != 0 && (EnEdicion(f.FCabVentas) || EnEdicion(f.FLinVentas))) {
        core::mensaje(core::TipoMensaje::Aviso, QStringLiteral("Cancele EDICION ..."));
    } else if (documento != 0) {
        const QString factura = cab.fieldByName(QStringLiteral("Factura")).asString().trimmed();
        // The trimmed invoice number becomes the search value whatever the un-posting returns;
        // FacturaActual changes only when it reports Hecha, and any other result shows no message
        // here.
        f.FacturaBusqueda = factura;
        if (ventas::DescontabilizaFactura(factura, documento, TAp().Periodo) == ventas::Descontabilizacion::Hecha) {
            f.FacturaActual = factura;
            p_.AbreCabecerasFactura();
            Reabre();
            core::mensaje(core::TipoMensaje::Aviso, QStringLiteral("Operación Ocurrida Satisfactoriamente ..."));
        }
    }
    // Focus goes back to the header grid in every branch, including when there is no document.
    Enfoca(p_.BCabVentas);
}

void RecalculoVentasPantalla::RecalculaLineasExecute() {
    // The period is read once, before the rule, and every line's article is read for it.
    const QString periodo = TAp().Periodo;
    EnDocumento(true, "Líneas sin recalcular", [&](double documento) {
        // The document's own customer, not the one the screen read last.
        cabecera_.CargaCliente();
        // Header and customer data are taken once and reused for every line of the document.
        const ventas::TCabeceraLinea cabecera = lineas_.CabeceraLinea();
        const ventas::TClienteLinea cliente = lineas_.ClienteLinea();
        ventas::RecalculaLineas(documento, [&](ventas::TLineaVentas& l) {
            // Text lines are priced by nobody.
            if (l.Articulo.contains(QLatin1Char('$'))) return;
            // An article that LeeArticulo does not find leaves its line as it was.
            if (std::optional<ventas::TArticuloLinea> a = lineas_.Reglas().LeeArticulo(l.Articulo, periodo, cabecera.Almacen))
                lineas_.Reglas().AplicaArticulo(l, *a, cliente, cabecera, true, false);
        });
    });
    Enfoca(p_.BLinVentas);
}

void RecalculoVentasPantalla::RecalculaTotalesExecute() {
    // Runs without the lock check, unlike the other rules that change the document.
    EnDocumento(false, "Totales sin recalcular", [](double documento) { ventas::RecalculaTotales(documento); });
}

void RecalculoVentasPantalla::AjustarIva188Execute() {
    const TRegistroAp& ap = TAp();
    // ap is captured by reference, so the rates are read when the rule runs, inside the frozen
    // grid.
    EnDocumento(true, "Iva sin ajustar", [&](double documento) {
        ventas::AjustaIva(documento, ap.IvaReducidoAnterior, ap.IvaGeneralAnterior);
    });
}

void RecalculoVentasPantalla::AjustarIva2110Execute() {
    const TRegistroAp& ap = TAp();
    EnDocumento(true, "Iva sin ajustar", [&](double documento) { ventas::AjustaIva(documento, ap.Iva1, ap.Iva2); });
}

void RecalculoVentasPantalla::PonerIvaExentoalDocumentoExecute() {
    EnDocumento(true, "Documento sin pasar a exento", [](double documento) { ventas::PonIvaExento(documento); });
    Enfoca(p_.BLinVentas);
}

void RecalculoVentasPantalla::CambiaTarifaExecute() {
    TDMFactu& f = p_.Contexto().Factu();
    const double documento = Documento();
    if (documento == 0 || ventas::DocumentoBloqueado(documento, p_.Ventana)) return;
    QString respuesta;
    const QString titulo = QStringLiteral("Nueva"), pregunta = QStringLiteral("Tarifa ...");
    // The commands' PideTexto hook answers when one is set; otherwise a Qt input dialog on the
    // screen's window asks.
    const bool ok = comandos_.PideTexto ? comandos_.PideTexto(titulo, pregunta, respuesta) : [&] {
        bool aceptado = false;
        respuesta = QInputDialog::getText(p_.Ventana, titulo, pregunta, QLineEdit::Normal, QString(), &aceptado);
        return aceptado;
    }();
    // Cancel or a blank answer ends the command with nothing asked or changed.
    if (!ok || respuesta.trimmed().isEmpty()) return;
    if (core::mensaje(core::TipoMensaje::Confirmacion, QStringLiteral("Esta Ud. Seguro de Cambiar la Tárifa ..."),
                      core::Botones::OkCancel) != core::Respuesta::Ok)
        return;
    // The line being typed gives way to the new tariff.
    if (EnEdicion(f.FLinVentas)) f.FLinVentas.Cancela();
    // The trimmed answer becomes the tariff number, for example " 3 " gives 3.
    const int tarifa = FuncionesTexto::TextoToEntero(respuesta.trimmed());
    EnDocumento(false, "Tarifa sin cambiar", [tarifa](double d) { ventas::CambiaTarifa(d, tarifa); });
    Enfoca(p_.BLinVentas);
}
