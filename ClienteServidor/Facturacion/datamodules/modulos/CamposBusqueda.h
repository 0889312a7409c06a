// The fields through which the data modules' forms hand values to one another (a card saved, a
// document to open, the list a hub starts from) and through which the menus and hubs that open the
// generic search by name still talk to it; the other forms ask the search with a request and get
// its row back as a value (PeticionBusqueda.h). They live as long as their data module and keep
// their last value; a text of N characters keeps its first N.
#pragma once

#include <QtGlobal>

#include "IBObjetos/core/TIBAplicacion.h"  // TextoLimitado

// Of the main data module.
struct CamposBusquedaFactu {
    // Inputs.
    quint8 TipoBusqueda = 0;
    // The page the masters hub and the code-tables hub open on, numbered like TipoBusqueda; with
    // 76, the mould product kind (1 materials, 2 operations, 3 sales); articles or services (0, 1).
    quint8 TipoConsulta = 0;
    quint8 TipoProductoMolde = 0;
    quint8 TipoArticuloServicio = 0;
    quint8 TipoLlamada = 0;  // how the article card was opened: 2 from the search, 29 composed
    quint8 EscandalloBusqueda = 0;
    TextoLimitado<20> CompuestoBusqueda;
    // Inputs and results.
    TextoLimitado<20> CodigoBusqueda;
    TextoLimitado<9> CuentaBusqueda;
    TextoLimitado<255> CodigoCuentasBusqueda;
    TextoLimitado<20> FamiliaBusqueda;
    qint32 EnteroBusqueda = 0;
    quint8 ClaseDocumentoBusqueda = 0;
    TextoLimitado<6> FacturaBusqueda, EntradaBusqueda, AlbaranBusqueda, OrdenBusqueda, PedidoBusqueda,
        ModeloBusqueda, ProformaBusqueda, ReservaBusqueda, PresupuestoBusqueda, PedidoComprasBusqueda,
        PresupuestoComprasBusqueda, TicketBusqueda;
    TextoLimitado<4> FechaBusqueda;
    qint32 ClienteBusqueda = 0, ProveedorBusqueda = 0;
    TextoLimitado<255> FormatoBusqueda, ColorBusqueda, CalidadBusqueda, DenominacionBusqueda, MatriculaBusqueda;
    double PrecioBusqueda = 0, DescuentoBusqueda = 0;
    // What the serving window's line-to-line page received, for the purchase-order screen.
    double UnidadesServidas = 0, PiezasServidas = 0, MetrosServidos = 0;
    // What the masters hub hands to the cards of a customer's or an article's own lists.
    qint32 ClientePreciosEspeciales = 0, ClientePeriodicos = 0, ClienteMensajeria = 0, ClienteReferencias = 0;
    TextoLimitado<20> ArticuloMultiCodigos;
    // The agent last used by the counter-sale screens; the agents list reopens from it.
    qint32 RepresentanteActual = 0;
    // The document the laboratory pages ask the sales screen to open, and what it answers.
    TextoLimitado<6> FacturaAbrir, AlbaranAbrir;
    double DocumentoVuelta = 0;
    // The article handed to the document extract; the customer of the special-prices form.
    TextoLimitado<20> ArticuloBusqueda;
    qint32 ClienteActual = 0;
    // Price and discount picked from a sales history; 0: none.
    double PrecioElegido = 0, DescuentoElegido = 0;
    // Texts that dialogs hand back: a chosen lot and its date, an article name, a tab, a plate.
    TextoLimitado<255> TextoResultado, TextoResultado2;
    // The product whose bill of materials is shown or chosen, and the view (0 all, 1 materials,
    // 2 operations, 3 sales products).
    TextoLimitado<20> ProductoEscandallo;
    quint8 TipoEscandallo = 0;
    // The number of the document in hand of each kind, kept by the document screens.
    TextoLimitado<6> FacturaActual, AlbaranActual, TicketActual, PedidoActual, PresupuestoActual, OrdenActual,
        ProformaActual, ReservaActual, OrdenProduccionActual;
    // The amount on account typed in the cash-customer dialog.
    double EntregaACuenta = 0;
    // The amount typed on the numeric keypad page of the end-of-ticket window (the till opening).
    double ImporteTecleado = 0;
    // Width in characters of the line text column, set by the line text window (0: designed).
    int AnchoTextoLV = 0;
    // What the utilities window hands back: a due date typed as "dd/mm/yy", a text picked or
    // typed (a purchase-order line text, a document number), the spare-part move's number, and
    // the order the laboratory pages ask the job form to open.
    TextoLimitado<8> VencimientoBusqueda;
    TextoLimitado<255> TextoBusqueda;
    TextoLimitado<6> AlbaranRepuesto, OrdenAbrir;
};

// Of the accounting module.
struct CamposBusquedaConta {
    qint32 ConceptoBusqueda = 0;
    qint32 GastoBusqueda = 0;
};

// Of the treasury module.
struct CamposBusquedaTeso {
    double PrimarioBusqueda = 0;
};

// Of the laboratory module; its maintenance forms write them too.
struct CamposBusquedaKestrima {
    TextoLimitado<10> PacienteBusqueda, ClinicaBusqueda, DoctorBusqueda, MaterialBusqueda, ProductoBusqueda;
    // The clinic of the job being entered; the doctors search keeps to it for the one call it
    // was set for.
    TextoLimitado<10> ClinicaTrabajo;
};

