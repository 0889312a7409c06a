// The goods-receipt screen: the period's purchase documents in the header grid, the current one's
// lines below and its totals in the footer, in one of three modes (documents, expenses,
// measurements) fixed when the menu creates it. Every read and save goes through
// DocumentosCompras; the form only gathers what was typed and shows what the service answers.
#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "ClienteServidor/Facturacion/datamodules/modulos/PeticionBusqueda.h"
#include "ClienteServidor/Facturacion/negocio/compras/ColumnasCompras.h"
#include "ClienteServidor/Facturacion/negocio/compras/DocumentosCompras.h"

class QComboBox;
class QGridLayout;
class QKeyEvent;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QStackedWidget;
class QTableWidget;
class QToolButton;
class TIBMenuCombo;
class TIBNavegador;
struct TResultadoFiltroEntradas;
class ImpresionEntradasCompras;

class THALBARANESENTRADAS : public QWidget {
    Q_OBJECT
    // The menu sets it when it creates the form; it stands for the form's ModoPantalla.
    Q_PROPERTY(int TipoDocumento READ TipoDocumento WRITE setTipoDocumento)
public:
    explicit THALBARANESENTRADAS(QWidget* parent = nullptr);
    ~THALBARANESENTRADAS() override;

    QLabel* Etiqueta;
    QHBoxLayout* BarraSuperior;  // the navigator's row: label, buttons, state combo, process menu
    TIBMenuCombo* MCAlbaranesEntradas;
    QTableWidget *BCabCompras, *BLinCompras;
    // The pages under the header grid, their tabs hidden: lines, extra data, receipts, rabbit farm.
    QStackedWidget* PLineas;
    QWidget *TLineas, *TExtra, *TRecibos, *TabCunicultor;
    QWidget* PPie;
    QLineEdit *CImportes, *CBases, *CIvas, *CRecargos, *CRetencion, *CPortes, *CACuenta, *CTotalDocumento, *CLiquido;
    // The discounts, the bases, quotas and surcharges by VAT class (0 exempt) and the currency amount.
    QLineEdit *CDescuentoGeneral, *CDescuentoProntoPago, *CImporteDisiva;
    QLineEdit *CBase[5], *CIva[4], *CRecargo[4];
    QLabel* CTIva[5];  // the classes' rates: "Iva Exento", "21 ó 18 %", ...
    // The article panel under the lines: the current line's article name and text, its stock and
    // maximum in the header's warehouse.
    QWidget* PNombreArticulos;
    QLineEdit *EDenominacion, *ELineasTexto, *EActuales, *EMaximos;
    QLabel *LActuales, *LMaximos;

    ColumnasCompras::Modo ModoPantalla = ColumnasCompras::Modo::Documentos;
    int TipoDocumento() const { return int(ModoPantalla); }
    void setTipoDocumento(int Modo);

    // The grids' columns, by field name, in the order they show.
    static const QStringList& CamposCabecera();
    static const QStringList& CamposLineas();
    int ColumnaCabecera(const QString& Campo) const;
    int ColumnaLinea(const QString& Campo) const;

    // The column layout of the mode under the company's purchase options.
    Q_INVOKABLE void AjustaPantalla();
    void AplicaDiseno(const ColumnasCompras::TDisenoColumnas& d);

    // The period's documents read again; the document with that key (or the first) made current.
    void CargaDocumentos(double Documento = 0);
    // The current header's lines and totals shown.
    void CargaLineas();
    double DocumentoActual() const;

    // The row of the grid being typed saved through the service; false: refused or failed, with
    // its box shown and the typing kept.
    bool GrabaCabeceraActual();
    bool GrabaLineaActual();

    // Handlers, callable without the window on screen.
    bool FormKeyDown(int Tecla);
    // False: the form stays open. Typing not saved is saved or dropped after the question.
    bool FormClose();
    bool TrabajoPendiente() const { return cabeceraPendiente_ || lineaPendiente_; }

