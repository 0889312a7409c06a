// The sales order screen's navigator: moves, insert, edit and delete on the grid that has the
// focus, the document search of the kind (or the search of the column being edited), the filter
// window and its undoing, and the refresh.
#include <QApplication>
#include <QDialog>
#include <QTabWidget>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesModulos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMKestrima.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMPedidos.h"
#include "ClienteServidor/Facturacion/orders/BusquedaPedidos.h"
#include "ClienteServidor/Facturacion/orders/CabeceraPedidosPantalla.h"
#include "ClienteServidor/Facturacion/orders/CodigosLineaPedidos.h"
#include "ClienteServidor/Facturacion/orders/LineasPedidosPantalla.h"
#include "ClienteServidor/Facturacion/orders/RegistroPedidos.h"
#include "ClienteServidor/Facturacion/orders/THPEDIDOSVENTAS.h"
#include "ClienteServidor/Facturacion/shell/ComandoUsuario.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/core/TPaginador.h"
#include "IBObjetos/ui/TIBGridGet.h"

namespace {

// True when the focus widget is w itself or lies inside it; false for a null w or when nothing has
// focus.
bool Enfocado(const QWidget* w) {
    const QWidget* f = QApplication::focusWidget();
    return w && f && (f == w || w->isAncestorOf(f));
}

// A dataset in insert or edit; moves, insert and edit are ignored on such a grid.
bool Editando(const fb::DataSet& d) {
    return d.state() == fb::DataSetState::Edit || d.state() == fb::DataSetState::Insert;
}

// Trimmed text of a field; empty for a closed or empty dataset, a missing field or a null value.
QString TextoCampo(const fb::DataSet& d, const char* campo) {
    const fb::Field* f = d.active() && !d.isEmpty() ? d.findField(QLatin1String(campo)) : nullptr;
    return f && !f->isNull() ? f->asString().trimmed() : QString();
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Moves, insert and edit on the focused grid, not while its row is being typed

void THPEDIDOSVENTAS::NDocumentosAlPrimero() {
    // Header moves go through the SCabPedidosVentas paginator, while line moves go straight to the
    // dataset. When neither grid has the focus, nothing moves.
    shell::EjecutaComando(lcPedidos, "primero", [this] {
        TDMPedidos& dp = DMPedidos();
        if (Enfocado(BCabPedidosVentas) && !Editando(dp.FCabPedidosVentas))
            static_cast<TPaginador*>(SCabPedidosVentas)->Primero();
        else if (Enfocado(BLinPedidosVentas) && !Editando(dp.FLinPedidosVentas))
            dp.FLinPedidosVentas.Primero();
    });
}

void THPEDIDOSVENTAS::NDocumentosAlAnterior() {
    // Same rule as the first move: the focused grid, unless its row is being typed.
    shell::EjecutaComando(lcPedidos, "anterior", [this] {
        TDMPedidos& dp = DMPedidos();
        if (Enfocado(BCabPedidosVentas) && !Editando(dp.FCabPedidosVentas))
            static_cast<TPaginador*>(SCabPedidosVentas)->Anterior();
        else if (Enfocado(BLinPedidosVentas) && !Editando(dp.FLinPedidosVentas))
            dp.FLinPedidosVentas.Anterior();
    });
}

void THPEDIDOSVENTAS::NDocumentosAlSiguiente() {
    // Same rule as the first move: the focused grid, unless its row is being typed.
    shell::EjecutaComando(lcPedidos, "siguiente", [this] {
        TDMPedidos& dp = DMPedidos();
        if (Enfocado(BCabPedidosVentas) && !Editando(dp.FCabPedidosVentas))
            static_cast<TPaginador*>(SCabPedidosVentas)->Siguiente();
        else if (Enfocado(BLinPedidosVentas) && !Editando(dp.FLinPedidosVentas))
            dp.FLinPedidosVentas.Siguiente();
    });
}

void THPEDIDOSVENTAS::NDocumentosAlUltimo() {
    // Same rule as the first move: the focused grid, unless its row is being typed.
    shell::EjecutaComando(lcPedidos, "último", [this] {
        TDMPedidos& dp = DMPedidos();
        if (Enfocado(BCabPedidosVentas) && !Editando(dp.FCabPedidosVentas))
            static_cast<TPaginador*>(SCabPedidosVentas)->Ultimo();
        else if (Enfocado(BLinPedidosVentas) && !Editando(dp.FLinPedidosVentas))
            dp.FLinPedidosVentas.Ultimo();
    });
}

void THPEDIDOSVENTAS::NDocumentosAlInsertar() {
    // Repair orders take their lines one by one.
    if (Estado.TipoPedido != TTipoPedido::OrdenReparacion) BLinPedidosVentas->InsertaAutomatic = true;
    TDMPedidos& dp = DMPedidos();
    if (Enfocado(BCabPedidosVentas) && !Editando(dp.FCabPedidosVentas))
        BCabPedidosVentas->InsertaLinea();
    else if (Enfocado(BLinPedidosVentas) && !Editando(dp.FLinPedidosVentas))
        BLinPedidosVentas->InsertaLinea();
}

void THPEDIDOSVENTAS::NDocumentosAlEditar() {
    TDMPedidos& dp = DMPedidos();
    // The focused grid enters edit, unless it is already inserting or editing.
    if (Enfocado(BCabPedidosVentas) && !Editando(dp.FCabPedidosVentas))
        BCabPedidosVentas->EditaLinea();
    else if (Enfocado(BLinPedidosVentas) && !Editando(dp.FLinPedidosVentas))
        BLinPedidosVentas->EditaLinea();
}

// ---------------------------------------------------------------------------------------------
// Delete: the grid asks, and a header goes with its lines in one statement (the database's
// rule), so a failure leaves the order whole.

void THPEDIDOSVENTAS::NDocumentosAlBorrar(QObject* Sender) {
    TIBGridGet* rejilla = nullptr;
    // A delete sent by one of the two grids goes to that grid, whatever has the focus. Otherwise
    // the focused grid is used, and with neither there is no delete.
    if (Sender == BCabPedidosVentas || Sender == BLinPedidosVentas)
        rejilla = static_cast<TIBGridGet*>(Sender);
    else if (Enfocado(BCabPedidosVentas))
        rejilla = BCabPedidosVentas;
    else if (Enfocado(BLinPedidosVentas))
        rejilla = BLinPedidosVentas;
    if (!rejilla) return;
    shell::EjecutaComando(lcPedidos, "borrar", [rejilla] { rejilla->BorraRegistro(); });
    // Called only when the header grid was the target, and outside the command wrapper.
    if (rejilla == BCabPedidosVentas) MuestraStockArticulo();
}

// ---------------------------------------------------------------------------------------------
// Search

namespace {

void BuscaEnCabecera(THPEDIDOSVENTAS& f) {
    const TColumn* c = f.BCabPedidosVentas->SelectedColumn();
    if (!c) return;
    const QString campo = c->FieldName.toUpper();
    // As when 0 is typed in the column: its check opens the search.
    if (campo == QLatin1String("CODIGO")) {
        f.Cabecera().ValidaCliente(0);
        return;
    }
    static const QStringList conBusqueda{"FORMAPAGO",  "REPRESENTANTE", "COLABORADOR", "CENTROCOSTE",
                                         "DIVISA",     "ZONAVENTA",     "AGENCIATTE"};
    // These columns are checked with 0 and text "0", FORMATO with an empty text; any other header
    // column does nothing.
    if (conBusqueda.contains(campo))
        f.Cabecera().BCabPedidosVentasAlValidarCampo(campo, 0, QStringLiteral("0"));
    else if (campo == QLatin1String("FORMATO"))
        f.Cabecera().BCabPedidosVentasAlValidarCampo(campo, 0, QString());
}

void BuscaEnLinea(THPEDIDOSVENTAS& f) {
    const TColumn* c = f.BLinPedidosVentas->SelectedColumn();
    if (!c) return;
    const QString campo = c->FieldName.toUpper();
    fb::DataSet& lin = DMPedidos().FLinPedidosVentas;
    TDMFactu& dm = f.Contexto().Factu();
    if (campo == QLatin1String("PROVEEDOR")) {
        // The supplier column checks the line's current supplier as an integer; empty text goes to
        // TextoToEntero as it is.
        f.Lineas().Codigos().ValidaProveedor(FuncionesTexto::TextoToEntero(TextoCampo(lin, "PROVEEDOR")));
        return;
    }
    const bool moldes = FuncionesTexto::EsSi(OpModulos().MoldesCeramicosPR);
    const bool completa = TAp().EdicionCompleta != 0;
    const int tipo = pedidos::BusquedaPedidos::TipoBusquedaLinea(campo, moldes, completa);
    if (tipo < 0) return;
    bool elegido = false;
    QString codigo;
    // With the AzulejoCV option, articles use the composed search. An unset callback counts as
    // nothing chosen.
    if (campo == QLatin1String("ARTICULO") && FuncionesTexto::EsSi(OpVentas().AzulejoCV)) {
        // The composed search leaves its choice in the module's field.
        CodigosLineaPedidos& codigos = f.Lineas().Codigos();
        elegido = codigos.AbreBusquedaCompuesta && codigos.AbreBusquedaCompuesta();
        codigo = QString(dm.CodigoBusqueda).trimmed();
    } else if (const auto r = BuscaTipo(f.Lineas().AbreBusqueda, static_cast<quint8>(tipo))) {
        elegido = true;
        codigo = QString(r->CodigoBusqueda).trimmed();
    }
    // The choice is written only while the line is still in insert or edit.
    if (!elegido || !Editando(lin)) return;
    // The full edition's products are the laboratory's.
    if (campo == QLatin1String("PRODUCTO") && completa) {
        // A non-empty current laboratory product replaces the code the search returned.
        const QString producto = QString(DMKestrima().ProductoActual.Codigo).trimmed();
        if (!producto.isEmpty()) codigo = producto;
    }
    lin.fieldByName(campo).setString(codigo);
}

}  // namespace

void THPEDIDOSVENTAS::NDocumentosAlBuscar() {
    TDMPedidos& dp = DMPedidos();
    // The edit states are read before the command runs, and they decide which search opens.
    const bool cabecera = Editando(dp.FCabPedidosVentas);
    const bool lineas = Editando(dp.FLinPedidosVentas);
    shell::EjecutaComando(lcPedidos, "buscar", [&] {
        if (cabecera) {
            BuscaEnCabecera(*this);
            return;
        }
        if (lineas) {
            BuscaEnLinea(*this);
            return;
        }
        const int tipo = TipoPedidoNumero();
        std::optional<pedidos::TBusquedaDocumento> b =
            pedidos::BusquedaPedidos::Documento(tipo, &Contexto().Conexion().DataFactu);
        // Nothing happens for a kind without a search, when no BuscaDocumento is set, or when the
        // search was cancelled.
        if (!b || !BuscaDocumento || !BuscaDocumento(b->Registro)) return;
        if (b->Registro.Resultado.trimmed().isEmpty()) return;
        pedidos::BusquedaPedidos::TomaEleccion(tipo, *b, b->Registro.Resultado, Contexto().Factu());
        // The documents are reread with the new search number.
        RefrescaDocumentos();
    });
}

// ---------------------------------------------------------------------------------------------
// Filter, undoing it, refresh

void THPEDIDOSVENTAS::NDocumentosAlFiltrar() {
    TDMFactu& f = Contexto().Factu();
    // The search kind is saved so that any change the filter window makes is undone once it
    // closes.
    const quint8 tipo = f.TipoBusqueda;
    // Cleared first, so a number from an earlier filter is not taken as this one's.
    f.PedidoActual = QString();
    const int r = RegistroFormularios::instancia().EjecutaModal(QStringLiteral("THSALIDASFILTRO"), this, [](QDialog& d) {
        if (QWidget* pagina = d.findChild<QWidget*>(QStringLiteral("TPedidos")))
            for (QTabWidget* t : d.findChildren<QTabWidget*>())
                if (t->indexOf(pagina) >= 0) t->setCurrentWidget(pagina);
    });
    // The filter window leaves there the order it was closed on.
    const QString pedido = QString(f.PedidoActual).trimmed();
    // A non-empty returned order becomes the search number, whether the window was accepted or
    // rejected.
    if (!pedido.isEmpty()) f.PedidoBusqueda = pedido;
    // Only a rejected window refreshes here.
    if (r == QDialog::Rejected) {
        f.TipoBusqueda = tipo;
        shell::EjecutaComando(lcPedidos, "volver del filtro", [this] { RefrescaDocumentos(); });
    }
    f.TipoBusqueda = tipo;
}

void THPEDIDOSVENTAS::NDocumentosAlDesHacerFiltro() {
    TDMPedidos& dp = DMPedidos();
    // The current header's PEDIDO becomes the search number, or empty with no row. Both datasets
    // become writable again before the reread.
    Contexto().Factu().PedidoBusqueda = TextoCampo(dp.FCabPedidosVentas, "PEDIDO");
    dp.FCabPedidosVentas.SoloLectura = false;
    dp.FLinPedidosVentas.SoloLectura = false;
    shell::EjecutaComando(lcPedidos, "deshacer el filtro", [this] { RefrescaDocumentos(); });
}

void THPEDIDOSVENTAS::NDocumentosAlRefrescar() {
    TDMPedidos& dp = DMPedidos();
    // The lines grid rereads only the lines; with neither grid focused, nothing is refreshed.
    shell::EjecutaComando(lcPedidos, "refrescar", [&] {
        // The header's refresh always shows orders, whatever the screen's kind.
        if (Enfocado(BCabPedidosVentas) && !Editando(dp.FCabPedidosVentas))
            AbrePedidos();
        else if (Enfocado(BLinPedidosVentas) && !Editando(dp.FLinPedidosVentas))
            RefrescaLineas();
    });
}
