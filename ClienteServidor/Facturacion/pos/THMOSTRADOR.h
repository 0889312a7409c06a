// The counter-sale screen "Ventas Mostrador" on a keyboard station: the open ticket's lines typed
// or scanned into the line grid and priced by the till's rules, the totals by VAT class, the
// clock, the cash accounts of a scale counter, and the keys of the counter. The reads and writes
// are the open-ticket services'; the charge, the printing and the ticket lists are other windows,
// opened through the form registry.
#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <vector>

#include "ClienteServidor/Facturacion/negocio/LineaTicket.h"
#include "ClienteServidor/Facturacion/negocio/PaginasTactiles.h"
#include "ClienteServidor/Facturacion/negocio/PagosMixtosTicket.h"
#include "ClienteServidor/Facturacion/negocio/TicketAbierto.h"
#include "ClienteServidor/Facturacion/negocio/TicketAbiertoConfiguracion.h"

class QAction;
class QFormLayout;
class QLabel;
class QLineEdit;
class QScrollArea;
class QStackedWidget;
class QTabWidget;
class TCanvasButton;
class TTecladoTactil;
class QTableWidget;
class QTimer;
class QToolButton;

class THMOSTRADOR : public QDialog {
    Q_OBJECT
public:
    explicit THMOSTRADOR(QWidget* parent = nullptr);
    ~THMOSTRADOR() override;

    // Whether tickets can be made here; the first fault is told.
    Q_INVOKABLE bool CompruebaConfiguracion();

    // ---- The open ticket.
    void PreparaTicket();
    void CargaLineasTicket();
    void CalculaTotalesTicket();
    int CuentaLineasTicket(qint64 documento);
    // Article text typed or scanned into a new line: looked up, priced and written; false when
    // the article is refused (the text stays in the entry).
    bool ValidaArticuloLinea(const QString& valor);
    // The price rule on the line from its article (code or bar code in Articulo).
    bool CargaArticuloLinea(TLineaTicket& linea, bool nueva);
    // The current line's units or price changed by the cashier.
    bool CambiaUnidades(int fila, double unidades);
    bool CambiaPrecio(int fila, double precio);
    // Delete key on a line: the reopened-ticket marker is refused.
    bool BorraLinea(int fila);
    // Cash account of a scale counter (1 to 5).
    void SeleccionaCuenta(int cuenta);
    // The charge of the open ticket through the end-of-ticket window; true when it was written.
    bool CobraTicket();
    // The written ticket of the period made a credit invoice and an invoice in the screen's series,
    // the buyer's data asked and the invoice printed; its number, empty when nothing was made.
    QString ConvierteTicketFactura(const QString& Ticket);
    // The last charge's summary: handed over, change, total.
    void MuestraResumenCobro(const TResumenCobro& r);
    // Escape on the line grid.
    void EscapeTickets();
    // F7: the recovery key asked masked; true when it was right (the ticket list then opens).
    bool PideClaveRecuperacion();

    // ---- State the other counter windows read.
    TIdentidadTicket Identidad;
    TConfiguracionMostrador Configuracion;
    double DocumentoRecuperado = 0;
    QString TicketBusqueda;  // the ticket last chosen in a search
    std::vector<TLineaTicket> Lineas;
    TTotalesTicket Totales;
    double EActuales = 0, EMinimos = 0;

    // What tests and the stations without a window put in place of the dialogs.
    std::function<bool(const QString& titulo, const QString& etiqueta, QString& valor)> PideClave;
    std::function<bool(const QString& titulo, const QString& etiqueta, QString& valor)> PideTexto;
    // Writes back a reopened ticket over its sales document; wired where reopening is built.
    std::function<void()> RegrabaTicket;

    // ---- touch pages, keypad and keyboard, navigation (tactil)
    // The touch pages: families, hidden sub-article pages, groups and the working pages. An
    // article page's buttons, with their pictures, are made on its first display and kept.
    void CargaFamilias();
    void CargaArticulosFamilia();
    void PreparaBotonesPagina(int pagina, const QString& titulo);
    void PPaginasChange();
    // A page added at the end of a touch page control; its position. The article pages and the
    // rooms of the table map are made by it.
    static int CreaPagina(QTabWidget* control, const QString& titulo, bool pestana, int tag, int letra);
    // Buttons laid out in rows across the width, each with its caption below (30 characters); the
    // captions, in button order. The article pages and the split page.
    static std::vector<QLabel*> ColocaBotones(QWidget* zona, const std::vector<TCanvasButton*>& botones,
                                              const QStringList& nombres, int ancho);
    // A touch on an article button: a unit more on its line or a new line (see PulsacionArticulo).
    void PulsaArticulo(TCanvasButton* boton);
    void FichaArticuloTactil(TCanvasButton* boton);
    void SPImagenArribaClick();
    void SPImagenAbajoClick();
    void SPTecladoClick();
    void LineaArriba();
    void LineaAbajo();
    void SPTactilBarraClick();
    // The split payment's pages: only the split page while a table is paid in parts.
    void OcultaPaginasResta();
    void MuestraPaginasResta();
    void MontaPaginaResta();
    void ActivaBotonesTactil(bool Activo);
    // The touch grid's current row in Lineas (-1: none).
    int FilaTactil() const;

