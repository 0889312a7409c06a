// The window's settlements: collecting and paying the marked bills in full, in part or spread, and
// the cash or bank account of the marked bills. The service does the work; each command here asks
// the treasury-data dialog, catches once and shows what failed.
#include <QPushButton>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMTeso.h"
#include "ClienteServidor/Facturacion/sales/THDATOSTESORERIA.h"
#include "ClienteServidor/Facturacion/treasury/RegistroTesoreria.h"
#include "ClienteServidor/Facturacion/treasury/THCOBROPAGO.h"
#include "ClienteServidor/Facturacion/treasury/THCOBROPAGOFilas.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/FieldFormat.h"
#include "IBObjetos/ui/TIBEditGet.h"
#include "IBObjetos/ui/TIBXComboGet.h"

namespace {

using cobropago::HayFila;
using cobropago::Texto;

double Primario(const fb::DataSet& d) { return cobropago::Numero(d, "PRIMARIO"); }

bool ListaDeContabilizar(const QPushButton* b) { return b->property("Tag").toInt() == 1; }

}  // namespace

// Fills the treasury-data dialog from the current row of the pending collections or payments list
// and hides the amount, date or observations fields the caller does not want. After acceptance it
// copies the chosen values from the treasury data module into Datos. It returns false when the
// dialog is cancelled or the date or account is unusable, and callers then do nothing.
bool THCOBROPAGO::PideDatos(bool Cobro, bool ConImporte, double Importe, bool ConFecha, bool ConObservaciones,
                            CobrosPagos::TDatos& Datos) {
    const TIBDataGet& lista = Cobro ? *XCobrosPendientes : *XPagosPendientes;
    THDATOSTESORERIA d(this);
    d.setWindowTitle(Cobro ? QStringLiteral("Cobrar") : QStringLiteral("Pagar"));
    d.ETesoreria->setText(Texto(lista, "TESORERIA"));
    // Runs the account field's exit handler on the preset account, as leaving the field would.
    d.ETesoreriaExit();
    QString fecha;
    // The row's FECHACP, as dd/MM/yy, is the proposed date; with no row or a null date the working
    // date is proposed.
    if (const fb::Field* f = HayFila(lista) ? lista.findField(QStringLiteral("FECHACP")) : nullptr; f && !f->isNull())
        fecha = f->value().asDate().toString(QStringLiteral("dd/MM/yy"));
    d.EFecha->setText(fecha.isEmpty() ? QString(TAp().FechaTrabajo) : fecha);
    d.EObservaciones->setText(Texto(lista, "OBSERVACIONES"));
    if (Cobro) {
        // Only collections carry a form of payment; a code missing from the combo's list gives -1,
        // and the combo keeps its current choice.
        const int i = int(d.CFormasPago->ListaCodigos.indexOf(Texto(lista, "FORMAPAGO")));
        if (i >= 0) d.CFormasPago->setCurrentIndex(i);
    }
    // The formatted amount's decimal point is swapped for a comma.
    if (ConImporte)
        d.ECobradoPagado->setText(fb::formatNumber(Importe, QStringLiteral("0.00")).replace(u'.', u','));
    else
        d.ECobradoPagado->Oculta();
    if (!ConFecha) d.EFecha->Oculta();
    if (!ConObservaciones) d.EObservaciones->Oculta();
    // The form of payment is read back from this field after the dialog; clearing it first means a
    // collection whose dialog leaves it unset gets 0.
    DMFactu().EnteroBusqueda = 0;
    if (!EjecutaDatos(d)) return false;
    const TDMTeso& teso = DMTeso();
    // Results come from the treasury data module, not from the dialog widgets; fields the caller
    // hid yield empty text or 0.
    Datos.Fecha = ConFecha ? QString(teso.FechaTesoreria) : QString();
    Datos.Cuenta = QString(teso.CuentaTesoreria).trimmed();
    Datos.Observaciones = ConObservaciones ? teso.ObservacionesTesoreria : QString();
    Datos.Importe = ConImporte ? teso.ImporteTesoreria : 0;
    Datos.FormaPago = Cobro ? static_cast<qint32>(DMFactu().EnteroBusqueda) : 0;
    // The date is checked against the working period; a bad date or an empty account shows the
    // collection or payment error and counts as a refusal.
    const bool fechaMal = ConFecha && !CobrosPagos::FechaDatos(Datos.Fecha, TAp().Periodo).isValid();
    if (fechaMal || Datos.Cuenta.isEmpty()) {
        core::mensaje(core::TipoMensaje::Error, Cobro ? CobrosPagos::kCobroIncorrecto : CobrosPagos::kPagoIncorrecto);
        return false;
    }
    return true;
}

