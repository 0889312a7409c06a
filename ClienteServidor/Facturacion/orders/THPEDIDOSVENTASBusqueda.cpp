// The sales order screen's navigator events, its stock fields and its document search dialog.
#include <QDialog>

#include "ClienteServidor/Facturacion/orders/StockPedidosPantalla.h"
#include "ClienteServidor/Facturacion/orders/THPEDIDOSVENTAS.h"
#include "IBObjetos/ui/THBuscar.h"
#include "IBObjetos/ui/TIBNavegador.h"

void THPEDIDOSVENTAS::PreparaBusqueda() {
    Stock = new PanelStockPedidos(*this);
    BuscaDocumento = [this](TBuscar& b) {
        THBuscar h(this);
        h.PreparaLista(b);
        // The list opens on every document of the kind, as the Enter the search receives would.
        h.Busca();
        if (h.exec() != QDialog::Accepted) return false;
        h.DevuelveResultado(b);
        return !b.Resultado.trimmed().isEmpty();
    };
    NPedidos->AlPrimero = [this](QObject*) { NDocumentosAlPrimero(); };
    NPedidos->AlAnterior = [this](QObject*) { NDocumentosAlAnterior(); };
    NPedidos->AlSiguiente = [this](QObject*) { NDocumentosAlSiguiente(); };
    NPedidos->AlUltimo = [this](QObject*) { NDocumentosAlUltimo(); };
    NPedidos->AlInsertar = [this](QObject*) { NDocumentosAlInsertar(); };
    NPedidos->AlEditar = [this](QObject*) { NDocumentosAlEditar(); };
    NPedidos->AlBorrar = [this](QObject* sender) { NDocumentosAlBorrar(sender); };
    NPedidos->AlBuscar = [this](QObject*) { NDocumentosAlBuscar(); };
    NPedidos->AlFiltrar = [this](QObject*) { NDocumentosAlFiltrar(); };
    NPedidos->AlDesHacerFiltro = [this](QObject*) { NDocumentosAlDesHacerFiltro(); };
    NPedidos->AlRefrescar = [this](QObject*) { NDocumentosAlRefrescar(); };
}
