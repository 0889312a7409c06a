// The sales order screen: orders, quotes, models, quotes from models, repair orders, proformas,
// reservations, production orders and the ceramic-mould kinds on CabPedidosVentas and its lines.
// The header grid pages the kind's documents by its number column; the line grid shows the current
// header's lines. One instance at a time; an MDI child that frees itself on close. The header and
// line parts do the work of their grids.
#pragma once

#include <QEvent>
#include <QStringList>
#include <functional>
#include <memory>

#include "ClienteServidor/Facturacion/orders/PantallaPedidos.h"
#include "ClienteServidor/Facturacion/sales/PantallaDocumento.h"

class CabeceraPedidosPantalla;
class LineasPedidosPantalla;
class PanelStockPedidos;
class QAction;
class QMenu;
class ImpresionPedidos;
class QPlainTextEdit;
class QPushButton;
class THCONTADO;
class QTabWidget;
struct TBuscar;

// Posted to the main window when a repair-order screen closes, with the screen's left and top, so
// that it shows the clock-in user's buttons again.
class EventoCierreReparacion : public QEvent {
public:
    EventoCierreReparacion(int izquierda, int arriba) : QEvent(Tipo()), Izquierda(izquierda), Arriba(arriba) {}
    static QEvent::Type Tipo();
    int Izquierda, Arriba;
};

class THPEDIDOSVENTAS : public PantallaDocumento, public PantallaPedidos {
    Q_OBJECT
    Q_PROPERTY(int TipoPedido READ TipoPedidoNumero WRITE PonTipoPedido)
public:
    explicit THPEDIDOSVENTAS(const ContextoPantalla& contexto, QWidget* parent = nullptr);
    ~THPEDIDOSVENTAS() override;

    // The open instance, null while none.
    static THPEDIDOSVENTAS* Instancia();

    const ContextoPantalla& Contexto() const override { return contexto_; }

    int TipoPedidoNumero() const { return static_cast<int>(Estado.TipoPedido); }
    void PonTipoPedido(int tipo);

    // Handlers, callable without the window on screen (the close and the keys: PantallaDocumento).
    void FormCreate();    // run by the constructor
    void FormActivate();  // every activation; the first one lays the grids out

    // The option menu of the kind (its entries replaced for kinds 2, 3 and 4), on its first entry.
    Q_INVOKABLE void CargaMenuOpciones(int tipo);
    // The option menu's entries of a kind.
    static QStringList EntradasMenu(int tipo);

    // The browse of the current search kind (DMFactu().TipoBusqueda), switching the screen's kind.
    void RefrescaDocumentos();
    // The browse queries, each at its kind's start number.
    void AbrePedidos();
    void AbrePresupuestos();
    void AbreModelos();
    void AbreOrdenes();
    void AbreOrdenesProduccion();
    void AbreProformas();
    void AbreReservas();
    void AbreModelosMoldes();
    // The search kind a screen kind answers to, and the screen kind of a search kind (-1: none).
    static int TipoBusquedaDeTipo(int tipo);
    static int TipoDeTipoBusqueda(int tipoBusqueda);

    // Gives the option-menu action of that caption its handler in place of the placeholder.
    void ConectaAccion(const QString& caption, std::function<void()> ejecuta);
    // The set-up of the printing, long-text and totals commands.
    void PreparaImpresion();
    // The set-up of the search, filter, deletion, line-check and stock commands.
    void PreparaBusqueda();
    // The set-up of the document actions and the supplier orders.
    void PreparaAcciones();
    // The set-up of the development of product lines and of copying and pasting lines, lines from
    // a model (THPEDIDOSVENTASDesarrollo.cpp).
    void PreparaDesarrollo();
    // Copies the line grid's selected lines; pastes the clipboard (modelo 1: lines of a model;
    // opcionales 1: budget items as optionals); imports a model's texts and lines.
    void CopiaLineas();
    void PegaLineas(int modelo, int opcionales);
    void ImportaModelo(int opcionales);
    // The development's and the clipboard's state and handlers.
    class DesarrolloPedidosPantalla* Desarrollo = nullptr;
    // The set-up of the profit view (THPEDIDOSVENTASBeneficio.cpp).
    void PreparaBeneficio();

