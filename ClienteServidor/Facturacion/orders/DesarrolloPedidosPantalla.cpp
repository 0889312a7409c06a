/*
 * Connects the order screen's line commands (product development, copy, paste, and importing a
 * model or its optional items) to CopiaLineasPedidos and the development service. Failures are
 * turned into logged messages instead of escaping. Development and paste freeze the screen's
 * painting while they work, and afterwards both recalculate the totals. Paste and import run only
 * while a non-empty header and its lines are browsing. An import first reads the model into the
 * clipboard, replacing anything copied, and then pastes it with the model's header texts.
 */
#include "ClienteServidor/Facturacion/orders/DesarrolloPedidosPantalla.h"

#include <QPlainTextEdit>
#include <exception>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMPedidos.h"
#include "ClienteServidor/Facturacion/orders/LineasPedidosPantalla.h"
#include "ClienteServidor/Facturacion/orders/RegistroPedidos.h"
#include "ClienteServidor/Facturacion/orders/THPEDIDOSVENTAS.h"
#include "ClienteServidor/Facturacion/orders/TextosPartidas.h"
#include "IBObjetos/core/RegistroCore.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/db/DataSet.h"
#include "IBObjetos/ui/TIBGridGet.h"

namespace {

const QString kErrorGrabando = QStringLiteral("Error Grabando Lineas Pedido ...");

// An inactive dataset counts as not browsing.
bool EnBrowse(const fb::DataSet& ds) { return ds.active() && ds.state() == fb::DataSetState::Browse; }

// Painting resumes however the command ends.
struct Congelado {
    THPEDIDOSVENTAS& f;
    explicit Congelado(THPEDIDOSVENTAS& x) : f(x) { f.Congela(); }
    ~Congelado() { f.DesCongela(); }
};

}  // namespace

// Parented to the form, so it is destroyed with it. The development service and the copier share
// the form's line price rules.
DesarrolloPedidosPantalla::DesarrolloPedidosPantalla(THPEDIDOSVENTAS& f)
    : QObject(&f), f_(f), desarrollo_(f_.Contexto().Factu(), DMPedidos(), f.Lineas().Precios()), copia_(f, f.Lineas()) {
    setObjectName(QStringLiteral("DesarrolloPedidosPantalla"));
}

// Overwrites any handlers already set on the line hook and grid; the grid hooks are set only when
// the lines grid exists.
void DesarrolloPedidosPantalla::Conecta() {
    f_.Lineas().DesarrollaProducto = [this](int nivel) { Desarrolla(nivel); };
    if (TIBGridGet* g = f_.BLinPedidosVentas) {
        g->AlCopiarLineas = [this](QObject*) { CopiaLineas(); };
        g->AlPegarLineas = [this](QObject*) { PegaLineas(false, false); };
    }
    f_.ConectaAccion(QStringLiteral("Traer Modelo"), [this] { ImportaModelo(false); });
    // "Traer Modelo" pastes the model as it is; "Traer Opcionales" also gives budget items their
    // own price and the second VAT rate.
    f_.ConectaAccion(QStringLiteral("Traer Opcionales"), [this] { ImportaModelo(true); });
}

// False while the header or the lines are being edited, or when there is no header row.
bool DesarrolloPedidosPantalla::EnConsulta() const {
    const TDMPedidos& p = DMPedidos();
    return EnBrowse(p.FCabPedidosVentas) && !p.FCabPedidosVentas.isEmpty() && EnBrowse(p.FLinPedidosVentas);
}

void DesarrolloPedidosPantalla::Desarrolla(int nivel) {
    try {
        Congelado c(f_);
        desarrollo_.Desarrolla(f_.Estado.TipoPedido, f_.Estado.IdiomaCliente, nivel);
    } catch (const std::exception& e) {
        // Nothing of the development stays; the product line itself was saved before.
        qCWarning(lcPedidos) << "Producto sin desarrollar:" << e.what();
        core::mensaje(core::TipoMensaje::Error, kErrorGrabando);
    }
    // Runs even after a failure, so the totals match whatever the lines now hold.
    f_.RecalculaTotales();
}

