// The article card "HARTICULOS": the current row of the shared articles dataset FArticulos, which
// the caller has put into insert or edit, with the article's stock row of the working period shown
// read-only beside the rates. The card never posts on its own: "Grabar" saves through
// ReglasArticulos, and exec() gives Accepted only after a save. A refused save keeps the card open
// with what was typed.
#pragma once

#include <QColor>
#include <QDialog>
#include <QList>
#include <QStringList>
#include <functional>
#include <memory>

#include "ClienteServidor/Facturacion/datamodules/modulos/PeticionBusqueda.h"

class FuenteDatos;
class QAction;
class QFrame;
class QImage;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;
class ReglasArticulos;
class TIBBoton;
class TIBDataGet;
class TIBDBComboGet;
class TIBGet;
class TIBGridGet;
class TIBMenuCombo;
class TIBPaginaControlGet;
struct TBuscar;
namespace fb {
class Transaction;
}

class THARTICULOS : public QDialog {
    Q_OBJECT
    // The map opener sets it by name.
    Q_PROPERTY(int Tag MEMBER Tag)
public:
    explicit THARTICULOS(QWidget* parent = nullptr);
    ~THARTICULOS() override;

    // Operations the openers call.
    // The stock figures of an article that does not exist yet: the marked fields show and write
    // nothing.
    Q_INVOKABLE void DesconectaCamposMarcados();
    void CargaIvas();
    // The article's picture into the picture page (only while nothing is being edited) or the
    // touch page's image; also run on every page change.
    Q_INVOKABLE void CargaFotografia();
    // The three long texts of the article into their memos (long-text page, nothing edited).
    Q_INVOKABLE void CargaPartidas();
    // The size prices of the article, and the process-menu command that first shows their page.
    Q_INVOKABLE void CargaPreciosTallas();
    Q_INVOKABLE void PreciosTallasExecute();
    // The stock by piece number and the FIFO stock layers of the article.
    Q_INVOKABLE void MuestraStockPiezas();
    Q_INVOKABLE void MuestraStockFifo();
    // The map of tabs, articles and child articles, with the remembered article selected.
    Q_INVOKABLE void CargaMapa();
    // The hairdresser variant: no restaurant fields, every touch article goes to the "kitchen".
    Q_INVOKABLE void OcultaCamposHosteleria();

    // Handlers, callable without the window on screen.
    void FormCreate();
    void FormActivate();  // runs once, at the first show unless called before
    bool FormKeyDown(int tecla, Qt::KeyboardModifiers shift = Qt::NoModifier);  // true: key taken
    void FormClose();
    void BOkClick();
    // The touch page's "Grabar": in map mode the card stays open, otherwise it closes with OK.
    void BGrabarClick();
    void TCodigoExit();
    // Leaving the bar code: its picture beside it, interleaved 2 of 5.
    void EBarrasExit();

    // Look-ups and field checks.
    // The generic search of the focused field; a field none serves looks the first supplier up.
    void BuscaCampo();
    void EFamiliaAlBuscar();
    // Enter in the alias and the production customer and format; false: refused, the field keeps
    // the focus.
    bool EAliasKeyDown();
    bool EClienteProKeyDown();
    bool EFormatoProKeyDown();
    // F3 in the first rate: the price without VAT and its class from the VAT price dialog.
    void ETarifa1KeyDown();

    // The modal windows, replaceable in tests: the generic search (the chosen row; nothing on a
    // cancel), the list search (the chosen value; empty: none) and the VAT price dialog.
    BuscadorGeneral BuscaGeneral;
    std::function<QString(TBuscar&)> BuscaLista;
    std::function<bool()> PrecioIva;
    // The picture file chosen (empty: none), the colour chosen (invalid: cancelled) and the
    // on-screen keyboard with its caption (the text typed; nothing when there is no keyboard).
    std::function<QString()> EligeFoto;
    std::function<QColor()> EligeColor;
    std::function<QString(const QString& titulo)> Teclado;

