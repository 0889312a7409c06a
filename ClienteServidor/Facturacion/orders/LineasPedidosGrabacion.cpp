// The order line grid's post (the key and the row committed together), what follows it, the
// visibility switch and the commands that change every line of the document in one transaction;
// the writing itself is the orders service's.
#include <exception>
#include <vector>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesModulos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMPedidos.h"
#include "ClienteServidor/Facturacion/negocio/pedidos/PedidosVentas.h"
#include "ClienteServidor/Facturacion/orders/LineasPedidosPantalla.h"
#include "ClienteServidor/Facturacion/orders/PantallaPedidos.h"
#include "ClienteServidor/Facturacion/orders/RegistroPedidos.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/core/RegistroCore.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/db/DataSet.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/ui/TIBGridGet.h"

namespace {
bool EsSi(const QString& v) { return FuncionesTexto::EsSi(v); }
}  // namespace
using pedidos::ReglasLineasPedidos;
using pedidos::TLineaPedidoVentas;

namespace {

const QString kErrorGrabando = QStringLiteral("Error Grabando Lineas Pedido ...");

bool EnConsulta(const fb::DataSet& ds) { return !ds.active() || ds.state() == fb::DataSetState::Browse; }

}  // namespace

// Runs before the grid's post. It clears the error flag and keeps the grid's OrdenLiberado (0 with
// no grid) in entreLineas_. It records in Estado.LineaGuardada whether the row is an insert or an
// edit, which is what BLinPedidosVentasAlValidarRegistro branches on after the save.
void LineasPedidosPantalla::BLinPedidosVentasAntesValidarRegistro() {
    errorAntesGrabar_ = false;
    entreLineas_ = p_.BLinPedidosVentas ? p_.BLinPedidosVentas->OrdenLiberado : 0;
    try {
        const bool nueva = Nueva();
        p_.Estado.LineaGuardada = nueva ? TEstadoLineaGuardado::Insercion : TEstadoLineaGuardado::Edicion;
        TLineaPedidoVentas l = Linea();
        // A line with no VAT rate (absent or 0) is written with an empty VAT type as well. For
        // example, Iva 0 with TipoIva "1" leaves TipoIva empty.
        if (l.Iva.value_or(0) == 0) l.TipoIva.clear();
        // The mould rule touches only new lines, and only when the MoldesCeramicosPR option is
        // yes.
        if (nueva && EsSi(OpModulos().MoldesCeramicosPR)) ReglasLineasPedidos::FacturableMolde(l);
        PonLinea(l);
    } catch (const std::exception& e) {
        // GrabaLinea refuses the line with the system's message; the log keeps the cause.
        errorAntesGrabar_ = true;
        qCWarning(lcPedidos) << "Línea del pedido sin preparar:" << e.what();
    }
}

// Connected to the grid's AlPost, so this is the write itself. The service saves the current row
// of FLinPedidosVentas together with the value kept in entreLineas_ before the post.
void LineasPedidosPantalla::GrabaLinea() {
    // The grid keeps a line that could not be prepared in edit, with its message.
    if (errorAntesGrabar_) throw fb::Error(kErrorGrabando);
    PedidosVentas::DeModulos().GrabaLinea(DMPedidos().FLinPedidosVentas, entreLineas_);
}

