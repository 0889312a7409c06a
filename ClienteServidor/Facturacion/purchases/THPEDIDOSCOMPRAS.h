// The purchase-order screen: orders and quotes sent to suppliers (one header table, an order when
// Pedido is filled, a quote when only Presupuesto is), the current one's lines below, its extra
// data and the partial-serve page. Every read and save goes through the purchase-order service in
// negocio; the form only gathers what was typed and shows what the service answers.
#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "ClienteServidor/Facturacion/datamodules/modulos/PeticionBusqueda.h"
#include "ClienteServidor/Facturacion/negocio/compras/LineasPedidosCompras.h"
#include "ClienteServidor/Facturacion/negocio/compras/PedidosCompras.h"

class QComboBox;
class QLabel;
class QKeyEvent;
class QLineEdit;
class QStackedWidget;
class QTableWidget;
class QToolButton;
class TIBMenuCombo;
class TIBNavegador;

class THPEDIDOSCOMPRAS : public QWidget {
    Q_OBJECT
public:
    explicit THPEDIDOSCOMPRAS(QWidget* parent = nullptr);
    ~THPEDIDOSCOMPRAS() override;

    // ---- Frame, list, navigation, search, filter, layouts, state box (THPEDIDOSCOMPRAS.cpp)
    TIBMenuCombo* MCPedidosCompras = nullptr;
    TIBNavegador* NDocumentos = nullptr;
    QTableWidget *BCabPedidosCompras = nullptr, *BLinPedidosCompras = nullptr;
    // The pages under the header grid, tabs hidden: "Lineas", "Datos Extra", "Servir Pedido".
    QStackedWidget* PLineas = nullptr;
    QWidget *TLineas = nullptr, *TExtra = nullptr, *TServir = nullptr;
    QComboBox* CEstadoDocumento = nullptr;
    // Where the list starts (the search, the filter's undo, serving and printing set them).
    QString PedidoLocalizar, PresupuestoLocalizar;
    // The header list by order number, or by quote number, positioned from the fields above.
    void CargaPedidos();
    void CargaPresupuestos();
    // The current header's key (0: none, or the row for a new one) and its order and quote
    // numbers as they stood when editing began.
    double DocumentoActual() const;
    QString PedidoActual, PresupuestoActual;
    // The process menu's entries, in their order; each runs the action of the same text.
    static const QStringList& EntradasMenu();
    void VerLineas();
    void AAjustarParrila();
    // Handlers, callable without the window on screen.
    bool FormKeyDown(int Tecla);
    bool FormClose();

    QLabel* Etiqueta = nullptr;
    QToolButton *SBInsertar = nullptr, *SPFiltrar = nullptr, *SBServirPedidoParcial = nullptr;
    // The article panel under the lines (the line entry fills it) and the totals footer, hidden.
    QWidget *PNombreArticulos = nullptr, *PPie = nullptr;
    QLineEdit *ENombreArticulo = nullptr, *ELineasTexto = nullptr, *EServir = nullptr, *ERecibir = nullptr;
    QLabel *CTIva1 = nullptr, *CTIva2 = nullptr, *CTIva3 = nullptr;
    // The grids' columns, by field name (upper case), in their designed order.
    static const QStringList& CamposCabecera();
    static const QStringList& CamposLineas();
    int ColumnaCabecera(const QString& Campo) const;
    int ColumnaLinea(const QString& Campo) const;
    // The current header as read (a new one: empty, Documento 0), and whether it is typed in.
    const TCabeceraPedidoCompras& CabeceraActual() const;
    bool CabeceraPendiente() const { return cabeceraPendiente_; }
    // The list shows a filter's result: read-only until the filter is undone.
    bool Filtrado() const { return filtrado_; }
    // Set by the line entry while a line is typed; the frame's Escape drops it through
    // CargaLineas. BorraLinea: the line entry's delete of the current line.
    bool LineaPendiente = false;
    std::function<void()> BorraLinea;
    // The option-driven columns and the first layout of the grids.
    void AplicaOpcionesColumnas();
    // Navigator events, on the grid with the focus.
    void NDocumentosAlPrimero();
    void NDocumentosAlAnterior();
    void NDocumentosAlSiguiente();
    void NDocumentosAlUltimo();
    void NDocumentosAlInsertar();
    void NDocumentosAlEditar();
    void NDocumentosAlBorrar();
    void NDocumentosAlBuscar();
    void NDocumentosAlFiltrar();
    void NDocumentosAlDesHacerFiltro();
    // The state box follows the current header: "Servido" ticked when it is served.
    void PintaEstadoDocumento();
    // The document search (tests replace it).
    BuscadorGeneral BuscaDocumento;
    // The filter's dialog run (tests replace it): the documents it found, or nothing when it
    // was closed with "Cerrar" (PedidoLocalizar then holds where the list starts again).
    std::function<std::optional<std::vector<double>>(QString& PedidoLocalizar)> FiltraPedidos;
    // ---- end frame

