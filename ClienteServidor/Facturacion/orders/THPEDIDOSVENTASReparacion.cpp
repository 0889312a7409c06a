// A new repair order's start, right after its first save: a line per clock-in article, the
// observations and insurance of the vehicle's latest order offered in the observations window, then
// each clock-in article's task lines closed by a "$" line. The reads are ReparacionPedidos'.
#include <QDialog>
#include <QPushButton>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMPedidos.h"
#include "ClienteServidor/Facturacion/negocio/pedidos/PedidosVentas.h"
#include "ClienteServidor/Facturacion/negocio/pedidos/ReparacionPedidos.h"
#include "ClienteServidor/Facturacion/orders/RegistroPedidos.h"
#include "ClienteServidor/Facturacion/orders/THPEDIDOSVENTAS.h"
#include "ClienteServidor/Facturacion/sales/THOBSERVACIONES.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "IBObjetos/core/RegistroCore.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/ui/TIBEditGet.h"
#include "IBObjetos/ui/TIBGridGet.h"
#include "IBObjetos/ui/TIBPaginaControlGet.h"
#include "IBObjetos/ui/TIBXComboGet.h"

namespace {

// A row exists only on an active, non-empty dataset; Texto and Numero read nothing otherwise.
bool HayFila(const fb::DataSet& d) { return d.active() && !d.isEmpty(); }

QString Texto(const fb::DataSet& d, const char* campo) {
    const fb::Field* f = HayFila(d) ? d.findField(QLatin1String(campo)) : nullptr;
    // A null or missing field reads as an empty string, trimmed otherwise.
    return f && !f->isNull() ? f->asString().trimmed() : QString();
}

// A null or missing field, or no row, reads as 0.
double Numero(const fb::DataSet& d, const char* campo) {
    const fb::Field* f = HayFila(d) ? d.findField(QLatin1String(campo)) : nullptr;
    return f && !f->isNull() ? f->asFloat() : 0;
}

// The lines appended to the order, committed together.
void AnadeLineas(const std::vector<ReparacionPedidos::TLinea>& lineas, double documento) {
    // An empty list makes no call, so nothing is saved.
    if (lineas.empty()) return;
    // The count is given up front, and the callback fills each new line i from lineas[i] in list
    // order.
    PedidosVentas::DeModulos().AnadeLineas(
        DMPedidos().FLinPedidosVentas, static_cast<int>(lineas.size()), [&](fb::DataSet& l, int i) {
            l.fieldByName(QStringLiteral("DOCUMENTO")).setFloat(documento);
            l.fieldByName(QStringLiteral("ARTICULO")).setString(lineas[i].Articulo);
            l.fieldByName(QStringLiteral("TEXTO")).setString(lineas[i].Texto);
            // A line with no Visible value is saved as visible ("Si").
            const QString visible = lineas[i].Visible.isEmpty() ? QStringLiteral("Si") : lineas[i].Visible;
            l.fieldByName(QStringLiteral("VISIBLE")).setString(visible);
        });
}

}  // namespace

// Installs the observations prompt used by IniciaOrdenReparacion. It takes four observations and
// five insurance values, and fills devueltas only when the window is accepted.
void THPEDIDOSVENTAS::PreparaReparacion() {
    PideObservacionesReparacion = [this](const QStringList& obs, const QStringList& seguro, QStringList& devueltas) {
        TDMFactu& f = Contexto().Factu();
        // The observations window is opened modally through the form registry; the callback fills
        // it before it shows.
        const int r = RegistroFormularios::instancia().EjecutaModal(
            QStringLiteral("THOBSERVACIONES"), this, [&](QDialog& d) {
                auto* o = qobject_cast<THOBSERVACIONES*>(&d);
                // If the window is of another type, it opens unfilled and the result still depends
                // only on how it is closed.
                if (!o) {
                    qCWarning(lcPedidos, "Pedidos: la ventana de observaciones no es la esperada");
                    return;
                }
                o->PObservaciones->setCurrentWidget(o->TabObservaciones);
                TIBEditGet* const campos[] = {o->EObservacion1, o->EObservacion2, o->EObservacion3, o->EObservacion4,
                                              o->EAseguradora,  o->EPerito,       o->EObservaciones, o->EFranquicia};
                // QStringList::value gives an empty string past the end, so short lists leave the
                // remaining fields blank.
                for (int i = 0; i < 4; ++i) campos[i]->setText(obs.value(i));
                // The first four insurance values go to insurer, assessor, observations and
                // excess, in that order.
                for (int i = 0; i < 4; ++i) campos[4 + i]->setText(seguro.value(i));
                // The fifth insurance value selects the compromise entry; a text not in the combo
                // gives index -1 and clears the selection.
                o->CCompromiso->setCurrentIndex(o->CCompromiso->findText(seguro.value(4)));
                o->BAseguradora->setHidden(false);
            });
        if (r != QDialog::Accepted) return false;
        // After acceptance, the returned lines are taken from the Factu module's LineasDevueltas.
        devueltas = f.LineasDevueltas;
        return true;
    };
}

// Runs its steps in order: clock-in lines, then the observations prompt, then task lines. It needs
// a header row and an open lines dataset.
void THPEDIDOSVENTAS::IniciaOrdenReparacion() {
    TDMPedidos& dp = DMPedidos();
    const TIBDataGet& cab = dp.FCabPedidosVentas;
    if (!HayFila(cab) || !dp.FLinPedidosVentas.active()) return;
    const double documento = Numero(cab, "DOCUMENTO");
    ReparacionPedidos reparacion = ReparacionPedidos::DelPrograma();
    Congela();
    try {
        // The clock-in lines are kept so their articles can later pick the task lines.
        const std::vector<ReparacionPedidos::TLinea> fichajes = reparacion.LineasFichaje();
        AnadeLineas(fichajes, documento);

        const QStringList obs =
            reparacion.ObservacionesVehiculo(static_cast<qint32>(Numero(cab, "VEHICULO")), documento);
        // TEXTO1 to TEXTO5 of the header form the insurance list in the order the window expects.
        const QStringList seguro{Texto(cab, "TEXTO1"), Texto(cab, "TEXTO2"), Texto(cab, "TEXTO3"),
                                 Texto(cab, "TEXTO4"), Texto(cab, "TEXTO5")};
        QStringList devueltas;
        // Observations are saved only when a prompt is installed and the window is accepted.
        if (PideObservacionesReparacion && PideObservacionesReparacion(obs, seguro, devueltas))
            GrabaObservaciones(devueltas);

        QStringList articulos;
        for (const ReparacionPedidos::TLinea& l : fichajes) articulos << l.Articulo;
        // Each clock-in article's task lines are added in one more save of their own.
        AnadeLineas(reparacion.LineasTareas(articulos), documento);
    } catch (const std::exception& e) {
        // What was saved before the failure stays: each step is a save of its own.
        qCWarning(lcPedidos, "Pedidos: la orden de reparación no recibió sus líneas: %s",
                  qUtf8Printable(core::TextoExcepcion(e)));
        core::mensaje(core::TipoMensaje::Error, QStringLiteral("Error Grabando Lineas Pedido ..."));
    }
    // Whether or not a step failed, the lines go back to the first one and the screen is thawed.
    if (dp.FLinPedidosVentas.active()) dp.FLinPedidosVentas.first();
    DesCongela();
    BLinPedidosVentas->setFocus();
}