    // What other parts of the counter put in: entering a room page of the table map; the diners
    // of a table for its new lines; the telesales card of new lines; the kitchen marker line
    // touched (true: the touch ends there); the complements page touched; the additives page of a
    // product opened; the hairdresser's data of the line; the split's unit moves.
    std::function<void()> EntraEnPagina;
    std::function<int(int Mesa)> ComensalesMesa;
    std::function<int()> ChicoTeleventa;
    std::function<bool(int Fila)> MarcadorCocina;
    std::function<void(const QString& Articulo)> ComplementoTactil;
    std::function<void()> CargaComplementosTactil;
    std::function<void(int Anterior)> AbreAditivos;
    std::function<void()> DatosPeluqueria;
    std::function<void()> EntraResta, SaleResta;
    std::function<bool(const QString& Articulo)> UnidadResta;

    int HoraNocturna = 0;
    int PaginaResta = 0, PaginaComplementos = 0, PaginaAditivos = 0;
    struct TBotonesPagina {
        std::vector<TArticuloTactil> Articulos;
        std::vector<TCanvasButton*> Botones;
        QScrollArea* Zona = nullptr;
    };
    std::map<int, TBotonesPagina> BotonesPagina;  // by page position
    std::vector<QLabel*> EtiquetasArticulo;       // of the page shown last, by button number - 1
    QStringList CodigosArticulo, CaducaArticulo, ProductoArticulo;
    QScrollArea* ZonaBotones = nullptr;
    int ContadorBotones = 0;
    std::vector<TCanvasButton*> BotonesResta;
    std::vector<QLabel*> EtiquetasResta;
    QStringList CodigosResta;

    QWidget *TabTactil = nullptr, *TabLineasVisual = nullptr, *TabPagos = nullptr, *PanelResumen = nullptr;
    QTabWidget* PPaginas = nullptr;
    TTecladoTactil* TabTeclado = nullptr;
    QStackedWidget* PRejillas = nullptr;
    QTableWidget* BTicketsTactil = nullptr;
    QLineEdit *ETotalTactil = nullptr, *EMesa = nullptr;
    QLineEdit *EEntregaResumen = nullptr, *ECambioResumen = nullptr, *ETotalResumen = nullptr;
    QScrollArea* SCaja = nullptr;
    QToolButton *SPTeclado = nullptr, *SPArriba = nullptr, *SPAbajo = nullptr, *SPBorra = nullptr,
                *SPTactilBarra = nullptr, *SPImagenArriba = nullptr, *SPImagenAbajo = nullptr,
                *SPTicketResta = nullptr, *SPMesas = nullptr, *SPPagos = nullptr, *SPCambiarTarifa = nullptr,
                *SPDerecha = nullptr, *SPIzquierda = nullptr;
    // ---- (end)
    // ---- keypad lines, special lines, split payment, complements, additives, kits (lineas)
    // ---- (end)
    // ---- table map, diners, kitchen charging (mesas)
    // ---- (end)
    // ---- reopening, protected deletion, handheld messages (vida)
    // ---- (end)
    // ---- telesales, customer cards, loyalty (tele)
    // ---- (end)
    // ---- process-menu items (resto)
    // ---- (end)

    // Controls.
    QLabel *LTitulo = nullptr, *LCuentas = nullptr, *LDenominacion = nullptr;
    QToolButton* MCMostrador = nullptr;
    QStackedWidget* PTickets = nullptr;
    QTableWidget* BTickets = nullptr;
    QLineEdit* EArticulo = nullptr;
    QLineEdit *EImportes = nullptr, *ETotal = nullptr, *ETotalIvaIncluido = nullptr;
    QLineEdit* ECuotasIva[5] = {};
    QLabel* LCuotasIva[5] = {};
    QLineEdit *EFecha = nullptr, *EHora = nullptr, *EAlmacen = nullptr, *ESerieFacturaTPV = nullptr,
              *ESerieTicketTPV = nullptr, *ESerieAbonoFra = nullptr, *EUltimoTicket = nullptr;
    QLineEdit *EActualesCampo = nullptr, *EMinimosCampo = nullptr;
    QLineEdit *MEntregaResumen = nullptr, *MCambioResumen = nullptr, *MTotalResumen = nullptr;
    QFormLayout* PanelTotales = nullptr;
    QTimer* Timer1 = nullptr;
    QAction* Cuenta[5] = {};
    QAction *AbrirCajon = nullptr, *ArticulosPrecios = nullptr, *TablaDeTickets = nullptr, *BuscarTicket = nullptr,
            *RenumeraTicket = nullptr, *Cobrar = nullptr;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* e) override;
    void reject() override;
    void closeEvent(QCloseEvent* e) override;

private:
    void FormCreate();
    void CreaControles();
    void CreaControlesTactiles();
    void PreparaTactil();
    void CreaAcciones();
    void MuestraLineas();
    void MuestraFila(int fila);
    void MuestraTotales();
    void Timer1Timer();
    bool PuedeCerrar();
    void AbreForma(const QString& clase, const QString& titulo);
    TReglasPrecio Reglas() const;
    bool GuardaLinea(TLineaTicket& linea);
    void Error(const QString& texto, const std::exception& e);

    bool cerrando_ = false;
    bool cargando_ = false;
};

void RegistraTHMOSTRADOR();