// Runs after the save and branches on the state recorded before it. An edit may get the second VAT
// and then goes back to Consulta. An insert may offer a product development, copy a budget item's
// text, and reload the lines. Failures of the minimums check, the special price and the pieces
// check never undo the saved line.
void LineasPedidosPantalla::BLinPedidosVentasAlValidarRegistro() {
    fb::DataSet& ds = DMPedidos().FLinPedidosVentas;
    PedidosVentas servicio = PedidosVentas::DeModulos();
    EstadoPedidos& e = p_.Estado;
    try {
        p_.CompruebaMinimos();
    } catch (const std::exception& ex) {
        // Only a warning after the save: the line stands, the log keeps why it was not given.
        qCWarning(lcPedidos) << "Mínimos del artículo de la línea sin comprobar:" << ex.what();
    }
    // Rewrites the saved row through the service with the company's second VAT rate and type "2".
    // It is shared by the edit branch and the budget-item branch.
    auto ivaSegundo = [&ds, &servicio] {
        servicio.CambiaLinea(ds, [](fb::DataSet& l) {
            l.fieldByName(QStringLiteral("IVA")).setFloat(TAp().Iva2);
            l.fieldByName(QStringLiteral("TIPOIVA")).setString(QStringLiteral("2"));
        });
    };
    try {
        const TLineaPedidoVentas l = Linea();
        if (e.LineaGuardada == TEstadoLineaGuardado::Edicion) {
            if (ReglasLineasPedidos::IvaSegundoPresupuestoModelo(e.TipoPedido, l.Importe)) ivaSegundo();
            e.LineaGuardada = TEstadoLineaGuardado::Consulta;
        } else if (e.LineaGuardada == TEstadoLineaGuardado::Insercion) {
            // The development runs only if all of these hold: the rules offer it, the user
            // confirms, and the screen has set the DesarrollaProducto hook. Product type 5 passes
            // 2, and any other offered type passes 1.
            if (ReglasLineasPedidos::OfreceDesarrollo(e.TipoProductoLinea, OpModulos().EscandalloPedidosVentasFa,
                                                      e.TipoPedido) &&
                core::mensaje(core::TipoMensaje::Confirmacion,
                              QStringLiteral("Articulo Detectado como Producto, Confirma el Desarrollo ..."),
                              core::Botones::OkCancel) == core::Respuesta::Ok &&
                DesarrollaProducto)
                DesarrollaProducto(e.TipoProductoLinea == 5 ? 2 : 1);
            // On a quote from a model, a line of product type 3 gets its text copied through the
            // hook. It takes the second VAT only when its amount is not 0.
            if (e.TipoPedido == TTipoPedido::PresupuestoModelo && e.TipoProductoLinea == 3) {
                if (CopiaTextoPartida) CopiaTextoPartida();
                if (l.Importe != 0) ivaSegundo();
            }
            // With a value above 0, closing and opening reloads the lines as the database has
            // them. The cursor is then put back on the row whose PRIMARIO equals entreLineas_.
            if (entreLineas_ > 0) {
                ds.close();
                ds.open();
                ds.locate(QStringLiteral("PRIMARIO"), fb::Value(entreLineas_));
            }
        }
    } catch (const std::exception& ex) {
        qCWarning(lcPedidos) << "Pasos tras grabar la línea del pedido fallidos:" << ex.what();
        // When any step after the save fails, the service undoes the lines through DeshazLineas
        // before the common message is shown.
        servicio.DeshazLineas(ds);
        core::mensaje(core::TipoMensaje::Error, kErrorGrabando);
    }
    // Read again because the steps above may have rewritten the row or moved the cursor. The
    // checks below see the row the dataset is on now.
    const TLineaPedidoVentas l = Linea();
    // Only a line whose trimmed rate is "9" goes to GuardaPrecioEspecial, with the header's
    // customer code.
    if (l.Tarifa.trimmed() == QLatin1String("9")) {
        try {
            precios_->GuardaPrecioEspecial(l, Cabecera().Codigo);
        } catch (const std::exception& ex) {
            // The line is saved; the user learns its price was not kept for the customer.
            qCWarning(lcPedidos) << "Precio especial de" << l.Articulo << "sin guardar:" << ex.what();
            core::mensaje(core::TipoMensaje::Error, core::TextoExcepcion(ex));
        }
    }
    // With the AzulejoCV option, an article whose factors give 0 pieces per box only raises a
    // warning; the line stays saved.
    if (EsSi(OpVentas().AzulejoCV) && e.FactoresArticulo.PiezasCaja == 0)
        core::mensaje(core::TipoMensaje::Aviso, QStringLiteral("Articulo SIN Piezas por Caja ..."));
}

// Returns quietly when the lines are closed or empty. CambioVisible decides from three inputs:
// whether both header and lines are browsing, the current VISIBLE, and the amount. A non-empty
// Aviso stops the change. Otherwise the user confirms c.Pregunta(), and c.Nuevo is written through
// the service's CambiaLinea.
void LineasPedidosPantalla::SVisibleClick() {
    fb::DataSet& ds = DMPedidos().FLinPedidosVentas;
    if (!ds.active() || ds.isEmpty()) return;
    const TLineaPedidoVentas l = Linea();
    const pedidos::TCambioVisible c = ReglasLineasPedidos::CambioVisible(
        EnConsulta(DMPedidos().FCabPedidosVentas) && EnConsulta(ds), l.Visible, l.Importe);
    if (!c.Aviso.isEmpty()) {
        core::mensaje(core::TipoMensaje::Aviso, c.Aviso);
        return;
    }
    if (core::mensaje(core::TipoMensaje::Confirmacion, c.Pregunta(), core::Botones::OkCancel) != core::Respuesta::Ok)
        return;
    try {
        PedidosVentas::DeModulos().CambiaLinea(
            ds, [&c](fb::DataSet& l) { l.fieldByName(QStringLiteral("VISIBLE")).setString(c.Nuevo); });
    } catch (const std::exception& e) {
        qCWarning(lcPedidos) << "Visibilidad de la línea sin cambiar:" << e.what();
        core::mensaje(core::TipoMensaje::Error, kErrorGrabando);
    }
}