    // ---- Keys of the grids (THALBARANESENTRADASTeclas.cpp)
    // The header grid's keys, as every document header takes them, on the row for a new header, a
    // row typed in, or (EnEdicion) one whose cell was open: Enter or + goes to the next column and
    // on the last one saves the row; Tab goes back a column; End, Down or Up save a typed row.
    // True: key taken.
    bool TeclaCabecera(int Tecla, bool EnEdicion = false);
    // Esc with a row typed in that grid: asks save, drop or stay, and does it. False: nothing typed.
    bool EscapeTecleado(bool EnLineas);
    // A run has changed these purchase documents: those on screen are read again, unless
    // something is being typed. True: the list was read again.
    bool DocumentosCambiados(const std::vector<double>& Documentos);
    // ---- end keys

    // The input box of the menu's actions ("Ajustar Importe", the promotion's percentage), with
    // Valor as proposed and then as typed; false: cancelled. Tests answer through PideTexto.
    bool PreguntaTexto(const QString& Titulo, const QString& Pregunta, QString& Valor);
    std::function<bool(const QString& Titulo, const QString& Pregunta, QString& Valor)> PideTexto;

    // The process menu's entries, in their order; each runs the action of the same text.
    static const QStringList& EntradasMenu();

    // ---- List, navigation, search, extra data (THALBARANESENTRADASNavegacion.cpp)
    void VerLineas();
    void ExtrasCabecera();
    void ExtrasFormaPago();
    void VerPunteroLinea();
    void CreaPaginaExtra();
    TIBNavegador* NDocumentos;
    QToolButton *SpeedButton1, *SPFotografia;  // filter, photo of the line's article
    // Where the list starts: from the entry number, or, with it empty, from the delivery-note
    // number; both empty: the whole period in entry order, on its last document.
    QString EntradaLocalizar, AlbaranLocalizar;
    // The list by delivery note from AlbaranLocalizar (its last document when that is empty).
    void CargaDocumentosAlbaran();
    // The navigator's events: on the grid with the focus, when it is not being typed in.
    void NDocumentosAlPrimero();
    void NDocumentosAlAnterior();
    void NDocumentosAlSiguiente();
    void NDocumentosAlUltimo();
    void NDocumentosAlEditar();
    void NDocumentosAlInsertar();
    void NDocumentosAlBuscar();
    void NDocumentosAlFiltrar();
    void NDocumentosAlDesHacerFiltro();
    // What the filter window answered: accepted, its documents read-only (on the one picked);
    // cancelled, the normal list from the numbers it left.
    void TomaFiltro(bool Aceptado, const TResultadoFiltroEntradas& Filtro);
    bool Filtrado() const { return filtrado_; }
    void CargaDatosExtra();
    void SPFotografiaClick();
    // The document search (tests replace it).
    BuscadorGeneral BuscaDocumento;
    // The period's accounting is closed (read at creation).
    bool ContabilidadCerrada = false;
    // The unit names offered for a line's Factor column: the designed ones and "FactoresCC".
    QStringList FactoresLinea;
    // The unknown supplier or article given a card; true when the card saved it (the code, for
    // an article, may have changed to the one saved).
    bool AltaProveedor(qint32 Codigo);
    bool AltaArticulo(QString& Codigo);
    // ---- end navigation