void THCOBROPAGO::CobrarClick() {
    if (ListaDeContabilizar(BPendientesContabilizar)) {
        core::mensaje(core::TipoMensaje::Aviso, CobrosPagos::kCobrosEfectuados);
        return;
    }
    // ModoOperacion records which command is running: 0 collect, 1 post collections, 2 collect and
    // post, 3 pay, 4 post payments, 5 pay and post. The selection runs pass mode 2 or 5 to the
    // service as their last argument.
    ModoOperacion = 0;
    CobraSeleccion();
}

void THCOBROPAGO::CobrarContabilizarClick() {
    if (ListaDeContabilizar(BPendientesContabilizar)) {
        core::mensaje(core::TipoMensaje::Aviso, CobrosPagos::kCobrosEfectuados);
        return;
    }
    ModoOperacion = 2;
    CobraSeleccion();
    // A cancelled dialog still posts what the user had marked and collected.
    ContabilizaCobros();
}

void THCOBROPAGO::ContabilizarCobrosClick() {
    ModoOperacion = 1;
    ContabilizaCobros();
}

void THCOBROPAGO::PagarClick() {
    ModoOperacion = 3;
    PagaSeleccion();
}

void THCOBROPAGO::PagarContabilizarClick() {
    ModoOperacion = 5;
    // As with collections, posting follows even when the payment dialog was cancelled.
    PagaSeleccion();
    ContabilizaPagos();
}

void THCOBROPAGO::ContabilizarPagosClick() {
    ModoOperacion = 4;
    ContabilizaPagos();
}

void THCOBROPAGO::CobraSeleccion() {
    CobrosPagos::TDatos datos;
    // Collecting every marked bill asks for no amount, only a date and observations.
    if (!PideDatos(true, false, 0, true, true, datos)) return;
    try {
        CobrosPagos::CobraSeleccion(datos, TAp().CodigoUsuario, TAp().CajaUsuario, TAp().Periodo, ModoOperacion == 2);
    } catch (const fb::Error& e) {
        // Nothing was collected: the run is one transaction.
        qCWarning(lcTesoreria, "Cobro de la selección sin hacer: %s", qUtf8Printable(e.message()));
        // On failure the database message goes to the common handler and the list is not
        // refreshed.
        DMFactu().TrataErrorBaseDatos(e.message(), nullptr, nullptr);
        return;
    }
    RefrescaCobros();
}

void THCOBROPAGO::PagaSeleccion() {
    CobrosPagos::TDatos datos;
    if (!PideDatos(false, false, 0, true, true, datos)) return;
    try {
        CobrosPagos::PagaSeleccion(datos, TAp().CodigoUsuario, TAp().Periodo, ModoOperacion == 5);
    } catch (const fb::Error& e) {
        qCWarning(lcTesoreria, "Pago de la selección sin hacer: %s", qUtf8Printable(e.message()));
        DMFactu().TrataErrorBaseDatos(e.message(), nullptr, nullptr);
        return;
    }
    RefrescaPagos();
}

void THCOBROPAGO::AplicaTesoreriaCobro() {
    CobrosPagos::TDatos datos;
    // No date is asked; only the chosen account and the user's code go to the service.
    if (!PideDatos(true, false, 0, false, true, datos)) return;
    try {
        CobrosPagos::AplicaTesoreriaCobro(datos.Cuenta, TAp().CodigoUsuario);
    } catch (const fb::Error& e) {
        qCWarning(lcTesoreria, "Tesorería de los cobros sin aplicar: %s", qUtf8Printable(e.message()));
        DMFactu().TrataErrorBaseDatos(e.message(), nullptr, nullptr);
        return;
    }
    RefrescaCobros();
}

void THCOBROPAGO::AplicaTesoreriaPago() {
    try {
        const double primario = Primario(*XPagosPendientes);
        // A payment in a remittance cannot change account; the check reads the database, so it
        // sits inside the try.
        if (primario != 0 && CobrosPagos::EnRemesa(primario)) {
            core::mensaje(core::TipoMensaje::Aviso, CobrosPagos::kRemesaPagos);
            return;
        }
        CobrosPagos::TDatos datos;
        // Payments ask for neither date nor observations here.
        if (!PideDatos(false, false, 0, false, false, datos)) return;
        CobrosPagos::AplicaTesoreriaPago(datos.Cuenta, TAp().CodigoUsuario);
    } catch (const fb::Error& e) {
        qCWarning(lcTesoreria, "Tesorería de los pagos sin aplicar: %s", qUtf8Printable(e.message()));
        DMFactu().TrataErrorBaseDatos(e.message(), nullptr, nullptr);
        return;
    }
    RefrescaPagos();
}

