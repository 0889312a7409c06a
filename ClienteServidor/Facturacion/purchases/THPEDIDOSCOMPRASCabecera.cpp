// The purchase-order screen's header entry: the column checks (numbers, supplier, dates, codes,
// operator) and the save of the typed row through the purchase-order service.
#include <QDialog>
#include <QTableWidget>
#include <algorithm>

#include "ClienteServidor/Facturacion/purchases/ColumnasPedidosCompras.h"
#include "ClienteServidor/Facturacion/purchases/FichasAltaCompras.h"
#include "ClienteServidor/Facturacion/purchases/RegistroCompras.h"
#include "ClienteServidor/Facturacion/purchases/THPEDIDOSCOMPRAS.h"
#include "ClienteServidor/Facturacion/shell/ComandoUsuario.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/db/Error.h"

namespace {

using CH = PedidosCompras::CodigoCabecera;
// Ties a header column, by its upper-case field name, to the service's code kind used to search
// and check that code.
struct ColumnaCodigo {
    const char* Campo;
    CH Codigo;
};
// The code columns checked the same way, both while typing and again on save: an empty cell
// passes, a code reading as 0 opens that kind's search, and any other code must be one the service
// accepts.
const ColumnaCodigo kCodigos[] = {
    {"ALMACEN", CH::Almacen},         {"FORMAPAGO", CH::FormaPago},   {"REPRESENTANTE", CH::Representante},
    {"CENTROCOSTE", CH::CentroCoste}, {"AGENCIATTE", CH::AgenciaTTe}, {"DIVISA", CH::Divisa},
};

void Aviso(const QString& t) { core::mensaje(core::TipoMensaje::Aviso, t); }

}  // namespace

// A cell of the header grid by field name, trimmed; an empty string when the cell has no item.
QString THPEDIDOSCOMPRAS::Celda(int Fila, const QString& Campo) const {
    const QTableWidgetItem* i = BCabPedidosCompras->item(Fila, ColumnaCabecera(Campo));
    return i ? i->text().trimmed() : QString();
}

// A missing item, or a cell already holding the value, is left as it is.
void THPEDIDOSCOMPRAS::PonCeldaCabecera(int Fila, const QString& Campo, const QString& Valor) {
    QTableWidgetItem* i = BCabPedidosCompras->item(Fila, ColumnaCabecera(Campo));
    if (!i || i->text() == Valor) return;
    // The earlier flag is put back afterwards, so a call made while a load is running leaves
    // cargando_ set.
    const bool antes = cargando_;
    cargando_ = true;  // a value the screen puts is no typing to check again
    i->setText(Valor);
    cargando_ = antes;
}

// The hidden state of the supplier-driven columns, which the service uses when it fills a header
// from a supplier.
TColumnasProveedorPedido THPEDIDOSCOMPRAS::ColumnasVisibles() const {
    const auto v = [this](const char* c) {
        return !BCabPedidosCompras->isColumnHidden(ColumnaCabecera(QLatin1String(c)));
    };
    TColumnasProveedorPedido r;
    r.FormaPago = v("FORMAPAGO");
    r.Representante = v("REPRESENTANTE");
    r.Divisa = v("DIVISA");
    r.AgenciaTTe = v("AGENCIATTE");
    r.TantoProntoPago = v("TANTOPRONTOPAGO");
    r.TantoGeneral = v("TANTOGENERAL");
    r.AtencionDe = v("ATENCIONDE");
    return r;
}