    // ---- State marks, guards, un-posting, paid marks, recalculation (THALBARANESENTRADASEstado.cpp)
    void EstadoDocumento();
    void DesContabilizaEntrada();
    void MarcarComoPagada();
    void ListaEntradasPendientesMarcaPagada();
    void ARecalculaTotales();
    void AjustarImporte();
    void AjusteIva188();
    void AjusteIva2110();
    void CreaEstadoDocumento();
    // Whether the current document may be changed (a header, or a line when Linea); false: refused
    // with its box shown.
    bool PermiteEdicion(bool Linea);
    bool PermiteBorrado();
    // The navigator's delete: the current line, or the header when the header grid has the focus.
    void BorraDocumentoActual();
    // The state combo and marks repainted for the current document: read again, or from the
    // totals row just read with it.
    void PintaEstadoDocumento();
    void PintaEstadoDocumento(const TTotalesCompras& Totales);
    // "Estado Documento", "Listado", "Cerrado", "Contabilizado", "Cobrado": each mark an entry's
    // Qt::UserRole value, "Si" or "No" (none on the first).
    QComboBox* CEstadoDocumento = nullptr;
    // Asks to reopen the current closed entry and reopens it; false: declined, or refused by the
    // database (payments made) with its box shown.
    bool PreguntaAbrirFactura();
    // Unset, the real dialog: the output choice of the unpaid entries' listing (false: cancelled).
    // Tests answer through it.
    std::function<bool(class IBQReportGet&)> EligeSalida;
    // ---- end state

    // ---- Printing and receipts (THALBARANESENTRADASImpresion.cpp)
    // The grouped totals of an entry of several headers shown while its box is up; false when
    // there is no document to print.
    bool CompruebaEntradaAgrupada();
    // The current document printed with its design; the marks follow only a print that went out.
    void ImprimeDocumento();
    void CreaPaginaRecibos();
    // The entry's receipts on the page TRecibos (only while nothing is being typed).
    void CargaRecibosEntrada();
    QTableWidget* BRecibos = nullptr;
    // The printer of the screen's documents (made at the first print).
    ImpresionEntradasCompras* Impresion();
    // ---- end printing

    // ---- Statements, labels, promotions, warehouse exits, layouts (THALBARANESENTRADASHerramientas.cpp)
    void SalidaAlmacenFactura();
    void SalidaAlmacen();
    void ExtractoProveedor();
    void ExtractoArticulo();
    void ExtractoProveedoryArticulo();
    void ListaMarcasStock();
    void ListarEtiquetas();
    void Listar1Etiqueta();
    void AplicarPromocion();
    void RetiraPromocion();
    void RedimensionarParrilla();
    // The screen fit's part of the panels: the article and footer panels' controls moved by
    // (screen width - 800) / 2, on the first call only. Without a width, the screen's.
    void AjustaPaneles();
    void AjustaPaneles(int AnchoPantalla);
    // ---- end tools

    // ---- Rabbit farm (THALBARANESENTRADASCunicultor.cpp)
    Q_INVOKABLE void ModoCunicultor();
    void CreaPaginaCunicultor();
    // The page on TabCunicultor, with the weighing record of the current document.
    class PaginaCunicultor* PaginaConejos() const { return paginaCunicultor_; }
    // ---- end rabbit farm

    // ---- Second-shop transfer (THALBARANESENTRADASTraspase.cpp)
    // With "DiscoCV": the lines' units of the main and second shop shown and the process menu's
    // entry; again on a later set-up, nothing more.
    void PreparaTraspaseTienda();
    // The current receipt's second-shop units as one transfer from warehouse 1 to 2, printed.
    void TraspaseTienda();
    static const QString kMenuTraspase;
    // The transfer dialog's last answers; unset, the real dialog runs modally (tests answer).
    std::shared_ptr<struct TDatosPedidoDisco> DatosTraspase;
    std::function<int(class THDATOSPEDIDODISCO&)> EjecutaDatosTraspase;
    // ---- end

protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* Objeto, QEvent* e) override;