void THCOBROPAGO::BCobroParcialClick() {
    if (ListaDeContabilizar(BPendientesContabilizar)) {
        core::mensaje(core::TipoMensaje::Aviso, CobrosPagos::kCobrosEfectuados);
        return;
    }
    const double primario = Primario(*XCobrosPendientes);
    // With no current bill the command does nothing, silently.
    if (primario == 0) return;
    const TRegistroAp& ap = TAp();
    bool repartido = false;
    CobrosPagos::TParcial r;
    try {
        const CobrosPagos::TFactura factura = CobrosPagos::LeeFactura(primario, true);
        // A key of 0 means the bill was not found; a found but already settled bill also leaves
        // nothing to collect.
        if (factura.Primario == 0 || CobrosPagos::Liquidada(factura)) {
            core::mensaje(core::TipoMensaje::Aviso, CobrosPagos::kNadaQueCobrar);
            return;
        }
        // Two or more bills marked by this user make the collection spread: the amount is proposed
        // as 0 and the selection call gets the user's code. Otherwise the current bill's amount is
        // proposed and only that bill is collected.
        repartido = CobrosPagos::MarcadasCobro(ap.CodigoUsuario) >= 2;
        CobrosPagos::TDatos datos;
        if (!PideDatos(true, true, repartido ? 0 : factura.Importe, true, true, datos)) return;
        r = repartido ? CobrosPagos::CobroParcialSeleccion(datos, ap.CodigoUsuario, ap.CajaUsuario, ap.Periodo)
                      : CobrosPagos::CobroParcial(primario, datos, ap.CajaUsuario, ap.Periodo);
    } catch (const fb::Error& e) {
        // One transaction: nothing of the partial collection was kept.
        qCWarning(lcTesoreria, "Cobro parcial sin hacer: %s", qUtf8Printable(e.message()));
        // Partial collections show their own error message rather than going through the database
        // handler.
        core::mensaje(core::TipoMensaje::Error, CobrosPagos::kErrorCobroParcial);
        return;
    }
    // A positive Restos from the service is reported with kCobroParcialGenerado.
    if (r.Restos > 0) core::mensaje(core::TipoMensaje::Informacion, CobrosPagos::kCobroParcialGenerado);
    // Only a spread collection sets Tag, which keeps the collect commands refused.
    if (repartido) {
        // The bills keep their marks: "Contabilizar" posts exactly these.
        BPendientesContabilizar->setProperty("Tag", 1);
        RefrescaCobrosContabilizar();
    } else {
        RefrescaCobros();
    }
}

void THCOBROPAGO::BPagoParcialClick() {
    const double primario = Primario(*XPagosPendientes);
    if (primario == 0) return;
    const TRegistroAp& ap = TAp();
    bool repartido = false;
    CobrosPagos::TParcial r;
    try {
        const CobrosPagos::TFactura factura = CobrosPagos::LeeFactura(primario, false);
        if (factura.Primario == 0 || CobrosPagos::Liquidada(factura)) {
            core::mensaje(core::TipoMensaje::Aviso, CobrosPagos::kNadaQuePagar);
            return;
        }
        // As with collections, two or more marked payments spread the amount, proposed as 0;
        // payments pass no cash box.
        repartido = CobrosPagos::MarcadasPago(ap.CodigoUsuario) >= 2;
        CobrosPagos::TDatos datos;
        if (!PideDatos(false, true, repartido ? 0 : factura.Importe, true, true, datos)) return;
        r = repartido ? CobrosPagos::PagoParcialSeleccion(datos, ap.CodigoUsuario, ap.Periodo)
                      : CobrosPagos::PagoParcial(primario, datos, ap.Periodo);
    } catch (const fb::Error& e) {
        qCWarning(lcTesoreria, "Pago parcial sin hacer: %s", qUtf8Printable(e.message()));
        core::mensaje(core::TipoMensaje::Error, CobrosPagos::kErrorPagoParcial);
        return;
    }
    if (r.Restos > 0) core::mensaje(core::TipoMensaje::Informacion, CobrosPagos::kPagoParcialGenerado);
    // A spread payment sets no Tag.
    if (repartido)
        RefrescaPagosContabilizar();
    else
        RefrescaPagos();
}
