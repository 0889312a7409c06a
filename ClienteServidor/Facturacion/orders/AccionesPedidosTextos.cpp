// The text lines the text window adds to the current order and the observations the observations
// window stores in its header.
#include <QDialog>
#include <QPushButton>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMPedidos.h"
#include "ClienteServidor/Facturacion/negocio/pedidos/PedidosVentas.h"
#include "ClienteServidor/Facturacion/orders/AccionesPedidos.h"
#include "ClienteServidor/Facturacion/orders/LineasPedidosPantalla.h"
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

// Message shown for any failure of the text window, whether opening it or saving its lines.
const QString kErrorTextos = QStringLiteral("Error Creando Ventana Textos ....");

// A dataset has a row only when it is open and not empty.
bool HayFila(const fb::DataSet& d) { return d.active() && !d.isEmpty(); }

// A field's trimmed text; empty when there is no row or no such field.
QString Texto(const fb::DataSet& d, const char* campo) {
    const fb::Field* f = HayFila(d) ? d.findField(QLatin1String(campo)) : nullptr;
    return f ? f->asString().trimmed() : QString();
}

// True while the row is being inserted or edited.
bool Editando(const fb::DataSet& d) {
    return d.state() == fb::DataSetState::Insert || d.state() == fb::DataSetState::Edit;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Text window

void THPEDIDOSVENTAS::VentanaTextosExecute() {
    try {
        TDMFactu& f = Contexto().Factu();
        // Cleared first, so lines left by an earlier window are not added again when this one
        // returns none.
        f.LineasDevueltas.clear();
        TIBDataGet& lin = DMPedidos().FLinPedidosVentas;
        // A line being inserted is cancelled before the window opens.
        if (lin.state() == fb::DataSetState::Insert) lin.Cancela();

        // Over the line grid, its left edge on the text column.
        std::vector<AccionesPedidos::ColumnaRejilla> columnas;
        // Only visible columns, in grid order, so the summed widths match the grid as it is drawn.
        for (const auto& c : BLinPedidosVentas->Columns)
            if (c->Visible()) columnas.push_back({c->FieldName, c->Width()});
        // The grid's rectangle in global screen coordinates, since the dialog is a top-level
        // window.
        const QRect rejilla(BLinPedidosVentas->mapToGlobal(QPoint(0, 0)), BLinPedidosVentas->size());
        const QRect sitio = AccionesPedidos::PosicionVentanaTextos(rejilla, columnas);
        const int r = RegistroFormularios::instancia().EjecutaModal(
            QStringLiteral("THVENTANATEXTOS"), this, [&sitio](QDialog& d) {
                // The window keeps its own width; only its position and height follow the grid.
                d.move(sitio.topLeft());
                d.resize(d.width(), sitio.height());
            });
        // Lines are added only when the window was accepted and left at least one line.
        if (r == QDialog::Accepted && !f.LineasDevueltas.isEmpty()) AnadeLineasTexto(f.LineasDevueltas);
    } catch (const std::exception& e) {
        qCWarning(lcPedidos, "Pedidos: Ventana Textos falló: %s", qUtf8Printable(core::TextoExcepcion(e)));
        core::mensaje(core::TipoMensaje::Error, kErrorTextos);
    }
    // Reached after success or a caught failure alike, so the lines page and grid focus always
    // come back.
    PLineas->setCurrentWidget(TLineas);
    BLinPedidosVentas->setFocus();
}

bool THPEDIDOSVENTAS::AnadeLineasTexto(const QStringList& Textos) {
    TDMPedidos& dp = DMPedidos();
    fb::DataSet& ds = dp.FLinPedidosVentas;
    // False, with nothing done, when there is no header row or the lines dataset is closed.
    if (!HayFila(dp.FCabPedidosVentas) || !ds.active()) return false;
    // DesCongela runs after the catch too, because every std::exception is caught inside.
    Congela();
    bool hecho = false;
    try {
        // All the lines or none: they are committed together.
        PedidosVentas::DeModulos().AnadeLineas(ds, static_cast<int>(Textos.size()), [&](fb::DataSet& l, int i) {
            l.fieldByName(QStringLiteral("TEXTO")).setString(Textos[i]);
            // Each text line gets article "$", and the screen loads that article for the line.
            l.fieldByName(QStringLiteral("ARTICULO")).setString(QStringLiteral("$"));
            Lineas().CargaArticuloLinea(QStringLiteral("$"));
        });
        hecho = true;
    } catch (const std::exception& e) {
        qCWarning(lcPedidos, "Pedidos: líneas de texto sin grabar: %s", qUtf8Printable(core::TextoExcepcion(e)));
        // The lines are reread so the grid shows what the database kept after the failure.
        RefrescaLineas();
        core::mensaje(core::TipoMensaje::Error, kErrorTextos);
    }
    DesCongela();
    return hecho;
}

// ---------------------------------------------------------------------------------------------
// Observations

void THPEDIDOSVENTAS::ObservacionesExecute() {
    try {
        TIBDataGet& cab = DMPedidos().FCabPedidosVentas;
        // Without a header row this returns from inside the try, so the header grid does not get
        // the focus at the end.
        if (!HayFila(cab)) return;
        const bool reparacion = Estado.TipoPedido == TTipoPedido::OrdenReparacion;
        TDMFactu& f = Contexto().Factu();
        const int r = RegistroFormularios::instancia().EjecutaModal(
            QStringLiteral("THOBSERVACIONES"), this, [&](QDialog& d) {
                // When the dialog is another class, its fields stay unfilled, but the window still
                // runs and its result is still used.
                auto* o = qobject_cast<THOBSERVACIONES*>(&d);
                if (!o) {
                    qCWarning(lcPedidos, "Pedidos: la ventana de observaciones no es la esperada");
                    return;
                }
                o->PObservaciones->setCurrentWidget(o->TabObservaciones);
                o->EObservacion1->setText(Texto(cab, "Obs1"));
                o->EObservacion2->setText(Texto(cab, "Obs2"));
                o->EObservacion3->setText(Texto(cab, "Obs3"));
                o->EObservacion4->setText(Texto(cab, "Obs4"));
                if (!reparacion) return;
                o->EAseguradora->setText(Texto(cab, "Texto1"));
                o->EPerito->setText(Texto(cab, "Texto2"));
                o->EObservaciones->setText(Texto(cab, "Texto3"));
                o->EFranquicia->setText(Texto(cab, "Texto4"));
                // findText gives -1 for a text not in the list, which leaves the combo with no
                // selection.
                o->CCompromiso->setCurrentIndex(o->CCompromiso->findText(Texto(cab, "Texto5")));
                o->BAseguradora->setHidden(false);
            });
        // The window hands its lines back through f.LineasDevueltas.
        if (r == QDialog::Accepted) GrabaObservaciones(f.LineasDevueltas);
    } catch (const std::exception& e) {
        qCWarning(lcPedidos, "Pedidos: Observaciones falló: %s", qUtf8Printable(core::TextoExcepcion(e)));
        core::mensaje(core::TipoMensaje::Error, core::TextoExcepcion(e));
    }
    BCabPedidosVentas->setFocus();
}

bool THPEDIDOSVENTAS::GrabaObservaciones(const QStringList& LineasVentana) {
    TIBDataGet& cab = DMPedidos().FCabPedidosVentas;
    if (!HayFila(cab)) return false;
    const QString error = QStringLiteral("Error Grabando Observaciones ...");
    // A header being typed is saved by its own grid, with its checks; the observations wait.
    if (Editando(cab)) {
        core::mensaje(core::TipoMensaje::Error, error);
        return false;
    }
    try {
        const bool reparacion = Estado.TipoPedido == TTipoPedido::OrdenReparacion;
        // CambiaCabecera wraps the writes, and every pair from CamposObservaciones is written,
        // even when its text is empty.
        PedidosVentas::DeModulos().CambiaCabecera(cab, [&](fb::DataSet& c) {
            for (const auto& [campo, valor] : AccionesPedidos::CamposObservaciones(LineasVentana, reparacion))
                c.fieldByName(campo).setString(valor);
        });
        return true;
    } catch (const std::exception& e) {
        qCWarning(lcPedidos, "Pedidos: observaciones sin grabar: %s", qUtf8Printable(core::TextoExcepcion(e)));
        core::mensaje(core::TipoMensaje::Error, error);
        return false;
    }
}