// The column's typed cell is read again from the grid, not passed in, so any rewrite below is what
// the save later takes.
bool THPEDIDOSCOMPRAS::ValidaCampoCabecera(const QString& Campo) {
    // While a header is typed, its row is the one being typed even if the grid's cursor has moved;
    // otherwise it is the current row.
    const int f = cabeceraPendiente_ ? filaCabeceraTecleada_ : BCabPedidosCompras->currentRow();
    if (f < 0 || size_t(f) >= cabeceras_.size()) return false;
    const QString campo = Campo.toUpper();
    // Documento 0 marks a row not yet saved, which the number checks treat as an insert.
    const bool insertando = cabeceras_[size_t(f)].Documento == 0;
    const QString texto = Celda(f, campo);
    return shell::EjecutaComando(lcCompras, "ValidaCampo", [&] {
        PedidosCompras pedidos = PedidosCompras::DelPrograma();
        // The numbers compare with those the header had when its editing began.
        if (campo == QLatin1String("PEDIDO") || campo == QLatin1String("PRESUPUESTO")) {
            const bool pedido = campo == QLatin1String("PEDIDO");
            const ReglasCompras::TNumeroTecleado r =
                pedido ? pedidos.ValidaPedido(texto, insertando, PedidoActual, Celda(f, QStringLiteral("PRESUPUESTO")))
                       : pedidos.ValidaPresupuesto(texto, insertando, PresupuestoActual);
            if (!r.Valido) {
                Aviso(r.Mensaje);
                return false;
            }
            // The number the service hands back replaces the typed one, which may differ from the
            // text in the cell.
            PonCeldaCabecera(f, campo, r.Numero);
            return true;
        }
        if (campo == QLatin1String("CODIGO")) {
            qint32 codigo = FuncionesTexto::TextoToEntero(texto);
            TCabeceraPedidoCompras& c = cabeceras_[size_t(f)];
            // A supplier code reading as 0 opens the supplier search (kind 3); a cancelled search
            // or one with no supplier empties the cell, clears the row's supplier and refuses.
            if (codigo == 0) {
                const std::optional<ResultadoBusqueda> r = BuscaTipo(BuscaDocumento, 3);
                if (!r || r->ProveedorBusqueda == 0) {
                    c.Proveedor.clear();
                    c.Codigo = 0;
                    PonCeldaCabecera(f, campo, QString());
                    return false;
                }
                codigo = r->ProveedorBusqueda;
                PonCeldaCabecera(f, campo, QString::number(codigo));
            }
            std::optional<TProveedorPedidoCompras> p = pedidos.CargaProveedor(codigo);
            if (!p) {
                // An unknown supplier is offered a card, or the test's replacement. The supplier
                // is read again only when the card saved it, and without it the column is refused.
                const bool alta = AltaProveedor ? AltaProveedor(codigo) : AltaProveedorCompras(this, codigo);
                if (alta) p = pedidos.CargaProveedor(codigo);
                if (!p) return false;
            }
            // The supplier is applied to a copy: only its supplier data goes back into cabeceras_,
            // and its other columns reach the grid as cell text that the save takes up later.
            TCabeceraPedidoCompras x = c;
            PedidosCompras::AplicaProveedor(x, *p, insertando, ColumnasVisibles());
            c.Proveedor = x.Proveedor;
            for (const char* k : {"DENOMINACION", "FORMAPAGO", "REPRESENTANTE", "DIVISA", "AGENCIATTE",
                                  "TANTOPRONTOPAGO", "TANTOGENERAL", "ATENCIONDE"})
                PonCeldaCabecera(f, QLatin1String(k),
                                 ColumnasPedidosCompras::Texto(*ColumnasPedidosCompras::BuscaCabecera(QLatin1String(k)),
                                                               x));
            // Kept for the lines, which price from this tariff; the format is kept for printing.
            TarifaProveedor = p->Tarifa;
            FormatoProveedor = p->FormatoFactura;
            return true;
        }
        if (campo == QLatin1String("FECHA") || campo == QLatin1String("FECHAENTREGA")) {
            // FECHA is always checked, even when empty; FECHAENTREGA only when it has text, so an
            // empty delivery date passes.
            if ((campo == QLatin1String("FECHA") || !texto.isEmpty()) && !PedidosCompras::FechaValida(texto)) {
                Aviso(QStringLiteral("Fecha Incorrecta ..."));
                return false;
            }
            return true;
        }
        if (campo == QLatin1String("OPERARIO")) {
            // An operator that reads as 0 is refused.
            if (FuncionesTexto::TextoToEntero(texto) == 0) {
                Aviso(QStringLiteral("Operario NO CORRECTO ..."));
                return false;
            }
            return true;
        }
        for (const ColumnaCodigo& k : kCodigos) {
            if (campo != QLatin1String(k.Campo)) continue;
            if (texto.isEmpty()) return true;
            qint32 codigo = FuncionesTexto::TextoToEntero(texto);
            // A code reading as 0 opens that kind's search. Cancelling it leaves the cell empty
            // and accepts, since these codes may be left blank.
            if (codigo == 0) {
                const std::optional<ResultadoBusqueda> r =
                    BuscaTipo(BuscaDocumento, quint8(PedidosCompras::TipoBusqueda(k.Codigo)));
                codigo = r ? r->EnteroBusqueda : 0;
                PonCeldaCabecera(f, campo, codigo ? QString::number(codigo) : QString());
                if (codigo == 0) return true;
            }
            if (!pedidos.CodigoValido(k.Codigo, codigo)) {
                Aviso(PedidosCompras::MensajeCodigo(k.Codigo));
                return false;
            }
            return true;
        }
        // Columns with no check, such as the supplier's name or the remarks, are accepted as
        // typed.
        return true;
    });
}