    // Picture commands: the picture page stores at once, the touch page at its save.
    void IFotoArticuloDblClick();
    void BBorraFotoClick();
    void BColoreraClick();
    void IArticuloTactilDblClick();
    void BSuprimeFotoClick();
    void BColorClick();

    // A new size-price row takes its key, the article and customer 1 before it is posted.
    void BPreciosTallasAntesValidarRegistro();

    // Touch page: tab and parent through the tab form, their clearing, the field help and Cerrar.
    void SBSolapasClick();
    void SpeedButton4Click();
    void SBArticuloPadreClick();
    void SpeedButton1Click();
    void SpeedButton3Click();
    // Ctrl+B in the parent: the article search from the code it had on entry.
    void TArticuloPadreBusca();
    void BAyudaClick();
    void BCancelarClick();
    // The header and text of the focused field's help; false for a field without one.
    static bool AyudaCampo(const QString& campo, QString& cabecera, QString& texto);

    // Map commands.
    void MuestraAnterior();
    void BSubeMapaClick();
    void BBajaMapaClick();
    void BAbreMapaClick();
    void BCierraMapaClick();
    void BNuevoMapaClick();
    void BNuevaRamaClick();
    void BBorraItemClick();
    void BCierraVentanaMapaClick();
    // An article of the map on the touch page, in edit.
    void EditaDesdeMapa(QTreeWidgetItem* nodo);
    // The level of a map node: 0 tab, 1 article, 2 child article.
    static int NivelMapa(const QTreeWidgetItem* nodo);

    void done(int resultado) override;

    // The opener's list kind (2 articles, 29 and 76 products, 64 long texts, 65 epigraphs).
    int TipoFichero = 2;
    // The form's tag: 0 normal, 1 map mode.
    int Tag = 0;
    // The denomination of the article last shown on the map.
    QString TextoNodo;

    // Header.
    QFrame* PanelArticulos = nullptr;
    TIBGet *ECodigo = nullptr, *EDenominacion = nullptr, *EBarras = nullptr, *EAlias = nullptr;
    QLabel* IBarras = nullptr;  // the bar code's picture
    TIBGet *EReferencia = nullptr, *ETipo = nullptr, *EFamilia = nullptr, *EAmpliacion = nullptr;
    TIBDBComboGet *CProducto = nullptr, *CTipoPro = nullptr;
    TIBGet* ENombreProveedor = nullptr;
    QLabel *LProducto = nullptr, *LNombreProveedor = nullptr;

    // Process menu and pages.
    TIBMenuCombo* MCArticulos = nullptr;
    QAction *TarifasStocks = nullptr, *Generales = nullptr, *Fin = nullptr, *BuscarGeneral = nullptr;
    QAction *Escandallos = nullptr, *AStockFifo = nullptr, *PreciosTallas = nullptr, *Partidas = nullptr;
    QAction *Epigrafes = nullptr, *Fotografia = nullptr;
    TIBPaginaControlGet* PArticulos = nullptr;
    QWidget *TStock = nullptr, *TGenerales = nullptr, *TFin = nullptr, *TabArticulosTactil = nullptr;
    QWidget *TFotografia = nullptr, *TabPreciosTallas = nullptr, *TabPartidas = nullptr, *TabPiezasNumero = nullptr;
    QWidget *TabIdiomas = nullptr, *TabMapa = nullptr, *TabStockFifo = nullptr;

    // Page "Tárifas y Stocks".
    QList<TIBGet*> ETarifas, EDtos, EPuntos, ETantos;  // 1 to 8
    TIBGet *ECanon = nullptr, *EPrecioPromocion = nullptr, *EComision = nullptr;
    TIBGet *EPrecioCoste = nullptr, *EDtoCoste = nullptr;
    TIBDBComboGet *CPromocion = nullptr, *CIva = nullptr, *CRetencion = nullptr, *CAplicaComision = nullptr;
    TIBGet *EUnidadesI = nullptr, *EPrecioI = nullptr, *EFechaAlta = nullptr;
    QList<TIBGet*> EStocks;  // the read-only figures of the period
    TIBBoton* BAvPag1 = nullptr;