    // ---- Header entry (THPEDIDOSCOMPRASCabecera.cpp)
    // The header row being typed saved through the service; false: refused or failed, with its
    // box shown and the typing kept.
    bool GrabaCabeceraActual();
    // The column checks of the header grid, with the typed text; false: refused, its box shown.
    // Each may rewrite the cell (a number drawn from its series, a code from the search).
    bool ValidaCampoCabecera(const QString& Campo);
    // The unknown supplier given a card (tests replace it); true when the card saved it.
    std::function<bool(qint32 Codigo)> AltaProveedor;
    // The current supplier's tariff and print format, kept with its data.
    qint32 TarifaProveedor = 0, FormatoProveedor = 1;
    // ---- end header

    // ---- Line entry (THPEDIDOSCOMPRASLineas.cpp)
    // The current header's lines read again and shown (the frame calls it on each header move).
    void CargaLineas();
    bool GrabaLineaActual();
    void AInsertaLineas();
    // The current line's article: pending to serve and to receive in the panel.
    void MuestraStockArticulo();
    // The column check of a typed cell of the line grid (Campo as in CamposLineas); false: refused
    // with its box shown, the typing kept in the cell. The grid runs it when a cell is committed.
    bool ValidaCampoLinea(int Fila, const QString& Campo);
    // The current line deleted after the question; false: declined or refused.
    bool BorraLineaActual();
    // The line of a grid row as the checks left it (nothing for a row out of range).
    const TLineaPedidoCompras* LineaDeFila(int Fila) const;
    // The article search (kind 2, or the multi-code one, kind 45, for the line's other codes) and
    // the cost-centre search (kind 20); tests replace it.
    BuscadorGeneral BuscaLinea;
    // The price windows a line opens: the article's purchase history (price and discount) and the
    // texts of earlier order lines (price, discount and text). False: cancelled. Tests replace them.
    std::function<bool(const QString& Articulo, double& Precio, double& Descuento)> PrecioHistorico;
    std::function<bool(const QString& Articulo, double& Precio, double& Descuento, QString& Texto)> TextoHistorico;
    // The compound-code search of tile firms ("AzulejoCC"): true when a code was chosen, left in
    // the module's CodigoBusqueda. Tests replace it.
    std::function<bool()> BuscaCompuesto;
    // The line grid gets the focus: the header's supplier read again and the lines repainted.
    void BLinPedidosComprasEnter();
    // Ctrl+B on the article of a line being typed: the article search, its code checked as typed.
    void BuscaArticuloLinea();
    // ---- end lines

    // ---- Copying and pasting lines (THPEDIDOSCOMPRASPegar.cpp)
    // Ctrl+C on the line grid: the selected saved lines kept; Ctrl+V: they are added at the end of
    // the current order or quote, each with a key of its own, all or none. False: nothing pasted.
    void CopiaLineas();
    bool PegaLineas();
    // The two keys on the line grid, whose rows may then be selected together.
    void PreparaPortapapeles();
    std::vector<TLineaPedidoCompras> LineasCopiadas;
    // ---- end copying

    // ---- Serving into goods receipts (THPEDIDOSCOMPRASServir.cpp)
    void ConvertirAlbaran();
    void ServirPedido();
    void ServirLineaALinea();
    void SBServirPedidoParcialClick();
    // The serve page's grid (article, name, to serve, pending, ordered) and the panel of its
    // current line's tile data, shown with "AzulejoCC". Made when the page is first shown.
    QTableWidget* BServirPedido = nullptr;
    QWidget* PServirAzulejo = nullptr;
    QLabel* LServirAzulejo = nullptr;
    static const QStringList& CamposServir();
    int ColumnaServir(const QString& Campo) const;
    // The serve grid's handlers, callable without the window on screen. A typed quantity to serve
    // is checked and saved at once; false: refused with its box, nothing saved.
    bool BServirPedidoAlValidarCampo(int Fila, const QString& Texto);
    // A line enters edit: the cursor on the quantity to serve, everything pending proposed when
    // nothing is marked yet.
    void BServirPedidoDespuesEditar(int Fila);
    void BServirPedidoTitleClick(int Columna);
    // Runs the serving window, a dialog prepared by the caller (tests replace it): its result.
    std::function<int(QWidget& Ventana)> EjecutaServir;
    // ---- end serving

    // ---- Printing and totals (THPEDIDOSCOMPRASImpresion.cpp)
    void ImprimeDocumento();
    // The current document's totals per VAT class worked out and stored, the list read again on
    // it and, for an order, its total shown. False when it failed (its box shown).
    bool RecalculaTotales();
    // ---- end printing