private:
    void PreparaRejilla(QTableWidget* t, const QStringList& Titulos);
    void FilaVacia(QTableWidget* t);
    QString Celda(const QTableWidget* t, int Fila, int Columna) const;
    void PonCelda(QTableWidget* t, int Fila, const QStringList& Campos, const char* Campo, const QString& Valor);
    void MuestraTotales(const TTotalesCompras& t, const TCabeceraCompras& c);
    void CabeceraCambiada(int Fila);
    void LineaCambiada(int Fila);
    // Whether the cell's text differs from what the load put there (a new row: anything typed).
    bool Tecleada(const QTableWidget* t, int Fila, int Columna) const;
    // The article panel (THALBARANESENTRADASArticulo.cpp).
    QWidget* CreaPanelArticulo();
    void PreparaPanelArticulo(bool ReferenciaCliente);
    void MuestraArticulo(int Fila);
    // The quantities of the line typed in row Fila converted by its article's factors.
    bool ConvierteCantidades(TLineaCompras& l, int Fila, bool Insertando);
    // The supplier's delivery-note costs in the utilities window, on the current document; the
    // list is read again afterwards from its entry.
    void AbreCostesProveedor();

    std::vector<TCabeceraCompras> cabeceras_;  // by row of BCabCompras
    std::vector<TLineaCompras> lineas_;        // by row of BLinCompras
    QString periodo_;
    bool cargando_ = false;
    bool cabeceraPendiente_ = false, lineaPendiente_ = false;
    int filaCabecera_ = -1;       // the header whose lines show
    double documentoLineas_ = 0;  // its key
    int filaCabeceraTecleada_ = -1, filaLineaTecleada_ = -1;

    void CreaMenuProcesos();

    // ---- keys: private state
    // The cell editor open in the grid, or null.
    QWidget* EditorAbierto(const QTableWidget* t) const;
    // The open editor's text put into its cell and the editor closed; Revierte drops it instead.
    void CierraEditor(QTableWidget* t, bool Revierte = false);
    bool TeclaEditor(QTableWidget* t, QKeyEvent* k);
    // The visible header column after (or before) this one; -1 when there is none.
    int ColumnaCabeceraTras(int Columna, int Paso) const;
    // A click moved off a typed header row: it is saved after the click, or the typing stays.
    void SaleCabeceraTecleada();
    bool saliendoCabecera_ = false;
    // ---- end keys: private state

    // ---- navigation: private state
    void keyPressEvent(QKeyEvent* e) override;
    void CreaNavegador();
    void CargaLista(const std::vector<double>& Documentos, double Documento, bool AlFinal);
    void CargaDesde(bool PorEntrada, const QString& Desde, double Documento);
    void PreparaPie(QGridLayout* Pie, int Fila);
    void CargaParrillas();
    QTableWidget* RejillaActiva() const;
    bool filtrado_ = false;
    // ---- end navigation: private state

    // ---- state: private state
    // The header shown (a copy: a reload replaces the rows), empty on the row for a new one.
    TCabeceraCompras CabeceraMostrada() const;
    // The guard's answer followed (Accion of EdicionEntradasCompras): true when the change goes on.
    bool SigueGuarda(int Accion, const QString& Mensaje, bool Aviso, const TCabeceraCompras& c);
    // Before the document as a whole is reworked (totals, rates, adjustment).
    bool PermiteDocumento(const TCabeceraCompras& c);
    // Refused (box shown): true. Reabrir: the entry must be reopened before deleting.
    bool RechazaBorrado(const TCabeceraCompras& c, bool& Reabrir);
    bool AbreFactura(const TCabeceraCompras& c);
    // ---- end state: private state

    // ---- printing: private state
    std::shared_ptr<ImpresionEntradasCompras> impresion_;  // shared: its deleter lives with the printer's code
    // ---- end printing: private state

    // ---- tools: private state
    bool panelesAjustados_ = false;  // the form's tag of the screen fit
    void ListaEtiquetasEntrada(bool UnaPorLinea);
    void Extracto(const QString& Titulo, bool Proveedor, bool Articulo);
    void SalidaAlmacenDocumento(bool Albaranes);
    void MarcaPromocion(bool Activa);
    // ---- end tools: private state

    // ---- rabbit farm: private state
    PaginaCunicultor* paginaCunicultor_ = nullptr;
    bool modoCunicultor_ = false;
    // The page follows the current header, saving what was typed for the one it leaves.
    void SigueDocumentoCunicultor();
    // ---- end rabbit farm: private state
};