    // Page "Generales".
    TIBGet *EProveedor1 = nullptr, *EProveedor2 = nullptr, *EProveedor3 = nullptr;
    TIBGet *EAlternativo1 = nullptr, *EAlternativo2 = nullptr, *EAlternativo3 = nullptr;
    TIBGet *ECompras = nullptr, *EVentas = nullptr;
    TIBGet *EUnidades = nullptr, *ENombreUnidades = nullptr, *EPeso = nullptr, *EEstadistica = nullptr;
    QLabel* LEstadistica = nullptr;
    TIBGet *EAduana = nullptr, *EUbicacion = nullptr, *EMetros = nullptr;
    TIBGet *EBarras1 = nullptr, *EBarras2 = nullptr;
    TIBGet *ECajasPalet = nullptr, *EUnidadesCaja = nullptr, *EPiezasCaja = nullptr;
    TIBGet *ECaducidad = nullptr, *ELote = nullptr;
    TIBGet *EObs1 = nullptr, *EObs2 = nullptr, *EObs3 = nullptr, *EObs4 = nullptr;
    TIBGet *EMinimos = nullptr, *EMaximos = nullptr, *ELimite = nullptr;
    TIBGet *EClientePro = nullptr, *EFormatoPro = nullptr;
    TIBGet *EFormato = nullptr, *EColor = nullptr, *ECalidad = nullptr;
    TIBDBComboGet *CObsoleto = nullptr, *CVisible = nullptr, *CStocka = nullptr, *CTarifaActiva = nullptr;
    TIBDBComboGet *CStockPiezas = nullptr, *CReposicion = nullptr, *CMarcadoCEE = nullptr, *CCaduca = nullptr;
    TIBDBComboGet* CSeccion = nullptr;
    TIBBoton *SBBuscar = nullptr, *BAvPag2 = nullptr;

    // Page "Fin".
    TIBBoton* BOk = nullptr;

    // Page "Articulos Tactil": what a touch article needs and its save.
    TIBGet *TCodigo = nullptr, *TDenominacion = nullptr;
    QList<TIBGet*> TTarifas;  // 1 to 4
    TIBDBComboGet *TIva = nullptr, *TVisible = nullptr, *TObsoleto = nullptr, *TCocina = nullptr;
    TIBDBComboGet *TCalidad = nullptr, *TOrdenPlato = nullptr, *TComplemento = nullptr, *TProducto = nullptr;
    TIBDBComboGet* TImpresora = nullptr;
    TIBGet *TReferencia = nullptr, *TSolapa = nullptr, *TSolapaAux = nullptr, *TArticuloPadre = nullptr;
    TIBGet *TAmpliacion = nullptr, *TActuales = nullptr;
    QLabel* IArticuloTactil = nullptr;  // the picture, stored as "FotoArtic"
    TIBBoton *BGrabar = nullptr, *BCancelar = nullptr, *BAyuda = nullptr, *BSuprimeFoto = nullptr, *BColor = nullptr;
    TIBBoton *SBSolapas = nullptr, *SpeedButton1 = nullptr, *SBArticuloPadre = nullptr, *SpeedButton3 = nullptr;
    TIBBoton* SpeedButton4 = nullptr;

    // Page "Fotografía".
    QLabel* IFotoArticulo = nullptr;
    TIBBoton *BBorraFoto = nullptr, *BColorera = nullptr;

    // Page "Partidas": the long texts and the price, factor and visibility of optional items.
    TIBGet* EPrecioVenta = nullptr;
    TIBDBComboGet *CFactorMultiplicador = nullptr, *PVisible = nullptr;
    QTabWidget* PPartidas = nullptr;
    QPlainTextEdit *MArticulo = nullptr, *MArticuloIngles = nullptr, *MArticuloFrances = nullptr;
    TIBBoton *BTraduccion = nullptr, *BAvPag3 = nullptr;

    // Page "Idiomas".
    TIBGet *EDenIngles = nullptr, *EDenFrances = nullptr;
    TIBBoton* BAvPag4 = nullptr;