    // ---- List to order and side windows (THPEDIDOSCOMPRASVentanas.cpp)
    void AListadoParaPedir();
    void ExtrasCabeceras();
    void Observaciones();
    void ExtractoProveedor();
    void ExtractoArticulo();
    void ExtractoArticuloProveedor();
    void Recogida();
    // Fills the "Datos Extra" page from the current order (ExtrasCabeceras shows it first).
    void MuestraDatosExtra();
    // ---- end side windows

protected:
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    // ---- frame: private state
    bool eventFilter(QObject* Objeto, QEvent* e) override;
    void PreparaRejilla(QTableWidget* t, const QStringList& Titulos);
    void CreaNavegador();
    void CreaMenuProcesos();
    void CargaLista(const std::vector<TCabeceraPedidoCompras>& Cabeceras, bool AlFinal, double Documento = 0);
    void CabeceraMovida(int Fila);
    void MuestraCabecera(int Fila, const TCabeceraPedidoCompras& c);
    QTableWidget* RejillaActiva() const;
    void CargaParrillas();
    std::vector<TCabeceraPedidoCompras> cabeceras_;  // by row of BCabPedidosCompras
    bool cargando_ = false, filtrado_ = false, cabeceraPendiente_ = false;
    int filaCabecera_ = -1, filaCabeceraTecleada_ = -1;
    bool porPresupuesto_ = false;  // the list is by quote number
    bool almacenFijo_ = false;     // several warehouses, the user's not the first: shown, not typed
    // ---- end frame: private state

    // ---- header: private state
    QString Celda(int Fila, const QString& Campo) const;
    void PonCeldaCabecera(int Fila, const QString& Campo, const QString& Valor);
    TColumnasProveedorPedido ColumnasVisibles() const;
    // ---- end header: private state

    // ---- lines: private state
    std::vector<TLineaPedidoCompras> lineas_;  // by row of BLinPedidosCompras; the last a new one
    double documentoLineas_ = 0;               // the header whose lines show
    int filaLineaTecleada_ = -1;
    bool cargandoLineas_ = false, lineasConectadas_ = false;
    // The row whose article was refused: saving it asks again.
    int filaArticuloRechazado_ = -1;
    QString articuloAnterior_;  // the article the typed row had
    // The article last loaded for the line typed: its factors, tariffs and cost discount.
    std::optional<TArticuloPedidoCompras> articuloLinea_;
    // The key of the line a row inserted in the middle goes before (0: none).
    double insertaAntes_ = 0;
    void ConectaLineas();
    void FilaLineaVacia(int Fila, bool Nueva);
    QString CeldaLinea(int Fila, const QString& Campo) const;
    // The row's cells from its line; with Antes, only those the checks changed and the one typed.
    void MuestraLinea(int Fila, const TLineaPedidoCompras* Antes = nullptr, const QString& Tecleado = {});
    bool LeeCeldaLinea(int Fila, const QString& Campo);
    bool ValidaArticuloLinea(int Fila);
    bool CargaDatosArticulo(int Fila, const QString& Codigo);
    bool AltaArticuloLinea(QString& Codigo);
    const TArticuloPedidoCompras* ArticuloDeLinea(const TLineaPedidoCompras& l);
    void PrecioDesdeExtracto(int Fila);
    void TextoLinea(int Fila);
    void MuestraColumnaTexto(bool Mostrar);
    bool EsPresupuestoLineas() const;
    // The empty code's search: the compound one for tile firms, else the article search.
    bool BuscaArticulo(QString& Codigo);
    // The current header's supplier tariff and print format read again.
    void CargaDatosProveedor();
    // A typed digit on a new line's code completed from the articles; true: the key is used.
    bool CompletaArticulo(int Fila, QLineEdit& Editor, QChar Tecla);
    // A text line (no units) on the "ColorLC" background, black; the others as the grid draws.
    void PintaLinea(int Fila);
    // ---- end lines: private state

    // ---- serving: private state
    void CreaPaginaServir();
    void CargaServir();
    void MuestraAzulejo(int Fila);
    int ServirModal(const char* Prepara);
    struct LineaServir;
    std::vector<std::shared_ptr<LineaServir>> servir_;  // by row of BServirPedido
    int ordenServir_ = 0;  // 0 by key, 1 by name, 2 by article
    bool cargandoServir_ = false;
    // ---- end serving: private state

    // ---- printing: private state
    // ---- end printing: private state

    // ---- side windows: private state
    void CreaPaginaExtra();
    void Extracto(const QString& Titulo, bool Proveedor, bool Articulo);
    // Neither the header nor a line is being typed.
    bool NavegandoVentanas() const;
    // The current line, nothing without one.
    const TLineaPedidoCompras* LineaActualVentanas() const;
    // ---- end side windows: private state
};