    // Serves the current order into a delivery note through the serving window.
    void ConvertirAlbaranExecute();

    // ---- Partial serving, production and provisioning, the order file, advances statistics.
    // The set-up of the serve page and its menu, the order status page, sending to production,
    // the provisioning list and the order file (THPEDIDOSVENTASServirParcial.cpp).
    void PreparaServirParcial();
    // The serve page: its menu at the button, the pending-orders switch, the two ways of serving
    // (delivery note or purchase order; each a switch between the lines and the page), the serving
    // commands and the grid's handlers.
    QMenu* MVentasCompras = nullptr;
    void SBServirPedidoParcialClick();
    void MPendientesServirClick();
    void MParaVENTASClick() { ServirParaVentas(); }
    void ServirPedidoExecute() { ServirParaVentas(); }
    void MParaCOMPRASClick() { ServirParaCompras(); }
    void GenerarALBARNVENTAS1Click();
    void GenerarPedidoCompras1Click() { GeneraPedidoCompraExecute(); }
    void ServirParaVentas();
    void ServirParaCompras();
    // False, with the warning, when the typed units to serve are above those pending.
    bool BServirPedidoAlValidarCampo(const QString& Campo, double Valor);
    void BServirPedidoDespuesEditar();
    void BServirPedidoTitleClick(const QString& Titulo);
    // The lines of the current header again: all of them, or only those without an article.
    void RecargaLineas();
    void RecargaLineasSinArticulo();
    // The purchase-order lines raised for the order.
    void AEstadoPedidoExecute();
    void CargaEstadoPedido();
    TIBGridGet* BEstadoPedido = nullptr;
    std::unique_ptr<class TIBDataGet> XEstadoPedido;
    // Sending to production (THPEDIDOSVENTASProduccion.cpp); the date dialog (false: cancelled) is
    // a seam for the tests, as is the listing's output choice.
    void EnviarAProduccionExecute();
    void AprovisionamientoExecute();
    std::function<bool()> PideFechaProduccion;
    std::function<bool(class IBQReportGet&)> EligeSalidaAprovisionamiento;
    // The stamped headers in the company's colour, with the ceramic-mould module.
    void BCabPedidosVentasDrawColumnCell(class QPainter* Canvas, const class QRect& Rect, int DataCol,
                                         class TColumn* Column, const class QStyleOptionViewItem& State);
    // The order file (THPEDIDOSVENTASDocumentoExt.cpp): written from and received into the shared
    // folder, with their confirmations.
    void ExtraerDocumentoExecute();
    void RecuperarDocumentoExecute();
    // ---- (end)