    // Page "PreciosTallas", and the two stock views on their procedures.
    TIBGridGet *BPreciosTallas = nullptr, *BPiezasNumero = nullptr, *BStockFifo = nullptr;
    TIBBoton *BAvPag5 = nullptr, *BVolver = nullptr;
    QLineEdit *FUnidades = nullptr, *FImporte = nullptr;
    TIBDataGet *XStockPiezas = nullptr, *XStockFifo = nullptr;

    // Page "Mapa".
    QTreeWidget* TMapa = nullptr;
    QLineEdit* EAnterior = nullptr;
    TIBBoton *BSubeMapa = nullptr, *BBajaMapa = nullptr, *BAbreMapa = nullptr, *BCierraMapa = nullptr;
    TIBBoton *BNuevoMapa = nullptr, *BNuevaRama = nullptr, *BBorraItem = nullptr, *BCierraVentanaMapa = nullptr;

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* e) override;

private:
    void CreaControles();
    QWidget* CreaPanel();
    QWidget* CreaStock();
    QWidget* CreaGenerales();
    QWidget* CreaFin();
    QWidget* CreaTactil();
    QWidget* CreaFotografia();
    QWidget* CreaPartidas();
    QWidget* CreaIdiomas();
    QWidget* CreaPreciosTallas();
    QWidget* CreaPiezasNumero();
    QWidget* CreaStockFifo();
    QWidget* CreaMapa();
    void ConectaPaginas();
    // Insert and edit set-up of the activation, also for the rows the map starts.
    void PrimerosElementos();  // lists with nothing chosen start on their first item
    void DefectosAlta();
    void DefectosEdicion();
    // The marked fields bound again (an article of the map edited after a new one).
    void ConectaCamposMarcados();
    // The current article's code; empty when there is none.
    QString CodigoActual() const;
    // A column of the row being inserted or edited.
    void PonValor(const QString& columna, const QString& valor);
    // The tab form (tag 0 tab, 1 article) on the text; true when something was chosen.
    bool EligeSolapa(int tag, const QString& texto, const QString& situaArticulo);
    // The row the map's new commands fill: a new one unless one is being inserted.
    bool PreparaAltaMapa();
    void FinAltaMapa();
    // Shows a picture in a picture control; a null image empties it.
    static void PonImagen(QLabel* control, const QImage& imagen);
    // The "Av.Pag." button of a page.
    static TIBBoton* BotonAvance(QWidget* padre, const char* nombre);
    void VuelveAlMapa();
    void ConectaCampos();
    void EnlazaStocks();
    void ConectaBusquedas();
    // A look-up's result into the field's column (or its text when nothing is being edited).
    void PonCampo(TIBGet* campo, const QString& valor);
    void PonColumna(const QString& columna, const QString& valor);

    TIBGet* Campo(QWidget* padre, const QString& nombre, const QString& campo, FuenteDatos* fuente = nullptr,
                  bool soloLectura = false);
    TIBDBComboGet* Lista(QWidget* padre, const char* nombre, const char* campo, const QStringList& items);
    // Marked fields: the stock figures DesconectaCamposMarcados detaches.
    TIBGet* Marcado(TIBGet* campo);

    TIBDataGet& Articulos() const;
    bool Editando() const;
    void Pagina(QWidget* pagina, QWidget* foco);
    void Escape();
    // The save of the rules; false: refused (told), the card stays as it is.
    bool Graba();
    // The focus on the field a refused save points at.
    void FocoRechazo(bool tactil);

    FuenteDatos *SArticulos = nullptr, *SStocks = nullptr;
    QList<TIBGet*> marcados_;
    FuenteDatos *SPreciosTallas = nullptr, *SStockPiezas = nullptr, *SStockFifo = nullptr;
    fb::Transaction* TRXArticulos = nullptr;
    bool desconectados_ = false;
    bool fotoTactilPendiente_ = false;  // a touch picture chosen and not saved yet
    bool claveTalla_ = true;            // the new size-price row has its key
    std::unique_ptr<ReglasArticulos> reglas_;
    bool activada_ = false;
    bool cerrada_ = false;
};

// Puts the form in the form registry under "THARTICULOS".
void RegistraTHARTICULOS();
