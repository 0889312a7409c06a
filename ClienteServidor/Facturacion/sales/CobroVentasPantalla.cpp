/*
 * Wires the sales screen's collection commands: a popup under the collect button with three
 * actions, the hand marks, the pending list and the state combo. Each handler reads the document
 * number from the header dataset FCabVentas and the relevant flag from the totals dataset
 * FTotVentas, then hands both to the CobroVentas object kept by the screen commands. The totals
 * are refreshed only when that call reports success. Optional widgets such as the collect button,
 * the state combo and the header grid are checked before each use.
 */
#include "ClienteServidor/Facturacion/sales/CobroVentasPantalla.h"

#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QToolButton>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/sales/CobroVentas.h"
#include "ClienteServidor/Facturacion/sales/ComandosVentasPantalla.h"
#include "ClienteServidor/Facturacion/sales/EstadoDocumentoVentasCombo.h"
#include "ClienteServidor/Facturacion/sales/PantallaVentas.h"
#include "ClienteServidor/Facturacion/sales/RegistroVentas.h"
#include "ClienteServidor/Facturacion/shell/ComandoUsuario.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/db/DataSet.h"
#include "IBObjetos/ui/TIBGridGet.h"

namespace {

// Gives the trimmed text of the field, or an empty string when the dataset is inactive, has no
// rows or lacks the field. An empty number is then refused by the blank checks in CobroVentas.
QString Texto(const fb::DataSet& ds, const char* campo) {
    const fb::Field* f = ds.active() && !ds.isEmpty() ? ds.findField(QLatin1String(campo)) : nullptr;
    return f ? f->asString().trimmed() : QString();
}

}  // namespace

// Parented to the screen's window, as the menu is, so both live as long as that window. The three
// menu actions run through shell::EjecutaComando under their command names.
CobroVentasPantalla::CobroVentasPantalla(PantallaVentas& p, ComandosVentasPantalla& comandos)
    : QObject(p.Ventana), p_(p), comandos_(comandos) {
    setObjectName(QStringLiteral("CobroVentasPantalla"));
    MCobrarDocumento = new QMenu(p.Ventana);
    MCobrarDocumento->setObjectName(QStringLiteral("MCobrarDocumento"));
    MMCobrarDocumento = MCobrarDocumento->addAction(QStringLiteral("Cobrar Documento"));
    MMCobrarDocumento->setObjectName(QStringLiteral("MMCobrarDocumento"));
    CancelarCobro1 = MCobrarDocumento->addAction(QStringLiteral("Cancelar Cobro"));
    CancelarCobro1->setObjectName(QStringLiteral("CancelarCobro1"));
    MCobrarDocumento->addSeparator();
    MCobrado = MCobrarDocumento->addAction(QStringLiteral("Cobrado"));
    MCobrado->setObjectName(QStringLiteral("MCobrado"));
    connect(MMCobrarDocumento, &QAction::triggered, this,
            [this] { shell::EjecutaComando(lcVentas, "Cobrar documento", [this] { CobraDocumento(); }); });
    connect(CancelarCobro1, &QAction::triggered, this,
            [this] { shell::EjecutaComando(lcVentas, "Cancelar cobro", [this] { CancelarCobro1Click(); }); });
    connect(MCobrado, &QAction::triggered, this,
            [this] { shell::EjecutaComando(lcVentas, "Cobrado", [this] { MCobradoClick(); }); });
    // The collect button is optional; without it the popup can only be reached through the
    // actions.
    if (p.SBCobrarDocumento)
        connect(p.SBCobrarDocumento, &QToolButton::clicked, this, [this] { SBCobrarDocumentoClick(); });
    // The combo is prepared before its signal is connected. It listens to activated, which Qt
    // emits only on a user's choice, so setCurrentIndex in Marcado does not repaint the state.
    if (p.CEstadoDocumento) {
        PreparaComboEstado(p.CEstadoDocumento);
        connect(p.CEstadoDocumento, qOverload<int>(&QComboBox::activated), this, [this] { CEstadoDocumentoClick(); });
    }
}

void CobroVentasPantalla::SBCobrarDocumentoClick() {
    QToolButton* b = p_.SBCobrarDocumento;
    if (!b) return;
    // Opens the popup at the button's bottom-left corner, just under the button.
    MCobrarDocumento->popup(b->mapToGlobal(QPoint(0, b->height())));
}

void CobroVentasPantalla::CobraDocumento() { comandos_.CobraDocumento(); }

void CobroVentasPantalla::CancelarCobro1Click() {
    const TDMFactu& dm = p_.Contexto().Factu();
    // The totals are refreshed only when CancelaCobro returns true, that is for a non-blank,
    // unposted invoice whose cancel did not throw.
    if (comandos_.Cobro().CancelaCobro(Texto(dm.FCabVentas, "Factura"), Texto(dm.FTotVentas, "Contabilizada")))
        p_.RefrescaTotales();
}

void CobroVentasPantalla::MCobradoClick() {
    const TDMFactu& dm = p_.Contexto().Factu();
    // Texto has already trimmed the flag, so the comparison below needs an exact "Si".
    const QString contabilizada = Texto(dm.FTotVentas, "Contabilizada");
    core::mensaje(core::TipoMensaje::Aviso,
                  comandos_.Cobro().TextoCobrado(Texto(dm.FCabVentas, "Factura"), contabilizada));
    // After the message, the totals are refreshed only for an unposted invoice.
    if (contabilizada != QLatin1String("Si")) p_.RefrescaTotales();
}

// Runs after a successful mark: it refreshes the totals, moves the state combo to the given entry
// (4 after an invoice, 5 after a delivery note) and returns focus to the header grid.
void CobroVentasPantalla::Marcado(int entrada) {
    p_.RefrescaTotales();
    if (p_.CEstadoDocumento) p_.CEstadoDocumento->setCurrentIndex(entrada);
    if (p_.BCabVentas) p_.BCabVentas->setFocus();
}

void CobroVentasPantalla::AMarcarFacturaCobradoExecute() {
    const TDMFactu& dm = p_.Contexto().Factu();
    // Marcado runs only on true, which needs a non-blank number, a confirmed question and a mark
    // that did not throw.
    if (comandos_.Cobro().MarcaFactura(Texto(dm.FCabVentas, "Factura"), Texto(dm.FTotVentas, "Cobrada"))) Marcado(4);
}

void CobroVentasPantalla::AMarcarAlbaranCobradoExecute() {
    const TDMFactu& dm = p_.Contexto().Factu();
    if (comandos_.Cobro().MarcaAlbaran(Texto(dm.FCabVentas, "Albaran"), Texto(dm.FTotVentas, "CobradoAlbaran")))
        Marcado(5);
}

void CobroVentasPantalla::ListaPendientesCobro() {
    // Padre is the parent under which the CobroVentas dialogs open (its FinTicket and
    // CobroTesoreria callbacks read it when called), so it is set before the listing.
    comandos_.Cobro().Padre = p_.Ventana;
    comandos_.Cobro().ListaPendientesCobro(p_.STemCabVentas);
    if (p_.BCabVentas) p_.BCabVentas->setFocus();
}

void CobroVentasPantalla::EstadoDocumentoExecute() {
    if (p_.CEstadoDocumento) p_.CEstadoDocumento->setFocus();
    p_.PintaEstadoDocumento();
}

void CobroVentasPantalla::CEstadoDocumentoClick() { p_.PintaEstadoDocumento(); }