    // ---- Prices, currency and discounts, technical sheets and models, print variants, repair
    // orders, header and line tools.
    // The set-up of all of them (their menu entries, buttons, grid and printer events), one part
    // per file.
    void PreparaHerramientas();
    void PreparaPrecios();
    void PreparaTecnicas();
    void PreparaVariantes();
    void PreparaReparacion();
    void PreparaUtilidades();
    // Prices (THPEDIDOSVENTASPrecios.cpp). The discounts of every line set aside and put back; the
    // VAT rates of 1 September 2012; the currency columns shown by the header's currency.
    void MQuitaDescuentosClick();
    void MPoneDescuentosClick();
    void BAjusteIva2110Execute();
    void SCabPedidosVentasDataChange();
    // Technical sheets, models and bills of materials (THPEDIDOSVENTASTecnicas.cpp).
    void SBTecnicasVelmorgClick();
    void TecnicasVelmorg1Click();
    void TraerModelo1Click();
    void ListarparaEscandallo1Click();
    void RecuperaTextosExecute();
    // The order has a quote, proforma or order number; otherwise "Genere Documento Primero ...".
    bool DocumentoGenerado();
    QMenu* MTecnicasVelmorg = nullptr;
    // Print variants (THPEDIDOSVENTASVariantes.cpp): the computed print fields of a document, the
    // footer values, the budget-item subtotals and the old VAT rates of the printed texts.
    void ValorCampoCalculado(const QString& Campo, QVariant& Valor, double Documento);
    void AImprimirDetalleExecute();
    // Repair orders (THPEDIDOSVENTASReparacion.cpp): the starting lines and observations of a new
    // repair order. The observations window: given the observations and the insurance texts, true
    // with the lines it handed back, false when cancelled; tests put their own here.
    void IniciaOrdenReparacion();
    std::function<bool(const QStringList& Observaciones, const QStringList& Seguro, QStringList& Devueltas)>
        PideObservacionesReparacion;
    // Header and line tools (THPEDIDOSVENTASHerramientas.cpp).
    void ReferentesExecute();
    void ExtrasExportacionExecute();
    void ACambiarFechaPedidoExecute();
    void CambiaFechaCierreExecute();
    void InsertaLineaEnMedio();
    void BLinPedidosVentasAntesCambiarPuntero(const QString& Origen, const QString& Destino);
    void RedimensionarParrillaExecute();
    void VerLineasExecute();
    void SBFiltrarClick();
    // The date chosen in the date dialog as "dd/MM/yy" (false: cancelled); tests put their own
    // here. Titulo is the dialog's caption, Fecha the date it starts on, empty for today.
    std::function<bool(const QString& Titulo, QString& Fecha)> EligeFecha;
    QToolButton *SBInsertar = nullptr, *SBFiltrar = nullptr;
    // ---- (end)

    // ---- Totals and instalments, printing, long texts of budget items.
    // The current header's totals from its lines (and its instalments by option), then the total
    // shown; nothing without an order date.
    void RecalculaTotales();
    // The instalments of the header of PedidoBusqueda, else of PresupuestoBusqueda.
    void CalculaVencimientos();
    void NDocumentosAlImprimir();
    // The partial prints of a quote: 0 first page, 1 last page, 2 optionals.
    void ImprimePartesPresupuesto(int Parte);
    // The print-menu entries: the document printed as that kind, with a typed format.
    void ImprimeComo(TTipoPedido Tipo, const QString& Pregunta);
    void ImprimeNotaCarga();
    void VerPartidasExecute();
    void BGuardaPartidasClick();
    // The master text of the new line's budget item stored as the line's own.
    void CopiaTextoPartida();
    ImpresionPedidos& Impresion() { return *impresion_; }
    QTabWidget* PPartidas = nullptr;
    QWidget *TabEspanol = nullptr, *TabIngles = nullptr, *TabFrances = nullptr;
    QPlainTextEdit *MPartida = nullptr, *MPartidaIngles = nullptr, *MPartidaFrances = nullptr;
    QPushButton* BGuardaPartidas = nullptr;
    // What printing asks the user; tests replace them. Empty: the real windows. The input box
    // (false: cancelled) and the cash-customer form (its modal result).
    std::function<bool(const QString& Titulo, const QString& Pregunta, QString& Valor)> PideTexto;
    std::function<int(THCONTADO& Dialogo)> EjecutaContado;
    // The typed format and the loading-note flag of the print under way.
    int FormatoTecleado = 0;
    bool NotaCarga = false;
    std::shared_ptr<ImpresionPedidos> impresion_;
    void ImprimeDocumentoPedido();

    // Actions on the current order document: purchase orders to its suppliers through the serving
    // window, text lines, observations, the extra data page, the sales extracts and the advances.
    void GeneraPedidoCompraExecute();
    void VentanaTextosExecute();
    void ObservacionesExecute();
    void ExtrasCabecerasExecute();
    void ExtractoClienteExecute();
    void ExtractoArticuloExecute();
    void ExtractoClienteArticuloExecute();
    void AnticiposExecute();
    // One text line (article "$") per text at the end of the order, all saved together; false,
    // with nothing added, when they could not be.
    bool AnadeLineasTexto(const QStringList& Textos);
    // The header's observations (and a repair order's insurance) from the lines the observations
    // window hands back; false, with the header as it was, when they could not be saved.
    bool GrabaObservaciones(const QStringList& Lineas);

