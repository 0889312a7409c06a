// The purchase-order screen's side windows: the list of the supplier's articles to order, the
// "Datos Extra" page, the order's observations, the purchase statements of the supplier and the
// article, and the collection page of the utilities window. None of them touches the lines.
#include <QDialog>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTableWidget>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProcesos.h"
#include "ClienteServidor/Facturacion/negocio/compras/ExtrasPedidosCompras.h"
#include "ClienteServidor/Facturacion/negocio/compras/LineasPedidosCompras.h"
#include "ClienteServidor/Facturacion/negocio/compras/ListaPedirCompras.h"
#include "ClienteServidor/Facturacion/purchases/ExtractosCompras.h"
#include "ClienteServidor/Facturacion/purchases/PaginaExtraCompras.h"
#include "ClienteServidor/Facturacion/purchases/RegistroCompras.h"
#include "ClienteServidor/Facturacion/purchases/THPEDIDOSCOMPRAS.h"
#include "ClienteServidor/Facturacion/sales/THOBSERVACIONES.h"
#include "ClienteServidor/Facturacion/shell/ComandoUsuario.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/print/IBQReportGet.h"
#include "IBObjetos/ui/TIBEditGet.h"
#include "IBObjetos/ui/TIBPaginaControlGet.h"

namespace {

// Each pair is an edit name and its label on the header extras group. MuestraDatosExtra fills the
// edits by the same names.
constexpr PaginaExtraCompras::Campo kExtrasCabecera[] = {
    {"ENombreRepresentante", "Representante"}, {"ENombreDivisa", "Divisa"},
    {"ENombreAgenciaTTe", "Agencia TTe"},      {"ENombreAlmacen", "Almacen"},
    {"ENombreCentroCoste", "Centro Coste"},    {"EFormaPago", "Forma Pago"},
    {"EFechaEntrega", "Fecha Entrega"},        {"EFechaPedido", "Fecha Pedido"},
};
// Shown when an action needs saved data while a header is still being edited.
const QString kModificando = QStringLiteral("Operación No Aplicable MODIFICANDO datos ...");

}  // namespace

// The side windows run only while browsing: no header and no line is waiting to be saved.
bool THPEDIDOSCOMPRAS::NavegandoVentanas() const { return !CabeceraPendiente() && !LineaPendiente; }

// Gives the line of the current row, or null when the grid does not exist or the row holds no
// line.
const TLineaPedidoCompras* THPEDIDOSCOMPRAS::LineaActualVentanas() const {
    return BLinPedidosCompras ? LineaDeFila(BLinPedidosCompras->currentRow()) : nullptr;
}

// ---------------------------------------------------------------------------------------------
// The list of articles to order

void THPEDIDOSCOMPRAS::AListadoParaPedir() {
    const TCabeceraPedidoCompras& c = CabeceraActual();
    // The list needs a supplier code on the header and nothing pending. Otherwise it only tells
    // the user why.
    if (c.Codigo == 0 || !NavegandoVentanas()) {
        core::mensaje(core::TipoMensaje::Aviso, ListaPedirCompras::TextoNoDisponible());
        return;
    }
    shell::EjecutaComando(lcCompras, "ListadoParaPedir", [&] {
        IBQReportGet QRArticulosPedir;
        ListaPedirCompras::Prepara(QRArticulosPedir, DMFactu().DataFactu,
                                   {c.Codigo, c.Denominacion, c.Fecha, TAp().Periodo}, TAp().NombreEmpresa);
        QRArticulosPedir.SeleccionaSalida();
        // A cancelled output choice makes the command return false, and nothing is printed.
        if (QRArticulosPedir.Cancelado()) return false;
        QRArticulosPedir.Imprime();
        // Graphic output is also sent to the current user's terminal.
        if (QRArticulosPedir.EsGrafico()) DMProcesos().EnviaImpresionTerminal(TAp().CodigoUsuario);
        return true;
    });
}

// ---------------------------------------------------------------------------------------------
// "Datos Extra"

void THPEDIDOSCOMPRAS::CreaPaginaExtra() {
    // Two groups sit side by side with equal stretch: header extras and the supplier's data.
    auto* l = new QHBoxLayout(TExtra);
    l->addWidget(PaginaExtraCompras::Grupo(TExtra, QStringLiteral("GExtrasCabecera"),
                                           QStringLiteral(" Extras Cabecera "), kExtrasCabecera),
                 1);
    l->addWidget(PaginaExtraCompras::GrupoProveedor(TExtra, QStringLiteral("GExtrasCliente"),
                                                    QStringLiteral(" Extras Cliente ")),
                 1);
}

void THPEDIDOSCOMPRAS::ExtrasCabeceras() {
    if (!NavegandoVentanas()) return;
    PLineas->setCurrentWidget(TExtra);
    MuestraDatosExtra();
}

