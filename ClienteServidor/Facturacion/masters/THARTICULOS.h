// The article card "HARTICULOS": the current row of the shared articles dataset FArticulos, which
// the caller has put into insert or edit, with the article's stock row of the working period shown
// read-only beside the rates. The card never posts on its own: "Grabar" saves through
// ReglasArticulos, and exec() gives Accepted only after a save. A refused save keeps the card open
// with what was typed.
#pragma once

#include <QDialog>
#include <QList>
#include <QStringList>
#include <functional>
#include <memory>

class FuenteDatos;
class QAction;
class QFrame;
class QLabel;
class ReglasArticulos;
class TIBBoton;
class TIBDataGet;
class TIBDBComboGet;
class TIBGet;
class TIBMenuCombo;
class TIBPaginaControlGet;
struct TBuscar;

class THARTICULOS : public QDialog {
    Q_OBJECT
public:
    explicit THARTICULOS(QWidget* parent = nullptr);
    ~THARTICULOS() override;

    // Operations the openers call.
    // The stock figures of an article that does not exist yet: the marked fields show and write
    // nothing.
    Q_INVOKABLE void DesconectaCamposMarcados();
    void CargaIvas();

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

    // The modal windows, replaceable in tests: the generic search of DMFactu's TipoBusqueda (1
    // chosen), the list search (the chosen value; empty: none) and the VAT price dialog.
    std::function<int()> BuscaGeneral;
    std::function<QString(TBuscar&)> BuscaLista;
    std::function<bool()> PrecioIva;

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
    TIBPaginaControlGet* PArticulos = nullptr;
    QWidget *TStock = nullptr, *TGenerales = nullptr, *TFin = nullptr, *TabArticulosTactil = nullptr;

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
    QLabel* IArticuloTactil = nullptr;  // the picture, stored as "FotoArtic"
    TIBBoton* BGrabar = nullptr;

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
    std::unique_ptr<ReglasArticulos> reglas_;
    bool activada_ = false;
    bool cerrada_ = false;
};

// Puts the form in the form registry under "THARTICULOS".
void RegistraTHARTICULOS();