void DesarrolloPedidosPantalla::CopiaLineas() {
    TIBGridGet* g = f_.BLinPedidosVentas;
    // Does nothing without a grid, or while a line is being edited.
    if (!g || !EnBrowse(DMPedidos().FLinPedidosVentas)) return;
    try {
        copia_.CopiaLineas(g->SelectedRows());
    } catch (const std::exception& e) {
        qCWarning(lcPedidos) << "Lineas sin copiar:" << e.what();
        core::mensaje(core::TipoMensaje::Error, core::TextoExcepcion(e));
    }
}

void DesarrolloPedidosPantalla::PegaLineas(bool modelo, bool opcionales) {
    PegaLineas(modelo, opcionales, {});
}

void DesarrolloPedidosPantalla::PegaLineas(bool modelo, bool opcionales, const QStringList& textosCabecera) {
    if (!EnConsulta() || TAp().PortapapelesFilas.isEmpty()) return;
    try {
        Congelado c(f_);
        copia_.PegaLineas(modelo, opcionales, textosCabecera);
    } catch (const std::exception& e) {
        qCWarning(lcPedidos) << "Lineas sin pegar:" << e.what();
        core::mensaje(core::TipoMensaje::Error, core::TextoExcepcion(e));
        // Returning here skips the text copy and the totals.
        return;
    }
    if (f_.Estado.TipoPedido == TTipoPedido::PresupuestoModelo) {
        // The three text memos are emptied before the texts are copied. A failed copy shows its
        // own message, and the remaining texts are still copied.
        for (QPlainTextEdit* m : {f_.MPartida, f_.MPartidaIngles, f_.MPartidaFrances})
            if (m) m->clear();
        TextosPartidas textos(f_.Contexto().Procesos());
        for (const pedidos::CopiaLineasPedidos::TTextoPendiente& t : copia_.TextosPendientes())
            if (!textos.CopiaMaestro(t.Partida, t.Primario, f_.Estado.IdiomaCliente))
                core::mensaje(core::TipoMensaje::Error,
                              QStringLiteral("Error Copiando el Texto de la Partida ") + t.Partida + QStringLiteral(" ..."));
    }
    f_.RecalculaTotales();
    // The user sees the last line pasted.
    if (fb::DataSet& ds = DMPedidos().FLinPedidosVentas; ds.active()) ds.last();
}

void DesarrolloPedidosPantalla::ImportaModelo(bool opcionales) {
    if (!EnConsulta()) return;
    const auto r = BuscaTipo(f_.Lineas().AbreBusqueda, f_.Estado.TipoPedido == TTipoPedido::PedidoMolde ? 72 : 63);
    if (!r) return;
    const QString modelo = QString(r->ModeloBusqueda).trimmed();
    if (modelo.isEmpty()) return;
    if (core::mensaje(core::TipoMensaje::Confirmacion, QStringLiteral("Esta Ud. Seguro de Importar el Modelo ") + modelo,
                      core::Botones::OkCancel) != core::Respuesta::Ok)
        return;
    QStringList filas, textos;
    try {
        // An unknown model number returns silently and leaves the clipboard as it was.
        if (!copia_.LeeModelo(modelo, filas, textos)) return;
    } catch (const std::exception& e) {
        qCWarning(lcPedidos) << "Modelo" << modelo << "sin leer:" << e.what();
        core::mensaje(core::TipoMensaje::Error, core::TextoExcepcion(e));
        return;
    }
    // The model's rows overwrite the clipboard, so lines copied earlier are lost, and they are
    // pasted as model rows.
    TAp().PortapapelesFilas = filas;
    PegaLineas(true, opcionales, textos);
}
