/*
 * Sends the order line grid's code columns to their checks: Valida picks one by the upper-cased
 * field name, and the article, budget item, product and heading checks all load through the line
 * screen's CargaArticuloLinea. The supplier check opens the line screen's search when the code is
 * 0, then asks LecturasPedidos on the module's DataFactu connection. A refusal clears
 * BLinPedidosVentas->Valid and may set its MensajeValidacion. Acepta sets Valid back only after an
 * article is created. The constructor fills the two opener hooks with the real modal windows, and
 * tests can replace them before any check runs.
 */
#include "ClienteServidor/Facturacion/orders/CodigosLineaPedidos.h"

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMPedidos.h"
#include "ClienteServidor/Facturacion/negocio/pedidos/LecturasPedidos.h"
#include "ClienteServidor/Facturacion/orders/LineasPedidosPantalla.h"
#include "ClienteServidor/Facturacion/orders/PantallaPedidos.h"
#include "ClienteServidor/Facturacion/orders/RegistroPedidos.h"
#include "ClienteServidor/Facturacion/sales/THALBARANESFACTURAS.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/ui/TIBGridGet.h"

CodigosLineaPedidos::CodigosLineaPedidos(PantallaPedidos& p, LineasPedidosPantalla& lineas) : p_(p), lineas_(lineas) {
    // The compound search counts as a choice only when the modal form returns exactly 1; any other
    // result is treated as a cancel.
    AbreBusquedaCompuesta = [this] {
        return RegistroFormularios::instancia().EjecutaModal(QStringLiteral("THBUSCARCOMPUESTO"), p_.Ventana) == 1;
    };
    // The creator gets the code by reference, so the saved article's code can come back different
    // from the one typed.
    AbreAltaArticulo = [this](QString& codigo) { return THALBARANESFACTURAS::AltaArticulo(p_.Contexto(), codigo, p_.Ventana); };
}

bool CodigosLineaPedidos::Valida(const QString& Campo, const QString& Texto) {
    // Upper-casing lets a grid that reports "articulo" or "Articulo" reach the same check as
    // "ARTICULO".
    const QString c = Campo.toUpper();
    if (c == QLatin1String("ARTICULO")) ValidaArticulo(Texto);
    else if (c == QLatin1String("PARTIDA")) ValidaPartida(Texto);
    else if (c == QLatin1String("PRODUCTO")) ValidaProducto(Texto);
    else if (c == QLatin1String("EPIGRAFE")) ValidaEpigrafe(Texto);
    // A supplier is checked only when something was typed.
    else if (c == QLatin1String("PROVEEDOR")) {
        // A blank or all-space entry is accepted unchecked; any other text is trimmed and
        // converted, so a typed 0 reaches ValidaProveedor and opens the search.
        if (!Texto.trimmed().isEmpty()) ValidaProveedor(FuncionesTexto::TextoToEntero(Texto.trimmed()));
    } else
        return false;
    // True says only that the column was handled here; whether the value was refused shows through
    // the grid's Valid flag.
    return true;
}

QString CodigosLineaPedidos::TextoLinea(const char* campo) const {
    const fb::DataSet& ds = DMPedidos().FLinPedidosVentas;
    // An inactive dataset or a missing field both give an empty text, so callers treat them like
    // an empty column.
    const fb::Field* f = ds.active() ? ds.findField(QLatin1String(campo)) : nullptr;
    return f && !f->isNull() ? f->asString().trimmed() : QString();
}

void CodigosLineaPedidos::Rechaza(const QString& texto) {
    // With no line grid there is no flag to clear, and the call does nothing.
    if (!p_.BLinPedidosVentas) return;
    p_.BLinPedidosVentas->Valid = false;
    // An empty text leaves the grid's previous message as it was.
    if (!texto.isEmpty()) p_.BLinPedidosVentas->MensajeValidacion = texto;
}

void CodigosLineaPedidos::Acepta() {
    if (p_.BLinPedidosVentas) p_.BLinPedidosVentas->Valid = true;
}

bool CodigosLineaPedidos::AltaArticulo(QString& Codigo) {
    // The value is refused before the creation window opens, so a cancel or a missing opener
    // leaves it refused; only a saved article sets Valid back to true.
    Rechaza();
    if (!AbreAltaArticulo || !AbreAltaArticulo(Codigo)) return false;
    Acepta();
    return true;
}