    // The navigator, on the grid that has the focus (header or lines); a search while a row is
    // edited opens the search of its column; deletion acts on the sender grid, else the focused one.
    void NDocumentosAlPrimero();
    void NDocumentosAlAnterior();
    void NDocumentosAlSiguiente();
    void NDocumentosAlUltimo();
    void NDocumentosAlInsertar();
    void NDocumentosAlEditar();
    void NDocumentosAlBorrar(QObject* Sender = nullptr);
    void NDocumentosAlBuscar();
    void NDocumentosAlFiltrar();
    void NDocumentosAlDesHacerFiltro();
    void NDocumentosAlRefrescar();
    // The document search dialog on the kind's record: true, with Resultado set, when a row was
    // chosen. Tests put their own here.
    std::function<bool(TBuscar&)> BuscaDocumento;
    // Fills the page "Datos Extra" from the current header and its customer.
    void CargaDatosExtra();
    // A sales run changed documents: the extra page on screen reads again the invoice of the
    // repair order's note. True when it was read again.
    bool DocumentosCambiados(const std::vector<TDocumentoCambiado>& Documentos) override;
    // The stock fields, the extra page's fields and the figures of the last minimum check.
    PanelStockPedidos* Stock = nullptr;

    // PantallaPedidos.
    void AbreDocumentos() override;
    void RefrescaLineas() override;
    void PreparaColumnas() override;
    void CargaCliente() override;
    void RecalculaPreciosDivisa() override;
    void RecalculaUnidadesLineas() override;
    void CargaLineasReparacion() override;
    void CompruebaMinimos() override;
    void MuestraStockArticulo() override;
    void Congela() override;
    void DesCongela() override;

    CabeceraPedidosPantalla& Cabecera() { return *cabecera_; }
    LineasPedidosPantalla& Lineas() { return *lineas_; }

    // Pages and controls the other parts reach by name.
    QTabWidget* PPaginaPie = nullptr;
    QWidget *TabPartidas = nullptr, *TabServirPedido = nullptr,
            *TabEstadoPedido = nullptr, *TabNormal = nullptr, *TabAzulejo = nullptr, *PServirAzulejo = nullptr;
    TIBGridGet* BServirPedido = nullptr;
    QAction* MPendientesServir = nullptr;  // "Ver Pendientes Servir"
    QMenu* PMenuImprimir = nullptr;

signals:
    // The screen has laid itself out and opened its browse (first activation).
    void Activada();

protected:
    // Esc on the lines in browse: prints the document; a seam for the key tests.
    virtual void ImprimeDocumento();
    bool event(QEvent* e) override;

    // PantallaDocumento.
    bool TeclaEscape() override;
    void EscapeEnLineas() override { ImprimeDocumento(); }
    // A repair order tells the main window it closed.
    void AlCerrar() override;

private:
    void CreaControles();
    QWidget* CreaPaginaLineas();
    QWidget* CreaPie();
    void CreaAcciones();
    // Opens the browse on the column from the start number; an empty one opens on the last page.
    void AbreDocumentosDesde(const QString& columna, const QString& desde);
    void AbreLineas();
    // Posts the repair-order close to the main window.
    void AvisaCierreReparacion();
    void AbreVentanaAlbaranes();

    std::unique_ptr<CabeceraPedidosPantalla> cabecera_;
    std::unique_ptr<LineasPedidosPantalla> lineas_;
    bool activada_ = false;  // the form's tag: the first activation has run
    int congelado_ = 0;
};

// Puts the form into the form registry (RegistraTHPEDIDOSVENTAS in RegistroPedidos.h).
