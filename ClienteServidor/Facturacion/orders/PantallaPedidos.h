// What the parts of the sales order screen share: the state the form keeps, its widgets and the
// form's own routines that the header and line parts call. The form implements it; a test may
// implement it with just the grids it needs (every routine a no-op).
#pragma once

#include <QString>
#include <QVariantMap>

#include "ClienteServidor/Facturacion/negocio/pedidos/NumerosPedido.h"
#include "ClienteServidor/Facturacion/sales/PartesDocumento.h"

class FuenteDatos;
class QLabel;
class QToolButton;
class TIBEditGet;
class TIBGridGet;
class TIBMenuCombo;
class TIBNavegador;
class TPaginador;

// The kinds of order document the screen edits; the value is the stored kind number.
enum class TTipoPedido : int {
    Pedido = 0,
    Presupuesto = 1,
    Modelo = 2,
    PresupuestoModelo = 3,
    OrdenReparacion = 4,
    Proforma = 5,
    Reserva = 6,
    OrdenProduccion = 7,
    ModeloMolde = 8,
    PedidoMolde = 9
};

// The packing of the last article loaded into a line.
struct TFactoresArticulo {
    double PiezasMetro = 0, PiezasCaja = 0, CajasPalet = 0, Peso = 0, MetrosCaja = 0;
    QString NombreUnidades;
};

// The state of a line saved just before its post, read by the step after it.
enum class TEstadoLineaGuardado { Consulta, Insercion, Edicion };

// The plain fields of the form.
struct EstadoPedidos {
    TTipoPedido TipoPedido = TTipoPedido::Pedido;
    int EstadoCabecera = 0;  // 2 while a header is edited, 3 while a new one is inserted
    TNumerosPedido NumeroAnteriorPedido;
    double CambioAnterior = 1;
    QString ClienteAnterior;
    // The customer of the header as the last load left it.
    int UltimaTarifa = 0;
    QString TarifaLetraCliente;
    int IdiomaCliente = 0;
    // Invoice, order, quote, proforma, loading note, delivery note.
    int FormatosCliente[6] = {0, 0, 0, 0, 0, 0};
    bool MantenerFormatos = false;
    bool ColorLineas = false;  // "ColorLV" is "Si"
    // The last article loaded into a line: the columns its read selected (upper-case names), kept
    // until the next load, for the tariff price.
    QVariantMap ArticuloLinea;
    int TipoProductoLinea = 1;  // 1 article, 2 product, 3 budget item, 4 heading, 5 product with sub-products
    TFactoresArticulo FactoresArticulo;
    QString ArticuloAnterior;  // the current line's article when last shown in browse
    TEstadoLineaGuardado LineaGuardada = TEstadoLineaGuardado::Consulta;
    double ClaveIntermedia = 0;  // key reserved by the grid for a line inserted between two
};

class PantallaPedidos : public PartesDocumento {
public:
    EstadoPedidos Estado;

    // The order screen's own widgets; null where a test does without them.
    TIBNavegador* NPedidos = nullptr;
    TIBGridGet *BCabPedidosVentas = nullptr, *BLinPedidosVentas = nullptr;
    TIBMenuCombo* MCPedidosVentas = nullptr;
    QLabel* Etiqueta = nullptr;
    QToolButton *SVisible = nullptr, *SBTecnicasVelmorg = nullptr, *SBServirPedidoParcial = nullptr;
    TIBEditGet *EServir = nullptr, *ERecibir = nullptr;  // stock of the line's article
    TPaginador* SCabPedidosVentas = nullptr;              // the paged header list
    FuenteDatos* SLinPedidosVentas = nullptr;

    // The form's routines.
    // Reopens the header list of the screen's kind, at the kind's start number.
    virtual void AbreDocumentos() = 0;
    // Reopens the lines of the current header ordered by key.
    virtual void RefrescaLineas() = 0;
    // Captions and columns of the kind.
    virtual void PreparaColumnas() = 0;
    // Reads the header's customer into the screen's state (and, on a new header, into the header).
    virtual void CargaCliente() = 0;
    // After an exchange-rate change: every line priced again from its currency price.
    virtual void RecalculaPreciosDivisa() = 0;
    // After a document-number change: every line's stage units worked out again.
    virtual void RecalculaUnidadesLineas() = 0;
    // A new repair order gets the lines of the clock-in articles.
    virtual void CargaLineasReparacion() = 0;
    // Minimum-stock check and the stock panel of the current line's article.
    virtual void CompruebaMinimos() = 0;
    virtual void MuestraStockArticulo() = 0;
    // Freezes and resumes the painting of the window while many lines change.
    virtual void Congela() = 0;
    virtual void DesCongela() = 0;
};