// Applies a change to every line in one CambiaLineas job. Each row is put in edit, changed,
// recalculated and saved. The screen stays frozen the whole time, and DesCongela runs after a
// caught failure as well. An empty or closed lines dataset does nothing. The cursor is left past
// the last row.
void LineasPedidosPantalla::RecorreLineas(const std::function<void(fb::DataSet&)>& cambia) {
    fb::DataSet& ds = DMPedidos().FLinPedidosVentas;
    if (!ds.active() || ds.isEmpty()) return;
    p_.Congela();
    try {
        // None of the lines keeps the change when one fails: the rows are read again as the
        // database has them.
        PedidosVentas::DeModulos().CambiaLineas(ds, [&](PedidosVentas::TrabajoLineas& t) {
            for (ds.first(); !ds.eof(); ds.next()) {
                ds.edit();
                cambia(ds);
                // The recalculation comes after the change, so the saved totals match the changed
                // fields.
                DMPedidos().CalculaLineaPedidoVentas();
                t.GuardaLinea();
            }
        });
    } catch (const std::exception& e) {
        qCWarning(lcPedidos) << "Líneas del pedido sin recalcular:" << e.what();
        core::mensaje(core::TipoMensaje::Error, kErrorGrabando);
    }
    p_.DesCongela();
}

void LineasPedidosPantalla::RecalculaPreciosDivisa() {
    const double cambio = Cabecera().Cambio;
    // A header with no exchange rate (0, which Cabecera leaves when the column is null or 0)
    // changes nothing, so the division below never runs by 0.
    if (cambio == 0) return;
    // The same conversion as the currency-price column; a line without a currency price keeps its
    // own price.
    RecorreLineas([this, cambio](fb::DataSet&) {
        // The dataset argument is not used. Linea and PonLinea work on FLinPedidosVentas, the
        // dataset RecorreLineas walks. PonLinea writes because RecorreLineas has already put the
        // row in edit.
        TLineaPedidoVentas l = Linea();
        if (l.PrecioDivisa == 0) return;
        // Rounded to two decimals. For example, a currency price of 100 at a rate of 1.2 gives
        // 83.33.
        l.Precio = FuncionesTexto::Redondea(l.PrecioDivisa / cambio, 2);
        PonLinea(l);
    });
}

void LineasPedidosPantalla::RecalculaUnidadesLineas() {
    // Zeroes the four unit columns on every line. A column the dataset does not have is skipped
    // through findField.
    RecorreLineas([](fb::DataSet& ds) {
        for (const char* campo : {"TOTALUNIDADES", "UNIDADESPRESUPUESTO", "UNIDADESRESERVA", "UNIDADESPROFORMA"})
            if (fb::Field* f = ds.findField(QLatin1String(campo))) f->setFloat(0);
    });
}

// Appends the service's repair lines to the document in one job. Nothing happens when there are no
// rows or the lines dataset is closed. A failure is logged and shown, and the screen is unfrozen
// either way.
void LineasPedidosPantalla::CargaLineasReparacion() {
    PedidosVentas servicio = PedidosVentas::DeModulos();
    fb::DataSet& ds = DMPedidos().FLinPedidosVentas;
    p_.Congela();
    try {
        const std::vector<PedidosVentas::TLineaReparacion> filas = servicio.LineasReparacion();
        if (!filas.empty() && ds.active()) {
            servicio.CambiaLineas(ds, [&](PedidosVentas::TrabajoLineas& t) {
                for (const PedidosVentas::TLineaReparacion& fila : filas) {
                    ds.append();
                    ds.fieldByName(QStringLiteral("ARTICULO")).setString(fila.Articulo);
                    // The name is cut to its first 60 characters before it is written.
                    ds.fieldByName(QStringLiteral("DENOMINACION")).setString(fila.Denominacion.left(60));
                    ds.fieldByName(QStringLiteral("UNIDADES")).setFloat(fila.Unidades);
                    ds.fieldByName(QStringLiteral("VISIBLE")).setString(QStringLiteral("Si"));
                    // The job hands out the key, so each appended row has its own PRIMARIO before
                    // GuardaLinea writes it.
                    ds.fieldByName(QStringLiteral("PRIMARIO")).setFloat(t.NuevaClaveLinea());
                    t.GuardaLinea();
                }
            });
        }
    } catch (const std::exception& e) {
        qCWarning(lcPedidos) << "Líneas de la orden de reparación sin grabar:" << e.what();
        core::mensaje(core::TipoMensaje::Error, kErrorGrabando);
    }
    p_.DesCongela();
}