bool THPEDIDOSCOMPRAS::GrabaCabeceraActual() {
    const int f = cabeceraPendiente_ ? filaCabeceraTecleada_ : BCabPedidosCompras->currentRow();
    // A filtered list is read-only, so nothing is saved while a filter is on.
    if (f < 0 || size_t(f) >= cabeceras_.size() || filtrado_) return false;
    return shell::EjecutaComando(lcCompras, "GrabaCabecera", [&] {
        PedidosCompras pedidos = PedidosCompras::DelPrograma();
        // The row is filled into a copy, so a refusal leaves cabeceras_ untouched and the typing
        // stays in the grid.
        TCabeceraPedidoCompras c = cabeceras_[size_t(f)];
        const bool insertando = c.Documento == 0;
        for (const auto& x : ColumnasPedidosCompras::DeCabecera()) {
            // Every column is taken from its cell text, and the first that cannot be read refuses
            // the whole save.
            if (!ColumnasPedidosCompras::Toma(x, c, Celda(f, QLatin1String(x.Campo)))) {
                Aviso(QStringLiteral("Datos Erroneos ..."));
                return false;
            }
        }
        // The checks again on the row as a whole: a column never left was never checked.
        const ReglasCompras::TNumeroTecleado p =
            pedidos.ValidaPedido(c.Pedido, insertando, PedidoActual, c.Presupuesto);
        const ReglasCompras::TNumeroTecleado q =
            pedidos.ValidaPresupuesto(c.Presupuesto, insertando, PresupuestoActual);
        for (const auto* r : {&p, &q})
            if (!r->Valido) {
                Aviso(r->Mensaje);
                return false;
            }
        // The numbers the service hands back are the ones saved.
        c.Pedido = p.Numero;
        c.Presupuesto = q.Numero;
        if (c.Codigo == 0) {
            Aviso(QStringLiteral("Proveedor No Existe ..."));
            return false;
        }
        // The supplier is read again for a new header, a changed code, or a row with no supplier
        // data yet. Otherwise the row keeps the data it had.
        if (insertando || c.Codigo != cabeceras_[size_t(f)].Codigo || c.Proveedor.isEmpty()) {
            std::optional<TProveedorPedidoCompras> s = pedidos.CargaProveedor(c.Codigo);
            if (!s && (AltaProveedor ? AltaProveedor(c.Codigo) : AltaProveedorCompras(this, c.Codigo)))
                s = pedidos.CargaProveedor(c.Codigo);
            if (!s) return false;
            const QString denominacion = c.Denominacion;
            PedidosCompras::AplicaProveedor(c, *s, false);
            // On an existing header a name already typed is kept; a new header takes the
            // supplier's name.
            if (!denominacion.isEmpty() && !insertando) c.Denominacion = denominacion;
        }
        for (const ColumnaCodigo& k : kCodigos) {
            // The field is reached through the column's integer member, and a column without one
            // counts as 0, which is not checked.
            const qint32 v = ColumnasPedidosCompras::BuscaCabecera(QLatin1String(k.Campo))->Entero
                                 ? c.*(ColumnasPedidosCompras::BuscaCabecera(QLatin1String(k.Campo))->Entero)
                                 : 0;
            if (v != 0 && !pedidos.CodigoValido(k.Codigo, v)) {
                Aviso(PedidosCompras::MensajeCodigo(k.Codigo));
                return false;
            }
        }
        if (!PedidosCompras::FechaValida(c.Fecha) ||
            (!c.FechaEntrega.isEmpty() && !PedidosCompras::FechaValida(c.FechaEntrega))) {
            Aviso(QStringLiteral("Fecha Incorrecta ..."));
            return false;
        }
        pedidos.GrabaCabecera(c);
        // The typing is over once the service has saved the header.
        cabeceraPendiente_ = false;
        // The list again, on the header saved: by quote number when it has only a quote number.
        const bool presupuestos = c.Pedido.isEmpty() || (porPresupuesto_ && !c.Presupuesto.isEmpty());
        // Example: Pedido empty and Presupuesto "P12" gives the quote order; Pedido "100" with the
        // list by order number gives the order order.
        const PedidosCompras::Orden orden =
            presupuestos ? PedidosCompras::Orden::Presupuesto : PedidosCompras::Orden::Pedido;
        QString& localizar = presupuestos ? PresupuestoLocalizar : PedidoLocalizar;
        // The list is read from where it last started. When the saved header is not in it, the
        // list starts on the header's own number and is read again.
        auto l = pedidos.Lista(orden, localizar);
        if (std::none_of(l.begin(), l.end(),
                         [&](const TCabeceraPedidoCompras& x) { return x.Documento == c.Documento; })) {
            localizar = presupuestos ? c.Presupuesto : c.Pedido;
            l = pedidos.Lista(orden, localizar);
        }
        porPresupuesto_ = presupuestos;
        // The list is shown positioned on the saved header, which moves the lines to it as well.
        CargaLista(l, false, c.Documento);
        return true;
    });
}