bool CodigosLineaPedidos::CargaOAlta(const QString& Texto) {
    QString codigo = Texto.trimmed();
    // Example: " A1 " is trimmed to "A1"; if no article loads, creation is offered, and the load
    // is retried with whatever code the creator left in `codigo`.
    if (lineas_.CargaArticuloLinea(codigo)) return true;
    if (!AltaArticulo(codigo)) return false;
    return lineas_.CargaArticuloLinea(codigo);
}

bool CodigosLineaPedidos::ValidaArticulo(const QString& Texto) {
    if (!Texto.trimmed().isEmpty()) return CargaOAlta(Texto);
    // AzulejoCV is read on every call, so a changed option takes effect on the next check.
    const bool azulejo = FuncionesTexto::EsSi(OpVentas().AzulejoCV);
    // A heading, budget-item or product line needs no article.
    if (!azulejo && (!TextoLinea("EPIGRAFE").isEmpty() || !TextoLinea("PARTIDA").isEmpty() ||
                     !TextoLinea("PRODUCTO").isEmpty()))
        return true;
    // `elegido` keeps a cancelled search apart from a chosen row whose code is blank; either one
    // refuses the value.
    bool elegido = false;
    QString codigo;
    if (azulejo) {
        // The composed search leaves its choice in the module's field.
        elegido = AbreBusquedaCompuesta && AbreBusquedaCompuesta();
        // The module's field is read even after a cancel, but with `elegido` false that text is
        // never loaded.
        codigo = QString(p_.Contexto().Factu().CodigoBusqueda).trimmed();
    } else if (const auto r = BuscaTipo(lineas_.AbreBusqueda, 2)) {
        elegido = true;
        codigo = QString(r->CodigoBusqueda).trimmed();
    }
    if (!elegido || codigo.isEmpty()) {
        // No message is given, so the grid keeps whatever message it already had.
        Rechaza();
        return false;
    }
    return lineas_.CargaArticuloLinea(codigo);
}

bool CodigosLineaPedidos::ValidaPartida(const QString& Texto) {
    // A budget item is optional; an empty one is accepted without any load.
    if (Texto.trimmed().isEmpty()) return true;
    return CargaOAlta(Texto);
}

bool CodigosLineaPedidos::CargaConAviso(const QString& Texto, const QString& aviso) {
    if (Texto.trimmed().isEmpty()) return true;
    // Unlike CargaOAlta, a code that does not load is refused with the given warning, and no
    // creation is offered.
    if (lineas_.CargaArticuloLinea(Texto.trimmed())) return true;
    Rechaza(aviso);
    return false;
}

bool CodigosLineaPedidos::ValidaProducto(const QString& Texto) {
    return CargaConAviso(Texto, QStringLiteral("Producto No Existe ..."));
}

bool CodigosLineaPedidos::ValidaEpigrafe(const QString& Texto) {
    return CargaConAviso(Texto, QStringLiteral("Epigrafe No Existe ..."));
}

bool CodigosLineaPedidos::ValidaProveedor(qint32 Codigo) {
    TDMFactu& f = p_.Contexto().Factu();
    fb::DataSet& ds = DMPedidos().FLinPedidosVentas;
    // 0 opens the search. A chosen supplier is written into the column only while the line is in
    // insert or edit; after a cancel the code stays 0 and is checked as it is.
    if (Codigo == 0) {
        if (const auto r = BuscaTipo(lineas_.AbreBusqueda, 3)) {
            Codigo = r->ProveedorBusqueda;
            const fb::DataSetState s = ds.state();
            if (fb::Field* c = ds.findField(QStringLiteral("PROVEEDOR"));
                c && (s == fb::DataSetState::Insert || s == fb::DataSetState::Edit))
                c->setInteger(Codigo);
        }
    }
    try {
        // The code taken from the search is checked like a typed one.
        if (ExisteProveedor(f, Codigo)) return true;
        Rechaza(QStringLiteral("Proveedor No Valido ..."));
    } catch (const fb::Error& e) {
        // A code that could not be checked is not taken as good.
        f.TrataErrorBaseDatos(e.message(), nullptr, nullptr);
        Rechaza();
    }
    return false;
}

bool CodigosLineaPedidos::ExisteProveedor(TDMFactu& f, qint32 Codigo) {
    // A reader is built on the module's connection for each check, so nothing is cached between
    // calls.
    return pedidos::LecturasPedidos(f.DataFactu).ExisteProveedor(Codigo);
}