void THPEDIDOSCOMPRAS::MuestraDatosExtra() {
    // The page's layout shows that it has been built, so the groups are created on first use only.
    if (!TExtra->layout()) CreaPaginaExtra();
    // Every edit is cleared first, so an unsaved document leaves the page blank instead of showing
    // the previous order.
    for (QLineEdit* e : TExtra->findChildren<QLineEdit*>()) e->clear();
    const double documento = DocumentoActual();
    if (documento <= 0) return;
    const TLineaPedidoCompras* l = LineaActualVentanas();
    // The cost centre comes from the current line, or 0 when no line is selected.
    const qint32 centroLinea = l ? l->CentroCoste : 0;
    shell::EjecutaComando(lcCompras, "MuestraDatosExtra", [&] {
        const TExtrasPedidoCompras x = ExtrasPedidosCompras::DelPrograma().Lee(documento, centroLinea);
        // An edit that does not exist is skipped. Moving the cursor to 0 shows the start of long
        // texts.
        const auto pon = [this](const char* nombre, const QString& texto) {
            if (auto* e = TExtra->findChild<QLineEdit*>(QLatin1String(nombre))) {
                e->setText(texto);
                e->setCursorPosition(0);
            }
        };
        pon("ENombreRepresentante", x.Representante);
        pon("ENombreDivisa", x.Divisa);
        pon("ENombreAgenciaTTe", x.AgenciaTTe);
        pon("ENombreAlmacen", x.Almacen);
        pon("ENombreCentroCoste", x.CentroCoste);
        pon("EFormaPago", x.FormaPago);
        pon("EFechaEntrega", x.FechaEntrega);
        pon("EFechaPedido", x.FechaPedido);
        // From here on the supplier group's edits are filled, by the names GrupoProveedor gives
        // them.
        pon("EDireccion", x.Direccion);
        pon("EPoblacion", x.Poblacion);
        pon("EProvincia", x.Provincia);
        pon("ETelefonos", x.Telefonos);
        pon("EContacto", x.Contacto);
        pon("ENombreComercial", x.NombreComercial);
        pon("EDireccionEnvio", x.DireccionEnvio);
        pon("EPoblacionEnvio", x.PoblacionEnvio);
        pon("EBanco", x.Banco);
        pon("ECtaCte", x.CtaCte);
        return true;
    });
}

// ---------------------------------------------------------------------------------------------
// Observations

void THPEDIDOSCOMPRAS::Observaciones() {
    const double documento = DocumentoActual();
    if (documento <= 0) return;
    // A header being typed is saved by its own grid; the observations would be lost with it.
    if (CabeceraPendiente()) {
        core::mensaje(core::TipoMensaje::Aviso, kModificando);
        return;
    }
    shell::EjecutaComando(lcCompras, "Observaciones", [&] {
        ExtrasPedidosCompras servicio = ExtrasPedidosCompras::DelPrograma();
        // The stored lines are read before the dialog opens. value() gives an empty text past the
        // end, so fewer than four lines are fine.
        const QStringList antes = servicio.Observaciones(documento);
        TDMFactu& f = DMFactu();
        const int r = RegistroFormularios::instancia().EjecutaModal(
            QStringLiteral("THOBSERVACIONES"), this, [&antes](QDialog& d) {
                auto* o = qobject_cast<THOBSERVACIONES*>(&d);
                if (!o) {
                    qCWarning(lcCompras, "Observaciones: la ventana no es la esperada");
                    return;
                }
                o->PObservaciones->setCurrentWidget(o->TabObservaciones);
                o->EObservacion1->setText(antes.value(0));
                o->EObservacion2->setText(antes.value(1));
                o->EObservacion3->setText(antes.value(2));
                o->EObservacion4->setText(antes.value(3));
            });
        // A cancelled dialog returns false and saves nothing.
        if (r != QDialog::Accepted) return false;
        // What is saved is the line list the factu module holds in LineasDevueltas after the
        // dialog is accepted.
        servicio.GrabaObservaciones(documento, f.LineasDevueltas);
        return true;
    });
    BCabPedidosCompras->setFocus();
}

// ---------------------------------------------------------------------------------------------
// Statements

void THPEDIDOSCOMPRAS::Extracto(const QString& Titulo, bool Proveedor, bool Articulo) {
    // Proveedor passes the header's supplier code, or 0 otherwise. Articulo passes the current
    // line's trimmed article, or an empty text when there is no line.
    shell::EjecutaComando(lcCompras, "Extracto", [&] {
        const TLineaPedidoCompras* l = Articulo ? LineaActualVentanas() : nullptr;
        ExtractosCompras::Abre(this, Titulo, Proveedor ? CabeceraActual().Codigo : 0,
                               l ? l->Articulo.trimmed() : QString());
        return true;
    });
    BLinPedidosCompras->setFocus();
}

// The three statements differ only in their title and in whether they filter by supplier, by
// article, or by both.
void THPEDIDOSCOMPRAS::ExtractoProveedor() { Extracto(QStringLiteral("Extracto Compras Proveedor"), true, false); }
void THPEDIDOSCOMPRAS::ExtractoArticulo() { Extracto(QStringLiteral("Extracto Compras Articulo"), false, true); }
void THPEDIDOSCOMPRAS::ExtractoArticuloProveedor() {
    Extracto(QStringLiteral("Extracto Compras Proveedor y Articulo"), true, true);
}

// ---------------------------------------------------------------------------------------------
// Collection data

void THPEDIDOSCOMPRAS::Recogida() {
    // Collection data is opened only while browsing and on a saved document.
    if (!NavegandoVentanas()) return;
    const double documento = DocumentoActual();
    if (documento <= 0) return;
    shell::EjecutaComando(lcCompras, "Recogida", [&] {
        // The page edits the current row of the orders module's header set: that is this order.
        ExtrasPedidosCompras::DelPrograma().AbreCabeceraRecogida(documento);
        // The window is found by name: the utilities library sits beside this one, not under it.
        RegistroFormularios::instancia().EjecutaModal(QStringLiteral("THVARIOSFACTURACION"), this, [](QDialog& d) {
            // A window without MuestraRecogida is only logged; the dialog still runs.
            if (!QMetaObject::invokeMethod(&d, "MuestraRecogida"))
                qCWarning(lcCompras, "THVARIOSFACTURACION sin MuestraRecogida");
        });
        return true;
    });
    BCabPedidosCompras->setFocus();
}
